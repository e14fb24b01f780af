// The tracks package from several threads at once, as a job, the player and the track manager
// use it while the chart reads the filtered tracks and panels on the UI thread.
#include "measurements/CTPackageTracks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "data/CTDataFactory.h"
#include "tests/measurements/CTTrackFixture.h"

using namespace trackstest;

namespace {

constexpr int kRounds = 30;

TEST(CTPackageTracksConcurrent, JobPlayerAndManagerShareThePackageWhileTheChartReads) {
  TTrackFolder folder;
  for (const char* name : {"A", "B", "C"})
    folder.Store(folder.Track(std::string("Bay2019Mar05") + name, At(10, 0, 0), 300));
  TPackageTracks package(folder.Tools);
  TDataFactory DF{0};
  DF.InterfaceMap.MapFileName = "Bay.map";
  DF.InterfaceTime.DateTimeLOC = kDay + At(10, 1, 0);
  DF.InterfaceTracks.FilterTracksCurrents = true;
  DF.InterfaceTracks.JumboLft.Selected = 5;
  std::atomic<int> running{3};

  std::thread job([&] {
    for (int i = 0; i < kRounds; ++i) {
      {
        std::lock_guard shared(DF.SharedStateLock);
        DF.InterfaceTracks.FilterValid = false;
      }
      EXPECT_TRUE(package.LoadFilteredListTracks(DF).empty());
      package.SetBoatTracksAtTime(DF);
    }
    --running;
  });
  std::thread player([&] {
    for (int i = 0; i < kRounds; ++i) {
      package.LoadFilteredListTracks(DF);
      package.SetBoatTracksAtTime(DF);
    }
    --running;
  });
  std::thread manager([&] {
    for (int i = 0; i < kRounds; ++i) {
      TListTrack all;
      EXPECT_TRUE(package.LoadListTracks(all).empty());
      EXPECT_EQ(all.size(), 3u);
      // The grid's show box: the selection is written to the track's file while the others
      // read the files and the chart draws.
      {
        std::lock_guard shared(DF.SharedStateLock);
        DF.InterfaceTracks.FilterTrackIndex = 0;
        DF.InterfaceTracks.FilterTrackSelect = true;
      }
      package.SetSelectTrack(DF);
    }
    --running;
  });
  // The chart: reads what it draws under the state hub's lock.
  size_t seen = 0;
  while (running > 0) {
    std::lock_guard shared(DF.SharedStateLock);
    for (const TTrack& track : DF.InterfaceTracks.FilterListTrack)
      if (track.Boat.Valid) seen += track.ListPoints.size() + track.IndicesCurrent.size();
    if (DF.InterfaceTracks.JumboLft.IsApplied) ++seen;
  }
  job.join();
  player.join();
  manager.join();
  EXPECT_EQ(DF.InterfaceTracks.FilterListTrack.size(), 3u);
  EXPECT_TRUE(DF.InterfaceTracks.FilterListTrack[0].Boat.Valid);
  EXPECT_TRUE(DF.InterfaceTracks.JumboLft.IsApplied);
}

}  // namespace
