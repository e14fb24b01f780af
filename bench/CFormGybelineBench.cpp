// The main window on the sample data root: from its creation to the end of the start-up (the
// window enabled with its views filled), and one player tick for four boats with the chart
// redrawn. The start-up's fixed pause before the data load runs on a virtual clock that is moved
// past it, so the figures are the work, not the wait.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"
#include "shell/CFormGybeline.h"

namespace {

const std::filesystem::path kSample = std::filesystem::path(__FILE__).parent_path() / "../sample";

/// A documents folder of its own holding a copy of the sample data root.
struct TSampleDocuments {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("gyb-bench-" + std::to_string(::getpid()));
  TSampleDocuments() {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    std::filesystem::copy(kSample, Folder / "Gybeline", std::filesystem::copy_options::recursive);
    ::setenv("XDG_DOCUMENTS_DIR", Folder.c_str(), 1);
  }
  ~TSampleDocuments() { std::filesystem::remove_all(Folder); }
};

/// Runs hand-overs until done, moving the virtual clock past every pause a task waits in.
void PumpUntil(TVirtualClock& clock, const std::function<bool()>& done) {
  while (!done()) {
    TDispatcher::ProcessMessages();
    if (clock.SleeperCount() > 0) clock.Advance(1500);
    std::this_thread::yield();
  }
}

std::unique_ptr<TForm_Gybeline> StartedWindow(TVirtualClock& clock) {
  auto form = std::make_unique<TForm_Gybeline>();
  form->AfterConstruction();
  form->Show();
  PumpUntil(clock, [&] { return form->StartUpEnded(); });
  TDispatcher::ProcessMessages();
  return form;
}

void BM_StartUpToEnabled(benchmark::State& state) {
  TSampleDocuments documents;
  TVirtualClock clock(EncodeDateTime(2024, 6, 15, 12, 0, 0, 0));
  TScopedClock scoped(clock);
  for (auto _ : state) {
    auto form = StartedWindow(clock);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToEnabled)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
