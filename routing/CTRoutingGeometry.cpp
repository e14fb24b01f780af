#include "routing/CTRoutingGeometry.h"

#include <cmath>
#include <numbers>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"

namespace {

constexpr double kSmPerRad = static_cast<double>(ArcMinutesPerRad);

double Clamped(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }

double Lat(const TBogen& p) { return static_cast<double>(p.yRad); }

// The sine of half the longitude difference of p1 and p2: the same, but for its sign, whichever
// way it is taken, and both courses between two points and the arc between them take it.
double SinHalfDx(const TBogen& p1, const TBogen& p2) {
  return std::sin(std::fabs(static_cast<double>(p1.xRad) - static_cast<double>(p2.xRad)) / 2.0);
}

// The central angle between p1 and p2 from the cosines of their latitudes and SinHalfDx: the
// haversine, well conditioned however short the arc. The sine's sign drops out of its square.
double Arc(const TBogen& p1, double cosY1, const TBogen& p2, double cosY2, double sx) {
  if (p1 == p2) return 0.0;
  const double y1 = Lat(p1), y2 = Lat(p2);
  const double sy = std::sin((y2 - y1) / 2.0);
  const double h = sy * sy + cosY1 * cosY2 * sx * sx;
  return 2.0 * std::asin(std::sqrt(Clamped(h)));
}

double Arc(const TBogen& p1, double cosY1, const TBogen& p2, double cosY2) {
  return Arc(p1, cosY1, p2, cosY2, SinHalfDx(p1, p2));
}

// The course from p1 to p2 from the cosine of p2's latitude and SinHalfDx.
float Course(const TBogen& p1, const TBogen& p2, double cosY2, double sx) {
  const double x1 = static_cast<double>(p1.xRad), y1 = Lat(p1);
  const double x2 = static_cast<double>(p2.xRad), y2 = Lat(p2);
  // The north-south arc and the east-west arc along the destination's parallel.
  const double a = std::fabs(y1 - y2);
  if (a == 0.0)
    return static_cast<float>(x2 >= x1 ? std::numbers::pi / 2.0 : 1.5 * std::numbers::pi);
  const double b = 2.0 * std::asin(Clamped(cosY2 * sx));
  double t = std::atan(b / a);
  if (y1 > y2) {
    t = x2 >= x1 ? std::numbers::pi - t : std::numbers::pi + t;
  } else if (x2 < x1) {
    t = (2.0 * std::numbers::pi) - t;
  }
  return static_cast<float>(t);
}

float Course(const TBogen& p1, const TBogen& p2, double cosY2) {
  return Course(p1, p2, cosY2, SinHalfDx(p1, p2));
}

// The position reached from `from` along the way, from the sine and cosine of its latitude;
// cosY2 is set to the cosine of the reached latitude.
TBogen Reached(const TBogen& from, double sinY1, double cosY1, const TPolar& way, double& cosY2) {
  double alpha = static_cast<double>(way.Winkel);
  if (alpha > (2.0 * std::numbers::pi))
    alpha -= (2.0 * std::numbers::pi) * std::trunc(alpha / (2.0 * std::numbers::pi));
  if (alpha < 0.0)
    alpha +=
        (2.0 * std::numbers::pi) * (std::trunc(std::fabs(alpha) / (2.0 * std::numbers::pi)) + 1.0);
  const double d = static_cast<double>(way.Betrag) / kSmPerRad;
  const double sinD = std::sin(d), cosD = std::cos(d);
  const double q = Clamped(cosY1 * sinD * std::cos(alpha) + sinY1 * cosD);
  const double y2 = std::asin(q);
  cosY2 = std::cos(y2);
  if (cosY1 == 0.0 || cosY2 == 0.0) return {0.0L, y2};  // at a pole
  // East of the start for courses up to pi, west beyond.
  const double dx = std::atan2(std::sin(alpha) * sinD * cosY1, cosD - sinY1 * q);
  return {static_cast<double>(from.xRad) + dx, y2};
}

}  // namespace

TTrigPosition TTrigPosition::Of(const TBogen& position) {
  const double y = Lat(position);
  return {position, std::sin(y), std::cos(y)};
}

double TRoutingGeometry::DistanceAsRad(const TBogen& p1, const TBogen& p2) {
  return Arc(p1, std::cos(Lat(p1)), p2, std::cos(Lat(p2)));
}

double TRoutingGeometry::DistanceAsSm(const TBogen& p1, const TBogen& p2) {
  return DistanceAsRad(p1, p2) * kSmPerRad;
}

double TRoutingGeometry::DistanceAsSm(const TTrigPosition& p1, const TTrigPosition& p2) {
  return Arc(p1.Position, p1.CosLat, p2.Position, p2.CosLat) * kSmPerRad;
}

float TRoutingGeometry::CourseAsRad(const TBogen& p1, const TBogen& p2) {
  return Course(p1, p2, std::cos(Lat(p2)));
}

float TRoutingGeometry::CourseAsRad(const TTrigPosition& p1, const TTrigPosition& p2) {
  return Course(p1.Position, p2.Position, p2.CosLat);
}

TCoursePair TRoutingGeometry::Courses(const TTrigPosition& p1, const TTrigPosition& p2) {
  const double sx = SinHalfDx(p1.Position, p2.Position);
  return {Course(p1.Position, p2.Position, p2.CosLat, sx),
          Course(p2.Position, p1.Position, p1.CosLat, sx), sx};
}

TBogen TRoutingGeometry::Move(const TBogen& from, const TPolar& way) {
  const double y1 = Lat(from);
  double cosY2 = 0.0;
  return Reached(from, std::sin(y1), std::cos(y1), way, cosY2);
}

TTrigPosition TRoutingGeometry::Move(const TTrigPosition& from, const TPolar& way) {
  TTrigPosition to;
  to.Position = Reached(from.Position, from.SinLat, from.CosLat, way, to.CosLat);
  to.SinLat = std::sin(Lat(to.Position));
  return to;
}

TBogen TRoutingGeometry::Intersection(TLegKind typeOfCourse, const TBogen& point1,
                                      const TBogen& point2, const TPolar& vektor1,
                                      const TPolar& vektor2) {
  if (typeOfCourse != TLegKind::Run && typeOfCourse != TLegKind::Beat) return point1;
  const TTrigPosition p1 = TTrigPosition::Of(point1), p2 = TTrigPosition::Of(point2);
  return Intersection(typeOfCourse, p1, p2, Courses(p1, p2), vektor1, vektor2).Position;
}

TTrigPosition TRoutingGeometry::Intersection(TLegKind typeOfCourse, const TTrigPosition& point1,
                                             const TTrigPosition& point2,
                                             const TCoursePair& courses, const TPolar& vektor1,
                                             const TPolar& vektor2) {
  if (typeOfCourse != TLegKind::Run && typeOfCourse != TLegKind::Beat) return point1;
  const double d12 =
      Arc(point1.Position, point1.CosLat, point2.Position, point2.CosLat, courses.SinHalfDx);
  const double c12 = std::cos(d12);
  const double theta = courses.There;
  const double w1 = static_cast<double>(vektor1.Winkel), w2 = static_cast<double>(vektor2.Winkel);
  const double a1 = typeOfCourse == TLegKind::Run ? w1 - theta : theta - w1;
  const double a2 = typeOfCourse == TLegKind::Run ? (std::numbers::pi - w2) + theta
                                                  : (w2 + std::numbers::pi) - theta;
  const double sinA1 = std::sin(a1), cosA1 = std::cos(a1);
  const double sinA2 = std::sin(a2), cosA2 = std::cos(a2);
  // The angle at the crossing, and by the sine rule the way from point1 to it.
  const double a3 = std::acos(Clamped(sinA1 * sinA2 * c12 - cosA1 * cosA2));
  const double sinA3 = std::sin(a3);
  const double x = sinA3 == 0.0 ? 0.0 : std::sin(d12) * sinA2 / sinA3;
  const double d13 = std::asin(Clamped(x)) * kSmPerRad;
  return Move(point1, TPolar{d13, w1});
}

TPolar TRoutingGeometry::ToPolar(const TCartesian& cartesian) {
  return TMathTools::CartesianToPolarFast(cartesian);
}

TCartesian TRoutingGeometry::ToCartesian(const TPolar& polar) {
  const double w = static_cast<double>(polar.Winkel), b = static_cast<double>(polar.Betrag);
  return {static_cast<float>(b * std::sin(w)), static_cast<float>(b * std::cos(w))};
}

float TRoutingGeometry::Projection(const TPolar& polar, double angle) {
  // The angle brought into 0..2pi as TMathTools forms it.
  const float d = TMathTools::AddRad(polar.Winkel, -angle);
  const float wrapped =
      TMathTools::AddRad(-static_cast<long double>(d), 2.0L * std::numbers::pi_v<long double>);
  return static_cast<float>(static_cast<double>(polar.Betrag) *
                            std::cos(static_cast<double>(wrapped)));
}
