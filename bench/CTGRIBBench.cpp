// Reading GRIB edition 1 wind files: our reader (decode, grid, cartesian and polar fields,
// hand-over of the cube) against eccodes' C library decoding the same messages in the same run,
// on a file of 400 x 400 points, 60 messages and 12 bits per value; and a 150 MB file read once
// with the peak memory it took. Our reader decodes on the task pool: "process_cpu_ms" is the
// CPU time of all threads per read, beside the wall time and the calling thread's CPU time.
#include <benchmark/benchmark.h>
#include <eccodes.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CTCube2D.h"
#include "data/CTToolFactory.h"
#include "sources/CTGRIB.h"

constexpr int32_t kNi = 400, kNj = 400;
constexpr int32_t kMessagesSmall = 60;
constexpr int32_t kMessagesLarge = 626;  // 240 kB each: about 150 MB
constexpr int32_t kBits = 12;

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

// u and v messages at hourly times from eccodes' GRIB1 sample, smooth values in m/s.
static void WriteWindFile(const std::string& path, int32_t messages) {
  FILE* out = std::fopen(path.c_str(), "wb");
  codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib1");
  codes_set_long(h, "Ni", kNi);
  codes_set_long(h, "Nj", kNj);
  codes_set_double(h, "latitudeOfFirstGridPointInDegrees", 60.0);
  codes_set_double(h, "longitudeOfFirstGridPointInDegrees", 0.0);
  codes_set_double(h, "latitudeOfLastGridPointInDegrees", 60.0 - (kNj - 1) * 0.025);
  codes_set_double(h, "longitudeOfLastGridPointInDegrees", (kNi - 1) * 0.025);
  codes_set_double(h, "iDirectionIncrementInDegrees", 0.025);
  codes_set_double(h, "jDirectionIncrementInDegrees", 0.025);
  codes_set_long(h, "bitsPerValue", kBits);
  std::vector<double> values(static_cast<size_t>(kNi) * kNj);
  for (int32_t m = 0; m < messages; ++m) {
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

struct TFiles {
  TBenchDocuments Documents;
  std::string Small = (Documents.Home / "small.grb").string();
  std::string Large = (Documents.Home / "large.grb").string();
  TFiles() {
    WriteWindFile(Small, kMessagesSmall);
    WriteWindFile(Large, kMessagesLarge);
  }
};

static TFiles& Files() {
  static TFiles files;
  return files;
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

// Process CPU per iteration from the CPU time at the start of the loop.
static void SetProcessCpu(benchmark::State& state, double cpuAtStartMs) {
  state.counters["process_cpu_ms"] =
      (ProcessCpuMs() - cpuAtStartMs) / static_cast<double>(state.iterations());
}

static void BM_OurReader(benchmark::State& state) {
  const std::string& path = Files().Small;
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  TCube2D cube;
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    grib.ReadGRIBFile(nullptr, path, cube, 1);
    benchmark::DoNotOptimize(cube.GetTimeFieldCount());
  }
  SetProcessCpu(state, cpu);
  state.counters["file_MB"] = FileMB(path);
  state.counters["fields"] = cube.GetTimeFieldCount();
}
BENCHMARK(BM_OurReader)->Unit(benchmark::kMillisecond);

// Nearer eccodes' work below: every message's values unpacked into knots (with the polar form,
// which our decoding writes in the same pass), without the grid positions and the hand-over of
// a cube.
static void BM_OurDecode(benchmark::State& state) {
  const std::string& path = Files().Small;
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    grib.SetUp(1);
    TFileStream stream(path, fmOpenRead);
    while (grib.GetIS(stream)) {
      if (grib.GetPDS() != TGRIBStep::Go || grib.GetGDS() != TGRIBStep::Go ||
          grib.GetBMS() != TGRIBStep::Go || grib.GetBDS() != TGRIBStep::Go ||
          grib.GetES() != TGRIBStep::Go) {
        continue;
      }
      grib.GetGRID(false);
      grib.GetDATA(true);
    }
    grib.FinishDecoding();
    benchmark::DoNotOptimize(grib.TimeFields.size());
  }
  SetProcessCpu(state, cpu);
  state.counters["file_MB"] = FileMB(path);
}
BENCHMARK(BM_OurDecode)->Unit(benchmark::kMillisecond);

// eccodes decoding every message's values and keeping them, as a reader of the file's fields
// must (no grid positions, no polar form).
static void EccodesRead(benchmark::State& state, const std::string& path) {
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
  SetProcessCpu(state, cpu);
  state.counters["file_MB"] = FileMB(path);
}

static void BM_Eccodes(benchmark::State& state) { EccodesRead(state, Files().Small); }
BENCHMARK(BM_Eccodes)->Unit(benchmark::kMillisecond);

static double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Once: the time of one read, the peak memory of the process after it, and the bytes the
// decoded fields need (a cartesian and a polar vector per point and field).
static void BM_OurReaderLarge(benchmark::State& state) {
  const std::string& path = Files().Large;
  TToolFactory tools(nullptr, nullptr);
  TGRIB grib(&tools);
  const double rssBefore = PeakRssMB();
  const double cpu = ProcessCpuMs();
  for (auto _ : state) {
    TCube2D cube;
    grib.ReadGRIBFile(nullptr, path, cube, 1);
    state.counters["fields"] = cube.GetTimeFieldCount();
    state.counters["fields_MB"] =
        static_cast<double>(cube.GetTimeFieldCount()) * cube.GetPositionCount(0) *
        (sizeof(TCartesian) + sizeof(TPolar)) / 1e6;
  }
  SetProcessCpu(state, cpu);
  state.counters["file_MB"] = FileMB(path);
  state.counters["peak_rss_MB"] = PeakRssMB();
  state.counters["rss_before_MB"] = rssBefore;
}
BENCHMARK(BM_OurReaderLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

// eccodes on the 150 MB file, once: its 626 messages' values kept as doubles (800 MB).
static void BM_EccodesLarge(benchmark::State& state) { EccodesRead(state, Files().Large); }
BENCHMARK(BM_EccodesLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
