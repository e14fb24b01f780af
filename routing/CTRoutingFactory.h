#pragma once
// The routing engine's entry point for the rest of the program: it drops the routing results,
// starts a routing run of the selected boats on a worker thread, routes one boat for printing,
// sails the bowline twins of the tracked boats, and tells for each boat whether the shown time
// lies within its routed legs.
//
// Threads: RoutingBusy is taken by compare-and-set by whoever routes (a run, the printer, the
// bowline), and only the one that took it clears it, so no two of them route at once however
// fast requests come. A refused request does nothing and says so. The results are changed
// under the state hub's lock.
#include <cstdint>
#include <memory>

#include "routing/CTThreadRouting.h"

class TBowlineRouting;
class TDataFactory;
class TKeptRoutes;
class TPackageFactory;
class TPrinterRouting;
class TToolFactory;

class TRoutingFactory {
 public:
  /// Takes the four routing progress bars from the control registry (the main window has
  /// registered its controls), then makes the bowline and the printer routing. None of the
  /// factories is owned.
  TRoutingFactory(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                  TDataFactory& dataFactory);
  ~TRoutingFactory();
  TRoutingFactory(const TRoutingFactory&) = delete;
  TRoutingFactory& operator=(const TRoutingFactory&) = delete;

  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  std::unique_ptr<TBowlineRouting> BowlineRouting;
  std::unique_ptr<TPrinterRouting> PrinterRouting;
  /// The most boats a routing run routes at once; 0 routes as many side by side as the process
  /// has cores for. The routes are the same whatever it is.
  int32_t RoutingThreads = 0;

  /// Installs what every later routing run hands to the main window at its end (the data
  /// bundle's panel refresh); install it before the first run.
  void SetHandOver(TRoutingHandOver handOver);

  /// Drops all routing results: no routing, no times, every boat's legs emptied and out of
  /// time, and the panels that showed a routed boat cleared (their strip charts redrawn).
  void ResetRouting();
  /// Starts a routing run from the shown time: legs 0 routes the shown leg, 1 all legs. Returns
  /// at once: true when the run started, false when another held RoutingBusy (nothing done).
  bool RunRouting(int32_t legs);
  /// Keeps the routes the window shows (a print begins): the printer's routing and the next
  /// RunRoutingThread take the legs they would route alike from them.
  void KeepRoutes();
  /// Starts a routing run on the legs as they are marked, without a reset (the end of printing
  /// routes again for the screen), with the kept routes, which it uses up; false when another
  /// held RoutingBusy.
  bool RunRoutingThread();
  /// The printer's routing, on the caller's thread, with the kept routes; false when a run held
  /// RoutingBusy.
  bool RunRoutingPrinter();
  /// The bowline twins, on the caller's thread, when "Display bowline routing" is on. True when
  /// they were sailed; false when the switch is off or a run held RoutingBusy (that run sails
  /// them at its end).
  bool RunBowlineRouting();
  /// Per boat: in time when its final leg finishes at or after the shown time and the routing
  /// started at or before it. The results stay.
  void SetRoutingInTime();

 private:
  /// A run that holds busy until its end; on failure to start, busy is given back.
  void StartThread(TRoutingBusyClaim busy, std::shared_ptr<const TKeptRoutes> kept = nullptr);

  TRoutingHandOver handOver_;
  std::shared_ptr<TKeptRoutes> kept_;
};
