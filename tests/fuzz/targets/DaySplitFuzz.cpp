// The import's split of a read track into local days keeps every point once: each point of the
// track lies in exactly one day's track of a day the program shows, or is named once as lying on
// a day it cannot show, in time order (points of one time in the order the track
// gave them), at the local instant the whole track's conversion to local time gives it (to the
// half millisecond by which a point a hair before midnight counts as the next day), with a time
// of day in [0, 1). The first byte picks the time zone; then the track's UTC day (two bytes) and
// one point per four bytes: its time in seconds from that day, any sign.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/CTDateTools.h"
#include "core/CTTypes.h"
#include "measurements/CTTracksTools.h"
#include "platform/rtl/DateUtils.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr uint8_t kZones = 11;
// A day of the calendar far enough from its ends that any point's second count stays inside it.
constexpr double kFirstDay = 36526.0;
constexpr double kDayEdge = 0.5 / MSecsPerDay;
// Rounding of a local instant of about 10^5 days, in days.
constexpr double kInstantSlack = 1e-9;

TTrack ReadTrack(std::string_view& bytes) {
  TTrack track;
  track.IsUTC = true;
  track.Date = kFirstDay + fuzz::TakeByte(bytes) * 256.0 + fuzz::TakeByte(bytes);
  while (bytes.size() >= sizeof(int32_t)) {
    int32_t seconds = 0;
    std::memcpy(&seconds, bytes.data(), sizeof seconds);
    bytes.remove_prefix(sizeof seconds);
    TTrackPoint point;
    point.Time = seconds / 86400.0;
    // The point's number in the track names it in the days' tracks.
    point.XVAL[0] = static_cast<float>(track.ListPoints.size());
    track.ListPoints.push_back(point);
  }
  return track;
}

void Run(std::string_view bytes) {
  const uint8_t zone = fuzz::TakeByte(bytes) % kZones;
  const TTrack track = ReadTrack(bytes);
  TTrack local = track;
  TTracksTools::SetTrackToLocalTime(local, zone);
  std::vector<size_t> unshown;
  const TListTrack days = TTracksTools::SplitTrackIntoLocalDays(track, zone, &unshown);
  std::vector<int> seen(track.ListPoints.size(), 0);
  for (size_t u = 0; u < unshown.size(); ++u) {
    const size_t index = unshown[u];
    if (index >= seen.size() || (u > 0 && index <= unshown[u - 1])) __builtin_trap();
    ++seen[index];
    const double instant = local.Date + local.ListPoints[index].Time;
    if (TDateTools::GetDateTimeValid(std::floor(instant + kDayEdge))) __builtin_trap();
  }
  for (size_t d = 0; d < days.size(); ++d) {
    const TTrack& day = days[d];
    if (day.ListPoints.empty() || day.Date != std::floor(day.Date)) __builtin_trap();
    if (!TDateTools::GetDateTimeValid(day.Date)) __builtin_trap();
    if (d > 0 && day.Date <= days[d - 1].Date) __builtin_trap();
    float previous = -1.0f;
    double previousTime = -1.0;
    for (const TTrackPoint& point : day.ListPoints) {
      const float number = point.XVAL[0];
      if (number >= static_cast<float>(seen.size())) __builtin_trap();
      if (point.Time < previousTime || (point.Time == previousTime && number <= previous))
        __builtin_trap();
      previous = number;
      previousTime = point.Time;
      const size_t index = static_cast<size_t>(number);
      ++seen[index];
      if (!(point.Time >= 0.0 && point.Time < 1.0)) __builtin_trap();
      const double instant = local.Date + local.ListPoints[index].Time;
      if (std::abs(day.Date + point.Time - instant) > kDayEdge + kInstantSlack) __builtin_trap();
    }
  }
  for (const int count : seen) {
    if (count != 1) __builtin_trap();
  }
}

const bool kRegistered = fuzz::Register("daysplit", &Run);

}  // namespace
