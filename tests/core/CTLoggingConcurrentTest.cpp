#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/CTLogging.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/support/TestSupport.h"

namespace {

// Measure points may come from any thread; the UI thread writes each of them to "Logging.txt".
TEST(CTLoggingConcurrent, MeasurePointsFromSeveralThreadsAllArrive) {
  testsupport::TTempDir documents;
  testsupport::TScopedEnv documentsFolder("XDG_DOCUMENTS_DIR", documents.Path().string());
  constexpr int kThreads = 4, kPointsPerThread = 25;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &finished] {
      TLogging log;  // each thread uses its own log, as every owner does
      for (int i = 0; i < kPointsPerThread; ++i) log.SetMeasurePoint(t * 100 + i, "point");
      finished.fetch_add(1);
      TDispatcher::Wake();
    });
  }
  TLogging uiLog;
  uiLog.SetMeasurePoint(999, "ui");  // on the UI thread it runs at once
  ASSERT_TRUE(TDispatcher::RunUntil([&finished] { return finished.load() == kThreads; }));
  for (auto& thread : threads) thread.join();
  TStringList lines;
  lines.LoadFromFile(TLogging::LogFolder() + "Logging.txt");
  ASSERT_EQ(lines.Count(), kThreads * kPointsPerThread + 1);
  EXPECT_GE(lines.IndexOf("999 - ui"), 0);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPointsPerThread; ++i) {
      EXPECT_GE(lines.IndexOf(std::to_string(t * 100 + i) + " - point"), 0);
    }
  }
}

}  // namespace
