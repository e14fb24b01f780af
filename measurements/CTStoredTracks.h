#pragma once
// The stored tracks a track import seeks the tracks it brings among: the track stored by an earlier
// import of the same data is the one of the same boat number, day, begin and end (each within a
// few seconds) and the same points. Two boats of a fleet log may have logged the same places. A fleet of one race window shares its day and times, so every boat of it
// would be compared with every stored boat of the fleet, each point file read again per boat; here
// each point file is read once to know its points, and once more for each track found in it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/CTTypes.h"

class TTrackReader;

class TStoredTracks {
 public:
  /// The stored tracks as listed (parameters only); they must outlive this object and keep
  /// their order.
  explicit TStoredTracks(const TListTrack& stored);

  /// Whether stored lies on the track's day with its first and last second each less than
  /// 5 seconds from the track's.
  static bool HasSameDayAndTimes(const TTrack& stored, const TTrack& track);
  /// The track takes the stored track's file names.
  static void TakeFileNames(const TTrack& stored, TTrack& track);
  /// The first stored track, in list order, of the track's boat number, day and times
  /// (HasSameDayAndTimes)
  /// whose point file, read with reader, holds the same sample times (to the millisecond) and
  /// positions; a point file that cannot be read holds no track. The track then takes its file
  /// names. Point files are taken to change only by a track found in them written back over
  /// them (with the points it was found by).
  std::optional<std::size_t> FindSame(TTrack& track, TTrackReader& reader);

 private:
  /// The stored tracks of one boat number, day, begin second and end second.
  struct TWindow {
    std::vector<std::size_t> Members;  ///< list indices, ascending
    std::size_t Read = 0;  ///< Members before it have had their point file read
    /// The members read, by the points their file holds; indices ascending.
    std::unordered_map<uint64_t, std::vector<std::size_t>> ByPoints;
  };
  struct TWindowKey {
    int32_t Boat;
    double Day;
    uint32_t Beg, End;
    bool operator==(const TWindowKey&) const = default;
  };
  struct TWindowKeyHash {
    std::size_t operator()(const TWindowKey& key) const;
  };

  /// The windows whose tracks HasSameDayAndTimes finds near the track.
  std::vector<TWindow*> NearWindows(const TTrack& track);
  /// The first stored track after the index after (none: from the start) in the windows whose
  /// points hash to points; point files are read, in list order, only as far as needed.
  std::optional<std::size_t> NextWithPoints(const std::vector<TWindow*>& windows, uint64_t points,
                                            std::optional<std::size_t> after, TTrackReader& reader);
  /// Reads the point file of the window's next unread member into its ByPoints; its index.
  std::size_t ReadNext(TWindow& window, TTrackReader& reader);
  /// The search through every stored track in list order: for a track with a time beyond a
  /// millisecond count, which a comparison refuses with its error where it reaches it.
  std::optional<std::size_t> FindSameInList(TTrack& track, TTrackReader& reader) const;

  const TListTrack& stored_;
  std::unordered_map<TWindowKey, TWindow, TWindowKeyHash> windows_;
};
