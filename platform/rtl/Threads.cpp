#include "platform/rtl/Threads.h"

#include <algorithm>
#include <cassert>
#include <list>
#include <memory>
#include <vector>

#include "platform/rtl/Dispatcher.h"

namespace {

// A started thread until its last step; Object is nullptr once a self-freeing thread is freed.
struct TLiveThread {
  uint64_t Id;
  TThread* Object;
};

struct TRegistry {
  std::mutex Mutex;
  std::condition_variable Changed;  // a thread finished
  std::list<TLiveThread> Threads;
  uint64_t NextId = 1;
};

// Never destroyed: a thread may still end while statics are torn down.
TRegistry& Registry() {
  static auto* registry = new TRegistry;
  return *registry;
}

TLiveThread& EntryOf(TRegistry& registry, uint64_t id) {
  auto entry = std::find_if(registry.Threads.begin(), registry.Threads.end(),
                            [id](const TLiveThread& t) { return t.Id == id; });
  assert(entry != registry.Threads.end() && "a running thread keeps its entry");
  return *entry;
}

bool NoLiveThreads() {
  TRegistry& registry = Registry();
  std::lock_guard lock(registry.Mutex);
  return registry.Threads.empty();
}

// A handed-over call and its outcome, shared by the waiting worker and the UI thread.
struct TSyncCall {
  std::mutex Mutex;
  std::condition_variable Ended;
  bool Done = false;
  std::exception_ptr Error;
};

// Stands for a thread that was not started as a TThread.
class TExternalThread final : public TThread {
 protected:
  void Execute() override {}
};

thread_local TThread* currentThread = nullptr;
// The shared-state locks the calling thread holds, lent to the UI thread during Synchronize.
thread_local std::vector<TCriticalSection*> heldLendableLocks;

}  // namespace

TThread::TThread() = default;

TThread::~TThread() {
  if (entryId_ != 0 && !finished_.load()) {
    Terminate();
    WaitFor();
  }
  RemoveQueuedEvents(this);
}

void TThread::Start() {
  assert(entryId_ == 0 && "a thread starts once");
  TRegistry& registry = Registry();
  {
    std::lock_guard lock(registry.Mutex);
    entryId_ = registry.NextId++;
    registry.Threads.push_back({entryId_, this});
  }
  // Detached: the registry, not the handle, tells when the thread has ended.
  try {
    std::thread(&TThread::Run, this, entryId_).detach();
  } catch (...) {  // no thread could be made: shutdown must not wait for this one
    std::lock_guard lock(registry.Mutex);
    registry.Threads.remove_if([this](const TLiveThread& t) { return t.Id == entryId_; });
    entryId_ = 0;
    throw;
  }
}

void TThread::RunExecute() {
  try {
    Execute();
  } catch (...) {
    fatalException_ = std::current_exception();
  }
}

void TThread::Run(TThread* thread, uint64_t entryId) {
  currentThread = thread;
  thread->RunExecute();
  thread->DoTerminate();
  currentThread = nullptr;
  TRegistry& registry = Registry();
  const bool freeOnTerminate = thread->FreeOnTerminate();
  if (freeOnTerminate) {
    {
      std::lock_guard lock(registry.Mutex);
      EntryOf(registry, entryId).Object = nullptr;
    }
    thread->finished_.store(true);
    delete thread;
  }
  {
    std::lock_guard lock(registry.Mutex);
    // After this an owner may delete the thread: nothing below touches it.
    if (!freeOnTerminate) thread->finished_.store(true);
    registry.Threads.remove_if([entryId](const TLiveThread& t) { return t.Id == entryId; });
    registry.Changed.notify_all();
  }
  TDispatcher::Wake();
}

bool TThread::AnyLive() { return !NoLiveThreads(); }

void TThread::DoTerminate() {
  if (!OnTerminate) return;
  Synchronize(this, [this] {
    try {
      OnTerminate(this);
    } catch (...) {
      TDispatcher::HandleException(std::current_exception());
    }
  });
}

void TThread::WaitFor() {
  assert(!FreeOnTerminate() && "a thread that frees itself cannot be waited for");
  assert(currentThread != this && "a thread cannot wait for itself");
  if (entryId_ == 0) return;
  if (TDispatcher::IsMainThread()) {
    TDispatcher::RunUntil([this] { return finished_.load(); });
    return;
  }
  TRegistry& registry = Registry();
  std::unique_lock lock(registry.Mutex);
  registry.Changed.wait(lock, [this] { return finished_.load(); });
}

void TThread::Synchronize(TThread*, const TProc& call) {
  if (TDispatcher::IsMainThread()) {
    call();
    return;
  }
  // Lent before the call is posted: the UI thread may run it at once.
  const std::vector<TCriticalSection*> lent = heldLendableLocks;
  for (TCriticalSection* lock : lent) lock->LendToMainThread();
  // The worker owns the record and waits for it: the UI thread must not be the one that frees
  // the exception it holds, so the posted call only points at it.
  TSyncCall sync;
  TDispatcher::Post([&sync, &call] {
    try {
      call();
    } catch (...) {
      sync.Error = std::current_exception();
    }
    std::lock_guard lock(sync.Mutex);
    sync.Done = true;
    sync.Ended.notify_all();  // under the lock: the worker may free the record right after
  });
  {
    std::unique_lock lock(sync.Mutex);
    sync.Ended.wait(lock, [&] { return sync.Done; });
  }
  for (TCriticalSection* lock : lent) lock->TakeBackFromMainThread();
  if (sync.Error) std::rethrow_exception(sync.Error);
}

void TThread::Queue(TThread* thread, TProc call) {
  if (TDispatcher::IsMainThread()) {
    call();
    return;
  }
  TDispatcher::Post(std::move(call), thread);
}

void TThread::RemoveQueuedEvents(TThread* thread) { TDispatcher::RemovePosted(thread); }

TThread* TThread::CurrentThread() {
  if (currentThread) return currentThread;
  thread_local const std::unique_ptr<TThread> external = std::make_unique<TExternalThread>();
  return external.get();
}

bool TThread::TerminateAndWaitAll(int64_t timeoutMs) {
  TRegistry& registry = Registry();
  {
    std::lock_guard lock(registry.Mutex);
    for (TLiveThread& entry : registry.Threads)
      if (entry.Object) entry.Object->Terminate();
  }
  if (TDispatcher::IsMainThread()) return TDispatcher::RunUntil(NoLiveThreads, timeoutMs);
  std::unique_lock lock(registry.Mutex);
  return WaitUntilTick(lock, registry.Changed, DeadlineTick(timeoutMs),
                       [&] { return registry.Threads.empty(); });
}

TCriticalSection::~TCriticalSection() {
  assert(owner_ == std::thread::id() && "a lock is freed only when nobody holds it");
}

void TCriticalSection::Take(std::thread::id me) {
  owner_ = me;
  depth_ = 1;
  if (lendable_) heldLendableLocks.push_back(this);
}

bool TCriticalSection::TryTake(std::thread::id me) {
  if (owner_ == std::thread::id()) {
    Take(me);
    return true;
  }
  if (owner_ != me) return false;
  ++depth_;
  return true;
}

void TCriticalSection::Acquire() {
  const std::thread::id me = std::this_thread::get_id();
  const bool onMainThread = TDispatcher::IsMainThread();
  std::unique_lock lock(mutex_);
  if (lent_ && onMainThread) {
    ++mainDepthWhileLent_;
    return;
  }
  if (TryTake(me)) return;
  if (!onMainThread) {
    released_.wait(lock, [&] { return TryTake(me); });
    return;
  }
  // The holder may be waiting in Synchronize for this very thread: keep running hand-overs.
  mainThreadWaits_ = true;
  lock.unlock();
  TDispatcher::RunUntil([&] {
    std::lock_guard relock(mutex_);
    if (!TryTake(me)) return false;
    mainThreadWaits_ = false;
    return true;
  });
}

bool TCriticalSection::TryEnter() {
  std::lock_guard lock(mutex_);
  if (lent_ && TDispatcher::IsMainThread()) {
    ++mainDepthWhileLent_;
    return true;
  }
  return TryTake(std::this_thread::get_id());
}

void TCriticalSection::Release() {
  std::unique_lock lock(mutex_);
  if (lent_ && TDispatcher::IsMainThread()) {
    assert(mainDepthWhileLent_ > 0 && "released as often as acquired");
    if (--mainDepthWhileLent_ == 0) released_.notify_all();  // the lender may wait to take it back
    return;
  }
  assert(owner_ == std::this_thread::get_id() && depth_ > 0 &&
         "released by the thread that holds it");
  if (--depth_ > 0) return;
  owner_ = std::thread::id();
  if (lendable_) std::erase(heldLendableLocks, this);
  const bool wakeMainThread = mainThreadWaits_;
  lock.unlock();
  released_.notify_all();
  if (wakeMainThread) TDispatcher::Wake();
}

void TCriticalSection::LendToMainThread() {
  std::lock_guard lock(mutex_);
  assert(owner_ == std::this_thread::get_id() && "only the holder lends the lock");
  lent_ = true;
  mainDepthWhileLent_ = 0;
}

// The UI thread may have taken the lent lock in another handed-over call that is still running
// (it pumps inside that call): the lender gets it back only when the UI thread has let go.
void TCriticalSection::TakeBackFromMainThread() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return mainDepthWhileLent_ == 0; });
  lent_ = false;
}
