#pragma once
// Tasks on a pool of threads sized to the processor cores.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

/// Raised by TTask::CheckCanceled in a task whose Cancel was called; ends the task as Canceled.
class EOperationCancelled : public Exception {
  using Exception::Exception;
};

/// Where a task is in its life.
enum class TTaskStatus {
  Created,
  WaitingToRun,
  Running,
  Completed,
  WaitingForChildren,
  Canceled,
  Exception
};

class TTask;
/// A reference to a task; tasks live while someone refers to them (the pool does while it runs
/// one).
using ITask = std::shared_ptr<TTask>;

/// A procedure that runs once on the task pool.
class TTask : public std::enable_shared_from_this<TTask> {
 public:
  /// A task of proc, not started.
  static ITask Create(TProc proc);
  /// A task of proc, started.
  static ITask Run(TProc proc);
  /// Waits until every task of tasks (nullptr entries are skipped) has ended, at most timeoutMs
  /// of the clock in force (INFINITE: no limit). A task that failed or was cancelled counts as
  /// ended; its exception is not raised here but kept (FatalException). Gives whether all ended.
  static bool WaitForAll(const std::vector<ITask>& tasks, int64_t timeoutMs = INFINITE);
  /// The task running on the calling thread, or nullptr.
  static ITask CurrentTask();
  /// CheckCanceled of the task running on the calling thread; nothing on a thread that runs no
  /// task (the UI thread, a TThread). Work that a task or a job may run calls it between its
  /// steps, files or records: a cancelled task stops there, a job goes on to its end.
  static void CheckCurrentCanceled();
  /// Shutdown: cancels every task of the pool (those that have not started never run; running
  /// ones see the request) and waits for the running ones, at most timeoutMs of the clock in
  /// force (on the UI thread it keeps running hand-overs). Gives whether none runs any more. The
  /// pool stays usable.
  static bool CancelAndWaitAll(int64_t timeoutMs);
  /// Whether the pool holds a started task that has not ended (queued or running). Any thread.
  static bool AnyActive();

  /// Queues the task on the pool (once; later calls do nothing). Gives the task.
  ITask Start();
  /// Waits until the task has ended, at most timeoutMs of the clock in force (INFINITE: no
  /// limit); on the UI thread it keeps running hand-overs. Gives whether it ended. A failed or
  /// cancelled task has ended; nothing is raised.
  bool Wait(int64_t timeoutMs = INFINITE);
  /// Asks the task to stop: a task not running yet never runs; a running one sees the request
  /// through CheckCanceled (or Status) and decides itself when to stop.
  void Cancel();
  /// Raises EOperationCancelled when Cancel was called; the task's procedure calls it.
  void CheckCanceled() const;
  /// Canceled as soon as Cancel was called on a task that had not ended.
  TTaskStatus Status() const;
  /// The exception that ended the procedure (other than EOperationCancelled), or nullptr.
  std::exception_ptr FatalException() const;

  /// Whether the procedure has ended or will never run.
  bool HasEnded() const;

 private:
  friend class TTaskPool;
  explicit TTask(TProc proc) : proc_(std::move(proc)) {}
  // Runs the procedure on a pool thread unless the task was cancelled first.
  void Execute();
  bool WaitUntil(int64_t deadlineTick);
  void End(TTaskStatus status, std::exception_ptr error);

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  TProc proc_;
  TTaskStatus status_ = TTaskStatus::Created;
  bool cancelRequested_ = false;
  bool hasEnded_ = false;  // the procedure has ended or will never run
  std::exception_ptr fatalException_;
};
