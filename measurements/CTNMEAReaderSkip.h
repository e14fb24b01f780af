#pragma once
// The lines a reader of instrument or current logs skipped, each with why, and the note that
// names them to the user: one wording for every such reader.
#include <cstdint>
#include <string>
#include <vector>

/// Why a reader skipped a line, in the order its note names them.
enum class TSkipReason {
  WrongCheckSum,
  SentencesRunTogether,
  OtherDelimiter,
  ValuesPastHeader,
  UnreadableDateTime,
  UnreadablePosition,
  UnreadableNumber,
  UnreadableBoatNo,
  MissingDateTime,
  MissingPosition,
  MissingNumber,
  MissingBoatNo,
  UnnamedDate,
  PositionOutOfRange,
  DirectionOutOfRange,
  SpeedOutOfRange,
  Earlier,
  CutShort,
  CutAtEnd,
  NoSpeedNorDirection,
  RecordCutShort,
  RecordTooLong,
};

/// A file line (from 1) a parse skipped, and why.
struct TSkippedLine {
  int64_t FileLine = 0;
  TSkipReason Reason;
  friend auto operator<=>(const TSkippedLine&, const TSkippedLine&) = default;
};

/// What a user needs to know about the lines a read skipped (in file order); empty when none.
/// Counted and named by reason, in the order of TSkipReason, each reason with at most three runs
/// of lines: "3 lines skipped: 2 with an unreadable date or time (lines 3, 5); 1 separated by
/// \";\" (line 4)"; delimiter is that of the log read (a line of the other one is named by it).
/// Lines all skipped for a wrong check sum are named as "2 lines skipped (2 with a wrong check
/// sum; lines 3, 7)".
std::string SkippedLinesNote(const std::vector<TSkippedLine>& skipped, char delimiter);
/// The lines a reader that cannot tell why left out, counted and named ("2 lines skipped (lines
/// 3, 5)"); empty when none.
std::string SkippedLinesNote(const std::vector<int64_t>& fileLines);
