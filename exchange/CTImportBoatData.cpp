#include "exchange/CTImportBoatData.h"

#include <mutex>
#include <vector>

#include "core/CTFileLines.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"

TListInteger ChosenColumns(TToolFactory& toolFactory, const TControlRegistry* customUI,
                           int32_t first, int32_t count) {
  TListInteger columns;
  for (int32_t position = first; position < first + count; ++position) {
    columns.push_back(
        ColumnOfItem(GetComboBoxItemIndex(*toolFactory.FormTools, customUI, position)));
  }
  return columns;
}

// ---- Load jobs ---------------------------------------------------------------------------------

TLoadBoatData::TLoadBoatData(TControlRegistry* customUI, int32_t expander,
                             TToolFactory& toolFactory, TPackageFactory& packageFactory,
                             TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TImportJob(customUI, kLoadBoatDataControls, false, toolFactory, packageFactory, dataFactory,
                 routingFactory),
      expander_(expander) {}

void TLoadBoatData::Import() {
  TFormTools& formTools = *ToolFactory.FormTools;
  SetExpanderText(formTools, UICustom, expander_, "", 0.0);
  GridHeaderOnly();
  if (Inputs().FileName.empty()) throw EImportRefused(ImportMessage::FileNameEmpty);
  {
    // A log that cannot be read leaves no header, so the rows of the last one are not stored
    // under it any more.
    std::lock_guard shared(DataFactory.SharedStateLock);
    DataFactory.InterfaceTracks.Header.Clear();
  }
  ImportFileName(ImportFolder::BoatData);
  TStringList header;
  TNMEAReader reader(nullptr, ToolFactory);
  // A file without a line has no header to propose columns from: refused as a missing one is,
  // the columns and the stored rows left as they were.
  if (!reader.GetHeader(ToolFactory.FileTools->GetRootPath(ImportFolder::BoatData),
                        Inputs().FileName, header)) {
    throw EImportRefused(reader.GetNMEAMessage());
  }
  {
    std::lock_guard shared(DataFactory.SharedStateLock);
    DataFactory.InterfaceTracks.FileName = Inputs().FileName;
    DataFactory.InterfaceTracks.Header = header;
  }
  ProposeColumns(header);
  const TListInteger actions = {BoatDataControl::PreView, BoatDataControl::Import};
  formTools.SetEnabledThreadSafe(UICustom, &actions, true);
  // A header without data below it still gives its columns to choose, but that its file holds
  // nothing to import is said now, as its preview and import will say it.
  ShowMessage(reader.GetNMEAMessage());
}

int32_t TLoadBoatData::ProposeColumn(const TStringList& header, int32_t parm,
                                     int32_t position) const {
  int32_t keyword = 0;
  const int32_t item = TNMEAReader::GetAutoIndex(parm, header, keyword);
  SetComboBoxItemsAndFindParm(*ToolFactory.FormTools, UICustom, position, header, item);
  return keyword;
}

void TLoadBoatData::ProposeFlag(int32_t position, std::span<const bool> flags,
                                int32_t keyword) const {
  SetCheckBoxChecked(*ToolFactory.FormTools, UICustom, position,
                     HasIndex(flags, keyword) && flags[static_cast<size_t>(keyword)]);
}

// ---- Import jobs -------------------------------------------------------------------------------

namespace {

// The tracks of a log's days as one, for its preview: the first day's track with the points of
// every day in day order (an empty track for none).
TTrack JoinedDays(const TListTrack& days) {
  if (days.empty()) return {};
  TTrack joined = days.front();
  for (size_t day = 1; day < days.size(); ++day) {
    joined.ListPoints.insert(joined.ListPoints.end(), days[day].ListPoints.begin(),
                             days[day].ListPoints.end());
  }
  return joined;
}

}  // namespace

TImportBoatData::TImportBoatData(TControlRegistry* customUI, bool preView, int32_t expander,
                                 const TBoatDataColumns& columns, TToolFactory& toolFactory,
                                 TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                 TRoutingFactory& routingFactory)
    : TImportTracks(customUI, kImportBoatDataControls, preView, toolFactory, packageFactory,
                    dataFactory, routingFactory),
      expander_(expander),
      columns_(columns),
      sailNo_(GetEditString(*toolFactory.FormTools, customUI, BoatDataControl::SailNo)),
      isUTC_(!GetCheckBoxChecked(*toolFactory.FormTools, customUI, BoatDataControl::LocalTime)),
      indexBoat_(dataFactory.IndexBoat) {}

void TImportBoatData::Import() {
  TFormTools& formTools = *ToolFactory.FormTools;
  GridHeaderOnly();
  if (Inputs().FileName.empty()) throw EImportRefused(ImportMessage::FileNameEmpty);
  ImportFileName(ImportFolder::BoatData);
  if (!Inputs().PreView && StoresWind()) CheckedOwner();
  TTrackReader trackReader(ToolFactory);
  TNMEAReader reader(ProgressBar(), ToolFactory);
  TTrack read;
  TListTrack days;
  const std::string folder = ToolFactory.FileTools->GetRootPath(ImportFolder::BoatData);
  std::string message;
  if (reader.ParseBoatDataCsv(folder, Inputs().FileName, columns_.Fix, columns_.Ext) &&
      MakeTrack(reader, read)) {
    int32_t region = -1;
    // A log in UTC within the years still reaches a local day outside them near their ends
    // (31.12.2099 23:30 UTC is 01.01.2100 east of Greenwich): stored, it could never be chosen.
    // Its line is named as one refused by its UTC year is.
    std::vector<size_t> unshown;
    days = PlaceTrackDays(read, region, &unshown);
    reader.SkipRecordsOutsideYears(unshown);
    if (!days.empty()) {
      SetExpanderText(formTools, UICustom, expander_, RegionName(region), days.front().Date);
      for (TTrack& track : days) {
        track.SailNo = sailNo_;
        PlaceInStore(trackReader, track, RegionName(region));
        if (!Inputs().PreView) Store(trackReader, track, region);
      }
      FillProgressBar(formTools, ProgressBar());
      if (region < 0) message = ImportMessage::NoRegion;
    }
  }
  // Lines the log could not give (a last line cut short), or a log without a line to read, must
  // not go unsaid.
  ShowMessage(JoinNotes(message, reader.ReadNote()));
  ClrProgressBar(formTools, ProgressBar());
  ShowPoints(JoinedDays(days));
  if (Inputs().PreView) return;
  RefreshTracks(true);
  AfterRefresh();
}

void TImportBoatData::PlaceInStore(TTrackReader& reader, TTrack& track,
                                   const std::string& region) const {
  TListTrack stored;
  PackageFactory.PackageTracks->LoadListTracks(stored);
  // Only the stored track of this boat takes the log's values: the one of the same day and times
  // whose points are the log's. Another boat's track cut to the same race window shares the
  // times but not the places, and is never written over.
  if (!TPackageTracks::GetSameTrackExists(stored, track, reader)) {
    PackageFactory.PackageTracks->GetFileNames(region, track);
    return;
  }
  TakeOverStored(reader, track);
  SetEditThreadSafe(*ToolFactory.FormTools, UICustom, BoatDataControl::SailNo, track.SailNo);
}
