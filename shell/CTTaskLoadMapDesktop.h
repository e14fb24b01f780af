#pragma once
// The start-up chain of the chart desktop: regions, chart, course areas and boundaries, then the
// tides, then the coach boats and tracks at the shown time, each after the one before.
#include "shell/CTSuperTask.h"

/// Five slots: 0 prepare, 1 chart desktop, 2 tides, 3 tracks, 4 finalize.
class TTaskLoadMapDesktop : public TSuperTask {
 public:
  using TSuperTask::TSuperTask;

  /// Creates and starts the five tasks and returns; whoever must know the end waits for the
  /// last slot.
  void Execute();

 private:
  void CreateTaskLoadMapDesktop();
  void CreateTaskLoadTides();
  void CreateTaskLoadTracks();
};
