#pragma once
// Worker threads, their hand-over of calls to the UI thread, and the locks they share with it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/rtl/Clock.h"
#include "platform/rtl/System.h"

/// A worker thread: derive, override Execute, and start it with Create (or construct and Start:
/// C++ has no hook that runs after the most derived constructor, which is when the thread must
/// begin). The registry of live threads lets shutdown end them all (TerminateAndWaitAll).
class TThread : public TObject {
 public:
  TThread();
  /// Deleting a running thread sets Terminated and waits for it to end (pumping hand-overs on
  /// the UI thread). Its Execute must not need the members of the derived class any more by
  /// then, so an owner stops a running thread (Terminate, WaitFor) before deleting it.
  ~TThread() override;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  /// Constructs a TDerived with args and starts it. With FreeOnTerminate set (by the
  /// constructor) the thread frees itself and the result must not be used after the start;
  /// otherwise the caller owns the thread.
  template <class TDerived, class... TArgs>
  static TDerived* Create(TArgs&&... args) {
    // Owned until it runs: a thread that could not be started is freed here, not leaked.
    auto thread = std::make_unique<TDerived>(std::forward<TArgs>(args)...);
    thread->Start();
    return thread.release();
  }
  /// Begins Execute on a new thread; called once.
  void Start();

  /// Whether the thread deletes itself after OnTerminate; set it before Start.
  void SetFreeOnTerminate(bool value) { freeOnTerminate_.store(value); }
  bool FreeOnTerminate() const { return freeOnTerminate_.load(); }
  /// Runs on the UI thread after Execute has returned or raised, with the thread as sender. Set
  /// it before Start.
  TNotifyEvent OnTerminate;

  /// Asks Execute to end: sets Terminated, which Execute reads.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  /// Whether Execute and OnTerminate are over.
  bool Finished() const { return finished_.load(); }
  /// Blocks until the thread has finished (pumping hand-overs on the UI thread). Not for a
  /// thread that frees itself.
  void WaitFor();
  /// The exception that ended Execute, or nullptr; read it in OnTerminate or after WaitFor.
  std::exception_ptr FatalException() const { return fatalException_; }

  /// Runs call on the UI thread and waits for it; on the UI thread it runs at once. An exception
  /// of call is raised again in the caller. While it waits, the caller lends every
  /// TSharedStateLock it holds to the UI thread. thread (may be nullptr) names the caller.
  static void Synchronize(TThread* thread, const TProc& call);
  void Synchronize(const TProc& call) { Synchronize(this, call); }
  /// Posts call to the UI thread and returns; posted calls run in posting order. On the UI thread
  /// it runs at once. A call thread posted that has not run when thread is deleted is dropped.
  static void Queue(TThread* thread, TProc call);
  void Queue(TProc call) { Queue(this, std::move(call)); }
  /// Drops the posted calls of thread that have not run yet.
  static void RemoveQueuedEvents(TThread* thread);

  /// The thread object of the calling thread; threads not started as TThread (the UI thread, task
  /// pool threads) get an object of their own that is never started.
  static TThread* CurrentThread();

  /// Shutdown: sets Terminated on every live thread and waits until all have ended, at most
  /// timeoutMs of the clock in force (pumping hand-overs on the UI thread, so threads waiting in
  /// Synchronize can end). Gives whether all ended.
  static bool TerminateAndWaitAll(int64_t timeoutMs);
  /// Whether any started thread has not ended yet (its OnTerminate included). Any thread.
  static bool AnyLive();

 protected:
  /// The thread's work; runs on the new thread.
  virtual void Execute() = 0;
  /// Runs OnTerminate on the UI thread (an exception there goes to the dispatcher's handler).
  virtual void DoTerminate();

 private:
  static void Run(TThread* thread, uint64_t entryId);
  void RunExecute();

  uint64_t entryId_ = 0;  // its entry in the registry of live threads; 0 before Start
  std::atomic<bool> freeOnTerminate_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::exception_ptr fatalException_;  // written by the thread before OnTerminate runs
};

/// A mutual-exclusion lock that one thread may take several times (each Acquire needs its
/// Release). On the UI thread, waiting for it keeps running hand-overs. std::lock_guard can hold
/// it.
class TCriticalSection : public TObject {
 public:
  TCriticalSection() : TCriticalSection(false) {}
  ~TCriticalSection() override;
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  void Acquire();
  void Release();
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  /// Takes the lock if that needs no wait; gives whether it did.
  bool TryEnter();
  void lock() { Acquire(); }
  void unlock() { Release(); }

 protected:
  explicit TCriticalSection(bool lendable) : lendable_(lendable) {}

 private:
  friend class TThread;
  bool TryTake(std::thread::id me);
  void Take(std::thread::id me);
  void LendToMainThread();
  void TakeBackFromMainThread();

  const bool lendable_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;  // none when free
  int depth_ = 0;  // the owner's Acquire count
  bool lent_ = false;  // the owner waits in Synchronize and lends the lock to the UI thread
  int mainDepthWhileLent_ = 0;
  bool mainThreadWaits_ = false;
};

/// The lock that guards the state shared by the UI thread and the workers. A worker that holds
/// it and calls TThread::Synchronize lends it to the UI thread until the call returns, so the
/// handed-over call may take it too; other workers keep waiting meanwhile.
class TSharedStateLock final : public TCriticalSection {
 public:
  TSharedStateLock() : TCriticalSection(true) {}
};
