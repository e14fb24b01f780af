// The run flags of the state hub are set by worker threads (routing, player, cloud tasks) while
// the UI thread reads them; under ThreadSanitizer this shows they need no lock.
#include "data/CTDataFactory.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CTDataFactoryConcurrent, WorkerFlagsAreSharedWithoutARace) {
  TDataFactory hub(0);
  constexpr int kRounds = 2000;
  std::thread worker([&hub] {
    for (int i = 0; i < kRounds; ++i) {
      const bool on = (i % 2) == 0;
      hub.InterfaceRouting.RoutingBusy = on;
      hub.InterfaceRouting.RoutingInTime[static_cast<size_t>(i % 4)] = on;
      hub.InterfaceTime.PlayerEnabled = !on;
      hub.InterfaceCloudUser.Error = on;
      hub.InterfaceCloudMain.CloudHotFileSize = i;
      hub.InterfaceMeasured.SyncBusy = on;
    }
    hub.InterfaceRouting.RoutingExists = true;
  });
  int observed = 0;  // what the UI thread saw; only the absence of a race matters
  while (!hub.InterfaceRouting.RoutingExists.load()) {
    observed += hub.InterfaceRouting.RoutingBusy.load() ? 1 : 0;
    observed += hub.InterfaceTime.PlayerEnabled.load() ? 1 : 0;
    observed += hub.InterfaceRouting.RoutingInTime[1].load() ? 1 : 0;
    observed += hub.InterfaceCloudUser.Error.load() ? 1 : 0;
    observed += hub.InterfaceMeasured.SyncBusy.load() ? 1 : 0;
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(hub.InterfaceCloudMain.CloudHotFileSize.load(), kRounds - 1);
  EXPECT_FALSE(hub.InterfaceRouting.RoutingBusy.load());  // the last round (odd) cleared it
}

}  // namespace
