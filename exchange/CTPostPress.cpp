#include "exchange/CTPostPress.h"

#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPrePress.h"
#include "exchange/CTPrintSteps.h"
#include "platform/fmx/Printer.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPrinterRouting.h"
#include "routing/CTRoutingFactory.h"
#include "sources/CTPackageTides.h"

namespace {

// A routing run took the routing while the sheets were printed: the printer's routing could not
// route the boat, and the sheets would give it unrouted.
class ERoutingRunning : public Exception {
  using Exception::Exception;
};

}  // namespace

TPostPress::TPostPress() : PrePress(std::make_unique<TPrePress>()) {}

TPostPress::~TPostPress() = default;

bool TPostPress::Print(TProgressBar* progressBar, TEdit* messageEdit, TToolFactory& toolFactory,
                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                       TRoutingFactory& routingFactory) {
  TFormTools& formTools = *toolFactory.FormTools;
  // The printer's routing and the reset before it would take the results of a run under way.
  if (dataFactory.InterfaceRouting.RoutingBusy.load()) {
    formTools.SetMessage(messageEdit, kRoutingRunning, TMessageKind::Refusal);
    return false;
  }
  TPrePress& run = *PrePress;
  run.SetPrintTimes(dataFactory);
  if (run.GetCountTimes() == 0) {
    // A refusal, not plain text: the message line's timer clears a notice standing there.
    formTools.SetMessage(messageEdit, kNoPrintTimes, TMessageKind::Refusal);
    return false;
  }
  const std::string refusal = run.PrintDateRefusal(toolFactory, dataFactory);
  if (!refusal.empty()) {
    formTools.SetMessage(messageEdit, refusal, TMessageKind::Refusal);
    return false;
  }
  TPrinter& printer = Printer();
  try {
    printer.BeginDoc();
    // Before the print changes the state: a sheet whose legs the window shows routes nothing.
    PrintSteps().KeepRoutes(routingFactory);
    run.SetPeparePrinting(progressBar, toolFactory, dataFactory, packageFactory);
    SetScalePaper(printer);
    SetSizeOfMap(kMapWidth, kMapHeight, packageFactory, dataFactory.InterfaceMap);
    while (run.GetTimePrintValid()) {
      run.SetStartTimeRouting(toolFactory, dataFactory);
      SetEditThreadSafe(formTools, messageEdit,
                        toolFactory.StringTools->FormatTime(dataFactory.InterfaceTime.DateTimeLOC));
      TPrintSteps& steps = PrintSteps();
      steps.LoadTidesFromFile(packageFactory, dataFactory);
      steps.IntpAllCubes(packageFactory, dataFactory);
      run.SetLegsRouting(dataFactory, routingFactory);
      if (!steps.RunRoutingPrinter(routingFactory)) throw ERoutingRunning(kRoutingRunning);
      PrintSheets(progressBar, toolFactory, packageFactory, dataFactory, routingFactory);
      if (run.GetNewPageOfSeries()) printer.NewPage();
      run.SetNextTimePrint();
    }
    printer.EndDoc();
  } catch (const ERoutingRunning&) {
    AbandonRun(progressBar, toolFactory, packageFactory, dataFactory, routingFactory);
    formTools.SetMessage(messageEdit, kRoutingRunning, TMessageKind::Refusal);
    return false;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    AbandonRun(progressBar, toolFactory, packageFactory, dataFactory, routingFactory);
    std::rethrow_exception(failure);
  }
  run.SetLeavePrinting(progressBar, toolFactory, packageFactory, dataFactory, routingFactory);
  ClrEditThreadSafe(formTools, messageEdit);
  return true;
}

// The screen gets its own state back whatever stopped the run.
void TPostPress::AbandonRun(TProgressBar* progressBar, TToolFactory& toolFactory,
                            TPackageFactory& packageFactory, TDataFactory& dataFactory,
                            TRoutingFactory& routingFactory) {
  Printer().Abort();
  if (!PrePress->ScreenSaved()) return;
  try {
    PrePress->SetLeavePrinting(progressBar, toolFactory, packageFactory, dataFactory,
                               routingFactory);
  } catch (...) {
  }
}

// The tide beside a sheet's start is that of its leg's start: the later legs of a print time
// start later than the print time whose tides were loaded. Without a loaded table there is none
// to ask, and the text keeps why the table was refused.
std::optional<TDateTime> TPostPress::SheetStartGMT(TDataFactory& dataFactory) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  std::lock_guard guard(dataFactory.SharedStateLock);
  if (!dataFactory.InterfaceTides.TidesLoaded) return std::nullopt;
  const TRoutingLeg* leg =
      routing.ListBoatRoutingLeg.GetRoutingLeg(routing.IndexBoat, dataFactory.IndexLeg);
  return leg != nullptr ? leg->StartTimeGMT : dataFactory.InterfaceTime.DateTimeGMT;
}

TSheetNotes TPostPress::SheetNotes(TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                   const TRoutingFactory& routingFactory) {
  const TPrinterRouting& routing = *routingFactory.PrinterRouting;
  TSheetNotes notes;
  notes.Lack = routing.LackOf(dataFactory.IndexLeg);
  notes.Refusal = routing.Refusal();
  notes.StartWind = routing.StartWindOf(dataFactory.IndexLeg);
  std::lock_guard guard(dataFactory.SharedStateLock);
  const TRoutingLeg* leg = dataFactory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(
      dataFactory.InterfaceRouting.IndexBoat, dataFactory.IndexLeg);
  const TDateTime start =
      leg != nullptr ? leg->StartTimeLOC : dataFactory.InterfaceTime.DateTimeLOC;
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(start, year, month, day);
  notes.TidesMissing = packageFactory.PackageTides->MissingTableText(year);
  return notes;
}

void TPostPress::PrintSheets(TProgressBar* progressBar, TToolFactory& toolFactory,
                             TPackageFactory& packageFactory, TDataFactory& dataFactory,
                             TRoutingFactory& routingFactory) {
  TPrePress& run = *PrePress;
  TPrinter& printer = Printer();
  run.GetLegSheets(dataFactory);
  do {
    run.Reset();
    run.SetLegsOnSheet(dataFactory);
    if (const std::optional<TDateTime> start = SheetStartGMT(dataFactory))
      PrintSteps().SetTimeToHW(packageFactory, dataFactory, *start);
    run.PressText(progressBar, toolFactory, dataFactory,
                  SheetNotes(packageFactory, dataFactory, routingFactory));
    run.PressMap(progressBar, toolFactory, packageFactory, dataFactory, routingFactory);
    PostPressText(progressBar, printer.Canvas(), run.GetPressText(), toolFactory);
    PostPressMap(progressBar, printer.Canvas(), toolFactory, packageFactory);
    if (run.GetNewPageOfLegs(dataFactory)) printer.NewPage();
  } while (!run.GetLegEnd(dataFactory));
}
