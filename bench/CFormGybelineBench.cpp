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

#include "bench/SampleWindow.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"

namespace {

using namespace benchsample;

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

// One tick for the four routed boats: the shown time moves on, the player thread places the
// boats, fields and panels at it, and its end redraws the chart.
void BM_PlayerTickFourBoats(benchmark::State& state) {
  TSampleDocuments documents;
  TVirtualClock clock(EncodeDateTime(2024, 6, 15, 12, 0, 0, 0));
  TScopedClock scoped(clock);
  auto form = StartedWindow(clock);
  TDataFactory& data = *form->DataFactory;
  form->Control<TControl>("Button_RoutingAll")->Click();
  PumpUntil(clock, [&] {
    return !data.InterfaceRouting.RoutingBusy.load() && data.InterfaceTime.PlayerEnabled.load();
  });
  for (auto _ : state) {
    form->Timer_PlayerTimer(&form->Timer_Player);
    PumpUntil(clock, [&] { return !form->PlayerRunning(); });
  }
  state.counters["routed"] = data.InterfaceRouting.RoutingExists.load() ? 1 : 0;
}
BENCHMARK(BM_PlayerTickFourBoats)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
