/*
 * Reads a file of current measurements line by line and sorts the lines into records and skipped
 * lines with a reason. A faulty line does not stop the reading. The text functions then turn the
 * skipped lines into a note for the user, with or without the file's name in front.
 */
#include "measurements/CTCurrentFileReader.h"

#include "core/CTFileLines.h"
#include "data/CTFileTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A record line has no delimiter, and no reason a current line is skipped for names one.
constexpr char kNoDelimiter = ',';

TSkipReason SkipReasonOf(TCurrentLineFault fault) {
  switch (fault) {
    case TCurrentLineFault::CutShort:
      return TSkipReason::RecordCutShort;
    case TCurrentLineFault::TooLong:
      return TSkipReason::RecordTooLong;
    case TCurrentLineFault::SpeedOutOfRange:
      return TSkipReason::SpeedOutOfRange;
    case TCurrentLineFault::DirectionOutOfRange:
      return TSkipReason::DirectionOutOfRange;
    case TCurrentLineFault::MissingDateTime:
      return TSkipReason::MissingDateTime;
    case TCurrentLineFault::UnreadableDateTime:
      return TSkipReason::UnreadableDateTime;
    case TCurrentLineFault::MissingPosition:
      return TSkipReason::MissingPosition;
    case TCurrentLineFault::UnreadablePosition:
      return TSkipReason::UnreadablePosition;
    case TCurrentLineFault::MissingNumber:
      return TSkipReason::MissingNumber;
    case TCurrentLineFault::UnreadableNumber:
    case TCurrentLineFault::None:  // never asked: a line that gives a record is not skipped
      break;
  }
  // Shared by UnreadableNumber, None and a value outside the enumeration, so the function returns
  // a reason in every case.
  return TSkipReason::UnreadableNumber;
}

}  // namespace

TCurrentFileRead ReadCurrentFile(const TFileTools& fileTools, const std::string& fileName) {
  TStringList lines;
  lines.LoadFromFile(fileName);
  TCurrentFileRead read;
  for (int32_t n = 0; n < lines.Count(); ++n) {
    const std::string& line = lines.Strings(n);
    // Blank lines are neither records nor skipped lines, but n still counts them, so reported
    // numbers match the file.
    if (IsBlank(line)) continue;
    TMeasured measured;
    const TCurrentLineFault fault = fileTools.UnpackCurrentLine(line, measured);
    if (fault != TCurrentLineFault::None) {
      read.Skipped.push_back({n + 1, SkipReasonOf(fault)});
      continue;
    }
    // TCoachBoatTools::SetCurrentLine later uses this name to find the file that holds the record.
    measured.sFileName = fileName;
    read.Records.push_back(std::move(measured));
  }
  return read;
}

std::string CurrentSkippedText(const std::vector<TSkippedLine>& skipped) {
  return SkippedLinesNote(skipped, kNoDelimiter);
}

std::string CurrentSkippedNote(const std::string& fileName,
                               const std::vector<TSkippedLine>& skipped) {
  // Without this, a file with nothing skipped would still yield its name and a colon.
  if (skipped.empty()) return {};
  return ExtractFileName(fileName) + ": " + CurrentSkippedText(skipped);
}
