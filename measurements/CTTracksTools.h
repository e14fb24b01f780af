#pragma once
// Second level of the tracks package: the track operations. They work on the tracks and the
// state objects they are given; the package above takes the state hub, its lock and the reader
// lock around them.
//
// Times of samples are times of day (fractions of a day) in local time once imported; positions
// in minutes of arc; panel positions in radians.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTInterfaceTime.h"
#include "data/CTInterfaceTracks.h"
#include "data/CTJumbo.h"
#include "measurements/CTTasksToolsData.h"

/// The filter settings of the tracks state, copied so that a filter works on inputs of its own
/// while the state may change.
struct TTrackFilter {
  bool FilterShowTracks = true;
  bool FilterTracksOfClass = false;
  std::string FilterClass;
  bool FilterCutTracksBefore = false;
  bool FilterCutTracksAfter = false;
  TTime FilterCutTracksBeforeTime = 0.0;
  TTime FilterCutTracksAfterTime = 0.0;
  bool FilterStartBox = false;
  bool FilterSyncStartBox = false;
  TPolygon FilterPolygon;
  bool FilterTracksCurrents = false;
  int32_t FilterTracksCurrentsIndex = 0;

  /// The settings of tracks.
  static TTrackFilter Of(const TInterfaceTracks& tracks);
};

/// The filtered track list of one chart and day, made off the shared state and swapped in.
struct TFilteredTracks {
  TListTrack Tracks;
  /// The distinct classes of all listed tracks, in list order.
  TListString Classes;
  /// Longest duration of a kept track, seconds.
  int32_t TimeTracking = 0;
  /// GMT of the synchronised start; 0 when the start is not synchronised.
  TDateTime DateTimeGMT = 0.0;
  /// The parameter and point files skipped because they could not be read, with the reason.
  TListString Problems;
};

/// The track operations of the tracks package.
class TTracksTools : public TTasksToolsData {
 public:
  explicit TTracksTools(TToolFactory& toolFactory);

  /// The sample a boat stands on at the time of day t: the last one at or before t; -1 when t
  /// lies before the first or after the last sample. A time exactly on a sample names it.
  static int32_t GetSampleAtTime(const TListTrackPoint& points, TTime t);

  // ----- Filtered track list ---------------------------------------------------------------
  /// Whether the course type has a start box (the special beat 1 and the special run 2).
  static bool HasStartBox(int32_t courseType) { return courseType == 1 || courseType == 2; }
  /// The tracks of chartName and the day of the shown local time with their samples, filtered
  /// by the settings of filter: class, cut before and after, start box (only for course types
  /// 1 and 2), synchronised start; colours by list position; currents along the tracks; the
  /// boat's samples beyond midnight on the neighbouring days (CarryAcrossMidnight), dropped for
  /// a track the synchronised start moves.
  /// Uses `TrackReader`: the caller holds `ReaderLock`.
  TFilteredTracks FilterListTracks(const TTrackFilter& filter, int32_t courseType,
                                   const std::string& chartName, const TInterfaceTime& time);
  /// `IndicesCurrent` and `PolarCurrent` of the track: the mean current of those of the 21
  /// samples around each sample that hold one (samples without, NoValue, are left out), at each
  /// sample at least intervalS seconds after the previous current; a sample none of whose 21
  /// holds a current gets none. Empty when on is false or the track has no samples.
  static void SetTrackCurrents(TTrack& track, bool on, float intervalS);

  // ----- Boats at a time and bowline gain --------------------------------------------------
  /// Places every selected filtered track's boat at the time of day t and fills the panels
  /// that show it; a track out of time gets no boat and clears its panels. Between the day's
  /// first or last sample and midnight the boat's sample beyond midnight on the neighbouring day
  /// (`SampleFromDayBefore`, `SampleIntoDayAfter`) counts as one of its samples.
  static void SetBoatsAtTime(TInterfaceTracks& tracks, TTime t);
  /// Bowline rectangle (`AttackP1`, `AttackP2`) and gain (`BMG`, metres, positive on the side
  /// the leg leads to) of the panel from its `BowlinePinEnd`, `BowlineWind` and `TrackPinEnd`.
  static void GetBowlineMetrics(TJumbo& jumbo);

  // ----- Track imports ---------------------------------------------------------------------
  /// New file names in "DataTracks" for the track: name, the day "yyyyMmmdd", 11 random
  /// digits; drawn again while a track of that name exists. Throws EArgumentException when
  /// name cannot be part of a file name.
  void GetFileNames(const std::string& name, TTrack& track) const;
  /// True when listTrack holds a track of the same day whose first and last second each lie
  /// less than 5 seconds from the track's; the track then takes its file names.
  static bool GetTrackExists(const TListTrack& listTrack, TTrack& track);
  /// True when listTrack holds the track itself, stored by an earlier import of the same data:
  /// a track of the same day and times as GetTrackExists asks whose point file, read with
  /// reader, holds the same sample times and positions. The track then takes its file names.
  /// Another boat's track cut to the same race window shares the times but not the points, and
  /// a track whose point file cannot be read is not the track: their files are never taken.
  static bool GetSameTrackExists(const TListTrack& listTrack, TTrack& track, TTrackReader& reader);
  /// Converts a UTC track to the local time of timeZone (0..10), then sets the begin and end
  /// times from the samples. A read track's sample times count in days from its `Date` and may
  /// run into later days; they then count from the local day of the first sample, which becomes
  /// the `Date`. Throws EArgumentOutOfRangeException for a zone above 10.
  static void SetTrackToLocalTime(TTrack& track, uint8_t timeZone);
  /// The tracks of a read track, one a local day, in day order: its samples (times in days from
  /// its `Date`, any day on) in the local time of timeZone, each day's in time order (samples of
  /// one time in their order in the track), with that day as `Date`, times of day and their begin
  /// and end (the earliest and the latest time). A session over
  /// midnight becomes two tracks, none of its samples lost. Given unshown, a day the program
  /// cannot show (TDateTools::GetDateTimeValid) is no track, and unshown gets the indices of its
  /// samples in the read track, ascending. As SetTrackToLocalTime for the zone.
  static TListTrack SplitTrackIntoLocalDays(TTrack track, uint8_t timeZone,
                                            std::vector<size_t>* unshown = nullptr);
  /// Fills a speed or heading that is not available (NoValue) from the way to the next sample
  /// in time at least one whole second later (from the last sample at least one second earlier
  /// when every later one lies in the same second); samples of one time count in their order in
  /// the track, whose order stays as it is. A measured value, 0 included, stays; so do the
  /// values of the latest sample, which has no way ahead of it. Time and work grow with the
  /// number of samples, however their times repeat or run backwards.
  static void GetBoatData(TTrack& track);
  /// `ListDigits`: 2, 1 or 0 decimals for the largest absolute extra value below 10, below
  /// 100, or else; samples without the value (99999) are left out, a column without any has 0.
  static void GetTrackDigits(TTrack& track);
  /// The panel's `ParmList`: "none" and the values the first sample of the panel's track holds.
  static void GetTrackAvailableParameter(const TListTrack& filterListTrack, TJumbo& jumbo);

 protected:
  /// Entry index of a fixed table chosen in the settings, held inside the table.
  template <class TTable>
  static auto TableValue(const TTable& table, int32_t index) {
    return table[std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1)];
  }

 private:
  /// The times of the first and the last sample of a track as read, before any cut, and the
  /// longest step between two of its samples.
  struct TLoadedEnds {
    TTime First = 0.0;
    TTime Last = 0.0;
    int64_t LongestStepMs = 0;
    static TLoadedEnds Of(const TListTrackPoint& points) {
      if (points.empty()) return {};
      return {points.front().Time, points.back().Time, TTracksTools::LongestStepMs(points)};
    }
  };
  /// A track of a day either side of the shown one, as far as the shown day needs it: its boat
  /// (parameters only), its sample next to the shown day's midnight, its time moved to count from
  /// that midnight, and the longest step between two of its samples.
  struct TNeighbourEnd {
    TTrack Boat;
    TTrackPoint Nearest;
    int64_t LongestStepMs = 0;
  };
  /// The tracks of one day either side of the shown one (Offset -1: the day before, 1: the next
  /// day), listed; their point files are read once, when a track of the shown day first asks.
  struct TNeighbourDay {
    TListTrack Listed;
    TTime Offset = 0.0;
    std::optional<std::vector<TNeighbourEnd>> Ends;
  };
  struct TNeighbourDays {
    TNeighbourDay Before{{}, -1.0, std::nullopt};
    TNeighbourDay After{{}, 1.0, std::nullopt};
  };
  /// The ends of the day's readable tracks, read at the first call. Uses `TrackReader`.
  const std::vector<TNeighbourEnd>& EndsOf(TNeighbourDay& day);
  /// `SampleFromDayBefore` and `SampleIntoDayAfter` of a filtered track whose first or last
  /// sample is still the one read (loaded): the boat's sample next to midnight on that
  /// neighbouring day (SampleNextToMidnight), where the step from the track's own sample over
  /// midnight to it is no longer than the longest step between two samples of either track. A
  /// speed or heading missing (NoValue) at the earlier of the two samples either side of
  /// midnight is filled from the way between them, as GetBoatData fills one. Uses `TrackReader`.
  void CarryAcrossMidnight(TTrack& track, const TLoadedEnds& loaded, TNeighbourDays& days);
  /// The longest time between two neighbouring samples, whole milliseconds; 0 for fewer than two.
  static int64_t LongestStepMs(const TListTrackPoint& points);
  /// The boat's sample next to the shown day's midnight among the tracks of a neighbouring day:
  /// of the tracks of the same sail number, class, helm and boat number, the latest sample of the
  /// day before or the earliest of the next day, its time counted from the shown day's midnight.
  /// None when no such track holds a readable sample, or when the step to it from own, the
  /// track's sample on the near side of midnight, is longer than both ownStepMs and the longest
  /// step of the sample's track. Uses `TrackReader`.
  std::optional<TTrackPoint> SampleBeyondMidnight(TNeighbourDay& day, const TTrack& track,
                                                  const TTrackPoint& own, int64_t ownStepMs);
};
