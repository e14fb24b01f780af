// Regridding a field without a grid (scattered positions) onto a chart grid: every node weighs
// every source position, nearest first. The shared-out computation must give bit for bit what
// the plain rule gives node by node.
#include "data/CTCubeTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "tests/data/CTCubeTestFixtures.h"

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A scattered source over 600'..606' E, 3000'..3004' N with two fields of random vectors; some
// positions sit exactly on nodes of the target grid below, and two pairs mirror each other
// about a node, so distances of zero and equal distances both occur.
void MakeScatteredSource(TCube2D& cube, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> lon(600.0f, 606.0f), lat(3000.0f, 3004.0f);
  std::uniform_real_distribution<float> speed(0.0f, 20.0f), angle(0.0f, 6.28f);
  cube.SetGridType(TCube2D::kGridNone);
  cube.SetDataArea(600.0f, 3000.0f, 606.0f, 3004.0f);
  cube.SetVektorArea(0, cube.GetDataArea());
  std::vector<TMinutes> positions = {
      {600.0f, 3000.0f}, {603.0f, 3002.0f}, {602.5f, 3001.0f}, {603.5f, 3001.0f}};
  while (positions.size() < 400) positions.push_back({lon(random), lat(random)});
  for (const TMinutes& p : positions) cube.AddPosition(0, p, false);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t field = cube.AddField(0, 46091.0 + f / 24.0);
    cube.AddVektors(0, field, static_cast<int32_t>(positions.size()));
    for (int32_t p = 0; p < static_cast<int32_t>(positions.size()); ++p) {
      const TPolar v{speed(random), angle(random)};
      cube.SetVektorP(0, field, p, v);
      cube.SetVektorC(0, field, p, TMathTools::PolarToCartesian(v));
    }
  }
}

TEST(CTCubeToolsRegrid, ScatteredSourcesGiveExactlyThePlainRule) {
  const TCubeTools tools;
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    TCube2D source, target;
    MakeScatteredSource(source, seed);
    cubetest::MakeGrid(target, 61, 41, 600.0f, 3000.0f, 0.1f);  // nodes every 0.1'
    tools.IntpCubeAtGrid(nullptr, source, target);

    int mismatches = 0;
    for (int32_t p = 0; p < target.GetPositionCount(0); ++p) {
      TNeighbours neighbours;
      ASSERT_TRUE(tools.GetNearestPointsNoGrid(source, 0, target.GetPositionB(0, p), neighbours));
      for (int32_t f = 0; f < 2; ++f) {
        const TCartesian plain =
            tools.IntpVektorC_IDW(neighbours, source, 0, f, TCubeTools::InterpolationPower);
        const TCartesian got = target.GetVektorC(0, f, p);
        if (!SameBits(got.X, plain.X) || !SameBits(got.Y, plain.Y)) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
