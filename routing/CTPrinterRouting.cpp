/*
 * Routes one boat's course legs in order for printing: a leg is reused from the kept routes or run
 * through the engines, then published, and it feeds the start of the next. RunRouting claims the
 * busy flag and hands over to RouteBoat, which walks the legs and has RunRoutingLegInWind check
 * the data before and after RunRoutingLeg. What stopped the boat is collected per leg and read
 * afterwards through LackOf, StartWindOf and Refusal, until the next run overwrites it.
 */
#include "routing/CTPrinterRouting.h"

#include <mutex>

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTDynamicRouting.h"
#include "routing/CTKeptRoutes.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRouting.h"
#include "routing/CTRoutingBusy.h"
#include "routing/CTRoutingGeometry.h"
#include "routing/CTThreadRouting.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"

TPrinterRouting::TPrinterRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                 TDataFactory& dataFactory)
    : ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory),
      Routing(std::make_unique<TRouting>(toolFactory, packageFactory, dataFactory)),
      dateTools_(std::make_unique<TDateTools>()) {}

// Defined here because the header only forward-declares TRouting and TDateTools, and unique_ptr
// needs the complete types to delete them.
TPrinterRouting::~TPrinterRouting() = default;

bool TPrinterRouting::RunRouting(const TKeptRoutes* kept) {
  const TRoutingBusyClaim busy(DataFactory.InterfaceRouting.RoutingBusy);
  if (!busy.Held()) return false;
  RouteBoat(kept);
  return true;
}

void TPrinterRouting::RouteBoat(const TKeptRoutes* kept) {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const TInterfaceTime& time = DataFactory.InterfaceTime;
  PackageFactory.PackageTides->GetTidesBar(DataFactory);
  ToolFactory.FormTools->SetLockGesture(true);
  const int32_t boat = routing.IndexBoat;
  const TCourseListLegs& courseLegs = DataFactory.InterfaceCourse.CourseListLegs;
  {
    std::lock_guard lock(DataFactory.SharedStateLock);
    // Set before GetWindAvailable below, which tests a GRIB wind at this time.
    routing.DateTimeGMT = time.DateTimeGMT;
    routing.TimeZone = time.TimeZone;
    routing.ListBoatRoutingLeg.AddRoutingLegs(boat, Count(courseLegs));
  }
  if (CurrentSourceOf(routing.IndexCurrent.at(static_cast<size_t>(boat))) ==
      TCurrentSource::TidalModel)
    PackageFactory.PackageTides->GetModelCurrent(
        nullptr, time.DateTimeGMT, DataFactory,
        routing.ModelCurrentDataCube[static_cast<size_t>(boat)].get());
  // A boat the window's run refuses (no wind at its start, no polar to sail by) sails no leg of
  // the sheets either: it stops at the first leg marked, saying why.
  const TLegLack atStart =
      TRouting::GetWindAvailable(DataFactory, boat) ? TLegLack::None : TLegLack::Wind;
  refusal_ = TRouting::HasPolarToSail(routing, boat) ? std::string()
                                                     : TRouting::NoPolarMessage(routing, boat);
  TRoutingLeg previous;
  TLegLack lack = TLegLack::None;
  bool sails = true;
  lacks_.assign(courseLegs.size(), TLegLack::None);
  startWinds_.assign(courseLegs.size(), std::nullopt);
  for (int32_t i = 0; i < Count(courseLegs); ++i) {
    TRoutingLeg leg;
    // Done for unmarked legs too, so each leg has a start and previous stays in step.
    TThreadRouting::StartLeg(i == 0 ? nullptr : &previous, time, *dateTools_, leg);
    const TCourseLeg& courseLeg = courseLegs[static_cast<size_t>(i)];
    const TRoutingLeg* shown = kept && courseLeg.Routing
                                   ? kept->Find(boat, i, courseLeg, leg.StartTimeGMT, DataFactory)
                                   : nullptr;
    if (shown) {
      leg = *shown;
    } else if (courseLeg.Routing && sails) {
      // A refused boat still asks LackOver, without routing, so that missing data is told apart
      // from a missing polar.
      if (atStart != TLegLack::None) lack = atStart;
      else if (!refusal_.empty()) lack = Routing->LackOver(courseLeg, leg, routing);
      else lack = RunRoutingLegInWind(DataFactory.InterfaceCourse.CourseType, courseLeg, leg);
      // Once false it stays false, as this branch needs sails: with four marked legs, none kept,
      // and a current that ends on the second, lacks_ becomes None, Current, Current, Current, and
      // only the second gets a start wind.
      sails = lack == TLegLack::None && refusal_.empty();
      if (!sails && lack != TLegLack::Wind) KeepStartWind(i, courseLeg, leg);
    }
    // Comes after the kept lookup, so a kept leg behind the stop is cleared as well.
    if (!sails) TRouting::SetNoWind(leg);
    lacks_[static_cast<size_t>(i)] = lack;
    TThreadRouting::PublishLeg(DataFactory, boat, i, leg);
    previous = std::move(leg);
  }
  {
    std::lock_guard lock(DataFactory.SharedStateLock);
    const size_t printed = static_cast<size_t>(DataFactory.InterfacePrinter.IndexBoat);
    routing.RoutingInTime.at(printed) = true;
    routing.RunRouting.at(printed) = true;
    routing.DrawRouting.at(printed) = true;
  }
  PackageFactory.PackageMaps->SetListBoatRoutingAtTime(DataFactory);
}

TLegLack TPrinterRouting::RunRoutingLegInWind(int32_t courseType, const TCourseLeg& courseLeg,
                                              TRoutingLeg& routingLeg) {
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  if (const TLegLack before = Routing->LackOver(courseLeg, routingLeg, routing);
      before != TLegLack::None)
    return before;
  // The finish time is known only once the leg is routed, hence the second check: wind that ends
  // at 12:00 covers a start at 10:00 but not an arrival at 14:00. None speaks of the data alone;
  // an engine that failed shows in routingLeg.Valid.
  RunRoutingLeg(courseType, courseLeg, routingLeg);
  return Routing->LackOver(courseLeg, routingLeg, routing);
}

void TPrinterRouting::KeepStartWind(int32_t index, const TCourseLeg& courseLeg,
                                    const TRoutingLeg& leg) {
  startWinds_[static_cast<size_t>(index)] =
      TRoutingGeometry::ToPolar(Routing->DynamicRouting->GetWind(
          courseLeg.TrackStartBogen, DataFactory.InterfaceRouting, leg.StartTimeGMT, 0.0f));
}

TLegLack TPrinterRouting::LackOf(int32_t index) const {
  return HasIndex(lacks_, index) ? lacks_[static_cast<size_t>(index)] : TLegLack::None;
}

std::optional<TPolar> TPrinterRouting::StartWindOf(int32_t index) const {
  return HasIndex(startWinds_, index) ? startWinds_[static_cast<size_t>(index)] : std::nullopt;
}

void TPrinterRouting::RunRoutingLeg(int32_t courseType, const TCourseLeg& courseLeg,
                                    TRoutingLeg& routingLeg) {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // Named so that it lives to the end of the method: its destructor takes the shared fields away
  // from the engines.
  const TRouting::TLegFields fields(*Routing, routing);
  // The type has to come first, since it selects the engine of the next two steps; once a step
  // clears Valid, the later ones return without work.
  Routing->GetTypeOfCourse(courseType, courseLeg, routingLeg, routing);
  Routing->GetGridRouting(courseLeg, routingLeg, DataFactory.InterfaceMap, routing);
  Routing->GetBestCourse(courseLeg, routingLeg, routing);
  Routing->GetLaylines(routingLeg, DataFactory.InterfaceMap);
  Routing->GetFinalTack(routingLeg);
}
