#pragma once
// The base of the four strip charts: it owns the graph that draws a chart's two graphs and turns
// the gathered points into the axes of a graph: a clock or tidal-hours time axis, a speed axis, a
// relative-angle axis (-180 to 180 degrees) and a direction axis that follows turns through north.
#include <cstdint>
#include <memory>

#include "data/CTInterfaceGraph.h"
#include "measurements/CTGraph.h"

class TToolFactory;

/// Axis settings from points, and the graph that draws them.
class TSuperStripChart {
 public:
  /// Hours after high water that a tidal-hours axis spans.
  static constexpr uint32_t kTidalHours = 15;

  /// Keeps the tool factory (not owned).
  explicit TSuperStripChart(TToolFactory* toolFactory);
  virtual ~TSuperStripChart();
  TSuperStripChart(const TSuperStripChart&) = delete;
  TSuperStripChart& operator=(const TSuperStripChart&) = delete;

  TToolFactory* ToolFactory;
  std::unique_ptr<TGraph> Graph;

  /// Clock labels from..to, seconds of the day.
  static void FormatAxisXAsHours(uint32_t from, uint32_t to, TInterfaceGraph& graph);
  /// Plain labels with one decimal over 0..15 hours after high water, with the high-water line.
  static void FormatAxisXAsTidalHours(TInterfaceGraph& graph);
  /// The left axis as a speed axis of whole units fitted to PointsY1.
  static void FormatAxisY1AsKts(TInterfaceGraph& graph);
  /// FormatAxisY1AsKts, and the right axis the same.
  static void FormatAxisY1Y2AsKts(TInterfaceGraph& graph);
  /// The right axis as an axis of angles relative to the wind fitted to PointsY2.
  static void FormatAxisY2AsDirRel(TInterfaceGraph& graph);
  /// Unwraps the directions of PointsY1 through north (adding 360 where a turn crosses it) and
  /// sets both axes alike as a direction axis fitted to them.
  static void FormatAxisY1Y2AsDeg(TInterfaceGraph& graph);
};
