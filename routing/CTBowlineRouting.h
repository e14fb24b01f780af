#pragma once
// The bowline routing: for each of the two instrument panels of recorded tracks that shows a
// selected track, a virtual twin of the tracked boat is sailed from its position at the shown
// time, and the tracks package measures the real boat's gain against the twin's pin end. The
// twin uses the wind, current and polars of the boat shown in the main window.
//
// Threads: runs on its caller's thread (a job thread, or the routing thread at the end of a
// run, with its own object). A run holds RoutingBusy, taken by compare-and-set, so that no two
// runs route at once; the panels and tracks are read and written under the state hub's lock.
#include <memory>

class TDataFactory;
class TJumbo;
class TPackageFactory;
class TRouting;
class TToolFactory;
struct TTrack;

class TBowlineRouting {
 public:
  /// None of the factories is owned; the routing is.
  TBowlineRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                  TDataFactory& dataFactory);
  ~TBowlineRouting();
  TBowlineRouting(const TBowlineRouting&) = delete;
  TBowlineRouting& operator=(const TBowlineRouting&) = delete;

  std::unique_ptr<TRouting> Routing;
  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;

  /// Takes RoutingBusy, sails the twins of both panels and clears it again, also after an
  /// exception. False, with nothing done, while another run holds it: a routing run sails the
  /// twins itself at its end, at the shown time of then.
  bool RunRouting();
  /// The twins of both panels, for a caller that holds RoutingBusy already.
  void SailTwins();

 private:
  /// The twin of the panel when it shows the selected track trackIndex and holds its values;
  /// the gain is measured only against a twin that was sailed.
  void SailTwin(const TTrack& track, int32_t trackIndex, TJumbo& jumbo);
};
