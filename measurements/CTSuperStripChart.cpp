/*
 * Turns gathered points into axis ticks and carries finished graphs to the UI thread. A gathering
 * notes the shown day, sets its time span, takes a step from the chart's width and formats graphs
 * of its own, which Publish queues to replace the shown ones. HandOverDrawing queues the drawing
 * behind them, so it meets complete points. AStripTime, AStripTimeEnd and AStripTimePattern are
 * shared state: the step is derived from the first two, and a run of samples moves AStripTime on.
 */
#include "measurements/CTSuperStripChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Threads.h"

namespace {

/// Tick steps of the angle axes: fine below this span, degrees.
constexpr int32_t kFineAngleSpan = 30;
// A span of 29 degrees still gets steps of 5, a span of 30 gets steps of 10.
constexpr int32_t kFineAngleStep = 5;
constexpr int32_t kCoarseAngleStep = 10;
/// Default steps of empty series.
constexpr long double kDefaultSpeedStep = 1;
constexpr long double kDefaultRelStep = 10;
constexpr long double kDefaultDirStep = 60;
/// A speed axis has fewer than this many steps; a relative-angle axis fewer than this many
/// ticks, a direction axis fewer than kMaxDirTics.
constexpr int32_t kMaxSpeedSteps = 7;
constexpr int32_t kMaxRelTics = 10;
constexpr int32_t kMaxDirTics = 8;
constexpr int32_t kHalfCircleDeg = 180;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Count includes the bottom tick, so the top one stands at Bottom + (Count - 1) * Step.
struct TTics {
  int32_t Bottom;
  int32_t Step;
  int32_t Count;
};

/// Whole-unit speed ticks over the Y of points (not empty).
TTics SpeedTics(const TPolygon& points) {
  // The iterators are dereferenced below, so an empty series must be turned away by the caller.
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(), [](const TPointF& a, const TPointF& b) { return a.Y < b.Y; });
  // Leaves room below the lowest speed but never goes under 0. Speeds from 4.2 to 11.6 give lo 3
  // and hi 13, which the next correction lowers to 12.
  const int32_t lo = std::max(RoundEven(lowest->Y) - 1, 0);
  int32_t hi = std::max(RoundEven(highest->Y) + 1, 1);
  // Rounding up and adding 1 can leave more than a whole unit free; one less is then still above
  // the highest speed.
  if (static_cast<float>(hi) - highest->Y > 1) --hi;
  // From 3 to 12 a step of 1 would make 9 steps, so it becomes 2.
  int32_t step = 1;
  while ((hi - lo) / step >= kMaxSpeedSteps) ++step;
  // Counts the bottom tick, then one for each step begun below hi, so the last tick reaches or
  // passes hi: 3 to 12 by 2 gives 6 ticks, the last at 13.
  int32_t count = 1;
  for (int32_t v = lo; v < hi; v += step) ++count;
  return TTics{lo, step, count};
}

/// The step, a multiple of s, that gives fewer than maxTics ticks from lo to hi, and the count
/// that reaches hi.
TTics AngleTics(int32_t lo, int32_t hi, int32_t s, int32_t maxTics) {
  // From -180 to 180 with s = 10 the step grows to 50, where the division gives 8 ticks.
  int32_t step = s;
  int32_t count = (hi - lo) / step + 1;
  while (count >= maxTics) {
    step += s;
    count = (hi - lo) / step + 1;
  }
  // The division rounds down, so the last tick may fall short of hi: 8 ticks of 50 from -180 end
  // at 170, and a ninth at 220 covers 180.
  if (lo + (count - 1) * step < hi) ++count;
  return TTics{lo, step, count};
}

// The axis runs from -180 to 180 degrees. A track may hold an angle counted round the whole turn
// (270 for -90, up to 360 either way): from those ends the axis would shrink to no tick at all
// and draw such a series off its scale, so the ends then reach out to it in steps of s.
int32_t RelativeAxisFloor(int32_t min, int32_t s) {
  // Integer division cuts toward zero, so a negative min is rounded on its magnitude to land at or
  // below it: -183 with s = 5 gives -185.
  const int32_t below = min >= 0 ? min / s * s : -((-min + s - 1) / s * s);
  return std::min(-kHalfCircleDeg, below);
}

// Mirrors the floor: a max of 270 with s = 10 gives 270, while a max of 50 gives 180.
int32_t RelativeAxisCeiling(int32_t max, int32_t s) { return -RelativeAxisFloor(-max, s); }

int32_t AngleStep(int32_t lo, int32_t hi) {
  return std::abs(hi - lo) < kFineAngleSpan ? kFineAngleStep : kCoarseAngleStep;
}

void SetY1(TInterfaceGraph& graph, const TTics& tics) {
  graph.TicBottomY1 = tics.Bottom;
  graph.TicStepY1 = tics.Step;
  graph.TicCntAxisY1 = static_cast<uint16_t>(tics.Count);
}

void SetY2(TInterfaceGraph& graph, const TTics& tics) {
  graph.TicBottomY2 = tics.Bottom;
  graph.TicStepY2 = tics.Step;
  graph.TicCntAxisY2 = static_cast<uint16_t>(tics.Count);
}

void CopyY1ToY2(TInterfaceGraph& graph) {
  graph.TicBottomY2 = graph.TicBottomY1;
  graph.TicStepY2 = graph.TicStepY1;
  graph.TicCntAxisY2 = graph.TicCntAxisY1;
}

/// Adds 360 where the series has turned through north, so that it runs on without a jump.
void UnwrapThroughNorth(TPolygon& points) {
  // level counts the crossings of north up to each point, up for a right turn and down for a left
  // one. All levels are settled before any Y changes, because the crossing tests work on the
  // points themselves.
  const int32_t n = static_cast<int32_t>(points.size());
  std::vector<int32_t> level(points.size(), 0);
  bool right = false;
  bool left = false;
  for (int32_t i = 1; i < n; ++i) {
    level[i] = level[i - 1];
    if (TMathTools::GetShiftRightThroughNorth(points, i - 1, i)) {
      ++level[i];
    } else if (TMathTools::GetShiftLeftThroughNorth(points, i - 1, i)) {
      --level[i];
    }
    right = right || level[i] == 1;
    left = left || level[i] == -1;
  }
  // After a right turn the later points are raised: 350, 5 becomes 350, 365.
  for (int32_t i = 0; i < n; ++i) {
    if (right && level[i] == 1) points[i].Y += FullCircleDeg<float>;
  }
  // After a left turn the points before it are raised instead, which keeps the values from going
  // negative: 5, 355 becomes 365, 355. A series with both turns gets both additions, so its levels
  // stay 360 apart.
  for (int32_t i = 0; i < n; ++i) {
    if (left && level[i] != -1) points[i].Y += FullCircleDeg<float>;
  }
}

}  // namespace

TSuperStripChart::TSuperStripChart(TToolFactory& toolFactory)
    : ToolFactory(toolFactory), Graph(std::make_unique<TGraph>()) {}

TSuperStripChart::~TSuperStripChart() = default;

void TSuperStripChart::FormatAxisXAsHours(uint32_t from, uint32_t to, TInterfaceGraph& graph) {
  graph.UnitAxisX = 1;
  graph.TicLeftX = from;
  graph.TicRightX = to;
}

void TSuperStripChart::FormatAxisXAsTidalHours(TInterfaceGraph& graph) {
  graph.UnitAxisX = 0;
  graph.TicKommaX = 1;
  graph.TicLeftX = 0;
  graph.TicRightX = kTidalHours;
  graph.DrawHW = true;
}

void TSuperStripChart::FormatAxisY1AsKts(TInterfaceGraph& graph) {
  graph.TicKommaY1 = 0;
  // An empty series has no lowest or highest speed to fit, so the graph's own defaults serve; they
  // must be set before this call.
  if (graph.PointsY1.empty()) {
    graph.TicBottomY1 = graph.TicBottomY1Def;
    graph.TicCntAxisY1 = graph.TicCntAxisY1Def;
    graph.TicStepY1 = kDefaultSpeedStep;
    return;
  }
  SetY1(graph, SpeedTics(graph.PointsY1));
}

void TSuperStripChart::FormatAxisY1Y2AsKts(TInterfaceGraph& graph) {
  // The right axis follows the fit of PointsY1; PointsY2 plays no part in it.
  FormatAxisY1AsKts(graph);
  graph.TicKommaY2 = 0;
  CopyY1ToY2(graph);
}

void TSuperStripChart::FormatAxisY2AsDirRel(TInterfaceGraph& graph) {
  graph.TicKommaY2 = 0;
  if (graph.PointsY2.empty()) {
    graph.TicBottomY2 = graph.TicBottomY2Def;
    graph.TicStepY2 = kDefaultRelStep;
    graph.TicCntAxisY2 = graph.TicCntAxisY2Def;
    return;
  }
  int32_t min = 0;
  int32_t max = 0;
  TMathTools::GetMinMaxAsInteger(min, max, graph.PointsY2);
  const int32_t s = AngleStep(min, max);
  // A constant series would give an axis without height, so it gets one step on either side: 40
  // becomes 35 to 45.
  if (max == min) {
    min -= s;
    max += s;
  }
  // Starts at the full axis and moves each end inward by s while it stays clear of the data.
  // Angles from 20 to 50 with s = 10 end at lo 10 and hi 60, which makes 6 ticks.
  int32_t lo = RelativeAxisFloor(min, s);
  while (lo + s < min && lo < max) lo += s;
  int32_t hi = RelativeAxisCeiling(max, s);
  while (hi - s > max && hi > min) hi -= s;
  SetY2(graph, AngleTics(lo, hi, s, kMaxRelTics));
}

void TSuperStripChart::FormatAxisY1Y2AsDeg(TInterfaceGraph& graph) {
  graph.TicKommaY1 = 0;
  graph.TicKommaY2 = 0;
  if (graph.PointsY1.empty()) {
    graph.TicBottomY1 = graph.TicBottomY1Def;
    graph.TicStepY1 = kDefaultDirStep;
    graph.TicCntAxisY1 = graph.TicCntAxisY1Def;
    CopyY1ToY2(graph);
    return;
  }
  // Must come before the minimum and maximum are taken: 350 and 5 would otherwise span 345 degrees
  // instead of 15. It changes the points in place, so they are drawn unwrapped as well.
  UnwrapThroughNorth(graph.PointsY1);
  int32_t lo = 0;
  int32_t hi = 0;
  TMathTools::GetMinMaxAsInteger(lo, hi, graph.PointsY1);
  const int32_t s = AngleStep(lo, hi);
  if (hi == lo) {
    lo -= s;
    hi += s;
  }
  const TTics tics = AngleTics(lo, hi, s, kMaxDirTics);
  SetY1(graph, tics);
  SetY2(graph, tics);
}

// A field that a gathering sets has to be listed here, or its value is dropped when the graphs are
// published.
void TSuperStripChart::CopyGathered(const TInterfaceGraph& from, TInterfaceGraph& to) {
  to.Title = from.Title;
  to.UnitAxisX = from.UnitAxisX;
  to.TicLeftX = from.TicLeftX;
  to.TicRightX = from.TicRightX;
  to.TicKommaX = from.TicKommaX;
  to.DrawLR = from.DrawLR;
  to.DrawHW = from.DrawHW;
  to.UnitAxisY1 = from.UnitAxisY1;
  to.TicCntAxisY1 = from.TicCntAxisY1;
  to.TicBottomY1 = from.TicBottomY1;
  to.TicBottomY1Def = from.TicBottomY1Def;
  to.TicCntAxisY1Def = from.TicCntAxisY1Def;
  to.TicStepY1 = from.TicStepY1;
  to.TicKommaY1 = from.TicKommaY1;
  to.LineY1 = from.LineY1;
  to.MarkY1 = from.MarkY1;
  to.DrawRegression = from.DrawRegression;
  to.UnitAxisY2 = from.UnitAxisY2;
  to.TicCntAxisY2 = from.TicCntAxisY2;
  to.TicBottomY2 = from.TicBottomY2;
  to.TicBottomY2Def = from.TicBottomY2Def;
  to.TicCntAxisY2Def = from.TicCntAxisY2Def;
  to.TicStepY2 = from.TicStepY2;
  to.TicKommaY2 = from.TicKommaY2;
  to.LineY2 = from.LineY2;
  to.MarkY2 = from.MarkY2;
  to.PointsY1 = from.PointsY1;
  to.PointsY2 = from.PointsY2;
}

bool TSuperStripChart::GetIsGatheredOnShownDay(const TInterfaceTime& time) const {
  // Both sides are whole days, so comparing them for equality is exact.
  return gatheredDay_.load() == std::floor(time.DateTimeLOC);
}

void TSuperStripChart::SetGatheredOnShownDay(const TInterfaceTime& time) {
  gatheredDay_.store(std::floor(time.DateTimeLOC));
}

TDateTime TSuperStripChart::SampleLOC(const TInterfaceTime& time, uint32_t seconds) const {
  return ToolFactory.StringTools->ToDateTimeBySec(time.DateTimeLOC, seconds);
}

TDateTime TSuperStripChart::SampleGMT(const TDataFactory& dataFactory, uint32_t seconds) const {
  return ToolFactory.DateTools->LocalToGMT(dataFactory.InterfaceTime.TimeZone,
                                           SampleLOC(dataFactory.InterfaceTime, seconds));
}

std::optional<uint32_t> TSuperStripChart::SecondsOnShownDay(const TDataFactory& dataFactory,
                                                            TDateTime gmt) const {
  const TInterfaceTime& time = dataFactory.InterfaceTime;
  const TDateTime local = ToolFactory.DateTools->GMTToLocal(time.TimeZone, gmt);
  const int64_t ms =
      TDateTools::DateTimeToMSec(local) - TDateTools::DateTimeToMSec(std::floor(time.DateTimeLOC));
  // Rounds to the nearest second. The sign is tested on ms, since -400 ms would round to second 0
  // of the shown day; 86399.6 s rounds to 86400 and counts as the next day.
  const int64_t seconds = (ms + 500) / 1000;
  if (ms < 0 || seconds >= SecsPerDay) return std::nullopt;
  return static_cast<uint32_t>(seconds);
}

void TSuperStripChart::ForEachSample(const std::function<void(uint32_t)>& sample) {
  // The 64-bit counter cannot wrap when a step is added near the top of the 32-bit range, which
  // would keep the loop running.
  const uint64_t step = std::max<uint32_t>(AStripTimePattern, 1);
  uint64_t t = AStripTime;
  for (; t <= AStripTimeEnd; t += step) sample(static_cast<uint32_t>(t));
  // From 0 to 10 by 4 the samples are 0, 4 and 8, and AStripTime ends at 12. Another run needs
  // AStripTime set again, or it takes no sample.
  AStripTime = static_cast<uint32_t>(std::min<uint64_t>(t, UINT32_MAX));
}

void TSuperStripChart::OpenLinesAtLeftOutSamples(TGathered& gathered) const {
  // With a step of 60 s neighbours lie 60 s apart, and one sample left out makes that 120 s, the
  // value stored here. AStripTimePattern must therefore be final before this call.
  const int32_t gapS = static_cast<int32_t>(2 * AStripTimePattern);
  for (TInterfaceGraph* graph : {&gathered.First, &gathered.Second}) {
    graph->LineY1 = gapS;
    graph->LineY2 = gapS;
  }
}

uint32_t TSuperStripChart::GetStepBySpan(const TInterfaceGraph& graph) const {
  int32_t width = 0;
  // Synchronize waits for the UI thread, so the lambda can write to the local width by reference.
  TThread::Synchronize(nullptr, [&] {
    width = graph.Image != nullptr ? static_cast<int32_t>(graph.Image->Width())
                                   : graph.OffScreen->Width();
  });
  const int32_t axis = width - static_cast<int32_t>(TGraph::kMarginLeft + TGraph::kMarginRight);
  // Also keeps the unsigned subtraction below from wrapping when the end lies before the start.
  if (AStripTimeEnd <= AStripTime) return 1;
  const uint32_t span = AStripTimeEnd - AStripTime;
  // A bitmap without a time axis (not laid out yet) shows nothing: the span's ends will do.
  if (axis <= 0) return span;
  // A whole day of 86400 s on an axis of 800 pixels gives 108 s; a span shorter than the axis
  // would give 0 and is raised to 1.
  return std::max<uint32_t>(span / static_cast<uint32_t>(axis), 1);
}

void TSuperStripChart::Publish(std::unique_ptr<TGathered> gathered, TInterfaceGraph& first,
                               TInterfaceGraph& second) {
  // Shared ownership keeps the lambda copyable and the graphs alive until the queued call is done.
  // The shown graphs are captured by reference and must outlive it.
  std::shared_ptr<TGathered> finished(std::move(gathered));
  TThread::Queue(nullptr, [finished, &first, &second] {
    CopyGathered(finished->First, first);
    CopyGathered(finished->Second, second);
  });
}

void TSuperStripChart::HandOverDrawing(TInterfaceGraph& first, TInterfaceGraph& second,
                                       std::function<void()> setLine) {
  TThread::Queue(nullptr, [this, &first, &second, setLine = std::move(setLine)] {
    // The line values come first because the drawing uses them, and the images are repainted only
    // once both bitmaps are drawn.
    setLine();
    Graph->DrawOnOffScreen(first);
    Graph->DrawOnOffScreen(second);
    RepaintImage(*ToolFactory.FormTools, first.Image);
    RepaintImage(*ToolFactory.FormTools, second.Image);
  });
}

uint32_t TSuperStripChart::ShownTimeAsSec(const TInterfaceTime& time) const {
  return ToolFactory.StringTools->ParseTimeAsSec(time.DateTimeLOC);
}

void TSuperStripChart::SetLineAtShownTime(const TDataFactory& dataFactory, TInterfaceGraph& speed,
                                          TInterfaceGraph& dir, const TPolar& linePolar,
                                          bool lineValid) const {
  const uint32_t lineX = ShownTimeAsSec(dataFactory.InterfaceTime);
  for (TInterfaceGraph* graph : {&speed, &dir}) {
    // Both axes of a graph belong to its one series, so they share its colour.
    graph->LineColorY2 = graph->LineColorY1;
    graph->DrawLineX = true;
    graph->LineX = lineX;
  }
  // The line value is in knots whatever unit the axis has.
  const TStringTools& tools = *ToolFactory.StringTools;
  // A calm still shows its speed, while its direction box stays empty; an invalid value empties
  // both.
  speed.ValueY1 = lineValid ? tools.ToSpeed(static_cast<float>(linePolar.Betrag), 1) : "";
  dir.ValueY1 = lineValid && HasDirection(linePolar)
                    ? tools.ToAngleDeg(static_cast<float>(linePolar.Winkel))
                    : "";
}

void TSuperStripChart::SetStripPositionGraph(TDataFactory& dataFactory, int32_t positionIndex) {
  TInterfaceAnalytics& analytics = dataFactory.InterfaceAnalytics;
  // The picked position needs no course, so it is settled before the leg is looked up.
  if (positionIndex == 0) {
    analytics.StripPositionGraph = TMathTools::MinutesToBogen(analytics.StripPositionMouse);
    return;
  }
  const TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (dataFactory.IndexLeg < 0 || static_cast<size_t>(dataFactory.IndexLeg) >= legs.size()) return;
  const TCourseLeg& leg = legs[static_cast<size_t>(dataFactory.IndexLeg)];
  if (positionIndex == 1) analytics.StripPositionGraph = leg.TrackStartBogen;
  if (positionIndex == 2) analytics.StripPositionGraph = leg.TrackCenterBogen;
  if (positionIndex == 3) analytics.StripPositionGraph = leg.TrackFinishBogen;
}
