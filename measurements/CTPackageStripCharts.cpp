/*
 * Gathers and draws the strip charts, each chart object fetching its own points and drawing
 * itself. There are two paths: a full run gathers, draws and then writes the header label, while a
 * move of the shown time only redraws what was gathered before. The time move falls back to the
 * full run for a strip whose points are of another day. Both paths do nothing while the UI is
 * locked, and they pass data through the shared TDataFactory.
 */
#include "measurements/CTPackageStripCharts.h"

#include <array>
#include <functional>

#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"

namespace {

/// Seconds moved by the strip time buttons "60", "15", "5" and "1" minutes.
constexpr std::array<uint32_t, 4> kStripTimeStepsS = {3600, 900, 300, 60};

/// The time line moved by draw, or, for a strip gathered on another day than the shown one, the
/// strip gathered and drawn anew by gather: its points and header belong to the day they were
/// gathered on, and once the shown time has run past midnight they would show the day before
/// under the new date.
void LineOrGather(const TSuperStripChart& chart, const TInterfaceTime& time,
                  const std::function<void()>& draw, const std::function<void()>& gather) {
  if (chart.GetIsGatheredOnShownDay(time)) {
    draw();
  } else {
    gather();
  }
}

}  // namespace

// The factory is kept by reference and handed to each chart, so it must outlive this object.
TPackageStripCharts::TPackageStripCharts(TToolFactory& toolFactory)
    : ToolFactory(toolFactory),
      StripChartsWind(std::make_unique<TStripChartsWind>(toolFactory)),
      StripChartsCurrent(std::make_unique<TStripChartsCurrent>(toolFactory)),
      StripChartsJumbos(std::make_unique<TStripChartsJumbos>(toolFactory)),
      StripChartsXJumbos(std::make_unique<TStripChartsXJumbos>(toolFactory)) {}

uint32_t TPackageStripCharts::ToStripTimeAsSec(int32_t index) {
  // Negative indexes are turned away before the cast to the unsigned size_t. Index 1 gives 900
  // seconds; -1 and 4 both give 0, which moves nothing.
  if (index < 0 || static_cast<size_t>(index) >= kStripTimeStepsS.size()) return 0;
  return kStripTimeStepsS[static_cast<size_t>(index)];
}

// Each strip is tested by itself, and an index other than the picked one stays as it is. Only the
// wind and current strips have their position reset here.
void TPackageStripCharts::ResetPosition(TInterfaceAnalytics& analytics) {
  if (analytics.StripWindPositionIndex == kPositionPicked) {
    analytics.StripWindPositionIndex = kPositionLegCentre;
  }
  if (analytics.StripCurrentsPositionIndex == kPositionPicked) {
    analytics.StripCurrentsPositionIndex = kPositionLegCentre;
  }
}

// Asked anew on each call, so a lock set between two strips stops the later one.
bool TPackageStripCharts::GetLockUI() const { return ToolFactory.FormTools->GetLockUI(); }

void TPackageStripCharts::RunAndDrawGraphWind(TDataFactory& dataFactory,
                                              TPackageCoachBoat& coachBoats) {
  // A strip that is switched off keeps its old points, drawing and label.
  if (GetLockUI() || !dataFactory.InterfaceAnalytics.StripWindActive) return;
  // Gathering comes before drawing, which would otherwise show the points of the previous run. The
  // label comes last, so it takes the header as both steps have left it.
  StripChartsWind->GetData(dataFactory, coachBoats);
  StripChartsWind->DrawGraph(dataFactory, coachBoats);
  SetLabel(*ToolFactory.FormTools, &dataFactory.UIControls, UIControlsIndex::Label_StripWind,
           dataFactory.InterfaceAnalytics.StripHeaderWind);
}

void TPackageStripCharts::RunAndDrawGraphCurrents(TDataFactory& dataFactory, TPackageTides& tides) {
  if (GetLockUI() || !dataFactory.InterfaceAnalytics.StripCurrentsActive) return;
  StripChartsCurrent->GetData(dataFactory, tides);
  StripChartsCurrent->DrawGraph(dataFactory);
  SetLabel(*ToolFactory.FormTools, &dataFactory.UIControls, UIControlsIndex::Label_StripCurrents,
           dataFactory.InterfaceAnalytics.StripHeaderCurrents);
}

void TPackageStripCharts::RunAndDrawGraphJumbos(TDataFactory& dataFactory) {
  if (GetLockUI() || !dataFactory.InterfaceAnalytics.StripJumbosActive) return;
  StripChartsJumbos->GetData(dataFactory);
  StripChartsJumbos->DrawGraph(dataFactory);
  SetLabel(*ToolFactory.FormTools, &dataFactory.UIControls, UIControlsIndex::Label_StripJumbos,
           dataFactory.InterfaceAnalytics.StripHeaderJumbos);
}

void TPackageStripCharts::RunAndDrawGraphXJumbos(TDataFactory& dataFactory) {
  if (GetLockUI() || !dataFactory.InterfaceAnalytics.StripXJumbosActive) return;
  StripChartsXJumbos->GetData(dataFactory);
  StripChartsXJumbos->DrawGraph(dataFactory);
  // This label belongs to the UIJumbos set, unlike those of the other three strips, which are in
  // UIControls.
  SetLabel(*ToolFactory.FormTools, &dataFactory.UIJumbos, UIJumbosIndex::Label_StripXJumbos,
           dataFactory.InterfaceAnalytics.StripHeaderXJumbos);
}

// Lock and active flag are tested inside each call, so a strip that is off does not keep the next
// ones from running.
void TPackageStripCharts::RunAndDrawGraphAllJumbos(TDataFactory& dataFactory,
                                                   TPackageCoachBoat& coachBoats,
                                                   TPackageTides& tides) {
  RunAndDrawGraphWind(dataFactory, coachBoats);
  RunAndDrawGraphCurrents(dataFactory, tides);
  RunAndDrawGraphJumbos(dataFactory);
  RunAndDrawGraphXJumbos(dataFactory);
}

void TPackageStripCharts::DrawGraphLineX(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats,
                                         TPackageTides& tides) {
  if (GetLockUI()) return;
  const TInterfaceTime& time = dataFactory.InterfaceTime;
  // The active flag is tested only on the gather path: a strip that is off is not gathered for a
  // new day, but is still redrawn on its own day. The lambdas capture by reference, which holds
  // because LineOrGather runs them before it returns.
  LineOrGather(
      *StripChartsWind, time, [&] { StripChartsWind->DrawGraph(dataFactory, coachBoats); },
      [&] { RunAndDrawGraphWind(dataFactory, coachBoats); });
  LineOrGather(
      *StripChartsCurrent, time, [&] { StripChartsCurrent->DrawGraph(dataFactory); },
      [&] { RunAndDrawGraphCurrents(dataFactory, tides); });
  LineOrGather(
      *StripChartsJumbos, time, [&] { StripChartsJumbos->DrawGraph(dataFactory); },
      [&] { RunAndDrawGraphJumbos(dataFactory); });
  LineOrGather(
      *StripChartsXJumbos, time, [&] { StripChartsXJumbos->DrawGraph(dataFactory); },
      [&] { RunAndDrawGraphXJumbos(dataFactory); });
}
