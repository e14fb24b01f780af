#include "exchange/CTImportCurrentSteps.h"

#include "data/CTDataFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"

void StoreCurrents(TListMeasured& list, TPackageFactory& packageFactory,
                   TDataFactory& dataFactory) {
  TPackageMeasurement& measurement = *packageFactory.PackageMeasurement;
  measurement.SetTimeToHWInListMeasured(list, dataFactory);
  measurement.SaveListCurrentInRegionFiles(
      list, dataFactory.InterfaceMeasured.MeasuredCurrentChanged, dataFactory);
  packageFactory.PackageCoachBoat->LoadListMeasuredCurrent(dataFactory);
}

void RefreshCurrents(TPackageFactory& packageFactory, TDataFactory& dataFactory) {
  packageFactory.PackageCoachBoat->SetFilterCurrent(dataFactory);
  packageFactory.PackageMaps->IntpAllSimulatorCurrent(dataFactory);
}
