#pragma once
// Limits of the course geometry that the chart and the course dialogs both keep.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CTConstants.h"

/// The shortest starting or finishing line, metres: a chart load pulls shorter lines apart, a
/// drag may not leave one, and the course dialogs read a shorter length as this.
inline constexpr int32_t MinCourseLineLengthM = 20;

/// The start line's bias index of a line square to the course axis; each step of the index
/// turns the line by a degree, clockwise for a larger index.
inline constexpr int32_t SquareBiasIndex = 10;

/// The mark at the lower end of the course axis, opposite mark "1" (8): the start line centre (2)
/// of the special layouts, mark "4" (11) of the others.
constexpr int32_t AxisLowerMark(int32_t courseType) { return IsSpecialCourse(courseType) ? 2 : 11; }

/// The captions under which the course dialogs show the lengths of the course's legs.
inline constexpr const char* CourseDistanceCaption = "Course distance [m]";
inline constexpr const char* TrapezoidCourseDistanceCaption = "Course distance 4-1 [m]";
inline constexpr const char* TrapezoidOuterDistanceCaption = "Outer distance 2-3 [m]";

/// The caption of the course distance (from the axis' lower end to mark "1") of a course type.
constexpr const char* CourseDistanceCaptionOf(int32_t courseType) {
  return courseType == CourseTrapezoid ? TrapezoidCourseDistanceCaption : CourseDistanceCaption;
}

/// The refusal of a length of 0 or below, named by the caption of that length: a leg's, whether
/// typed or made by a mark moved onto the leg's other end (such a leg has no direction to sail),
/// and any other size a dialog draws or lays out (a boundary's width, an area's diameter).
inline std::string NoLengthRefusal(std::string_view caption) {
  return "Error: " + std::string(caption) + " must be above 0";
}
