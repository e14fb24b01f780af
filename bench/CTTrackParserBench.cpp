// Importing a GPX track of 100,000 points (0.8 s apart, one element per line, 1.3 million
// lines): our track file parser, gpsbabel reading the same file (-i gpx -o unicsv) in the same
// run, and the whole import job (parse, region, local time, the stored parameter and point
// files). The same track written as one single line reads the same way. PeakMemory reads the
// file once in a child process of each: this program started again to read it alone, and
// gpsbabel; their peak resident memory is the kernel's count of each child.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportTracksGpx.h"
#include "exchange/CTTrackFileReader.h"
#include "exchange/CTTrackParser.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr int kPoints = 100'000;
// Set in the environment of the child that reads the file alone: the file's path.
constexpr const char* kPeakFileVariable = "GYB_TRACK_PEAK_FILE";

// The child run: before the benchmarks start, the reader reads the file and the program ends
// (status 0 when it gave the track).
const bool kPeakChild = [] {
  const char* path = std::getenv(kPeakFileVariable);
  if (path == nullptr) return false;
  std::ifstream in(path, std::ios::binary);
  const TTrackFileRead read = ReadTrackFile(TTrackFileFormat::Gpx, in, "peak.gpx");
  std::_Exit(read.Tracks.empty() || read.Tracks[0].ListPoints.size() != kPoints ? 1 : 0);
}();

struct TBenchFolder {
  TBenchFolder() {
    std::string pattern = "/tmp/gybeline-gpx-bench.XXXXXX";
    Path = ::mkdtemp(pattern.data());
    setenv("HOME", Path.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Path / "Documents").c_str(), 1);
  }
  ~TBenchFolder() { fs::remove_all(Path); }
  fs::path Path;
};

TBenchFolder& Folder() {
  static TBenchFolder folder;
  return folder;
}

// Made after the folder, so that its data tree grows in it.
TToolFactory& Tools() {
  Folder();
  static TToolFactory tools(nullptr, nullptr);
  return tools;
}

// The track as GPX text: one element per line, or everything on one line.
void WriteGpx(const std::string& path, bool oneLine) {
  const char* nl = oneLine ? "" : "\n";
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nl
      << "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">" << nl
      << "<trk>" << nl << "<trkseg>" << nl;
  for (int i = 0; i < kPoints; ++i) {
    // 0.8 s apart from 01:00:00 UTC: all on 1 June 2026.
    const int tenths = 36000 + 8 * i;
    const int s = tenths / 10;
    char point[200];
    std::snprintf(point, sizeof point,
                  "<trkpt lat=\"%.6f\" lon=\"%.6f\">%s<ele>1.5</ele>%s"
                  "<time>2026-06-01T%02d:%02d:%02d.%dZ</time>%s</trkpt>%s",
                  54.5 + (i % 6000) * 1e-5, -10.25 - (i % 9000) * 1e-5, nl, nl, s / 3600,
                  s / 60 % 60, s % 60, tenths % 10, nl, nl);
    out << point;
  }
  out << "</trkseg>" << nl << "</trk>" << nl << "</gpx>" << nl;
}

const std::string& GpxName(bool oneLine) {
  static const std::string names[2] = {"race.gpx", "oneline.gpx"};
  static bool written[2] = {false, false};
  if (!written[oneLine]) {
    WriteGpx(Tools().FileTools->GetRootPath(ImportFolder::Tracks) + names[oneLine], oneLine);
    written[oneLine] = true;
  }
  return names[oneLine];
}

void ParseWithTrackParser(benchmark::State& state) {
  const std::string& name = GpxName(state.range(0) != 0);
  size_t points = 0;
  for (auto _ : state) {
    TTrackParser parser(nullptr, Tools());
    TListTrack tracks;
    parser.ParseGpx(ImportFolder::Tracks, name, tracks);
    points = tracks.empty() ? 0 : tracks[0].ListPoints.size();
    benchmark::DoNotOptimize(tracks.data());
  }
  state.counters["points"] = static_cast<double>(points);
  state.SetItemsProcessed(state.iterations() * int64_t{kPoints});
}
BENCHMARK(ParseWithTrackParser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReadWithGpsbabel(benchmark::State& state) {
  const std::string gpx = Tools().FileTools->GetRootPath(ImportFolder::Tracks) + GpxName(false);
  const std::string out = (Folder().Path / "gpsbabel.csv").string();
  const std::string command =
      "gpsbabel -t -i gpx -f '" + gpx + "' -o unicsv -F '" + out + "' 2>/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("gpsbabel failed");
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kPoints});
}
BENCHMARK(ReadWithGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs program with arguments (and extra environment entries), waits for it and gives its peak
// resident memory in MB; -1 when it could not run or did not end with status 0.
double ChildPeakMB(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& extra) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries(extra);
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1.0;
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Peak resident memory of one read of the file: our reader alone in a child process (this
// program, which reads it before any benchmark and ends) and gpsbabel.
void PeakMemory(benchmark::State& state) {
  const std::string gpx = Tools().FileTools->GetRootPath(ImportFolder::Tracks) + GpxName(false);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string out = (Folder().Path / "gpsbabel-peak.csv").string();
  double ours = 0.0, gpsbabel = 0.0;
  for (auto _ : state) {
    ours = ChildPeakMB({self}, {std::string(kPeakFileVariable) + "=" + gpx});
    gpsbabel =
        ChildPeakMB({"gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", out}, {});
    if (ours < 0.0 || gpsbabel < 0.0) state.SkipWithError("a child did not read the file");
  }
  state.counters["ours_peak_MB"] = ours;
  state.counters["gpsbabel_peak_MB"] = gpsbabel;
  state.counters["peak_ratio"] = gpsbabel > 0.0 ? ours / gpsbabel : 0.0;
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import job over a state hub with one chart region around the track: the second and later
// imports replace the stored track.
void ImportJob(benchmark::State& state) {
  const std::string& name = GpxName(false);
  TToolFactory& tools = Tools();
  tools.FormTools->UnlockUI();
  TDataFactory data(0);
  data.UIControls.assign(200, nullptr);
  TRegions region;
  region.Name = "Havnholm";
  region.P1 = {-700.0f, 3200.0f};
  region.P2 = {-500.0f, 3400.0f};
  region.TimeZone = 1;
  data.InterfaceMap.MapListRegions = {region};
  TPackageFactory packages(tools, data);
  TRoutingFactory routing(tools, packages, data);
  TEdit fileName;
  fileName.SetText(name);
  TButton preView, import, close;
  TProgressBar bar;
  TTMSFMXGrid grid;
  grid.SetRowCount(8);
  grid.SetColumnCount(2);
  TEdit message;
  TControlRegistry controls = {&fileName, &preView, &import, &close, &bar, &grid, &message};
  for (auto _ : state) {
    TThreadImportTracksGpx job(&controls, false, tools, packages, data, routing);
    // Run on this thread, the job's own work without its start and end handler.
    job.RunImport();
  }
  state.counters["stored"] =
      static_cast<double>(tools.FileTools->GetListFile("DataTracks", "trd").size());
  state.SetItemsProcessed(state.iterations() * int64_t{kPoints});
}
BENCHMARK(ImportJob)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
