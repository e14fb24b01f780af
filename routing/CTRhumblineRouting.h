#pragma once
// Rhumb-line routing of a reach: the boat sails the straight line from the start to the finish,
// cut into equal steps of about 10 metres; on every step the heading holds the line against the
// cross current, the boat speed follows from the resulting wind angle, and the step's time from
// the speed along the line.
//
// Results go into the leg's TRoutingLeg; the best course runs from the start to the finish,
// keyed by the time since the start (hours), headings in radians and attack angles in degrees.
// Messages go to the routed boat's message (TRoutedBoat), only while it is empty; messages
// already there (warnings of earlier legs) stay.
#include <cstdint>

#include "core/CTTypes.h"
#include "routing/CTRhumblineGrid.h"
#include "routing/CTRoutingMath.h"

class TInterfaceMap;
class TMapToolsProjection;

class TRhumblineRouting : public TRoutingMath {
 public:
  /// None of the arguments is owned.
  TRhumblineRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                    TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory);

  /// Passed as the limit flag of the step timing: the wind angle over the water stays between
  /// the polar's beat and gybe angles.
  bool ExtendAngles = true;
  /// The step points of the last leg routed.
  TRhumblineGrid RhumblineGrid;

  /// Step length and count for the leg: steps of about 10 metres that divide it exactly.
  void SetupRouting(const TCourseLeg& courseLeg);
  /// Lays and times the step points; sets Valid and may set a message. A leg under 15 metres
  /// (fewer than 2 steps) is invalid, "Leg distance short". chart may be nil (all water).
  void GetRhumblineGrid(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                        const TInterfaceMap& map, const TMapToolsProjection* chart,
                        TInterfaceRouting& routing);
  /// Fills the leg's result from the step points.
  void GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                     TInterfaceRouting& routing);
  /// "Error: Low VMG" and an invalid leg when the step from the point is slower than 0.75 knot
  /// along the line.
  static void GetMinVMG(const TRhumblineGrid::TGridPoint& point, TRoutingLeg& routingLeg,
                        TInterfaceRouting& routing);

 private:
  /// Times the step from `from` to `to` with `from`'s wind and current; the step's heading,
  /// drift, tack side, speeds go to `from`, its time to `to`.
  void SailStep(bool& noWay, float course, TRhumblineGrid::TGridPoint& from,
                TRhumblineGrid::TGridPoint& to, const TInterfaceRouting& routing);
  /// Water, wind and current of the point, hours after the leg's start.
  void SetPointValues(TRhumblineGrid::TGridPoint& point, const TRoutingLeg& routingLeg, float hours,
                      const TMapToolsProjection* chart, const TInterfaceRouting& routing);

  /// The map of the last grid step: its device picks the progress bar of the best course.
  const TInterfaceMap* ProgressMap = nullptr;
};
