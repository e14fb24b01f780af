// Decoding a large chart: 200 tiles (20 x 10) holding 1,000,000 vertices in all, spread over
// the nine layers in polygons of 100 points, plus 500 marks and 200 towns. The file is made
// in memory by the test-side writer; the timed loop decodes it from a memory stream and, in the
// second benchmark, reads it from a file first, as a chart load does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/rtl/IOUtils.h"
#include "sources/CTMapReader.h"
#include "tests/sources/CTSourceFixtures.h"

namespace {

constexpr int32_t kColumns = 20;
constexpr int32_t kRows = 10;
constexpr int32_t kPointsPerPolygon = 100;
constexpr int32_t kPolygonsPerTile = 50;  // 200 tiles x 50 x 100 = 1,000,000 vertices
constexpr int32_t kVertices = kColumns * kRows * kPolygonsPerTile * kPointsPerPolygon;

TPolygon Ring(float lon, float lat, int32_t seed) {
  TPolygon polygon;
  for (int32_t i = 0; i < kPointsPerPolygon; ++i) {
    polygon.push_back({lon + static_cast<float>((i * 7 + seed) % 1000) / 1000.0f,
                       lat + static_cast<float>((i * 13 + seed) % 1000) / 1000.0f});
  }
  return polygon;
}

std::string LargeChart() {
  sourcefixtures::TChartFile chart;
  chart.P1 = {0.0f, 3000.0f};
  chart.P2 = {200.0f, 3100.0f};
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      TTiles tile;
      // Tiles are 10 wide and 10 high and touch each other, so 20 columns by 10 rows exactly fill
      // the chart's area from P1 to P2.
      tile.P1 = {10.0f * static_cast<float>(column), 3000.0f + 10.0f * static_cast<float>(row)};
      tile.P2 = {tile.P1.Lon + 10.0f, tile.P1.Lat + 10.0f};
      tile.nHor = column + 1;
      tile.nVer = row + 1;
      // These pointers refer to members of the local tile, so the layers must be filled before the
      // tile is moved into the chart.
      TListPolygon* layers[] = {
          &tile.CoastLine, &tile.ShallowWaters, &tile.InWaterLines, &tile.InversInWaterLines,
          &tile.Waters,    &tile.Lines10m,      &tile.Lines5m,      &tile.Heights,
          &tile.Lines20m};
      for (int32_t p = 0; p < kPolygonsPerTile; ++p) {
        // Deals the polygons out in turn: with 50 per tile, the first five layers get six each and
        // the last four get five.
        layers[p % 9]->push_back(Ring(tile.P1.Lon, tile.P1.Lat, p));
      }
      chart.Tiles.push_back(std::move(tile));
    }
  }
  for (int32_t i = 0; i < 200; ++i) {
    chart.Towns.push_back(sourcefixtures::Label(
        "Town " + std::to_string(i), {static_cast<float>(i), 3050.0f}, TTextAlign::Leading));
  }
  for (int32_t i = 0; i < 500; ++i) {
    TTextItem mark = sourcefixtures::Label(
        "Mark " + std::to_string(i), {static_cast<float>(i) / 2.5f, 3020.0f}, TTextAlign::Center);
    mark.Bullit = i % 34;
    mark.ShortCut = std::to_string(i);
    chart.Marks.push_back(mark);
  }
  return sourcefixtures::ChartBytes(chart);
}

// The chart is built on the first call and then shared. Both benchmarks call this before their
// loops, so building it is not timed.
const std::string& Chart() {
  static const std::string bytes = LargeChart();
  return bytes;
}

void SetCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Chart().size()));
  // The rate flag makes the library divide this total by the elapsed time.
  state.counters["vertices/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kVertices, benchmark::Counter::kIsRate);
  state.counters["file MB"] = static_cast<double>(Chart().size()) / 1e6;
}

void BM_DecodeChartFromMemory(benchmark::State& state) {
  TMemoryStream stream;
  stream.WriteBuffer(Chart().data(), static_cast<int64_t>(Chart().size()));
  for (auto _ : state) {
    // One stream serves all iterations, so each decode has to start from the first byte again.
    stream.SetPosition(0);
    // The decoded map lives for one iteration, so freeing it is timed too.
    TMapContents map = TMapReader::DecodeMap(stream, "Large.map", true);
    benchmark::DoNotOptimize(map.Tiles.data());
  }
  SetCounters(state);
}
BENCHMARK(BM_DecodeChartFromMemory)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeChartFile(benchmark::State& state) {
  // The process id keeps runs at the same time from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("gyb-large-" + std::to_string(getpid()) + ".map");
  SaveBytes(path.string(), Chart());
  for (auto _ : state) {
    // A new stream each time, so its allocation counts as part of the load.
    TMemoryStream stream;
    stream.LoadFromFile(path.string());
    TMapContents map = TMapReader::DecodeMap(stream, "Large.map", true);
    benchmark::DoNotOptimize(map.Tiles.data());
  }
  // The counters use the bytes in memory, so the file can go first.
  std::filesystem::remove(path);
  SetCounters(state);
}
BENCHMARK(BM_ReadAndDecodeChartFile)->Unit(benchmark::kMillisecond);

}  // namespace
