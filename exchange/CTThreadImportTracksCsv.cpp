#include "exchange/CTThreadImportTracksCsv.h"

#include <string>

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

// The boats whose samples all lie within one second: no window of a second closes, so they give
// no point, which must be said, not passed over. A log of one boat names none.
static std::string NoTrackNote(const std::string& fileName, const TListInteger& boats,
                               const TListInteger& withoutTrack) {
  if (withoutTrack.empty()) return "";
  if (boats.size() == 1) return fileName + ": no track: its samples lie within one second";
  std::string numbers;
  for (const int32_t boat : withoutTrack) {
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(boat);
  }
  return fileName + ": no track of boat " + numbers + ": its samples lie within one second";
}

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
  TListInteger withoutTrack;
  if (nmeaReader.ParseTrackCsv(folder, Inputs().FileName)) {
    nmeaReader.ParseTrackListBoat(boats);
    const TListInteger shownBoats = boats.size() > 1 ? boats : TListInteger{};
    SetGridCellAsListIntegerThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn,
                                       TracksCsvRow::Boats, &shownBoats);
    TTrackTexts texts;
    for (int32_t boat : boats) {
      TTrack read;
      if (!nmeaReader.ParseTrackBoat(boat, read)) {
        withoutTrack.push_back(boat);
        continue;
      }
      int32_t regionIndex = -1;
      bool changed = false;
      for (TTrack& track : PlaceTrackDays(read, regionIndex)) {
        const std::string region = RegionName(regionIndex);
        changed = CollectRegionAndDate(texts, region, track) || changed;
        if (!Inputs().PreView) StoreTrack(track, region, stored, reader);
      }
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
  // A header the log lacks, or lines without a date the program names, must not go unsaid.
  ShowMessage(
      JoinNotes(nmeaReader.ReadNote(), NoTrackNote(Inputs().FileName, boats, withoutTrack)));
  ClrProgressBar(formTools, ProgressBar());
  if (!Inputs().PreView) RefreshTracks(false);
}
