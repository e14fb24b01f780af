// Merging a measured-current file with its cloud copy: 20,000 local records against a copy of
// 20,000, half of them shared (and hidden locally, so they are replaced), half new on each side.
// And a settings file's section of many lines, taken whole as a save keeps it: its cost must
// follow the section's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/CTDataFile.h"
#include "platform/rtl/IOUtils.h"

namespace {

constexpr int kRecords = 20000;

// A 69-character record whose key (date-time and position) is unique per number.
std::string Record(int number, char hide) {
  char text[80];
  std::snprintf(text, sizeof text,
                "2019%02d%02d%02d%02d%02d"
                "%10d%10d"
                "   60"
                "125"
                " 90"
                "%c"
                " 10 15 20 30"
                "01234567890",
                1 + number % 12, 1 + number % 28, number % 24, (number / 24) % 60,
                (number / 1440) % 60, 600000 + number, -30000 - number, hide);
  return text;
}

std::string Lines(int first, char hide) {
  std::string text;
  for (int i = first; i < first + kRecords; ++i) text += Record(i, hide) + "\n";
  return text;
}

struct TMergeFolder {
  TMergeFolder() {
    char pattern[] = "/tmp/gyb-merge-XXXXXX";
    Path = mkdtemp(pattern);
    Local = Path + "/local.msr";
    Cloud = Path + "/cloud.msr";
    SaveBytes(Local, Lines(0, '1'));
    CloudText = Lines(kRecords / 2, '0');
  }
  ~TMergeFolder() { std::filesystem::remove_all(Path); }
  std::string Path, Local, Cloud, CloudText;
};

void BM_CopyLinesLocalToCloud(benchmark::State& state) {
  TMergeFolder folder;
  TDataFile file;
  for (auto _ : state) {
    state.PauseTiming();
    SaveBytes(folder.Cloud, folder.CloudText);
    state.ResumeTiming();
    benchmark::DoNotOptimize(file.CopyLinesLocalToCloud(folder.Local, folder.Cloud));
  }
}
BENCHMARK(BM_CopyLinesLocalToCloud)->Unit(benchmark::kMillisecond);

void BM_CopyLinesCloudToLocal(benchmark::State& state) {
  TMergeFolder folder;
  const std::string localText = Lines(0, '1');
  TDataFile file;
  for (auto _ : state) {
    state.PauseTiming();
    SaveBytes(folder.Cloud, folder.CloudText);
    SaveBytes(folder.Local, localText);
    state.ResumeTiming();
    benchmark::DoNotOptimize(file.CopyLinesCloudToLocal(folder.Cloud, folder.Local));
  }
}
BENCHMARK(BM_CopyLinesCloudToLocal)->Unit(benchmark::kMillisecond);

void BM_SectionBody(benchmark::State& state) {
  TDataFile file;
  file.List.Add("[COMMON]");
  for (int64_t i = 0; i < state.range(0); ++i) file.List.Add("0");
  file.List.Add("[HOTFOLDER]");
  for (auto _ : state) benchmark::DoNotOptimize(file.SectionBody("COMMON"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionBody)
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
