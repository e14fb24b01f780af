// A whole routing run and the bowline of one shown-time change, as the main window starts them.
//
// FullRun: four boats over a windward-leeward course of six legs of half a sea mile (beat, run,
// beat, run, reach, reach) in a steady 12-knot wind over open water, routed on the routing thread
// from the routing button's request to the end handler on the UI thread; at the "best" accuracy
// and at the coarsest (5 s), with the boats side by side on as many threads as the process has
// cores (threads 0; pin it with taskset to two cores for the two-core figure) and one after the
// other (threads 1). Beside the real time the process's CPU time per run is given.
//
// SampleRun: the sample data root's four boats over its course at the "best" accuracy, started
// as the window's "All legs" starts it, on the main window without a display: the routing the
// window benchmark's "route_best" times (that benchmark runs this twin beside it, so that the
// two give the window's own cost). FullRun is a lighter course: it is no measure of the window.
//
// LongLeg: one boat over one leg of ten sea miles at the "best" accuracy, a dead beat and a dead
// run, as the same run routes it: CPU time per run and the process's peak memory.
//
// BowlineShownTimeChange: two panels each showing a tracked boat on a beat; the shown time
// moves by one second, the tracked boats are placed at it and the bowline twins sailed with
// their gains, for each look-ahead of the track manager.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SampleWindow.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageTracks.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr double kDay = 46183.0;  // 2026-06-10
constexpr double kMinutesPerDay = 1440.0;
const TMinutes kMark{600.0f, 3000.0f};
constexpr float kLegMinutes = 0.5f;  // half a sea mile

TDateTime At(double hour) { return kDay + hour / 24.0; }

// A boat whose speed depends on the wind angle only: beat angle 42, gybe angle 150, tacks and
// gybes of six seconds.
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

TCourseLeg Leg(TMinutes start, TMinutes finish) {
  TCourseLeg leg;
  leg.TrackStart = start;
  leg.TrackFinish = finish;
  leg.TrackStartBogen = TMathTools::MinutesToBogen(start);
  leg.TrackFinishBogen = TMathTools::MinutesToBogen(finish);
  leg.TrackAngle = TMathTools::AngleOfMinutesAsDeg(start, finish);
  leg.TrackDistance = static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(start, finish));
  return leg;
}

// A chart tile of open water over 590..610 x 2990..3010 minutes.
TTiles OpenWater() {
  TTiles tile;
  tile.P1 = {590.0f, 2990.0f};
  tile.P2 = {610.0f, 3010.0f};
  tile.InWaterLines = {{{590.0f, 2990.0f},
                        {590.0f, 3010.0f},
                        {610.0f, 3010.0f},
                        {610.0f, 2990.0f},
                        {590.0f, 2990.0f}}};
  return tile;
}

// A home folder of its own, so that nothing the packages write lands in the real one.
struct THome {
  std::filesystem::path Path;
  THome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "routingbench.XXXXXX").string();
    Path = mkdtemp(pattern.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Path / "Documents").c_str(), 1);
  }
  ~THome() { std::filesystem::remove_all(Path); }
};

// The program's state with its packages; the routing controls are registered as absent (a run
// addresses them by position).
struct TSetup {
  THome Home;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  std::unique_ptr<TPackageFactory> Packages;
  std::unique_ptr<TRoutingFactory> Factory;

  TSetup() {
    Tools.FormTools->UnlockUI();
    Data.UIControls.assign(UIControlsIndex::ListView_Routing + 1, nullptr);
    Data.UIExpander.assign(UIExpanderIndex::Expander_XJumbos + 1, nullptr);
    Packages = std::make_unique<TPackageFactory>(Tools, Data);
    Packages->PackageMaps->ListTiles = {OpenWater()};
    Factory = std::make_unique<TRoutingFactory>(Tools, *Packages, Data);
    Data.InterfaceCourse.CourseType = 0;
    Data.InterfaceTime.DateTimeGMT = At(12.0);
    Data.InterfaceTime.DateTimeLOC = At(12.0);
    TInterfaceRouting& routing = Data.InterfaceRouting;
    for (size_t b = 0; b < BoatCount; ++b) {
      routing.IndexWind[b] = 1;
      routing.TrueWind[b] = TPolar{12.0, 0.0};
      FillPolars(routing.ListPolarsORC.Items(static_cast<int32_t>(b)));
    }
  }
};

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SetCourse(TDataFactory& data) {
  const TMinutes top{kMark.Lon, kMark.Lat + kLegMinutes};
  const TMinutes side{kMark.Lon + kLegMinutes / std::cos(50.0f * RadPerDeg<float>), kMark.Lat};
  data.InterfaceCourse.CourseListLegs = {Leg(kMark, top), Leg(top, kMark),  Leg(kMark, top),
                                         Leg(top, kMark), Leg(kMark, side), Leg(side, kMark)};
}

void BM_FullRun(benchmark::State& state) {
  TSetup setup;
  SetCourse(setup.Data);
  TInterfaceRouting& routing = setup.Data.InterfaceRouting;
  routing.IndexMethodAccuracy = static_cast<int32_t>(state.range(0));
  setup.Factory->RoutingThreads = static_cast<int32_t>(state.range(1));
  routing.RunRouting = {true, true, true, true};
  int32_t validLegs = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    if (!setup.Factory->RunRouting(1)) state.SkipWithError("refused");
    TDispatcher::RunUntil([&routing] { return !routing.RoutingBusy; });
    TThread::TerminateAndWaitAll(INFINITE);
    validLegs = 0;
    for (int32_t b = 0; b < 4; ++b)
      for (int32_t i = 0; i < 6; ++i)
        validLegs += routing.ListBoatRoutingLeg.GetRoutingLeg(b, i)->Valid;
  }
  // The routing runs on its own threads: the process's CPU time per run is its cost on all cores,
  // whatever the machine's load does to the real time.
  state.counters["cpu_s_per_run"] =
      (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["valid_legs"] = validLegs;
  state.counters["routing_s"] = routing.TimeRouting;
}
BENCHMARK(BM_FullRun)
    ->ArgNames({"accuracy", "threads"})
    ->ArgsProduct({{0, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_SampleRun(benchmark::State& state) {
  benchsample::TSampleDocuments documents;
  TVirtualClock clock(benchsample::SampleStart());
  TScopedClock scoped(clock);
  auto form = benchsample::StartedWindow(clock);
  if (!benchsample::PickBestAccuracy(*form)) state.SkipWithError("the accuracy best is not taken");
  int32_t validLegs = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) validLegs = benchsample::RouteAllLegs(*form);
  state.counters["cpu_s_per_run"] =
      (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["valid_legs"] = validLegs;
}
BENCHMARK(BM_SampleRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr float kLongLegMinutes = 10.0f;

void BM_LongLeg(benchmark::State& state) {
  TSetup setup;
  const bool beat = state.range(0) == LegCode(TLegKind::Beat);
  const TMinutes south{kMark.Lon, kMark.Lat - kLongLegMinutes / 2.0f};
  const TMinutes north{kMark.Lon, kMark.Lat + kLongLegMinutes / 2.0f};
  setup.Data.InterfaceCourse.CourseListLegs = {beat ? Leg(south, north) : Leg(north, south)};
  TInterfaceRouting& routing = setup.Data.InterfaceRouting;
  routing.IndexMethodAccuracy = 0;
  routing.RunRouting = {true, false, false, false};
  const double cpuBefore = ProcessCpuSeconds();
  float hours = 0.0f;
  for (auto _ : state) {
    if (!setup.Factory->RunRouting(1)) state.SkipWithError("refused");
    TDispatcher::RunUntil([&routing] { return !routing.RoutingBusy; });
    TThread::TerminateAndWaitAll(INFINITE);
    const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(0, 0);
    if (!leg || !leg->Valid) state.SkipWithError(("not routed: " + routing.ErrorMessage).c_str());
    if (leg) hours = leg->TimeBestCourse;
  }
  state.counters["cpu_s_per_run"] =
      (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["routed_h"] = hours;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LongLeg)
    ->ArgName("type")
    ->Arg(LegCode(TLegKind::Beat))
    ->Arg(LegCode(TLegKind::Run))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A track sampled every second for ten minutes, beating on port tack at 5 knots on 318 degrees
// in a wind from north (true wind angle 42 to starboard).
TTrack BeatingTrack() {
  TTrack track;
  track.Select = true;
  const TCartesian v = TMathTools::PolarToCartesian(TPolar{5.0, 318.0 * RadPerDeg<double>});
  for (int s = 0; s <= 600; ++s) {
    TTrackPoint p;
    p.Time = (12.0 * 3600.0 + s) / 86400.0;
    p.Minutes = TMinutes{
        static_cast<float>(kMark.Lon + v.X * s / 3600.0 / std::cos(50.0 * RadPerDeg<double>)),
        static_cast<float>(kMark.Lat + v.Y * s / 3600.0)};
    p.SOW = 5.0f;
    p.HDG = 318.0f;
    p.TWA = 42.0f;
    p.TWS = 12.0f;
    track.ListPoints.push_back(p);
  }
  return track;
}

void BM_BowlineShownTimeChange(benchmark::State& state) {
  TSetup setup;
  TInterfaceTracks& tracks = setup.Data.InterfaceTracks;
  tracks.FilterTracksBowLine = true;
  tracks.FilterTracksBowLineIndex = static_cast<int32_t>(state.range(0));
  tracks.FilterListTrack = {BeatingTrack(), BeatingTrack()};
  tracks.JumboLft.Selected = 5;
  tracks.JumboRgt.Selected = 6;
  TPackageTracks& tracksPackage = *setup.Packages->PackageTracks;
  int second = 0;
  for (auto _ : state) {
    second = (second + 1) % 300;
    const TDateTime shown = At(12.0) + second / 86400.0;
    setup.Data.InterfaceTime.DateTimeGMT = shown;
    setup.Data.InterfaceTime.DateTimeLOC = shown;
    tracksPackage.SetBoatTracksAtTime(setup.Data);
    if (!setup.Factory->RunBowlineRouting()) state.SkipWithError("refused");
  }
  state.counters["twin_points"] = static_cast<double>(tracks.JumboLft.Bowline.size());
  state.counters["BMG_m"] = tracks.JumboLft.BMG;
}
BENCHMARK(BM_BowlineShownTimeChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
