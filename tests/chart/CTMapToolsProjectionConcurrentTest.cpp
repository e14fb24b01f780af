#include "chart/CTMapToolsProjection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// The routing and job threads ask at once on a chart whose tiles were just loaded: the first
// questions build the index, and every thread gets the answers of the rule.
TEST(CTMapToolsProjectionConcurrent, ThreadsAskingAtOnceShareOneIndex) {
  TMapToolsProjection chart;
  TTiles tile;
  tile.P1 = {0, 0};
  tile.P2 = {100, 100};
  tile.InWaterLines = {{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}};
  TPolygon island;  // a 40-corner ring of radius 20 around (50, 50): many corners, so indexed
  for (int k = 0; k < 40; ++k) {
    const double angle = 2 * 3.141592653589793 * k / 40;
    island.push_back({static_cast<float>(50 + 20 * std::cos(angle)),
                      static_cast<float>(50 + 20 * std::sin(angle))});
  }
  island.push_back(island.front());
  tile.InversInWaterLines = {island};
  chart.ListTiles = {tile};
  chart.InvalidateTiles();

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&chart, &wrong] {
      // The ring lies between 19.94 (its edges' nearest approach) and 20 from the centre.
      for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i % 100) + 0.5f;
        const double fromCentre = std::hypot(x - 50.0, 0.5);
        if (fromCentre > 19.9 && fromCentre < 20.1) continue;
        if (chart.GetInWater(TMinutes{x, 50.5f}) != (fromCentre > 20)) ++wrong;
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
