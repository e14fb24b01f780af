/*
 * Tests the wind pattern editor across three places that hold a pattern: the form's own list of
 * events, the current set in the shared data, and the files in the Wind folder. Tests store files
 * first where they need them, act on the shown form, then compare these places. Much of the
 * checking is about what must stay untouched: the current set when saving under another name, or a
 * refused file when Save is pressed.
 */
#include "dialogs/CFormWindPatternTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "sources/CTPackageWind.h"
#include "tests/dialogs/CTTabbedDialogTest.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormWindPatternTime : public TTabbedDialogTest<TForm_WindPatternTime> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Wind");
    // The current set gets a name and an owner but no events and no file. A test that wants the
    // editor to open on stored events must call StorePattern("GUSTY", ...) before Act.
    TListWindPatternTime& current = Current();
    current.AName = "GUSTY";
    current.AOwnerKey = kUserKey;
    Rig.Connect(Form);
  }
  /// Stores a pattern of events with the given linear speed steps.
  std::string StorePattern(const std::string& name, std::vector<int32_t> speedSteps) {
    TListWindPatternTime set;
    set.AName = name;
    set.AOwnerKey = kUserKey;
    // The step is a position in the speed list, not a speed: 14 is shown as "+4" and 15 as "+5".
    for (int32_t step : speedSteps) set.Add().ASpeedIndexLin = step;
    Rig.Packages.PackageWind->SaveListWindPatternTime(set);
    return Rig.Documents.Root() + "Wind/" + name + kUserKey + ".wtp";
  }
  TListWindPatternTime& Current() { return Rig.Data.InterfaceWind.ListWindPatternTime; }
};

TEST_F(CFormWindPatternTime, ACurrentSetWithoutFileOpensAsOneDefaultEvent) {
  Act([&] {
    EXPECT_EQ(Tabs(), TTexts{"E-1"});
    for (TComboBox* list : {Form.ComboBox_SpeedLin, Form.ComboBox_AngleLin, Form.ComboBox_SpeedPer,
                            Form.ComboBox_AnglePer}) {
      // Zero is not the first entry of a list with negative steps, so the text at the selected
      // position is compared instead of the index.
      EXPECT_EQ(list->Items()[static_cast<size_t>(list->ItemIndex())], "0");
    }
    EXPECT_EQ(Form.ComboBox_AngleLin->Items().size(), 29u);
    EXPECT_EQ(Form.ComboBox_AnglePer->Items().back(), "+/-15");
    EXPECT_TRUE(Form.RadioButton_BeginAfterStart->IsChecked());
    EXPECT_TRUE(Form.RadioButton_Linear->IsChecked());
    // Times are fractions of a day, so 0.5 is noon.
    EXPECT_DOUBLE_EQ(Form.TimeEdit_BeginLocalTime->Time(), 0.5);
    EXPECT_FALSE(Form.Button_Apply->Visible());
  });
  EXPECT_EQ(Form.Caption(), "Wind patterns editor");
  EXPECT_EQ(Form.Expander_Cloud->Text(), "Cloud storage wind patterns");
}

TEST_F(CFormWindPatternTime, DeleteOfTheOnlyEventDoesNothingAndTabsRenumber) {
  StorePattern("GUSTY", {10, 12, 14});
  Act([&] {
    EXPECT_EQ(Tabs(), (TTexts{"E-1", "E-2", "E-3"}));
    // Selects the middle event, the one with step 12. After the delete, the event with step 14
    // becomes E-2 and is the one shown.
    Form.TabControl_AData->SetTabIndex(1);
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), (TTexts{"E-1", "E-2"}));
    EXPECT_EQ(Form.ComboBox_SpeedLin->Text(), "+4");  // the third event moved up
    Form.Button_New->Click();  // the edit is dropped (No by default)
    EXPECT_EQ(Tabs(), TTexts{"E-1"});
    Form.Button_ADelete->Click();
    EXPECT_EQ(Tabs(), TTexts{"E-1"});
    // Deleting the sole event must not mark the set as changed either.
    EXPECT_FALSE(Form.IsEdited);
  });
}

TEST_F(CFormWindPatternTime, CopyTakesUnsavedEditsAndBecomesTheLastTab) {
  Act([&] {
    // The new step stands in the control when Copy is clicked. Copy has to store it in the first
    // event before duplicating, or the two checks for 15 below would fail.
    Form.ComboBox_SpeedLin->SetItemIndex(15);
    Form.Button_ACopy->Click();
    EXPECT_EQ(Tabs(), (TTexts{"E-1", "E-2"}));
    EXPECT_EQ(Form.TabControl_AData->TabIndex(), 1);
    EXPECT_EQ(Form.ComboBox_SpeedLin->Text(), "+5");
    // Stops here on a wrong count, since the next lines index both events.
    ASSERT_EQ(Form.ListWindPatternTime.Count(), 2);
    EXPECT_EQ(Form.ListWindPatternTime[0].ASpeedIndexLin, 15);
    EXPECT_EQ(Form.ListWindPatternTime[1].ASpeedIndexLin, 15);
  });
}

TEST_F(CFormWindPatternTime, SwitchingBetweenPeriodicAndLinearIsAChange) {
  Act([&] {
    Form.RadioButton_Periodic->Click();
    EXPECT_TRUE(Form.IsEdited);
    EXPECT_TRUE(Form.ListWindPatternTime[0].APeriodic);
    Form.Button_Save->Click();
  });
  // Reads the saved file back into the current set, so the checks below cover what reached the
  // disk and not just the form's list.
  Rig.Packages.PackageWind->LoadListWindPatternTime(Current());
  ASSERT_EQ(Current().Count(), 1);
  EXPECT_TRUE(Current()[0].APeriodic);
  EXPECT_TRUE(Current().IsActive);
}

TEST_F(CFormWindPatternTime, SavingUnderAnotherNameLeavesTheCurrentSetAlone) {
  Act([&] {
    // Typing adds to the name already in the edit, which turns GUSTY into GUSTY2.
    Form.Edit_Name->TypeText("2");
    Form.Button_Save->Click();
  });
  EXPECT_TRUE(std::filesystem::exists(Rig.Documents.Root() + "Wind/GUSTY2" + kUserKey + ".wtp"));
  EXPECT_EQ(Current().Count(), 0);
  EXPECT_FALSE(Current().IsActive);
  // GUSTY is missing from the list because it never had a file.
  EXPECT_EQ(Form.ListBox_List->Items(), TTexts{"GUSTY2"});
}

TEST_F(CFormWindPatternTime, DeletingTheCurrentSetsFileEmptiesTheCurrentSet) {
  const std::string file = StorePattern("GUSTY", {11});
  // Gives the current set an event, so that the count of 0 at the end shows it was emptied.
  Current().Add();
  // The answer is queued before the form opens, because the click on Delete asks its question at
  // once.
  TDialogScript::Answer(mrYes);
  Act([&] { Form.Button_Delete->Click(); });
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(Current().Count(), 0);
  EXPECT_EQ(Current().AName, "");
  EXPECT_EQ(Current().AOwnerKey, "");
}

// A refused pattern is named and shows none of the pattern shown before under its name (a save
// would write that one over the refused file): the editor is as after New.
TEST_F(CFormWindPatternTime, ARefusedFileIsNamedAndShowsNoOtherPattern) {
  StorePattern("CALM", {12, 13});
  const std::string file = StorePattern("GUSTY", {11});
  std::string damaged = testsupport::ReadAll(file);
  const size_t at = damaged.find("11");
  ASSERT_NE(at, std::string::npos);
  // Swaps two characters for two, so the rest of the file keeps its place and the message can name
  // an exact line.
  damaged.replace(at, 2, "x1");
  testsupport::WriteAll(file, damaged);
  Act([&] {
    EXPECT_EQ(
        Form.Edit_Message->Text(),
        std::string("GUSTY") + kUserKey + ".wtp [E-1] line 7: 'x1' is not a valid integer value");
    EXPECT_EQ(Form.Edit_Name->Text(), "");
    EXPECT_EQ(Tabs(), TTexts{"E-1"});
    // CALM is item 0 and GUSTY item 1. Showing CALM in between puts foreign events in the editor,
    // which the refused file must then clear.
    Form.ListBox_List->ClickItem(0);
    EXPECT_EQ(Form.Edit_Message->Text(), "");
    EXPECT_EQ(Tabs(), (TTexts{"E-1", "E-2"}));
    EXPECT_EQ(Form.ComboBox_SpeedLin->ItemIndex(), 12);
    Form.ListBox_List->ClickItem(1);
    EXPECT_EQ(Tabs(), TTexts{"E-1"});
    // Had CALM's first event stayed on show, the index would be 12. The default is taken from a
    // fresh event, so the test follows a change of that default.
    EXPECT_EQ(Form.ComboBox_SpeedLin->ItemIndex(), TWindPatternTime{}.ASpeedIndexLin);
    EXPECT_EQ(Form.Edit_Name->Text(), "");
    Form.ComboBox_SpeedLin->SetItemIndex(3);
    // Reports the change by hand, so that Save meets an edited set. With the name empty, it must
    // not write over the refused file, which is compared in full below.
    Form.FormChange(&Form);
    Form.Button_Save->Click();
  });
  EXPECT_EQ(testsupport::ReadAll(file), damaged);
}

TEST_F(CFormWindPatternTime, TheDialogRendersToAPicture) {
  StorePattern("GUSTY", {10, 12});
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "WindPatternTime.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
