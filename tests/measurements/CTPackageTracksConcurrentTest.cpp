// The tracks package from several threads at once, as a job, the player and the track manager
// use it while the chart reads the filtered tracks and panels on the UI thread.
#include "measurements/CTPackageTracks.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "data/CTDataFactory.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTTrackFixture.h"

using namespace trackstest;

namespace {

constexpr int kRounds = 30;
// Enough stored tracks that a reload is still reading when the first file it read is closed.
constexpr int kManyTracks = 12;
constexpr int32_t kManySamples = 3000;

/// Tells when a file of a folder has been read and closed.
class TReadWatch {
 public:
  explicit TReadWatch(const std::string& folder)
      : Handle(inotify_init1(IN_CLOEXEC)),
        Watch(inotify_add_watch(Handle, folder.c_str(), IN_CLOSE_NOWRITE)) {}
  ~TReadWatch() { ::close(Handle); }
  TReadWatch(const TReadWatch&) = delete;
  TReadWatch& operator=(const TReadWatch&) = delete;
  bool Watching() const { return Handle >= 0 && Watch >= 0; }
  /// Blocks until the next read file is closed.
  void WaitForRead() const {
    char events[4096];
    ASSERT_GT(::read(Handle, events, sizeof events), 0);
  }

 private:
  int Handle;
  int Watch;
};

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

// The track manager's show box while a job reloads the filtered tracks: the selection is
// changed once the reload has begun reading the track files, and must still hold once both
// are done, in the list as in the file, rather than the list read before it was written.
TEST(CTPackageTracksConcurrent, ASelectionChangedDuringAReloadIsKept) {
  TTrackFolder folder;
  for (int i = 0; i < kManyTracks; ++i)
    folder.Store(folder.Track("Bay2019Mar05T" + IntToStr(i), At(10, 0, 0), kManySamples));
  TPackageTracks package(folder.Tools);
  TDataFactory DF{0};
  DF.InterfaceMap.MapFileName = "Bay.map";
  DF.InterfaceTime.DateTimeLOC = kDay + At(10, 1, 0);
  DF.InterfaceTracks.FilterTracksCurrents = true;
  TInterfaceTracks& tracks = DF.InterfaceTracks;
  package.LoadFilteredListTracks(DF);
  ASSERT_EQ(tracks.FilterListTrack.size(), static_cast<size_t>(kManyTracks));
  const TReadWatch watch(ExtractFilePath(folder.File("T.txt")));
  ASSERT_TRUE(watch.Watching());
  {
    std::lock_guard shared(DF.SharedStateLock);
    tracks.FilterValid = false;
    tracks.FilterTrackIndex = 1;
    tracks.FilterTrackSelect = false;
  }
  std::thread job([&] { package.LoadFilteredListTracks(DF); });
  watch.WaitForRead();
  package.SetSelectTrack(DF);
  job.join();
  {
    std::lock_guard shared(DF.SharedStateLock);
    ASSERT_EQ(tracks.FilterListTrack.size(), static_cast<size_t>(kManyTracks));
    EXPECT_FALSE(tracks.FilterListTrack[1].Select);
  }
  TListTrack stored;
  folder.Reader.LoadListTrack(stored, "Bay", kDay);
  ASSERT_EQ(stored.size(), static_cast<size_t>(kManyTracks));
  EXPECT_FALSE(stored[1].Select);
}

}  // namespace
