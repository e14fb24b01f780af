// The text, HTML and confirmation windows.
#include <gtest/gtest.h>

#include "installer/ui/CTHTMLMessageDlg.h"
#include "installer/ui/LicenseAgreementWindow.h"
#include "installer/ui/MenuBar1.h"
#include "installer/ui/YesNoDialog.h"
#include "platform/installer/Clipboard.h"
#include "tests/installer/ui/WindowLayoutCheck.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace bootpack;
using namespace ifw;
using installertest::ExpectLayout;
using installertest::TControlRow;

class TextWindowsTest : public installertest::TInstallerTest {};

// Columns follow TControlRow: name, index, left, top, width, height, tab index, text, then
// visible, default and cancel. Rows must stand in the order the window creates its controls, which
// ExpectLayout compares by position.
constexpr TControlRow kLicenseWindow[] = {
    {"AgreementEdit", -1, 20, 14, 650, 344, 1, "", true, false, false},
    {"QuitBtn", -1, 498, 370, 80, 20, 2, "Quit", true, false, false},
    {"OKBtn", -1, 590, 370, 80, 20, 3, "I Agree", true, true, false},
};
// CancelBtn carries no cancel role despite its name, so Escape does not press it. It also shares
// tab index 2 with ConfirmLabel1, which is why rows cannot be sorted by tab order.
constexpr TControlRow kYesNoDialog[] = {
    {"OKBtn", -1, 352, 115, 80, 20, 1, "OK", true, true, false},
    {"CancelBtn", -1, 260, 115, 80, 20, 2, "Cancel", true, false, false},
    {"ConfirmLabel1", -1, 20, 14, 412, 20, 2, "Destination folder already exists.", true, false,
     false},
    {"ConfirmLabel2", -1, 20, 37, 412, 20, 3, "Delete folder to continue?", true, false, false},
    {"ConfirmLabel3", -1, 20, 61, 412, 42, 4, "Target Folder Path", true, false, false},
};
// QuitBtn here is the one button in the three tables with the cancel role, so only this window
// answers Escape.
constexpr TControlRow kHTMLDialog[] = {
    {"MyHTMLViewer", -1, 0, 0, 762, 460, 0, "", true, false, false},
    {"ContinueBtn", -1, 642, 472, 100, 22, 1, "Continue", true, true, false},
    {"QuitBtn", -1, 530, 472, 100, 22, 2, "Quit", true, false, true},
};

TEST_F(TextWindowsTest, DesignLayouts) {
  LicenseAgreementWindow license;
  ExpectLayout(license, kLicenseWindow);
  EXPECT_EQ(license.Title, "License Agreement");
  EXPECT_EQ(license.Width(), 690);
  EXPECT_EQ(license.Height(), 410);
  EXPECT_TRUE(license.AgreementEdit().ReadOnly);
  EXPECT_TRUE(license.AgreementEdit().SpellChecking);
  EXPECT_FALSE(license.AgreementEdit().ScrollbarHorizontal);
  YesNoDialog confirm;
  ExpectLayout(confirm, kYesNoDialog);
  EXPECT_EQ(confirm.Title, "Confirmation");
  EXPECT_EQ(confirm.Width(), 452);
  EXPECT_EQ(confirm.Height(), 155);
  EXPECT_FALSE(confirm.Resizeable);
  EXPECT_EQ(confirm.ConfirmLabel3().TextColor, kBlue);
  EXPECT_TRUE(confirm.ConfirmLabel3().Multiline);
  THTMLMessageDlg html;
  ExpectLayout(html, kHTMLDialog);
  EXPECT_EQ(html.Title, "");
  EXPECT_EQ(html.Width(), 762);
  EXPECT_EQ(html.Height(), 511);
  EXPECT_TRUE(html.Composite);
  EXPECT_FALSE(html.MyHTMLViewer().AutoDeactivate);
  // The casts give the braced list one element type; without them the loop could not deduce it
  // from three different pointers.
  for (const TWindow* window : {static_cast<TWindow*>(&license), static_cast<TWindow*>(&confirm),
                                static_cast<TWindow*>(&html)}) {
    EXPECT_EQ(window->FrameType, TFrameType::MovableModal);
    EXPECT_TRUE(window->MenuBarVisible);
  }
}

TEST_F(TextWindowsTest, KeysAndClicksGiveTheButtonName) {
  struct TCase {
    std::function<std::unique_ptr<TAnswerWindow>()> Make;
    TModalStep Step;
    const char* Answer;
  };
  const auto license = [] { return std::unique_ptr<TAnswerWindow>(new LicenseAgreementWindow()); };
  const auto confirm = [] { return std::unique_ptr<TAnswerWindow>(new YesNoDialog()); };
  const auto html = [] { return std::unique_ptr<TAnswerWindow>(new THTMLMessageDlg()); };
  // Return presses the button with the default role and Escape the one with the cancel role. The
  // answer is the control's name, not its caption: "I Agree" comes back as OKBtn.
  const TCase cases[] = {
      {license, PressKey(TKey::Return), "OKBtn"},
      {license, PressButton("QuitBtn"), "QuitBtn"},
      {license, PressButton("OKBtn"), "OKBtn"},
      {confirm, PressKey(TKey::Return), "OKBtn"},
      {confirm, PressButton("CancelBtn"), "CancelBtn"},
      {html, PressKey(TKey::Return), "ContinueBtn"},
      {html, PressKey(TKey::Escape), "QuitBtn"},
      {html, PressButton("ContinueBtn"), "ContinueBtn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step.Description);
    // A new window for each case, so that the empty answer checked next cannot be left over from
    // an earlier show.
    auto window = c.Make();
    EXPECT_EQ(window->fBtnName, "");
    // The step has to wait in the script before ShowModal, which returns only once the window is
    // answered or throws when it is not.
    TheApp().ModalScript().Add(c.Step);
    window->ShowModal();
    EXPECT_EQ(window->fBtnName, c.Answer);
    EXPECT_FALSE(window->Visible());
  }
}

TEST_F(TextWindowsTest, EscapePressesNothingWithoutACancelButton) {
  LicenseAgreementWindow license;
  YesNoDialog confirm;
  for (TAnswerWindow* window :
       {static_cast<TAnswerWindow*>(&license), static_cast<TAnswerWindow*>(&confirm)}) {
    TheApp().ModalScript().Add(PressKey(TKey::Escape));
    // The key finds no button to press, so the show ends by exception and the answer stays empty.
    EXPECT_THROW(window->ShowModal(), EModalNotAnswered);
    EXPECT_EQ(window->fBtnName, "");
  }
}

TEST_F(TextWindowsTest, WithQuitHiddenOnlyTheOtherButtonEndsTheShow) {
  THTMLMessageDlg html;
  // Hiding the button takes its cancel role out of play, so Escape no longer answers. The same
  // window can still be shown again after the exception.
  html.QuitBtn().Visible = false;
  TheApp().ModalScript().Add(PressKey(TKey::Escape));
  EXPECT_THROW(html.ShowModal(), EModalNotAnswered);
  TheApp().ModalScript().Add(PressKey(TKey::Return));
  html.ShowModal();
  EXPECT_EQ(html.fBtnName, "ContinueBtn");
}

TEST_F(TextWindowsTest, ResizingKeepsTheAnchors) {
  LicenseAgreementWindow license;
  // The window grows by 100 each way. The edit field stretches from 650 by 344 to 750 by 444,
  // while the buttons keep their size and move with the right and bottom edges.
  license.UserResize(790, 510);
  EXPECT_EQ(license.AgreementEdit().Width, 750);
  EXPECT_EQ(license.AgreementEdit().Height, 444);
  EXPECT_EQ(license.OKBtn().Left, 690);
  EXPECT_EQ(license.QuitBtn().Top, 470);
  // Below its design size the window stops at 690 by 410.
  license.UserResize(100, 100);
  EXPECT_EQ(license.Width(), 690);
  EXPECT_EQ(license.Height(), 410);
  THTMLMessageDlg html;
  // This window may shrink to 64 by 64, a loss of 698 in width. The button follows the right edge
  // to 642 - 698 = -56, outside the window.
  html.UserResize(10, 10);
  EXPECT_EQ(html.Width(), 64);
  EXPECT_EQ(html.Height(), 64);
  EXPECT_EQ(html.ContinueBtn().Left, 642 - 698);
  EXPECT_EQ(html.MyHTMLViewer().Width, 762 - 698);
  YesNoDialog confirm;
  confirm.UserResize(600, 600);
  EXPECT_EQ(confirm.Width(), 452);
}

TEST_F(TextWindowsTest, EditMenuActsOnTheHtmlViewerWhileItIsInFront) {
  TheApp().MenuBar = &TheMenuBar1();
  THTMLMessageDlg html;
  html.MyHTMLViewer().LoadPage("<HTML><p>Release &amp; notes</p></HTML>", "/tmp");
  // Shown without ShowModal, so the test keeps control and can use the menu while the window is
  // open.
  html.Show();
  EXPECT_TRUE(TheApp().PressShortcut("Cmd+A"));
  EXPECT_TRUE(TheApp().ChooseMenuItem("EditCopy"));
  EXPECT_EQ(TClipboard::Text(), "Release & notes");
  html.Hide();
  // Emptied so that a copy made after the window is hidden would show up in the last check.
  TClipboard::SetText("");
  EXPECT_FALSE(TheApp().ChooseMenuItem("EditCopy"));
  EXPECT_EQ(TClipboard::Text(), "");
}

}  // namespace
