/*
 * Gathers and draws the wind strip on a worker thread while the test thread runs the dispatcher,
 * then checks the points, the value label and the single repaint.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/rtl/Dispatcher.h"
#include "tests/measurements/CTStripChartsFixture.h"

namespace {

using namespace stripchartstest;

TEST_F(StripChartsTest, AWorkerGathersAndTheUIThreadDrawsAFinishedCopy) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::Pattern);
  DF.InterfaceRouting.TrueWind[0] = Knots(9, 90);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    Package.StripChartsWind->GetData(DF, CoachBoats);
    Package.StripChartsWind->DrawGraph(DF, CoachBoats);
    done = true;
    // Must follow the store to done, so that the woken loop finds its condition true.
    TDispatcher::Wake();
  });
  TDispatcher::RunUntil([&] { return done.load(); });
  worker.join();
  TDispatcher::ProcessMessages();
  EXPECT_FALSE(DF.InterfaceStripWindSpeed.PointsY1.empty());
  EXPECT_EQ(DF.InterfaceStripWindSpeed.ValueY1, "9.0 kts");
  EXPECT_EQ(Images[0]->RepaintCount(), 1);
}

}  // namespace
