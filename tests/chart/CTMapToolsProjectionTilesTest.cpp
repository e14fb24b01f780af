// The tile and grid operations of the projection level: open-water tiles and the field-grid
// builders, with counts worked out by hand in each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "chart/CTMapToolsProjection.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTInterfaceTime.h"
#include "data/CTListSimulatorField.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace {

constexpr float kMinutesPer1000M = 1000.0f / 1852.0f;  // 0.539957 minutes of latitude

class GridTest : public ::testing::Test {
 protected:
  datatest::TTestDocuments documents;  // the tool factory's data folder tree grows there
  TMemo memo;
  TEdit edit;
  TToolFactory tools{&memo, &edit};
  TMapToolsProjection chart;
  TProgressBar bar;

  void SetUp() override {
    chart.ToolFactory = &tools;
    bar.SetMax(100000);
  }
};

TEST(CTMapToolsProjectionTiles, OpenWatersAreCutIntoTwentyFiveWaterTilesFromTheNorth) {
  TDataFactory factory{0};
  TMapToolsProjection chart;
  factory.InterfaceMap.MapAreaOpenWaters.P1 = {0, 0};
  factory.InterfaceMap.MapAreaOpenWaters.P2 = {10, 5};
  chart.ListTowns = {TTextItem{}};
  chart.ListPOIs = {TTextItem{}};
  chart.GetTilesOpenWaters(factory.InterfaceMap);
  // Tiles 2 minutes wide and 1 high; row r from the north, column c from the west.
  struct TCase {
    size_t Index;
    int32_t nHor, nVer;
    TMinutes P1, P2;
  };
  const TCase cases[] = {{0, 1, 1, {0, 4}, {2, 5}},
                         {4, 5, 1, {8, 4}, {10, 5}},
                         {6, 2, 2, {2, 3}, {4, 4}},
                         {24, 5, 5, {8, 0}, {10, 1}}};
  ASSERT_EQ(chart.ListTiles.size(), 25u);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    const TTiles& tile = chart.ListTiles[c.Index];
    EXPECT_EQ(tile.nHor, c.nHor);
    EXPECT_EQ(tile.nVer, c.nVer);
    EXPECT_EQ(tile.Typ, 0);
    EXPECT_EQ(tile.P1, c.P1);
    EXPECT_EQ(tile.P2, c.P2);
    const TPolygon rectangle = {{c.P1.Lon, c.P1.Lat},
                                {c.P1.Lon, c.P2.Lat},
                                {c.P2.Lon, c.P2.Lat},
                                {c.P2.Lon, c.P1.Lat},
                                {c.P1.Lon, c.P1.Lat}};
    EXPECT_EQ(tile.Lines10m, TListPolygon{rectangle});
    EXPECT_EQ(tile.InWaterLines, TListPolygon{rectangle});
  }
  EXPECT_TRUE(chart.ListTowns.empty());
  EXPECT_TRUE(chart.ListPOIs.empty());
  EXPECT_EQ(factory.InterfaceMap.MapAreaOpenWaters.P2.Lon, 10);
  EXPECT_EQ(factory.InterfaceMap.MapAreaOpenWaters.P1.Lat, 0);
  for (const TMinutes m : {TMinutes{0.1f, 0.1f}, TMinutes{5, 2.5f}, TMinutes{10, 5}})
    EXPECT_TRUE(chart.GetInWater(m)) << m.Lon << " " << m.Lat;
  EXPECT_FALSE(chart.GetInWater(TMinutes{10.1f, 2}));
}

// 12 x 6 minutes at 1000 m with 1.5 Mercator units per minute: dx = 0.809935, so
// nx = round(14.816) + 1 = 16 and ny = round(11.112) + 1 = 12: 192 positions; the bar steps once
// at the start and after every round(19.2) = 19 positions: 11 steps.
TEST_F(GridTest, RegularGridCountsPositionsAndSteps) {
  chart.MercatorTools->LatLonRatio = 1.5f;
  TCube2D cube;
  cube.SetDataArea(600, 3000, 612, 3006);
  int32_t gridIndex = 11;
  chart.SetGridRegular(&bar, gridIndex, cube);
  EXPECT_EQ(gridIndex, 11);
  EXPECT_EQ(cube.GetGridCountX(), 16);
  EXPECT_EQ(cube.GetGridCountY(), 12);
  EXPECT_EQ(cube.GetPositionCount(0), 192);
  EXPECT_EQ(cube.GetFieldCount(0), 1);
  EXPECT_EQ(bar.Value(), 11);
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegular);
  EXPECT_EQ(cube.GetGridAnchor(), (TMinutes{600, 3000}));
  EXPECT_FLOAT_EQ(cube.GetGridDim().Y, kMinutesPer1000M);
  EXPECT_FLOAT_EQ(cube.GetGridDim().X, 1.5f * kMinutesPer1000M);
  EXPECT_TRUE(cube.GetIsApplied());
  EXPECT_FALSE(cube.GetNumericData());
  // Position 17 is i = 1, j = 1: longitudes vary fastest.
  EXPECT_FLOAT_EQ(cube.GetPositionM(0, 17).Lon, 600 + 1.5f * kMinutesPer1000M);
  EXPECT_FLOAT_EQ(cube.GetPositionM(0, 17).Lat, 3000 + kMinutesPer1000M);
  EXPECT_FALSE(cube.GetPositionT(0, 17));
  EXPECT_EQ(cube.GetVektorArea(0).size(), 4u);
  EXPECT_TRUE(cube.GetInVektorArea(TMinutes{606, 3003}));
}

// A look-up on the grid finds each node at its own position: a field that differs at every
// node gives every node's own vector there.
TEST_F(GridTest, ARegularGridsLookUpFindsEveryNode) {
  chart.MercatorTools->LatLonRatio = 1.5f;
  TCube2D cube;
  cube.SetDataArea(600, 3000, 612, 3006);
  int32_t gridIndex = 11;
  chart.SetGridRegular(nullptr, gridIndex, cube);
  const int32_t count = cube.GetPositionCount(0);
  cube.AddVektors(0, 0, count);
  for (int32_t p = 0; p < count; ++p) {
    cube.SetVektorC(0, 0, p, TCartesian{static_cast<float>(p), 1});
  }
  const TCubeTools tools;
  int32_t checked = 0;
  for (int32_t p = 0; p < count; ++p) {
    const TMinutes node = cube.GetPositionM(0, p);
    if (node.Lon > 612 || node.Lat > 3006) continue;  // the rounded count reaches past the area
    ++checked;
    TNeighbours neighbours;
    ASSERT_TRUE(tools.GetNearestPoints(cube, 0, cube.GetPositionB(0, p), neighbours)) << p;
    EXPECT_FLOAT_EQ(tools.IntpVektorAtPos(neighbours, cube, 0, 0).X, static_cast<float>(p));
  }
  EXPECT_GT(checked, 100);
}

// The spacing coarsens until the grid holds fewer than 20000 points: 60 x 60 minutes at 750 m
// (step 0.404968) gives 149 x 149 = 22201 points, at 1000 m 112 x 112 = 12544. At 5000 m
// (step 2.699784) 400 x 400 minutes still needs 149 x 149 points: the search stops there.
TEST_F(GridTest, RegularGridCoarsensItsSpacingBelowTwentyThousandPoints) {
  chart.MercatorTools->LatLonRatio = 1.0f;
  struct TCase {
    float Side;
    int32_t From, To, Count;
  };
  for (const TCase& c : {TCase{60, 0, 11, 112}, TCase{60, 10, 11, 112}, TCase{400, 3, 15, 149}}) {
    SCOPED_TRACE(c.Side);
    TCube2D cube;
    cube.SetDataArea(600, 3000, 600 + c.Side, 3000 + c.Side);
    int32_t gridIndex = c.From;
    chart.SetGridRegular(nullptr, gridIndex, cube);
    EXPECT_EQ(gridIndex, c.To);
    EXPECT_EQ(cube.GetGridCountX(), c.Count);
    EXPECT_EQ(cube.GetPositionCount(0), c.Count * c.Count);
  }
}

// A source with a bit map: nodes 3 x 2, 5 minutes apart, the eastern two columns left out, so
// that its eastern cell (x 5 to 10) has no node of data. At 5000 m (no Mercator ratio, step
// 2.699784) the grid's points lie at x 0, 2.7, 5.4, 8.1 and y 0, 2.7: those of the eastern cell
// are left out (they showed a current of 0 kts, "Slack"), with the land kept or not.
TEST_F(GridTest, MaskedGridLeavesOutTheCellsOfAMaskedSourceWithoutData) {
  chart.MercatorTools->LatLonRatio = 0;
  TCube2D source;
  source.SetGridType(TCube2D::kGridRegularMask);
  source.SetGridAnchor(0, 0);
  source.SetGridDim(5, 5);
  source.SetGridCount(3, 2);
  source.SetDataArea(0, 0, 10, 5);
  source.SetVektorArea(0, source.GetDataArea());
  source.AddPositionIndices(3, 2, -1);
  for (int32_t y = 0; y < 2; ++y) {
    source.AddPosition(0, TMinutes{0, 5.0f * y}, false);
    source.SetPositionIndices(0, y, y);
  }
  for (const bool keepLand : {true, false}) {
    SCOPED_TRACE(keepLand);
    TTiles water;
    water.P1 = {-5, -5};
    water.P2 = {15, 15};
    water.InWaterLines = {{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}, {-5, -5}}};
    chart.ListTiles = {water};
    chart.InvalidateTiles();
    TCube2D target;
    int32_t gridIndex = 15;
    chart.SetGridRegularMask(nullptr, gridIndex, source, target, keepLand);
    ASSERT_EQ(target.GetGridCountX(), 4);
    ASSERT_EQ(target.GetGridCountY(), 2);
    EXPECT_EQ(target.GetPositionCount(0), 4);
    for (int32_t i = 0; i < 4; ++i)
      for (int32_t j = 0; j < 2; ++j)
        EXPECT_EQ(target.GetPositionIndices(i, j) >= 0, i < 2) << i << " " << j;
  }
}

// Source cube 0 is the triangle x + y < 8 (corners at -1); at 5000 m with no Mercator ratio the
// step is 2.699784 both ways and the counts cut off: trunc(3.70) + 1 = 4 each way. Grid points
// with i + j <= 2 lie inside (i + j = 3 is at 8.1): six points, of which (1, 1) at (2.7, 2.7)
// lies on an island of the chart.
TEST_F(GridTest, MaskedGridKeepsWaterInsideTheSourcePolygon) {
  chart.MercatorTools->LatLonRatio = 0;
  TTiles tile;
  tile.P1 = {-5, -5};
  tile.P2 = {15, 15};
  tile.InWaterLines = {{{-5, -5}, {-5, 15}, {15, 15}, {15, -5}, {-5, -5}}};
  tile.InversInWaterLines = {{{2, 2}, {2, 3.5f}, {3.5f, 3.5f}, {3.5f, 2}, {2, 2}}};
  chart.ListTiles = {tile};
  TCube2D source;
  source.SetDataArea(0, 0, 10, 10);
  source.SetVektorArea(0, TPolygon{{-1, -1}, {-1, 9}, {9, -1}, {-1, -1}});
  source.AddCube(1);
  source.SetVektorArea(1, TPolygon{{20, 20}, {20, 21}, {21, 21}, {20, 20}});
  source.AddPosition(1, {20.5f, 20.5f}, true);
  source.AddPosition(1, {20.2f, 20.7f}, false);
  source.SetRegion("tide.grb");
  source.SetTimeShift(30);
  source.SetSpeedScale(1.2f);
  source.SetNumericData(true);

  struct TCase {
    bool KeepLand;
    std::vector<std::pair<int, int>> Taken;
  };
  const TCase cases[] = {{false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
                         {true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.KeepLand);
    TCube2D target;
    int32_t gridIndex = 15;
    bar.SetValue(0);
    chart.SetGridRegularMask(&bar, gridIndex, source, target, c.KeepLand);
    EXPECT_EQ(target.GetGridCountX(), 4);
    EXPECT_EQ(target.GetGridCountY(), 4);
    EXPECT_EQ(target.GetPositionIndicesCountX(), 5);
    EXPECT_EQ(target.GetPositionIndicesCountY(), 5);
    ASSERT_EQ(target.GetPositionCount(0), static_cast<int32_t>(c.Taken.size()));
    int32_t number = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const bool taken =
            std::find(c.Taken.begin(), c.Taken.end(), std::make_pair(i, j)) != c.Taken.end();
        EXPECT_EQ(target.GetPositionIndices(i, j), taken ? number : -1) << i << " " << j;
        if (!taken) continue;
        EXPECT_EQ(target.GetPositionT(0, number), i % 2 == j % 2) << i << " " << j;
        EXPECT_FLOAT_EQ(target.GetPositionM(0, number).Lon, i * 5000.0f / 1852.0f);
        ++number;
      }
    // Start, set-up, every round(16 / 10) = 2 of the 16 grid points, end.
    EXPECT_EQ(bar.Value(), 11);
    ASSERT_EQ(target.GetCubeCount(), 2);
    EXPECT_EQ(target.GetPositionCount(1), 2);
    EXPECT_EQ(target.GetPositionM(1, 1), (TMinutes{20.2f, 20.7f}));
    EXPECT_TRUE(target.GetPositionT(1, 0));
    EXPECT_EQ(target.GetVektorArea(1), source.GetVektorArea(1));
    EXPECT_EQ(target.GetGridType(), TCube2D::kGridRegularMask);
    EXPECT_EQ(target.GetGridAnchor(), (TMinutes{0, 0}));
    EXPECT_EQ(target.GetRegion(), "tide.grb");
    EXPECT_EQ(target.GetTimeShift(), 30);
    EXPECT_FLOAT_EQ(target.GetSpeedScale(), 1.2f);
    EXPECT_TRUE(target.GetNumericData());
    EXPECT_TRUE(target.GetIsApplied());
  }
}

// Four by four points over 3 minutes: steps of 0.75 of latitude, twice that of longitude.
TEST_F(GridTest, SquareGridNumbersItsPoints) {
  chart.MercatorTools->LatLonRatio = 2;
  TCube2D cube;
  cube.AddPosition(0, {7, 7}, true);
  chart.SetGridRegularSquare(4, cube, 3);
  ASSERT_EQ(cube.GetPositionCount(0), 16);
  EXPECT_EQ(cube.GetPositionIndices(2, 3), 11);
  EXPECT_EQ(cube.GetPositionM(0, 11), (TMinutes{3.0f, 2.25f}));
  EXPECT_EQ(cube.GetGridDim(), (TPointF{1.5f, 0.75f}));
  EXPECT_EQ(cube.GetGridCountX(), 4);
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegularMask);
  EXPECT_EQ(cube.GetVektorArea(0), (TPolygon{{0, 0}, {0, 3}, {3, 3}, {3, 0}, {0, 0}}));
  EXPECT_EQ(cube.GetDataArea().P2, (TMinutes{3, 3}));
  chart.SetGridRegularSquare(0, cube, 3);  // no points: the cube stays as it was
  EXPECT_EQ(cube.GetPositionCount(0), 16);
}

// The 12 x 6 minute area at 1000 m as above: 16 x 12 points, with Extended 17 x 13 from half a
// step south-west of the corner; an area of no extent still gets 2 x 2 points round its corner.
TEST_F(GridTest, SimulatorFieldPointsCoverOrSurroundTheArea) {
  chart.MercatorTools->LatLonRatio = 1.5f;
  const float dx = 1.5f * kMinutesPer1000M, dy = kMinutesPer1000M;
  struct TCase {
    TMinutes P2;
    bool Extended;
    size_t Count;
    TMinutes First;
    TMinutes Second;
  };
  const TCase cases[] = {
      {{612, 3006}, false, 192, {600, 3000}, {600, 3000 + dy}},
      {{612, 3006}, true, 221, {600 - dx / 2, 3000 - dy / 2}, {600 - dx / 2, 3000 + dy / 2}},
      {{600, 3000}, true, 4, {600 - dx / 2, 3000 - dy / 2}, {600 - dx / 2, 3000 + dy / 2}}};
  for (const TCase& c : cases) {
    TSimulatorField field;
    field.GridArea = 11;
    field.DataArea.P1 = {600, 3000};
    field.DataArea.P2 = c.P2;
    field.ListPVektor.resize(3);
    chart.SetGridSimulatorField(c.Extended, field);
    ASSERT_EQ(field.ListPVektor.size(), c.Count);
    EXPECT_FLOAT_EQ(field.ListPVektor[0].Position.Lon, c.First.Lon);
    EXPECT_FLOAT_EQ(field.ListPVektor[0].Position.Lat, c.First.Lat);
    EXPECT_FLOAT_EQ(field.ListPVektor[1].Position.Lon, c.Second.Lon);
    EXPECT_FLOAT_EQ(field.ListPVektor[1].Position.Lat, c.Second.Lat);
    EXPECT_EQ(field.ListPVektor.back().Polar, TPolar{});
  }
}

// 7200 s / 900 s = 8 fields from an hour before the shown time to 45 minutes after it; a pattern
// of 0 s or one longer than the two hours gives one field an hour before.
TEST_F(GridTest, WindTimeFieldsSpanTwoHours) {
  TInterfaceTime time;
  time.DateTimeGMT = EncodeDateTime(2025, 6, 1, 12, 0, 0, 0);
  struct TCase {
    int64_t PatternS;
    int32_t Fields;
    double LastMinutes;
  };
  for (const TCase& c : {TCase{900, 8, 45}, TCase{3600, 2, 0}, TCase{0, 1, -60},
                         TCase{9000, 1, -60}, TCase{-60, 1, -60}}) {
    SCOPED_TRACE(c.PatternS);
    TCube2D cube;
    chart.SetTimeFieldsWind(c.PatternS, cube, time);
    EXPECT_EQ(cube.GetFieldCount(0), c.Fields);
    ASSERT_EQ(cube.GetTimeFieldCount(), c.Fields);
    EXPECT_NEAR(cube.GetTimeFirstField(), time.DateTimeGMT - 1.0 / 24, 1e-9);  // 0.1 ms
    EXPECT_NEAR(cube.GetTimeLastField(), time.DateTimeGMT + c.LastMinutes / 1440, 1e-9);
  }
}

TEST_F(GridTest, PolarWindFillsEveryFieldAtEveryPosition) {
  TCube2D cube;
  for (int p = 0; p < 3; ++p) cube.AddPosition(0, {static_cast<float>(p), 0}, false);
  cube.AddFields(0, 2);
  const TPolar wind{12, std::numbers::pi_v<long double> / 2};  // 12 kn towards the east
  chart.SetPolarWind(cube, wind);
  for (int f = 0; f < 2; ++f)
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(cube.GetVektorP(0, f, p), wind);
      EXPECT_NEAR(cube.GetVektorC(0, f, p).X, 12, 1e-5);
      EXPECT_NEAR(cube.GetVektorC(0, f, p).Y, 0, 1e-5);
    }
}

}  // namespace
