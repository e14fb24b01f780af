// Importing a GPX track of 100,000 points (0.8 s apart, one element per line, 1.3 million
// lines): our track file parser, gpsbabel reading the same file in the same run (to its unicsv
// output on /dev/null, a pure read like ours), and the whole import job (parse, region, local
// time, the stored parameter and point files). The same track written as one single line reads
// the same way. PeakMemory reads the file once in a child process of each: a program holding our
// reader alone (CTTrackReadChild), and gpsbabel, both started alike (vfork and exec, so that
// neither pays for a copy of this program's memory). Each child's wall time from start to end,
// its CPU time (steadier on a busy machine) and its peak resident memory (VmHWM as it ends) are
// set against gpsbabel's as ratios (below 1: ours is faster, smaller); "idle_s" is our child's time
// when it reads nothing. "ours_over_idle_MB" is our child's peak less that of the same child
// reading nothing: the track's points ("points_MB", as large as the file here), their list made as
// large as the file's first chunk tells (in whole large pages), well below the points and the
// whole file ("file_MB") together, as the reader streams the file.
// HostileShapes reads files made to cost a streaming XML reader more than their size (deep
// nesting, one huge attribute, entity references in attributes, a huge document type
// declaration) in a child each, against a plain track file of the same size: "time_ratio" is the
// shape's wall time over the plain file's (goal: at most 2), "shape_peak_MB" its peak (goal:
// below 256 MB).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchFolder.h"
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
// The program that reads a file with the track reader alone, in a child of its own: given a GPX
// file and the points it must give, it ends with status 0 when the reader gave them; given
// nothing, it ends at once.
constexpr const char* kReadChild = GYB_TRACK_READ_CHILD;

TBenchFolder& Folder() {
  static TBenchFolder folder("gybeline-gpx-bench");
  return folder;
}

// Made after the folder, so that its data tree grows in it.
TToolFactory& Tools() {
  Folder();
  static TToolFactory tools(nullptr, nullptr);
  return tools;
}

// The track of points as GPX text: one element per line, or everything on one line.
void WriteGpx(const std::string& path, bool oneLine, int points = kPoints) {
  const char* nl = oneLine ? "" : "\n";
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nl
      << "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">" << nl
      << "<trk>" << nl << "<trkseg>" << nl;
  for (int i = 0; i < points; ++i) {
    // 0.8 s apart from 01:00:00 UTC: all on 1 June 2026.
    const int tenths = 36000 + 8 * (i % kPoints);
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

// What a child process took: its wall time from start to end, its CPU time (user and system)
// and its peak resident memory.
struct TChildRun {
  double Seconds = 0.0;
  double CpuSeconds = 0.0;
  double PeakMB = 0.0;
};

// The peak resident memory (VmHWM) of the live process pid in MB; -1 when its status has none.
double StatusPeakMB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  constexpr std::string_view kPeak = "VmHWM:";
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(kPeak)) return std::atof(line.c_str() + kPeak.size()) / 1024.0;
  return -1.0;
}

// Runs program with arguments (and extra environment entries) and waits for it; false when it
// could not run or did not end with status 0. run keeps the shortest times and the highest peak of
// the runs it was given. The peak is read from the child's status as it ends (it is traced and
// stops there): the kernel's count of a child's resident memory (wait4) also holds what the
// process had before its exec, which for a child started from this program is this program's.
bool RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
              TChildRun& run) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries(extra);
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  // Started without a copy of this program's memory, which a fork would make and the child's
  // exec throw away again at a cost that grows with this program, not with the child: the child
  // only makes system calls until its exec.
  const pid_t child = vfork();
  if (child < 0) return false;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  // Stopped at its exec: to be stopped again as it ends, while its memory is still there.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  double peakMB = -1.0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) == child && WIFSTOPPED(status)) {
    int deliver = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peakMB = StatusPeakMB(child);
      deliver = 0;
    }
    ptrace(PTRACE_CONT, child, nullptr, deliver);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peakMB < 0.0) return false;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
  };
  const double cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  run.Seconds = run.Seconds > 0.0 ? std::min(run.Seconds, seconds) : seconds;
  run.CpuSeconds = run.CpuSeconds > 0.0 ? std::min(run.CpuSeconds, cpuSeconds) : cpuSeconds;
  run.PeakMB = std::max(run.PeakMB, peakMB);
  return true;
}

// gpsbabel's arguments to read the GPX file gpx, with its unicsv output to /dev/null.
std::vector<std::string> GpsbabelReads(const std::string& gpx) {
  return {"gpsbabel", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "/dev/null"};
}

void ReadWithGpsbabel(benchmark::State& state) {
  const std::string gpx = Tools().FileTools->GetRootPath(ImportFolder::Tracks) + GpxName(false);
  TChildRun run;
  for (auto _ : state) {
    if (!RunChild(GpsbabelReads(gpx), {}, run)) state.SkipWithError("gpsbabel failed");
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kPoints});
}
BENCHMARK(ReadWithGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// One read of the file in a child process each, timed and its peak memory counted: our reader
// alone (kReadChild), the same child reading nothing, and gpsbabel; the fastest of the iterations
// counts, as the machine may be busy.
void PeakMemory(benchmark::State& state) {
  const std::string gpx = Tools().FileTools->GetRootPath(ImportFolder::Tracks) + GpxName(false);
  TChildRun ours, idle, gpsbabel;
  for (auto _ : state) {
    if (!RunChild({kReadChild, gpx, std::to_string(kPoints)}, {}, ours) ||
        !RunChild({kReadChild}, {}, idle) || !RunChild(GpsbabelReads(gpx), {}, gpsbabel)) {
      state.SkipWithError("a child did not read the file");
    }
  }
  constexpr double kMB = 1024.0 * 1024.0;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(gpx)) / kMB;
  state.counters["points_MB"] = static_cast<double>(kPoints * sizeof(TTrackPoint)) / kMB;
  state.counters["ours_s"] = ours.Seconds;
  state.counters["idle_s"] = idle.Seconds;
  state.counters["gpsbabel_s"] = gpsbabel.Seconds;
  state.counters["wall_ratio"] = gpsbabel.Seconds > 0.0 ? ours.Seconds / gpsbabel.Seconds : 0.0;
  state.counters["ours_cpu_s"] = ours.CpuSeconds;
  state.counters["gpsbabel_cpu_s"] = gpsbabel.CpuSeconds;
  state.counters["cpu_ratio"] =
      gpsbabel.CpuSeconds > 0.0 ? ours.CpuSeconds / gpsbabel.CpuSeconds : 0.0;
  state.counters["ours_peak_MB"] = ours.PeakMB;
  state.counters["ours_over_idle_MB"] = ours.PeakMB - idle.PeakMB;
  state.counters["gpsbabel_peak_MB"] = gpsbabel.PeakMB;
  state.counters["peak_ratio"] = gpsbabel.PeakMB > 0.0 ? ours.PeakMB / gpsbabel.PeakMB : 0.0;
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// The shapes of XML that cost a streaming reader more than their size, and a file of each of
// about kShapeBytes (the attribute twice that): the point before the shape is all the reader is
// to give (none behind a document type declaration).
enum TShape { Nesting, Attribute, EntityAttributes, Doctype };
constexpr uint64_t kShapeBytes = 50ull * 1024 * 1024;
constexpr const char* kShapePoint =
    "<trkpt lat=\"54.5\" lon=\"10\"><time>2026-06-01T10:00:00Z</time></trkpt>\n";

struct TShapeFile {
  std::string Path;
  uint64_t Bytes = 0;
  size_t Points = 0;
};

// Writes piece again and again to out until it holds bytes.
void Repeat(std::ofstream& out, const std::string& piece, uint64_t bytes) {
  for (uint64_t written = 0; written < bytes; written += piece.size()) out << piece;
}

TShapeFile WriteShape(TShape shape) {
  static const char* const kNames[] = {"nesting.gpx", "attribute.gpx", "entities.gpx",
                                       "doctype.gpx"};
  TShapeFile file{(Folder().Path / kNames[shape]).string(), 0, 1};
  std::ofstream out(file.Path, std::ios::binary);
  switch (shape) {
    case Nesting:
      out << "<gpx>\n<trk><trkseg>\n" << kShapePoint;
      Repeat(out, "<x>", kShapeBytes);
      break;
    case Attribute:
      out << "<gpx>\n<trk><trkseg>\n" << kShapePoint << "<trkpt lat=\"";
      Repeat(out, std::string(4096, '5'), 2 * kShapeBytes);
      out << "\" lon=\"1\"/>\n</trkseg></trk></gpx>\n";
      break;
    case EntityAttributes: {
      out << "<!DOCTYPE gpx [<!ENTITY e \"" << std::string(1000, 'x') << "\">]>\n"
          << "<gpx>\n<trk><trkseg>\n"
          << kShapePoint;
      std::string references;
      for (int i = 0; i < 1000; ++i) references += "&e;";
      Repeat(out, "<extensions a=\"" + references + "\"/>\n", kShapeBytes);
      out << "</trkseg></trk></gpx>\n";
      break;
    }
    case Doctype:
      out << "<!DOCTYPE gpx [\n";
      for (uint64_t written = 0, i = 0; written < kShapeBytes; ++i) {
        const std::string entity = "<!ENTITY e" + std::to_string(i) + " \"xxxxxxxxxx\">\n";
        out << entity;
        written += entity.size();
      }
      out << "]>\n<gpx>\n<trk><trkseg>\n" << kShapePoint << "</trkseg></trk></gpx>\n";
      file.Points = 0;
      break;
  }
  out.close();
  file.Bytes = fs::file_size(file.Path);
  return file;
}

// A plain track file of about bytes: as many points as fill it.
TShapeFile WritePlain(uint64_t bytes) {
  TShapeFile file{(Folder().Path / "plain.gpx").string(), 0, 0};
  constexpr uint64_t kPointBytes = 101;  // one point of WriteGpx, one element per line
  file.Points = static_cast<size_t>(bytes / kPointBytes);
  WriteGpx(file.Path, false, static_cast<int>(file.Points));
  file.Bytes = fs::file_size(file.Path);
  return file;
}

void HostileShapes(benchmark::State& state) {
  const auto shape = static_cast<TShape>(state.range(0));
  const TShapeFile hostile = WriteShape(shape);
  const TShapeFile plain = WritePlain(hostile.Bytes);
  const auto reads = [&](const TShapeFile& file) {
    return std::vector<std::string>{kReadChild, file.Path, std::to_string(file.Points)};
  };
  TChildRun ours, plainRun;
  for (auto _ : state) {
    if (!RunChild(reads(hostile), {}, ours) || !RunChild(reads(plain), {}, plainRun)) {
      state.SkipWithError("a child did not read its file to the points it must");
    }
  }
  constexpr double kMB = 1024.0 * 1024.0;
  state.counters["file_MB"] = static_cast<double>(hostile.Bytes) / kMB;
  state.counters["shape_s"] = ours.Seconds;
  state.counters["plain_s"] = plainRun.Seconds;
  state.counters["time_ratio"] = plainRun.Seconds > 0.0 ? ours.Seconds / plainRun.Seconds : 0.0;
  state.counters["shape_peak_MB"] = ours.PeakMB;
  state.counters["plain_peak_MB"] = plainRun.PeakMB;
  fs::remove(hostile.Path);
  fs::remove(plain.Path);
}
BENCHMARK(HostileShapes)
    ->Arg(Nesting)
    ->Arg(Attribute)
    ->Arg(EntityAttributes)
    ->Arg(Doctype)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
