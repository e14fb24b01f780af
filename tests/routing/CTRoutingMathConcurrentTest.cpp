// The routing's progress from a routing thread: posted to the UI thread, never waited for.
#include <gtest/gtest.h>

#include <thread>

#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "routing/CTRoutingMath.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

struct TSteppingMath : TRoutingMath {
  using TRoutingMath::StepProgress;
  using TRoutingMath::TRoutingMath;
};

}  // namespace

// The window, drawing a frame, would hold a routing thread that waited for it at every step for
// as long as the frame takes. The step shows once the UI thread takes it.
TEST(CTRoutingMathConcurrent, AProgressStepIsPostedNotWaitedFor) {
  TRig r;
  TSteppingMath math{&r.Tools, &r.Polars, &r.CoachBoat, &r.Data};
  TProgressBar bar;
  bar.SetMax(10.0f);
  r.Routing.ProgressBar[0] = &bar;
  // Joined before the UI thread takes any hand-over: a step that waited for it would never end.
  std::thread([&] {
    math.StepProgress(nullptr, r.Routing, 2.0f);
    math.StepProgress(nullptr, r.Routing);
  }).join();
  EXPECT_EQ(bar.Value(), 0.0f);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(bar.Value(), 3.0f);
}
