#pragma once
// The screen a display back end lends the framework's windows. Without one (the default, and in
// the tests) the windows are headless: modal shows are answered by the modal script and message
// boxes are only recorded. With one, modal shows, message boxes and the folder dialog run real
// loops that the user ends, and every yield to the background tasks takes the screen's events.
#include <cstdint>

namespace ifw {

class TWindow;

class TWindowHost {
 public:
  virtual ~TWindowHost() = default;
  /// Takes the screen's waiting events (after waiting at most waitMs for the first), delivers
  /// them to the windows and shows the windows whose pictures changed. idle: the application
  /// waits for the user (a window's loop with no background task left), not inside its work.
  virtual void Pump(int64_t waitMs, bool idle) = 0;
  /// window is being destroyed: the host lets go of it.
  virtual void WindowGone(TWindow& window) = 0;
};

}  // namespace ifw
