// TNMEAReader: NMEA 0183 logs. ZDA gives date and time, MWD the true wind, GLL or GGA the
// position; a sample is made as soon as all six texts are there, and they are then cleared, so
// a wind or position arriving after an incomplete set waits for the next ZDA. The position's own
// time tells whose it is: one left over from a cycle that never completed waits for its
// successor, and one of a later cycle ends a ZDA's cycle that gave none; either taken, every
// later record got the position of the cycle before or after it. The MWD has no time: whether a
// cycle's wind comes before or after its ZDA is learned from the log's first record, so that a
// wind left over from a cycle that never completed is not taken for the next cycle's, which
// gave every later record the wind of the second before or after it.
#include "measurements/CTNMEAReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/SysUtils.h"

struct TNMEAReader::TPendingNMEA {
  std::string Date, Time, WindDir, WindSpeed, Lat, Lon;
  // The time the position sentence gives of itself (empty when it gives none), and whether the
  // position came before the date and time.
  std::string PositionTime;
  bool PositionBeforeTime = false;

  // Unknown up to the log's first record.
  std::optional<TWindPlace> WindPlace;
  // The pending wind came before the pending date and time; after the pending position.
  bool WindBeforeTime = false, WindAfterPosition = false;
  // The last wind given, in a log giving its wind before its ZDA: the next ZDA's wind, once a
  // position came after it where the log gives its wind before its position. Kept as the pending
  // set is cleared.
  std::string AheadDir, AheadSpeed;
  bool AheadPositionAfter = false;

  /// Takes a ZDA's date and time: a new cycle begins, with the wind given for it.
  void SetTime(std::string_view time, std::string_view day, std::string_view month,
               std::string_view year);
  /// Takes an MWD's wind: the pending cycle's, the next ZDA's where the log gives it before its
  /// ZDA, or none where it cannot be either (its cycle lacks its ZDA).
  void SetWind(std::string_view dir, std::string_view speed);
  /// Clears the values of a cycle that gave its record, learning from it where the log gives
  /// its wind.
  void EndCycle();

  /// Takes a position sentence's coordinates, each a value and its hemisphere letter, and its
  /// time; false, taking nothing, when a part of a coordinate is empty (kept pending, the other
  /// coordinate would be the previous position's).
  bool SetPosition(std::string_view lat, std::string_view latSide, std::string_view lon,
                   std::string_view lonSide, std::string_view time);

  bool IsComplete() const {
    return !Date.empty() && !Time.empty() && !WindDir.empty() && !WindSpeed.empty() &&
           !Lat.empty() && !Lon.empty();
  }
  void ClearWind() {
    WindDir.clear();
    WindSpeed.clear();
  }
  void ClearCycle() {
    Date.clear();
    Time.clear();
    ClearWind();
  }
  /// Ends the pending ZDA's cycle, which gave no position: the position pending is a later
  /// cycle's, and so is a wind given after it.
  void EndCycleWithoutPosition();
  /// Drops the pending position, given before the ZDA for another time: left behind by a cycle
  /// that never completed, as is a wind given before both, or before the ZDA while the log has
  /// not shown yet where it gives its wind.
  void DropEarlierPosition() {
    Lat.clear();
    Lon.clear();
    if (WindBeforeTime && (!WindAfterPosition || !WindPlace)) ClearWind();
  }
};

// Here, where the pending cycle's type is whole.
TNMEAReader::~TNMEAReader() = default;

void TNMEAReader::TPendingNMEA::EndCycleWithoutPosition() {
  if (!WindAfterPosition) return ClearCycle();
  Date.clear();
  Time.clear();
  WindBeforeTime = true;
}

void TNMEAReader::TPendingNMEA::SetTime(std::string_view time, std::string_view day,
                                        std::string_view month, std::string_view year) {
  const bool cycleOpen = !Time.empty();
  Date.assign(day).append(month).append(year);
  Time.assign(time);
  PositionBeforeTime = !Lat.empty();
  if (!WindPlace) {
    // Given while the last ZDA's cycle was open, the wind is that cycle's or this one's: the log
    // has not shown yet which.
    if (cycleOpen) ClearWind();
    WindBeforeTime = true;
    return;
  }
  // A wind pending from before this ZDA is the last cycle's, which never completed.
  ClearWind();
  if (!WindPlace->BeforeTime) return;
  WindDir.swap(AheadDir);
  WindSpeed.swap(AheadSpeed);
  WindBeforeTime = true;
  WindAfterPosition = !Lat.empty() && !AheadPositionAfter;
}

void TNMEAReader::TPendingNMEA::SetWind(std::string_view dir, std::string_view speed) {
  if (WindPlace && WindPlace->BeforeTime) {
    AheadDir.assign(dir);
    AheadSpeed.assign(speed);
    AheadPositionAfter = false;
    return;
  }
  // The cycle's position came after its ZDA already: the wind, given before the position, is
  // of a later cycle, which lacks its ZDA.
  const bool positionAfterTime = !Time.empty() && !Lat.empty() && !PositionBeforeTime;
  if (WindPlace && WindPlace->BeforePosition && positionAfterTime) return;
  WindDir.assign(dir);
  WindSpeed.assign(speed);
  WindBeforeTime = Time.empty();
  WindAfterPosition = !Lat.empty();
}

void TNMEAReader::TPendingNMEA::EndCycle() {
  if (!WindPlace) WindPlace = TWindPlace{WindBeforeTime, !WindAfterPosition};
  ClearCycle();
  Lat.clear();
  Lon.clear();
  PositionTime.clear();
  PositionBeforeTime = WindBeforeTime = WindAfterPosition = false;
}

// The sentence types of the lines read: with a right check sum, with a wrong one, and those
// given with a check sum.
struct TNMEAReader::TSentencesSeen {
  std::set<std::string, std::less<>> Good, Damaged, CheckSummed;
  // A sentence with a check sum was read: the log's writer gives them.
  bool CheckSums = false;

  void Add(std::set<std::string, std::less<>>& types, std::string_view type) {
    if (!types.contains(type)) types.emplace(type);
  }
};

namespace {

constexpr std::size_t kSentenceHeadBytes = 6;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The sentence without its "*hh", or an empty view when the "*hh" does not match the XOR of
// the characters between "$" and "*", or does not end the line (what follows it would be lost
// without a word). A sentence without "*" carries no check sum to test.
std::string_view CheckedBody(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return line;
  if (star + 2 >= line.size()) return {};
  if (line.find_first_not_of(" \t", star + 3) != std::string_view::npos) return {};
  const int high = HexDigit(line[star + 1]);
  const int low = HexDigit(line[star + 2]);
  if (high < 0 || low < 0) return {};
  unsigned sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
  if (sum != static_cast<unsigned>(high * 16 + low)) return {};
  return line.substr(0, star);
}

// What a wind record is made of: each part with the sentences that give it.
struct TWindSentence {
  std::string_view Types[2];
  std::string_view Names;
  std::string_view Gives;
};
constexpr TWindSentence kWindSentences[] = {{{"ZDA", ""}, "ZDA", "date and time"},
                                            {{"MWD", ""}, "MWD", "true wind"},
                                            {{"GLL", "GGA"}, "GLL or GGA", "position"}};

bool HasAnyOf(const std::set<std::string, std::less<>>& types, const TWindSentence& part) {
  return std::any_of(std::begin(part.Types), std::end(part.Types),
                     [&](std::string_view type) { return !type.empty() && types.contains(type); });
}

}  // namespace

// Why a log that was read gave no wind record: which of the sentences a record needs it lacks
// (and which it has instead), or that they never made a record together.
std::string TNMEAReader::NoWindReason(const std::string& fileName, const TSentencesSeen& seen,
                                      bool readOn) {
  std::string needs, lacks;
  for (const TWindSentence& part : kWindSentences) {
    const bool last = &part == &std::end(kWindSentences)[-1];
    needs += std::string(needs.empty() ? ""
                         : last        ? " and "
                                       : ", ") +
             std::string(part.Names) + " (" + std::string(part.Gives) + ")";
    if (HasAnyOf(seen.Good, part)) continue;
    lacks += (lacks.empty() ? "no " : ", no ") + std::string(part.Names);
    if (HasAnyOf(seen.Damaged, part)) lacks += " with a right check sum";
  }
  const std::string head = ExtractFileName(fileName) + ": no wind record: ";
  // A followed log is read a piece at a time: what the lines read lack, the file may have.
  const std::string lines = readOn ? "its new lines" : "the file";
  if (lacks.empty()) {
    return head +
           (readOn ? "the ZDA, MWD and GLL or GGA sentences of its new lines"
                   : "its ZDA, MWD and GLL or GGA sentences") +
           " never gave a wind together";
  }
  std::string has;
  for (const std::string& type : seen.Good) has += (has.empty() ? "" : ", ") + type;
  return head + "a record needs " + needs + "; " + lines + (readOn ? " have " : " has ") + lacks +
         (has.empty() ? "" : (readOn ? " (they have " : " (it has ") + has + ")");
}

namespace {

// Times of day a second apart, as ParseTimeNoSep gives them, differ by this at least.
constexpr double kHalfSecond = 0.5 / 86400.0;

// "ddmm.mmm" or "dddmm.mmm": degrees times a hundred plus minutes.
constexpr double kDegreeScale = 100.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kMostLatDegrees = FullCircleDeg<double> / 4;
constexpr double kMostLonDegrees = FullCircleDeg<double> / 2;

// Why a coordinate with its hemisphere letter ("9531.000N") is no place: no number, or one past
// mostDegrees or with minutes of 60 or more (read as it stands, latitude 95 would be capped to a
// plausible 89 degrees 59); nullopt for a coordinate that is one.
std::optional<TSkipReason> UnsoundCoordinate(const TStringTools& tools,
                                             const std::string& coordinate, double mostDegrees) {
  if (coordinate.size() < 2) return TSkipReason::UnreadablePosition;
  const std::optional<double> value =
      tools.ReadNumberCell(coordinate.substr(0, coordinate.size() - 1));
  if (!value) return TSkipReason::UnreadablePosition;
  if (*value >= 0.0 && std::fmod(*value, kDegreeScale) < kMinutesPerDegree &&
      *value <= mostDegrees * kDegreeScale) {
    return std::nullopt;
  }
  return TSkipReason::PositionOutOfRange;
}

// dirDeg and speedKn := the wind of an MWD's texts; why they are no wind the program can store
// (no number, a direction outside a turn, a speed below 0 or beyond single precision), nullopt
// when they are one.
std::optional<TSkipReason> ReadWind(const TStringTools& tools, std::string_view dirText,
                                    std::string_view speedText, float& dirDeg, float& speedKn) {
  const std::optional<double> dir = tools.ReadNumberCell(std::string(dirText));
  const std::optional<double> speed = tools.ReadNumberCell(std::string(speedText));
  if (!dir || !speed) return TSkipReason::UnreadableNumber;
  if (!IsCompassDeg(*dir)) return TSkipReason::DirectionOutOfRange;
  dirDeg = static_cast<float>(*dir);
  speedKn = static_cast<float>(*speed);
  if (*speed < 0.0 || !std::isfinite(speedKn)) return TSkipReason::SpeedOutOfRange;
  return std::nullopt;
}

// The sentences a record is read from, each with the fields it needs (its "$", talker and type
// the first): one with fewer is ignored.
struct TReadSentence {
  std::string_view Type;
  std::size_t LeastFields;
};
constexpr TReadSentence kReadSentences[] = {{"ZDA", 6}, {"MWD", 6}, {"GLL", 5}, {"GGA", 6}};

// Whether a sentence of type, cut into fieldCount fields, is one records are read from that has
// fewer fields than it needs.
bool IsShortOfItsKind(std::string_view type, std::size_t fieldCount) {
  return std::ranges::any_of(kReadSentences, [&](const TReadSentence& read) {
    return read.Type == type && fieldCount < read.LeastFields;
  });
}

// The characters of a check sum: "*" and two hexadecimal digits.
constexpr std::size_t kCheckSumBytes = 3;

}  // namespace

std::optional<TSkipReason> TNMEAReader::ParseSentence(std::string_view line, TLinePlace place,
                                                      TPendingNMEA& pending,
                                                      std::vector<std::string_view>& fields,
                                                      TSentencesSeen& seen) {
  std::string_view text = line;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.empty() || text.front() != '$') return std::nullopt;
  // "$" begins a sentence and stands nowhere inside one: a second is a second sentence on the
  // line (a log written without line ends, or a cut sentence the next one was run into), and
  // which of them its check sum and fields are cannot be told. Refused as a wrong check sum, a
  // log on one line was named as damaged throughout.
  if (text.find('$', 1) != std::string_view::npos) return TSkipReason::SentencesRunTogether;
  const std::size_t star = text.find('*');
  const bool hasCheckSum = star != std::string_view::npos;
  const bool open = place == TLinePlace::Open;
  // The file ends inside its last line: a head or a check sum cut short is what the writer left
  // of a sentence, not a wrong one.
  if (open &&
      (text.size() < kSentenceHeadBytes || (hasCheckSum && text.size() < star + kCheckSumBytes))) {
    return TSkipReason::CutAtEnd;
  }
  if (text.size() < kSentenceHeadBytes) return std::nullopt;
  // A log whose sentences carry check sums, cut in its last sentence or in a sentence of a type
  // it gives with them (the writer stopped and started again), would give what is left of that
  // sentence's last field ("1" of "12.5") as a value. A type a device gives without check sums
  // is read as it comes.
  const std::string_view type = text.substr(3, 3);
  if (!hasCheckSum) {
    if (place != TLinePlace::Inside && seen.CheckSums) return TSkipReason::CutAtEnd;
    if (seen.CheckSummed.contains(type)) return TSkipReason::CutShort;
  }
  const std::string_view body = CheckedBody(text);
  seen.CheckSums = seen.CheckSums || hasCheckSum;
  // Only a right one: a damaged sentence shows nothing of how its own device writes.
  if (hasCheckSum && !body.empty()) seen.Add(seen.CheckSummed, type);
  // "$", talker and type: a shorter body ("$*00") is no sentence, whatever its check sum.
  if (body.size() < kSentenceHeadBytes) {
    if (body.empty()) seen.Add(seen.Damaged, type);
    return TSkipReason::WrongCheckSum;
  }
  SplitFields(body, ',', fields);
  const std::string_view sentence = body.substr(3, 3);
  // A sentence of fewer fields than its kind needs is ignored inside the log: it was written so.
  const bool isShort = IsShortOfItsKind(sentence, fields.size());
  const std::optional<TSkipReason> skipped =
      isShort ? std::nullopt : ReadSentence(sentence, fields, pending);
  // Without a check sum to show it whole, a sentence the file ends inside that lacks a field or
  // a value lacks what the writer never wrote: named so, a log cut in its last line was named
  // without a reason, or not at all.
  if (open && !hasCheckSum && (isShort || skipped)) return TSkipReason::CutAtEnd;
  // Only after the cut is told: a log cut inside its only ZDA was said to have one.
  seen.Add(seen.Good, sentence);
  return skipped;
}

// Whether a ZDA's fields give a date (day, month, year) and a time of day, as a record reads them.
static bool ReadsDateAndTime(const TStringTools& tools,
                             const std::vector<std::string_view>& fields) {
  if (tools.ParseAnyDate(std::string(fields[2]) + std::string(fields[3]) +
                         std::string(fields[4])) == 0.0)
    return false;
  try {
    tools.ParseTimeNoSep(std::string(fields[1]));
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

std::optional<TSkipReason> TNMEAReader::ReadSentence(std::string_view sentence,
                                                     const std::vector<std::string_view>& fields,
                                                     TPendingNMEA& pending) const {
  const std::size_t n = fields.size();
  if (sentence == "ZDA") {
    // Kept pending, the other value would be the previous ZDA's.
    if (std::any_of(fields.begin() + 1, fields.begin() + 5,
                    [](std::string_view field) { return field.empty(); })) {
      return TSkipReason::MissingDateTime;
    }
    // Refused here, as an MWD's wind is: a date or time that is none is named by the ZDA's own
    // line, not by the line that would have completed its record.
    if (!ReadsDateAndTime(StringTools, fields)) return TSkipReason::UnreadableDateTime;
    pending.SetTime(fields[1], fields[2], fields[3], fields[4]);
  } else if (sentence == "MWD") {
    if (fields[1].empty() || fields[5].empty()) return TSkipReason::MissingNumber;
    // The speed in knots is followed by its unit: without it, the sentence was cut in the speed.
    if (n < 7) return TSkipReason::CutShort;
    // Refused here, a wind that is no number is named by its own line, not by the line that would
    // have completed its record.
    float dirDeg = 0.0f, speedKn = 0.0f;
    if (const auto unsound = ReadWind(StringTools, fields[1], fields[5], dirDeg, speedKn)) {
      return unsound;
    }
    pending.SetWind(fields[1], fields[5]);
  } else if (sentence == "GLL") {
    if (n > 6 && fields[6] == "V") return std::nullopt;  // status: no valid fix
    if (!pending.SetPosition(fields[1], fields[2], fields[3], fields[4], n > 5 ? fields[5] : "")) {
      return TSkipReason::MissingPosition;
    }
  } else if (sentence == "GGA") {
    if (n > 6 && fields[6] == "0") return std::nullopt;  // fix quality: no fix
    if (!pending.SetPosition(fields[2], fields[3], fields[4], fields[5], fields[1])) {
      return TSkipReason::MissingPosition;
    }
  }
  return std::nullopt;
}

bool TNMEAReader::TPendingNMEA::SetPosition(std::string_view lat, std::string_view latSide,
                                            std::string_view lon, std::string_view lonSide,
                                            std::string_view time) {
  if (lat.empty() || latSide.empty() || lon.empty() || lonSide.empty()) return false;
  // Both parts of a coordinate ("5412.345" and "N") run together.
  Lat.assign(lat).append(latSide);
  Lon.assign(lon).append(lonSide);
  PositionTime.assign(time);
  PositionBeforeTime = WindAfterPosition = false;
  // A wind given ahead of its ZDA is not the next one's once a position came after it where the
  // log gives its wind after its position, or a second one where it gives it before.
  if (WindPlace && WindPlace->BeforeTime && !AheadDir.empty()) {
    if (!WindPlace->BeforePosition || AheadPositionAfter) {
      AheadDir.clear();
      AheadSpeed.clear();
    }
    AheadPositionAfter = true;
  }
  return true;
}

TNMEAReader::TPositionOf TNMEAReader::PositionOf(const TPendingNMEA& pending) const {
  if (pending.PositionTime.empty() || pending.Time.empty()) return TPositionOf::Time;
  double apart = 0.0;
  try {
    apart =
        StringTools.ParseTimeNoSep(pending.PositionTime) - StringTools.ParseTimeNoSep(pending.Time);
  } catch (const EConvertError&) {
    return TPositionOf::Time;  // the sample's own reading names an unreadable time
  }
  if (pending.PositionBeforeTime) {
    return std::fabs(apart) < kHalfSecond ? TPositionOf::Time : TPositionOf::EarlierCycle;
  }
  // A fix given after the ZDA for an earlier time lags behind it, and is the cycle's own.
  return apart < kHalfSecond ? TPositionOf::Time : TPositionOf::LaterCycle;
}

std::optional<TSkipReason> TNMEAReader::ParseNMEASample(const TPendingNMEA& pending,
                                                        TNMEAData& sample) const {
  const TDate date = StringTools.ParseAnyDate(pending.Date);
  if (date == 0.0) return TSkipReason::UnreadableDateTime;
  if (const auto unsound =
          ReadWind(StringTools, pending.WindDir, pending.WindSpeed, sample.TWD, sample.TWS)) {
    return unsound;
  }
  if (const auto unsound = UnsoundCoordinate(StringTools, pending.Lat, kMostLatDegrees)) {
    return unsound;
  }
  if (const auto unsound = UnsoundCoordinate(StringTools, pending.Lon, kMostLonDegrees)) {
    return unsound;
  }
  try {
    sample.DateTime = date + StringTools.ParseTimeNoSep(pending.Time);
  } catch (const EConvertError&) {
    return TSkipReason::UnreadableDateTime;
  }
  try {
    sample.Position.Lat = StringTools.PosRivuletToMinutes(pending.Lat);
    sample.Position.Lon = StringTools.PosRivuletToMinutes(pending.Lon);
  } catch (const EConvertError&) {
    return TSkipReason::UnreadablePosition;
  }
  sample.IsUTC = true;
  sample.IsMAGTWD = false;
  return std::nullopt;
}

bool TNMEAReader::ParseWindNMEA(const std::string& accountID, const std::string& fileName,
                                int64_t& line, TListMeasuredWind& listMeasuredWind,
                                TLogGrowth growth) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(fileName)) {
    line = 0;
    pending_.reset();
    return false;
  }
  if (lines.Count() < line || line < 0) line = 0;
  // A growing log's last line without its line break is still being written: read whole next.
  const bool writing = growth == TLogGrowth::Growing && lines.EndsInsideLine();
  const int64_t count = lines.Count() - (writing ? 1 : 0);
  if (line == 0 || !pending_) pending_ = std::make_unique<TPendingNMEA>();
  TPendingNMEA& pending = *pending_;
  std::vector<std::string_view> fields;
  TSentencesSeen seen;
  const bool readsLines = count > line || lines.Count() == 0;
  const bool readOn = line > 0;
  bool refusedSample = false;
  const TLinePlace lastPlace =
      lines.EndsInsideLine() && !writing ? TLinePlace::Open : TLinePlace::Last;
  for (int64_t i = line; i < count; ++i) {
    StepProgress(i - line, count - line, 25);
    const std::optional<TSkipReason> skipped = ParseSentence(
        lines[i], i + 1 == count ? lastPlace : TLinePlace::Inside, pending, fields, seen);
    if (skipped) {
      NoteSkippedLine(lines.FileLine(i), *skipped);
      continue;
    }
    if (!pending.IsComplete()) continue;
    const TPositionOf positionOf = PositionOf(pending);
    if (positionOf == TPositionOf::EarlierCycle) {
      pending.DropEarlierPosition();
      continue;
    }
    if (positionOf == TPositionOf::LaterCycle) {
      pending.EndCycleWithoutPosition();
      continue;
    }
    // The line that completed the sample stands for it.
    TNMEAData sample;
    if (!KeepDatedSample(ParseNMEASample(pending, sample), sample, lines.FileLine(i))) {
      refusedSample = true;
    }
    pending.EndCycle();
  }
  line = count;
  const std::size_t before = listMeasuredWind.size();
  ParseListMeasuredWind(accountID, listMeasuredWind);
  ClearProgress();
  if (listMeasuredWind.size() > before) return true;
  // Lines were read and gave nothing: "0 records" alone would leave the user guessing. When
  // every sentence was skipped, or the sentences gave a wind together that was refused, the
  // skipped lines say it all: "never gave a wind together" would not be true.
  if (readsLines && !refusedSample && !(seen.Good.empty() && SkippedLines > 0)) {
    NMEAMessage = NoWindReason(fileName, seen, readOn);
  }
  return false;
}
