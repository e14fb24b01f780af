/*
 * Runs the bundle's refresh methods away from the test's own flow and checks what reaches the data
 * and the controls. One test has a second task change the tracks meanwhile; the other has a
 * routing run trigger the refresh through the installed hand-over. Results are read after the
 * tasks have ended or the awaited steps appear in the trace.
 */
#include "shell/CTFormBundleTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "tests/shell/CTShellSpies.h"

namespace {

using namespace UIControlsIndex;
using namespace UIXJumbosIndex;

// A task refreshes the main window through the bundle while another task replaces the filtered
// tracks under the shared-state lock, as a job and the routing thread may at the same time.
TEST(CTFormBundleTools, AWorkerRefreshesTheWindowThroughTheUIThreadWhileTracksChange) {
  shelltest::TShellRig rig;
  TFormBundleTools bundle(rig.Tools, rig.Packages, rig.Data);
  TTrack track;
  track.SailNo = "DEN 7";
  track.ListHeader = {3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  track.ListNames = {"BSP", "TWS", "", "", "", "", "", "", "", ""};
  track.ListUnits = {2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  track.ListDigits = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  rig.Data.InterfaceTracks.JumboXLft.Selected = 1;
  rig.Data.IndexBoat = 3;
  ITask writer = TTask::Run([&] {
    for (int round = 0; round < 50; ++round) {
      std::lock_guard guard(rig.Data.SharedStateLock);
      // One and two copies in turn: the list's length keeps changing under the refresher, while
      // the first track, the one the left panel selects, is the same in each round.
      rig.Data.InterfaceTracks.FilterListTrack.assign(1 + round % 2, track);
    }
  });
  ITask refresher = TTask::Run([&] {
    for (int round = 0; round < 10; ++round) {
      bundle.SetData();
      bundle.SetJumbosBoatList();
      bundle.SetBoatData();
      bundle.SetRoutingData();
      bundle.SetStripData();
      bundle.PrepareXJumbos();
    }
  });
  refresher->Wait();
  writer->Wait();
  // An exception thrown inside the task is held by the task, so it has to be asked for here.
  EXPECT_EQ(refresher->FatalException(), nullptr);
  EXPECT_TRUE(rig.Controls.Control<TSpeedButton>(SpeedButton_Boat4).IsPressed());
  // Two columns have a header above zero, and each adds 28.
  EXPECT_EQ(rig.Data.InterfaceTracks.JumboXLft.Height, 56);
  EXPECT_EQ(rig.Controls.XJumbo<TListBoxItem>(LeftRows + 1).Text(), "TWS");
}

}  // namespace

namespace {

TEST(CTFormBundleTools,
     ARoutingRunEndsWithTheInstalledBundleRefreshingThePanelsResultsAndWindStrip) {
  shelltest::TShellRig rig;
  TFormBundleTools::InstallRoutingHandOver(rig.Routing, rig.Tools, rig.Packages, rig.Data);
  ASSERT_TRUE(rig.Routing.RunRouting(0));
  // Both conditions are needed: the trace shows that the last step was reached, the flag that the
  // run is no longer busy.
  ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] {
    return rig.Steps.Trace.Has("RunAndDrawGraphWind") &&
           !rig.Data.InterfaceRouting.RoutingBusy.load();
  }));
  EXPECT_EQ(rig.Steps.Trace.Names(),
            (std::vector<std::string>{"SetJumbos", "SetRoutingData", "RunAndDrawGraphWind"}));
}

}  // namespace
