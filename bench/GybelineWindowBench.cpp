// What a coach feels in Gybeline's real window: the Release program started under a private
// 1440 x 900 X server on a fresh copy of the sample data root and each action made with the
// pointer and keys as a user makes it, timed from the input to the program's own idle answer
// (bench/GybelineWindowActions.py does one action a run). Each figure is the median of five runs,
// each its own program; the context names the cores this program may use (taskset narrows them)
// and the load average when it started, since a busy machine stretches every figure.
//
// Beside them, HeadlessRouteBest times the work of "route_best" in this program: the sample's
// main window started without a display and its "All legs" pressed at the accuracy "best", one
// fresh window a run. Taken in the same run on the same cores, the two give the window's own
// share of a routing, whatever the load.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/SampleWindow.h"
#include "platform/rtl/Clock.h"

extern char** environ;

namespace {

// The exit code of the action driver when the machine has no X server or xdotool.
constexpr int kSkipped = 77;

struct TFigures {
  std::map<std::string, double> Seconds;
  int ExitCode = -1;
  std::string Output;
};

/// Runs args (a program found on PATH and its arguments) with its output and errors read into
/// output; its exit code, or -1 when it did not run or end normally.
int RunProgram(std::vector<std::string> args, std::string& output) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
    output.append(buffer.data(), static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

/// Runs the action driver once and reads its "<figure> <seconds>" lines.
TFigures RunAction(const std::string& action) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("gyb-window-bench-" + std::to_string(::getpid()));
  TFigures figures;
  figures.ExitCode = RunProgram(
      {"python3", GYB_WINDOW_ACTIONS, GYB_GYBELINE_PROGRAM, GYB_SAMPLE_ROOT, work.string(), action},
      figures.Output);
  std::filesystem::remove_all(work);
  std::istringstream lines(figures.Output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, seconds, more;
    if (!(words >> name >> seconds) || words >> more) continue;
    char* end = nullptr;
    const double value = std::strtod(seconds.c_str(), &end);
    if (*end == '\0') figures.Seconds[name] = value;
  }
  return figures;
}

void BM_Window(benchmark::State& state, const std::string& action) {
  for (auto _ : state) {
    const TFigures figures = RunAction(action);
    if (figures.ExitCode == kSkipped) {
      state.SkipWithError("no X server or xdotool (scripts/deps.sh installs them)");
      return;
    }
    const auto timed = figures.Seconds.find(action);
    if (figures.ExitCode != 0 || timed == figures.Seconds.end()) {
      state.SkipWithError(("the action failed:\n" + figures.Output).c_str());
      return;
    }
    state.SetIterationTime(timed->second);
    for (const auto& [name, seconds] : figures.Seconds)
      if (name != action) state.counters[name.ends_with("_MB") ? name : name + "_s"] = seconds;
  }
}

void BM_HeadlessRouteBest(benchmark::State& state) {
  benchsample::TSampleDocuments documents;
  TVirtualClock clock(benchsample::SampleStart());
  TScopedClock scoped(clock);
  auto form = benchsample::StartedWindow(clock);
  if (!benchsample::PickBestAccuracy(*form)) {
    state.SkipWithError("the accuracy best is not taken");
    return;
  }
  int32_t validLegs = 0;
  for (auto _ : state) validLegs = benchsample::RouteAllLegs(*form);
  state.counters["valid_legs"] = validLegs;
}

/// The cores this program may run on and the load average: the conditions of the figures.
void AddConditions() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0)
    benchmark::AddCustomContext("cores_used", std::to_string(CPU_COUNT(&cores)));
  std::array<double, 3> load{};
  if (getloadavg(load.data(), 3) == 3) {
    std::ostringstream text;
    text << load[0] << ", " << load[1] << ", " << load[2];
    benchmark::AddCustomContext("load_average_at_start", text.str());
  }
}

[[maybe_unused]] const bool registered = [] {
  AddConditions();
  for (const char* action : {"start", "route", "route_best", "grib_preview", "grib_apply", "print1",
                             "route_best_print1", "print2", "quit", "quit_early"}) {
    benchmark::RegisterBenchmark(("BM_Window/" + std::string(action)).c_str(), BM_Window,
                                 std::string(action))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("BM_HeadlessRouteBest", BM_HeadlessRouteBest)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  return true;
}();

}  // namespace
