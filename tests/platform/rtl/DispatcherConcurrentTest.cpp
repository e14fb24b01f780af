/*
 * Tests a queue of calls that any thread may post to and that the test's main thread runs through
 * ProcessMessages or RunUntil. The queue, the choice of UI thread and the exception handler are
 * reached by static calls, so they outlive a single test; a test that changes one of them sets it
 * back or empties it before it ends. Plain variables written by a worker are read only after join.
 */
#include "platform/rtl/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(DispatcherConcurrent, TheTestsMainThreadIsTheUiThreadAndAWorkerIsNot) {
  EXPECT_TRUE(TDispatcher::IsMainThread());
  // Starts at the opposite of the expected value, so a worker that never assigns it fails the
  // test.
  bool workerIsMain = true;
  std::thread worker([&] { workerIsMain = TDispatcher::IsMainThread(); });
  worker.join();
  EXPECT_FALSE(workerIsMain);
}

TEST(DispatcherConcurrent, SetMainThreadMovesTheUiThread) {
  bool workerIsMain = false;
  bool oldMainIsMain = true;
  std::thread worker([&] {
    TDispatcher::SetMainThread();
    workerIsMain = TDispatcher::IsMainThread();
  });
  worker.join();
  oldMainIsMain = TDispatcher::IsMainThread();
  // The worker took the role and has ended; later tests run on this thread and count on it being
  // the UI thread again.
  TDispatcher::SetMainThread();
  EXPECT_TRUE(workerIsMain);
  EXPECT_FALSE(oldMainIsMain);
  EXPECT_TRUE(TDispatcher::IsMainThread());
}

// A call posted by a running call waits for the next round, so a call that re-posts itself
// cannot keep ProcessMessages from returning.
TEST(DispatcherConcurrent, ARoundRunsOnlyWhatWasPostedBeforeIt) {
  std::vector<std::string> ran;
  TDispatcher::Post([&] {
    ran.push_back("first");
    TDispatcher::Post([&] { ran.push_back("posted by first"); });
  });
  TDispatcher::Post([&] { ran.push_back("second"); });
  // Two calls wait here, so the round runs both. The call posted meanwhile makes the second round
  // give true; the third finds the queue empty and gives false.
  EXPECT_TRUE(TDispatcher::ProcessMessages());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(TDispatcher::ProcessMessages());
  EXPECT_EQ(ran.back(), "posted by first");
  EXPECT_FALSE(TDispatcher::ProcessMessages());
}

TEST(DispatcherConcurrent, RemovePostedDropsOnlyTheOwnersCalls) {
  int owner = 0;
  std::vector<int> ran;
  std::thread worker([&] {
    // The call without an owner stands between two owned ones, so the removal has to go past its
    // first match and keep what lies between.
    TDispatcher::Post([&] { ran.push_back(1); }, &owner);
    TDispatcher::Post([&] { ran.push_back(2); });
    TDispatcher::Post([&] { ran.push_back(3); }, &owner);
  });
  worker.join();
  TDispatcher::RemovePosted(&owner);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(ran, (std::vector<int>{2}));
}

TEST(DispatcherConcurrent, AnExceptionOfAPostedCallGoesToTheHandlerAndTheQueueGoesOn) {
  std::vector<std::string> handled;
  TDispatcher::SetExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      handled.push_back(e.Message());
    }
  });
  bool laterRan = false;
  std::thread worker([&] {
    // Posted ahead of the call that sets laterRan, so that flag shows the same round went on after
    // the throw.
    TDispatcher::Post([] { throw EListError("List index out of bounds (7)"); });
    TDispatcher::Post([&] { laterRan = true; });
  });
  worker.join();
  EXPECT_NO_THROW(TDispatcher::ProcessMessages());
  // The handler refers to the local vector handled, so it must be gone before this test returns.
  TDispatcher::SetExceptionHandler(nullptr);
  EXPECT_EQ(handled, (std::vector<std::string>{"List index out of bounds (7)"}));
  EXPECT_TRUE(laterRan);
}

TEST(DispatcherConcurrent, RunUntilEndsWhenAWorkerMakesTheConditionTrue) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // Set before Wake: a loop woken first could test the condition while it is still false and go
    // back to waiting.
    done = true;
    TDispatcher::Wake();
  });
  EXPECT_TRUE(TDispatcher::RunUntil([&] { return done.load(); }, 20000));
  worker.join();
}

// The time-out is on the clock in force: the test moves a virtual clock on until it passes.
TEST(DispatcherConcurrent, RunUntilGivesFalseOnceItsTimeOutHasPassed) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  std::atomic<bool> returned{false};
  std::thread mover([&] {
    while (!returned) {
      clock.Advance(1);
      std::this_thread::yield();
    }
  });
  const bool done = TDispatcher::RunUntil([] { return false; }, 500);
  // Ends the mover's loop; without this store before it, join would wait forever.
  returned = true;
  mover.join();
  EXPECT_FALSE(done);
  EXPECT_GE(clock.TickMs(), 500);
}

}  // namespace
