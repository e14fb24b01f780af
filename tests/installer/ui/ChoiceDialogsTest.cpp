// The choice and options dialogs and the lists they are filled from.
#include <gtest/gtest.h>

#include "installer/ui/CTChoiceDlg.h"
#include "installer/ui/CTOptionsDlg.h"
#include "tests/installer/ui/WindowLayoutCheck.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

using namespace bootpack;
using namespace ifw;
using installertest::ExpectLayout;
using installertest::TControlRow;

class ChoiceDialogsTest : public installertest::TInstallerTest {};

// The ten radio buttons stand 32 apart, from top 14 down to 14 + 9 * 32 = 302. The push buttons at
// 343 are 20 high with 20 free below them, which gives the height of 383 tested below. The number
// after the four measures runs from 0 to 11 in row order.
constexpr TControlRow kChoiceDialog[] = {
    {"ChoiceRadio", 0, 20, 14, 300, 20, 0, "Untitled", true, false, false},
    {"ChoiceRadio", 1, 20, 46, 300, 20, 1, "Untitled", true, false, false},
    {"ChoiceRadio", 2, 20, 78, 300, 20, 2, "Untitled", true, false, false},
    {"ChoiceRadio", 3, 20, 110, 300, 20, 3, "Untitled", true, false, false},
    {"ChoiceRadio", 4, 20, 142, 300, 20, 4, "Untitled", true, false, false},
    {"ChoiceRadio", 5, 20, 174, 300, 20, 5, "Untitled", true, false, false},
    {"ChoiceRadio", 6, 20, 206, 300, 20, 6, "Untitled", true, false, false},
    {"ChoiceRadio", 7, 20, 238, 300, 20, 7, "Untitled", true, false, false},
    {"ChoiceRadio", 8, 20, 270, 300, 20, 8, "Untitled", true, false, false},
    {"ChoiceRadio", 9, 20, 302, 300, 20, 9, "Untitled", true, false, false},
    {"QuitBtn", -1, 148, 343, 80, 20, 10, "Quit", true, false, false},
    {"ContinueBtn", -1, 240, 343, 80, 20, 11, "Continue", true, true, false},
};
// Positions match the choice dialog, but here the push buttons come first in the running number,
// so the check boxes start at 2 instead of 0 and the two tables cannot share their rows.
constexpr TControlRow kOptionsDialog[] = {
    {"QuitBtn", -1, 148, 343, 80, 20, 0, "Quit", true, false, false},
    {"ContinueBtn", -1, 240, 343, 80, 20, 1, "Continue", true, true, false},
    {"OptionCheckBox", 0, 20, 14, 300, 20, 2, "Untitled", true, false, false},
    {"OptionCheckBox", 1, 20, 46, 300, 20, 3, "Untitled", true, false, false},
    {"OptionCheckBox", 2, 20, 78, 300, 20, 4, "Untitled", true, false, false},
    {"OptionCheckBox", 3, 20, 110, 300, 20, 5, "Untitled", true, false, false},
    {"OptionCheckBox", 4, 20, 142, 300, 20, 6, "Untitled", true, false, false},
    {"OptionCheckBox", 5, 20, 174, 300, 20, 7, "Untitled", true, false, false},
    {"OptionCheckBox", 6, 20, 206, 300, 20, 8, "Untitled", true, false, false},
    {"OptionCheckBox", 7, 20, 238, 300, 20, 9, "Untitled", true, false, false},
    {"OptionCheckBox", 8, 20, 270, 300, 20, 10, "Untitled", true, false, false},
    {"OptionCheckBox", 9, 20, 302, 300, 20, 11, "Untitled", true, false, false},
};

TEST_F(ChoiceDialogsTest, DesignLayouts) {
  TChoiceDlg choice;
  ExpectLayout(choice, kChoiceDialog);
  EXPECT_EQ(choice.Title, "Pick One Choice");
  EXPECT_EQ(choice.Width(), 340);
  EXPECT_EQ(choice.Height(), 383);
  EXPECT_EQ(choice.fBtnName, "");
  // Before a fill no radio button is on, and that reads as nullopt, not as index 0, which would be
  // a real choice.
  EXPECT_EQ(choice.SelectedIndex(), std::nullopt);
  TOptionsDlg options;
  ExpectLayout(options, kOptionsDialog);
  EXPECT_EQ(options.Title, "Select Options");
  EXPECT_EQ(options.Height(), 383);
  EXPECT_TRUE(options.TickedIndices().empty());
  for (const TWindow* dialog : {static_cast<TWindow*>(&choice), static_cast<TWindow*>(&options)}) {
    EXPECT_FALSE(dialog->Resizeable);
    EXPECT_EQ(dialog->FrameType, TFrameType::MovableModal);
  }
}

TEST_F(ChoiceDialogsTest, ListEntriesAndTheirFields) {
  // The first entry carries all four fields. The second stops after two, and its missing fields
  // come back as empty strings.
  const auto entries =
      SplitChoiceList("Basic,basic.zip,App,Just the app|Full,https://x.org/full.zip|");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Caption, "Basic");
  EXPECT_EQ(entries[0].Archive, "basic.zip");
  EXPECT_EQ(entries[0].Subfolder, "App");
  EXPECT_EQ(entries[0].HelpTag, "Just the app");
  EXPECT_EQ(entries[1].Archive, "https://x.org/full.zip");
  EXPECT_EQ(entries[1].Subfolder, "");
  EXPECT_EQ(entries[1].HelpTag, "");
  EXPECT_EQ(entries[2].Caption, "");  // the empty entry after the final "|" still takes a member
}

// A list of n entries "C0,a.zip,,tip0|C1,...".
std::string ListOf(int n) {
  std::string list;
  // The "|" goes in front of all entries but the first. One at the end would count as a further
  // empty entry. The double comma leaves the subfolder empty, so that the tip lands in the fourth
  // field.
  for (int i = 0; i < n; ++i)
    list += (i ? "|C" : "C") + std::to_string(i) + ",a.zip,,tip" + std::to_string(i);
  return list;
}

TEST_F(ChoiceDialogsTest, FillingShortensTheDialogToItsEntries) {
  struct TFillCase {
    int Entries;
    int VisibleMembers;
    int ButtonTop;
    int Height;
  };
  // With up to nine entries the buttons move up to where the first hidden member stood, 14 + 32 *
  // n: 46 for one entry, 302 for nine. With ten they keep the design top of 343, not 334. The
  // height is the button top plus 40. An eleventh entry has no member to go to and changes
  // nothing.
  const TFillCase cases[] = {
      {1, 1, 46, 86}, {2, 2, 78, 118}, {9, 9, 302, 342}, {10, 10, 343, 383}, {11, 10, 343, 383}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Entries);
    TChoiceDlg choice;
    choice.Fill(ListOf(c.Entries));
    TOptionsDlg options;
    options.Fill(ListOf(c.Entries));
    for (int i = 0; i < kDialogMembers; ++i) {
      EXPECT_EQ(choice.ChoiceRadio(i).Visible, i < c.VisibleMembers);
      EXPECT_EQ(options.OptionCheckBox(i).Visible, i < c.VisibleMembers);
    }
    // For eleven entries this is member 9 with "C9", so the surplus entry is dropped from the end
    // of the list.
    EXPECT_EQ(choice.ChoiceRadio(c.VisibleMembers - 1).Caption,
              "C" + std::to_string(c.VisibleMembers - 1));
    EXPECT_EQ(options.OptionCheckBox(0).HelpTag, "tip0");
    // A fill selects the first radio button, so a choice dialog can be continued at once, while
    // the check boxes start unticked.
    EXPECT_TRUE(choice.ChoiceRadio(0).Value());
    EXPECT_FALSE(options.OptionCheckBox(0).Value);
    for (const TAnswerWindow* dialog :
         {static_cast<TAnswerWindow*>(&choice), static_cast<TAnswerWindow*>(&options)}) {
      EXPECT_EQ(dialog->ControlAs<TPushButton>("QuitBtn").Top, c.ButtonTop);
      EXPECT_EQ(dialog->ControlAs<TPushButton>("ContinueBtn").Top, c.ButtonTop);
      EXPECT_EQ(dialog->Height(), c.Height);
    }
  }
}

TEST_F(ChoiceDialogsTest, OneChoiceContinuesWithIt) {
  TChoiceDlg choice;
  choice.Fill("Only");
  // The answer has to be queued before ShowModal, which plays the scripted steps while the dialog
  // is up.
  TheApp().ModalScript().Add(PressKey(TKey::Return));
  choice.ShowModal();
  // Continuing is recorded as "OKBtn", which is neither the control's name nor its caption, so
  // callers must compare with this text.
  EXPECT_EQ(choice.fBtnName, "OKBtn");
  EXPECT_EQ(choice.SelectedIndex(), 0);
  EXPECT_EQ(choice.ChoiceRadio(0).HelpTag, "");
}

TEST_F(ChoiceDialogsTest, TheUserPicksAnotherChoiceOrQuits) {
  TChoiceDlg choice;
  choice.Fill(ListOf(3));
  TheApp().ModalScript().Add(AnswerWith("pick C2", [](TWindow& window) {
    auto& dialog = dynamic_cast<TChoiceDlg&>(window);
    // Clicking member 2 also switches off member 0, which the fill had selected.
    dialog.ChoiceRadio(2).Click();
    dialog.ContinueBtn().Push();
  }));
  choice.ShowModal();
  EXPECT_EQ(choice.SelectedIndex(), 2);
  EXPECT_FALSE(choice.ChoiceRadio(0).Value());
  TChoiceDlg declined;
  declined.Fill(ListOf(3));
  TheApp().ModalScript().Add(PressButton("QuitBtn"));
  declined.ShowModal();
  EXPECT_EQ(declined.fBtnName, "Quit");
  // Escape does not close this dialog, so the show ends without an answer and throws.
  TheApp().ModalScript().Add(PressKey(TKey::Escape));  // no cancel button
  EXPECT_THROW(declined.ShowModal(), EModalNotAnswered);
}

TEST_F(ChoiceDialogsTest, OptionsAnswerIsTheTickedIndicesInOrder) {
  TOptionsDlg options;
  options.Fill("Docs|Samples|Fonts");
  TheApp().ModalScript().Add(AnswerWith("tick 2 and 0", [](TWindow& window) {
    auto& dialog = dynamic_cast<TOptionsDlg&>(window);
    // The ticks are made in the order 2, 0, yet the answer below is {0, 2}: the result follows the
    // members, not the clicks.
    dialog.OptionCheckBox(2).Click();
    dialog.OptionCheckBox(0).Click();
    dialog.KeyDown(TKey::Return);
  }));
  options.ShowModal();
  EXPECT_EQ(options.fBtnName, "OKBtn");
  EXPECT_EQ(options.TickedIndices(), (std::vector<int>{0, 2}));
  TOptionsDlg none;
  none.Fill("Docs|Fonts");
  // Continuing with nothing ticked is a valid answer. The empty list does not mean that the user
  // quit; fBtnName tells the two apart.
  TheApp().ModalScript().Add(PressButton("ContinueBtn"));
  none.ShowModal();
  EXPECT_EQ(none.fBtnName, "OKBtn");
  EXPECT_TRUE(none.TickedIndices().empty());
}

}  // namespace
