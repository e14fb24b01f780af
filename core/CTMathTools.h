#pragma once
// The navigation calculator: conversions between minutes of arc and radians and between speed
// units, vector forms, direction conventions, great-circle courses and distances, dead
// reckoning, the crossing of two courses; and the plane geometry, polygon tests, tolerant
// comparisons, searches and small numeric helpers of the chart, the fields and the routing.
//
// Angles in radians are clockwise from north (0..2pi), in degrees 0..360; screen bearings are
// clockwise from "up". Spherical formulas compute in long double (80 bits) and store float
// where the stored value is a float. Round is ties-to-even, Trunc towards zero.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <type_traits>

#include "core/CTTypes.h"

/// The math tools. Every operation is a pure function of its arguments (static); the object
/// only holds the sine and cosine tables, which are read-only after construction, so any
/// number of threads may use one instance.
class TMathTools {
 public:
  /// Fills ASin and ACos.
  TMathTools();

  /// sin and cos of t_i as floats, 629 entries: t_0 = 0, t_(i+1) = t_i + 0.01.
  /// Look an angle a in 0..2pi up at Round(a x 100) (0..628).
  TListSingle ASin;
  TListSingle ACos;

  // ----- Conversions -----------------------------------------------------------------------
  static TBogen MinutesToBogen(const TMinutes& Minutes);
  static TMinutes BogenToMinutes(const TBogen& Bogen);
  /// X and Y (minutes of arc) times pi/10800.
  static TPointF PointFToBogen(const TPointF& Point);
  static TMinutes PointToMinutes(const TPointF& Point);
  /// X the longitude, Y the latitude (minutes of arc).
  static TPointF MinutesToPoint(const TMinutes& Minutes);
  static float MsToKts(float Ms);
  static float KtsToMs(float Kts);
  static float MMinToKts(float MMin);
  static float KtsToMMin(float Kts);
  /// Betrag (knots) in speed unit Units: 1 metres per minute, 2 metres per second, else knots.
  static TPolar PolarAsUnits(const TPolar& Polar, int32_t Units);

  // ----- Vector forms ----------------------------------------------------------------------
  static float BetragOfCartesian(const TCartesian& Cartesian);
  /// Direction in degrees 0..360; the zero vector points to 90.
  static float WinkelOfCartesian(const TCartesian& Cartesian);
  /// WinkelOfCartesian in radians.
  static float CartesianToRadiant(const TCartesian& Cartesian);
  static TPolar CartesianToPolar(const TCartesian& Cartesian);
  /// CartesianToRadiant and CartesianToPolar in double precision: the same to a float's
  /// precision at a fraction of the cost, for loops over whole fields.
  static float CartesianToRadiantFast(const TCartesian& Cartesian);
  static TPolar CartesianToPolarFast(const TCartesian& Cartesian);
  static TCartesian PolarToCartesian(const TPolar& Polar);
  static TCartesian AddCartesian(const TCartesian& Vektor1, const TCartesian& Vektor2);
  /// The component of the vector along direction Angle (radians).
  static float GetProjection(const TPolar& Polar, long double Angle);
  static float GetProjection(const TCartesian& Cartesian, long double Angle);
  /// The component across Angle, positive when the vector points left of Angle.
  static float GetSquareProjection(const TPolar& Polar, long double Angle);
  static float GetSquareProjection(const TCartesian& Cartesian, long double Angle);

  // ----- Angle arithmetic ------------------------------------------------------------------
  /// Rad1 + Rad2 as a float, corrected once each way into 0..2pi (exactly 2pi stays 2pi; a
  /// sum below -2pi stays negative).
  static float AddRad(long double Rad1, long double Rad2);
  /// The same in degrees with 360.
  static float AddDeg(float Deg1, float Deg2);
  static int32_t AddDeg(int32_t Deg1, int32_t Deg2);
  /// The smaller angle between two directions, 0..pi.
  static float AngleRad180(long double Rad1, long double Rad2);
  /// abs(Rad1) - abs(Rad2), less pi when above pi (may be negative).
  static float GetAngleSegment(long double Rad1, long double Rad2);
  static float GetAngleSegmentAsDeg(float Deg1, float Deg2);
  /// True when Rad1 lies at most pi clockwise after Rad2. Inline: the routing asks it twice a
  /// grid point, and a call hands both extended numbers over through memory.
  static bool GetAngleBigger(long double Rad1, long double Rad2) {
    constexpr long double kTwoPi = 2.0L * std::numbers::pi_v<long double>;
    long double s = Rad1 + (kTwoPi - Rad2);
    if (s > kTwoPi) s -= kTwoPi;
    return s <= std::numbers::pi_v<long double>;
  }
  /// True when Deg lies in the clockwise segment Deg1..Deg2 (bounds included; it may cross
  /// north).
  static bool GetInAngleSegment(float Deg, float Deg1, float Deg2);
  /// True when Winkel lies in 3pi/2..2pi or 0..pi/2 (points into the northern half).
  static bool GetUpperQuadrants(const TPolar& Polar);

  // ----- Direction conventions (DefAngle 1: "from"; Magnetic 1: magnetic) -------------------
  static float GetDefAngleAsDeg(float Angle, int32_t DefAngle);
  static TPolar GetDefAngleAsRad(const TPolar& Polar, int32_t DefAngle);
  /// GetDefAngleAsRad, then with Magnetic = 1 the Deviation (degrees) taken off.
  static TPolar GetPolarNumericAsRad(const TPolar& Polar, int32_t DefAngle, int32_t Magnetic,
                                     float Deviation);

  // ----- Spherical navigation (positions in radians) ---------------------------------------
  /// arccos with the argument clamped to -1..1 (NaN counts as 1).
  static long double SecureArcCos(long double x);
  /// The arc of cosine Cosine in sea miles as a float, bit for bit
  /// float(SecureArcCos(Cosine) x ArcMinutesPerRad), for loops over many distances: short arcs
  /// are worked out in double precision, and only a result too near a float's rounding to be
  /// sure of takes the extended-precision arc cosine.
  static float ArcCosAsSm(long double Cosine);
  /// arcsin with the argument clamped to -1..1 (NaN counts as 1).
  static long double SecureArcSin(long double x);
  /// Approximate course from P1 to P2, radians 0..2pi; pi/2 for equal positions. A leg runs east
  /// or west the short way round, across 180 degrees too.
  static float AngleOfBogenAsRad(const TBogen& P1, const TBogen& P2);
  static float AngleOfMinutesAsRad(const TMinutes& P1, const TMinutes& P2);
  static float AngleOfMinutesAsDeg(const TMinutes& P1, const TMinutes& P2);
  /// Mean course of the legs of a position list; pi/2 for fewer than two positions.
  static float AngleOfListMinutesAsRad(const TListMinutes& ListMinutes);
  /// Angle at P between the courses towards P1 and towards P2, 0..pi.
  static float CourseChangeAsRad(const TBogen& P1, const TBogen& P, const TBogen& P2);
  /// Clockwise angle at P from the course towards P1 to the course towards P2, 0..2pi.
  static float GetAngle(const TBogen& P1, const TBogen& P, const TBogen& P2);
  /// Great-circle central angle between P1 and P2, radians; 0 for equal positions.
  static long double DistanceOfBogenAsRad(const TBogen& P1, const TBogen& P2);
  /// Great-circle distance in sea miles.
  static long double DistanceOfBogenAsSm(const TBogen& P1, const TBogen& P2);
  /// Great-circle distance in metres.
  static long double DistanceOfBogenAsMeter(const TBogen& P1, const TBogen& P2);
  static long double DistanceOfMinutesAsSm(const TMinutes& P1, const TMinutes& P2);
  /// Great-circle distance in whole metres.
  static int32_t DistanceOfMinutesAsMeter(const TMinutes& P1, const TMinutes& P2);
  /// Round(sin(Alpha) x DistanceOfMinutesAsMeter(P2, P3)).
  static int32_t ParallelOfMinutesAsMeter(long double Alpha, const TMinutes& P2,
                                          const TMinutes& P3);
  /// Dead reckoning from OrtVon along course Weg.Winkel for Weg.Betrag sea miles; the result
  /// longitude is not wrapped into -pi..pi.
  static TBogen GetOrtWegOrt(const TBogen& OrtVon, const TPolar& Weg);
  /// Minutes reached from Minutes along Angle (radians) for Distance sea miles.
  static TMinutes GetMovePosition(const TMinutes& Minutes, long double Angle, long double Distance);
  /// Crossing of the course Vektor1.Winkel from Point1 with the course Vektor2.Winkel through
  /// Point2 (the leg-kind code of a run or a beat picks the triangle's orientation); Point1 for
  /// any other code.
  static TBogen GetIntersection(int32_t TypeOfCourse, const TBogen& Point1, const TBogen& Point2,
                                const TPolar& Vektor1, const TPolar& Vektor2);
  /// Distance in radians from P to the line through G1 and G2, radian coordinates taken as a
  /// plane.
  static long double GetAbstandPunktGerade(const TBogen& P, const TBogen& G1, const TBogen& G2);
  /// P less the foot of its perpendicular on that line: the distance is its length (hypot).
  static TBogen OffsetFromLine(const TBogen& P, const TBogen& G1, const TBogen& G2);

  // ----- Areas and centres -----------------------------------------------------------------
  /// P1.Lon <= P.Lon <= P2.Lon and P1.Lat <= P.Lat <= P2.Lat (P1 lower left).
  static bool GetInSquare(const TMinutes& P, const TMinutes& P1, const TMinutes& P2);
  /// The same rectangle widened by Quality minutes on every side.
  static bool GetInSquare(float PLon, float PLat, const TMinutes& P1, const TMinutes& P2,
                          float Quality);
  static bool GetInSquare(const TMinutes& P, const TMapArea& MapArea, float Quality);
  static bool GetInSquare(const TMapArea& MapArea, const TMinutes& P);
  /// The rectangle of the smallest and largest X and Y of points 0..3 of Polygon, inclusive;
  /// false for fewer than 4 points.
  static bool GetInSquare(float PLon, float PLat, const TPolygon& Polygon);
  /// P1.X <= PLon <= P2.X and P1.Y <= PLat <= P2.Y.
  static bool GetInSquare(float PLon, float PLat, const TPointF& P1, const TPointF& P2);
  /// Lon strictly inside Minutes.Lon +- Area; Lat in [Minutes.Lat - Area, Minutes.Lat + Area).
  static bool GetPositionInAreaAroundMinutes(const TMinutes& Position, const TMinutes& Minutes,
                                             float Area);
  /// Mean position; (0, 0) for an empty list.
  static TMinutes GetCenter(const TListMinutes& ListMinutes);
  static TMinutes GetCenter(const TMinutes& M1, const TMinutes& M2);
  static TMinutes GetCenter(const TMinutes& M1, const TMinutes& M2, const TMinutes& M3);
  static TMinutes GetCenter(const TMinutes& M1, const TMinutes& M2, const TMinutes& M3,
                            const TMinutes& M4);
  /// Centre of the bounding box of the positions for use cAPP (0..2) of the coach boats whose
  /// IsActive[cAPP] is set; (0, 0) when none. ListCoachBoat is any collection with Count and
  /// Items(i) (a reference or pointer to an item with IsActive[] and Position[]).
  template <class TCoachBoats>
  static TMinutes GetCenter(int32_t cAPP, const TCoachBoats& ListCoachBoat);
  /// P1 = smallest, P2 = largest Lon and Lat of the list, starting from P1 (10800, 5400) and
  /// P2 (-10800, -5400); the other fields are left zero.
  static TMapArea GetDataArea(const TListMinutes& ListMinutes);
  /// DataArea with each corner moved out by Percent % of the extent (when Percent > 0).
  static TMapArea GetExtendDataArea(const TMapArea& DataArea, float Percent);
  /// 0 <= Speed < 10 and 0 <= Dir <= 360.
  static bool GetCurrentValid(const TMeasured& Measured);

  // ----- Comparisons -----------------------------------------------------------------------
  /// abs(Value1 - Value2) < 1e-7; also true when the difference is not a number.
  static bool IsEqual(long double Value1, long double Value2);
  /// abs(Value1 - Value2) < Res; false when the difference is not a number.
  static bool IsEqual(long double Value1, long double Value2, float Res);
  static bool IsZero(long double Value);
  static bool IsNotZero(long double Value);
  /// Value2 > Value1 + 1e-10.
  static bool IsSmaller(long double Value1, long double Value2);
  /// Value2 >= Value1 + 1e-10 (two equal values give false).
  static bool IsSmallerEqual(long double Value1, long double Value2);
  /// abs(B - A) below 0.001, 0.0002, 1e-5 and 1e-7.
  static bool GetEquals2(float A, float B);
  static bool GetEquals3(float A, float B);
  static bool GetEquals5(float A, float B);
  static bool GetEquals7(float A, float B);

  // ----- Bits and integers -----------------------------------------------------------------
  /// Bit number Bit (0..31) of Value; false for Bit above 31.
  static bool GetBit(uint32_t Value, uint32_t Bit);
  /// Value with bit Bit set or cleared; unchanged for Bit above 31.
  static uint32_t SetBit(uint32_t Value, bool State, uint32_t Bit);
  static bool GetInSector(uint32_t W1, uint32_t W2, uint32_t W);
  /// Trunc(Value / 10^Count).
  static int32_t Shr10(int32_t Value, uint8_t Count);
  /// I1 + I2 raised to MinI, then lowered to MaxI.
  static int32_t AddInteger(int32_t MinI, int32_t MaxI, int32_t I1, int32_t I2);
  /// Two-decimal rounding with a bias of 0.49999, so x.xx5 rounds towards zero.
  static float RoundDown(float Zahl);
  static float GetMinMax(float AMin, float AValue, float AMax);
  static float GetMax(float AMin, float AValue);
  /// The largest Y of the points; fault when the polygon is empty.
  static float GetMax(const TPolygon& Polygon, float fault);
  /// The smallest Y of the points; fault when the polygon is empty.
  static float GetMin(const TPolygon& Polygon, float fault);
  /// IMin = Trunc(smallest Y), IMax = Round(largest Y); both 0 for an empty polygon.
  static void GetMinMaxAsInteger(int32_t& IMin, int32_t& IMax, const TPolygon& Polygon);
  /// Minutes of the time-shift choice index: 10 x Index - 60.
  static int64_t GetTimeShift(int32_t Index);
  /// Factor of the speed-scale choice index: 1 + (5 x Index - 50) / 100.
  static float GetSpeedScale(int32_t Index);

  // ----- Array helpers ---------------------------------------------------------------------
  static void AddListInteger(TListInteger& ListInteger, int32_t Value);
  /// Removes the element at Index; nothing when Index is outside the list.
  static void DelListInteger(TListInteger& ListInteger, int32_t Index);
  /// Swaps two elements; nothing when either index is outside the list.
  static void SwpListInteger(TListInteger& ListInteger, int32_t Index1, int32_t Index2);
  static void SwapSingle(float& Value1, float& Value2);
  /// Polygon becomes the positions as points (X = Lon, Y = Lat).
  static void CopyPolygon(TPolygon& Polygon, const TListMinutes& ListMinutes);

  // ----- Screen and plane geometry ---------------------------------------------------------
  static float DistanceOfPointF(const TPointF& P1, const TPointF& P2);
  /// Screen bearing from P1 to P2, radians 0..2pi, 0 = up, clockwise; pi for equal points.
  static float AngleOfPointAsRad(const TPointF& P1, const TPointF& P2);
  static float RotateX(long double x, long double y, long double angle);
  static float RotateY(long double x, long double y, long double angle);
  /// The point at the distance of P1 from PC in screen bearing Angle from PC.
  static TPointF RotatePoint(const TPointF& PC, const TPointF& P1, long double Angle);
  static TPointF GetCenter(const TPointF& P1, const TPointF& P2);
  /// The angle between the lines P1-P and P2-P on the screen, 0..pi.
  static float GetAngle(const TPointF& P1, const TPointF& P, const TPointF& P2);
  static float OrientationOfPoint(const TMinutes& A, const TMinutes& B, const TMinutes& C);
  static float OrientationOfPoint(const TPointF& A, const TPointF& B, const TPointF& C);
  /// 1..4 by the signs of P - P0 (see the .cpp).
  static uint8_t QuadrantOfPoint(const TPointF& P0, const TPointF& P);
  /// Foot of the perpendicular from P onto the line through G1 and G2.
  static void GetLotPunktGerade(const TPointF& P, const TPointF& G1, const TPointF& G2,
                                TPointF& LotPunkt);
  /// Direction in degrees, counter-clockwise from east, of the vector Pos1 to Pos2.
  static float GetDiffAngle(const TMinutes& Pos1, const TMinutes& Pos2);

  // ----- Polygons --------------------------------------------------------------------------
  /// Point-in-polygon test; corners and most edges count as inside (see the .cpp).
  static bool GetInPolygon(const TPointF& P, const TPolygon& Polygon);
  static bool GetInPolygon(const TMinutes& Minutes, const TPolygon& Polygon);
  static bool GetInPolygon(const TBogen& Bogen, const TPolygon& Polygon);
  /// An axis-parallel rectangle of 4 or 5 points whose first edge is vertical.
  static bool GetIsRect(const TPolygon& Polygon);
  /// Point-in-triangle test, bounds included; false unless Triangle has exactly 3 points.
  static bool GetInTriangle(const TBogen& P, const TPolygon& Triangle);
  static bool GetInTriangle(const TBogen& P, const std::array<TPointF, 3>& Triangle);

  // ----- Direction series of the strip charts (degrees in the Y of the points) -------------
  static bool GetShiftLeftThroughNorth(const TPolygon& Polygon, int32_t i1, int32_t i2);
  static bool GetShiftRightThroughNorth(const TPolygon& Polygon, int32_t i1, int32_t i2);
  static float GetAngleSpanRight(const TPolygon& Polygon, float Avg);
  static float GetAngleSpanLeft(const TPolygon& Polygon, float Avg);

  // ----- Regression and interpolation ------------------------------------------------------
  /// Least-squares line Y = M X + B; M = B = 0 when all X are equal or there are no points,
  /// M = 0 and B = that Y when all Y are equal.
  static void GetLinearRegression(const TPolygon& Polygon, float& M, float& B);
  /// The line through (x1, y1) and (x2, y2) at x (also outside); 0 when x1 = x2.
  static float GetLinearExpression(float x, float x1, float y1, float x2, float y2);
  static float GetLinearExpression(float x, const TPointF& P1, const TPointF& P2);
  /// y sin(2pi x / p) when p > 0, else y.
  static float GetCircularExpression(float x, float y, float p);

  // ----- Binary searches (ascending keys; -1 when nothing is found) ------------------------
  /// k with Time(k) <= Value <= Time(k + 1).
  static int32_t GetSearchBinary(TTime Value, const TListTrackPoint& ListValue);
  /// Of the pair bracketing Value by DateTime the nearer (the later on a tie).
  static int32_t GetSearchBinary(TDateTime Value, const TListCVektor& ListCVektor);
  /// Of the pair bracketing Value by SailingTime the nearer (the later on a tie); the last
  /// index at the last key; -1 outside the keys.
  static int32_t GetSearchBinary(float Value, const TBestCourse& BestCourse);
};

template <class TCoachBoats>
TMinutes TMathTools::GetCenter(int32_t cAPP, const TCoachBoats& ListCoachBoat) {
  const auto boatAt = [&ListCoachBoat](int32_t i) -> const auto& {
    if constexpr (std::is_pointer_v<std::decay_t<decltype(ListCoachBoat.Items(i))>>) {
      return *ListCoachBoat.Items(i);
    } else {
      return ListCoachBoat.Items(i);
    }
  };
  int32_t count = 0;
  if constexpr (requires { ListCoachBoat.Count(); }) {
    count = static_cast<int32_t>(ListCoachBoat.Count());
  } else {
    count = static_cast<int32_t>(ListCoachBoat.Count);
  }
  bool found = false;
  TMinutes low, high;
  for (int32_t i = 0; i < count; ++i) {
    const auto& boat = boatAt(i);
    if (!boat.IsActive[cAPP]) continue;
    const TMinutes& p = boat.Position[cAPP];
    if (!found) {
      low = high = p;
      found = true;
      continue;
    }
    low = {std::min(low.Lon, p.Lon), std::min(low.Lat, p.Lat)};
    high = {std::max(high.Lon, p.Lon), std::max(high.Lat, p.Lat)};
  }
  if (!found) return {};
  return {(low.Lon + high.Lon) / 2.0f, (low.Lat + high.Lat) / 2.0f};
}
