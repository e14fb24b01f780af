// Debug output from a worker reaches the memo on the UI thread, the clearing included.
#include "data/CTToolFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/fmx/Memo.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/data/CTTestDocuments.h"

namespace {

TEST(CTToolFactoryConcurrent, AWorkersDebugLinesAndClearingRunOnTheUIThread) {
  const datatest::TTestDocuments documents;  // set before the worker starts, kept until joined
  TMemo memo;
  TToolFactory factory(&memo, nullptr);
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    std::atomic<bool> done{false};
    std::thread worker([&] {
      factory.DebugTask("from the worker");
      if (clear) factory.DebugClear();
      done.store(true);
      TDispatcher::Wake();
    });
    TDispatcher::RunUntil([&] { return done.load(); });
    worker.join();
    EXPECT_EQ(memo.Lines().Count(), clear ? 0 : 1);
    EXPECT_EQ(memo.LastChangeThread(), std::this_thread::get_id());
  }
}

}  // namespace
