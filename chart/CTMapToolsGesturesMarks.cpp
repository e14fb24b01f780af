// Conversions between the course settings, the layout in view pixels and the stored marks, and
// the rebuilding steps every layout and mark drag shares.
#include "chart/CTMapToolsGesturesMarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"

// The point at distance r (pixels) from p in bearing b (radians, clockwise from up).
static TPointF PointAt(const TPointF& p, long double r, long double b) {
  return {static_cast<float>(p.X + r * std::sin(b)), static_cast<float>(p.Y - r * std::cos(b))};
}

TMapToolsGesturesMarks::TMapToolsGesturesMarks() = default;
TMapToolsGesturesMarks::~TMapToolsGesturesMarks() = default;

bool TMapToolsGesturesMarks::RefuseLayout(TDataFactory& DataFactory) {
  DataFactory.AMessage = MarkAshoreOrInvalid;
  return false;
}

// ----- Settings and layout ---------------------------------------------------------------------

// The pixels of one metre at the middle of the course's axis, about which a layout places it: the
// chart's own scale is that of its south edge, and a course laid out with it far north of that
// edge came out short (1000 m as 696 m at 85 50'N on a chart from 84 N, as 955 m at 55 50'N on
// one from 54 N), far south of it long.
float TMapToolsGesturesMarks::CourseMeter_to_OnScreen(int32_t CourseType) const {
  if (ListPosAsPix.size() < static_cast<size_t>(CourseMarkCount)) return Meter_to_OnScreen(1.0f);
  const TPointF middle = AddPointsHalf(ListPosAsPix[8], ListPosAsPix[AxisLowerMark(CourseType)]);
  return Meter_to_OnScreenAt(1.0f, OnScreen_to_Minutes(middle).Lat);
}

void TMapToolsGesturesMarks::GetCourseDataAsPix(const TInterfaceCourse& InterfaceCourse) {
  const float res = CourseMeter_to_OnScreen(InterfaceCourse.CourseType);
  CourseLength = InterfaceCourse.CourseLength * res;
  CourseParallel = InterfaceCourse.CourseParallel * res;
  CourseOuterLength = InterfaceCourse.CourseOuterLength * res;
  CourseStartDistance = InterfaceCourse.CourseStartDistance * res;
  CourseFinishDistance = InterfaceCourse.CourseFinishDistance * res;
  CourseStartLength = InterfaceCourse.CourseStartLength * res;
  CourseFinishLength = InterfaceCourse.CourseFinishLength * res;
}

void TMapToolsGesturesMarks::GetCourseDataAsRad(const TInterfaceCourse& InterfaceCourse) {
  CourseAngle = static_cast<float>(InterfaceCourse.CourseAngle * RadPerDeg<long double>);
  CourseOuterAngle1 =
      static_cast<float>(InterfaceCourse.CourseOuterAngle1 * RadPerDeg<long double>);
  CourseOuterAngle4 =
      static_cast<float>(InterfaceCourse.CourseOuterAngle4 * RadPerDeg<long double>);
  if (ListPosAsPix.size() >= static_cast<size_t>(CourseMarkCount)) {
    StartAngle = TMathTools::AngleOfPointAsRad(ListPosAsPix[1], ListPosAsPix[3]);
    FinishAngle = TMathTools::AngleOfPointAsRad(ListPosAsPix[4], ListPosAsPix[6]);
  }
  TempCourseAngle = CourseAngle;
  TempCourseOuterAngle1 = CourseOuterAngle1;
  TempCourseOuterAngle4 = CourseOuterAngle4;
  TempStartAngle = StartAngle;
  TempFinishAngle = FinishAngle;
  TempCourseBiasStart = static_cast<float>((InterfaceCourse.CourseIndexBias - SquareBiasIndex) *
                                           RadPerDeg<long double>);
}

void TMapToolsGesturesMarks::GetCourseDataAsGrad(TInterfaceCourse& InterfaceCourse) const {
  const auto wholeDeg = [](float rad) {
    return static_cast<float>(std::nearbyint(rad * DegPerRad<long double>));
  };
  InterfaceCourse.CourseAngle = wholeDeg(CourseAngle);
  InterfaceCourse.CourseOuterAngle1 = wholeDeg(CourseOuterAngle1);
  InterfaceCourse.CourseOuterAngle4 = wholeDeg(CourseOuterAngle4);
}

void TMapToolsGesturesMarks::GetCourseDataAsMeter(const TInterfaceMap& InterfaceMap,
                                                  TInterfaceCourse& InterfaceCourse) const {
  if (!HasCourseMarks(InterfaceMap)) return;
  const TListTextItem& marks = InterfaceMap.MapListBuoys;
  const auto metres = [&](int32_t a, int32_t b) {
    return static_cast<float>(
        TMathTools::DistanceOfMinutesAsMeter(marks[a].Position, marks[b].Position));
  };
  const bool special = IsSpecialCourse(InterfaceCourse.CourseType);
  InterfaceCourse.CourseLength = special ? metres(2, 8) : metres(11, 8);
  InterfaceCourse.CourseParallel = static_cast<float>(TMathTools::ParallelOfMinutesAsMeter(
      CourseOuterAngle1, marks[8].Position, marks[9].Position));
  InterfaceCourse.CourseOuterLength = metres(9, 10);
  InterfaceCourse.CourseStartDistance = special ? 0.0f : metres(2, 11);
  InterfaceCourse.CourseFinishDistance =
      InterfaceCourse.CourseType == CourseTrapezoid ? metres(5, 10) : metres(5, 8);
  InterfaceCourse.CourseStartLength = metres(1, 3);
  InterfaceCourse.CourseFinishLength = metres(4, 6);
}

void TMapToolsGesturesMarks::GetCourseDataAsPosition(const TInterfaceCourse& InterfaceCourse) {
  if (ListPosAsPix.size() < static_cast<size_t>(CourseMarkCount)) return;
  ListPosAsPix[0] =
      AddPointsHalf(ListPosAsPix[AxisLowerMark(InterfaceCourse.CourseType)], ListPosAsPix[8]);
  ListPosAsPix[7] = AddPointsHalf(ListPosAsPix[9], ListPosAsPix[10]);
}

// ----- Mark lists ------------------------------------------------------------------------------

static void MarksToPixels(const TMapToolsGesturesMarks& chart, const TInterfaceMap& InterfaceMap,
                          TListPointF& pixels) {
  const size_t count = std::min(static_cast<size_t>(std::max(chart.CountMovableMarks, 0)),
                                InterfaceMap.MapListBuoys.size());
  pixels.resize(count);
  for (size_t i = 0; i < count; ++i)
    pixels[i] = chart.Minutes_to_OnScreen(InterfaceMap.MapListBuoys[i].Position);
}

void TMapToolsGesturesMarks::GetListPosMovableMarkAsPix(const TInterfaceMap& InterfaceMap) {
  MarksToPixels(*this, InterfaceMap, ListPosAsPix);
}

void TMapToolsGesturesMarks::GetListPosMovableMarkAsPix(const TListPointF& List,
                                                        const TInterfaceMap&) {
  ListPosAsPix = List;
}

void TMapToolsGesturesMarks::GetListTempPosMovableMarkAsPix(const TInterfaceMap& InterfaceMap) {
  MarksToPixels(*this, InterfaceMap, ListTempPosAsPix);
}

void TMapToolsGesturesMarks::GetListPosMovableMarkAsMinutes(TInterfaceMap& InterfaceMap) const {
  const size_t count = std::min(ListPosAsPix.size(), InterfaceMap.MapListBuoys.size());
  for (size_t i = 0; i < count; ++i)
    InterfaceMap.MapListBuoys[i].Position = OnScreen_to_Minutes(ListPosAsPix[i]);
}

bool TMapToolsGesturesMarks::GetMarksInWater(const TListPointF& List,
                                             const TInterfaceMap& InterfaceMap) const {
  const size_t count = std::min(List.size(), InterfaceMap.MapListBuoys.size());
  for (size_t i = 0; i < count; ++i) {
    if (InterfaceMap.MapListBuoys[i].Hide) continue;
    if (!std::isfinite(List[i].X) || !std::isfinite(List[i].Y)) return false;
    if (!GetInWater(OnScreen_to_Minutes(List[i]))) return false;
  }
  return true;
}

// ----- Points ----------------------------------------------------------------------------------

TPointF TMapToolsGesturesMarks::AddPoints(const TPointF& A, const TPointF& B) { return A + B; }
TPointF TMapToolsGesturesMarks::SubPoints(const TPointF& A, const TPointF& B) { return A - B; }
TPointF TMapToolsGesturesMarks::AddPointsHalf(const TPointF& A, const TPointF& B) {
  return (A + B) * 0.5f;
}
TPointF TMapToolsGesturesMarks::AddPointsInvX(const TPointF& A, const TPointF& B) {
  return {B.X - A.X, A.Y + B.Y};
}
TPointF TMapToolsGesturesMarks::AddPointsInvY(const TPointF& A, const TPointF& B) {
  return {A.X + B.X, B.Y - A.Y};
}

// ----- Rebuilding steps ------------------------------------------------------------------------

void TMapToolsGesturesMarks::GetStretchLineEnd(int32_t A, int32_t B, float AngleDeg, float Length) {
  TPointF& a = ListTempPosAsPix[A];
  TPointF& b = ListTempPosAsPix[B];
  const TPointF middle = AddPointsHalf(a, b);
  const float half = TMathTools::DistanceOfPointF(a, b) / 2.0f;
  if (half == 0.0f) {
    a = PointAt(middle, Length / 2.0L, AngleDeg * RadPerDeg<long double>);
    b = PointAt(middle, Length / 2.0L,
                AngleDeg * RadPerDeg<long double> + std::numbers::pi_v<long double>);
    return;
  }
  const float scale = Length / 2.0f / half;
  a = middle + (a - middle) * scale;
  b = middle + (b - middle) * scale;
}

// Mark "2" from the middle c of the axis: e along the axis towards mark "1", then h to the left
// of the axis (seen from mark "4" towards mark "1").
static TPointF OuterMark(const TPointF& c, long double axisRad, long double e, long double h) {
  return PointAt(PointAt(c, e, axisRad), h, axisRad - std::numbers::pi_v<long double> / 2.0L);
}

bool TMapToolsGesturesMarks::GetGybeMarkTriangle() {
  const long double a1 = TempCourseOuterAngle1, a4 = TempCourseOuterAngle4;
  const long double g = std::numbers::pi_v<long double> - a1 - a4;  // the angle at mark "2"
  // Angles of zero or a sum of pi or more leave no triangle: sin g would divide by zero or
  // flip the mark to the other side.
  if (!(a1 > 0.0L && a4 > 0.0L && g > 0.0L)) return false;
  const long double b = CourseLength * std::sin(a4) / std::sin(g);  // mark "1" to mark "2"
  const long double h = b * std::sin(a1);  // mark "2" off the axis
  // Signed, so that an obtuse angle at mark "1" puts mark "2" beyond mark "1".
  const long double d = b * std::cos(a1);
  const long double e = CourseLength / 2.0L - d;
  const TPointF c = AddPointsHalf(ListTempPosAsPix[8], ListTempPosAsPix[11]);
  ListTempPosAsPix[9] = OuterMark(c, TempCourseAngle, e, h);
  return true;
}

bool TMapToolsGesturesMarks::GetGybeMarkTrapezoid() {
  const long double a1 = TempCourseOuterAngle1;
  // The outer leg runs through mark "2" parallel to the axis: an angle of 0 or pi never
  // reaches it.
  if (!(a1 > 0.0L && a1 < std::numbers::pi_v<long double>)) return false;
  const long double h = CourseParallel;
  const long double d = h / std::tan(a1);
  const long double e = CourseLength / 2.0L - d;
  const TPointF c = AddPointsHalf(ListTempPosAsPix[8], ListTempPosAsPix[11]);
  ListTempPosAsPix[9] = OuterMark(c, TempCourseAngle, e, h);
  ListTempPosAsPix[10] = PointAt(ListTempPosAsPix[9], CourseOuterLength,
                                 TempCourseAngle + std::numbers::pi_v<long double>);
  ListTempPosAsPix[7] = AddPointsHalf(ListTempPosAsPix[9], ListTempPosAsPix[10]);
  return true;
}

// The ends of a line of the given length centred on mark `centre`, square to bearing lineRad:
// mark `right` on the right, mark `left` on the left.
static void SetLineEnds(TListPointF& marks, int32_t right, int32_t centre, int32_t left,
                        long double lineRad, float length) {
  marks[right] =
      PointAt(marks[centre], length / 2.0L, lineRad + std::numbers::pi_v<long double> / 2.0L);
  marks[left] =
      PointAt(marks[centre], length / 2.0L, lineRad - std::numbers::pi_v<long double> / 2.0L);
}

void TMapToolsGesturesMarks::GetRebuildStartLine(int32_t CourseType) {
  if (!IsSpecialCourse(CourseType))
    ListTempPosAsPix[2] = PointAt(ListTempPosAsPix[11], CourseStartDistance,
                                  TempCourseAngle + std::numbers::pi_v<long double>);
  SetLineEnds(ListTempPosAsPix, 1, 2, 3,
              static_cast<long double>(TempCourseAngle) + TempCourseBiasStart, CourseStartLength);
}

void TMapToolsGesturesMarks::GetRebuildFinishLine() {
  ListTempPosAsPix[5] = PointAt(ListTempPosAsPix[8], CourseFinishDistance, TempCourseAngle);
  SetLineEnds(ListTempPosAsPix, 4, 5, 6, TempCourseAngle, CourseFinishLength);
}

void TMapToolsGesturesMarks::GetRebuildFinishLineTrapezoid() {
  const long double f = static_cast<long double>(TempCourseAngle) - TempCourseOuterAngle1;
  ListTempPosAsPix[5] =
      PointAt(ListTempPosAsPix[10], CourseFinishDistance, f + std::numbers::pi_v<long double>);
  SetLineEnds(ListTempPosAsPix, 4, 5, 6, f, CourseFinishLength);
}
