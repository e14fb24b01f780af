#pragma once
// Isochrone routing of a reach: from the start the boat sails fans of headings on both tacks
// for one time step; the points reached form an isochrone, and every point of it starts the
// next fan. Each new isochrone is pruned so that its size stays bounded: points outside a band
// of stripes around the course, points in the wake of its best point, points farther from the
// finish than the previous isochrone's best, and per stripe all but the points nearest the
// finish. When an isochrone has passed the finish, the point of the one before with the
// shortest remaining time is traced back to the start.
//
// Results go into the leg's TRoutingLeg; the best course runs from the start to the finish,
// keyed by the time since the start (hours), headings in radians and attack angles in degrees.
// Messages go to the routed boat's message (TRoutedBoat), only while it is empty.
//
// Threads: the engine belongs to the thread that routes; the isochrones of the last leg are
// handed to the tool factory (for drawing) under the state hub's lock, and taken back under it
// before the next leg changes them.
#include <array>
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTIsochronicGrid.h"
#include "routing/CTObjListSingle.h"
#include "routing/CTRoutingMath.h"

class TInterfaceMap;
class TMapToolsProjection;

class TIsochronicRouting : public TRoutingMath {
 public:
  /// None of the arguments is owned.
  TIsochronicRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                     TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory);
  ~TIsochronicRouting();

  /// Time step between isochrones, hours.
  float TimeDefault = 0.0f;
  /// Time of the isochrone in work, hours after the start.
  float TimeAfterStart = 0.0f;
  /// Stripes holding points after the last stripe pruning.
  int32_t CountStripes = 0;
  /// Points kept per isochrone by the stripe pruning.
  int32_t MaxIsochronePoints = 0;
  /// Upper bound of isochrones.
  int32_t MaxIsochroneLines = 0;
  /// The isochrones of the last leg.
  TIsochronicGrid IsochronicGrid;
  /// Step of the heading fan, radians.
  float PolarStepAngle = 0.0f;
  /// Scratch of the stripe pruning.
  TObjListSingle ListDistBound;
  /// Stripes across the band around the course.
  int32_t MaxCountStripes = 0;
  /// Half opening of the wake pruning, radians.
  float WakeAngle = 0.0f;

  /// Computes the isochrones of the leg; sets Valid and may set a message. chart may be nil
  /// (all water).
  void GetIsochronicGrid(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                         const TInterfaceMap& map, const TMapToolsProjection* chart,
                         TInterfaceRouting& routing);
  /// The leg's result from the isochrones.
  void GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                     TInterfaceRouting& routing);

  // ----- Supporting operations -----------------------------------------------------------------
  /// Forecast hours of the leg from the speeds along the line at the start and at the finish;
  /// -1 when the boat makes no way along it.
  float GetSailingTime(bool& noWay, const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                       const TInterfaceRouting& routing);
  /// The constants, and the time step for a leg of the forecast hours (at least 15 seconds).
  void SetupRouting(float hours);
  /// The stripes 0..n-1 across the band around the course (minutes of arc) and the whole band
  /// as element n (radian coordinates), into the store's Stripes.
  void GetStripes(int32_t n, const TCourseLeg& courseLeg);
  /// The stripe (0..n-1) that holds the position, the lowest of two on their common side; -1
  /// none.
  int32_t GetStripe(const TBogen& position) const;
  /// Marks the points from number `from` on outside the band as Bound.
  void GetBoundOutOfStripes(TIsochrone& isochrone, const std::array<int32_t, 2>& from) const;
  /// Deletes the wake of the isochrone's best point: every other point in the triangle behind it.
  void BoundByWake(TIsochrone& isochrone);
  /// Deletes the points farther from the finish than limit (sea miles).
  static void BoundByDistance(TIsochrone& isochrone, float limit);
  /// Gives every point its stripe; with more than maxPoints points keeps per stripe the
  /// maxPoints div K nearest the finish (K the stripes holding points). Returns K.
  int32_t BoundByStripes(int32_t maxPoints, TIsochrone& isochrone);
  /// Deletes the Bound points of a tack from point number `from` on.
  static void DeleteBound(int32_t tackSide, TIsochrone& isochrone, int32_t from = 1);
  /// Best point := the point nearest the finish, port first, then the lower number; its
  /// distances to the finish and to the start become the isochrone's. False for an empty
  /// isochrone.
  static bool GetBestPointInIsochrone(TIsochrone& isochrone);
  /// The store's best final point: the point of the last isochrone with the shortest time to
  /// the finish, port first, then the lower number. False when no point can reach the finish.
  bool GetBestIndex();
  /// "Error: Low VMG" and an invalid leg for a point slower than 0.75 knot along the leg.
  static void GetMinVMG(const TIsochronePoint& point, TRoutingLeg& routingLeg,
                        TInterfaceRouting& routing);

 private:
  struct TLegContext;

  /// One new point of the tack, sailed from the predecessor at the polar angle for one step.
  void AddPointIsochrone(TLegContext& leg, int32_t tackSide, int32_t indexBefore,
                         const TIsochronePoint& before, const TPolar& windOnWater, float polarAngle,
                         TIsochrone& isochrone);
  /// The fan of the predecessor on the tack from the first to the last polar angle, with a
  /// tack or a gybe onto the other tack at the edges of the polar.
  void GetPolarIsochrone(TLegContext& leg, int32_t tackSide, int32_t indexBefore,
                         const TIsochronePoint& before, float first, float last,
                         TIsochrone& isochrone);
  /// The fans of every point of the previous isochrone into a new one, pruned; true when the
  /// new isochrone has passed the finish.
  bool AddIsochrone(TLegContext& leg);
  /// The leg's sailing time, stripes and length, the start point and the first isochrone
  /// fanned out from it; true when that isochrone has already passed the finish.
  bool StartGrid(TLegContext& leg);
  /// Every point of the last isochrone gets its time to the finish; the leg is made invalid,
  /// with its message, when no way was found, the grid grew past its limit (exceeded), it is
  /// too short or no best point can be picked.
  void CloseGrid(TLegContext& leg, bool exceeded);
  /// Wind, current, water and distances of a point.
  void SetPointValues(TLegContext& leg, TIsochronePoint& point);
  /// The point's time to the finish along the rhumb line; the largest float when it cannot
  /// sail there. Only the best point of each isochrone and every point of the last one need it.
  void SetTimeToFinish(TLegContext& leg, TIsochronePoint& point);
  /// GetBestPointInIsochrone and the best point's time to the finish.
  bool SetBestPoint(TLegContext& leg, TIsochrone& isochrone);
  /// An isochrone without points (all on land, or pruned away): the leg is invalid with
  /// "Error: Grid exceeds limits", the message of a finish the isochrones cannot reach.
  static void NoPoints(TLegContext& leg);
  /// Hands the store to the tool factory (or takes it back with nil) under the hub's lock.
  void PublishGrid(TIsochronicGrid* grid);

  /// The map of the last grid step: its device picks the progress bar of the best course.
  const TInterfaceMap* ProgressMap = nullptr;
  /// Where to look first for a position's stripe: the band's first corner (minutes), the cosine
  /// of its latitude, the course's sine and cosine and the stripe width (minutes of latitude).
  struct TStripeGuess {
    TMinutes Corner{};
    double CosLat = 1.0;
    double SinCourse = 0.0;
    double CosCourse = 1.0;
    double Width = 1.0;
  } StripeGuess;
};
