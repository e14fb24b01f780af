// The main window's GRIB readers take the memory budget of the settings file found at start: its
// "GRIB" section in megabytes, the readers' own budget (half the physical memory) without one.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageWind.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

TEST(CFormGybelineGRIBBudget, TheReadersTakeTheBudgetOfTheSettingsFoundAtStart) {
  struct TCase {
    const char* Why;
    std::optional<std::string> Settings;  // "GybelineDefault.ini"; none: no file
    uint64_t BudgetBytes;
  };
  const uint64_t own = TGRIBReader::DefaultMemoryBudgetBytes();
  const TCase cases[] = {
      {"no settings file", std::nullopt, own},
      {"an older file", std::string("[COMMON]\nABC\n"), own},
      {"7 megabytes", std::string("[COMMON]\nABC\n[GRIB]\n7\n"), 7340032},  // 7 x 2^20
      {"garbage", std::string("[GRIB]\nlots\n"), own},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TModalScript::Clear();
    datatest::TTestDocuments documents;
    if (c.Settings) {
      ForceDirectories(documents.Root());
      testsupport::WriteAll(documents.Root() + "GybelineDefault.ini", *c.Settings);
    }
    TForm_Gybeline form;
    form.AfterConstruction();
    ASSERT_NE(form.PackageFactory, nullptr);
    EXPECT_EQ(form.PackageFactory->PackageWind->GRIB->MemoryBudgetBytes, c.BudgetBytes);
    EXPECT_EQ(form.PackageFactory->PackageCurrent->GRIB->MemoryBudgetBytes, c.BudgetBytes);
    TModalScript::Clear();
  }
}
