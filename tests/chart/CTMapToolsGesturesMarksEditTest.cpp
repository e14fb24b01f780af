// Editing marks and boundaries on the chart: hit tests, edit modes and drag steps on the course
// fixture chart, whose land begins 3' east of the course centre.
#include "chart/CTMapToolsGesturesMarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/chart/CTMarkEditFixture.h"
#include "tests/support/TestSupport.h"

using coursetest::GeodSolveInverse;
using coursetest::kPi;
using markedit::EditChart;

namespace {

// A stored latitude near 3003' is a 32-bit float with steps of 2.4e-4' (0.45 m, 0.25 px at the
// fixture's zoom): marks that went through minutes of arc agree to about one step.
constexpr double kPixelTol = 0.02;  // px: arithmetic on the chart's pixel lists alone
constexpr double kStoredPixelTol = 0.3;  // px: against marks stored in minutes of arc
constexpr double kStoredArcMinTol = 3e-4;  // minutes of arc: a stored mark's round trip
constexpr double kAngleTol = 1e-3;  // rad: angles between 500 px legs after that round trip

// The angle at p between the lines to a and b, radians, by the dot product.
double AngleAt(TPointF a, TPointF p, TPointF b) {
  const double ax = a.X - p.X, ay = a.Y - p.Y, bx = b.X - p.X, by = b.Y - p.Y;
  return std::acos((ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by)));
}

double Length(TPointF v) { return std::hypot(v.X, v.Y); }

void ExpectPointNear(TPointF actual, TPointF expected, double tol) {
  EXPECT_NEAR(actual.X, expected.X, tol);
  EXPECT_NEAR(actual.Y, expected.Y, tol);
}

}  // namespace

// ----- Hit tests -------------------------------------------------------------------------------

struct THitCase {
  const char* Why;
  int32_t CourseType;
  bool HideMark0, HideStart;
  TPointF Point;
  int32_t Expected;
};

// Mark 0 at (100, 100), mark 1 at (60, 100), mark 8 at (120, 100), every other mark far away.
constexpr THitCase kHitCases[] = {
    {"nearest of two in reach", 4, false, false, {104, 100}, 0},
    {"nearer one excluded on a waypoint course", 0, false, false, {104, 100}, -1},
    {"hidden mark is never hit", 4, true, false, {104, 100}, 8},
    {"just inside 30 px", 4, false, false, {120, 129.9f}, 8},
    {"exactly 30 px away", 4, false, false, {150, 100}, -1},
    {"mark of a hidden start line", 4, false, true, {62, 100}, -1},
    {"mark of a shown start line", 4, false, false, {62, 100}, 1},
};

TEST_F(EditChart, DoubleClickHitsOnlyTheNearestShownMark) {
  for (const THitCase& c : kHitCases) {
    SCOPED_TRACE(c.Why);
    chart.ListPosAsPix.assign(CourseMarkCount, TPointF{5000, 5000});
    chart.ListPosAsPix[0] = {100, 100};
    chart.ListPosAsPix[1] = {60, 100};
    chart.ListPosAsPix[8] = {120, 100};
    course.CourseType = c.CourseType;
    course.CourseHideStartLine = c.HideStart;
    map.MapListBuoys[0].Hide = c.HideMark0;
    EXPECT_EQ(chart.GetGestureMarkIndex(c.Point, map, course), c.Expected);
  }
}

TEST_F(EditChart, DoubleClickOnEmptyChartStartsNothing) {
  LayOut(4, 0);
  chart.GetDoubleClick({5, 5}, factory);
  EXPECT_EQ(chart.GestureSource, -1);
  EXPECT_EQ(chart.MouseMarkIndex, -1);
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  EXPECT_TRUE(chart.MoveMapOn);
}

// ----- Marks edit ------------------------------------------------------------------------------

TEST_F(EditChart, LineEndDraggedAlongTheLineStretchesItBothWays) {
  LayOut(4, 0);
  const TPointF p1 = Pix(1), p3 = Pix(3);
  const double lengthPx = Length(p1 - p3);
  const TPointF along = (p1 - p3) * static_cast<float>(1.0 / lengthPx);  // from pin to boat
  const TPointF across{along.Y, -along.X};

  chart.GetDoubleClick(p1 + TPointF{3, 4}, factory);
  ASSERT_EQ(chart.GestureSource, 1);
  ASSERT_EQ(chart.MouseMarkIndex, 1);
  EXPECT_TRUE(chart.GetMouseDoubleClickOn());
  EXPECT_TRUE(chart.MoveMovableMarkOn);
  EXPECT_FALSE(chart.MoveMapOn);
  const TListPointF before = chart.ListPosAsPix;

  chart.GetStartMoveMarks({400, 300});  // the press need not be on the mark
  EXPECT_TRUE(chart.GetMoveMark(factory, TPointF{400, 300} + across * 10.0f));
  ExpectPointNear(chart.ListPosAsPix[1], p1, kPixelTol);
  ExpectPointNear(chart.ListPosAsPix[3], p3, kPixelTol);

  EXPECT_TRUE(chart.GetMoveMark(factory, TPointF{400, 300} + along * 10.0f));
  ExpectPointNear(chart.ListPosAsPix[1], p1 + along * 10.0f, kPixelTol);
  ExpectPointNear(chart.ListPosAsPix[3], p3 - along * 10.0f, kPixelTol);
  for (const int32_t i : {0, 2, 4, 5, 6, 8, 11})
    ExpectPointNear(chart.ListPosAsPix[i], before[i], kPixelTol);
  EXPECT_EQ(positionLabel.Text(), tools.StringTools->Format(Mark(1), 1));
  EXPECT_EQ(positionLabel.TextSettings().FontColor, 0xFFFF0000u);
  EXPECT_GT(chartImage.RepaintCount(), 0);

  chart.GetDoubleClick(Pix(8), factory);  // ends the edit, even on another mark
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  EXPECT_EQ(chart.MouseMarkIndex, -1);
  EXPECT_TRUE(chart.MoveMapOn);
  EXPECT_FALSE(chart.MoveMovableMarkOn);
  // 100 m were lengthPx pixels; the line grew by 20 of them.
  const double expectedM = 100.0 * (lengthPx + 20.0) / lengthPx;
  EXPECT_NEAR(course.CourseStartLength, expectedM, 1.0);
  EXPECT_EQ(SavedCourse().CourseStartLength, course.CourseStartLength);
}

TEST_F(EditChart, StartLineStopsAt20Metres) {
  LayOut(4, 0);
  const TPointF p1 = Pix(1), p3 = Pix(3);
  const float lengthPx = static_cast<float>(Length(p1 - p3));
  const float pxPerM = lengthPx / 100.0f;
  const TPointF inward = (p3 - p1) * (1.0f / lengthPx);
  // Mark 1 moves inward by s and mark 3 by s as well: a line of l metres needs s = (L - l) / 2.
  const auto shiftFor = [&](float metres) { return inward * ((lengthPx - metres * pxPerM) / 2); };
  chart.GetDoubleClick(p1, factory);
  chart.GetStartMoveMarks(p1);
  factory.AMessage.clear();

  EXPECT_TRUE(chart.GetMoveMark(factory, p1 + shiftFor(30)));
  const TPointF at30 = chart.ListPosAsPix[1];
  EXPECT_FALSE(chart.GetMoveMark(factory, p1 + shiftFor(10)));
  ExpectPointNear(chart.ListPosAsPix[1], at30, kPixelTol);
  EXPECT_EQ(factory.AMessage, "");
  EXPECT_TRUE(chart.GetMoveMark(factory, p1 + shiftFor(50)));
  EXPECT_NEAR(Length(chart.ListPosAsPix[1] - chart.ListPosAsPix[3]), 50 * pxPerM, 0.05);
}

TEST_F(EditChart, MarkDraggedAshoreIsRefusedAndTheDragGoesOn) {
  LayOut(4, 0);
  const TPointF p8 = Pix(8);
  const TListTextItem marks = map.MapListBuoys;
  chart.GetDoubleClick(p8, factory);
  const TListPointF before = chart.ListPosAsPix;
  chart.GetStartMoveMarks(p8);
  // 3' of longitude east lie some 2000 px away at this zoom: 3000 px are well ashore.
  EXPECT_FALSE(chart.GetMoveMark(factory, p8 + TPointF{3000, 0}));
  EXPECT_EQ(factory.AMessage, "Mark ashore");
  for (int32_t i = 0; i < CourseMarkCount; ++i) {
    ExpectPointNear(chart.ListPosAsPix[i], before[i], kPixelTol);
    EXPECT_NEAR(Mark(i).Lon, marks[i].Position.Lon, kStoredArcMinTol);
    EXPECT_NEAR(Mark(i).Lat, marks[i].Position.Lat, kStoredArcMinTol);
  }
  EXPECT_TRUE(chart.GetMoveMark(factory, p8 + TPointF{50, 0}));
  ExpectPointNear(chart.ListPosAsPix[8], p8 + TPointF{50, 0}, kPixelTol);
}

TEST_F(EditChart, UpperMarkTurnsTheAxisAboutTheLowerOneAndRebuildsBothLines) {
  LayOut(4, 0);
  const TPointF p2 = Pix(2), p5 = Pix(5), p8 = Pix(8), p11 = Pix(11);
  const double finishDistance = Length(p5 - p8), startDistance = Length(p2 - p11);
  const double startLength = Length(Pix(1) - Pix(3)), finishLength = Length(Pix(4) - Pix(6));
  chart.GetDoubleClick(p8, factory);
  chart.GetStartMoveMarks(p8);
  ASSERT_TRUE(chart.GetMoveMark(factory, p8 + TPointF{200, 0}));

  const TListPointF& m = chart.ListPosAsPix;
  const TPointF axis = m[8] - p11;
  const TPointF e = axis * static_cast<float>(1.0 / Length(axis));  // unit vector up the axis
  ExpectPointNear(m[8], p8 + TPointF{200, 0}, kPixelTol);
  ExpectPointNear(m[11], p11, kPixelTol);
  ExpectPointNear(m[0], (m[8] + p11) * 0.5f, kPixelTol);
  ExpectPointNear(m[5], m[8] + e * static_cast<float>(finishDistance), kStoredPixelTol);
  ExpectPointNear(m[2], p11 - e * static_cast<float>(startDistance), kStoredPixelTol);
  EXPECT_NEAR(Length(m[4] - m[6]), finishLength, kStoredPixelTol);
  EXPECT_NEAR(Length(m[1] - m[3]), startLength, kStoredPixelTol);
  EXPECT_NEAR(AngleAt(m[4], m[5], m[8]), kPi / 2, kAngleTol);
  EXPECT_NEAR(AngleAt(m[1], m[2], m[11]), kPi / 2, kAngleTol);

  chart.GetDoubleClick({5, 5}, factory);
  // Bearing of the new axis, clockwise from up, in whole degrees.
  const double bearingDeg = std::atan2(axis.X, -axis.Y) * 180.0 / kPi;
  EXPECT_EQ(course.CourseAngle, std::nearbyint(bearingDeg));
  EXPECT_EQ(SavedCourse().CourseAngle, course.CourseAngle);
}

TEST_F(EditChart, TriangleKeepsTheOuterAnglesSetByItsGybeMark) {
  LayOut(5, 0);
  chart.GetDoubleClick(Pix(9), factory);
  ASSERT_EQ(chart.MouseMarkIndex, 9);
  chart.GetStartMoveMarks(Pix(9));
  ASSERT_TRUE(chart.GetMoveMark(factory, Pix(9) + TPointF{-60, 0}));
  const TListPointF& m = chart.ListPosAsPix;
  const double a1 = AngleAt(m[11], m[8], m[9]), a4 = AngleAt(m[9], m[11], m[8]);
  EXPECT_GT(a1, 60 * kPi / 180);  // mark "2" farther out widens the angles at "1" and "4"
  EXPECT_NEAR(chart.CourseOuterAngle1, a1, kAngleTol);
  EXPECT_NEAR(chart.CourseOuterAngle4, a4, kAngleTol);
  chart.GetDoubleClick({5, 5}, factory);
  const double a1Deg = std::nearbyint(a1 * 180 / kPi), a4Deg = std::nearbyint(a4 * 180 / kPi);
  EXPECT_EQ(course.CourseOuterAngle1, a1Deg);
  EXPECT_EQ(course.CourseOuterAngle4, a4Deg);

  chart.GetDoubleClick(Pix(8), factory);
  ASSERT_EQ(chart.MouseMarkIndex, 8);
  chart.GetStartMoveMarks(Pix(8));
  ASSERT_TRUE(chart.GetMoveMark(factory, Pix(8) + TPointF{80, -40}));
  EXPECT_NEAR(AngleAt(m[11], m[8], m[9]), a1Deg * kPi / 180, kAngleTol);
  EXPECT_NEAR(AngleAt(m[9], m[11], m[8]), a4Deg * kPi / 180, kAngleTol);
}

TEST_F(EditChart, TrapezoidGybeMarkMovesOnlyAlongTheAxis) {
  LayOut(6, 0);
  const TPointF p9 = Pix(9), p10 = Pix(10), p5 = Pix(5);
  const double finishDistance = Length(p5 - p10);
  chart.GetDoubleClick(p9, factory);
  ASSERT_EQ(chart.MouseMarkIndex, 9);
  chart.GetStartMoveMarks({300, 300});
  // The drag (40, -30) is 50 px at a bearing whose cosine is 0.6: 30 px up the axis.
  ASSERT_TRUE(chart.GetMoveMark(factory, TPointF{340, 270}));
  const TListPointF& m = chart.ListPosAsPix;
  ExpectPointNear(m[9], p9 + TPointF{0, -30}, kPixelTol);
  ExpectPointNear(m[10], p10, kPixelTol);
  ExpectPointNear(m[7], (m[9] + p10) * 0.5f, kPixelTol);
  EXPECT_NEAR(Length(m[5] - m[10]), finishDistance, kStoredPixelTol);
  EXPECT_NEAR(chart.CourseOuterAngle1, AngleAt(m[11], m[8], m[9]), kAngleTol);
}

TEST_F(EditChart, TypedPositionMovesAMarkWithoutADoubleClickAndSaves) {
  LayOut(4, 0);
  const TMinutes target{Mark(8).Lon + 0.1f, Mark(8).Lat};
  EXPECT_TRUE(chart.GetSettingsByMarkPositions(8, target, factory));
  EXPECT_NEAR(Mark(8).Lon, target.Lon, kStoredArcMinTol);
  EXPECT_NEAR(Mark(8).Lat, target.Lat, kStoredArcMinTol);
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  EXPECT_FALSE(chart.MouseDown);
  // The finish line sits 25 m beyond mark "1" on the new axis (GeodSolve on the stored marks).
  const auto g = GeodSolveInverse({{Mark(11), Mark(8)}, {Mark(8), Mark(5)}});
  EXPECT_NEAR(g[1].LengthM, 25.0, 0.6);
  EXPECT_NEAR(std::remainder(g[1].AzimuthDeg - g[0].AzimuthDeg, 360.0), 0.0, 1.0);
  EXPECT_EQ(course.CourseAngle, std::nearbyint(g[0].AzimuthDeg));
  EXPECT_EQ(SavedCourse().CourseAngle, course.CourseAngle);
}

TEST_F(EditChart, TypedPositionAshoreOrOfNoMarkIsRefused) {
  LayOut(4, 0);
  const TListTextItem marks = map.MapListBuoys;
  const TMinutes ashore{coursetest::kCoastLon + 1, Mark(8).Lat};
  EXPECT_FALSE(chart.GetSettingsByMarkPositions(8, ashore, factory));
  EXPECT_EQ(factory.AMessage, "Mark ashore");
  EXPECT_NEAR(Mark(8).Lon, marks[8].Position.Lon, kStoredArcMinTol);
  EXPECT_FALSE(chart.GetSettingsByMarkPositions(CourseMarkCount, Mark(8), factory));
  EXPECT_FALSE(chart.GetSettingsByMarkPositions(-1, Mark(8), factory));
}

// ----- Typed positions refused ----------------------------------------------------------------

// A typed position the chart refuses leaves nothing behind: not the marks (all twelve, their
// symbol bearings too), not the course settings, not a byte of the chart's settings file. The
// refused step was measured into the settings and saved all the same: a triangle's parallel
// offset and outer length became the distances between its marks, its mark 7 moved.
struct TRefusedTypedCase {
  const char* Why;
  int32_t CourseType;
  int32_t Mark;
};
constexpr TRefusedTypedCase kRefusedTypedCases[] = {
    {"special beat, mark 1", 1, 8},           {"special run, start line centre", 2, 2},
    {"simple beat/run, course centre", 3, 0}, {"beat/run, course centre", 4, 0},
    {"triangle, course centre", 5, 0},        {"trapezoid, course centre", 6, 0},
};

// Each mark as it was, its position, symbol bearing and switches to the bit.
void ExpectMarksAsBefore(const TListTextItem& marks, const TListTextItem& before) {
  ASSERT_EQ(marks.size(), before.size());
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_TRUE(marks[i] == before[i])
        << "mark " << i << " at " << marks[i].Position.Lon << "/" << marks[i].Position.Lat
        << ", was " << before[i].Position.Lon << "/" << before[i].Position.Lat;
  }
}

/// The lengths a refused step was measured into.
constexpr float TInterfaceCourse::*kCourseLengths[] = {
    &TInterfaceCourse::CourseLength, &TInterfaceCourse::CourseParallel,
    &TInterfaceCourse::CourseOuterLength, &TInterfaceCourse::CourseStartDistance,
    &TInterfaceCourse::CourseFinishDistance};

TEST_F(EditChart, TypedPositionAshoreStoresNothing) {
  for (const TRefusedTypedCase& c : kRefusedTypedCases) {
    SCOPED_TRACE(c.Why);
    LayOut(c.CourseType, 0);
    tools.FileTools->SaveSettingsCourse(factory);
    const std::string saved = testsupport::ReadAll(settingsFile);
    const TListTextItem marks = map.MapListBuoys;
    std::vector<float> lengths;
    for (const auto field : kCourseLengths) lengths.push_back(course.*field);
    const TMinutes ashore{coursetest::kCoastLon + 1, Mark(c.Mark).Lat};
    EXPECT_FALSE(chart.GetSettingsByMarkPositions(c.Mark, ashore, factory));
    EXPECT_EQ(factory.AMessage, "Mark ashore");
    EXPECT_EQ(testsupport::ReadAll(settingsFile), saved);
    ExpectMarksAsBefore(map.MapListBuoys, marks);
    for (size_t i = 0; i < lengths.size(); ++i)
      EXPECT_EQ(course.*kCourseLengths[i], lengths[i]) << "length " << i;
    EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  }
}

// A mark typed onto the other end of its leg makes a leg of no length, which the course dialogs
// refuse when it is typed as a distance of 0: the same refusal, nothing stored (it was taken,
// the course saved with a distance of 0 and two marks on one another).
struct TNoLegCase {
  const char* Why;
  int32_t CourseType;
  int32_t Mark;
  int32_t Onto;
  const char* Said;
};
constexpr TNoLegCase kNoLegCases[] = {
    {"special beat, mark 1 onto the start line centre", 1, 8, 2,
     "Error: Course distance [m] must be above 0"},
    {"special run, start line centre onto mark 1", 2, 2, 8,
     "Error: Course distance [m] must be above 0"},
    {"simple beat/run, mark 1 onto mark 4", 3, 8, 11, "Error: Course distance [m] must be above 0"},
    {"beat/run, mark 4 onto mark 1", 4, 11, 8, "Error: Course distance [m] must be above 0"},
    {"triangle, mark 1 onto mark 4", 5, 8, 11, "Error: Course distance [m] must be above 0"},
    {"trapezoid, mark 1 onto mark 4", 6, 8, 11, "Error: Course distance 4-1 [m] must be above 0"},
    {"trapezoid, mark 3 onto mark 2", 6, 10, 9, "Error: Outer distance 2-3 [m] must be above 0"},
};

TEST_F(EditChart, TypedPositionOnTheOtherEndOfItsLegIsRefused) {
  for (const TNoLegCase& c : kNoLegCases) {
    SCOPED_TRACE(c.Why);
    LayOut(c.CourseType, 0);
    tools.FileTools->SaveSettingsCourse(factory);
    const std::string saved = testsupport::ReadAll(settingsFile);
    const TListTextItem marks = map.MapListBuoys;
    const float length = course.CourseLength;
    const float outerLength = course.CourseOuterLength;
    EXPECT_FALSE(chart.GetSettingsByMarkPositions(c.Mark, Mark(c.Onto), factory));
    EXPECT_EQ(factory.AMessage, c.Said);
    EXPECT_EQ(testsupport::ReadAll(settingsFile), saved);
    ExpectMarksAsBefore(map.MapListBuoys, marks);
    EXPECT_EQ(course.CourseLength, length);
    EXPECT_EQ(course.CourseOuterLength, outerLength);
  }
}

// ----- An edited course read back --------------------------------------------------------------

// The chart settings keep each mark as its longitude and its latitude in millionths of a minute
// of arc. The marks are 32-bit floats: near the fixture's 603' and 3003' their steps are 2^-14'
// (6.1e-5') and 2^-12' (2.4e-4'), 61 and 244 stored millionths, so the text read back gives the
// very float that was written: the format keeps a mark to 0 m. The course settings beside them
// keep whole metres and whole degrees; laid out again from those, a mark 500 m from the centre
// would move up to 500 m x sin(0.5 deg) = 4.4 m sideways. An edited course must come back as its
// marks, not as its rounded settings.
struct TEditedCourseCase {
  const char* Why;
  int32_t CourseType;
  int32_t Mark;
  bool Typed;  // typed into a course dialog, or dragged on the chart
  TPointF Shift;  // of the drag, px; the typed position is as far from the mark
};
constexpr TEditedCourseCase kEditedCourseCases[] = {
    {"up-down, mark 1 typed off the axis", 4, 8, true, {37, -23}},
    {"up-down, mark 4 dragged", 4, 11, false, {-29, 41}},
    {"simple beat/run, mark 4 typed", 3, 11, true, {11, 53}},
    {"special beat, mark 1 dragged", 1, 8, false, {47, -13}},
    {"special run, start line centre typed", 2, 2, true, {-19, 31}},
    {"triangle, gybe mark dragged", 5, 9, false, {-43, 17}},
    {"triangle, mark 1 typed", 5, 8, true, {23, -31}},
    {"trapezoid, mark 2 dragged", 6, 9, false, {13, -37}},
    {"trapezoid, mark 4 typed", 6, 11, true, {-21, 17}},
    {"waypoints, mark 2 typed", 0, 9, true, {31, 29}},
};

TEST_F(EditChart, AnEditedCourseComesBackWhereTheEditLeftIt) {
  for (const TEditedCourseCase& c : kEditedCourseCases) {
    SCOPED_TRACE(c.Why);
    LayOut(c.CourseType, 30);
    const TPointF from = Pix(c.Mark);
    if (c.Typed) {
      ASSERT_TRUE(chart.GetSettingsByMarkPositions(
          c.Mark, chart.OnScreen_to_Minutes(from + c.Shift), factory));
    } else {
      chart.GetDoubleClick(from, factory);
      ASSERT_EQ(chart.MouseMarkIndex, c.Mark);
      chart.GetStartMoveMarks(from);
      ASSERT_TRUE(chart.GetMoveMark(factory, from + c.Shift));
      chart.GetDoubleClick({5, 5}, factory);  // ends the edit and saves
    }
    const TListTextItem edited = map.MapListBuoys;
    // What a chart load does: the course settings read back and laid out.
    for (TTextItem& mark : map.MapListBuoys) mark.Position = coursetest::kCourseCentre;
    chart.ResetCourseData(factory);
    tools.FileTools->LoadSettingsCourse(factory);
    ASSERT_TRUE(chart.GetCourseBySettings(factory));
    for (int32_t i = 0; i < CourseMarkCount; ++i) {
      EXPECT_EQ(Mark(i), edited[i].Position) << "mark " << i;
    }
  }
}

// The course record keeps every setting, also those of the layouts a course type does not lay out
// from: the sample's simple beat/run keeps an outer leg of 1000 m where its hidden marks "2" and
// "3", left by a trapezoid, lie 999 m apart. Such a setting must not have the marks laid out
// anew from the record's whole metres at every chart load (which moved a typed mark by metres,
// and the sample's marks by a float step at every other zoom): they show what their type lays.
struct TUnusedSettingCase {
  const char* Why;
  int32_t CourseType;
  float TInterfaceCourse::*Setting;
};
constexpr TUnusedSettingCase kUnusedSettingCases[] = {
    {"special beat, start distance", 1, &TInterfaceCourse::CourseStartDistance},
    {"special beat, outer leg", 1, &TInterfaceCourse::CourseOuterLength},
    {"special run, parallel offset", 2, &TInterfaceCourse::CourseParallel},
    {"simple beat/run, outer leg", 3, &TInterfaceCourse::CourseOuterLength},
    {"simple beat/run, outer angle at mark 1", 3, &TInterfaceCourse::CourseOuterAngle1},
    {"up-down, parallel offset", 4, &TInterfaceCourse::CourseParallel},
    {"up-down, outer angle at mark 4", 4, &TInterfaceCourse::CourseOuterAngle4},
    {"triangle, outer leg", 5, &TInterfaceCourse::CourseOuterLength},
    {"trapezoid, outer angle at mark 4", 6, &TInterfaceCourse::CourseOuterAngle4},
};

TEST_F(EditChart, ASettingTheCourseTypeDoesNotLayOutLeavesTheMarksWhereTheyAre) {
  for (const TUnusedSettingCase& c : kUnusedSettingCases) {
    SCOPED_TRACE(c.Why);
    LayOut(c.CourseType, 30);
    ASSERT_TRUE(chart.GetSettingsByMarkPositions(
        8, chart.OnScreen_to_Minutes(Pix(8) + TPointF{37, -23}), factory));
    const TListTextItem edited = map.MapListBuoys;
    course.*c.Setting += 7;
    tools.FileTools->SaveSettingsCourse(factory);
    // What a chart load does: the course settings read back and laid out.
    for (TTextItem& mark : map.MapListBuoys) mark.Position = coursetest::kCourseCentre;
    chart.ResetCourseData(factory);
    tools.FileTools->LoadSettingsCourse(factory);
    ASSERT_TRUE(chart.GetCourseBySettings(factory));
    for (int32_t i = 0; i < CourseMarkCount; ++i) {
      EXPECT_EQ(Mark(i), edited[i].Position) << "mark " << i;
    }
  }
}

// The marks follow a setting that changed after the edit: a course 40 m longer is laid out anew.
TEST_F(EditChart, ASettingChangedAfterAnEditIsLaidOut) {
  LayOut(4, 30);
  ASSERT_TRUE(chart.GetSettingsByMarkPositions(
      8, chart.OnScreen_to_Minutes(Pix(8) + TPointF{37, -23}), factory));
  const float editedLengthM = course.CourseLength;
  course.CourseLength += 40;
  ASSERT_TRUE(chart.GetCourseBySettings(factory));
  const auto g = GeodSolveInverse({{Mark(11), Mark(8)}});
  EXPECT_NEAR(g[0].LengthM - editedLengthM, 40.0, 1.0);  // metres
}

// ----- Boundary edit ---------------------------------------------------------------------------

TEST_F(EditChart, BoundaryHandleDragMovesOneEndAndTheCentreFollowsAtTheEnd) {
  LayOut(4, 0);
  TListBoundary& boundaries = map.MapListBoundary;
  boundaries.IsActive = true;
  boundaries.IsLinkCourse = true;
  TBoundary& boundary = boundaries.Add();
  boundary.Position[0] = {601, 3004};
  boundary.Position[3] = {601, 3006};
  boundary.Position[4] = {601, 3005};
  const TPointF end0 = chart.Minutes_to_OnScreen(boundary.Position[0]);
  const TPointF end3 = chart.Minutes_to_OnScreen(boundary.Position[3]);

  chart.GetDoubleClick(end3 + TPointF{10, 0}, factory);
  ASSERT_EQ(chart.GestureSource, 2);
  EXPECT_EQ(chart.MouseMarkIndex, 1);
  EXPECT_EQ(chart.IndexBoundary, 0);
  EXPECT_TRUE(chart.MoveBoundaryOn);
  EXPECT_FALSE(boundaries.IsLinkCourse);

  chart.GetStartMoveBoundary({200, 200});
  chart.GetMoveBoundary(factory, {220, 210});
  const TMinutes moved = chart.OnScreen_to_Minutes(end3 + TPointF{20, 10});
  EXPECT_NEAR(boundary.Position[3].Lon, moved.Lon, kStoredArcMinTol);
  EXPECT_NEAR(boundary.Position[3].Lat, moved.Lat, kStoredArcMinTol);
  EXPECT_NEAR(boundary.Position[4].Lat, 3005, 1e-3);  // the centre stays until the end
  EXPECT_NEAR(boundary.Position[0].Lat, 3004, 1e-3);

  chart.GetDoubleClick({5, 5}, factory);
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  EXPECT_EQ(chart.IndexBoundary, -1);
  const TMinutes centre = chart.OnScreen_to_Minutes((end0 + end3 + TPointF{20, 10}) * 0.5f);
  EXPECT_NEAR(boundary.Position[4].Lon, centre.Lon, kStoredArcMinTol);
  EXPECT_NEAR(boundary.Position[4].Lat, centre.Lat, kStoredArcMinTol);
  EXPECT_FALSE(testsupport::ReadAll(settingsFile).empty());
}

TEST_F(EditChart, BoundaryCentreHandleMovesTheWholeLineEvenOntoLand) {
  LayOut(4, 0);
  TBoundary& boundary = map.MapListBoundary.Add();
  boundary.Position[0] = {601, 3004};
  boundary.Position[3] = {601, 3006};
  boundary.Position[4] = {601, 3005};
  chart.GetDoubleClick(chart.Minutes_to_OnScreen(boundary.Position[4]), factory);
  ASSERT_EQ(chart.MouseMarkIndex, 2);
  chart.GetStartMoveBoundary({0, 0});
  chart.GetMoveBoundary(factory, {4000, 0});
  for (const int32_t i : {0, 3, 4}) EXPECT_GT(boundary.Position[i].Lon, coursetest::kCoastLon);
  EXPECT_NEAR(boundary.Position[0].Lat, 3004, 1e-3);
  EXPECT_NEAR(boundary.Position[3].Lat, 3006, 1e-3);
}
