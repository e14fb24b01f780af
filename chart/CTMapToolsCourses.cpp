/*
 * Resets the course settings and works out the centre and extent of the shown leg or of the whole
 * course. The leg's figures come from its stored track, the course's from the positions of its
 * marks. Centre and extent of the course gather those positions through one helper, so both count
 * the same marks. Mark and leg indices are checked before use, and the chart centre or 0 stands in
 * when nothing is found.
 */
#include "chart/CTMapToolsCourses.h"

#include <algorithm>

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"

// How far the committee-boat end of a line shorter than the shortest is pushed east after a
// chart load.
static constexpr float kLinePushArcMin = 0.002f;

TMapToolsCourses::TMapToolsCourses() = default;
TMapToolsCourses::~TMapToolsCourses() = default;

bool TMapToolsCourses::HasMark(const TInterfaceMap& InterfaceMap, int32_t Index) {
  return Index >= 0 && Index < static_cast<int32_t>(InterfaceMap.MapListBuoys.size());
}

bool TMapToolsCourses::HasCourseMarks(const TInterfaceMap& InterfaceMap) {
  // The list has no gaps, so the last course mark, index 11, proves the eleven before it.
  return HasMark(InterfaceMap, CourseMarkCount - 1);
}

void TMapToolsCourses::ResetCourseData(TDataFactory& DataFactory) {
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  // CourseType is read, not reset: which lines are hidden follows from the type already set.
  course.CourseHideStartLine = course.CourseType == CourseSimpleBeatRun;
  course.CourseHideFinishLine =
      IsSpecialCourse(course.CourseType) || course.CourseType == CourseSimpleBeatRun;
  course.CourseLength = 1000;
  course.CourseParallel = 250;
  course.CourseOuterLength = 1000;
  course.CourseInnerLoops = 1;
  course.CourseOuterLoops = 1;
  course.CourseFinishWindward = false;
  course.CourseStartDistance = 25;
  course.CourseFinishDistance = 25;
  course.CourseStartLength = 100;
  course.CourseFinishLength = 100;
  course.CourseAngle = 45;
  course.CourseOuterAngle1 = 60;
  course.CourseOuterAngle4 = 60;
  course.CourseIndexBias = SquareBiasIndex;
  course.CourseWayPoints.clear();
  CheckStartFinishLine(DataFactory);
}

void TMapToolsCourses::CheckStartFinishLine(TDataFactory& DataFactory) {
  TListTextItem& marks = DataFactory.InterfaceMap.MapListBuoys;
  if (!HasCourseMarks(DataFactory.InterfaceMap)) return;
  // Each pair is the committee-boat end, which may move, and the pin, which stays.
  for (const auto& [end, pin] : {std::pair{1, 3}, std::pair{4, 6}}) {
    if (TMathTools::DistanceOfMinutesAsMeter(marks[end].Position, marks[pin].Position) >=
        MinCourseLineLengthM)
      continue;
    // One step per call: two coincident ends come out about 3.7 m apart at the equator, less
    // towards the poles.
    marks[end].Position.Lon += kLinePushArcMin;
  }
}

// ----- Centre and extent of the course --------------------------------------------------------

TMinutes TMapToolsCourses::GetLegCenter(const TDataFactory& DataFactory) const {
  const TCourseListLegs& legs = DataFactory.InterfaceCourse.CourseListLegs;
  const int32_t leg = DataFactory.IndexLeg;
  if (leg < 0 || leg >= static_cast<int32_t>(legs.size()))
    return DataFactory.InterfaceMap.MapCenter;
  return TMathTools::GetCenter(legs[leg].TrackStart, legs[leg].TrackFinish);
}

float TMapToolsCourses::GetLegDimension(const TDataFactory& DataFactory) const {
  const TCourseListLegs& legs = DataFactory.InterfaceCourse.CourseListLegs;
  const int32_t leg = DataFactory.IndexLeg;
  if (leg < 0 || leg >= static_cast<int32_t>(legs.size())) return 0.0f;
  // TrackDistance is in metres, so a leg of 3704 m gives 2.
  return legs[leg].TrackDistance / MetersPerSeaMile;
}

TListMinutes TMapToolsCourses::GetCourseMarkPositions(const TInterfaceMap& InterfaceMap,
                                                      const TInterfaceCourse& InterfaceCourse) {
  TListMinutes positions;
  // An index without a mark is skipped, so a short mark list gives fewer positions.
  const auto add = [&](int32_t index) {
    if (HasMark(InterfaceMap, index))
      positions.push_back(InterfaceMap.MapListBuoys[index].Position);
  };
  // Duplicates stay: waypoints 8, 11, 8 with both lines shown give seven positions, two of them
  // mark 8.
  for (const int32_t index : InterfaceCourse.CourseWayPoints) add(index);
  if (!InterfaceCourse.CourseHideStartLine) {
    add(1);
    add(3);
  }
  if (!InterfaceCourse.CourseHideFinishLine) {
    add(4);
    add(6);
  }
  return positions;
}

TMinutes TMapToolsCourses::GetCourseCenter(const TInterfaceMap& InterfaceMap,
                                           const TInterfaceCourse& InterfaceCourse) const {
  const TListMinutes positions = GetCourseMarkPositions(InterfaceMap, InterfaceCourse);
  // Checked first, since an empty list has no mean.
  if (positions.empty()) return InterfaceMap.MapCenter;
  return TMathTools::GetCenter(positions);
}

float TMapToolsCourses::GetCourseDimension(const TInterfaceMap& InterfaceMap,
                                           const TInterfaceCourse& InterfaceCourse) const {
  long double farthestSm = 0.0L;
  for (const TMinutes& position : GetCourseMarkPositions(InterfaceMap, InterfaceCourse))
    farthestSm =
        std::max(farthestSm, TMathTools::DistanceOfMinutesAsSm(InterfaceMap.MapCenter, position));
  // The farthest mark gives a radius around the chart centre, not the course centre, so the result
  // changes when the chart is re-centred: 1.5 sea miles give 3.
  return static_cast<float>(2.0L * farthestSm);
}
