// Reading GRIB edition 1 wind files: our whole read (headers, decoding on the task pool, grid
// positions, hand-over of the cube) against eccodes' C library decoding every message with
// codes_get_double_array and keeping all values, in the same run, on three files written at
// bench time: 400 x 400 points x 60 messages at 8 bits (9.6 MB), 1000 x 1000 x 150 at 8 bits
// (150 MB) and 400 x 400 x 60 at 12 bits (14 MB). Beside them the preview of the large file
// (headers only) and a read of it refused by the memory budget.
//
// Our reader decodes on the task pool: "process_cpu_ms" is the CPU time of all threads per
// read, beside the wall time and the calling thread's CPU time. "peak_rss_MB" is the peak of
// the whole process so far: for the figure of one reader alone run it by itself, e.g.
//   CTGRIBBench --benchmark_filter='Ours/large'
// under /usr/bin/time -v.
#include <benchmark/benchmark.h>
#include <eccodes.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/CTCube2D.h"
#include "data/CTToolFactory.h"
#include "sources/CTGRIB.h"

// One file of the run: u and v messages at hourly valid times.
struct TWindFileShape {
  const char* Name;
  int32_t Ni;
  int32_t Nj;
  int32_t Messages;
  int32_t Bits;
  /// Reads of it per benchmark (0: as many as Google Benchmark likes).
  int64_t Iterations;
};

constexpr TWindFileShape kShapes[] = {
    {"small8", 400, 400, 60, 8, 0},
    {"large8", 1000, 1000, 150, 8, 3},
    {"small12", 400, 400, 60, 12, 0},
};
constexpr const char* kLarge = "large8";

// HOME and the documents folder in a temporary folder for the benchmark's life, so that the
// tool factory's data folder tree does not grow in the home folder of whoever runs it; the
// GRIB files are written there too.
struct TBenchDocuments {
  std::filesystem::path Home;
  TBenchDocuments() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grib-bench-XXXXXX").string();
    Home = mkdtemp(pattern.data());
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Home / "Documents").c_str(), 1);
  }
  ~TBenchDocuments() { std::filesystem::remove_all(Home); }
};

// The shape's messages from eccodes' GRIB1 sample, grid spacing 0.025 degrees, smooth values
// in m/s.
static void WriteWindFile(const std::string& path, const TWindFileShape& shape) {
  FILE* out = std::fopen(path.c_str(), "wb");
  codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib1");
  codes_set_long(h, "Ni", shape.Ni);
  codes_set_long(h, "Nj", shape.Nj);
  codes_set_double(h, "latitudeOfFirstGridPointInDegrees", 60.0);
  codes_set_double(h, "longitudeOfFirstGridPointInDegrees", 0.0);
  codes_set_double(h, "latitudeOfLastGridPointInDegrees", 60.0 - (shape.Nj - 1) * 0.025);
  codes_set_double(h, "longitudeOfLastGridPointInDegrees", (shape.Ni - 1) * 0.025);
  codes_set_double(h, "iDirectionIncrementInDegrees", 0.025);
  codes_set_double(h, "jDirectionIncrementInDegrees", 0.025);
  codes_set_long(h, "bitsPerValue", shape.Bits);
  std::vector<double> values(static_cast<size_t>(shape.Ni) * shape.Nj);
  for (int32_t m = 0; m < shape.Messages; ++m) {
    // Hourly valid times from 1 June 2024 at 00 UTC, u then v.
    const int32_t hour = m / 2;
    codes_set_long(h, "indicatorOfParameter", m % 2 == 0 ? 33 : 34);
    codes_set_long(h, "dataDate", 20240601 + hour / 24);
    codes_set_long(h, "dataTime", (hour % 24) * 100);
    for (size_t k = 0; k < values.size(); ++k) {
      values[k] = 8.0 * std::sin(0.001 * static_cast<double>(k) + m) + 0.5 * (m % 7);
    }
    codes_set_double_array(h, "values", values.data(), values.size());
    const void* message = nullptr;
    size_t size = 0;
    codes_get_message(h, &message, &size);
    std::fwrite(message, 1, size, out);
  }
  codes_handle_delete(h);
  std::fclose(out);
}

// Each file is written the first time a benchmark asks for it, outside its timed loop.
static const std::string& FileOf(const TWindFileShape& shape) {
  static TBenchDocuments documents;
  static std::map<std::string, std::string> paths;
  auto [entry, isNew] = paths.try_emplace(shape.Name);
  if (isNew) {
    entry->second = (documents.Home / (std::string(shape.Name) + ".grb")).string();
    WriteWindFile(entry->second, shape);
  }
  return entry->second;
}

static double FileMB(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// User and system time of every thread of the process so far, milliseconds.
static double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

static double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Process CPU per iteration from the CPU time at the start of the loop, the file's size and
// the process's peak memory so far.
static void SetCounters(benchmark::State& state, double cpuAtStartMs, const std::string& path) {
  state.counters["process_cpu_ms"] =
      (ProcessCpuMs() - cpuAtStartMs) / static_cast<double>(state.iterations());
  state.counters["file_MB"] = FileMB(path);
  state.counters["peak_rss_MB"] = PeakRssMB();
}

static void OurRead(benchmark::State& state, const TWindFileShape& shape) {
  const std::string& path = FileOf(shape);
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  const double cpu = ProcessCpuMs();
  int32_t fields = 0, positions = 0;
  for (auto _ : state) {
    // A new cube each time, freed after the read: each read touches its memory afresh, as a
    // program's first read does.
    TCube2D cube;
    grib.ReadGRIBFile(nullptr, path, cube, 1);
    fields = cube.GetTimeFieldCount();
    positions = cube.GetPositionCount(0);
  }
  SetCounters(state, cpu, path);
  state.counters["fields"] = fields;
  state.counters["points_M"] = static_cast<double>(fields) * positions / 1e6;
}

// eccodes decoding every message's values and keeping them, as a reader of the file's fields
// must (as doubles, the type its array interface gives; no grid positions).
static void EccodesRead(benchmark::State& state, const TWindFileShape& shape) {
  const std::string& path = FileOf(shape);
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    std::vector<std::vector<double>> fields;
    FILE* in = std::fopen(path.c_str(), "rb");
    int error = 0;
    while (codes_handle* h = codes_handle_new_from_file(nullptr, in, PRODUCT_GRIB, &error)) {
      size_t size = 0;
      codes_get_size(h, "values", &size);
      std::vector<double>& values = fields.emplace_back(size);
      codes_get_double_array(h, "values", values.data(), &size);
      codes_handle_delete(h);
    }
    std::fclose(in);
    benchmark::DoNotOptimize(fields.data());
  }
  SetCounters(state, cpu, path);
}

static const TWindFileShape& ShapeNamed(const char* name) {
  for (const TWindFileShape& shape : kShapes)
    if (std::string(shape.Name) == name) return shape;
  std::abort();
}

// The preview of the large file: region, area, spacing and times from the headers alone.
static void BM_OurPreviewLarge(benchmark::State& state) {
  const TWindFileShape& shape = ShapeNamed(kLarge);
  const std::string& path = FileOf(shape);
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    grib.PreviewGRIBFile(nullptr, path, 1);
    benchmark::DoNotOptimize(grib.TimeLastField);
  }
  SetCounters(state, cpu, path);
}
BENCHMARK(BM_OurPreviewLarge)->Unit(benchmark::kMillisecond);

// A read of the large file refused by a memory budget of 100 MB: the headers only, no decoding
// and no memory for fields ("peak_rss_MB" stays where the process was).
static void BM_OurRefusedLarge(benchmark::State& state) {
  const TWindFileShape& shape = ShapeNamed(kLarge);
  const std::string& path = FileOf(shape);
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  grib.MemoryBudgetBytes = uint64_t{100} << 20;
  const double rssBefore = PeakRssMB();
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    TCube2D cube;
    benchmark::DoNotOptimize(grib.ReadGRIBFile(nullptr, path, cube, 1));
  }
  SetCounters(state, cpu, path);
  state.counters["rss_before_MB"] = rssBefore;
}
BENCHMARK(BM_OurRefusedLarge)->Unit(benchmark::kMillisecond);

// Ours and eccodes on every file, one after the other, so that each ratio comes from the same
// minutes of a shared machine.
static const bool kRegistered = [] {
  for (const TWindFileShape& shape : kShapes) {
    for (const auto& [reader, run] :
         {std::pair{"Ours", &OurRead}, std::pair{"Eccodes", &EccodesRead}}) {
      auto* bench = benchmark::RegisterBenchmark((std::string(reader) + "/" + shape.Name).c_str(),
                                                 run, shape);
      bench->Unit(benchmark::kMillisecond)->UseRealTime();
      if (shape.Iterations > 0) bench->Iterations(shape.Iterations);
    }
  }
  return true;
}();
