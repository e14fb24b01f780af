/*
 * Checks how the wind pattern dialog lists stored patterns and applies one to a boat. The fixture
 * stores a pattern file, selects a boat whose wind source is 2 and connects the form. ApplyEntry
 * then works the dialog and waits for its job, after which the tests read the boat's entries in
 * the routing data.
 */
#include "dialogs/CFormWindPattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "sources/CTPackageWind.h"
#include "tests/dialogs/CTDialogRig.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormWindPattern : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Wind");
    TListWindPatternTime gusts;
    gusts.AName = "GUSTS";
    gusts.AOwnerKey = kUserKey;
    // Two events are added, one with a length and one periodic, and the apply test expects both
    // back in the boat's pattern.
    gusts.Add().ALength = 0.01;
    gusts.Add().APeriodic = true;
    Rig.Packages.PackageWind->SaveListWindPatternTime(gusts);
    // The index counts from zero, so the caption names this one boat 4.
    Rig.Data.IndexBoat = 3;
    Rig.Data.InterfaceRouting.IndexWind[3] = 2;
    Rig.Connect(Form);
  }
  /// Chooses the temporal entry, presses Apply and waits for the job's end.
  void ApplyEntry(int entry) {
    TDialogRig::ShowAndDo(Form, [&] {
      Form.ComboBox_Temporal->ChooseItem(entry);
      Form.ComboBox_Grid->ChooseItem(5);
      // Cleared after the choices and before the click, so that the wait below cannot be met by a
      // step recorded earlier.
      Rig.Steps.Trace.Clear();
      Form.Button_Apply->Click();
      // A failed assertion leaves only this lambda, not the calling test: Message then keeps its
      // old value and the test goes on to its own checks. The awaited step must come for "none"
      // and for a refused file too, as those tests use the same wait.
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
      Message = Form.Edit_Message->Text();
    });
  }
  const TInterfaceRouting& Routing() const { return Rig.Data.InterfaceRouting; }

  TDialogRig Rig;
  TForm_WindPattern Form;
  std::string Message;
};

TEST_F(CFormWindPattern, OpeningListsTheStoredPatterns) {
  TDialogRig::ShowAndDo(Form, [&] {
    // This order gives the entry numbers passed to ApplyEntry: 0 is no pattern, 1 is GUSTS.
    EXPECT_EQ(Form.ComboBox_Temporal->Items(), (TTexts{"none", "GUSTS"}));
    EXPECT_EQ(Form.ComboBox_Temporal->ItemIndex(), 0);
    EXPECT_EQ(Form.ComboBox_Regional->Items(), TTexts{"True wind"});
    const char* out = std::getenv("GYB_DIALOG_PICTURES");
    const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
    Form.Realign();
    SaveFormPicture(Form, folder + "/WindPattern.png");
  });
  EXPECT_EQ(Form.Caption(), "Pattern wind field  boat 4");
}

TEST_F(CFormWindPattern, ApplyingAPatternMakesItTheBoatsWind) {
  ApplyEntry(1);
  // The source moves from the fixture's 2 to 4 when a pattern is applied. The tests where nothing
  // is applied expect 2 to remain.
  EXPECT_EQ(Routing().IndexWind[3], 4);
  EXPECT_EQ(Routing().PatternWindTemporalName[3], "GUSTS");
  EXPECT_EQ(Routing().PatternWind[3].ListEvents.size(), 2u);
  EXPECT_TRUE(Routing().PatternWindCube[3]->GetIsLoaded());
  EXPECT_EQ(Routing().PatternWindGrid[3], 5);
  EXPECT_TRUE(Rig.Steps.Trace.Has("RunBowlineRouting"));
}

// Opened again, the dialog shows the pattern the boat sails in, not "none".
TEST_F(CFormWindPattern, OpenedAgainItShowsTheAppliedPattern) {
  ApplyEntry(1);
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ComboBox_Temporal->ItemIndex(), 1);
    EXPECT_EQ(Form.ComboBox_Temporal->Text(), "GUSTS");
  });
}

TEST_F(CFormWindPattern, NoPatternLeavesTheWindSourceAsItWas) {
  ApplyEntry(0);
  EXPECT_EQ(Routing().IndexWind[3], 2);
  EXPECT_EQ(Routing().PatternWindTemporalName[3], "none");
  EXPECT_EQ(Routing().PatternWindRegionalName[3], "True wind");
}

TEST_F(CFormWindPattern, ADamagedPatternFileIsReportedAndNotApplied) {
  // Overwrites the file SetUp saved, under the same name, so GUSTS can still be chosen as entry 1
  // and the failure comes when it is applied. The temporary stream closes at the end of the
  // statement, so the text is on disk before the dialog opens.
  std::ofstream(Rig.Documents.Root() + "Wind/GUSTS" + kUserKey + ".wtp") << "[E-1]\nmaybe\n";
  ApplyEntry(1);
  EXPECT_NE(Message, "");
  EXPECT_EQ(Routing().IndexWind[3], 2);
  EXPECT_EQ(Routing().PatternWindTemporalName[3], "none");
}

}  // namespace
