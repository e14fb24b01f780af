// TNMEAReader: NMEA 0183 logs. ZDA gives date and time, MWD the true wind, GLL or GGA the
// position. A log repeats its sentences in cycles, each log in an order of its own; a record is
// made of the parts of one cycle only. A cycle ends where a sentence type it has had comes again,
// or with the log; one that ends without every part is left out and its lines named, so that a
// missing or damaged sentence never pairs one cycle's time, wind or position with another's.
#include "measurements/CTNMEAReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/CTConstants.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/SysUtils.h"

// The parts of the cycle being read, each read as its sentence comes, the types of the sentences
// it has had and the lines (indices) they stand on; and the order the log gives its sentences in.
struct TNMEAReader::TNMEACycle {
  std::optional<TDateTime> DateTime;
  std::optional<float> Dir, Speed;
  std::optional<TMinutes> Position;
  unsigned Had = 0;
  // Of Had, the types that came before the ZDA.
  unsigned BeforeZDA = 0;
  // A record was made of it; a second position of the record's second may still follow.
  bool Done = false;
  // The "hhmmss" of its first sentence that gives one (ZDA, GLL, GGA); empty before.
  std::string Second;
  std::vector<int64_t> Lines;
  // Of Lines, those whose sentence gave no part (empty, cut, no fix, beyond its range).
  std::vector<int64_t> Unread;
  std::string Scratch;
  // Per sentence type (by its bit), how many more of the records so far had it before their ZDA
  // than after it, within a bound, so that the log's order is learned and may change.
  std::array<int, 4> LeadsZDA{};

  bool IsComplete() const { return DateTime && Dir && Speed && Position; }
  int& Lead(unsigned kind);
  void Restart() {
    DateTime.reset();
    Dir.reset();
    Speed.reset();
    Position.reset();
    Had = 0;
    BeforeZDA = 0;
    Done = false;
    Second.clear();
    Lines.clear();
    Unread.clear();
  }
};

// The sentence types of the lines read: with a right check sum, and with a wrong one.
struct TNMEAReader::TSentencesSeen {
  std::set<std::string, std::less<>> Good, Damaged;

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
// the characters between "$" and "*". A sentence without "*" carries no check sum to test.
std::string_view CheckedBody(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return line;
  if (star + 2 >= line.size()) return {};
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
std::string TNMEAReader::NoWindReason(const std::string& fileName, const TSentencesSeen& seen) {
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
  if (lacks.empty()) {
    return head + "its ZDA, MWD and GLL or GGA sentences never gave a wind together";
  }
  std::string has;
  for (const std::string& type : seen.Good) has += (has.empty() ? "" : ", ") + type;
  return head + "a record needs " + needs + "; the file has " + lacks +
         (has.empty() ? "" : " (it has " + has + ")");
}

namespace {

// What a line is to a wind record: no sentence of its parts (another type, a blank line), a
// sentence with a wrong check sum, or one of the four sentences of its parts (one bit each).
enum TLineKind : unsigned {
  kOtherLine = 0,
  kZDA = 1u << 0,
  kMWD = 1u << 1,
  kGLL = 1u << 2,
  kGGA = 1u << 3,
  kDamagedLine = 1u << 4
};

// The "hhmmss" of a time field: the second a ZDA or a position was given at.
constexpr std::size_t kSecondDigits = 6;
// The fewest fields of a ZDA, MWD, GLL and GGA that gives its part.
constexpr std::size_t kZDAFields = 6, kMWDFields = 6, kGLLFields = 5, kGGAFields = 6;
constexpr std::size_t kGLLTimeField = 5, kGGATimeField = 1, kFixField = 6;
constexpr double kMostLatDegrees = FullCircleDeg<double> / 4;
constexpr double kMostLonDegrees = FullCircleDeg<double> / 2;
// "ddmm.mmm": degrees times a hundred plus minutes.
constexpr double kDegreeScale = 100.0;
constexpr double kMinutesPerDegree = 60.0;

unsigned KindOf(std::string_view type) {
  if (type == "ZDA") return kZDA;
  if (type == "MWD") return kMWD;
  if (type == "GLL") return kGLL;
  if (type == "GGA") return kGGA;
  return kOtherLine;
}

std::string_view SecondOf(std::string_view time) { return time.substr(0, kSecondDigits); }

std::string_view FieldOr(const std::vector<std::string_view>& fields, std::size_t at) {
  return at < fields.size() ? fields[at] : std::string_view{};
}

bool HasEveryPart(const std::set<std::string, std::less<>>& types) {
  return std::all_of(std::begin(kWindSentences), std::end(kWindSentences),
                     [&](const TWindSentence& part) { return HasAnyOf(types, part); });
}

}  // namespace

unsigned TNMEAReader::ReadSentence(std::string_view line, std::vector<std::string_view>& fields,
                                   TSentencesSeen& seen) {
  std::string_view text = line;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.size() < kSentenceHeadBytes || text.front() != '$') return kOtherLine;
  const std::string_view body = CheckedBody(text);
  // "$", talker and type: a shorter body ("$*00") is no sentence, whatever its check sum.
  if (body.size() < kSentenceHeadBytes) {
    if (body.empty()) seen.Add(seen.Damaged, text.substr(3, 3));
    return kDamagedLine;
  }
  SplitFields(body, ',', fields);
  const std::string_view sentence = body.substr(3, 3);
  seen.Add(seen.Good, sentence);
  return KindOf(sentence);
}

std::optional<float> TNMEAReader::ReadCoordinate(std::string_view value,
                                                 std::string_view hemisphere, double mostDegrees,
                                                 std::string& scratch) const {
  if (value.empty() || hemisphere.empty()) return std::nullopt;
  scratch.assign(value);
  const std::optional<double> number = StringTools.ReadNumberCell(scratch);
  if (!number || *number < 0.0 || std::fmod(*number, kDegreeScale) >= kMinutesPerDegree ||
      *number > mostDegrees * kDegreeScale) {
    return std::nullopt;
  }
  scratch.append(hemisphere);
  try {
    return StringTools.PosRivuletToMinutes(scratch);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

bool TNMEAReader::ReadDateTime(const std::vector<std::string_view>& fields,
                               TNMEACycle& cycle) const {
  if (fields.size() < kZDAFields) return false;
  const std::string_view time = fields[1];
  if (time.empty() || fields[2].empty() || fields[3].empty() || fields[4].empty()) return false;
  cycle.Scratch.assign(fields[2]).append(fields[3]).append(fields[4]);
  const TDate date = StringTools.ParseAnyDate(cycle.Scratch);
  if (date == 0.0) return false;
  cycle.Scratch.assign(time);
  try {
    cycle.DateTime = date + StringTools.ParseTimeNoSep(cycle.Scratch);
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

bool TNMEAReader::ReadWind(const std::vector<std::string_view>& fields, TNMEACycle& cycle) const {
  if (fields.size() < kMWDFields) return false;
  cycle.Scratch.assign(fields[1]);
  const std::optional<double> dir = StringTools.ReadNumberCell(cycle.Scratch);
  cycle.Scratch.assign(fields[5]);
  const std::optional<double> speed = StringTools.ReadNumberCell(cycle.Scratch);
  if (!dir || !speed) return false;
  // A written-out number beyond single precision reads as infinity.
  const float twd = static_cast<float>(*dir), tws = static_cast<float>(*speed);
  if (!std::isfinite(twd) || !std::isfinite(tws)) return false;
  if (twd < 0.0f || twd > FullCircleDeg<float> || tws < 0.0f) return false;
  cycle.Dir = twd;
  cycle.Speed = tws;
  return true;
}

bool TNMEAReader::ReadPosition(const std::vector<std::string_view>& fields, std::size_t latField,
                               TNMEACycle& cycle) const {
  const std::optional<float> lat =
      ReadCoordinate(fields[latField], fields[latField + 1], kMostLatDegrees, cycle.Scratch);
  const std::optional<float> lon =
      ReadCoordinate(fields[latField + 2], fields[latField + 3], kMostLonDegrees, cycle.Scratch);
  if (!lat || !lon) return false;
  cycle.Position = TMinutes{.Lon = *lon, .Lat = *lat};
  return true;
}

bool TNMEAReader::ReadPart(unsigned kind, const std::vector<std::string_view>& fields,
                           TNMEACycle& cycle) const {
  const std::size_t n = fields.size();
  switch (kind) {
    case kZDA:
      return ReadDateTime(fields, cycle);
    case kMWD:
      return ReadWind(fields, cycle);
    case kGLL:  // status V: no valid fix
      return n >= kGLLFields && FieldOr(fields, kFixField) != "V" && ReadPosition(fields, 1, cycle);
    case kGGA:  // fix quality 0: no fix
      return n >= kGGAFields && FieldOr(fields, kFixField) != "0" && ReadPosition(fields, 2, cycle);
    default:
      return false;
  }
}

namespace {

constexpr int kOrderMemory = 4;

std::string_view TimeField(unsigned kind, const std::vector<std::string_view>& fields) {
  switch (kind) {
    case kZDA:
      return FieldOr(fields, 1);
    case kGLL:
      return FieldOr(fields, kGLLTimeField);
    case kGGA:
      return FieldOr(fields, kGGATimeField);
    default:
      return {};
  }
}

}  // namespace

int& TNMEAReader::TNMEACycle::Lead(unsigned kind) {
  return LeadsZDA[static_cast<std::size_t>(std::countr_zero(kind))];
}

// A log that gives both a GGA and a GLL of one second: the one after the record is of its cycle.
bool TNMEAReader::IsSecondFix(unsigned kind, const std::vector<std::string_view>& fields,
                              const TNMEACycle& cycle) {
  if ((kind & (kGLL | kGGA)) == 0 || (cycle.Had & kind) != 0) return false;
  const std::string_view time = TimeField(kind, fields);
  return !time.empty() && SecondOf(time) == cycle.Second;
}

// Whether a sentence the cycle has not had opens the next cycle: a type the log gives before its
// ZDA coming after this cycle's ZDA, or a ZDA after a type the log gives after it. An MWD (which
// bears no time) of the next cycle would otherwise complete a cycle that lacks one; a sentence of
// the cycle's own second is of it, though it comes in another order than the log's.
bool TNMEAReader::OpensNextCycle(unsigned kind, const std::vector<std::string_view>& fields,
                                 TNMEACycle& cycle) {
  bool outOfOrder = false;
  if (kind != kZDA) {
    outOfOrder = (cycle.Had & kZDA) != 0 && cycle.Lead(kind) > 0;
  } else {
    for (const unsigned other : {kMWD, kGLL, kGGA}) {
      outOfOrder = outOfOrder || ((cycle.Had & other) != 0 && cycle.Lead(other) < 0);
    }
  }
  if (!outOfOrder) return false;
  const std::string_view time = TimeField(kind, fields);
  return time.empty() || SecondOf(time) != cycle.Second;
}

void TNMEAReader::TakeSentence(unsigned kind, const std::vector<std::string_view>& fields,
                               int64_t index, TNMEACycle& cycle, std::vector<int64_t>& unused) {
  if (cycle.Done) {
    if (IsSecondFix(kind, fields, cycle)) return;
    cycle.Restart();
  } else if ((cycle.Had & kind) != 0 || OpensNextCycle(kind, fields, cycle)) {
    unused.insert(unused.end(), cycle.Lines.begin(), cycle.Lines.end());
    cycle.Restart();
  }
  cycle.Had |= kind;
  if ((cycle.Had & kZDA) == 0) cycle.BeforeZDA |= kind;
  if (cycle.Second.empty()) cycle.Second.assign(SecondOf(TimeField(kind, fields)));
  cycle.Lines.push_back(index);
  if (!ReadPart(kind, fields, cycle)) cycle.Unread.push_back(index);
  if (!cycle.IsComplete()) return;
  TNMEAData sample;
  sample.IsUTC = true;
  sample.IsMAGTWD = false;
  sample.DateTime = *cycle.DateTime;
  sample.Position = *cycle.Position;
  sample.TWD = *cycle.Dir;
  sample.TWS = *cycle.Speed;
  ListNMEAData.push_back(sample);
  unused.insert(unused.end(), cycle.Unread.begin(), cycle.Unread.end());
  for (const unsigned other : {kMWD, kGLL, kGGA}) {
    if ((cycle.Had & other) == 0) continue;
    int& lead = cycle.Lead(other);
    lead =
        std::clamp(lead + ((cycle.BeforeZDA & other) != 0 ? 1 : -1), -kOrderMemory, kOrderMemory);
  }
  cycle.Done = true;
}

bool TNMEAReader::ParseWindNMEA(const std::string& accountID, const std::string& fileName,
                                int64_t& line, TListMeasuredWind& listMeasuredWind) {
  BeginParse();
  TLogLines lines;
  if (!lines.LoadFromFile(fileName)) {
    line = 1;
    return false;
  }
  if (lines.Count() < line || line < 0) line = 0;
  const int64_t count = lines.Count();
  TNMEACycle cycle;
  std::vector<std::string_view> fields;
  TSentencesSeen seen;
  // The lines of the cycles left out and the sentences that gave no part.
  std::vector<int64_t> unused;
  const bool readsLines = count > line || count == 0;
  for (int64_t i = line; i < count; ++i) {
    StepProgress(i - line, count - line, 25);
    const unsigned kind = ReadSentence(lines[i], fields, seen);
    if (kind == kDamagedLine) {
      ++SkippedLines;
      ++BadCheckSumLines;
      SkippedFileLines.push_back(lines.FileLine(i));
    } else if (kind != kOtherLine) {
      TakeSentence(kind, fields, i, cycle, unused);
    }
  }
  if (!cycle.Done) unused.insert(unused.end(), cycle.Lines.begin(), cycle.Lines.end());
  // A log without one of the sentences a record needs has every cycle left out: the reason below
  // names the sentence, which says more than a list of all its lines.
  if (HasEveryPart(seen.Good)) {
    SkippedLines += static_cast<int32_t>(unused.size());
    for (const int64_t index : unused) SkippedFileLines.push_back(lines.FileLine(index));
    std::sort(SkippedFileLines.begin(), SkippedFileLines.end());
  }
  line = count;
  const std::size_t before = listMeasuredWind.size();
  ParseListMeasuredWind(accountID, listMeasuredWind);
  ClearProgress();
  if (listMeasuredWind.size() > before) return true;
  // Lines were read and gave nothing: "0 records" alone would leave the user guessing. When
  // every sentence was skipped, the count of skipped lines says it all.
  if (readsLines && !(seen.Good.empty() && SkippedLines > 0)) {
    NMEAMessage = NoWindReason(fileName, seen);
  }
  return false;
}
