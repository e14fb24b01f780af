#pragma once
// The player's worker: one tick's recomputation at the new shown time, off the UI thread, and
// one chart redraw at its end.
#include <atomic>

#include "platform/rtl/Threads.h"

class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// Started by the player's tick; frees itself after its end handler.
class TThreadPlayer : public TThread {
 public:
  /// running is set for the thread's whole life and cleared by its end handler, so that the
  /// tick can tell whether the player of the previous tick still runs. newDay: the tick moved
  /// the shown time onto another local day, whose tracks the instrument panels then list.
  TThreadPlayer(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                TDataFactory& dataFactory, TRoutingFactory& routingFactory,
                std::atomic<bool>& running, bool newDay = false);

  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  TRoutingFactory& RoutingFactory;

  /// On the UI thread after Execute: the chart redrawn at once; the running flag cleared, also
  /// when the redraw fails.
  void DoOnTerminate(TObject* sender);

 protected:
  void Execute() override;

 private:
  std::atomic<bool>& running_;
  const bool newDay_;
};
