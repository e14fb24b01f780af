#pragma once
// The step points of the rhumb-line routing of a reach: the straight line from the start to the
// finish cut into equal steps of about 10 metres, each point with the wind and current met there
// and the heading, speed and time of the step that starts or ends at it.
#include <cstdint>
#include <vector>

#include "core/CTTypes.h"

namespace CTRhumblineGrid {

/// One step point. (The dynamic grid has an unrelated point of the same name; this one lives in
/// its unit's namespace.)
struct TGridPoint {
  TBogen Position{};
  TCartesian Current{};
  TCartesian Wind{};
  /// Tack side on the step that starts here: -1 port, 1 starboard.
  int32_t TackSide = 0;
  /// The point lies in water on the chart (recorded; the line is sailed as drawn).
  bool InWater = false;
  /// Heading on the step that starts here, radians.
  float SailingAngle = 0.0f;
  /// Drift angle between heading and course on that step, radians.
  float AttackAngle = 0.0f;
  /// Boat speed through the water on that step, knots.
  float BoatSpeedOnWater = 0.0f;
  /// Speed along the line on that step, knots.
  float VMG = 0.0f;
  /// Time of the step that ends at this point, hours.
  float TimeToPoint = 0.0f;
};

}  // namespace CTRhumblineGrid

/// The step points of one leg, numbered from 1.
class TRhumblineGrid {
 public:
  using TGridPoint = CTRhumblineGrid::TGridPoint;

  /// Number (from 1) of the point in work.
  int32_t IndexPoint = 0;
  /// Step length, metres.
  float GridDim = 0.0f;
  /// Number of steps.
  int32_t GridCount = 0;
  /// One step in radian coordinates of longitude and latitude.
  double dxRad = 0.0;
  double dyRad = 0.0;

  /// Forgets every point.
  void Reset();
  /// Appends a cleared point and makes it the point in work.
  void AddPoint();
  /// The point in work := the previous point's position plus one step.
  void SetPosition();
  TGridPoint& GetPoint();
  TGridPoint& GetPrevPoint();
  /// Point number nPoint (from 1); `EListError` outside the points.
  TGridPoint& GetPointIndexed(int32_t nPoint);
  const TGridPoint& GetPointIndexed(int32_t nPoint) const;
  int32_t Count() const { return static_cast<int32_t>(Points.size()); }

 private:
  std::vector<TGridPoint> Points;
};
