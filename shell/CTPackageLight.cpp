#include "shell/CTPackageLight.h"

#include <utility>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"

namespace {

constexpr float kBoatHeightFull = 164.0f;
constexpr float kBoatHeightWithoutPolars = 100.0f;
constexpr float kWindHeightFull = 321.0f;
constexpr float kCurrentsHeightFull = 228.0f;
constexpr float kRealtimeHeightFull = 164.0f;
// What a hidden source line or realtime block takes off its panel.
constexpr float kSourceLineHeight = 32.0f;
constexpr float kWindPatternsHeight = 93.0f;
constexpr float kRealtimeBlockHeight = 64.0f;
constexpr float kRunRoutingHeightMultiBoat = 228.0f;
constexpr float kRunRoutingHeightOneBoat = 144.0f;
constexpr float kRoutingBoat1WidthMultiBoat = 80.0f;
constexpr float kRoutingBoat1WidthOneBoat = 57.0f;

// A hidden source's field of every boat: off and no longer applied.
void SwitchOff(TListBoatCube2D& fields) {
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

float Less(bool on, float height) { return on ? 0.0f : height; }

}  // namespace

void TPackageLight::SetupLight() {
  ToolFactory.FileTools->LoadLight(DataFactory);
  SetupLightData();
  SetupLightControls();
}

void TPackageLight::SetupLightData() {
  TInterfaceLight& light = DataFactory.InterfaceLight;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  if (!light.MultiBoat) {
    DataFactory.IndexBoat = 0;
    for (size_t boat = 1; boat < BoatCount; ++boat) routing.RunRouting[boat] = false;
  }
  light.ExpanderBoatHeight = light.EditPolars ? kBoatHeightFull : kBoatHeightWithoutPolars;
  if (!light.Tracking) DataFactory.InterfaceTracks.FilterShowTracks = false;
  SetupLightWind();
  SetupLightCurrents();
  if (!light.StripCharts) {
    DataFactory.InterfaceAnalytics.StripWindActive = false;
    DataFactory.InterfaceAnalytics.StripCurrentsActive = false;
  }
  light.ExpanderRealtimeHeight = kRealtimeHeightFull -
                                 Less(light.CurrentsMeasurements, kRealtimeBlockHeight) -
                                 Less(light.WindMeasurements, kRealtimeBlockHeight);
}

void TPackageLight::SetupLightWind() {
  TInterfaceLight& light = DataFactory.InterfaceLight;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  light.ExpanderWindHeight = kWindHeightFull - Less(light.GRIBWind, kSourceLineHeight) -
                             Less(light.WindMeasurements, kSourceLineHeight) -
                             Less(light.WindPatterns, kWindPatternsHeight);
  if (!light.GRIBWind) {
    routing.IndexWind.fill(SourceCode(TWindSource::TrueWind));
    SwitchOff(routing.GRIBWindCube);
  }
  if (!light.WindMeasurements) {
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
  light.ExpanderCurrentsHeight = kCurrentsHeightFull - Less(light.GRIBCurrents, kSourceLineHeight) -
                                 Less(light.ModelCurrents, kSourceLineHeight) -
                                 Less(light.SynthCurrents, kSourceLineHeight) -
                                 Less(light.CurrentsMeasurements, kSourceLineHeight);
  const std::pair<bool, TListBoatCube2D*> sources[] = {
      {light.GRIBCurrents, &routing.GRIBCurrentCube},
      {light.ModelCurrents, &routing.ModelCurrentCube},
      {light.SynthCurrents, &routing.SynthCurrentCube}};
  for (const auto& [on, fields] : sources) {
    if (on) continue;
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
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceLight& light = DataFactory.InterfaceLight;
  TControlRegistry* expanders = &DataFactory.UIExpander;
  TControlRegistry* layouts = &DataFactory.UILayout;
  TControlRegistry* controls = &DataFactory.UIControls;
  using namespace UIExpanderIndex;
  using namespace UILayoutIndex;
  using namespace UIControlsIndex;

  tools.UnlockUI();
  tools.SetExpanderVisible(expanders, Expander_MapSettings, light.MapSettings);
  tools.SetExpanderVisible(expanders, Expander_MapSettingsBoat, light.MapSettings);
  tools.SetExpanderVisible(expanders, Expander_Tides, light.TideTables);

  tools.SetExpanderVisible(expanders, Expander_BoatSelection, light.MultiBoat);
  for (const int32_t layout :
       {Layout_RoutingBoat2, Layout_RoutingBoat3, Layout_RoutingBoat4, Layout_RoutingColor}) {
    tools.SetLayoutVisibleThreadSafe(layouts, layout, light.MultiBoat);
  }
  tools.SetMenuItemVisible(controls, MenuItem_Routing, light.MultiBoat);
  tools.SetExpanderHeightThreadSafe(
      expanders, Expander_RunRouting,
      light.MultiBoat ? kRunRoutingHeightMultiBoat : kRunRoutingHeightOneBoat);
  tools.SetCheckBoxText(controls, CheckBox_RoutingBoat1, light.MultiBoat ? "Boat 1" : "");
  tools.SetCheckBoxWidth(controls, CheckBox_RoutingBoat1,
                         light.MultiBoat ? kRoutingBoat1WidthMultiBoat : kRoutingBoat1WidthOneBoat);

  tools.SetExpanderVisible(expanders, Expander_RoutingMethod, light.RoutingMethod);

  tools.SetLayoutVisibleThreadSafe(layouts, Layout_MasterPolars, light.EditPolars);
  tools.SetSpeedButtonEnabled(controls, SpeedButton_Polars, light.EditPolars);
  tools.SetExpanderHeightThreadSafe(expanders, Expander_Boat, light.ExpanderBoatHeight);

  tools.SetMenuItemVisible(controls, MenuItem_Tracks, light.Tracking);

  tools.SetMenuItemVisible(controls, MenuItem_Current, light.CurrentsMeasurements);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_Currents, light.CurrentsMeasurements);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_SimulatorCurrents, light.CurrentsMeasurements);
  tools.SetExpanderHeightThreadSafe(expanders, Expander_Current, light.ExpanderCurrentsHeight);

  tools.SetMenuItemVisible(controls, MenuItem_Wind, light.WindMeasurements);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_Wind, light.WindMeasurements);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_SimulatorWind, light.WindMeasurements);
  tools.SetExpanderHeightThreadSafe(expanders, Expander_Wind, light.ExpanderWindHeight);

  const bool realtime = light.WindMeasurements || light.CurrentsMeasurements;
  if (realtime) {
    tools.SetExpanderHeightThreadSafe(expanders, Expander_Realtime, light.ExpanderRealtimeHeight);
  }

  tools.SetLayoutVisibleThreadSafe(layouts, Layout_GRIBWind, light.GRIBWind);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_GRIBCurrents, light.GRIBCurrents);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_WindPatterns, light.WindPatterns);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_ModelCurrents, light.ModelCurrents);
  tools.SetLayoutVisibleThreadSafe(layouts, Layout_SynthCurrents, light.SynthCurrents);

  tools.SetExpanderVisible(expanders, Expander_Realtime, realtime);
  tools.SetExpanderVisible(expanders, Expander_Current,
                           light.ModelCurrents || light.GRIBCurrents ||
                               light.CurrentsMeasurements || light.SynthCurrents);

  tools.SetExpanderVisible(expanders, Expander_StripCharts, light.StripCharts);
  tools.SetExpanderVisible(expanders, Expander_StripChartWind,
                           DataFactory.InterfaceAnalytics.StripWindActive);
  tools.SetExpanderVisible(expanders, Expander_StripChartCurrents,
                           DataFactory.InterfaceAnalytics.StripCurrentsActive);
}
