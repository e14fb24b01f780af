// Storing 100,000 current measurements into a region file that holds 100,000 (half of them
// replace stored lines, half are new), and loading the wind of five coach boats of 86,400
// records each (one a second through a day, one day file per boat) with filtering, averaging
// and placing at the shown time. The files are written under /tmp before the timed loops and
// removed at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100'000;
constexpr int kBoats = 5;
constexpr int kSecondsPerDay = 86'400;
// The wind file names below spell this date out as 2025Jun10, so the two must change together.
const TDateTime kDay = EncodeDate(2025, 6, 10);

// The environment is set before the factories are built, so that they find their folders under
// Path.
struct TBenchRig {
  TBenchRig() {
    std::string pattern = "/tmp/gybeline-measurement-bench.XXXXXX";
    Path = ::mkdtemp(pattern.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Path / "Documents").c_str(), 1);
    ToolFactory = std::make_unique<TToolFactory>(nullptr, nullptr);
    DataFactory = std::make_unique<TDataFactory>(0);
    TRegions region;
    region.Name = "Havn";
    // Longitude and latitude in minutes. The currents (-500 to -490.01, 3240 to 3246.99) and the
    // boats (-500 to -496, 3240 to 3245.99) lie well inside, and this only region is index 0, as
    // the measurements state.
    region.P1 = {-600, 3200};
    region.P2 = {-400, 3300};
    DataFactory->InterfaceMap.MapListRegions = {region};
    DataFactory->InterfaceMap.MapFileName = "Havn.map";
    DataFactory->InterfaceSystem.AccountID = "12345678901";
    // Noon, in the middle of the boats' records, so each boat has wind on both sides of the shown
    // time.
    DataFactory->InterfaceTime.DateTimeLOC = kDay + 0.5;
  }
  ~TBenchRig() {
    // Members outlive the destructor's body, so the factories are released by hand here, before
    // the folder they work in is removed.
    DataFactory.reset();
    ToolFactory.reset();
    fs::remove_all(Path);
  }
  fs::path Path;
  std::unique_ptr<TToolFactory> ToolFactory;
  std::unique_ptr<TDataFactory> DataFactory;
};

TBenchRig& Rig() {
  static TBenchRig rig;
  return rig;
}

// Measurement n: one every 10 seconds from the start of the day, all in the region.
TMeasured Current(int n) {
  TMeasured m;
  m.IsUTC = true;
  m.DateTime = kDay + n * 10.0 / kSecondsPerDay;
  m.Position = {-500.0f + (n % 1000) * 0.01f, 3240.0f + (n % 700) * 0.01f};
  m.Speed = 1.5f;
  m.Dir = static_cast<float>(n % 360);
  m.TimeToHW = 12.0f;
  m.Region = 0;
  return m;
}

void BM_SaveCurrentIntoRegionFile(benchmark::State& state) {
  TBenchRig& rig = Rig();
  TPackageMeasurement package(*rig.ToolFactory);
  TListMeasured stored, list;
  for (int n = 0; n < kRecords; ++n) stored.push_back(Current(n));
  // Measurements 50,000 to 99,999 are also in stored and 100,000 to 149,999 are new, so the file
  // grows to 150,000. At 10 seconds apart they reach past the 17th day.
  for (int n = kRecords / 2; n < kRecords + kRecords / 2; ++n) list.push_back(Current(n));
  // The name is the region's followed by the account ID, both set in the rig. It has to match the
  // file the package writes, or the old one would survive the delete.
  const std::string fileName =
      rig.ToolFactory->FileTools->GetFileName("Measurements", "Havn12345678901.msr");
  for (auto _ : state) {
    // The file is put back to its first 100,000 measurements outside the timing; otherwise a
    // second pass would find all of its lines already stored.
    state.PauseTiming();
    DeleteFile(fileName);
    std::atomic<bool> changed{false};
    package.SaveListCurrentInRegionFiles(stored, changed, *rig.DataFactory);
    state.ResumeTiming();
    package.SaveListCurrentInRegionFiles(list, changed, *rig.DataFactory);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
// Wall time, because waiting for the disk does not count as CPU time.
BENCHMARK(BM_SaveCurrentIntoRegionFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteBoatDays(TBenchRig& rig) {
  TListString keys, names;
  for (int boat = 0; boat < kBoats; ++boat) {
    // Eleven digits do not fit in 32 bits. The number in decimal is also the boat's key and the
    // end of its file name: boat 2 is 10000000002.
    const uint64_t owner = 10000000000u + static_cast<uint64_t>(boat);
    keys.push_back(std::to_string(owner));
    names.push_back("Boat " + std::to_string(boat + 1));
    TListMeasuredWind wind;
    for (int second = 0; second < kSecondsPerDay; ++second) {
      TMeasuredWind w;
      w.Owner = owner;
      // Boats are shifted by 0.1 s each, so no two share a time: second 10 of boat 3 is at 10.3 s.
      w.DateTime = kDay + (second + 0.1 * boat) / kSecondsPerDay;
      w.Position = {-500.0f + boat, 3240.0f + (second % 600) * 0.01f};
      w.Speed = 8.0f + (second % 7);
      w.Dir = static_cast<float>(200 + second % 40);
      wind.push_back(w);
    }
    TListCardinal sums;
    // The sums are taken from the finished list and saved with it, so records must not change in
    // between.
    TDataReader::GetListCheckSum(wind, sums);
    TDataReader reader(*rig.ToolFactory);
    reader.SaveListMeasuredWind(
        rig.ToolFactory->FileTools->GetFileName("DataWind", "Havn2025Jun10" + keys.back() + ".mwd"),
        wind, sums);
  }
  // Keys and names belong together by index and are complete only after the loop.
  TPackageCoachBoat::LoadListCoachBoat(rig.DataFactory->InterfaceCoachBoat.ListCoachBoat, keys,
                                       names);
  rig.DataFactory->InterfaceCoachBoat.DisplayWindAvgIndex = 4;  // "30 sec"
}

// The files are written before the timed loop; each pass then loads all 5 x 86,400 = 432,000
// records again.
void BM_LoadFiveCoachBoats(benchmark::State& state) {
  TBenchRig& rig = Rig();
  WriteBoatDays(rig);
  TPackageCoachBoat package(*rig.ToolFactory);
  for (auto _ : state) package.LoadListMeasuredWind(*rig.DataFactory);
  state.SetItemsProcessed(state.iterations() * kBoats * kSecondsPerDay);
}
BENCHMARK(BM_LoadFiveCoachBoats)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
