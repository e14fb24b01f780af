#pragma once
// The one object through which a routing run reaches the engines: for each leg of the routed
// boat it decides whether the leg is a beat, a run or a reach, hands it to the engine the boat's
// method settings select, tests the wind shift along it, and asks the beat and run engine for
// the laylines and the final tack; after all boats it sets the routing time shown to the user.
// It also forwards the bowline request of a tracked boat to the track engine. It keeps no
// results of its own: they go into the leg's TRoutingLeg, the routing state and the panels.
//
// Threads: one thread at a time uses a TRouting (a routing run's boat, or the caller's thread for
// the printer run and the bowline); the engines' grids stay with it until the next leg.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "core/CTTypes.h"
#include "routing/CTLegLack.h"
#include "routing/CTRoutingMath.h"

class TDataFactory;
class TDynamicRouting;
class TDynamicRoutingTrack;
class TInterfaceMap;
class TInterfaceRouting;
class TIsochronicRouting;
class TJumbo;
class TMapToolsProjection;
class TPackageFactory;
class TRhumblineRouting;
class TRoutingLeg;
class TStringTools;
class TToolFactory;

class TRouting {
 public:
  /// Creates the engines; none of the factories is owned. The chart the engines test water
  /// against is the package factory's chart package.
  TRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory, TDataFactory& dataFactory);
  ~TRouting();
  TRouting(const TRouting&) = delete;
  TRouting& operator=(const TRouting&) = delete;

  TToolFactory& ToolFactory;
  std::unique_ptr<TIsochronicRouting> IsochronicRouting;
  std::unique_ptr<TRhumblineRouting> RhumblineRouting;
  std::unique_ptr<TDynamicRouting> DynamicRouting;
  std::unique_ptr<TDynamicRoutingTrack> DynamicRoutingTrack;

  /// For the life of one leg: every engine's look-ups read the fields as they stood at its start
  /// (TRoutingMath::TakeFields) instead of the shared state point by point.
  class TLegFields {
   public:
    TLegFields(TRouting& routing, const TInterfaceRouting& state);
    ~TLegFields();
    TLegFields(const TLegFields&) = delete;
    TLegFields& operator=(const TLegFields&) = delete;

   private:
    TRouting& routing_;
  };

  /// Hands the run's stop request to every engine.
  void SetStop(const TRoutingStop& stop);
  /// The leg's TypeOfCourse (beat when the finish lies inside the beat laylines, else run when
  /// inside the run laylines, else reach) and its Valid; courseType is the course layout's type,
  /// whose special beat and run layouts refuse a leg of another kind. A leg of no length
  /// (TCourseLeg::HasLength) is LegNotComputed and not valid, and says "Leg distance short"
  /// into an empty message.
  void GetTypeOfCourse(int32_t courseType, const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                       TInterfaceRouting& routing);
  /// The grid step of the engine the routed boat's settings select; nothing for an invalid leg.
  /// Counted in GridRoutings.
  void GetGridRouting(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                      const TInterfaceMap& map, TInterfaceRouting& routing);
  /// The best-course step of the same engine; nothing for an invalid leg.
  void GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                     TInterfaceRouting& routing);
  /// False, with the leg made invalid and its best course emptied, when the wind turns by the
  /// limit (degrees) or more between the leg's start and finish, either way and the short way
  /// round (350 to 10 degrees is 20); a limit of 0 passes every leg, a NaN direction too.
  static bool GetWindValid(float windShiftDeg, TRoutingLeg& routingLeg);
  /// Whether the routed boat's wind has a value over the whole leg: at its start mark at its
  /// start and at its finish mark at its finish, since a source's times are one stretch. A leg
  /// sailed where it has none is no result of that wind.
  bool HasWindOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                   const TInterfaceRouting& routing) const;
  /// The same for the routed boat's current.
  bool HasCurrentOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                      const TInterfaceRouting& routing) const;
  /// What of the routed boat's wind and current does not cover the leg, the wind first; None
  /// when both do.
  TLegLack LackOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                    const TInterfaceRouting& routing) const;
  /// Whether the boat has wind at the routing's start (DateTimeGMT of the routing state): a GRIB
  /// wind holds a field then, a coach-boat wind field switched on covers the shown time. The
  /// window's run and the printer's ask it alike before they route the boat. Takes
  /// SharedStateLock.
  static bool GetWindAvailable(TDataFactory& dataFactory, int32_t boat);
  /// Whether the boat has a polar table to sail by: without one no layline can be laid, and
  /// every leg would come out a reach.
  static bool HasPolarToSail(const TInterfaceRouting& routing, int32_t boat);
  /// Why the boat has none, in the window's words: "Polars refused boat 1: <file> line 2" for a
  /// chosen polar whose file was refused, else "Polars not found boat 1".
  static std::string NoPolarMessage(const TInterfaceRouting& routing, int32_t boat);
  /// Where a wind of the leg's result (at its start, centre or finish) lies outside the wind
  /// range of a polar table the routed boat (TRoutedBoat::Of) sails by, its first to last data
  /// column: the look-ups hold an end column's values there, so the result is no answer of the
  /// table. In the window's words, the range as the program shows winds: "Wind past polar boat 1:
  /// range 6 to 20 kts", or "Wind below polar boat 1: range 6 to 20 kts". None for
  /// a leg not routed, a boat without a polar, and winds within the range (a wind shown as an
  /// end's speed is at that end).
  static std::optional<std::string> PolarRangeMessage(const TInterfaceRouting& routing,
                                                      const TRoutingLeg& routingLeg,
                                                      const TStringTools& tools);
  /// The leg made a leg its boat's wind or current does not cover: nothing of it computed (not
  /// its kind either), and it hands its start on.
  static void SetNoWind(TRoutingLeg& routingLeg);
  /// The grid steps run in this process so far, by every routing: what a print that reuses the
  /// window's routes can be seen not to do.
  static int64_t GridRoutings();
  /// Laylines of a valid beat or run.
  void GetLaylines(TRoutingLeg& routingLeg, const TInterfaceMap& map);
  /// Final tack of a valid beat.
  void GetFinalTack(TRoutingLeg& routingLeg);
  /// TimeRouting := the shortest first-leg time of the routed boats, whole seconds (0 for
  /// none); every boat's RoutingInTime is set. Nothing without course legs.
  void GetTimeRouting(TDataFactory& dataFactory);
  /// The bowline twin of the track's boat into the panel (the track engine's result: false
  /// when the panel holds no twin the bowline gain may be measured against).
  bool GetBowlineRouting(const TTrack& track, TJumbo& jumbo, TDataFactory& dataFactory);

 private:
  /// The engine the routed boat's method setting selects for the leg's kind.
  enum class TEngine { None, Dynamic, Rhumbline, Isochrone };
  static TEngine SelectEngine(const TRoutingLeg& routingLeg, const TInterfaceRouting& routing);

  const TMapToolsProjection* Chart;
  /// The four engines, for what is handed to all.
  std::array<TRoutingMath*, 4> Engines() const;
};
