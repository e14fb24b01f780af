/*
 * Reads a current file by the layout the user has set and lists its measurements. Preview and
 * import share one Import method and differ in the preView flag and in the virtual Store, which is
 * empty for the preview. The constructor copies the layout and display settings; Import then
 * checks the layout, reads the file, assigns regions, fills the grid and calls Store. An
 * incomplete layout ends the job with an exception before the file is read.
 */
#include "exchange/CTThreadImportCurrent.h"

#include <algorithm>

#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportCurrentSteps.h"
#include "measurements/CTImportCurrentReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"

namespace {

// The ten order entries (separator, time base, eight columns) and the eight format entries.
constexpr size_t kOrderEntries = 10;
// Entries 0 and 1 of the format list are not checked; entries 2 to 9 are the eight formats, at the
// same indexes as the eight columns in the order list.
constexpr size_t kFirstFormatEntry = 2;
// Steps of the progress bar over a file.
constexpr float kProgressSteps = 30;

// Checks the half-open range from first up to, but without, end. A list shorter than end counts as
// incomplete, which also keeps the iterators inside it. For the formats, -1 at index 1 does no
// harm, while -1 at index 2 gives false.
bool IsComplete(const TListInteger& list, size_t first, size_t end) {
  if (list.size() < end) return false;
  return std::all_of(list.begin() + first, list.begin() + end, [](int32_t v) { return v >= 0; });
}

}  // namespace

// The public constructor always makes a preview; the import job reaches the protected one with
// preView false.
TThreadPreviewImportCurrent::TThreadPreviewImportCurrent(TControlRegistry* customUI,
                                                         TToolFactory& toolFactory,
                                                         TPackageFactory& packageFactory,
                                                         TDataFactory& dataFactory,
                                                         TRoutingFactory& routingFactory)
    : TThreadPreviewImportCurrent(customUI, true, toolFactory, packageFactory, dataFactory,
                                  routingFactory) {}

TThreadPreviewImportCurrent::TThreadPreviewImportCurrent(TControlRegistry* customUI, bool preView,
                                                         TToolFactory& toolFactory,
                                                         TPackageFactory& packageFactory,
                                                         TDataFactory& dataFactory,
                                                         TRoutingFactory& routingFactory)
    : TImportJob(customUI, kImportCurrentControls, preView, toolFactory, packageFactory,
                 dataFactory, routingFactory),
      indexUnit_(dataFactory.InterfaceSystem.IndexUnit),
      indexDefAngle_(dataFactory.InterfaceSystem.IndexDefAngle) {
  layout_.MeasuredCurrentDataOrder = dataFactory.InterfaceMeasured.MeasuredCurrentDataOrder;
  layout_.MeasuredCurrentDataFormat = dataFactory.InterfaceMeasured.MeasuredCurrentDataFormat;
}

void TThreadPreviewImportCurrent::Import() {
  TFormTools& formTools = *ToolFactory.FormTools;
  // An import leaves the old count standing until SetCount replaces it.
  if (Inputs().PreView) ClearCount();
  if (!IsComplete(layout_.MeasuredCurrentDataOrder, 0, kOrderEntries) ||
      !IsComplete(layout_.MeasuredCurrentDataFormat, kFirstFormatEntry, kOrderEntries)) {
    throw EImportRefused(MessageLayoutIncomplete);
  }
  AddProgressBarMax(formTools, ProgressBar(), kProgressSteps);
  const std::string& owner = CheckedOwner();
  TImportCurrentReader reader(ToolFactory);
  const std::string fileName = ImportFileName(ImportFolder::Current);
  GridHeaderOnly();
  TListMeasured list;
  if (reader.LoadImportCurrentFile(ProgressBar(), owner, fileName, list, layout_)) {
    // The regions are set before the grid and Store get the list, as both work on these same
    // records.
    PackageFactory.PackageMeasurement->DEP_SetRegionsInListMeasured(list, DataFactory.InterfaceMap);
    SetGridAsListMeasuredThreadSafe(formTools, 1, UICustom, Controls.Grid, indexUnit_,
                                    indexDefAngle_, list, DataFactory.InterfaceMap.MapListRegions);
    Store(list);
  }
  // Runs after a failed read too, so the count then shows what the reader left in the list.
  SetCount(list.size());
  if (!Inputs().PreView) RefreshCurrents(PackageFactory, DataFactory);
  ClrProgressBar(formTools, ProgressBar());
  ShowMessage(reader.ReadNote());
}

void TThreadPreviewImportCurrent::Store(TListMeasured& /*list*/) {}

TThreadImportCurrent::TThreadImportCurrent(TControlRegistry* customUI, TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TThreadPreviewImportCurrent(customUI, false, toolFactory, packageFactory, dataFactory,
                                  routingFactory) {}

// Called from Import behind the grid update, so the records already have their regions when they
// are stored.
void TThreadImportCurrent::Store(TListMeasured& list) {
  StoreCurrents(list, PackageFactory, DataFactory);
}
