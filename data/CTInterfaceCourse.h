#pragma once
// The race course: layout, the parameters the course dialogs edit, and the legs.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTListCourseArea.h"

/// State of the race course. The parameters from `CourseLength` to `CourseOuterAngle4` form
/// the course snapshot of the state hub.
class TInterfaceCourse {
 public:
  /// Course layout index (the seven layouts).
  int32_t CourseType = 1;
  bool CourseHideStartLine = false;
  bool CourseHideFinishLine = false;
  /// Length of the course (beat leg).
  float CourseLength = 750.0f;
  /// Offset of the parallel leg.
  float CourseParallel = 0.0f;
  /// Length of the outer loop.
  float CourseOuterLength = 750.0f;
  int32_t CourseInnerLoops = 1;
  int32_t CourseOuterLoops = 1;
  bool CourseFinishWindward = false;
  float CourseStartDistance = 0.0f;
  float CourseFinishDistance = 0.0f;
  float CourseStartLength = 0.0f;
  float CourseFinishLength = 0.0f;
  /// Direction of the course axis.
  float CourseAngle = 0.0f;
  /// Angles of the first and the fourth outer leg, degrees.
  float CourseOuterAngle1 = 45.0f;
  float CourseOuterAngle4 = 45.0f;
  /// Bias index of the start line.
  int32_t CourseIndexBias = 10;
  /// Mark indexes of a waypoint course.
  TListInteger CourseWayPoints;
  /// Mark names of the previewed course.
  std::string CourseMarksPreView;
  float CourseDistanceTrack = 0.0f;
  int32_t CourseCountLegs = 0;
  TCourseListLegs CourseListLegs;
  /// Scale of the course track bar, metres and seconds.
  float CourseTrackBarScaleMeter = 0.0f;
  float CourseTrackBarScaleSec = 0.0f;
  int32_t CourseIndexWaypoint = 0;
  /// The active course-area set; starts empty and inactive.
  TListCourseArea ListCourseArea;
};
