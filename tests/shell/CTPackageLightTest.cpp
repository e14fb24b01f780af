/*
 * Checks how the feature switches in TInterfaceLight reshape both the stored data and the
 * registered controls. A test builds a fresh rig, sets switches or data directly, runs the package
 * and compares the outcome. SetupLightData moves boats, flags and wind or current choices away
 * from hidden features, while SetupLightControls sizes, shows and enables the controls. SetupLight
 * does both after reading the saved switches. Where a test runs the two steps itself, the data
 * step comes first, because the controls step shows some panels by flags that the data step may
 * have cleared.
 */
#include "shell/CTPackageLight.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/shell/CTShellControls.h"

namespace {

using namespace UIExpanderIndex;
using namespace UILayoutIndex;
using namespace UIControlsIndex;

// Everything one test needs, wired around a single TDataFactory. Member order matters: the later
// members take references to the earlier ones, so the factory and toolbox must be built before
// them and destroyed after them.
struct TLightRig {
  // Comes first so that the test's own documents folder is in place before the toolbox is built
  // and stays until the other members are gone.
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  // Fills the registries of Data on construction, so that SetupLightControls finds a control at
  // each position it asks for.
  shelltest::TShellControls Controls{Data};
  // An alias into Data, not a copy: a switch set through it is the one Package reads.
  TInterfaceLight& Light = Data.InterfaceLight;
  TInterfaceRouting& Routing = Data.InterfaceRouting;
  TPackageLight Package{Tools, Data};
};

// One row of the height table: Switch alters the default switches before the setup, and the four
// floats are the panel heights expected after it.
struct THeightCase {
  const char* Name;
  std::function<void(TInterfaceLight&)> Switch;
  float Boat, Wind, Currents, Realtime;
  bool CurrentShown, RealtimeShown;
};

// The heights add up from fixed parts. Wind is 164 plus 32 for GRIB wind, 32 for measurements and
// 93 for patterns, so 321 with all on and 321 - 93 = 228 without patterns. The boat panel loses 64
// without the polar editor. The realtime panel is 36 plus 64 for each kind of measurement: 164
// with both, 100 with one, 36 with neither.
const THeightCase kHeightCases[] = {
    {"all on", [](TInterfaceLight&) {}, 164, 321, 228, 164, true, true},
    {"no polar editor", [](TInterfaceLight& l) { l.EditPolars = false; }, 100, 321, 228, 164, true,
     true},
    {"no GRIB wind", [](TInterfaceLight& l) { l.GRIBWind = false; }, 164, 289, 228, 164, true,
     true},
    {"no wind patterns", [](TInterfaceLight& l) { l.WindPatterns = false; }, 164, 228, 228, 164,
     true, true},
    {"no wind areas",
     [](TInterfaceLight& l) { l.GRIBWind = l.WindMeasurements = l.WindPatterns = false; }, 164, 164,
     228, 100, true, true},
    {"no current areas",
     [](TInterfaceLight& l) {
       // Each of the four current sources is worth 32, so the panel drops from 228 to 228 - 4 x 32
       // = 100 and is hidden as well. Without the measurements alone it is 196 and stays visible.
       l.GRIBCurrents = l.ModelCurrents = l.SynthCurrents = l.CurrentsMeasurements = false;
     },
     164, 321, 100, 100, false, true},
    {"no measurements",
     [](TInterfaceLight& l) { l.WindMeasurements = l.CurrentsMeasurements = false; }, 164, 289, 196,
     36, true, false},
};

// Compares each height twice, as the value stored in the light data and as the height the expander
// really got, so a value computed but not applied shows up.
TEST(CTPackageLight, PanelHeightsAndVisibilityFollowTheSwitches) {
  for (const THeightCase& c : kHeightCases) {
    SCOPED_TRACE(c.Name);
    TLightRig rig;
    c.Switch(rig.Light);
    rig.Package.SetupLightData();
    rig.Package.SetupLightControls();
    EXPECT_EQ(rig.Light.ExpanderBoatHeight, c.Boat);
    EXPECT_EQ(rig.Light.ExpanderWindHeight, c.Wind);
    EXPECT_EQ(rig.Light.ExpanderCurrentsHeight, c.Currents);
    EXPECT_EQ(rig.Light.ExpanderRealtimeHeight, c.Realtime);
    EXPECT_EQ(rig.Controls.Expander(Expander_Boat).Height(), c.Boat);
    EXPECT_EQ(rig.Controls.Expander(Expander_Wind).Height(), c.Wind);
    // Holds for the hidden panel too: with no current source left it is still set to 100.
    EXPECT_EQ(rig.Controls.Expander(Expander_Current).Height(), c.Currents);
    EXPECT_EQ(rig.Controls.Expander(Expander_Current).Visible(), c.CurrentShown);
    EXPECT_EQ(rig.Controls.Expander(Expander_Realtime).Visible(), c.RealtimeShown);
    // Without realtime blocks the realtime panel keeps the height it had.
    if (c.RealtimeShown) {
      EXPECT_EQ(rig.Controls.Expander(Expander_Realtime).Height(), c.Realtime);
    }
  }
}

// One switch and the controls whose visibility must equal it. An empty list means that the row
// checks no control of that kind.
struct TVisibilityCase {
  const char* Name;
  // A pointer to member, so that a table row can name a switch and the test can set it on
  // whichever rig it has just built.
  bool TInterfaceLight::*Switch;
  std::vector<int32_t> Expanders;
  std::vector<int32_t> Layouts;
  std::vector<int32_t> MenuItems;
};

const TVisibilityCase kVisibilityCases[] = {
    {"MultiBoat",
     &TInterfaceLight::MultiBoat,
     {Expander_BoatSelection},
     {Layout_RoutingBoat2, Layout_RoutingBoat3, Layout_RoutingBoat4, Layout_RoutingColor},
     {MenuItem_Routing}},
    {"EditPolars", &TInterfaceLight::EditPolars, {}, {Layout_MasterPolars}, {}},
    {"Tracking", &TInterfaceLight::Tracking, {}, {}, {MenuItem_Tracks}},
    {"CurrentsMeasurements",
     &TInterfaceLight::CurrentsMeasurements,
     {},
     {Layout_Currents, Layout_SimulatorCurrents},
     {MenuItem_Current}},
    {"WindMeasurements",
     &TInterfaceLight::WindMeasurements,
     {},
     {Layout_Wind, Layout_SimulatorWind},
     {MenuItem_Wind}},
    {"GRIBWind", &TInterfaceLight::GRIBWind, {}, {Layout_GRIBWind}, {}},
    {"WindPatterns", &TInterfaceLight::WindPatterns, {}, {Layout_WindPatterns}, {}},
    {"GRIBCurrents", &TInterfaceLight::GRIBCurrents, {}, {Layout_GRIBCurrents}, {}},
    {"ModelCurrents", &TInterfaceLight::ModelCurrents, {}, {Layout_ModelCurrents}, {}},
    {"SynthCurrents", &TInterfaceLight::SynthCurrents, {}, {Layout_SynthCurrents}, {}},
    {"RoutingMethod", &TInterfaceLight::RoutingMethod, {Expander_RoutingMethod}, {}, {}},
    {"MapSettings",
     &TInterfaceLight::MapSettings,
     {Expander_MapSettings, Expander_MapSettingsBoat},
     {},
     {}},
    {"StripCharts", &TInterfaceLight::StripCharts, {Expander_StripCharts}, {}, {}},
    {"TideTables", &TInterfaceLight::TideTables, {Expander_Tides}, {}, {}},
};

// Turns one switch at a time and leaves the others at their defaults, so a control that follows
// the wrong switch fails under the name of its row.
TEST(CTPackageLight, EachSwitchShowsAndHidesItsControls) {
  for (const TVisibilityCase& c : kVisibilityCases) {
    for (const bool on : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (on ? " on" : " off"));
      // Built anew for off and on, so neither pass sees visibility left behind by the other.
      TLightRig rig;
      // Member access binds tighter than the pointer-to-member operator, so c.Switch is read first
      // and then applied to rig.Light.
      rig.Light.*c.Switch = on;
      rig.Package.SetupLightData();
      rig.Package.SetupLightControls();
      for (const int32_t i : c.Expanders) EXPECT_EQ(rig.Controls.Expander(i).Visible(), on) << i;
      for (const int32_t i : c.Layouts) EXPECT_EQ(rig.Controls.Layout(i).Visible(), on) << i;
      for (const int32_t i : c.MenuItems) {
        EXPECT_EQ(rig.Controls.Control<TMenuItem>(i).Visible(), on) << i;
      }
    }
  }
}

TEST(CTPackageLight, SetupLightControlsReleasesTheUILockOfANewToolbox) {
  TLightRig rig;
  // Establishes the starting point: without a lock held here, the check after the call would prove
  // nothing.
  ASSERT_TRUE(rig.Tools.FormTools->GetLockUI());
  rig.Light.MultiBoat = false;
  rig.Package.SetupLightControls();
  EXPECT_FALSE(rig.Tools.FormTools->GetLockUI());
  // The same call must also have updated the controls, not just released the lock.
  EXPECT_FALSE(rig.Controls.Layout(Layout_RoutingBoat2).Visible());
}

// Starts from boat index 2 with all four boats routed, so both the return to index 0 and the three
// cleared entries are real changes.
TEST(CTPackageLight, OneBoatRoutesBoatOneOnly) {
  TLightRig rig;
  rig.Data.IndexBoat = 2;
  rig.Routing.RunRouting = {true, true, true, true};
  rig.Light.MultiBoat = false;
  rig.Package.SetupLightData();
  rig.Package.SetupLightControls();
  EXPECT_EQ(rig.Data.IndexBoat, 0);
  EXPECT_EQ(rig.Routing.RunRouting, (TListBoatBoolean{true, false, false, false}));
  auto& boat1 = rig.Controls.Control<TCheckBox>(CheckBox_RoutingBoat1);
  // With a single boat the check box loses its caption and narrows from 80 to 57.
  EXPECT_EQ(boat1.Text(), "");
  EXPECT_EQ(boat1.Width(), 57.0f);
  // This is 84 less than the 228 the panel has with several boats.
  EXPECT_EQ(rig.Controls.Expander(Expander_RunRouting).Height(), 144.0f);
}

// The counterpart with MultiBoat left at its default. The gap at the third boat shows that the
// routing choice is kept as it was, not merely set to all true.
TEST(CTPackageLight, SeveralBoatsKeepTheirRoutingAndShowTheBoatCaption) {
  TLightRig rig;
  rig.Data.IndexBoat = 2;
  rig.Routing.RunRouting = {true, true, false, true};
  rig.Package.SetupLightData();
  rig.Package.SetupLightControls();
  EXPECT_EQ(rig.Data.IndexBoat, 2);
  EXPECT_EQ(rig.Routing.RunRouting, (TListBoatBoolean{true, true, false, true}));
  auto& boat1 = rig.Controls.Control<TCheckBox>(CheckBox_RoutingBoat1);
  EXPECT_EQ(boat1.Text(), "Boat 1");
  EXPECT_EQ(boat1.Width(), 80.0f);
  EXPECT_EQ(rig.Controls.Expander(Expander_RunRouting).Height(), 228.0f);
}

// Runs the controls step alone: the button's state comes straight from the switch and needs no
// data step.
TEST(CTPackageLight, PolarEditorSwitchEnablesThePolarButton) {
  for (const bool on : {false, true}) {
    TLightRig rig;
    rig.Light.EditPolars = on;
    rig.Package.SetupLightControls();
    EXPECT_EQ(rig.Controls.Control<TSpeedButton>(SpeedButton_Polars).Enabled(), on);
  }
}

// Hiding one wind source is enough to move every boat to index 1, whatever it used before: {2, 3,
// 4, 0} becomes {1, 1, 1, 1}, including the boat at 0. The hidden source's cubes must also end up
// neither active nor applied.
TEST(CTPackageLight, HiddenWindSourcesLeaveEveryBoatOnTrueWind) {
  struct TCase {
    bool TInterfaceLight::*Switch;
    TListBoatCube2D TInterfaceRouting::*Field;
  };
  for (const TCase c :
       {TCase{&TInterfaceLight::GRIBWind, &TInterfaceRouting::GRIBWindCube},
        TCase{&TInterfaceLight::WindPatterns, &TInterfaceRouting::PatternWindCube}}) {
    TLightRig rig;
    rig.Routing.IndexWind = {2, 3, 4, 0};
    // Both flags are raised for every boat first, so that finding them false later shows they were
    // cleared.
    for (const auto& field : rig.Routing.*c.Field) {
      field->SetIsActive(true);
      field->SetIsApplied(true);
    }
    rig.Light.*c.Switch = false;
    rig.Package.SetupLightData();
    EXPECT_EQ(rig.Routing.IndexWind, (TListBoatInteger{1, 1, 1, 1}));
    for (const auto& field : rig.Routing.*c.Field) {
      EXPECT_FALSE(field->GetIsActive());
      EXPECT_FALSE(field->GetIsApplied());
    }
  }
}

// Besides resetting the wind index of each boat to 1, this switch also clears the two coach-boat
// displays and the active and applied flags of each simulator wind field.
TEST(CTPackageLight, HiddenWindMeasurementsSwitchOffCoachBoatsAndSimulatorWind) {
  TLightRig rig;
  rig.Routing.IndexWind = {3, 3, 2, 4};
  TListSimulatorField& fields = rig.Data.InterfaceCoachBoat.ListWindField;
  for (int32_t boat = 0; boat < fields.Count(); ++boat) {
    fields.Items(boat).IsActive = fields.Items(boat).IsApplied = true;
  }
  rig.Light.WindMeasurements = false;
  rig.Package.SetupLightData();
  EXPECT_FALSE(rig.Data.InterfaceCoachBoat.DisplayWindBarbs);
  EXPECT_FALSE(rig.Data.InterfaceCoachBoat.DisplayCoachBoats);
  EXPECT_EQ(rig.Routing.IndexWind, (TListBoatInteger{1, 1, 1, 1}));
  for (int32_t boat = 0; boat < fields.Count(); ++boat) {
    EXPECT_FALSE(fields.Items(boat).IsActive);
    EXPECT_FALSE(fields.Items(boat).IsApplied);
  }
}

// The current counterpart of the wind test: here the fallback index is 0, so {1, 2, 5, 3} becomes
// {0, 0, 0, 0} when any one of the three sources is hidden.
TEST(CTPackageLight, HiddenCurrentSourcesLeaveEveryBoatWithoutCurrent) {
  struct TCase {
    bool TInterfaceLight::*Switch;
    TListBoatCube2D TInterfaceRouting::*Field;
  };
  for (const TCase c :
       {TCase{&TInterfaceLight::GRIBCurrents, &TInterfaceRouting::GRIBCurrentCube},
        TCase{&TInterfaceLight::ModelCurrents, &TInterfaceRouting::ModelCurrentCube},
        TCase{&TInterfaceLight::SynthCurrents, &TInterfaceRouting::SynthCurrentCube}}) {
    TLightRig rig;
    rig.Routing.IndexCurrent = {1, 2, 5, 3};
    for (const auto& field : rig.Routing.*c.Field) {
      field->SetIsActive(true);
      field->SetIsApplied(true);
    }
    rig.Light.*c.Switch = false;
    rig.Package.SetupLightData();
    EXPECT_EQ(rig.Routing.IndexCurrent, (TListBoatInteger{0, 0, 0, 0}));
    for (const auto& field : rig.Routing.*c.Field) {
      EXPECT_FALSE(field->GetIsActive());
      EXPECT_FALSE(field->GetIsApplied());
    }
  }
}

TEST(CTPackageLight, HiddenCurrentMeasurementsSwitchOffVectorsAndSimulatorCurrent) {
  TLightRig rig;
  rig.Routing.IndexCurrent = {3, 3, 1, 5};
  TListSimulatorField& fields = rig.Data.InterfaceCoachBoat.ListCurrentField;
  // One field that is not the first is enough here; its two flags must be cleared along with the
  // vector display.
  fields.Items(1).IsActive = fields.Items(1).IsApplied = true;
  rig.Light.CurrentsMeasurements = false;
  rig.Package.SetupLightData();
  EXPECT_FALSE(rig.Data.InterfaceCoachBoat.DisplayCurrentVektors);
  EXPECT_EQ(rig.Routing.IndexCurrent, (TListBoatInteger{0, 0, 0, 0}));
  EXPECT_FALSE(fields.Items(1).IsActive);
  EXPECT_FALSE(fields.Items(1).IsApplied);
}

// Guards against a setup that resets too much: with the default switches, mixed indexes, an active
// cube and an active strip chart must come through the data step unchanged.
TEST(CTPackageLight, AllSourcesOnLeaveTheDataAlone) {
  TLightRig rig;
  rig.Routing.IndexWind = {2, 3, 4, 1};
  rig.Routing.IndexCurrent = {1, 2, 3, 5};
  rig.Routing.GRIBWindCube[0]->SetIsActive(true);
  rig.Data.InterfaceAnalytics.StripWindActive = true;
  rig.Package.SetupLightData();
  EXPECT_EQ(rig.Routing.IndexWind, (TListBoatInteger{2, 3, 4, 1}));
  EXPECT_EQ(rig.Routing.IndexCurrent, (TListBoatInteger{1, 2, 3, 5}));
  EXPECT_TRUE(rig.Routing.GRIBWindCube[0]->GetIsActive());
  EXPECT_TRUE(rig.Data.InterfaceAnalytics.StripWindActive);
  EXPECT_TRUE(rig.Data.InterfaceTracks.FilterShowTracks);
}

// Both strip flags are raised first. The data step has to clear them, and the controls step then
// has to leave the two chart panels hidden.
TEST(CTPackageLight, HiddenTracksAndStripChartsSwitchTheirDisplaysOff) {
  TLightRig rig;
  rig.Data.InterfaceAnalytics.StripWindActive = true;
  rig.Data.InterfaceAnalytics.StripCurrentsActive = true;
  rig.Light.Tracking = false;
  rig.Light.StripCharts = false;
  rig.Package.SetupLightData();
  rig.Package.SetupLightControls();
  EXPECT_FALSE(rig.Data.InterfaceTracks.FilterShowTracks);
  EXPECT_FALSE(rig.Data.InterfaceAnalytics.StripWindActive);
  EXPECT_FALSE(rig.Data.InterfaceAnalytics.StripCurrentsActive);
  EXPECT_FALSE(rig.Controls.Expander(Expander_StripChartWind).Visible());
  EXPECT_FALSE(rig.Controls.Expander(Expander_StripChartCurrents).Visible());
}

// With strip charts allowed, each panel follows its own flag, so one can be open while the other
// is closed.
TEST(CTPackageLight, StripChartPanelsFollowTheirActiveFlags) {
  TLightRig rig;
  rig.Data.InterfaceAnalytics.StripWindActive = true;
  rig.Data.InterfaceAnalytics.StripCurrentsActive = false;
  rig.Package.SetupLightControls();
  EXPECT_TRUE(rig.Controls.Expander(Expander_StripChartWind).Visible());
  EXPECT_FALSE(rig.Controls.Expander(Expander_StripChartCurrents).Visible());
}

// Takes the switches through a file: one factory saves them, and a second one with default
// switches loads them through the same toolbox, hence from the same documents folder.
TEST(CTPackageLight, SetupLightAppliesTheSavedSwitches) {
  TLightRig rig;
  rig.Light.GRIBWind = false;
  rig.Light.TideTables = false;
  rig.Tools.FileTools->SaveLight(rig.Data);

  TDataFactory loaded(0);
  // Must exist before SetupLight runs, since that call also updates the controls registered with
  // the loaded factory.
  shelltest::TShellControls controls(loaded);
  loaded.InterfaceRouting.IndexWind = {2, 2, 2, 2};
  TPackageLight(rig.Tools, loaded).SetupLight();
  EXPECT_FALSE(loaded.InterfaceLight.GRIBWind);
  EXPECT_FALSE(loaded.InterfaceLight.TideTables);
  EXPECT_TRUE(loaded.InterfaceLight.StripCharts);
  // The move from 2 to 1 shows that the switches were read before the data was adjusted to them;
  // the default switches would have kept 2.
  EXPECT_EQ(loaded.InterfaceRouting.IndexWind, (TListBoatInteger{1, 1, 1, 1}));
  EXPECT_FALSE(controls.Expander(Expander_Tides).Visible());
  EXPECT_FALSE(controls.Layout(Layout_GRIBWind).Visible());
}

// Tracking is turned off only in memory. If a missing file reset the switches to their defaults,
// it would come back on; instead the value stays, and the controls are still set up from it.
TEST(CTPackageLight, AMissingFeatureFileKeepsTheSwitches) {
  TLightRig rig;
  ASSERT_FALSE(FileExists(rig.Tools.FileTools->GetLightFileName()));
  rig.Light.Tracking = false;
  rig.Package.SetupLight();
  EXPECT_FALSE(rig.Light.Tracking);
  EXPECT_TRUE(rig.Light.MultiBoat);
  EXPECT_FALSE(rig.Controls.Control<TMenuItem>(MenuItem_Tracks).Visible());
  EXPECT_TRUE(rig.Controls.Control<TMenuItem>(MenuItem_Routing).Visible());
}

}  // namespace
