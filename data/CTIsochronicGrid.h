#pragma once
// The store of the isochrone routing of reaches: isochrones in time order, each with the points
// reached on port and on starboard tack, each point linked to its predecessor. Point and
// isochrone numbers of the indexed operations count from 1; a number outside the lists raises
// `EListError`.
#include <cstdint>

#include "core/CTConstants.h"
#include "core/CTTypes.h"
#include "data/CTCollection.h"

/// One point of an isochrone. A new point is cleared (`IndexStripe` -1), the rest zero.
class TIsochronePoint {
 public:
  TIsochronePoint() { Clear(); }

  /// The point lies on a boundary.
  bool Bound = false;
  /// Tack the point was reached on: -1 port, 1 starboard.
  int32_t TackSide = 0;
  /// Number (from 1) of the predecessor in the previous isochrone's list of `TackSideBefore`.
  int32_t IndexBefore = 0;
  /// Tack list of the predecessor.
  int32_t TackSideBefore = 0;
  /// Position, radians.
  TBogen Position{};
  /// Boat speed and course that led here.
  TPolar SailingVektor{};
  /// True wind angle sailed.
  float PolarAngle = 0.0f;
  TCartesian Current{};
  TCartesian Wind{};
  /// The point is in navigable water.
  bool InWater = false;
  /// Course sailed.
  float SailingAngle = 0.0f;
  /// Velocity made good towards the finish.
  float VMG = 0.0f;
  float DistanceToStart = 0.0f;
  float DistanceToFinish = 0.0f;
  /// Estimated time to the finish.
  float TimeToFinish = 0.0f;
  /// Stripe of the grid the point falls in; -1 none.
  int32_t IndexStripe = -1;
  /// Speed through the water.
  float BoatSpeedOnWater = 0.0f;

  /// Not bound, at (0, 0), no current, no wind, not in water, no stripe; the rest stays.
  void Clear();
};

namespace CTIsochronicGrid {

/// The points of one isochrone on one tack. (The dynamic-grid routing has an unrelated point
/// list of the same name; this one lives in its unit's namespace.)
class TListGridPoint : public TCollection<TIsochronePoint> {};

}  // namespace CTIsochronicGrid

/// The points reached at one time after the start.
class TIsochrone {
 public:
  using TListGridPoint = CTIsochronicGrid::TListGridPoint;

  /// Time of this isochrone after the start.
  float TimeAfterStart = 0.0f;
  /// Points reached on port tack.
  TListGridPoint PointsBb;
  /// Points reached on starboard tack.
  TListGridPoint PointsStb;
  /// Smallest distance to the finish among the points; the largest float when none yet.
  float BestDistanceToFinish = 0.0f;
  /// Distance from the start of the best point.
  float BestDistanceToStart = 0.0f;
  /// Number of the best point.
  int32_t BestIndex = 0;
  /// Tack list of the best point.
  int32_t BestTack = 0;

  /// Appends a new point to the list of tackSide; nullptr for a tack other than -1 and 1.
  TIsochronePoint* AddPoint(int32_t tackSide);
  /// Number of points of that tack; 0 for another tack value.
  int32_t GetCountPoints(int32_t tackSide) const;
  /// Point number nPoint (from 1) of that tack; nullptr for another tack value.
  TIsochronePoint* GetPointIndexed(int32_t tackSide, int32_t nPoint) const;
  /// Deletes point number nPoint (from 1) of that tack; nothing for another tack value.
  void DelPointIndexed(int32_t tackSide, int32_t nPoint);

 private:
  TListGridPoint* PointsOf(int32_t tackSide);
  const TListGridPoint* PointsOf(int32_t tackSide) const;
};

/// The isochrones of one isochrone computation, in time order.
class TIsochronicGrid : public TCollection<TIsochrone> {
 public:
  TIsochronicGrid();

  /// Number (from 1) of the current isochrone.
  int32_t IndexLine = 0;
  /// Number of the best final point in the last isochrone.
  int32_t IndexBest = 0;
  /// Its tack list.
  int32_t TackBest = 0;
  /// The stripe polygons the search area is divided into.
  TListPolygon Stripes;
  /// The start point (in no point list).
  TIsochronePoint StartPoint;
  /// The finish, minutes of arc.
  TMinutes FinishPoint{};
  /// Three points.
  TPolygon WakeTriangle;

  /// Appends a new, empty isochrone, makes it current and returns it.
  TIsochrone& Add();
  /// The current isochrone, number `IndexLine`.
  TIsochrone& GetIsochrone() const;
  /// Isochrone number nLine (from 1).
  TIsochrone& GetIsochroneIndexed(int32_t nLine) const;
  /// The last isochrone.
  TIsochrone& GetLastIsochrone() const;
  int32_t GetCountIsochrones() const;
  /// Point number nPoint of tack tackSide of isochrone number nLine; nullptr for another tack.
  TIsochronePoint* GetIsochronePoint(int32_t nLine, int32_t nPoint, int32_t tackSide) const;
  /// Point number `IndexBest` of tack `TackBest` of the last isochrone.
  TIsochronePoint* GetFinalPoint() const;
  /// Deletes the last isochrone and steps `IndexLine` back; nothing on an empty grid.
  void DelFinalIsochrone();
};
