/*
 * Drives TForm_Light through scripted modal sessions and checks the places a click can reach: the
 * feature file, the shared data and the main window's controls. The fixture connects the form to
 * one rig, and ShowAndDo runs a test's action while the dialog is open and then closes it. Stored
 * reads the feature file back on its own, so a test can tell a saved switch from one changed only
 * in memory. The script queue is reached through static calls and outlives a fixture, so it is
 * cleared before and after each test.
 */
#include "shell/CFormLight.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/shell/CTDialogRoom.h"
#include "tests/shell/CTShellSpies.h"

namespace {

class CFormLight : public testing::Test {
 protected:
  void SetUp() override {
    TModalScript::Clear();
    Form.Connect(nullptr, &Tools, &Rig.Packages, &Data, &Rig.Routing);
  }
  void TearDown() override { TModalScript::Clear(); }

  /// Shows the dialog, lets the user act, and closes it.
  void ShowAndDo(const std::function<void()>& act) {
    // The script has to be queued before ShowModal, which runs it while the dialog is open.
    // Capturing act by reference is enough, because ShowModal returns before ShowAndDo does.
    TModalScript::Add([&](TForm&) {
      act();
      Form.Button_Close->Click();
    });
    Form.ShowModal();
  }
  /// The switches as the feature file holds them.
  TInterfaceLight Stored() {
    // Loading into a new TDataFactory instead of Data makes the result depend on the file, not on
    // what the form left in memory.
    TDataFactory stored(0);
    Tools.FileTools->LoadLight(stored);
    return stored.InterfaceLight;
  }

  // The order of these members matters: the references bind to parts of Rig, so Rig comes first,
  // and Form comes last so that it is destroyed while the objects it is connected to still exist.
  shelltest::TShellRig Rig;
  TToolFactory& Tools = Rig.Tools;
  TDataFactory& Data = Rig.Data;
  shelltest::TShellControls& Controls = Rig.Controls;
  TForm_Light Form;
};

TEST_F(CFormLight, ShowTicksTheBoxesFromTheFeatureFileWithoutApplyingThem) {
  Data.InterfaceLight.Tracking = false;
  Data.InterfaceLight.TideTables = false;
  Tools.FileTools->SaveLight(Data);
  // This data never had the two switches turned off, so boxes that show unticked must have got
  // their state from the file saved above. Connecting again points the form at it in place of the
  // fixture's Data.
  TDataFactory fresh(0);
  shelltest::TShellControls freshControls(fresh);
  Form.Connect(nullptr, &Tools, &Rig.Packages, &fresh, &Rig.Routing);

  ShowAndDo([] {});
  EXPECT_FALSE(Form.CheckBox_Tracking->IsChecked());
  EXPECT_FALSE(Form.CheckBox_TideTables->IsChecked());
  EXPECT_TRUE(Form.CheckBox_MultiBoat->IsChecked());
  EXPECT_TRUE(Form.CheckBox_StripCharts->IsChecked());
  // The ticking is no user's change: nothing was applied to the data.
  EXPECT_TRUE(fresh.InterfaceTracks.FilterShowTracks);
}

TEST_F(CFormLight, WithoutAFeatureFileEveryBoxIsTicked) {
  ShowAndDo([] {});
  for (TCheckBox* box : {Form.CheckBox_MultiBoat, Form.CheckBox_GRIBWind,
                         Form.CheckBox_SynthCurrents, Form.CheckBox_TideTables}) {
    EXPECT_TRUE(box->IsChecked()) << box->Name();
  }
}

TEST_F(CFormLight, AClickedBoxIsStoredAndAppliedAtOnce) {
  // None of the four indexes starts at 1, so {1, 1, 1, 1} afterwards shows that each one was reset
  // when the switch went off.
  Data.InterfaceRouting.IndexWind = {2, 2, 3, 4};
  ShowAndDo([&] { Form.CheckBox_GRIBWind->Click(); });
  EXPECT_FALSE(Stored().GRIBWind);
  // A switch that was not clicked keeps its value when the file is written.
  EXPECT_TRUE(Stored().WindPatterns);
  EXPECT_FALSE(Data.InterfaceLight.GRIBWind);
  EXPECT_EQ(Data.InterfaceRouting.IndexWind, (TListBoatInteger{1, 1, 1, 1}));
  EXPECT_FALSE(Controls.Layout(UILayoutIndex::Layout_GRIBWind).Visible());
  EXPECT_EQ(Controls.Expander(UIExpanderIndex::Expander_Wind).Height(), 289.0f);
}

TEST_F(CFormLight, StripChartsOffUnticksTheMainWindowsStripBoxes) {
  auto& stripWind = Controls.Control<TCheckBox>(UIControlsIndex::CheckBox_StripWind);
  auto& stripCurrents = Controls.Control<TCheckBox>(UIControlsIndex::CheckBox_StripCurrents);
  // The boxes and the data flags are set separately, so that both start switched on and a later
  // false is the effect of the click.
  stripWind.SetIsChecked(true);
  stripCurrents.SetIsChecked(true);
  Data.InterfaceAnalytics.StripWindActive = true;
  Data.InterfaceAnalytics.StripCurrentsActive = true;
  ShowAndDo([&] { Form.CheckBox_StripCharts->Click(); });
  EXPECT_FALSE(Data.InterfaceAnalytics.StripWindActive);
  EXPECT_FALSE(stripWind.IsChecked());
  EXPECT_FALSE(stripCurrents.IsChecked());
  EXPECT_FALSE(Controls.Expander(UIExpanderIndex::Expander_StripCharts).Visible());
}

TEST_F(CFormLight, OtherBoxesLeaveTheMainWindowsStripBoxesAlone) {
  auto& stripWind = Controls.Control<TCheckBox>(UIControlsIndex::CheckBox_StripWind);
  stripWind.SetIsChecked(true);
  // The counterpart of the test above: the click is stored as usual, but only the strip charts
  // switch may untick the strip boxes.
  ShowAndDo([&] { Form.CheckBox_TideTables->Click(); });
  EXPECT_TRUE(stripWind.IsChecked());
  EXPECT_FALSE(Stored().TideTables);
}

TEST_F(CFormLight, ChangesWhileTheUIIsLockedAreIgnored) {
  ShowAndDo([&] {
    // The lock covers just the click on Tracking and is released before ShowAndDo presses Close.
    // Both the file and the data must still hold true afterwards.
    Tools.FormTools->LockUI();
    Form.CheckBox_Tracking->Click();
    Tools.FormTools->UnlockUI();
  });
  EXPECT_TRUE(Stored().Tracking);
  EXPECT_TRUE(Data.InterfaceLight.Tracking);
}

TEST_F(CFormLight, BoxesCarryTheirCaptionsInTheirGroups) {
  EXPECT_EQ(Form.Caption(), "Gybeline light");
  EXPECT_EQ(Form.CheckBox_MultiBoat->Text(), "Routing up to 4 boats");
  EXPECT_EQ(Form.CheckBox_SynthCurrents->Text(), "Synthetic currents");
  // The cast gives null when the parent is not an expander, so the assertion below has to stop the
  // test before group is used.
  const auto* group = dynamic_cast<const TExpander*>(Form.CheckBox_RoutingMethod->Parent());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Text(), "Routing");
  EXPECT_EQ(Form.CheckBox_MultiBoat->Parent(), group);
}

// Built in code, the window's controls have no height of their own: without their rows the
// window showed nothing at all.
TEST_F(CFormLight, EveryControlHasRoomInTheWindow) { shelltest::ExpectEveryControlHasRoom(Form); }

}  // namespace
