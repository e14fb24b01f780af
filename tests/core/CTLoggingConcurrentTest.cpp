#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/CTLogging.h"
#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"

namespace {

// Measure points may come from any thread; every one of them must reach "Logging.txt".
TEST(CTLoggingConcurrent, MeasurePointsFromSeveralThreadsAllArrive) {
  testsupport::TTempDir documents;
  testsupport::TScopedEnv documentsFolder("XDG_DOCUMENTS_DIR", documents.Path().string());
  constexpr int kThreads = 4, kPointsPerThread = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      TLogging log;  // each thread uses its own log, as every owner does
      for (int i = 0; i < kPointsPerThread; ++i) log.SetMeasurePoint(t * 100 + i, "point");
    });
  }
  for (auto& thread : threads) thread.join();
  TStringList lines;
  lines.LoadFromFile(TLogging::LogFolder() + "Logging.txt");
  ASSERT_EQ(lines.Count(), kThreads * kPointsPerThread);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPointsPerThread; ++i) {
      EXPECT_GE(lines.IndexOf(std::to_string(t * 100 + i) + " - point"), 0);
    }
  }
}

}  // namespace
