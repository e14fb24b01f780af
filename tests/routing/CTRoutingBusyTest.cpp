#include "routing/CTRoutingBusy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

namespace {

TEST(CTRoutingBusy, OneClaimAtATimeGivenBackAtItsEnd) {
  std::atomic<bool> busy{false};
  {
    const TRoutingBusyClaim first(busy);
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(busy.load());
    const TRoutingBusyClaim second(busy);
    EXPECT_FALSE(second.Held());
  }
  EXPECT_FALSE(busy.load());
}

TEST(CTRoutingBusy, AFailedClaimLeavesTheHoldersFlag) {
  std::atomic<bool> busy{true};
  { const TRoutingBusyClaim refused(busy); }
  EXPECT_TRUE(busy.load());
}

// A run's claim moves into the run: the moved-from claim gives nothing back, the run's does,
// once only, so a later holder keeps the flag.
TEST(CTRoutingBusy, AMovedClaimIsGivenBackOnceByItsNewOwner) {
  std::atomic<bool> busy{false};
  TRoutingBusyClaim caller(busy);
  {
    TRoutingBusyClaim run(std::move(caller));
    EXPECT_TRUE(run.Held());
    EXPECT_FALSE(caller.Held());
    run.Release();
    EXPECT_FALSE(busy.load());
    const TRoutingBusyClaim next(busy);
    EXPECT_TRUE(next.Held());
    run.Release();
    EXPECT_TRUE(busy.load());
  }
  EXPECT_FALSE(busy.load());
}

}  // namespace
