/*
 * Exercises a grid that grows by one isochrone at a time, each holding its points in two lists,
 * one per tack. Isochrones and points are both numbered from 1, and IndexLine names the current
 * isochrone. Every point stores the number and tack of its predecessor on the isochrone before, so
 * a course is read backwards from the final point.
 */
#include "data/CTIsochronicGrid.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/Exceptions.h"

namespace {

constexpr int32_t kPort = -1;
constexpr int32_t kStarboard = 1;

TEST(CTIsochronicGrid, ANewGridIsEmptyWithAThreePointWakeTriangle) {
  const TIsochronicGrid grid;
  EXPECT_EQ(grid.GetCountIsochrones(), 0);
  EXPECT_EQ(grid.WakeTriangle, TPolygon(3, TPointF{0, 0}));
  EXPECT_EQ(grid.StartPoint.IndexStripe, -1);
  // With no isochrone there is nothing to refer to, so both getters raise an error instead of
  // returning null.
  EXPECT_THROW(grid.GetLastIsochrone(), EListError);
  EXPECT_THROW(grid.GetIsochrone(), EListError);
}

TEST(CTIsochronicGrid, AddMakesTheNewIsochroneCurrent) {
  TIsochronicGrid grid;
  TIsochrone& first = grid.Add();
  TIsochrone& second = grid.Add();
  EXPECT_EQ(grid.IndexLine, 2);
  EXPECT_EQ(&grid.GetIsochrone(), &second);
  // The reference taken before the second Add must still name the stored object, so growing the
  // grid may not move its isochrones.
  EXPECT_EQ(&grid.GetIsochroneIndexed(1), &first);
  // Starting at the largest float lets any real distance compare as smaller.
  EXPECT_EQ(second.BestDistanceToFinish, std::numeric_limits<float>::max());
  EXPECT_EQ(second.BestDistanceToStart, 0.0f);
  grid.DelFinalIsochrone();
  EXPECT_EQ(grid.IndexLine, 1);
  EXPECT_EQ(grid.GetCountIsochrones(), 1);
  EXPECT_EQ(&grid.GetLastIsochrone(), &first);
}

TEST(CTIsochronicGrid, DelFinalIsochroneOnAnEmptyGridChangesNothing) {
  TIsochronicGrid grid;
  grid.DelFinalIsochrone();
  EXPECT_EQ(grid.IndexLine, 0);
  EXPECT_EQ(grid.GetCountIsochrones(), 0);
}

struct TTackCase {
  int32_t Tack;
  bool Accepted;
};

const TTackCase kTackCases[] = {
    {kPort, true}, {kStarboard, true}, {0, false}, {2, false}, {-2, false}};

TEST(CTIsochronicGrid, PointsGoToTheListOfTheirTack) {
  for (const auto& c : kTackCases) {
    SCOPED_TRACE(c.Tack);
    TIsochronicGrid grid;
    TIsochrone& isochrone = grid.Add();
    TIsochronePoint* point = isochrone.AddPoint(c.Tack);
    EXPECT_EQ(point != nullptr, c.Accepted);
    EXPECT_EQ(isochrone.GetCountPoints(c.Tack), c.Accepted ? 1 : 0);
    EXPECT_EQ(isochrone.PointsBb.Count() + isochrone.PointsStb.Count(), c.Accepted ? 1 : 0);
    // For an unknown tack both sides are null: the lookup returns nullptr without raising, and the
    // deletion below does nothing. A known tack with a bad number raises instead.
    EXPECT_EQ(isochrone.GetPointIndexed(c.Tack, 1), point);
    isochrone.DelPointIndexed(c.Tack, 1);
    EXPECT_EQ(isochrone.GetCountPoints(c.Tack), 0);
  }
}

TEST(CTIsochronicGrid, PointNumbersCountFromOne) {
  TIsochronicGrid grid;
  TIsochrone& isochrone = grid.Add();
  // VMG serves as a label here, so that each point can be recognised after the list changes.
  for (int i = 0; i < 3; ++i) isochrone.AddPoint(kStarboard)->VMG = static_cast<float>(i + 1);
  EXPECT_EQ(isochrone.GetPointIndexed(kStarboard, 1)->VMG, 1.0f);
  EXPECT_EQ(isochrone.GetPointIndexed(kStarboard, 3)->VMG, 3.0f);
  EXPECT_THROW(isochrone.GetPointIndexed(kStarboard, 0), EListError);
  EXPECT_THROW(isochrone.GetPointIndexed(kStarboard, 4), EListError);
  EXPECT_THROW(isochrone.GetPointIndexed(kPort, 1), EListError);
  // Later points move up: after number 2 goes, the point labelled 3 answers to number 2, and
  // number 3 no longer exists.
  isochrone.DelPointIndexed(kStarboard, 2);
  EXPECT_EQ(isochrone.GetPointIndexed(kStarboard, 2)->VMG, 3.0f);
  EXPECT_THROW(isochrone.DelPointIndexed(kStarboard, 3), EListError);
}

TEST(CTIsochronicGrid, WalkBackFromTheFinalPointThroughThePredecessors) {
  TIsochronicGrid grid;
  TIsochronePoint* start = grid.Add().AddPoint(kPort);
  start->DistanceToStart = 0.0f;
  TIsochrone& second = grid.Add();
  // A filler point, so that the wanted predecessor has number 2 and a mix-up with number 1 would
  // show.
  second.AddPoint(kStarboard);
  TIsochronePoint* middle = second.AddPoint(kStarboard);
  middle->IndexBefore = 1;
  middle->TackSideBefore = kPort;
  TIsochronePoint* final = grid.Add().AddPoint(kPort);
  final->IndexBefore = 2;
  final->TackSideBefore = kStarboard;
  // The final point is found from these two values on isochrone 3, so they must be set before
  // GetFinalPoint is called.
  grid.IndexBest = 1;
  grid.TackBest = kPort;
  EXPECT_EQ(grid.GetFinalPoint(), final);
  // The walk goes from isochrone 3 to point 2 on starboard of isochrone 2, then to point 1 on port
  // of isochrone 1.
  const TIsochronePoint* before =
      grid.GetIsochronePoint(2, final->IndexBefore, final->TackSideBefore);
  EXPECT_EQ(before, middle);
  EXPECT_EQ(grid.GetIsochronePoint(1, before->IndexBefore, before->TackSideBefore), start);
  EXPECT_THROW(grid.GetIsochronePoint(4, 1, kPort), EListError);
}

TEST(CTIsochronicGrid, ClearResetsOnlyItsFields) {
  TIsochronePoint point;
  EXPECT_EQ(point.IndexStripe, -1);
  point.Bound = true;
  point.InWater = true;
  point.IndexStripe = 4;
  point.Position = TBogen{0.1L, 0.2L};
  point.Wind = TCartesian{3, 4};
  point.Current = TCartesian{1, 1};
  point.VMG = 5.0f;
  point.TackSide = kStarboard;
  point.Clear();
  EXPECT_FALSE(point.Bound);
  EXPECT_FALSE(point.InWater);
  EXPECT_EQ(point.IndexStripe, -1);
  EXPECT_EQ(point.Position.xRad, 0.0L);
  EXPECT_EQ(point.Wind.X, 0.0f);
  EXPECT_EQ(point.Current.Y, 0.0f);
  // VMG and the tack survive Clear, so a reused point needs them set again.
  EXPECT_EQ(point.VMG, 5.0f);
  EXPECT_EQ(point.TackSide, kStarboard);
}

}  // namespace
