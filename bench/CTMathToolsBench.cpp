// The navigation formulas of the routing's inner loops: distance, dead reckoning and the
// point-in-polygon test against boundaries of realistic sizes; and the long-double sine and
// cosine they use beside the standard library's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core/CTMathTools.h"
#include "core/CTTrigonometry.h"

// Positions of a racing area about 10 sea miles across at 54 degrees north, in radians.
static std::vector<TBogen> RacingAreaPositions(std::size_t count) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> lon(0.1800, 0.1830), lat(0.9420, 0.9450);
  std::vector<TBogen> positions(count);
  for (auto& p : positions) p = {lon(random), lat(random)};
  return positions;
}

static void BM_DistanceOfBogenAsRad(benchmark::State& state) {
  const auto positions = RacingAreaPositions(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        TMathTools::DistanceOfBogenAsRad(positions[i & 1023], positions[(i + 1) & 1023]));
    ++i;
  }
}
BENCHMARK(BM_DistanceOfBogenAsRad);

static void BM_GetOrtWegOrt(benchmark::State& state) {
  const auto positions = RacingAreaPositions(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    const TPolar way{0.05L + 0.001L * (i & 63), 0.1L * (i & 63)};
    benchmark::DoNotOptimize(TMathTools::GetOrtWegOrt(positions[i & 1023], way));
    ++i;
  }
}
BENCHMARK(BM_GetOrtWegOrt);

// A closed, star-shaped boundary with the given number of corners (first point repeated),
// in minutes of arc, and test points around it.
static void BM_GetInPolygon(benchmark::State& state) {
  const auto corners = static_cast<int>(state.range(0));
  std::mt19937 random(9);
  std::uniform_real_distribution<float> radius(3.0f, 5.0f), spread(-6.0f, 6.0f);
  TPolygon boundary;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    const float r = radius(random);
    boundary.push_back({static_cast<float>(600.0 + r * std::sin(angle)),
                        static_cast<float>(3240.0 + r * std::cos(angle))});
  }
  boundary.push_back(boundary.front());
  std::vector<TMinutes> points(1024);
  for (auto& p : points) p = {600.0f + spread(random), 3240.0f + spread(random)};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TMathTools::GetInPolygon(points[i & 1023], boundary));
    ++i;
  }
}
BENCHMARK(BM_GetInPolygon)->Arg(10)->Arg(100)->Arg(1000);

// Courses and latitudes: angles spread over 0..2pi, most of them beyond pi/4.
static std::vector<long double> TrigAngles() {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
  std::vector<long double> angles(1024);
  for (auto& a : angles) a = angle(random);
  return angles;
}

static void BM_SinStd(benchmark::State& state) {
  const auto angles = TrigAngles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::sin(angles[i++ & 1023]));
}
BENCHMARK(BM_SinStd);

static void BM_SinTrigonometry(benchmark::State& state) {
  const auto angles = TrigAngles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TTrigonometry::Sin(angles[i++ & 1023]));
}
BENCHMARK(BM_SinTrigonometry);

static void BM_SinCosStd(benchmark::State& state) {
  const auto angles = TrigAngles();
  std::size_t i = 0;
  for (auto _ : state) {
    const long double a = angles[i++ & 1023];
    benchmark::DoNotOptimize(std::sin(a));
    benchmark::DoNotOptimize(std::cos(a));
  }
}
BENCHMARK(BM_SinCosStd);

static void BM_SinCosTrigonometry(benchmark::State& state) {
  const auto angles = TrigAngles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TTrigonometry::SinCos(angles[i++ & 1023]));
}
BENCHMARK(BM_SinCosTrigonometry);
