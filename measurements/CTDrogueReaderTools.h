#pragma once
// Blocks of the Drogue buoy's export ("WCT"): per measurement a position line of exactly 8
// comma-separated items, a header line naming the columns (it holds "start_date") and a data
// line with as many items as the header.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/Classes.h"

class TToolFactory;

/// The block parser of the Drogue reader. One object serves one thread at a time.
class TDrogueReaderTools {
 public:
  explicit TDrogueReaderTools(TToolFactory& toolFactory);

  /// Appends one measurement per complete block of lines (a file's lines, in order); blocks whose
  /// position line has not 8 items, whose data line has not as many items as the header, or
  /// whose values cannot be read (GetData) are skipped and named by their data line.
  void GetDataSet(const TLogLines& lines, TListMeasured& listMeasured);
  /// Reads one block (items trimmed) into measured: UTC, the date of "start_date" and the time of
  /// "end_time", the position, the speed of "SPD (kt)" or else "SPD (m/min)" in knots (0 without
  /// either), the direction of "HDG", or of "HDG(FROM MAG)" turned by 180 degrees and marked
  /// magnetic. False when date or time cannot be read, when the position, speed or direction
  /// is no finite number (1e60 is none in single precision), when a direction column holds no
  /// compass direction (IsCompassDeg) or the position is off the earth
  /// (TTypeTools::IsValidMinutes); measured is then not to be used.
  bool GetData(const TStrings& posLine, const TStrings& headLine, const TStrings& dataLine,
               TMeasured& measured) const;
  /// Blocks that gave no record since the count was last reset.
  int32_t GetSkippedLines() const { return static_cast<int32_t>(SkippedFileLines.size()); }
  /// The lines in their file (from 1) of those blocks' data lines, in reading order.
  const std::vector<int64_t>& GetSkippedFileLines() const { return SkippedFileLines; }

  /// The split lines of the block being read.
  TStringList PosLine;
  TStringList HeadLine;
  TStringList DataLine;
  TToolFactory& ToolFactory;

 protected:
  std::vector<int64_t> SkippedFileLines;
  TStringTools StringTools;
};
