#pragma once
// The routing run on its own worker thread: for each selected boat with wind, each course leg
// marked for routing, one leg after the other from the shown time, through the dispatcher; then
// the routing time, the boats at the shown time and the bowline. The end handler, on the UI
// thread, shows the outcome, refreshes the panels through the hand-over port and frees the run.
//
// Threads: the worker reaches controls only through the thread-safe operations of the UI
// toolbox and the queued chart operations. Each leg is routed into a copy of its own and
// published into the results whole, under the state hub's lock, so a redraw never sees half a
// leg and a reset meanwhile frees nothing the worker still writes. The caller's claim of
// RoutingBusy moves into the run; only this run's end handler gives it back. The boats
// are prepared one after the other, then routed side by side on the task pool, each with
// engines of its own and its legs in order; their messages are merged in boat order. So the
// results and the message never depend on the number of threads or on which boat ends first.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/Threads.h"
#include "routing/CTLegLack.h"
#include "routing/CTRoutedBoat.h"
#include "routing/CTRoutingBusy.h"

class TBowlineRouting;
struct TCourseLeg;
class TDataFactory;
class TDateTools;
class TKeptRoutes;
class TInterfaceTime;
class TPackageFactory;
class TRouting;
class TRoutingLeg;
class TToolFactory;

/// What a routing run hands to the main window at its end, on the UI thread: the data bundle's
/// refresh of the instrument panels. The shell installs it; tests install a recorder.
using TRoutingHandOver = std::function<void()>;

/// The legs a run routes (RoutingLegs of the routing state): the shown leg, or all legs.
inline constexpr int32_t RoutingLegsShown = 0;
inline constexpr int32_t RoutingLegsAll = 1;

class TThreadRouting : public TThread {
 public:
  /// The run frees itself after its end handler; start it with Start once constructed. busy,
  /// the caller's claim of RoutingBusy, is given back by the end handler (or when the run is
  /// freed unstarted). handOver may be empty.
  /// threads bounds the boats routed at once (0: all of them). A leg that kept (may be nil)
  /// holds is taken from it instead of routed.
  TThreadRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                 TDataFactory& dataFactory, TRoutingBusyClaim busy, TRoutingHandOver handOver,
                 int32_t threads = 0, std::shared_ptr<const TKeptRoutes> kept = nullptr);
  ~TThreadRouting() override;

  std::unique_ptr<TRouting> Routing;
  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  /// The run's own bowline routing, apart from the routing factory's.
  std::unique_ptr<TBowlineRouting> BowlineRouting;

  /// Maximum of a boat's progress bar: 35 per leg to route and 3, and 10 more per leg with
  /// tidal-model current.
  static float GetProgressMax(int32_t legs, bool modelCurrent);
  /// A leg before it is routed: not valid, no final tack, starting at the shown time (the
  /// first) or where previous finished, and finishing there until it is routed.
  static void StartLeg(const TRoutingLeg* previous, const TInterfaceTime& time,
                       TDateTools& dateTools, TRoutingLeg& leg);
  /// leg into the results, with the course's leg it was routed on, when the boat's list
  /// still has it (a reset meanwhile emptied it).
  static void PublishLeg(TDataFactory& dataFactory, int32_t boat, int32_t index,
                         const TRoutingLeg& leg);

 protected:
  void Execute() override;

 private:
  void DoOnTerminate(TObject* sender);
  /// A boat to route and the message its routing leaves.
  struct TBoatRun {
    int32_t Boat = 0;
    bool Route = false;
    bool HasPolar = true;  ///< a polar table to sail by: without one no leg is computed
    TBoatMessage Message;
  };
  /// The boats to route, each prepared or with the reason it is not routed.
  std::vector<TBoatRun> PrepareBoats();
  void PrepareBoat(TBoatRun& run);
  /// The prepared boats, side by side on up to threads_ threads (the run's own among them).
  void RouteBoats(std::vector<TBoatRun>& runs);
  void RouteLegs(TRouting& engines, const TBoatRun& run);
  /// One course leg into leg, which starts where previous (nil for the first) finished: false
  /// when the boat's wind ended before the leg's finish, which the boat then does not sail.
  bool RouteLeg(TRouting& engines, int32_t boat, int32_t index, const TCourseLeg& courseLeg,
                const TRoutingLeg* previous, TRoutingLeg& leg);
  /// False, with the leg not computed and published, when the boat's wind (or current) does not
  /// cover the leg as it stands: its marks at their times. The boat's message then says "No
  /// wind" (or "No current") when the user asked for the leg or one after it (SayNoData).
  bool SailsInWind(const TRouting& engines, int32_t boat, int32_t index,
                   const TCourseLeg& courseLeg, TRoutingLeg& leg);
  /// What lacks ("No wind", "No current"), with " boat n" where several boats are offered.
  std::string NoDataMessage(TLegLack lack, int32_t boat) const;
  /// Where the boat's GRIB file ends, when its times are why the boat lacks data from startGMT
  /// on with marks in its area (::NoDataReason).
  std::optional<std::string> NoDataReason(TLegLack lack, int32_t boat, TDateTime startGMT,
                                          std::span<const TBogen> marks) const;
  /// The boat's message that it lacks data at course leg index (courseLeg, starting at
  /// startGMT), with " leg n" after a leg the boat sailed (whose complete results stand beside
  /// it) and why, where the GRIB file's times are; none for a leg past those the user asked
  /// for, routed only along with the shown one.
  void SayNoData(TLegLack lack, int32_t boat, int32_t index, const TCourseLeg& courseLeg,
                 TDateTime startGMT);
  /// Course type, grid, best course, wind-shift test, laylines and final tack: false, with the
  /// leg made invalid, when the wind shifted too far.
  bool RouteOnGrid(TRouting& engines, const TCourseLeg& courseLeg, TRoutingLeg& leg);
  void SetEditRouting(const std::string& text);

  TRoutingBusyClaim busy_;
  TRoutingHandOver handOver_;
  int32_t threads_;
  /// The last course leg the user asked for: the shown leg, or the last of all.
  int32_t askedLast_;
  std::shared_ptr<const TKeptRoutes> kept_;
  std::atomic<int32_t> routedOnGrid_{0};
  /// A redraw of the chart's routes is posted to the UI thread and not waited for (a routing
  /// thread waiting stood still for as long as the window took to draw); one waits at a time,
  /// and it draws every leg published before it starts. What the run posts runs before its end
  /// handler, so it never outlives the run.
  void QueueChartRedraw();
  std::atomic<bool> chartRedrawQueued_{false};
};
