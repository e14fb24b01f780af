/*
 * Takes current measurements from a CSV log through parsing, finalising, display and, for an
 * import, storing. Each step works on the same list, so their order matters: the grid and the
 * store get the finalised records. The closing steps run whether or not the log could be parsed.
 */
#include "exchange/CTThreadImportCurrentCsv.h"

#include <mutex>

#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportCurrentSteps.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"

TThreadImportCurrentCsv::TThreadImportCurrentCsv(TControlRegistry* customUI, bool preView,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TImportJob(customUI, kImportMeasuredControls, preView, toolFactory, packageFactory,
                 dataFactory, routingFactory) {}

void TThreadImportCurrentCsv::Import() {
  ClearCount();
  GridHeaderOnly();
  const std::string& owner = CheckedOwner();
  const std::string fileName = ImportFileName(ImportFolder::Current);
  TNMEAReader reader(ProgressBar(), ToolFactory);
  TListMeasured list;
  if (reader.ParseCurrentCsv(owner, fileName, list)) {
    // Finalising returns the records that fall outside the years, and the reader is told of them
    // before its note is read below.
    reader.SkipRecordsOutsideYears(
        PackageFactory.PackageMeasurement->SetFinalizeListMeasuredCurrent(
            list, DataFactory.InterfaceMap));
    SetGridImportCurrent(*ToolFactory.FormTools, UICustom, Controls.Grid, list,
                         DataFactory.InterfaceMap.MapListRegions);
    if (!Inputs().PreView) {
      StoreCurrents(list, PackageFactory, DataFactory);
      // Other threads share this flag. The lock is taken after StoreCurrents, so it is not held
      // while the measurements are stored.
      std::lock_guard shared(DataFactory.SharedStateLock);
      DataFactory.InterfaceCoachBoat.DisplayCurrentVektors = true;
    }
  }
  ShowMessage(reader.ReadNote());
  SetCount(list.size());
  // Not tied to PreView: the currents are refreshed after a preview as well.
  RefreshCurrents(PackageFactory, DataFactory);
  ClrProgressBar(*ToolFactory.FormTools, ProgressBar());
}
