// The wind CSV import's reading and storing, as its job runs them: the keyword-header log read
// (TNMEAReader.ParseWindCsv), finalised into the region's local time and stored into the day files
// of "DataWind" (TPackageMeasurement.SaveListWind), for logs of 125,000 to 2,000,000 lines, so that
// the complexity fit shows how the cost grows with the log.
//
// Three logs:
// - one day: local times, as many lines a second as put the log into one day (the reader keeps
//   one record a second); its one day file is written once;
// - in sequence: one line a second, local times, day after day; every day file is written once;
// - alternating: blocks of four lines in local time and four in UTC; the region's clock is ten
//   hours ahead of UTC, so from 14:00 on the UTC lines fall on the next local day and the records
//   switch between two day files every four lines.
// And the storing alone of a list alternating between two days every four records, none of them
// thinned to one a second by a reader.
// Each iteration starts from an empty "DataWind".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSecondsPerDay = 86'400;
constexpr int kBlockLines = 4;  // lines of one clock before the other's
constexpr int kFirstAlternatingSecond = 14 * 3600;  // from here the UTC lines are a day ahead
constexpr uint8_t kZoneAEST = 9;  // +10 hours, no daylight-saving time
const TDateTime kFirstDay = EncodeDate(2025, 6, 10);

enum class TLogKind { OneDay, InSequence, Alternating };

struct TRig {
  TBenchFolder Folder{"gybeline-windcsv-bench"};
  std::unique_ptr<TToolFactory> Tools = std::make_unique<TToolFactory>(nullptr, nullptr);
  TDataFactory Data{0};
  TRig() {
    TRegions region;
    region.Name = "Havn";
    region.P1 = {-600.0f, 3200.0f};
    region.P2 = {-400.0f, 3300.0f};
    region.TimeZone = kZoneAEST;
    Data.InterfaceMap.MapListRegions = {region};
    Data.InterfaceSystem.AccountID = "12345678901";
  }
  std::string WindFolder() const {
    return Tools->FileTools->GetRootPath(TPackageMeasurement::WindFolder);
  }
  void EmptyWindFolder() const {
    for (const auto& entry : fs::directory_iterator(WindFolder())) fs::remove(entry.path());
  }
};

TRig& Rig() {
  static TRig rig;
  return rig;
}

// Seconds from the first day's midnight of line n's time, and whether it is written in UTC.
std::pair<int64_t, bool> LineTime(TLogKind kind, int64_t n, int64_t lines) {
  if (kind == TLogKind::OneDay) return {n / ((lines + kSecondsPerDay - 1) / kSecondsPerDay), false};
  if (kind == TLogKind::InSequence) return {n, false};
  constexpr int64_t window = kSecondsPerDay - kFirstAlternatingSecond;
  return {n / window * kSecondsPerDay + kFirstAlternatingSecond + n % window,
          n / kBlockLines % 2 == 1};
}

std::string WriteLog(TLogKind kind, int64_t lines) {
  const std::string name = Rig().Folder.Path / (std::to_string(static_cast<int>(kind)) + "-" +
                                                std::to_string(lines) + ".csv");
  if (fs::exists(name)) return name;
  std::ofstream out(name, std::ios::binary);
  out << "DD/MM/YY,TIME,TWS,TWD,LAT,LON\n";
  char line[128];
  for (int64_t n = 0; n + 1 < lines; ++n) {
    const auto [seconds, isUTC] = LineTime(kind, n, lines);
    uint16_t year = 0, month = 0, day = 0;
    DecodeDate(kFirstDay + static_cast<double>(seconds / kSecondsPerDay), year, month, day);
    const int64_t s = seconds % kSecondsPerDay;
    std::snprintf(line, sizeof line, "%02u.%02u.%04u,%02d:%02d:%02d%s,%.1f,%d,54.%06d,-8.%06d\n",
                  day, month, year, static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60), isUTC ? "" : "LT", 8.0 + n % 100 / 10.0,
                  static_cast<int>(n % 360), static_cast<int>(n % 999'983),
                  static_cast<int>(n % 999'979));
    out << line;
  }
  return name;
}

void Read(benchmark::State& state, TLogKind kind) {
  TRig& rig = Rig();
  const std::string log = WriteLog(kind, state.range(0));
  std::size_t records = 0;
  for (auto _ : state) {
    TNMEAReader reader(nullptr, *rig.Tools);
    TListMeasuredWind list;
    int64_t line = 1;
    reader.ParseWindCsv("12345678901", log, line, list);
    records = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetComplexityN(state.range(0));
}

// Read, finalise and store, as the import job does.
void Import(benchmark::State& state, TLogKind kind) {
  TRig& rig = Rig();
  const std::string log = WriteLog(kind, state.range(0));
  TPackageMeasurement package(*rig.Tools);
  std::size_t records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.EmptyWindFolder();
    state.ResumeTiming();
    TNMEAReader reader(nullptr, *rig.Tools);
    TListMeasuredWind list;
    int64_t line = 1;
    reader.ParseWindCsv("12345678901", log, line, list);
    package.SetFinalizeListMeasuredWind(list, rig.Data.InterfaceMap);
    package.SaveListWind(list, rig.Data);
    records = list.size();
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["dayfiles"] = static_cast<double>(
      std::distance(fs::directory_iterator(rig.WindFolder()), fs::directory_iterator()));
  state.SetComplexityN(state.range(0));
}

// Records of region 0, local times, alternating between two days every kBlockLines records.
TListMeasuredWind AlternatingList(int64_t count) {
  TListMeasuredWind list(static_cast<std::size_t>(count));
  for (int64_t n = 0; n < count; ++n) {
    TMeasuredWind& record = list[static_cast<std::size_t>(n)];
    record.Owner = 12345678901u;
    record.DateTime = kFirstDay + static_cast<double>(n / kBlockLines % 2) +
                      static_cast<double>(n) / (64.0 * kSecondsPerDay);
    record.Position = {-500.0f + static_cast<float>(n % 1000) * 0.01f,
                       3240.0f + static_cast<float>(n % 700) * 0.01f};
    record.Speed = 8.0f + static_cast<float>(n % 7);
    record.Dir = static_cast<float>(n % 360);
  }
  return list;
}

void StoreAlternatingList(benchmark::State& state) {
  TRig& rig = Rig();
  TPackageMeasurement package(*rig.Tools);
  const TListMeasuredWind list = AlternatingList(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    rig.EmptyWindFolder();
    state.ResumeTiming();
    package.SaveListWind(list, rig.Data);
  }
  state.SetComplexityN(state.range(0));
}

void ReadInSequence(benchmark::State& state) { Read(state, TLogKind::InSequence); }
void ImportOneDay(benchmark::State& state) { Import(state, TLogKind::OneDay); }
void ImportInSequence(benchmark::State& state) { Import(state, TLogKind::InSequence); }
void ImportAlternating(benchmark::State& state) { Import(state, TLogKind::Alternating); }

constexpr int64_t kFewestLines = 125'000;
constexpr int64_t kMostLines = 2'000'000;

// The storing alone of the alternating list is timed over fewer records: written day file by day
// file at every switch, 64,000 records took seconds.
constexpr int64_t kFewestListRecords = 4'000;
constexpr int64_t kMostListRecords = 64'000;

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int64_t lines = kFewestLines; lines <= kMostLines; lines *= 2) bench->Arg(lines);
}

void ListSizes(benchmark::internal::Benchmark* bench) {
  for (int64_t n = kFewestListRecords; n <= kMostListRecords; n *= 2) bench->Arg(n);
}

BENCHMARK(ReadInSequence)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();
BENCHMARK(ImportOneDay)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();
BENCHMARK(ImportInSequence)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(ImportAlternating)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();
BENCHMARK(StoreAlternatingList)
    ->Apply(ListSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

}  // namespace
