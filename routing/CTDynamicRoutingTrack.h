#pragma once
// The bowline twin of one tracked boat: from the boat's position at the shown time straight on,
// on its present tack, at the optimum beat or gybe angle of the routed polar table, in steps of
// one second, for the look-ahead the track manager chose. The tracks package measures the real
// boat's progress at that look-ahead against the line through the twin's end, square to the
// wind, so the twin sails the whole look-ahead: 30 seconds give 30 steps.
//
// The twin is laid in a dynamic grid used as a plain chain: point 1 of each line follows point 1
// of the line before.
//
// Threads: one engine belongs to the thread of the bowline routing that owns it; the caller
// holds the state hub's lock while the panel is written.
#include <cstdint>

#include "core/CTTypes.h"
#include "routing/CTDynamicGrid.h"
#include "routing/CTRoutingMath.h"

class TInterfaceTracks;
class TJumbo;
class TMapToolsProjection;

class TDynamicRoutingTrack : public TRoutingMath {
 public:
  using TRoutingMath::TRoutingMath;

  /// Scratch: the wind over the water where the step starts.
  TPolar WindOnWater{};
  /// Fallback of every wind look-up of the twin; always (0, 0), so the minimum wind stands in.
  TCartesian WindAtCenter{};
  /// Scratch: the sailing angle to the wind over the water, radians, signed by the tack.
  float AngleBoatWindOnWater = 0.0f;
  /// Scratch: velocity over ground, then the way of one step.
  TPolar BoatVektorOverGround{};
  /// The twin's chain; its storage stays for the next twin.
  TDynamicGrid DynamicGrid;

  /// Sails the twin of the track's boat for the panel: `Bowline` (minutes) from the boat's
  /// position at `TrackTimeGMT`, then `BowlinePinEnd` and `BowlineWind` (the true wind where the
  /// twin ends). True when the pin end and wind belong to a twin the bowline gain may be measured
  /// against; false for a boat on no course (the panel untouched but its `Bowline` emptied) and
  /// when the polar gives no way (`Bowline` empty, pin end and wind kept from before, so that
  /// nothing of the aborted path reaches the gain). chart may be nil (all water).
  bool GetDynamicGrid(const TTrack& track, TJumbo& jumbo, const TInterfaceTracks& tracks,
                      const TMapToolsProjection* chart, const TInterfaceRouting& routing);

  /// Seconds of the look-ahead chosen by its index (clamped into the table).
  static int32_t GetLookAheadSeconds(const TInterfaceTracks& tracks);

 private:
  /// One second on the tack side from the chain's last point; false when the polar gives no way.
  bool SailStep(TLegKind courseType, int32_t tackSide, const TMapToolsProjection* chart,
                const TInterfaceRouting& routing, TListMinutes& path);
};
