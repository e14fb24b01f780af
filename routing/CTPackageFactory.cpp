/*
 * Builds the data packages one after the other from the shared tool factory and frees them in that
 * same order. The order matters in two places: the maps package takes a reference to the tides
 * package, and the GRIB readers of wind and current get their memory budget as soon as they exist.
 */
#include "routing/CTPackageFactory.h"

#include <cstdint>

#include "data/CTDataFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTPackageStripCharts.h"
#include "measurements/CTPackageTracks.h"
#include "routing/CTPackagePolars.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "sources/CTPackageTime.h"
#include "sources/CTPackageWind.h"

// The settings give the budget in megabytes; 0 keeps the reader's own.
static uint64_t GRIBMemoryBudgetBytes(const TInterfaceSystem& system) {
  // A negative setting counts like 0.
  if (system.GRIBMemoryBudgetMB <= 0) return TGRIBReader::DefaultMemoryBudgetBytes();
  constexpr int kBytesPerMBShift = 20;
  // Widened to 64 bits before the shift: 4096 MB are 4294967296 bytes, one more than 32 bits hold.
  return static_cast<uint64_t>(system.GRIBMemoryBudgetMB) << kBytesPerMBShift;
}

TPackageFactory::TPackageFactory(TToolFactory& toolFactory, TDataFactory& dataFactory) {
  PackageWind = std::make_unique<TPackageWind>(&toolFactory);
  PackageCurrent = std::make_unique<TPackageCurrent>(&toolFactory);
  // Set before any worker can read with them, so the readers never see it change.
  const uint64_t budgetBytes = GRIBMemoryBudgetBytes(dataFactory.InterfaceSystem);
  PackageWind->GRIB->MemoryBudgetBytes = budgetBytes;
  PackageCurrent->GRIB->MemoryBudgetBytes = budgetBytes;
  PackageCourse = std::make_unique<TPackageCourse>(toolFactory);
  PackageTime = std::make_unique<TPackageTime>(toolFactory);
  PackageTides = std::make_unique<TPackageTides>(toolFactory);
  PackageMeasurement = std::make_unique<TPackageMeasurement>(toolFactory);
  // Dereferences PackageTides, which therefore has to be set by now.
  PackageMaps = std::make_unique<TPackageMaps>(toolFactory, dataFactory, *PackageTides);
  PackagePolars = std::make_unique<TPackagePolars>(&toolFactory);
  PackageTracks = std::make_unique<TPackageTracks>(toolFactory);
  PackageCoachBoat = std::make_unique<TPackageCoachBoat>(toolFactory);
  PackageStripCharts = std::make_unique<TPackageStripCharts>(toolFactory);
}

TPackageFactory::~TPackageFactory() {
  // Without these resets the fields would be freed in reverse order of declaration, coach boat
  // first and maps last.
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
