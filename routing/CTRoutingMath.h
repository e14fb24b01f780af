#pragma once
// The common base of the routing engines: the wind and current the routed boat meets at a place
// and moment, the wind over the water, the boat's speed and heading by its polar table, velocity
// over ground and made good, tack times, the time of a straight leg, boundaries, and the wind
// and current figures of a leg's result.
//
// Units: positions TBogen (radians); directions radians clockwise from north; wind vectors point
// to where the wind comes from, current vectors to where the water flows, so their sum is the
// wind over the water; speeds knots; distances sea miles; durations hours; tack side -1 port,
// 1 starboard; course type a TLegKind. The routed boat is IndexBoat of the routing state.
//
// Threads: an engine and its own date tool belong to the thread that routes; the polar look-ups
// and the field tools keep no scratch. Coach boats are read from the leg's snapshot (Fields),
// or without one under the state hub's lock.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/CTConstants.h"
#include "core/CTTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

class TCube2D;
class TDataFactory;
class TDateTools;
class TInterfaceMap;
class TInterfaceRouting;
class TLogging;
class TPackageCoachBoat;
class TPackagePolars;
class TPolars;
class TRoutingLeg;
class TToolFactory;
struct TRoutingFields;

/// Steps of the progress bar one leg's routing moves it by, whichever engine routes the leg.
inline constexpr int32_t LegProgressSteps = 30;

/// The stop request of a routing run (the program quits): asked between grid lines and at every
/// progress step. Empty: never.
using TRoutingStop = std::function<bool()>;
/// Raised by an engine whose stop request said true; the leg in work is dropped.
class ERoutingStopped : public Exception {
  using Exception::Exception;
};

class TRoutingMath {
 public:
  /// None of the factories or packages is owned; coachBoat may be nil when no boat sails by
  /// coach-boat wind.
  TRoutingMath(TToolFactory* toolFactory, TPackagePolars* packagePolars,
               TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory);
  ~TRoutingMath();
  TRoutingMath(const TRoutingMath&) = delete;
  TRoutingMath& operator=(const TRoutingMath&) = delete;

  TToolFactory* ToolFactory;
  TPackagePolars* PackagePolars;
  TPackageCoachBoat* PackageCoachBoat;
  TDataFactory* DataFactory;
  TRoutingStop Stop;
  /// The leg's snapshot of the coach boats' wind and current (TakeFields); nil: the look-ups
  /// read the shared state under the state hub's lock, point by point.
  std::shared_ptr<TRoutingFields> Fields;

  /// The coach boats' wind and the routed boat's coach-boat current, where its sources are
  /// those, copied once under the state hub's lock: the fields are published whole, so the
  /// copy is consistent, and a leg's look-ups read it without the lock. Nil when the routed
  /// boat uses neither.
  std::shared_ptr<TRoutingFields> TakeFields(const TInterfaceRouting& routing) const;

  // ----- Wind and current ----------------------------------------------------------------------
  /// The wind of the routed boat's source at base + hours (whole seconds); the fallback when the
  /// source gives none or exactly (0, 0); never weaker than the minimum routing wind (a zero wind
  /// becomes that speed from north).
  TCartesian GetWind(const TBogen& position, const TCartesian& fallback, TDateTime base,
                     float hours, const TInterfaceRouting& routing);
  TCartesian GetWind(const TBogen& position, const TInterfaceRouting& routing, TDateTime base,
                     float hours);
  /// Whether the routed boat's wind source has a value at the position and moment (its times'
  /// rule, TSourceTimes, and a GRIB's data at the position, TCubeTools::HasDataAt: not outside
  /// its area nor in a cell its bit map leaves out; a pattern where it is no calm): where it has
  /// none, GetWind only stands in for it, and a leg sailed there is not routed.
  bool HasWind(const TInterfaceRouting& routing, const TBogen& position, TDateTime moment) const;
  /// The same for the routed boat's current: a GRIB current, a tidal model or a synthetic
  /// current where it has data within its times (after its time shift; a tidal model's are
  /// those the tide table places, TPackageTides::GetModelCurrent; a synthetic current holds its
  /// first and last field beyond them) only, the measured field when it covers the shown
  /// time; the other sources always. GetCurrent gives no current where it has none, which a leg
  /// would sail as slack water.
  bool HasCurrent(const TInterfaceRouting& routing, const TBogen& position, TDateTime moment) const;
  /// The current of the routed boat's source; (0, 0) when it gives none.
  TCartesian GetCurrent(const TBogen& position, const TInterfaceRouting& routing, TDateTime base,
                        float hours) const;
  /// Wind plus current as magnitude and direction.
  static TPolar GetWindOnWater(const TCartesian& wind, const TCartesian& current);
  /// Degrees in -180..180 by which the current turns the wind at the place and moment.
  float GetWindShiftByCurrent(const TBogen& position, const TInterfaceRouting& routing,
                              TDateTime dateTime);

  // ----- Angles and speeds by the polar table ----------------------------------------------------
  /// The smaller angle between the wind over the water and the course (degrees), 0..pi.
  static float GetAngleCourseWindOnWater(const TPolar& windOnWater, float courseDeg);
  /// Beat angle (beat) or gybe angle (run) of the tack side's table, radians times the tack
  /// side; 0 on a reach.
  static float GetAngleBoatWindOnWater(TLegKind typeOfCourse, int32_t tackSide,
                                       const TPolar& windOnWater, const TInterfaceRouting& routing);
  /// The heading: wind-over-water direction plus the angle, not wrapped.
  static float GetSailingAngle(const TPolar& windOnWater, float angle);
  /// Beat, run or reach speed; sets noWay at 1 knot or less (it never clears it).
  static float GetBoatSpeedOnWater(bool& noWay, TLegKind typeOfCourse, const TPolar& windOnWater,
                                   float sailingAngle, const TPolars& polars);
  /// The boat's velocity through the water along the heading plus the current.
  static TPolar GetBoatVektorOverGround(bool& noWay, TLegKind typeOfCourse,
                                        const TPolar& windOnWater, const TPolars& polars,
                                        const TCartesian& current, float sailingAngle);
  /// Tack time (beat) or gybe time (run) of the tack side's table, hours; 0 on a reach.
  static float GetTackTime(TLegKind typeOfCourse, int32_t tackSide, const TPolar& windOnWater,
                           const TInterfaceRouting& routing);
  /// Velocity over ground on the tack side projected on the leg's course.
  static float GetVMG(bool& noWay, TLegKind typeOfCourse, int32_t tackSide, const TCartesian& wind,
                      const TCartesian& current, const TCourseLeg& courseLeg,
                      const TInterfaceRouting& routing);
  static float GetVMG(const TPolar& vektor, float angleDeg);
  /// timeA < timeB + timeC, with a tenth of a second of tolerance.
  static bool IsFaster(float timeA, float timeB, float timeC);

  // ----- Straight legs ---------------------------------------------------------------------------
  /// Hours to sail from `from` to `to` along the rhumb line, the heading turned into the cross
  /// current (drift) so that the boat stays on the line; with limit set the wind angle stays
  /// between the beat and gybe angles. 0 when not sailable: wind over the water below 1 knot, no
  /// speed along the line, or a cross current the boat cannot hold (then noWay is set).
  static float GetSailingTimeRhumbLine(bool& noWay, TLegKind typeOfCourse, const TBogen& from,
                                       const TBogen& to, const TCartesian& wind,
                                       const TCartesian& current, bool& limit, float& drift,
                                       int32_t& tackSide, float& boatSpeed, float& speedLine,
                                       const TInterfaceRouting& routing);
  static float GetSailingTimeRhumbLine(bool& noWay, TLegKind typeOfCourse, const TBogen& from,
                                       const TBogen& to, const TCartesian& wind,
                                       const TCartesian& current, const TInterfaceRouting& routing);

  // ----- Geometry --------------------------------------------------------------------------------
  /// Turns the vector from A onto the course A->B when it would cross it (beat or run).
  static void SetLimitSailingVektorLeft(TLegKind typeOfCourse, const TBogen& a, const TBogen& b,
                                        TPolar& vektor);
  /// The same for the course A->B worked out before (TRoutingGeometry::CourseAsRad).
  static void SetLimitSailingVektorLeft(TLegKind typeOfCourse, float course, TPolar& vektor);
  /// The mirror with the course B->A.
  static void SetLimitSailingVektorRight(TLegKind typeOfCourse, const TBogen& a, const TBogen& b,
                                         TPolar& vektor);
  /// The same for the course B->A worked out before.
  static void SetLimitSailingVektorRight(TLegKind typeOfCourse, float course, TPolar& vektor);
  /// Points 1 and 2 of the triangle from its apex (point 0) along the vector's length, at the
  /// vector's direction plus and minus (pi/2 + halfAngle).
  static void GetWakeTriangle(const TPolar& vektor, TPolygon& triangle, float halfAngle);
  /// False inside a boundary of the active boundary set.
  static bool GetInBoundary(const TInterfaceMap& map, const TBogen& position);

  // ----- Figures of a leg's result ---------------------------------------------------------------
  void GetWindOnLeg(const TInterfaceRouting& routing, const TCourseLeg& courseLeg,
                    TRoutingLeg& routingLeg);
  void GetCurrentOnLeg(const TInterfaceRouting& routing, const TCourseLeg& courseLeg,
                       TRoutingLeg& routingLeg);
  /// Mean of the best course's positive speeds through the water; 0 when none.
  static void GetMeanBoatSpeedOnWater(TRoutingLeg& routingLeg);
  /// Apparent wind angle in degrees with the sign of the true wind angle; 0 without true wind.
  static float GetAWA(float boatSpeed, float trueWindSpeed, float trueWindAngleDeg);

 protected:
  /// One step of the routed boat's progress bar, or of the printer's when the map's device is
  /// the printer; amount steps the boat's bar by that much (the printer's always by one).
  void StepProgress(const TInterfaceMap* map, const TInterfaceRouting& routing,
                    float amount = 1.0f) const;
  /// Raises ERoutingStopped when the stop request says so.
  void CheckStop() const;
  /// The engines write a message only into an empty one (the routed boat's, TRoutedBoat).
  static void SetMessage(TInterfaceRouting& routing, const char* message);

  /// Time-zone conversions keep scratch of their own: one per engine.
  std::unique_ptr<TDateTools> DateTools;

 private:
  /// A true wind's vector, worked out again only when the wind differs from the last one.
  TCartesian TrueWindVektor(const TPolar& trueWind);
  /// Whether a current field has a value at the position and moment, after its time shift.
  static bool HasValueAt(const TCube2D& cube, const TBogen& position, TDateTime moment);
  TPolar lastTrueWind_{};
  TCartesian lastTrueWindVektor_{};
  bool trueWindKnown_ = false;
};
