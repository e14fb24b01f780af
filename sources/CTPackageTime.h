#pragma once
// The time package: moves the shown time (a step moves the moment, the local time following it)
// and
// reads the clock file of the companion media player Skerrow, which the player follows.
#include <cstdint>
#include <memory>
#include <optional>

#include "data/CTDataFactory.h"
#include "platform/rtl/Classes.h"

class TToolFactory;

/// All operations run on the UI thread (time buttons, player tick and controls). The shown time
/// is written under the state hub's SharedStateLock, so a worker that reads it under the lock
/// sees a local time and a GMT that belong together.
class TPackageTime {
 public:
  /// No clock file open. toolFactory is not owned.
  explicit TPackageTime(TToolFactory& toolFactory);
  TPackageTime(const TPackageTime&) = delete;
  TPackageTime& operator=(const TPackageTime&) = delete;

  /// The open clock file while the player follows the media player; absent otherwise.
  std::unique_ptr<TFileStream> FileStreamSkerrow;
  TToolFactory& ToolFactory;

  /// DateTimeGMT := the zone's LocalToGMT of DateTimeLOC (daylight saving included).
  void SetLOCToGMT(TDataFactory& dataFactory);
  /// minutes 0: DateTimeLOC := the computer's local now, then SetLOCToGMT; otherwise the moment
  /// (DateTimeGMT) moves by that many whole minutes (negative: back) and DateTimeLOC follows it.
  void SetChangeTimeMin(TDataFactory& dataFactory, int64_t minutes);
  /// The moment moves by that many whole seconds (0 leaves it) and DateTimeLOC follows it.
  void SetChangeTimeSec(TDataFactory& dataFactory, int64_t seconds);
  /// Clears PlayerSkerrow and PlayerGybeline; when the clock file exists and opens, keeps it open
  /// and sets PlayerSkerrow. A file that does not open leaves following off, without a message.
  void StartSkerrow(TInterfaceTime& time);
  /// Closes the clock file when open and clears PlayerSkerrow; harmless when nothing runs.
  void StopSkerrow(TInterfaceTime& time);
  /// The media player's clock, milliseconds on the DateTimeToMSec scale, GMT: the whole number
  /// the clock file holds as UTF-16LE digits, after a byte-order mark (FF FE) when one leads;
  /// the current UTC for an empty file. Nothing when following is off or the number is no date
  /// of the years 1 to 9999 (that tick then leaves the shown time). EConvertError, naming the
  /// clock file and why, when the text is no whole number.
  std::optional<int64_t> GetSkerrowTime(const TInterfaceTime& time);

 private:
  // Sets DateTimeLOC and the GMT that belongs to it, both under the shared-state lock.
  void SetShownLocalTime(TDataFactory& dataFactory, TDateTime local);
};
