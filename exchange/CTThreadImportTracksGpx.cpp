/*
 * Reads a GPX or VCC file, splits its track into days and gathers the texts for the preview cells.
 * Import loads the stored tracks first, since each day is stored with a view to them, then parses
 * the file and passes every day through PlaceTrackDays. Points that cannot be shown are reported
 * back to the parser, whose note is therefore read only after the loop. A preview takes the same
 * path without storing or refreshing.
 */
#include "exchange/CTThreadImportTracksGpx.h"

#include "core/CTFileLines.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "exchange/CTTrackParser.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTStoredTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"

TThreadImportTracksGpx::TThreadImportTracksGpx(TControlRegistry* customUI, bool preView,
                                               TToolFactory& toolFactory,
                                               TPackageFactory& packageFactory,
                                               TDataFactory& dataFactory,
                                               TRoutingFactory& routingFactory)
    : TImportTracks(customUI, kImportTracksControls, preView, toolFactory, packageFactory,
                    dataFactory, routingFactory) {}

TListInteger TThreadImportTracksGpx::RoutingButtons() const {
  return {UIControlsIndex::Button_RoutingLeg, UIControlsIndex::Button_RoutingAll};
}

TListTrack TThreadImportTracksGpx::ReadTracks(TTrackParser& parser) {
  TListTrack tracks;
  // The extension keeps its dot, and upper case makes "day.gpx" and "DAY.GPX" equal.
  const std::string ext = UpperCase(ExtractFileExt(Inputs().FileName));
  // Another extension returns here, before the file name is checked, and Import then treats it
  // like a file without tracks.
  if (ext != ".GPX" && ext != ".VCC") return tracks;
  const std::string folder = ToolFactory.FileTools->GetRootPath(ImportFolder::Tracks);
  ImportFileNameInFolder(folder);
  if (ext == ".GPX") {
    parser.ParseGpx(ImportFolder::Tracks, Inputs().FileName, tracks);
  } else {
    parser.ParseVcc(folder, Inputs().FileName, tracks);
  }
  return tracks;
}

// With a track, the parser's note is returned as it is, even when empty. Without one, a file of
// its format that has a note gives just that note, while an empty note or a foreign format puts
// MessageTrackFormatUnknown in front.
std::string TThreadImportTracksGpx::ReadNote(const TTrackParser& parser, bool gaveTrack) {
  const std::string note = parser.LeftOutNote();
  // A file of its format says itself why it gave no track.
  if (gaveTrack || (parser.IsOfFormat && !note.empty())) return note;
  return JoinNotes(MessageTrackFormatUnknown, note);
}

void TThreadImportTracksGpx::Import() {
  TFormTools& formTools = *ToolFactory.FormTools;
  ClrGridDataThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn, TracksGpxRow::Region);
  TTrackReader reader(ToolFactory);
  TListTrack storedList;
  PackageFactory.PackageTracks->LoadListTracks(storedList);
  TStoredTracks stored(storedList);
  TTrackParser parser(ProgressBar(), ToolFactory);
  const TListTrack tracks = ReadTracks(parser);
  if (tracks.empty()) {
    SetGridCellAsStringThreadSafe(formTools, UICustom, Controls.Grid, TrackValueColumn,
                                  TracksGpxRow::Source, UnknownRegion);
  }
  TTrackTexts texts;
  // The parser gives at most one track, whose points its point lines name.
  for (const TTrack& read : tracks) {
    int32_t regionIndex = -1;
    std::vector<size_t> unshown;
    // One track read may give several tracks here, one per day, so the texts below are collected
    // day by day. A file of 300 points could add the counts 180 and 120.
    for (TTrack& track : PlaceTrackDays(read, regionIndex, &unshown)) {
      const std::string region = RegionName(regionIndex);
      CollectRegionAndDate(texts, region, track);
      texts.Boats.Collect(std::to_string(track.BoatNo), true);
      texts.Helms.Collect(track.Helm, false, true);
      texts.Classes.Collect(track.Polar, true, true);
      texts.Counts.Collect(std::to_string(track.ListPoints.size()), false);
      if (!Inputs().PreView) StoreTrack(track, region, stored, reader);
    }
    // The unshown values are positions in the track's point list, and PointLines turns them into
    // places in the file: for position 4, PointLines[4] is reported. This fits because the parser
    // gives one track at most; with more, the positions would no longer match.
    for (size_t point : unshown) parser.LeftOut.Add(OutsideShownYears(), parser.PointLines[point]);
  }
  // Points a track file cannot hold, or that give no time of their own, must not go unsaid.
  const std::string note = ReadNote(parser, !tracks.empty());
  // An empty note leaves the message line untouched.
  if (!note.empty()) ShowMessage(note);
  // Without a track the collected texts are empty, so the cells keep their state from the start of
  // Import.
  if (!tracks.empty()) ShowTexts(texts);
  ClrProgressBar(formTools, ProgressBar());
  if (!Inputs().PreView) RefreshTracks(true);
}

void TThreadImportTracksGpx::ShowTexts(const TTrackTexts& texts) const {
  // The table holds pointers into texts, which is enough as it lives no longer than this call.
  const std::pair<int32_t, const TCollectedText*> cells[] = {
      {TracksGpxRow::Region, &texts.Regions}, {TracksGpxRow::Date, &texts.Dates},
      {TracksGpxRow::Boat, &texts.Boats},     {TracksGpxRow::Class, &texts.Classes},
      {TracksGpxRow::Helm, &texts.Helms},     {TracksGpxRow::Count, &texts.Counts}};
  for (const auto& [row, text] : cells) {
    SetGridCellAsStringThreadSafe(*ToolFactory.FormTools, UICustom, Controls.Grid, TrackValueColumn,
                                  row, text->Text());
  }
}
