// The package factory: every package made once, the chart package sharing the tide package, and
// a release in creation order that frees the tides before the chart that refers to them (run
// under the address sanitizer, a destructor that still used them would be caught).
#include "routing/CTPackageFactory.h"

#include <gtest/gtest.h>

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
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
#include "tests/data/CTTestDocuments.h"

namespace {

struct PackageFactoryTest : ::testing::Test {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
};

TEST_F(PackageFactoryTest, CreatesEveryPackageAndTheChartSharesTheTides) {
  TPackageFactory factory(Tools, Data);
  EXPECT_NE(factory.PackageWind, nullptr);
  EXPECT_NE(factory.PackageCurrent, nullptr);
  EXPECT_NE(factory.PackageCourse, nullptr);
  EXPECT_NE(factory.PackageTime, nullptr);
  EXPECT_NE(factory.PackageMeasurement, nullptr);
  EXPECT_NE(factory.PackagePolars, nullptr);
  EXPECT_NE(factory.PackageTracks, nullptr);
  EXPECT_NE(factory.PackageCoachBoat, nullptr);
  EXPECT_NE(factory.PackageStripCharts, nullptr);
  ASSERT_NE(factory.PackageTides, nullptr);
  ASSERT_NE(factory.PackageMaps, nullptr);
  EXPECT_EQ(&factory.PackageMaps->PackageTides, factory.PackageTides.get());
}

// The settings' budget in megabytes reaches both GRIB readers in bytes; 0 or less leaves theirs.
TEST_F(PackageFactoryTest, TheGRIBReadersTakeTheMemoryBudgetOfTheSettings) {
  struct TCase {
    int32_t BudgetMB;
    uint64_t BudgetBytes;
  };
  const TCase cases[] = {{0, TGRIBReader::DefaultMemoryBudgetBytes()},
                         {-3, TGRIBReader::DefaultMemoryBudgetBytes()},
                         {1, 1048576},
                         {512, 536870912},
                         {2147483647, 2251799812636672}};  // (2^31 - 1) x 2^20
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.BudgetMB);
    Data.InterfaceSystem.GRIBMemoryBudgetMB = c.BudgetMB;
    TPackageFactory factory(Tools, Data);
    EXPECT_EQ(factory.PackageWind->GRIB->MemoryBudgetBytes, c.BudgetBytes);
    EXPECT_EQ(factory.PackageCurrent->GRIB->MemoryBudgetBytes, c.BudgetBytes);
  }
}

TEST_F(PackageFactoryTest, ReleasesInCreationOrderWithoutTouchingFreedPackages) {
  auto factory = std::make_unique<TPackageFactory>(Tools, Data);
  factory->PackageMaps->LoadMapFromFile(Data);  // no chart named: reads settings, loads nothing
  EXPECT_NO_THROW(factory.reset());
}

}  // namespace
