// One beat of 1, 3 and 10 sea miles routed on the dynamic grid under uniform wind, a GRIB wind
// that veers and freshens across the course, and the wind of three coach boats. Beside the
// time: the grid's lines and points, the process's peak memory after the case, and the gap of
// the routed time to the best one-tack course found apart by a brute-force search (every tack
// time on a fine scan, each course sailed in one-second steps and its tack time bisected so
// that it passes through the finish).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTDynamicRouting.h"
#include "routing/CTPackagePolars.h"

namespace {

// Whole days, with the time of day as the fraction: At(12) gives 46183.5.
constexpr double kDay = 46183.0;  // 2026-06-10
constexpr double kStartHour = 12.0;
const TMinutes kStart{615.0f, 3000.0f};
// The values go straight into IndexWind in TBench and come in as the benchmark's first argument,
// so a renumbering changes which wind is routed.
enum TSource { kUniform = 1, kGRIB = 2, kCoachBoats = 3 };

TDateTime At(double hour) { return kDay + hour / 24.0; }

// The golden ORC table of the polar tests: a small keelboat.
void FillPolars(TPolars& p) {
  p.AFormat = 0;
  p.Clear();
  p.IsActive = true;
  const float beatAngle[] = {44.0f, 42.5f, 41.0f, 40.0f, 39.5f, 39.0f, 39.0f};
  const float gybeAngle[] = {142, 145, 150, 155, 165, 170, 175};
  const float tack[] = {8, 7, 6, 6, 5.5f, 5, 5};
  const float rows[10][7] = {
      {4.8f, 5.6f, 6.1f, 6.4f, 6.5f, 6.6f, 6.7f}, {5.6f, 6.5f, 7.0f, 7.2f, 7.3f, 7.4f, 7.5f},
      {5.9f, 6.8f, 7.2f, 7.4f, 7.5f, 7.6f, 7.7f}, {6.1f, 7.0f, 7.5f, 7.7f, 7.9f, 8.0f, 8.1f},
      {6.0f, 7.0f, 7.6f, 7.9f, 8.1f, 8.3f, 8.5f}, {5.8f, 6.8f, 7.5f, 7.9f, 8.2f, 8.4f, 8.8f},
      {5.4f, 6.5f, 7.3f, 7.8f, 8.1f, 8.4f, 8.9f}, {4.7f, 5.8f, 6.7f, 7.3f, 7.7f, 8.1f, 8.7f},
      {4.0f, 5.0f, 5.9f, 6.6f, 7.1f, 7.5f, 8.2f}, {3.6f, 4.6f, 5.5f, 6.2f, 6.8f, 7.2f, 7.9f}};
  // The wind columns count from 1 and the rows from 0, hence c - 1 into the plain arrays; column 0
  // stays as Clear leaves it.
  for (size_t c = 1; c <= 7; ++c) {
    p.BeatAngle[c] = beatAngle[c - 1];
    p.GybeAngle[c] = gybeAngle[c - 1];
    p.TackTime[c] = tack[c - 1];
    for (size_t r = 0; r < 10; ++r) p.Velocity[r][c] = rows[r][c - 1];
  }
}

// A GRIB wind over 590..640 x 2990..3040 minutes: from 350 degrees in the west veering to 010
// in the east, 10 knots in the south freshening to 14 in the north.
void FillGRIB(TCube2D& cube) {
  // Eleven nodes span ten gaps of 5 minutes, 590 to 640; the data area is therefore built with n -
  // 1.
  constexpr int32_t n = 11;
  constexpr float lon0 = 590.0f, lat0 = 2990.0f, d = 5.0f;
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridAnchor(lon0, lat0);
  cube.SetGridDim(d, d);
  cube.SetGridCount(n, n);
  cube.SetDataArea(lon0, lat0, lon0 + d * (n - 1), lat0 + d * (n - 1));
  cube.SetVektorArea(0, cube.GetDataArea());
  cube.AddPositionIndices(n, n, -1);
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x) {
      // Positions are appended row by row, and the indices here and in the vector loops count on
      // that order: node x 3, y 2 is 3 + 2 * 11 = 25. Swapping the loops would tie nodes to the
      // wrong vectors.
      cube.AddPosition(0, TMinutes{lon0 + d * x, lat0 + d * y}, false);
      cube.SetPositionIndices(x, y, x + y * n);
    }
  // Both hours get the same vectors, so the wind changes over the chart but not with time. They
  // enclose the start at 12 and reach as far as the six-hour limit in SailOneTack.
  for (const double hour : {11.0, 18.0}) {
    const int32_t f = cube.AddField(0, At(hour));
    cube.AddVektors(0, f, n * n);
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x) {
        // The direction runs on past 360 instead of wrapping: x = 5 gives 360 degrees and x = 10
        // gives 370, which is 010. The speed in the middle row is 10 + 4 * 5 / 10 = 12.
        const TPolar v{10.0 + 4.0 * y / (n - 1), (350.0 + 20.0 * x / (n - 1)) * RadPerDeg<double>};
        // The polar and the Cartesian form are stored separately, so both must be set from the
        // same vector.
        cube.SetVektorP(0, f, x + y * n, v);
        cube.SetVektorC(0, f, x + y * n, TMathTools::PolarToCartesian(v));
      }
  }
}

// Three coach boats around the course, one wind record a minute.
void FillCoachBoats(TDataFactory& data, TPackageCoachBoat& package) {
  TListCoachBoat& boats = data.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"10000000001", "10000000002", "10000000003"},
                                       {"A", "B", "C"});
  const TMinutes where[] = {{605, 3005}, {625, 3005}, {615, 3030}};
  const float speed[] = {11, 13, 12};
  const float from[] = {355, 10, 0};
  for (int32_t b = 0; b < 3; ++b) {
    // Both ends count: 361 records a boat, from 11:00 to 17:00, an hour before the start to five
    // hours after it. The time range is taken after the loops, when the records are in place.
    for (int m = 0; m <= 6 * 60; ++m) {
      TMeasuredWind w;
      // Gives the same numbers as the identity strings the boats were loaded with.
      w.Owner = 10000000001ULL + static_cast<uint64_t>(b);
      w.DateTime = At(11.0 + m / 60.0);
      w.Position = where[b];
      w.Speed = speed[b];
      w.Dir = from[b];
      boats.Items(b).ListMeasuredWind.push_back(w);
    }
  }
  package.GetCoachBoatsTimeRangeWind(data);
}

// Everything one routing case needs, built anew for each case. The later members are handed raw
// pointers or references to the earlier ones, so the order of building matters.
struct TBench {
  std::string Documents;
  std::unique_ptr<TToolFactory> Tools;
  std::unique_ptr<TDataFactory> Data;
  std::unique_ptr<TPackagePolars> Polars;
  std::unique_ptr<TPackageCoachBoat> CoachBoat;
  std::unique_ptr<TDynamicRouting> Engine;

  explicit TBench(int source) {
    // A writable array, because mkdtemp puts the folder's real name over the X's.
    char pattern[] = "/tmp/gyb-routing-XXXXXX";
    Documents = mkdtemp(pattern);
    // Set before the factories are built, so that a documents folder looked up during their
    // construction is already the temporary one.
    setenv("XDG_DOCUMENTS_DIR", Documents.c_str(), 1);
    Tools = std::make_unique<TToolFactory>(nullptr, nullptr);
    Tools->FormTools->UnlockUI();
    Data = std::make_unique<TDataFactory>(0);
    Polars = std::make_unique<TPackagePolars>(Tools.get());
    CoachBoat = std::make_unique<TPackageCoachBoat>(*Tools);
    Engine =
        std::make_unique<TDynamicRouting>(Tools.get(), Polars.get(), CoachBoat.get(), Data.get());
    TInterfaceRouting& routing = Data->InterfaceRouting;
    FillPolars(routing.ListPolarsORC.Items(0));
    routing.IndexBoat = 0;
    routing.TimeZone = 0;
    routing.IndexWind[0] = source;
    routing.TrueWind[0] = TPolar{12.0, 0.0};
    if (source == kGRIB) FillGRIB(*routing.GRIBWindDataCube[0]);
    if (source == kCoachBoats) FillCoachBoats(*Data, *CoachBoat);
  }
  // Takes the objects down in reverse order of building, users before what they point to. The
  // resets are explicit because members are otherwise destroyed after this body, when the folder
  // would already be gone.
  ~TBench() {
    Engine.reset();
    CoachBoat.reset();
    Polars.reset();
    Data.reset();
    Tools.reset();
    std::filesystem::remove_all(Documents);
  }
};

// A leg due north, straight into a wind from about north, hence a beat. A minute of latitude is a
// sea mile, so 3 sea miles runs from latitude 3000 to 3003 minutes.
TCourseLeg Leg(double nm) {
  TCourseLeg leg;
  leg.TrackStart = kStart;
  leg.TrackFinish = TMinutes{kStart.Lon, kStart.Lat + static_cast<float>(nm)};
  leg.TrackStartBogen = TMathTools::MinutesToBogen(leg.TrackStart);
  leg.TrackFinishBogen = TMathTools::MinutesToBogen(leg.TrackFinish);
  leg.TrackAngle = TMathTools::AngleOfMinutesAsDeg(leg.TrackStart, leg.TrackFinish);
  leg.TrackDistance =
      static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(leg.TrackStart, leg.TrackFinish));
  return leg;
}

// ----- Brute force -------------------------------------------------------------------------------

constexpr double kDt = 1.0 / 3600.0;  // one second

// The sign of Miss tells on which side of the second board the finish lies; BruteForce looks for
// the tack time at which it changes.
struct TSailed {
  double Hours = std::numeric_limits<double>::infinity();
  double Miss = 0.0;  // signed distance of the finish from the second board, sea miles
};

// Close-hauled on `side` for `first` hours, tack, then close-hauled on the other side until the
// finish is passed abeam.
TSailed SailOneTack(TBench& b, const TCourseLeg& leg, int32_t side, double first) {
  TInterfaceRouting& routing = b.Data->InterfaceRouting;
  TBogen p = leg.TrackStartBogen;
  double t = 0.0;
  // Sails dt hours from p with the wind found at that place and time, so the course bends as the
  // wind shifts. Speed in knots times hours gives sea miles. The wind is returned for the tack
  // time.
  const auto step = [&](int32_t tack, double dt) {
    const TCartesian wind = b.Engine->GetWind(p, routing, At(kStartHour), static_cast<float>(t));
    const TPolar wow = TRoutingMath::GetWindOnWater(wind, {});
    const TPolars& polars = TPackagePolars::GetPolarsRouting(tack, routing);
    const double angle = TRoutingMath::GetAngleBoatWindOnWater(TLegKind::Beat, tack, wow, routing);
    const double speed = TPackagePolars::GetBeatSpeed(wow, polars);
    p = TMathTools::GetOrtWegOrt(p, TPolar{speed * dt, wow.Winkel + angle});
    t += dt;
    return wow;
  };
  while (t + kDt <= first) step(side, kDt);
  // The rest of less than a second puts the tack exactly at `first`, so that Miss follows small
  // changes of it and can be bisected. With `first` at 0 the loop above does not run, and this
  // step of no length just fetches the wind.
  TPolar wow = step(side, first - t);
  // The tack costs time by the polars of the new side, while the boat stays where it is.
  t += TPackagePolars::GetTackTime(wow, TPackagePolars::GetPolarsRouting(-side, routing));
  const double limit = 6.0;  // hours
  double previous = static_cast<double>(TMathTools::DistanceOfBogenAsSm(p, leg.TrackFinishBogen));
  TBogen before = p;
  while (t < limit) {
    before = p;
    step(-side, kDt);
    const double now =
        static_cast<double>(TMathTools::DistanceOfBogenAsSm(p, leg.TrackFinishBogen));
    // The first step that takes the boat farther from the finish ends the board; the closest point
    // is then near `before`.
    if (now > previous) break;
    previous = now;
  }
  // Closest approach on the last step: the foot of the finish on the segment before..p.
  const double ax = static_cast<double>(before.xRad) * std::cos(static_cast<double>(before.yRad));
  const double ay = static_cast<double>(before.yRad);
  const double bx = static_cast<double>(p.xRad) * std::cos(static_cast<double>(before.yRad));
  const double by = static_cast<double>(p.yRad);
  const double fx =
      static_cast<double>(leg.TrackFinishBogen.xRad) * std::cos(static_cast<double>(before.yRad));
  const double fy = static_cast<double>(leg.TrackFinishBogen.yRad);
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // Not clamped to 0..1: when the finish came abeam just before `before`, u is negative and the
  // time below is carried back accordingly.
  const double u = len2 > 0 ? ((fx - ax) * dx + (fy - ay) * dy) / len2 : 0.0;
  TSailed sailed;
  // t already includes the last step, so that step is taken off and its share u added: u = 0.25
  // gives t less 0.75 seconds.
  sailed.Hours = t - kDt + u * kDt;
  // The cross product over the segment's length is the distance in radians; pi radians are 10800
  // minutes of arc, which makes it sea miles.
  sailed.Miss =
      (dx * (fy - ay) - dy * (fx - ax)) / std::sqrt(len2) * 10800.0 / 3.14159265358979323846;
  return sailed;
}

// Scans the length of the first board from 0 to `estimate` in 120 slices, on either side first. An
// estimate of 0.3 hours makes slices of 9 seconds. Infinity comes back when no course meets the
// finish.
double BruteForce(TBench& b, const TCourseLeg& leg, double estimate) {
  double best = std::numeric_limits<double>::infinity();
  constexpr int kScan = 120;
  for (const int32_t side : {TackPort, TackStarboard}) {
    double t0 = 0.0;
    TSailed s0 = SailOneTack(b, leg, side, t0);
    for (int i = 1; i <= kScan; ++i) {
      const double t1 = estimate * i / kScan;
      const TSailed s1 = SailOneTack(b, leg, side, t1);
      // The finish changed sides within this slice, so a board length between its ends may hit it.
      // In the bisection lo keeps the sign of the slice's start and hi the other one.
      if ((s0.Miss < 0) != (s1.Miss < 0)) {
        double lo = t0, hi = t1;
        TSailed slo = s0;
        for (int k = 0; k < 40; ++k) {
          const double mid = (lo + hi) / 2;
          const TSailed sm = SailOneTack(b, leg, side, mid);
          if ((sm.Miss < 0) == (slo.Miss < 0)) {
            lo = mid;
            slo = sm;
          } else {
            hi = mid;
          }
        }
        const TSailed hit = SailOneTack(b, leg, side, (lo + hi) / 2);
        // The sign can also flip by a jump, without a course through the finish. The bisection
        // then closes in on the jump and the miss stays large; such a course is dropped here.
        if (std::fabs(hit.Miss) < 0.003) best = std::min(best, hit.Hours);
      }
      t0 = t1;
      s0 = s1;
    }
  }
  return best;
}

// Linux gives ru_maxrss in kilobytes. It is the peak of the whole process and does not fall again,
// so a case shows at least what earlier cases in the same run reached.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_DynamicRoutingBeat(benchmark::State& state) {
  const int source = static_cast<int>(state.range(0));
  const double nm = static_cast<double>(state.range(1));
  TBench b(source);
  TInterfaceRouting& routing = b.Data->InterfaceRouting;
  const TCourseLeg leg = Leg(nm);
  TRoutingLeg result;
  result.StartTimeGMT = At(kStartHour);
  bool valid = false;
  for (auto _ : state) {
    routing.ErrorMessage.clear();
    // The steps build on one another in `result`: the laylines first, the grid if they were found,
    // the best course if the grid left a valid result. A failure skips the rest and is reported
    // after the loop.
    valid = b.Engine->GetFinishInLaylines(TLegKind::Beat, leg, result, nullptr, routing);
    if (valid)
      b.Engine->GetDynamicGrid(TLegKind::Beat, leg, result, b.Data->InterfaceMap, nullptr, routing);
    valid = valid && result.Valid;
    if (valid) b.Engine->GetBestCourse(leg, result, routing);
  }
  if (!valid) {
    state.SkipWithError(("not routed: " + routing.ErrorMessage).c_str());
    return;
  }
  const TDynamicGrid& grid = b.Engine->DynamicGrid;
  const double lines = grid.IndexLine;
  state.counters["lines"] = lines;
  // The sum 1 + 2 + ... + lines, for a grid that grows by one point a line: 40 lines make 820
  // points.
  state.counters["points"] = lines * (lines + 1) / 2;
  state.counters["step_s"] = grid.TimeDefault * 3600.0;
  state.counters["routed_h"] = result.TimeBestCourse;
  // Read before the brute-force search, so that the search has no part in the figure.
  state.counters["peak_MB"] = PeakMegabytes();
  // Runs outside the timed loop. Half as much again as the routed time leaves room for first
  // boards longer than the routed course itself.
  const double optimum = BruteForce(b, leg, 1.5 * result.TimeBestCourse);
  state.counters["optimum_h"] = optimum;
  // Positive when the routed course is slower than the best one-tack course: 0.505 hours against
  // 0.5 is 1 percent.
  state.counters["gap_pct"] = 100.0 * (result.TimeBestCourse - optimum) / optimum;
}

}  // namespace

// Nine cases, each wind source with each distance, routed once apiece.
BENCHMARK(BM_DynamicRoutingBeat)
    ->ArgNames({"source", "nm"})
    ->ArgsProduct({{kUniform, kGRIB, kCoachBoats}, {1, 3, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
