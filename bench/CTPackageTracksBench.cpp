// The tracks of one race day: 20 boats recorded for 10 hours at one sample a second (36,000
// samples, 3.5 MB per point file). Loading and filtering them is what a change of day, chart or
// filter costs; placing the boats is what every player tick costs. Reading the point files
// alone is the floor the filter cannot go below. Filling the speed and heading an imported track
// lacks is what its import costs beside reading the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageTracks.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"

namespace {

constexpr int kTracks = 20;
constexpr int kSamples = 10 * 3600;
constexpr double kSecondsPerDay = 86400.0;
const TDate kDay = EncodeDate(2019, 3, 5);

/// A data folder tree in a temporary documents folder, with the day's tracks stored, and with
/// the same boats' tracks of the day before when raced two days running.
struct TRaceDay {
  explicit TRaceDay(bool twoDays = false) {
    char pattern[] = "/tmp/gyb-tracks-XXXXXX";
    Path = mkdtemp(pattern);
    setenv("XDG_DOCUMENTS_DIR", Path.c_str(), 1);
    Tools = std::make_unique<TToolFactory>(nullptr, nullptr);
    Package = std::make_unique<TPackageTracks>(*Tools);
    for (const TDate date : twoDays ? std::vector{kDay - 1, kDay} : std::vector{kDay}) {
      for (int b = 0; b < kTracks; ++b) Package->TrackReader->SaveTrackParameter(Stored(b, date));
      for (int b = 0; b < kTracks; ++b) Package->TrackReader->SaveTrackData(Stored(b, date));
    }
    DF.InterfaceMap.MapFileName = "Bay.map";
    DF.InterfaceTime.DateTimeLOC = kDay + 12.0 / 24.0;
    DF.InterfaceCourse.CourseType = 1;
    DF.InterfaceTracks.FilterTracksCurrents = true;
    DF.InterfaceTracks.FilterTracksCurrentsIndex = 0;  // every 15 s
    DF.InterfaceTracks.JumboLft.Selected = 5;
    DF.InterfaceTracks.JumboRgt.Selected = 6;
  }
  ~TRaceDay() {
    Package.reset();
    Tools.reset();
    std::filesystem::remove_all(Path);
  }
  // Boat b starts b seconds after 08:00 a little east of the others and beats north-west.
  TTrack Stored(int b, TDate date = kDay) const {
    TTrack track;
    track.Date = date;
    const std::string base =
        "Bay2019Mar0" + std::to_string(date == kDay ? 5 : 4) + std::to_string(10000000000LL + b);
    track.FileNameParm = Tools->FileTools->GetFileName(TrackFolder, base + ".txt");
    track.FileNameData = Tools->FileTools->GetFileName(TrackFolder, base + ".trd");
    track.Select = true;
    track.Polar = b % 2 ? "J70" : "Folkboat";
    track.ListPoints.resize(kSamples);
    for (int i = 0; i < kSamples; ++i) {
      TTrackPoint& p = track.ListPoints[i];
      p.Time = (8 * 3600.0 + b + i) / kSecondsPerDay;
      p.Minutes = {600.0f + 0.01f * b - 0.0005f * (i % 600), 3240.0f + 0.001f * (i % 600)};
      p.SOW = 6.0f;
      p.TWA = (i / 300) % 2 ? 42.0f : -42.0f;
      p.TCS = 0.4f;
      p.TCD = 80.0f + (i % 100);
    }
    track.TimeBeg = track.ListPoints.front().Time;
    track.TimeEnd = track.ListPoints.back().Time;
    return track;
  }
  std::string Path;
  std::unique_ptr<TToolFactory> Tools;
  std::unique_ptr<TPackageTracks> Package;
  TDataFactory DF{0};
};

void BM_ReadPointFilesOnly(benchmark::State& state) {
  TRaceDay day;
  TListTrack listed;
  day.Package->TrackReader->LoadListTrack(listed, "Bay", kDay);
  for (auto _ : state) {
    for (TTrack& track : listed) day.Package->TrackReader->LoadTrackData(track);
    benchmark::DoNotOptimize(listed.data());
  }
  state.SetItemsProcessed(state.iterations() * kTracks * kSamples);
}
BENCHMARK(BM_ReadPointFilesOnly)->Unit(benchmark::kMillisecond);

void BM_LoadFilteredListTracks(benchmark::State& state) {
  TRaceDay day;
  for (auto _ : state) {
    day.DF.InterfaceTracks.FilterValid = false;
    benchmark::DoNotOptimize(day.Package->LoadFilteredListTracks(day.DF));
  }
  state.SetItemsProcessed(state.iterations() * kTracks * kSamples);
}
BENCHMARK(BM_LoadFilteredListTracks)->Unit(benchmark::kMillisecond);

// The same boats raced the day before: each of their tracks is read once more, for the sample next
// to midnight the day's tracks may carry on to.
void BM_LoadFilteredListTracksAfterADayOfTracks(benchmark::State& state) {
  TRaceDay day(true);
  for (auto _ : state) {
    day.DF.InterfaceTracks.FilterValid = false;
    benchmark::DoNotOptimize(day.Package->LoadFilteredListTracks(day.DF));
  }
  state.SetItemsProcessed(state.iterations() * kTracks * kSamples);
}
BENCHMARK(BM_LoadFilteredListTracksAfterADayOfTracks)->Unit(benchmark::kMillisecond);

void BM_LoadFilteredListTracksWithCutsAndSynchronisedStart(benchmark::State& state) {
  TRaceDay day;
  TInterfaceTracks& tracks = day.DF.InterfaceTracks;
  tracks.FilterCutTracksBefore = tracks.FilterCutTracksAfter = true;
  tracks.FilterCutTracksBeforeTime = 9.0 / 24.0;
  tracks.FilterCutTracksAfterTime = 17.0 / 24.0;
  tracks.FilterStartBox = tracks.FilterSyncStartBox = true;
  tracks.FilterPolygon = {{599.0f, 3240.2f},
                          {601.0f, 3240.2f},
                          {601.0f, 3240.3f},
                          {599.0f, 3240.3f},
                          {599.0f, 3240.2f}};
  for (auto _ : state) {
    tracks.FilterValid = false;
    benchmark::DoNotOptimize(day.Package->LoadFilteredListTracks(day.DF));
  }
  state.SetItemsProcessed(state.iterations() * kTracks * kSamples);
}
BENCHMARK(BM_LoadFilteredListTracksWithCutsAndSynchronisedStart)->Unit(benchmark::kMillisecond);

// One player tick: every boat placed at the next second, both panels filled.
void BM_SetBoatTracksAtTime(benchmark::State& state) {
  TRaceDay day;
  day.Package->LoadFilteredListTracks(day.DF);
  int second = 0;
  for (auto _ : state) {
    day.DF.InterfaceTime.DateTimeLOC = kDay + (9 * 3600.0 + second++ % 30000) / kSecondsPerDay;
    day.Package->SetBoatTracksAtTime(day.DF);
  }
  state.SetItemsProcessed(state.iterations() * kTracks);
}
BENCHMARK(BM_SetBoatTracksAtTime)->Unit(benchmark::kMicrosecond);

// Speed and heading filled in for an imported track of 20,000 samples without them: as a logger
// writes them, with every time repeated five times (no clock fix), and the latter written
// newest first. The copy of the track each run fills is timed too; it is a small part.
enum class TSampleOrder { InTime, Repeated, RepeatedNewestFirst };

TTrack TrackWithoutWay(TSampleOrder order) {
  constexpr int kImportSamples = 20000;
  const int repeats = order == TSampleOrder::InTime ? 1 : 5;
  TTrack track;
  track.Date = kDay;
  track.ListPoints.resize(kImportSamples);
  for (int i = 0; i < kImportSamples; ++i) {
    TTrackPoint& p = track.ListPoints[i];
    const int second = i / repeats;
    p.Time = (8 * 3600.0 + second) / kSecondsPerDay;
    p.Minutes = {600.0f - 0.0005f * (second % 600), 3240.0f + 0.001f * (second % 600)};
    p.SOW = NoValue;
    p.HDG = NoValue;
  }
  if (order == TSampleOrder::RepeatedNewestFirst) {
    std::reverse(track.ListPoints.begin(), track.ListPoints.end());
  }
  return track;
}

void BM_GetBoatData(benchmark::State& state) {
  const TTrack read = TrackWithoutWay(static_cast<TSampleOrder>(state.range(0)));
  for (auto _ : state) {
    TTrack track = read;
    TPackageTracks::GetBoatData(track);
    benchmark::DoNotOptimize(track.ListPoints.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(read.ListPoints.size()));
}
BENCHMARK(BM_GetBoatData)
    ->ArgName("order")
    ->Arg(static_cast<int>(TSampleOrder::InTime))
    ->Arg(static_cast<int>(TSampleOrder::Repeated))
    ->Arg(static_cast<int>(TSampleOrder::RepeatedNewestFirst))
    ->Unit(benchmark::kMillisecond);

}  // namespace
