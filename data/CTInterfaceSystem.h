#pragma once
// The user's settings.
#include <cstdint>
#include <string>

/// User settings kept in the main settings file.
class TInterfaceSystem {
 public:
  /// The user's short id, also the user id of courses.
  std::string UserID = "XXX";
  /// Speed unit: 0 "kts", 1 "m/min", 2 "m/sec".
  int32_t IndexUnit = 0;
  /// North reference of shown directions: 0 true, 1 magnetic.
  int32_t IndexMagnetic = 0;
  /// Direction convention: 0 "deg to", 1 "deg from".
  int32_t IndexDefAngle = 0;
  /// Sail number, polar name and helm of the user's own boat, given to tracks recorded here.
  std::string SailNo;
  std::string Polar;
  std::string Helm;
  /// The most memory, in megabytes (2^20 bytes), a GRIB read may take for its decoded fields; 0
  /// leaves the GRIB reader's own budget, half the physical memory. Read at start.
  int32_t GRIBMemoryBudgetMB = 0;
  /// Account key of the user: the owner part of the names of stored and uploaded measurement
  /// files.
  std::string AccountID;
};
