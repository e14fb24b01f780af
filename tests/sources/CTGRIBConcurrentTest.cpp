// A GRIB read hands its cube over whole: a thread that reads the field container while files
// are read into it meets the old or the new content, never a half-read field. A read decodes
// its fields on the task pool and may itself run there: reads on every pool thread at once
// finish, each with the fields of a read on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/rtl/Tasks.h"

#include "tests/sources/CTGRIBTestRig.h"
#include "tests/support/TestLoad.h"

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

TEST(CTGRIBConcurrent, ReadsOnEveryPoolThreadAtOnceFinishAlike) {
  TGRIBRig rig;
  const std::string path = FixtureGRIB("uv_times");
  TCube2D alone;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, path, alone, 1));
  // More reads than pool threads: every thread runs a read that waits for its decoding.
  const size_t reads = 3 * std::max(2u, std::thread::hardware_concurrency());
  std::vector<std::unique_ptr<TToolFactory>> tools;
  std::vector<std::unique_ptr<TGRIB>> gribs;
  std::vector<TCube2D> cubes(reads);
  std::vector<char> read(reads, 0);
  for (size_t i = 0; i < reads; ++i) {
    tools.push_back(std::make_unique<TToolFactory>(nullptr, nullptr));
    gribs.push_back(std::make_unique<TGRIB>(tools.back().get()));
  }
  std::vector<ITask> tasks;
  for (size_t i = 0; i < reads; ++i) {
    tasks.push_back(
        TTask::Run([&, i] { read[i] = gribs[i]->ReadGRIBFile(nullptr, path, cubes[i], 1); }));
  }
  ASSERT_TRUE(TTask::WaitForAll(tasks, testsupport::LoadScaledMs(120000)))
      << "a read waits for decoding that never runs";
  for (size_t i = 0; i < reads; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(read[i]);
    ASSERT_EQ(cubes[i].GetFieldCount(0), alone.GetFieldCount(0));
    for (int32_t f = 0; f < alone.GetFieldCount(0); ++f) {
      const TField got = cubes[i].GetField(0, f), want = alone.GetField(0, f);
      EXPECT_EQ(got.ListValueC, want.ListValueC);
      EXPECT_EQ(got.ListValueP, want.ListValueP);
    }
  }
}
