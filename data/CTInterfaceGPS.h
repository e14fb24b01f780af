#pragma once
// GPS input.
#include <cstdint>

#include "core/CTTypes.h"

/// GPS switches and per-boat status.
class TInterfaceGPS {
 public:
  /// Per boat: a measurement is running.
  TListBoolean MeasureBusy = TListBoolean(4, false);
  bool GPSSwitchOn = false;
  /// Positions come from GPS.
  bool GPSBased = true;
  /// GPS directions are magnetic.
  bool GPSMagnetic = true;
  /// Per boat: GPS status, -1 none.
  TListInteger GPSStatus = TListInteger(4, -1);
  /// Source of the GPS track, -1 none.
  int32_t GPSTrackSource = -1;
  int32_t GPSTrackIndex = 0;
  /// A GPS track is being recorded.
  bool GPSTrackBusy = false;
  TListInteger GPSListTracksIndices;
};
