// The dynamic grid: lattice navigation, the nearest point to the course line, the finish test,
// and the search for the cell that holds the finish (both kinds of cell, the first point of a
// line included) with the best last point of its inner line.
#include "routing/CTDynamicGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/CTMathTools.h"

namespace {

constexpr double kStep = 1e-4;  // radians between lattice lines, about 0.34 sea miles
constexpr double kLat0 = 0.9;
constexpr double kLon0 = 0.1;

// A regular lattice growing north: point p of line n lies (p - (n + 1) / 2) steps east of the
// axis; every point in water, reached from its left predecessor.
void Build(TDynamicGrid& grid, int32_t lines) {
  grid.Reset();
  grid.StartPointBogen = TBogen{kLon0, kLat0};
  grid.FinishPointBogen = TBogen{kLon0, kLat0 + 100 * kStep};
  for (int32_t n = 1; n <= lines; ++n) {
    grid.AddLine();
    for (int32_t p = 1; p <= n; ++p) {
      TGridPoint point;
      point.SetPosition(TBogen{kLon0 + (p - (n + 1) / 2.0) * kStep, kLat0 + (n - 1) * kStep});
      point.InWater = true;
      point.BeforeLeftExists = n > 1;
      grid.SetPoint(n, p, point);
    }
  }
}

TBogen Centroid(TDynamicGrid& g, std::initializer_list<std::pair<int32_t, int32_t>> corners) {
  long double x = 0, y = 0;
  for (const auto& [n, p] : corners) {
    x += g.GetPointIndexed(n, p).Lon;
    y += g.GetPointIndexed(n, p).Lat;
  }
  return TBogen{x / 3, y / 3};
}

}  // namespace

TEST(CTDynamicGrid, LatticeNavigation) {
  TDynamicGrid grid;
  grid.Reset();
  grid.AddLine();
  EXPECT_EQ(grid.GetIndexLine(), 1);
  EXPECT_EQ(grid.GetGridLine(1)->ListGridPoint.size(), 1u);
  grid.AddLine();
  EXPECT_EQ(grid.GetIndexLine(), 2);
  EXPECT_EQ(grid.GetGridLine(2)->ListGridPoint.size(), 2u);
  EXPECT_EQ(grid.GetGridLine(3), nullptr);
  for (int i = 0; i < 3; ++i) grid.AddLine();
  EXPECT_EQ(&grid.GetPointIndexed(3, 7), &grid.GetPointIndexed(3, 3));
  grid.SetIndexPointFirst();
  EXPECT_FALSE(grid.GetIsInnerPoint());
  EXPECT_EQ(&grid.GetPointBeforeLeft(), &grid.GetPointIndexed(4, 1));
  EXPECT_EQ(&grid.GetPointBeforeRight(), &grid.GetPointIndexed(4, 1));
  grid.SetIndexPointLast();
  EXPECT_EQ(&grid.GetPointBeforeLeft(), &grid.GetPointIndexed(4, 4));
  EXPECT_EQ(&grid.GetPointBeforeRight(), &grid.GetPointIndexed(4, 4));
  grid.SetIndexPointBeforeLast();
  grid.SetIndexPointBefore();
  EXPECT_EQ(grid.IndexPoint, 3);
  EXPECT_EQ(&grid.GetPointBeforeLeft(), &grid.GetPointIndexed(4, 2));
  EXPECT_EQ(&grid.GetPointBeforeRight(), &grid.GetPointIndexed(4, 3));
  EXPECT_EQ(&grid.GetPoint(), &grid.GetPointIndexed(5, 3));
  // A reset grid reuses its lines: a point the engine takes comes cleared, whatever the last
  // leg left in it.
  TGridPoint& used = grid.TakePoint(2, 1);
  used.InWater = true;
  used.BeforeLeftExists = true;
  used.TimeFromLeft = 1.0f;
  used.SetPosition(TBogen{0.1, 0.9});
  grid.Reset();
  grid.AddLine();
  grid.AddLine();
  const TGridPoint& taken = grid.TakePoint(2, 1);
  EXPECT_EQ(&taken, &used);
  EXPECT_FALSE(taken.InWater);
  EXPECT_FALSE(taken.BeforeLeftExists);
  EXPECT_EQ(taken.TimeFromLeft, 0.0f);
  EXPECT_EQ(taken.Position(), (TBogen{0.0, 0.0}));
  EXPECT_EQ(grid.GetCountLines(), 2);
}

TEST(CTDynamicGrid, NearestToCourseAndFinish) {
  TDynamicGrid grid;
  Build(grid, 6);
  EXPECT_FALSE(grid.GetIsFinish(6));
  grid.FinishPointBogen = TBogen{kLon0, kLat0 + 2.5 * kStep};
  for (int32_t n = 1; n <= 6; ++n) {
    grid.IndexLine = n;
    grid.SetNearestToCourseLine();
  }
  // Line 4 (points at -1.5, -0.5, 0.5, 1.5 steps): equal distances, the lower index stays.
  EXPECT_EQ(grid.GetGridLine(4)->NearestToCourse, grid.GetPointIndexed(4, 2).Position());
  EXPECT_EQ(grid.GetGridLine(5)->NearestToCourse, grid.GetPointIndexed(5, 3).Position());
  grid.IndexLine = 6;
  EXPECT_TRUE(grid.GetIsFinish(2));  // line 5 is 4 steps out, the finish 2.5
  EXPECT_FALSE(grid.GetIsFinish(4));  // line 3 is 2 steps out
  // A line without a sailable point keeps the previous line's position.
  const TBogen before = grid.GetGridLine(6)->NearestToCourse;
  for (TGridPoint& p : grid.GetGridLine(6)->ListGridPoint) p.InWater = false;
  grid.SetNearestToCourseLine();
  EXPECT_EQ(grid.GetGridLine(6)->NearestToCourse, before);
  grid.AddLine();
  EXPECT_EQ(grid.GetGridLine(7)->NearestToCourse, grid.GetGridLine(6)->NearestToCourse);
}

// The nearest point is the first of least distance (hypot) however close the distances come:
// points a few units of the last bit apart around the course line, on a slanted course, with
// some off the water, and a line whose first point is no number, which no later one replaces.
TEST(CTDynamicGrid, NearestToCourseIsTheFirstOfLeastDistance) {
  struct TCase {
    const char* Name;
    bool NoNumberFirst;
  };
  for (const TCase& c : {TCase{"near ties", false}, TCase{"no number first", true}}) {
    SCOPED_TRACE(c.Name);
    TDynamicGrid grid;
    Build(grid, 1);
    grid.FinishPointBogen = TBogen{kLon0 + 30 * kStep, kLat0 + 100 * kStep};
    const int32_t n = 61;
    while (grid.GetCountLines() < n) grid.AddLine();
    TBogen expected{};
    long double best = 0.0L;
    bool found = false;
    for (int32_t p = 1; p <= n; ++p) {
      TGridPoint point;
      // Mirror pairs about the course line, each nudged by a few ulps.
      const double across = std::nextafter((p % 7 - 3) * kStep, 1.0) + (p % 3) * 1e-19;
      point.SetPosition(TBogen{kLon0 + 18 * kStep + across, kLat0 + 60 * kStep});
      if (c.NoNumberFirst && p == 1) point.SetPosition(TBogen{NAN, kLat0});
      point.InWater = p % 5 != 0;
      grid.SetPoint(n, p, point);
      if (!point.InWater) continue;
      const long double d = TMathTools::GetAbstandPunktGerade(
          point.Position(), grid.StartPointBogen, grid.FinishPointBogen);
      if (found && !(d < best)) continue;
      best = d;
      found = true;
      expected = point.Position();
    }
    grid.IndexLine = n;
    grid.SetNearestToCourseLine();
    const TBogen got = grid.GetGridLine(n)->NearestToCourse;
    EXPECT_EQ(std::memcmp(&got.xRad, &expected.xRad, 10), 0);
    EXPECT_EQ(std::memcmp(&got.yRad, &expected.yRad, 10), 0);
  }
}

TEST(CTDynamicGrid, BothKindsOfCellAndTheBestPoint) {
  struct TCase {
    int32_t L, P;  // the cell's outer line and point
    bool Lower;
  };
  // P = 1 of a lower cell has no point P - 1 on the inner line: the candidates stay on it.
  const TCase cases[] = {{3, 1, true}, {5, 2, true}, {5, 4, true}, {4, 2, false}, {5, 4, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << "," << c.P << (c.Lower ? " lower" : " upper"));
    TDynamicGrid grid;
    Build(grid, 6);
    grid.FinishPointBogen = c.Lower
                                ? Centroid(grid, {{c.L, c.P}, {c.L, c.P + 1}, {c.L - 1, c.P}})
                                : Centroid(grid, {{c.L, c.P}, {c.L - 1, c.P - 1}, {c.L - 1, c.P}});
    ASSERT_TRUE(grid.GetBestToFinishPoint());
    EXPECT_EQ(grid.IndexBestLine, c.L - 1);
    // The best point is the candidate with the largest angle, found apart.
    int32_t expected = -1;
    float bestAngle = -1.0f;
    const int32_t inner = c.L - 1;
    for (int32_t k : {c.P - 1, c.P, c.P + 1}) {
      if (!c.Lower && k == c.P + 1) continue;
      k = std::clamp(k, 1, inner);
      const TGridPoint& pt = grid.GetPointIndexed(inner, k);
      const TGridPoint& before = grid.GetPointIndexed(inner - 1, std::max(k - 1, 1));
      const float angle =
          TMathTools::CourseChangeAsRad(grid.FinishPointBogen, pt.Position(), before.Position());
      if (angle > bestAngle) {
        bestAngle = angle;
        expected = k;
      }
    }
    EXPECT_EQ(grid.IndexBestPoint, expected);
  }
}

TEST(CTDynamicGrid, TiesAndFinishOutsideEveryCell) {
  TDynamicGrid grid;
  Build(grid, 6);
  grid.FinishPointBogen = Centroid(grid, {{5, 3}, {5, 4}, {4, 3}});
  // No predecessor anywhere: every angle is 0 and the lowest candidate stays.
  for (int32_t n = 1; n <= 6; ++n)
    for (int32_t p = 1; p <= n; ++p) grid.GetPointIndexed(n, p).BeforeLeftExists = false;
  ASSERT_TRUE(grid.GetBestToFinishPoint());
  EXPECT_EQ(grid.IndexBestLine, 4);
  EXPECT_EQ(grid.IndexBestPoint, 2);
  // Behind land: the cells around the finish are not sailable.
  for (const auto& [n, p] : {std::pair{5, 3}, {5, 4}, {4, 3}})
    grid.GetPointIndexed(n, p).InWater = false;
  EXPECT_FALSE(grid.GetBestToFinishPoint());
  EXPECT_EQ(grid.IndexBestLine, -1);
  EXPECT_EQ(grid.IndexBestPoint, -1);
  // The strip between lines 1 and 2 is not searched.
  Build(grid, 2);
  grid.FinishPointBogen = Centroid(grid, {{1, 1}, {2, 1}, {2, 2}});
  EXPECT_FALSE(grid.GetBestToFinishPoint());
}
