#include "routing/CTPackageFactory.h"

#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTPackageStripCharts.h"
#include "measurements/CTPackageTracks.h"
#include "routing/CTPackagePolars.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "sources/CTPackageTime.h"
#include "sources/CTPackageWind.h"

TPackageFactory::TPackageFactory(TToolFactory& toolFactory, TDataFactory& dataFactory) {
  PackageWind = std::make_unique<TPackageWind>(&toolFactory);
  PackageCurrent = std::make_unique<TPackageCurrent>(&toolFactory);
  PackageCourse = std::make_unique<TPackageCourse>(toolFactory);
  PackageTime = std::make_unique<TPackageTime>(toolFactory);
  PackageTides = std::make_unique<TPackageTides>(toolFactory);
  PackageMeasurement = std::make_unique<TPackageMeasurement>(toolFactory);
  PackageMaps = std::make_unique<TPackageMaps>(toolFactory, dataFactory, *PackageTides);
  PackagePolars = std::make_unique<TPackagePolars>(&toolFactory);
  PackageTracks = std::make_unique<TPackageTracks>(toolFactory);
  PackageCoachBoat = std::make_unique<TPackageCoachBoat>(toolFactory);
  PackageStripCharts = std::make_unique<TPackageStripCharts>(toolFactory);
}

TPackageFactory::~TPackageFactory() {
  PackageWind.reset();
  PackageCurrent.reset();
  PackageCourse.reset();
  PackageTime.reset();
  PackageTides.reset();
  PackageMeasurement.reset();
  PackageMaps.reset();
  PackagePolars.reset();
  PackageTracks.reset();
  PackageCoachBoat.reset();
  PackageStripCharts.reset();
}
