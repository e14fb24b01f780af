/*
 * Works on measured wind and current: finds the wind record nearest to a time, averages runs of
 * records as vectors, tests wind sectors against each other and rewrites single lines of a data
 * file. The searches and calculations are static and keep no state. SetCurrentLine goes through
 * the shared DataFile instead, so it holds a lock while it reads the file, finds the line, changes
 * it in memory and writes the file back.
 */
#include "measurements/CTCoachBoatTools.h"

#include <cmath>

#include "core/CTBinarySearch.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

TCoachBoatTools::TCoachBoatTools(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}

int32_t TCoachBoatTools::GetNearestWind(const TListMeasuredWind& list, TDateTime dateTime) {
  const auto count = static_cast<int32_t>(list.size());
  // The bracketing search needs two records; a single one is only ever nearest to itself.
  if (count == 1) return list.front().DateTime == dateTime ? 0 : -1;
  const auto keyAt = [&list](int32_t i) -> long double {
    return list[static_cast<size_t>(i)].DateTime;
  };
  return SearchNearestOfBracket(count, keyAt, dateTime);
}

static TCartesian WindCartesian(float speedKn, float dirDeg) {
  return TMathTools::PolarToCartesian(TPolar{speedKn, dirDeg * RadPerDeg<double>});
}

// Averages X and Y components because degrees cannot be averaged across north: 10 kn from 350 and
// 10 kn from 10 give about 9.85 kn at north, where the plain mean of the angles would be 180.
TWindMean TCoachBoatTools::GetMeanWind(const TListMeasuredWind& list, int32_t first, int32_t last) {
  double lon = 0, lat = 0, x = 0, y = 0;
  for (int32_t n = first; n <= last; ++n) {
    const TMeasuredWind& record = list[static_cast<size_t>(n)];
    lon += record.Position.Lon;
    lat += record.Position.Lat;
    const TCartesian wind = WindCartesian(record.Speed, record.Dir);
    x += wind.X;
    y += wind.Y;
  }
  // Both ends count, so records 2 to 4 are three; last must not be below first, or the division
  // loses its meaning.
  const double count = last - first + 1;
  const TCartesian mean{static_cast<float>(x / count), static_cast<float>(y / count)};
  TWindMean result;
  result.Position = {static_cast<float>(lon / count), static_cast<float>(lat / count)};
  result.SpeedKn = TMathTools::BetragOfCartesian(mean);
  result.DirDeg = TMathTools::WinkelOfCartesian(mean);
  return result;
}

TPolar TCoachBoatTools::GetWindPolar(const TWindMean& mean) {
  return TPolar{mean.SpeedKn, mean.DirDeg * RadPerDeg<double>};
}

static bool InRange(uint32_t value, uint32_t low, uint32_t high) {
  return low <= value && value <= high;
}

bool TCoachBoatTools::GetInWindAngle(uint32_t from, uint32_t to, uint32_t windFrom,
                                     uint32_t windTo) {
  // Both sectors are unrolled past 360 where they run through north, so that one interval
  // test compares them.
  if (to < from) {
    // For 350 to 20 the sector becomes 350 to 380. A wind sector 355 to 10 becomes 355 to 370,
    // which lies inside.
    to += 360;
    if (!InRange(windFrom, from, 360)) windFrom += 360;
    if (!InRange(windTo, from, 360)) windTo += 360;
  }
  // Here the wind sector itself runs through north. With 0 to 90 chosen and wind 350 to 10, the
  // values become 360 to 450 and 350 to 370; 350 lies outside, so the answer is false.
  if (windFrom > windTo) {
    windTo += 360;
    if (!InRange(from, windFrom, 360)) from += 360;
    if (!InRange(to, windFrom, 360)) to += 360;
  }
  return InRange(windFrom, from, to) && InRange(windTo, from, to);
}

TCartesian TCoachBoatTools::GetCurrentCartesian(const TMeasured& measured) {
  return WindCartesian(measured.Speed, measured.Dir);
}

// Why SetCurrentLine wrote nothing, behind the file's name.
static std::string NotSaved(const std::string& fileName, const std::string& why) {
  return MessageChangeNotSaved + ExtractFileName(fileName) + why;
}

std::string TCoachBoatTools::SetCurrentLine(const TMeasured& measured, bool deleteLine) {
  // Held from the read to the write, since a second call in between would replace the contents of
  // DataFile.
  std::lock_guard lock(DataFileLock);
  const std::string& fileName = measured.sFileName;
  try {
    // Reading creates a missing file: a file that went away stays away.
    if (!FileExists(fileName) || !DataFile.Read(fileName)) {
      return NotSaved(fileName, std::string(" is not in ") + TPackageMeasurement::CurrentFolder);
    }
    const std::string packed = ToolFactory.FileTools->PackCurrentData(measured);
    const int32_t length = TPackageMeasurement::CurrentKeyLength;
    // A live line of this key is preferred; the search with the deleted mark runs only if there is
    // none.
    int32_t line = DataFile.GetIndex(packed, length);
    bool isDeleted = false;
    if (line < 0) {
      line = DataFile.GetIndex(packed, TPackageMeasurement::DeletedMark, length);
      isDeleted = true;
    }
    if (line < 0) return NotSaved(fileName, " no longer holds this measurement");
    if (deleteLine) {
      DataFile.Delete(line, TPackageMeasurement::DeletedMark);
    } else {
      DataFile.Replace(line,
                       isDeleted ? std::string(TPackageMeasurement::DeletedMark) + packed : packed);
    }
    // The file is written only after the line was found and changed, so the earlier returns leave
    // it untouched.
    DataFile.Write(fileName);
    return {};
  } catch (const Exception&) {
    return NotSaved(fileName, " cannot be read or written");
  }
}
