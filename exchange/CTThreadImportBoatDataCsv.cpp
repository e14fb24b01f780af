/*
 * Handles boat data from CSV files in two stages. The load class proposes a column for each
 * parameter and the matching flags from the file's header; the import class takes the user's final
 * choices from the same controls, parses the track with them and stores it. Storing also derives a
 * measured wind list from the track, saves it, and refreshes the wind that the chart shows.
 */
#include "exchange/CTThreadImportBoatDataCsv.h"

#include <algorithm>
#include <mutex>

#include "core/CTConstants.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr int32_t kCurrentDirParm = static_cast<int32_t>(TCsvParameter::TCD);

}  // namespace

TThreadLoadBoatDataCsv::TThreadLoadBoatDataCsv(TControlRegistry* customUI,
                                               TToolFactory& toolFactory,
                                               TPackageFactory& packageFactory,
                                               TDataFactory& dataFactory,
                                               TRoutingFactory& routingFactory)
    : TLoadBoatData(customUI, BoatDataCsvControl::Expander, toolFactory, packageFactory,
                    dataFactory, routingFactory) {}

void TThreadLoadBoatDataCsv::ProposeColumns(const TStringList& header) {
  int32_t dateKeyword = 0;
  int32_t currentKeyword = 0;
  for (int32_t parm = 0; parm < static_cast<int32_t>(CsvKeywordRows); ++parm) {
    // The column controls are addressed by offset, so their ids must run on from FirstColumn in
    // the order of the parameters.
    const int32_t keyword = ProposeColumn(header, parm, BoatDataCsvControl::FirstColumn + parm);
    if (parm == 0) dateKeyword = keyword;
    if (parm == kCurrentDirParm) currentKeyword = keyword;
  }
  // The keyword that matched the date column also decides the local time proposal, and the one for
  // the current direction decides both direction flags, which is why these two are kept from the
  // loop.
  ProposeFlag(BoatDataControl::LocalTime, CsvKeywordLocalTime, dateKeyword);
  ProposeFlag(BoatDataCsvControl::DirTo, CsvKeywordCurrentTo, currentKeyword);
  ProposeFlag(BoatDataCsvControl::DirMag, CsvKeywordCurrentMagnetic, currentKeyword);
}

// The columns and both current flags are read from the controls once, here, so later changes in
// the form do not affect this import. The box says "direction to" while the parser wants "from",
// hence the negation.
TThreadImportBoatDataCsv::TThreadImportBoatDataCsv(TControlRegistry* customUI, bool preView,
                                                   TToolFactory& toolFactory,
                                                   TPackageFactory& packageFactory,
                                                   TDataFactory& dataFactory,
                                                   TRoutingFactory& routingFactory)
    : TImportBoatData(customUI, preView, BoatDataCsvControl::Expander,
                      {ChosenColumns(toolFactory, customUI, BoatDataCsvControl::FirstColumn,
                                     static_cast<int32_t>(CsvKeywordRows)),
                       {}},
                      toolFactory, packageFactory, dataFactory, routingFactory),
      isCurrFrom_(!GetCheckBoxChecked(*toolFactory.FormTools, customUI, BoatDataCsvControl::DirTo)),
      isCurrMag_(GetCheckBoxChecked(*toolFactory.FormTools, customUI, BoatDataCsvControl::DirMag)) {
}

bool TThreadImportBoatDataCsv::MakeTrack(const TNMEAReader& reader, TTrack& track) const {
  return reader.ParseTrackBoatData(track, IsUTC(), isCurrFrom_, isCurrMag_);
}

void TThreadImportBoatDataCsv::TakeOverStored(TTrackReader& reader, TTrack& track) const {
  reader.CopyTrackParameterX(track);
  reader.CopyTrackDataX(track);
}

void TThreadImportBoatDataCsv::Store(TTrackReader& reader, const TTrack& track, int32_t region) {
  const TListRegions& regions = DataFactory.InterfaceMap.MapListRegions;
  TTrack prepared;
  // Preparation works on a copy, since the caller's track is const and must keep its values as
  // parsed.
  reader.CopyTrack(track, prepared);
  // A region index outside the list gives a deviation of 0 instead of reading past its end.
  reader.PrepareTrackData(prepared, HasIndex(regions, region) ? regions[region].Deviation : 0.0f);
  reader.SaveTrack(prepared);

  TNMEAReader windReader(nullptr, ToolFactory);
  TListMeasuredWind wind;
  windReader.ParseListMeasuredWind(CheckedOwner(), prepared, wind);
  // A record lacking either speed or direction is dropped before the list is finalized and saved,
  // so NoValue is not taken for a measurement.
  std::erase_if(wind, [](const TMeasuredWind& record) {
    return record.Speed == NoValue || record.Dir == NoValue;
  });
  TPackageMeasurement& measurement = *PackageFactory.PackageMeasurement;
  measurement.SetFinalizeListMeasuredWind(wind, DataFactory.InterfaceMap);
  measurement.SaveListWind(wind, DataFactory);
  {
    // The lock covers only the flag and is released at the end of the block, before the load and
    // interpolation below.
    std::lock_guard shared(DataFactory.SharedStateLock);
    DataFactory.InterfaceCoachBoat.DisplayWindBarbs = true;
  }
  // Loading comes after SaveListWind so that it can pick up this import's wind, and before
  // IntpWind so that the interpolation works on the refreshed list.
  PackageFactory.PackageCoachBoat->LoadListMeasuredWind(DataFactory);
  PackageFactory.PackageMaps->IntpWind(IndexBoat(), DataFactory);
}

void TThreadImportBoatDataCsv::ShowPoints(const TTrack& track) const {
  SetGridAsListTrackPoint(*ToolFactory.FormTools, UICustom, Controls.Grid, track.ListPoints);
}
