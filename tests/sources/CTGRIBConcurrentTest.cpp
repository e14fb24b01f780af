// A GRIB read hands its cube over whole: a thread that reads the field container while files
// are read into it meets the old or the new content, never a half-read field; the reader's own
// workers for the polar form share nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/sources/CTGRIBTestRig.h"

using namespace gribtest;

TEST(CTGRIBConcurrent, AReaderOfTheCubeNeverMeetsAHalfReadFile) {
  TGRIBRig rig;
  TCube2D cube;
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done.load()) {
      const int32_t fields = cube.GetFieldCount(0);
      EXPECT_TRUE(fields == 0 || fields == 2 || fields == 3) << fields;
      if (fields == 0) continue;
      const TField field = cube.GetField(0, 0);
      EXPECT_EQ(field.ListValueC.size(), field.ListValueP.size());
    }
  });
  for (int round = 0; round < 20; ++round) {
    const bool current = round % 2 == 0;
    ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB(current ? "current_uv" : "uv_times"),
                                      cube, current ? 2 : 1));
  }
  done.store(true);
  watcher.join();
  EXPECT_EQ(cube.GetTimeFieldCount(), 3);
}
