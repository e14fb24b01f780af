#include "platform/rtl/Tasks.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/rtl/Dispatcher.h"

namespace {

thread_local TTask* currentTask = nullptr;
thread_local bool onPoolThread = false;

// Milliseconds left until deadlineTick of the clock in force (INFINITE stays INFINITE).
int64_t RemainingMs(int64_t deadlineTick) {
  if (deadlineTick == INFINITE) return INFINITE;
  return std::max<int64_t>(deadlineTick - Clock().TickMs(), 0);
}

}  // namespace

/// The threads that run started tasks, as many as there are cores. A pool thread that waits for
/// another task lends its place: the pool may start one more thread meanwhile, so that a chain of
/// tasks waiting for each other cannot starve the pool.
class TTaskPool {
 public:
  static TTaskPool& Instance() {
    static auto* pool = new TTaskPool;  // never destroyed: its threads run until the process ends
    return *pool;
  }

  void Submit(ITask task) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    GrowIfStarved();
    work_.notify_one();
  }

  bool AnyActive() {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || !running_.empty();
  }

  void BeginBlocking() {
    std::lock_guard lock(mutex_);
    ++blocked_;
    GrowIfStarved();
  }

  void EndBlocking() {
    std::lock_guard lock(mutex_);
    --blocked_;
  }

  bool CancelAndWaitAll(int64_t timeoutMs) {
    std::vector<ITask> cancelled;
    {
      std::lock_guard lock(mutex_);
      cancelled.assign(std::make_move_iterator(queue_.begin()),
                       std::make_move_iterator(queue_.end()));
      queue_.clear();
      for (TTask* task : running_) cancelled.push_back(task->shared_from_this());
    }
    for (const ITask& task : cancelled) task->Cancel();
    cancelled.clear();
    const auto idle = [this] {
      std::lock_guard lock(mutex_);
      return running_.empty();
    };
    if (TDispatcher::IsMainThread()) return TDispatcher::RunUntil(idle, timeoutMs);
    std::unique_lock lock(mutex_);
    return WaitUntilTick(lock, changed_, DeadlineTick(timeoutMs),
                         [this] { return running_.empty(); });
  }

 private:
  TTaskPool() : size_(std::max(2, static_cast<int>(std::thread::hardware_concurrency()))) {}

  // Called with mutex_ held.
  void GrowIfStarved() {
    if (queue_.empty() || idle_ > 0 || workers_ >= size_ + blocked_) return;
    ++workers_;
    std::thread([this] { WorkerLoop(); }).detach();
  }

  void WorkerLoop() {
    onPoolThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      work_.wait(lock, [this] { return !queue_.empty(); });
      --idle_;
      ITask task = std::move(queue_.front());
      queue_.pop_front();
      TTask* const running = task.get();
      running_.push_back(running);
      lock.unlock();
      task->Execute();  // frees the procedure and its captures before the task counts as ended
      lock.lock();
      std::erase(running_, running);  // before the reference goes: CancelAndWaitAll reads it
      changed_.notify_all();
      lock.unlock();
      task.reset();
      TDispatcher::Wake();  // the UI thread may wait in CancelAndWaitAll
      lock.lock();
    }
  }

  const int size_;
  std::mutex mutex_;
  std::condition_variable work_;  // a task was queued
  std::condition_variable changed_;  // a task ended
  std::deque<ITask> queue_;
  int workers_ = 0;
  int idle_ = 0;
  std::vector<TTask*> running_;  // kept alive by the pool threads that run them
  int blocked_ = 0;
};

namespace {

// A pool thread that blocks in a wait lets the pool start another thread meanwhile.
class TPoolBlockingScope {
 public:
  TPoolBlockingScope() : active_(onPoolThread) {
    if (active_) TTaskPool::Instance().BeginBlocking();
  }
  ~TPoolBlockingScope() {
    if (active_) TTaskPool::Instance().EndBlocking();
  }
  TPoolBlockingScope(const TPoolBlockingScope&) = delete;
  TPoolBlockingScope& operator=(const TPoolBlockingScope&) = delete;

 private:
  const bool active_;
};

}  // namespace

ITask TTask::Create(TProc proc) { return ITask(new TTask(std::move(proc))); }

ITask TTask::Run(TProc proc) { return Create(std::move(proc))->Start(); }

bool TTask::AnyActive() { return TTaskPool::Instance().AnyActive(); }

bool TTask::WaitForAll(const std::vector<ITask>& tasks, int64_t timeoutMs) {
  const int64_t deadlineTick = DeadlineTick(timeoutMs);
  for (const ITask& task : tasks)
    if (task && !task->WaitUntil(deadlineTick)) return false;
  return true;
}

ITask TTask::CurrentTask() { return currentTask ? currentTask->shared_from_this() : nullptr; }

void TTask::CheckCurrentCanceled() {
  if (currentTask != nullptr) currentTask->CheckCanceled();
}

bool TTask::CancelAndWaitAll(int64_t timeoutMs) {
  return TTaskPool::Instance().CancelAndWaitAll(timeoutMs);
}

ITask TTask::Start() {
  {
    std::lock_guard lock(mutex_);
    if (status_ != TTaskStatus::Created || cancelRequested_) return shared_from_this();
    status_ = TTaskStatus::WaitingToRun;
  }
  TTaskPool::Instance().Submit(shared_from_this());
  return shared_from_this();
}

bool TTask::Wait(int64_t timeoutMs) { return WaitUntil(DeadlineTick(timeoutMs)); }

bool TTask::WaitUntil(int64_t deadlineTick) {
  if (TDispatcher::IsMainThread())
    return TDispatcher::RunUntil([this] { return HasEnded(); }, RemainingMs(deadlineTick));
  TPoolBlockingScope blocking;
  std::unique_lock lock(mutex_);
  return WaitUntilTick(lock, ended_, deadlineTick, [this] { return hasEnded_; });
}

void TTask::Cancel() {
  TProc dropped;  // freed outside the lock: its captures may be anything
  {
    std::lock_guard lock(mutex_);
    if (hasEnded_) return;
    cancelRequested_ = true;
    if (status_ == TTaskStatus::Running) return;
    status_ = TTaskStatus::Canceled;
    hasEnded_ = true;
    dropped = std::move(proc_);
    ended_.notify_all();
  }
  TDispatcher::Wake();
}

void TTask::CheckCanceled() const {
  std::lock_guard lock(mutex_);
  if (cancelRequested_) throw EOperationCancelled("Operation cancelled");
}

TTaskStatus TTask::Status() const {
  std::lock_guard lock(mutex_);
  if (!hasEnded_ && cancelRequested_) return TTaskStatus::Canceled;
  return status_;
}

std::exception_ptr TTask::FatalException() const {
  std::lock_guard lock(mutex_);
  return fatalException_;
}

bool TTask::HasEnded() const {
  std::lock_guard lock(mutex_);
  return hasEnded_;
}

void TTask::Execute() {
  TProc proc;
  {
    std::lock_guard lock(mutex_);
    if (hasEnded_) return;
    status_ = TTaskStatus::Running;
    proc = std::move(proc_);
  }
  TTaskStatus outcome = TTaskStatus::Completed;
  std::exception_ptr error;
  currentTask = this;
  try {
    proc();
  } catch (const EOperationCancelled&) {
    outcome = TTaskStatus::Canceled;
  } catch (...) {
    outcome = TTaskStatus::Exception;
    error = std::current_exception();
  }
  currentTask = nullptr;
  proc = nullptr;  // its captures go before anyone learns that the task has ended
  // Moved, not copied: a reference this thread dropped after the task counts as ended could be
  // the exception's last, and its destruction would race with a reader's use of it.
  End(outcome, std::move(error));
}

void TTask::End(TTaskStatus status, std::exception_ptr error) {
  {
    std::lock_guard lock(mutex_);
    status_ = status == TTaskStatus::Completed && cancelRequested_ ? TTaskStatus::Canceled : status;
    fatalException_ = std::move(error);
    hasEnded_ = true;
    ended_.notify_all();
  }
  TDispatcher::Wake();
}
