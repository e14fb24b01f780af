// The routing layers of four boats as the routing thread's per-leg update draws them over the
// off-screen bitmap of a 1600 x 900 view, and the full data redraw with the same results and
// eight recorded tracks: six legs a boat, each a best course of 2000 points with laylines and a
// chain of small boats. The chart keeps the coverage of what it drew before (a route drawn again
// at the same place is blended, not stroked), so the redraws are timed after two warm-up
// redraws, and beside them the updates where one leg or every route is new.
// Times are wall clock; the CPU column is the whole process (every band of the task pool),
// so it is the time one core alone would need.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/CTMapTools.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"

namespace {

constexpr int32_t kLegs = 6;
constexpr int32_t kPointsPerLeg = 2000;
constexpr int32_t kPointsPerBoat = 40;  // one small boat every 40 points
constexpr int32_t kTracks = 8;
constexpr int32_t kPointsPerTrack = 3600;  // an hour at one sample a second

// HOME and the documents folder in a temporary folder for the benchmark's life, so that the
// tool factory's data folder tree does not grow in the home folder of whoever runs it.
struct TBenchDocuments {
  std::filesystem::path Home;
  TBenchDocuments() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "routing-bench-XXXXXX").string();
    Home = mkdtemp(pattern.data());
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Home / "Documents").c_str(), 1);
  }
  ~TBenchDocuments() { std::filesystem::remove_all(Home); }
};

// A point of a meandering course across the view: t from 0 to 1, boat and leg shift it.
TMinutes CoursePosition(float t, int32_t boat, int32_t leg) {
  const float lon = 603 + 6 * t + 0.3f * std::sin(40 * t + static_cast<float>(boat));
  const float lat = 3003 + 0.5f * static_cast<float>(leg) + 0.2f * static_cast<float>(boat) +
                    0.2f * std::cos(25 * t);
  return {lon, lat};
}

struct TRoutingRedraw {
  TBenchDocuments Documents;
  TDataFactory Factory{0};
  TToolFactory Tools{nullptr, nullptr};
  TMapTools Chart;

  TRoutingRedraw() {
    Chart.DataFactory = &Factory;
    Chart.ToolFactory = &Tools;
    TTiles tile;
    tile.P1 = {600, 3000};
    tile.P2 = {612, 3012};
    tile.nHor = tile.nVer = 1;
    Chart.ListTiles = {tile};
    TInterfaceMap& map = Factory.InterfaceMap;
    map.MapCenter = {606, 3006};
    map.MapLoaded = true;
    map.MapDrawAdvantageLine = false;
    Chart.GetMapGeoDimension(Factory.InterfaceMap);
    Chart.InitScreenSize(1600, 900, map);
    map.MapZoom = 1;
    Chart.GetZoomeHome(Factory.InterfaceMap);
    map.MapZoom = 2;
    Chart.GetDeviceProjection(Factory);
    Chart.SetScaleGraphics(map);
    Factory.InterfaceCourse.CourseType = 0;
    Factory.InterfaceCourse.CourseListLegs.resize(kLegs);
    for (TCourseLeg& leg : Factory.InterfaceCourse.CourseListLegs) leg.DrawLeg = true;
    for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) AddResults(boat);
    for (int32_t t = 0; t < kTracks; ++t) AddTrack(t);
  }

  void AddResults(int32_t boat) {
    TInterfaceRouting& routing = Factory.InterfaceRouting;
    routing.RoutingInTime[boat] = true;
    routing.RunRouting[boat] = true;
    routing.ListBoatRoutingLeg.AddRoutingLegs(boat, kLegs);
    for (int32_t l = 0; l < kLegs; ++l) {
      TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(boat, l);
      leg.Valid = true;
      leg.TypeOfCourse = l % 3 == 1 ? 0 : 2;
      leg.TimeLayLineLeft = leg.TimeLayLineRight = 0.5f;
      leg.FinalTackPoint = CoursePosition(0.9f, boat, l);
      leg.FinalPoint = CoursePosition(1, boat, l);
      for (int32_t k = 0; k < kPointsPerLeg; ++k) {
        TCoursePoint p;
        p.Position = CoursePosition(static_cast<float>(k) / kPointsPerLeg, boat, l);
        p.SailingAngle = static_cast<float>(k % 360) * RadPerDeg<float>;
        p.AttackAngle = 35;
        p.TackSide = k % 2 == 0 ? -1 : 1;
        leg.BestCourse.push_back(p);
        if (k % 10 == 0) {
          leg.LayLineLeft.push_back(p);
          leg.LayLineRight.push_back(p);
        }
        if (k % kPointsPerBoat != 0) continue;
        TBoat small;
        small.Position = p.Position;
        small.SailingAngle = p.SailingAngle;
        small.AttackAngle = p.AttackAngle;
        small.TackSide = p.TackSide;
        leg.ListBoats.push_back(small);
      }
    }
  }

  void AddTrack(int32_t t) {
    TTrack& track = Factory.InterfaceTracks.FilterListTrack.emplace_back();
    track.Select = true;
    track.IndexColor = t % 7;
    for (int32_t i = 0; i < kPointsPerTrack; ++i) {
      TTrackPoint point;
      point.Minutes = CoursePosition(static_cast<float>(i) / kPointsPerTrack, t % 4, t);
      track.ListPoints.push_back(point);
    }
    track.Boat.Valid = true;
    track.Boat.Position = track.ListPoints.back().Minutes;
  }

  // Moves leg l of every boat a little (even passes one way, odd passes back), so that its route
  // is new to the chart.
  void NudgeLeg(int32_t l, int32_t pass) {
    const float shift = pass % 2 == 0 ? 0.001f : -0.001f;
    for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
      TRoutingLeg& leg = *Factory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(boat, l);
      for (TCoursePoint& p : leg.BestCourse) p.Position.Lat += shift;
    }
  }
};

// The routing thread's updates draw the same routes again and again while a leg is computed.
void BM_RoutingUpdate(benchmark::State& state) {
  TRoutingRedraw redraw;
  for (int32_t warm = 0; warm < 2; ++warm) redraw.Chart.DrawRoutingOnOffScreen(redraw.Factory);
  for (auto _ : state) redraw.Chart.DrawRoutingOnOffScreen(redraw.Factory);
  state.SetLabel("4 boats x 6 legs x 2000 points, laylines, small boats; 1600 x 900 view");
}
BENCHMARK(BM_RoutingUpdate)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// An update after a leg was computed anew: that leg's route of every boat is new.
void BM_RoutingUpdateOneLegNew(benchmark::State& state) {
  TRoutingRedraw redraw;
  for (int32_t warm = 0; warm < 2; ++warm) redraw.Chart.DrawRoutingOnOffScreen(redraw.Factory);
  int32_t pass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    redraw.NudgeLeg(pass % kLegs, pass / kLegs);
    ++pass;
    state.ResumeTiming();
    redraw.Chart.DrawRoutingOnOffScreen(redraw.Factory);
  }
  state.SetLabel("one leg of each boat's route changed since the update before");
}
BENCHMARK(BM_RoutingUpdateOneLegNew)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Every route new: what a redraw costs where nothing was drawn before.
void BM_RoutingUpdateAllNew(benchmark::State& state) {
  TRoutingRedraw redraw;
  int32_t pass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t l = 0; l < kLegs; ++l) redraw.NudgeLeg(l, pass);
    ++pass;
    state.ResumeTiming();
    redraw.Chart.DrawRoutingOnOffScreen(redraw.Factory);
  }
  state.SetLabel("every route changed since the update before");
}
BENCHMARK(BM_RoutingUpdateAllNew)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The player's tick with the routes and tracks as they were.
void BM_DataRedrawWithRoutesAndTracks(benchmark::State& state) {
  TRoutingRedraw redraw;
  for (int32_t warm = 0; warm < 2; ++warm) redraw.Chart.DrawDataOnOffScreen(redraw.Factory);
  for (auto _ : state) redraw.Chart.DrawDataOnOffScreen(redraw.Factory);
  state.SetLabel("the routing results above and 8 tracks of 3600 points");
}
BENCHMARK(BM_DataRedrawWithRoutesAndTracks)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
