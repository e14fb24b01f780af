/*
 * These tests call the drawing methods of TMapTools on a recording canvas and compare the
 * operations it recorded, in order, with tables of expected shapes. Expected points are offsets
 * from the item's pixel in units of a size, and ExpectShapes turns them back into pixels, so one
 * table row reads like the drawing plan. Screen Y grows downwards, so negative offsets lie above
 * the point. Recorded operations pile up until ClearOperations, which is why loops clear the
 * canvas before each case. The last test instead draws into the real off-screen bitmap, saves the
 * view as a picture and samples a few pixels.
 */
#include "chart/CTMapToolsGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "data/CTListCoachBoat.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/ChartRig.h"

namespace {

using chartrig::TChartRig;
using Op = TCanvasOperation;
constexpr float kPi = std::numbers::pi_v<float>;
// Colours are ARGB with the alpha byte first. kItemColor differs from all the named colours, so
// finding it in an operation proves that the item's own colour was used and not a fixed one.
constexpr TAlphaColor kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000,
                      kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00, kOrange = 0xFFFFA500,
                      kGreen = 0xFF008000, kItemColor = 0xFF123456;

// The bow-on-point outline as the boat plans give it, point by point.
const TPolygon kSailingBoat2 = {{0, 0},   {-1, 2},  {-2, 4},  {-3, 7}, {-4, 10}, {-5, 14}, {-6, 19},
                                {-6, 28}, {-5, 32}, {-4, 34}, {4, 34}, {5, 32},  {6, 28},  {6, 19},
                                {5, 14},  {4, 10},  {3, 7},   {2, 4},  {1, 2}};

TEST(CTMapToolsGraphics, OutlinesHaveTheirPlannedPoints) {
  TMapTools chart;  // the whole chain up to the layer level constructs
  EXPECT_EQ(chart.StartBoat.size(), 9u);
  EXPECT_EQ(chart.SailingBoat.size(), 19u);
  EXPECT_EQ(chart.SailingBoat2, kSailingBoat2);
  EXPECT_EQ(chart.RIB.size(), 5u);
  EXPECT_EQ(chart.StartBoat.front(), (TPointF{0, -17}));
  EXPECT_EQ(chart.RIB.back(), (TPointF{-14, -4}));
}

// ----- Operation expectations --------------------------------------------------------------

// One expected operation: rectangles and ellipses by two corners, polygons and lines by their
// points, all relative to the item's pixel P in units of the symbol size S. Colour is the fill
// colour of Fill* operations and the stroke colour of the others.
struct TShape {
  Op Operation;
  TPolygon Points;
  TAlphaColor Color;
};

// Reduces an operation to a point list so that boxes and outlines go through the same comparison
// loop. A box yields two points, top left and bottom right, so a table row for a rectangle or
// ellipse must give its corners in that order. Any operation not listed as a box is compared by
// its Points.
TPolygon Corners(const TRecordedOperation& op) {
  switch (op.Operation) {
    case Op::FillRect:
    case Op::DrawRect:
    case Op::FillEllipse:
    case Op::DrawEllipse:
    case Op::FillText:
      return {{op.Rect.Left, op.Rect.Top}, {op.Rect.Right, op.Rect.Bottom}};
    default:
      return op.Points;
  }
}

// Text counts as a fill here, because the text tests find its colour in Fill. A new fill operation
// must be added to this switch, or its stroke colour would be compared instead.
TAlphaColor ColorOf(const TRecordedOperation& op) {
  switch (op.Operation) {
    case Op::FillRect:
    case Op::FillEllipse:
    case Op::FillPolygon:
    case Op::FillText:
      return op.Fill.Color;
    default:
      return op.Stroke.Color;
  }
}

// Each expected point becomes p + offset x s: with p.X = 1000 and s = 20 an offset of -0.5 must be
// found at 990. Callers whose tables are already in pixels pass s = 1. The tolerance applies after
// scaling, so it is in pixels whatever the size. A failed ASSERT leaves this helper only, and the
// calling test goes on.
void ExpectShapes(const std::vector<TRecordedOperation>& ops, const std::vector<TShape>& shapes,
                  TPointF p, float s, float tolerancePx = 0.01f) {
  // The counts must agree before the loop starts, since it uses the index of ops for shapes as
  // well. This also makes an empty table a real check: nothing may have been drawn.
  ASSERT_EQ(ops.size(), shapes.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    // Adds the index and a description of the recorded operation to every failure below, as a
    // table mismatch would otherwise not tell which shape is wrong.
    SCOPED_TRACE(testing::Message() << "operation " << i << ": " << Describe(ops[i]));
    EXPECT_EQ(ops[i].Operation, shapes[i].Operation);
    EXPECT_EQ(ColorOf(ops[i]), shapes[i].Color);
    const TPolygon got = Corners(ops[i]);
    ASSERT_EQ(got.size(), shapes[i].Points.size());
    for (size_t j = 0; j < got.size(); ++j) {
      EXPECT_NEAR(got[j].X, p.X + shapes[i].Points[j].X * s, tolerancePx) << "point " << j;
      EXPECT_NEAR(got[j].Y, p.Y + shapes[i].Points[j].Y * s, tolerancePx) << "point " << j;
    }
  }
}

// Copies the operations without the scene brackets, so that a table need not know whether a method
// opens a scene of its own. Tests that read canvas.Operations() directly do count those brackets.
std::vector<TRecordedOperation> Drawing(const TRecordingCanvas& canvas) {
  std::vector<TRecordedOperation> ops;
  for (const auto& op : canvas.Operations()) {
    if (op.Operation != Op::BeginScene && op.Operation != Op::EndScene) ops.push_back(op);
  }
  return ops;
}

class GraphicsTest : public ::testing::Test {
 protected:
  TChartRig rig;
  // A reference into rig, which must therefore stay declared above it: members are built in the
  // order of their declaration.
  TMapTools& chart = rig.chart;
  TRecordingCanvas canvas{2400, 1800};

  // The position is set by converting a bitmap pixel to chart minutes. The argument s sets the
  // symbol size alone; the text size stays at 12, so label offsets can be checked independently of
  // the symbol.
  TTextItem Item(int32_t kind, float s = 20) const {
    TTextItem item;
    item.Name = "Nab Tower";
    item.Bullit = kind;
    item.Position = rig.AtOffScreen({1000, 800});
    item.Color = kItemColor;
    item.ScaleBullit = s;
    item.ScaleText = 12;
    return item;
  }
  // Converts the stored minutes back to a pixel with the chart's own conversion. Expectations
  // start from this value rather than from (1000, 800), so a rounding loss in the round trip does
  // not count as a drawing error.
  TPointF P(const TTextItem& item) const { return chart.Minutes_to_OffScreen(item.Position); }
};

// ----- Symbols -----------------------------------------------------------------------------

struct TSymbolCase {
  int32_t Kind;
  // The result DrawBullit must return: true tells the caller to draw the label next. It is
  // independent of Shapes, as several kinds draw nothing and still ask for a label.
  bool Label;
  std::vector<TShape> Shapes;
};

const std::vector<TShape> kNothing;
// The foot reaches 0.2 S above the point and the column stands on it up to 1.4 S. At S = 20 that
// is 4 px of foot and a column from 4 to 28 px above P.
std::vector<TShape> Aberdeen() {
  return {{Op::FillRect, {{-0.5f, -0.2f}, {0.5f, 0}}, kBlack},
          {Op::FillRect, {{-0.35f, -1.4f}, {0.35f, -0.2f}}, kBlack}};
}
// Foot first, then the body, and the order matters because the shapes are compared by index. The
// rounding of the body's corners does not show in two corner points, so it has a test of its own.
std::vector<TShape> Racing(TAlphaColor c) {
  return {{Op::FillRect, {{-0.5f, -0.2f}, {0.5f, 0}}, kBlack},
          {Op::FillRect, {{-0.5f, -1}, {0.5f, -0.2f}}, c}};
}
std::vector<TShape> ShipChannel(TAlphaColor c) {
  return {{Op::FillRect, {{-1, -0.25f}, {1, 0}}, kBlack},
          {Op::FillPolygon, {{-0.8f, -0.25f}, {-0.7f, -1.35f}, {0.7f, -1.35f}, {0.8f, -0.25f}}, c}};
}
// The parameters run from top to bottom, but the shapes run from the foot upwards as they are
// drawn, so lower comes before upper in the list. Kind 7 passes yellow, black and thus shows
// yellow above black.
std::vector<TShape> FlatNS(TAlphaColor upper, TAlphaColor lower) {
  return {{Op::FillRect, {{-0.3f, -0.2f}, {0.3f, 0}}, kBlack},
          {Op::FillRect, {{-0.2f, -1.6f}, {0.2f, -0.2f}}, lower},
          {Op::FillRect, {{-0.2f, -3}, {0.2f, -1.6f}}, upper}};
}
std::vector<TShape> FlatEW(TAlphaColor upper, TAlphaColor middle, TAlphaColor lower) {
  // The three bands share the same 2.8 S that the two bands of FlatNS fill: 3 x 0.9333 = 2.8, so
  // both columns end 3 S above the point. At S = 20 one band is about 18.7 px high.
  const float h = 1.4f * 2 / 3;  // each band
  return {{Op::FillRect, {{-0.3f, -0.2f}, {0.3f, 0}}, kBlack},
          {Op::FillRect, {{-0.2f, -0.2f - h}, {0.2f, -0.2f}}, lower},
          {Op::FillRect, {{-0.2f, -0.2f - 2 * h}, {0.2f, -0.2f - h}}, middle},
          {Op::FillRect, {{-0.2f, -0.2f - 3 * h}, {0.2f, -0.2f - 2 * h}}, upper}};
}
std::vector<TShape> Mark(TAlphaColor c) {
  return {{Op::FillEllipse, {{-1, -1}, {1, 1}}, c}, {Op::DrawEllipse, {{-1, -1}, {1, 1}}, kBlack}};
}
std::vector<TShape> SmallCircle(TAlphaColor c) {
  const float r = 1.0f / 3;
  return {{Op::FillEllipse, {{-r, -r}, {r, r}}, c}, {Op::DrawEllipse, {{-r, -r}, {r, r}}, kBlack}};
}
std::vector<TShape> SmallTriangle(TAlphaColor c) {
  // Half the base is S / 3.5 and the height three times that: at S = 20 about 5.7 px to either
  // side and 17.1 px up.
  const float r = 1 / 3.5f;
  const TPolygon triangle = {{-r, 0}, {0, -3 * r}, {r, 0}};
  return {{Op::FillPolygon, triangle, c}, {Op::DrawPolygon, triangle, kBlack}};
}
// The start boat with the bow up: outline point (px, py) at P + (-px, py) x S / S units.
std::vector<TShape> StartBoatUp() {
  // These are plain outline units, and S multiplies them directly. With the default S of 20 the
  // bow lies 17 x 20 = 340 px above the point, so real start boats need a much smaller size than
  // buoys do.
  const TPolygon hull = {{0, -17}, {5, -9},  {6, -7},  {6, 11}, {5, 12},
                         {-5, 12}, {-6, 11}, {-6, -7}, {-5, -9}};
  return {{Op::FillPolygon, hull, kBlue}, {Op::DrawPolygon, hull, kBlack}};
}
std::vector<TShape> LightHouseSmall() {
  // Six bands of S / 1.3 stand on a foot of 0.4 S, so the tower ends about 5.02 S above the point.
  // At S = 20 a band is about 15.4 px high.
  const float b = 1 / 1.3f;  // band height
  std::vector<TShape> shapes;
  // Builds the bands from the foot upwards. Even bands are red, so the lowest is red and the
  // sixth, at the top, is white.
  for (int i = 0; i < 6; ++i) {
    shapes.push_back({Op::FillRect,
                      {{-0.5f, -0.4f - (i + 1) * b}, {0.5f, -0.4f - i * b}},
                      i % 2 == 0 ? kRed : kWhite});
  }
  const TPolygon foot = {{-0.5f, -0.4f}, {0.5f, -0.4f}, {1, 0}, {-1, 0}};
  // One frame around all six bands, expected after them so that no band paints over it. The foot
  // follows last.
  shapes.push_back({Op::DrawRect, {{-0.5f, -0.4f - 6 * b}, {0.5f, -0.4f}}, kBlack});
  shapes.push_back({Op::FillPolygon, foot, kBlack});
  shapes.push_back({Op::DrawPolygon, foot, kBlack});
  return shapes;
}
// Unlike the small lighthouse, every part here is outlined in its own fill colour. The lantern
// widens upwards from 1 S to about 1.33 S, and the dome is a circle of radius S / 3 centred on the
// lantern's upper edge at 5.5 S.
std::vector<TShape> LightHouseHuge() {
  const TPolygon foot = {{-0.5f, -1}, {0.5f, -1}, {1, 0}, {-1, 0}};
  const TPolygon tower = {{-0.5f, -5}, {0.5f, -5}, {0.5f, -1}, {-0.5f, -1}};
  const TPolygon lantern = {{-0.5f, -5}, {0.5f, -5}, {1 / 1.5f, -5.5f}, {-1 / 1.5f, -5.5f}};
  const float r = 1.0f / 3;
  return {{Op::FillPolygon, foot, kBlack},
          {Op::DrawPolygon, foot, kBlack},
          {Op::FillPolygon, tower, kWhite},
          {Op::DrawPolygon, tower, kWhite},
          {Op::FillPolygon, lantern, kRed},
          {Op::DrawPolygon, lantern, kRed},
          {Op::FillEllipse, {{-r, -5.5f - r}, {r, -5.5f + r}}, kRed},
          {Op::DrawEllipse, {{-r, -5.5f - r}, {r, -5.5f + r}}, kRed}};
}

std::vector<TSymbolCase> SymbolCases() {
  // The foot of this symbol has a part in fixed pixels, so its last row holds for S = 20 only: 1/8
  // + 2/20 = 0.225. Another default size in Item would need another number here.
  const std::vector<TShape> rys = {{Op::FillRect, {{-0.1f, -0.5f}, {0.1f, 0}}, kRed},
                                   {Op::FillRect, {{-0.1f, -1}, {0.1f, -0.5f}}, kBlack},
                                   {Op::FillRect, {{-0.1f, -1.5f}, {0.1f, -1}}, kRed},
                                   {Op::FillRect, {{-0.1f, -2}, {0.1f, -1.5f}}, kBlack},
                                   // foot S/8 + 2 px either side, 2 px being 0.1 S here
                                   {Op::FillRect, {{-0.225f, 0}, {0.225f, 0.125f}}, kBlack}};
  const std::vector<TShape> zylinder = {{Op::FillRect, {{-0.28f, -1}, {0.28f, 0}}, kYellow},
                                        {Op::DrawRect, {{-0.28f, -1}, {0.28f, 0}}, kBlack}};
  const std::vector<TShape> spgy = {{Op::FillRect, {{-0.3f, -0.4f}, {0.3f, 0}}, kYellow},
                                    {Op::DrawRect, {{-0.3f, -0.4f}, {0.3f, 0}}, kBlack},
                                    {Op::FillRect, {{-0.2f, -3}, {0.2f, -0.4f}}, kYellow},
                                    {Op::DrawRect, {{-0.2f, -3}, {0.2f, -0.4f}}, kBlack}};
  // One row per kind, in no strict order. Kind 5 is left to its own test because its shape is laid
  // out in whole pixels. Kinds 39 and 1000 lie beyond the symbols drawn here and must still ask
  // for a label, while -1 and a few others ask for none.
  return {
      {-1, false, kNothing},
      {0, true, Aberdeen()},
      {22, true, Aberdeen()},
      {1, true, Racing(kYellow)},
      {2, true, Racing(kOrange)},
      {3, true, ShipChannel(kGreen)},
      {4, true, ShipChannel(kRed)},
      {21, true, ShipChannel(kRed)},
      {6, true, rys},
      {7, true, FlatNS(kYellow, kBlack)},
      {8, true, FlatNS(kBlack, kYellow)},
      {9, true, FlatEW(kBlack, kYellow, kBlack)},
      {10, true, FlatEW(kYellow, kBlack, kYellow)},
      {11, true, LightHouseSmall()},
      {12, true, LightHouseHuge()},
      {13, true, Mark(kRed)},
      {14, true, kNothing},
      {15, true, kNothing},
      {23, true, kNothing},
      {25, true, kNothing},
      {35, true, kNothing},
      {36, true, kNothing},
      {37, true, kNothing},
      {39, true, kNothing},
      {1000, true, kNothing},
      {16, true, SmallCircle(kYellow)},
      {17, true, SmallTriangle(kYellow)},
      {18, true, SmallTriangle(kWhite)},
      {19, true, SmallCircle(kOrange)},
      {20, true, zylinder},
      {24, true, SmallCircle(kWhite)},
      {26, true, Mark(kBlue)},
      {27, false, kNothing},
      {30, false, kNothing},
      {32, false, kNothing},
      {33, false, kNothing},
      {28, true, StartBoatUp()},
      {29, true, Mark(kBlue)},
      {31, true, StartBoatUp()},
      {34, true, {{Op::FillRect, {{-0.5f, -1}, {0.5f, 0}}, kItemColor}}},
      {38, true, spgy},
  };
}

TEST_F(GraphicsTest, EverySymbolKindDrawsItsShapesAndSaysWhetherTheLabelFollows) {
  for (const TSymbolCase& c : SymbolCases()) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
    canvas.ClearOperations();
    const TTextItem item = Item(c.Kind);
    // Course type 0 with no mark moving or hidden lets every kind through; the conditions that
    // suppress marks are tested separately with kGuardCases.
    EXPECT_EQ(chart.DrawBullit(canvas, 0, item), c.Label);
    ExpectShapes(Drawing(canvas), c.Shapes, P(item), item.ScaleBullit);
  }
}

TEST_F(GraphicsTest, RacingBuoyRoundsItsTwoUpperCorners) {
  chart.DrawBullit(canvas, 0, Item(1));
  // The last operation is the coloured body, since the foot is drawn before it. The body is 20 px
  // wide and 16 px high at S = 20, so the two roundings of 10 px meet in the middle of the top
  // edge.
  const TRecordedOperation& top = canvas.Operations().back();
  EXPECT_FLOAT_EQ(top.XRadius, 10);  // 0.5 S across
  EXPECT_FLOAT_EQ(top.YRadius, 8);  // 0.4 S up
  EXPECT_EQ(top.Corners, (TCorners{TCorner::TopLeft, TCorner::TopRight}));
}

TEST_F(GraphicsTest, FortBattlementUsesWholePixelUnits) {
  // S = 20: H = 18, u = 3 px.
  const TTextItem item = Item(5);
  ASSERT_TRUE(chart.DrawBullit(canvas, 0, item));
  // The points are pixels, not shares of S. The wall is 10 u wide and 6 u high, and its three
  // teeth and two gaps are each 2 u wide: from -15 to -9 is the first tooth, from -9 to -3 the
  // first gap, cut 2 u deep to -12.
  const std::vector<TShape> fort = {{Op::FillPolygon,
                                     {{-15, 0},
                                      {-15, -18},
                                      {-9, -18},
                                      {-9, -12},
                                      {-3, -12},
                                      {-3, -18},
                                      {3, -18},
                                      {3, -12},
                                      {9, -12},
                                      {9, -18},
                                      {15, -18},
                                      {15, 0}},
                                     0xFFFFD680},
                                    {Op::FillRect, {{-15, 0}, {16, 3}}, kBlack}};
  ExpectShapes(Drawing(canvas), fort, P(item), 1);
}

TEST_F(GraphicsTest, SmallRacingBuoysAreOutlinedTwoPixelsWide) {
  // In these three kinds the outline is drawn after the fill, so the last recorded operation
  // carries the stroke width to check.
  for (int32_t kind : {16, 17, 20}) {
    canvas.ClearOperations();
    chart.DrawBullit(canvas, 0, Item(kind));
    EXPECT_FLOAT_EQ(canvas.Operations().back().Stroke.Thickness, 2) << kind;
  }
}

TEST_F(GraphicsTest, LighthouseOutlinesKeepTheStrokeWidthAndDashTheCanvasHolds) {
  // Kind 12 sets neither width nor dash itself, so whatever the canvas held before shows up in its
  // outlines. A caller who wants a plain outline must set the stroke first.
  canvas.Stroke.Thickness = 3.5f;
  canvas.Stroke.Dash = TStrokeDash::Dot;
  chart.DrawBullit(canvas, 0, Item(12));
  // Index 1 is the outline of the foot, directly after its fill, as LightHouseHuge lists them.
  const TRecordedOperation& footOutline = canvas.Operations()[1];
  ASSERT_EQ(footOutline.Operation, Op::DrawPolygon);
  EXPECT_FLOAT_EQ(footOutline.Stroke.Thickness, 3.5f);
  EXPECT_EQ(footOutline.Stroke.Dash, TStrokeDash::Dot);
}

struct TGuardCase {
  int32_t Kind;
  int32_t CourseType;
  bool Moving;
  bool Hidden;
  // Stands for two results at once: the value DrawBullit returns and whether it recorded anything.
  // For these kinds both must agree, so a suppressed mark gets no label either.
  bool Drawn;
};
// Moving or Hidden suppresses the mark kinds, as the rows show. The course type matters to kinds
// 26 and 28, which vanish for types 1 and 2; kind 26 is back for type 3. Kinds 13, 29 and 31 stay
// visible in the course types tried with them.
constexpr TGuardCase kGuardCases[] = {
    {13, 0, false, false, true},  {13, 1, false, false, true}, {13, 0, true, false, false},
    {13, 0, false, true, false},  {26, 0, false, false, true}, {26, 1, false, false, false},
    {26, 2, false, false, false}, {26, 3, false, false, true}, {28, 1, false, false, false},
    {28, 2, false, false, false}, {28, 0, true, false, false}, {29, 2, false, false, true},
    {29, 0, true, false, false},  {31, 1, false, false, true}, {31, 0, false, true, false},
    {1, 0, true, true, true},  // buoys are drawn whatever the marks do
};

TEST_F(GraphicsTest, MarkKindsVanishWhileAMarkMovesAndCourseMarksInBeatAndRunCourses) {
  for (const TGuardCase& c : kGuardCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " course type " << c.CourseType
                                    << " moving " << c.Moving << " hidden " << c.Hidden);
    canvas.ClearOperations();
    // This flag belongs to the chart and outlives the pass, so each case sets it again, to false
    // as well as to true.
    chart.MoveMovableMarkOn = c.Moving;
    TTextItem item = Item(c.Kind);
    item.Hide = c.Hidden;
    EXPECT_EQ(chart.DrawBullit(canvas, c.CourseType, item), c.Drawn);
    EXPECT_EQ(canvas.Operations().empty(), !c.Drawn);
  }
}

// ----- Text --------------------------------------------------------------------------------

// Liberation Sans has Arial's metrics: 2048 units per em, "w" advances 1479 units, and a line
// is ascent 1854 + descent 434 + gap 67 units high.
constexpr float kWAdvanceEm = 1479.0f / 2048;
// 2355 / 2048 is about 1.15, so a line of size 12 is about 13.8 px high.
constexpr float kLineEm = (1854.0f + 434 + 67) / 2048;

// The expected width is that of eight "w": at size 12 this is 8 x 0.722 x 12, about 69.3 px. One
// pixel of tolerance leaves room for rounding of the glyph widths.
TEST_F(GraphicsTest, PixTextWidthFollowsTheFontMetrics) {
  for (float size : {8.0f, 12.0f, 20.0f}) {
    EXPECT_NEAR(chart.GetPixTextWidth(canvas, size), 8 * kWAdvanceEm * size, 1.0f) << size;
  }
  // Measuring leaves its font set on the canvas, so code that draws text afterwards has to choose
  // its own font.
  EXPECT_EQ(canvas.Font.Family, "ArialMT");
}

TEST_F(GraphicsTest, TextBoxesStartEndOrCentreOnThePoint) {
  struct TCase {
    TTextAlign Align;
    float LeftShare;  // of the box width left of the point
  };
  const TPointF p{300, 200};
  // The box is 1.2 times the measured text in both directions: about 31.2 px wide and 16.6 px
  // high. A centred box at X = 300 thus starts near 284.4, and every box runs from about 191.7 to
  // 208.3 in Y, whatever its alignment.
  const float w = 1.2f * 3 * kWAdvanceEm * 12;  // "www" at 12.4, drawn at size 12
  const float h = 1.2f * kLineEm * 12;
  for (const TCase c : {TCase{TTextAlign::Leading, 0}, TCase{TTextAlign::Center, 0.5f},
                        TCase{TTextAlign::Trailing, 1}}) {
    canvas.ClearOperations();
    chart.DrawText(canvas, p, "www", c.Align, kRed, 12.4f);
    const TRecordedOperation& op = canvas.Operations().back();
    ASSERT_EQ(op.Operation, Op::FillText);
    EXPECT_NEAR(op.Rect.Left, p.X - c.LeftShare * w, 0.5f);
    EXPECT_NEAR(op.Rect.Width(), w, 0.5f);
    EXPECT_NEAR(op.Rect.Top, p.Y - h / 2, 0.5f);
    EXPECT_NEAR(op.Rect.Height(), h, 0.5f);
    EXPECT_EQ(op.HAlign, c.Align);
    EXPECT_EQ(op.VAlign, TTextAlign::Center);
    EXPECT_FALSE(op.WordWrap);
    EXPECT_EQ(op.Font.Family, "ArialMT");
    EXPECT_FLOAT_EQ(op.Font.Size, 12);
    EXPECT_EQ(op.Fill.Color, kRed);
  }
}

struct TLabelCase {
  int32_t Kind;
  TTextAlign Align;
  float Dx, Dy;  // label point from P, in units of ScaleText (12)
  const char* Text;
};
// With ScaleText 12 a side label stands 9 px left or right and 4.2 px up, and a centred one about
// 6.7 px below the point. A centred mark letter is only 2 px above the point, so it falls inside
// the circle. Kind 31 takes the buoys' side offset but still shows a single letter, and kind -1
// puts its text right on the point.
const TLabelCase kLabelCases[] = {
    {1, TTextAlign::Trailing, -0.75f, -0.35f, "Nab Tower"},
    {1, TTextAlign::Leading, 0.75f, -0.35f, "Nab Tower"},
    {1, TTextAlign::Center, 0, 1 / 1.8f, "Nab Tower"},
    {13, TTextAlign::Center, 0, -2.0f / 12, "N"},
    {31, TTextAlign::Leading, 0.75f, -0.35f, "N"},
    {-1, TTextAlign::Trailing, 0, 0, "Nab Tower"},
};

TEST_F(GraphicsTest, LabelsSitBesideTheirSymbolAndMarksShowTheirFirstLetter) {
  for (const TLabelCase& c : kLabelCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
    canvas.ClearOperations();
    TTextItem item = Item(c.Kind);
    item.Align = c.Align;
    chart.DrawTextItem(canvas, item);
    // DrawTextItem records the text alone. The symbol is the business of DrawBullit, and the
    // caller combines the two.
    ASSERT_EQ(canvas.Operations().size(), 1u);
    const TRecordedOperation& op = canvas.Operations()[0];
    EXPECT_EQ(op.Text, c.Text);
    // The box is vertically centred on the label point; its horizontal anchor is checked above.
    EXPECT_NEAR(op.Rect.CenterPoint().Y, P(item).Y + c.Dy * 12, 0.01f);
    // Picks the box edge that the alignment ties to the label point: the left edge for Leading,
    // the right for Trailing, the middle otherwise. The text width thus drops out of the
    // comparison.
    const float anchor = c.Align == TTextAlign::Leading    ? op.Rect.Left
                         : c.Align == TTextAlign::Trailing ? op.Rect.Right
                                                           : op.Rect.CenterPoint().X;
    EXPECT_NEAR(anchor, P(item).X + c.Dx * 12, 0.01f);
  }
}

// The limit is inclusive: 4.9 records nothing, 5.0 draws.
TEST_F(GraphicsTest, LabelsBelowTextSizeFiveAreNotDrawn) {
  TTextItem item = Item(1);
  item.ScaleText = 4.9f;
  chart.DrawTextItem(canvas, item);
  EXPECT_TRUE(canvas.Operations().empty());
  item.ScaleText = 5.0f;
  chart.DrawTextItem(canvas, item);
  EXPECT_EQ(canvas.Operations().size(), 1u);
}

// ----- Primitives --------------------------------------------------------------------------

TEST_F(GraphicsTest, ShortPointListsDrawNothing) {
  // Two points are too few for DrawPolyLine as well as for the polygons. DrawLine is content with
  // two, so it gets a single point below to stay empty.
  const TPolygon two = {{0, 0}, {10, 0}};
  chart.DrawPolyLine(canvas, kBlack, two, TStrokeDash::Solid);
  chart.DrawPolygon(canvas, kBlack, two, kRed);
  chart.DrawScaledPolygon(canvas, kBlack, {{600, 3000}, {610, 3000}}, kRed);
  chart.DrawLine(canvas, kBlack, TListMinutes{{600, 3000}}, 1, TStrokeDash::Solid);
  EXPECT_TRUE(canvas.Operations().empty());
  // Three points give two separate line operations, one for each pair of neighbours, and the
  // second must carry the dash as well.
  chart.DrawLine(canvas, kBlack, TListMinutes{{600, 3000}, {610, 3000}, {610, 3010}}, 1,
                 TStrokeDash::Dash);
  ASSERT_EQ(canvas.Operations().size(), 2u);
  EXPECT_EQ(canvas.Operations()[1].Stroke.Dash, TStrokeDash::Dash);
}

// A colour value of 0 means that this part is not wanted: the first call fills without an outline,
// the second outlines without a fill. Together they therefore record two operations, not four.
TEST_F(GraphicsTest, PolygonFillsAndOutlinesOnlyInColoursThatAreSet) {
  const TPolygon triangle = {{0, 0}, {10, 0}, {0, 10}};
  chart.DrawPolygon(canvas, 0, triangle, kRed);
  chart.DrawPolygon(canvas, kBlack, triangle, 0);
  ASSERT_EQ(canvas.Operations().size(), 2u);
  EXPECT_EQ(canvas.Operations()[0].Operation, Op::FillPolygon);
  EXPECT_EQ(canvas.Operations()[1].Operation, Op::DrawPolygon);
  EXPECT_FLOAT_EQ(canvas.Operations()[1].Stroke.Thickness, 1);
}

TEST_F(GraphicsTest, CrossesAreTwentyPixelsOrTwiceTheHalfLength) {
  chart.DrawCross(canvas, kRed, TPointF{50, 60});
  chart.DrawCross(canvas, TPointF{50, 60}, kBlack, 3, 7);
  const std::vector<TShape> crosses = {{Op::DrawLine, {{-10, 0}, {10, 0}}, kRed},
                                       {Op::DrawLine, {{0, -10}, {0, 10}}, kRed},
                                       {Op::DrawLine, {{-7, 0}, {7, 0}}, kBlack},
                                       {Op::DrawLine, {{0, -7}, {0, 7}}, kBlack}};
  ExpectShapes(canvas.Operations(), crosses, {50, 60}, 1);
  EXPECT_FLOAT_EQ(canvas.Operations()[0].Stroke.Thickness, 1.5f);
  EXPECT_FLOAT_EQ(canvas.Operations()[3].Stroke.Thickness, 3);
}

TEST_F(GraphicsTest, MapFrameAndPrinterCopyLeaveARefusingCanvasUntouched) {
  canvas.RefuseScenes = true;
  // The printer bitmap must exist before the copies, so that the empty result below comes from the
  // refused scene and not from a missing source.
  chart.PrinterScreen = std::make_unique<TBitmap>(10, 10);
  chart.DrawMapFrame(canvas, kBlack, 2, {0, 0, 100, 100});
  chart.CopyPrinterScreenToCanvas(canvas, {0, 0, 100, 100});
  EXPECT_TRUE(canvas.Operations().empty());
  canvas.RefuseScenes = false;
  chart.CopyPrinterScreenToCanvas(canvas, {5, 5, 105, 85});
  // Scene begin, bitmap, scene end: the copy opens a scene itself, and the bitmap is therefore at
  // index 1. The whole 10 x 10 source is stretched to the 100 x 80 target.
  ASSERT_EQ(canvas.Operations().size(), 3u);
  EXPECT_EQ(canvas.Operations()[1].SourceRect, (TRectF{0, 0, 10, 10}));
  EXPECT_EQ(canvas.Operations()[1].Rect, (TRectF{5, 5, 105, 85}));
}

TEST_F(GraphicsTest, ViewWindowIsCutFromTheOffScreenBitmapCountedFromItsBottom) {
  chart.CopyOffScreenToCanvas(canvas);
  // A single operation means that this copy opens no scene, unlike the printer copy; the caller
  // must have begun one.
  ASSERT_EQ(canvas.Operations().size(), 1u);
  const TRecordedOperation& op = canvas.Operations()[0];
  const float ox = static_cast<float>(chart.ScreenOffset.X);
  const float oy = static_cast<float>(chart.ScreenOffset.Y);
  // ScreenOffset.Y counts upwards from the lower edge of the bitmap while rows count downwards,
  // hence the subtraction. With an offset of 0 the window would be the last 600 rows.
  EXPECT_EQ(op.SourceRect,
            (TRectF{ox, chart.OffScreenHeight - oy - 600, ox + 800, chart.OffScreenHeight - oy}));
  EXPECT_EQ(op.Rect, (TRectF{0, 0, 800, 600}));
}

TEST_F(GraphicsTest, StoredScreenHoldsTheViewWindow) {
  // Goes from a view pixel through minutes to the bitmap pixel, so the dot is painted where the
  // view should later show it at (250, 170).
  const TMinutes dot = chart.OnScreen_to_Minutes({250, 170});
  const TPointF off = chart.Minutes_to_OffScreen(dot);
  TCanvas& offCanvas = chart.OffScreen->Canvas();
  ASSERT_TRUE(offCanvas.BeginScene());
  offCanvas.Clear(kWhite);
  chart.DrawCircle(offCanvas, kRed, off, kRed, 1, 4);
  // The scene has to be closed before the copy reads the bitmap.
  offCanvas.EndScene();
  // With nullptr the copy takes its content from the chart's own off-screen bitmap, and the result
  // has the size of the view, not of the bitmap.
  chart.CopyBitmapToStoredScreen(nullptr);
  ASSERT_EQ(chart.StoredScreen->Width(), 800);
  ASSERT_EQ(chart.StoredScreen->Height(), 600);
  EXPECT_EQ(chart.StoredScreen->GetPixel(250, 170), kRed);
  // Ten pixels beside the dot must still be background; otherwise a window filled with red would
  // pass.
  EXPECT_EQ(chart.StoredScreen->GetPixel(260, 170), kWhite);
}

TEST_F(GraphicsTest, MarksAndStartBoatsAtAPixelPointCarryTheirFirstLetterUnlessHidden) {
  TTextItem item = Item(29, 10);
  // The two bytes are one UTF-8 letter, so cutting the name after one byte would leave half a
  // character. The hexadecimal escape ends at the "s", which is no hex digit.
  item.Name = "\xC3\x98stre";  // a first letter of two bytes stays whole
  chart.DrawMovableMark(canvas, kBlue, item, {50, 60});
  chart.DrawStartBoat(canvas, item, {150, 60});
  const auto& ops = canvas.Operations();
  ASSERT_EQ(ops.size(), 6u);  // circle (2), its letter, hull (2), its letter
  EXPECT_EQ(ops[0].Rect, (TRectF{40, 50, 60, 70}));
  // Indices 2 and 5 are the two letters. They take the item's colour, while the circle is filled
  // with the colour passed in and the hull with blue.
  for (size_t i : {2u, 5u}) {
    EXPECT_EQ(ops[i].Text, "\xC3\x98");
    EXPECT_EQ(ops[i].Fill.Color, kItemColor);
    EXPECT_FLOAT_EQ(ops[i].Font.Size, 12);
    EXPECT_NEAR(ops[i].Rect.CenterPoint().X, i == 2 ? 50 : 150, 1e-3);
  }
  EXPECT_EQ(ops[3].Fill.Color, kBlue);
  EXPECT_EQ(ops[3].Points[0], (TPointF{150, 60 - 170}));  // the bow, 17 outline units at S = 10
  canvas.ClearOperations();
  item.Hide = true;
  chart.DrawMovableMark(canvas, kBlue, item, {50, 60});
  chart.DrawStartBoat(canvas, item, {150, 60});
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Boats -------------------------------------------------------------------------------

// A start boat's outline turned to the east (pi/2) at scale 2: (px, py) lies at P + 2(-py, -px).
TEST_F(GraphicsTest, BoatTurnsClockwiseWithItsHeadingStickBoomAndAttackText) {
  const TPointF p{400, 300};
  // Scale 2, tack side -1, an attack angle of 2 degrees, a heading of pi/2 and course type 2, with
  // heading stick and sails on. The seven operations come in this order: stick, dot fill, dot
  // outline, hull fill, hull outline, boom, text.
  chart.DrawBoat(canvas, kYellow, p, 2, -1, 2.0f, kPi / 2, 2, chart.StartBoat, true, true);
  const auto& ops = canvas.Operations();
  ASSERT_EQ(ops.size(), 7u);
  // Heading stick 20k ahead with a dot of radius 3k.
  ExpectShapes({ops[0], ops[1], ops[2]},
               {{Op::DrawLine, {{0, 0}, {40, 0}}, kBlack},
                {Op::FillEllipse, {{34, -6}, {46, 6}}, kYellow},
                {Op::DrawEllipse, {{34, -6}, {46, 6}}, kBlack}},
               p, 1, 1e-4f);
  ASSERT_EQ(ops[3].Operation, Op::FillPolygon);
  EXPECT_NEAR(ops[3].Points[0].X, p.X + 34, 1e-4);  // the bow points east
  EXPECT_NEAR(ops[3].Points[0].Y, p.Y, 1e-4);
  EXPECT_NEAR(ops[3].Points[3].X, p.X - 22, 1e-4);  // (-6, 11) lies aft, on the port side
  EXPECT_NEAR(ops[3].Points[3].Y, p.Y + 12, 1e-4);
  EXPECT_EQ(ops[4].Operation, Op::DrawPolygon);
  // Beat boom (3k, 16k) on tack side -1 from the mast 10k aft: (-20, 0) + (-32, -6).
  ExpectShapes({ops[5]}, {{Op::DrawLine, {{-20, 0}, {-52, -6}}, kBlack}}, p, 1, 1e-4f);
  EXPECT_EQ(ops[6].Text, "2\xC2\xB0");
  // At scale 2 the text is centred 66 px ahead, which is 33 outline units and beyond the end of
  // the 40 px stick.
  EXPECT_NEAR(ops[6].Rect.CenterPoint().X, p.X + 66, 1e-3);
  EXPECT_FLOAT_EQ(ops[6].Font.Size, 24);
}

struct TBoomCase {
  int32_t TackSide;
  int32_t CourseType;
  float EndX, EndY;  // boom end from P, boat heading north at scale 1; NaN: no boom
};
// The boom starts at the mast (0, 10), and the course type chooses its offset: (10, 13) for 0,
// (18, 5) for 1 and (3, 16) for 2. The tack side mirrors X, so tack -1 with type 1 ends at (0 -
// 18, 10 + 5) = (-18, 15). Other tack sides or course types draw no boom.
const TBoomCase kBoomCases[] = {
    {-1, 0, -10, 23}, {1, 0, 10, 23},   {-1, 1, -18, 15}, {1, 1, 18, 15},    {-1, 2, -3, 26},
    {1, 2, 3, 26},    {0, 2, NAN, NAN}, {2, 0, NAN, NAN}, {1, -1, NAN, NAN}, {-1, 3, NAN, NAN},
};

TEST_F(GraphicsTest, BoomFollowsTackAndCourseAndIsLeftOutForOtherValues) {
  for (const TBoomCase& c : kBoomCases) {
    SCOPED_TRACE(testing::Message() << "tack " << c.TackSide << " course " << c.CourseType);
    canvas.ClearOperations();
    // The stick is off and the attack angle is 0, so no text appears either. A third operation
    // after the two of the hull can therefore only be the boom.
    chart.DrawBoat(canvas, kYellow, {0, 0}, 1, c.TackSide, 0, 0, c.CourseType, chart.SailingBoat2,
                   false, true);
    const auto& ops = canvas.Operations();
    // NaN marks a row without a boom. It has to be tested with isnan, as NaN does not compare
    // equal even to itself.
    if (std::isnan(c.EndX)) {
      EXPECT_EQ(ops.size(), 2u);  // the hull only
      continue;
    }
    ASSERT_EQ(ops.size(), 3u);
    // With the bow up the mast stands 10 below the point.
    EXPECT_EQ(ops[2].Points[0], (TPointF{0, 10}));
    EXPECT_NEAR(ops[2].Points[1].X, c.EndX, 1e-5);
    EXPECT_NEAR(ops[2].Points[1].Y, c.EndY, 1e-5);
  }
}

TEST_F(GraphicsTest, AttackAngleTextStartsAtTwoDegrees) {
  // At 1.9 degrees there are hull fill, hull outline and boom; from 2.0 on, the text comes as a
  // fourth operation, so the limit is inclusive.
  chart.DrawBoat(canvas, kYellow, {0, 0}, 1, 1, 1.9f, 0, 0, chart.SailingBoat2, false, true);
  EXPECT_EQ(canvas.Operations().size(), 3u);
  canvas.ClearOperations();
  chart.DrawBoat(canvas, kYellow, {0, 0}, 1, 1, 2.0f, 0, 0, chart.SailingBoat2, false, true);
  ASSERT_EQ(canvas.Operations().size(), 4u);
  EXPECT_EQ(canvas.Operations()[3].Text, "2\xC2\xB0");
}

struct TBoatCallerCase {
  bool Tracking;
  bool DrawSails;
  bool Advantage;
  std::vector<Op> Expected;
};

// A sailing boat gets its stick and boom even though DrawSails is false in its rows. A tracking
// boat has no stick and follows its own flag for the boom. The advantage line adds one red line at
// the very end in either case.
TEST_F(GraphicsTest, SailingBoatsShowTheirHeadingTrackingBoatsTheirOwnSailsFlag) {
  chart.ScaleBoatsRouting = 2;
  chart.ScaleBoatsTracking = 3;
  chart.AdvantageLine = {{0, 0}, {100, 100}, 50, 0};
  const std::vector<Op> hull = {Op::FillPolygon, Op::DrawPolygon};
  const TBoatCallerCase cases[] = {
      {false,
       false,
       false,
       {Op::DrawLine, Op::FillEllipse, Op::DrawEllipse, Op::FillPolygon, Op::DrawPolygon,
        Op::DrawLine}},
      {false,
       false,
       true,
       {Op::DrawLine, Op::FillEllipse, Op::DrawEllipse, Op::FillPolygon, Op::DrawPolygon,
        Op::DrawLine, Op::DrawLine}},
      {true, false, false, hull},
      {true, true, false, {Op::FillPolygon, Op::DrawPolygon, Op::DrawLine}},
      {true, true, true, {Op::FillPolygon, Op::DrawPolygon, Op::DrawLine, Op::DrawLine}},
  };
  TBoat boat{true, Item(0).Position, 0, 0, 1, 0, false};
  for (const TBoatCallerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tracking " << c.Tracking << " sails " << c.DrawSails
                                    << " advantage " << c.Advantage);
    canvas.ClearOperations();
    boat.DrawSails = c.DrawSails;
    if (c.Tracking) chart.DrawTrackingBoat(canvas, kYellow, boat, c.Advantage);
    else chart.DrawSailingBoat(canvas, kYellow, boat, 0, c.Advantage);
    std::vector<Op> kinds;
    for (const auto& op : canvas.Operations()) kinds.push_back(op.Operation);
    EXPECT_EQ(kinds, c.Expected);
    // The bow lies on the point; the stern 34 outline units behind it at the caller's scale.
    const TRecordedOperation& fill = canvas.Operations()[c.Tracking ? 0 : 3];
    EXPECT_EQ(fill.Points[0], P(Item(0)));
    // Point 10 of the outline is (4, 34) at the stern, so it must lie 34 x 3 = 102 px below the
    // bow for tracking and 34 x 2 = 68 px for routing. This also proves that each caller uses its
    // own scale.
    EXPECT_NEAR(fill.Points[10].Y - P(Item(0)).Y, 34 * (c.Tracking ? 3 : 2), 1e-3);
    if (c.Advantage) {
      EXPECT_EQ(canvas.Operations().back().Stroke.Color, kRed);
    }
  }
}

TEST_F(GraphicsTest, CoachBoatStandsDownwindWithItsLabel) {
  TCoachBoat boat;
  boat.OwnerName = "Rescue";
  // Only the first entries of Position and Wind are filled, so the boat drawn below has to come
  // from them.
  boat.Position[0] = Item(0).Position;
  boat.Wind[0] = {12, 0};  // towards north: the boat stands 18k south, the label 15k below
  chart.DrawCoachBoat(canvas, kBlack, boat, 1, 2);
  const auto& ops = canvas.Operations();
  ASSERT_EQ(ops.size(), 3u);
  const TPointF q = P(Item(0)) + TPointF{0, 36};
  EXPECT_NEAR(ops[0].Points[0].X, q.X - 22, 1e-3);  // RIB point (-11, 4) times 2
  EXPECT_NEAR(ops[0].Points[0].Y, q.Y + 8, 1e-3);
  EXPECT_EQ(ops[2].Text, "Boat 2 - Rescue");
  EXPECT_NEAR(ops[2].Rect.CenterPoint().Y, q.Y + 30, 1e-3);
  EXPECT_FLOAT_EQ(ops[2].Font.Size, 20);
}

// ----- Wind barbs and current arrows -------------------------------------------------------

// A north wind at scale 1: shaft up from P, L = 1.8 B + 6, F = L / 3, width 1.5, feathers
// 5 px apart (3.5 + width). A feather ends (fx, -fy) beyond its start, rounded to whole pixels:
// full (0.766044 F, 0.642788 F), half 0.65 times that.
struct TBarbCase {
  float Knots;
  std::vector<TPolygon> Lines;  // from P: the shaft, then each feather
};
// The lone half feather at 5 kn is set in from the tip by two steps of 5 px: 15 - 2 x 5 = 5. From
// 10 kn on the first feather starts at the tip itself. The row for 50 kn has four full feathers
// and a half one, just like 45 kn; only the lengths grow.
const TBarbCase kBarbCases[] = {
    // 5 kn: L 15, F 5; one half feather at n = 2: start -5, end (2.49, -5 - 2.09).
    {5, {{{0, 0}, {0, -15}}, {{0, -5}, {2, -7}}}},
    // 10 kn: L 24, F 8; one full feather at the tip: (6.13, -24 - 5.14).
    {10, {{{0, 0}, {0, -24}}, {{0, -24}, {6, -29}}}},
    // 45 kn: L 87, F 29; full (22.22, 18.64) at 87, 82, 77, 72; half (14.44, 12.12) at 67.
    {45,
     {{{0, 0}, {0, -87}},
      {{0, -87}, {22, -106}},
      {{0, -82}, {22, -101}},
      {{0, -77}, {22, -96}},
      {{0, -72}, {22, -91}},
      {{0, -67}, {14, -79}}}},
    // 50 kn: L 96, F 32; full (24.51, 20.57) at 96, 91, 86, 81; half (15.93, 13.37) at 76.
    {50,
     {{{0, 0}, {0, -96}},
      {{0, -96}, {25, -117}},
      {{0, -91}, {25, -112}},
      {{0, -86}, {25, -107}},
      {{0, -81}, {25, -102}},
      {{0, -76}, {16, -89}}}},
};

TEST_F(GraphicsTest, WindBarbsCountHalfAndFullFeathersBySpeed) {
  const TTextItem at = Item(0);
  for (const TBarbCase& c : kBarbCases) {
    SCOPED_TRACE(testing::Message() << c.Knots << " kn");
    canvas.ClearOperations();
    chart.DrawArrowWind(canvas, kRed, at.Position, {c.Knots, 0}, 1, false);
    std::vector<TShape> shapes;
    // A shaft or feather is one two-point line, so each entry of Lines becomes one expected
    // operation, all in the colour passed in.
    for (const TPolygon& line : c.Lines) shapes.push_back({Op::DrawLine, line, kRed});
    ExpectShapes(canvas.Operations(), shapes, P(at), 1, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.Operations()[0].Stroke.Thickness, 1.5f);
  }
}

TEST_F(GraphicsTest, WindBarbTextSitsAboveTheShaftEndForNorthernWinds) {
  chart.ScaleBoatsRIB = 1;
  chart.DrawArrowWind(canvas, kRed, Item(0).Position, {10, 0}, 1, true);
  const TRecordedOperation& text = canvas.Operations().back();
  EXPECT_EQ(text.Text, "10.0 kts  0 deg");
  // The shaft for 10 kn is 1.8 x 10 + 6 = 24 px long, and the text is centred another 16 px above
  // its end.
  EXPECT_NEAR(text.Rect.CenterPoint().Y, P(Item(0)).Y - 24 - 16, 1e-3);
  EXPECT_FLOAT_EQ(text.Font.Size, 10);
}

// An arrow of 2 kn at scale 10 (L = 20) pointing north: tip 20 ahead, head 20 wide at P, shaft
// L/3 wide from L/6 ahead to L behind. The tables step 0.01 rad: 0.1 px at this length.
TEST_F(GraphicsTest, CurrentArrowIsABlockArrowCentredOnThePoint) {
  chart.ScaleArrowCurrent = 10;
  const TPointF p{200, 100};
  chart.DrawArrowCurrent(canvas, kBlue, p, TPolar{2, 0});
  const float t = 20.0f / 6;
  // The outline is closed by repeating the tip, which makes eight points for seven corners. With L
  // = 20, t is 3.33 px, so the shaft is 6.67 px wide.
  const TPolygon arrow = {{0, -20}, {10, 0},  {t, -t},  {t, 20},
                          {-t, 20}, {-t, -t}, {-10, 0}, {0, -20}};
  ExpectShapes(canvas.Operations(),
               {{Op::FillPolygon, arrow, kBlue}, {Op::DrawPolygon, arrow, kBlack}}, p, 1, 0.15f);
}

// A negative speed draws nothing. A speed of zero still records fill and outline, but with every
// corner collapsed onto the point.
TEST_F(GraphicsTest, CurrentArrowEdgeCases) {
  chart.ScaleArrowCurrent = 10;
  chart.DrawArrowCurrent(canvas, kBlue, TPointF{5, 5}, TPolar{-0.1L, 0});
  EXPECT_TRUE(canvas.Operations().empty());
  chart.DrawArrowCurrent(canvas, kBlue, TPointF{5, 5}, TPolar{0, 1});
  ASSERT_EQ(canvas.Operations().size(), 2u);
  for (const TPointF& corner : canvas.Operations()[0].Points) EXPECT_EQ(corner, (TPointF{5, 5}));
  // Directions beyond one turn either way point as their remainder does.
  for (long double turn : {-40.0L * std::numbers::pi_v<long double>, 1e6L}) {
    canvas.ClearOperations();
    chart.DrawArrowCurrent(canvas, kBlue, TPointF{5, 5}, TPolar{1, turn});
    ASSERT_EQ(canvas.Operations().size(), 2u);
  }
}

// The first call, at text size 4.9, leaves the canvas empty, so the two texts counted later belong
// to the second call. Direction comes first, in degrees, and the speed has the larger Top and thus
// stands below it.
TEST_F(GraphicsTest, NumericCurrentShowsDirectionOverSpeed) {
  chart.ScaleTextSmall = 4.9f;
  chart.DrawNumericCurrent(canvas, Item(0).Position, {1.5, kPi / 2});
  EXPECT_TRUE(canvas.Operations().empty());
  chart.ScaleTextSmall = 12;
  chart.DrawNumericCurrent(canvas, Item(0).Position, {1.5, kPi / 2});
  ASSERT_EQ(canvas.Operations().size(), 2u);
  EXPECT_EQ(canvas.Operations()[0].Text, "90\xC2\xB0");
  EXPECT_EQ(canvas.Operations()[1].Text, "1.5 kts");
  EXPECT_EQ(canvas.Operations()[1].Fill.Color, kBlue);
  EXPECT_GT(canvas.Operations()[1].Rect.Top, canvas.Operations()[0].Rect.Top);
}

TEST_F(GraphicsTest, BowlineDotsEveryFifthPointAndRingsTheLast) {
  chart.ScaleLineRoutingTrack = 2;
  TListMinutes bowline;
  // Eight points with indices 0 to 7, ten pixels apart. Index 0 gets no dot, index 5 is the only
  // multiple of five after it, and index 7 is the last.
  for (int i = 0; i < 8; ++i) bowline.push_back(rig.AtOffScreen({100.0f + 10 * i, 100}));
  chart.DrawBowlineRouting(canvas, bowline);
  std::vector<float> radii;
  for (const auto& op : canvas.Operations()) {
    if (op.Operation == Op::FillEllipse) radii.push_back(op.Rect.Width() / 2);
  }
  // The dots have the radius of ScaleLineRoutingTrack and the ring twice that. Line operations are
  // filtered out above, so the number of segments plays no part here.
  EXPECT_EQ(radii, (std::vector<float>{2, 2, 4}));  // points 5 and 7, then the ring on 7
  EXPECT_EQ(canvas.Operations()[0].Stroke.Dash, TStrokeDash::Dash);
}

TEST_F(GraphicsTest, AdvantageLineRunsBothWaysAlongTheTrack) {
  chart.AdvantageLine.LP = {100, 100};
  chart.AdvantageLine.CL = 50;
  chart.AdvantageLine.TrackAngle = 0;
  chart.DrawAdvantageLine(canvas);
  // CL is the reach to each side of LP, not the full length: with 50 and a track angle of 0 the
  // line runs from (50, 100) to (150, 100).
  ExpectShapes(canvas.Operations(), {{Op::DrawLine, {{-50, 0}, {50, 0}}, kRed}}, {100, 100}, 1);
  EXPECT_FLOAT_EQ(canvas.Operations()[0].Stroke.Thickness, 0.5f);
}

}  // namespace

namespace {

// Symbol sizes that fit a sheet cell: the start boat's size scales its outline units, the
// marks' is their radius, and the towers are several sizes tall.
float SheetSymbolSize(int32_t kind) {
  if (kind == 28 || kind == 31) return 1.2f;
  if (kind == 13 || kind == 26 || kind == 29) return 10;
  // The tallest one, the lighthouse of kind 12, reaches about 5.83 sizes up. At 12 that is 70 px
  // and just fits the row height of 75 px.
  if ((kind >= 6 && kind <= 12) || kind == 38) return 12;
  return 20;
}

// Renders every symbol, barbs from 5 to 50 kn, current arrows and the boats into the view window
// of the off-screen bitmap, keeps the window and writes it to the build folder for a look.
TEST(CTMapToolsGraphicsSheet, AllSymbolsRenderIntoAPicture) {
  TChartRig rig;
  TMapTools& chart = rig.chart;
  chart.ScaleBoatsRIB = 1;
  chart.ScaleArrowCurrent = 12;
  chart.ScaleTextSmall = 11;
  TCanvas& canvas = chart.OffScreen->Canvas();
  ASSERT_TRUE(canvas.BeginScene());
  canvas.Clear(0xFFB4D6F1);
  // The bitmap row where the view window begins, as the offset counts from the bottom. The lambda
  // below adds it, so the rest of the test can place things in plain view coordinates.
  const float top = chart.OffScreenHeight - chart.ScreenHeight - chart.ScreenOffset.Y;
  const auto off = [&](float x, float y) { return TPointF{x + chart.ScreenOffset.X, y + top}; };
  std::vector<std::pair<TPointF, TTextItem>> symbols;
  for (int32_t kind = -1; kind <= 38; ++kind) {
    // Eight cells to a row, 98 px apart, with kind -1 in cell 0. Kind 11 is cell 12, thus column 4
    // of row 1, at view point (432, 150).
    const int32_t cell = kind + 1;
    TTextItem item;
    item.Bullit = kind;
    item.Name = "K" + std::to_string(kind);
    item.Align = TTextAlign::Leading;
    item.Color = kind == 34 ? 0xFF8B4513 : kBlack;
    item.ScaleBullit = SheetSymbolSize(kind);
    item.ScaleText = 12;
    item.Angle = kPi / 4;
    const TPointF view{40.0f + 98 * (cell % 8), 75.0f + 75 * (cell / 8)};
    item.Position = rig.AtOffScreen(off(view.X, view.Y));
    // The order every caller has to follow: symbol first, then the label if DrawBullit asks for
    // it. The cells of kinds that return false therefore stay empty.
    if (chart.DrawBullit(canvas, 0, item)) chart.DrawTextItem(canvas, item);
    // Stored for kinds that draw nothing too, so that the index stays kind + 1 for the pixel
    // checks at the end.
    symbols.emplace_back(view, item);
  }
  const float knots[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
  for (int i = 0; i < 10; ++i) {
    // The barbs stand 75 px apart, and only the third, at 15 kn, carries its text.
    chart.DrawArrowWind(canvas, kRed, rig.AtOffScreen(off(40.0f + 75 * i, 500)),
                        {knots[i], kPi / 3}, 1, i == 2);
  }
  for (int i = 0; i < 8; ++i) {
    // Speeds rise from 0.5 to 1.9 in steps of 0.2 while the direction turns by 45 degrees each
    // time. At scale 12 the lengths run from 6 to 22.8 px.
    chart.DrawArrowCurrent(canvas, kBlue, off(40.0f + 50 * i, 570),
                           TPolar{0.5 + 0.2 * i, i * kPi / 4});
  }
  chart.DrawNumericCurrent(canvas, rig.AtOffScreen(off(450, 570)), {1.2, 2.0});
  TBoat boat{true, rig.AtOffScreen(off(560, 560)), kPi / 6, 3.0f, 1, 2, true};
  chart.ScaleBoatsRouting = 1;
  chart.ScaleBoatsTracking = 1;
  chart.DrawSailingBoat(canvas, 0xFFFFFF00, boat, 2, false);
  boat.Position = rig.AtOffScreen(off(620, 560));
  boat.SailingAngle = 3 * kPi / 4;
  boat.TackSide = -1;
  boat.CourseType = 1;
  chart.DrawTrackingBoat(canvas, 0xFF7CFC00, boat, false);
  TCoachBoat coach;
  coach.OwnerName = "Coach";
  coach.Position[0] = rig.AtOffScreen(off(720, 560));
  coach.Wind[0] = {14, kPi};
  chart.DrawArrowWind(canvas, kBlack, coach.Position[0], coach.Wind[0], 1.3f, true);
  chart.DrawCoachBoat(canvas, kBlack, coach, 0, 1);
  // Ends the scene begun at the top, so that the copy to the stored screen sees the finished
  // drawing.
  canvas.EndScene();

  chart.CopyBitmapToStoredScreen(nullptr);
  const TBitmap& sheet = *chart.StoredScreen;
  // The picture is for looking at and is not compared with anything; the test itself rests on the
  // pixels sampled below.
  sheet.SaveToFile(std::string(GYB_BINARY_DIR) + "/chart-symbols.png");
  // Spot checks in the view: the yellow racing buoy's body, the red ship-channel top, the black
  // Aberdeen column, the town square in its own colour.
  const auto pixel = [&](int32_t kind, float dx, float dy) {
    const auto& [view, item] = symbols[static_cast<size_t>(kind + 1)];
    return sheet.GetPixel(static_cast<int32_t>(view.X + dx * item.ScaleBullit),
                          static_cast<int32_t>(view.Y + dy * item.ScaleBullit));
  };
  EXPECT_EQ(pixel(1, 0, -0.6f), kYellow);
  EXPECT_EQ(pixel(4, 0, -0.8f), kRed);
  EXPECT_EQ(pixel(0, 0, -0.8f), kBlack);
  EXPECT_EQ(pixel(34, 0, -0.5f), 0xFF8B4513u);
  // The label of kind 14 starts 9 px to the right of the point, so the pixel straight above it
  // must still show the background colour from Clear.
  EXPECT_EQ(pixel(14, 0, -0.5f), 0xFFB4D6F1u);  // kind 14 has no symbol
}

}  // namespace
