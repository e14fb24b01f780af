#pragma once
// The four strip charts: wind, current, boat values and extra boat values.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"

/// Settings of the four strip charts. Their time windows are seconds of the day.
class TInterfaceAnalytics {
 public:
  /// Default time window: 11:00 to 17:00, in seconds of the day.
  static constexpr uint32_t kWindowFromS = 11 * 3600;
  static constexpr uint32_t kWindowToS = 17 * 3600;

  std::string StripHeaderWind;
  std::string StripHeaderCurrents;
  std::string StripHeaderJumbos;
  std::string StripHeaderXJumbos;
  /// Position picked with the right mouse button, minutes of arc.
  TMinutes StripPositionMouse{};
  /// Position the wind and current strip charts are computed at, radians.
  TBogen StripPositionGraph{};
  bool StripWindActive = false;
  /// Step of the From and To buttons, chosen with the 60, 15, 5 and 1 speed buttons.
  int32_t StripWindTime = 0;
  uint32_t StripWindFrom = kWindowFromS;
  uint32_t StripWindTo = kWindowToS;
  /// 0 "Mouse right", 1 "Leg start", 2 "Leg center", 3 "Leg finish".
  int32_t StripWindPositionIndex = 2;
  bool StripCurrentsActive = false;
  int32_t StripCurrentsTime = 0;
  uint32_t StripCurrentsFrom = kWindowFromS;
  uint32_t StripCurrentsTo = kWindowToS;
  int32_t StripCurrentsPositionIndex = 2;
  /// Radius within which measurements count: "50 m".."1000 m" (1 = "100 m").
  int32_t StripCurrentsFetchIndex = 1;
  bool StripJumbosActive = false;
  int32_t StripJumbosTime = 0;
  uint32_t StripJumbosFrom = kWindowFromS;
  uint32_t StripJumbosTo = kWindowToS;
  bool StripXJumbosActive = false;
  int32_t StripXJumbosTime = 0;
  uint32_t StripXJumbosFrom = kWindowFromS;
  uint32_t StripXJumbosTo = kWindowToS;
};
