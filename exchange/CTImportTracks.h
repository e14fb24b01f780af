#pragma once
// What the track import jobs share: each track read is placed in its chart region and turned into
// that region's local time, one track a local day (the day it is shown and stored under), each
// described in the preview grid and, on import, stored as a parameter file and a point file in
// "DataTracks" (replacing the stored track that an earlier import of the same data made), after
// which the program's filtered tracks are rebuilt.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/CTTypes.h"
#include "exchange/CTImportJob.h"

class TStoredTracks;
class TTrackReader;

/// The text of a value cell of the preview grid: values joined by ",".
class TCollectedText {
 public:
  const std::string& Text() const { return text_; }
  /// Appends value (the first one without a comma); with once, only when the text does not hold
  /// it yet; an empty value only when it is not skipEmpty. True when the text changed.
  bool Collect(const std::string& value, bool once, bool skipEmpty = false);

 private:
  /// Whether value stands in the text between two commas (or its ends).
  bool Holds(const std::string& value) const;

  std::string text_;
  /// The pieces of the text between its commas: whether it holds a value without a comma is one
  /// look-up, not a search through every value collected (for a fleet of a day per boat, through
  /// every day for every boat).
  std::unordered_set<std::string> pieces_;
};

/// The texts of the preview grid's value cells.
struct TTrackTexts {
  TCollectedText Regions, Dates, Boats, Classes, Helms, Counts;
};

/// The value column of the track preview grids (column 0 holds the labels).
inline constexpr int32_t TrackValueColumn = 1;

/// Region name of a track whose first point lies in no chart region.
inline constexpr const char* UnknownRegion = "unknown";

/// The base of the track import jobs.
class TImportTracks : public TImportJob {
 public:
  /// As TImportJob; also takes the time zone of the loaded chart (UI thread), which a track in
  /// no chart region is converted with.
  TImportTracks(TControlRegistry* customUI, const TImportControls& controls, bool preView,
                TToolFactory& toolFactory, TPackageFactory& packageFactory,
                TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  /// The tracks of a read track, one a local day (TTracksTools::SplitTrackIntoLocalDays) of the
  /// zone of the chart region that holds its first point, or of the loaded chart's when none
  /// does; region gets that region's index, -1 for none. Given unshown, the points of a local day
  /// the program cannot show are in no track, and unshown gets their indices.
  TListTrack PlaceTrackDays(const TTrack& track, int32_t& region,
                            std::vector<size_t>* unshown = nullptr) const;
  /// The name of the chart region of that index; UnknownRegion for one outside the list.
  std::string RegionName(int32_t region) const;
  /// Adds the track to the region and date texts; true when one of them changed.
  static bool CollectRegionAndDate(TTrackTexts& texts, const std::string& region,
                                   const TTrack& track);
  /// Stores the track: under the file names of the stored track it is again (same day, times
  /// and points: taking its sail number, polar and helm), else under new names that no stored
  /// track has; speeds and headings the file does not give filled in from the way.
  void StoreTrack(TTrack& track, const std::string& region, TStoredTracks& stored,
                  TTrackReader& reader) const;
  /// After an import: the filtered tracks rebuilt, the tracked boats placed at the shown time
  /// (withRoutedBoats: the routed boats before them) and the bowline routing run (it does
  /// something only while the bowline filter is on).
  void RefreshTracks(bool withRoutedBoats) const;

 private:
  uint8_t chartTimeZone_;
};
