#include "platform/rtl/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

class TSystemClock final : public TClock {
 public:
  TDateTime Now() const override {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const double seconds = duration<double>(since).count();
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    return UnixDateDelta + (seconds + static_cast<double>(local.tm_gmtoff)) / 86400.0;
  }
  int64_t TickMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void SleepMs(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

TSystemClock systemClock;
std::atomic<TClock*> currentClock{&systemClock};

}  // namespace

TClock& Clock() { return *currentClock.load(); }

void SetClock(TClock* clock) { currentClock.store(clock ? clock : &systemClock); }
