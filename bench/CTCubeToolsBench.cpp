// The field work of the player and the routing: one player tick interpolating every active
// field in time, single look-ups in space and time, and regridding scattered data onto the
// chart grid.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <numbers>
#include <random>

#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"

constexpr double kPi = std::numbers::pi;
constexpr int32_t kGridX = 200, kGridY = 100;  // 20,000 chart-grid nodes
constexpr int32_t kHourlyFields = 13;  // a day's GRIB file or a tidal atlas

static TDateTime At(double hours) { return 46091.0 + hours / 24.0; }

// A chart grid of 20,000 nodes 0.05 minutes apart (about 90 m) with hourly fields of turning
// vectors.
static void MakeChartGrid(TCube2D& cube, bool withFields) {
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridAnchor(600, 3200);
  cube.SetGridDim(0.05f, 0.05f);
  cube.SetGridCount(kGridX, kGridY);
  cube.SetDataArea(600, 3200, 600 + 0.05f * (kGridX - 1), 3200 + 0.05f * (kGridY - 1));
  cube.SetVektorArea(0, cube.GetDataArea());
  cube.AddPositions(0, kGridX * kGridY);
  for (int32_t y = 0; y < kGridY; ++y)
    for (int32_t x = 0; x < kGridX; ++x)
      cube.SetPosition(0, x + y * kGridX, TMinutes{600 + 0.05f * x, 3200 + 0.05f * y});
  if (!withFields) return;
  for (int32_t f = 0; f < kHourlyFields; ++f) {
    cube.AddField(0, At(8 + f));
    cube.AddVektors(0, f, kGridX * kGridY);
    for (int32_t p = 0; p < kGridX * kGridY; ++p) {
      const TPolar polar{1.0L + 0.001L * (p % 97), (f * 0.4L + p * 1e-4L)};
      cube.SetVektorP(0, f, p, polar);
      cube.SetVektorC(0, f, p, TMathTools::PolarToCartesian(polar));
    }
  }
  cube.IsActive = true;
}

// The work of one player tick for four boats: two active fields each (a wind and a current).
static void BM_IntpCubeAtTime_Tick8x20000(benchmark::State& state) {
  std::array<std::unique_ptr<TCube2D>, 8> cubes;
  for (auto& cube : cubes) {
    cube = std::make_unique<TCube2D>();
    MakeChartGrid(*cube, true);
  }
  const TCubeTools tools;
  double seconds = 0.0;
  for (auto _ : state) {
    seconds += 1.0;
    for (auto& cube : cubes)
      tools.IntpCubeAtTime(nullptr, cube.get(), At(10.25 + seconds / 3600.0));
  }
  state.counters["positions"] = 8.0 * kGridX * kGridY;
}
BENCHMARK(BM_IntpCubeAtTime_Tick8x20000)->Unit(benchmark::kMillisecond);

// One value in space and time, as the routing and the strip charts ask for it.
static void BM_IntpAtTimeAtPos(benchmark::State& state) {
  TCube2D cube;
  MakeChartGrid(cube, true);
  const TCubeTools tools;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> lon(600.0f, 609.9f), lat(3200.0f, 3204.9f);
  std::vector<TBogen> positions(1024);
  for (auto& p : positions) p = TMathTools::MinutesToBogen(TMinutes{lon(random), lat(random)});
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tools.IntpAtTimeAtPos(At(10.5), 0, positions[i & 1023], &cube));
    ++i;
  }
}
BENCHMARK(BM_IntpAtTimeAtPos);

// Measured or synthetic data at 2,000 scattered points, to be regridded onto the 20,000-node
// grid.
static void MakeScatteredSource(TCube2D& source) {
  source.SetGridType(TCube2D::kGridNone);
  source.SetDataArea(600, 3200, 600 + 0.05f * (kGridX - 1), 3200 + 0.05f * (kGridY - 1));
  source.SetVektorArea(0, source.GetDataArea());
  std::mt19937 random(7);
  std::uniform_real_distribution<float> lon(600.0f, 609.95f), lat(3200.0f, 3204.95f);
  for (int32_t i = 0; i < 2000; ++i)
    source.AddPosition(0, TMinutes{lon(random), lat(random)}, false);
  for (int32_t f = 0; f < 2; ++f) {
    source.AddField(0, At(10 + f));
    source.AddVektors(0, f, 2000);
    source.SetField(0, f, TPolar{2.0L, f * kPi / 2});
  }
}

// The rule the regridding keeps, node after node on one thread: every source distance by the
// general great-circle formula, sorted, weighed. This is what the regridding cost before.
static void BM_IntpCubeAtGrid_2000To20000_PlainRule(benchmark::State& state) {
  TCube2D source, target;
  MakeScatteredSource(source);
  MakeChartGrid(target, false);
  const TCubeTools tools;
  for (auto _ : state) {
    for (int32_t p = 0; p < target.GetPositionCount(0); ++p) {
      TNeighbours neighbours;
      tools.GetNearestPointsNoGrid(source, 0, target.GetPositionB(0, p), neighbours);
      for (int32_t f = 0; f < 2; ++f) {
        benchmark::DoNotOptimize(
            tools.IntpVektorC_IDW(neighbours, source, 0, f, TCubeTools::InterpolationPower));
      }
    }
  }
}
BENCHMARK(BM_IntpCubeAtGrid_2000To20000_PlainRule)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_IntpCubeAtGrid_2000To20000(benchmark::State& state) {
  TCube2D source;
  MakeScatteredSource(source);
  const TCubeTools tools;
  for (auto _ : state) {
    state.PauseTiming();
    TCube2D target;
    MakeChartGrid(target, false);
    state.ResumeTiming();
    tools.IntpCubeAtGrid(nullptr, source, target);
  }
}
BENCHMARK(BM_IntpCubeAtGrid_2000To20000)->Unit(benchmark::kMillisecond)->Iterations(2);
