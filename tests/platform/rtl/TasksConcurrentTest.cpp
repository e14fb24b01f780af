/*
 * Runs tasks on the real thread pool and checks how they end, wait, cancel and shut down. The
 * test's own thread plays the UI thread, which waits for tasks and runs what they hand over to it.
 * Gates and atomic flags bring the tasks to a known point before a check, so the tests do not
 * depend on sleeping for a guessed time. Most waits are bounded by SafetyMs, which turns a hang
 * into a failure. Tasks capture locals by reference, so each test must see them ended before it
 * returns.
 */
#include "platform/rtl/Tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

// An exception_ptr can only be read by throwing it again. The pointer must not be null, and an
// exception not derived from std::exception passes through to the caller.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A gate that tasks wait at until the test opens it.
class TGate {
 public:
  // The gate stays open once opened, so tasks that arrive later pass without waiting.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    // The condition is checked under the lock, so neither a spurious wake-up nor an Open that came
    // first can mislead a waiter.
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

TEST(TasksConcurrent, WaitForAllCountsFailedAndCancelledTasksAsEndedAndRaisesNothing) {
  ITask fine = TTask::Run([] {});
  ITask failing = TTask::Run([] { throw EInOutError("Coachboats.txt: cannot read"); });
  // Created but not started, so Cancel meets a task that has never run.
  ITask cancelled = TTask::Create([] {});
  cancelled->Cancel();
  bool allEnded = false;
  // The null entry must be skipped; it neither crashes the wait nor keeps it from succeeding.
  EXPECT_NO_THROW(allEnded = TTask::WaitForAll({fine, failing, nullptr, cancelled}, SafetyMs));
  EXPECT_TRUE(allEnded);
  EXPECT_EQ(fine->Status(), TTaskStatus::Completed);
  EXPECT_EQ(failing->Status(), TTaskStatus::Exception);
  EXPECT_EQ(cancelled->Status(), TTaskStatus::Canceled);
  ASSERT_NE(failing->FatalException(), nullptr);
  EXPECT_EQ(MessageOf(failing->FatalException()), "Coachboats.txt: cannot read");
  EXPECT_EQ(fine->FatalException(), nullptr);
  // Waiting on the failed task alone raises nothing either; the error is kept in FatalException.
  EXPECT_NO_THROW(EXPECT_TRUE(failing->Wait(SafetyMs)));
}

struct TWaitCase {
  const char* Waiter;
  bool OnUiThread;
};

class TaskWaitTimeOut : public testing::TestWithParam<TWaitCase> {};

// The time-out runs on the clock in force: the wait ends once the test has moved it 3000 ms on.
TEST_P(TaskWaitTimeOut, EndsWithFalseOnceTheClockPassesTheTimeOut) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  TGate gate;
  // The gate is closed, so the task cannot end before the wait times out.
  ITask blocked = TTask::Run([&] { gate.Pass(); });
  std::atomic<bool> returned{false};
  // Starts as true, so that a false can only have come from Wait.
  bool ended = true;
  const auto wait = [&] {
    ended = blocked->Wait(3000);
    returned = true;
  };
  std::thread waiter;
  if (GetParam().OnUiThread) {
    // Wait blocks this thread, so a helper has to move the clock; in the other branch the roles
    // are swapped.
    waiter = std::thread([&] {
      while (!returned) {
        clock.Advance(1);
        std::this_thread::yield();
      }
    });
    wait();
  } else {
    waiter = std::thread(wait);
    while (!returned) {
      clock.Advance(1);
      std::this_thread::yield();
    }
  }
  waiter.join();
  EXPECT_FALSE(ended);
  EXPECT_GE(clock.TickMs(), 3000);
  // The time-out ends only the wait, and the task itself goes on.
  EXPECT_FALSE(blocked->HasEnded());
  // The task still uses the local gate, so it has to be let through and finish before the test
  // returns.
  gate.Open();
  EXPECT_TRUE(blocked->Wait());
  EXPECT_EQ(blocked->Status(), TTaskStatus::Completed);
}

INSTANTIATE_TEST_SUITE_P(Waiters, TaskWaitTimeOut,
                         testing::Values(TWaitCase{"UiThread", true}, TWaitCase{"Worker", false}),
                         [](const auto& info) { return std::string(info.param.Waiter); });

TEST(TasksConcurrent, ACancelledTaskThatHasNotStartedNeverRuns) {
  std::atomic<bool> ran{false};
  ITask task = TTask::Create([&] { ran = true; });
  task->Cancel();
  // Starting after the cancellation must have no effect.
  task->Start();
  EXPECT_TRUE(task->Wait(SafetyMs));
  EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  EXPECT_TRUE(TTask::CancelAndWaitAll(SafetyMs));
  EXPECT_FALSE(ran);
}

// The running task's own check, which work shared with jobs calls: off a task it never stops.
TEST(TasksConcurrent, ARunningTaskReadsTheCancelFlagAndEndsCancelled) {
  std::atomic<bool> running{false};
  ITask task = TTask::Run([&] {
    running = true;
    for (;;) {
      TTask::CheckCurrentCanceled();
      std::this_thread::yield();
    }
  });
  while (!running) std::this_thread::yield();
  // The flag is set inside the task's body, so the status is sure to be Running by now.
  EXPECT_EQ(task->Status(), TTaskStatus::Running);
  task->Cancel();
  EXPECT_NO_THROW(TTask::CheckCurrentCanceled());  // the UI thread runs no task
  // The status changes as soon as Cancel is called, even if the body has not yet reached its next
  // check.
  EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  EXPECT_TRUE(task->Wait(SafetyMs));
  EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  EXPECT_EQ(task->FatalException(), nullptr);
}

// A task waiting on the UI thread keeps hand-overs running, so a task that synchronizes ends.
TEST(TasksConcurrent, AWaitOnTheUiThreadRunsTheTasksHandOvers) {
  // A plain bool is enough, because the hand-over writes it on the same thread that reads it.
  bool ranOnUi = false;
  ITask task = TTask::Run(
      [&] { TThread::Synchronize(nullptr, [&] { ranOnUi = TDispatcher::IsMainThread(); }); });
  EXPECT_TRUE(task->Wait(SafetyMs));
  EXPECT_TRUE(ranOnUi);
}

// A start-up chain: each task waits for the one before; the last waits for all; one fails.
TEST(TasksConcurrent, AChainOfWaitingTasksRunsInOrderPastAFailure) {
  std::mutex mutex;
  std::vector<int> order;
  const auto record = [&](int slot) {
    std::lock_guard lock(mutex);
    order.push_back(slot);
  };
  std::vector<ITask> tasks(5);
  // Created without starting: the tasks read their neighbours from the vector, so it must be
  // filled before the first one runs.
  tasks[0] = TTask::Create([&] { record(0); });
  for (int slot = 1; slot <= 3; ++slot)
    tasks[slot] = TTask::Create([&, slot] {
      TTask::WaitForAll({tasks[slot - 1]});
      record(slot);
      // Slot 1 is recorded before the throw, and the wait in slot 2 does not raise the error
      // again, so the chain goes on.
      if (slot == 1) throw EFOpenError("Havnholm.map: cannot open");
    });
  tasks[4] = TTask::Create([&] {
    TTask::WaitForAll({tasks[0], tasks[1], tasks[2], tasks[3]});
    record(4);
  });
  for (const ITask& task : tasks) task->Start();
  ASSERT_TRUE(tasks[4]->Wait(SafetyMs));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(tasks[1]->Status(), TTaskStatus::Exception);
  tasks.clear();  // the tasks refer to the vector they live in
}

// Started first, each task waits for the one started after it: the pool must grow past its size.
TEST(TasksConcurrent, TasksWaitingForLaterTasksDoNotStarveThePool) {
  // With 8 hardware threads this makes 18 tasks, more than twice the pool's size. The count may be
  // reported as 0, hence the minimum of 2.
  const int count = 2 * static_cast<int>(std::max(2u, std::thread::hardware_concurrency())) + 2;
  std::vector<ITask> tasks(count);
  std::atomic<int> done{0};
  for (int i = 0; i < count; ++i)
    tasks[i] = TTask::Create([&, i] {
      // The last task waits for nobody, so the chain resolves from the end backwards.
      if (i + 1 < count) tasks[i + 1]->Wait();
      ++done;
    });
  for (const ITask& task : tasks) task->Start();
  EXPECT_TRUE(TTask::WaitForAll(tasks, SafetyMs));
  EXPECT_EQ(done, count);
  tasks.clear();
}

TEST(TasksConcurrent, CurrentTaskIsTheRunningTask) {
  ITask seen;
  ITask task = TTask::Run([&] { seen = TTask::CurrentTask(); });
  ASSERT_TRUE(task->Wait(SafetyMs));
  EXPECT_EQ(seen, task);
  // Off the pool there is no current task, even just after one has finished.
  EXPECT_EQ(TTask::CurrentTask(), nullptr);
}

TEST(TasksConcurrent, ShutdownCancelsWaitingTasksAndWaitsForRunningOnes) {
  TGate gate;
  const int size = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  const int count = size * 3;
  // Sized once at construction, because atomics cannot be moved if the vector grows.
  std::vector<std::atomic<bool>> ran(count);
  std::atomic<int> started{0};
  std::vector<ITask> tasks;
  for (int i = 0; i < count; ++i)
    tasks.push_back(TTask::Run([&, i] {
      ran[i] = true;
      ++started;
      gate.Pass();
    }));
  while (started < size) std::this_thread::yield();  // the pool is busy, the rest wait
  // The gate is opened from another thread, as this one is about to block until the running tasks
  // end.
  std::thread opener([&] { gate.Open(); });
  EXPECT_TRUE(TTask::CancelAndWaitAll(SafetyMs));
  opener.join();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(tasks[i]->HasEnded());
    // The opened gate may let some queued tasks start before they are cancelled, so only those
    // that never ran must be Canceled.
    if (!ran[i]) {
      EXPECT_EQ(tasks[i]->Status(), TTaskStatus::Canceled);
    }
  }
}

TEST(TasksConcurrent, ShutdownAsksRunningTasksToStop) {
  std::atomic<bool> running{false};
  ITask endless = TTask::Run([&] {
    running = true;
    for (;;) {
      // The loop has no other way out: the shutdown has to set the cancel flag, which this check
      // turns into the end of the task.
      TTask::CurrentTask()->CheckCanceled();
      std::this_thread::yield();
    }
  });
  while (!running) std::this_thread::yield();
  EXPECT_TRUE(TTask::CancelAndWaitAll(SafetyMs));
  EXPECT_EQ(endless->Status(), TTaskStatus::Canceled);
}

}  // namespace
