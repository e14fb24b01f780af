// Isochrone routing of reaches: a uniform and a cross-current reach against the polar speed and
// the velocity triangle, the pruning and tie rules, a finish behind a wall of land, short legs,
// the fans of a polar without a reaching range, and the same route on every run.
#include "routing/CTIsochronicRouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/CTMapToolsProjection.h"
#include "core/CTConstants.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

struct TIsochroneRig : TRig {
  TIsochronicRouting Engine{&Tools, &Polars, &CoachBoat, &Data};
  TRoutingLeg Result;

  TIsochroneRig() { Result.StartTimeGMT = At(12, 0); }
  bool Route(const TCourseLeg& leg, const TMapToolsProjection* chart = nullptr) {
    Engine.GetIsochronicGrid(leg, Result, Data.InterfaceMap, chart, Routing);
    if (!Result.Valid) return false;
    Engine.GetBestCourse(leg, Result, Routing);
    return true;
  }
};

// A beam reach east with the wind from north, about one sea mile.
const TCourseLeg kIsochroneReach = Leg({600, 3000}, {601.5f, 3000});

/// A point of the isochrone at a distance to the finish, `along` sea miles down the leg and
/// `across` to its right.
TIsochronePoint& AddPoint(TIsochrone& isochrone, int32_t tackSide, float distanceToFinish,
                          double along = 0.5, double across = 0.0) {
  TIsochronePoint& point = *isochrone.AddPoint(tackSide);
  const double course = kIsochroneReach.TrackAngle * kRad;
  const TBogen onLine =
      TMathTools::GetOrtWegOrt(kIsochroneReach.TrackStartBogen, TPolar{along, course});
  point.Position = TMathTools::GetOrtWegOrt(onLine, TPolar{across, course + kPi / 2.0});
  point.DistanceToFinish = distanceToFinish;
  point.TackSide = tackSide;
  return point;
}

std::vector<float> Distances(const TIsochrone& isochrone, int32_t tackSide) {
  std::vector<float> out;
  for (int32_t n = 1; n <= isochrone.GetCountPoints(tackSide); ++n) {
    out.push_back(isochrone.GetPointIndexed(tackSide, n)->DistanceToFinish);
  }
  return out;
}

}  // namespace

TEST(CTIsochronicRouting, UniformReachTakesTheDistanceOverThePolarSpeed) {
  TIsochroneRig r;
  ASSERT_TRUE(r.Route(kIsochroneReach)) << r.Routing.ErrorMessage;
  const double speed = r.PolarSpeed(TPolar{12.0, 0.0}, 180.0 - kIsochroneReach.TrackAngle);
  const double expected = kIsochroneReach.TrackDistance / MetersPerSeaMile / speed;
  EXPECT_NEAR(r.Result.TimeBestCourse, expected, expected * 0.01);
  EXPECT_EQ(r.Routing.ErrorMessage, "");
  // From the start to the finish, keyed by the time since the start.
  const TBestCourse& course = r.Result.BestCourse;
  ASSERT_EQ(course.size(), static_cast<size_t>(r.Engine.IsochronicGrid.Count() + 2));
  EXPECT_EQ(course.front().Position, kIsochroneReach.TrackStart);
  EXPECT_EQ(course.back().Position, kIsochroneReach.TrackFinish);
  EXPECT_EQ(course.front().SailingTime, 0.0f);
  EXPECT_FLOAT_EQ(course.back().SailingTime, r.Result.TimeBestCourse);
  for (size_t i = 1; i < course.size(); ++i) {
    ASSERT_GT(course[i].SailingTime, course[i - 1].SailingTime);
  }
  // The store is handed to the tool factory for drawing.
  EXPECT_EQ(r.Tools.IsochronicGrid, &r.Engine.IsochronicGrid);
}

TEST(CTIsochronicRouting, CrossCurrentReachMatchesTheVelocityTriangle) {
  TIsochroneRig r;
  r.SetCurrent(1.5, 30.0);
  ASSERT_TRUE(r.Route(kIsochroneReach)) << r.Routing.ErrorMessage;
  const double along =
      r.SpeedAlongByTriangle(Vec(12.0, 0.0), Vec(1.5, 30.0), kIsochroneReach.TrackAngle * kRad);
  const double expected = kIsochroneReach.TrackDistance / MetersPerSeaMile / along;
  EXPECT_NEAR(r.Result.TimeBestCourse, expected, expected * 0.01);
}

TEST(CTIsochronicRouting, EveryIsochroneKeepsItsBestPointAfterPruning) {
  TIsochroneRig r;
  r.SetCurrent(1.5, 30.0);
  ASSERT_TRUE(r.Route(kIsochroneReach)) << r.Routing.ErrorMessage;
  const TIsochronicGrid& grid = r.Engine.IsochronicGrid;
  ASSERT_GE(grid.Count(), 2);
  for (int32_t line = 1; line <= grid.Count(); ++line) {
    const TIsochrone& isochrone = grid.GetIsochroneIndexed(line);
    const TIsochronePoint* best =
        isochrone.GetPointIndexed(isochrone.BestTack, isochrone.BestIndex);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->DistanceToFinish, isochrone.BestDistanceToFinish) << line;
    for (const int32_t tack : {TackPort, TackStarboard}) {
      for (const float d : Distances(isochrone, tack)) EXPECT_GE(d, best->DistanceToFinish) << line;
    }
    EXPECT_LE(isochrone.GetCountPoints(TackPort) + isochrone.GetCountPoints(TackStarboard),
              r.Engine.MaxIsochronePoints + r.Engine.MaxCountStripes);
  }
}

TEST(CTIsochronicRouting, SameInputsSameRoute) {
  TIsochroneRig a, b;
  a.SetCurrent(1.5, 30.0);
  b.SetCurrent(1.5, 30.0);
  ASSERT_TRUE(a.Route(kIsochroneReach));
  ASSERT_TRUE(b.Route(kIsochroneReach));
  EXPECT_EQ(a.Result.BestCourse, b.Result.BestCourse);
  EXPECT_EQ(a.Result.TimeBestCourse, b.Result.TimeBestCourse);
}

TEST(CTIsochronicRouting, BestPointTies) {
  TIsochrone isochrone;
  AddPoint(isochrone, TackStarboard, 0.5f);
  AddPoint(isochrone, TackPort, 0.7f);
  AddPoint(isochrone, TackPort, 0.5f);
  AddPoint(isochrone, TackPort, 0.5f);
  ASSERT_TRUE(TIsochronicRouting::GetBestPointInIsochrone(isochrone));
  EXPECT_EQ(isochrone.BestTack, TackPort);  // port first, then the lower number
  EXPECT_EQ(isochrone.BestIndex, 2);
  EXPECT_EQ(isochrone.BestDistanceToFinish, 0.5f);
  TIsochrone empty;
  EXPECT_FALSE(TIsochronicRouting::GetBestPointInIsochrone(empty));

  TIsochroneRig r;
  TIsochronicGrid& grid = r.Engine.IsochronicGrid;
  TIsochrone& last = grid.Add();
  AddPoint(last, TackPort, 1.0f).TimeToFinish = std::numeric_limits<float>::max();  // cannot
  AddPoint(last, TackStarboard, 1.0f).TimeToFinish = 0.2f;
  AddPoint(last, TackPort, 1.0f).TimeToFinish = 0.2f;
  ASSERT_TRUE(r.Engine.GetBestIndex());
  EXPECT_EQ(grid.TackBest, TackPort);
  EXPECT_EQ(grid.IndexBest, 2);
  last.GetPointIndexed(TackPort, 2)->TimeToFinish = std::numeric_limits<float>::max();
  last.GetPointIndexed(TackStarboard, 1)->TimeToFinish = std::numeric_limits<float>::max();
  EXPECT_FALSE(r.Engine.GetBestIndex());  // no point can reach the finish
}

TEST(CTIsochronicRouting, StripePruningKeepsTheNearestPerStripe) {
  TIsochroneRig r;
  r.Engine.GetStripes(r.Engine.MaxCountStripes, kIsochroneReach);
  ASSERT_EQ(r.Engine.IsochronicGrid.Stripes.size(), 101u);
  // The stripe of a position is the first that holds it, wherever across and along the band.
  const TListPolygon& stripes = r.Engine.IsochronicGrid.Stripes;
  for (double along = -0.1; along < 1.3; along += 0.13) {
    for (double across = -0.7; across < 0.7; across += 0.0037) {
      TIsochrone probe;
      const TBogen p = AddPoint(probe, TackPort, 0.0f, along, across).Position;
      const TMinutes at = TMathTools::BogenToMinutes(p);
      int32_t scan = -1;
      for (int32_t i = 0; i < 100 && scan < 0; ++i) {
        if (TMathTools::GetInPolygon(at, stripes[static_cast<size_t>(i)])) scan = i;
      }
      ASSERT_EQ(r.Engine.GetStripe(p), scan) << along << " " << across;
    }
  }
  // Two stripes: on the course line and 0.3 sea miles to its right (stripes are 0.012 wide).
  TIsochrone isochrone;
  for (const float d : {0.3f, 0.1f, 0.2f, 0.4f}) AddPoint(isochrone, TackPort, d, 0.5, 0.001);
  for (const float d : {0.35f, 0.15f, 0.25f}) AddPoint(isochrone, TackStarboard, d, 0.5, 0.3);
  // Within the limit nothing is deleted, but every point gets its stripe.
  EXPECT_EQ(r.Engine.BoundByStripes(7, isochrone), 2);
  EXPECT_EQ(isochrone.GetCountPoints(TackPort) + isochrone.GetCountPoints(TackStarboard), 7);
  const int32_t middle = isochrone.GetPointIndexed(TackPort, 1)->IndexStripe;
  EXPECT_EQ(middle, r.Engine.MaxCountStripes / 2);
  EXPECT_GT(isochrone.GetPointIndexed(TackStarboard, 1)->IndexStripe, middle);
  // Over the limit: 4 div 2 stripes, the two nearest the finish in each.
  EXPECT_EQ(r.Engine.BoundByStripes(4, isochrone), 2);
  EXPECT_EQ(Distances(isochrone, TackPort), (std::vector<float>{0.1f, 0.2f}));
  EXPECT_EQ(Distances(isochrone, TackStarboard), (std::vector<float>{0.15f, 0.25f}));
}

TEST(CTIsochronicRouting, DistanceAndWakePruning) {
  TIsochrone isochrone;
  for (const float d : {0.3f, 0.5f, 0.4f}) AddPoint(isochrone, TackPort, d);
  AddPoint(isochrone, TackStarboard, 0.41f);
  TIsochronicRouting::BoundByDistance(isochrone, 0.4f);
  EXPECT_EQ(Distances(isochrone, TackPort), (std::vector<float>{0.3f, 0.4f}));
  EXPECT_TRUE(Distances(isochrone, TackStarboard).empty());

  // The wake: behind the best point (heading east along the leg) within 55 degrees of astern.
  TIsochroneRig r;
  TIsochrone wake;
  TIsochronePoint& best = AddPoint(wake, TackPort, 0.4f, 0.5, 0.0);
  best.SailingVektor = TPolar{0.05, kIsochroneReach.TrackAngle * kRad};
  AddPoint(wake, TackPort, 0.45f, 0.45, 0.0);  // astern: pruned
  AddPoint(wake, TackStarboard, 0.43f, 0.45, 0.02);  // astern, a little to the side: pruned
  AddPoint(wake, TackStarboard, 0.42f, 0.5, 0.05);  // abeam: kept
  AddPoint(wake, TackPort, 0.35f, 0.55, 0.0);  // ahead: kept
  ASSERT_TRUE(TIsochronicRouting::GetBestPointInIsochrone(wake));
  ASSERT_EQ(wake.BestIndex, 3);
  wake.BestIndex = 1;  // the wake is laid behind the point given as best
  r.Engine.BoundByWake(wake);
  EXPECT_EQ(Distances(wake, TackPort), (std::vector<float>{0.4f, 0.35f}));
  EXPECT_EQ(Distances(wake, TackStarboard), (std::vector<float>{0.42f}));
}

// The isochrones cannot pass the wall: "Error: Grid exceeds limits", as for a finish behind land
// whatever the line limit.
TEST(CTIsochronicRouting, AFinishBehindAWallOfLandIsInvalid) {
  TIsochroneRig r;
  TMapToolsProjection chart;
  TTiles tile = WaterTile({590, 2990}, {610, 3010});
  // A wall across the whole band, halfway down the leg.
  tile.InversInWaterLines = {
      {{600.7f, 2998}, {600.7f, 3002}, {600.8f, 3002}, {600.8f, 2998}, {600.7f, 2998}}};
  chart.ListTiles = {tile};
  chart.InvalidateTiles();
  EXPECT_FALSE(r.Route(kIsochroneReach, &chart));
  EXPECT_EQ(r.Routing.ErrorMessage, "Error: Grid exceeds limits");
}

TEST(CTIsochronicRouting, FailureMessages) {
  {
    TIsochroneRig r;
    EXPECT_FALSE(r.Route(Leg({600, 3000}, {600.02f, 3000})));  // about 24 m
    EXPECT_EQ(r.Routing.ErrorMessage, "Leg distance short");
  }
  {
    TIsochroneRig r;
    for (auto& row : r.Routing.ListPolarsORC.Items(0).Velocity) {
      for (float& speed : row) speed = 1.0f;
    }
    EXPECT_FALSE(r.Route(kIsochroneReach));
    EXPECT_EQ(r.Routing.ErrorMessage, "Error: Invalid boat speed");
  }
  {
    TIsochroneRig r;
    r.SetCurrent(6.9, 270.0);  // against the course: about half a knot made good
    EXPECT_FALSE(r.Route(kIsochroneReach));
    EXPECT_EQ(r.Routing.ErrorMessage, "Error: Low VMG");
  }
}

TEST(CTIsochronicRouting, APolarWithoutReachingRangeFansOnePoint) {
  TIsochroneRig r;
  TPolars& polars = r.Routing.ListPolarsORC.Items(0);
  for (float& angle : polars.BeatAngle) angle = 90.0f;
  for (float& angle : polars.GybeAngle) angle = 90.0f;
  r.Route(kIsochroneReach);
  ASSERT_GE(r.Engine.IsochronicGrid.Count(), 1) << r.Routing.ErrorMessage;
  const TIsochrone& first = r.Engine.IsochronicGrid.GetIsochroneIndexed(1);
  // Port heads west, behind the start and out of the band.
  EXPECT_EQ(first.GetCountPoints(TackPort), 0);
  EXPECT_EQ(first.GetCountPoints(TackStarboard), 1);
  EXPECT_TRUE(r.Result.Valid) << r.Routing.ErrorMessage;
}

TEST(CTObjListSingle, SortsThroughThePermutation) {
  TObjListSingle list;
  list.Add(3.0f, 30, TackPort);
  list.Add(1.0f, 10, TackStarboard);
  list.Add(3.0f, 31, TackStarboard);
  list.Add(2.0f, 20, TackPort);
  list.Sort();
  EXPECT_EQ(list.GetIndex(0), 1);
  EXPECT_EQ(list.GetValue(1), 2.0f);
  EXPECT_EQ(list.GetValueIndex(2), 30);  // equal values keep their order of adding
  EXPECT_EQ(list.GetValueIndex(3), 31);
  EXPECT_EQ(list.GetTackSide(3), TackStarboard);
  EXPECT_EQ(list.GetIndex(4), 0);  // beyond the list
  EXPECT_EQ(list.GetIndex(-1), 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}
