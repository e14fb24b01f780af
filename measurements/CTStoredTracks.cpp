#include "measurements/CTStoredTracks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/CTDateTools.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

/// Tracks whose first and last seconds both lie closer than this are the same track.
static constexpr int64_t kDuplicateS = 5;
/// Far beyond any time of day, below the largest time DateTimeToMSec counts.
static constexpr double kCountableDays = 9e18 / static_cast<double>(MSecsPerDay);
static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The day of a date as a key: -0 and 0 are one day.
static double DayKey(TDate date) { return std::trunc(date) + 0.0; }

static uint64_t Mixed(uint64_t hash, uint64_t value) {
  uint64_t x = hash ^ (value + 0x9e3779b97f4a7c15ULL);
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Equal floats give equal bits (-0 is 0).
static uint64_t FloatBits(float value) { return std::bit_cast<uint32_t>(value + 0.0f); }

// A hash of what IsSameSample compares, equal for samples it finds the same; none when a time is
// beyond a millisecond count.
static std::optional<uint64_t> PointsHash(const TListTrackPoint& points) {
  uint64_t hash = Mixed(0, points.size());
  for (const TTrackPoint& point : points) {
    if (!(std::fabs(point.Time) < kCountableDays)) return std::nullopt;
    hash = Mixed(hash, static_cast<uint64_t>(TDateTools::DateTimeToMSec(point.Time)));
    hash = Mixed(hash, FloatBits(point.Minutes.Lon) << 32 | FloatBits(point.Minutes.Lat));
  }
  return hash;
}

// Whether two samples lie at the same place in the same millisecond (a time of day read again may
// differ in its last bits).
static bool IsSameSample(const TTrackPoint& a, const TTrackPoint& b) {
  return a.Minutes == b.Minutes &&
         TDateTools::DateTimeToMSec(a.Time) == TDateTools::DateTimeToMSec(b.Time);
}

// The points of the stored track's point file; none when it cannot be read.
static std::optional<TListTrackPoint> StoredPoints(const TTrack& stored, TTrackReader& reader) {
  TTrack points = stored;
  try {
    reader.LoadTrackData(points);
  } catch (const EInOutError&) {
    return std::nullopt;
  }
  return std::move(points.ListPoints);
}

// Whether the stored track's point file holds the track's samples (IsSameSample).
static bool HasSamePoints(const TTrack& stored, const TTrack& track, TTrackReader& reader) {
  const std::optional<TListTrackPoint> points = StoredPoints(stored, reader);
  return points && std::equal(points->begin(), points->end(), track.ListPoints.begin(),
                              track.ListPoints.end(), IsSameSample);
}

void TStoredTracks::TakeFileNames(const TTrack& stored, TTrack& track) {
  track.FileNameParm = stored.FileNameParm;
  track.FileNameData = stored.FileNameData;
}

std::size_t TStoredTracks::TWindowKeyHash::operator()(const TWindowKey& key) const {
  return Mixed(Mixed(Mixed(std::bit_cast<uint64_t>(key.Day), key.Beg), key.End),
               static_cast<uint32_t>(key.Boat));
}

TStoredTracks::TStoredTracks(const TListTrack& stored) : stored_(stored) {
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const TTrack& track = stored[i];
    // A day that is no number is no track's day.
    if (std::isnan(track.Date)) continue;
    windows_[{track.BoatNo, DayKey(track.Date), track.TimeBegSec, track.TimeEndSec}]
        .Members.push_back(i);
  }
}

bool TStoredTracks::HasSameDayAndTimes(const TTrack& stored, const TTrack& track) {
  return std::trunc(stored.Date) == std::trunc(track.Date) &&
         std::llabs(int64_t{stored.TimeBegSec} - track.TimeBegSec) < kDuplicateS &&
         std::llabs(int64_t{stored.TimeEndSec} - track.TimeEndSec) < kDuplicateS;
}

// The seconds less than kDuplicateS from second that a second of the day can be.
static std::vector<uint32_t> NearSeconds(uint32_t second) {
  std::vector<uint32_t> near;
  for (int64_t s = int64_t{second} - kDuplicateS + 1; s < int64_t{second} + kDuplicateS; ++s) {
    if (s >= 0 && s <= std::numeric_limits<uint32_t>::max())
      near.push_back(static_cast<uint32_t>(s));
  }
  return near;
}

std::vector<TStoredTracks::TWindow*> TStoredTracks::NearWindows(const TTrack& track) {
  std::vector<TWindow*> near;
  if (std::isnan(track.Date)) return near;
  const double day = DayKey(track.Date);
  for (const uint32_t beg : NearSeconds(track.TimeBegSec)) {
    for (const uint32_t end : NearSeconds(track.TimeEndSec)) {
      const auto window = windows_.find({track.BoatNo, day, beg, end});
      if (window != windows_.end()) near.push_back(&window->second);
    }
  }
  return near;
}

std::size_t TStoredTracks::ReadNext(TWindow& window, TTrackReader& reader) {
  const std::size_t index = window.Members[window.Read++];
  const std::optional<TListTrackPoint> points = StoredPoints(stored_[index], reader);
  if (!points) return index;
  if (const std::optional<uint64_t> hash = PointsHash(*points)) {
    window.ByPoints[*hash].push_back(index);
  }
  return index;
}

std::optional<std::size_t> TStoredTracks::NextWithPoints(const std::vector<TWindow*>& windows,
                                                         uint64_t points,
                                                         std::optional<std::size_t> after,
                                                         TTrackReader& reader) {
  std::size_t found = kNone;
  for (const TWindow* window : windows) {
    const auto same = window->ByPoints.find(points);
    if (same == window->ByPoints.end()) continue;
    const std::vector<std::size_t>& members = same->second;
    const auto next =
        after ? std::upper_bound(members.begin(), members.end(), *after) : members.begin();
    if (next != members.end()) found = std::min(found, *next);
  }
  // Members not read yet that come before it in the list may hold the points too: they are read
  // in list order, every one before the track found.
  for (;;) {
    TWindow* first = nullptr;
    for (TWindow* window : windows) {
      if (window->Read == window->Members.size()) continue;
      if (!first || window->Members[window->Read] < first->Members[first->Read]) first = window;
    }
    if (!first || first->Members[first->Read] > found) break;
    const std::size_t index = ReadNext(*first, reader);
    const auto same = first->ByPoints.find(points);
    if (same != first->ByPoints.end() && same->second.back() == index) {
      found = index;
      break;
    }
  }
  return found == kNone ? std::nullopt : std::optional(found);
}

std::optional<std::size_t> TStoredTracks::FindSameInList(TTrack& track,
                                                         TTrackReader& reader) const {
  for (std::size_t i = 0; i < stored_.size(); ++i) {
    if (stored_[i].BoatNo != track.BoatNo || !HasSameDayAndTimes(stored_[i], track) ||
        !HasSamePoints(stored_[i], track, reader)) {
      continue;
    }
    TakeFileNames(stored_[i], track);
    return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> TStoredTracks::FindSame(TTrack& track, TTrackReader& reader) {
  const std::optional<uint64_t> points = PointsHash(track.ListPoints);
  if (!points) return FindSameInList(track, reader);
  const std::vector<TWindow*> windows = NearWindows(track);
  std::optional<std::size_t> candidate;
  while ((candidate = NextWithPoints(windows, *points, candidate, reader))) {
    // Points that differ may still hash alike: the file is read again and compared.
    if (!HasSamePoints(stored_[*candidate], track, reader)) continue;
    TakeFileNames(stored_[*candidate], track);
    return candidate;
  }
  return std::nullopt;
}
