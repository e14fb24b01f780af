#pragma once
// What a measurement read from a file or log must hold before anything stores, sorts or draws
// it: a date-time of the calendar and finite numbers. A reader leaves out (and counts or names)
// what fails, whatever else the file holds.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "core/CTTypes.h"
#include "platform/rtl/SysUtils.h"

/// 0001-01-01 and 10000-01-01 as date-times (days from 1899-12-30).
inline constexpr TDateTime FirstCalendarDay = -693593.0;
inline constexpr TDateTime EndCalendarDay = 2958466.0;

/// True for a date-time of the years 1 to 9999; false for NaN and the infinities too.
inline bool IsCalendarDateTime(TDateTime value) {
  return value >= FirstCalendarDay && value < EndCalendarDay;
}

/// The number written in count characters of text from index (1-based), as a date or time
/// field of a log holds it; nullopt when they are not a number.
inline std::optional<int32_t> FieldNumber(const std::string& text, int index, int count) {
  int32_t value = 0;
  if (!TryStrToInt(Copy(text, index, count), value)) return std::nullopt;
  return value;
}

/// True when the position, speed and direction of measured are finite numbers.
inline bool HasFiniteValues(const TMeasured& measured) {
  return std::isfinite(measured.Position.Lat) && std::isfinite(measured.Position.Lon) &&
         std::isfinite(measured.Speed) && std::isfinite(measured.Dir);
}

/// True for a measurement that can be stored and drawn where it was made: finite numbers, a place
/// on the earth (a latitude of 95 held at the pole would be drawn at 89 59), a speed not below
/// 0 (-0.5 kts to 90 deg stored as 0.5 kts would be a current the other way) and below what the
/// stored record holds (12 kts would be stored as 9.99).
inline bool IsSoundMeasured(const TMeasured& measured) {
  return HasFiniteValues(measured) && measured.Speed >= 0.0f &&
         measured.Speed < PackedCurrentSpeedLimitKn &&
         TTypeTools::IsValidMinutes(measured.Position);
}

/// Marks the wind ranges of a measurement whose source carries no wind (a current log, a buoy)
/// as not available: 0 to 0 would read as a calm from north.
inline void SetNoWindRanges(TMeasured& measured) {
  measured.WindSpeedFrom = measured.WindSpeedTo = NoWindRange;
  measured.WindAngleFrom = measured.WindAngleTo = NoWindRange;
}

/// Whether both ends of the wind-speed range (of the wind-angle range) were measured.
inline bool HasWindSpeedRange(const TMeasured& measured) {
  return measured.WindSpeedFrom != NoWindRange && measured.WindSpeedTo != NoWindRange;
}
inline bool HasWindAngleRange(const TMeasured& measured) {
  return measured.WindAngleFrom != NoWindRange && measured.WindAngleTo != NoWindRange;
}
