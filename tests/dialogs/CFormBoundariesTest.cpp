/*
 * Drives the boundaries editor through its controls and checks what reaches the chart's active set
 * and the trace of program steps. The fixture stores a linked set of two boundaries on disk, while
 * the active set in memory carries only the same region, name and owner key. The active set
 * therefore starts without boundaries, and a count of 0 after a refused Apply shows that nothing
 * was taken over. Controls are used inside Act, while the dialog is shown; stored results are
 * mostly checked after it.
 */
#include "dialogs/CFormBoundaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "sources/CTPackageCourse.h"
#include "tests/dialogs/CTTabbedDialogTest.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormBoundaries : public TTabbedDialogTest<TForm_Boundaries> {
 protected:
  // The course folder is made first so that the set can be saved into it. Region, name and owner
  // key are repeated in the active set so that the dialog finds the stored one.
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Courses");
    Rig.Data.InterfaceMap.MapFileName = "KIEL.map";
    TListBoundary set;
    set.ARegion = "KIEL";
    set.AName = "NORTH";
    set.AOwnerKey = kUserKey;
    set.AWidth = 1200;
    set.IsLinkCourse = true;
    // Positions are in minutes: 3240 is 54 degrees north, 600 is 10 degrees east and 610 is 10
    // degrees 10 minutes. Corners 0 and 3 are the ones the dialog shows as P1 and P2.
    for (float lat : {3240.0f, 3250.0f}) {
      TBoundary& boundary = set.Add();
      boundary.Position[0] = {600.0f, lat};
      boundary.Position[3] = {610.0f, lat};
    }
    Rig.Packages.PackageCourse->SaveListBoundary(set);
    TListBoundary& active = Active();
    active.ARegion = "KIEL";
    active.AName = "NORTH";
    active.AOwnerKey = kUserKey;
    Rig.Connect(Form);
  }
  // Gives the live set by reference, so a test sees what the dialog has changed in it.
  TListBoundary& Active() { return Rig.Data.InterfaceMap.MapListBoundary; }
};

// The trace expected after an accepted Apply, compared as a whole, order included.
const TTexts kApplied = {"LoadListOfListBoundary", "SetBoundary", "SaveListBoundary",
                         "SaveSettingsMap", "SyncAllOnDisplay"};

// The active set has no boundaries of its own here, so the two tabs and the width can come only
// from the stored set.
TEST_F(CFormBoundaries, OpeningShowsTheLinkTheWidthAndTheFirstBoundarysCorners) {
  Act([&] {
    EXPECT_EQ(Tabs(), (TTexts{"B-1", "B-2"}));
    EXPECT_TRUE(Form.CheckBox_LinkCourse->IsChecked());
    EXPECT_EQ(Form.Edit_Width->Text(), "1200");
    EXPECT_EQ(Form.P1.Edits.LatDeg->Text(), "54");
    EXPECT_EQ(Form.P2.Edits.LonDeg->Text(), "10");
    EXPECT_EQ(Form.P2.Edits.LonMin->Text(), "10");
  });
  EXPECT_EQ(Form.Caption(), "Boundaries editor");
}

TEST_F(CFormBoundaries, TypingACornerUnlinksTheSetAndApplyStoresTheCorner) {
  Act([&] {
    Form.P1.Edits.LatMin->SetText("");
    Form.P1.Edits.LatMin->TypeText("5");
    uint16_t key = 0;
    char16_t keyChar = u'5';
    // The key release is sent after the text is complete, so that the dialog reads the finished 5
    // and not the emptied edit.
    Form.P1.Edits.LatMin->KeyUp(key, keyChar);
    EXPECT_FALSE(Form.CheckBox_LinkCourse->IsChecked());
    EXPECT_FALSE(Form.ChartSet.IsLinkCourse);
    Form.Button_Apply->Click();
  });
  EXPECT_EQ(Trace(), kApplied);
  ASSERT_EQ(Active().Count(), 2);
  // 54 degrees 5 minutes are 54 * 60 + 5 = 3245 minutes; the stored corner was at 3240.
  EXPECT_NEAR(Active()[0].Position[0].Lat, 3245.0f, 0.01f);
  EXPECT_FALSE(Active().IsLinkCourse);
  EXPECT_TRUE(Active().IsActive);
}

TEST_F(CFormBoundaries, DeleteNeedsTwoBoundariesAndAddUnlinks) {
  Act([&] {
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), TTexts{"B-1"});
    EXPECT_FALSE(Form.CheckBox_LinkCourse->IsChecked());
    // The last boundary cannot be deleted: this second click leaves the tab in place. Adding then
    // selects the new tab.
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), TTexts{"B-1"});
    Form.Button_AAdd->Click();
    EXPECT_EQ(Tabs(), (TTexts{"B-1", "B-2"}));
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 1);
  });
}

TEST_F(CFormBoundaries, LinkingWithoutCourseMarksKeepsTheBoundariesAndShowsTheFirst) {
  Act([&] {
    // The set opens linked, so it is unlinked first to make the later tick a real change. Moving
    // to the second tab makes the return to the first one visible.
    Form.CheckBox_LinkCourse->SetIsChecked(false);
    Form.TabControl_AData->SetTabIndex(1);
    Form.CheckBox_LinkCourse->SetIsChecked(true);
    EXPECT_TRUE(Form.ChartSet.IsLinkCourse);
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 0);
    EXPECT_TRUE(Form.IsEdited);
  });
}

TEST_F(CFormBoundaries, DeletingTheActiveSetEmptiesAndAppliesIt) {
  // Gives the active set something to lose; otherwise a count of 0 would prove nothing.
  Active().Add();
  // The answer is queued before the click, because the question comes up while the click is being
  // handled.
  TDialogScript::Answer(mrYes);
  Act([&] { Form.Button_Delete->Click(); });
  EXPECT_EQ(Trace(), (TTexts{"LoadListOfListBoundary", "SetBoundary", "SaveListBoundary",
                             "SaveSettingsMap"}));
  EXPECT_EQ(Active().Count(), 0);
  // The editor keeps one tab even though the active set is now empty.
  EXPECT_EQ(Tabs(), TTexts{"B-1"});
}

// A boundary of no length is invisible on the chart and blocks the routing all the same; a set
// linked to the course at no width lays both lines on the course axis. Apply refuses each by
// name and applies nothing (both were stored and applied without a word).
TEST_F(CFormBoundaries, ABoundaryOfNoLengthIsRefusedByItsTab) {
  Act([&] {
    const TPositionEdits& p1 = Form.P1.Edits;
    const TPositionEdits& p2 = Form.P2.Edits;
    for (TEdit* TPositionEdits::*part :
         {&TPositionEdits::LonSign, &TPositionEdits::LonDeg, &TPositionEdits::LonMin,
          &TPositionEdits::LonDMin, &TPositionEdits::LatSign, &TPositionEdits::LatDeg,
          &TPositionEdits::LatMin, &TPositionEdits::LatDMin}) {
      (p2.*part)->SetText((p1.*part)->Text());
    }
    // The corners of B-1 differ only in their minutes of longitude, 0 against 10, so the key
    // release goes to that edit.
    uint16_t key = 0;
    char16_t keyChar = u'0';
    p2.LonMin->KeyUp(key, keyChar);
    Form.Button_Apply->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error: B-1 has no length: P1 and P2 are one position");
  });
  EXPECT_EQ(Active().Count(), 0);
  EXPECT_FALSE(Rig.Steps.Trace.Has("SaveListBoundary"));
}

TEST_F(CFormBoundaries, ANewBoundaryLeftEmptyIsShownWithTheRefusal) {
  Act([&] {
    Form.Button_AAdd->Click();
    // Leaves the new tab, so that its selection after the click must come from the refusal. B-3
    // has index 2.
    Form.TabControl_AData->SetTabIndex(0);
    Form.Button_Apply->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error: B-3 has no length: P1 and P2 are one position");
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 2);
  });
  EXPECT_EQ(Active().Count(), 0);
}

struct TWidthCase {
  const char* Typed;
  const char* Said;
};
constexpr TWidthCase kWidthCases[] = {{"", "Error: Width [m] is not a number"},
                                      {"0", "Error: Width [m] must be above 0"}};

TEST_F(CFormBoundaries, ASetLinkedToTheCourseAtNoWidthIsRefused) {
  for (const TWidthCase& c : kWidthCases) {
    SCOPED_TRACE(c.Typed);
    Act([&] {
      Form.Edit_Width->SetText("");
      Form.Edit_Width->TypeText(c.Typed);
      // Typing a width keeps the link, unlike typing a corner; the width check needs a linked set.
      EXPECT_TRUE(Form.ChartSet.IsLinkCourse);
      Form.Button_Apply->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), c.Said);
    });
    EXPECT_EQ(Active().Count(), 0);
    EXPECT_FALSE(Rig.Steps.Trace.Has("SaveListBoundary"));
  }
}

TEST_F(CFormBoundaries, TheDialogRendersToAPicture) {
  std::string picture;
  // Only the file's existence is checked, not how the picture looks.
  Act([&] { picture = Rig.SaveDialogPicture(Form, "Boundaries.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
