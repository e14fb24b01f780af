/*
 * Places imported tracks in a chart region and in local days, collects their preview texts and
 * stores them. PlaceTrackDays yields the day tracks and a region index, RegionName turns that
 * index into the text that CollectRegionAndDate and StoreTrack take, and RefreshTracks belongs
 * after the last track is stored, since it rebuilds the filtered list. An index of -1 stands for
 * no region throughout, and the loaded chart's time zone, copied at construction, then replaces
 * the region's.
 */
#include "exchange/CTImportTracks.h"

#include <mutex>

#include "data/CTToolFactory.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTStoredTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTShellSteps.h"

bool TCollectedText::Holds(const std::string& value) const {
  if (text_.empty()) return false;
  // The commas put around both sides below make only whole pieces match: "10,11,12" holds "11,12"
  // but not "1,12".
  if (value.find(',') == std::string::npos) return pieces_.contains(value);
  // A value of several pieces stands where they follow one another.
  return ("," + text_ + ",").find("," + value + ",") != std::string::npos;
}

bool TCollectedText::Collect(const std::string& value, bool once, bool skipEmpty) {
  if (skipEmpty && value.empty()) return false;
  if (once && Holds(value)) return false;
  // A first value that was empty leaves the text empty, so the next one starts it afresh: "" and
  // then "A" give "A", not ",A". Clearing drops the empty piece left behind.
  if (text_.empty()) {
    pieces_.clear();
    text_ = value;
  } else {
    text_ += "," + value;
  }
  // Files each piece separately for the look-up in Holds: "A,B" inserts "A", moves on to index 2,
  // inserts "B" and stops, as no comma follows.
  for (std::size_t from = 0;;) {
    const std::size_t comma = value.find(',', from);
    pieces_.insert(value.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return !text_.empty();
}

TImportTracks::TImportTracks(TControlRegistry* customUI, const TImportControls& controls,
                             bool preView, TToolFactory& toolFactory,
                             TPackageFactory& packageFactory, TDataFactory& dataFactory,
                             TRoutingFactory& routingFactory)
    : TImportJob(customUI, controls, preView, toolFactory, packageFactory, dataFactory,
                 routingFactory),
      chartTimeZone_(dataFactory.InterfaceTime.TimeZone) {}

TListTrack TImportTracks::PlaceTrackDays(const TTrack& track, int32_t& region,
                                         std::vector<size_t>* unshown) const {
  const TListRegions& regions = DataFactory.InterfaceMap.MapListRegions;
  region = TPackageMeasurement::GetRegionInTrack(track, DataFactory.InterfaceMap);
  // Any index outside the list becomes -1, so the caller sees one value for "no region" and the
  // time zone below is never read past the list.
  if (!HasIndex(regions, region)) region = -1;
  return TPackageTracks::SplitTrackIntoLocalDays(
      track, region < 0 ? chartTimeZone_ : regions[region].TimeZone, unshown);
}

std::string TImportTracks::RegionName(int32_t region) const {
  const TListRegions& regions = DataFactory.InterfaceMap.MapListRegions;
  return HasIndex(regions, region) ? regions[region].Name : UnknownRegion;
}

bool TImportTracks::CollectRegionAndDate(TTrackTexts& texts, const std::string& region,
                                         const TTrack& track) {
  // Both texts must be collected for every track. Keeping the region's result in a variable and
  // calling the date's Collect first stops || from skipping the date when the region is new.
  const bool regions = texts.Regions.Collect(region, true);
  return texts.Dates.Collect(DateToStr(track.Date), true) || regions;
}

void TImportTracks::StoreTrack(TTrack& track, const std::string& region, TStoredTracks& stored,
                               TTrackReader& reader) const {
  TPackageTracks& tracks = *PackageFactory.PackageTracks;
  // Only the same data imported again replaces a stored track: another boat's track of the same
  // race window has the same times and is kept beside it.
  if (stored.FindSame(track, reader)) {
    reader.CopyTrackParameter(track);
  } else {
    tracks.GetFileNames(region, track);
  }
  // Runs for a replaced and a new track alike, and before the save, so that the values it fills in
  // are stored with the track.
  TPackageTracks::GetBoatData(track);
  reader.SaveTrack(track);
}

void TImportTracks::RefreshTracks(bool withRoutedBoats) const {
  {
    // The inner braces release the lock once the flag is cleared, so it is not held during the
    // rebuilding steps.
    std::lock_guard shared(DataFactory.SharedStateLock);
    DataFactory.InterfaceTracks.FilterValid = false;
  }
  TShellSteps& steps = ShellSteps();
  steps.LoadFilteredListTracks(PackageFactory, DataFactory);
  if (withRoutedBoats) steps.SetBoatRoutingAtTime(PackageFactory, DataFactory);
  steps.SetBoatTracksAtTime(PackageFactory, DataFactory);
  RoutingFactory.RunBowlineRouting();
}
