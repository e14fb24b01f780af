/*
 * Four threads at once draw from the shared random source, and four others write the same target
 * file. The results are checked once the threads are joined.
 */
#include "platform/rtl/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(RandomConcurrent, ThreadsDrawFromOneSourceWithoutRaces) {
  SetRandSeed(9);
  std::vector<std::thread> threads;
  std::vector<int64_t> sums(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &sums] {
      for (int i = 0; i < 10000; ++i) sums[t] += Random(100);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Draws from 0 to 99 average 49.5, so each sum should be about 495000, give or take 50000.
  for (const int64_t sum : sums) EXPECT_NEAR(sum, 10000 * 49.5, 10000 * 5.0);
}

TEST(AtomicFileConcurrent, ParallelWritersToOneTargetLeaveOneWholeVersion) {
  testsupport::TTempDir dir;
  const std::string file = dir.File("shared.txt");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &file] {
      for (int i = 0; i < 20; ++i) SaveBytes(file, std::string(1000, static_cast<char>('a' + t)));
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string bytes = LoadBytes(file);
  ASSERT_EQ(bytes.size(), 1000u);
  // Whichever writer came last, one letter fills the file; mixed letters would mean a torn write.
  EXPECT_EQ(bytes, std::string(1000, bytes[0]));
  EXPECT_EQ(GetFiles(dir.Path().string()).size(), 1u);
}

}  // namespace
