#pragma once
// The loopback listener that receives the answer of a browser authorisation (OAuth2 code flow).
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class TLoopbackServer;

/// What the browser brought back to the listener.
struct TCloudAuthAnswer {
  /// The user allowed access: Code holds the authorisation code. Otherwise access was denied.
  bool Granted = false;
  std::string Code;
};

/// Listens on 127.0.0.1 only, for one answer whose "state" equals the one it was made with;
/// answers with another state (a forged or stale redirect) are refused and it keeps listening.
class TCloudAuthListener {
 public:
  /// Binds 127.0.0.1:port (0: any free port) and starts listening on a thread of its own.
  /// Throws ECloudError when the port cannot be bound or the loopback server's module cannot
  /// be loaded (naming it).
  TCloudAuthListener(int32_t port, std::string state);
  /// Stops listening and joins its thread.
  ~TCloudAuthListener();
  TCloudAuthListener(const TCloudAuthListener&) = delete;
  TCloudAuthListener& operator=(const TCloudAuthListener&) = delete;

  /// The port it listens on.
  int32_t Port() const;
  /// Waits until an answer came, Close was called or timeoutMs of the clock in force passed;
  /// gives the answer, nullopt without one.
  std::optional<TCloudAuthAnswer> WaitForAnswer(int64_t timeoutMs);
  /// Ends a wait without an answer (the user closed the authorisation).
  void Close();

 private:
  void Answer(const TCloudAuthAnswer& answer);

  std::string state_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<TCloudAuthAnswer> answer_;  // guarded by mutex_
  bool closed_ = false;  // guarded by mutex_
  // Last: it stops answering before the members its answers use are gone.
  std::unique_ptr<TLoopbackServer> server_;
};
