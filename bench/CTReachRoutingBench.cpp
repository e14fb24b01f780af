// One beam reach of 1, 3 and 10 sea miles under a uniform 12-knot wind, routed by the rhumb line
// and by isochrones. Beside the time: the rhumb line's steps, the isochrones and the points of
// the last one, and the isochrone route's gap to the rhumb line (under a uniform wind the
// straight line is the fastest way).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTIsochronicRouting.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRhumblineRouting.h"

namespace {

// Midnight of the day, counted in days; both benches add 0.5 to get the noon start.
constexpr double kDay = 46183.0;  // 2026-06-10, noon
// Longitude first, then latitude, in minutes of arc: 600 / 60 = 10 degrees and 3000 / 60 = 50
// degrees.
const TMinutes kStart{600.0f, 3000.0f};

// A keelboat whose speed rises from the beat to a beam reach and falls towards the run.
void FillPolars(TPolars& p) {
  p.AFormat = 0;
  p.Clear();
  p.IsActive = true;
  const float rows[] = {5.0f, 5.5f, 6.0f, 6.8f, 7.3f, 7.5f, 7.4f, 7.0f, 6.4f, 6.0f};
  for (size_t c = 1; c <= 7; ++c) {
    p.BeatAngle[c] = 42.0f;
    p.GybeAngle[c] = 150.0f;
    p.TackTime[c] = 6.0f;
    p.GybeTime[c] = 6.0f;
    for (size_t r = 0; r < 10; ++r) p.Velocity[r][c] = rows[r];
  }
}

// Owns one complete routing setup. The routers hold raw pointers to the tools, polars, coach boat
// and data, so these are built first and must outlive the routers.
struct TBench {
  std::string Documents;
  std::unique_ptr<TToolFactory> Tools;
  std::unique_ptr<TDataFactory> Data;
  std::unique_ptr<TPackagePolars> Polars;
  std::unique_ptr<TPackageCoachBoat> CoachBoat;
  std::unique_ptr<TRhumblineRouting> Rhumbline;
  std::unique_ptr<TIsochronicRouting> Isochrones;

  TBench() {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/gyb-reach-XXXXXX";
    Documents = mkdtemp(pattern);
    // Set before the tools are built, so that a lookup of the documents folder through this
    // variable finds the temporary one.
    setenv("XDG_DOCUMENTS_DIR", Documents.c_str(), 1);
    Tools = std::make_unique<TToolFactory>(nullptr, nullptr);
    Tools->FormTools->UnlockUI();
    Data = std::make_unique<TDataFactory>(0);
    Polars = std::make_unique<TPackagePolars>(Tools.get());
    CoachBoat = std::make_unique<TPackageCoachBoat>(*Tools);
    Rhumbline =
        std::make_unique<TRhumblineRouting>(Tools.get(), Polars.get(), CoachBoat.get(), Data.get());
    Isochrones = std::make_unique<TIsochronicRouting>(Tools.get(), Polars.get(), CoachBoat.get(),
                                                      Data.get());
    TInterfaceRouting& routing = Data->InterfaceRouting;
    FillPolars(routing.ListPolarsORC.Items(0));
    routing.IndexBoat = 0;
    routing.IndexWind[0] = 1;
    // Speed 12 and direction 0: a leg running east has this wind abeam.
    routing.TrueWind[0] = TPolar{12.0, 0.0};
  }
  // Members would otherwise be destroyed only after this body, when the folder is already gone.
  // The explicit resets release users before what they point to, and the folder goes last.
  ~TBench() {
    Isochrones.reset();
    Rhumbline.reset();
    CoachBoat.reset();
    Polars.reset();
    Data.reset();
    Tools.reset();
    std::filesystem::remove_all(Documents);
  }
  /// A reach of nm sea miles east of the start.
  static TCourseLeg Leg(double nm) {
    TCourseLeg leg;
    leg.TrackStart = kStart;
    // A minute of longitude shrinks with the cosine of the latitude. At 50 degrees that is about
    // 0.643, so 10 sea miles become 10 / 0.643 = 15.56 minutes of longitude.
    const double cosLat = std::cos(kStart.Lat / 60.0 * RadPerDeg<double>);
    leg.TrackFinish = TMinutes{kStart.Lon + static_cast<float>(nm / cosLat), kStart.Lat};
    leg.TrackStartBogen = TMathTools::MinutesToBogen(leg.TrackStart);
    leg.TrackFinishBogen = TMathTools::MinutesToBogen(leg.TrackFinish);
    leg.TrackAngle = TMathTools::AngleOfMinutesAsDeg(leg.TrackStart, leg.TrackFinish);
    leg.TrackDistance =
        static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(leg.TrackStart, leg.TrackFinish));
    return leg;
  }
  // Builds the grid, then takes the best course from it only if the grid is valid. Returns the
  // sailing time in hours, or -1 when no route was found, which callers test as below zero.
  float RouteRhumbline(const TCourseLeg& leg, TRoutingLeg& result) {
    TInterfaceRouting& routing = Data->InterfaceRouting;
    Rhumbline->GetRhumblineGrid(leg, result, Data->InterfaceMap, nullptr, routing);
    if (result.Valid) Rhumbline->GetBestCourse(leg, result, routing);
    return result.Valid ? result.TimeBestCourse : -1.0f;
  }
  float RouteIsochrones(const TCourseLeg& leg, TRoutingLeg& result) {
    TInterfaceRouting& routing = Data->InterfaceRouting;
    Isochrones->GetIsochronicGrid(leg, result, Data->InterfaceMap, nullptr, routing);
    if (result.Valid) Isochrones->GetBestCourse(leg, result, routing);
    return result.Valid ? result.TimeBestCourse : -1.0f;
  }
};

void BM_RhumblineReach(benchmark::State& state) {
  TBench b;
  const TCourseLeg leg = TBench::Leg(static_cast<double>(state.range(0)));
  TRoutingLeg result;
  result.StartTimeGMT = kDay + 0.5;
  float hours = -1.0f;
  // Setup stays outside the loop, so only routing is timed; the time and grid reported below are
  // those of the last run.
  for (auto _ : state) hours = b.RouteRhumbline(leg, result);
  if (hours < 0.0f) {
    state.SkipWithError(("not routed: " + b.Data->InterfaceRouting.ErrorMessage).c_str());
    // SkipWithError only marks the run as failed and does not leave the function.
    return;
  }
  state.counters["steps"] = b.Rhumbline->RhumblineGrid.GridCount;
  state.counters["routed_h"] = hours;
}

void BM_IsochroneReach(benchmark::State& state) {
  TBench b;
  const TCourseLeg leg = TBench::Leg(static_cast<double>(state.range(0)));
  TRoutingLeg result;
  result.StartTimeGMT = kDay + 0.5;
  float hours = -1.0f;
  for (auto _ : state) hours = b.RouteIsochrones(leg, result);
  // The reference route runs once after the timed loop and has a result of its own, so it adds
  // nothing to the measured time.
  TRoutingLeg straight;
  straight.StartTimeGMT = kDay + 0.5;
  const float rhumbline = b.RouteRhumbline(leg, straight);
  if (hours < 0.0f || rhumbline < 0.0f) {
    state.SkipWithError(("not routed: " + b.Data->InterfaceRouting.ErrorMessage).c_str());
    return;
  }
  const TIsochronicGrid& grid = b.Isochrones->IsochronicGrid;
  const TIsochrone& last = grid.GetLastIsochrone();
  state.counters["isochrones"] = grid.Count();
  // The points are counted separately for sides -1 and 1 and added up.
  state.counters["last_points"] = last.GetCountPoints(-1) + last.GetCountPoints(1);
  state.counters["routed_h"] = hours;
  // Positive when the isochrone route is slower: 1.53 h against 1.50 h gives 2 percent.
  state.counters["gap_pct"] = 100.0 * (hours - rhumbline) / rhumbline;
}

}  // namespace

// Each Arg is a leg length in sea miles, which the bench reads back as state.range(0).
BENCHMARK(BM_RhumblineReach)->ArgName("nm")->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsochroneReach)->ArgName("nm")->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
