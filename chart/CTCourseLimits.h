#pragma once
// Limits of the course geometry that the chart and the course dialogs both keep.
#include <cstdint>

/// The shortest starting or finishing line, metres: a chart load pulls shorter lines apart, a
/// drag may not leave one, and the course dialogs read a shorter length as this.
inline constexpr int32_t MinCourseLineLengthM = 20;

/// The start line's bias index of a line square to the course axis; each step of the index
/// turns the line by a degree, clockwise for a larger index.
inline constexpr int32_t SquareBiasIndex = 10;
