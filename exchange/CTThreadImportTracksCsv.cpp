#include "exchange/CTThreadImportTracksCsv.h"

#include "core/CTFileLines.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTThreadImportTracksGpx.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTStoredTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"

TThreadImportTracksCsv::TThreadImportTracksCsv(TControlRegistry* customUI, bool preView,
                                               TToolFactory& toolFactory,
                                               TPackageFactory& packageFactory,
                                               TDataFactory& dataFactory,
                                               TRoutingFactory& routingFactory)
    : TImportTracks(customUI, kImportTracksControls, preView, toolFactory, packageFactory,
                    dataFactory, routingFactory) {}

void TThreadImportTracksCsv::Import() {
  TFormTools& formTools = *ToolFactory.FormTools;
  const std::string folder =
      ExcludeTrailingPathDelimiter(ToolFactory.FileTools->GetRootPath(ImportFolder::Tracks));
  ImportFileNameInFolder(folder);
  TTrackReader reader(ToolFactory);
  TNMEAReader nmeaReader(ProgressBar(), ToolFactory);
  TListTrack storedList;
  PackageFactory.PackageTracks->LoadListTracks(storedList);
  TStoredTracks stored(storedList);
  TListInteger boats;
  if (nmeaReader.ParseTrackCsv(folder, Inputs().FileName)) {
    nmeaReader.ParseTrackListBoat(boats);
    const TListInteger shownBoats = boats.size() > 1 ? boats : TListInteger{};
    SetGridCellAsListIntegerThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn,
                                       TracksCsvRow::Boats, &shownBoats);
    TTrackTexts texts;
    for (int32_t boat : boats) {
      TTrack read;
      if (!nmeaReader.ParseTrackBoat(boat, read)) continue;
      int32_t regionIndex = -1;
      bool changed = false;
      std::vector<size_t> boatUnshown;
      for (TTrack& track : PlaceTrackDays(read, regionIndex, &boatUnshown)) {
        const std::string region = RegionName(regionIndex);
        changed = CollectRegionAndDate(texts, region, track) || changed;
        if (!Inputs().PreView) StoreTrack(track, region, stored, reader);
      }
      nmeaReader.SkipRecordsOutsideYears(boatUnshown);
      // The cells show every boat's region and day as it comes; a boat that adds none leaves
      // them as they are (a fleet would otherwise write out all its days again for each boat).
      if (!changed) continue;
      SetGridCellAsStringThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn,
                                    TracksCsvRow::Region, texts.Regions.Text());
      SetGridCellAsStringThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn,
                                    TracksCsvRow::Date, texts.Dates.Text());
    }
    if (!boats.empty()) FillProgressBar(formTools, ProgressBar());
  }
  // A header the log lacks, or lines without a date the program names (points on a local day
  // outside the years too), must not go unsaid.
  ShowMessage(nmeaReader.ReadNote());
  ClrProgressBar(formTools, ProgressBar());
  if (!Inputs().PreView) RefreshTracks(false);
}
