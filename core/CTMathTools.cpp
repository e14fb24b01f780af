/*
 * Works out courses, distances, target positions, areas, angles, polygon tests and simple series
 * statistics. Positions in arc minutes are converted to radians before a spherical formula runs,
 * and most results are narrowed to float on return. Courses rest on AngleOfBogenAsRad, distances
 * on DistanceOfBogenAsRad and moves on GetOrtWegOrt; the variants for other units convert and
 * delegate to them. Compass angles run clockwise from north with Y pointing up, while the screen
 * functions take Y as pointing down. The calculations use their arguments alone, so they need no
 * order of calls; the sine and cosine tables are built once, when the first object is constructed.
 */
#include "core/CTMathTools.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/CTBinarySearch.h"
#include "core/CTConstants.h"
#include "core/CTPolygonRules.h"
#include "core/CTTrigonometry.h"

// Notation: positions (x, y) are (longitude, latitude) in radians; d a central angle; alpha a
// course; s the sense of a longitude change (-1 east, +1 west). Every formula runs in
// long double, the precision the spherical formulas were designed for.

using Real = long double;

static constexpr Real kPi = std::numbers::pi_v<long double>;
static constexpr Real kTwoPi = 2.0L * kPi;
// Half a circle has 180 * 60 = 10800 arc minutes, so a latitude of 5400 becomes 5400 * pi / 10800
// = pi / 2, the pole.
static constexpr Real kRadPerArcMin = kPi / 10800.0L;
static constexpr Real kRadPerDeg = kPi / 180.0L;
// Steps of 0.01 rad from 0 to 6.28 give 629 entries; the last lies just short of the full turn of
// 6.2832. Changing the step means changing this count too.
static constexpr int32_t kTableEntries = 629;

namespace {

// Sine and cosine sampled at the same angles: index i of both lists belongs to about i / 100 rad,
// so index 157 is close to a quarter turn.
struct TSineTables {
  TListSingle Sin;
  TListSingle Cos;
};

// Computed once for the process: every file, reader and tool object is a TMathTools, and the
// start alone makes dozens of them.
const TSineTables& SineTables() {
  // A function-local static is initialised on the first call, and the language makes threads that
  // arrive meanwhile wait until it is complete. Being const, it can be read afterwards without a
  // lock.
  static const TSineTables tables = [] {
    TSineTables t{TListSingle(kTableEntries), TListSingle(kTableEntries)};
    Real a = 0.0L;  // accumulated in steps of 0.01, so entry i is i/100 up to that rounding
    for (int32_t i = 0; i < kTableEntries; ++i) {
      const TSinCos sc = TTrigonometry::SinCos(a);
      t.Sin[i] = static_cast<float>(sc.Sin);
      t.Cos[i] = static_cast<float>(sc.Cos);
      a += 0.01L;
    }
    return t;
  }();
  return tables;
}

}  // namespace

// The first object constructed triggers the table computation; later ones find the tables ready.
TMathTools::TMathTools() : ASin(SineTables().Sin), ACos(SineTables().Cos) {}

// ----- Conversions ------------------------------------------------------------------------

TBogen TMathTools::MinutesToBogen(const TMinutes& Minutes) {
  return {Minutes.Lon * kRadPerArcMin, Minutes.Lat * kRadPerArcMin};
}

TMinutes TMathTools::BogenToMinutes(const TBogen& Bogen) {
  return {static_cast<float>(Bogen.xRad * ArcMinutesPerRad),
          static_cast<float>(Bogen.yRad * ArcMinutesPerRad)};
}

TPointF TMathTools::PointFToBogen(const TPointF& Point) {
  return {static_cast<float>(Point.X * kRadPerArcMin), static_cast<float>(Point.Y * kRadPerArcMin)};
}

// Relabels longitude as X and latitude as Y, or back, with the unit left as it is.
TMinutes TMathTools::PointToMinutes(const TPointF& Point) { return {Point.X, Point.Y}; }
TPointF TMathTools::MinutesToPoint(const TMinutes& Minutes) { return {Minutes.Lon, Minutes.Lat}; }

// Metres per second times 3600 gives metres per hour, and dividing by the length of a sea mile
// gives knots. The per-minute variants below use 60 in the same way.
float TMathTools::MsToKts(float Ms) { return static_cast<float>(Ms * 3600.0L / MetersPerSeaMile); }
float TMathTools::KtsToMs(float Kts) {
  return static_cast<float>(Kts * MetersPerSeaMile / 3600.0L);
}
float TMathTools::MMinToKts(float MMin) {
  return static_cast<float>(MMin * 60.0L / MetersPerSeaMile);
}
float TMathTools::KtsToMMin(float Kts) {
  return static_cast<float>(Kts * MetersPerSeaMile / 60.0L);
}

// Takes Betrag in knots: Units 1 turns it into metres per minute, 2 into metres per second, and
// other values leave the knots. The angle is kept in each case.
TPolar TMathTools::PolarAsUnits(const TPolar& Polar, int32_t Units) {
  TPolar result = Polar;
  if (Units == 1) result.Betrag = KtsToMMin(static_cast<float>(Polar.Betrag));
  if (Units == 2) result.Betrag = KtsToMs(static_cast<float>(Polar.Betrag));
  return result;
}

// ----- Vector forms -----------------------------------------------------------------------

float TMathTools::BetragOfCartesian(const TCartesian& Cartesian) {
  // Widening the first factor makes the whole product long double, so squaring a large float
  // component does not overflow the float range.
  return static_cast<float>(std::sqrt(static_cast<Real>(Cartesian.X) * Cartesian.X +
                                      static_cast<Real>(Cartesian.Y) * Cartesian.Y));
}

// The angle is measured clockwise from the Y axis, hence atan(x / y) and not y / x. The arctangent
// covers just -90 to 90 degrees, so the signs pick the quadrant: (1, -1) gives -45 + 180 = 135,
// (-1, 1) gives -45 + 360 = 315 and (-1, -1) gives 45 + 180 = 225.
float TMathTools::WinkelOfCartesian(const TCartesian& Cartesian) {
  const Real x = Cartesian.X;
  const Real y = Cartesian.Y;
  // A zero vector also ends here and gets 90 degrees, so calm or standstill reads as east.
  if (y == 0.0L) return x < 0.0L ? 270.0f : 90.0f;  // never divides by a zero Y
  const Real t = std::atan(x / y) * DegPerRad<Real>;
  if (y < 0.0L) return static_cast<float>(t + 180.0L);
  if (x < 0.0L) return static_cast<float>(t + 360.0L);
  return static_cast<float>(t);
}

float TMathTools::CartesianToRadiant(const TCartesian& Cartesian) {
  // The angle is rounded to float in degrees first and then again in radians, so its last digits
  // can differ from those of CartesianToRadiantFast.
  return static_cast<float>(WinkelOfCartesian(Cartesian) * kRadPerDeg);
}

TPolar TMathTools::CartesianToPolar(const TCartesian& Cartesian) {
  return {BetragOfCartesian(Cartesian), CartesianToRadiant(Cartesian)};
}

// Swapping the arguments of atan2 measures the angle from the Y axis clockwise; negative results
// are lifted by a full turn. The separate case for y == 0 keeps the zero vector at a quarter turn
// as in WinkelOfCartesian, where atan2(0, 0) would give 0.
float TMathTools::CartesianToRadiantFast(const TCartesian& Cartesian) {
  constexpr double kTwoPiD = 2.0 * std::numbers::pi;
  const double x = Cartesian.X, y = Cartesian.Y;
  if (y == 0.0) return static_cast<float>(x < 0.0 ? 0.75 * kTwoPiD : 0.25 * kTwoPiD);
  const double rad = std::atan2(x, y);
  return static_cast<float>(rad < 0.0 ? rad + kTwoPiD : rad);
}

TPolar TMathTools::CartesianToPolarFast(const TCartesian& Cartesian) {
  const double x = Cartesian.X, y = Cartesian.Y;
  return {static_cast<float>(std::sqrt(x * x + y * y)), CartesianToRadiantFast(Cartesian)};
}

// Sine goes to X and cosine to Y because the angle counts from north: length 2 at pi / 2 gives
// about (2, 0), due east.
TCartesian TMathTools::PolarToCartesian(const TPolar& Polar) {
  const TSinCos sc = TTrigonometry::SinCos(Polar.Winkel);
  return {static_cast<float>(Polar.Betrag * sc.Sin), static_cast<float>(Polar.Betrag * sc.Cos)};
}

TCartesian TMathTools::AddCartesian(const TCartesian& Vektor1, const TCartesian& Vektor2) {
  return {Vektor1.X + Vektor2.X, Vektor1.Y + Vektor2.Y};
}

// Angle - Winkel brought into 0..2pi the way both projections form it.
static Real ProjectionAngle(const TPolar& Polar, Real Angle) {
  // The first AddRad gives Winkel - Angle within one turn, the second its complement to 2 pi. For
  // Winkel 1 and Angle 3: -2 + 6.283 = 4.283, then 6.283 - 4.283 = 2, which is Angle - Winkel.
  const float d = TMathTools::AddRad(Polar.Winkel, -Angle);
  return TMathTools::AddRad(-static_cast<Real>(d), kTwoPi);
}

// The part of the vector along Angle, negative when the vector points against it.
float TMathTools::GetProjection(const TPolar& Polar, long double Angle) {
  return static_cast<float>(Polar.Betrag * TTrigonometry::Cos(ProjectionAngle(Polar, Angle)));
}

float TMathTools::GetProjection(const TCartesian& Cartesian, long double Angle) {
  return GetProjection(CartesianToPolar(Cartesian), Angle);
}

// The part of the vector across Angle. A vector lying clockwise of Angle gives a negative value:
// length 10 due east against Angle 0 gives 10 * sin(3 pi / 2) = -10.
float TMathTools::GetSquareProjection(const TPolar& Polar, long double Angle) {
  return static_cast<float>(Polar.Betrag * TTrigonometry::Sin(ProjectionAngle(Polar, Angle)));
}

float TMathTools::GetSquareProjection(const TCartesian& Cartesian, long double Angle) {
  return GetSquareProjection(CartesianToPolar(Cartesian), Angle);
}

// ----- Angle arithmetic -------------------------------------------------------------------

float TMathTools::AddRad(long double Rad1, long double Rad2) {
  // The sum is a float; 2pi rounded to a float is the one float above 2pi that must stay.
  float s = static_cast<float>(Rad1 + Rad2);
  // One turn at most is taken off or added, so the sum must lie between -2 pi and 4 pi for the
  // result to land in one turn. For example, 5 + 3 = 8 becomes 1.717.
  if (s > static_cast<float>(kTwoPi)) s = static_cast<float>(s - kTwoPi);
  if (s < 0.0f) s = static_cast<float>(s + kTwoPi);
  return s;
}

// Wraps by a single turn, so the sum must lie between -360 and 720. 350 + 20 gives 10, but 180 +
// 180 stays 360 and does not become 0; code comparing with north has to expect both values.
float TMathTools::AddDeg(float Deg1, float Deg2) {
  float s = Deg1 + Deg2;
  if (s > 360.0f) s -= 360.0f;
  if (s < 0.0f) s += 360.0f;
  return s;
}

int32_t TMathTools::AddDeg(int32_t Deg1, int32_t Deg2) {
  int32_t s = Deg1 + Deg2;
  if (s > 360) s -= 360;
  if (s < 0) s += 360;
  return s;
}

float TMathTools::AngleRad180(long double Rad1, long double Rad2) {
  const Real d = std::fabs(Rad2 - Rad1);
  return static_cast<float>(d > kPi ? kTwoPi - d : d);
}

float TMathTools::GetAngleSegment(long double Rad1, long double Rad2) {
  const Real d = std::fabs(Rad1) - std::fabs(Rad2);
  return static_cast<float>(d > kPi ? d - kPi : d);
}

float TMathTools::GetAngleSegmentAsDeg(float Deg1, float Deg2) {
  const Real d = std::fabs(static_cast<Real>(Deg1)) - std::fabs(static_cast<Real>(Deg2));
  return static_cast<float>(d > 180.0L ? d - 180.0L : d);
}

// The segment runs clockwise from Deg1 to Deg2, both bounds included, and may pass through north.
// For 350 to 10 the shift is 10: an angle of 5 becomes 15 and the end 20, so it lies inside; 340
// becomes 350 and lies outside.
bool TMathTools::GetInAngleSegment(float Deg, float Deg1, float Deg2) {
  if (Deg2 >= Deg1) return Deg1 <= Deg && Deg <= Deg2;
  const float shift = 360.0f - Deg1;  // turn the segment so that it starts at north
  float a = AddDeg(Deg, shift);
  const float b = AddDeg(Deg2, shift);
  // Deg1 itself turns to 360, not 0; it is the segment's first bound and lies inside.
  if (a == 360.0f) a = 0.0f;
  return 0.0f <= a && a <= b;
}

// The half circle around north splits into two ranges because angles restart at 0 there.
bool TMathTools::GetUpperQuadrants(const TPolar& Polar) {
  const Real w = Polar.Winkel;
  return (w >= 1.5L * kPi && w <= kTwoPi) || (w >= 0.0L && w <= 0.5L * kPi);
}

// ----- Direction conventions --------------------------------------------------------------

float TMathTools::GetDefAngleAsDeg(float Angle, int32_t DefAngle) {
  return DefAngle == DirectionsFrom ? AddDeg(180.0f, Angle) : Angle;
}

// The reversed angle passes through AddRad and is thereby rounded to float; otherwise the vector
// is returned with its full precision.
TPolar TMathTools::GetDefAngleAsRad(const TPolar& Polar, int32_t DefAngle) {
  if (DefAngle != DirectionsFrom) return Polar;
  return {Polar.Betrag, AddRad(kPi, Polar.Winkel)};
}

// Reverses the direction first if DefAngle asks for it, then subtracts the deviation when Magnetic
// is 1. Deviation is in degrees, the angle in radians: 1.0 rad with a deviation of 5 gives 1.0 -
// 0.0873 = 0.9127.
TPolar TMathTools::GetPolarNumericAsRad(const TPolar& Polar, int32_t DefAngle, int32_t Magnetic,
                                        float Deviation) {
  TPolar result = GetDefAngleAsRad(Polar, DefAngle);
  if (Magnetic == 1) result.Winkel = AddRad(-Deviation * kRadPerDeg, result.Winkel);
  return result;
}

// ----- Spherical navigation ---------------------------------------------------------------

// Rounding can push a cosine or sine just past +-1, where the arc functions give NaN.
static Real ClampUnit(Real x) {
  // A NaN fails the comparison and becomes 1, so SecureArcCos turns it into an arc of 0 and
  // SecureArcSin into pi / 2. Writing the test as x > 1 would let the NaN through.
  if (!(x <= 1.0L)) return 1.0L;  // also NaN
  if (x < -1.0L) return -1.0L;
  return x;
}

long double TMathTools::SecureArcCos(long double x) { return std::acos(ClampUnit(x)); }
long double TMathTools::SecureArcSin(long double x) { return std::asin(ClampUnit(x)); }

// Tries a fast double computation and keeps it only if its float is certain to equal the float of
// the long double path; otherwise the slow path at the end decides.
float TMathTools::ArcCosAsSm(long double Cosine) {
  // acos(c) = 2 asin(sqrt((1 - c) / 2)), and 1 - c is exact for c from 0.5 to 1: in double
  // precision the arc is then good to a few units of 1e-16, far inside the 1e-13 margin below.
  constexpr double kMargin = 1e-13;
  // Cosines up to 0.5, meaning arcs of 60 degrees or more, and a cosine of exactly 1 or above go
  // straight to the slow path.
  if (Cosine > 0.5L && Cosine < 1.0L) {
    const double half = static_cast<double>((1.0L - Cosine) / 2.0L);
    const double sm = 2.0 * std::asin(std::sqrt(half)) * static_cast<double>(ArcMinutesPerRad);
    const float f = static_cast<float>(sm);
    // Where the float rounding changes: halfway to the neighbouring floats.
    const double below = (static_cast<double>(std::nextafter(f, 0.0f)) + f) / 2.0;
    const double above = (static_cast<double>(std::nextafter(f, HUGE_VALF)) + f) / 2.0;
    // Too close to a rounding boundary, the error in sm could tip the float to its neighbour. At
    // 60 miles floats lie about 4e-6 apart and the margin is 6e-12, so few values fall through.
    if (sm - below > kMargin * sm && above - sm > kMargin * sm) return f;
  }
  return static_cast<float>(SecureArcCos(Cosine) * ArcMinutesPerRad);
}

// Treats the leg as a plane right-angled triangle: a is the north-south arc, b the arc between the
// two longitudes on the parallel of P2, and atan(b / a) the angle off the meridian. Because b
// belongs to the end point, the course back is not exactly the reverse. From (0.01, 0.01) to (0,
// 0) both arcs are 0.01, so t is pi / 4, and heading south-west makes it pi + pi / 4, or 225
// degrees.
float TMathTools::AngleOfBogenAsRad(const TBogen& P1, const TBogen& P2) {
  const Real x1 = P1.xRad, y1 = P1.yRad, x2 = P2.xRad, y2 = P2.yRad;
  // The north-south arc; on one parallel it is zero by definition, and sin^2 + cos^2 may
  // round below 1, which would turn two equal positions into a course of 0.
  const TSinCos sc1 = TTrigonometry::SinCos(y1), sc2 = TTrigonometry::SinCos(y2);
  const Real a = y1 == y2 ? 0.0L : SecureArcCos(sc1.Sin * sc2.Sin + sc1.Cos * sc2.Cos);
  // East or west by the short way: across 180 degrees (179.99 to -179.99) the leg runs east,
  // though its longitude falls; compared as they stand, its course came out mirrored.
  const bool eastward = std::remainder(x2 - x1, kTwoPi) >= 0.0L;
  // Keeps b / a from dividing by zero. Two equal positions count as eastward and give pi / 2;
  // latitudes so close that their cosine rounds to 1 also take this exit.
  if (a == 0.0L) return static_cast<float>(eastward ? kPi / 2.0L : 1.5L * kPi);
  const Real b =
      SecureArcCos(sc2.Sin * sc2.Sin + sc2.Cos * sc2.Cos * TTrigonometry::Cos(std::fabs(x1 - x2)));
  Real t = std::atan(b / a);
  // t lies between 0 and pi / 2, and the quadrant follows from the signs: north-east t, south-east
  // pi - t, south-west pi + t, north-west 2 pi - t.
  if (y1 > y2) {
    t = eastward ? kPi - t : kPi + t;
  } else if (!eastward) {
    t = kTwoPi - t;
  }
  return static_cast<float>(t);
}

float TMathTools::AngleOfMinutesAsRad(const TMinutes& P1, const TMinutes& P2) {
  return AngleOfBogenAsRad(MinutesToBogen(P1), MinutesToBogen(P2));
}

float TMathTools::AngleOfMinutesAsDeg(const TMinutes& P1, const TMinutes& P2) {
  return static_cast<float>(AngleOfMinutesAsRad(P1, P2) * DegPerRad<Real>);
}

// Averages directions as unit vectors, since averaging the numbers would turn 350 and 10 degrees
// into 180 instead of north. Legs count equally, whatever their length.
float TMathTools::AngleOfListMinutesAsRad(const TListMinutes& ListMinutes) {
  TCartesian sum;
  // The size is unsigned, so size() - 1 on an empty list would wrap to a huge count.
  const std::size_t legs = ListMinutes.size() < 2 ? 0 : ListMinutes.size() - 1;
  for (std::size_t i = 0; i < legs; ++i) {
    const float course = AngleOfMinutesAsRad(ListMinutes[i], ListMinutes[i + 1]);
    sum = AddCartesian(sum, PolarToCartesian({1.0L, course}));
  }
  // Dividing both components by the same number leaves the direction as it is, so this step
  // affects just the length of the mean vector.
  if (legs > 0) sum = {sum.X / static_cast<float>(legs), sum.Y / static_cast<float>(legs)};
  return static_cast<float>(CartesianToPolar(sum).Winkel);
}

// The angle at P between the directions to P1 and to P2, from 0 to pi. Both courses start at P, so
// a straight track gives about pi and a full reversal about 0.
float TMathTools::CourseChangeAsRad(const TBogen& P1, const TBogen& P, const TBogen& P2) {
  const Real d = std::fabs(static_cast<Real>(AngleOfBogenAsRad(P, P2)) - AngleOfBogenAsRad(P, P1));
  return static_cast<float>(d > kPi ? std::fabs(kTwoPi - d) : d);
}

// The clockwise turn at P from the direction of P1 to that of P2, up to a full turn, so the order
// of the points matters. With directions 6.0 and 0.2 the result is 0.483; with P1 and P2 exchanged
// it is 5.8, where CourseChangeAsRad gives 0.483 both ways.
float TMathTools::GetAngle(const TBogen& P1, const TBogen& P, const TBogen& P2) {
  return std::fabs(AddRad(AngleOfBogenAsRad(P, P2), -static_cast<Real>(AngleOfBogenAsRad(P, P1))));
}

long double TMathTools::DistanceOfBogenAsRad(const TBogen& P1, const TBogen& P2) {
  // sin^2 + cos^2 may round just below 1, which would part a position from itself.
  if (P1 == P2) return 0.0L;
  const TSinCos sc1 = TTrigonometry::SinCos(P1.yRad), sc2 = TTrigonometry::SinCos(P2.yRad);
  // The spherical law of cosines. For points 1 metre apart the arc is about 1.6e-7 and c falls
  // short of 1 by only about 1.2e-14, so short distances depend on the extra digits of long double
  // here.
  const Real c = sc1.Sin * sc2.Sin + sc1.Cos * sc2.Cos * TTrigonometry::Cos(P2.xRad - P1.xRad);
  return SecureArcCos(c);
}

// One arc minute of a great circle counts as one sea mile, so one degree of latitude is 60 miles.
long double TMathTools::DistanceOfBogenAsSm(const TBogen& P1, const TBogen& P2) {
  return DistanceOfBogenAsRad(P1, P2) * ArcMinutesPerRad;
}

long double TMathTools::DistanceOfBogenAsMeter(const TBogen& P1, const TBogen& P2) {
  return DistanceOfBogenAsSm(P1, P2) * MetersPerSeaMile;
}

long double TMathTools::DistanceOfMinutesAsSm(const TMinutes& P1, const TMinutes& P2) {
  return DistanceOfBogenAsSm(MinutesToBogen(P1), MinutesToBogen(P2));
}

// Rounds to the nearest whole metre. Half the globe is about 20 million metres, well within
// int32_t.
int32_t TMathTools::DistanceOfMinutesAsMeter(const TMinutes& P1, const TMinutes& P2) {
  return static_cast<int32_t>(std::nearbyint(DistanceOfMinutesAsSm(P1, P2) * MetersPerSeaMile));
}

// The distance is already rounded to whole metres before the sine is applied, and the product is
// rounded again. 1000 metres at pi / 6 give 500; for Alpha between pi and 2 pi the result is
// negative.
int32_t TMathTools::ParallelOfMinutesAsMeter(long double Alpha, const TMinutes& P2,
                                             const TMinutes& P3) {
  return static_cast<int32_t>(
      std::nearbyint(TTrigonometry::Sin(Alpha) * DistanceOfMinutesAsMeter(P2, P3)));
}

// The position reached from OrtVon on an initial course of Weg.Winkel radians after Weg.Betrag sea
// miles along a great circle. The longitude is not wrapped: 0.1 rad east of 3.1 on the equator
// gives 3.2.
TBogen TMathTools::GetOrtWegOrt(const TBogen& OrtVon, const TPolar& Weg) {
  Real alpha = Weg.Winkel;
  // Unlike AddRad, these two lines remove any number of turns: 14 becomes 14 - 2 * 6.283 = 1.434,
  // and -1 becomes 5.283. The east or west decision below needs the course within one turn.
  if (alpha > kTwoPi) alpha -= kTwoPi * std::trunc(alpha / kTwoPi);
  if (alpha < 0.0L) alpha += kTwoPi * (std::trunc(std::fabs(alpha) / kTwoPi) + 1.0L);
  const Real s = alpha <= kPi ? -1.0L : 1.0L;
  const Real d = Weg.Betrag * kRadPerArcMin;
  const Real x1 = OrtVon.xRad, y1 = OrtVon.yRad;
  const TSinCos sc1 = TTrigonometry::SinCos(y1), scD = TTrigonometry::SinCos(d);
  // q is the sine of the new latitude, from the law of cosines in the triangle of start, target
  // and pole.
  const Real q = sc1.Cos * scD.Sin * TTrigonometry::Cos(alpha) + sc1.Sin * scD.Cos;
  const Real y2 = SecureArcSin(q);
  const Real cosY2 = TTrigonometry::Cos(y2);
  const Real cosProduct = sc1.Cos * cosY2;
  // Has to come before the division by cosProduct. All meridians meet at a pole, so 0 serves as
  // the longitude.
  if (sc1.Cos == 0.0L || cosY2 == 0.0L) return {0.0L, y2};  // at a pole
  // The arc cosine yields the size of the longitude change without a direction, and s supplies it:
  // heading east s is -1, so the change is added. On the equator with d = 0.1 and a course due
  // east, the quotient is cos(0.1) and the longitude grows by 0.1.
  return {x1 - s * SecureArcCos((scD.Cos - sc1.Sin * q) / cosProduct), y2};
}

// Angle is in radians and Distance in sea miles. The result is rounded to float minutes, so
// chaining many small moves adds up rounding that one long move avoids.
TMinutes TMathTools::GetMovePosition(const TMinutes& Minutes, long double Angle,
                                     long double Distance) {
  return BogenToMinutes(GetOrtWegOrt(MinutesToBogen(Minutes), {Distance, Angle}));
}

// Finds where course Vektor1 from Point1 meets course Vektor2 from Point2 by solving the spherical
// triangle of the two points and the meeting point. The side d12 and the angles a1 and a2 at its
// ends are known; they give the third angle a3, then the distance d13 from Point1, which
// GetOrtWegOrt finally sails along w1. The lengths of the two vectors are not used.
TBogen TMathTools::GetIntersection(int32_t TypeOfCourse, const TBogen& Point1, const TBogen& Point2,
                                   const TPolar& Vektor1, const TPolar& Vektor2) {
  const std::optional<TLegKind> kind = LegKindOf(TypeOfCourse);
  // An empty optional equals neither kind, so an unknown course type also returns Point1.
  if (kind != TLegKind::Run && kind != TLegKind::Beat) return Point1;
  const Real x1 = Point1.xRad, y1 = Point1.yRad, x2 = Point2.xRad, y2 = Point2.yRad;
  const TSinCos sc1 = TTrigonometry::SinCos(y1), sc2 = TTrigonometry::SinCos(y2);
  const Real c12 = sc1.Sin * sc2.Sin + sc1.Cos * sc2.Cos * TTrigonometry::Cos(x1 - x2);
  const Real d12 = SecureArcCos(c12);
  const Real theta = AngleOfBogenAsRad(Point1, Point2);
  const Real w1 = Vektor1.Winkel, w2 = Vektor2.Winkel;
  // Run and Beat mirror the triangle, so the angles are taken in opposite senses. With theta 0, a
  // Run with w1 = 0.5 and w2 = 2.5 has a1 = 0.5 and a2 = 0.642; the mirrored Beat courses 5.783
  // and 3.783 give the same angles up to whole turns. Those turns do no harm, as just sines and
  // cosines of a1 and a2 are used.
  const Real a1 = kind == TLegKind::Run ? w1 - theta : theta - w1;
  const Real a2 = kind == TLegKind::Run ? (kPi - w2) + theta : (w2 + kPi) - theta;
  const TSinCos scA1 = TTrigonometry::SinCos(a1), scA2 = TTrigonometry::SinCos(a2);
  const Real a3 = SecureArcCos(scA1.Sin * scA2.Sin * c12 - scA1.Cos * scA2.Cos);
  const Real sinA3 = TTrigonometry::Sin(a3);
  // The sine rule. A zero sine of a3 means the courses do not cross at one definite point; x = 0
  // then makes the distance 0 and the result Point1.
  const Real x = sinA3 == 0.0L ? 0.0L : TTrigonometry::Sin(d12) * scA2.Sin / sinA3;
  // The arc sine ends at a quarter circle, so the distance from Point1 is at most 5400 sea miles.
  const Real d13 = SecureArcSin(x) * ArcMinutesPerRad;
  return GetOrtWegOrt(Point1, {d13, w1});
}

// Foot of the perpendicular from (px, py) onto the line through g1 and g2, in plane
// coordinates; shared by the screen and the radian versions.
static void FootOfPerpendicular(Real px, Real py, Real g1x, Real g1y, Real g2x, Real g2y, Real& fx,
                                Real& fy) {
  // A vertical line has no finite slope. Two identical line points also take this branch and count
  // as a vertical line.
  if (g1x == g2x) {
    fx = g1x;
    fy = py;
    return;
  }
  const Real m = (g2y - g1y) / (g2x - g1x);
  const Real c = g1y - g1x * m;
  // Handled apart because the slope of the perpendicular, -1 / m, would divide by zero.
  if (m == 0.0L) {
    fx = px;
    fy = g1y;
    return;
  }
  // The perpendicular through the point is y = m2 * x + (py - m2 * px), and setting it equal to m
  // * x + c gives fx. For the line through (0, 0) and (1, 1) and the point (2, 0): m2 = -1, fx = 2
  // / 2 = 1 and fy = 1.
  const Real m2 = -1.0L / m;
  fx = ((py - m2 * px) - c) / (m - m2);
  fy = c + m * fx;
}

// Distance to the infinite line, not to the segment between G1 and G2. Longitude and latitude are
// taken as plane coordinates, so the result is in radians without a scaling by latitude.
long double TMathTools::GetAbstandPunktGerade(const TBogen& P, const TBogen& G1, const TBogen& G2) {
  const TBogen offset = OffsetFromLine(P, G1, G2);
  return std::hypot(offset.xRad, offset.yRad);
}

// Vector from the foot of the perpendicular to P, so its signs tell on which side of the line P
// lies.
TBogen TMathTools::OffsetFromLine(const TBogen& P, const TBogen& G1, const TBogen& G2) {
  Real fx = 0.0L, fy = 0.0L;
  FootOfPerpendicular(P.xRad, P.yRad, G1.xRad, G1.yRad, G2.xRad, G2.yRad, fx, fy);
  return {P.xRad - fx, P.yRad - fy};
}

// ----- Areas and centres ------------------------------------------------------------------

bool TMathTools::GetInSquare(const TMinutes& P, const TMinutes& P1, const TMinutes& P2) {
  return GetInSquare(P.Lon, P.Lat, P1, P2, 0.0f);
}

// P1 must be the corner with the smaller values and P2 the one with the larger; borders count as
// inside. Quality widens the box by that many minutes on all four sides.
bool TMathTools::GetInSquare(float PLon, float PLat, const TMinutes& P1, const TMinutes& P2,
                             float Quality) {
  return P1.Lon - Quality <= PLon && PLon <= P2.Lon + Quality && P1.Lat - Quality <= PLat &&
         PLat <= P2.Lat + Quality;
}

bool TMathTools::GetInSquare(const TMinutes& P, const TMapArea& MapArea, float Quality) {
  return GetInSquare(P.Lon, P.Lat, MapArea.P1, MapArea.P2, Quality);
}

bool TMathTools::GetInSquare(const TMapArea& MapArea, const TMinutes& P) {
  return GetInSquare(P, MapArea, 0.0f);
}

// Tests the bounding box of the first four points, whose order does not matter. A repeated closing
// point is ignored, and with fewer than four points the answer is false.
bool TMathTools::GetInSquare(float PLon, float PLat, const TPolygon& Polygon) {
  if (Polygon.size() < 4) return false;
  TPointF low = Polygon[0], high = Polygon[0];
  for (std::size_t i = 1; i < 4; ++i) {
    low = {std::min(low.X, Polygon[i].X), std::min(low.Y, Polygon[i].Y)};
    high = {std::max(high.X, Polygon[i].X), std::max(high.Y, Polygon[i].Y)};
  }
  return GetInSquare(PLon, PLat, low, high);
}

bool TMathTools::GetInSquare(float PLon, float PLat, const TPointF& P1, const TPointF& P2) {
  return P1.X <= PLon && PLon <= P2.X && P1.Y <= PLat && PLat <= P2.Y;
}

// Area is half the width of the box, in minutes. An Area of 0 matches nothing, not even the same
// position, because the longitude bounds are exclusive.
bool TMathTools::GetPositionInAreaAroundMinutes(const TMinutes& Position, const TMinutes& Minutes,
                                                float Area) {
  return Minutes.Lon - Area < Position.Lon && Position.Lon < Minutes.Lon + Area &&
         Minutes.Lat - Area <= Position.Lat && Position.Lat < Minutes.Lat + Area;
}

TMinutes TMathTools::GetCenter(const TListMinutes& ListMinutes) {
  // Returning early also avoids dividing by a count of zero.
  if (ListMinutes.empty()) return {};
  Real lon = 0.0L, lat = 0.0L;
  for (const auto& m : ListMinutes) {
    lon += m.Lon;
    lat += m.Lat;
  }
  const auto n = static_cast<Real>(ListMinutes.size());
  return {static_cast<float>(lon / n), static_cast<float>(lat / n)};
}

TMinutes TMathTools::GetCenter(const TMinutes& M1, const TMinutes& M2) {
  return GetCenter(TListMinutes{M1, M2});
}

TMinutes TMathTools::GetCenter(const TMinutes& M1, const TMinutes& M2, const TMinutes& M3) {
  return GetCenter(TListMinutes{M1, M2, M3});
}

TMinutes TMathTools::GetCenter(const TMinutes& M1, const TMinutes& M2, const TMinutes& M3,
                               const TMinutes& M4) {
  return GetCenter(TListMinutes{M1, M2, M3, M4});
}

// Starts with the corners exchanged at the limits of the globe, so the first position replaces
// both. (10, 20) and (30, 5) give P1 (10, 5) and P2 (30, 20). An empty list returns the exchanged
// corners, a box in which GetInSquare without a margin finds nothing.
TMapArea TMathTools::GetDataArea(const TListMinutes& ListMinutes) {
  TMapArea area;
  area.P1 = {10800.0f, 5400.0f};
  area.P2 = {-10800.0f, -5400.0f};
  for (const auto& m : ListMinutes) {
    area.P1 = {std::min(area.P1.Lon, m.Lon), std::min(area.P1.Lat, m.Lat)};
    area.P2 = {std::max(area.P2.Lon, m.Lon), std::max(area.P2.Lat, m.Lat)};
  }
  return area;
}

// The percentage is added on both sides: 10 percent of a width of 200 adds 20 left and right, 240
// in all. Zero, negative or NaN leaves the area unchanged, and the result is not limited to the
// globe.
TMapArea TMathTools::GetExtendDataArea(const TMapArea& DataArea, float Percent) {
  TMapArea area = DataArea;
  if (!(Percent > 0.0f)) return area;
  const float dLat = Percent * std::fabs(DataArea.P2.Lat - DataArea.P1.Lat) / 100.0f;
  const float dLon = Percent * std::fabs(DataArea.P2.Lon - DataArea.P1.Lon) / 100.0f;
  area.P1 = {DataArea.P1.Lon - dLon, DataArea.P1.Lat - dLat};
  area.P2 = {DataArea.P2.Lon + dLon, DataArea.P2.Lat + dLat};
  return area;
}

// A NaN speed or direction fails its comparisons and makes the measurement invalid.
bool TMathTools::GetCurrentValid(const TMeasured& Measured) {
  return Measured.Speed >= 0.0f && Measured.Speed < 10.0f && Measured.Dir >= 0.0f &&
         Measured.Dir <= 360.0f;
}

// ----- Comparisons ------------------------------------------------------------------------

bool TMathTools::IsEqual(long double Value1, long double Value2) {
  const Real difference = std::fabs(Value1 - Value2);
  // The one case besides closeness that counts as equal: a difference that is no number
  // (a NaN operand, or two infinities of one sign).
  if (std::isnan(difference)) return true;
  return difference < EpsilonEqual;
}

// With a given tolerance a NaN difference compares as false, unlike in the overload above. The
// comparison is strict, so a Res of 0 rejects even identical values.
bool TMathTools::IsEqual(long double Value1, long double Value2, float Res) {
  return std::fabs(Value1 - Value2) < Res;
}

// Through IsEqual a NaN counts as zero, so IsNotZero is false for it.
bool TMathTools::IsZero(long double Value) { return IsEqual(Value, 0.0L); }
bool TMathTools::IsNotZero(long double Value) { return !IsZero(Value); }
bool TMathTools::IsSmaller(long double Value1, long double Value2) {
  return Value2 > Value1 + EpsilonSmaller;
}
bool TMathTools::IsSmallerEqual(long double Value1, long double Value2) {
  return Value2 >= Value1 + EpsilonSmaller;
}

static bool Within(float A, float B, float epsilon) {
  // Subtracting in long double keeps the difference of two floats from being rounded to float
  // before the strict comparison. A NaN gives false here.
  return std::fabs(static_cast<Real>(B) - A) < epsilon;
}
bool TMathTools::GetEquals2(float A, float B) { return Within(A, B, EpsilonEquals2); }
bool TMathTools::GetEquals3(float A, float B) { return Within(A, B, EpsilonEquals3); }
bool TMathTools::GetEquals5(float A, float B) { return Within(A, B, EpsilonEquals5); }
bool TMathTools::GetEquals7(float A, float B) { return Within(A, B, EpsilonEqual); }

// ----- Bits and integers ------------------------------------------------------------------

bool TMathTools::GetBit(uint32_t Value, uint32_t Bit) {
  // Shifting a 32-bit value by 32 or more is undefined, so such bit numbers are answered before
  // the shift; SetBit returns the value unchanged for them.
  if (Bit > 31) return false;
  return (Value >> Bit) & 1u;
}

uint32_t TMathTools::SetBit(uint32_t Value, bool State, uint32_t Bit) {
  if (Bit > 31) return Value;
  const uint32_t mask = 1u << Bit;
  return State ? (Value | mask) : (Value & ~mask);
}

// No wrap through north here: with W1 above W2 nothing lies inside, unlike in GetInAngleSegment.
bool TMathTools::GetInSector(uint32_t W1, uint32_t W2, uint32_t W) { return W1 <= W && W <= W2; }

// Drops Count decimal digits, cutting toward zero: 12345 with Count 2 gives 123, and -129 with
// Count 1 gives -12.
int32_t TMathTools::Shr10(int32_t Value, uint8_t Count) {
  Real power = 1.0L;
  for (uint8_t i = 0; i < Count; ++i) power *= 10.0L;
  return static_cast<int32_t>(std::trunc(Value / power));
}

int32_t TMathTools::AddInteger(int32_t MinI, int32_t MaxI, int32_t I1, int32_t I2) {
  // Adding in 64 bits keeps two large values from overflowing before the limits apply. If the
  // limits are crossed, MaxI wins because it is applied last.
  int64_t s = int64_t{I1} + I2;
  if (MinI > s) s = MinI;
  if (MaxI < s) s = MaxI;
  return static_cast<int32_t>(s);
}

float TMathTools::RoundDown(float Zahl) {
  // Rounds to two decimals with a bias just under one half, so an exact half goes toward zero:
  // 0.125 gives trunc(12.5 + 0.49999) = 12, hence 0.12, while 0.126 gives 0.13. The sign of the
  // bias treats negative numbers alike.
  const Real bias = Zahl >= 0.0f ? 0.49999L : -0.49999L;
  return static_cast<float>(std::trunc(Zahl * 100.0L + bias) / 100.0L);
}

// The upper limit is applied last and wins if the limits are crossed. A NaN fails both tests and
// is returned as it is.
float TMathTools::GetMinMax(float AMin, float AValue, float AMax) {
  if (AValue < AMin) AValue = AMin;
  if (AValue > AMax) AValue = AMax;
  return AValue;
}

float TMathTools::GetMax(float AMin, float AValue) { return AValue < AMin ? AMin : AValue; }

float TMathTools::GetMax(const TPolygon& Polygon, float fault) {
  if (Polygon.empty()) return fault;
  // Start from the lowest float, so a series entirely below zero gives its real maximum.
  float result = -FLT_MAX;
  // Looks at Y alone. The comparison with a NaN is false, so std::max keeps the result so far and
  // passes over such points.
  for (const auto& p : Polygon) result = std::max(result, p.Y);
  return result;
}

float TMathTools::GetMin(const TPolygon& Polygon, float fault) {
  if (Polygon.empty()) return fault;
  float result = FLT_MAX;
  for (const auto& p : Polygon) result = std::min(result, p.Y);
  return result;
}

// Y values from 2.7 to 7.6 give 2 and 8: the minimum is cut toward zero, the maximum goes to the
// nearest integer. An empty polygon gives 0 for both.
void TMathTools::GetMinMaxAsInteger(int32_t& IMin, int32_t& IMax, const TPolygon& Polygon) {
  IMin = static_cast<int32_t>(std::trunc(GetMin(Polygon, 0.0f)));
  IMax = static_cast<int32_t>(std::nearbyint(GetMax(Polygon, 0.0f)));
}

int64_t TMathTools::GetTimeShift(int32_t Index) { return TimeShiftMinutes(Index); }
float TMathTools::GetSpeedScale(int32_t Index) { return SpeedScaleFactor(Index); }

// ----- Array helpers ----------------------------------------------------------------------

static bool IsIndexOf(const TListInteger& list, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void TMathTools::AddListInteger(TListInteger& ListInteger, int32_t Value) {
  ListInteger.push_back(Value);
}

// An index outside the list is ignored. The items behind a deleted one move down, so indexes kept
// by the caller shift by one.
void TMathTools::DelListInteger(TListInteger& ListInteger, int32_t Index) {
  if (!IsIndexOf(ListInteger, Index)) return;
  ListInteger.erase(ListInteger.begin() + Index);
}

void TMathTools::SwpListInteger(TListInteger& ListInteger, int32_t Index1, int32_t Index2) {
  if (!IsIndexOf(ListInteger, Index1) || !IsIndexOf(ListInteger, Index2)) return;
  std::swap(ListInteger[Index1], ListInteger[Index2]);
}

void TMathTools::SwapSingle(float& Value1, float& Value2) { std::swap(Value1, Value2); }

void TMathTools::CopyPolygon(TPolygon& Polygon, const TListMinutes& ListMinutes) {
  Polygon.clear();
  for (const auto& m : ListMinutes) Polygon.push_back({m.Lon, m.Lat});
}

// ----- Screen and plane geometry ----------------------------------------------------------

float TMathTools::DistanceOfPointF(const TPointF& P1, const TPointF& P2) {
  return static_cast<float>(
      std::hypot(static_cast<Real>(P2.X) - P1.X, static_cast<Real>(P2.Y) - P1.Y));
}

// Measures clockwise from the top of the screen, where a smaller Y is higher. From (0, 0) to (10,
// 10) t is pi / 4, plus pi / 2 makes 135 degrees, to the lower right. Two equal points give pi.
float TMathTools::AngleOfPointAsRad(const TPointF& P1, const TPointF& P2) {
  const Real dx = static_cast<Real>(P2.X) - P1.X;
  const Real dy = static_cast<Real>(P2.Y) - P1.Y;
  if (dx == 0.0L) return static_cast<float>(dy < 0.0L ? 0.0L : kPi);
  const Real t = std::atan(dy / dx);
  return static_cast<float>(dx > 0.0L ? t + kPi / 2.0L : t + 1.5L * kPi);
}

// RotateX and RotateY belong together and take the same angle. Besides turning, they mirror: angle
// 0 maps (x, y) to (-x, y), and a quarter turn maps it to (y, x).
float TMathTools::RotateX(long double x, long double y, long double angle) {
  const TSinCos sc = TTrigonometry::SinCos(angle);
  return static_cast<float>(y * sc.Sin - x * sc.Cos);
}

float TMathTools::RotateY(long double x, long double y, long double angle) {
  const TSinCos sc = TTrigonometry::SinCos(angle);
  return static_cast<float>(y * sc.Cos + x * sc.Sin);
}

// P1 supplies just the radius; its own direction from PC is dropped, and Angle counts clockwise
// from the top. With PC (0, 0), P1 (3, 4) and Angle pi / 2 the result is (5, 0).
TPointF TMathTools::RotatePoint(const TPointF& PC, const TPointF& P1, long double Angle) {
  const Real r = DistanceOfPointF(PC, P1);
  const TSinCos sc = TTrigonometry::SinCos(Angle);
  return {static_cast<float>(PC.X + r * sc.Sin), static_cast<float>(PC.Y - r * sc.Cos)};
}

TPointF TMathTools::GetCenter(const TPointF& P1, const TPointF& P2) {
  return {(P1.X + P2.X) / 2.0f, (P1.Y + P2.Y) / 2.0f};
}

float TMathTools::GetAngle(const TPointF& P1, const TPointF& P, const TPointF& P2) {
  const Real d =
      std::fabs(AddRad(AngleOfPointAsRad(P2, P), -static_cast<Real>(AngleOfPointAsRad(P1, P))));
  return static_cast<float>(d > kPi ? d - kPi : d);
}

// Cross product of the edges from B to A and from B to C: twice the triangle's area with a sign,
// and 0 for three points on a line. The TPointF overload starts from A and so has the opposite
// sign: for (1, 0), (0, 0), (0, 1) this one gives 1 and the other -1.
float TMathTools::OrientationOfPoint(const TMinutes& A, const TMinutes& B, const TMinutes& C) {
  return static_cast<float>(
      (static_cast<Real>(A.Lon) - B.Lon) * (static_cast<Real>(C.Lat) - B.Lat) -
      (static_cast<Real>(C.Lon) - B.Lon) * (static_cast<Real>(A.Lat) - B.Lat));
}

float TMathTools::OrientationOfPoint(const TPointF& A, const TPointF& B, const TPointF& C) {
  return static_cast<float>((static_cast<Real>(B.X) - A.X) * (static_cast<Real>(C.Y) - A.Y) -
                            (static_cast<Real>(B.Y) - A.Y) * (static_cast<Real>(C.X) - A.X));
}

// Numbered clockwise on a screen with Y down: 1 upper right, 2 lower right, 3 lower left, 4 upper
// left. A point equal to P0 falls into 1.
uint8_t TMathTools::QuadrantOfPoint(const TPointF& P0, const TPointF& P) {
  const Real dx = static_cast<Real>(P.X) - P0.X;
  const Real dy = static_cast<Real>(P.Y) - P0.Y;
  if (dx >= 0.0L && dy > 0.0L) return 2;
  if (dx < 0.0L && dy > 0.0L) return 3;
  if (dx < 0.0L && dy <= 0.0L) return 4;
  return 1;
}

void TMathTools::GetLotPunktGerade(const TPointF& P, const TPointF& G1, const TPointF& G2,
                                   TPointF& LotPunkt) {
  Real fx = 0.0L, fy = 0.0L;
  FootOfPerpendicular(P.X, P.Y, G1.X, G1.Y, G2.X, G2.Y, fx, fy);
  // Written after all inputs have been read, so LotPunkt may be the same object as P, G1 or G2.
  LotPunkt = {static_cast<float>(fx), static_cast<float>(fy)};
}

// Counts counter-clockwise from east, in degrees, unlike the compass courses: due north gives 90
// and due west 180. One minute east and one south gives 360 - 45 = 315; equal positions give 0.
float TMathTools::GetDiffAngle(const TMinutes& Pos1, const TMinutes& Pos2) {
  const Real dx = static_cast<Real>(Pos2.Lon) - Pos1.Lon;
  const Real dy = static_cast<Real>(Pos2.Lat) - Pos1.Lat;
  if (dx == 0.0L) return dy > 0.0L ? 90.0f : (dy < 0.0L ? 270.0f : 0.0f);
  const Real g = std::atan(std::fabs(dy / dx)) * DegPerRad<Real>;
  if (dx > 0.0L && dy >= 0.0L) return static_cast<float>(g);
  if (dx < 0.0L && dy > 0.0L) return static_cast<float>(180.0L - g);
  if (dx < 0.0L) return static_cast<float>(180.0L + g);
  return static_cast<float>(360.0L - g);
}

// ----- Polygons ---------------------------------------------------------------------------

// Polygons arrive closed (first point repeated) or open; an axis-parallel rectangle is tested
// as a box; otherwise corners and the horizontal and vertical edges that the edge scan visits
// count as inside, and the crossing rule decides the rest.
static bool PointInPolygon(Real x, Real y, const TPolygon& polygon) {
  if (TMathTools::GetIsRect(polygon))
    return TMathTools::GetInSquare(static_cast<float>(x), static_cast<float>(y), polygon);
  const auto n = static_cast<int32_t>(polygon.size());
  if (n < 4) return false;
  const int32_t corners = PolygonCorners(polygon);
  const auto at = [&polygon](int32_t i) -> const TPointF& { return polygon[i]; };

  for (int32_t i = 0; i < corners; ++i)
    if (IsOnPolygonPoint(x, y, at(i))) return true;
  const int32_t edges = PolygonAxisTestedEdges(corners, n);
  for (int32_t i = 0; i < edges; ++i)
    if (IsOnPolygonAxisEdge(x, y, at(i), at(i + 1))) return true;

  // The even-odd rule: a crossed edge flips the flag, and an odd number of crossings means inside.
  // j trails i and starts at the last corner, so the closing edge is tested even when the polygon
  // arrives open.
  bool odd = false;
  for (int32_t i = 0, j = corners - 1; i < corners; j = i++)
    odd ^= CrossesPolygonEdge(x, y, at(i), at(j));
  return odd;
}

bool TMathTools::GetInPolygon(const TPointF& P, const TPolygon& Polygon) {
  return PointInPolygon(P.X, P.Y, Polygon);
}

bool TMathTools::GetInPolygon(const TMinutes& Minutes, const TPolygon& Polygon) {
  return PointInPolygon(Minutes.Lon, Minutes.Lat, Polygon);
}

// The polygon must hold radians as well, as PointFToBogen makes them. Narrowing the position to
// float compares it in the precision of the corners.
bool TMathTools::GetInPolygon(const TBogen& Bogen, const TPolygon& Polygon) {
  return PointInPolygon(static_cast<float>(Bogen.xRad), static_cast<float>(Bogen.yRad), Polygon);
}

// Expects the first edge to be vertical, then alternating: (0, 0), (0, 5), (9, 5), (9, 0)
// qualifies. The same rectangle started along a horizontal edge does not, and PointInPolygon then
// treats it as a general polygon.
bool TMathTools::GetIsRect(const TPolygon& Polygon) {
  if (Polygon.size() != 4 && Polygon.size() != 5) return false;
  const auto& p = Polygon;
  return GetEquals7(p[0].X, p[1].X) && GetEquals7(p[1].Y, p[2].Y) && GetEquals7(p[2].X, p[3].X) &&
         GetEquals7(p[3].Y, p[0].Y);
}

// Needs exactly three points; a triangle closed by repeating its first point is refused.
bool TMathTools::GetInTriangle(const TBogen& P, const TPolygon& Triangle) {
  if (Triangle.size() != 3) return false;
  return GetInTriangle(P, std::array<TPointF, 3>{Triangle[0], Triangle[1], Triangle[2]});
}

// For (0, 0), (4, 0), (4, 4) and P (3, 1): f = 16, g = 4 / 16 = 0.25 and l = 3 / 4 = 0.75, so the
// weights are 0.25, 0.5 and 0.25 and P lies inside. Points on an edge count as inside.
bool TMathTools::GetInTriangle(const TBogen& P, const std::array<TPointF, 3>& Triangle) {
  const Real x0 = Triangle[0].X, y0 = Triangle[0].Y;
  const Real x1 = Triangle[1].X, y1 = Triangle[1].Y;
  const Real x2 = Triangle[2].X, y2 = Triangle[2].Y;
  // P = P0 + l (P1 - P0) + g (P2 - P1): weights 1 - l, l - g, g, all >= 0 inside.
  const Real f = (y2 - y1) * (x1 - x0) - (x2 - x1) * (y1 - y0);
  if (std::fabs(f) <= 0.0L) return false;  // degenerate
  const Real e = P.yRad - y0;
  const Real d = P.xRad - x0;
  const Real g = ((x1 - x0) * e - (y1 - y0) * d) / f;
  // With a vertical first edge x1 - x0 is zero, and the second form is used. Its divisor is then
  // -f, which the test above has shown to be nonzero.
  const Real l = x1 - x0 != 0.0L ? (d - (x2 - x1) * g) / (x1 - x0)
                                 : ((x2 - x1) * e - (y2 - y1) * d) /
                                       ((x2 - x1) * (y1 - y0) - (y2 - y1) * (x1 - x0));
  return 0.0L <= g && g <= l && l <= 1.0L;
}

// ----- Direction series -------------------------------------------------------------------

// A pair that does not move, or only moves between 0 and 360, is no shift through north.
static bool IsNoShift(Real a1, Real a2) {
  return TMathTools::IsEqual(a1, a2) ||
         (TMathTools::IsEqual(a1, 0) && TMathTools::IsEqual(a2, 360)) ||
         (TMathTools::IsEqual(a1, 360) && TMathTools::IsEqual(a2, 0));
}

// True when the way from the first to the second direction is shorter counter-clockwise across
// north: from 10 to 350 the sum is 360 - 350 + 10 = 20, below 180. i1 and i2 must be valid
// indexes.
bool TMathTools::GetShiftLeftThroughNorth(const TPolygon& Polygon, int32_t i1, int32_t i2) {
  const Real a1 = Polygon.at(i1).Y, a2 = Polygon.at(i2).Y;
  if (IsNoShift(a1, a2)) return false;
  return a2 > a1 && a2 > 180.0L && 360.0L - a2 + a1 < 180.0L;
}

// The clockwise counterpart: from 350 to 10 the sum is 360 - 350 + 10 = 20, so the step crosses
// north to the right.
bool TMathTools::GetShiftRightThroughNorth(const TPolygon& Polygon, int32_t i1, int32_t i2) {
  const Real a1 = Polygon.at(i1).Y, a2 = Polygon.at(i2).Y;
  if (IsNoShift(a1, a2)) return false;
  return a2 < a1 && a1 >= 180.0L && 360.0L - a1 + a2 < 180.0L;
}

static Real SpanShift(Real avg) { return avg <= 180.0L ? -avg : 360.0L - avg; }

float TMathTools::GetAngleSpanRight(const TPolygon& Polygon, float Avg) {
  const Real shift = SpanShift(Avg);
  Real result = 0.0L;
  for (const auto& p : Polygon) {
    const Real a = p.Y + shift;
    if (a < 180.0L && a > result) result = a;
  }
  return static_cast<float>(result);
}

float TMathTools::GetAngleSpanLeft(const TPolygon& Polygon, float Avg) {
  const Real shift = SpanShift(Avg);
  Real result = 360.0L;
  for (const auto& p : Polygon) {
    const Real a = p.Y + shift;
    if (a >= 180.0L && a < result) result = a;
  }
  return static_cast<float>(result);
}

// ----- Regression and interpolation -------------------------------------------------------

void TMathTools::GetLinearRegression(const TPolygon& Polygon, float& M, float& B) {
  float sumX = 0, sumX2 = 0, sumY = 0, sumXY = 0, sumY2 = 0;  // float sums, as the series were
  for (const auto& p : Polygon) {
    sumX += p.X;
    sumX2 += p.X * p.X;
    sumY += p.Y;
    sumXY += p.X * p.Y;
    sumY2 += p.Y * p.Y;
  }
  const auto n = static_cast<Real>(Polygon.size());
  // Set first, so that both early returns leave defined values.
  M = 0.0f;
  B = 0.0f;
  if (n * sumX2 == static_cast<Real>(sumX) * sumX) return;  // all X equal, or no points
  if (n * sumY2 == static_cast<Real>(sumY) * sumY) {
    B = static_cast<float>(sumY / n);  // a flat series is the line at its level
    return;
  }
  // Least squares: for (0, 1), (1, 3), (2, 5) the slope is (3 * 13 - 3 * 9) / (3 * 5 - 3 * 3) = 12
  // / 6 = 2 and the intercept (9 - 3 * 2) / 3 = 1. The test on sumX2 above keeps the divisor from
  // being zero.
  const Real m =
      (n * sumXY - static_cast<Real>(sumX) * sumY) / (n * sumX2 - static_cast<Real>(sumX) * sumX);
  M = static_cast<float>(m);
  B = static_cast<float>((sumY - sumX * m) / n);
}

// Value at x on the line through both points, also beyond them: x = 2 between (0, 10) and (4, 30)
// gives 20 * 2 / 4 + 10 = 20. Equal x1 and x2 give 0, whatever y1 and y2 are.
float TMathTools::GetLinearExpression(float x, float x1, float y1, float x2, float y2) {
  if (x1 == x2) return 0.0f;
  return static_cast<float>((static_cast<Real>(y2) - y1) * (static_cast<Real>(x) - x1) /
                                (static_cast<Real>(x2) - x1) +
                            y1);
}

float TMathTools::GetLinearExpression(float x, const TPointF& P1, const TPointF& P2) {
  return GetLinearExpression(x, P1.X, P1.Y, P2.X, P2.Y);
}

// A sine wave of amplitude y and period p: for y = 2 and p = 12, x = 3 is a quarter period and
// gives 2. A period that is zero, negative or NaN returns y itself.
float TMathTools::GetCircularExpression(float x, float y, float p) {
  if (!(p > 0.0f)) return y;
  return static_cast<float>(y * TTrigonometry::Sin(kTwoPi * x / p));
}

// ----- Binary searches --------------------------------------------------------------------

int32_t TMathTools::GetSearchBinary(TTime Value, const TListTrackPoint& ListValue) {
  // The lambda hands the search one key per index, so the same search serves lists of different
  // items. A binary search needs the list in order of this key.
  const auto keyAt = [&ListValue](int32_t i) -> Real { return ListValue[i].Time; };
  return SearchBracket(static_cast<int32_t>(ListValue.size()), keyAt, Value);
}

int32_t TMathTools::GetSearchBinary(TDateTime Value, const TListCVektor& ListCVektor) {
  const auto keyAt = [&ListCVektor](int32_t i) -> Real { return ListCVektor[i].DateTime; };
  return SearchNearestOfBracket(static_cast<int32_t>(ListCVektor.size()), keyAt, Value);
}

int32_t TMathTools::GetSearchBinary(float Value, const TBestCourse& BestCourse) {
  const auto count = static_cast<int32_t>(BestCourse.size());
  // Must precede the range test, which reads the first and the last entry.
  if (count == 0) return -1;
  const auto keyAt = [&BestCourse](int32_t i) -> Real { return BestCourse[i].SailingTime; };
  // Sailing times have to ascend, since the first and last entries serve as the limits. With times
  // 1, 2 and 4, a Value of 0.5 or 5 gives -1, and 4 gives index 2 through the next line.
  if (Value < keyAt(0) || Value > keyAt(count - 1)) return -1;
  if (Value >= keyAt(count - 1)) return count - 1;
  return SearchNearestOfBracket(count, keyAt, Value);
}
