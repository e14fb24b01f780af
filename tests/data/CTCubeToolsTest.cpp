#include "data/CTCubeTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/CTMathTools.h"
#include "data/CTListCoachBoat.h"
#include "platform/rtl/Exceptions.h"

#include "tests/data/CTCubeTestFixtures.h"

namespace {

using cubetest::Knots;
using cubetest::kPi;
using cubetest::MakeGrid;

constexpr double kRadPerArcMin = kPi / 10800.0;

// 2026-03-10 at hh:mm:ss; 46091 is that day's serial (python3:
// (datetime.date(2026,3,10) - datetime.date(1899,12,30)).days).
TDateTime At(int hour, int minute, int second = 0) {
  return 46091.0 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// One field per vector list, the field's vectors given per position.
void AddField(TCube2D& cube, TDateTime time, const std::vector<TPolar>& vectors) {
  const int32_t f = cube.AddField(0, time);
  cube.AddVektors(0, f, static_cast<int32_t>(vectors.size()));
  for (size_t p = 0; p < vectors.size(); ++p) {
    cube.SetVektorP(0, f, static_cast<int32_t>(p), vectors[p]);
    cube.SetVektorC(0, f, static_cast<int32_t>(p), TMathTools::PolarToCartesian(vectors[p]));
  }
}

TBogen Rad(float lon, float lat) { return TMathTools::MinutesToBogen(TMinutes{lon, lat}); }

// ----- Interpolation in time -----------------------------------------------------------------

// A field whose polar form is worked out from its cartesian one (a GRIB read's) blends at the
// shown time, for the whole cube and for one position, exactly as one that stores those polar
// vectors.
TEST(CTCubeTools, AWorkedOutPolarFormBlendsAsAStoredOne) {
  const TListCartesian early = {{3.0f, 4.0f}, {0.0f, -2.0f}, {-1.0f, 0.5f}};
  const TListCartesian late = {{1.0f, 1.0f}, {2.0f, -2.0f}, {0.0f, 3.0f}};
  const TCubeTools tools;
  TCube2D stored, worked;
  for (TCube2D* cube : {&stored, &worked}) {
    cube->AddPositions(0, TListMinutes{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    cube->SetIsActive(true);
    for (const auto& [hour, values] : {std::pair{10, early}, std::pair{11, late}}) {
      const int32_t f = cube->AddField(0, At(hour, 0));
      if (cube == &worked) {
        cube->SetVektors(0, f, values);
        continue;
      }
      TListPolar polars;
      for (const TCartesian& c : values) polars.push_back(TMathTools::CartesianToPolarFast(c));
      cube->SetVektors(0, f, values, polars);
    }
    tools.IntpCubeAtTime(nullptr, cube, At(10, 20));
  }
  for (int32_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(worked.GetIPolar(0, p), stored.GetIPolar(0, p));
    EXPECT_EQ(worked.GetICartesian(0, p), stored.GetICartesian(0, p));
    tools.IntpVektorAtTime(stored, 0, p, 0, 1, 20, 40);
    tools.IntpVektorAtTime(worked, 0, p, 0, 1, 20, 40);
    EXPECT_EQ(worked.GetIPolar(0, p), stored.GetIPolar(0, p));
    EXPECT_EQ(worked.GetICartesian(0, p), stored.GetICartesian(0, p));
  }
}

struct TTimeCase {
  int Hour, Minute, Second;
  int64_t ShiftMin;
  double X, Y;  // knots
};

// One position, 1 knot towards east at 10:00 and 1 knot towards north at 11:00.
TEST(CTCubeTools, CubeAtTimeBlendsDirectionAndSpeedApart) {
  const TTimeCase cases[] = {
      {10, 30, 0, 0, std::sqrt(0.5), std::sqrt(0.5)},  // 45 degrees, 1 knot
      {10, 0, 0, 0, 1, 0},
      {10, 59, 59, 0, 0, 1},  // 59 and 0 whole minutes: already the 11:00 vector
      {10, 30, 0, 30, 1, 0},  // the field is read 30 minutes earlier
      {11, 30, 0, 60, std::sqrt(0.5), std::sqrt(0.5)}};
  const TCubeTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Hour << ":" << c.Minute << ":" << c.Second << " shift " << c.ShiftMin);
    TCube2D cube;
    MakeGrid(cube, 1, 1, 600, 3000, 1);
    AddField(cube, At(10, 0), {Knots(1, 90)});
    AddField(cube, At(11, 0), {Knots(1, 0)});
    cube.IsActive = true;
    cube.SetTimeShift(c.ShiftMin);
    tools.IntpCubeAtTime(nullptr, &cube, At(c.Hour, c.Minute, c.Second));
    EXPECT_NEAR(cube.GetICartesian(0, 0).X, c.X, 1e-5);
    EXPECT_NEAR(cube.GetICartesian(0, 0).Y, c.Y, 1e-5);
    EXPECT_NEAR(static_cast<double>(cube.GetIPolar(0, 0).Betrag), 1.0, 1e-5);
  }
}

// 1 knot towards east at 10:00 and 3 knots towards north at 11:00: each field weighs by the time
// to the other one, alike in the whole cube at the shown time and at one position.
TEST(CTCubeTools, BothFormsWeighEachFieldByTheTimeToTheOther) {
  struct TCase {
    int Minute;
    double Speed, X, Y;  // knots
  };
  const TCase cases[] = {
      {0, 1.0, 1.0, 0.0}, {15, 1.5, 1.0606602, 1.0606602}, {45, 2.5, 0.2760788, 2.4847093}};
  const TCubeTools tools;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Minute);
    TCube2D cube;
    MakeGrid(cube, 2, 1, 600, 3000, 1);
    AddField(cube, At(10, 0), {Knots(1, 90), Knots(1, 90)});
    AddField(cube, At(11, 0), {Knots(3, 0), Knots(3, 0)});
    cube.IsActive = true;
    tools.IntpCubeAtTime(nullptr, &cube, At(10, c.Minute));
    EXPECT_NEAR(static_cast<double>(cube.GetIPolar(0, 0).Betrag), c.Speed, 1e-5);
    EXPECT_NEAR(cube.GetICartesian(0, 0).X, c.X, 1e-5);
    EXPECT_NEAR(cube.GetICartesian(0, 0).Y, c.Y, 1e-5);
    const TCartesian at = tools.IntpVektor(At(10, c.Minute), Rad(600.5f, 3000.0f), &cube);
    EXPECT_NEAR(at.X, c.X, 1e-5);
    EXPECT_NEAR(at.Y, c.Y, 1e-5);
  }
}

TEST(CTCubeTools, CubeAtTimeOutsideTheFieldsHoldsOrKeeps) {
  const TCubeTools tools;
  for (const bool extend : {false, true}) {
    SCOPED_TRACE(extend);
    TCube2D cube;
    MakeGrid(cube, 2, 1, 600, 3000, 1);
    AddField(cube, At(10, 0), {Knots(1, 90), Knots(2, 90)});
    AddField(cube, At(11, 0), {Knots(1, 0), Knots(2, 0)});
    cube.IsActive = true;
    cube.ExtendTime = extend;
    cube.SetICartesian(0, 0, TCartesian{5, 5});
    cube.SetICartesian(0, 1, TCartesian{5, 5});
    tools.IntpCubeAtTime(nullptr, &cube, At(9, 0));
    EXPECT_NEAR(cube.GetICartesian(0, 0).X, extend ? 1.0 : 5.0, 1e-6);
    EXPECT_NEAR(cube.GetICartesian(0, 1).X, extend ? 2.0 : 5.0, 1e-6);
    EXPECT_NEAR(cube.GetICartesian(0, 1).Y, extend ? 0.0 : 5.0, 1e-6);
  }
}

TEST(CTCubeTools, InactiveContainerKeepsItsVectors) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 1, 1, 600, 3000, 1);
  AddField(cube, At(10, 0), {Knots(1, 90)});
  AddField(cube, At(11, 0), {Knots(1, 0)});
  cube.SetICartesian(0, 0, TCartesian{3, 4});
  tools.IntpCubeAtTime(nullptr, &cube, At(10, 30));
  EXPECT_EQ(cube.GetICartesian(0, 0), (TCartesian{3, 4}));
  tools.IntpCubeAtTime(nullptr, nullptr, At(10, 30));  // no container: nothing
}

// A GRIB file of one forecast time shows at that time.
TEST(CTCubeTools, SingleTimeFieldShowsAtItsTime) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 1, 600, 3000, 1);
  AddField(cube, At(12, 0), {Knots(3, 90), Knots(4, 180)});
  cube.IsActive = true;
  tools.IntpCubeAtTime(nullptr, &cube, At(12, 0));
  EXPECT_NEAR(cube.GetICartesian(0, 0).X, 3.0, 1e-5);
  EXPECT_NEAR(cube.GetICartesian(0, 1).Y, -4.0, 1e-5);
  EXPECT_NEAR(tools.IntpAtTimeAtPos(At(12, 0), 0, Rad(600, 3000), &cube).X, 3.0, 1e-5);
}

// The tidal-atlas form: offset indices mapped to field numbers through the rotation.
TEST(CTCubeTools, IndexedAtlasReadsTheRotatedFields) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 1, 1, 600, 3000, 1);
  cube.SetTimePattern(60);
  cube.SetIsIndexed(true);
  cube.SetiOffset(3);
  cube.AddTimeFields(13);
  cube.AddFields(0, 13);
  for (int32_t f = 0; f < 13; ++f) {
    cube.AddVektors(0, f, 1);
    cube.SetVektorP(0, f, 0, Knots(f, 90));
    cube.SetVektorC(0, f, 0, TMathTools::PolarToCartesian(Knots(f, 90)));
  }
  for (int32_t k = 0; k < 13; ++k) cube.SetTimeField60Offset(k, At(6 + k, 0));
  cube.IsActive = true;
  tools.IntpCubeAtTime(nullptr, &cube, At(7, 0));  // offsets 0 and 1: fields 3 and 4, tie 4
  EXPECT_NEAR(cube.GetICartesian(0, 0).X, 4.0, 1e-5);
  tools.IntpCubeAtTime(nullptr, &cube, At(16, 30));  // offsets 10, 11: fields 0 and 1
  EXPECT_NEAR(cube.GetICartesian(0, 0).X, 0.5, 1e-5);
}

// ----- Searches and weighting ----------------------------------------------------------------

TEST(CTCubeTools, RegularGridEastEdgeUsesTheLastColumnTwice) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 3, 3, 600, 3000, 1);
  TNeighbours n;
  ASSERT_TRUE(tools.GetNearestPointsRegular(cube, 0, Rad(602, 3000.5f), n));
  EXPECT_EQ(n.ListI, (TListInteger{2, 5, 5, 2}));
  EXPECT_FALSE(tools.GetNearestPoints(cube, 0, Rad(603, 3000), n));  // outside the area
}

// Rows from north to south, as a GRIB file usually stores them: the anchor is the north-west
// node and the row spacing negative. A position in the southern cell gets that cell's corners.
TEST(CTCubeTools, RegularGridRunningSouthFindsTheCellAroundThePosition) {
  const TCubeTools tools;
  TCube2D cube;
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridAnchor(600, 3002);
  cube.SetGridDim(1, -1);
  cube.SetGridCount(3, 3);
  cube.SetDataArea(600, 3000, 602, 3002);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) cube.AddPosition(0, TMinutes{600.0f + x, 3002.0f - y}, false);
  TNeighbours n;
  ASSERT_TRUE(tools.GetNearestPointsRegular(cube, 0, Rad(600.5f, 3000.5f), n));
  EXPECT_EQ(n.ListI, (TListInteger{3, 6, 7, 4}));
  ASSERT_TRUE(tools.GetNearestPointsRegular(cube, 0, Rad(601.5f, 3001.5f), n));
  EXPECT_EQ(n.ListI, (TListInteger{1, 4, 5, 2}));
}

TEST(CTCubeTools, ContainerWithoutGridTypeFindsNothing) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 2, 600, 3000, 1, 0);
  TNeighbours n;
  EXPECT_FALSE(tools.GetNearestPoints(cube, 0, Rad(600.5f, 3000.5f), n));
}

// 10 sea-mile grid, east wind 1 knot on node (0, 0) and 5 knots elsewhere: a position on the
// node gets the node's own vector.
TEST(CTCubeTools, PositionOnANodeGetsTheNodesVector) {
  const TCubeTools tools;
  for (const float spacing : {10.0f, 0.05f}) {  // 10 sea miles and about 90 m (in latitude)
    SCOPED_TRACE(spacing);
    TCube2D cube;
    MakeGrid(cube, 2, 2, 600, 3000, spacing);
    AddField(cube, At(10, 0), {Knots(1, 90), Knots(5, 90), Knots(5, 90), Knots(5, 90)});
    TNeighbours n;
    ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(600, 3000), n));
    EXPECT_NEAR(tools.IntpVektorAtPos(n, cube, 0, 0).X, 1.0, 1e-6);
  }
}

// Nodes on the equator and the prime meridian have their true distance: at the centre of the
// cell all four weigh the same, so the value is the mean (1+2+3+4)/4 = 2.5.
TEST(CTCubeTools, NodesOnEquatorAndPrimeMeridianWeighByTheirDistance) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 2, 0, 0, 0.1f);
  AddField(cube, At(10, 0), {Knots(1, 90), Knots(2, 90), Knots(3, 90), Knots(4, 90)});
  TNeighbours n;
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(0.05f, 0.05f), n));
  EXPECT_NEAR(tools.IntpVektorAtPos(n, cube, 0, 0).X, 2.5, 1e-4);
}

// A field whose vector list is shorter than the positions: the missing neighbours drop out
// instead of pulling the value towards (0, 0).
TEST(CTCubeTools, NeighbourBeyondTheVectorListIsSkipped) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 2, 600, 3000, 1);
  AddField(cube, At(10, 0), {Knots(2, 90), Knots(2, 90)});  // nodes 2 and 3 have no vector
  TNeighbours n;
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(600.5f, 3000.5f), n));
  EXPECT_EQ(n.ListI.size(), 4u);
  EXPECT_NEAR(tools.IntpVektorAtPos(n, cube, 0, 0).X, 2.0, 1e-5);
}

TEST(CTCubeTools, MaskedCellWeighsItsValidCorners) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 3, 2, 600, 3000, 1, TCube2D::kGridRegularMask);
  AddField(cube, At(10, 0),
           {Knots(2, 90), Knots(9, 90), Knots(9, 90), Knots(4, 90), Knots(9, 90), Knots(9, 90)});
  cube.SetPositionIndices(1, 0, -1);
  cube.SetPositionIndices(1, 1, -1);
  cube.SetPositionIndices(2, 0, -1);
  cube.SetPositionIndices(2, 1, -1);
  TNeighbours n;
  // Cell (0,0)-(1,1): corners (0,0) and (0,1) remain, equally far from the position.
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(600.25f, 3000.5f), n));
  EXPECT_EQ(n.ListI, (TListInteger{0, 3}));
  EXPECT_NEAR(tools.IntpVektorAtPos(n, cube, 0, 0).X, 3.0, 1e-4);
  // Cell (1,0)-(2,1) has no corner left: the search holds, the value is (0, 0).
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(601.5f, 3000.5f), n));
  EXPECT_TRUE(n.ListI.empty());
  EXPECT_EQ(tools.IntpVektorAtPos(n, cube, 0, 0), TCartesian{});
}

TEST(CTCubeTools, ScatteredPointsWeighEveryPosition) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 3, 1, 600, 3000, 1, TCube2D::kGridNone);
  AddField(cube, At(10, 0), {Knots(3, 90), Knots(6, 90), Knots(9, 90)});
  TNeighbours n;
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(600.0f, 3000.0f), n));
  EXPECT_EQ(n.ListI.size(), 3u);
  EXPECT_EQ(n.ListI.front(), 0);  // nearest first
  ASSERT_TRUE(tools.GetNearestPoints(cube, 0, Rad(600.5f, 3000.0f), n));
  // Distances 0.5, 0.5 and 1.5 arc minutes of longitude (a common factor cos(50 deg)):
  // weights 4, 4, 4/9 -> (4*3 + 4*6 + 4/9*9) / (8 + 4/9) = 40 / 8.444.
  EXPECT_NEAR(tools.IntpVektorAtPos(n, cube, 0, 0).X, 40.0 / (8.0 + 4.0 / 9.0), 1e-3);
}

TEST(CTCubeTools, CoachBoatsWeighOnlyThoseActiveForTheUse) {
  const TCubeTools tools;
  TListCoachBoat boats;
  const double winds[] = {2, 8, 4, 100};
  const bool active[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    TCoachBoat& boat = boats.Add();
    boat.IsActive[1] = active[i];
    boat.Wind[1] = Knots(winds[i], 90);
    boat.Position[1] = TMinutes{600.0f + i, 3000.0f};
  }
  const TMinutes middle{601.0f, 3000.0f};  // 1 minute from boats 0 and 2
  EXPECT_NEAR(tools.IntpVektorCAtPos(1, boats, middle).X, 3.0, 1e-4);
  boats.Items(0).IsActive[1] = false;
  boats.Items(2).IsActive[1] = false;
  EXPECT_EQ(tools.IntpVektorCAtPos(1, boats, middle), TCartesian{});
}

TEST(CTCubeTools, ValueAtPositionOutsideEveryCube) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 2, 600, 3000, 1);
  AddField(cube, At(10, 0), {Knots(1, 0), Knots(1, 0), Knots(1, 0), Knots(1, 0)});
  const TMinutes outside{700, 3000};
  EXPECT_EQ(tools.IntpVektor(At(10, 0), TMathTools::MinutesToBogen(outside), &cube), TCartesian{});
  const TCartesian fault = tools.IntpVektorCAtPos(&cube, outside, Knots(2, 180));
  EXPECT_NEAR(fault.X, 0.0, 1e-6);
  EXPECT_NEAR(fault.Y, -2.0, 1e-6);
  EXPECT_NEAR(tools.IntpVektorCAtPos(nullptr, outside, Knots(2, 180)).Y, -2.0, 1e-6);
}

TEST(CTCubeTools, ValueAtTimeAndPosition) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 1, 600, 3000, 1);
  AddField(cube, At(10, 0), {Knots(1, 90), Knots(1, 90)});
  AddField(cube, At(11, 0), {Knots(1, 0), Knots(1, 0)});
  const TBogen inside = Rad(600.5f, 3000.0f);
  const TCartesian c = tools.IntpVektor(At(10, 30), inside, &cube);
  EXPECT_NEAR(c.X, std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(c.Y, std::sqrt(0.5), 1e-5);
  EXPECT_EQ(tools.IntpAtTimeAtPos(At(12, 0, 1), 0, inside, &cube), TCartesian{});
  const TPolar p = tools.IntpVektor(At(11, 0), TMinutes{600.5f, 3000.0f}, &cube);
  EXPECT_NEAR(static_cast<double>(p.Betrag), 1.0, 1e-5);
}

// A value is given only where the cube has data: not past its times, not outside its polygon
// and not in a cell of a masked grid whose nodes are all left out (where the weighting of no
// neighbour is (0, 0), which a routing or a strip took for a calm).
TEST(CTCubeTools, ValueAtIsNoneWhereTheCubeHasNoData) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 3, 2, 600, 3000, 1, TCube2D::kGridRegularMask);
  AddField(cube, At(10, 0), std::vector<TPolar>(6, Knots(2, 90)));
  cube.SetPositionIndices(2, 0, -1);
  cube.SetPositionIndices(2, 1, -1);
  cube.SetPositionIndices(1, 0, -1);
  cube.SetPositionIndices(1, 1, -1);
  struct TCase {
    const char* Name;
    TMinutes At;
    TDateTime Time;
    bool HasValue;
  };
  const TCase cases[] = {
      {"a cell with two nodes", {600.25f, 3000.5f}, At(10, 0), true},
      {"a cell without a node", {601.5f, 3000.5f}, At(10, 0), false},
      {"outside the polygon", {603.5f, 3000.5f}, At(10, 0), false},
      {"past the field", {600.25f, 3000.5f}, At(10, 1), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TCartesian> value =
        tools.ValueAt(c.Time, TMathTools::MinutesToBogen(c.At), &cube);
    EXPECT_EQ(value.has_value(), c.HasValue);
    if (value) {
      EXPECT_NEAR(value->X, 2.0, 1e-4);
    }
  }
}

TEST(CTCubeTools, MeasuredVectorListsUseTheFourNearest) {
  const TCubeTools tools;
  TListPVektor list;
  for (int i = 0; i < 6; ++i)
    list.push_back(TPVektor{TMinutes{600.0f + i, 3000.0f}, Knots(i < 4 ? 2 : 50, 90)});
  const TPolar p = tools.IntpVektorPAtPos(list, TMinutes{601.5f, 3000.0f});
  EXPECT_NEAR(static_cast<double>(p.Betrag), 2.0, 1e-5);  // entries 4 and 5 are not among them
}

// ----- Progress ------------------------------------------------------------------------------

TEST(CTCubeTools, RegistryFormInterpolatesWithoutAProgressBar) {
  TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 1, 1, 600, 3000, 1);
  AddField(cube, At(10, 0), {Knots(1, 90)});
  AddField(cube, At(11, 0), {Knots(1, 90)});
  cube.IsActive = true;
  const std::vector<TObject*> registry(3, nullptr);
  tools.IntpCubeAtTime(registry, 2, &cube, At(10, 30));
  EXPECT_NEAR(cube.GetICartesian(0, 0).X, 1.0, 1e-6);
  EXPECT_THROW(tools.IntpCubeAtTime(registry, 3, &cube, At(10, 30)), EListError);
  EXPECT_THROW(tools.IntpCubeAtTime(registry, -1, &cube, At(10, 30)), EListError);
}

TEST(CTCubeTools, RegistryEntryThatIsNoProgressBarIsATypeError) {
  TCubeTools tools;
  tools.SetProgressHandOver([](TProgressBar*) {},
                            [](TObject*) -> TProgressBar* { throw EInvalidCast("no bar"); });
  TCube2D cube;
  int dummy = 0;
  const std::vector<TObject*> registry{reinterpret_cast<TObject*>(&dummy)};
  EXPECT_THROW(tools.IntpCubeAtTime(registry, 0, &cube, At(10, 30)), EInvalidCast);
}

// Each step waits for the UI thread, so a large field reports about ten times per cube.
TEST(CTCubeTools, ProgressStepsAboutTenTimesPerCube) {
  TCubeTools tools;
  int steps = 0;
  int dummy = 0;
  auto* bar = reinterpret_cast<TProgressBar*>(&dummy);
  tools.SetProgressHandOver([&steps, bar](TProgressBar* b) { steps += b == bar; }, {});
  TCube2D cube;
  MakeGrid(cube, 200, 100, 600, 3000, 0.1f);
  std::vector<TPolar> vectors(20000, Knots(1, 90));
  AddField(cube, At(10, 0), vectors);
  AddField(cube, At(11, 0), vectors);
  cube.IsActive = true;
  tools.IntpCubeAtTime(bar, &cube, At(10, 30));
  EXPECT_EQ(steps, 10);  // step 2000: positions 0, 2000, ..., 18000
  tools.StepProgressBar(nullptr);
  EXPECT_EQ(steps, 10);
}

}  // namespace
