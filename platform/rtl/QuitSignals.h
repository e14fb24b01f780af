#pragma once
// The system's requests to end the program: SIGTERM (a logout, `kill`), SIGINT (Ctrl+C in its
// terminal) and SIGHUP (its terminal gone). Both programs, with a window or without one, take
// them the same way: the handler only notes the request, and the program's loop takes it at its
// next round and quits as the program's own Quit does, so that what the quit saves or clears is
// saved or cleared, and no handler runs on where the signal found it.
#include <array>
#include <csignal>
#include <cstddef>

/// Installs the handler of the requests to end the program while it lives; the handlers in force
/// before come back when it goes. A program keeps one for its whole run, made first thing in
/// main: a request that comes while the program quits is then noted like any other (the quit runs
/// once) instead of ending the program where it stands. Only one lives at a time.
class TQuitSignals {
 public:
  /// The signals handled.
  static constexpr std::array<int, 3> Signals = {SIGTERM, SIGINT, SIGHUP};

  TQuitSignals();
  ~TQuitSignals();
  TQuitSignals(const TQuitSignals&) = delete;
  TQuitSignals& operator=(const TQuitSignals&) = delete;

  /// Whether a request came since the last call; the call takes it. Requests that came before the
  /// call was made are one request.
  static bool TakeRequest();

 private:
  std::array<struct sigaction, Signals.size()> previous_{};
};
