/*
 * Runs the course-areas dialog against a rig that holds two stored sets of region KIEL and checks
 * what reaches the edits, the .car files and the active set in the shared data. Most tests work
 * the controls inside Act and then look at the data, the trace of called steps or the folder. The
 * fixture names RACE as active but gives it no areas in memory, so a later count of 2 shows that
 * the dialog applied a set and a count of 0 that it did not. The trace tells the same apart, since
 * applying a set adds SaveListCourseArea and SaveSettingsMap.
 */
#include "dialogs/CFormCoursesAreas.h"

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
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormCoursesAreas : public TTabbedDialogTest<TForm_CourseAreas> {
 protected:
  void SetUp() override {
    // The folder has to exist before StoreSet writes the set files, and the files before the form
    // is connected and shown.
    std::filesystem::create_directories(Rig.Documents.Root() + "Courses");
    Rig.Data.InterfaceMap.MapFileName = "KIEL.map";
    StoreSet("RACE", {{"ALPHA", 1000}, {"BRAVO", 1500}});
    StoreSet("TRAINING", {{"DELTA", 800}});
    // Only the head of the active set is filled. Its region, name and owner key match the stored
    // RACE, which is how the dialog finds the file with the two areas.
    TListCourseArea& active = Rig.Data.InterfaceCourse.ListCourseArea;
    active.ARegion = "KIEL";
    active.AName = "RACE";
    active.AOwnerKey = kUserKey;
    active.IsActive = true;
    Rig.Connect(Form);
  }
  // Writes one set file for KIEL from pairs of area name and diameter in metres. All areas get the
  // same centre.
  void StoreSet(const std::string& name, std::vector<std::pair<std::string, float>> areas) {
    TListCourseArea set;
    set.ARegion = "KIEL";
    set.AName = name;
    set.AOwnerKey = kUserKey;
    for (const auto& [areaName, diameter] : areas) {
      TCourseArea& area = set.Add();
      area.AName = areaName;
      area.ADiameter = diameter;
      // Longitude comes first, then latitude, both in minutes of arc: 600.5 is 10 degrees 0.5
      // minutes and 3240.25 is 54 degrees 0.25 minutes, hence the "54" in the latitude edit.
      area.APosition = {600.5f, 3240.25f};
    }
    Rig.Packages.PackageCourse->SaveListCourseArea(set);
  }
  TListCourseArea& Active() { return Rig.Data.InterfaceCourse.ListCourseArea; }
};

TEST_F(CFormCoursesAreas, OpeningLoadsTheActiveSetAndShowsItsFirstArea) {
  Act([&] {
    EXPECT_EQ(Tabs(), (TTexts{"ALPHA", "BRAVO"}));
    EXPECT_EQ(Form.Edit_AName->Text(), "ALPHA");
    EXPECT_EQ(Form.Edit_ADiameter->Text(), "1000");
    EXPECT_EQ(Form.P1.Edits.LatSign->Text(), "N");
    EXPECT_EQ(Form.P1.Edits.LatDeg->Text(), "54");
    EXPECT_EQ(Form.ListBox_List->Items(), (TTexts{"RACE", "TRAINING"}));
  });
  EXPECT_EQ(Form.Caption(), "Course areas");
  EXPECT_EQ(Form.ARegion, "KIEL");
}

// Deleting ALPHA moves the selection to BRAVO. The second delete is ignored because a set keeps at
// least one area. Add and copy both append at the end, and names may repeat.
TEST_F(CFormCoursesAreas, DeleteNeedsTwoAreasAndAddAppendsANamelessOne) {
  Act([&] {
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), TTexts{"BRAVO"});
    EXPECT_EQ(Form.Edit_AName->Text(), "BRAVO");
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), TTexts{"BRAVO"});
    Form.Button_AAdd->Click();
    EXPECT_EQ(Tabs(), (TTexts{"BRAVO", "no name"}));
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 1);
    EXPECT_EQ(Form.Edit_AName->Text(), "no name");
    Form.Button_ACopy->Click();
    EXPECT_EQ(Tabs(), (TTexts{"BRAVO", "no name", "no name"}));
    EXPECT_TRUE(Form.IsEdited);
  });
}

TEST_F(CFormCoursesAreas, TypingRenamesTheTabAndACornerTypedIsRead) {
  Act([&] {
    // TypeText adds to the text already there, so the edit is emptied first.
    Form.Edit_AName->SetText("");
    Form.Edit_AName->TypeText("ECHO");
    Form.Edit_AName->SetFocus();
    Form.Edit_ADiameter->SetFocus();  // leaving the edit confirms it
    EXPECT_EQ(Tabs(), (TTexts{"ECHO", "BRAVO"}));
    Form.P1.Edits.LatDeg->SetText("");
    Form.P1.Edits.LatDeg->TypeText("55");
    // Key 0 is no virtual key, so the character alone tells which key was released.
    uint16_t key = 0;
    char16_t keyChar = u'5';
    Form.P1.Edits.LatDeg->KeyUp(key, keyChar);
    EXPECT_TRUE(Form.IsEdited);
    Form.Button_Apply->Click();
  });
  ASSERT_EQ(Active().Count(), 2);
  EXPECT_EQ(Active()[0].AName, "ECHO");
  // Only the degrees were typed. The stored quarter minute stays, so the result is 55 * 60 + 0.25
  // = 3300.25 minutes.
  EXPECT_NEAR(Active()[0].APosition.Lat, 55 * 60 + 0.25f, 0.01f);
  EXPECT_TRUE(Active().IsActive);
  EXPECT_EQ(Trace(), (TTexts{"LoadListOfListCourseArea", "SaveListCourseArea", "SaveSettingsMap",
                             "SyncAllOnDisplay"}));
}

// A part of the centre typed past its limit is saved as the limit, and after the save its box
// shows that: "75" minutes stayed in the box over a stored 59. Thousandths typed short are read
// as the leading digits and shown whole.
struct TAreaPartCase {
  // A pointer to a member rather than to an edit, so the table can be constexpr and is bound to
  // the form's own edits only when a case runs.
  TEdit* TPositionEdits::*Edit;
  const char* Typed;
  const char* Shown;
};
// The cases build on each other, as each one saves. The longitude minutes are not typed and stay
// 0, so the centre ends at 89 degrees 59.500 minutes north and 179 degrees 0.999 minutes east.
constexpr TAreaPartCase kAreaPartCases[] = {{&TPositionEdits::LatDeg, "95", "89"},
                                            {&TPositionEdits::LatMin, "75", "59"},
                                            {&TPositionEdits::LatDMin, "5", "500"},
                                            {&TPositionEdits::LonDeg, "200", "179"},
                                            {&TPositionEdits::LonDMin, "1234", "999"}};

TEST_F(CFormCoursesAreas, AfterASaveTheCentreShowsWhatWasStored) {
  for (const TAreaPartCase& c : kAreaPartCases) {
    SCOPED_TRACE(c.Typed);
    Act([&] {
      TEdit* edit = Form.P1.Edits.*c.Edit;
      edit->SetText("");
      edit->TypeText(c.Typed);
      uint16_t key = 0;
      char16_t keyChar = u'5';
      edit->KeyUp(key, keyChar);
      Form.Button_Save->Click();
      EXPECT_EQ(edit->Text(), c.Shown);
    });
  }
  ASSERT_EQ(Active().Count(), 2);
  EXPECT_NEAR(Active()[0].APosition.Lat, 89 * 60 + 59.5f, 0.001f);  // minutes
  // Floats of this size, about 10741, lie roughly 0.00098 apart, so the tolerance admits one step
  // of rounding and no more.
  EXPECT_NEAR(Active()[0].APosition.Lon, 179 * 60 + 0.999f, 0.001f);
}

TEST_F(CFormCoursesAreas, SavingUnderAnotherNameLeavesTheActiveSetAlone) {
  Act([&] {
    // Typed behind the shown "RACE", this makes the name RACE2, which is no longer the active
    // set's name. The save then writes a new file and lists it but does not apply it.
    Form.Edit_Name->TypeText("2");
    Form.Button_Save->Click();
  });
  EXPECT_TRUE(
      std::filesystem::exists(Rig.Documents.Root() + "Courses/KIELRACE2" + kUserKey + ".car"));
  EXPECT_EQ(Trace(), (TTexts{"LoadListOfListCourseArea", "SyncAllOnDisplay"}));
  EXPECT_EQ(Active().Count(), 0);
  EXPECT_EQ(Form.ListBox_List->Items(), (TTexts{"RACE", "RACE2", "TRAINING"}));
}

TEST_F(CFormCoursesAreas, SavingTheActiveSetAppliesIt) {
  Act([&] {
    Form.FormChange(&Form);
    Form.Button_Save->Click();
  });
  EXPECT_EQ(Trace(), (TTexts{"LoadListOfListCourseArea", "SaveListCourseArea", "SaveSettingsMap",
                             "SyncAllOnDisplay"}));
  EXPECT_EQ(Active().Count(), 2);
}

TEST_F(CFormCoursesAreas, DeletingTheActiveSetEmptiesAndAppliesIt) {
  // SetUp leaves the active set without areas, so one is added here. Otherwise a count of 0 after
  // the deletion would prove nothing.
  Active().Add().AName = "OLD";
  // The answer has to be waiting before the click, because the question is asked while Click runs.
  TDialogScript::Answer(mrYes);
  Act([&] { Form.Button_Delete->Click(); });
  EXPECT_EQ(Trace(), (TTexts{"LoadListOfListCourseArea", "SaveListCourseArea", "SaveSettingsMap"}));
  EXPECT_EQ(Active().Count(), 0);
  EXPECT_EQ(Active().AName, "");
  EXPECT_FALSE(
      std::filesystem::exists(Rig.Documents.Root() + "Courses/KIELRACE" + kUserKey + ".car"));
  EXPECT_EQ(Tabs(), TTexts{"no name"});  // the reset leaves one area
}

TEST_F(CFormCoursesAreas, DeletingAnotherSetLeavesTheActiveOne) {
  Active().Add().AName = "OLD";
  TDialogScript::Answer(mrYes);
  Act([&] {
    // Item 1 is TRAINING, as the list stands in the order RACE, TRAINING.
    Form.ListBox_List->ClickItem(1);
    // Cleared after the selection, so the one load expected below comes from the deletion itself.
    Rig.Steps.Trace.Clear();
    Form.Button_Delete->Click();
  });
  EXPECT_EQ(Trace(), TTexts{"LoadListOfListCourseArea"});
  EXPECT_EQ(Active().Count(), 1);
  EXPECT_EQ(Form.ListBox_List->Items(), TTexts{"RACE"});
}

// A refused set shows none of the set shown before under its name: a save would write that one
// over the refused file.
TEST_F(CFormCoursesAreas, ARefusedSetIsNamedAndShowsNoOtherSetsAreas) {
  const std::string file = Rig.Documents.Root() + "Courses/KIELTRAINING" + kUserKey + ".car";
  std::string cut = testsupport::ReadAll(file);
  // Dropping the last byte breaks the file's last line, the fourth, which the message names.
  // pop_back needs a text that is not empty.
  cut.pop_back();
  testsupport::WriteAll(file, cut);
  Act([&] {
    EXPECT_EQ(Tabs(), (TTexts{"ALPHA", "BRAVO"}));
    Form.ListBox_List->ClickItem(1);
    EXPECT_EQ(Form.Edit_Message->Text(), std::string("KIELTRAINING") + kUserKey +
                                             ".car line 4: the file is cut off inside this line");
    EXPECT_EQ(Tabs(), TTexts{"no name"});
    // With the name emptied too, the save below has no set to write to, and the cut file must stay
    // byte for byte as it was.
    EXPECT_EQ(Form.Edit_Name->Text(), "");
    Form.FormChange(&Form);
    Form.Button_Save->Click();
  });
  EXPECT_EQ(testsupport::ReadAll(file), cut);
}

TEST_F(CFormCoursesAreas, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "CourseAreas.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

// An area of no diameter is a circle of no size: Save and Apply refuse it by the edit's caption
// and store nothing (an emptied diameter was stored as 0, and so was the new area's 0).
struct TDiameterCase {
  const char* Typed;
  const char* Said;
};
// The two texts fail at different checks: the empty one is no number at all, while "0" is read as
// a number and then fails the lower limit.
constexpr TDiameterCase kDiameterCases[] = {{"", "Error: Diameter [m] is not a number"},
                                            {"0", "Error: Diameter [m] must be above 0"}};

TEST_F(CFormCoursesAreas, ADiameterEmptiedOrOfNoMetresIsRefusedAndNothingStored) {
  const std::string file = Rig.Documents.Root() + "Courses/RACE" + kUserKey + ".car";
  const std::string stored = testsupport::ReadAll(file);
  for (const TDiameterCase& c : kDiameterCases) {
    SCOPED_TRACE(c.Typed);
    // Save and Apply are separate ways to store a set, so each text is tried with both, four
    // rounds in all.
    for (TButton* TForm_CourseAreas::*button :
         {&TForm_CourseAreas::Button_Save, &TForm_CourseAreas::Button_Apply}) {
      Act([&] {
        Form.Edit_ADiameter->SetText("");
        Form.Edit_ADiameter->TypeText(c.Typed);
        (Form.*button)->Click();
        EXPECT_EQ(Form.Edit_Message->Text(), c.Said);
        // The refused text stays in the edit for the user to correct and is not put back to the
        // stored 1000.
        EXPECT_EQ(Form.Edit_ADiameter->Text(), c.Typed);
      });
      EXPECT_EQ(testsupport::ReadAll(file), stored);
      EXPECT_EQ(Active().Count(), 0);
      EXPECT_FALSE(Rig.Steps.Trace.Has("SaveListCourseArea"));
      EXPECT_FALSE(Rig.Steps.Trace.Has("SaveSettingsMap"));
    }
  }
}

// The refused area need not be the shown one: its tab is chosen so that the refusal stands
// beside it.
TEST_F(CFormCoursesAreas, ANewAreaLeftAtNoDiameterIsShownWithTheRefusal) {
  Act([&] {
    Form.Button_AAdd->Click();
    // Going back to ALPHA, whose 1000 m is valid, hides the faulty area. Apply therefore has to
    // look at all areas, not just the shown one, and then select tab 2, behind ALPHA and BRAVO.
    Form.TabControl_AData->SetTabIndex(0);
    EXPECT_EQ(Form.Edit_AName->Text(), "ALPHA");
    Form.Button_Apply->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error: Diameter [m] must be above 0");
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 2);
    EXPECT_EQ(Form.Edit_AName->Text(), "no name");
  });
  EXPECT_EQ(Active().Count(), 0);
}

}  // namespace
