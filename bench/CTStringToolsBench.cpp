// Reading outside data and record lines: one pass over 1,000,000 lines per iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CTStringTools.h"

namespace {

// Sets both the number of lines built and the item count reported, so the lines-per-second figures
// stay right when it changes.
constexpr int kLines = 1000000;

std::vector<std::string> DateTimeLines() {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  char text[40];
  for (int i = 0; i < kLines; ++i) {
    // Every field cycles at its own length and days stop at 28, so each date exists in every
    // month: i = 61 gives "2011-02-06T13:01:01Z", while i = 0 gives "2010-01-01T00:00:00+02:00".
    std::snprintf(text, sizeof text, "20%02d-%02d-%02dT%02d:%02d:%02d%s", 10 + i % 30, 1 + i % 12,
                  1 + i % 28, i % 24, i % 60, (i / 60) % 60, i % 3 == 0 ? "+02:00" : "Z");
    lines.emplace_back(text);
  }
  return lines;
}

std::vector<std::string> PositionLines() {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  char text[40];
  for (int i = 0; i < kLines; ++i) {
    // Degrees, minutes and decimal minutes run together before the hemisphere letter: i = 7 gives
    // "00707.0007W".
    std::snprintf(text, sizeof text, "%03d%02d.%04d%c", i % 180, i % 60, i % 10000, "NSEW"[i % 4]);
    lines.emplace_back(text);
  }
  return lines;
}

// Measured-current records of 69 characters, written by the Pack operations.
std::vector<std::string> RecordLines() {
  TStringTools tools;
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    // The order of the fields is the contract with BM_UnpackCurrentRecord, which takes them off in
    // the same sequence; change both together. Times step by one minute, and the signed minute
    // value runs from -350 to 349.
    lines.push_back(
        tools.PackDateTime(43000.0 + i / 1440.0) +
        tools.PackMinutes(TMinutes{static_cast<float>(i % 10800), static_cast<float>(i % 5400)}) +
        tools.PackMinute(static_cast<float>(i % 700 - 350)) +
        tools.PackSpeedCurrent(static_cast<float>(i % 900) / 100.0f) +
        tools.PackDir(static_cast<float>(i % 360)) + "0" + tools.PackInteger(i % 30) +
        tools.PackInteger(i % 35) + tools.PackInteger(i % 360) + tools.PackInteger(i % 360) +
        "12345678901");
  }
  return lines;
}

// The lines are built before the timed loop, so only parsing is measured. DoNotOptimize keeps the
// compiler from dropping calls whose results nobody reads.
void BM_ParseAnyDateTime(benchmark::State& state) {
  const std::vector<std::string> lines = DateTimeLines();
  TStringTools tools;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      // Fresh for every line, so a failed parse cannot show the previous line's value.
      TDateTime dateTime = 0.0;
      bool isUTC = false;
      benchmark::DoNotOptimize(tools.ParseAnyDateTime(line, dateTime, isUTC));
      benchmark::DoNotOptimize(dateTime);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseAnyDateTime)->Unit(benchmark::kMillisecond);

void BM_ParseAnyPosition(benchmark::State& state) {
  const std::vector<std::string> lines = PositionLines();
  TStringTools tools;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      float position = 0.0f;
      benchmark::DoNotOptimize(tools.ParseAnyPosition(line, position));
      benchmark::DoNotOptimize(position);
    }
  }
  // Counts lines, not passes, so the report gives lines per second.
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseAnyPosition)->Unit(benchmark::kMillisecond);

void BM_UnpackCurrentRecord(benchmark::State& state) {
  const std::vector<std::string> lines = RecordLines();
  TStringTools tools;
  // Kept outside the loops so that assigning a line can reuse its buffer where the capacity
  // suffices.
  std::string rest;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      // The unpack calls work on this copy, leaving the records intact for the next iteration; the
      // copying is part of the measured time.
      rest = line;
      benchmark::DoNotOptimize(tools.UnpackFlag(rest, 'X'));
      benchmark::DoNotOptimize(tools.UnpackDateTime(rest));
      benchmark::DoNotOptimize(tools.UnpackMinutes(rest));
      benchmark::DoNotOptimize(tools.UnpackMinute(rest));
      benchmark::DoNotOptimize(tools.UnpackSpeedCurrent(rest));
      benchmark::DoNotOptimize(tools.UnpackDir(rest));
      benchmark::DoNotOptimize(tools.UnpackBool(rest));
      benchmark::DoNotOptimize(tools.UnpackInteger(rest, -1));
      benchmark::DoNotOptimize(tools.UnpackInteger(rest, -1));
      benchmark::DoNotOptimize(tools.UnpackInteger(rest, 0));
      benchmark::DoNotOptimize(tools.UnpackInteger(rest, 0));
      benchmark::DoNotOptimize(rest);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_UnpackCurrentRecord)->Unit(benchmark::kMillisecond);

}  // namespace
