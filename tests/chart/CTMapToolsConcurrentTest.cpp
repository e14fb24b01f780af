// Redraws asked for from workers and from the UI thread: queued ones return before the drawing,
// handed-over ones after it, and the routing results a worker writes are drawn under the lock
// it lends.
#include "chart/CTMapTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/CTConstants.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "tests/chart/ChartControls.h"
#include "tests/chart/ChartRig.h"

namespace {

constexpr int64_t kSafetyMs = 20000;  // a real-time bound that only a hanging test reaches

class TLambdaThread : public TThread {
 public:
  explicit TLambdaThread(std::function<void()> work) : work_(std::move(work)) {}

 protected:
  void Execute() override { work_(); }

 private:
  std::function<void()> work_;
};

// The chart of the rig, loaded and shown in a registered chart image whose repaints count.
class RedrawTest : public ::testing::Test {
 protected:
  chartrig::TChartRig rig;
  TMapTools& chart = rig.chart;
  TDataFactory& factory = rig.factory;
  chartrig::TChartControls controls{factory};
  TImage& image = controls.Image;

  void SetUp() override {
    rig.map.MapLoaded = true;
    chart.ScaleLineRouting = 4;
    TDispatcher::ProcessMessages();  // nothing of an earlier test left in the queue
  }
  // The off-screen bitmap holds the chart's water once the background was drawn.
  bool OffScreenDrawn() const { return chart.OffScreen->GetPixel(1, 1) == ColorWater; }
  // A best course of boat 0 across the middle of the off-screen bitmap, shown.
  void RouteAcross(float y) {
    TInterfaceRouting& routing = factory.InterfaceRouting;
    routing.RoutingInTime[0] = true;
    routing.RunRouting[0] = true;
    routing.DrawAllLegs[0] = true;
    routing.ListBoatRoutingLeg.AddRoutingLegs(0, 1);
    TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(0, 0);
    leg.Valid = true;
    leg.BestCourse.resize(2);
    leg.BestCourse[0].Position = rig.AtOffScreen({200, y});
    leg.BestCourse[1].Position = rig.AtOffScreen({2200, y});
  }
};

TEST_F(RedrawTest, QueuedFromAWorkerReturnsBeforeDrawingAndRunsAfterTheWorkerHasEnded) {
  std::atomic<int> repaintsWhenReturned{-1};
  auto worker = std::make_unique<TLambdaThread>([&] {
    chart.QueueAllOnDisplay(factory);
    repaintsWhenReturned = image.RepaintCount();
  });
  worker->Start();
  // Not pumping: the UI thread cannot draw until the worker has gone.
  while (!worker->Finished()) std::this_thread::yield();
  worker.reset();
  EXPECT_EQ(repaintsWhenReturned, 0);
  EXPECT_FALSE(OffScreenDrawn());
  EXPECT_TRUE(TDispatcher::ProcessMessages());
  EXPECT_EQ(image.RepaintCount(), 1);
  EXPECT_TRUE(OffScreenDrawn());
}

TEST_F(RedrawTest, HandedOverFromAWorkerReturnsAfterDrawing) {
  std::atomic<int> repaintsWhenReturned{-1};
  std::atomic<bool> drawnWhenReturned{false};
  TLambdaThread worker([&] {
    chart.SyncAllOnDisplay(factory);
    repaintsWhenReturned = image.RepaintCount();
    drawnWhenReturned = OffScreenDrawn();  // the hand-over orders the drawing before this read
  });
  worker.Start();
  ASSERT_TRUE(TDispatcher::RunUntil([&] { return worker.Finished(); }, kSafetyMs));
  EXPECT_EQ(repaintsWhenReturned, 1);
  EXPECT_TRUE(drawnWhenReturned);
}

TEST_F(RedrawTest, OnTheUiThreadBothDrawAtOnce) {
  chart.QueueAllOnDisplay(factory);
  EXPECT_EQ(image.RepaintCount(), 1);
  EXPECT_TRUE(OffScreenDrawn());
  chart.OffScreen->Clear(0);
  chart.SyncAllOnDisplay(factory);
  EXPECT_EQ(image.RepaintCount(), 2);
  EXPECT_TRUE(OffScreenDrawn());
  EXPECT_FALSE(TDispatcher::ProcessMessages());  // nothing was left queued
}

TEST_F(RedrawTest, WithoutAChartNothingIsDrawnButTheImageIsStillAskedToRepaint) {
  rig.map.MapLoaded = false;
  chart.SyncAllOnDisplay(factory);
  EXPECT_FALSE(OffScreenDrawn());
  EXPECT_EQ(image.RepaintCount(), 1);  // the paint handler tests MapLoaded itself
}

TEST_F(RedrawTest, RoutingUpdateFromAWorkerWaitsAndDrawsOverTheChartUnderTheLentLock) {
  chart.SyncAllOnDisplay(factory);
  std::atomic<bool> routeWhenReturned{false};
  TLambdaThread worker([&] {
    // The routing thread writes its results under the lock and lends it while it waits.
    std::lock_guard guard(factory.SharedStateLock);
    RouteAcross(900);
    chart.QueueRoutingOnDisplay(factory);
    routeWhenReturned = chart.OffScreen->GetPixel(1200, 900) == TAlphaColors::Red;
  });
  worker.Start();
  ASSERT_TRUE(TDispatcher::RunUntil([&] { return worker.Finished(); }, kSafetyMs));
  EXPECT_TRUE(routeWhenReturned);
  EXPECT_EQ(image.RepaintCount(), 2);
  EXPECT_EQ(chart.OffScreen->GetPixel(1, 1), ColorWater);  // the chart was not cleared
}

TEST_F(RedrawTest, QueuedRedrawsWaitForAWorkerThatWritesTheResults) {
  constexpr int kRounds = 20;
  std::atomic<int> rounds{0};
  TLambdaThread worker([&] {
    for (int i = 0; i < kRounds; ++i) {
      std::lock_guard guard(factory.SharedStateLock);
      factory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(0, 0);
      RouteAcross(600 + 10.0f * i);
      chart.QueueAllOnDisplay(factory);
      ++rounds;
    }
  });
  worker.Start();
  ASSERT_TRUE(TDispatcher::RunUntil([&] { return worker.Finished(); }, kSafetyMs));
  TDispatcher::ProcessMessages();
  EXPECT_EQ(rounds, kRounds);
  EXPECT_EQ(image.RepaintCount(), kRounds);
  EXPECT_EQ(chart.OffScreen->GetPixel(1200, 600 + 10 * (kRounds - 1)), TAlphaColors::Red);
}

}  // namespace
