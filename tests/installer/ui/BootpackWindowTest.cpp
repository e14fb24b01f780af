/*
 * Checks the main window without its engine: the designed layout, the way buttons and keys reach
 * the engine's steps, the web address label and the menu bar. A subclass overrides the steps to
 * record their names, so the tests see what the window calls and in which order. Quitting shows as
 * an EQuit exception that leaves the call which caused it. Opened addresses are read back from a
 * log.
 */
#include "installer/ui/BootpackWindow.h"

#include <gtest/gtest.h>

#include "installer/ui/MenuBar1.h"
#include "tests/installer/ui/WindowLayoutCheck.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace bootpack;
using namespace ifw;
using installertest::TControlRow;

class BootpackWindowTest : public installertest::TInstallerTest {};

// The state before any configuration is applied. The right-hand controls end at 376 (296 + 80 for
// InstallBtn, 312 + 64 for LogoCanvas), 20 short of the window's width of 396. ProgressBar1 and
// InfoBtn overlap at the lower left, and both start hidden.
constexpr TControlRow kMainWindow[] = {
    // name          index left top width height tab  text                   visible default cancel
    {"QuitBtn", -1, 204, 198, 80, 20, 1, "Quit", true, false, false},
    {"InstallBtn", -1, 296, 198, 80, 20, 2, "Install", true, true, false},
    {"MessageLabel", -1, 96, 14, 204, 77, 5, "", true, false, false},
    {"ProgressBar1", -1, 37, 198, 155, 20, 4, "", false, false, false},
    {"URLLabel", -1, 20, 104, 356, 20, 7, "URL", false, false, false},
    {"PictureCanvas", -1, 20, 12, 64, 64, 7, "", false, false, false},
    {"LogoCanvas", -1, 312, 12, 64, 64, 7, "", false, false, false},
    {"CopyrightLabel", -1, 20, 226, 356, 12, 9, "", false, false, false},
    {"AliasCheckBox", -1, 204, 175, 185, 20, 10, "Create Desktop Alias", false, false, false},
    {"InfoBtn", -1, 20, 198, 80, 20, 11, "Info", false, false, false},
};

TEST_F(BootpackWindowTest, DesignLayout) {
  BootpackWindow window;
  installertest::ExpectLayout(window, kMainWindow);
  EXPECT_EQ(window.Width(), 396);
  EXPECT_EQ(window.Height(), 238);
  EXPECT_EQ(window.Title, "Install");
  EXPECT_FALSE(window.Resizeable);
  EXPECT_EQ(window.FrameType, TFrameType::MovableModal);
  EXPECT_TRUE(window.HasBackColor);
  EXPECT_EQ(window.BackColor, kWhite);
  EXPECT_FALSE(window.MenuBarVisible);
  // The window is tied to the shared menu bar even though it does not display it.
  EXPECT_EQ(window.MenuBar, &TheMenuBar1());
  EXPECT_TRUE(window.MessageLabel().Multiline);
  EXPECT_TRUE(window.URLLabel().Underline);
  EXPECT_EQ(window.URLLabel().TextColor, kBlue);
  EXPECT_EQ(window.URLLabel().TextAlign, TTextAlign::Center);
  EXPECT_EQ(window.CopyrightLabel().TextSize, 9);
  EXPECT_EQ(window.ProgressBar1().Maximum, 100);
  EXPECT_TRUE(window.PictureCanvas().Transparent);
  EXPECT_FALSE(window.LogoCanvas().AcceptFocus);
  EXPECT_FALSE(window.AliasCheckBox().Value);
  // Labels and encryption length stay empty and zero until a configuration is read, which
  // constructing the window does not do.
  EXPECT_TRUE(window.fLabels.empty());
  EXPECT_EQ(window.fEncryptionLen, 0);
}

// An engine that records which of its steps the window started.
class TRecordingWindow : public BootpackWindow {
 public:
  // Names in call order. The overrides do nothing else, so whatever else happens in these tests
  // comes from the window itself.
  std::vector<std::string> Steps;

 protected:
  void DoStartup() override { Steps.push_back("DoStartup"); }
  void OKBtnClicked() override { Steps.push_back("OKBtnClicked"); }
  void InfoBtnClicked() override { Steps.push_back("InfoBtnClicked"); }
};

TEST_F(BootpackWindowTest, OpenStartsTheStartUpAndReturnPressesInstallThenQuits) {
  TRecordingWindow window;
  window.Open();
  EXPECT_TRUE(window.Visible());
  window.KeyDown(TKey::Escape);  // no cancel button: nothing happens
  EXPECT_EQ(window.Steps, std::vector<std::string>{"DoStartup"});
  // Return reaches InstallBtn as the default button. The recorded step returns normally, so it is
  // the window that quits once the step is done.
  EXPECT_THROW(window.KeyDown(TKey::Return), EQuit);
  EXPECT_EQ(window.Steps, (std::vector<std::string>{"DoStartup", "OKBtnClicked"}));
  EXPECT_TRUE(TheApp().QuitRequested());
}

TEST_F(BootpackWindowTest, InfoShowsTheInformationAndQuitQuits) {
  TRecordingWindow window;
  // The design hides this button, so it is shown before it is pushed.
  window.InfoBtn().Visible = true;
  window.InfoBtn().Push();
  EXPECT_EQ(window.Steps, std::vector<std::string>{"InfoBtnClicked"});
  // Unlike Install, Info leaves the application running after its step.
  EXPECT_FALSE(TheApp().QuitRequested());
  EXPECT_THROW(window.QuitBtn().Push(), EQuit);
}

TEST_F(BootpackWindowTest, UrlLabelOpensTheActualAddress) {
  struct TUrlCase {
    const char* Actual;
    // nullptr means that the click must open nothing.
    const char* Opened;
  };
  const TUrlCase cases[] = {
      {"www.example.com", "http://www.example.com"},
      {"https://example.com/a", "https://example.com/a"},
      {"HTTP://example.com", "HTTP://example.com"},
      {"example.com/http", nullptr},  // unchanged, and no web address: refused
      {"", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Actual);
    // Without this, an address opened by the case before would be counted again.
    ClearLaunchLog();
    BootpackWindow window;
    window.fURLActual = c.Actual;
    // Differs from the actual address, so opening the displayed text by mistake would fail the
    // case.
    window.fURLDisplayed = "shown text";
    window.URLLabel().Visible = true;
    window.URLLabel().Click();
    if (c.Opened) EXPECT_EQ(OpenedURLs(), std::vector<std::string>{c.Opened});
    else EXPECT_TRUE(OpenedURLs().empty());
  }
}

TEST_F(BootpackWindowTest, MenuBar) {
  TheApp().MenuBar = &TheMenuBar1();
  BootpackWindow window;
  struct TItemRow {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
  };
  // In menu order, as the loop below compares by position; "-" is the caption of a separator.
  const TItemRow edit[] = {
      {"EditUndo", "&Undo", "Cmd+Z"},   {"UntitledMenu1", "-", ""},
      {"EditCut", "Cu&t", "Cmd+X"},     {"EditCopy", "&Copy", "Cmd+C"},
      {"EditPaste", "&Paste", "Cmd+V"}, {"EditClear", "&Delete", ""},
      {"UntitledMenu0", "-", ""},       {"EditSelectAll", "Select &All", "Cmd+A"}};
  ASSERT_EQ(TheMenuBar1().Items().size(), 2u);
  EXPECT_EQ(TheMenuBar1().Items()[0]->Name, "FileMenu");
  EXPECT_EQ(window.FileMenu().Caption, "&File");
  EXPECT_EQ(window.EditMenu().Caption, "&Edit");
  EXPECT_EQ(window.FileQuit().Caption, "&Quit");
  EXPECT_EQ(window.FileQuit().Shortcut, "Cmd+Q");
  EXPECT_TRUE(window.FileQuit().IsQuitItem);
  const auto& items = window.EditMenu().Items();
  // Equal sizes are required first, since the loop indexes the table by the menu's item count.
  ASSERT_EQ(items.size(), std::size(edit));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(edit[i].Name);
    EXPECT_EQ(items[i]->Name, edit[i].Name);
    EXPECT_EQ(items[i]->Caption, edit[i].Caption);
    EXPECT_EQ(items[i]->Shortcut, edit[i].Shortcut);
  }
  EXPECT_EQ(window.EditCopy().Name, "EditCopy");
}

TEST_F(BootpackWindowTest, CmdQQuitsWheneverTheMenuIsReachable) {
  // Makes the bar the application's own, so that the shortcut is found although no window is open.
  TheApp().MenuBar = &TheMenuBar1();
  EXPECT_THROW(TheApp().PressShortcut("Cmd+Q"), EQuit);  // no window in front
  // A plain window that is given no menu bar of its own; the application's Quit item must still
  // work in front of it.
  TWindow dialog;  // a dialog in front keeps the menu bar
  dialog.Show();
  EXPECT_THROW(TheApp().ChooseMenuItem("FileQuit"), EQuit);
}

}  // namespace
