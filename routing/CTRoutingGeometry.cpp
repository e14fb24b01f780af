#include "routing/CTRoutingGeometry.h"

#include <cmath>
#include <numbers>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"

namespace {

constexpr double kSmPerRad = static_cast<double>(ArcMinutesPerRad);

double Clamped(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }

// The haversine of the central angle between (x1, y1) and (x2, y2): well conditioned however
// short the arc.
double HalfChordSquared(double x1, double y1, double x2, double y2) {
  const double sy = std::sin((y2 - y1) / 2.0);
  const double sx = std::sin((x2 - x1) / 2.0);
  return sy * sy + std::cos(y1) * std::cos(y2) * sx * sx;
}

}  // namespace

double TRoutingGeometry::DistanceAsRad(const TBogen& p1, const TBogen& p2) {
  if (p1 == p2) return 0.0;
  const double h = HalfChordSquared(static_cast<double>(p1.xRad), static_cast<double>(p1.yRad),
                                    static_cast<double>(p2.xRad), static_cast<double>(p2.yRad));
  return 2.0 * std::asin(std::sqrt(Clamped(h)));
}

double TRoutingGeometry::DistanceAsSm(const TBogen& p1, const TBogen& p2) {
  return DistanceAsRad(p1, p2) * kSmPerRad;
}

float TRoutingGeometry::CourseAsRad(const TBogen& p1, const TBogen& p2) {
  const double x1 = static_cast<double>(p1.xRad), y1 = static_cast<double>(p1.yRad);
  const double x2 = static_cast<double>(p2.xRad), y2 = static_cast<double>(p2.yRad);
  // The north-south arc and the east-west arc along the destination's parallel.
  const double a = std::fabs(y1 - y2);
  if (a == 0.0)
    return static_cast<float>(x2 >= x1 ? std::numbers::pi / 2.0 : 1.5 * std::numbers::pi);
  const double b = 2.0 * std::asin(Clamped(std::cos(y2) * std::sin(std::fabs(x1 - x2) / 2.0)));
  double t = std::atan(b / a);
  if (y1 > y2) {
    t = x2 >= x1 ? std::numbers::pi - t : std::numbers::pi + t;
  } else if (x2 < x1) {
    t = (2.0 * std::numbers::pi) - t;
  }
  return static_cast<float>(t);
}

TBogen TRoutingGeometry::Move(const TBogen& from, const TPolar& way) {
  double alpha = static_cast<double>(way.Winkel);
  if (alpha > (2.0 * std::numbers::pi))
    alpha -= (2.0 * std::numbers::pi) * std::trunc(alpha / (2.0 * std::numbers::pi));
  if (alpha < 0.0)
    alpha +=
        (2.0 * std::numbers::pi) * (std::trunc(std::fabs(alpha) / (2.0 * std::numbers::pi)) + 1.0);
  const double d = static_cast<double>(way.Betrag) / kSmPerRad;
  const double y1 = static_cast<double>(from.yRad);
  const double sinY1 = std::sin(y1), cosY1 = std::cos(y1);
  const double sinD = std::sin(d), cosD = std::cos(d);
  const double q = Clamped(cosY1 * sinD * std::cos(alpha) + sinY1 * cosD);
  const double y2 = std::asin(q);
  if (cosY1 == 0.0 || std::cos(y2) == 0.0) return {0.0L, y2};  // at a pole
  // East of the start for courses up to pi, west beyond.
  const double dx = std::atan2(std::sin(alpha) * sinD * cosY1, cosD - sinY1 * q);
  return {static_cast<double>(from.xRad) + dx, y2};
}

TBogen TRoutingGeometry::Intersection(TLegKind typeOfCourse, const TBogen& point1,
                                      const TBogen& point2, const TPolar& vektor1,
                                      const TPolar& vektor2) {
  if (typeOfCourse != TLegKind::Run && typeOfCourse != TLegKind::Beat) return point1;
  return Intersection(typeOfCourse, point1, point2, CourseAsRad(point1, point2), vektor1, vektor2);
}

TBogen TRoutingGeometry::Intersection(TLegKind typeOfCourse, const TBogen& point1,
                                      const TBogen& point2, float course12, const TPolar& vektor1,
                                      const TPolar& vektor2) {
  if (typeOfCourse != TLegKind::Run && typeOfCourse != TLegKind::Beat) return point1;
  const double d12 = DistanceAsRad(point1, point2);
  const double c12 = std::cos(d12);
  const double theta = course12;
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
