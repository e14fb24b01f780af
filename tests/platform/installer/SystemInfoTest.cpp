/*
 * Checks the answers of SystemGestalt for memory and system version, with and without the global
 * overrides that the tests set and put back.
 */
#include "platform/installer/SystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace ifw;

// MemTotal of /proc/meminfo in kilobytes.
int64_t MemTotalKB() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  int64_t kilobytes = 0;
  // MemTotal heads the file, so the first pass finds it and the unit after the number is not read.
  while (in >> key >> kilobytes)
    if (key == "MemTotal:") return kilobytes;
  return 0;
}

TEST(SystemInfo, MemoryComesFromTheSystemUnlessSet) {
  const auto ramm = SystemGestalt("ramm");
  ASSERT_TRUE(ramm);
  // The answer is in megabytes; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(*ramm, MemTotalKB() / 1024, 1);
  SetPhysicalMemoryOverrideMB(999);
  EXPECT_EQ(SystemGestalt("ramm"), 999);
  SetPhysicalMemoryOverrideMB(std::nullopt);
  EXPECT_EQ(SystemGestalt("ramm"), ramm);
}

TEST(SystemInfo, VersionSelectorsAnswerTheCompatibilityVersion) {
  EXPECT_EQ(SystemGestalt("sys1"), 10);
  EXPECT_EQ(SystemGestalt("sys2"), 15);
  SetCompatibilityVersion(std::pair<int32_t, int32_t>{10, 8});
  EXPECT_EQ(SystemGestalt("sys2"), 8);
  SetCompatibilityVersion(std::nullopt);
  // With no version set, the selectors give no value rather than zero.
  EXPECT_FALSE(SystemGestalt("sys1"));
  EXPECT_FALSE(SystemGestalt("sys2"));
  // Puts back the 10.15 that the first lines of this test expect.
  SetCompatibilityVersion(std::pair<int32_t, int32_t>{10, 15});
  EXPECT_FALSE(SystemGestalt("cpuf"));
}

}  // namespace
