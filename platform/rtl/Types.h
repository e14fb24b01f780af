#pragma once
// Basic value types of the run-time library.

/// Days since 1899-12-30 00:00; the fraction is the time of day. Unix day 0 is 25569.
using TDateTime = double;
/// A TDateTime holding a whole day.
using TDate = double;
/// A TDateTime holding only a time of day (the fraction).
using TTime = double;

/// Unix day 0 (1970-01-01) as a TDateTime.
inline constexpr double UnixDateDelta = 25569.0;
