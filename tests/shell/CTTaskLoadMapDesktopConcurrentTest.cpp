/*
 * Runs the chart loading chain with recording steps and checks its order, its refresh and how it
 * copes with failure, cancellation and early destruction. Execute fills Tasks with five tasks;
 * chart, tides and tracks follow one another, and the last task refreshes the display and gives
 * the routing buttons back. A failure ends only the slot it happens in, while a cancellation stops
 * what comes after it as well. Waiting for the last task is therefore enough to see the result of
 * an uncancelled chain.
 */
#include "shell/CTTaskLoadMapDesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/CTShellSpies.h"

namespace {

using shelltest::Joined;
using shelltest::kChainEnd;
using shelltest::RoutingButtonsEnabled;
using shelltest::TNames;
using shelltest::TShellRig;

const TNames kChartDesktop = {
    "LoadRegions",        "LoadMapFromFile",        "LoadListOfListCourseArea",
    "LoadListCourseArea", "LoadListOfListBoundary", "LoadListBoundary",
    "SetBoundary",        "QueueAllOnDisplay"};
const TNames kTides = {"LoadTidesFromFile", "SetFilterCurrent", "LoadAllTides", "RecalcTimeToHW"};
// SetBoundary appears here and in the chart list, so a test cannot use its name alone to tell
// which slot is running.
const TNames kTracks = {"TrackMigration", "GetCoachBoatsAtTime",    "SetStartBox",
                        "SetBoundary",    "LoadFilteredListTracks", "SetBoatTracksAtTime"};

class CTTaskLoadMapDesktop : public testing::Test {
 protected:
  void SetUp() override {
    Rig.CatchErrors();
    // Starts out valid so that the chain's own invalidation can be seen when the tracks are
    // loaded.
    Rig.Data.InterfaceTracks.FilterValid = true;
    Rig.Steps.Observe = [this](const std::string& name) {
      std::lock_guard guard(mutex_);
      if (name == "LoadRegions") buttonsOffWhileLoading_ = !RoutingButtonsEnabled(Rig);
      // The filter has to be invalid by the time the tracks are loaded, so it is read as this step
      // begins.
      if (name == "LoadFilteredListTracks") {
        filterInvalidated_ = !Rig.Data.InterfaceTracks.FilterValid;
      }
    };
  }
  // Runs the chain and waits, on the UI thread, for its finalize task.
  void RunChain() {
    Chain.Execute();
    // Guards the back() below: the finalize task is the last of the five.
    ASSERT_EQ(Chain.Tasks.size(), 5u);
    Chain.Tasks.back()->Wait();
    TDispatcher::ProcessMessages();  // the logged failures
  }

  TShellRig Rig;
  TTaskLoadMapDesktop Chain{Rig.Tools, Rig.Packages, Rig.Data};
  std::mutex mutex_;
  bool buttonsOffWhileLoading_ = false;
  bool filterInvalidated_ = false;
};

TEST_F(CTTaskLoadMapDesktop, TheSlotsRunInChainOrderAndTheFinalizeRefreshesAfterTheTracks) {
  RunChain();
  // Eight chart, four tide, six track and six refresh steps, 24 in all, with no overlap between
  // the slots.
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kChartDesktop, &kTides, &kTracks, &kChainEnd}));
  std::lock_guard guard(mutex_);
  EXPECT_TRUE(buttonsOffWhileLoading_);
  EXPECT_TRUE(filterInvalidated_);
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_TRUE(Rig.Errors().empty());
}

TEST_F(CTTaskLoadMapDesktop, AFailingChartLoadIsLoggedAndTheRestOfTheChainStillRuns) {
  Rig.Steps.FailAt = "LoadMapFromFile";
  RunChain();
  // The other six chart steps are skipped, but tides, tracks and refresh run in full.
  const TNames chartUntilFailure = {"LoadRegions", "LoadMapFromFile"};
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&chartUntilFailure, &kTides, &kTracks, &kChainEnd}));
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"injected failure in LoadMapFromFile"});
}

TEST_F(CTTaskLoadMapDesktop, AFailingRefreshStillGivesTheRoutingButtonsBack) {
  // The chart slot uses QueueAllOnDisplay, so this name occurs only in the finalize task and the
  // failure hits the refresh alone.
  Rig.Steps.FailAt = "SyncAllOnDisplay";
  RunChain();
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"injected failure in SyncAllOnDisplay"});
  // SetData comes right after the failing step, so its absence shows that the rest of the refresh
  // was dropped.
  EXPECT_FALSE(Rig.Steps.Trace.Has("SetData"));
}

// The program quits while it starts: the step that runs ends, and nothing after it runs, in its
// slot, in the slots after it or in the refresh; a cancellation is no failure to log.
struct TCancelCase {
  const char* Name;
  // The step during which the whole chain is cancelled; it still completes and is the last name in
  // Ran.
  const char* CancelledIn;
  TNames Ran;
};

class CTTaskLoadMapDesktopCancel : public CTTaskLoadMapDesktop,
                                   public testing::WithParamInterface<TCancelCase> {};

TEST_P(CTTaskLoadMapDesktopCancel, TheChainStopsAfterTheStepThatRuns) {
  Rig.Steps.Observe = [this](const std::string& name) {
    if (name != GetParam().CancelledIn) return;
    // Cancels every task, including those not yet begun, so the finalize task ends as cancelled
    // too.
    for (const ITask& task : Chain.Tasks) task->Cancel();
  };
  Chain.Execute();
  // Waits for all tasks, not just the last: a cancelled finalize task need not outlast the step
  // that is still running.
  ASSERT_TRUE(TTask::WaitForAll(Chain.Tasks));
  TDispatcher::ProcessMessages();
  EXPECT_EQ(Rig.Steps.Trace.Names(), GetParam().Ran);
  EXPECT_EQ(Chain.Tasks.back()->Status(), TTaskStatus::Canceled);
  EXPECT_TRUE(Rig.Errors().empty());
}

const TNames kChartUntilMap = {"LoadRegions", "LoadMapFromFile"};
const TNames kTidesFile = {"LoadTidesFromFile"};
// One case early in the chain, one in the middle and one at the edge: cancelled in
// SetBoatTracksAtTime, all 18 loading steps have run and only the refresh is left out.
INSTANTIATE_TEST_SUITE_P(
    Steps, CTTaskLoadMapDesktopCancel,
    testing::Values(TCancelCase{"InTheChart", "LoadMapFromFile", kChartUntilMap},
                    TCancelCase{"InTheTides", "LoadTidesFromFile",
                                Joined({&kChartDesktop, &kTidesFile})},
                    TCancelCase{"InTheLastStepOfTheTracks", "SetBoatTracksAtTime",
                                Joined({&kChartDesktop, &kTides, &kTracks})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CTTaskLoadMapDesktopLife, AChainFreedWhileItRunsWaitsForItsTasks) {
  TShellRig rig;
  std::atomic<bool> release{false};
  // Holds the tides slot at its first step, so the chain cannot finish before the test lets it go.
  rig.Steps.Observe = [&](const std::string& name) {
    if (name == "LoadTidesFromFile") {
      while (!release.load()) std::this_thread::yield();
    }
  };
  {
    TTaskLoadMapDesktop chain(rig.Tools, rig.Packages, rig.Data);
    chain.Execute();
    // QueueAllOnDisplay is the last chart step, so tides, tracks and refresh are all still to come
    // when the chain is freed.
    ASSERT_TRUE(TShellRig::PumpUntil([&] { return rig.Steps.Trace.Has("QueueAllOnDisplay"); }));
    // Must come before the closing brace: the destructor waits for the tasks, and the held step
    // would otherwise never return.
    release = true;
  }
  // SetStripData is the last refresh step, so finding it right after the destructor shows that the
  // destructor waited for the whole chain.
  EXPECT_TRUE(rig.Steps.Trace.Has("SetStripData"));
}

}  // namespace
