/*
 * Imports measured wind from logs of several kinds through one shared Import. The derived jobs
 * choose the dialog controls and can replace two steps: WindFileName, which finds the file, and
 * Parse, which fills the list. Import finalises and shows the list, and when it is no preview
 * saves it, turns the wind barbs on and loads the measured wind again. The message, the count and
 * the wind interpolation follow in either case, even after a failed parse.
 */
#include "exchange/CTThreadImportWind.h"

#include <mutex>

#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTThreadImportCurrentCsv.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"

namespace {
// First line index read: a CSV log's line 0 is its header, an NMEA log has none.
constexpr int64_t kFirstCsvLine = 1;
// Starting an NMEA log at 1 would lose its first record.
constexpr int64_t kFirstNMEALine = 0;
}  // namespace

// The boat index is copied here, so choosing another boat while the job runs does not change the
// one whose wind is interpolated at the end.
TThreadImportWind::TThreadImportWind(TControlRegistry* customUI, const TImportControls& controls,
                                     bool preView, TToolFactory& toolFactory,
                                     TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                     TRoutingFactory& routingFactory)
    : TImportJob(customUI, controls, preView, toolFactory, packageFactory, dataFactory,
                 routingFactory),
      indexBoat_(dataFactory.IndexBoat) {}

std::string TThreadImportWind::WindFileName() const { return ImportFileName(ImportFolder::Wind); }

bool TThreadImportWind::Parse(TNMEAReader& reader, const std::string& owner,
                              const std::string& fileName, TListMeasuredWind& list) {
  // Starts at index 1, so the header line is not read as a record.
  int64_t line = kFirstCsvLine;
  return reader.ParseWindCsv(owner, fileName, line, list);
}

void TThreadImportWind::Import() {
  ClearCount();
  GridHeaderOnly();
  // Owner and file name are settled before the reader is made, so a refusal here leaves no
  // half-read list.
  const std::string& owner = CheckedOwner();
  const std::string fileName = WindFileName();
  TNMEAReader reader(ProgressBar(), ToolFactory);
  TListMeasuredWind list;
  if (Parse(reader, owner, fileName, list)) {
    TPackageMeasurement& measurement = *PackageFactory.PackageMeasurement;
    // Finalising comes before the grid and the save, which both need the finished records. The
    // records it returns as outside the years go to the reader in time for ReadNote.
    reader.SkipRecordsOutsideYears(
        measurement.SetFinalizeListMeasuredWind(list, DataFactory.InterfaceMap));
    SetGridImportWind(*ToolFactory.FormTools, UICustom, Controls.Grid, list,
                      DataFactory.InterfaceMap.MapListRegions);
    if (!Inputs().PreView) {
      measurement.SaveListWind(list, DataFactory);
      {
        // The inner block releases the lock before the load below, which gets the whole
        // DataFactory and may take its time.
        std::lock_guard shared(DataFactory.SharedStateLock);
        DataFactory.InterfaceCoachBoat.DisplayWindBarbs = true;
      }
      // Gets no list of its own, so it has to follow SaveListWind for the new records to be among
      // those it loads.
      PackageFactory.PackageCoachBoat->LoadListMeasuredWind(DataFactory);
    }
  }
  ShowMessage(reader.ReadNote());
  SetCount(list.size());
  ClrProgressBar(*ToolFactory.FormTools, ProgressBar());
  // Runs for a preview too, and uses the boat index taken at construction.
  PackageFactory.PackageMaps->IntpWind(indexBoat_, DataFactory);
}

TThreadImportWindCsv::TThreadImportWindCsv(TControlRegistry* customUI, bool preView,
                                           TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TThreadImportWind(customUI, kImportMeasuredControls, preView, toolFactory, packageFactory,
                        dataFactory, routingFactory) {}

// Shares its control positions with the CSV job; what sets it apart is Parse below.
TThreadImportWindNMEA::TThreadImportWindNMEA(TControlRegistry* customUI, bool preView,
                                             TToolFactory& toolFactory,
                                             TPackageFactory& packageFactory,
                                             TDataFactory& dataFactory,
                                             TRoutingFactory& routingFactory)
    : TThreadImportWind(customUI, kImportMeasuredControls, preView, toolFactory, packageFactory,
                        dataFactory, routingFactory) {}

// Replaces the CSV parsing inside the shared Import; finalising, showing and saving stay the same
// for both formats.
bool TThreadImportWindNMEA::Parse(TNMEAReader& reader, const std::string& owner,
                                  const std::string& fileName, TListMeasuredWind& list) {
  int64_t line = kFirstNMEALine;
  return reader.ParseWindNMEA(owner, fileName, line, list);
}

// Has control positions of its own, unlike the CSV and NMEA jobs.
TThreadImportWindExpedition::TThreadImportWindExpedition(TControlRegistry* customUI, bool preView,
                                                         TToolFactory& toolFactory,
                                                         TPackageFactory& packageFactory,
                                                         TDataFactory& dataFactory,
                                                         TRoutingFactory& routingFactory)
    : TThreadImportWind(customUI, kImportWindExpeditionControls, preView, toolFactory,
                        packageFactory, dataFactory, routingFactory) {}

// The file comes from the folder chosen in the dialog instead of the fixed wind folder. Without a
// folder the exception leaves Import before anything is parsed, but after the count and grid have
// been cleared.
std::string TThreadImportWindExpedition::WindFileName() const {
  if (Inputs().Folder.empty()) throw EImportRefused(ImportMessage::NoFolder);
  return ImportFileNameInFolder(Inputs().Folder);
}
