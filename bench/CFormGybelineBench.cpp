// The main window on the sample data root: from its creation to the end of the start-up (the
// window enabled with its views filled), one player tick for four boats with the chart
// redrawn, and on a real window the time from a drag event on the chart to the repainted window.
// The start-up's fixed pause before the data load runs on a virtual clock that is moved past it,
// so the figures are the work, not the wait.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/SampleWindow.h"
#include "bench/WindowEvents.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "platform/display/FormDisplay.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"

namespace {

using namespace benchsample;
using namespace benchdisplay;

void BM_StartUpToEnabled(benchmark::State& state) {
  TSampleDocuments documents;
  TVirtualClock clock(SampleStart());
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
  TVirtualClock clock(SampleStart());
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

// One step of a drag on the chart of the shown main window: the window system's motion event,
// the chart panned, the form drawn, its picture compared, uploaded and shown. Without a display
// SDL's off-screen driver stands in (no screen, the same upload and present calls).
void BM_DragEventToRepaintedWindow(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  TSampleDocuments documents;
  TVirtualClock clock(SampleStart());
  TScopedClock scoped(clock);
  TApplication application;
  TForm_Gybeline* form = nullptr;
  application.CreateForm(form);
  form->Show();
  PumpUntil(clock, [&] { return form->StartUpEnded(); });
  TFormDisplay display(application);
  // The hand-overs the start-up left waiting run first, so that a step times its own work.
  PumpUntil(clock, [] { return !TDispatcher::HasPosted(); });
  display.Pump();
  // The window's points lie below its menu bar by the bar's height.
  const TRectF chart = form->Control<TControl>("Image_Map")->AbsoluteRect();
  const int x = static_cast<int>(chart.CenterPoint().X);
  int y = static_cast<int>(chart.CenterPoint().Y + form->MenuBarHeight());
  const auto push = [&](Uint32 type) {
    if (type == SDL_MOUSEMOTION) {
      SDL_Event event{};
      event.motion = {type, SDL_GetTicks(), display.WindowId(*form), 0, SDL_BUTTON_LMASK, x, y, 0,
                      0};
      SDL_PushEvent(&event);
    } else {
      PushButton(type, display.WindowId(*form), x, y);
    }
  };
  push(SDL_MOUSEBUTTONDOWN);
  display.Pump();
  int unchanged = 0;
  int step = 6;
  for (auto _ : state) {
    y += step;
    step = -step;  // to and fro, so that the chart never reaches the end of its pan
    push(SDL_MOUSEMOTION);
    const uint64_t shown = display.Presents();
    // As the program's loop runs: the event taken, the hand-overs it posted run and the work
    // it started ended, the picture shown at the next round. While a hand-over waits, a picture
    // waits for the busy frame interval, which never passes on the virtual clock: a round with
    // no work left shows it.
    for (;;) {
      display.Pump();
      if (display.Presents() != shown) break;
      if (!TDispatcher::HasPosted() && Settled()) {
        display.Pump();
        break;
      }
      TDispatcher::ProcessMessages();
      std::this_thread::yield();
    }
    unchanged += display.Presents() == shown ? 1 : 0;
  }
  push(SDL_MOUSEBUTTONUP);
  display.Pump();
  state.counters["unchanged"] = unchanged;
  if (unchanged > 0) state.SkipWithError("a drag step showed no new picture");
}
BENCHMARK(BM_DragEventToRepaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
