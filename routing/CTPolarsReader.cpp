#include "routing/CTPolarsReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTFileLines.h"
#include "data/CTDataFile.h"
#include "data/CTListPolars.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Tack times that replace the file's when its speeds are velocities made good: the first four
// columns (light air) lose more in a tack.
constexpr float kTackTimeLight = 5.0f;
constexpr float kTackTimeOther = 4.0f;
constexpr int32_t kLightColumns = 4;

// What follows the file's name in a refusal of one of its lines, before the line's number.
constexpr std::string_view kAtLine = ": line ";

// What a boat can have. The fastest sailing craft made about 65 knots; a beat is sailed no wider
// than a beam reach and a run between a beam reach and dead downwind; a tack or gybe of the
// slowest boats loses about a minute. No sailing craft beats closer than about 30 degrees to the
// true wind: a smaller beat angle is one given in another unit (radians stay below 1.6) and would
// sail the beat straight into the wind. A value beyond these makes no routing: infinite speeds, a
// beat sailed as a reach or into the wind, legs of years. A zero angle stands for one the table
// does not give and passes; a zero time counts as the one second every manoeuvre takes. A boat
// speed of 0 is none, yet the look-ups route on it as one: a beat of 0 knots made beating no
// course, and the leg was sailed as a reach straight into the wind, at the run speed the reach
// look-up falls back to. The least boat speed is the least that one decimal writes above 0.
constexpr float kLeastBoatSpeedKn = 0.1f;
constexpr float kMostBoatSpeedKn = 100.0f;
constexpr float kClosestBeatDeg = 20.0f;
constexpr float kBeamReachDeg = 90.0f;
constexpr float kDeadRunDeg = 180.0f;
constexpr float kMostManoeuvreTimeS = 600.0f;

struct TBound {
  const char* What;
  float Least;  // a value lies from Least to Most, or is 0 where ZeroPasses; a value within,
  float Most;  // written with one decimal, still lies within
  const char* Unit;
  bool ZeroPasses;
};

constexpr TBound kBoatSpeed = {"boat speed", kLeastBoatSpeedKn, kMostBoatSpeedKn, "knots", false};
constexpr TBound kBeatAngle = {"beat angle", kClosestBeatDeg, kBeamReachDeg, "degrees", true};
constexpr TBound kGybeAngle = {"gybe angle", kBeamReachDeg, kDeadRunDeg, "degrees", true};
constexpr TBound kManoeuvreTime = {"time lost in a manoeuvre", 0.0f, kMostManoeuvreTimeS, "seconds",
                                   false};

enum class TTarget {
  BeatAngle,
  BeatVMG,
  Beat,
  TackTime,
  AngleRow,
  RunVMG,
  Run,
  GybeAngle,
  GybeTime
};

// The layouts whose files carry a line: the writer writes it, and a file of that layout that
// lacks it is refused (the values would be zeros the file never gave).
enum class TWrittenFor { Both, ORC, HIR, Never };

struct TPolarsLabel {
  std::string_view Key;
  int32_t Words;
  TTarget Target;
  int32_t AngleRow;  // row of the velocity matrix for an angle row (ORC only)
  TWrittenFor Written;
  const TBound* Bound;  // of the values, and of the boat speeds a velocity made good gives
};

// In matching order: a line is taken by the first label it begins with. The written lines
// follow in this order too.
constexpr std::array<TPolarsLabel, 16> kLabels = {{
    {"Beat Angles", 2, TTarget::BeatAngle, 0, TWrittenFor::Both, &kBeatAngle},
    {"Beat VMG", 2, TTarget::BeatVMG, 0, TWrittenFor::Never, &kBoatSpeed},
    {"Beat", 1, TTarget::Beat, 0, TWrittenFor::Both, &kBoatSpeed},
    {"Tack Time", 2, TTarget::TackTime, 0, TWrittenFor::Both, &kManoeuvreTime},
    {"52\xC2\xB0", 1, TTarget::AngleRow, 1, TWrittenFor::ORC, &kBoatSpeed},
    {"60\xC2\xB0", 1, TTarget::AngleRow, 2, TWrittenFor::ORC, &kBoatSpeed},
    {"75\xC2\xB0", 1, TTarget::AngleRow, 3, TWrittenFor::ORC, &kBoatSpeed},
    {"90\xC2\xB0", 1, TTarget::AngleRow, 4, TWrittenFor::ORC, &kBoatSpeed},
    {"110\xC2\xB0", 1, TTarget::AngleRow, 5, TWrittenFor::ORC, &kBoatSpeed},
    {"120\xC2\xB0", 1, TTarget::AngleRow, 6, TWrittenFor::ORC, &kBoatSpeed},
    {"135\xC2\xB0", 1, TTarget::AngleRow, 7, TWrittenFor::ORC, &kBoatSpeed},
    {"150\xC2\xB0", 1, TTarget::AngleRow, 8, TWrittenFor::ORC, &kBoatSpeed},
    {"Run VMG", 2, TTarget::RunVMG, 0, TWrittenFor::Never, &kBoatSpeed},
    {"Run", 1, TTarget::Run, 0, TWrittenFor::Both, &kBoatSpeed},
    {"Gybe Angles", 2, TTarget::GybeAngle, 0, TWrittenFor::Both, &kGybeAngle},
    {"Gybe Time", 2, TTarget::GybeTime, 0, TWrittenFor::HIR, &kManoeuvreTime},
}};

bool IsWrittenFor(const TPolarsLabel& label, int32_t format) {
  switch (label.Written) {
    case TWrittenFor::Both:
      return true;
    case TWrittenFor::ORC:
      return format == PolarFormatORC;
    case TWrittenFor::HIR:
      return format == PolarFormatHIR;
    case TWrittenFor::Never:
      return false;
  }
  return false;
}

const TPolarsLabel* FindLabel(const std::string& line) {
  for (const TPolarsLabel& label : kLabels) {
    if (TPolarsReaderTools::GetKey(std::string(label.Key), line)) return &label;
  }
  return nullptr;
}

// The list a label fills; nullptr for an angle row that the table's layout does not have.
template <typename TTable>
auto TargetList(const TPolarsLabel& label, TTable& polars) -> decltype(&polars.BeatAngle) {
  const size_t lastRow = polars.Velocity.size() - 1;
  switch (label.Target) {
    case TTarget::BeatAngle:
      return &polars.BeatAngle;
    case TTarget::BeatVMG:
    case TTarget::Beat:
      return &polars.Velocity[0];
    case TTarget::TackTime:
      return &polars.TackTime;
    // Only the ORC layout has the fixed angle rows; a HIR file's angle lines are ignored.
    case TTarget::AngleRow:
      return polars.AFormat == PolarFormatORC
                 ? &polars.Velocity[static_cast<size_t>(label.AngleRow)]
                 : nullptr;
    case TTarget::RunVMG:
    case TTarget::Run:
      return &polars.Velocity[lastRow];
    case TTarget::GybeAngle:
      return &polars.GybeAngle;
    case TTarget::GybeTime:
      return &polars.GybeTime;
  }
  return nullptr;
}

// Each list a line gave, with the line (as a refusal names it).
using TGivenList = std::pair<const TListSingle*, std::string>;
using TGivenLists = std::vector<TGivenList>;

// The first line the layout's files carry that the file did not give; a file whose speeds are
// velocities made good needs no tack times (the reader sets them).
const TPolarsLabel* FirstMissingLabel(const TPolars& read, const TGivenLists& given, bool vmg) {
  for (const TPolarsLabel& label : kLabels) {
    if (!IsWrittenFor(label, read.AFormat)) continue;
    if (vmg && label.Target == TTarget::TackTime) continue;
    if (std::ranges::find(given, TargetList(label, read), &TGivenList::first) == given.end()) {
      return &label;
    }
  }
  return nullptr;
}

bool Within(const TBound& bound, float value) {
  return (bound.ZeroPasses && value == 0.0f) || (value >= bound.Least && value <= bound.Most);
}

// An end of a bound as the refusal says it: whole numbers without decimals, others with the one
// the files write.
std::string EndText(float end, const TStringTools& strings) {
  return strings.Format(end, end == std::trunc(end) ? 0 : 1);
}

// What a value of the bound must be, as the refusal says it.
std::string BoundText(const TBound& bound, const TStringTools& strings) {
  const std::string range =
      EndText(bound.Least, strings) + " to " + EndText(bound.Most, strings) + " " + bound.Unit;
  return bound.ZeroPasses ? "0 or " + range : range;
}

// The refusal of a value beyond the bound: "is no boat speed (0.1 to 100 knots)".
std::string BeyondText(const TBound& bound, const TStringTools& strings) {
  return "is no " + std::string(bound.What) + " (" + BoundText(bound, strings) + ")";
}

// The first data column whose value lies beyond the bound; nullopt when all lie within.
std::optional<size_t> FirstBeyond(const TBound& bound, const TListSingle& list) {
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    if (!Within(bound, list[i])) return i;
  }
  return std::nullopt;
}

// The writer's heading names the table's wind speeds: "Wind Velocity 6 kts 8 kts ...".
constexpr std::string_view kHeadingKey = "Wind Velocity";
constexpr int32_t kHeadingWords = 2;

// The wind speeds, knots, as the writer writes them in the heading and a refusal names them.
std::string SpeedsText(const TListSingle& speeds, const TStringTools& strings) {
  std::string text;
  for (const float speed : speeds) text += strings.Format(speed, 0) + " ";
  return text + "kts";
}

// The heading's wind speeds (its numbers), when it is the writer's heading and names any: a
// table of other speeds read against the layout's would give each value another wind.
std::optional<TListSingle> HeadingSpeeds(const std::string& heading, TStringTools& strings) {
  if (!TPolarsReaderTools::GetKey(std::string(kHeadingKey), heading)) return std::nullopt;
  strings.SetDelimitedStringList(heading, ' ');
  TListSingle speeds;
  for (int32_t i = kHeadingWords; i < strings.GetDelimitedStringCount(); ++i) {
    const std::optional<double> speed =
        TPolarsReaderTools::ParseValue(strings.GetDelimitedString(i));
    if (speed) speeds.push_back(static_cast<float>(*speed));
  }
  if (speeds.empty()) return std::nullopt;
  return speeds;
}

// Why the heading's wind speeds are not the layout's data columns; nullopt when they are or it
// names none.
std::optional<std::string> HeadingRefusal(const std::string& heading, const TPolars& polars,
                                          TStringTools& strings) {
  const std::optional<TListSingle> named = HeadingSpeeds(heading, strings);
  const TListSingle layout(polars.WindSpeed.begin() + 1, polars.WindSpeed.end() - 1);
  if (!named || *named == layout) return std::nullopt;
  return "names the wind speeds " + SpeedsText(*named, strings) + ", the table's are " +
         SpeedsText(layout, strings);
}

// Why a velocity made good gives no boat speed: its column has no angle (0) to be sailed along,
// and left as it stands it would be a boat speed the file never gave. nullopt when each has one.
std::optional<std::string> VMGWithoutAngle(const TPolars& read,
                                           const std::optional<std::string>& beatVMG,
                                           const std::optional<std::string>& runVMG) {
  const struct {
    const std::optional<std::string>& Labelled;
    const TListSingle& Row;
    const TListSingle& Angles;
    const char* Angle;
  } rows[] = {{beatVMG, read.Velocity.front(), read.BeatAngle, "beat angle"},
              {runVMG, read.Velocity.back(), read.GybeAngle, "gybe angle"}};
  for (const auto& row : rows) {
    if (!row.Labelled) continue;
    for (size_t i = 1; i + 1 < row.Row.size(); ++i) {
      if (row.Row[i] != 0.0f && row.Angles[i] == 0.0f) {
        return *row.Labelled + "value " + std::to_string(i) + " has no " + row.Angle +
               " to give a boat speed along";
      }
    }
  }
  return std::nullopt;
}

// Speeds given as velocity made good become boat speeds along the sailed angle.
void ConvertVMG(TPolars& polars, bool beatVMG, bool runVMG) {
  TListSingle& beat = polars.Velocity.front();
  TListSingle& run = polars.Velocity.back();
  for (size_t i = 0; i < static_cast<size_t>(polars.ACols); ++i) {
    if (beatVMG && polars.BeatAngle[i] < 90.0f) {
      beat[i] = static_cast<float>(beat[i] / std::cos(polars.BeatAngle[i] * RadPerDeg<double>));
    }
    if (runVMG && polars.GybeAngle[i] > 90.0f) {
      run[i] =
          static_cast<float>(run[i] / std::cos((180.0f - polars.GybeAngle[i]) * RadPerDeg<double>));
    }
    if (beatVMG || runVMG) {
      polars.TackTime[i] =
          static_cast<int32_t>(i) < kLightColumns ? kTackTimeLight : kTackTimeOther;
    }
  }
}

}  // namespace

TPolarsReader::TPolarsReader(TToolFactory* toolFactory)
    : TPolarsReaderTools(toolFactory), DataFile(std::make_unique<TDataFile>()) {}

TPolarsReader::~TPolarsReader() = default;

std::optional<std::string> TPolarsReader::LoadPolars(const std::string& fileName, TPolars& polars) {
  const std::string name = ExtractFileName(fileName);
  polars.Reset();
  if (!FileExists(fileName)) {
    polars.Clear();
    return name + ": not found";
  }
  // Views into the text, blank lines left out: a list of every line cost a file of millions of
  // empty lines 32 bytes a byte.
  TLogLines lines;
  try {
    lines.LoadFromFile(fileName);
  } catch (const std::exception&) {
    return name + ": cannot be read";
  }
  if (polars.ARows < 2) return name + ": cannot be read";
  // Read into a copy, so that the table changes only with a whole file.
  TPolars read;
  polars.CopyTo(read);
  // The refusal's start of the line that gave each list: a second line for it would put its
  // values over the first's, or boat speeds where a velocity made good was given.
  TGivenLists given;
  // The line (its refusal's start) of each velocity made good.
  std::optional<std::string> beatVMG;
  std::optional<std::string> runVMG;
  for (int64_t n = 0; n < lines.Count(); ++n) {
    if (n == 0) continue;  // the heading, the first line that is not blank
    const std::string line = NormaliseDegreeSign(std::string(lines[n]));
    const std::string where = name + std::string(kAtLine) + std::to_string(lines.FileLine(n));
    const TPolarsLabel* label = FindLabel(line);
    // A line of no table may have held one of its rows.
    if (!label) return where + " begins with no label of a polar table";
    TListSingle* list = TargetList(*label, read);
    if (!list) continue;
    const std::string labelled = where + " (\"" + std::string(label->Key) + "\") ";
    const auto earlier = std::ranges::find(given, list, &TGivenList::first);
    if (earlier != given.end()) return labelled + "gives again the values of " + earlier->second;
    if (const std::optional<std::string> fault =
            GetListSingle(line, label->Words, *list, read.ACols)) {
      return labelled + *fault;
    }
    if (const std::optional<size_t> beyond = FirstBeyond(*label->Bound, *list)) {
      // GetListSingle's pieces: the label's words, then the values from list position 1.
      const std::string text =
          StringTools.GetDelimitedString(label->Words + static_cast<int32_t>(*beyond) - 1);
      return labelled + "value " + std::to_string(*beyond) + " \"" + text + "\" " +
             BeyondText(*label->Bound, StringTools);
    }
    given.emplace_back(list, "line " + std::to_string(lines.FileLine(n)) + " (\"" +
                                 std::string(label->Key) + "\")");
    if (label->Target == TTarget::BeatVMG) beatVMG = labelled;
    if (label->Target == TTarget::RunVMG) runVMG = labelled;
  }
  if (const TPolarsLabel* missing = FirstMissingLabel(read, given, beatVMG || runVMG)) {
    return name + ": no \"" + std::string(missing->Key) + "\" line";
  }
  if (lines.Count() > 0) {
    if (const std::optional<std::string> other =
            HeadingRefusal(std::string(lines[0]), read, StringTools)) {
      return name + std::string(kAtLine) + std::to_string(lines.FileLine(0)) + " " + *other;
    }
  }
  if (const std::optional<std::string> unsailed = VMGWithoutAngle(read, beatVMG, runVMG)) {
    return *unsailed;
  }
  ConvertVMG(read, beatVMG.has_value(), runVMG.has_value());
  // Near a beam reach a small velocity made good is a boat speed no boat has.
  for (const auto& [labelled, row] :
       {std::pair{beatVMG, &read.Velocity.front()}, std::pair{runVMG, &read.Velocity.back()}}) {
    if (!labelled) continue;
    if (const std::optional<size_t> beyond = FirstBeyond(kBoatSpeed, *row)) {
      return *labelled + "value " + std::to_string(*beyond) + " gives a boat speed of " +
             StringTools.Format((*row)[*beyond], 0) + " knots along its angle (" +
             BoundText(kBoatSpeed, StringTools) + ")";
    }
  }
  read.CopyTo(polars);
  return std::nullopt;
}

std::string TPolarsReader::ShortRefusal(const std::string& fileName, const std::string& refusal) {
  const std::string atLine = fileName + std::string(kAtLine);
  if (!refusal.starts_with(atLine)) return refusal;
  const size_t end = refusal.find_first_not_of("0123456789", atLine.size());
  return fileName + " line " + refusal.substr(atLine.size(), end - atLine.size());
}

bool TPolarsReader::HasOnlyBoatValues(const TPolars& polars) {
  return std::none_of(kLabels.begin(), kLabels.end(), [&](const TPolarsLabel& label) {
    return IsWrittenFor(label, polars.AFormat) &&
           FirstBeyond(*label.Bound, *TargetList(label, polars)).has_value();
  });
}

std::optional<std::string> TPolarsReader::ValueRefusal(const TPolars& polars,
                                                       const TListSingle& list, float value,
                                                       const TStringTools& strings) {
  for (const TPolarsLabel& label : kLabels) {
    if (!IsWrittenFor(label, polars.AFormat) || TargetList(label, polars) != &list) continue;
    if (Within(*label.Bound, value)) return std::nullopt;
    return BeyondText(*label.Bound, strings);
  }
  return std::nullopt;
}

void TPolarsReader::SavePolars(const std::string& fileName, const TPolars& polars) {
  TStringList& lines = DataFile->ListLines;
  lines.Clear();
  const size_t last = static_cast<size_t>(polars.ACols - 1);
  std::string heading = "Wind Velocity";
  for (size_t i = 1; i < last; ++i)
    heading += ' ' + StringTools.Format(polars.WindSpeed[i], 0) + " kts";
  lines.Add(heading);
  for (const TPolarsLabel& label : kLabels) {
    if (!IsWrittenFor(label, polars.AFormat)) continue;
    const TListSingle& values = *TargetList(label, polars);
    const bool degrees = &values == &polars.BeatAngle || &values == &polars.GybeAngle;
    std::string line(label.Key);
    for (size_t i = 1; i < last; ++i) {
      line +=
          ' ' + (degrees ? StringTools.FormatAngle(values[i]) : StringTools.Format(values[i], 1));
    }
    lines.Add(line);
  }
  DataFile->WriteLines(fileName);
}
