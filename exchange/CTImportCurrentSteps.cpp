/*
 * Carries out the two fixed sequences around a current import: storing the measurements, and
 * refreshing the current fields that are computed from them.
 */
#include "exchange/CTImportCurrentSteps.h"

#include "data/CTDataFactory.h"
#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

void StoreCurrents(TListMeasured& list, TPackageFactory& packageFactory,
                   TDataFactory& dataFactory) {
  TPackageMeasurement& measurement = *packageFactory.PackageMeasurement;
  // Must precede the save, which is given this same list: times set later would not reach the
  // region files.
  measurement.SetTimeToHWInListMeasured(list, dataFactory);
  measurement.SaveListCurrentInRegionFiles(
      list, dataFactory.InterfaceMeasured.MeasuredCurrentChanged, dataFactory);
  ShellSteps().LoadListMeasuredCurrent(packageFactory, dataFactory);
}

void RefreshCurrents(TPackageFactory& packageFactory, TDataFactory& dataFactory) {
  ShellSteps().SetFilterCurrent(packageFactory, dataFactory);
  packageFactory.PackageMaps->IntpAllSimulatorCurrent(dataFactory);
}
