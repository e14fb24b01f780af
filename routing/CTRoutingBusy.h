#pragma once
// Whoever routes (a run, the printer, the bowline) holds RoutingBusy, so that no two of them
// route at once. A claim takes it by compare-and-set and gives it back when it ends; a run's
// claim moves into the run, whose end handler gives it back.
#include <atomic>
#include <utility>

class TRoutingBusyClaim {
 public:
  /// Takes busy when no one holds it; Held tells whether it did.
  explicit TRoutingBusyClaim(std::atomic<bool>& busy) : busy_(&busy) {
    bool expected = false;
    held_ = busy.compare_exchange_strong(expected, true);
  }
  TRoutingBusyClaim(TRoutingBusyClaim&& other) noexcept
      : busy_(other.busy_), held_(std::exchange(other.held_, false)) {}
  TRoutingBusyClaim(const TRoutingBusyClaim&) = delete;
  TRoutingBusyClaim& operator=(const TRoutingBusyClaim&) = delete;
  TRoutingBusyClaim& operator=(TRoutingBusyClaim&&) = delete;
  ~TRoutingBusyClaim() { Release(); }

  bool Held() const { return held_; }
  /// Gives the flag back now; later calls and the destructor leave it alone.
  void Release() {
    if (std::exchange(held_, false)) busy_->store(false);
  }

 private:
  std::atomic<bool>* busy_;
  bool held_ = false;
};
