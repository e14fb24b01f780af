// Reading an NMEA 0183 wind log of 1,000,000 lines (250,000 cycles of ZDA, GGA, MWD and GLL, one
// second apart) with our reader and with gpsbabel (-i nmea -o unicsv) on the same file, in the
// same run. The log is written under /tmp before the timed loops and removed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "data/CTToolFactory.h"
#include "measurements/CTNMEAReader.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCycles = 250'000;  // four lines each

// Made on the first call and kept until the program ends, so the log and gpsbabel's output share
// one folder.
TBenchFolder& Folder() {
  static TBenchFolder folder("gybeline-nmea-bench");
  return folder;
}

// The body goes in without "$" and "*". The checksum is the XOR of its bytes, written as two hex
// digits: body "AB" gives 0x41 ^ 0x42 = 0x03, hence "$AB*03" and CR LF. The cast to unsigned char
// keeps the sum below 0x100, so it never takes more than two digits.
std::string Sentence(const char* body) {
  unsigned sum = 0;
  for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  char line[160];
  std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
  return line;
}

// The lambda runs once, on the first call; its stream is closed when it returns, so the log is
// complete on disk before either reader opens it.
const fs::path& Log() {
  static const fs::path log = [] {
    const fs::path file = Folder().Path / "wind.nmea";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kCycles; ++i) {
      // The clock wraps at midnight and the day moves on: i = 90,061 gives 3,661 seconds, so
      // 01:01:01 on day 2.
      const int seconds = i % 86400;
      const int day = 1 + i / 86400;
      char time[32], body[160];
      std::snprintf(time, sizeof time, "%02d%02d%02d.00", seconds / 3600, seconds / 60 % 60,
                    seconds % 60);
      // Minutes run over 30.000 to 32.999 and 5.000 to 9.999; %07.4f pads them to two whole
      // digits, as in 05.0000, which the ddmm.mmmm form needs.
      const double latMin = 30.0 + (i % 3000) * 0.001;
      const double lonMin = 5.0 + (i % 5000) * 0.001;
      std::snprintf(body, sizeof body, "GPZDA,%s,%02d,03,2021,00,00", time, day);
      out << Sentence(body);
      std::snprintf(body, sizeof body, "GPGGA,%s,54%07.4f,N,008%07.4f,W,1,08,0.9,5.0,M,46.9,M,,",
                    time, latMin, lonMin);
      out << Sentence(body);
      std::snprintf(body, sizeof body, "WIMWD,%.1f,T,%.1f,M,%.1f,N,%.1f,M", (i % 3600) / 10.0,
                    (i % 3600) / 10.0, 8.0 + (i % 100) / 10.0, 4.0);
      out << Sentence(body);
      std::snprintf(body, sizeof body, "GPGLL,54%07.4f,N,008%07.4f,W,%s,A,A", latMin, lonMin, time);
      out << Sentence(body);
    }
    return file;
  }();
  return log;
}

void ReadWithNMEAReader(benchmark::State& state) {
  const std::string log = Log().string();
  TToolFactory toolFactory(nullptr, nullptr);
  std::size_t records = 0;
  for (auto _ : state) {
    TNMEAReader reader(nullptr, toolFactory);
    TListMeasuredWind wind;
    int64_t line = 0;
    reader.ParseWindNMEA("12345678901", log, line, wind);
    records = wind.size();
    benchmark::DoNotOptimize(wind.data());
  }
  state.counters["records"] = static_cast<double>(records);
  // An item is a line, not a cycle, so both benchmarks report lines per second.
  state.SetItemsProcessed(state.iterations() * 4 * int64_t{kCycles});
}
BENCHMARK(ReadWithNMEAReader)->Unit(benchmark::kMillisecond)->Iterations(5);

// The time includes starting the shell and the process and writing the CSV file. A non-zero exit
// status is reported as an error instead of a timing.
void ReadWithGpsbabel(benchmark::State& state) {
  const std::string log = Log().string();
  const std::string out = (Folder().Path / "gpsbabel.csv").string();
  const std::string command =
      "gpsbabel -t -i nmea -f '" + log + "' -o unicsv -F '" + out + "' 2>/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("gpsbabel failed");
  }
  state.SetItemsProcessed(state.iterations() * 4 * int64_t{kCycles});
}
BENCHMARK(ReadWithGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
