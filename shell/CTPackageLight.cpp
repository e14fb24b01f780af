/*
 * Turns the feature switches held in TInterfaceLight into a matching state of data and window. The
 * switches are loaded first, then a data pass takes hidden sources out of use and stores the panel
 * heights, and last a control pass applies switches and heights to the registered controls. The
 * two passes meet in DataFactory: the control pass reads heights and strip-chart flags that the
 * data pass wrote, so the data pass has to run first. Turning a switch on again brings back its
 * panel height, but not a source selection or an active flag cleared while it was off.
 */
#include "shell/CTPackageLight.h"

#include <utility>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"

namespace {

// The boat panel is 64 lower without polars; the same EditPolars switch hides Layout_MasterPolars
// in ShowLightParts, so height and content change together.
constexpr float kBoatHeightFull = 164.0f;
constexpr float kBoatHeightWithoutPolars = 100.0f;
constexpr float kWindHeightFull = 321.0f;
constexpr float kCurrentsHeightFull = 228.0f;
constexpr float kRealtimeHeightFull = 164.0f;
// What a hidden source line or realtime block takes off its panel.
constexpr float kSourceLineHeight = 32.0f;
// Taken off the wind panel in place of kSourceLineHeight when the wind patterns are hidden, as
// their block is taller than a source line.
constexpr float kWindPatternsHeight = 93.0f;
constexpr float kRealtimeBlockHeight = 64.0f;
// With one boat the panel loses 84, while ShowLightParts hides the layouts of boats 2 to 4 and the
// colour layout. A change to those rows needs a new pair of heights here.
constexpr float kRunRoutingHeightMultiBoat = 228.0f;
constexpr float kRunRoutingHeightOneBoat = 144.0f;
constexpr float kRoutingBoat1WidthMultiBoat = 80.0f;
constexpr float kRoutingBoat1WidthOneBoat = 57.0f;

// A hidden source's field of every boat: off and no longer applied.
void SwitchOff(TListBoatCube2D& fields) {
  // The fields stay in the list and only their two flags change. Each entry is dereferenced
  // unchecked, so the list must hold no null entry.
  for (const auto& field : fields) {
    field->SetIsActive(false);
    field->SetIsApplied(false);
  }
}

void SwitchOff(TListSimulatorField& fields) {
  for (int32_t boat = 0; boat < fields.Count(); ++boat) {
    fields.Items(boat).IsActive = false;
    fields.Items(boat).IsApplied = false;
  }
}

// The height to subtract for a part: nothing while its switch is on, its full height while it is
// off. Less(false, 32) gives 32, Less(true, 32) gives 0.
float Less(bool on, float height) { return on ? 0.0f : height; }

// A part of the main window and the switch that shows it.
struct TLightPart {
  int32_t Index;
  // A pointer to member, not a value: the tables are constant, and the switch is read from
  // InterfaceLight each time ShowLightParts runs, so a reloaded file takes effect without touching
  // them.
  bool TInterfaceLight::*Switch;
};

// Indexes into the UIExpander registry. Only panels that follow a single switch belong here; those
// shown by several switches or by the strip-chart flags are handled in SizeLightPanels.
const TLightPart kLightExpanders[] = {
    {UIExpanderIndex::Expander_MapSettings, &TInterfaceLight::MapSettings},
    {UIExpanderIndex::Expander_MapSettingsBoat, &TInterfaceLight::MapSettings},
    {UIExpanderIndex::Expander_Tides, &TInterfaceLight::TideTables},
    {UIExpanderIndex::Expander_BoatSelection, &TInterfaceLight::MultiBoat},
    {UIExpanderIndex::Expander_RoutingMethod, &TInterfaceLight::RoutingMethod},
    {UIExpanderIndex::Expander_StripCharts, &TInterfaceLight::StripCharts},
};

// Indexes into the UILayout registry. One switch may govern several rows: each measurement switch
// drives both its source layout and its simulator layout.
const TLightPart kLightLayouts[] = {
    {UILayoutIndex::Layout_RoutingBoat2, &TInterfaceLight::MultiBoat},
    {UILayoutIndex::Layout_RoutingBoat3, &TInterfaceLight::MultiBoat},
    {UILayoutIndex::Layout_RoutingBoat4, &TInterfaceLight::MultiBoat},
    {UILayoutIndex::Layout_RoutingColor, &TInterfaceLight::MultiBoat},
    {UILayoutIndex::Layout_MasterPolars, &TInterfaceLight::EditPolars},
    {UILayoutIndex::Layout_Currents, &TInterfaceLight::CurrentsMeasurements},
    {UILayoutIndex::Layout_SimulatorCurrents, &TInterfaceLight::CurrentsMeasurements},
    {UILayoutIndex::Layout_Wind, &TInterfaceLight::WindMeasurements},
    {UILayoutIndex::Layout_SimulatorWind, &TInterfaceLight::WindMeasurements},
    {UILayoutIndex::Layout_GRIBWind, &TInterfaceLight::GRIBWind},
    {UILayoutIndex::Layout_GRIBCurrents, &TInterfaceLight::GRIBCurrents},
    {UILayoutIndex::Layout_WindPatterns, &TInterfaceLight::WindPatterns},
    {UILayoutIndex::Layout_ModelCurrents, &TInterfaceLight::ModelCurrents},
    {UILayoutIndex::Layout_SynthCurrents, &TInterfaceLight::SynthCurrents},
};

// Indexes into UIControls, not a registry of their own, so ShowLightParts must pass that registry
// with them.
const TLightPart kLightMenus[] = {
    {UIControlsIndex::MenuItem_Routing, &TInterfaceLight::MultiBoat},
    {UIControlsIndex::MenuItem_Tracks, &TInterfaceLight::Tracking},
    {UIControlsIndex::MenuItem_Current, &TInterfaceLight::CurrentsMeasurements},
    {UIControlsIndex::MenuItem_Wind, &TInterfaceLight::WindMeasurements},
};

}  // namespace

// A damaged switch file shows parts of the window the user switched off, or hides some: said in
// the routing's message line, as the main settings' problems are.
void TPackageLight::SetupLight() {
  // Must come before the two set-up steps, which read the switches it loads. A load that is not
  // clean is reported but does not stop them; they go on with whatever switches DataFactory then
  // holds.
  const TSettingsLoadResult loaded = ToolFactory.FileTools->LoadLight(DataFactory);
  if (!loaded.IsClean()) {
    ToolFactory.FormTools->SetMessage(&DataFactory.UIControls, UIControlsIndex::Edit_Routing,
                                      loaded.Text(), TMessageKind::Refusal);
  }
  SetupLightData();
  SetupLightControls();
}

void TPackageLight::SetupLightData() {
  TInterfaceLight& light = DataFactory.InterfaceLight;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  if (!light.MultiBoat) {
    // Selects the first boat, since the controls for choosing another one are about to be hidden.
    // The loop starts at 1, so the first boat keeps its own RunRouting flag while the others can
    // no longer be routed unseen.
    DataFactory.IndexBoat = 0;
    for (size_t boat = 1; boat < BoatCount; ++boat) routing.RunRouting[boat] = false;
  }
  light.ExpanderBoatHeight = light.EditPolars ? kBoatHeightFull : kBoatHeightWithoutPolars;
  if (!light.Tracking) DataFactory.InterfaceTracks.FilterShowTracks = false;
  SetupLightWind();
  SetupLightCurrents();
  // Only clears the flags. With StripCharts on they keep their values, and SizeLightPanels shows
  // each of the two strip-chart panels by its flag.
  if (!light.StripCharts) {
    DataFactory.InterfaceAnalytics.StripWindActive = false;
    DataFactory.InterfaceAnalytics.StripCurrentsActive = false;
  }
  // With only the wind measurements hidden this gives 164 - 64 = 100. With both hidden it gives
  // 36, a height SizeLightPanels does not apply because it hides the panel instead.
  light.ExpanderRealtimeHeight = kRealtimeHeightFull -
                                 Less(light.CurrentsMeasurements, kRealtimeBlockHeight) -
                                 Less(light.WindMeasurements, kRealtimeBlockHeight);
}

void TPackageLight::SetupLightWind() {
  TInterfaceLight& light = DataFactory.InterfaceLight;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // With GRIB wind and wind patterns hidden and measurements shown: 321 - 32 - 93 = 196. With all
  // three hidden, 164 remains.
  light.ExpanderWindHeight = kWindHeightFull - Less(light.GRIBWind, kSourceLineHeight) -
                             Less(light.WindMeasurements, kSourceLineHeight) -
                             Less(light.WindPatterns, kWindPatternsHeight);
  if (!light.GRIBWind) {
    // fill resets the whole selection, so an entry that named another source, even one still
    // shown, also goes back to TrueWind. The two blocks below do the same.
    routing.IndexWind.fill(SourceCode(TWindSource::TrueWind));
    SwitchOff(routing.GRIBWindCube);
  }
  if (!light.WindMeasurements) {
    // The barbs and the coach boats on display depend on this switch too, so they go off together
    // with the measured wind fields.
    DataFactory.InterfaceCoachBoat.DisplayWindBarbs = false;
    DataFactory.InterfaceCoachBoat.DisplayCoachBoats = false;
    routing.IndexWind.fill(SourceCode(TWindSource::TrueWind));
    SwitchOff(DataFactory.InterfaceCoachBoat.ListWindField);
  }
  if (!light.WindPatterns) {
    routing.IndexWind.fill(SourceCode(TWindSource::TrueWind));
    SwitchOff(routing.PatternWindCube);
  }
}

void TPackageLight::SetupLightCurrents() {
  TInterfaceLight& light = DataFactory.InterfaceLight;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // Four source lines of 32 each: with only the synthetic currents hidden 228 - 32 = 196, with all
  // four hidden 100.
  light.ExpanderCurrentsHeight = kCurrentsHeightFull - Less(light.GRIBCurrents, kSourceLineHeight) -
                                 Less(light.ModelCurrents, kSourceLineHeight) -
                                 Less(light.SynthCurrents, kSourceLineHeight) -
                                 Less(light.CurrentsMeasurements, kSourceLineHeight);
  // Pairs each switch with the field list it governs, so the three cube sources share one loop.
  // The measured currents stay outside it because their list has another type and they also have a
  // display flag to clear.
  const std::pair<bool, TListBoatCube2D*> sources[] = {
      {light.GRIBCurrents, &routing.GRIBCurrentCube},
      {light.ModelCurrents, &routing.ModelCurrentCube},
      {light.SynthCurrents, &routing.SynthCurrentCube}};
  for (const auto& [on, fields] : sources) {
    if (on) continue;
    // One hidden source is enough to set every entry of IndexCurrent to None, whichever source it
    // named before.
    routing.IndexCurrent.fill(SourceCode(TCurrentSource::None));
    SwitchOff(*fields);
  }
  if (!light.CurrentsMeasurements) {
    DataFactory.InterfaceCoachBoat.DisplayCurrentVektors = false;
    routing.IndexCurrent.fill(SourceCode(TCurrentSource::None));
    SwitchOff(DataFactory.InterfaceCoachBoat.ListCurrentField);
  }
}

void TPackageLight::SetupLightControls() {
  // Comes before the three steps below, which all change controls through the same FormTools.
  ToolFactory.FormTools->UnlockUI();
  ShowLightParts();
  SetupLightRouting();
  SizeLightPanels();
}

void TPackageLight::ShowLightParts() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceLight& light = DataFactory.InterfaceLight;
  for (const TLightPart& part : kLightExpanders) {
    SetExpanderVisible(tools, &DataFactory.UIExpander, part.Index, light.*part.Switch);
  }
  for (const TLightPart& part : kLightLayouts) {
    SetLayoutVisibleThreadSafe(tools, &DataFactory.UILayout, part.Index, light.*part.Switch);
  }
  for (const TLightPart& part : kLightMenus) {
    SetMenuItemVisible(tools, &DataFactory.UIControls, part.Index, light.*part.Switch);
  }
  // The polar button is disabled rather than hidden, so it keeps its place in the window.
  SetSpeedButtonEnabled(tools, &DataFactory.UIControls, UIControlsIndex::SpeedButton_Polars,
                        light.EditPolars);
}

void TPackageLight::SetupLightRouting() {
  TFormTools& tools = *ToolFactory.FormTools;
  const bool multiBoat = DataFactory.InterfaceLight.MultiBoat;
  TControlRegistry* controls = &DataFactory.UIControls;
  SetExpanderHeightThreadSafe(tools, &DataFactory.UIExpander, UIExpanderIndex::Expander_RunRouting,
                              multiBoat ? kRunRoutingHeightMultiBoat : kRunRoutingHeightOneBoat);
  // With a single boat there is nothing to tell apart, so the box loses its caption and narrows
  // from 80 to 57.
  SetCheckBoxText(tools, controls, UIControlsIndex::CheckBox_RoutingBoat1,
                  multiBoat ? "Boat 1" : "");
  SetCheckBoxWidth(tools, controls, UIControlsIndex::CheckBox_RoutingBoat1,
                   multiBoat ? kRoutingBoat1WidthMultiBoat : kRoutingBoat1WidthOneBoat);
}

void TPackageLight::SizeLightPanels() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceLight& light = DataFactory.InterfaceLight;
  TControlRegistry* expanders = &DataFactory.UIExpander;
  using namespace UIExpanderIndex;
  SetExpanderHeightThreadSafe(tools, expanders, Expander_Boat, light.ExpanderBoatHeight);
  SetExpanderHeightThreadSafe(tools, expanders, Expander_Current, light.ExpanderCurrentsHeight);
  SetExpanderHeightThreadSafe(tools, expanders, Expander_Wind, light.ExpanderWindHeight);
  // The realtime panel serves both kinds of measurement and stays as long as either is on; its
  // height is set only then.
  const bool realtime = light.WindMeasurements || light.CurrentsMeasurements;
  if (realtime) {
    SetExpanderHeightThreadSafe(tools, expanders, Expander_Realtime, light.ExpanderRealtimeHeight);
  }
  SetExpanderVisible(tools, expanders, Expander_Realtime, realtime);
  // Hidden only when all four current sources are off; any one of them keeps the panel, at the
  // height computed for the lines left.
  SetExpanderVisible(tools, expanders, Expander_Current,
                     light.ModelCurrents || light.GRIBCurrents || light.CurrentsMeasurements ||
                         light.SynthCurrents);
  // The StripCharts switch needs no test here, as SetupLightData has already cleared both flags
  // when it is off.
  SetExpanderVisible(tools, expanders, Expander_StripChartWind,
                     DataFactory.InterfaceAnalytics.StripWindActive);
  SetExpanderVisible(tools, expanders, Expander_StripChartCurrents,
                     DataFactory.InterfaceAnalytics.StripCurrentsActive);
}
