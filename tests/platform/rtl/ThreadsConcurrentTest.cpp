/*
 * The tests play worker threads against the UI thread, which is the thread that runs the test
 * body. Workers hand calls over with Synchronize, which waits for the call, or Queue, which does
 * not. A call handed over from a worker runs while the UI thread pumps, be it in PumpUntil,
 * ProcessMessages, WaitFor, TerminateAndWaitAll or a wait for a lock. The lambdas write their
 * findings into locals of the test by reference, so a worker must have ended before those locals
 * go. Atomics carry what another thread reads while both run; plain variables rely on a hand-over,
 * a lock or a join for their order.
 */
#include "platform/rtl/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

// A worker whose Execute is given by the test.
class TLambdaThread : public TThread {
 public:
  explicit TLambdaThread(std::function<void(TLambdaThread&)> work, bool freeOnTerminate = false)
      : work_(std::move(work)) {
    // Set before Start can be called. With true the object frees itself after its end, so the
    // creator must not rely on the pointer once the thread runs.
    SetFreeOnTerminate(freeOnTerminate);
  }

 protected:
  // The lambda gets its own thread object as an argument, so it can call Synchronize, Queue or
  // Terminated without a variable that names the worker.
  void Execute() override { work_(*this); }

 private:
  std::function<void(TLambdaThread&)> work_;
};

// SafetyMs bounds the wait: a worker that hangs makes this return false and fails the assertion
// instead of blocking the whole run.
bool PumpUntil(const std::function<bool()>& done) { return TDispatcher::RunUntil(done, SafetyMs); }

TEST(ThreadsConcurrent, SynchronizeRunsTheCallOnTheUiThreadWhileItPumps) {
  std::atomic<bool> ranOnUi{false};
  std::atomic<bool> workerWentOn{false};
  TLambdaThread worker([&](TLambdaThread& self) {
    self.Synchronize([&] { ranOnUi = TDispatcher::IsMainThread(); });
    workerWentOn = ranOnUi.load();  // Synchronize returned only after the call had run
  });
  worker.Start();
  // The worker is blocked in Synchronize until this pump runs its call; a wait here that did not
  // pump would never end.
  ASSERT_TRUE(PumpUntil([&] { return worker.Finished(); }));
  EXPECT_TRUE(ranOnUi);
  EXPECT_TRUE(workerWentOn);
}

TEST(ThreadsConcurrent, SynchronizeOnTheUiThreadRunsAtOnce) {
  bool ran = false;
  // The caller already is the UI thread, so the call must run before Synchronize returns; nobody
  // else would pump for it.
  TThread::Synchronize(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(TDispatcher::ProcessMessages());  // nothing was left in the queue
}

TEST(ThreadsConcurrent, NestedHandOversRunInsideTheOuterCall) {
  std::vector<std::string> steps;  // written on the UI thread only
  std::atomic<bool> secondPosted{false};
  // Declared ahead of the first worker, whose lambda starts this one and waits for it, and thus
  // also destroyed after it.
  TLambdaThread second([&](TLambdaThread& self) {
    secondPosted = true;
    self.Synchronize([&] { steps.push_back("second worker"); });
  });
  TLambdaThread first([&](TLambdaThread& self) {
    self.Synchronize([&] {
      steps.push_back("outer begins");
      TThread::Synchronize(nullptr, [&] { steps.push_back("inner inline"); });
      second.Start();
      // Waiting inside a handed-over call still runs the other worker's hand-over.
      second.WaitFor();
      steps.push_back("outer ends");
    });
  });
  first.Start();
  ASSERT_TRUE(PumpUntil([&] { return first.Finished() && second.Finished(); }));
  // The second worker's step stands before "outer ends" because WaitFor pumps inside the outer
  // call. The inner call comes ahead of it because it runs in place and never enters the queue.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer begins", "inner inline", "second worker",
                                             "outer ends"}));
}

TEST(ThreadsConcurrent, AnExceptionOfTheCallIsRaisedAgainInTheWorker) {
  std::string caught;
  TLambdaThread worker([&](TLambdaThread& self) {
    try {
      // Thrown on the UI thread but caught in the worker: Synchronize carries the exception across
      // and raises it where the call was handed over.
      self.Synchronize([] { throw EConvertError("'x' is not a valid integer value"); });
    } catch (const EConvertError& e) {
      caught = e.Message();
    }
  });
  worker.Start();
  ASSERT_TRUE(PumpUntil([&] { return worker.Finished(); }));
  worker.WaitFor();
  EXPECT_EQ(caught, "'x' is not a valid integer value");
  // Execute caught the exception itself, so none is left over for the thread object to keep.
  EXPECT_EQ(worker.FatalException(), nullptr);
}

TEST(ThreadsConcurrent, AnExceptionOfAnInlineCallReachesTheUiCaller) {
  EXPECT_THROW(TThread::Synchronize(nullptr, [] { throw ERangeError("index 5 out of 0..3"); }),
               ERangeError);
}

TEST(ThreadsConcurrent, CallsQueuedByAWorkerRunInPostingOrder) {
  std::vector<int> order;  // written on the UI thread only
  std::atomic<bool> queuedAll{false};
  TLambdaThread worker([&](TLambdaThread& self) {
    // The index is captured by value because the call runs after the loop has moved on; with a
    // reference the calls would read a changed or dead variable.
    for (int i = 0; i < 100; ++i) TThread::Queue(nullptr, [&order, i] { order.push_back(i); });
    // The member form must join the same queue as the static one: 100 has to arrive after 0 to 99,
    // which gives 101 entries.
    self.Queue([&order] { order.push_back(100); });
    queuedAll = true;
  });
  worker.Start();
  worker.WaitFor();  // pumps, so some calls may already have run
  ASSERT_TRUE(queuedAll);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 101; }));
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(order[i], i);
}

// The worker must post all of its calls while the UI thread does not pump at all.
TEST(ThreadsConcurrent, QueueDoesNotWaitForTheUiThread) {
  std::atomic<int> ran{0};
  std::atomic<bool> queuedAll{false};
  // A plain std::thread, because its join does not pump, whereas WaitFor on the UI thread does and
  // would let queued calls run early.
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i) TThread::Queue(nullptr, [&] { ++ran; });
    queuedAll = true;
  });
  worker.join();
  EXPECT_TRUE(queuedAll);
  EXPECT_EQ(ran, 0);
  ASSERT_TRUE(PumpUntil([&] { return ran == 10; }));
}

TEST(ThreadsConcurrent, QueuedCallsOfADeletedThreadAreDropped) {
  std::atomic<int> ran{0};
  // Queued through the thread object, which ties the call to that object; this tie lets its
  // deletion drop the call.
  auto worker =
      std::make_unique<TLambdaThread>([&](TLambdaThread& self) { self.Queue([&] { ++ran; }); });
  worker->Start();
  std::atomic<bool> ended{false};
  std::thread waiter([&] {  // waits without pumping, so the queued call stays queued
    worker->WaitFor();
    ended = true;
  });
  waiter.join();
  ASSERT_TRUE(ended);
  // Deleting the object comes before the pump. In the other order the queued call would run and
  // the count would be 1.
  worker.reset();
  TDispatcher::ProcessMessages();
  EXPECT_EQ(ran, 0);
}

struct TTerminateCase {
  bool Throws;
  bool FreeOnTerminate;
};

class OnTerminateTest : public testing::TestWithParam<TTerminateCase> {};

TEST_P(OnTerminateTest, RunsOnTheUiThreadAfterExecute) {
  const TTerminateCase c = GetParam();
  std::atomic<bool> executed{false};
  // Plain variables suffice for the three findings: the handler writes them on the UI thread,
  // which also reads them after the pump.
  bool terminatedOnUi = false;
  bool endedBeforeFinish = false;
  bool sawException = false;
  std::atomic<bool> terminated{false};
  auto* worker = new TLambdaThread(
      [&](TLambdaThread&) {
        executed = true;
        if (c.Throws) throw EInOutError("disk full");
      },
      c.FreeOnTerminate);
  // Assigned before Start, so that even a worker that ends at once finds its handler.
  worker->OnTerminate = [&](TObject* sender) {
    auto* thread = dynamic_cast<TLambdaThread*>(sender);
    terminatedOnUi = TDispatcher::IsMainThread() && thread != nullptr;
    // The handler runs between the two states: Execute is over, by return or by exception, yet
    // Finished still reads false.
    endedBeforeFinish = thread && !thread->Finished() && executed;
    sawException = thread && thread->FatalException() != nullptr;
    terminated = true;
  };
  worker->Start();
  // Waits for the handler's own flag and not for Finished, since a worker that frees itself may be
  // gone by the next check.
  ASSERT_TRUE(PumpUntil([&] { return terminated.load(); }));
  EXPECT_TRUE(terminatedOnUi);
  EXPECT_TRUE(endedBeforeFinish);
  EXPECT_EQ(sawException, c.Throws);
  if (c.FreeOnTerminate) {
    ASSERT_TRUE(TThread::TerminateAndWaitAll(SafetyMs));  // it freed itself
    return;
  }
  worker->WaitFor();
  // An exception that left Execute stays readable after the thread has ended, until the object is
  // deleted.
  EXPECT_EQ(worker->FatalException() != nullptr, c.Throws);
  delete worker;
}

INSTANTIATE_TEST_SUITE_P(Cases, OnTerminateTest,
                         testing::Values(TTerminateCase{true, false}, TTerminateCase{true, true},
                                         TTerminateCase{false, false},
                                         TTerminateCase{false, true}));

TEST(ThreadsConcurrent, CurrentThreadIsTheRunningThreadObject) {
  std::atomic<TThread*> seen{nullptr};
  TLambdaThread worker([&](TLambdaThread&) { seen = TThread::CurrentThread(); });
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(seen.load(), &worker);
  // The UI thread has a thread object too, though no test creates one for it.
  TThread* ui = TThread::CurrentThread();
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui, &worker);
  EXPECT_FALSE(ui->Terminated());
}

TEST(ThreadsConcurrent, TerminateSetsTheFlagThatExecuteReads) {
  std::atomic<bool> running{false};
  TLambdaThread worker([&](TLambdaThread& self) {
    running = true;
    while (!self.Terminated()) std::this_thread::yield();
  });
  worker.Start();
  while (!running) std::this_thread::yield();
  // Sent only after the loop is known to run, so the worker has to notice a change of the flag
  // made from another thread.
  worker.Terminate();
  worker.WaitFor();
  EXPECT_TRUE(worker.Terminated());
}

TEST(ThreadsConcurrent, ShutdownJoinsAThreadThatWaitsForTheUi) {
  std::atomic<bool> aboutToSynchronize{false};
  std::atomic<bool> callRan{false};
  std::atomic<bool> sawTerminated{false};
  // Create also starts the thread, as no Start follows. Nobody keeps the pointer, hence the true
  // that makes the object free itself.
  TThread::Create<TLambdaThread>(
      [&](TLambdaThread& self) {
        aboutToSynchronize = true;
        self.Synchronize([&] { callRan = true; });
        sawTerminated = self.Terminated();
      },
      true);
  while (!aboutToSynchronize) std::this_thread::yield();
  // Nothing has pumped so far, so the worker cannot get past Synchronize before this call. It must
  // set the flag before it pumps, or the worker could go on and read false.
  EXPECT_TRUE(TThread::TerminateAndWaitAll(SafetyMs));
  EXPECT_TRUE(callRan);
  EXPECT_TRUE(sawTerminated);
}

// The shared-state lock: a worker that holds it lends it to the UI thread during Synchronize.
TEST(ThreadsConcurrent, TheLockLentDuringSynchronizeLetsTheUiReadAndKeepsOthersOut) {
  TSharedStateLock lock;
  int guarded = 0;  // the shared state
  int readOnUi = -1;
  bool freeWhileLent = true;
  std::atomic<bool> secondTrying{false};
  std::atomic<bool> secondGotIt{false};
  TLambdaThread second([&](TLambdaThread&) {
    secondTrying = true;
    // Blocks until the first worker leaves Execute; lending the lock to the UI thread must not let
    // this worker in.
    std::lock_guard hold(lock);
    secondGotIt = true;
    guarded += 1;
  });
  TLambdaThread first([&](TLambdaThread& self) {
    std::lock_guard hold(lock);
    guarded = 41;
    second.Start();
    while (!secondTrying) std::this_thread::yield();
    self.Synchronize([&] {
      std::lock_guard uiHold(lock);  // the UI thread may take the lent lock
      readOnUi = guarded;
      // The probe needs a thread of its own, since the UI thread holds the lock at this point. The
      // result starts as true, so a probe that never ran would fail the test.
      std::thread probe([&] { freeWhileLent = lock.TryEnter(); });
      probe.join();
    });
    // Read while this worker has its lock back and still holds it, so the second one cannot have
    // slipped in during the loan or on its return.
    EXPECT_FALSE(secondGotIt);
  });
  first.Start();
  ASSERT_TRUE(PumpUntil([&] { return first.Finished() && second.Finished(); }));
  EXPECT_EQ(readOnUi, 41);
  EXPECT_FALSE(freeWhileLent);
  EXPECT_TRUE(secondGotIt);
  std::lock_guard hold(lock);
  // 41 from the first worker plus 1 from the second, which got the lock after it.
  EXPECT_EQ(guarded, 42);
}

// The UI thread takes a lent lock in one handed-over call and pumps there until the lender's own
// call has run: the lender gets the lock back only once the UI thread has let it go.
TEST(ThreadsConcurrent, ALenderWaitsUntilTheUiThreadHasLetGoOfItsLock) {
  TSharedStateLock lock;
  int guarded = 0;
  std::atomic<bool> otherCallRunning{false};
  std::atomic<bool> lenderCallRan{false};
  std::atomic<bool> lenderWentOn{false};
  bool lenderWentOnBeforeRelease = true;
  std::atomic<bool> lenderHolds{false};
  TLambdaThread other([&](TLambdaThread& self) {
    while (!lenderHolds) std::this_thread::yield();
    self.Synchronize([&] {
      otherCallRunning = true;
      while (!lock.TryEnter()) std::this_thread::yield();  // succeeds once the lock is lent
      guarded += 10;
      // A nested pump: it runs the lender's call inside this one, while the UI thread holds the
      // lent lock. The lender's call then takes the same lock a second time on the same thread.
      PumpUntil([&] { return lenderCallRan.load(); });
      // Sampled before Release. The lender's call is done by now, so what still holds the lender
      // back is the lock alone.
      lenderWentOnBeforeRelease = lenderWentOn;
      lock.Release();
    });
  });
  TLambdaThread lender([&](TLambdaThread& self) {
    std::lock_guard hold(lock);
    guarded = 1;
    // Tells the other worker that the lock is taken. Without this order its call could win
    // TryEnter on a free lock, and nothing would be lent.
    lenderHolds = true;
    while (!otherCallRunning) std::this_thread::yield();
    self.Synchronize([&] {
      std::lock_guard uiHold(lock);
      guarded += 100;
      lenderCallRan = true;
    });
    lenderWentOn = true;
    guarded += 1000;
  });
  other.Start();
  lender.Start();
  ASSERT_TRUE(PumpUntil([&] { return other.Finished() && lender.Finished(); }));
  EXPECT_FALSE(lenderWentOnBeforeRelease);
  std::lock_guard hold(lock);
  // 1 from the lender, 10 from the other worker's call, 100 from the lender's call and 1000 after
  // the lender went on: 1111 shows that no step was lost.
  EXPECT_EQ(guarded, 1111);
}

// The UI thread waits for a lock a worker holds while the worker hands a call over: no deadlock.
TEST(ThreadsConcurrent, TheUiThreadPumpsWhileItWaitsForALock) {
  TCriticalSection lock;
  std::atomic<bool> holding{false};
  std::atomic<bool> callRan{false};
  TLambdaThread worker([&](TLambdaThread& self) {
    std::lock_guard hold(lock);
    holding = true;
    self.Synchronize([&] { callRan = true; });
  });
  worker.Start();
  while (!holding) std::this_thread::yield();
  // The worker releases the lock only after its Synchronize has returned, so Acquire has to pump
  // while it waits. By the time it succeeds the call has run.
  lock.Acquire();
  EXPECT_TRUE(callRan);
  lock.Release();
  worker.WaitFor();
}

TEST(ThreadsConcurrent, ACriticalSectionKeepsCountsOfOneThreadAndExcludesOthers) {
  TCriticalSection lock;
  lock.Enter();
  lock.Enter();
  // Two entries less one leave keep the count at 1, so the lock still belongs to this thread and
  // the other's TryEnter fails. The Leave after that check brings it to 0.
  lock.Leave();
  bool otherGotIt = true;
  std::thread other([&] { otherGotIt = lock.TryEnter(); });
  other.join();
  EXPECT_FALSE(otherGotIt);
  lock.Leave();
  std::thread later([&] {
    otherGotIt = lock.TryEnter();
    // Left by the thread that entered, since ownership goes by thread.
    if (otherGotIt) lock.Leave();
  });
  later.join();
  EXPECT_TRUE(otherGotIt);
}

TEST(ThreadsConcurrent, ManyWorkersSynchronizeWithoutLosingACall) {
  constexpr int kWorkers = 8;
  constexpr int kCallsEach = 200;
  int count = 0;  // changed on the UI thread only
  std::vector<std::unique_ptr<TLambdaThread>> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.push_back(std::make_unique<TLambdaThread>([&](TLambdaThread& self) {
      for (int i = 0; i < kCallsEach; ++i) self.Synchronize([&] { ++count; });
    }));
  for (auto& w : workers) w->Start();
  // Pumps until all workers have ended. Their loops do not look at Terminated, so each still makes
  // its 200 calls, 8 * 200 = 1600 in all.
  ASSERT_TRUE(TThread::TerminateAndWaitAll(SafetyMs));
  EXPECT_EQ(count, kWorkers * kCallsEach);
}

// An end handler that raises does not keep the thread from ending; the error reaches the
// application's handler on the UI thread.
TEST(ThreadsConcurrent, AnExceptionOfOnTerminateGoesToTheExceptionHandler) {
  std::vector<std::string> handled;  // written on the UI thread only
  TDispatcher::SetExceptionHandler([&](std::exception_ptr error) {
    try {
      // An exception_ptr can be looked into only by throwing it again and catching it.
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      handled.push_back(e.Message() + (TDispatcher::IsMainThread() ? " on the UI thread" : ""));
    }
  });
  TLambdaThread worker([](TLambdaThread&) {});
  worker.OnTerminate = [](TObject*) { throw EInvalidCast("Invalid class typecast"); };
  worker.Start();
  // Pumps, so the end handler runs and raises on the UI thread within this wait.
  worker.WaitFor();
  // The handler refers to a local of this test and must be taken out before that goes out of
  // scope.
  TDispatcher::SetExceptionHandler(nullptr);
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(handled, (std::vector<std::string>{"Invalid class typecast on the UI thread"}));
}

}  // namespace
