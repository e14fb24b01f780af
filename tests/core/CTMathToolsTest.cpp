/*
 * Checks the navigation, geometry, number and search helpers of TMathTools, mostly by running a
 * local table of inputs and hand-worked results through a static function. Positions are longitude
 * and latitude, either in arc minutes (TMinutes) or in radians (TBogen), and 10800 minutes make
 * pi. Compass directions run clockwise from north, X pointing east and Y north, while the screen
 * functions take Y as growing downward. Many rows pin edge behaviour: a full turn, equal points,
 * empty lists, NaN and indexes out of range. Overloads of one function are often run on the same
 * row, so a change to one of them must keep the others in step.
 */
#include "core/CTMathTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include "core/CTConstants.h"

// Expected values are hand calculations written beside each row.

static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CTMathTools, TablesHoldSineAndCosineOfHundredthsOfARadian) {
  const TMathTools tools;
  // Entry i belongs to i/100 radian, so the angles 0 to 6.28 need 629 entries, the last at index
  // 628.
  ASSERT_EQ(tools.ASin.size(), 629u);
  ASSERT_EQ(tools.ACos.size(), 629u);
  struct TCase {
    int Index;
    double Sin, Cos;
  };
  // The rows sit next to the quarter, half and full turn, where sine or cosine is close to zero. A
  // table shifted by one entry would be off there by about 0.01, far beyond the tolerance.
  const TCase cases[] = {{0, 0, 1},
                         {1, 0.009999833334, 0.999950000417},
                         {157, 0.999999682932, 0.000796326711},
                         {314, 0.001592652916, -0.999998731728},
                         {628, -0.003185301793, 0.999994926886}};  // sin and cos of i/100
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Index);
    EXPECT_NEAR(tools.ASin[c.Index], c.Sin, 2e-6);  // float accumulation of t
    EXPECT_NEAR(tools.ACos[c.Index], c.Cos, 2e-6);
  }
  // An angle of exactly 2pi (the largest AddRad gives) looks up the last entry.
  EXPECT_EQ(std::nearbyint(TMathTools::AddRad(2 * std::numbers::pi, 0) * 100.0), 628.0);
}

TEST(CTMathTools, Conversions) {
  // One knot is 1852 m in 3600 s, or 0.514444 m/s, and 1852 / 60 = 30.866667 m/min.
  EXPECT_NEAR(TMathTools::MsToKts(1852.0f / 3600.0f), 1.0f, 1e-6);
  EXPECT_NEAR(TMathTools::KtsToMs(1.0f), 0.514444, 1e-6);
  EXPECT_NEAR(TMathTools::KtsToMMin(1.0f), 30.866667, 1e-5);
  EXPECT_NEAR(TMathTools::MMinToKts(30.866667f), 1.0f, 1e-6);
  const TPolar knots{6.0L, 1.25L};
  // Unit 1 gives metres per minute, 6 x 30.8667 = 185.2, and unit 2 metres per second, 6 x
  // 0.514444 = 3.08667.
  EXPECT_NEAR(static_cast<double>(TMathTools::PolarAsUnits(knots, 1).Betrag), 185.2, 1e-4);
  EXPECT_NEAR(static_cast<double>(TMathTools::PolarAsUnits(knots, 2).Betrag), 3.08667, 1e-5);
  // Unit 0 and the unknown unit 7 both hand the vector back unchanged, still in knots.
  EXPECT_EQ(TMathTools::PolarAsUnits(knots, 0), knots);
  EXPECT_EQ(TMathTools::PolarAsUnits(knots, 7), knots);
  EXPECT_EQ(TMathTools::PolarAsUnits(knots, 1).Winkel, 1.25L);

  // 5400 of 10800 minutes are pi/2, and -2700 are -pi/4.
  const TBogen bogen = TMathTools::MinutesToBogen({5400.0f, -2700.0f});
  EXPECT_NEAR(static_cast<double>(bogen.xRad), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(bogen.yRad), -std::numbers::pi / 4, 1e-15);
  // The way back has to return the same floats exactly, not just close ones.
  EXPECT_EQ(TMathTools::BogenToMinutes(bogen), (TMinutes{5400.0f, -2700.0f}));
  // The result is still a TPointF but now holds radians: 60 minutes are one degree, -10800 are
  // -pi.
  const TPointF radians = TMathTools::PointFToBogen({60.0f, -10800.0f});
  EXPECT_FLOAT_EQ(radians.X, static_cast<float>(std::numbers::pi / 180));
  EXPECT_FLOAT_EQ(radians.Y, static_cast<float>(-std::numbers::pi));
  EXPECT_EQ(TMathTools::PointToMinutes({1.5f, 2.5f}), (TMinutes{1.5f, 2.5f}));
}

// The angle is atan2(X, Y), with the arguments in compass order: (1, 0) is east, 90, and (0, -1)
// is south, 180. Results lie in 0 to 360, so (-1, 0) gives 270 and not -90.
TEST(CTMathTools, DirectionOfCartesianVectors) {
  struct TCase {
    float X, Y, Deg;
  };
  // A zero vector has no direction and is given as 90. A negative zero in X with Y = 2 must come
  // out as 0, not 360.
  const TCase cases[] = {{0, 0, 90}, {1, 0, 90},   {-1, 0, 270},  {0, 1, 0},    {0, -1, 180},
                         {1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315}, {-0.0f, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << ',' << c.Y);
    EXPECT_NEAR(TMathTools::WinkelOfCartesian({c.X, c.Y}), c.Deg, 1e-5);
    EXPECT_NEAR(TMathTools::CartesianToRadiant({c.X, c.Y}), c.Deg * std::numbers::pi / 180, 1e-6);
  }
  // The polar form keeps the same convention: length 0 with the angle pi/2.
  const TPolar zero = TMathTools::CartesianToPolar({0, 0});
  EXPECT_EQ(zero.Betrag, 0.0L);
  EXPECT_NEAR(static_cast<double>(zero.Winkel), std::numbers::pi / 2, 1e-7);
  const TPolar polar = TMathTools::CartesianToPolar({3, -4});
  EXPECT_NEAR(static_cast<double>(polar.Betrag), 5, 1e-6);
  const TCartesian east = TMathTools::PolarToCartesian({2.0L, std::numbers::pi / 2});
  EXPECT_NEAR(east.X, 2, 1e-6);
  EXPECT_NEAR(east.Y, 0, 1e-6);
  EXPECT_EQ(TMathTools::AddCartesian({1, 2}, {-3, 0.5f}), (TCartesian{-2, 2.5f}));
}

// The projection is Betrag x cos(Winkel - angle). The square projection is Betrag x sin(angle -
// Winkel), positive to the left of the axis. For length 4 at 30 degrees on an axis of 90 that is 4
// x cos 60 = 2 along and 4 x sin 60 = 3.464 across.
TEST(CTMathTools, Projections) {
  struct TCase {
    double Betrag, WinkelDeg, AngleDeg, Along, Across;
  };
  const TCase cases[] = {
      {2, 0, 0, 2, 0},           {2, 90, 0, 0, -2},  // pointing east, right of north
      {2, 270, 0, 0, 2},         {2, 180, 0, -2, 0},  // pointing west: left of north
      {4, 30, 90, 2, 3.4641016}, {1, 350, 10, 0.9396926, 0.3420201}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.WinkelDeg << " on " << c.AngleDeg);
    const TPolar polar{c.Betrag, c.WinkelDeg * std::numbers::pi / 180};
    EXPECT_NEAR(TMathTools::GetProjection(polar, c.AngleDeg * std::numbers::pi / 180), c.Along,
                1e-5);
    EXPECT_NEAR(TMathTools::GetSquareProjection(polar, c.AngleDeg * std::numbers::pi / 180),
                c.Across, 1e-5);
    // The overload for cartesian vectors has to agree with the polar one on the same row.
    const TCartesian cartesian = TMathTools::PolarToCartesian(polar);
    EXPECT_NEAR(TMathTools::GetProjection(cartesian, c.AngleDeg * std::numbers::pi / 180), c.Along,
                1e-5);
  }
}

TEST(CTMathTools, AngleArithmetic) {
  const float twoPi = static_cast<float>(2 * std::numbers::pi);
  // 6.0 + 0.5 passes a full turn and comes back as 6.5 - 2pi, about 0.217.
  EXPECT_EQ(TMathTools::AddRad(6.0, 0.5), static_cast<float>(0.5 - (2 * std::numbers::pi - 6.0)));
  // A sum of exactly one turn stays 2pi and is not folded to 0, so callers must accept both ends
  // of the range.
  EXPECT_EQ(TMathTools::AddRad(2 * std::numbers::pi, 0), twoPi);
  // One turn at most is added: -7 becomes -0.717, still negative. Inputs further out are not fully
  // brought into range.
  EXPECT_EQ(TMathTools::AddRad(-7, 0), static_cast<float>(-7 + 2 * std::numbers::pi));
  EXPECT_EQ(TMathTools::AddRad(1, -2), static_cast<float>(2 * std::numbers::pi - 1));
  EXPECT_EQ(TMathTools::AddRad(0, 0), 0.0f);

  struct TDegCase {
    float Deg1, Deg2, Sum;
  };
  // The same rules in degrees: 350 + 20 = 370 gives 10, 180 + 180 stays 360, and -400 + 0 gains
  // one turn and stays at -40. The whole-number overload is run on the same rows.
  const TDegCase degs[] = {{350, 20, 10},  {10, -20, 350},  {360, 0, 360},
                           {-400, 0, -40}, {180, 180, 360}, {0, 0, 0}};
  for (const auto& c : degs) {
    EXPECT_EQ(TMathTools::AddDeg(c.Deg1, c.Deg2), c.Sum) << c.Deg1 << '+' << c.Deg2;
    EXPECT_EQ(TMathTools::AddDeg(static_cast<int32_t>(c.Deg1), static_cast<int32_t>(c.Deg2)),
              static_cast<int32_t>(c.Sum));
  }

  // The two directions lie 0.1 on either side of north, so the smaller angle between them is 0.2
  // and not 2pi - 0.2.
  EXPECT_NEAR(TMathTools::AngleRad180(0.1, 2 * std::numbers::pi - 0.1), 0.2, 1e-6);
  EXPECT_NEAR(TMathTools::AngleRad180(1, 2), 1, 1e-6);
  // The first angle enters as 2, and 2 - 0.5 = 1.5. In the next row 4 loses half a turn: 4 - pi -
  // 0.5 = 0.358. The difference itself is not folded, so 0.5 - 3 stays -2.5.
  EXPECT_NEAR(TMathTools::GetAngleSegment(-2, 0.5), 1.5, 1e-6);
  EXPECT_NEAR(TMathTools::GetAngleSegment(4, 0.5), 3.5 - std::numbers::pi, 1e-6);
  EXPECT_NEAR(TMathTools::GetAngleSegment(0.5, 3), -2.5, 1e-6);
  // 270 less half a turn is 90, and -90 counts as 90; both leave 45 after taking off 45.
  EXPECT_NEAR(TMathTools::GetAngleSegmentAsDeg(270, 45), 45, 1e-5);
  EXPECT_NEAR(TMathTools::GetAngleSegmentAsDeg(-90, 45), 45, 1e-5);

  struct TBiggerCase {
    double Rad1, Rad2;
    bool Bigger;
  };
  // Rad1 is bigger when it lies up to half a turn clockwise of Rad2. From 6.0 on to 0.2 is 0.483
  // through north, so 0.2 is the bigger one. Exactly pi apart still counts as bigger.
  const TBiggerCase bigger[] = {{1, 0.5, true},
                                {0.5, 1, false},
                                {0.2, 6.0, true},
                                {6.0, 0.2, false},
                                {std::numbers::pi, 0, true},
                                {0, std::numbers::pi - 0.01, false}};
  for (const auto& c : bigger)
    EXPECT_EQ(TMathTools::GetAngleBigger(c.Rad1, c.Rad2), c.Bigger) << c.Rad1 << ' ' << c.Rad2;

  struct TSegmentCase {
    float Deg, Deg1, Deg2;
    bool Inside;
  };
  // The segment runs clockwise from Deg1 to Deg2 with both ends inside. When Deg1 is the larger,
  // as in 300 to 20, it passes through north: 350, 0 and 10 are in, 100 is out.
  const TSegmentCase segments[] = {{350, 300, 20, true}, {10, 300, 20, true}, {100, 300, 20, false},
                                   {300, 300, 20, true}, {20, 300, 20, true}, {299, 300, 20, false},
                                   {21, 300, 20, false}, {50, 40, 60, true},  {39, 40, 60, false},
                                   {0, 300, 20, true}};
  for (const auto& c : segments)
    EXPECT_EQ(TMathTools::GetInAngleSegment(c.Deg, c.Deg1, c.Deg2), c.Inside)
        << c.Deg << " in " << c.Deg1 << ".." << c.Deg2;

  struct TUpperCase {
    long double Winkel;
    bool Upper;
  };
  const long double pi = std::numbers::pi_v<long double>;
  // Both limits count as upper, pi/2 as well as 1.5pi. The angle is taken as it stands: -0.1
  // points nearly north yet gives false, so callers must pass 0 to 2pi.
  const TUpperCase upper[] = {
      {0, true},         {pi / 2, true}, {pi / 2 + 0.01L, false}, {pi, false},
      {1.5L * pi, true}, {2 * pi, true}, {-0.1L, false},          {1.5L * pi - 0.01L, false}};
  for (const auto& c : upper)
    EXPECT_EQ(TMathTools::GetUpperQuadrants({1.0L, c.Winkel}), c.Upper)
        << static_cast<double>(c.Winkel);
}

TEST(CTMathTools, DirectionConventions) {
  // Flag 1 turns the direction round by 180 degrees and folds it: 10 gives 190, and 270 gives 450
  // - 360 = 90. Flag 0 leaves it alone.
  EXPECT_EQ(TMathTools::GetDefAngleAsDeg(10, 1), 190);
  EXPECT_EQ(TMathTools::GetDefAngleAsDeg(270, 1), 90);
  EXPECT_EQ(TMathTools::GetDefAngleAsDeg(10, 0), 10);
  const TPolar north{3.0L, 0.0L};
  EXPECT_NEAR(static_cast<double>(TMathTools::GetDefAngleAsRad(north, 1).Winkel), std::numbers::pi,
              1e-6);
  EXPECT_EQ(TMathTools::GetDefAngleAsRad(north, 0), north);
  // From 10 degrees magnetic with deviation 3: flowing to 190 magnetic, 187 true.
  const TPolar numeric =
      TMathTools::GetPolarNumericAsRad({3.0L, 10 * std::numbers::pi / 180}, 1, 1, 3.0f);
  EXPECT_NEAR(static_cast<double>(numeric.Winkel), 187 * std::numbers::pi / 180, 1e-6);
  EXPECT_EQ(numeric.Betrag, 3.0L);
  // With both flags 0 neither the half turn nor the deviation of 3 is applied, so 10 degrees stay
  // 10.
  const TPolar trueOnly =
      TMathTools::GetPolarNumericAsRad({3.0L, 10 * std::numbers::pi / 180}, 0, 0, 3.0f);
  EXPECT_NEAR(static_cast<double>(trueOnly.Winkel), 10 * std::numbers::pi / 180, 1e-7);
}

// The course runs from the first position to the second. Equal positions have none and give pi/2,
// as the zero vector does.
TEST(CTMathTools, CourseBetweenPositions) {
  struct TCase {
    long double X1, Y1, X2, Y2;
    double Course;
  };
  // Two positions on one parallel count as due east or west at any distance in these rows. At
  // latitude 0.7 a great circle over 0.01 radian of longitude would start about 0.003 radian off
  // that, well outside the tolerance, so an exact bearing formula would fail here.
  const TCase cases[] = {
      {0, 0, 0, 0, std::numbers::pi / 2},  // equal positions
      {0, 0, 0.001L, 0, std::numbers::pi / 2},  // due east
      {0, 0, -0.001L, 0, 1.5 * std::numbers::pi},  // due west
      {0, 0, 0, 0.001L, 0},  // due north
      {0, 0, 0, -0.001L, std::numbers::pi},  // due south
      {0.3L, 0.7L, 0.3L, 0.7L, std::numbers::pi / 2},  // equal positions off the equator
      {0.3L, 0.7L, 0.31L, 0.7L, std::numbers::pi / 2},  // along a parallel, east and west
      {0.3L, 0.7L, 0.29L, 0.7L, 1.5 * std::numbers::pi},
      {0.3L, -0.9L, 0.3L, -0.9L, std::numbers::pi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<double>(c.X1) << ',' << static_cast<double>(c.Y1) << " to "
                 << static_cast<double>(c.X2) << ',' << static_cast<double>(c.Y2));
    EXPECT_NEAR(TMathTools::AngleOfBogenAsRad({c.X1, c.Y1}, {c.X2, c.Y2}), c.Course, 1e-6);
  }
  // Quadrants: 45 degrees off the axes near the equator.
  const long double e = 1e-4L;
  // Near the equator a minute of longitude is as long as one of latitude, so equal steps give
  // exact diagonals.
  EXPECT_NEAR(TMathTools::AngleOfBogenAsRad({0, 0}, {e, e}), std::numbers::pi / 4, 1e-5);
  EXPECT_NEAR(TMathTools::AngleOfBogenAsRad({0, 0}, {e, -e}), 3 * std::numbers::pi / 4, 1e-5);
  EXPECT_NEAR(TMathTools::AngleOfBogenAsRad({0, 0}, {-e, -e}), 5 * std::numbers::pi / 4, 1e-5);
  EXPECT_NEAR(TMathTools::AngleOfBogenAsRad({0, 0}, {-e, e}), 7 * std::numbers::pi / 4, 1e-5);
  EXPECT_NEAR(TMathTools::AngleOfMinutesAsDeg({0, 0}, {0, 60}), 0, 1e-4);
  EXPECT_NEAR(TMathTools::AngleOfMinutesAsDeg({0, 0}, {60, 0}), 90, 1e-4);
}

// Both functions look from the middle position towards the other two. CourseChangeAsRad is not the
// turn made by a boat sailing through: east, p, west gives pi, although such a boat would sail
// straight on.
TEST(CTMathTools, CourseChangesAndAnglesAtAPoint) {
  const TBogen p{0, 0}, north{0, 0.001L}, east{0.001L, 0}, west{-0.001L, 0};
  EXPECT_NEAR(TMathTools::CourseChangeAsRad(north, p, east), std::numbers::pi / 2, 1e-5);
  EXPECT_NEAR(TMathTools::CourseChangeAsRad(east, p, west), std::numbers::pi, 1e-5);
  EXPECT_NEAR(TMathTools::CourseChangeAsRad(west, p, north), std::numbers::pi / 2,
              1e-5);  // 270 -> 0
  // GetAngle depends on the order: it measures clockwise from the first position to the third, so
  // north to east is pi/2 and east to north is 1.5pi.
  EXPECT_NEAR(TMathTools::GetAngle(north, p, east), std::numbers::pi / 2, 1e-5);
  EXPECT_NEAR(TMathTools::GetAngle(east, p, north), 1.5 * std::numbers::pi, 1e-5);
}

// The mean is taken over unit vectors and not over the angle values. With no leg to add up, for an
// empty list or a single position, the sum is a zero vector and the result is pi/2.
TEST(CTMathTools, MeanCourseOfAPositionList) {
  EXPECT_NEAR(TMathTools::AngleOfListMinutesAsRad({}), std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(TMathTools::AngleOfListMinutesAsRad({{1, 1}}), std::numbers::pi / 2, 1e-6);
  // North then east: the mean of two unit vectors points north-east.
  EXPECT_NEAR(TMathTools::AngleOfListMinutesAsRad({{0, 0}, {0, 1}, {1, 1}}), std::numbers::pi / 4,
              1e-3);
  // Courses of 350 and 10 degrees average to north, not to 180.
  const float a = static_cast<float>(std::sin(10 * std::numbers::pi / 180) * 60);
  const float b = static_cast<float>(std::cos(10 * std::numbers::pi / 180) * 60);
  // The middle position lies 10.4 minutes west of the other two, so the legs run at 350 and then
  // 10 degrees.
  const float course = TMathTools::AngleOfListMinutesAsRad({{0, 0}, {-a, b}, {0, 2 * b}});
  // The remainder lets a mean just below 2pi pass as north, as well as one just above 0.
  EXPECT_NEAR(std::remainder(course, 2 * std::numbers::pi), 0, 2e-3);
}

TEST(CTMathTools, DistancesOnTheSphere) {
  // Equal positions give 0 even where the cosine rounds above 1.
  for (long double lat : {0.0L, 0.3L, 0.7L, -1.2L, 1.5707L}) {
    const TBogen p{0.123L, lat};
    EXPECT_EQ(TMathTools::DistanceOfBogenAsRad(p, p), 0.0L) << static_cast<double>(lat);
  }
  // One minute of latitude is 1852 m at 50 degrees north, 3000 minutes, just as one minute of
  // longitude is on the equator.
  EXPECT_EQ(TMathTools::DistanceOfMinutesAsMeter({600, 3000}, {600, 3001}), 1852);
  EXPECT_EQ(TMathTools::DistanceOfMinutesAsMeter({0, 0}, {1, 0}), 1852);
  EXPECT_NEAR(static_cast<double>(TMathTools::DistanceOfMinutesAsSm({0, 0}, {0, 60})), 60, 1e-4);
  EXPECT_NEAR(static_cast<double>(
                  TMathTools::DistanceOfBogenAsMeter({0, 0}, {0, std::numbers::pi / 10800})),
              1852, 1e-9);
  // From pole to pole is half a turn whatever the longitudes say. The cosine is at its other end
  // here, -1.
  EXPECT_NEAR(static_cast<double>(TMathTools::DistanceOfBogenAsRad({0, -std::numbers::pi / 2},
                                                                   {1, std::numbers::pi / 2})),
              std::numbers::pi, 1e-15);
  // sin(30 degrees) x 1852 x 2 = 1852.
  EXPECT_EQ(TMathTools::ParallelOfMinutesAsMeter(std::numbers::pi / 6, {0, 0}, {0, 2}),
            MetersPerSeaMile);
}

TEST(CTMathTools, DeadReckoningEdges) {
  // The way is in sea miles and the course in radians. 60 sea miles are 60 minutes of arc, one
  // degree or pi/180.
  const TBogen north = TMathTools::GetOrtWegOrt({0, 0}, {60, 0});
  EXPECT_NEAR(static_cast<double>(north.yRad), std::numbers::pi / 180, 1e-15);
  EXPECT_NEAR(static_cast<double>(north.xRad), 0, 1e-15);
  const TBogen east = TMathTools::GetOrtWegOrt({0, 0}, {60, std::numbers::pi / 2});
  EXPECT_NEAR(static_cast<double>(east.xRad), std::numbers::pi / 180, 1e-9);
  const TBogen west = TMathTools::GetOrtWegOrt({0, 0}, {60, 1.5 * std::numbers::pi});
  EXPECT_NEAR(static_cast<double>(west.xRad), -std::numbers::pi / 180, 1e-9);
  // Reaching a pole: the latitude is exact and the longitude, meaningless there, is a number.
  const TBogen pole = TMathTools::GetOrtWegOrt({1.0L, 0}, {5400, 0});
  EXPECT_NEAR(static_cast<double>(pole.yRad), std::numbers::pi / 2, 1e-9);
  EXPECT_FALSE(std::isnan(pole.xRad));
  // The result is not wrapped: from 179.5 degrees east, 60 miles east lands past 180.
  const TBogen past =
      TMathTools::GetOrtWegOrt({179.5L * std::numbers::pi / 180, 0}, {60, std::numbers::pi / 2});
  EXPECT_NEAR(static_cast<double>(past.xRad), 180.5 * std::numbers::pi / 180, 1e-9);
  // One sea mile east on the equator moves the longitude by one minute, from 600 to 601.
  const TMinutes moved = TMathTools::GetMovePosition({600, 0}, std::numbers::pi / 2, 1);
  EXPECT_NEAR(moved.Lon, 601, 1e-3);
  EXPECT_NEAR(moved.Lat, 0, 1e-6);
}

TEST(CTMathTools, CrossingOfTwoCourses) {
  const TBogen p1{0, 0}, p2{0.02L, 0};
  const TPolar v1{1, std::numbers::pi / 4},
      v2{1, 1.75 * std::numbers::pi};  // north-east from p1, north-west from p2
  // A great circle leaving the equator at 45 degrees reaches latitude atan(sin(lon)) at lon.
  const TBogen crossing = TMathTools::GetIntersection(2, p1, p2, v1, v2);
  // The two courses mirror each other about the middle of the base line, so the crossing lies at
  // longitude 0.02 / 2.
  EXPECT_NEAR(static_cast<double>(crossing.xRad), 0.01, 1e-9);
  EXPECT_NEAR(static_cast<double>(crossing.yRad), std::atan(std::sin(0.01)), 1e-9);
  // The same crossing seen from the other side: courses mirrored, type 1.
  const TBogen mirrored = TMathTools::GetIntersection(1, p2, p1, v2, v1);
  EXPECT_NEAR(static_cast<double>(mirrored.xRad), 0.01, 1e-9);
  EXPECT_NEAR(static_cast<double>(mirrored.yRad), std::atan(std::sin(0.01)), 1e-9);
  // The types 0, 3 and -1 select no crossing and hand back the first position, which a caller
  // cannot tell from a real result by its value.
  for (int type : {0, 3, -1}) EXPECT_EQ(TMathTools::GetIntersection(type, p1, p2, v1, v2), p1);
}

TEST(CTMathTools, DistanceToALine) {
  struct TCase {
    TBogen P, G1, G2;
    double Distance;
  };
  // Plane geometry on the raw coordinates, not on the sphere. The vertical line has no finite
  // slope, and the diagonal x + y = 1 lies sqrt(0.5) from the origin.
  const TCase cases[] = {
      {{0, 1}, {-1, 0}, {1, 0}, 1},  // horizontal line
      {{0, 1}, {2, 0}, {2, 5}, 2},  // vertical line
      {{0, 0}, {1, 0}, {0, 1}, std::sqrt(0.5)},  // diagonal
      {{3, 4}, {0, 0}, {6, 8}, 0},  // on the line
  };
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(TMathTools::GetAbstandPunktGerade(c.P, c.G1, c.G2)), c.Distance,
                1e-12);
  struct TFootCase {
    TPointF P, G1, G2, Foot;
  };
  // The foot of the perpendicular comes back through the last argument. On the line y = x the
  // point (2, 3) falls on (2 + 3) / 2 = 2.5 in both coordinates.
  const TFootCase feet[] = {{{2, 3}, {0, 0}, {4, 4}, {2.5f, 2.5f}},
                            {{3, 2}, {1, 0}, {1, 5}, {1, 2}},
                            {{3, 7}, {0, 1}, {5, 1}, {3, 1}}};
  for (const auto& c : feet) {
    TPointF foot;
    TMathTools::GetLotPunktGerade(c.P, c.G1, c.G2, foot);
    EXPECT_NEAR(foot.X, c.Foot.X, 1e-6);
    EXPECT_NEAR(foot.Y, c.Foot.Y, 1e-6);
  }
}

// The quality widens the rectangle by that many minutes on each side: with 1, longitude -1 is
// still in and -1.5 is out. Edges and corners count as inside, and a NaN coordinate is outside.
TEST(CTMathTools, RectanglesAndAreas) {
  const TMinutes p1{0, 0}, p2{10, 20};
  struct TCase {
    TMinutes P;
    float Quality;
    bool Inside;
  };
  const TCase cases[] = {{{0, 0}, 0, true},       {{10, 20}, 0, true},  {{5, 10}, 0, true},
                         {{10.01f, 5}, 0, false}, {{-1, 5}, 1, true},   {{-1.5f, 5}, 1, false},
                         {{5, 21}, 1, true},      {{kNaN, 5}, 0, false}};
  TMapArea area;
  area.P1 = p1;
  area.P2 = p2;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P.Lon << ',' << c.P.Lat << " q " << c.Quality);
    EXPECT_EQ(TMathTools::GetInSquare(c.P.Lon, c.P.Lat, p1, p2, c.Quality), c.Inside);
    EXPECT_EQ(TMathTools::GetInSquare(c.P, area, c.Quality), c.Inside);
    // These overloads take no quality and must agree with quality 0.
    if (c.Quality == 0) {
      EXPECT_EQ(TMathTools::GetInSquare(c.P, p1, p2), c.Inside);
      EXPECT_EQ(TMathTools::GetInSquare(area, c.P), c.Inside);
      EXPECT_EQ(TMathTools::GetInSquare(c.P.Lon, c.P.Lat, TPointF{0, 0}, TPointF{10, 20}),
                c.Inside);
    }
  }
  const TPolygon box = {{10, 20}, {0, 20}, {0, 0}, {10, 0}};  // corners in any order
  EXPECT_TRUE(TMathTools::GetInSquare(10, 0, box));
  EXPECT_FALSE(TMathTools::GetInSquare(10, 21, box));
  // A polygon of three corners is not taken as a rectangle, even with the point inside its bounds.
  EXPECT_FALSE(TMathTools::GetInSquare(1, 1, TPolygon{{0, 0}, {2, 2}, {0, 2}}));

  struct TAroundCase {
    TMinutes Position;
    bool Inside;
  };
  const TAroundCase around[] = {{{5, 5}, true}, {{4, 5}, false}, {{6, 5}, false},
                                {{5, 4}, true}, {{5, 6}, false}, {{4.5f, 4}, true}};
  for (const auto& c : around)  // Lon strictly inside 4..6, Lat in [4, 6)
    EXPECT_EQ(TMathTools::GetPositionInAreaAroundMinutes(c.Position, {5, 5}, 1), c.Inside)
        << c.Position.Lon << ',' << c.Position.Lat;
}

// A stand-in for the coach-boat collection: Count and Items as the collection offers them.
struct TFakeCoachBoat {
  // Runs parallel to Position: entry k says whether Position[k] counts.
  std::array<bool, 3> IsActive{};
  std::array<TMinutes, 3> Position{};
};
struct TFakeCoachBoats {
  std::vector<TFakeCoachBoat> Boats;
  int32_t Count() const { return static_cast<int32_t>(Boats.size()); }
  const TFakeCoachBoat* Items(int32_t i) const { return &Boats[i]; }
};
// The same with items handed out by reference, as the program's collections do.
struct TFakeCoachBoatsByReference {
  std::vector<TFakeCoachBoat> Boats;
  int32_t Count() const { return static_cast<int32_t>(Boats.size()); }
  // The method is const but hands out a changeable reference, hence the cast. Writing through it
  // is defined as long as the collection itself was not created const. The index is not checked
  // and must be below Count().
  TFakeCoachBoat& Items(int32_t i) const { return const_cast<TFakeCoachBoat&>(Boats[i]); }
};

TEST(CTMathTools, Centres) {
  // With nothing to average the centre is (0, 0), which is also a valid position.
  EXPECT_EQ(TMathTools::GetCenter(TListMinutes{}), (TMinutes{0, 0}));
  // The plain mean of the coordinates: 9 / 3 = 3 and 15 / 3 = 5.
  EXPECT_EQ(TMathTools::GetCenter(TListMinutes{{1, 2}, {3, 4}, {5, 9}}), (TMinutes{3, 5}));
  EXPECT_EQ(TMathTools::GetCenter(TMinutes{0, 0}, TMinutes{2, 4}), (TMinutes{1, 2}));
  EXPECT_EQ(TMathTools::GetCenter(TMinutes{0, 0}, TMinutes{3, 0}, TMinutes{0, 3}),
            (TMinutes{1, 1}));
  EXPECT_EQ(TMathTools::GetCenter(TMinutes{0, 0}, TMinutes{4, 0}, TMinutes{4, 4}, TMinutes{0, 4}),
            (TMinutes{2, 2}));
  EXPECT_EQ(TMathTools::GetCenter(TPointF{0, 0}, TPointF{3, -1}), (TPointF{1.5f, -0.5f}));

  TFakeCoachBoats boats;
  EXPECT_EQ(TMathTools::GetCenter(1, boats), (TMinutes{0, 0}));
  boats.Boats.resize(3);
  boats.Boats[0].Position[1] = {100, 100};  // inactive: ignored
  boats.Boats[1].IsActive[1] = true;
  boats.Boats[1].Position[1] = {-4, 10};
  boats.Boats[2].IsActive[1] = true;
  boats.Boats[2].Position[1] = {6, 2};
  // Two active boats count: (-4 + 6) / 2 = 1 and (10 + 2) / 2 = 6. With the inactive one at (100,
  // 100) the longitude would be 34.
  EXPECT_EQ(TMathTools::GetCenter(1, boats), (TMinutes{1, 6}));
  // The first argument picks the entry inside each boat. No boat is active at entry 0, so the
  // result is (0, 0).
  EXPECT_EQ(TMathTools::GetCenter(0, boats), (TMinutes{0, 0}));
  // The template has to accept items handed out by reference as well as by pointer.
  EXPECT_EQ(TMathTools::GetCenter(1, TFakeCoachBoatsByReference{boats.Boats}), (TMinutes{1, 6}));

  // An empty list gives an inverted rectangle, P1 at 180 east and 90 north, P2 at the opposite
  // limits. P1 being larger than P2 shows that there was no data.
  const TMapArea empty = TMathTools::GetDataArea({});
  EXPECT_EQ(empty.P1, (TMinutes{10800, 5400}));
  EXPECT_EQ(empty.P2, (TMinutes{-10800, -5400}));
  // P1 takes the smallest longitude and latitude and P2 the largest, even when they come from
  // different points.
  const TMapArea data = TMathTools::GetDataArea({{1, 5}, {-3, 2}, {4, -1}});
  EXPECT_EQ(data.P1, (TMinutes{-3, -1}));
  EXPECT_EQ(data.P2, (TMinutes{4, 5}));
  // The percentage is added on each side, so the width grows from 7 to 8.4 and the height from 6
  // to 7.2.
  const TMapArea wider = TMathTools::GetExtendDataArea(data, 10);  // 10 % of 7 x 6
  EXPECT_NEAR(wider.P1.Lon, -3.7, 1e-5);
  EXPECT_NEAR(wider.P1.Lat, -1.6, 1e-5);
  EXPECT_NEAR(wider.P2.Lon, 4.7, 1e-5);
  EXPECT_NEAR(wider.P2.Lat, 5.6, 1e-5);
  EXPECT_EQ(TMathTools::GetExtendDataArea(data, 0), data);
  // A negative percentage leaves the area as it is and does not shrink it.
  EXPECT_EQ(TMathTools::GetExtendDataArea(data, -5), data);
}

TEST(CTMathTools, CurrentValidity) {
  struct TCase {
    float Speed, Dir;
    bool Valid;
  };
  // Speed must lie from 0 up to but not including 10, and direction from 0 to 360 with both ends
  // valid. A NaN speed is invalid.
  const TCase cases[] = {{0, 0, true},   {9.99f, 360, true}, {10, 10, false},  {-0.1f, 10, false},
                         {1, -1, false}, {1, 360.5f, false}, {kNaN, 10, false}};
  for (const auto& c : cases) {
    TMeasured measured;
    measured.Speed = c.Speed;
    measured.Dir = c.Dir;
    EXPECT_EQ(TMathTools::GetCurrentValid(measured), c.Valid) << c.Speed << ' ' << c.Dir;
  }
}

TEST(CTMathTools, Comparisons) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  struct TCase {
    long double A, B;
    bool Equal;
  };
  // Without a tolerance argument the limit lies between 5e-8 and 2e-7. NaN counts as equal to 1,
  // and two infinities are equal although their difference is NaN. A rewrite that turns the
  // comparison round would change these rows.
  const TCase cases[] = {{1, 1, true},    {1, 1 + 5e-8L, true}, {1, 1 + 2e-7L, false},
                         {nan, 1, true},  {1, nan, true},       {inf, inf, true},
                         {inf, 1, false}, {0, -5e-8L, true}};
  for (const auto& c : cases)
    EXPECT_EQ(TMathTools::IsEqual(c.A, c.B), c.Equal)
        << static_cast<double>(c.A) << ' ' << static_cast<double>(c.B);
  EXPECT_TRUE(TMathTools::IsEqual(1, 1.4, 0.5f));
  // With an explicit tolerance the difference must be strictly below it, so exactly 0.5 fails. NaN
  // is unequal here, the opposite of the form without a tolerance.
  EXPECT_FALSE(TMathTools::IsEqual(1, 1.5, 0.5f));
  EXPECT_FALSE(TMathTools::IsEqual(nan, 1, 0.5f));
  EXPECT_TRUE(TMathTools::IsZero(5e-8));
  EXPECT_TRUE(TMathTools::IsNotZero(2e-7));
  // Despite the name, two equal values give false.
  EXPECT_FALSE(TMathTools::IsSmallerEqual(1, 1));
  // IsSmaller needs a gap: 1e-9 is enough, while 1e-11 counts as equal.
  EXPECT_TRUE(TMathTools::IsSmaller(1, 1 + 1e-9));
  EXPECT_FALSE(TMathTools::IsSmaller(1, 1 + 1e-11));
  EXPECT_TRUE(TMathTools::IsSmallerEqual(1, 2));
  EXPECT_FALSE(TMathTools::IsSmaller(2, 1));

  struct TEqualsCase {
    float A, B;
    bool E2, E3, E5, E7;
  };
  // The digit in the name is not the number of decimals compared. GetEquals2 accepts 0.0009 and
  // rejects 0.0011, while GetEquals3 accepts 0.00019 and already rejects 0.0009.
  const TEqualsCase equals[] = {{0, 0.0009f, true, false, false, false},
                                {0, 0.00019f, true, true, false, false},
                                {0, 0.000009f, true, true, true, false},
                                {0, 0.00000009f, true, true, true, true},
                                {0, 0.0011f, false, false, false, false}};
  for (const auto& c : equals) {
    SCOPED_TRACE(c.B);
    EXPECT_EQ(TMathTools::GetEquals2(c.A, c.B), c.E2);
    EXPECT_EQ(TMathTools::GetEquals3(c.A, c.B), c.E3);
    EXPECT_EQ(TMathTools::GetEquals5(c.A, c.B), c.E5);
    EXPECT_EQ(TMathTools::GetEquals7(c.A, c.B), c.E7);
  }
}

TEST(CTMathTools, BitsAndIntegers) {
  // Bits are counted from 0 at the low end, so 0b1010 has bits 1 and 3 set.
  EXPECT_TRUE(TMathTools::GetBit(0b1010, 1));
  EXPECT_FALSE(TMathTools::GetBit(0b1010, 2));
  EXPECT_TRUE(TMathTools::GetBit(0x80000000u, 31));
  // An index beyond 31 reads as false, and setting bit 40 further down leaves the value alone; a
  // plain shift that far on 32 bits would be undefined.
  EXPECT_FALSE(TMathTools::GetBit(0xFFFFFFFFu, 32));
  EXPECT_EQ(TMathTools::SetBit(0b1010, true, 0), 0b1011u);
  EXPECT_EQ(TMathTools::SetBit(0b1010, false, 3), 0b0010u);
  EXPECT_EQ(TMathTools::SetBit(7, true, 40), 7u);
  // Both ends of the sector belong to it.
  EXPECT_TRUE(TMathTools::GetInSector(10, 20, 10));
  EXPECT_TRUE(TMathTools::GetInSector(10, 20, 20));
  EXPECT_FALSE(TMathTools::GetInSector(10, 20, 21));

  struct TShrCase {
    int32_t Value;
    uint8_t Count;
    int32_t Result;
  };
  // Drops Count decimal digits and cuts towards zero: -12345 by 2 gives -123, not -124. A count of
  // 30 gives 0, although 10 to the power of 30 does not fit in 32 bits.
  const TShrCase shifts[] = {{12345, 0, 12345}, {12345, 2, 123},    {-12345, 2, -123},
                             {99, 2, 0},        {2147483647, 9, 2}, {5, 30, 0}};
  for (const auto& c : shifts)
    EXPECT_EQ(TMathTools::Shr10(c.Value, c.Count), c.Result) << c.Value << ' ' << int{c.Count};

  // The first two arguments are the limits and the last two are added: 8 + 5 = 13 is held at 10,
  // and -8 + 5 = -3 at 0.
  EXPECT_EQ(TMathTools::AddInteger(0, 10, 4, 5), 9);
  EXPECT_EQ(TMathTools::AddInteger(0, 10, 8, 5), 10);
  EXPECT_EQ(TMathTools::AddInteger(0, 10, -8, 5), 0);
  EXPECT_EQ(TMathTools::AddInteger(-5, 5, 2147483647, 1), 5);  // no wrap-around

  struct TRoundCase {
    float Value, Result;
  };
  // Rounds to two decimals and does not simply cut: 1.236 goes up to 1.24. A final 5 goes towards
  // zero, in both signs.
  const TRoundCase rounds[] = {{1.235f, 1.23f},   {1.236f, 1.24f}, {-1.235f, -1.23f},
                               {-1.236f, -1.24f}, {0, 0},          {2.5f, 2.5f}};
  for (const auto& c : rounds) EXPECT_FLOAT_EQ(TMathTools::RoundDown(c.Value), c.Result) << c.Value;

  // The value stands between its limits in the argument list: lower, value, upper.
  EXPECT_EQ(TMathTools::GetMinMax(0, -1, 10), 0);
  EXPECT_EQ(TMathTools::GetMinMax(0, 11, 10), 10);
  EXPECT_EQ(TMathTools::GetMinMax(0, 5, 10), 5);
  EXPECT_EQ(TMathTools::GetMax(3, 1), 3);
  EXPECT_EQ(TMathTools::GetMax(3, 4), 4);

  // The neutral inputs are not 0: GetTimeShift gives 0 at 6, and GetSpeedScale gives 1 at 10.
  EXPECT_EQ(TMathTools::GetTimeShift(6), 0);
  EXPECT_EQ(TMathTools::GetTimeShift(0), -60);
  EXPECT_EQ(TMathTools::GetSpeedScale(10), 1.0f);
  EXPECT_FLOAT_EQ(TMathTools::GetSpeedScale(0), 0.5f);
}

TEST(CTMathTools, ExtremesOfSeries) {
  struct TCase {
    TPolygon Points;
    float Max, Min;
    int32_t IMin, IMax;
  };
  // The extremes are taken over Y. In the integer form the minimum is cut towards zero and the
  // maximum rounded, so -2.7 and 2.5 give -2 and 2. The integer range can therefore be narrower
  // than the data.
  const TCase cases[] = {
      {{{0, -5}, {1, -3}}, -3, -5, -5, -3},  // all below zero: the real maximum
      {{{0, 2.5f}, {1, -2.7f}}, 2.5f, -2.7f, -2, 2},  // Trunc and Round (ties to even)
      {{{0, 3.5f}}, 3.5f, 3.5f, 3, 4},
      {{}, 99, -99, 0, 0},  // empty: the fault values, 0 and 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Points.size());
    EXPECT_EQ(TMathTools::GetMax(c.Points, 99), c.Max);
    EXPECT_EQ(TMathTools::GetMin(c.Points, -99), c.Min);
    // Starts from 7 so that a call leaving its outputs unwritten would show, above all for the
    // empty series, which must give 0 and 0.
    int32_t low = 7, high = 7;
    TMathTools::GetMinMaxAsInteger(low, high, c.Points);
    EXPECT_EQ(low, c.IMin);
    EXPECT_EQ(high, c.IMax);
  }
}

TEST(CTMathTools, ArrayHelpers) {
  TListInteger list = {1, 2, 3};
  TMathTools::AddListInteger(list, 4);
  TMathTools::DelListInteger(list, 0);
  EXPECT_EQ(list, (TListInteger{2, 3, 4}));
  // Index 3 is one past the end and -1 lies before the start; both are ignored and the list stays
  // whole.
  TMathTools::DelListInteger(list, 3);
  TMathTools::DelListInteger(list, -1);
  EXPECT_EQ(list, (TListInteger{2, 3, 4}));
  TMathTools::SwpListInteger(list, 0, 2);
  EXPECT_EQ(list, (TListInteger{4, 3, 2}));
  // If either index is out of range nothing is swapped.
  TMathTools::SwpListInteger(list, 0, 3);
  EXPECT_EQ(list, (TListInteger{4, 3, 2}));
  float a = 1, b = 2;
  TMathTools::SwapSingle(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  TPolygon polygon = {{9, 9}};
  // The target's earlier point (9, 9) is replaced, not kept in front of the copy.
  TMathTools::CopyPolygon(polygon, {{1, 2}, {3, 4}});
  EXPECT_EQ(polygon, (TPolygon{{1, 2}, {3, 4}}));
}

TEST(CTMathTools, ScreenGeometry) {
  struct TBearingCase {
    TPointF To;
    double Bearing;
  };
  // With Y growing downward, up is (0, -1) and has the bearing 0. Equal points give pi here,
  // unlike the pi/2 of the functions on positions.
  const TBearingCase bearings[] = {{{0, -1}, 0},
                                   {{1, 0}, std::numbers::pi / 2},
                                   {{0, 1}, std::numbers::pi},
                                   {{-1, 0}, 1.5 * std::numbers::pi},
                                   {{0, 0}, std::numbers::pi},
                                   {{1, -1}, std::numbers::pi / 4},
                                   {{1, 1}, 0.75 * std::numbers::pi},
                                   {{-1, 1}, 1.25 * std::numbers::pi},
                                   {{-1, -1}, 1.75 * std::numbers::pi}};
  for (const auto& c : bearings)
    EXPECT_NEAR(TMathTools::AngleOfPointAsRad({0, 0}, c.To), c.Bearing, 1e-6)
        << c.To.X << ',' << c.To.Y;
  EXPECT_FLOAT_EQ(TMathTools::DistanceOfPointF({1, 1}, {4, 5}), 5);
  // A positive angle turns clockwise as seen on the screen: a point 10 above the centre ends up 10
  // to its right.
  const TPointF rotated = TMathTools::RotatePoint({0, 0}, {0, -10}, std::numbers::pi / 2);
  EXPECT_NEAR(rotated.X, 10, 1e-5);
  EXPECT_NEAR(rotated.Y, 0, 1e-5);
  EXPECT_NEAR(TMathTools::RotateX(1, 2, std::numbers::pi / 2), 2, 1e-6);  // y sin - x cos
  EXPECT_NEAR(TMathTools::RotateY(1, 2, std::numbers::pi / 2), 1, 1e-6);  // y cos + x sin
  EXPECT_NEAR(TMathTools::RotateX(1, 2, 0), -1, 1e-6);
  // The angle is measured at the middle point, here from straight up to the right.
  EXPECT_NEAR(TMathTools::GetAngle(TPointF{0, -1}, TPointF{0, 0}, TPointF{1, 0}),
              std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(TMathTools::GetAngle(TPointF{0, -1}, TPointF{0, 0}, TPointF{0, 1}), std::numbers::pi,
              1e-6);
  // The same coordinates give 1 as screen points and -1 as positions. Y points down in one and
  // north in the other, so the sense of turning is reversed.
  EXPECT_FLOAT_EQ(TMathTools::OrientationOfPoint(TPointF{0, 0}, TPointF{1, 0}, TPointF{0, 1}), 1);
  EXPECT_FLOAT_EQ(TMathTools::OrientationOfPoint(TMinutes{0, 0}, TMinutes{1, 0}, TMinutes{0, 1}),
                  -1);

  struct TQuadrantCase {
    TPointF P;
    uint8_t Quadrant;
  };
  // With x and y taken from the centre, y > 0 gives quadrant 2 for x >= 0 and 3 for x < 0. For y
  // <= 0 they are 1 and 4. The centre itself is in quadrant 1.
  const TQuadrantCase quadrants[] = {{{1, 1}, 2},   {{0, 1}, 2},  {{-1, 1}, 3}, {{-1, 0}, 4},
                                     {{-1, -1}, 4}, {{1, -1}, 1}, {{0, 0}, 1},  {{1, 0}, 1}};
  for (const auto& c : quadrants)
    EXPECT_EQ(TMathTools::QuadrantOfPoint({0, 0}, c.P), c.Quadrant) << c.P.X << ',' << c.P.Y;

  struct TDiffCase {
    TMinutes To;
    double Deg;
  };
  // Unlike the compass functions, this angle starts at east and runs counterclockwise: (0, 1) is
  // 90, and (-2, -1) is 180 + atan(0.5) = 206.565. Equal positions give 0.
  const TDiffCase diffs[] = {{{-1, -1}, 225}, {{-2, -1}, 206.565051}, {{-1, 0}, 180},
                             {{0, 1}, 90},    {{0, -1}, 270},         {{0, 0}, 0},
                             {{1, 1}, 45},    {{1, -1}, 315},         {{-1, 1}, 135}};
  for (const auto& c : diffs)
    EXPECT_NEAR(TMathTools::GetDiffAngle({0, 0}, c.To), c.Deg, 1e-4) << c.To.Lon << ',' << c.To.Lat;
}

TEST(CTMathTools, PointInPolygon) {
  const TPolygon closedSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};  // box path
  // The same square walked from a horizontal edge, which GetIsRect does not accept. The order of
  // corners shows in the result: (0, 5) is inside closedSquare but outside this one.
  const TPolygon square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};  // edge path
  const TPolygon diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}};
  const TPolygon openL = {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}};  // not closed
  const TPolygon triangle3 = {{0, 0}, {10, 0}, {0, 10}};
  struct TCase {
    const char* Name;
    const TPolygon* Polygon;
    TPointF P;
    bool Inside;
  };
  const TCase cases[] = {
      {"box inside", &closedSquare, {5, 5}, true},
      {"box corner", &closedSquare, {10, 10}, true},
      {"box edge", &closedSquare, {0, 5}, true},
      {"box outside", &closedSquare, {10.5f, 5}, false},
      {"square inside", &square, {5, 5}, true},
      {"square corner", &square, {10, 0}, true},
      {"square first corner", &square, {0, 0}, true},
      {"square bottom edge", &square, {5, 0}, true},
      {"square right edge", &square, {10, 5}, true},
      {"square top edge", &square, {5, 10}, true},
      {"square outside", &square, {-1, 5}, false},
      {"square outside above", &square, {5, 10.5f}, false},
      // The closing edge is left to the crossing rule, which counts it outside.
      {"square closing edge", &square, {0, 5}, false},
      {"diamond inside", &diamond, {5, 5}, true},
      {"diamond near corner inside", &diamond, {5, 0.5f}, true},
      {"diamond outside corner box", &diamond, {1, 1}, false},
      {"diamond corner", &diamond, {10, 5}, true},
      {"L inside", &openL, {1, 1}, true},
      {"L notch", &openL, {4, 4}, false},
      {"L inner corner", &openL, {3, 3}, true},
      {"L arm", &openL, {1, 5}, true},
      {"L bottom edge", &openL, {2, 0}, true},
      {"three points hold nothing", &triangle3, {1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TMathTools::GetInPolygon(c.P, *c.Polygon), c.Inside);
    // The overloads for positions take the same coordinates without conversion and must agree.
    EXPECT_EQ(TMathTools::GetInPolygon(TMinutes{c.P.X, c.P.Y}, *c.Polygon), c.Inside);
    EXPECT_EQ(TMathTools::GetInPolygon(TBogen{c.P.X, c.P.Y}, *c.Polygon), c.Inside);
  }
  EXPECT_TRUE(TMathTools::GetIsRect(closedSquare));
  // Four corners without the closing point are also a rectangle, as long as the first edge is
  // vertical.
  EXPECT_TRUE(TMathTools::GetIsRect({{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
  EXPECT_FALSE(TMathTools::GetIsRect(square));  // first edge horizontal
  EXPECT_FALSE(TMathTools::GetIsRect(diamond));
  EXPECT_FALSE(TMathTools::GetIsRect(triangle3));
}

TEST(CTMathTools, PointInTriangle) {
  const TPolygon triangle = {{0, 0}, {4, 0}, {0, 4}};
  const TPolygon vertical = {{0, 0}, {0, 4}, {4, 0}};  // first edge vertical: the other formula
  // Three points on one line enclose no area, so even the middle one is not inside.
  const TPolygon flat = {{0, 0}, {1, 1}, {2, 2}};
  struct TCase {
    const char* Name;
    const TPolygon* Triangle;
    TBogen P;
    bool Inside;
  };
  // The slanted edge is x + y = 4: (2, 2) lies on it and counts as inside, while (3, 3) and (3, 2)
  // lie beyond it.
  const TCase cases[] = {
      {"inside", &triangle, {1, 1}, true},
      {"vertex 0", &triangle, {0, 0}, true},
      {"vertex 1", &triangle, {4, 0}, true},
      {"vertex 2", &triangle, {0, 4}, true},
      {"edge 0-1", &triangle, {2, 0}, true},
      {"edge 1-2", &triangle, {2, 2}, true},
      {"edge 2-0", &triangle, {0, 2}, true},
      {"outside", &triangle, {3, 3}, false},
      {"outside left", &triangle, {-0.1L, 1}, false},
      {"vertical inside", &vertical, {1, 1}, true},
      {"vertical vertex", &vertical, {0, 4}, true},
      {"vertical edge", &vertical, {2, 2}, true},
      {"vertical outside", &vertical, {3, 2}, false},
      {"degenerate", &flat, {1, 1}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMathTools::GetInTriangle(c.P, *c.Triangle), c.Inside) << c.Name;
  // A triangle must have exactly three points; one closed by repeating its first corner is
  // refused.
  EXPECT_FALSE(TMathTools::GetInTriangle({1, 1}, {{0, 0}, {4, 0}, {0, 4}, {0, 0}}));
}

TEST(CTMathTools, DirectionSeriesThroughNorth) {
  struct TCase {
    float A1, A2;
    bool Left, Right;
  };
  // A step counts as passing north when the values differ by more than half a turn, the shorter
  // way then crossing 0. From 60 to 250 is 190 to the right but 170 to the left, so it goes left.
  // 0 and 360 are one direction and give neither.
  const TCase cases[] = {{10, 350, true, false}, {350, 10, false, true},   {0, 360, false, false},
                         {360, 0, false, false}, {100, 200, false, false}, {200, 100, false, false},
                         {90, 90, false, false}, {170, 300, false, false}, {60, 250, true, false},
                         {250, 60, false, true}, {300, 80, false, true}};
  for (const auto& c : cases) {
    const TPolygon series = {{0, c.A1}, {1, c.A2}};
    EXPECT_EQ(TMathTools::GetShiftLeftThroughNorth(series, 0, 1), c.Left) << c.A1 << "->" << c.A2;
    EXPECT_EQ(TMathTools::GetShiftRightThroughNorth(series, 0, 1), c.Right) << c.A1 << "->" << c.A2;
  }
  const TPolygon series = {{0, 350}, {1, 10}, {2, 20}};
  // Seen from north, 20 is the furthest value to the right and 350 the furthest to the left.
  EXPECT_EQ(TMathTools::GetAngleSpanRight(series, 0), 20);
  EXPECT_EQ(TMathTools::GetAngleSpanLeft(series, 0), 350);
  // Measured from 350 the series becomes 360, 20 and 30, so the right span is 30 and the left one
  // 360, meaning no swing to the left.
  EXPECT_EQ(TMathTools::GetAngleSpanRight(series, 350), 30);  // shifted by +10
  EXPECT_EQ(TMathTools::GetAngleSpanLeft(series, 350), 360);
  EXPECT_EQ(TMathTools::GetAngleSpanRight({}, 0), 0);
  EXPECT_EQ(TMathTools::GetAngleSpanLeft({}, 0), 360);
}

TEST(CTMathTools, RegressionAndInterpolation) {
  struct TCase {
    TPolygon Points;
    float M, B;
  };
  // In the second row the slope is (4 x 9 - 6 x 4) / (4 x 14 - 6 x 6) = 12 / 20 = 0.6 and the
  // offset (4 - 0.6 x 6) / 4 = 0.1. With equal X that divisor is 0, and both results are set to 0.
  const TCase cases[] = {
      {{{0, 1}, {1, 3}, {2, 5}}, 2, 1},
      {{{0, 0}, {1, 1}, {2, 1}, {3, 2}}, 0.6f, 0.1f},  // sums 6, 14, 4, 9 by hand
      {{{0, 4}, {1, 4}, {2, 4}}, 0, 4},  // flat: the line at its level
      {{{1, 0}, {1, 5}}, 0, 0},  // all X equal
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Points.size());
    float m = 7, b = 7;
    TMathTools::GetLinearRegression(c.Points, m, b);
    EXPECT_NEAR(m, c.M, 1e-6);
    EXPECT_NEAR(b, c.B, 1e-6);
  }
  // The value is followed by x1, y1, x2 and y2. Equal x1 and x2 leave no slope, and the result is
  // 0.
  EXPECT_EQ(TMathTools::GetLinearExpression(5, 3, 1, 3, 9), 0);
  EXPECT_EQ(TMathTools::GetLinearExpression(2, 0, 0, 4, 8), 4);
  // Values outside the two points are carried on along the line and not held at its ends: 6 x 2 =
  // 12.
  EXPECT_EQ(TMathTools::GetLinearExpression(6, 0, 0, 4, 8), 12);
  EXPECT_EQ(TMathTools::GetLinearExpression(-2, TPointF{0, 1}, TPointF{2, 3}), -1);
  // A sine with the height 2 and the period 4: a quarter period gives the full height, half a
  // period gives 0.
  EXPECT_NEAR(TMathTools::GetCircularExpression(1, 2, 4), 2, 1e-6);
  EXPECT_NEAR(TMathTools::GetCircularExpression(2, 2, 4), 0, 1e-6);
  // A period of 0 or below returns the height itself.
  EXPECT_EQ(TMathTools::GetCircularExpression(1, 2, 0), 2);
  EXPECT_EQ(TMathTools::GetCircularExpression(1, 2, -3), 2);
}

TEST(CTMathTools, BinarySearches) {
  TListTrackPoint points;
  for (double t : {10.0, 20.0, 30.0}) {
    TTrackPoint p;
    p.Time = t;
    points.push_back(p);
  }
  struct TCase {
    double Value;
    int32_t Index;
  };
  // For track points the index is that of the interval's start. The last time, 30, gives 1 and not
  // 2, so index + 1 is a valid entry for any hit. Times outside the track give -1.
  const TCase trackCases[] = {{15, 0}, {20, 1}, {30, 1}, {35, -1}, {5, -1}, {10, 0}, {29, 1}};
  for (const auto& c : trackCases)
    EXPECT_EQ(TMathTools::GetSearchBinary(c.Value, points), c.Index) << c.Value;
  EXPECT_EQ(TMathTools::GetSearchBinary(10.0, TListTrackPoint{}), -1);
  // A single point forms no interval, so even its own time is not found.
  EXPECT_EQ(TMathTools::GetSearchBinary(10.0, TListTrackPoint{points[0]}), -1);

  TBestCourse course(2);
  course[0].SailingTime = 10;
  course[1].SailingTime = 20;
  // For a course the index is that of the nearest entry, and the midpoint 15 goes to the later
  // one. Values outside the range give -1 and are not held at the ends.
  const TCase courseCases[] = {{14, 0}, {15, 1}, {16, 1}, {10, 0}, {20, 1}, {9, -1}, {21, -1}};
  for (const auto& c : courseCases)
    EXPECT_EQ(TMathTools::GetSearchBinary(static_cast<float>(c.Value), course), c.Index) << c.Value;
  EXPECT_EQ(TMathTools::GetSearchBinary(10.0f, TBestCourse{}), -1);
  // Unlike a track, a course of one entry is found at its exact time.
  EXPECT_EQ(TMathTools::GetSearchBinary(10.0f, TBestCourse{course[0]}), 0);

  TListCVektor vectors(2);
  vectors[0].DateTime = 10;
  vectors[1].DateTime = 20;
  // Vectors follow the nearest-entry rule too, with 15 going to the later one.
  const TCase vectorCases[] = {{12, 0}, {15, 1}, {18, 1}, {25, -1}, {5, -1}};
  for (const auto& c : vectorCases)
    EXPECT_EQ(TMathTools::GetSearchBinary(static_cast<TDateTime>(c.Value), vectors), c.Index)
        << c.Value;
}

// The fast arc gives bit for bit the float of the extended-precision arc cosine: over a million
// cosines of random position pairs from a metre to a third of the globe apart, and at the ends
// of its range.
TEST(CTMathTools, ArcCosAsSmIsTheExtendedArcCosineToTheBit) {
  // The slow way that defines the result: the arc cosine in long double, scaled to minutes and
  // narrowed to float as the last step.
  const auto reference = [](long double c) {
    return static_cast<float>(TMathTools::SecureArcCos(c) * ArcMinutesPerRad);
  };
  // Compares the bytes because == would take 0 and -0 as equal and a NaN as different from itself.
  const auto sameBits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // The fixed seed repeats the same pairs on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937_64 random(11);
  // Latitudes stay within about 69 degrees, which keeps the division by cos(y1) below away from
  // zero. The exponent of the distance is drawn evenly, so short distances, whose cosines crowd
  // against 1, get as many samples as long ones.
  std::uniform_real_distribution<double> latitude(-1.2, 1.2), logDistance(-6.5, 0.3);
  std::uniform_real_distribution<double> turn(0.0, 2.0 * std::numbers::pi);
  for (int i = 0; i < 1000000; ++i) {
    const long double y1 = latitude(random);
    const long double arc = std::pow(10.0, logDistance(random)), course = turn(random);
    const long double y2 = y1 + arc * std::cos(course);
    const long double dx = arc * std::sin(course) / std::cos(y1);
    // The spherical law of cosines, as a distance between two positions would feed it to the arc
    // cosine.
    const long double c = std::sin(y1) * std::sin(y2) + std::cos(y1) * std::cos(y2) * std::cos(dx);
    ASSERT_TRUE(sameBits(TMathTools::ArcCosAsSm(c), reference(c))) << static_cast<double>(c);
  }
  // Next to 1 the arc cosine is steepest. 1.5 and -1.5 lie outside its domain, and there too the
  // fast form must match what SecureArcCos gives.
  for (const long double c : {1.0L, std::nextafter(1.0L, 0.0L), 0.5L, std::nextafter(0.5L, 1.0L),
                              0.0L, -1.0L, 1.5L, -1.5L}) {
    EXPECT_TRUE(sameBits(TMathTools::ArcCosAsSm(c), reference(c))) << static_cast<double>(c);
  }
}
