#include "measurements/CTNMEAReaderSkip.h"

#include <algorithm>
#include <map>

#include "core/CTDateTools.h"
#include "core/CTFileLines.h"

// What a count of skipped lines of reason have in common, after the count ("2 with ...").
static std::string SkipReasonText(TSkipReason reason, char delimiter) {
  switch (reason) {
    case TSkipReason::WrongCheckSum:
      return "with a wrong check sum";
    case TSkipReason::SentencesRunTogether:
      return "with sentences run together, not one to a line";
    case TSkipReason::OtherDelimiter:
      return std::string("separated by \"") + (delimiter == ',' ? ';' : ',') + "\"";
    case TSkipReason::ValuesPastHeader:
      return "with more values than the header names";
    case TSkipReason::UnreadableDateTime:
      return "with an unreadable date or time";
    case TSkipReason::UnreadablePosition:
      return "with an unreadable latitude or longitude";
    case TSkipReason::UnreadableNumber:
      return "with an unreadable number";
    case TSkipReason::UnreadableBoatNo:
      return "with an unreadable boat number";
    case TSkipReason::MissingDateTime:
      return "with a date or time missing";
    case TSkipReason::MissingPosition:
      return "with a latitude or longitude missing";
    case TSkipReason::MissingNumber:
      return "with a speed or direction missing";
    case TSkipReason::MissingBoatNo:
      return "with a boat number missing";
    case TSkipReason::UnnamedDate:
      return "dated " + TDateTools::OutsideValidYears();
    case TSkipReason::PositionOutOfRange:
      return "with a position out of range";
    case TSkipReason::DirectionOutOfRange:
      return "with a direction outside 0 to 360 degrees";
    case TSkipReason::SpeedOutOfRange:
      return "with a speed out of range";
    case TSkipReason::Earlier:
      return "earlier than a line above";
    case TSkipReason::CutShort:
      return "cut short before the sentence ends";
    case TSkipReason::CutAtEnd:
      return "incomplete at the end of the file";
    case TSkipReason::NoSpeedNorDirection:
      return "with a speed and direction of 0";
    case TSkipReason::RecordCutShort:
      return "cut short before the record ends";
    case TSkipReason::RecordTooLong:
      return "running on past the record's end";
  }
  return {};
}

// "1 line skipped", "2 lines skipped".
static std::string SkippedCount(std::size_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " skipped";
}

std::string SkippedLinesNote(const std::vector<int64_t>& fileLines) {
  if (fileLines.empty()) return {};
  return SkippedCount(fileLines.size()) + " (" + FileLinesText(fileLines) + ")";
}

std::string SkippedLinesNote(const std::vector<TSkippedLine>& skipped, char delimiter) {
  if (skipped.empty()) return {};
  const std::string note = SkippedCount(skipped.size());
  std::vector<int64_t> allLines;
  for (const TSkippedLine& line : skipped) allLines.push_back(line.FileLine);
  const bool wrongSums = std::ranges::all_of(
      skipped, [](const TSkippedLine& line) { return line.Reason == TSkipReason::WrongCheckSum; });
  if (wrongSums) {
    return note + " (" + std::to_string(skipped.size()) + " with a wrong check sum; " +
           FileLinesText(allLines) + ")";
  }
  // Grouped by reason, each group's lines shortened as FileLinesText does: a log of ten thousand
  // bad lines still gives one message line.
  std::map<TSkipReason, std::vector<int64_t>> byReason;
  for (const TSkippedLine& line : skipped) byReason[line.Reason].push_back(line.FileLine);
  std::string reasons;
  for (const auto& [reason, fileLines] : byReason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += std::to_string(fileLines.size()) + " " + SkipReasonText(reason, delimiter) + " (" +
               FileLinesText(fileLines) + ")";
  }
  return note + ": " + reasons;
}
