#pragma once
// The UI thread's event loop. Workers hand calls over to it (TThread::Synchronize, TThread::Queue)
// and timers fire from it. Every wait on the UI thread goes through RunUntil, which keeps running
// hand-overs, so a worker blocked in Synchronize can never deadlock the UI thread.
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/rtl/Clock.h"
#include "platform/rtl/System.h"

/// The dispatcher of the one UI thread of the process (all members are static).
class TDispatcher {
 public:
  /// Makes the calling thread the UI thread. Without a call, the process's main thread is the UI
  /// thread, which is what the programs and the tests want; a program calls this only when its
  /// loop runs elsewhere.
  static void SetMainThread();
  /// Whether the calling thread is the UI thread.
  static bool IsMainThread();

  /// Appends call to the hand-over queue; the UI thread runs it, in posting order, from its loop.
  /// owner (may be nullptr) tags the call for RemovePosted. Any thread may post.
  static void Post(TProc call, const void* owner = nullptr);
  /// Whether a posted call waits to run. Any thread.
  static bool HasPosted();
  /// Drops every posted call that owner posted and that has not started yet.
  static void RemovePosted(const void* owner);

  /// UI thread only: runs the calls posted before this call, then fires each timer that is due
  /// on the clock in force. An exception of a posted call or a timer goes to the exception
  /// handler. Gives whether anything ran.
  static bool ProcessMessages();
  /// UI thread only: runs hand-overs and timers, waiting for new ones in between, until done()
  /// gives true or timeoutMs of the clock in force have passed (INFINITE: no time-out). Gives the
  /// last answer of done(). Whatever makes done() true from another thread calls Wake().
  static bool RunUntil(const std::function<bool()>& done, int64_t timeoutMs = INFINITE);
  /// Makes a waiting RunUntil test its done() again. Any thread may call it.
  static void Wake();

  /// Calls onDue on the UI thread from the loop once the clock in force reaches dueTick, and then
  /// every intervalMs (> 0) after that; periods that the loop missed are dropped, not caught up,
  /// and later periods keep their phase.
  /// key names the schedule: scheduling a key again replaces its entry. Any thread may call it.
  static void ScheduleTimer(const void* key, int64_t dueTick, int64_t intervalMs, TProc onDue);
  /// Removes key's entry; a call of it that runs already goes on. Any thread may call it.
  static void UnscheduleTimer(const void* key);
  /// Removes key's entry and, called on another thread while key fires, waits until that call
  /// has returned, so that what the call uses may be freed. Any thread may call it.
  static void UnscheduleTimerAndWait(const void* key);

  /// Installs the handler of exceptions that escape posted calls and timers (it runs on the UI
  /// thread); nullptr restores the default, which writes the message to standard error.
  static void SetExceptionHandler(std::function<void(std::exception_ptr)> handler);
  /// Passes error to the exception handler.
  static void HandleException(std::exception_ptr error);
};
