#pragma once
// The texts of a time zone that the chart, open-water and start-time dialogs show beside the
// chart: the zone's name, its standard offset and the offset in force at the shown moment.
#include <cstdint>
#include <string>

#include "platform/rtl/Types.h"

class TDateTools;

struct TTimeZoneTexts {
  /// "Central European Time (CET)" ...
  std::string Name;
  /// "GMT+01:00 Hours".
  std::string StandardTime;
  /// "GMT+02:00 Hours (DST)" while the zone keeps summer time at the moment, else
  /// "Standard Time".
  std::string CurrentTime;
};

/// The texts of zone index 0..10 at the moment timeGMT (the local time alone is ambiguous in the
/// hour the clocks repeat); all three empty for an index outside the table.
/// dateTools keeps scratch state: call it from the thread that owns the tools (the UI thread).
TTimeZoneTexts TimeZoneTextsAt(TDateTools& dateTools, int32_t zone, TDateTime timeGMT);
