#pragma once
// The shown time and the player.
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/rtl/Types.h"

/// The shown local and GMT time and the player's switches. The switches are read by the player
/// timer and the job threads while the UI thread sets them, hence atomic.
class TInterfaceTime {
 public:
  /// Time-zone index 0..10 of the shown local time.
  uint8_t TimeZone = 0;
  TDateTime DateTimeLOC = 0.0;
  TDateTime DateTimeGMT = 0.0;
  /// The GMT time the settings load showed in place of a "DATE" section it could not take;
  /// while DateTimeGMT is still this, a save keeps the file's section as it stands.
  std::optional<TDateTime> DateTimeGMTStandIn;
  /// The player may move the shown time; every job thread clears it while it runs.
  std::atomic<bool> PlayerEnabled{true};
  /// Player step, 1 to 10 seconds a tick.
  std::atomic<int32_t> PlayerStep{1};
  /// The player runs.
  std::atomic<bool> PlayerGybeline{false};
  /// The player follows the clock of the companion media player.
  std::atomic<bool> PlayerSkerrow{false};
};
