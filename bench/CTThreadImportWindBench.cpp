// Importing an NMEA 0183 wind log of 1,000,000 lines (250,000 cycles of ZDA, GGA, MWD and GLL,
// one second apart, over three days) through the wind import job: read, finalised into the
// chart region's local time, listed in the dialog's grid and merged into the day files of
// "DataWind" (the first run writes them, the later ones find every record stored). gpsbabel
// reads the same log (-i nmea -o unicsv) in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTThreadImportWind.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCycles = 250'000;  // four lines each

TBenchFolder& Folder() {
  static TBenchFolder folder("gybeline-windimport-bench");
  return folder;
}

// Made after the folder, so that its data tree grows in it.
TToolFactory& Tools() {
  Folder();
  static TToolFactory tools(nullptr, nullptr);
  return tools;
}

std::string Sentence(const char* body) {
  unsigned sum = 0;
  for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  char line[160];
  std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
  return line;
}

const std::string& Log() {
  static const std::string log = [] {
    const std::string file = Tools().FileTools->GetRootPath(ImportFolder::Wind) + "wind.nmea";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kCycles; ++i) {
      const int seconds = i % 86400;
      const int day = 1 + i / 86400;
      char time[32], body[160];
      std::snprintf(time, sizeof time, "%02d%02d%02d.00", seconds / 3600, seconds / 60 % 60,
                    seconds % 60);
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

void ImportJob(benchmark::State& state) {
  Log();
  TToolFactory& tools = Tools();
  tools.FormTools->UnlockUI();
  TDataFactory data(0);
  data.UIControls.assign(200, nullptr);
  data.InterfaceSystem.AccountID = "12345678901";
  TRegions region;
  region.Name = "Havnholm";
  region.P1 = {-600.0f, 3200.0f};
  region.P2 = {-400.0f, 3300.0f};
  region.TimeZone = 1;
  data.InterfaceMap.MapListRegions = {region};
  TPackageFactory packages(tools, data);
  TRoutingFactory routing(tools, packages, data);
  TTMSFMXGrid grid;
  grid.SetColumnCount(7);
  TEdit fileName, count, message;
  fileName.SetText("wind.nmea");
  TButton preView, import, close;
  TProgressBar bar;
  TComboBox owner;
  TControlRegistry controls = {&grid,  &fileName, &count,   &preView, &import,
                               &close, &bar,      &message, &owner};
  for (auto _ : state) {
    TThreadImportWindNMEA job(&controls, false, tools, packages, data, routing);
    // Run on this thread, the job's own work without its start and end handler.
    job.RunImport();
  }
  state.counters["records"] = std::stod(count.Text().empty() ? "0" : count.Text());
  state.counters["dayfiles"] =
      static_cast<double>(tools.FileTools->GetListFile("DataWind", "mwd").size());
  state.SetItemsProcessed(state.iterations() * 4 * int64_t{kCycles});
}
BENCHMARK(ImportJob)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadWithGpsbabel(benchmark::State& state) {
  const std::string out = (Folder().Path / "gpsbabel.csv").string();
  const std::string command =
      "gpsbabel -t -i nmea -f '" + Log() + "' -o unicsv -F '" + out + "' 2>/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("gpsbabel failed");
  }
  state.SetItemsProcessed(state.iterations() * 4 * int64_t{kCycles});
}
BENCHMARK(ReadWithGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
