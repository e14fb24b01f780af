#include "exchange/CTThreadImportWind.h"

#include <mutex>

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
constexpr int64_t kFirstNMEALine = 0;
}  // namespace

TThreadImportWind::TThreadImportWind(const TObjectList* customUI,
                                     const TImportControls& controls, bool preView,
                                     TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                     TDataFactory& dataFactory)
    : TImportJob(customUI, controls, preView, toolFactory, packageFactory, dataFactory),
      indexBoat_(dataFactory.IndexBoat) {}

std::string TThreadImportWind::WindFileName() const { return ImportFileName(ImportFolder::Wind); }

bool TThreadImportWind::Parse(TNMEAReader& reader, const std::string& owner,
                              const std::string& fileName, TListMeasuredWind& list) {
  int64_t line = kFirstCsvLine;
  return reader.ParseWindCsv(owner, fileName, line, list);
}

void TThreadImportWind::Import() {
  ClearCount();
  GridHeaderOnly();
  const std::string& owner = CheckedOwner();
  const std::string fileName = WindFileName();
  TNMEAReader reader(ProgressBar(), ToolFactory);
  TListMeasuredWind list;
  if (Parse(reader, owner, fileName, list)) {
    TPackageMeasurement& measurement = *PackageFactory.PackageMeasurement;
    measurement.SetFinalizeListMeasuredWind(list, DataFactory.InterfaceMap);
    ToolFactory.FormTools->SetGridImportWind(UICustom, Controls.Grid, list,
                                             DataFactory.InterfaceMap.MapListRegions);
    if (!Inputs().PreView) {
      measurement.SaveListWind(list, DataFactory);
      {
        std::lock_guard shared(DataFactory.SharedStateLock);
        DataFactory.InterfaceCoachBoat.DisplayWindBarbs = true;
      }
      PackageFactory.PackageCoachBoat->LoadListMeasuredWind(DataFactory);
    }
  }
  ShowMessage(reader.GetNMEAMessage());
  SetCount(list.size());
  ToolFactory.FormTools->ClrProgressBar(ProgressBar());
  PackageFactory.PackageMaps->IntpWind(indexBoat_, DataFactory);
}

TThreadImportWindCsv::TThreadImportWindCsv(const TObjectList* customUI, bool preView,
                                           TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory)
    : TThreadImportWind(customUI, kImportMeasuredControls, preView, toolFactory, packageFactory,
                        dataFactory) {}

TThreadImportWindNMEA::TThreadImportWindNMEA(const TObjectList* customUI, bool preView,
                                             TToolFactory& toolFactory,
                                             TPackageFactory& packageFactory,
                                             TDataFactory& dataFactory)
    : TThreadImportWind(customUI, kImportMeasuredControls, preView, toolFactory, packageFactory,
                        dataFactory) {}

bool TThreadImportWindNMEA::Parse(TNMEAReader& reader, const std::string& owner,
                                  const std::string& fileName, TListMeasuredWind& list) {
  int64_t line = kFirstNMEALine;
  return reader.ParseWindNMEA(owner, fileName, line, list);
}

TThreadImportWindExpedition::TThreadImportWindExpedition(const TObjectList* customUI,
                                                         bool preView, TToolFactory& toolFactory,
                                                         TPackageFactory& packageFactory,
                                                         TDataFactory& dataFactory)
    : TThreadImportWind(customUI, kImportWindExpeditionControls, preView, toolFactory,
                        packageFactory, dataFactory) {}

std::string TThreadImportWindExpedition::WindFileName() const {
  if (Inputs().Folder.empty()) throw EImportRefused(ImportMessage::NoFolder);
  return ImportFileNameInFolder(Inputs().Folder);
}
