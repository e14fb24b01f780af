// A routing sheet composed and printed into a PDF for each of the four boats on the sample data
// root: the print time set, tides and fields at it, the boat routed synchronously, the text and
// the chart picture composed and drawn on the page, the document written, and the screen state
// restored. The screen's routing that the run starts at its end is waited for outside the
// measured time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "bench/SampleWindow.h"
#include "data/CTDataFactory.h"
#include "exchange/CTPostPress.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"

namespace {

using namespace benchsample;

void BM_PrintSheetFourBoats(benchmark::State& state) {
  TSampleDocuments documents;
  TVirtualClock clock(SampleStart());
  TScopedClock scoped(clock);
  auto form = StartedWindow(clock);
  TDataFactory& data = *form->DataFactory;
  const auto jobEnded = [&] {
    return !data.InterfaceRouting.RoutingBusy.load() && data.InterfaceTime.PlayerEnabled.load();
  };
  // The boats' static wind made active, as the user does before routing.
  form->Control<TControl>("RadioButton_NoneWind")->Click();
  PumpUntil(clock, jobEnded);
  form->Control<TControl>("RadioButton_TrueWind")->Click();
  PumpUntil(clock, jobEnded);

  TInterfacePrinter& printer = data.InterfacePrinter;
  const TDateTime shown = data.InterfaceTime.DateTimeLOC;
  printer.DateLOC = std::floor(shown);
  printer.PrintSingle = true;
  printer.TimeSingleLOC = shown - std::floor(shown);
  printer.PrintSingleLeg = true;
  printer.IndexSingleLeg = 0;
  printer.PrintRouting = true;
  printer.PrintMarks = true;
  const std::filesystem::path pdf = documents.Folder / "sheet.pdf";
  Printer().FileName = pdf.string();
  TPostPress press;
  TProgressBar bar;
  TEdit edit;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int32_t boat = 0; boat < 4; ++boat) {
      printer.IndexBoat = boat;
      press.Print(&bar, &edit, *form->ToolFactory, *form->PackageFactory, data,
                  *form->RoutingFactory);
      state.PauseTiming();
      PumpUntil(clock, jobEnded);
      bytes += static_cast<int64_t>(std::filesystem::file_size(pdf));
      state.ResumeTiming();
    }
  }
  // The time is that of one iteration, four sheets; a sheet's own is given beside it.
  state.counters["sheets"] = benchmark::Counter(4.0 * static_cast<double>(state.iterations()));
  state.counters["s_per_sheet"] =
      benchmark::Counter(4.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pdf_kB"] =
      static_cast<double>(bytes) / 1024.0 / (4.0 * static_cast<double>(state.iterations()));
  Printer().FileName.clear();
}
BENCHMARK(BM_PrintSheetFourBoats)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
