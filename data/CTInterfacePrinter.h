#pragma once
// The print job of the print manager.
#include <cstdint>

#include "core/CTConstants.h"
#include "platform/rtl/Types.h"

/// What to print; every field starts at zero or false.
class TInterfacePrinter {
 public:
  /// Local date of the printed routings.
  TDate DateLOC = 0.0;
  /// Start time of a single printed routing.
  TTime TimeSingleLOC = 0.0;
  /// First and last start time of a printed series.
  TTime TimeStartLOC = 0.0;
  TTime TimeEndLOC = 0.0;
  /// The steps between the start times of a series the print manager offers
  /// (PrintIntervalNames).
  static constexpr int32_t kIntervalCount = static_cast<int32_t>(PrintIntervalNames.size());
  /// Step between the start times of a series, 0 to kIntervalCount - 1.
  int32_t Interval = 0;
  bool PrintSingle = false;
  bool PrintSeries = false;
  /// Print the beat and run layout.
  bool PrintBeatRun = false;
  bool PrintSingleLeg = false;
  bool PrintAllLegs = false;
  int32_t IndexBoat = 0;
  int32_t IndexSingleLeg = 0;
  bool PrintRouting = false;
  bool PrintMarks = false;

  bool operator==(const TInterfacePrinter&) const = default;
};
