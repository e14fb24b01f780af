#pragma once
// The routing of one boat for printing, on the print job's thread: the legs marked for the
// sheets, each routed, laid out with laylines and final tack, without the wind-shift test and
// without messages; a leg past the end of the boat's wind or current is not routed, nor any
// after it, and what it lacked is kept for its sheet. A boat the window's run refuses (no wind
// at the start, no polar to sail by) is refused here too, by the same checks. It leaves the
// chart gestures locked; the screen run that the print job starts when it ends unlocks them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "routing/CTLegLack.h"

class TDataFactory;
class TDateTools;
class TKeptRoutes;
class TPackageFactory;
class TRouting;
class TRoutingLeg;
class TToolFactory;
struct TCourseLeg;

class TPrinterRouting {
 public:
  /// None of the factories is owned; the routing is.
  TPrinterRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                  TDataFactory& dataFactory);
  ~TPrinterRouting();
  TPrinterRouting(const TPrinterRouting&) = delete;
  TPrinterRouting& operator=(const TPrinterRouting&) = delete;

  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  std::unique_ptr<TRouting> Routing;

  /// Routes every marked leg of the boat IndexBoat of the routing state (the print job sets it
  /// to the printer's boat) from the shown time, and marks the printer's boat routed, in time
  /// and drawn. Holds RoutingBusy meanwhile (compare-and-set): false, with nothing routed, while
  /// a routing run holds it. A leg that kept (may be nil) holds is taken from it.
  bool RunRouting(const TKeptRoutes* kept = nullptr);
  /// Course type, grid, best course, laylines and final tack of one leg.
  void RunRoutingLeg(int32_t courseType, const TCourseLeg& courseLeg, TRoutingLeg& routingLeg);
  /// RunRoutingLeg where the boat's wind and current cover the leg: what it lacked (the wind
  /// before the current) when one of them ended before the leg's start or finish, so that
  /// neither it nor a later leg is a result; None when the leg was routed.
  TLegLack RunRoutingLegInWind(int32_t courseType, const TCourseLeg& courseLeg,
                               TRoutingLeg& routingLeg);
  /// What the boat lacked for course leg index in the last run: a leg after one it lacked data
  /// for lacks the same, the boat having stopped there. None for a leg sailed or not routed.
  TLegLack LackOf(int32_t index) const;
  /// Why the boat was not routed at all in the last run, in the window's words ("Polars refused
  /// boat 1: ..."); empty when it had a polar to sail by.
  const std::string& Refusal() const { return refusal_; }
  /// The wind of the boat at course leg index's start mark and start, for the leg where the boat
  /// stopped though it had wind there (it had no polar to sail by, or its current ended): its
  /// sheet gives that wind, as the forecast has it. None for any other leg.
  std::optional<TPolar> StartWindOf(int32_t index) const;

 private:
  void RouteBoat(const TKeptRoutes* kept);
  /// Keeps the wind at course leg index's start for its sheet, where the boat stopped with wind.
  void KeepStartWind(int32_t index, const TCourseLeg& courseLeg, const TRoutingLeg& leg);
  std::vector<TLegLack> lacks_;
  std::vector<std::optional<TPolar>> startWinds_;
  std::string refusal_;
  /// The zone conversion keeps scratch state: one for the printer's run.
  std::unique_ptr<TDateTools> dateTools_;
};
