// TNMEAReader: construction, keyword look-ups, the header checks and the keyword-header CSV logs.
#include "measurements/CTNMEAReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/CTFormToolsProgress.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTAngles.h"
#include "core/CTDateTools.h"
#include "core/CTFileLines.h"
#include "core/CTMathTools.h"
#include "core/CTTypeTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// One step of a header check: the group, the columns that satisfy it, in order, when none of
// its words is there, and a column whose presence makes the group unnecessary.
struct THeaderStep {
  const TCsvHeaderGroup& Group;
  std::span<const std::string_view> StandIns = {};
  std::string_view NeededUnless = {};
};

const THeaderStep kWindHeader[] = {{CsvDateGroup, CsvDateStandIns},
                                   {CsvTimeGroup, {}, CsvDateTimeUTCWord},
                                   {CsvWindSpeedGroup},
                                   {CsvWindDirGroup},
                                   {CsvLatitudeGroup},
                                   {CsvLongitudeGroup}};
const THeaderStep kCurrentHeader[] = {{CsvDateGroup, CsvCurrentDateStandIns},
                                      {CsvTimeGroup},
                                      {CsvCurrentSpeedGroup},
                                      {CsvCurrentDirGroup},
                                      {CsvLatitudeGroup},
                                      {CsvLongitudeGroup}};
const THeaderStep kTrackHeader[] = {{CsvDateGroup, CsvDateStandIns},
                                    {CsvTimeGroup, {}, CsvDateTimeOnlyWord},
                                    {CsvLatitudeGroup},
                                    {CsvLongitudeGroup}};

// The first of words that the header has a column of.
std::optional<std::string_view> FirstPresent(std::span<const std::string_view> words,
                                             const THeaderColumns& columns) {
  const auto found = std::find_if(words.begin(), words.end(),
                                  [&](std::string_view word) { return columns.Has(word); });
  if (found == words.end()) return std::nullopt;
  return *found;
}

TCsvValue ValueOfWord(const std::string& word) {
  for (const TCsvHeaderWord& entry : CsvHeaderWords) {
    if (entry.Word == word) return entry.Value;
  }
  throw EArgumentException("no value kind for the header word \"" + word + "\"");
}

// A date of three numbers, day first ("15.06.2024", "15/06/24", "1.6.2024"), a short year in the
// 2000s as in every other date reader of the program (read as it stands, it would be year 24).
// EConvertError when unreadable.
TDate ReadDate(const TStringTools& stringTools, const std::string& text) {
  const TDate date = stringTools.ParseAnyDate(Trim(text));
  if (date == 0.0) throw EConvertError("'" + text + "' is no date");
  return date;
}

// A date-time number (days since 1899-12-30) with either decimal separator; a time of day such
// as "12:00:05" is none (its digits alone would read as a day in the 23rd century). Nullopt
// for no such number.
std::optional<TDateTime> ReadDateTimeNumber(const std::string& text) {
  std::string number = Trim(text);
  std::replace(number.begin(), number.end(), ',', '.');
  double value = 0.0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
  if (number.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void SetDatePart(TDateTime& dateTime, TDate date) {
  dateTime = date + (dateTime - std::trunc(dateTime));
}

void SetTimePart(TDateTime& dateTime, TTime time) { dateTime = std::trunc(dateTime) + time; }

// The value columns of the keyword-header logs.

float Same(float value) { return value; }
float DegreesToArcMin(float value) { return value * 60.0f; }

// A column of numbers: the field of the sample it fills, the unit conversion into that field,
// and what the column says besides (how a direction is meant); nil when nothing.
struct TNumberColumn {
  TCsvValue Value;
  float& (*Field)(TNMEAData&);
  float (*Convert)(float);
  void (*Mark)(TNMEAData&) = nullptr;
};

const TNumberColumn kNumberColumns[] = {
    {TCsvValue::Latitude, [](TNMEAData& s) -> float& { return s.Position.Lat; }, DegreesToArcMin},
    {TCsvValue::Longitude, [](TNMEAData& s) -> float& { return s.Position.Lon; }, DegreesToArcMin},
    {TCsvValue::WindSpeedKn, [](TNMEAData& s) -> float& { return s.TWS; }, Same},
    {TCsvValue::WindSpeedMMin, [](TNMEAData& s) -> float& { return s.TWS; }, TMathTools::MMinToKts},
    {TCsvValue::WindSpeedMs, [](TNMEAData& s) -> float& { return s.TWS; }, TMathTools::MsToKts},
    {TCsvValue::WindDirTrue, [](TNMEAData& s) -> float& { return s.TWD; }, Same,
     [](TNMEAData& s) { s.IsMAGTWD = false; }},
    {TCsvValue::WindDirMagnetic, [](TNMEAData& s) -> float& { return s.TWD; }, Same,
     [](TNMEAData& s) { s.IsMAGTWD = true; }},
    {TCsvValue::CurrentSpeedKn, [](TNMEAData& s) -> float& { return s.TCS; }, Same},
    {TCsvValue::CurrentSpeedMMin, [](TNMEAData& s) -> float& { return s.TCS; },
     TMathTools::MMinToKts},
    {TCsvValue::CurrentSpeedMs, [](TNMEAData& s) -> float& { return s.TCS; }, TMathTools::MsToKts},
    {TCsvValue::CurrentDirFrom, [](TNMEAData& s) -> float& { return s.TCD; }, Same,
     [](TNMEAData& s) {
       s.IsMAGTCD = false;
       s.IsFROMTCD = true;
     }},
    {TCsvValue::CurrentDirTo, [](TNMEAData& s) -> float& { return s.TCD; }, Same,
     [](TNMEAData& s) {
       s.IsMAGTCD = false;
       s.IsFROMTCD = false;
     }},
    {TCsvValue::SOW, [](TNMEAData& s) -> float& { return s.SOW; }, Same},
    {TCsvValue::HDG, [](TNMEAData& s) -> float& { return s.HDG; }, Same},
    {TCsvValue::TWA, [](TNMEAData& s) -> float& { return s.TWA; }, Same},
    {TCsvValue::AWA, [](TNMEAData& s) -> float& { return s.AWA; }, Same},
};

const TNumberColumn* NumberColumnOf(TCsvValue value) {
  const auto found =
      std::find_if(std::begin(kNumberColumns), std::end(kNumberColumns),
                   [&](const TNumberColumn& column) { return column.Value == value; });
  return found == std::end(kNumberColumns) ? nullptr : found;
}

// Digits, a sign, a decimal separator of either kind, blanks and a degree sign (0xB0, C2 B0 or
// 0xA1): the number parser drops every other character, so "55.17q" would pass as 55.17.
// False for a text that is no number or whose value is beyond single precision (a written-out
// number of 39 digits and more).
bool ReadNumber(const TStringTools& stringTools, const TNumberColumn& column,
                const std::string& text, TNMEAData& sample) {
  if (column.Mark != nullptr) column.Mark(sample);
  const std::optional<double> read = stringTools.ReadNumberCell(text);
  if (!read) return false;
  const float value = column.Convert(static_cast<float>(*read));
  if (!std::isfinite(value)) return false;
  column.Field(sample) = value;
  return true;
}

// The fraction of a second behind the seconds of a "hh:mm:ss" time ("12:00:02.25Z", "12:00:02,25
// +02:00" give 0.25 s), in days: TStringTools.ParseAnyDateTime reads whole seconds, and a log of
// several samples a second would lose their order.
double SecondFractionDays(std::string_view text) {
  const std::size_t minutes = text.find(':');
  const std::size_t seconds =
      minutes == std::string_view::npos ? minutes : text.find(':', minutes + 1);
  if (seconds == std::string_view::npos || seconds + 3 >= text.size()) return 0.0;
  if (text[seconds + 3] != '.' && text[seconds + 3] != ',') return 0.0;
  double fraction = 0.0;
  double digit = 0.1;
  for (std::size_t i = seconds + 4; i < text.size() && text[i] >= '0' && text[i] <= '9';
       ++i, digit /= 10.0) {
    fraction += static_cast<double>(text[i] - '0') * digit;
  }
  return fraction / static_cast<double>(SecsPerDay);
}

// "hh:mm..." or "Thh:mm...": a time of day alone, which no date-time text begins with. Read as
// a date-time, "12:00:05.25" would be 25 May 1200.
bool IsTimeOfDayAlone(std::string_view text) {
  if (!text.empty() && text.front() == 'T') text.remove_prefix(1);
  return text.size() > 2 && text[2] == ':';
}

bool IsSixDigits(const std::string& text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// A date-time in a column of ISO 8601 or "date blank time" texts, whatever the decimal separator
// (TStringTools.ParseAnyDateTime: "2024-06-15T12:00:05Z", "+02:00", "LT" for local time,
// "15.06.2024 12:00:05"). A time of day alone ("12:00:05", "T12:00:05Z", "12:00:05LT") sets
// only the time of day: the date comes from the date column, as in a log headed "DD/MM/YY" and
// "UTCISO8601". EConvertError when neither.
void ReadDateTimeText(const TStringTools& stringTools, const std::string& text, TNMEAData& sample) {
  std::string trimmed = Trim(text);
  if (!IsTimeOfDayAlone(trimmed)) {
    TDateTime dateTime = 0.0;
    bool isUTC = true;
    if (stringTools.ParseAnyDateTime(trimmed, dateTime, isUTC)) {
      throw EConvertError("'" + text + "' is no date-time");
    }
    sample.DateTime = dateTime + SecondFractionDays(trimmed);
    sample.IsUTC = isUTC;
    return;
  }
  const bool isLocal = trimmed.ends_with("LT");
  if (isLocal) trimmed.erase(trimmed.size() - 2);
  SetTimePart(sample.DateTime, stringTools.ParseTime(trimmed));
  sample.IsUTC = !isLocal;
}

// The date and time columns: each sets the date, the time of day or both, and most say whether
// the time is UTC. False or EConvertError when the text is no date or time.
bool ReadTime(const TStringTools& stringTools, TCsvValue value, const std::string& text,
              TNMEAData& sample) {
  switch (value) {
    case TCsvValue::Date:
      SetDatePart(sample.DateTime, ReadDate(stringTools, text));
      return true;
    case TCsvValue::DateTimeSerial:
      // "UTC" names a date column and a time column: a day number, or a time of day beside a
      // date column.
      if (const std::optional<TDateTime> serial = ReadDateTimeNumber(text)) {
        sample.DateTime = *serial;
      } else {
        SetTimePart(sample.DateTime, stringTools.ParseTime(text));
      }
      sample.IsUTC = true;
      return true;
    case TCsvValue::DateTimeUTC:
      ReadDateTimeText(stringTools, text, sample);
      sample.IsUTC = true;
      return true;
    case TCsvValue::TimeDigitsUTC:
      SetTimePart(sample.DateTime, stringTools.ParseTimeNoSep(text));
      sample.IsUTC = true;
      return true;
    case TCsvValue::TimeLocal:
      SetTimePart(sample.DateTime, stringTools.ParseTime(text));
      sample.IsUTC = false;
      return true;
    case TCsvValue::TimeUTC:
      // A column headed "HHMMSS" is written as its name says as often as with separators.
      SetTimePart(sample.DateTime, IsSixDigits(Trim(text)) ? stringTools.ParseTimeNoSep(Trim(text))
                                                           : stringTools.ParseTime(text));
      sample.IsUTC = true;
      return true;
    case TCsvValue::DateTimeISO:
      ReadDateTimeText(stringTools, text, sample);
      return true;
    case TCsvValue::DateTimeISOLocal:
      ReadDateTimeText(stringTools, text, sample);
      sample.IsUTC = false;
      return true;
    default:
      return false;
  }
}

// The first count lines of text that hold more than blanks: the lines a log's parse takes, read
// no further than needed.
std::vector<std::string_view> LeadingLines(std::string_view text, int64_t count) {
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < text.size() && std::ssize(lines) < count;) {
    const std::size_t end = LineEnd(text, begin);
    const std::string_view line = text.substr(begin, end - begin);
    if (!IsBlank(line)) lines.push_back(line);
    begin = PastBreak(text, end);
  }
  return lines;
}

}  // namespace

TNMEAReader::TNMEAReader(TProgressBar* progressBar, TToolFactory& toolFactory)
    : ProgressBar(progressBar), ToolFactory(toolFactory) {
  SetProgressMax(30.0f);
}

// ---- Keyword look-ups and the header -----------------------------------------------------------

int32_t TNMEAReader::GetAutoIndex(int32_t parm, const TStrings& header) {
  int32_t index = 0;
  return GetAutoIndex(parm, header, index);
}

int32_t TNMEAReader::GetAutoIndex(int32_t parm, const TStrings& header, int32_t& index) {
  index = 0;
  if (!HasIndex(CsvKeywordTable, parm)) return 0;
  for (const std::string_view keyword : CsvKeywordTable[parm]) {
    if (keyword.empty()) break;
    const int32_t cell = header.IndexOf(std::string(keyword));
    if (cell >= 0) return cell + 1;
    ++index;
  }
  return 0;
}

char TNMEAReader::GetDelimiter(std::string_view firstLine) {
  const auto count = [&](char c) { return std::count(firstLine.begin(), firstLine.end(), c); };
  return count(';') > count(',') ? ';' : ',';
}

bool TNMEAReader::GetHeader(const std::string& folder, const std::string& fileName,
                            TStringList& header) {
  header.Clear();
  // The header and the line below it alone: a list of every line cost a log of empty lines 32
  // bytes a byte. They are the lines the parse takes, so that the header proposed is the one it
  // reads, and a file it would find without data is named as such before any column is chosen.
  const std::string text = DecodeText(LoadBytes(CombinePath(folder, fileName)));
  const std::vector<std::string_view> lines = LeadingLines(text, CsvHeaderLines + 1);
  NMEAMessage = NoDataLineText(fileName, std::ssize(lines), CsvHeaderLines);
  if (lines.empty()) return false;
  const std::string firstLine(lines.front());
  header.Delimiter = GetDelimiter(firstLine);
  header.StrictDelimiter = true;
  for (const std::string& cell : SplitQuoted(UpperCase(firstLine), header.Delimiter)) {
    header.Add(cell);
  }
  return true;
}

// ---- Shared steps of every parse ---------------------------------------------------------------

void TNMEAReader::BeginParse() {
  ListNMEAData.clear();
  samplesOfBoat_.clear();
  NMEAMessage.clear();
  SkippedLines = 0;
  SkippedFileLines.clear();
  sampleLines_.clear();
  ClearRecords();
}

std::string TNMEAReader::SkippedLinesNote() const {
  return ::SkippedLinesNote(SkippedFileLines, Delimiter);
}

void TNMEAReader::BeginRecord() { recordStarts_.push_back(recordLines_.size()); }

void TNMEAReader::ClearRecords() {
  recordLines_.clear();
  recordStarts_.clear();
}

void TNMEAReader::SkipRecordsOutsideYears(const std::vector<std::size_t>& records) {
  for (const std::size_t record : records) {
    const std::size_t end =
        record + 1 < recordStarts_.size() ? recordStarts_[record + 1] : recordLines_.size();
    for (std::size_t at = recordStarts_.at(record); at < end; ++at) {
      NoteSkippedLine(recordLines_[at], TSkipReason::UnnamedDate);
    }
  }
  std::ranges::sort(SkippedFileLines);
}

std::string TNMEAReader::ReadNote() const { return JoinNotes(NMEAMessage, SkippedLinesNote()); }

void TNMEAReader::StepProgress(int64_t index, int64_t count, int64_t steps) const {
  const int64_t every = std::max<int64_t>(count / steps, 1);
  if ((index + 1) % every == 0) StepProgressBar(*ToolFactory.FormTools, ProgressBar);
}

void TNMEAReader::SetProgressMax(float value) const {
  SetProgressBarMax(*ToolFactory.FormTools, ProgressBar, value);
}

void TNMEAReader::ClearProgress() const { ClrProgressBar(*ToolFactory.FormTools, ProgressBar); }

// ---- Header check and column mapping -----------------------------------------------------------

std::vector<std::string> TNMEAReader::GetHeaderParm(const THeaderColumns& columns,
                                                    THeaderKind kind) {
  std::span<const THeaderStep> steps;
  switch (kind) {
    case THeaderKind::Wind:
      steps = kWindHeader;
      break;
    case THeaderKind::Current:
      steps = kCurrentHeader;
      break;
    case THeaderKind::Track:
      steps = kTrackHeader;
      break;
  }
  std::vector<std::string> words;
  for (const THeaderStep& step : steps) {
    if (!step.NeededUnless.empty() && columns.Has(step.NeededUnless)) continue;
    // A stand-in is read too: its column holds the date the group asks for, which a time word
    // found later would not give ("TheDateTime" beside "Time (LOC)").
    std::optional<std::string_view> found = FirstPresent(step.Group.Words, columns);
    if (!found) found = FirstPresent(step.StandIns, columns);
    if (!found) {
      NMEAMessage = step.Group.Message;
      return {};
    }
    words.emplace_back(*found);
  }
  return words;
}

bool TNMEAReader::ParseHeader(std::string_view firstLine, const THeaderColumns& columns,
                              std::vector<std::string>& words) {
  if (UpperCase(std::string(firstLine)).find(CsvBoatNoWord) != std::string::npos) {
    words.emplace_back(CsvBoatNoWord);
  }
  IndexParm.assign(words.size(), -1);
  for (std::size_t w = 0; w < words.size(); ++w) IndexParm[w] = columns.ColumnOf(words[w]);
  return std::none_of(IndexParm.begin(), IndexParm.end(), [](int32_t i) { return i < 0; });
}

// ---- Values ------------------------------------------------------------------------------------

bool TNMEAReader::ParseValue(TCsvValue value, const std::string& text, TNMEAData& sample) const {
  try {
    if (const TNumberColumn* column = NumberColumnOf(value)) {
      return ReadNumber(StringTools, *column, text, sample);
    }
    if (value == TCsvValue::BoatNo) return TryStrToInt(Trim(text), sample.BoatNo);
    return ReadTime(StringTools, value, text, sample);
  } catch (const EConvertError&) {
    return false;
  }
}

// ---- Data lines --------------------------------------------------------------------------------

// Why a sample of a CSV log cannot be stored; nullopt for one the program can store: a date-time
// of the years it shows (a day outside them would be stored and never shown), a place on the
// earth, directions within a turn (404 is no direction measured, and wrapped it would pass for
// 44) and speeds not below 0 (-5 kts from 200 deg would be drawn as 5 kts from 20 deg).
// A wind speed of the not-measured marker (99999) or past it is no wind measured: it was stored as
// a record of 99999 kts, which the import's grid showed with an empty speed cell.
// A current log's sample is stored as a current record, whose speed field holds less than
// PackedCurrentSpeedLimitKn: 12.5 kts would be stored as 9.99.
static std::optional<TSkipReason> UnsoundCsvSample(const TNMEAData& sample, bool isCurrentLog) {
  if (!TDateTools::GetDateTimeValid(sample.DateTime)) return TSkipReason::UnnamedDate;
  if (!TTypeTools::IsValidMinutes(sample.Position)) return TSkipReason::PositionOutOfRange;
  if (!IsCompassDeg(sample.TWD) || !IsCompassDeg(sample.TCD)) {
    return TSkipReason::DirectionOutOfRange;
  }
  const bool soundSpeeds = sample.TWS >= 0.0f && sample.TWS < NoValue && sample.TCS >= 0.0f &&
                           (!isCurrentLog || sample.TCS < PackedCurrentSpeedLimitKn);
  if (!soundSpeeds) return TSkipReason::SpeedOutOfRange;
  return std::nullopt;
}

// Why a sample was refused for a value of kind value: its text could not be read, or its line
// gave none (an empty cell, or none at all) and no line below gave it before the line was lost.
struct TValueReasons {
  TSkipReason Unreadable, Missing;
};
static TValueReasons ReasonsOf(TCsvValue value) {
  if (value == TCsvValue::Latitude || value == TCsvValue::Longitude) {
    return {TSkipReason::UnreadablePosition, TSkipReason::MissingPosition};
  }
  if (value == TCsvValue::BoatNo) {
    return {TSkipReason::UnreadableBoatNo, TSkipReason::MissingBoatNo};
  }
  if (NumberColumnOf(value) != nullptr) {
    return {TSkipReason::UnreadableNumber, TSkipReason::MissingNumber};
  }
  return {TSkipReason::UnreadableDateTime, TSkipReason::MissingDateTime};
}

namespace {

// The file lines the pending values of a CSV log came from. Values stay pending across lines
// (wind and position on alternate lines), but what a line measured belongs to its moment: when a
// later line measures it again before a sample used it (an empty cell, then the next line), the
// earlier line's values still pending would join a sample of another moment (a latitude of one
// line with the longitude of the next), so they are dropped and the line named. A latitude and
// a longitude are one measurement, of one line. A line whose every value later lines gave again
// never became a sample either, be it only a date or time: it too is named, not dropped without
// a word. A line is named by what it lacked (the empty cell that left its sample open), which is
// what a user mends: its values are not given again below, a later moment's are.
class TPendingLines {
 public:
  /// measure[w]: the measurement word w gives a part of; nullopt for a date, time or boat.
  explicit TPendingLines(std::vector<std::optional<TCsvValue>> measure)
      : measure_(std::move(measure)), from_(measure_.size(), kNone) {}

  /// Value w now comes from fileLine; the line it came from before, with what that line lacked,
  /// when that line is lost.
  std::optional<TSkippedLine> Take(std::size_t w, int64_t fileLine) {
    if (std::ranges::none_of(given_,
                             [&](const TSkippedLine& g) { return g.FileLine == fileLine; })) {
      // Named once it is lost: by what it lacked (Lacks), or by why the sample it completed was
      // refused; the reason it stands with until then is never told.
      given_.push_back({fileLine, TSkipReason::MissingNumber});
    }
    if (measure_[w].has_value()) {
      if (const std::optional<int64_t> stale = EarlierMeasure(w, fileLine)) {
        std::ranges::replace(from_, *stale, kNone);
        from_[w] = fileLine;
        return Lost(*stale);
      }
    }
    const int64_t before = std::exchange(from_[w], fileLine);
    if (before == kNone || before == fileLine || std::ranges::find(from_, before) != from_.end()) {
      return std::nullopt;
    }
    return Lost(before);
  }
  /// fileLine, whose values were taken, left the sample open for why.
  void Lacks(int64_t fileLine, TSkipReason why) {
    for (TSkippedLine& given : given_) {
      if (given.FileLine == fileLine) given.Reason = why;
    }
  }
  /// Whether value w is pending (a dropped line's values no longer are).
  bool Holds(std::size_t w) const { return from_[w] != kNone; }
  /// A sample used every pending value.
  void Clear() {
    std::ranges::fill(from_, kNone);
    given_.clear();
  }
  /// The lines values are still pending from, in order, each with what it lacked.
  std::vector<TSkippedLine> Lines() const {
    std::vector<TSkippedLine> lines;
    for (const TSkippedLine& given : given_) {
      if (std::ranges::find(from_, given.FileLine) != from_.end()) lines.push_back(given);
    }
    std::ranges::sort(lines);
    return lines;
  }

 private:
  static constexpr int64_t kNone = -1;

  // The earlier line a part of word w's measurement is pending from.
  std::optional<int64_t> EarlierMeasure(std::size_t w, int64_t fileLine) const {
    for (std::size_t x = 0; x < from_.size(); ++x) {
      if (measure_[x] == measure_[w] && from_[x] != kNone && from_[x] != fileLine) {
        return from_[x];
      }
    }
    return std::nullopt;
  }
  std::optional<TSkippedLine> Lost(int64_t line) {
    const auto lost =
        std::ranges::find_if(given_, [&](const TSkippedLine& g) { return g.FileLine == line; });
    if (lost == given_.end()) return std::nullopt;
    const TSkippedLine named = *lost;
    given_.erase(lost);
    return named;
  }

  std::vector<std::optional<TCsvValue>> measure_;
  std::vector<int64_t> from_;
  // The lines that gave a value since the last sample and were not named as lost, with what each
  // lacked.
  std::vector<TSkippedLine> given_;
};

// Marks loggers write in a cell where an instrument gave nothing: no value, as an empty cell is,
// so that a line below may still give it and a line of one is named by the value it lacks, not
// as unreadable.
constexpr std::string_view kNoValueMarks[] = {"-", "N/A"};

// Whether a data cell gives its column a value: more than blanks, and no mark of none. Asked of
// every cell read of a log of millions of lines, it copies none.
bool HoldsValue(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::string_view text = cell.substr(first, cell.find_last_not_of(" \t") + 1 - first);
  return std::ranges::none_of(kNoValueMarks,
                              [&](std::string_view mark) { return SameText(text, mark); });
}

// The measurement a word's values give a part of: a position of its latitude and longitude, any
// other number of itself; nullopt for a date, time or boat.
std::optional<TCsvValue> MeasureOf(TCsvValue value) {
  if (NumberColumnOf(value) == nullptr) return std::nullopt;
  return value == TCsvValue::Longitude ? TCsvValue::Latitude : value;
}

}  // namespace

void TNMEAReader::NoteSkippedLine(int64_t fileLine, TSkipReason reason) {
  ++SkippedLines;
  SkippedFileLines.push_back({fileLine, reason});
}

// A line of a day outside the years the program shows (or the 30.12.1899 of a time of day alone)
// would be stored as a track or wind that could never be chosen.
bool TNMEAReader::KeepDatedSample(std::optional<TSkipReason> refused, const TNMEAData& sample,
                                  int64_t fileLine) {
  if (!refused && !TDateTools::GetDateTimeValid(sample.DateTime)) {
    refused = TSkipReason::UnnamedDate;
  }
  if (refused) {
    NoteSkippedLine(fileLine, *refused);
    return false;
  }
  ListNMEAData.push_back(sample);
  sampleLines_.push_back(fileLine);
  return true;
}

std::optional<TSkipReason> TNMEAReader::RefusedCsvLine(std::string_view line,
                                                       std::size_t headerCells,
                                                       bool endsInside) const {
  if (IsOtherDelimited(line, Delimiter, headerCells)) return TSkipReason::OtherDelimiter;
  // Which of its values stand under which name is not known (records run together on a line).
  if (HasValuePast(line, Delimiter, headerCells)) return TSkipReason::ValuesPastHeader;
  // A file that ends inside a line short of the header's cells was cut in its last cell: when
  // that cell is read, its value is what was left of it (a longitude "8.2" of "8.25").
  if (!endsInside) return std::nullopt;
  const auto lastCell = static_cast<int32_t>(CellCount(line, Delimiter)) - 1;
  const std::size_t lastDelimiter = line.rfind(Delimiter);
  const std::string_view lastText =
      lastDelimiter == std::string_view::npos ? line : line.substr(lastDelimiter + 1);
  if (std::cmp_less(lastCell + 1, headerCells) && !IsBlank(lastText) &&
      std::ranges::find(IndexParm, lastCell) != IndexParm.end()) {
    return TSkipReason::CutAtEnd;
  }
  return std::nullopt;
}

std::optional<TSkipReason> TNMEAReader::ReadCsvSample(const std::vector<TCsvValue>& values,
                                                      const std::vector<std::string>& pending,
                                                      THeaderKind kind, TNMEAData& sample) const {
  for (std::size_t w = 0; w < values.size(); ++w) {
    if (!ParseValue(values[w], pending[w], sample)) return ReasonsOf(values[w]).Unreadable;
  }
  return UnsoundCsvSample(sample, kind == THeaderKind::Current);
}

void TNMEAReader::ParseCsvLines(const TLogLines& lines, int64_t firstLine, int64_t endLine,
                                const std::vector<std::string>& words, std::size_t headerCells,
                                THeaderKind kind) {
  std::vector<TCsvValue> values;
  for (const std::string& word : words) values.push_back(ValueOfWord(word));
  std::vector<std::string> pending(words.size());
  std::vector<std::optional<TCsvValue>> measures;
  for (const TCsvValue value : values) measures.push_back(MeasureOf(value));
  TPendingLines pendingLines(std::move(measures));
  std::vector<std::string_view> fields;
  const std::size_t columns =
      IndexParm.empty() ? 0 : static_cast<std::size_t>(*std::ranges::max_element(IndexParm)) + 1;
  for (int64_t i = firstLine; i < endLine; ++i) {
    StepProgress(i - firstLine, endLine - firstLine, 25);
    const int64_t fileLine = lines.FileLine(i);
    const bool endsInside = i + 1 == lines.Count() && lines.EndsInsideLine();
    // The file's last line ending inside it or short of the header's cells was cut by a logger
    // stopped in it.
    const bool cut =
        i + 1 == lines.Count() && (endsInside || CellCount(lines[i], Delimiter) < headerCells);
    // What a line that gives no sample lacks, first word w: what a user mends.
    const auto lacks = [&](std::size_t w) {
      return cut ? TSkipReason::CutAtEnd : ReasonsOf(values[w]).Missing;
    };
    // A line of delimiters alone, of either kind (",,," or ";;;"), gives no value: it is named
    // by the first it lacks, not as one separated by the other delimiter, nor passed over.
    if (HoldsNoValue(lines[i])) {
      NoteSkippedLine(fileLine, lacks(0));
      continue;
    }
    if (const auto refused = RefusedCsvLine(lines[i], headerCells, endsInside)) {
      NoteSkippedLine(fileLine, *refused);
      continue;
    }
    SplitFields(lines[i], Delimiter, fields, columns);
    std::optional<std::size_t> lacking;  // the first word the line gives no value of
    bool gives = false;  // whether the line gives a value of any word
    for (std::size_t w = 0; w < words.size(); ++w) {
      const auto column = static_cast<std::size_t>(IndexParm[w]);
      if (column >= fields.size() || !HoldsValue(fields[column])) {
        if (!lacking) lacking = w;
        continue;
      }
      gives = true;
      pending[w] = fields[column];
      if (const auto lost = pendingLines.Take(w, fileLine)) {
        NoteSkippedLine(lost->FileLine, lost->Reason);
        for (std::size_t x = 0; x < words.size(); ++x) {
          if (!pendingLines.Holds(x)) pending[x].clear();
        }
      }
    }
    // A line of no value read (its cells empty, marked as none, or of columns not read) adds
    // nothing to a sample and is lost whatever the lines below give.
    if (!gives) {
      NoteSkippedLine(fileLine, lacks(0));
      continue;
    }
    if (std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.empty(); })) {
      // A line below may complete the sample; if none does, the line is named by what it lacked.
      if (lacking) pendingLines.Lacks(fileLine, lacks(*lacking));
      continue;
    }
    TNMEAData sample;
    if (const std::optional<TSkipReason> refused = ReadCsvSample(values, pending, kind, sample)) {
      // Every line that gave the sample a value is lost with it (wind of one line, the place of
      // the next), not only the line that completed it.
      for (const TSkippedLine& given : pendingLines.Lines()) {
        NoteSkippedLine(given.FileLine, *refused);
      }
    } else {
      ListNMEAData.push_back(sample);
      sampleLines_.push_back(fileLine);
    }
    for (std::string& p : pending) p.clear();
    pendingLines.Clear();
  }
  // Values that never made a whole sample were not stored: say so with the lines they came from.
  for (const TSkippedLine& given : pendingLines.Lines()) {
    NoteSkippedLine(given.FileLine, given.Reason);
  }
  std::ranges::sort(SkippedFileLines);
}

bool TNMEAReader::HasDataLine(const std::string& fileName, const TLogLines& lines) {
  NMEAMessage = NoDataLineText(fileName, lines.Count(), CsvHeaderLines);
  return NMEAMessage.empty();
}

bool TNMEAReader::ParseCsv(const std::string& fileName, const TLogLines& lines, int64_t firstLine,
                           int64_t endLine, THeaderKind kind) {
  if (lines.Count() == 0) return HasDataLine(fileName, lines);
  Delimiter = GetDelimiter(lines[0]);
  const THeaderColumns columns(lines[0], Delimiter);
  std::vector<std::string> words = GetHeaderParm(columns, kind);
  if (words.empty()) return false;
  if (!ParseHeader(lines[0], columns, words)) return false;
  if (!HasDataLine(fileName, lines)) return false;
  ParseCsvLines(lines, firstLine, endLine, words, columns.Cells(), kind);
  return true;
}

bool TNMEAReader::ParseWindCsv(const std::string& accountID, const std::string& fileName,
                               int64_t& line, TListMeasuredWind& listMeasuredWind,
                               TLogGrowth growth) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(fileName)) {
    line = 1;
    return false;
  }
  // Line 0 is the header: a log that shrank (replaced) is read again from the line after it.
  if (lines.Count() < line || line < 1) line = 1;
  // A growing log's last line without its line break is still being written: what stands of it
  // is no record (a longitude "8,2" of "8,25" was stored), and a line passed over was never read
  // once ended. It is read whole at the next read.
  const bool writing = growth == TLogGrowth::Growing && lines.EndsInsideLine();
  const int64_t ended = lines.Count() - (writing ? 1 : 0);
  const bool parsed = ParseCsv(fileName, lines, line, ended, THeaderKind::Wind);
  line = std::max<int64_t>(ended, 1);
  ClearProgress();
  if (!parsed) return false;
  const std::size_t before = listMeasuredWind.size();
  ParseListMeasuredWind(accountID, listMeasuredWind);
  return listMeasuredWind.size() > before;
}

bool TNMEAReader::ParseCurrentCsv(const std::string& accountID, const std::string& fileName,
                                  TListMeasured& listMeasured) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(fileName)) return false;
  const bool parsed = ParseCsv(fileName, lines, 1, lines.Count(), THeaderKind::Current);
  ClearProgress();
  if (!parsed) return false;
  const std::size_t before = listMeasured.size();
  ParseListMeasured(accountID, listMeasured);
  return listMeasured.size() > before;
}

bool TNMEAReader::ParseTrackCsv(const std::string& folder, const std::string& fileName) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(CombinePath(folder, fileName))) return false;
  if (!ParseCsv(fileName, lines, 1, lines.Count(), THeaderKind::Track)) return false;
  // A boat's sample earlier than the one before it (a clock set back, two logs run together)
  // would be joined into the point of a later second, its place taken for another moment's: the
  // track's points run by time, each within a second of its first sample.
  std::unordered_map<int32_t, TDateTime> lastOfBoat;
  for (std::size_t at = 0; at < ListNMEAData.size(); ++at) {
    const TNMEAData& sample = ListNMEAData[at];
    const auto [last, first] = lastOfBoat.try_emplace(sample.BoatNo, sample.DateTime);
    if (!first && sample.DateTime < last->second) {
      NoteSkippedLine(sampleLines_[at], TSkipReason::Earlier);
      continue;
    }
    last->second = sample.DateTime;
    samplesOfBoat_[sample.BoatNo].push_back(at);
  }
  std::ranges::sort(SkippedFileLines);
  return !ListNMEAData.empty();
}
