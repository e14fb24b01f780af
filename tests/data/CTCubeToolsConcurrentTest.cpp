#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>

#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "tests/data/CTCubeTestFixtures.h"

namespace {

constexpr double kPi = std::numbers::pi;

TDateTime At(int hour, int minute) { return 46091.0 + (hour * 60 + minute) / 1440.0; }

// n x n nodes, 1 knot towards east at 10:00 and towards north at 11:00 everywhere.
void MakeField(TCube2D& cube, int32_t n) {
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridAnchor(600, 3000);
  cube.SetGridDim(0.1f, 0.1f);
  cube.SetGridCount(n, n);
  cube.SetDataArea(600, 3000, 600 + 0.1f * (n - 1), 3000 + 0.1f * (n - 1));
  cube.SetVektorArea(0, cube.GetDataArea());
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x)
      cube.AddPosition(0, TMinutes{600 + 0.1f * x, 3000 + 0.1f * y}, false);
  for (const auto& [hour, degrees] : {std::pair{10, 90.0}, std::pair{11, 0.0}}) {
    const int32_t f = cube.AddField(0, At(hour, 0));
    cube.AddVektors(0, f, n * n);
    cube.SetField(0, f, TPolar{1.0L, degrees * kPi / 180.0});
  }
  cube.IsActive = true;
}

// What a reader may see at the shown time: nothing yet, the 10:00 or the 11:00 vector; a mix of
// two would mean a half-written cube.
bool IsWhole(const TCartesian& c) {
  const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
  return (near(c.X, 0) && near(c.Y, 0)) || (near(c.X, 1) && near(c.Y, 0)) ||
         (near(c.X, 0) && near(c.Y, 1));
}

TEST(CTCubeToolsConcurrent, ReadersNeverMeetAHalfInterpolatedCube) {
  const TCubeTools tools;  // one instance shared by every thread, as the tool factory's
  TCube2D cube;
  MakeField(cube, 60);
  std::atomic<bool> done{false};
  std::thread player([&] {
    for (int i = 0; i < 60; ++i) tools.IntpCubeAtTime(nullptr, &cube, At(i % 2 ? 11 : 10, 0));
    done = true;
  });
  int reads = 0, mixed = 0;
  const TMinutes cell{602.05f, 3002.05f};
  while (!done.load()) {
    mixed += !IsWhole(tools.IntpVektorCAtPos(&cube, cell));
    const TCartesian half = tools.IntpVektor(At(10, 30), TMathTools::MinutesToBogen(cell), &cube);
    mixed += std::abs(half.X - std::sqrt(0.5f)) > 1e-4f;
    ++reads;
  }
  player.join();
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}

TEST(CTCubeToolsConcurrent, CopyingIntoAFieldWhileItIsRead) {
  const TCubeTools tools;
  TCube2D loaded, shown;
  MakeField(loaded, 30);
  MakeField(shown, 30);
  std::atomic<bool> done{false};
  std::thread job([&] {
    for (int i = 0; i < 40; ++i) {
      tools.AssignTo(loaded, shown);
      tools.IntpCubeAtTime(nullptr, &shown, At(10, 30));
    }
    done = true;
  });
  int bad = 0;
  while (!done.load()) {
    const int32_t count = shown.GetPositionCount(0);
    bad += count != 900;
    const TCartesian c =
        tools.IntpVektor(At(11, 0), TMathTools::MinutesToBogen({601, 3001}), &shown);
    bad += std::abs(c.Y - 1.0f) > 1e-4f;
  }
  job.join();
  EXPECT_EQ(bad, 0);
}

// 200 scattered positions over 600'..603' E, 3000'..3002' N, one field.
void MakeScatteredSource(TCube2D& cube) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> lon(600.0f, 603.0f), lat(3000.0f, 3002.0f);
  cube.SetGridType(TCube2D::kGridNone);
  cube.SetDataArea(600.0f, 3000.0f, 603.0f, 3002.0f);
  cube.SetVektorArea(0, cube.GetDataArea());
  for (int32_t i = 0; i < 200; ++i) cube.AddPosition(0, TMinutes{lon(random), lat(random)}, false);
  const int32_t field = cube.AddField(0, 46091.0);
  cube.AddVektors(0, field, 200);
  for (int32_t p = 0; p < 200; ++p) cube.SetVektorC(0, field, p, {1.0f + p % 7, 2.0f});
}

// The regridding shares its nodes out over the task pool while other threads read the source
// and the target: nothing races, and the result is the one a lone regridding gives.
TEST(CTCubeToolsConcurrent, ReadersBesideASharedOutRegriddingSeeNoRace) {
  const TCubeTools tools;
  TCube2D source, target, alone;
  MakeScatteredSource(source);
  cubetest::MakeGrid(target, 31, 21, 600.0f, 3000.0f, 0.1f);
  cubetest::MakeGrid(alone, 31, 21, 600.0f, 3000.0f, 0.1f);
  tools.IntpCubeAtGrid(nullptr, source, alone);

  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done.load()) {
      TNeighbours neighbours;
      tools.GetNearestPointsNoGrid(source, 0, TMathTools::MinutesToBogen({601.0f, 3001.0f}),
                                   neighbours);
      (void)target.GetVektorC(0, 0, 100);
    }
  });
  tools.IntpCubeAtGrid(nullptr, source, target);
  done.store(true);
  reader.join();
  for (int32_t p = 0; p < target.GetPositionCount(0); ++p) {
    ASSERT_EQ(target.GetVektorC(0, 0, p), alone.GetVektorC(0, 0, p)) << p;
  }
}

}  // namespace
