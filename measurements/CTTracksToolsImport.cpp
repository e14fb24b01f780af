// TTracksTools: what the track and boat-data imports need: file names, duplicates, local
// time, missing speed and heading, display digits, and the values an extra panel may show.
#include "measurements/CTTracksTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTStoredTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/SysUtils.h"

/// Each of the two random parts of a track name is drawn from 0..99998.
static constexpr int32_t kRandomRange = 99999;
static constexpr int kRandomPartDigits = 5;
static constexpr int kRandomDigits = 11;
/// Largest absolute value shown with 2 and with 1 decimal.
static constexpr float kTwoDigitsBelow = 10.0f;
static constexpr float kOneDigitBelow = 100.0f;

// 11 digits: the first random part zero-padded to 5 digits, then the second as it is.
static std::string RandomDigits() {
  const int32_t first = Random(kRandomRange);
  const int32_t second = Random(kRandomRange);
  return PadLeft(IntToStrPadded(first, kRandomPartDigits) + IntToStr(second), kRandomDigits, '0');
}

void TTracksTools::GetFileNames(const std::string& name, TTrack& track) const {
  const std::string folder =
      ExcludeTrailingPathDelimiter(ToolFactory.FileTools->GetRootPath(TrackFolder));
  const std::string prefix = name + ToolFactory.StringTools->ToDate(track.Date);
  // A drawn name that an existing track holds would overwrite that track.
  do {
    const std::string base = prefix + RandomDigits();
    track.FileNameParm = CombinePath(folder, base + "." + TrackParmExt);
    track.FileNameData = CombinePath(folder, base + "." + TrackDataExt);
  } while (FileExists(track.FileNameParm) || FileExists(track.FileNameData));
}

bool TTracksTools::GetTrackExists(const TListTrack& listTrack, TTrack& track) {
  for (const TTrack& stored : listTrack) {
    if (!TStoredTracks::HasSameDayAndTimes(stored, track)) continue;
    TStoredTracks::TakeFileNames(stored, track);
    return true;
  }
  return false;
}

bool TTracksTools::GetSameTrackExists(const TListTrack& listTrack, TTrack& track,
                                      TTrackReader& reader) {
  return TStoredTracks(listTrack).FindSame(track, reader).has_value();
}

static bool IsEarlier(const TTrackPoint& a, const TTrackPoint& b) { return a.Time < b.Time; }

// Begin and end of the track from its earliest and latest sample, whatever their order in the
// file (0 without samples).
static void SetTrackTimes(TTrack& track) {
  const TListTrackPoint& points = track.ListPoints;
  const auto [first, last] = std::minmax_element(points.begin(), points.end(), IsEarlier);
  track.TimeBeg = points.empty() ? 0.0 : first->Time;
  track.TimeEnd = points.empty() ? 0.0 : last->Time;
  track.TimeBegSec = TDateTools::GetTimeAsSeconds(track.TimeBeg);
  track.TimeEndSec = TDateTools::GetTimeAsSeconds(track.TimeEnd);
}

void TTracksTools::SetTrackToLocalTime(TTrack& track, uint8_t timeZone) {
  TListTrackPoint& points = track.ListPoints;
  if (track.IsUTC) {
    TDateTools dateTools;
    // Every sample is combined with the stored day: the summer-time test depends on it.
    const TDate utcDay = std::trunc(track.Date);
    TDate localDay = track.Date;
    for (size_t i = 0; i < points.size(); ++i) {
      const TDateTime local = dateTools.GMTToLocal(timeZone, utcDay + points[i].Time);
      if (i == 0) localDay = std::floor(local);
      points[i].Time = local - localDay;
    }
    track.Date = localDay;
    track.IsUTC = false;
  }
  SetTrackTimes(track);
}

TListTrack TTracksTools::SplitTrackIntoLocalDays(TTrack track, uint8_t timeZone,
                                                 std::vector<size_t>* unshown) {
  SetTrackToLocalTime(track, timeZone);
  // Half a millisecond: a midnight read as a hair below the whole day is that day's midnight.
  constexpr double kDayEdge = 0.5 / MSecsPerDay;
  std::map<int64_t, TTrack> days;
  TListTrackPoint points = std::move(track.ListPoints);
  track.ListPoints.clear();
  if (unshown != nullptr) unshown->clear();
  for (size_t i = 0; i < points.size(); ++i) {
    TTrackPoint& point = points[i];
    const auto day = static_cast<int64_t>(std::floor(point.Time + kDayEdge));
    // A day that could never be chosen would be stored and never shown.
    if (unshown != nullptr &&
        !TDateTools::GetDateTimeValid(track.Date + static_cast<double>(day))) {
      unshown->push_back(i);
      continue;
    }
    point.Time = std::max(point.Time - static_cast<double>(day), 0.0);
    auto [entry, isNew] = days.try_emplace(day, track);
    if (isNew) entry->second.Date = track.Date + static_cast<double>(day);
    entry->second.ListPoints.push_back(point);
  }
  TListTrack tracks;
  for (auto& [day, dayTrack] : days) {
    // The chart and the player look a time up in samples ordered by time; a file written newest
    // first, or a logger that jumped back, would otherwise hide the boat.
    SortTrackPointsByTime(dayTrack.ListPoints);
    SetTrackTimes(dayTrack);
    tracks.push_back(std::move(dayTrack));
  }
  return tracks;
}

static int64_t SecondsBetween(const TTrackPoint& from, const TTrackPoint& to) {
  return TDateTools::GetSecondsBetween(from.Time, to.Time);
}

// Fills the speed and heading that points[at] lacks from the way between points[from] and
// points[to]. A measured 0 (a boat at rest, a heading north) is a value and stays. A way of no
// length has no direction: a boat at rest keeps no heading.
static void FillFromWay(TListTrackPoint& points, int32_t at, int32_t from, int32_t to) {
  // The way's own time, not its whole seconds: 1.5 s taken as 1 made the speed half as high again.
  const int64_t ms =
      TDateTools::DateTimeToMSec(points[to].Time) - TDateTools::DateTimeToMSec(points[from].Time);
  const double hours = static_cast<double>(ms) / MSecsPerHour;
  const TMinutes& start = points[from].Minutes;
  const TMinutes& end = points[to].Minutes;
  TTrackPoint& point = points[at];
  if (point.SOW == NoValue)
    point.SOW = static_cast<float>(TMathTools::DistanceOfMinutesAsSm(start, end) / hours);
  if (point.HDG == NoValue && start != end) point.HDG = TMathTools::AngleOfMinutesAsDeg(start, end);
}

// The samples' indices by time, samples of one time in their order. A track of a logger without
// a clock fix repeats times, one written newest first runs backwards: searching the samples in
// their file order for the next later one then walks the rest of the track for every sample.
static std::vector<int32_t> TimeOrder(const TListTrackPoint& points) {
  std::vector<int32_t> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  if (std::is_sorted(points.begin(), points.end(), IsEarlier)) return order;
  std::stable_sort(order.begin(), order.end(),
                   [&points](int32_t a, int32_t b) { return IsEarlier(points[a], points[b]); });
  return order;
}

void TTracksTools::GetBoatData(TTrack& track) {
  track.IsCURRFROM = false;
  track.IsCURRMAG = false;
  TListTrackPoint& points = track.ListPoints;
  const std::vector<int32_t> order = TimeOrder(points);
  const int32_t count = Count(points);
  // In time order the next sample a second later and the last one a second earlier only move
  // on from one sample to the next: each walks the track once.
  int32_t next = 0;
  int32_t previous = -1;
  const auto at = [&](int32_t k) -> const TTrackPoint& { return points[order[k]]; };
  for (int32_t k = 0; k + 1 < count; ++k) {
    next = std::max(next, k + 1);
    while (next < count && SecondsBetween(at(k), at(next)) < 1) ++next;
    if (next < count) {
      FillFromWay(points, order[k], order[k], order[next]);
      continue;
    }
    // Every later sample lies in the same second: measure from the way that led here.
    while (previous + 1 < k && SecondsBetween(at(previous + 1), at(k)) >= 1) ++previous;
    if (previous >= 0) FillFromWay(points, order[k], order[previous], order[k]);
  }
}

void TTracksTools::GetTrackDigits(TTrack& track) {
  track.ListDigits.assign(TrackExtraValues, 0);
  for (size_t c = 0; c < TrackExtraValues; ++c) {
    // A sample without the value (99999) says nothing about the column's digits; a column
    // without any value keeps none.
    float largest = -1.0f;
    for (const TTrackPoint& point : track.ListPoints) {
      const float value = std::fabs(point.XVAL[c]);
      if (value < NoValue) largest = std::max(largest, value);
    }
    if (largest < 0.0f) continue;
    track.ListDigits[c] = largest < kTwoDigitsBelow ? 2 : largest < kOneDigitBelow ? 1 : 0;
  }
}

struct TStandardValue {
  const char* Name;
  float TTrackPoint::*Value;
};
/// The standard values of a sample as an extra panel offers them.
static constexpr TStandardValue kStandardValues[] = {
    {"SOW/kts", &TTrackPoint::SOW},   {"HDG/deg", &TTrackPoint::HDG},
    {"TWA/deg", &TTrackPoint::TWA},   {"AWA/deg", &TTrackPoint::AWA},
    {"HEEL/deg", &TTrackPoint::HEEL}, {"RUD/deg", &TTrackPoint::RUD},
    {"TWS/kts", &TTrackPoint::TWS},   {"TWD/deg", &TTrackPoint::TWD},
    {"TCS/kts", &TTrackPoint::TCS},   {"TCD/deg", &TTrackPoint::TCD}};
static constexpr const char* kNoParameter = "none";

void TTracksTools::GetTrackAvailableParameter(const TListTrack& filterListTrack, TJumbo& jumbo) {
  jumbo.ParmList.Clear();
  jumbo.ParmList.Add(kNoParameter);
  const int32_t index = jumbo.GetIndexTrackX();
  if (!HasIndex(filterListTrack, index)) return;
  const TTrack& track = filterListTrack[index];
  if (track.ListPoints.empty()) return;
  const TTrackPoint& first = track.ListPoints.front();
  for (const TStandardValue& value : kStandardValues)
    if (first.*value.Value != NoValue) jumbo.ParmList.Add(value.Name);
  for (size_t c = 0; c < TrackExtraValues; ++c) {
    if (!HasIndex(track.ListHeader, c) || track.ListHeader[c] <= 0) continue;
    const std::string name = HasIndex(track.ListNames, c) ? track.ListNames[c] : "";
    const int32_t unit = HasIndex(track.ListUnits, c) ? track.ListUnits[c] : 0;
    const std::string word = HasIndex(UnitNames, unit) ? std::string(UnitNames[unit]) : "";
    jumbo.ParmList.Add(name + "/" + word);
  }
}
