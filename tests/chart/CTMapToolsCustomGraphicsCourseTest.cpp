// The course, routing and track layers on a recording canvas: which lines and boats appear, in
// which colour, and what the advantage line picks for the leader board.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chart/CTMapToolsCustomGraphics.h"
#include "core/CTConstants.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/ChartControls.h"
#include "tests/chart/ChartRig.h"

namespace {

using Op = TCanvasOperation;
// Opaque colours with alpha in the top byte. The helpers below compare stroke colours as whole
// numbers, so an expected value without its 0xFF alpha would not match.
constexpr TAlphaColor kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF,
                      kYellow = 0xFFFFFF00, kGreen = 0xFF008000;

// One recorded stroke reduced to what the tests check. The defaulted comparison is exact on the
// floats, so expected ends must come from the same conversion of the same stored position as the
// drawn ones. Where a test only knows a pixel literal, it uses EXPECT_NEAR on single members
// instead.
struct TLine {
  TPointF From, To;
  TAlphaColor Color;
  float Width;
  bool operator==(const TLine&) const = default;
};

// GoogleTest prints a TLine through this operator when a comparison fails. The colour is written
// in hex to show its channels, and the stream is set back to decimal because the width and later
// output go through the same stream.
std::ostream& operator<<(std::ostream& out, const TLine& l) {
  return out << "(" << l.From.X << "," << l.From.Y << ")-(" << l.To.X << "," << l.To.Y << ") "
             << std::hex << l.Color << std::dec << " w" << l.Width;
}

class CourseLayersTest : public ::testing::Test {
 protected:
  // The rig has to stay the first member: the references below bind to the chart and factory
  // inside it, and members are initialised in the order of their declaration. Each test gets its
  // own fixture object, so switches set in one test do not leak into another.
  chartrig::TChartRig rig;
  TMapTools& chart = rig.chart;
  TDataFactory& factory = rig.factory;
  TInterfaceCourse& course = factory.InterfaceCourse;
  TInterfaceRouting& routing = factory.InterfaceRouting;
  TInterfaceTracks& tracks = factory.InterfaceTracks;
  TRecordingCanvas canvas{2400, 1800};

  // Mark k stands at off-screen pixel (100 + 100 k, 500).
  static TPointF MarkPixel(int k) { return {100.0f + 100.0f * static_cast<float>(k), 500.0f}; }
  void PlaceMarks(int count) {
    factory.InterfaceMap.MapListBuoys.clear();
    for (int k = 0; k < count; ++k) {
      TTextItem mark;
      mark.Position = rig.AtOffScreen(MarkPixel(k));
      mark.Bullit = -1;  // no symbol: the lines alone
      factory.InterfaceMap.MapListBuoys.push_back(mark);
    }
  }
  TPointF Off(const TMinutes& m) const { return chart.Minutes_to_OffScreen(m); }
  // Reads the stored position back and converts it, rather than returning MarkPixel(k), because
  // going from pixel to minutes and back is not exact. The index is unchecked: k must be below the
  // count last given to PlaceMarks.
  TPointF Mark(int k) const {
    return Off(factory.InterfaceMap.MapListBuoys[static_cast<size_t>(k)].Position);
  }
  TLine Line(int from, int to, TAlphaColor color, float width) const {
    return {Mark(from), Mark(to), color, width};
  }
  // Keeps the drawing order and drops every operation that is not a DrawLine. Tests that compare
  // the whole vector therefore fix the order of the strokes too, while polygons and ellipses have
  // to be checked through Count().
  std::vector<TLine> Lines() const {
    std::vector<TLine> lines;
    for (const auto& op : canvas.Operations()) {
      if (op.Operation != Op::DrawLine) continue;
      lines.push_back({op.Points[0], op.Points[1], op.Stroke.Color, op.Stroke.Thickness});
    }
    return lines;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& op : canvas.Operations())
      if (op.Operation == Op::FillText) texts.push_back(op.Text);
    return texts;
  }
  size_t Count(Op kind) const {
    size_t n = 0;
    for (const auto& op : canvas.Operations()) n += op.Operation == kind;
    return n;
  }
  // A shown, valid leg 0 of boat b of the given kind.
  TRoutingLeg& RoutedLeg(int32_t b, int32_t typeOfCourse) {
    // These switches make the boat count as routed and shown. DrawAllLegs shows leg 0 without an
    // entry in CourseListLegs. DrawRouting and DrawFinalTack keep their defaults, which a test
    // below turns off one by one.
    routing.RoutingInTime[b] = true;
    routing.RunRouting[b] = true;
    routing.DrawAllLegs[b] = true;
    routing.ListBoatRoutingLeg.AddRoutingLegs(b, 1);
    // The pointer is dereferenced unchecked, which relies on the AddRoutingLegs call just before
    // it to have made leg 0 exist.
    TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(b, 0);
    leg.Valid = true;
    leg.TypeOfCourse = typeOfCourse;
    return leg;
  }
};

// ----- Course line ---------------------------------------------------------------------------

TEST_F(CourseLayersTest, WaypointLayoutShowsTheLegBeingShownInBlue) {
  PlaceMarks(12);
  course.CourseType = 0;
  course.CourseWayPoints = {8, 9, 10};  // n = 3
  const TLine startLine = Line(1, 3, kBlue, 2), finishLine = Line(4, 6, kBlue, 2);
  struct TCase {
    int32_t IndexLeg;
    TAlphaColor ToFirst, Leg1, Leg2, FromLast;
  };
  // With n = 3 waypoints there are four legs: 0 runs from the start to the first waypoint, 1 and 2
  // join the waypoints, and 3 = n runs from the last one to the finish. IndexLeg 2, for example,
  // turns only 9-10 blue. The start and finish lines are blue in every case, with width 2 instead
  // of 1.
  const TCase cases[] = {{0, kBlue, kBlack, kBlack, kBlack},
                         {1, kBlack, kBlue, kBlack, kBlack},
                         {2, kBlack, kBlack, kBlue, kBlack},
                         {3, kBlack, kBlack, kBlack, kBlue}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.IndexLeg);
    factory.IndexLeg = c.IndexLeg;
    canvas.ClearOperations();
    chart.DrawCourseLine(canvas, factory);
    // The order matters here: the leg to the first waypoint comes before the finish line, and the
    // legs between waypoints come last, whatever their number.
    EXPECT_EQ(Lines(), (std::vector<TLine>{startLine, Line(2, 8, c.ToFirst, 1), finishLine,
                                           Line(10, 5, c.FromLast, 1), Line(8, 9, c.Leg1, 1),
                                           Line(9, 10, c.Leg2, 1)}));
  }
  // Looks at the operations of the last case only, as the canvas is cleared at the top of every
  // round. That case still holds all six lines, start and finish line included.
  for (const auto& op : canvas.Operations()) EXPECT_EQ(op.Stroke.Dash, TStrokeDash::Dash);
}

TEST_F(CourseLayersTest, TwoWaypointsNeverShowTheirLegInBlue) {
  PlaceMarks(12);
  course.CourseType = 0;
  course.CourseWayPoints = {8, 9};
  for (const int32_t leg : {0, 1, 2}) {
    factory.IndexLeg = leg;
    canvas.ClearOperations();
    chart.DrawCourseLine(canvas, factory);
    // The leg between waypoints is drawn last, so back() picks it. With n = 2 it stays black even
    // for IndexLeg 1, unlike leg 1 of the three-waypoint course above.
    EXPECT_EQ(Lines().back(), Line(8, 9, kBlack, 1)) << leg;
  }
}

TEST_F(CourseLayersTest, LayoutsEndTheirFinishLegAtTheirOwnMark) {
  PlaceMarks(12);
  // Hiding the start line also removes the leg from mark 2 to the first waypoint, which is why no
  // expected list below has a Line(2, 8).
  course.CourseHideStartLine = true;
  struct TCase {
    int32_t CourseType;
    std::vector<int32_t> WayPoints;
    std::vector<TLine> Lines;
  };
  // The leg to the finish at mark 5 starts from a different mark in each layout: type 5 leaves
  // from its first waypoint 8, type 6 from the fixed mark 10 although its waypoints are 8 and 9,
  // and type 4 from its only waypoint 8. None of these legs turns blue.
  const TCase cases[] = {
      // The triangle also closes from its last waypoint to mark "4".
      {5,
       {8, 9, 10},
       {Line(4, 6, kBlue, 2), Line(8, 5, kBlack, 1), Line(8, 9, kBlack, 1), Line(9, 10, kBlack, 1),
        Line(10, 11, kBlack, 1)}},
      {6, {8, 9}, {Line(4, 6, kBlue, 2), Line(10, 5, kBlack, 1), Line(8, 9, kBlack, 1)}},
      {4, {8}, {Line(4, 6, kBlue, 2), Line(8, 5, kBlack, 1)}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CourseType);
    course.CourseType = c.CourseType;
    course.CourseWayPoints = c.WayPoints;
    canvas.ClearOperations();
    chart.DrawCourseLine(canvas, factory);
    EXPECT_EQ(Lines(), c.Lines);
  }
}

TEST_F(CourseLayersTest, CourseLineSkipsMarksTheListDoesNotHold) {
  course.CourseType = 5;
  course.CourseWayPoints = {8, 9};
  // Ten marks give the indices 0 to 9, while marks "3" and "4" sit at 10 and 11. A line with an
  // end beyond the list is left out and the others are still drawn: here the triangle loses only
  // its closing line from 9 to 11.
  PlaceMarks(10);  // no mark "3" or "4"
  chart.DrawCourseLine(canvas, factory);
  EXPECT_EQ(Lines(),
            (std::vector<TLine>{Line(1, 3, kBlue, 2), Line(2, 8, kBlack, 1), Line(4, 6, kBlue, 2),
                                Line(8, 5, kBlack, 1), Line(8, 9, kBlack, 1)}));
  canvas.ClearOperations();
  course.CourseType = 6;  // finishes from mark "3", which is missing too
  // Index 14 is out of range as well, so 8-14 is dropped along with 10-5. The leg from 2 to 8
  // stays, because both of its ends exist.
  course.CourseWayPoints = {8, 14};
  chart.DrawCourseLine(canvas, factory);
  EXPECT_EQ(Lines(), (std::vector<TLine>{Line(1, 3, kBlue, 2), Line(2, 8, kBlack, 1),
                                         Line(4, 6, kBlue, 2)}));
}

TEST_F(CourseLayersTest, CourseLineNeedsItsSwitchNoDragAndOnPaperThePrintSwitch) {
  PlaceMarks(12);
  course.CourseType = 3;
  // Runs both layers on a cleared canvas, so a false result means that neither of them drew
  // anything. The steps below change one condition at a time and put the drag flag back before
  // testing the next switch; otherwise a later false could come from an earlier cause.
  const auto drawn = [&] {
    canvas.ClearOperations();
    chart.DrawCourseLine(canvas, factory);
    chart.DrawBoundaries(canvas, factory);
    return !canvas.Operations().empty();
  };
  EXPECT_TRUE(drawn());
  EXPECT_EQ(Lines().back(), Line(2, 5, kBlack, 1));  // no waypoints: start to finish
  factory.InterfaceMap.Device = 3;
  EXPECT_FALSE(drawn());
  // On device 3 the print switch is needed in addition to the map's own switch and does not
  // replace it: the last step turns MapDrawMovableMarks off with PrintMarks still on, and nothing
  // is drawn.
  factory.InterfacePrinter.PrintMarks = true;
  EXPECT_TRUE(drawn());
  chart.MoveMovableMarkOn = true;
  EXPECT_FALSE(drawn());
  chart.MoveMovableMarkOn = false;
  factory.InterfaceMap.MapDrawMovableMarks = false;
  EXPECT_FALSE(drawn());
}

TEST_F(CourseLayersTest, SpecialLayoutsOutlineTheStartBox) {
  PlaceMarks(12);
  course.CourseType = 1;
  // With both lines hidden the outline is expected to be the first operation, which lets the
  // checks below address it as index 0. The ASSERT on the count guards that access against an
  // empty list.
  course.CourseHideStartLine = course.CourseHideFinishLine = true;
  tracks.FilterPolygon = {{600, 3050}, {610, 3050}, {610, 3060}, {600, 3060}, {600, 3050}};
  chart.DrawCourseLine(canvas, factory);
  ASSERT_EQ(Count(Op::DrawPolygon), 1u);
  EXPECT_EQ(canvas.Operations()[0].Stroke.Color, kRed);
  EXPECT_EQ(canvas.Operations()[0].Stroke.Dash, TStrokeDash::Dash);
}

// ----- Course areas and boundaries -----------------------------------------------------------

TEST_F(CourseLayersTest, CourseAreasAreDrawnWhateverTheirSwitch) {
  TCourseArea& area = course.ListCourseArea.Add();
  area.APosition = rig.AtOffScreen({1200, 900});
  area.ADiameter = 1852;  // a sea mile across
  area.AName = "Alpha";
  chart.ScaleTextMedium = 14;
  // Asserts the precondition that gives the test its meaning: the list is inactive, and the area
  // must appear all the same.
  ASSERT_FALSE(course.ListCourseArea.IsActive);
  chart.DrawCourseAreas(canvas, factory);
  ASSERT_EQ(Count(Op::DrawEllipse), 1u);
  const TRecordedOperation& circle = canvas.Operations()[0];
  EXPECT_EQ(circle.Stroke.Color, kRed);
  EXPECT_EQ(circle.Stroke.Dash, TStrokeDash::Dot);
  // A sea mile across is a minute of latitude across, about the area's centre.
  const TMinutes& at = area.APosition;
  // Pixel rows grow towards the south, so the southern row minus the northern one is positive.
  // Taking half a minute to each side measures the scale around the area's own latitude, where the
  // circle is drawn.
  const float rows = Off({at.Lon, at.Lat - 0.5f}).Y - Off({at.Lon, at.Lat + 0.5f}).Y;
  EXPECT_NEAR(circle.Rect.Width(), rows, 0.01);  // pixels
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(CourseLayersTest, TheBoundaryBeingEditedIsLeftOut) {
  TListBoundary& set = factory.InterfaceMap.MapListBoundary;
  set.IsActive = true;
  // Three boundaries lie at rows 300, 400 and 500. IndexBoundary = 1 marks the middle one as being
  // edited, so lines are left at 300 and 500, and the handles number 2 x 3 = 6.
  for (int i = 0; i < 3; ++i) {
    const float y = 300.0f + 100.0f * static_cast<float>(i);
    set.Add().Position = {
        rig.AtOffScreen({100, y}), {}, {}, rig.AtOffScreen({300, y}), rig.AtOffScreen({200, y})};
  }
  chart.ScaleMarkBoundary = 4;
  chart.IndexBoundary = 1;
  chart.DrawBoundaries(canvas, factory);
  const std::vector<TLine> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].From.Y, 300, 0.5);
  EXPECT_NEAR(lines[1].From.Y, 500, 0.5);
  EXPECT_EQ(Count(Op::FillEllipse), 6u);  // three yellow handles each
  for (const auto& op : canvas.Operations()) {
    if (op.Operation != Op::FillEllipse) continue;
    EXPECT_EQ(op.Fill.Color, kYellow);
  }
  canvas.ClearOperations();
  // Once the boundaries are linked to the course, dragging a mark hides the whole set, not just
  // the edited one.
  set.IsLinkCourse = true;
  chart.MoveMovableMarkOn = true;
  chart.DrawBoundaries(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Routes --------------------------------------------------------------------------------

TEST_F(CourseLayersTest, FinalTackIsDrawnFrom21PixelsOnWithItsCourse) {
  chart.ScaleBoatsFinalTack = 10;
  chart.ScaleBoatsRouting = 1;
  chart.ScaleLineRouting = 4;
  TRoutingLeg& leg = RoutedLeg(0, 2);
  leg.FinalTackPoint = rig.AtOffScreen({1000, 900});
  leg.FinalTackCourse = 3;
  factory.InterfaceSystem.IndexMagnetic = 1;
  factory.InterfaceMap.MapDeviation = 5;
  struct TCase {
    float LengthPx;
    bool Drawn;
  };
  // 20 pixels or fewer are not drawn; a position in minutes lands within 0.01 px of its pixel.
  for (const TCase c : {TCase{19.95f, false}, TCase{20.05f, true}, TCase{21, true}}) {
    SCOPED_TRACE(c.LengthPx);
    const TPointF b = Off(leg.FinalTackPoint);
    leg.FinalPoint = rig.AtOffScreen(b + TPointF{c.LengthPx, 0});
    ASSERT_NEAR(Off(leg.FinalPoint).X - b.X, c.LengthPx, 0.02);
    canvas.ClearOperations();
    chart.DrawFinalTack(canvas, factory);
    if (!c.Drawn) {
      EXPECT_TRUE(canvas.Operations().empty());
      continue;
    }
    const std::vector<TLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The extra 10 pixels are ScaleBoatsFinalTack. A tack of 21 pixels is thus drawn 41 pixels
    // long, but the limit of 20 applies to the length before this extension.
    EXPECT_NEAR(lines[0].From.X, b.X - 10, 0.05);  // lengthened 10 px at each end
    EXPECT_NEAR(lines[0].To.X, b.X + c.LengthPx + 10, 0.05);
    // The final tack takes half of ScaleLineRouting, 4 / 2 = 2.
    EXPECT_FLOAT_EQ(lines[0].Width, 2);
    // 3° true with the chart's 5° deviation reads 358° magnetic.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"358\xC2\xB0", "358\xC2\xB0"}));
  }
}

TEST_F(CourseLayersTest, FinalTackCoursesOfBoatsMeetingAtOneMarkDoNotOverlap) {
  chart.ScaleBoatsFinalTack = 10;
  chart.ScaleBoatsRouting = 1;
  // Two boats lay the same mark on headings 19 degrees apart, as routes with other polars do.
  const TPointF mark{1200, 800};
  const struct {
    int32_t Boat;
    float CourseDeg;
  } tacks[] = {{0, 230}, {1, 211}};
  for (const auto& t : tacks) {
    TRoutingLeg& leg = RoutedLeg(t.Boat, 2);
    const float rad = t.CourseDeg * std::numbers::pi_v<float> / 180;
    leg.FinalPoint = rig.AtOffScreen(mark);
    // Steps 200 pixels back from the mark against the course. North is up and Y grows downwards,
    // hence the minus before the cosine. For 230° the unit vector is about (-0.77, 0.64), so the
    // tack starts near (1353, 671), to the upper right of the mark; the 211° tack starts near
    // (1303, 629).
    leg.FinalTackPoint = rig.AtOffScreen(mark - TPointF{std::sin(rad), -std::cos(rad)} * 200.0f);
    leg.FinalTackCourse = t.CourseDeg;
  }
  chart.DrawFinalTack(canvas, factory);
  std::vector<TRectF> boxes;
  for (const auto& op : canvas.Operations())
    if (op.Operation == Op::FillText) boxes.push_back(op.Rect);
  ASSERT_EQ(boxes.size(), 4u);  // each course at both ends of its tack
  EXPECT_GT(boxes[0].Width(), 20);  // "230°" at 12 points
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t k = i + 1; k < boxes.size(); ++k) {
      SCOPED_TRACE(testing::Message() << i << " and " << k);
      const TRectF& p = boxes[i];
      const TRectF& q = boxes[k];
      // Two boxes are apart if they are separated on at least one axis; touching edges count as
      // apart. Starting k at i + 1 visits each of the six pairs once.
      EXPECT_TRUE(p.Right <= q.Left || q.Right <= p.Left || p.Bottom <= q.Top || q.Bottom <= p.Top);
    }
  }
}

TEST_F(CourseLayersTest, FinalTacksOnOneHeadingToOneMarkWriteTheirCourseOnce) {
  chart.ScaleBoatsFinalTack = 10;
  chart.ScaleBoatsRouting = 1;
  // Four identical tacks would give eight labels if each boat wrote its own. Only the texts are
  // merged: the lines lie on top of each other but are all still drawn.
  for (int32_t boat = 0; boat < 4; ++boat) {
    TRoutingLeg& leg = RoutedLeg(boat, 2);
    leg.FinalPoint = rig.AtOffScreen({1200, 800});
    leg.FinalTackPoint = rig.AtOffScreen({1000, 800});
    leg.FinalTackCourse = 90;
  }
  chart.DrawFinalTack(canvas, factory);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"90\xC2\xB0", "90\xC2\xB0"}));  // one at each end
  EXPECT_EQ(Lines().size(), 4u);  // every boat's tack is drawn
}

TEST_F(CourseLayersTest, FinalTackOnlyForValidBeatsOfShownBoats) {
  chart.ScaleBoatsFinalTack = 10;
  TRoutingLeg& leg = RoutedLeg(0, 2);
  leg.FinalTackPoint = rig.AtOffScreen({1000, 900});
  leg.FinalPoint = rig.AtOffScreen({1100, 900});
  // Each block below breaks one condition, expects an empty canvas, and restores it before the
  // next. A new condition should follow the same pattern, or the later checks will pass for the
  // wrong reason.
  const auto drawn = [&] {
    canvas.ClearOperations();
    chart.DrawFinalTack(canvas, factory);
    return !canvas.Operations().empty();
  };
  EXPECT_TRUE(drawn());
  EXPECT_EQ(Texts().front(), "0\xC2\xB0");
  leg.TypeOfCourse = 1;
  EXPECT_FALSE(drawn());
  leg.TypeOfCourse = 2;
  leg.Valid = false;
  EXPECT_FALSE(drawn());
  leg.Valid = true;
  routing.DrawFinalTack[0] = false;
  EXPECT_FALSE(drawn());
  routing.DrawFinalTack[0] = true;
  routing.DrawRouting[0] = false;
  EXPECT_FALSE(drawn());
  routing.DrawRouting[0] = true;
  routing.DrawAllLegs[0] = false;  // and the course has no leg 0 to draw
  EXPECT_FALSE(drawn());
  // DrawAllLegs and the DrawLeg flag of the course leg are alternatives: with the first one off,
  // leg 0 is shown as soon as the course has an entry 0 with its flag set.
  course.CourseListLegs.resize(1);
  course.CourseListLegs[0].DrawLeg = true;
  EXPECT_TRUE(drawn());
}

TEST_F(CourseLayersTest, LaylinesNeedBothTimesAndBestCoursesAreRedChains) {
  chart.ScaleLineRouting = 4;
  TRoutingLeg& leg = RoutedLeg(2, 1);
  // Builds a horizontal row of points 100 pixels apart. A chain of n points is drawn as n - 1
  // segments, so the counts below tell which chains were drawn.
  const auto chain = [&](float y, int points) {
    TBestCourse c(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i)
      c[static_cast<size_t>(i)].Position = rig.AtOffScreen({100.0f * i, y});
    return c;
  };
  leg.LayLineLeft = chain(100, 3);
  leg.LayLineRight = chain(200, 2);
  leg.BestCourse = chain(300, 4);
  leg.TimeLayLineLeft = 0.5f;
  // A negative time on one side suppresses both laylines, although the left one has a valid time
  // and three points.
  leg.TimeLayLineRight = -1;
  chart.DrawLaylines(canvas, course, routing);
  EXPECT_TRUE(canvas.Operations().empty());
  // The canvas needs no clearing before the second call, since it was just found empty.
  leg.TimeLayLineRight = 0.4f;
  chart.DrawLaylines(canvas, course, routing);
  const std::vector<TLine> laylines = Lines();
  ASSERT_EQ(laylines.size(), 3u);  // two segments left, one right
  for (const TLine& l : laylines) {
    EXPECT_EQ(l.Color, kGreen);
    EXPECT_FLOAT_EQ(l.Width, 2);
  }
  canvas.ClearOperations();
  chart.DrawRouting(canvas, factory);
  const std::vector<TLine> best = Lines();
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].Color, kRed);
  // The best course uses the full ScaleLineRouting of 4, the laylines above half of it.
  EXPECT_FLOAT_EQ(best[0].Width, 4);
  canvas.ClearOperations();
  // A single point has no segment, so the layer draws nothing at all for it.
  leg.BestCourse = chain(300, 1);
  chart.DrawRouting(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(CourseLayersTest, SmallBoatsAlongTheRoutesButNotInTheSpecialLayouts) {
  chart.ScaleBoatsRouting = 1;
  TRoutingLeg& leg = RoutedLeg(1, 0);
  leg.ListBoats.resize(3);
  for (size_t i = 0; i < 3; ++i)
    leg.ListBoats[i].Position = rig.AtOffScreen({1000.0f + 100 * i, 900});
  course.CourseType = 0;
  chart.DrawListBoatsRouting(canvas, factory);
  size_t hulls = 0;
  for (const auto& op : canvas.Operations()) {
    // Each small boat has one filled polygon, its hull, so counting these counts the boats. The
    // colour follows the boat's index, here 1, and not the position in the list.
    if (op.Operation != Op::FillPolygon) continue;
    EXPECT_EQ(op.Fill.Color, BoatColors[1]);
    ++hulls;
  }
  EXPECT_EQ(hulls, 3u);
  canvas.ClearOperations();
  course.CourseType = 2;
  chart.DrawListBoatsRouting(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

// In every layout, so that the boat moves with the shown time: the chain of small boats of the
// other layouts stands still.
TEST_F(CourseLayersTest, SingleBoatStandsOnItsPointOfTheShownLeg) {
  chart.ScaleBoatsRouting = 1;
  TRoutingLeg& leg = RoutedLeg(0, 2);
  leg.BestCourse.resize(3);
  leg.BestCourse[2].Position = rig.AtOffScreen({1200, 900});
  struct TCase {
    int32_t Index;
    bool Drawn;
  };
  for (int32_t layout = CourseWaypoints; layout <= CourseTrapezoid; ++layout) {
    course.CourseType = layout;
    // IndexSmallBoat picks the point of BestCourse to stand on. With three points, 2 is the last
    // valid index, 3 lies just past the end, and -1 means no point. The last two must draw nothing
    // rather than read outside the list.
    for (const TCase c : {TCase{2, true}, TCase{3, false}, TCase{-1, false}}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", point " << c.Index);
      routing.IndexSmallBoat[0] = c.Index;
      canvas.ClearOperations();
      chart.DrawSingleBoats(canvas, course, routing);
      EXPECT_EQ(Count(Op::FillPolygon), c.Drawn ? 1u : 0u);
    }
  }
  course.CourseType = 1;
  // The loop above left this index at -1, which would keep the canvas empty in all the runs below.
  routing.IndexSmallBoat[0] = 2;
  // The advantage line goes with the winner of the special layouts only.
  std::vector<size_t> drawn;
  // Fills drawn in the order layout, then winner: entries 0 and 1 are CourseSpecialBeat without
  // and with boat 0 as winner, 2 and 3 the same for CourseSimpleBeatRun. Comparing the number of
  // operations shows whether a line was added without fixing how it is drawn.
  for (const int32_t layout : {CourseSpecialBeat, CourseSimpleBeatRun}) {
    course.CourseType = layout;
    for (const int32_t winner : {-1, 0}) {
      routing.IndexAdvLine = winner;
      canvas.ClearOperations();
      chart.DrawSingleBoats(canvas, course, routing);
      drawn.push_back(canvas.Operations().size());
    }
  }
  EXPECT_GT(drawn[1], drawn[0]);
  EXPECT_EQ(drawn[3], drawn[2]);
  factory.IndexLeg = 1;  // the boat has no result for leg 1
  canvas.ClearOperations();
  chart.DrawSingleBoats(canvas, course, routing);
  EXPECT_TRUE(canvas.Operations().empty());
}

// Every routing stores the attack angle in degrees: each boat's label shows it as it is, from 2
// degrees on, whichever routing placed the boat.
TEST_F(CourseLayersTest, SingleBoatShowsTheStoredAttackAngleOfEveryRouting) {
  chart.ScaleBoatsRouting = 1;
  course.CourseType = 2;
  routing.IndexSmallBoat[0] = 0;
  struct TCase {
    int32_t TypeOfCourse, MethodReach;
    float AttackAngle;
    const char* Label;  // nullptr: no label
  };
  // The label is rounded to whole degrees, 28.6 to 29, with no conversion from radians for either
  // method. An angle of 1.0 is below the limit of 2, so the boat gets no label.
  const TCase cases[] = {{0, MethodRhumbline, 28.6f, "29\xC2\xB0"},
                         {0, MethodIsochrone, 28.6f, "29\xC2\xB0"},
                         {2, MethodRhumbline, 28.6f, "29\xC2\xB0"},
                         {0, MethodRhumbline, 1.0f, nullptr},
                         {0, MethodIsochrone, 1.0f, nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.TypeOfCourse << " " << c.MethodReach << " " << c.AttackAngle);
    TRoutingLeg& leg = RoutedLeg(0, c.TypeOfCourse);
    leg.BestCourse.resize(1);
    leg.BestCourse[0].Position = rig.AtOffScreen({1200, 900});
    leg.BestCourse[0].AttackAngle = c.AttackAngle;
    leg.BestCourse[0].TackSide = 1;
    routing.IndexMethodReach[0] = c.MethodReach;
    canvas.ClearOperations();
    chart.DrawSingleBoats(canvas, course, routing);
    std::vector<std::string> labels;
    for (const auto& op : canvas.Operations())
      if (op.Operation == Op::FillText) labels.push_back(op.Text);
    // The null check comes first because a std::string must not be built from a null pointer.
    EXPECT_EQ(labels, c.Label ? std::vector<std::string>{c.Label} : std::vector<std::string>{});
  }
}

// ----- Tracks --------------------------------------------------------------------------------

TEST_F(CourseLayersTest, SelectedTracksWithTheirCurrentsAndPinEnds) {
  chart.ScaleLineTracking = 2;
  chart.ScaleLineRoutingTrack = 3;
  chart.ScaleArrowCurrent = 10;
  // Track 0 runs along row 900 and is not selected; track 1 runs along row 1000 and is. The row
  // therefore tells whose lines were drawn, and the four points give three segments.
  for (int t = 0; t < 2; ++t) {
    TTrack& track = tracks.FilterListTrack.emplace_back();
    track.Select = t == 1;
    track.IndexColor = 2;
    for (int i = 0; i < 4; ++i) {
      TTrackPoint p;
      p.Minutes = rig.AtOffScreen({1000.0f + 50 * i, 900.0f + 100 * t});
      track.ListPoints.push_back(p);
    }
    track.IndicesCurrent = {1, 7};  // 7 lies beyond the points
    track.PolarCurrent = {{1, 0}, {1, 0}};
  }
  tracks.FilterTracksBowLine = true;
  // The panel's selection runs five ahead of the track index: 6 stands for track 1 and 5 for track
  // 0. The right panel is applied as well, but its track is not selected, so only one pin end
  // appears.
  tracks.JumboLft.Selected = 6;  // track 1
  tracks.JumboLft.IsApplied = true;
  tracks.JumboRgt.Selected = 5;  // track 0, not selected
  tracks.JumboRgt.IsApplied = true;
  chart.DrawListTracks(canvas, factory);
  const std::vector<TLine> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Color, TrackColors[2]);
  EXPECT_NEAR(lines[0].From.Y, 1000, 0.5);
  EXPECT_EQ(Count(Op::FillPolygon), 1u);  // the one current within the track
  ASSERT_EQ(Count(Op::FillEllipse), 1u);  // the left panel's pin end
  // The outline of the pin end is the very last operation, so it lies on top of the tracks and the
  // current arrows.
  EXPECT_EQ(canvas.Operations().back().Operation, Op::DrawEllipse);
  canvas.ClearOperations();
  tracks.FilterShowTracks = false;
  chart.DrawListTracks(canvas, factory);
  chart.DrawListBoatsTracking(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

// ----- Advantage line and leader board -------------------------------------------------------

class AdvantageLineTest : public CourseLayersTest {
 protected:
  // The factory reference belongs to the base class, which is complete before this member is
  // built, so it can be passed on here.
  chartrig::TChartControls controls{factory};
  TTMSFMXGrid& board = controls.LeaderBoard;

  void SetUp() override {
    course.CourseType = 1;
    // The leg runs north from (1200, 1200) to (1200, 600) in off-screen pixels.
    TCourseLeg leg;
    leg.TrackStart = rig.AtOffScreen({1200, 1200});
    leg.TrackCenter = rig.AtOffScreen({1200, 900});
    leg.TrackFinish = rig.AtOffScreen({1200, 600});
    leg.TrackAngle = 0;  // due north
    course.CourseListLegs = {leg};
    tracks.FilterStartBox = true;
  }
  // Adds a selected competitor with a valid boat position in off-screen pixels. The order of the
  // calls sets the index that IndexAdvLine reports, and the sail number identifies the competitor
  // on the board.
  TTrack& AddTrack(TPointF at, const std::string& sailNo) {
    TTrack& track = tracks.FilterListTrack.emplace_back();
    track.Select = true;
    track.SailNo = sailNo;
    track.Helm = "H" + sailNo;
    track.Boat.Valid = true;
    track.Boat.Position = rig.AtOffScreen(at);
    return track;
  }
  // Reads column 1 from the top down to the first empty cell, so the result is the ranking in
  // order. An empty row ends the list even if rows further down are filled.
  std::vector<std::string> BoardSailNos() const {
    std::vector<std::string> rows;
    for (int r = 0; r < board.RowCount() && !board.Cells(1, r).empty(); ++r)
      rows.push_back(board.Cells(1, r));
    return rows;
  }
};

TEST_F(AdvantageLineTest, OneCompetitorAloneGetsNoLine) {
  AddTrack({1210, 800}, "GER 1");
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_EQ(tracks.IndexAdvLine, -1);
  EXPECT_EQ(routing.IndexAdvLine, -1);
  EXPECT_TRUE(BoardSailNos().empty());
}

TEST_F(AdvantageLineTest, ASecondTrackAnywhereMakesTheFirstTheWinner) {
  AddTrack({1210, 800}, "GER 1");
  // The ranking needs two competitors in total, wherever they are. This one lies far off the leg,
  // so it lifts the count to two but gets no row on the board.
  AddTrack({100, 100}, "GER 2");  // outside the catchment: counted, not ranked
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_EQ(tracks.IndexAdvLine, 0);
  EXPECT_EQ(BoardSailNos(), (std::vector<std::string>{"GER 1"}));
  const TPointF p = Off(tracks.FilterListTrack[0].Boat.Position);
  // LP is the boat's position projected at a right angle onto the leg. The leg runs straight up at
  // X = 1200, so the foot keeps the boat's row and takes the leg's X.
  EXPECT_NEAR(chart.AdvantageLine.LP.X, 1200, 0.5);  // the foot on the line
  EXPECT_NEAR(chart.AdvantageLine.LP.Y, p.Y, 0.5);
  EXPECT_EQ(chart.AdvantageLine.P, p);
}

TEST_F(AdvantageLineTest, RoutedBoatNearerTheFinishTakesTheLineAndTheBoardIsSorted) {
  AddTrack({1210, 800}, "GER 1");
  TRoutingLeg& leg = RoutedLeg(3, 2);
  leg.BestCourse.resize(1);
  // The finish lies at row 600, so the routed boat at 700 has 100 pixels to go and the track at
  // 800 has 200. Only one of the two winner indices is set at a time; the other one goes back to
  // -1. On the board boat 3 is named "Boat 4", counting from one.
  leg.BestCourse[0].Position = rig.AtOffScreen({1190, 700});
  routing.IndexSmallBoat[3] = 0;
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_EQ(tracks.IndexAdvLine, -1);
  EXPECT_EQ(routing.IndexAdvLine, 3);
  EXPECT_EQ(BoardSailNos(), (std::vector<std::string>{"Boat 4", "GER 1"}));
  EXPECT_EQ(board.Cells(2, 0), "Routing");
  // The feet lie 100 pixels apart along the leg; each distance is rounded to the metre.
  const float metres = 100 / chart.Meter_to_OnScreen(1);
  const std::string gap = board.Cells(3, 1);
  // Guards the substr below: with fewer than two characters, size() - 2 would wrap around to a
  // huge position and throw.
  ASSERT_GT(gap.size(), 2u);
  EXPECT_EQ(gap.substr(gap.size() - 2), " m");
  // std::stof reads the leading number and stops at the unit. Each of the two distances can be off
  // by half a metre after rounding, so their difference can be off by up to one.
  EXPECT_NEAR(std::stof(gap), metres, 1.0);
}

TEST_F(AdvantageLineTest, OtherLayoutsShowAnEmptyBoardAndAMissingLegPicksNobody) {
  AddTrack({1210, 800}, "GER 1");
  AddTrack({1210, 700}, "GER 2");
  chart.GetAdvantageLine(canvas, factory);
  // Makes sure the board is filled first, so that the empty board below shows that it was cleared
  // and not that it was never written.
  ASSERT_EQ(BoardSailNos().size(), 2u);
  course.CourseType = 0;
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_TRUE(BoardSailNos().empty());
  course.CourseType = 1;
  // SetUp gives the course one leg only, so index 1 has nothing to measure along. The call must
  // clear the winner and the board instead of keeping the earlier result.
  factory.IndexLeg = 1;
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_EQ(tracks.IndexAdvLine, -1);
  EXPECT_TRUE(BoardSailNos().empty());
}

TEST_F(AdvantageLineTest, SwitchedOffNoBoatKeepsTheLine) {
  AddTrack({1210, 800}, "GER 1");
  AddTrack({1210, 700}, "GER 2");
  chart.GetAdvantageLine(canvas, factory);
  // Track 1 is nearer to the finish, at row 700 against 800, so the winner is not just the first
  // track in the list.
  ASSERT_EQ(tracks.IndexAdvLine, 1);
  factory.InterfaceMap.MapDrawAdvantageLine = false;
  chart.GetAdvantageLine(canvas, factory);
  EXPECT_EQ(tracks.IndexAdvLine, -1);
  EXPECT_EQ(BoardSailNos().size(), 2u);  // the board stays as it was
}

// ----- Drag overlays -------------------------------------------------------------------------

class DragOverlayTest : public CourseLayersTest {
 protected:
  void SetUp() override {
    // There is one mark more than there are dragged pixel positions: marks 0 to 12 against
    // positions 0 to 11. Mark 12 thus exists only on the chart. The dragged points lie on a plain
    // row, so a line taken from the wrong source does not match.
    PlaceMarks(13);
    for (int k = 0; k < 12; ++k) chart.ListPosAsPix.push_back({10.0f * k, 20.0f});
    chart.CountMovableMarks = 12;
    chart.MouseDoubleClickOn = true;
    chart.GestureSource = 1;
    chart.ScaleGestureMoveMark = 15;
  }
  TLine Pix(int from, int to) const {
    return {chart.ListPosAsPix[static_cast<size_t>(from)],
            chart.ListPosAsPix[static_cast<size_t>(to)], kBlack, 1};
  }
};

TEST_F(DragOverlayTest, TriangleClosesBackToItsFirstWaypointWhileDragging) {
  course.CourseType = 5;
  course.CourseWayPoints = {8, 9, 10};
  chart.DrawGestureWaypoints(canvas, chart.ListPosAsPix, course, factory.InterfaceMap);
  // While dragging, the last waypoint 10 joins back to 8, whereas DrawCourseLine joins it to mark
  // 11. The ends are also given in the order they are drawn, such as 5 to 8 for the finish, since
  // the comparison does not treat a reversed line as equal.
  EXPECT_EQ(Lines(), (std::vector<TLine>{Pix(8, 2), Pix(8, 9), Pix(9, 10), Pix(10, 8), Pix(5, 8)}));
}

TEST_F(DragOverlayTest, MarksBeyondTheCourseMarksAreTakenFromTheChart) {
  course.CourseType = 0;
  course.CourseWayPoints = {8, 12};
  chart.DrawGestureWaypoints(canvas, chart.ListPosAsPix, course, factory.InterfaceMap);
  // Uses the on-screen conversion, unlike the course layer's tests, because the drag overlay is
  // drawn in screen pixels.
  const TPointF mark12 = chart.Minutes_to_OnScreen(factory.InterfaceMap.MapListBuoys[12].Position);
  EXPECT_EQ(Lines(), (std::vector<TLine>{Pix(8, 2),
                                         {chart.ListPosAsPix[8], mark12, kBlack, 1},
                                         {chart.ListPosAsPix[5], mark12, kBlack, 1}}));
  canvas.ClearOperations();
  chart.ListPosAsPix.pop_back();  // any other length draws no waypoint leg
  chart.DrawGestureWaypoints(canvas, chart.ListPosAsPix, course, factory.InterfaceMap);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(DragOverlayTest, DraggedMarkGetsItsCircleAndLinesOnlyWhileMoving) {
  course.CourseType = 3;
  chart.MouseMarkIndex = 3;
  chart.DrawGestureMovableMark(canvas, factory);
  const TRecordedOperation& circle = canvas.Operations()[0];
  EXPECT_EQ(circle.Operation, Op::DrawEllipse);
  EXPECT_EQ(circle.Stroke.Color, kRed);
  EXPECT_FLOAT_EQ(circle.Stroke.Thickness, 3);
  // ScaleGestureMoveMark is the radius, so the circle is 2 x 15 = 30 pixels wide.
  EXPECT_FLOAT_EQ(circle.Rect.Width(), 30);
  EXPECT_EQ(Lines(), (std::vector<TLine>{Pix(5, 2)}));  // no waypoints: finish to start
  canvas.ClearOperations();
  chart.MoveMovableMarkOn = true;
  chart.DrawGestureMovableMark(canvas, factory);
  const std::vector<TLine> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], (TLine{chart.ListPosAsPix[1], chart.ListPosAsPix[3], kBlue, 2}));
  EXPECT_EQ(lines[1], (TLine{chart.ListPosAsPix[4], chart.ListPosAsPix[6], kBlue, 2}));
  canvas.ClearOperations();
  // GestureSource tells the two overlays apart: 1 is used for dragging a mark and 2 for a
  // boundary, so the mark overlay stays silent here even though the mark is flagged as moving.
  chart.GestureSource = 2;
  chart.DrawGestureMovableMark(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST_F(DragOverlayTest, DraggedBoundaryShowsItsLineAndHandle) {
  chart.GestureSource = 2;
  // The index addresses ListPosAsPix: the boundary's line joins positions 0 and 1, and the circle
  // is centred on the dragged one, position 1.
  chart.MouseMarkIndex = 1;
  chart.DrawGestureBoundary(canvas, factory);
  EXPECT_EQ(Lines(), (std::vector<TLine>{Pix(0, 1)}));
  ASSERT_EQ(Count(Op::DrawEllipse), 1u);
  EXPECT_EQ(canvas.Operations().back().Rect.CenterPoint(), chart.ListPosAsPix[1]);
  canvas.ClearOperations();
  // Without the double-click flag nothing is drawn, even though the gesture source and the mark
  // index still point to a boundary.
  chart.MouseDoubleClickOn = false;
  chart.DrawGestureBoundary(canvas, factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

}  // namespace
