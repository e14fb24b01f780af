/*
 * Carries each routing request from claim to start. A fresh run takes RoutingBusy, clears the old
 * results, stamps the start time, marks the legs and passes its claim to a worker thread. A print
 * keeps the current routes first, lends them to the printer's routing and then gives them up to
 * the run that follows. Shared results are changed under SharedStateLock.
 */
#include "routing/CTRoutingFactory.h"

#include <memory>
#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageStripCharts.h"
#include "routing/CTBowlineRouting.h"
#include "routing/CTKeptRoutes.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPrinterRouting.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"

TRoutingFactory::TRoutingFactory(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                 TDataFactory& dataFactory)
    : ToolFactory(toolFactory), DataFactory(dataFactory), PackageFactory(packageFactory) {
  TListBoatProgressBar& bars = DataFactory.InterfaceRouting.ProgressBar;
  // Bar i is looked up at ProgressBar_RoutingBoat1 + i, so the bars' indexes must stay
  // consecutive: i = 2 takes the index two past the first.
  for (size_t i = 0; i < bars.size(); ++i)
    bars[i] = ToolFactory.FormTools->GetProgressBar(
        &DataFactory.UIControls,
        UIControlsIndex::ProgressBar_RoutingBoat1 + static_cast<int32_t>(i));
  BowlineRouting = std::make_unique<TBowlineRouting>(toolFactory, packageFactory, dataFactory);
  PrinterRouting = std::make_unique<TPrinterRouting>(toolFactory, packageFactory, dataFactory);
}

// Defined here because the header only forward-declares both routing types, and unique_ptr needs
// them complete to delete them.
TRoutingFactory::~TRoutingFactory() {
  PrinterRouting.reset();
  BowlineRouting.reset();
}

void TRoutingFactory::SetHandOver(TRoutingHandOver handOver) { handOver_ = std::move(handOver); }

void TRoutingFactory::ResetRouting() {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  bool panelsShowedRouting = false;
  {
    std::lock_guard lock(DataFactory.SharedStateLock);
    routing.RoutingExists = false;
    routing.DateTimeGMT = 0.0;
    routing.TimeRouting = 0;
    routing.FinishTimeGMT = 0.0;
    for (size_t b = 0; b < BoatCount; ++b) {
      routing.RoutingInTime[b] = false;
      routing.ListBoatRoutingLeg.AddRoutingLegs(static_cast<int32_t>(b), 0);
      routing.IndexSmallBoat[b] = -1;
    }
    for (TJumbo* jumbo :
         {&DataFactory.InterfaceTracks.JumboLft, &DataFactory.InterfaceTracks.JumboRgt}) {
      if (!jumbo->GetIsRouting()) continue;
      jumbo->IsApplied = false;
      panelsShowedRouting = true;
    }
  }
  // The flag carries the finding out of the locked block, so this redraw starts after that lock is
  // released.
  if (panelsShowedRouting) PackageFactory.PackageStripCharts->RunAndDrawGraphJumbos(DataFactory);
}

void TRoutingFactory::StartThread(TRoutingBusyClaim busy, std::shared_ptr<const TKeptRoutes> kept) {
  // Owned until it runs: a routing thread that could not be started is freed here, and with it
  // its claim.
  auto run =
      std::make_unique<TThreadRouting>(ToolFactory, PackageFactory, DataFactory, std::move(busy),
                                       handOver_, RoutingThreads, std::move(kept));
  run->Start();
  // Ownership is given up only after Start has returned; releasing earlier would leak the run and
  // leave RoutingBusy set if Start threw.
  run.release();
}

bool TRoutingFactory::RunRouting(int32_t legs) {
  // Until the claim is moved into StartThread, leaving this method in whatever way gives the flag
  // back.
  TRoutingBusyClaim busy(DataFactory.InterfaceRouting.RoutingBusy);
  if (!busy.Held()) return false;
  kept_.reset();
  ResetRouting();
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  {
    // Must follow ResetRouting, which sets DateTimeGMT to 0.
    std::lock_guard lock(DataFactory.SharedStateLock);
    routing.DateTimeGMT = DataFactory.InterfaceTime.DateTimeGMT;
    routing.TimeZone = DataFactory.InterfaceTime.TimeZone;
  }
  PackageFactory.PackageMaps->IntpAllCubes(DataFactory);
  routing.RoutingLegs = legs;
  TPackageCourse& courses = *PackageFactory.PackageCourse;
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  // Any other value of legs calls neither setter, yet the run still starts.
  if (legs == RoutingLegsAll) courses.SetRoutingAll(course);
  if (legs == RoutingLegsShown) courses.SetRoutingLeg(DataFactory.IndexLeg, course);
  courses.SetDrawLeg(DataFactory.IndexLeg, course);
  StartThread(std::move(busy));
  return true;
}

void TRoutingFactory::KeepRoutes() {
  kept_ = std::make_shared<TKeptRoutes>();
  kept_->Keep(DataFactory);
}

bool TRoutingFactory::RunRoutingThread() {
  TRoutingBusyClaim busy(DataFactory.InterfaceRouting.RoutingBusy);
  if (!busy.Held()) return false;
  // Moved only once the claim is held, so a refused call leaves the kept routes for another try.
  StartThread(std::move(busy), std::move(kept_));
  return true;
}

// Only lends the routes, null when none are kept; kept_ still owns them for RunRoutingThread.
bool TRoutingFactory::RunRoutingPrinter() { return PrinterRouting->RunRouting(kept_.get()); }

bool TRoutingFactory::RunBowlineRouting() {
  if (!DataFactory.InterfaceTracks.FilterTracksBowLine) return false;
  return BowlineRouting->RunRouting();
}

void TRoutingFactory::SetRoutingInTime() {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  std::lock_guard lock(DataFactory.SharedStateLock);
  const TDateTime shown = DataFactory.InterfaceTime.DateTimeGMT;
  for (size_t b = 0; b < BoatCount; ++b) {
    const TRoutingLeg* last =
        routing.ListBoatRoutingLeg.GetFinalRoutingLeg(static_cast<int32_t>(b));
    // Both ends count: with a start at 10:00 and a final finish at 14:00, 14:00 is in time, 14:01
    // and 09:59 are not. A boat without a final leg is out of time.
    routing.RoutingInTime[b] =
        last != nullptr && last->FinishTimeGMT >= shown && routing.DateTimeGMT <= shown;
  }
}
