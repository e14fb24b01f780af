#pragma once
// Lines of the Rivulet buoy's export: one measurement per line, tokens separated as
// TStringTools.GetNextString separates them (blank, tab, "_", "@"):
//   1 date "dd?mm?yyyy", 3 direction (degrees, where the current comes from),
//   4 speed (metres per minute), 5 latitude and 6 longitude ("DDMM.mmmmH"), 14 time "hhmmss".
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"

class TToolFactory;

/// The line parser of the Rivulet reader. One object serves one thread at a time.
class TRivuletReaderTools {
 public:
  explicit TRivuletReaderTools(TToolFactory& toolFactory);

  /// Removes leading blanks from line; true when it is not empty, begins with "U", "D", "B" or a
  /// digit and holds one of the letters "W", "E", "S", "N": a data line.
  bool GetLineValid(std::string& line) const;
  /// Appends the line's measurement (UTC, direction turned to where the current flows, speed in
  /// knots) when its date and time are valid, the direction as written is a compass direction
  /// (IsCompassDeg), the speed is a finite number, not negative, and the position is on the earth
  /// (TTypeTools::IsValidMinutes), and the line holds no token past them. True when a record was
  /// appended.
  bool GetDataSet(const std::string& line, TListMeasured& listMeasured);
  /// Data lines that gave no record since the count was last reset.
  int32_t GetSkippedLines() const { return static_cast<int32_t>(SkippedFileLines.size()); }
  /// Their lines in their file (from 1), in reading order.
  const std::vector<int64_t>& GetSkippedFileLines() const { return SkippedFileLines; }

  TToolFactory& ToolFactory;

 protected:
  std::vector<int64_t> SkippedFileLines;
  TStringTools StringTools;
};
