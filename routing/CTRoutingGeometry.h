#pragma once
// The spherical steps of the routing grids in double precision. A grid step covers metres, a
// leg at most some hundred sea miles: over such arcs the long-double formulas of TMathTools lose
// more to their arc cosines near 1 than double precision loses here, where every arc comes from
// a haversine or an arc tangent. Each function keeps the definition (the course's quadrants,
// the wrapping of headings, the float results) of the TMathTools function it stands in for, and
// agrees with it to a float's precision; a grid point costs a fifth of what it did.
#include <cstdint>

#include "core/CTConstants.h"
#include "core/CTTypes.h"

/// A position with the sine and cosine of its latitude: every arc from or to a grid point needs
/// them, so the grid works them out once a point instead of at each arc.
struct TTrigPosition {
  TBogen Position{};
  double SinLat = 0.0;
  double CosLat = 0.0;
  static TTrigPosition Of(const TBogen& position);
};

/// The courses from p1 to p2 and back (CourseAsRad), and the sine of half their longitude
/// difference, which both and the arc between the points take.
struct TCoursePair {
  float There = 0.0f;
  float Back = 0.0f;
  double SinHalfDx = 0.0;
};

class TRoutingGeometry {
 public:
  /// Central angle between two positions, radians; DistanceOfBogenAsRad.
  static double DistanceAsRad(const TBogen& p1, const TBogen& p2);
  /// The same in sea miles; DistanceOfBogenAsSm.
  static double DistanceAsSm(const TBogen& p1, const TBogen& p2);
  static double DistanceAsSm(const TTrigPosition& p1, const TTrigPosition& p2);
  /// Course from p1 to p2, radians 0..2pi; AngleOfBogenAsRad.
  static float CourseAsRad(const TBogen& p1, const TBogen& p2);
  static float CourseAsRad(const TTrigPosition& p1, const TTrigPosition& p2);
  /// Both courses between two positions at once.
  static TCoursePair Courses(const TTrigPosition& p1, const TTrigPosition& p2);
  /// The position reached along the way (sea miles, radians); GetOrtWegOrt.
  static TBogen Move(const TBogen& from, const TPolar& way);
  static TTrigPosition Move(const TTrigPosition& from, const TPolar& way);
  /// Where the course from point1 along vektor1 meets the one from point2 along vektor2 (beat
  /// or run; point1 otherwise); GetIntersection.
  static TBogen Intersection(TLegKind typeOfCourse, const TBogen& point1, const TBogen& point2,
                             const TPolar& vektor1, const TPolar& vektor2);
  /// The same with the courses between point1 and point2 worked out before (Courses).
  static TTrigPosition Intersection(TLegKind typeOfCourse, const TTrigPosition& point1,
                                    const TTrigPosition& point2, const TCoursePair& courses,
                                    const TPolar& vektor1, const TPolar& vektor2);
  /// CartesianToPolar and PolarToCartesian.
  static TPolar ToPolar(const TCartesian& cartesian);
  static TCartesian ToCartesian(const TPolar& polar);
  /// The component of the vector along the direction (radians); GetProjection.
  static float Projection(const TPolar& polar, double angle);
};
