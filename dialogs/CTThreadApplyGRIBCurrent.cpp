/*
 * Supplies the steps that differ for a current in the GRIB apply job, whose order and refusals
 * belong to the base class. The numeric choice is taken once at construction, so a later click in
 * the dialog cannot change a running job.
 */
#include "dialogs/CTThreadApplyGRIBCurrent.h"

#include "data/CTCube2D.h"
#include "dialogs/CTGRIBSource.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

TThreadApplyGRIBCurrent::TThreadApplyGRIBCurrent(std::string fileName, bool linkDateTime,
                                                 bool numeric, TControlRegistry* uiCustom,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TThreadApplyGRIB(GRIBCurrentSource, std::move(fileName), linkDateTime, uiCustom, toolFactory,
                       packageFactory, dataFactory, routingFactory),
      Numeric(numeric) {}

// Set ahead of the read, so the flag is already in place when the file's values arrive.
void TThreadApplyGRIBCurrent::BeforeRead(TCube2D& data) { data.SetNumericData(Numeric); }

bool TThreadApplyGRIBCurrent::BuildCube(TProgressBar* progress) {
  PackageFactory.PackageMaps->BuildGRIBCurrentCube(progress, Boat, DataFactory);
  return true;
}

// Without a GRIB current the boat has none: nothing is rebuilt.
void TThreadApplyGRIBCurrent::SetSource(bool applied) {
  // Only the source index changes here, unlike the wind job, whose fallback has a cube of its own
  // to rebuild.
  SetIndexCurrent(applied ? TCurrentSource::GRIB : TCurrentSource::None);
}
