/*
 * Runs the chart's drawing layers against a canvas that records each operation, then compares the
 * kinds, colours, strokes, texts and points with what is expected. A shared fixture holds the
 * chart rig and the recording canvas, and derived fixtures add a data cube or a coach boat with
 * one measured current. The recording grows until it is cleared, so a second drawing in one test
 * is judged together with whatever the first one left. The last test instead renders a built chart
 * onto real bitmaps, in the order water, map, texts, fields and scales, saves the picture and
 * samples its pixels.
 */
#include "chart/CTMapToolsCustomGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/ChartRig.h"

namespace {

using chartrig::TChartRig;
using Op = TCanvasOperation;
constexpr float kPi = std::numbers::pi_v<float>;
// Colours are written with alpha first, so the leading 0xFF makes each of them opaque.
constexpr TAlphaColor kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF,
                      kCyan = 0xFF00FFFF, kGrey = 0xFF808080;

// GoogleTest creates a new fixture object for each test, and with it a new rig and canvas, so a
// chart setting changed in one test does not have to be put back for the next.
class LayersTest : public ::testing::Test {
 protected:
  // Must stay the first member: chart and factory are references into the rig, and members are
  // initialised in the order of their declaration.
  TChartRig rig;
  TMapTools& chart = rig.chart;
  TDataFactory& factory = rig.factory;
  TRecordingCanvas canvas{2400, 1800};

  // A square of side 2 minutes (x longitude, y latitude) with its south-west corner at (lon, lat).
  static TPolygon Square(float lon, float lat) {
    return {{lon, lat}, {lon + 2, lat}, {lon + 2, lat + 2}, {lon, lat + 2}};
  }
  // Keeps the drawing order, so comparing the whole vector checks the sequence and also that
  // nothing else was drawn.
  std::vector<Op> Kinds() const {
    std::vector<Op> kinds;
    for (const auto& op : canvas.Operations()) kinds.push_back(op.Operation);
    return kinds;
  }
  // Collects polygon fills alone. Filled texts and rectangles are left out, and the order of the
  // result is the order in which the areas were painted over each other.
  std::vector<TAlphaColor> FillColors() const {
    std::vector<TAlphaColor> colors;
    for (const auto& op : canvas.Operations()) {
      if (op.Operation == Op::FillPolygon) colors.push_back(op.Fill.Color);
    }
    return colors;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& op : canvas.Operations()) {
      if (op.Operation == Op::FillText) texts.push_back(op.Text);
    }
    return texts;
  }
  size_t Count(Op kind) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& op : canvas.Operations()) n += op.Operation == kind;
    return n;
  }
  // Expected points pass through the same conversion as the drawn ones, so a test using this
  // checks which position was drawn, not whether the projection itself is right.
  TPointF Off(const TMinutes& m) const { return chart.Minutes_to_OffScreen(m); }
  // Pixel (1200, 900) is the middle of the 2400 by 1800 canvas, so an item placed here is well
  // inside the bitmap.
  TMinutes Centre() const { return rig.AtOffScreen({1200, 900}); }
};

TEST_F(LayersTest, WaterClearsTheCanvasInItsOwnScene) {
  chart.DrawWater(canvas);
  // The water opens and closes a scene of its own, so a caller has to draw it before beginning the
  // scene for the other layers. The assertion also guards the access to operation 1 below.
  ASSERT_EQ(Kinds(), (std::vector<Op>{Op::BeginScene, Op::Clear, Op::EndScene}));
  EXPECT_EQ(canvas.Operations()[1].Color, 0xFFB4D6F1u);
}

// ----- Tiles -------------------------------------------------------------------------------

TTiles FullTile(int32_t typ) {
  // The arguments are west, south, east and north in minutes, then column and row. Column 1, row 1
  // is the tile that gets no grid lines.
  TTiles tile = chartrig::Tile(600, 3060, 660, 3120, 1, 1);
  tile.Draw = true;
  tile.Typ = typ;
  // The squares are 2 minutes wide and start 3 minutes apart, so no two overlap. The last height
  // starts at 620 + 3 x 11 = 653 and ends at 655, still inside the tile's east edge at 660.
  const auto square = [](float lon) -> TPolygon {
    return {{lon, 3070}, {lon + 2, 3070}, {lon + 2, 3072}, {lon, 3072}};
  };
  tile.Lines10m = {square(601)};
  tile.Lines20m = {square(604)};
  tile.Waters = {square(607)};
  tile.Lines5m = {square(610)};
  tile.ShallowWaters = {square(613)};
  tile.CoastLine = {square(616)};
  for (int j = 0; j < 12; ++j) tile.Heights.push_back(square(620.0f + 3 * j));
  return tile;
}

// Colour by position in the Heights list: three, three, two and one entries per step. From index 9
// on the colour is the one of the coast area, so twelve heights cover each step and several
// entries past the last one.
const std::vector<TAlphaColor> kHeightColors = {0xFFFFC54A, 0xFFFFC54A, 0xFFFFC54A, 0xFFFFB415,
                                                0xFFFFB415, 0xFFFFB415, 0xFFDF9700, 0xFFDF9700,
                                                0xFFAA7300, 0xFFFFD680, 0xFFFFD680, 0xFFFFD680};

// The fills must come as 10 m area, waters, 5 m area, shallow waters, coast and then the heights,
// because a later area covers an earlier one. The order differs from the order in which the tile's
// lists are filled only by the 20 m list, which gives lines instead of a fill.
TEST_F(LayersTest, TileLayersFillInChartOrderWithHeightsByIndex) {
  chart.ListTiles = {FullTile(0)};
  chart.DrawMap(canvas, false);
  std::vector<TAlphaColor> expected = {0xFFFFFFFF, 0xFFB4D6F1, 0xFF66AEF3, 0xFF669965, 0xFFFFD680};
  expected.insert(expected.end(), kHeightColors.begin(), kHeightColors.end());
  EXPECT_EQ(FillColors(), expected);
  EXPECT_EQ(Count(Op::DrawPolygon), 0u);  // areas are filled without outline
  // The 20 m line is an open line of three segments, silver, 0.5 wide, after the 10 m area.
  const auto& ops = canvas.Operations();
  // Operation 0 is the 10 m fill, so the 20 m line takes operations 1 to 3. Its four points give
  // three segments, the last ending at (604, 3072); a closed outline would need a fourth segment.
  ASSERT_EQ(ops[1].Operation, Op::DrawLine);
  EXPECT_EQ(Count(Op::DrawLine), 3u);
  EXPECT_EQ(ops[1].Stroke.Color, 0xFFC0C0C0u);
  EXPECT_FLOAT_EQ(ops[1].Stroke.Thickness, 0.5f);
  EXPECT_EQ(ops[1].Points[0], Off({604, 3070}));
  EXPECT_EQ(ops[3].Points[1], Off({604, 3072}));
}

// With Typ 1 the 10 m, 5 m, water and shallow areas drop out. The three segments of the 20 m line,
// the coast and the twelve heights remain, so 13 fills are expected instead of 17.
TEST_F(LayersTest, LinesOnlyTileDrawsLinesCoastAndHeights) {
  chart.ListTiles = {FullTile(1)};
  chart.DrawMap(canvas, false);
  std::vector<TAlphaColor> expected = {0xFFFFD680};
  expected.insert(expected.end(), kHeightColors.begin(), kHeightColors.end());
  EXPECT_EQ(FillColors(), expected);
  EXPECT_EQ(Count(Op::DrawLine), 3u);
}

// Grid lines are asked for here, yet the tile draws nothing at all; its column and row of 1 would
// give no grid line in any case.
TEST_F(LayersTest, TilesNotFlaggedForDrawingAreLeftOut) {
  TTiles tile = FullTile(0);
  tile.Draw = false;
  chart.ListTiles = {tile};
  chart.DrawMap(canvas, true);
  EXPECT_TRUE(canvas.Operations().empty());
}

// One tile position in the grid, counted from 1, and the edges on which it is expected to draw a
// line.
struct TGridCase {
  int32_t Hor, Ver;
  bool West, North;
};
// The four combinations of first and later column and row. A column above 1 brings the west edge
// and a row above 1 the north edge, so neighbours do not draw a shared edge twice and the outer
// west and north border stays open.
constexpr TGridCase kGridCases[] = {
    {1, 1, false, false}, {2, 1, true, false}, {1, 2, false, true}, {2, 2, true, true}};

TEST_F(LayersTest, GridLinesRunOnlyAlongInnerWestAndNorthEdges) {
  for (const TGridCase& c : kGridCases) {
    SCOPED_TRACE(testing::Message() << "column " << c.Hor << " row " << c.Ver);
    // All four cases share one canvas, so lines of an earlier case would otherwise be counted
    // again.
    canvas.ClearOperations();
    const TTiles tile = chartrig::Tile(660, 3000, 720, 3060, c.Hor, c.Ver);
    chart.DrawMapTilesGrid(canvas, tile);
    const TPointF northWest = Off({660, 3060});
    std::vector<TPolygon> lines;
    for (const auto& op : canvas.Operations()) {
      lines.push_back(op.Points);
      EXPECT_FLOAT_EQ(op.Stroke.Thickness, 0.15f);
      EXPECT_EQ(op.Stroke.Color, kBlack);
    }
    std::vector<TPolygon> expected;
    // Both lines start at the north-west corner, and the west line comes before the north line.
    // The comparison below goes by index and depends on that order.
    if (c.West) expected.push_back({northWest, Off({660, 3000})});
    if (c.North) expected.push_back({northWest, Off({720, 3060})});
    // Has to be an assertion: the loop below indexes both vectors by the same counter and would
    // read past the shorter one if the sizes differed.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      // The shared corner is compared with a small tolerance, while the far end of each line must
      // match exactly.
      EXPECT_NEAR(lines[i][0].X, expected[i][0].X, 1e-3);
      EXPECT_NEAR(lines[i][0].Y, expected[i][0].Y, 1e-3);
      EXPECT_EQ(lines[i][1], expected[i][1]);
    }
  }
}

TEST_F(LayersTest, DrawMapAddsGridLinesWhenAskedAndRestrictedAreasLast) {
  TTiles tile = chartrig::Tile(660, 3000, 720, 3060, 2, 2);
  tile.Draw = true;
  chart.ListTiles = {tile};
  // A longitude of -1 marks a header whose latitude is the number of points that follow, here a
  // triangle.
  chart.ListRestricted = {{-1, 3}, {661, 3001}, {662, 3001}, {662, 3002}};
  chart.DrawMap(canvas, true);
  // Column 2, row 2 gives two grid lines, and the restricted area follows them so that the tiles
  // cannot cover it. Without the grid only the area is left.
  EXPECT_EQ(Kinds(), (std::vector<Op>{Op::DrawLine, Op::DrawLine, Op::DrawPolygon}));
  canvas.ClearOperations();
  chart.DrawMap(canvas, false);
  EXPECT_EQ(Kinds(), (std::vector<Op>{Op::DrawPolygon}));
}

// ----- Restricted areas --------------------------------------------------------------------

struct TRestrictedCase {
  const char* Name;
  TListMinutes List;
  std::vector<size_t> Sizes;  // points of each outline drawn
};

// Each list mixes headers {-1, count} with points. A usable area needs at least three points: a
// count of 2 draws nothing but the walk still goes on to the next header, and an announced 5 with
// only three points left yields an outline of 3.
const std::vector<TRestrictedCase> kRestrictedCases = {
    {"two areas",
     {{-1, 3}, {1, 1}, {2, 1}, {2, 2}, {-1, 4}, {5, 5}, {6, 5}, {6, 6}, {5, 6}},
     {3, 4}},
    {"empty list", {}, {}},
    {"a line of two points draws nothing",
     {{-1, 2}, {1, 1}, {2, 1}, {-1, 3}, {1, 1}, {2, 1}, {2, 2}},
     {3}},
    {"list ends before the announced points", {{-1, 5}, {1, 1}, {2, 1}, {2, 2}}, {3}},
    {"header as the last entry", {{-1, 3}, {1, 1}, {2, 1}, {2, 2}, {-1, 3}}, {3}},
    {"points beyond the count are ignored", {{-1, 3}, {1, 1}, {2, 1}, {2, 2}, {3, 3}, {4, 4}}, {3}},
    {"points before the first header are ignored",
     {{1, 1}, {2, 1}, {2, 2}, {-1, 3}, {5, 5}, {6, 5}, {6, 6}},
     {3}},
    {"the entry after a header is always a point", {{-1, 3}, {-1, 7}, {2, 1}, {2, 2}}, {3}},
    {"a zero or negative count makes an empty area",
     {{-1, 0}, {1, 1}, {2, 1}, {2, 2}, {-1, -4}, {1, 1}},
     {}},
};

// Sizes are compared as a whole list, so a missing, extra or swapped outline fails as well as one
// with the wrong number of points. Lists that are cut short must end the walk without a read past
// their last entry.
TEST_F(LayersTest, RestrictedAreasWalkTheirHeadersAndStopAtTheListEnd) {
  for (const TRestrictedCase& c : kRestrictedCases) {
    SCOPED_TRACE(c.Name);
    canvas.ClearOperations();
    chart.ListRestricted = c.List;
    chart.DrawRestrictedLines(canvas);
    std::vector<size_t> sizes;
    for (const auto& op : canvas.Operations()) {
      // Stops at the first operation of another kind, as the sizes collected below only mean
      // something for outlines.
      ASSERT_EQ(op.Operation, Op::DrawPolygon);
      EXPECT_EQ(op.Stroke.Dash, TStrokeDash::Dash);
      EXPECT_EQ(op.Stroke.Color, kBlack);
      sizes.push_back(op.Points.size());
    }
    EXPECT_EQ(sizes, c.Sizes);
  }
}

TEST_F(LayersTest, RestrictedOutlinePointsComeFromTheirPositions) {
  chart.ListRestricted = {{-1, 3}, {661, 3001}, {662, 3001}, {662, 3002}};
  chart.DrawRestrictedLines(canvas);
  ASSERT_EQ(canvas.Operations().size(), 1u);
  EXPECT_EQ(canvas.Operations()[0].Points,
            (TPolygon{Off({661, 3001}), Off({662, 3001}), Off({662, 3002})}));
}

// ----- Fixed items of named charts ---------------------------------------------------------

TEST_F(LayersTest, AucklandRingsAndTheHavnholmLineOnlyOnTheirCharts) {
  factory.InterfaceMap.MapFileName = "Auckland.map";
  chart.DrawSpecialItems(canvas, factory.InterfaceMap);
  std::vector<size_t> sizes;
  for (const auto& op : canvas.Operations()) {
    EXPECT_EQ(op.Operation, Op::DrawPolygon);
    EXPECT_EQ(op.Stroke.Color, kGrey);
    EXPECT_EQ(op.Stroke.Dash, TStrokeDash::Dot);
    sizes.push_back(op.Points.size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{7, 7, 9, 8}));
  // 174 deg 47.515 min E, 36 deg 47.187 min S, by hand.
  const TPointF first = Off({174 * 60 + 47.515f, -(36 * 60 + 47.187f)});
  // South latitudes are negative, so the expected point is longitude 10487.515 and latitude
  // -2207.187 minutes. The tolerance is wider than elsewhere because the position is far from the
  // chart's tiles and single precision has few digits left at such values.
  EXPECT_NEAR(canvas.Operations()[0].Points[0].X, first.X, 1e-2);
  EXPECT_NEAR(canvas.Operations()[0].Points[0].Y, first.Y, 1e-2);

  // The first two names differ from the matching one only in case, so the comparison must be
  // case-sensitive. An empty name matches no chart either.
  for (const char* other : {"auckland.map", "Auckland.MAP", "Solent.map", ""}) {
    canvas.ClearOperations();
    factory.InterfaceMap.MapFileName = other;
    chart.DrawSpecialItems(canvas, factory.InterfaceMap);
    EXPECT_TRUE(canvas.Operations().empty()) << other;
  }

  canvas.ClearOperations();
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  chart.DrawSpecialItems(canvas, factory.InterfaceMap);
  const auto& ops = canvas.Operations();
  ASSERT_EQ(ops.size(), 3u);
  for (const auto& op : ops) {
    EXPECT_EQ(op.Stroke.Color, kRed);
    EXPECT_EQ(op.Stroke.Dash, TStrokeDash::DashDot);
    EXPECT_FLOAT_EQ(op.Stroke.Thickness, 1.5f);
  }
  EXPECT_EQ(ops[0].Points[1], ops[1].Points[0]);  // one broken line
  EXPECT_EQ(ops[1].Points[1], ops[2].Points[0]);
  EXPECT_FLOAT_EQ(ops[0].Points[0].X, ops[0].Points[1].X);  // A and B on one meridian
  EXPECT_FLOAT_EQ(ops[2].Points[0].Y, ops[2].Points[1].Y);  // C and D on one parallel
}

// ----- Text items --------------------------------------------------------------------------

TTextItem Buoy(const TMinutes& at, int32_t kind, const std::string& name) {
  // The symbol number, passed as kind, also decides whether the label is written. The scales are
  // set here directly, since no scaling step runs in the tests that use this helper.
  TTextItem item;
  item.Name = name;
  item.Bullit = kind;
  item.Position = at;
  item.Color = kBlack;
  item.ScaleBullit = 10;
  item.ScaleText = 12;
  return item;
}

TEST_F(LayersTest, TextItemsDrawSymbolAndLabelUnlessTheSymbolSuppressesIt) {
  const TListTextItem list = {Buoy(Centre(), 1, "Alpha"), Buoy(Centre(), 27, "Hidden"),
                              Buoy(Centre(), 34, "Cowes"), Buoy(Centre(), -1, "Plain")};
  chart.DrawListTextItem(canvas, 0, list);
  // All four items share one position and differ in their symbol: 1 and 34 write their names, 27
  // and -1 suppress them.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Alpha", "Cowes"}));
}

TEST_F(LayersTest, BuoyListSkipsTheTwelveMovableMarksWhileTheyAreHidden) {
  TListTextItem list;
  // Fourteen items are two more than the twelve movable marks at the head of the list, so B12 and
  // B13 are the first that stay visible when those marks are hidden.
  for (int i = 0; i < 14; ++i) list.push_back(Buoy(Centre(), 1, "B" + std::to_string(i)));
  factory.InterfaceMap.MapDrawMovableMarks = false;
  chart.DrawListTextItemLimited(canvas, 0, list);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"B12", "B13"}));
  canvas.ClearOperations();
  factory.InterfaceMap.MapDrawMovableMarks = true;
  chart.DrawListTextItemLimited(canvas, 0, list);
  EXPECT_EQ(Texts().size(), 14u);
  canvas.ClearOperations();
  factory.InterfaceMap.MapDrawMovableMarks = false;
  // With only five items the whole list falls within the twelve skipped entries. Nothing may be
  // drawn, and the skip must not run past the end of the list.
  list.resize(5);
  chart.DrawListTextItemLimited(canvas, 0, list);
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Fields ------------------------------------------------------------------------------

class FieldLayersTest : public LayersTest {
 protected:
  // Starts each test active, applied and in time. The wind layer needs all three, and a test below
  // switches them off one at a time.
  TCube2D cube;
  void SetUp() override {
    chart.ScaleArrowCurrent = 10;
    chart.ScaleArrowWind = 1;
    chart.ScaleTextSmall = 10;
    cube.SetIsActive(true);
    cube.SetIsApplied(true);
    cube.SetTimeInRange(true);
  }
  // A cube position near the view centre with the given vector at the shown time.
  void Add(int32_t c, float dx, const TPolar& v, bool numeric = false) {
    // The cube is added before its position, and the position before its vector. The vector
    // belongs to the newest position, hence the index count - 1. The offset dx is in bitmap pixels
    // and keeps several symbols apart.
    cube.AddCube(c);
    cube.AddPosition(c, rig.AtOffScreen({1200 + dx, 900}), numeric);
    cube.SetIPolar(c, cube.GetPositionCount(c) - 1, v);
  }
};

// The limit is 0.1: a speed of 0.09 is slack, 0.1 is not. Slack wins over the numeric display, so
// the first position writes one text, the second two, and the third, not marked as numeric, draws
// an arrow.
TEST_F(FieldLayersTest, CurrentBelowTheSlackLimitShowsSlackEvenWithNumbersSwitchedOn) {
  cube.SetNumericData(true);
  Add(0, 0, {0.09L, 1}, true);
  Add(0, 50, {0.1L, 1}, true);
  Add(0, 100, {0.1L, 1}, false);
  chart.DrawCurrentField(canvas, cube);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Slack");
  EXPECT_EQ(canvas.Operations()[0].Fill.Color, kRed);
  EXPECT_FLOAT_EQ(canvas.Operations()[0].Font.Size, 7);  // 0.7 x 10
  EXPECT_EQ(texts[1], "57\xC2\xB0");  // 1 rad, to the degree
  EXPECT_EQ(Count(Op::FillPolygon), 1u);  // the third: an arrow
}

// The colour goes by the index of the cube and not by its speed, which is the same for all three.
TEST_F(FieldLayersTest, FirstCubeDrawsBlueArrowsFurtherCubesCyan) {
  Add(0, 0, {1, 0});
  Add(1, 50, {1, 0});
  Add(2, 100, {1, 0});
  chart.DrawCurrentField(canvas, cube);
  EXPECT_EQ(FillColors(), (std::vector<TAlphaColor>{kBlue, kCyan, kCyan}));
}

TEST_F(FieldLayersTest, FieldPositionsOffTheBitmapAreSkipped) {
  Add(0, 0, {1, 0});
  // One minute beyond the longitude of the bitmap's corner. The position is added directly because
  // Add places its positions at a pixel offset from the centre, and its vector goes to index 1,
  // after the visible one.
  cube.AddPosition(0, {chart.OffScreenP2.Lon + 1, chart.OffScreenP2.Lat}, false);
  cube.SetIPolar(0, 1, {1, 0});
  chart.DrawCurrentField(canvas, cube);
  EXPECT_EQ(Count(Op::FillPolygon), 1u);
  canvas.ClearOperations();
  chart.DrawWindField(canvas, cube);
  EXPECT_EQ(Count(Op::DrawLine), 1u);  // the shaft alone: 1 kn has no feather
}

// Nothing is cleared between the calls, so the single check at the end covers them all: any
// operation from one of the seven calls would fail it. The applied flag is checked here for the
// wind alone.
TEST_F(FieldLayersTest, InactiveOrOutOfTimeCubesDrawNothing) {
  Add(0, 0, {1, 0});
  cube.SetIsActive(false);
  chart.DrawCurrentField(canvas, cube);
  chart.DrawWindField(canvas, cube);
  cube.SetIsActive(true);
  cube.SetTimeInRange(false);
  chart.DrawCurrentField(canvas, cube);
  chart.DrawWindField(canvas, cube);
  cube.SetTimeInRange(true);
  cube.SetIsApplied(false);
  chart.DrawWindField(canvas, cube);
  EXPECT_TRUE(canvas.Operations().empty());
}

// Unlike the current field, the wind draws the first cube and leaves the second out: two barbs
// would give four lines instead of two.
TEST_F(FieldLayersTest, WindFieldDrawsTheFirstCubesBarbsInRed) {
  Add(0, 0, {10, 0});
  Add(1, 50, {10, 0});
  chart.DrawWindField(canvas, cube);
  ASSERT_EQ(Count(Op::DrawLine), 2u);  // shaft and the full feather of 10 kn
  EXPECT_EQ(canvas.Operations()[0].Stroke.Color, kRed);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(FieldLayersTest, SimulatorCurrentOnlyOnWaterAndWindEverywhere) {
  TTiles tile = chartrig::Tile(600, 3000, 720, 3120, 1, 1);
  // The water outline is the whole tile. The island square starts 1 minute east and 1 minute south
  // of the centre and is 2 minutes wide, so the position 2 minutes east lies in its middle.
  tile.InWaterLines = {{{600, 3000}, {720, 3000}, {720, 3120}, {600, 3120}}};
  const TMinutes water = Centre();
  tile.InversInWaterLines = {Square(water.Lon + 1, water.Lat - 1)};  // an island east of it
  chart.ListTiles = {tile};
  TSimulatorField field;
  field.IsActive = field.IsApplied = field.TimeInRange = true;
  // One position on water, one on the island and one at (0, 0), far outside the tile. Only the
  // first may carry a current arrow, while the wind below draws a barb of two lines at each of the
  // three.
  field.ListPVektor = {{water, {1, 0}}, {{water.Lon + 2, water.Lat}, {1, 0}}, {{0, 0}, {1, 0}}};
  chart.DrawCurrentField(canvas, field);
  EXPECT_EQ(FillColors(), (std::vector<TAlphaColor>{kBlue}));
  canvas.ClearOperations();
  field.ListPVektor = {{water, {5, 0}}, {{water.Lon + 2, water.Lat}, {5, 0}}, {{0, 0}, {5, 0}}};
  chart.DrawWindField(canvas, field);
  EXPECT_EQ(Count(Op::DrawLine), 6u);  // three barbs of a shaft and a half feather
  canvas.ClearOperations();
  field.TimeInRange = false;
  chart.DrawCurrentField(canvas, field);
  chart.DrawWindField(canvas, field);
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Measurements and coach boats --------------------------------------------------------

class CoachLayersTest : public LayersTest {
 protected:
  // Declared before boat, which is a reference to an element added through it; the other order
  // would use coach before it is bound.
  TInterfaceCoachBoat& coach = factory.InterfaceCoachBoat;
  TCoachBoat& boat = coach.ListCoachBoat.Add();
  void SetUp() override {
    chart.ScaleArrowCurrent = 10;
    chart.ScaleArrowWind = 1;
    chart.ScaleTextSmall = 10;
    chart.ScaleBoatsRIB = 1;
    TMeasured current;
    current.Position = Centre();
    current.Speed = 1.5f;
    current.Dir = 270;
    current.DateTime = 46000.5;  // 2025-12-09 12:00 GMT
    boat.ListCurrent = {current};
    // Holds positions in ListCurrent, so it has to be kept in step when measurements are added or
    // removed.
    boat.ListCurrentIndices = {0};
  }
  // Returns the vertical centre of the n-th text, counting from 0. The counter advances only for
  // texts, since the second condition is not evaluated for other operations. With too few texts
  // the result is NaN, which makes the EXPECT_NEAR on it fail.
  float TextY(size_t n) const {
    size_t seen = 0;
    for (const auto& op : canvas.Operations()) {
      if (op.Operation == Op::FillText && seen++ == n) return op.Rect.CenterPoint().Y;
    }
    return NAN;
  }
};

// The texts come in the order time, value, date, but the date stands above the arrow and the other
// two below it. Y grows downwards, so the expected offsets are +1, +2 and -1 text heights. Noon
// GMT plus one hour gives 13:00:00.
TEST_F(CoachLayersTest, MeasuredCurrentLabelsStackBelowAndTheDateAbove) {
  coach.DisplayCurrentTime = true;
  coach.DisplayCurrentValue = true;
  coach.DisplayCurrentDate = true;
  factory.InterfaceTime.TimeZone = 1;  // CET, no summer time in December
  chart.DrawMeasuredCurrent(canvas, factory);
  EXPECT_EQ(FillColors(), (std::vector<TAlphaColor>{kCyan}));
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "13:00:00");
  EXPECT_EQ(texts[2], "09.12.2025");
  // One text height of the font in force after the arrow (the canvas's default) per line.
  TRecordingCanvas fresh(10, 10);
  const float h = fresh.TextHeight("0");
  const float y = Off(Centre()).Y;
  EXPECT_NEAR(TextY(0), y + h, 1e-3);
  EXPECT_NEAR(TextY(1), y + 2 * h, 1e-3);
  EXPECT_NEAR(TextY(2), y - h, 1e-3);
}

// The lines below the arrow are stacked by what is shown, not at fixed places: without the time
// the value takes the first line. Hiding the vectors hides the value too, although its own switch
// is still on.
TEST_F(CoachLayersTest, MeasuredCurrentValueMovesUpWhenTheTimeIsHidden) {
  coach.DisplayCurrentValue = true;
  chart.DrawMeasuredCurrent(canvas, factory);
  ASSERT_EQ(Texts().size(), 1u);
  TRecordingCanvas fresh(10, 10);
  EXPECT_NEAR(TextY(0), Off(Centre()).Y + fresh.TextHeight("0"), 1e-3);
  canvas.ClearOperations();
  coach.DisplayCurrentVektors = false;
  chart.DrawMeasuredCurrent(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(CoachLayersTest, MeasuredWindIsGreyBarbs) {
  // The last two numbers are speed in knots and direction in degrees. Each barb is a shaft with
  // one feather, a full one for 10 kn and a half one for 5 kn, which makes four lines.
  boat.ListMeasuredWindFilter = {{0, 0, 0, 0, Centre(), 10, 90}, {0, 0, 0, 0, Centre(), 5, 180}};
  chart.DrawMeasuredWind(canvas, coach);
  EXPECT_EQ(Count(Op::DrawLine), 4u);
  EXPECT_EQ(canvas.Operations()[0].Stroke.Color, kGrey);
  // 10 kn towards the east: the shaft runs 24 px to the right.
  const TPolygon& shaft = canvas.Operations()[0].Points;
  // The length follows from 1.8 x 10 kn x scale 1 + 6 px = 24 px.
  EXPECT_NEAR(shaft[1].X - shaft[0].X, 24, 1e-3);
  EXPECT_NEAR(shaft[1].Y - shaft[0].Y, 0, 1e-3);
  canvas.ClearOperations();
  coach.DisplayWindBarbs = false;
  chart.DrawMeasuredWind(canvas, coach);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(CoachLayersTest, OnlyActiveCoachBoatsAreDrawnWithTheirWind) {
  boat.OwnerName = "Alpha";
  boat.IsActive[0] = true;
  boat.Position[0] = Centre();
  boat.Wind[0] = {10, 0};
  // The second boat keeps its default state and is never set active, so neither its name nor a
  // barb may appear.
  TCoachBoat& idle = coach.ListCoachBoat.Add();
  idle.OwnerName = "Idle";
  chart.DrawListCoachBoats(canvas, coach);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.0 kts  0 deg", "Boat 1 - Alpha"}));
  // The barb at 1.3 x the RIB scale: 1.8 x 10 x 1.3 + 6 px.
  const TPolygon& shaft = canvas.Operations()[0].Points;
  // 1.8 x 10 x 1.3 = 23.4, plus 6 gives 29.4. Direction 0 points up, so the second point has the
  // smaller y.
  EXPECT_NEAR(shaft[0].Y - shaft[1].Y, 29.4f, 1e-3);
  canvas.ClearOperations();
  coach.DisplayCoachBoats = false;
  chart.DrawListCoachBoats(canvas, coach);
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Strip position and overlays ---------------------------------------------------------

TEST_F(LayersTest, StripPositionCrossAndFetchCircleFollowTheSimulatorSources) {
  TInterfaceAnalytics& strip = factory.InterfaceAnalytics;
  strip.StripPositionMouse = Centre();
  // Both strip positions are set from the same place, the second one in the other unit it is kept
  // in.
  strip.StripPositionGraph = TMathTools::MinutesToBogen(Centre());
  strip.StripWindActive = strip.StripCurrentsActive = true;
  strip.StripWindPositionIndex = strip.StripCurrentsPositionIndex = 0;
  strip.StripCurrentsFetchIndex = 5;  // 1000 m
  chart.DrawStripPosition(canvas, strip);
  EXPECT_TRUE(canvas.Operations().empty());  // neither source is the simulator
  // Source index 3 is the simulator. Before this both strips were active and still drew nothing,
  // so the source alone makes the difference.
  factory.InterfaceRouting.IndexWind[0] = 3;
  factory.InterfaceRouting.IndexCurrent[0] = 3;
  chart.DrawStripPosition(canvas, strip);
  EXPECT_EQ(Kinds(), (std::vector<Op>{Op::DrawLine, Op::DrawLine, Op::DrawLine, Op::DrawLine,
                                      Op::DrawEllipse}));
  const TRecordedOperation& circle = canvas.Operations().back();
  EXPECT_EQ(circle.Stroke.Dash, TStrokeDash::Dot);
  // The ellipse's rectangle spans the diameter, so half its width is the fetch of 1000 m in view
  // pixels.
  EXPECT_NEAR(circle.Rect.Width() / 2, chart.Meter_to_OnScreen(1000), 1e-3);
  canvas.ClearOperations();
  // With the current's position index at 1 and the wind strip off, the four cross lines go. The
  // circle stays, because it depends on the current strip and its simulator source.
  strip.StripCurrentsPositionIndex = 1;
  strip.StripWindActive = false;
  chart.DrawStripPosition(canvas, strip);
  EXPECT_EQ(Kinds(), (std::vector<Op>{Op::DrawEllipse}));
}

TEST_F(LayersTest, ScaleBarIsDrawnWithoutTheScaleSwitchTheCurrentArrowIsNot) {
  factory.InterfaceMap.MapDrawScale = false;
  chart.ScaleBarMap = {"1 sm", {10, 500}, {110, 500}, {10, 495}, {110, 495}, {60, 490}};
  chart.ScaleBarCurrent.Text = "1 kn";
  chart.ScaleBarCurrent.Polar = {1, kPi / 2};
  chart.DrawScaleMap(canvas);
  chart.DrawScaleCurrent(canvas, factory);
  // These four operations all belong to the map scale bar: the bar, its text and the two end
  // marks. The current arrow adds nothing while MapDrawScale is off.
  EXPECT_EQ(Kinds(), (std::vector<Op>{Op::DrawLine, Op::FillText, Op::DrawLine, Op::DrawLine}));
  canvas.ClearOperations();
  factory.InterfaceMap.MapDrawScale = true;
  chart.DrawScaleCurrent(canvas, factory);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1 kn"}));
  EXPECT_EQ(canvas.Operations().back().HAlign, TTextAlign::Leading);
  canvas.ClearOperations();
  // At half a pixel per sm the map is too small for a scale, so both are left out although
  // MapDrawScale is still on.
  chart.SeaMapPixPerSm = 0.5f;
  chart.DrawScaleMap(canvas);
  chart.DrawScaleCurrent(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(LayersTest, TideBarShowsItsArrowsLevelsAndTheLevelInMetres) {
  TTidesBar& bar = factory.InterfaceTides.TidesBar;
  bar.TidesBarRect = {700, 100, 720, 300};
  bar.TidesBarFill = {700, 200, 720, 300};
  bar.TidesBarArrow = {{{690, 300}, {695, 300}, {700, 300}, {725, 300}},
                       {{690, 250}, {695, 250}, {700, 250}, {725, 250}}};
  // The level is written without its sign and rounded to one decimal, so -1.26 appears as 1.3m.
  bar.TideLevel = -1.26f;
  bar.TideTimeH = "14:05";
  bar.TideTimeL = "07:52";
  chart.DrawTidesBar(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());  // no tides loaded
  factory.InterfaceTides.TidesLoaded = true;
  chart.DrawTidesBar(canvas, factory);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "1", "14:05", "07:52", "1.3m"}));
  EXPECT_EQ(Count(Op::DrawLine), 4u);  // two for arrow 1, the high and the low level
  EXPECT_EQ(canvas.Operations()[0].Fill.Color, 0xFFFFFFB7u);
}

// A level the tides do not give (no number) is neither filled nor written: 0.0 m is a level. A
// day without tides has no bar, and nothing of one (its marks, times or level) is drawn.
TEST_F(LayersTest, TideBarShowsNoLevelItDoesNotKnow) {
  // WithArrows tells whether the day has a tide bar at all, LevelM is the level with NaN for
  // unknown, and RedFills counts the filled rectangles that show the level.
  struct TBarCase {
    const char* What;
    bool WithArrows;
    float LevelM;
    std::vector<std::string> Texts;
    size_t RedFills;
  };
  const float noLevel = std::numeric_limits<float>::quiet_NaN();
  // An unknown level still draws the marks and the two times, which are recorded as empty texts,
  // while the level text is missing altogether. Without arrows even a valid level of 0.0 draws
  // nothing.
  const TBarCase cases[] = {
      {"a known level", true, -1.26f, {"0", "1", "14:05", "07:52", "1.3m"}, 1},
      {"a level not known", true, noLevel, {"0", "1", "", ""}, 0},
      {"no bar", false, noLevel, {}, 0},
      {"no bar, a level left", false, 0.0f, {}, 0},
  };
  factory.InterfaceTides.TidesLoaded = true;
  for (const TBarCase& c : cases) {
    SCOPED_TRACE(c.What);
    TTidesBar& bar = factory.InterfaceTides.TidesBar;
    // Resets the bar, so arrows and times of the case before cannot make a case without a bar look
    // as if it had one.
    bar = TTidesBar{};
    bar.TidesBarRect = {700, 100, 720, 300};
    bar.TidesBarFill = {700, 200, 720, 300};
    if (c.WithArrows) {
      bar.TidesBarArrow = {{{690, 300}, {695, 300}, {700, 300}, {725, 300}},
                           {{690, 250}, {695, 250}, {700, 250}, {725, 250}}};
      bar.TideTimeH = "14:05";
      bar.TideTimeL = "07:52";
      if (std::isnan(c.LevelM)) bar.TideTimeH = bar.TideTimeL = "";
    }
    bar.TideLevel = c.LevelM;
    canvas.ClearOperations();
    chart.DrawTidesBar(canvas, factory);
    EXPECT_EQ(Texts(), c.Texts);
    size_t redFills = 0;
    for (const auto& op : canvas.Operations()) {
      redFills += op.Operation == Op::FillRect && op.Fill.Color == kRed;
    }
    EXPECT_EQ(redFills, c.RedFills);
  }
}

TEST_F(LayersTest, GPSLocationIsACrossInARingOnTheView) {
  TInterfaceMap& map = factory.InterfaceMap;
  // The location alone is not enough: nothing is drawn until MapGPSActive is set.
  map.MapGPSLocation = Centre();
  chart.ScaleGPSLocation = 3.4f;
  chart.ScaleGPSLocationRadius = 8;
  chart.DrawGPSLocation(canvas, map);
  EXPECT_TRUE(canvas.Operations().empty());
  map.MapGPSActive = true;
  chart.DrawGPSLocation(canvas, map);
  ASSERT_EQ(Kinds(), (std::vector<Op>{Op::DrawLine, Op::DrawLine, Op::DrawEllipse}));
  // This layer goes onto the view, so the on-screen conversion is used here and not Off, which
  // gives bitmap positions.
  const TPointF on = chart.Minutes_to_OnScreen(Centre());
  EXPECT_FLOAT_EQ(canvas.Operations()[0].Stroke.Thickness, 2);
  EXPECT_EQ(canvas.Operations()[2].Rect, (TRectF{on.X - 8, on.Y - 8, on.X + 8, on.Y + 8}));
  EXPECT_EQ(canvas.Operations()[2].Stroke.Color, kRed);
}

}  // namespace

namespace {

// ----- A fixture chart rendered to a picture -----------------------------------------------

// An ellipse of view pixels around centre c with radii rx, ry, as minutes.
TPolygon EllipseMinutes(const TChartRig& rig, TPointF c, float rx, float ry, int points = 48) {
  TPolygon polygon;
  for (int i = 0; i < points; ++i) {
    // Runs from 0 to just under a full turn, so the first point is not repeated at the end.
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    // A little wobble keeps the shapes from looking drawn with compasses.
    const float wobble = 1 + 0.06f * std::sin(5 * t);
    // Converting from view pixels back to minutes makes the shape land on the given pixels,
    // provided the rig's view is not changed afterwards. With y pointing down, a quarter turn lies
    // below the centre, at 1.06 x ry.
    const TMinutes m = rig.chart.OnScreen_to_Minutes(
        {c.X + rx * wobble * std::cos(t), c.Y + ry * wobble * std::sin(t)});
    polygon.push_back({m.Lon, m.Lat});
  }
  return polygon;
}

void BuildFixtureChart(TChartRig& rig) {
  const TPointF island{430, 310};
  // Every shape in one tile, so that the heights keep their order (their colour goes by it).
  TTiles& tile = rig.chart.ListTiles.front();
  const auto add = [&](TListPolygon TTiles::*list, const TPolygon& polygon) {
    (tile.*list).push_back(polygon);
  };
  // The radii shrink from the 20 m line to the coast, so each area leaves a ring of the one before
  // it visible. The separate water patch spans x 652 to 688, between the edges of the 5 m area at
  // 640 and the 10 m area at 700.
  add(&TTiles::Lines20m, EllipseMinutes(rig, island, 330, 250));
  add(&TTiles::Lines10m, EllipseMinutes(rig, island, 270, 205));
  add(&TTiles::Waters, EllipseMinutes(rig, {island.X + 240, island.Y}, 18, 30));
  add(&TTiles::Lines5m, EllipseMinutes(rig, island, 210, 160));
  add(&TTiles::ShallowWaters, EllipseMinutes(rig, island, 180, 135));
  add(&TTiles::CoastLine, EllipseMinutes(rig, island, 160, 120));
  // Each height is 8.5 % of the coast's size smaller than the one before. The eleventh is down to
  // a factor of 0.065, and a twelfth would turn negative, so the count and the step have to be
  // changed together.
  for (int j = 0; j < 11; ++j) {
    const float k = 1 - 0.085f * static_cast<float>(j + 1);
    add(&TTiles::Heights,
        EllipseMinutes(rig, {island.X + 4.0f * j, island.Y - 3.0f * j}, 160 * k, 120 * k));
  }
  // One restricted area north-west of the island.
  const auto at = [&](float x, float y) { return rig.chart.OnScreen_to_Minutes({x, y}); };
  rig.chart.ListRestricted = {{-1, 4}, at(60, 60), at(200, 60), at(200, 130), at(60, 130)};
  rig.chart.SetTilesOnOffScreen();

  TInterfaceMap& map = rig.map;
  const struct {
    int32_t Kind;
    float X, Y;
    const char* Name;
    TTextAlign Align;
  } buoys[] = {{1, 120, 300, "Alpha", TTextAlign::Leading},
               {2, 700, 180, "Bravo", TTextAlign::Leading},
               {3, 680, 420, "Port", TTextAlign::Trailing},
               {4, 720, 450, "Stbd", TTextAlign::Leading},
               {13, 300, 520, "1", TTextAlign::Center},
               {26, 560, 540, "2", TTextAlign::Center},
               {29, 200, 470, "3", TTextAlign::Center},
               {31, 380, 560, "Start", TTextAlign::Center},
               {22, 90, 420, "Fairway", TTextAlign::Leading},
               {11, 610, 300, "Light", TTextAlign::Leading},
               {12, 260, 230, "Havn Light", TTextAlign::Trailing},
               {7, 760, 330, "N", TTextAlign::Center},
               {38, 540, 90, "Special", TTextAlign::Leading},
               {5, 470, 380, "Fort", TTextAlign::Leading}};
  for (const auto& b : buoys) {
    TTextItem item;
    item.Bullit = b.Kind;
    item.Name = b.Name;
    item.Position = at(b.X, b.Y);
    item.Align = b.Align;
    item.Color = 0xFF000000;
    map.MapListBuoys.push_back(item);
  }
  TTextItem town;
  town.Bullit = 34;
  town.Name = "Havnby";
  town.Position = at(400, 330);
  town.Align = TTextAlign::Leading;
  town.Color = 0xFF8B0000;
  rig.chart.ListTowns = {town};
  rig.chart.SetScaleGraphics(map);
}

// Currents turning round the island, slack near its east end; an even north-west wind.
void BuildFields(TChartRig& rig, TCube2D& current, TCube2D& wind) {
  const TPointF island{430, 310};
  for (TCube2D* cube : {&current, &wind}) {
    cube->SetIsActive(true);
    cube->SetIsApplied(true);
    cube->SetTimeInRange(true);
  }
  for (float y = 40; y < 600; y += 70) {
    for (float x = 40; x < 800; x += 70) {
      const float dx = x - island.X, dy = y - island.Y;
      // Distance from the island's centre in view pixels. Skipping everything below 200 also keeps
      // the division for the speed away from zero and limits the speed to 2.5.
      const float r = std::hypot(dx, dy);
      if (r < 200) continue;  // not over the island
      // Read before the position is added, so it is the index the new position will get and its
      // vector can be set with it.
      const int32_t i = current.GetPositionCount(0);
      current.AddPosition(0, rig.chart.OnScreen_to_Minutes({x, y}), false);
      // Clockwise round the island: the tangent of (dx, dy) with y pointing down.
      const long double winkel = std::atan2(-dy, -dx) + kPi;
      // The speed falls with distance, 2.5 at 200 px and 1.25 at 400 px. The two grid positions
      // (740, 40) and (740, 110) get 0.05, below the slack limit of 0.1, so the picture shows that
      // case too.
      const long double speed = x > 700 && y < 150 ? 0.05 : 2.5 * 200 / r;
      current.SetIPolar(0, i, TPolar{speed, winkel});
    }
  }
  for (float y = 60; y < 600; y += 140) {
    for (float x = 60; x < 800; x += 170) {
      const int32_t i = wind.GetPositionCount(0);
      wind.AddPosition(0, rig.chart.OnScreen_to_Minutes({x, y}), false);
      // One direction for all twenty positions, with the speed rising towards the lower right:
      // 10.4 at (60, 60) and 32.4 at (740, 480). This puts different feathers into the picture.
      wind.SetIPolar(0, i, TPolar{8 + 0.02 * (x + y), 5 * kPi / 4});
    }
  }
}

TEST(CTMapToolsCustomGraphicsPicture, FixtureChartWithBuoysAndFieldsRendersToAPicture) {
  TChartRig rig(800, 600, 12);
  TMapTools& chart = rig.chart;
  BuildFixtureChart(rig);
  TCube2D current, wind;
  BuildFields(rig, current, wind);

  TCanvas& off = chart.OffScreen->Canvas();
  // Stands before BeginScene because the water brings its own scene and clears the whole bitmap;
  // drawn later it would wipe out the other layers.
  chart.DrawWater(off);
  ASSERT_TRUE(off.BeginScene());
  chart.DrawMap(off, rig.map.MapDrawGrid);
  chart.DrawListTextItem(off, 0, chart.ListTowns);
  chart.DrawListTextItemLimited(off, 0, rig.map.MapListBuoys);
  chart.DrawCurrentField(off, current);
  chart.DrawWindField(off, wind);
  off.EndScene();
  // The scales are placed in view pixels, so they are drawn after this step, on the stored view
  // and not on the larger bitmap.
  chart.CopyBitmapToStoredScreen(nullptr);
  TBitmap& view = *chart.StoredScreen;
  ASSERT_TRUE(view.Canvas().BeginScene());
  chart.DrawScaleMap(view.Canvas());
  chart.DrawScaleCurrent(view.Canvas(), rig.factory);
  view.Canvas().EndScene();
  // Saved before the pixels are checked, so the picture can be looked at when one of the colours
  // is wrong.
  view.SaveToFile(std::string(GYB_BINARY_DIR) + "/chart-fixture.png");

  EXPECT_EQ(view.GetPixel(20, 580), 0xFFB4D6F1u);  // open water
  // To the left of the centre the wobble is zero, so the edges are at the plain radii. x = 305
  // lies inside the first two heights, whose left edges are near 284 and 301, but not the third
  // near 319; the first two share one colour.
  EXPECT_EQ(view.GetPixel(430 - 125, 310), 0xFFFFC54A);  // inside the coast: the first height
  // The next three samples step outwards through the rings: x = 255 lies between the shallow edge
  // at 250 and the coast at 270, 230 between 220 and 250, and 190 between 160 and 220. Changing a
  // radius in the fixture chart moves these limits.
  EXPECT_EQ(view.GetPixel(430 - 175, 310), 0xFF669965);  // the shallow ring
  EXPECT_EQ(view.GetPixel(430 - 200, 310), 0xFF66AEF3);  // the 5 m ring
  EXPECT_EQ(view.GetPixel(430 - 240, 310), 0xFFFFFFFF);  // the 10 m ring
}

}  // namespace
