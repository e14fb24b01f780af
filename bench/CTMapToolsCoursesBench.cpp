// The course work of the player and the course dialogs: placing the routed boats at the shown
// time (both the single boats and the chains of small boats) for four boats over a six-leg
// course, and laying a triangle course out on a chart.
#include <benchmark/benchmark.h>

#include "chart/CTMapToolsGesturesMarks.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"

constexpr int32_t kLegs = 6;
constexpr int32_t kPointsPerLeg = 2000;  // a best course of an hour at about 2 s a point
constexpr double kLegHours = 1.0;
constexpr TDateTime kRaceStart = 46000.5;

// Four boats each with six valid legs alternating beat, reach (rhumb line) and run.
static void FillRoutingResults(TDataFactory& factory) {
  TInterfaceRouting& routing = factory.InterfaceRouting;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    routing.RunRouting[boat] = true;
    TBoatRoutingLeg& legs = routing.ListBoatRoutingLeg[boat];  // the state holds all four
    for (int32_t l = 0; l < kLegs; ++l) {
      TRoutingLeg& leg = legs.ListRoutingLeg.Add();
      leg.Valid = true;
      leg.TypeOfCourse = l % 3 == 1 ? 0 : (l % 3 == 0 ? 2 : 1);
      leg.StartTimeGMT = kRaceStart + l * kLegHours / 24.0;
      leg.TimeBestCourse = static_cast<float>(kLegHours);
      for (int32_t k = 0; k < kPointsPerLeg; ++k) {
        TCoursePoint p;
        p.Position = {603.0f + 0.0005f * k, 3003.0f + 0.0003f * k};
        p.SailingAngle = static_cast<float>(k % 360 * RadPerDeg<double>);
        p.AttackAngle = 40.0f;
        p.SailingTime = static_cast<float>(kLegHours * k / (kPointsPerLeg - 1));
        leg.BestCourse.push_back(p);
      }
    }
  }
}

static void BM_SmallBoatChains(benchmark::State& state) {
  TDataFactory factory(0);
  factory.InterfaceCourse.CourseType = 5;
  factory.InterfaceRouting.IndexTimeStepBoats = 0;  // 15 s: the densest chain
  FillRoutingResults(factory);
  TMapToolsGesturesMarks chart;
  for (auto _ : state) chart.SetListBoatRoutingAtTime(factory);
  state.SetLabel("4 boats x 6 legs x 2000 points, 15 s steps");
}
BENCHMARK(BM_SmallBoatChains)->Unit(benchmark::kMillisecond);

static void BM_SingleBoatsAtShownTime(benchmark::State& state) {
  TDataFactory factory(0);
  FillRoutingResults(factory);
  factory.IndexLeg = 3;
  factory.InterfaceTime.DateTimeGMT = kRaceStart + 3.4 / 24.0;
  factory.InterfaceTracks.JumboLft.Selected = 1;
  TMapToolsGesturesMarks chart;
  for (auto _ : state) chart.SetBoatRoutingAtTime(factory);
}
BENCHMARK(BM_SingleBoatsAtShownTime)->Unit(benchmark::kMicrosecond);

static TTiles WaterTile() {
  TTiles tile;
  tile.P1 = {600, 3000};
  tile.P2 = {606, 3006};
  tile.nHor = tile.nVer = 1;
  tile.InWaterLines = {TPolygon{{600, 3000}, {600, 3006}, {606, 3006}, {606, 3000}, {600, 3000}}};
  return tile;
}

static void BM_TriangleLayout(benchmark::State& state) {
  TDataFactory factory(0);
  TMapToolsGesturesMarks chart;
  chart.ListTiles = {WaterTile()};
  TInterfaceMap& map = factory.InterfaceMap;
  map.MapCenter = {603, 3003};
  chart.GetMapGeoDimension(factory.InterfaceMap);
  chart.InitScreenSize(800, 600, map);
  map.MapZoom = 1;
  chart.GetZoomeHome(factory.InterfaceMap);
  chart.GetDeviceProjection(factory);
  map.MapListBuoys.assign(CourseMarkCount, TTextItem{});
  for (TTextItem& mark : map.MapListBuoys) mark.Position = {603, 3003};
  chart.CountMovableMarks = CourseMarkCount;
  factory.InterfaceCourse.CourseType = 5;
  chart.ResetCourseData(factory);
  for (auto _ : state) benchmark::DoNotOptimize(chart.GetCourseBySettings(factory));
}
BENCHMARK(BM_TriangleLayout)->Unit(benchmark::kMicrosecond);
