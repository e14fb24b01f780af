// TTracksTools: the filtered track list and the currents along the tracks.
#include "measurements/CTTracksTools.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/SysUtils.h"

/// Samples on each side of a sample whose currents are averaged.
static constexpr int32_t kCurrentHalfWindow = 10;

TTracksTools::TTracksTools(TToolFactory& toolFactory) : TTasksToolsData(toolFactory) {}

int32_t TTracksTools::GetSampleAtTime(const TListTrackPoint& points, TTime t) {
  // Compared in whole milliseconds: a shown time and a sample time of the same second, each
  // summed from its own parts, may differ in the last bits of the day fraction.
  const auto ms = [](TTime time) { return TDateTools::DateTimeToMSec(time); };
  const int64_t tMs = ms(t);
  if (points.empty() || tMs < ms(points.front().Time) || tMs > ms(points.back().Time)) return -1;
  const auto after = std::upper_bound(
      points.begin(), points.end(), tMs,
      [&ms](int64_t valueMs, const TTrackPoint& p) { return valueMs < ms(p.Time); });
  return static_cast<int32_t>(after - points.begin()) - 1;
}

static TListString DistinctClasses(const TListTrack& tracks) {
  TListString classes;
  for (const TTrack& track : tracks)
    if (std::find(classes.begin(), classes.end(), track.Polar) == classes.end())
      classes.push_back(track.Polar);
  return classes;
}

// Cuts the samples before the before-time and after the after-time; a time outside the track
// leaves that end as it is.
static void CutTrack(TTrack& track, const TTrackFilter& filter) {
  TListTrackPoint& points = track.ListPoints;
  if (filter.FilterCutTracksBefore) {
    const int32_t k = TTracksTools::GetSampleAtTime(points, filter.FilterCutTracksBeforeTime);
    if (k >= 0) {
      track.TimeBeg = points[k].Time;
      points.erase(points.begin(), points.begin() + k);
    }
  }
  if (filter.FilterCutTracksAfter) {
    const int32_t k = TTracksTools::GetSampleAtTime(points, filter.FilterCutTracksAfterTime);
    if (k >= 0) {
      track.TimeEnd = points[k].Time;
      points.resize(k + 1);
    }
  }
}

// A cut after the time the tracks are cut before leaves no sample between the two. Cut one after
// the other, the second would find its time gone with the first cut's samples and leave that end
// standing: the tracks would be shown after the time they are to end.
static bool CutWindowIsEmpty(const TTrackFilter& filter) {
  return filter.FilterCutTracksBefore && filter.FilterCutTracksAfter &&
         TDateTools::DateTimeToMSec(filter.FilterCutTracksAfterTime) <
             TDateTools::DateTimeToMSec(filter.FilterCutTracksBeforeTime);
}

static std::string EmptyCutWindowText(const TTrackFilter& filter, const TStringTools& text) {
  const auto shown = [&text](TTime time) {
    return text.ToTimesBySec(TDateTools::GetTimeAsSeconds(time));
  };
  return "Cut tracks after " + shown(filter.FilterCutTracksAfterTime) +
         " lies before cut tracks before " + shown(filter.FilterCutTracksBeforeTime) +
         ": no track is kept";
}

// Keeps the samples from the first one inside the start box on, and notes in TimeStart when the
// boat left the box (the time of its last sample inside). False when no sample lies inside.
static bool CutAtStartBox(TTrack& track, const TPolygon& startBox) {
  const TListTrackPoint& points = track.ListPoints;
  const auto inBox = [&startBox](const TTrackPoint& p) {
    return TMathTools::GetInPolygon(p.Minutes, startBox);
  };
  const auto first = std::find_if(points.begin(), points.end(), inBox);
  if (first == points.end()) {
    track.TimeStart = 0.0;
    return false;
  }
  const auto exit = std::find_if_not(first, points.end(), inBox);
  track.TimeStart = std::prev(exit)->Time;
  track.ListPoints.erase(points.begin(), first);
  return true;
}

// Mean time the selected tracks left the start box becomes everyone's: the shown day at that
// time gives the GMT of the synchronised start, and each selected track is shifted onto it.
// Without a selected track no boat gave a start: the start stays unset, not the day's midnight
// (which the race clock and the jump to the tracks' start would take for one).
static void SynchroniseStart(TFilteredTracks& result, const TInterfaceTime& time) {
  long double sum = 0.0L;
  int32_t selected = 0;
  for (const TTrack& track : result.Tracks) {
    if (!track.Select) continue;
    sum += track.TimeStart;
    ++selected;
  }
  if (selected == 0) return;
  const TTime start = static_cast<TTime>(sum / selected);
  TDateTools dateTools;
  result.DateTimeGMT = dateTools.LocalToGMT(time.TimeZone, std::trunc(time.DateTimeLOC) + start);
  for (TTrack& track : result.Tracks) {
    if (!track.Select) continue;
    const TTime shift = start - track.TimeStart;
    // Moved off its own times, the track no longer meets its neighbouring days' samples.
    track.SampleFromDayBefore.reset();
    track.SampleIntoDayAfter.reset();
    track.TimeBeg += shift;
    track.TimeEnd += shift;
    track.TimeStart += shift;
    for (TTrackPoint& point : track.ListPoints) point.Time += shift;
  }
}

TTrackFilter TTrackFilter::Of(const TInterfaceTracks& tracks) {
  TTrackFilter filter;
  filter.FilterShowTracks = tracks.FilterShowTracks;
  filter.FilterTracksOfClass = tracks.FilterTracksOfClass;
  filter.FilterClass = tracks.FilterClass;
  filter.FilterCutTracksBefore = tracks.FilterCutTracksBefore;
  filter.FilterCutTracksAfter = tracks.FilterCutTracksAfter;
  filter.FilterCutTracksBeforeTime = tracks.FilterCutTracksBeforeTime;
  filter.FilterCutTracksAfterTime = tracks.FilterCutTracksAfterTime;
  filter.FilterStartBox = tracks.FilterStartBox;
  filter.FilterSyncStartBox = tracks.FilterSyncStartBox;
  filter.FilterPolygon = tracks.FilterPolygon;
  filter.FilterTracksCurrents = tracks.FilterTracksCurrents;
  filter.FilterTracksCurrentsIndex = tracks.FilterTracksCurrentsIndex;
  return filter;
}

static bool SameBoat(const TTrack& one, const TTrack& other) {
  return one.SailNo == other.SailNo && one.Polar == other.Polar && one.Helm == other.Helm &&
         one.BoatNo == other.BoatNo;
}

static int64_t Ms(TTime time) { return TDateTools::DateTimeToMSec(time); }

// Each time is turned into milliseconds once: the rounding is most of a day's reading.
int64_t TTracksTools::LongestStepMs(const TListTrackPoint& points) {
  int64_t longest = 0;
  int64_t previous = points.empty() ? 0 : Ms(points.front().Time);
  for (size_t i = 1; i < points.size(); ++i) {
    const int64_t time = Ms(points[i].Time);
    longest = std::max(longest, std::abs(time - previous));
    previous = time;
  }
  return longest;
}

// Each neighbouring track is read once for the whole day shown, whichever of its tracks asks: read
// again for every track of the day, a day of many boats cost the square of its count.
const std::vector<TTracksTools::TNeighbourEnd>& TTracksTools::EndsOf(TNeighbourDay& day) {
  if (day.Ends) return *day.Ends;
  day.Ends.emplace();
  const bool dayBefore = day.Offset < 0.0;
  for (TTrack neighbour : day.Listed) {
    try {
      TrackReader->LoadTrackData(neighbour);
    } catch (const EFileDamaged&) {
      continue;  // named when its own day is shown
    }
    const TListTrackPoint& points = neighbour.ListPoints;
    if (points.empty()) continue;
    // The first of equal times, as the samples come.
    const auto nearest = dayBefore ? std::ranges::max_element(points, {}, &TTrackPoint::Time)
                                   : std::ranges::min_element(points, {}, &TTrackPoint::Time);
    TNeighbourEnd end{{}, *nearest, LongestStepMs(points)};
    end.Nearest.Time += day.Offset;
    neighbour.ListPoints = TListTrackPoint();
    end.Boat = std::move(neighbour);
    day.Ends->push_back(std::move(end));
  }
  return *day.Ends;
}

// The boats of a track import without sail numbers, classes and helms all look alike: another
// boat's log of the next day would carry on one that ended at noon. A log that runs on across
// midnight steps over it as it steps between its own samples.
std::optional<TTrackPoint> TTracksTools::SampleBeyondMidnight(TNeighbourDay& day,
                                                              const TTrack& track,
                                                              const TTrackPoint& own,
                                                              int64_t ownStepMs) {
  const bool dayBefore = day.Offset < 0.0;
  const TNeighbourEnd* nearest = nullptr;
  for (const TNeighbourEnd& end : EndsOf(day)) {
    if (!SameBoat(end.Boat, track)) continue;
    const TTime time = end.Nearest.Time;
    if (nearest && (dayBefore ? time <= nearest->Nearest.Time : time >= nearest->Nearest.Time))
      continue;
    nearest = &end;
  }
  if (nearest == nullptr) return std::nullopt;
  const int64_t stepMs = std::abs(Ms(nearest->Nearest.Time) - Ms(own.Time));
  if (stepMs > std::max(ownStepMs, nearest->LongestStepMs)) return std::nullopt;
  return nearest->Nearest;
}

// Speed and heading of a sample that the import could not measure, for want of a later sample in
// its day's file, measured on the way to the neighbouring day's sample by the import's own rule.
static void FillFromWayAcrossMidnight(TTrackPoint& earlier, const TTrackPoint& later) {
  TTrack way;
  way.ListPoints = {earlier, later};
  TTracksTools::GetBoatData(way);
  earlier = way.ListPoints.front();
}

// A moment between the day's first or last sample and midnight lies between two samples as much
// as any other: the neighbouring day's sample beyond midnight closes the gap. Only at an end of
// the day's log left whole by the cuts and the start box; what the day lists, counts and times
// stays its own samples.
void TTracksTools::CarryAcrossMidnight(TTrack& track, const TLoadedEnds& loaded,
                                       TNeighbourDays& days) {
  TListTrackPoint& points = track.ListPoints;
  if (points.empty()) return;
  if (points.front().Time == loaded.First) {
    track.SampleFromDayBefore =
        SampleBeyondMidnight(days.Before, track, points.front(), loaded.LongestStepMs);
    if (track.SampleFromDayBefore)
      FillFromWayAcrossMidnight(*track.SampleFromDayBefore, points.front());
  }
  if (points.back().Time == loaded.Last) {
    track.SampleIntoDayAfter =
        SampleBeyondMidnight(days.After, track, points.back(), loaded.LongestStepMs);
    if (track.SampleIntoDayAfter)
      FillFromWayAcrossMidnight(points.back(), *track.SampleIntoDayAfter);
  }
}

TFilteredTracks TTracksTools::FilterListTracks(const TTrackFilter& filter, int32_t courseType,
                                               const std::string& chartName,
                                               const TInterfaceTime& time) {
  TFilteredTracks result;
  const bool startBox = filter.FilterStartBox && HasStartBox(courseType);
  TListTrack listed;
  result.Problems = TrackReader->LoadListTrack(listed, chartName, std::trunc(time.DateTimeLOC));
  result.Classes = DistinctClasses(listed);
  if (!filter.FilterShowTracks) return result;
  if (CutWindowIsEmpty(filter)) {
    result.Problems.push_back(EmptyCutWindowText(filter, *ToolFactory.StringTools));
    return result;
  }
  const float currentIntervalS = TableValue(TrackFilterSeconds, filter.FilterTracksCurrentsIndex);
  const TDate day = std::trunc(time.DateTimeLOC);
  TNeighbourDays neighbours;
  // Their unreadable files are named when their own day is shown.
  TrackReader->LoadListTrack(neighbours.Before.Listed, chartName, day - 1);
  TrackReader->LoadListTrack(neighbours.After.Listed, chartName, day + 1);
  for (size_t i = 0; i < listed.size(); ++i) {
    TTrack& track = listed[i];
    track.IndexColor = static_cast<int32_t>(i % TrackColors.size());
    if (filter.FilterTracksOfClass && !SameText(track.Polar, filter.FilterClass)) continue;
    try {
      TrackReader->LoadTrackData(track);
    } catch (const EFileDamaged& error) {
      result.Problems.push_back(error.what());  // the other tracks are still shown
      continue;
    }
    const TLoadedEnds loaded = TLoadedEnds::Of(track.ListPoints);
    CutTrack(track, filter);
    if (startBox && !CutAtStartBox(track, filter.FilterPolygon)) continue;
    CarryAcrossMidnight(track, loaded, neighbours);
    if (!track.ListPoints.empty()) {
      track.TimeBeg = track.ListPoints.front().Time;
      track.TimeEnd = track.ListPoints.back().Time;
      const int64_t durationS = int64_t{TDateTools::GetTimeAsSeconds(track.TimeEnd)} -
                                TDateTools::GetTimeAsSeconds(track.TimeBeg);
      result.TimeTracking = std::max<int32_t>(result.TimeTracking, static_cast<int32_t>(durationS));
    }
    SetTrackCurrents(track, filter.FilterTracksCurrents, currentIntervalS);
    result.Tracks.push_back(std::move(track));
  }
  if (startBox && filter.FilterSyncStartBox && !result.Tracks.empty())
    SynchroniseStart(result, time);
  return result;
}

// The mean current of the samples around sample i that hold one; none when none does (a track
// without current measurements has no current to draw, not a still one).
static std::optional<TPolar> MeanCurrent(const TListTrackPoint& points, int32_t i) {
  const int32_t lo = std::max(0, i - kCurrentHalfWindow);
  const int32_t hi = std::min(Count(points) - 1, i + kCurrentHalfWindow);
  long double x = 0.0L, y = 0.0L;
  int32_t measured = 0;
  for (int32_t s = lo; s <= hi; ++s) {
    if (points[s].TCS == NoValue || points[s].TCD == NoValue) continue;
    const TCartesian c =
        TMathTools::PolarToCartesian({points[s].TCS, points[s].TCD * RadPerDeg<long double>});
    x += c.X;
    y += c.Y;
    ++measured;
  }
  if (measured == 0) return std::nullopt;
  return TMathTools::CartesianToPolar(
      {static_cast<float>(x / measured), static_cast<float>(y / measured)});
}

void TTracksTools::SetTrackCurrents(TTrack& track, bool on, float intervalS) {
  track.IndicesCurrent.clear();
  track.PolarCurrent.clear();
  const TListTrackPoint& points = track.ListPoints;
  if (!on || points.empty()) return;
  const int32_t count = Count(points);
  // Whole seconds are counted from whole milliseconds, as TDateTools::GetSecondsBetween does.
  int64_t previousMs = TDateTools::DateTimeToMSec(points[0].Time);
  for (int32_t i = 0; i < count; ++i) {
    const int64_t sampleMs = TDateTools::DateTimeToMSec(points[i].Time);
    if ((sampleMs - previousMs) / 1000 < intervalS) continue;
    const std::optional<TPolar> current = MeanCurrent(points, i);
    if (!current) continue;
    track.IndicesCurrent.push_back(i);
    track.PolarCurrent.push_back(*current);
    previousMs = sampleMs;
  }
}
