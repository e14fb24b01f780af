#pragma once
// What a measurement read from a file or log must hold before anything stores, sorts or draws
// it: a date-time of the calendar and finite numbers. A reader leaves out (and counts or names)
// what fails, whatever else the file holds.
#include <cmath>

#include "core/CTTypes.h"

/// 0001-01-01 and 10000-01-01 as date-times (days from 1899-12-30).
inline constexpr TDateTime FirstCalendarDay = -693593.0;
inline constexpr TDateTime EndCalendarDay = 2958466.0;

/// True for a date-time of the years 1 to 9999; false for NaN and the infinities too.
inline bool IsCalendarDateTime(TDateTime value) {
  return value >= FirstCalendarDay && value < EndCalendarDay;
}

/// True when the position, speed and direction of measured are finite numbers.
inline bool HasFiniteValues(const TMeasured& measured) {
  return std::isfinite(measured.Position.Lat) && std::isfinite(measured.Position.Lon) &&
         std::isfinite(measured.Speed) && std::isfinite(measured.Dir);
}
