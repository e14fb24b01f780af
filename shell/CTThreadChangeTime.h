#pragma once
// The time job: everything is placed at the new shown time; the routing stays and only
// the boats in time are marked.
#include "shell/CTSuperThread.h"

class TThreadChangeTime : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  /// The routing buttons, the time edit, "Now", "Routing", "Track" and the 20 time-shift
  /// buttons; only one time change runs at a time.
  void SetTimeControlsEnabled(bool enabled);
};
