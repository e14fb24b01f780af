#include "measurements/CTDrogueReaderTools.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/CTMathTools.h"
#include "core/CTAngles.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int kPositionItems = 8;
constexpr const char* kHeaderMark = "start_date";

// Column names of the header line.
constexpr const char* kStartDate = "start_date";
constexpr const char* kEndTime = "end_time";
constexpr const char* kSpeedKn = "SPD (kt)";
constexpr const char* kSpeedMMin = "SPD (m/min)";
constexpr const char* kDirTo = "HDG";
constexpr const char* kDirFromMagnetic = "HDG(FROM MAG)";

// list := the trimmed items of line split at ",".
void SplitTrimmed(std::string_view line, TStringList& list) {
  std::vector<std::string_view> fields;
  SplitFields(line, ',', fields);
  list.Clear();
  for (std::string_view field : fields) list.Add(Trim(std::string(field)));
}

// The degrees, minutes and hemisphere items of the position line's latitude and longitude.
struct TCoordinateItems {
  int Degrees;
  const char* Hemispheres[2];
};
constexpr TCoordinateItems kCoordinates[] = {{2, {"N", "S"}}, {5, {"E", "W"}}};

// Each coordinate's degrees and minutes are numbers, the minutes below 60, and its hemisphere
// one of its two letters: read as 0, an empty item would put the buoy on the equator, and an
// empty hemisphere north or east.
bool HasWholePosition(const TStringTools& tools, const TStrings& posLine) {
  if (posLine.Count() < kPositionItems) return false;
  return std::ranges::all_of(kCoordinates, [&](const TCoordinateItems& items) {
    const std::optional<double> degrees = tools.ReadNumberCell(posLine[items.Degrees]);
    const std::optional<double> minutes = tools.ReadNumberCell(posLine[items.Degrees + 1]);
    const std::string& hemisphere = posLine[items.Degrees + 2];
    return degrees && *degrees >= 0.0 && minutes && IsArcPart(*minutes) &&
           (hemisphere == items.Hemispheres[0] || hemisphere == items.Hemispheres[1]);
  });
}

int ColumnOf(const TStrings& headLine, const char* name) {
  for (int i = 0; i < headLine.Count(); ++i) {
    if (headLine[i] == name) return i;
  }
  return -1;
}

}  // namespace

TDrogueReaderTools::TDrogueReaderTools(TToolFactory& toolFactory) : ToolFactory(toolFactory) {
  PosLine.StrictDelimiter = HeadLine.StrictDelimiter = DataLine.StrictDelimiter = true;
}

bool TDrogueReaderTools::GetData(const TStrings& posLine, const TStrings& headLine,
                                 const TStrings& dataLine, TMeasured& measured) const {
  const auto text = [&](const char* name) {
    const int column = ColumnOf(headLine, name);
    return column < 0 || column >= dataLine.Count() ? std::string() : dataLine[column];
  };
  // A cell of a column the block has must hold a number: an empty or damaged one is no value.
  bool unread = false;
  const auto number = [&](const char* name) {
    const std::optional<double> value = StringTools.ReadNumberCell(text(name));
    unread = unread || !value;
    return static_cast<float>(value.value_or(0.0));
  };
  const std::string date = text(kStartDate), time = text(kEndTime);
  const auto year = FieldNumber(date, 1, 4), month = FieldNumber(date, 6, 2),
             day = FieldNumber(date, 9, 2);
  const auto hour = FieldNumber(time, 1, 2), minute = FieldNumber(time, 4, 2),
             second = FieldNumber(time, 7, 2);
  if (!year || !month || !day || !hour || !minute || !second ||
      !TryEncodeDateTime(*year, *month, *day, *hour, *minute, *second, 0, measured.DateTime)) {
    return false;
  }
  // A block without a direction column gives no direction: 0 would be a current flowing north.
  const bool hasDirection =
      ColumnOf(headLine, kDirTo) >= 0 || ColumnOf(headLine, kDirFromMagnetic) >= 0;
  if (!hasDirection || !HasWholePosition(StringTools, posLine)) return false;
  measured.Delete = false;
  measured.IsUTC = true;
  measured.IsMAG = false;
  measured.Position = StringTools.PosDrogueToMinutes(posLine);
  if (ColumnOf(headLine, kSpeedKn) >= 0) {
    measured.Speed = number(kSpeedKn);
  } else if (ColumnOf(headLine, kSpeedMMin) >= 0) {
    measured.Speed = TMathTools::MMinToKts(number(kSpeedMMin));
  } else {
    measured.Speed = 0.0f;
  }
  // A direction is checked as the buoy wrote it: a "from" direction of 404, turned and wrapped,
  // would pass for 224.
  const auto direction = [&](const char* name) {
    const float dir = number(name);
    unread = unread || !IsCompassDeg(dir);
    return dir;
  };
  if (ColumnOf(headLine, kDirTo) >= 0) measured.Dir = direction(kDirTo);
  if (ColumnOf(headLine, kDirFromMagnetic) >= 0) {
    measured.Dir = TMathTools::AddDeg(direction(kDirFromMagnetic), 180.0f);
    measured.IsMAG = true;
  }
  return !unread && IsSoundMeasured(measured);
}

void TDrogueReaderTools::GetDataSet(const TLogLines& lines, TListMeasured& listMeasured) {
  std::vector<std::string_view> kept;
  std::vector<int64_t> keptLine;  // kept[k]'s line in the file
  for (int64_t i = 0; i < lines.Count(); ++i) {
    if (Trim(std::string(lines[i])).empty()) continue;
    kept.push_back(lines[i]);
    keptLine.push_back(lines.FileLine(i));
  }
  for (size_t i = 1; i + 1 < kept.size(); ++i) {
    if (TrimLeft(std::string(kept[i])).find(kHeaderMark) == std::string::npos) continue;
    // Items counted before a line is split: a line of millions of commas beside a header
    // took a list of them all only to be skipped.
    const auto items = [&](size_t line) { return std::ranges::count(kept[line], ',') + 1; };
    if (items(i + 1) != items(i) || items(i - 1) != kPositionItems) {
      SkippedFileLines.push_back(keptLine[i + 1]);
      continue;
    }
    SplitTrimmed(kept[i - 1], PosLine);
    SplitTrimmed(kept[i], HeadLine);
    SplitTrimmed(kept[i + 1], DataLine);
    TMeasured measured;
    SetNoWindRanges(measured);  // the buoy measures no wind
    if (!GetData(PosLine, HeadLine, DataLine, measured)) {
      SkippedFileLines.push_back(keptLine[i + 1]);
      continue;
    }
    listMeasured.push_back(measured);
  }
}
