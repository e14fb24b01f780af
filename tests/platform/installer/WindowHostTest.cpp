// The framework's windows on a screen: modal shows, message boxes and the folder dialog wait for
// the user (here a host that plays one) instead of taking the modal script's answers, and the
// application runs while a window is shown.
#include "platform/installer/WindowHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/installer/Application.h"
#include "platform/installer/FolderDialog.h"
#include "platform/installer/FolderWindow.h"
#include "platform/installer/MessageBox.h"
#include "platform/installer/Window.h"
#include "platform/installer/WindowInput.h"
#include "platform/rtl/QuitSignals.h"
#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace ifw;

// Plays the user: each pump runs the next of its moves on the front window.
class TPlayingHost : public TWindowHost {
 public:
  void Pump(int64_t, bool idle) override {
    ++Pumps;
    Idle.push_back(idle);
    if (Pumps > 100) throw EQuit{};  // a loop that never ends fails the test instead of hanging
    if (next_ < moves_.size() && App().FrontWindow()) moves_[next_++](*App().FrontWindow());
  }
  void WindowGone(TWindow& window) override { Gone.push_back(&window); }
  void Then(std::function<void(TWindow&)> move) { moves_.push_back(std::move(move)); }

  int Pumps = 0;
  /// What each pump was told: whether the application waited for the user.
  std::vector<bool> Idle;
  std::vector<TWindow*> Gone;

 private:
  std::vector<std::function<void(TWindow&)>> moves_;
  size_t next_ = 0;
};

class WindowHostTest : public installertest::TInstallerTest {
 protected:
  void SetUp() override {
    installertest::TInstallerTest::SetUp();
    TheApp().SetWindowHost(&host_);
  }
  TPlayingHost host_;
};

// A modal window whose OK button hides it.
class THostedDialog : public TWindow {
 public:
  THostedDialog() {
    Title = "Hosted";
    auto& ok = AddControlAt<TPushButton>("OKBtn", -1, 10, 10, 80, 20, 1);
    ok.Default = true;
    ok.Action = [this] { Hide(); };
  }
};

TEST_F(WindowHostTest, AModalShowWaitsForTheUserNotForTheScript) {
  THostedDialog dialog;
  host_.Then([](TWindow&) {});
  host_.Then([&](TWindow& front) {
    EXPECT_EQ(&front, &dialog);
    EXPECT_EQ(TheApp().ModalWindows(), (std::vector<TWindow*>{&dialog}));
    front.KeyDown(TKey::Return);
  });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(host_.Pumps, 2);
  EXPECT_TRUE(TheApp().ModalWindows().empty());
}

// The screen tells the window tests when the installer waits for them: a modal window's loop
// with no background task left is idle, a yield from inside the work its button started is not.
TEST_F(WindowHostTest, OnlyAWindowWaitingForTheUserIsIdle) {
  THostedDialog dialog;
  auto& ok = dynamic_cast<TPushButton&>(*dialog.Controls()[0]);
  ok.Action = [&] {
    App().DoEvents();
    dialog.Hide();
  };
  int taskRuns = 0;
  App().AddBackgroundTask([&] { return ++taskRuns < 2; });
  host_.Then([](TWindow&) {});
  host_.Then([](TWindow&) {});
  host_.Then([](TWindow& front) { front.KeyDown(TKey::Return); });
  dialog.ShowModal();
  EXPECT_EQ(host_.Idle, (std::vector<bool>{false, true, true, false}));
}

TEST_F(WindowHostTest, QuitEndsAModalShowAndLeavesNoModalWindowBehind) {
  THostedDialog dialog;
  host_.Then([](TWindow&) { App().Quit(); });
  EXPECT_THROW(dialog.ShowModal(), EQuit);
  EXPECT_TRUE(TheApp().ModalWindows().empty());
}

// The default window that shows a dialog modally as soon as it opens.
class TOpeningDialog : public TWindow {
 public:
  void Event_Open() override {
    THostedDialog dialog;
    dialog.ShowModal();
  }
};

TEST_F(WindowHostTest, TheSystemsRequestToEndQuitsFromInsideAModalShow) {
  const testsupport::TSignalIgnored ignored(SIGTERM);
  const TQuitSignals quitSignals;
  host_.Then([](TWindow& front) {
    EXPECT_NE(dynamic_cast<THostedDialog*>(&front), nullptr);
    std::raise(SIGTERM);
  });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<TOpeningDialog>(); }), 0);
  EXPECT_TRUE(TheApp().QuitRequested());
  EXPECT_EQ(host_.Pumps, 1);
  EXPECT_TRUE(TheApp().ModalWindows().empty());
}

TEST_F(WindowHostTest, AMessageBoxShowsItsTextAndEndsWithOK) {
  host_.Then([](TWindow& front) {
    auto& box = dynamic_cast<TMessageBoxWindow&>(front);
    EXPECT_EQ(box.Title, TMessageBoxWindow::kTitle);
    EXPECT_EQ(box.MessageText().Text, "Could not delete /x");
    EXPECT_GE(box.MessageText().Top + box.MessageText().Height, 20 + 17);
    EXPECT_LE(box.MessageText().Top + box.MessageText().Height, box.OKButton().Top);
    box.KeyDown(TKey::Escape);
  });
  MsgBox("Could not delete /x");
  EXPECT_EQ(TheApp().MessageBoxes(), (std::vector<std::string>{"Could not delete /x"}));
  EXPECT_EQ(host_.Gone.size(), 1u);
}

TEST_F(WindowHostTest, TheFolderDialogTakesATypedPath) {
  testsupport::TTempDir home;
  testsupport::TScopedEnv homeVariable("HOME", home.Path().string());
  std::filesystem::create_directories(home.Path() / "target");
  std::filesystem::create_directories(home.Path() / "inside");
  struct TFolderCase {
    std::string Typed;
    std::optional<std::string> Chosen;
  };
  const std::string target = (home.Path() / "target").string();
  const TFolderCase cases[] = {{target + "/", target},
                               {"  ~/inside ", home.Path().string() + "/inside"},
                               {"", std::nullopt}};
  for (const auto& c : cases) {
    TSelectFolderDialog dialog;
    dialog.InitialDirectory = TFolderItem::FromPosixPath("/tmp");
    host_.Then([&](TWindow& front) {
      auto& window = dynamic_cast<TFolderWindow&>(front);
      EXPECT_EQ(window.PathField().Text, "/tmp");
      window.PathField().Text.clear();
      window.TypeText(c.Typed);
      if (c.Chosen) window.KeyDown(TKey::Return);
      else window.KeyDown(TKey::Escape);
    });
    const auto chosen = dialog.ShowModal();
    ASSERT_EQ(chosen.has_value(), c.Chosen.has_value()) << c.Typed;
    if (chosen) {
      EXPECT_EQ(chosen->NativePath(), *c.Chosen);
    }
  }
  EXPECT_EQ(TheApp().ModalScript().ShownTitles().size(), 3u);
}

TEST_F(WindowHostTest, TheFolderWindowListsSubfoldersThatFollowTheTypingAndTheClicks) {
  testsupport::TTempDir root;
  for (const char* folder : {"beta", "alpha", ".hidden", "alpha/inner"})
    std::filesystem::create_directories(root.Path() / folder);
  testsupport::WriteAll((root.Path() / "file.txt").string(), "not a folder");
  TSelectFolderDialog dialog;
  dialog.InitialDirectory = TFolderItem::FromPosixPath(root.Path().string());
  TFolderWindow window(dialog);
  const auto listed = [&window] {
    std::vector<std::string> names;
    for (int i = 0; i < TFolderWindow::kListed; ++i)
      if (window.Subfolder(i).Visible) names.push_back(window.Subfolder(i).Text);
    return names;
  };
  EXPECT_EQ(listed(), (std::vector<std::string>{"..", "alpha", "beta"}));
  window.Subfolder(1).Click();
  EXPECT_EQ(window.PathField().Text, (root.Path() / "alpha").string());
  EXPECT_EQ(listed(), (std::vector<std::string>{"..", "inner"}));
  window.Subfolder(0).Click();
  EXPECT_EQ(window.PathField().Text, root.Path().string());
  window.TypeText("/b");
  EXPECT_EQ(listed(), (std::vector<std::string>{"beta"}));
  window.Subfolder(0).Click();
  EXPECT_EQ(window.PathField().Text, (root.Path() / "beta").string());
  window.KeyDown(TKey::Back);
  window.KeyDown(TKey::Back);
  EXPECT_EQ(listed(), (std::vector<std::string>{"beta"}));  // ".../be" begins only "beta"
}

// Paths the folder dialog does not give: not full, or naming no folder that is there. Each is
// refused with its message, and the dialog stays for another.
TEST_F(WindowHostTest, APathThatIsNoFolderIsRefusedWithAMessage) {
  testsupport::TTempDir root;
  testsupport::WriteAll((root.Path() / "file.txt").string(), "not a folder");
  const std::string missing = (root.Path() / "missing").string();
  const std::string file = (root.Path() / "file.txt").string();
  const std::pair<std::string, std::string> cases[] = {
      {"relative/path", "Type the full path of a folder, beginning with \"/\"."},
      {missing, "There is no folder \"" + missing + "\"."},
      {file, "There is no folder \"" + file + "\"."},
  };
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(typed);
    TSelectFolderDialog dialog;
    host_.Then([typed](TWindow& front) {
      front.TypeText(typed);  // in place of the selected path
      front.KeyDown(TKey::Return);  // refused: the message box comes up over the dialog
    });
    host_.Then([](TWindow& front) { front.KeyDown(TKey::Return); });  // OK on the message
    host_.Then([typed](TWindow& front) {
      EXPECT_EQ(dynamic_cast<TFolderWindow&>(front).PathField().Text, typed);
      front.KeyDown(TKey::Escape);  // Cancel on the dialog
    });
    const size_t before = TheApp().MessageBoxes().size();
    EXPECT_EQ(dialog.ShowModal(), std::nullopt);
    ASSERT_EQ(TheApp().MessageBoxes().size(), before + 1);
    EXPECT_EQ(TheApp().MessageBoxes().back(), message);
  }
}

// The folder's path shows selected when the dialog opens: typing replaces it, as does Backspace.
// A press in the box puts the caret back at the end; Cmd+A selects the whole path again.
TEST_F(WindowHostTest, TheFolderDialogsPathIsSelectedSoThatTypingReplacesIt) {
  testsupport::TTempDir root;
  std::filesystem::create_directories(root.Path() / "start");
  std::filesystem::create_directories(root.Path() / "other");
  const std::string start = (root.Path() / "start").string();
  const std::string other = (root.Path() / "other").string();
  TSelectFolderDialog dialog;
  dialog.InitialDirectory = TFolderItem::FromPosixPath(start);
  TFolderWindow window(dialog);
  TTextArea& path = window.PathField();
  EXPECT_EQ(window.TextFocus(), &path);
  EXPECT_EQ(path.SelectedText(), start);
  window.TypeText(other);
  EXPECT_EQ(path.Text, other);
  EXPECT_EQ(path.SelectedText(), "");
  window.KeyDown(TKey::SelectAll);
  window.KeyDown(TKey::Back);
  EXPECT_EQ(path.Text, "");
  window.TypeText(start);
  TWindowInput input(window);
  window.KeyDown(TKey::SelectAll);
  input.MouseDown(path.Left + 5, path.Top + 5);  // the caret to the end: typing goes on there
  input.MouseUp(path.Left + 5, path.Top + 5);
  window.TypeText("/x");
  EXPECT_EQ(path.Text, start + "/x");
  window.KeyDown(TKey::SelectAll);
  window.TypeText(other + "/");
  EXPECT_EQ(path.Text, other + "/");
}

TEST_F(WindowHostTest, TheApplicationRunsWhileAWindowIsShown) {
  THostedDialog* shown = nullptr;
  host_.Then([&](TWindow& front) { shown = dynamic_cast<THostedDialog*>(&front); });
  host_.Then([](TWindow& front) { front.Close(); });
  EXPECT_EQ(TheApp().Run([] { return std::make_unique<THostedDialog>(); }), 0);
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(host_.Pumps, 2);
}

}  // namespace
