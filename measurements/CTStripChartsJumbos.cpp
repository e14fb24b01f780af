/*
 * Samples speed and wind angle for the boats in the left and right panels and publishes one graph
 * for each, with both quantities on separate axes. PrepareData sets the span and step, then the
 * sample loop asks GetValues for each panel, which reads either a recorded track or the best
 * course of a routing leg. The whole loop runs under SharedStateLock, since it follows pointers
 * into lists that workers change. DrawGraph adds the time line and labels from the panels' own
 * current values, not from the gathered points.
 */
#include "measurements/CTStripChartsJumbos.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"

namespace {

// Compared exactly in PanelTitle, so it has to stay equal to the combo box entry, including case.
constexpr const char* kNoBoat = "none";
constexpr uint16_t kJumboSpeedTicsDef = 7;
constexpr uint16_t kAngleTicsDef = 5;

}  // namespace

// The text is taken by value, so clearing it leaves the caller's string untouched.
std::string TStripChartsJumbos::PanelTitle(std::string itemText) {
  if (itemText == kNoBoat) itemText.clear();
  return itemText;
}

void TStripChartsJumbos::GetGraphSettings(TGathered& gathered) {
  for (TInterfaceGraph* graph : {&gathered.First, &gathered.Second}) {
    graph->MarkY1 = 0;
    graph->MarkY2 = 0;
    graph->DrawRegression = false;
    graph->TicBottomY1Def = 0;
    graph->TicBottomY2Def = 0;
    graph->TicCntAxisY1Def = kJumboSpeedTicsDef;
    graph->TicCntAxisY2Def = kAngleTicsDef;
  }
}

void TStripChartsJumbos::FinalizeData(uint32_t from, uint32_t to, TGathered& gathered) {
  for (TInterfaceGraph* graph : {&gathered.First, &gathered.Second}) {
    FormatAxisXAsHours(from, to, *graph);
    FormatAxisY1AsKts(*graph);
    FormatAxisY2AsDirRel(*graph);
  }
}

void TStripChartsJumbos::PrepareData(TDataFactory& dataFactory, TGathered& gathered) {
  dataFactory.InterfaceAnalytics.StripHeaderJumbos = "Jumbo boat data";
  std::string left;
  std::string right;
  GetComboBoxItem(*ToolFactory.FormTools, &dataFactory.UIJumbos, UIJumbosIndex::ComboBox_BoatLft,
                  left);
  GetComboBoxItem(*ToolFactory.FormTools, &dataFactory.UIJumbos, UIJumbosIndex::ComboBox_BoatRgt,
                  right);
  gathered.First.Title = PanelTitle(left);
  gathered.Second.Title = PanelTitle(right);
  for (TInterfaceGraph* graph : {&gathered.First, &gathered.Second}) {
    graph->UnitAxisY1 = "SOW/kts";
    graph->UnitAxisY2 = "TWA/deg";
  }
  GetGraphSettings(gathered);
  AStripTime = dataFactory.InterfaceAnalytics.StripJumbosFrom;
  AStripTimeEnd = dataFactory.InterfaceAnalytics.StripJumbosTo;
  // The step is taken from the left graph and used for both, so the two panels are sampled at the
  // same times.
  AStripTimePattern = GetStepBySpan(dataFactory.InterfaceStripJumbosLft);
  // Needed here because GetData skips samples for which a panel has no values.
  OpenLinesAtLeftOutSamples(gathered);
}

// The routing index is used only after GetIsRouting has held, and the leg only while its boat's
// RunRouting entry is set. The result points into the routing list, so it is good just as long as
// the caller holds SharedStateLock.
const TRoutingLeg* TStripChartsJumbos::RoutingLegOf(const TDataFactory& dataFactory,
                                                    const TJumbo& jumbo) {
  if (!jumbo.GetIsRouting()) return nullptr;
  const int32_t boat = jumbo.GetIndexRouting();
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  if (!routing.RunRouting[static_cast<size_t>(boat)]) return nullptr;
  return routing.ListBoatRoutingLeg.GetRoutingLeg(boat, dataFactory.IndexLeg);
}

// A track takes precedence: the leg is looked at only for a panel that shows no track. On success
// X carries SOW and Y carries TWA; on false the output is left alone, so the caller must not read
// it.
bool TStripChartsJumbos::GetValues(const TDataFactory& dataFactory, const TJumbo& jumbo,
                                   const TRoutingLeg* leg, uint32_t t, TPointF& values) const {
  if (jumbo.GetIsTrack()) {
    const TListTrack& tracks = dataFactory.InterfaceTracks.FilterListTrack;
    const int32_t k = jumbo.GetIndexTrack();
    // The track index can outlive the filtered list it refers to, so it is checked against the
    // present size.
    if (k < 0 || static_cast<size_t>(k) >= tracks.size()) return false;
    const TListTrackPoint& points = tracks[static_cast<size_t>(k)].ListPoints;
    // The sample's time of day is t itself; taking it back out of the date-time would lose
    // the samples at the track's ends to rounding.
    const int32_t i = TMathTools::GetSearchBinary(TTime(t) / SecsPerDay, points);
    if (i < 0) return false;
    values = TPointF{points[static_cast<size_t>(i)].SOW, points[static_cast<size_t>(i)].TWA};
    return true;
  }
  if (leg == nullptr) return false;
  const TDateTime gmt = SampleGMT(dataFactory, t);
  const int64_t d = std::llabs(TDateTools::GetSecondsBetween(leg->StartTimeGMT, gmt));
  // The course is searched by hours still to sail, not by hours sailed. With a TimeBestCourse of
  // 3.0, a sample 5400 s after the start looks for 3.0 - 1.5 = 1.5.
  const float x = leg->TimeBestCourse - static_cast<float>(d) / SecondsPerHour<float>;
  const int32_t i = TMathTools::GetSearchBinary(x, leg->BestCourse);
  if (i < 0) return false;
  values = TPointF{leg->BestCourse[static_cast<size_t>(i)].SOW,
                   leg->BestCourse[static_cast<size_t>(i)].TWA};
  return true;
}

void TStripChartsJumbos::GetData(TDataFactory& dataFactory) {
  SetGatheredOnShownDay(dataFactory.InterfaceTime);
  auto gathered = std::make_unique<TGathered>();
  PrepareData(dataFactory, *gathered);
  {
    // Tracks and routing results change on workers under this lock.
    std::lock_guard shared(dataFactory.SharedStateLock);
    const TJumbo& left = dataFactory.InterfaceTracks.JumboLft;
    const TJumbo& right = dataFactory.InterfaceTracks.JumboRgt;
    // Both legs are looked up once, under the lock and before the loop, as they do not change from
    // sample to sample while it is held.
    const TRoutingLeg* leftLeg = RoutingLegOf(dataFactory, left);
    const TRoutingLeg* rightLeg = RoutingLegOf(dataFactory, right);
    ForEachSample([&](uint32_t t) {
      TPointF values;
      for (auto [jumbo, leg, graph] : {std::tuple{&left, leftLeg, &gathered->First},
                                       std::tuple{&right, rightLeg, &gathered->Second}}) {
        if (!GetValues(dataFactory, *jumbo, leg, t, values)) continue;
        const float x = static_cast<float>(t);
        // The two values are tested separately, so a sample with a speed but no wind angle still
        // adds its speed point.
        if (values.X != NoValue) graph->PointsY1.push_back(TPointF{x, values.X});
        if (values.Y != NoValue) graph->PointsY2.push_back(TPointF{x, values.Y});
      }
    });
  }
  // Formatting and publishing come after the lock's block, so workers are not held up by them.
  FinalizeData(dataFactory.InterfaceAnalytics.StripJumbosFrom,
               dataFactory.InterfaceAnalytics.StripJumbosTo, *gathered);
  Publish(std::move(gathered), dataFactory.InterfaceStripJumbosLft,
          dataFactory.InterfaceStripJumbosRgt);
}

// The line is set even when the panel has no values; just the labels go empty, which also clears
// those of an earlier drawing.
void TStripChartsJumbos::SetLine(const TDataFactory& dataFactory, const TJumbo& jumbo,
                                 TInterfaceGraph& graph) const {
  graph.DrawLineX = true;
  graph.LineX = ShownTimeAsSec(dataFactory.InterfaceTime);
  // A value the panel's sample does not hold gets no label.
  const TStringTools& text = *ToolFactory.StringTools;
  graph.ValueY1 = jumbo.IsApplied && jumbo.SOW != NoValue ? text.ToSpeed(jumbo.SOW, 1) : "";
  graph.ValueY2 = jumbo.IsApplied && jumbo.TWA != NoValue ? text.ToAngleDeg(jumbo.TWA, 1) : "";
}

void TStripChartsJumbos::DrawGraph(TDataFactory& dataFactory) {
  if (!dataFactory.InterfaceAnalytics.StripJumbosActive) return;
  TInterfaceGraph& left = dataFactory.InterfaceStripJumbosLft;
  TInterfaceGraph& right = dataFactory.InterfaceStripJumbosRgt;
  HandOverDrawing(left, right, [this, &dataFactory, &left, &right] {
    SetLine(dataFactory, dataFactory.InterfaceTracks.JumboLft, left);
    SetLine(dataFactory, dataFactory.InterfaceTracks.JumboRgt, right);
  });
}
