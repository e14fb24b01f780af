#pragma once
// The base of the four strip charts: it owns the graph that draws a chart's two graphs and turns
// the gathered points into the axes of a graph: a clock or tidal-hours time axis, a speed axis, a
// relative-angle axis (-180 to 180 degrees) and a direction axis that follows turns through north.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/CTDataFactory.h"
#include "data/CTInterfaceGraph.h"
#include "measurements/CTGraph.h"

class TToolFactory;

/// Axis settings from points, and the graph that draws them.
class TSuperStripChart {
 public:
  /// Hours after high water that a tidal-hours axis spans.
  static constexpr uint32_t kTidalHours = 15;

  /// Keeps the tool factory (not owned).
  explicit TSuperStripChart(TToolFactory& toolFactory);
  virtual ~TSuperStripChart();
  TSuperStripChart(const TSuperStripChart&) = delete;
  TSuperStripChart& operator=(const TSuperStripChart&) = delete;

  TToolFactory& ToolFactory;
  std::unique_ptr<TGraph> Graph;
  /// First sample time, seconds of the day; advanced by the step while points are gathered.
  uint32_t AStripTime = 0;
  /// Last sample time (inclusive), seconds of the day.
  uint32_t AStripTimeEnd = 0;
  /// Step between samples, seconds.
  uint32_t AStripTimePattern = 0;

  /// Whether the points were gathered on the shown local day: a strip gathered on another day
  /// shows that day's values, however its time line moves.
  bool GetIsGatheredOnShownDay(const TInterfaceTime& time) const;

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

  /// Copies what a gathering sets on a graph (titles, units, line and mark modes, axes and
  /// points) from a graph gathered apart into the shown one; the shown one keeps its image,
  /// bitmap, colours and time line.
  static void CopyGathered(const TInterfaceGraph& from, TInterfaceGraph& to);

 protected:
  /// A pair of graphs gathered apart from the shown ones, so that a drawing never meets points
  /// that a later gathering is still filling.
  struct TGathered {
    TInterfaceGraph First;
    TInterfaceGraph Second;
  };

  /// Notes the shown local day as the one the points are gathered on; first step of a gathering.
  void SetGatheredOnShownDay(const TInterfaceTime& time);
  /// The shown local date with its time of day replaced by seconds.
  TDateTime SampleLOC(const TInterfaceTime& time, uint32_t seconds) const;
  /// SampleLOC turned into GMT with the shown time zone.
  TDateTime SampleGMT(const TDataFactory& dataFactory, uint32_t seconds) const;
  /// The seconds of the shown local day at which gmt stands (to the nearest second), none when
  /// it falls on another local day.
  std::optional<uint32_t> SecondsOnShownDay(const TDataFactory& dataFactory, TDateTime gmt) const;
  /// Runs sample for t = AStripTime, AStripTime + AStripTimePattern, ... while t <=
  /// AStripTimeEnd; a step of 0 is taken as 1 second, so the loop always ends. AStripTime
  /// ends past AStripTimeEnd.
  void ForEachSample(const std::function<void(uint32_t)>& sample);
  /// About one sample per pixel of the chart's own graph: the span divided by the length of
  /// its time axis, at least 1 second; the whole span when the graph has no time axis (60
  /// pixels or less). The width is the image's (read on the UI thread), which the bitmap takes
  /// only at the next drawing, so a strip gathered before its first drawing or after a resize
  /// is sampled at its size; a graph without an image goes by its bitmap.
  uint32_t GetStepBySpan(const TInterfaceGraph& graph) const;
  /// Whether the wind or current has a direction: a calm or a slack has none, and the direction
  /// a zero vector is given (90 deg) would be one nobody measured or forecast.
  static bool HasDirection(const TPolar& polar) { return polar.Betrag > 0; }
  /// Samples lie AStripTimePattern apart: a sample left out (no value at its time) opens the
  /// lines of both graphs there, so that they do not bridge a time without data.
  void OpenLinesAtLeftOutSamples(TGathered& gathered) const;
  /// Hands the gathered graphs to the UI thread, where they replace first and second (in the
  /// order of every other hand-over, so a later drawing draws them).
  static void Publish(std::unique_ptr<TGathered> gathered, TInterfaceGraph& first,
                      TInterfaceGraph& second);
  /// Hands a drawing to the UI thread without waiting (runs at once on the UI thread): the
  /// line values by setLine, both graphs drawn off screen and their images repainted.
  void HandOverDrawing(TInterfaceGraph& first, TInterfaceGraph& second,
                       std::function<void()> setLine);
  /// StripPositionGraph := the position of the index: 0 the picked position, 1 start, 2 centre,
  /// 3 finish of the shown leg; any other index (or a leg the course lacks) leaves it.
  static void SetStripPositionGraph(TDataFactory& dataFactory, int32_t positionIndex);
  /// The shown local time of day in seconds.
  uint32_t ShownTimeAsSec(const TInterfaceTime& time) const;
  /// The time line of the speed and direction graphs at the shown time, with linePolar (knots,
  /// radians) in their value boxes, or empty boxes when lineValid is false.
  void SetLineAtShownTime(const TDataFactory& dataFactory, TInterfaceGraph& speed,
                          TInterfaceGraph& dir, const TPolar& linePolar, bool lineValid) const;

 private:
  /// The local day (its midnight) the points were last gathered on; read by the player's
  /// thread while a job's end may gather.
  std::atomic<TDateTime> gatheredDay_{0};
};
