// Course layouts: mark sequences and legs, the placed marks against GeographicLib's GeodSolve,
// refused layouts and the wind link.
#include "chart/CTMapToolsGesturesMarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CTConstants.h"
#include "core/CTTypeTools.h"
#include "data/CTFileTools.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/data/CTTestDocuments.h"

using coursetest::CourseChart;
using coursetest::GeodSolveInverse;

namespace {

// Tolerances of the placed marks. A stored latitude near 3003' is a 32-bit float with steps of
// 0.45 m; the chart's two pixel scales and the scale at its south edge differ from the scale at
// the course by 0.02 % at the fixture's zoom.
constexpr double kLongM = 1.0;  // on 1000 m
constexpr double kShortM = 0.6;  // on lines of 25 to 250 m
constexpr double kAxisDeg = 0.1;  // direction of a 1000 m leg
constexpr double kLineDeg = 0.4;  // direction of a 100 m line: 0.6 m across it
// Direction of a 1000 m leg a degree from the pole, where a straight line on the Mercator chart
// and the course's approximate formula each leave the great circle by some 0.2 degrees.
constexpr double kNearPoleDeg = 0.3;

struct TSequenceCase {
  int32_t CourseType;
  bool HideStart, HideFinish;
  int32_t InnerLoops, OuterLoops;
  bool FinishWindward;
  const char* PreView;
};

// Built by hand from the course-type table: "S-" and "-F" only with the line shown.
constexpr TSequenceCase kSequenceCases[] = {
    {0, false, false, 1, 1, false, "See waypoints"},
    {1, false, true, 1, 1, true, "S-1"},
    {2, true, false, 1, 1, false, "1"},  // the finish line is forced hidden after "S-" is judged
    {3, false, false, 1, 1, true, "4-1-4"},
    {4, false, false, 2, 1, true, "S-1-4-1-4-1-F"},
    {4, false, false, 1, 1, false, "S-1-4-F"},
    {4, true, true, 3, 1, false, "1-4-1-4-1-4"},
    {5, false, false, 1, 1, false, "S-1-2-4-1-4-F"},
    {5, false, false, 2, 1, false, "S-1-2-4-1-4-1-2-4-F"},
    {5, false, false, 3, 1, true, "S-1-4-1-2-4-1-F"},
    {5, false, false, 4, 1, false, "S-1-4-1-2-4-1-4-F"},
    {5, false, false, 5, 1, false, "S--F"},
    {6, false, false, 1, 1, true, "S-1-4-1-2-3-2-3-F"},  // no windward finish on a trapezoid
    {6, false, false, 2, 2, false, "S-1-4-1-4-1-2-3-2-3-2-3-F"},
};

}  // namespace

TEST_F(CourseChart, PreViewFollowsTheCourseTypeTable) {
  for (const TSequenceCase& c : kSequenceCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.CourseType << " loops " << c.InnerLoops);
    course.CourseType = c.CourseType;
    course.CourseHideStartLine = c.HideStart;
    course.CourseHideFinishLine = c.HideFinish;
    course.CourseInnerLoops = c.InnerLoops;
    course.CourseOuterLoops = c.OuterLoops;
    course.CourseFinishWindward = c.FinishWindward;
    chart.SetPreViewCourseMarks(factory);
    EXPECT_EQ(course.CourseMarksPreView, c.PreView);
  }
}

TEST_F(CourseChart, SpecialAndSimpleCoursesForceTheirLines) {
  course.CourseType = 1;
  course.CourseHideStartLine = true;
  course.CourseFinishWindward = true;
  chart.SetPreViewCourseMarks(factory);
  EXPECT_FALSE(course.CourseHideStartLine);
  EXPECT_TRUE(course.CourseHideFinishLine);
  EXPECT_FALSE(course.CourseFinishWindward);
  course.CourseType = 3;
  chart.SetPreViewCourseMarks(factory);
  EXPECT_TRUE(course.CourseHideStartLine);
  EXPECT_TRUE(course.CourseHideFinishLine);
}

TEST_F(CourseChart, TrapezoidLegsRunMarkToMarkInSequence) {
  course.CourseType = 6;
  course.CourseMarksPreView = "S-1-4-1-2-3-2-3-F";
  chart.GetCourseTracks(factory);
  // S, 1, 4, 1, 2, 3, 2, 3, F as mark indexes.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{2, 8},  {8, 11}, {11, 8}, {8, 9},
                                                             {9, 10}, {10, 9}, {9, 10}, {10, 5}};
  ASSERT_EQ(course.CourseListLegs.size(), expected.size());
  EXPECT_EQ(course.CourseCountLegs, 8);  // the main window's leg buttons count with it
  for (size_t i = 0; i < expected.size(); ++i) {
    const TCourseLeg& leg = course.CourseListLegs[i];
    EXPECT_EQ(leg.TrackMarkStartIndex, expected[i].first) << i;
    EXPECT_EQ(leg.TrackMarkFinishIndex, expected[i].second) << i;
    EXPECT_EQ(leg.TrackMarkStart, map.MapListBuoys[expected[i].first].Name);
    EXPECT_EQ(leg.TrackStart, Mark(expected[i].first));
    EXPECT_EQ(leg.TrackFinish, Mark(expected[i].second));
  }
  // Leg 1 to 4 runs due south 0.6 minutes of latitude: 0.6 sea miles.
  EXPECT_NEAR(course.CourseListLegs[1].TrackAngle, 180.0f, 1e-3);
  EXPECT_EQ(course.CourseListLegs[1].TrackDistance, std::nearbyint(0.6 * 1852));
  EXPECT_NEAR(course.CourseListLegs[1].TrackCenter.Lat, 3003.0f, 1e-3);
}

TEST_F(CourseChart, SequencesWithoutTwoExistingMarksGiveNoLegs) {
  course.CourseType = 4;
  course.CourseListLegs.resize(3);
  course.CourseCountLegs = 3;
  course.CourseMarksPreView = "1";
  chart.GetCourseTracks(factory);
  EXPECT_TRUE(course.CourseListLegs.empty());

  // A chart whose mark list ends before mark "4".
  course.CourseListLegs.resize(3);
  course.CourseMarksPreView = "S-1-4-F";
  map.MapListBuoys.resize(10);
  chart.GetCourseTracks(factory);
  EXPECT_TRUE(course.CourseListLegs.empty());

  // A waypoint course naming a mark that does not exist.
  course.CourseType = 0;
  course.CourseWayPoints = {8, 42};
  chart.GetCourseTracks(factory);
  EXPECT_TRUE(course.CourseListLegs.empty());
  EXPECT_EQ(course.CourseCountLegs, 0);
}

// A course laid out again with fewer legs (fewer loops, a line hidden) keeps the shown leg within
// its legs: the window named "Leg 7" of a course of three legs, with nothing to show or route.
TEST_F(CourseChart, TheShownLegStaysWithinTheRebuiltLegs) {
  const struct {
    const char* PreView;
    int32_t ShownBefore;
    int32_t ShownAfter;
  } cases[] = {{"S-1-4-1-4-1-4-F", 6, 6}, {"S-1-4-F", 6, 2}, {"S-1-4-F", 1, 1}, {"1", 2, 0}};
  course.CourseType = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.PreView << " leg " << c.ShownBefore);
    course.CourseMarksPreView = c.PreView;
    factory.IndexLeg = c.ShownBefore;
    chart.GetCourseTracks(factory);
    EXPECT_EQ(factory.IndexLeg, c.ShownAfter);
  }
}

TEST_F(CourseChart, WaypointLegsRunFromTheStartOverTheWaypointsToTheFinish) {
  course.CourseType = 0;
  course.CourseWayPoints = {8, 9, 11};
  course.CourseHideStartLine = false;
  course.CourseHideFinishLine = true;
  chart.GetCourseTracks(factory);
  ASSERT_EQ(course.CourseListLegs.size(), 3u);
  EXPECT_EQ(course.CourseCountLegs, 3);
  EXPECT_EQ(course.CourseListLegs[0].TrackMarkStartIndex, 2);
  EXPECT_EQ(course.CourseListLegs[2].TrackMarkFinishIndex, 11);
}

// ----- Placed marks ------------------------------------------------------------------------------

TEST_F(CourseChart, TriangleOfSixtyDegreesIsEquilateralOnTheLeftOfTheAxis) {
  course.CourseType = 5;
  chart.ResetCourseData(factory);  // 1000 m, axis 45 degrees, outer angles 60 and 60
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  const auto geodesics = GeodSolveInverse(
      {{Mark(11), Mark(8)}, {Mark(8), Mark(9)}, {Mark(9), Mark(11)}, {Mark(11), Mark(9)}});
  for (const auto& side : {geodesics[0], geodesics[1], geodesics[2]})
    EXPECT_NEAR(side.LengthM, 1000.0, kLongM);
  EXPECT_NEAR(geodesics[0].AzimuthDeg, 45.0, kAxisDeg);
  // Mark "2" lies 60 degrees to the left of the axis seen from mark "4".
  EXPECT_NEAR(geodesics[3].AzimuthDeg, 345.0, kAxisDeg);
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{11, 8, 9}));
  EXPECT_TRUE(map.MapListBuoys[10].Hide);
  EXPECT_FALSE(map.MapListBuoys[9].Hide);
}

TEST_F(CourseChart, TriangleHasTheOuterAnglesAtMarksOneAndFour) {
  struct TCase {
    float Angle1, Angle4;
  };
  // An obtuse angle at mark "1" puts mark "2" beyond it, up the course.
  for (const TCase& c : {TCase{60, 60}, TCase{30, 70}, TCase{100, 40}, TCase{45, 120}}) {
    SCOPED_TRACE(testing::Message() << c.Angle1 << " " << c.Angle4);
    course.CourseType = 5;
    chart.ResetCourseData(factory);
    course.CourseAngle = 10;
    course.CourseOuterAngle1 = c.Angle1;
    course.CourseOuterAngle4 = c.Angle4;
    ASSERT_TRUE(chart.GetMarkPositionsBySettings(factory)) << factory.AMessage;
    const auto g = GeodSolveInverse(
        {{Mark(8), Mark(11)}, {Mark(8), Mark(9)}, {Mark(11), Mark(8)}, {Mark(11), Mark(9)}});
    EXPECT_NEAR(std::remainder(g[1].AzimuthDeg - g[0].AzimuthDeg, 360.0), c.Angle1, kAxisDeg);
    EXPECT_NEAR(std::remainder(g[2].AzimuthDeg - g[3].AzimuthDeg, 360.0), c.Angle4, kAxisDeg);
  }
}

TEST_F(CourseChart, LinesStandTheirDistancesOffTheAxisWithTheCommitteeBoatOnTheRight) {
  course.CourseType = 4;
  chart.ResetCourseData(factory);
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  const auto g = GeodSolveInverse({{Mark(11), Mark(2)},
                                   {Mark(8), Mark(5)},
                                   {Mark(3), Mark(1)},
                                   {Mark(6), Mark(4)},
                                   {Mark(2), Mark(1)}});
  EXPECT_NEAR(g[0].LengthM, 25.0, kShortM);  // start line 25 m below mark "4"
  EXPECT_NEAR(g[0].AzimuthDeg, 225.0, 2.0);
  EXPECT_NEAR(g[1].LengthM, 25.0, kShortM);  // finish line 25 m above mark "1"
  EXPECT_NEAR(g[1].AzimuthDeg, 45.0, 2.0);
  EXPECT_NEAR(g[2].LengthM, 100.0, kShortM);
  EXPECT_NEAR(g[2].AzimuthDeg, 135.0, kLineDeg);  // pin to committee boat: right of the axis
  EXPECT_NEAR(g[3].AzimuthDeg, 135.0, kLineDeg);
  EXPECT_NEAR(g[4].LengthM, 50.0, kShortM);
  // The course centre is the middle of the axis.
  EXPECT_NEAR(Mark(0).Lat, (Mark(8).Lat + Mark(11).Lat) / 2, 1e-4);
}

TEST_F(CourseChart, BiasTwelveTurnsTheStartLineTwoDegreesClockwise) {
  course.CourseType = 4;
  chart.ResetCourseData(factory);
  course.CourseIndexBias = 12;
  ASSERT_TRUE(chart.GetCourseBySettings(factory));
  const auto g = GeodSolveInverse({{Mark(3), Mark(1)}, {Mark(6), Mark(4)}});
  EXPECT_NEAR(g[0].AzimuthDeg, 137.0, kLineDeg);
  EXPECT_NEAR(g[1].AzimuthDeg, 135.0, kLineDeg);  // the finish line keeps square
}

TEST_F(CourseChart, TrapezoidOuterLegRunsParallelToTheAxis) {
  course.CourseType = 6;
  chart.ResetCourseData(factory);  // parallel 250 m, outer leg 1000 m, angle at "1" 60 degrees
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  const auto g = GeodSolveInverse({{Mark(9), Mark(10)}, {Mark(8), Mark(9)}, {Mark(8), Mark(11)}});
  EXPECT_NEAR(g[0].LengthM, 1000.0, kLongM);
  EXPECT_NEAR(g[0].AzimuthDeg, 225.0, kAxisDeg);
  // At mark "1", mark "2" stands 60 degrees clockwise of the way down the axis (on its left
  // looking up), 250 m off it.
  EXPECT_NEAR(std::remainder(g[1].AzimuthDeg - g[2].AzimuthDeg, 360.0), 60.0, kAxisDeg);
  EXPECT_NEAR(g[1].LengthM * std::sin(60 * coursetest::kRadPerDeg), 250.0, kShortM);
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{11, 8, 9, 10}));
}

TEST_F(CourseChart, SpecialBeatRunsFromTheStartLineCentre) {
  course.CourseType = 1;
  chart.ResetCourseData(factory);
  course.CourseAngle = 0;
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  const auto g = GeodSolveInverse({{Mark(2), Mark(8)}});
  EXPECT_NEAR(g[0].LengthM, 1000.0, kLongM);
  EXPECT_NEAR(std::remainder(g[0].AzimuthDeg, 360.0), 0.0, kAxisDeg);
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{2, 8}));
  for (int32_t hidden : {4, 5, 6, 7, 9, 10, 11})
    EXPECT_TRUE(map.MapListBuoys[hidden].Hide) << hidden;
  // The start boat looks up the course: bearing 0 from the start line centre to mark "1".
  EXPECT_NEAR(std::remainder(map.MapListBuoys[1].Angle, 2 * coursetest::kPi), 0.0, 1e-3);
}

// ----- Charts at the edges of the globe ----------------------------------------------------------

struct TEdgeChartCase {
  const char* Where;
  TMinutes P1, P2;  // the water tile's south-west and north-east corners
  TMinutes Centre;  // where the course is laid out
  float CourseAngle;  // degrees
  double DirectionDeg;  // tolerance of a leg's direction
};

// Charts of water two degrees tall, the course far from the south edge whose scale the chart
// keeps (a Mercator scale grows with the secant of the latitude), and charts on either side of
// 180 degrees.
constexpr TEdgeChartCase kEdgeChartCases[] = {
    {"55 N, at the north of a chart from 54 N",
     {600, 3240},
     {720, 3360},
     {660, 3350},
     45,
     kAxisDeg},
    {"85 N, at the north of a chart from 84 N",
     {600, 5040},
     {720, 5160},
     {660, 5150},
     45,
     kAxisDeg},
    {"89 N, a degree from the pole", {600, 5280}, {1200, 5399}, {900, 5340}, 300, kNearPoleDeg},
    {"85 S, at the north of a chart from 86 S",
     {600, -5160},
     {720, -5040},
     {660, -5050},
     135,
     kAxisDeg},
    {"west of 180, by its edge", {10680, 3000}, {10800, 3120}, {10798, 3060}, 270, kAxisDeg},
    {"east of -180, by its edge", {-10800, -3120}, {-10680, -3000}, {-10798, -3060}, 90, kAxisDeg},
};

namespace {

// The chart of one tile of the case (its corners P1 and P2), shown about its centre.
template <class TCase>
void LayEdgeChart(TMapToolsGesturesMarks& chart, TDataFactory& factory, const TCase& c) {
  coursetest::LayChartOfTiles(
      chart, factory, {coursetest::SquareTile(c.P1.Lon, c.P1.Lat, c.P2.Lon, c.P2.Lat, 1, false)},
      c.Centre);
}

}  // namespace

TEST(CourseChartAtTheEdges, LegsHaveTheSetLengthAndTheirDirection) {
  for (const TEdgeChartCase& c : kEdgeChartCases) {
    SCOPED_TRACE(c.Where);
    TDataFactory factory{0};
    TMapToolsGesturesMarks chart;
    LayEdgeChart(chart, factory, c);
    TInterfaceCourse& course = factory.InterfaceCourse;
    course.CourseType = 4;
    chart.ResetCourseData(factory);  // 1000 m, lines of 100 m 25 m off the marks
    course.CourseAngle = c.CourseAngle;
    ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
    chart.SetPreViewCourseMarks(factory);
    chart.GetCourseTracks(factory);
    const TCourseListLegs& legs = course.CourseListLegs;
    ASSERT_EQ(legs.size(), 3u);  // S-1-4-F
    std::vector<std::pair<TMinutes, TMinutes>> ends;
    for (const TCourseLeg& leg : legs) ends.push_back({leg.TrackStart, leg.TrackFinish});
    const TListTextItem& marks = factory.InterfaceMap.MapListBuoys;
    ends.push_back({marks[11].Position, marks[8].Position});
    const auto g = GeodSolveInverse(ends);
    ASSERT_EQ(g.size(), ends.size());
    EXPECT_NEAR(g[3].LengthM, 1000.0, 2 * kLongM);  // mark "4" to mark "1"
    EXPECT_NEAR(std::remainder(g[3].AzimuthDeg - c.CourseAngle, 360.0), 0.0, c.DirectionDeg);
    for (size_t i = 0; i < legs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "leg " << i);
      EXPECT_NEAR(legs[i].TrackDistance, g[i].LengthM, 1.0);  // whole metres
      EXPECT_NEAR(std::remainder(legs[i].TrackAngle - g[i].AzimuthDeg, 360.0), 0.0, c.DirectionDeg);
    }
    for (const TTextItem& mark : marks) {
      EXPECT_TRUE(TTypeTools::IsValidMinutes(mark.Position)) << mark.Name;
      EXPECT_NEAR(mark.Position.Lon, c.Centre.Lon, 40.0f) << mark.Name;  // no jump round the globe
    }
  }
}

// A course area is drawn its diameter across where it lies, not at the scale of the chart's south
// edge: one minute of latitude is 1852 m, so the circle of 1000 m spans the rows of 1000 / 1852
// minutes of latitude about its centre.
TEST(CourseChartAtTheEdges, ACourseAreaIsDrawnItsDiameterAcross) {
  for (const TEdgeChartCase& c : kEdgeChartCases) {
    SCOPED_TRACE(c.Where);
    TDataFactory factory{0};
    TMapToolsGesturesMarks chart;
    LayEdgeChart(chart, factory, c);
    TCourseArea& area = factory.InterfaceCourse.ListCourseArea.Add();
    area.APosition = c.Centre;
    area.ADiameter = 1000.0f;
    area.AName = "A";
    TRecordingCanvas canvas{2400, 1800};
    chart.DrawCourseAreas(canvas, factory);
    ASSERT_FALSE(canvas.Operations().empty());
    const TRectF& circle = canvas.Operations()[0].Rect;
    const float halfLat = area.ADiameter / 2 / MetersPerSeaMile;
    const float rows = chart.Minutes_to_OffScreen({c.Centre.Lon, c.Centre.Lat - halfLat}).Y -
                       chart.Minutes_to_OffScreen({c.Centre.Lon, c.Centre.Lat + halfLat}).Y;
    EXPECT_NEAR(circle.Height() / rows, 1.0, 0.002);
  }
}

// A course laid out over 180 degrees from a chart that ends there would have marks past it
// (longitudes beyond 180 degrees, or drawn at the chart's other end): refused, nothing moved.
TEST(CourseChartAtTheEdges, ACourseOverTheEdgeOf180IsRefused) {
  struct TCase {
    const char* Where;
    TMinutes P1, P2, Centre;
    float CourseAngle;
  };
  const TCase cases[] = {
      {"east over 180 E", {10680, 3000}, {10800, 3120}, {10799.8f, 3060}, 90},
      {"west over 180 W", {-10800, -3120}, {-10680, -3000}, {-10799.8f, -3060}, 270},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    TDataFactory factory{0};
    TMapToolsGesturesMarks chart;
    LayEdgeChart(chart, factory, c);
    factory.InterfaceCourse.CourseType = 4;
    chart.ResetCourseData(factory);
    factory.InterfaceCourse.CourseAngle = c.CourseAngle;
    const TListTextItem before = factory.InterfaceMap.MapListBuoys;
    EXPECT_FALSE(chart.GetMarkPositionsBySettings(factory));
    EXPECT_EQ(factory.AMessage, "Mark ashore or invalid");
    EXPECT_EQ(factory.InterfaceMap.MapListBuoys, before);
  }
}

// ----- Refused layouts ---------------------------------------------------------------------------

struct TRefusedCase {
  const char* Why;
  int32_t CourseType;
  float CourseAngle, OuterAngle1, OuterAngle4;
  float CentreLon;
};

// The course reaches about 0.8' of longitude either side of its centre at 50 degrees north.
constexpr TRefusedCase kRefusedCases[] = {
    {"mark 1 across the coast", 4, 90, 60, 60, coursetest::kCoastLon - 0.3f},
    {"right angles at both marks", 5, 45, 90, 90, 603},
    {"angles over 180 degrees", 5, 45, 120, 80, 603},
    {"no angle at mark 1", 5, 45, 0, 60, 603},
    {"trapezoid without angle", 6, 45, 0, 60, 603},
    {"trapezoid turned back", 6, 45, 180, 60, 603},
};

TEST_F(CourseChart, RefusedLayoutLeavesTheMarksAndSaysWhy) {
  for (const TRefusedCase& c : kRefusedCases) {
    SCOPED_TRACE(c.Why);
    SetUp();
    map.MapListBuoys[8].Position.Lon = c.CentreLon;
    map.MapListBuoys[11].Position.Lon = c.CentreLon;
    course.CourseType = c.CourseType;
    chart.ResetCourseData(factory);
    course.CourseAngle = c.CourseAngle;
    course.CourseOuterAngle1 = c.OuterAngle1;
    course.CourseOuterAngle4 = c.OuterAngle4;
    factory.AMessage.clear();
    const TListTextItem before = map.MapListBuoys;
    EXPECT_FALSE(chart.GetMarkPositionsBySettings(factory));
    EXPECT_EQ(factory.AMessage, "Mark ashore or invalid");
    EXPECT_EQ(map.MapListBuoys, before);
  }
}

TEST_F(CourseChart, TheSameCourseInOpenWaterIsAccepted) {
  course.CourseType = 4;
  chart.ResetCourseData(factory);
  course.CourseAngle = 90;
  ASSERT_TRUE(chart.GetMarkPositionsBySettings(factory)) << factory.AMessage;
  EXPECT_LT(Mark(8).Lon, coursetest::kCoastLon);
}

// Marks that already show their settings are not laid out again; where one of them lies ashore
// (a course read from a file, say) the layout is refused all the same (it was taken unlooked at).
TEST_F(CourseChart, MarksShowingTheirSettingsAshoreAreRefused) {
  const struct {
    const char* Why;
    int32_t CourseType;
  } cases[] = {{"beat/run moved ashore whole", 4}, {"waypoints moved ashore whole", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    SetUp();
    course.CourseType = c.CourseType;
    chart.ResetCourseData(factory);
    ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
    // East along the parallel: every length and angle stays, so the marks still show the settings.
    for (TTextItem& mark : map.MapListBuoys) mark.Position.Lon += 4.0f;
    ASSERT_GT(Mark(8).Lon, coursetest::kCoastLon);
    const TListTextItem before = map.MapListBuoys;
    factory.AMessage.clear();
    EXPECT_FALSE(chart.GetCourseBySettings(factory));
    EXPECT_EQ(factory.AMessage, "Mark ashore or invalid");
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(Mark(static_cast<int32_t>(i)), before[i].Position) << i;
  }
}

TEST_F(CourseChart, WaypointLinesStretchAboutTheirCentres) {
  course.CourseType = 0;
  chart.ResetCourseData(factory);
  map.MapListBuoys[1].Position = {602.99f, 3003};
  map.MapListBuoys[3].Position = {603.01f, 3003};
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  const auto g = GeodSolveInverse({{Mark(3), Mark(1)}});
  EXPECT_NEAR(g[0].LengthM, 100.0, kShortM);
  EXPECT_NEAR(g[0].AzimuthDeg, 270.0, kLineDeg);
  EXPECT_NEAR((Mark(1).Lon + Mark(3).Lon) / 2, 603.0f, 1e-4);
  // Both finish ends started on one point, which the reset pulled 0.002' apart east-west.
  const auto f = GeodSolveInverse({{Mark(6), Mark(4)}});
  EXPECT_NEAR(f[0].LengthM, 100.0, kShortM);
  EXPECT_NEAR(f[0].AzimuthDeg, 90.0, kLineDeg);
  EXPECT_TRUE(map.MapListBuoys[0].Hide);
  EXPECT_TRUE(map.MapListBuoys[7].Hide);
}

TEST_F(CourseChart, WaypointLineStretchedAcrossTheCoastIsRefused) {
  course.CourseType = 0;
  chart.ResetCourseData(factory);
  course.CourseStartLength = 300;
  // 10 m either side of a centre 0.05' (about 60 m) off the coast: stretched to 300 m, the
  // east end reaches the land.
  map.MapListBuoys[1].Position = {coursetest::kCoastLon - 0.058f, 3003};
  map.MapListBuoys[3].Position = {coursetest::kCoastLon - 0.042f, 3003};
  const TListTextItem before = map.MapListBuoys;
  EXPECT_FALSE(chart.GetWaypointsBySettings(factory));
  EXPECT_EQ(factory.AMessage, "Mark ashore or invalid");
  EXPECT_EQ(map.MapListBuoys, before);
}

// ----- Settings ----------------------------------------------------------------------------------

TEST_F(CourseChart, ResetHidesTheLinesACourseTypeCannotHave) {
  struct TCase {
    int32_t Type;
    bool HideStart, HideFinish;
  };
  for (const TCase& c : {TCase{0, false, false}, TCase{1, false, true}, TCase{2, false, true},
                         TCase{3, true, true}, TCase{4, false, false}, TCase{6, false, false}}) {
    course.CourseType = c.Type;
    course.CourseWayPoints = {1, 2};
    chart.ResetCourseData(factory);
    EXPECT_EQ(course.CourseHideStartLine, c.HideStart) << c.Type;
    EXPECT_EQ(course.CourseHideFinishLine, c.HideFinish) << c.Type;
    EXPECT_TRUE(course.CourseWayPoints.empty());
    EXPECT_EQ(course.CourseLength, 1000);
    EXPECT_EQ(course.CourseAngle, 45);
  }
}

TEST_F(CourseChart, LineEndsCloserThanTwentyMetresArePushedApart) {
  map.MapListBuoys[1].Position = {603, 3003};
  map.MapListBuoys[3].Position = {603, 3003};
  map.MapListBuoys[4].Position = {603, 3003.1f};
  map.MapListBuoys[6].Position = {603.1f, 3003.1f};  // about 119 m
  chart.CheckStartFinishLine(factory);
  EXPECT_FLOAT_EQ(Mark(1).Lon, 603.002f);
  EXPECT_FLOAT_EQ(Mark(4).Lon, 603.0f);
}

TEST_F(CourseChart, SettingsComeBackFromThePlacedMarks) {
  course.CourseType = 6;
  chart.ResetCourseData(factory);
  ASSERT_TRUE(chart.GetCourseBySettings(factory));
  TInterfaceCourse measured;
  measured.CourseType = 6;
  chart.GetCourseDataAsMeter(map, measured);
  chart.GetCourseDataAsGrad(measured);
  EXPECT_NEAR(measured.CourseLength, 1000, 2);
  EXPECT_NEAR(measured.CourseParallel, 250, 2);
  EXPECT_NEAR(measured.CourseOuterLength, 1000, 2);
  EXPECT_NEAR(measured.CourseStartDistance, 25, 1);
  EXPECT_NEAR(measured.CourseFinishDistance, 25, 1);
  EXPECT_NEAR(measured.CourseStartLength, 100, 1);
  EXPECT_EQ(measured.CourseAngle, 45);
  EXPECT_EQ(measured.CourseOuterAngle1, 60);
}

// ----- Wind link ---------------------------------------------------------------------------------

class WindLinkChart : public CourseChart {
 protected:
  datatest::TTestDocuments documents;  // the tool factory's data folder tree grows there
  TToolFactory tools{nullptr, nullptr};
  TInterfaceRouting& routing = factory.InterfaceRouting;

  void SetUp() override {
    CourseChart::SetUp();
    chart.ToolFactory = &tools;
    chart.DataFactory = &factory;
    routing.IndexWind = {0, 0, 0, 0};
    factory.IndexBoat = 1;
  }
  // A true wind of 12 knots from windDeg for the shown boat.
  void SetTrueWind(float windDeg) {
    routing.TrueWindCube[1] = std::make_unique<TCube2D>();
    routing.TrueWindCube[1]->SetIsActive(true);
    routing.TrueWind[1] = {12.0L, windDeg * coursetest::kRadPerDeg};
  }
};

TEST_F(WindLinkChart, CourseTurnsIntoTheTrueWindRoundedToWholeDegrees) {
  struct TCase {
    int32_t Type;
    float WindDeg;
    float Expected;
  };
  // A run points its axis downwind.
  for (const TCase& c : {TCase{4, 300.4f, 300}, TCase{2, 45, 225}, TCase{1, 44.6f, 45}}) {
    SCOPED_TRACE(c.Type);
    course.CourseType = c.Type;
    chart.ResetCourseData(factory);
    chart.GetCourseBySettings(factory);
    chart.SetPreViewCourseMarks(factory);
    SetTrueWind(c.WindDeg);
    EXPECT_EQ(chart.SetLinkCourseToWind(factory), TWindLink::Turned);
    EXPECT_EQ(course.CourseAngle, c.Expected);
    const auto g = GeodSolveInverse({{Mark(c.Type == 4 ? 11 : 2), Mark(8)}});
    EXPECT_NEAR(std::remainder(g[0].AzimuthDeg - c.Expected, 360.0), 0.0, kAxisDeg);
    EXPECT_FALSE(course.CourseListLegs.empty());
  }
}

// The chart "Bay.map" with its settings file saved once from the laid-out course.
class WindLinkSavedChart : public WindLinkChart {
 protected:
  std::string settingsFile;

  void SetUp() override {
    WindLinkChart::SetUp();
    map.MapFileName = "Bay.map";
    map.MapCountMarks = CourseMarkCount;
    course.CourseType = 4;
    chart.ResetCourseData(factory);
    ASSERT_TRUE(chart.GetCourseBySettings(factory));
    chart.SetPreViewCourseMarks(factory);
    tools.FileTools->SaveSettingsCourse(factory);
    settingsFile = documents.Root() + "Maps/Bay.mst";
    ASSERT_FALSE(testsupport::ReadAll(settingsFile).empty());
  }
  // The course angle the chart's settings file holds, read into a state of its own.
  float SavedCourseAngle() {
    TDataFactory reader(0);
    reader.InterfaceMap.MapFileName = "Bay.map";
    reader.InterfaceCourse.CourseType = 4;
    tools.FileTools->LoadSettingsCourse(reader);
    return reader.InterfaceCourse.CourseAngle;
  }
};

TEST_F(WindLinkSavedChart, WithoutAWindSourceNeitherCourseNorFileChange) {
  routing.TrueWindCube[1] = std::make_unique<TCube2D>();  // there, but switched off
  const TListTextItem marks = map.MapListBuoys;
  const std::string savedBefore = testsupport::ReadAll(settingsFile);
  course.CourseListLegs.clear();
  EXPECT_EQ(chart.SetLinkCourseToWind(factory), TWindLink::NoWind);
  EXPECT_EQ(course.CourseAngle, 45);
  EXPECT_EQ(map.MapListBuoys, marks);
  EXPECT_TRUE(course.CourseListLegs.empty());
  EXPECT_EQ(testsupport::ReadAll(settingsFile), savedBefore);
}

TEST_F(WindLinkSavedChart, LinkedCourseIsSavedWithItsNewAngle) {
  EXPECT_EQ(SavedCourseAngle(), 45);
  SetTrueWind(300);
  chart.SetLinkCourseToWind(factory);
  EXPECT_EQ(course.CourseAngle, 300);
  EXPECT_EQ(SavedCourseAngle(), 300);
}

TEST_F(WindLinkChart, LaterSourcesReplaceEarlierOnes) {
  // Fields without data: the GRIB wind finds no wind at the course (the zero vector), the
  // pattern falls back to the boat's true wind.
  struct TCase {
    const char* Why;
    bool Grib, Pattern;
    float Expected;
    TWindLink Link;
  };
  for (const TCase& c : {TCase{"true wind", false, false, 30, TWindLink::Turned},
                         TCase{"GRIB field without wind here", true, false, 45, TWindLink::NoWind},
                         TCase{"pattern after GRIB", true, true, 30, TWindLink::Turned}}) {
    SCOPED_TRACE(c.Why);
    course.CourseType = 4;
    chart.ResetCourseData(factory);
    SetTrueWind(30);
    routing.GRIBWindCube[1] = std::make_unique<TCube2D>();
    routing.GRIBWindDataCube[1] = std::make_unique<TCube2D>();
    routing.GRIBWindCube[1]->SetIsActive(c.Grib);
    routing.PatternWindCube[1] = std::make_unique<TCube2D>();
    routing.PatternWindCube[1]->SetIsActive(c.Pattern);
    EXPECT_EQ(chart.SetLinkCourseToWind(factory), c.Link);
    EXPECT_EQ(course.CourseAngle, c.Expected);
  }
}

TEST_F(WindLinkChart, WindTurningAMarkAshorePutsTheSettingsBack) {
  course.CourseType = 4;
  chart.ResetCourseData(factory);
  for (const int32_t i : {8, 11}) map.MapListBuoys[i].Position.Lon = coursetest::kCoastLon - 0.3f;
  course.CourseAngle = 0;
  ASSERT_TRUE(chart.GetCourseBySettings(factory));
  const TListTextItem marks = map.MapListBuoys;
  SetTrueWind(90);
  EXPECT_EQ(chart.SetLinkCourseToWind(factory), TWindLink::Refused);
  EXPECT_EQ(course.CourseAngle, 0);
  EXPECT_EQ(map.MapListBuoys, marks);
  EXPECT_EQ(factory.AMessage, "Mark ashore or invalid");
}

TEST_F(WindLinkChart, WaypointCourseIsNotTurned) {
  course.CourseType = 0;
  chart.ResetCourseData(factory);
  SetTrueWind(200);
  EXPECT_EQ(chart.SetLinkCourseToWind(factory), TWindLink::Kept);
  EXPECT_EQ(course.CourseAngle, 45);
}
