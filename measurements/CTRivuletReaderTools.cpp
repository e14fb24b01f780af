#include "measurements/CTRivuletReaderTools.h"

#include <array>
#include <optional>

#include "core/CTMathTools.h"
#include "core/CTAngles.h"
#include "measurements/CTMeasuredValues.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr std::size_t kTokens = 14;
// "hhmmss": a shorter time is a line the buoy is still writing ("12000" is no 12:00:00).
constexpr std::size_t kTimeDigits = 6;

// "dd?mm?yyyy" and "hhmmss" to a date-time with zero milliseconds; nullopt when not valid.
std::optional<TDateTime> LineDateTime(const std::string& date, const std::string& time) {
  const auto day = FieldNumber(date, 1, 2), month = FieldNumber(date, 4, 2),
             year = FieldNumber(date, 7, 4);
  const auto hour = FieldNumber(time, 1, 2), minute = FieldNumber(time, 3, 2),
             second = FieldNumber(time, 5, 2);
  if (!day || !month || !year || !hour || !minute || !second || time.size() < kTimeDigits) {
    return std::nullopt;
  }
  TDateTime dateTime = 0.0;
  if (!TryEncodeDateTime(*year, *month, *day, *hour, *minute, *second, 0, dateTime)) {
    return std::nullopt;
  }
  return dateTime;
}

}  // namespace

TRivuletReaderTools::TRivuletReaderTools(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}

bool TRivuletReaderTools::GetLineValid(std::string& line) const {
  line = TrimLeft(line);
  if (line.empty()) return false;
  const char first = line.front();
  if (first != 'U' && first != 'D' && first != 'B' && !(first >= '0' && first <= '9')) {
    return false;
  }
  return line.find_first_of("WESN") != std::string::npos;
}

bool TRivuletReaderTools::GetDataSet(const std::string& line, TListMeasured& listMeasured) {
  std::string rest = line;
  std::array<std::string, kTokens> tokens;
  for (std::string& token : tokens) token = StringTools.GetNextString(rest);
  // More than a measurement's tokens is more than one measurement (a file whose line ends were
  // lost): read as its first, the others went without a word.
  if (!Trim(rest).empty()) return false;
  const std::optional<TDateTime> dateTime = LineDateTime(tokens[0], tokens[13]);
  const std::optional<double> dir = StringTools.ReadNumberCell(tokens[2]);
  const std::optional<double> speedMMin = StringTools.ReadNumberCell(tokens[3]);
  // The direction is checked as the buoy wrote it: turned and wrapped, -30 and 404 would pass for
  // 150 and 224.
  if (!dateTime || !dir || !speedMMin || !IsCompassDeg(*dir)) {
    return false;
  }
  // The buoy gives the direction the current comes from; records hold where it flows to.
  const float dirTo = TMathTools::AddDeg(static_cast<float>(*dir), 180.0f);
  const float speedKn = TMathTools::MMinToKts(static_cast<float>(*speedMMin));
  TMeasured measured;
  // As the buoy wrote it: held just inside the earth, a latitude of 95 would be stored at the pole.
  std::optional<float> lat, lon;
  try {
    lat = StringTools.PosRivuletAsWritten(tokens[4]);
    lon = StringTools.PosRivuletAsWritten(tokens[5]);
  } catch (const EConvertError&) {
    // a part that is no number: no place, as for minutes of 60
  }
  if (!lat || !lon) {
    return false;
  }
  measured.Position.Lat = *lat;
  measured.Position.Lon = *lon;
  measured.IsUTC = true;
  measured.DateTime = *dateTime;
  measured.Speed = speedKn;
  measured.Dir = dirTo;
  SetNoWindRanges(measured);  // the buoy measures no wind
  if (!IsSoundMeasured(measured)) {
    return false;
  }
  listMeasured.push_back(measured);
  return true;
}
