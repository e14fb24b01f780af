#pragma once
// Measured current and wind input: sensors, hot files and realtime synchronisation.
#include <atomic>
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTSourceKinds.h"

/// State of the measurement input. The switches that the sync timers, the hot-file readers and
/// the job threads share are atomic.
class TInterfaceMeasured {
 public:
  /// The import dialogs show a preview instead of importing.
  bool PreView = false;
  /// A measurement synchronisation runs.
  std::atomic<bool> SyncBusy{false};
  /// Current measurements changed since they were last used.
  std::atomic<bool> MeasuredCurrentChanged{true};
  /// Realtime cloud synchronisation of current measurements is on.
  std::atomic<bool> MeasuredCurrentRealtime{false};
  /// A current sensor hot file or hot folder is active.
  std::atomic<bool> MeasuredCurrentSensor{false};
  /// Column separator index of current files.
  int32_t MeasuredCurrentSeperator = 0;
  /// Column order and formats of user-laid-out current files.
  TListInteger MeasuredCurrentDataOrder;
  TListInteger MeasuredCurrentDataFormat;
  /// Last measured current (knots, radians) and its position.
  TPolar MeasuredCurrent{};
  TMinutes MeasuredCurrentPosition{};
  /// True wind speed at that measurement, -1 none.
  int32_t MeasuredCurrentTWS = -1;
  int32_t MeasuredCurrentTWA = 0;
  bool MeasuredCurrentSimulator = false;
  /// Current sensor: 0 not activated, 1 the Rivulet buoy, 2 the Drogue buoy.
  uint8_t SensorCurrent = 0;
  /// Wind sensor: 0 not activated, 1 Expedition csv, 2 NMEA-0183.
  uint8_t SensorWind = 0;
  std::string PathExpedition;
  /// The pattern of the log folders below PathExpedition.
  static constexpr const char* kExpeditionLogFolders = "Log*";
  std::string HotFolderRivulet;
  std::string HotFolderDrogue;
  std::string HotFolderExpedition;
  std::string HotFolderNMEA0183;
  std::string HotFileRivulet = "MeasurementLogFile.txt";
  std::string HotFileDrogue = "Drogue.WCT";
  std::string HotFileExpedition;
  std::string HotFileNMEA0183;
  /// The hot file is read continuously.
  bool HotFileExpeditionRealTime = false;
  bool HotFileNMEA0183RealTime = false;
  /// Wind measurements changed since they were last used.
  std::atomic<bool> MeasuredWindChanged{true};
  /// Realtime cloud synchronisation of wind measurements is on.
  std::atomic<bool> MeasuredWindRealtime{false};
  /// A wind sensor hot file or hot folder is active.
  std::atomic<bool> MeasuredWindSensor{false};
  /// Next line of the wind hot file to read (from 1).
  int64_t MeasuredWindLine = 1;
};
