// The chart's in-water test as the routing calls it: one tile with a coastline of 10,000
// vertices and positions spread over the tile.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "chart/CTMapToolsProjection.h"

// A ragged island-like water outline of count vertices around the tile's centre.
static TPolygon RaggedOutline(int count) {
  TPolygon polygon;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> radius(35, 49);
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * std::numbers::pi * i / count;
    const float r = radius(random);
    polygon.push_back({static_cast<float>(50 + r * std::cos(angle)),
                       static_cast<float>(50 + r * std::sin(angle))});
  }
  polygon.push_back(polygon.front());
  return polygon;
}

static void BM_GetInWater(benchmark::State& state) {
  TMapToolsProjection chart;
  TTiles tile;
  tile.P1 = {0, 0};
  tile.P2 = {100, 100};
  tile.InWaterLines = {RaggedOutline(10000)};
  chart.ListTiles = {tile};
  std::mt19937 random(9);
  std::uniform_real_distribution<float> coordinate(0, 100);
  std::vector<TMinutes> positions(4096);
  for (auto& p : positions) p = {coordinate(random), coordinate(random)};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chart.GetInWater(positions[i++ & 4095]));
}
BENCHMARK(BM_GetInWater)->Iterations(1000000)->Unit(benchmark::kNanosecond);
