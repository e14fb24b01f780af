#pragma once
// Feature switches and the unfolded heights of five expanders of the main window.

/// The feature switches (kept in the feature file) and panel heights in pixels.
class TInterfaceLight {
 public:
  /// More than one boat may be routed.
  bool MultiBoat = true;
  /// Polar tables may be edited.
  bool EditPolars = true;
  /// Boat tracks are available.
  bool Tracking = true;
  bool CurrentsMeasurements = true;
  bool WindMeasurements = true;
  bool GRIBWind = true;
  bool WindPatterns = true;
  bool GRIBCurrents = true;
  /// Tidal-model current source.
  bool ModelCurrents = true;
  /// Synthetic current source.
  bool SynthCurrents = true;
  /// Routing method panel.
  bool RoutingMethod = true;
  /// Chart settings panel.
  bool MapSettings = true;
  bool StripCharts = true;
  bool TideTables = true;
  float ExpanderBoatHeight = 164.0f;
  float ExpanderRealtimeHeight = 164.0f;
  /// Set by the feature-switch code.
  float ExpanderWindHeight = 0.0f;
  float ExpanderCurrentsHeight = 228.0f;
  float ExpanderStripChartsHeight = 160.0f;
};
