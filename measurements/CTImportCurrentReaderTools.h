#pragma once
// Lines of current files laid out by the user: the separator, the time reference, and per value
// its column and format, as the measurement settings hold them.
#include <cstdint>
#include <optional>
#include <string>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "measurements/CTNMEAReaderSkip.h"

class TInterfaceMeasured;
class TToolFactory;

/// Entries of MeasuredCurrentDataOrder (and, from 2 on, of MeasuredCurrentDataFormat).
enum class TCurrentLayoutEntry : int32_t {
  Separator = 0,  ///< 0 blank, 1 ",", 2 ";", 3 tab
  TimeReference = 1,  ///< 0 UTC, any other value local time
  Date = 2,
  Time = 3,
  Latitude = 4,
  Longitude = 5,
  Speed = 6,
  Direction = 7,
  WindSpeedRange = 8,
  WindAngleRange = 9,
};
/// Entries a complete layout has.
inline constexpr std::size_t CurrentLayoutEntries = 10;

/// The line parser of the user-laid-out current reader. One object serves one thread at a time.
class TImportCurrentReaderTools {
 public:
  explicit TImportCurrentReaderTools(TToolFactory& toolFactory);

  /// True when both layout lists of interfaceMeasured have all ten entries and the separator is
  /// one of the four.
  static bool HasLayout(const TInterfaceMeasured& interfaceMeasured);
  /// Appends the line's measurement when date, time, latitude, longitude, speed, direction and
  /// both wind ranges all read with their columns and formats, form a valid date-time, give
  /// a compass direction (GetDir) and a sound measurement (IsSoundMeasured: finite numbers, a
  /// place on the earth, a speed the record holds); otherwise counts the line in SkippedLines.
  /// Owner is accountID. The layout must be complete (HasLayout). Why no record was appended
  /// (the first value missing, unreadable or out of range); nullopt when one was.
  std::optional<TSkipReason> GetDataSet(const std::string& line, TListMeasured& listMeasured,
                                        const TInterfaceMeasured& interfaceMeasured,
                                        const std::string& accountID);
  /// Lines that gave no record since the count was last reset.
  int32_t GetSkippedLines() const { return SkippedLines; }

  TToolFactory& ToolFactory;

 protected:
  int32_t SkippedLines = 0;
  TStringTools StringTools;

 private:
  /// measured := the line's values; why they give no record, nullopt when they do.
  std::optional<TSkipReason> ReadLine(const std::string& line,
                                      const TInterfaceMeasured& interfaceMeasured,
                                      TMeasured& measured) const;
};
