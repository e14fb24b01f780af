#pragma once
// Limits of the course geometry that the chart and the course dialogs both keep.
#include <cstdint>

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
