// The angle normalisers wrap any angle into their range; the expected values are whole turns
// added or taken off by hand.
#include "core/CTAngles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct TAngleCase {
  double Angle, Wrapped;
};

// Degrees: every row is exact in float, double and long double.
constexpr TAngleCase kDeg360Cases[] = {
    {-725, 355},  // -725 + 3 x 360
    {360, 0},    {720.5, 0.5},    {-360, 0}, {1080, 0},  {0, 0}, {359.5, 359.5},
    {-1, 359},   {-0.25, 359.75}, {725, 5},  {-1e-20, 0}};  // one turn up rounds to 360 itself, the start of the range

constexpr TAngleCase kDeg180Cases[] = {{-180, 180},  // the range holds 180, not -180
                                       {180, 180},  {190, -170},    {-190, 170},      {540, 180},
                                       {-540, 180}, {-725, -5},     {360, 0},         {-360, 0},
                                       {0, 0},      {179.5, 179.5}, {-179.5, -179.5}, {725, 5}};

// Radians away from the ends of the ranges (the ends are below, in each type's own pi).
constexpr double kPiRad = std::numbers::pi;
constexpr TAngleCase kRad2PiCases[] = {{-kPiRad / 2, 1.5 * kPiRad},
                                       {2.5 * kPiRad, 0.5 * kPiRad},
                                       {7.0, 7.0 - 2 * kPiRad},
                                       {-1.0, 2 * kPiRad - 1},
                                       {-7.0, 4 * kPiRad - 7},
                                       {0, 0},
                                       {kPiRad, kPiRad}};
constexpr TAngleCase kRadPiCases[] = {
    {1.5 * kPiRad, -0.5 * kPiRad}, {-2.5 * kPiRad, -0.5 * kPiRad}, {-1.0, -1.0},
    {7.0, 7.0 - 2 * kPiRad},       {-7.0, 2 * kPiRad - 7},         {0, 0}};

template <class T, size_t N>
void ExpectWrapped(T (*normalise)(T), const TAngleCase (&cases)[N], double tolerance) {
  for (const TAngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Angle << " as a type of " << sizeof(T) << " bytes");
    const T wrapped = normalise(static_cast<T>(c.Angle));
    EXPECT_NEAR(static_cast<double>(wrapped), c.Wrapped, tolerance);
    if (c.Wrapped == 0) {
      EXPECT_FALSE(std::signbit(wrapped)) << "a wrapped zero is +0";
    }
  }
}

template <class T>
void ExpectEveryRange() {
  // An angle of a few turns, written as a double and cast to T, is off by some ulps of the
  // coarser of the two types.
  const double radTolerance = 64 * std::max<double>(std::numeric_limits<T>::epsilon(),
                                                    std::numeric_limits<double>::epsilon());
  ExpectWrapped<T>(NormalizeDeg360<T>, kDeg360Cases, 0);
  ExpectWrapped<T>(NormalizeDeg180<T>, kDeg180Cases, 0);
  ExpectWrapped<T>(NormalizeRad2Pi<T>, kRad2PiCases, radTolerance);
  ExpectWrapped<T>(NormalizeRadPi<T>, kRadPiCases, radTolerance);
}

TEST(CTAngles, AnyAngleWrapsIntoTheRangeOfItsNormaliser) {
  ExpectEveryRange<float>();
  ExpectEveryRange<double>();
  ExpectEveryRange<long double>();
}

template <class T>
void ExpectRadianEnds() {
  constexpr T pi = std::numbers::pi_v<T>;
  EXPECT_EQ(NormalizeRad2Pi(2 * pi), T{0});
  EXPECT_EQ(NormalizeRad2Pi(-4 * pi), T{0});
  EXPECT_EQ(NormalizeRadPi(-pi), pi);
  EXPECT_EQ(NormalizeRadPi(pi), pi);
}

TEST(CTAngles, RadianRangesEndAtTheirTypesPi) {
  ExpectRadianEnds<float>();
  ExpectRadianEnds<double>();
  ExpectRadianEnds<long double>();
}

TEST(CTAngles, WholeDegreesWrapLikeTheirFractions) {
  const struct {
    long Angle, Wrapped;
  } cases[] = {{-725, 355}, {360, 0}, {-360, 0}, {359, 359}, {-1, 359}, {725, 5}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(NormalizeDeg360(c.Angle), c.Wrapped) << c.Angle;
}

TEST(CTAngles, NaNAndInfinitiesGiveNaN) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (const double angle : {nan, inf, -inf}) {
    SCOPED_TRACE(angle);
    EXPECT_TRUE(std::isnan(NormalizeDeg360(angle)));
    EXPECT_TRUE(std::isnan(NormalizeDeg180(angle)));
    EXPECT_TRUE(std::isnan(NormalizeRad2Pi(angle)));
    EXPECT_TRUE(std::isnan(NormalizeRadPi(angle)));
  }
}

// A compass direction is taken as written, both ends of the turn included; past them it is no
// direction, however few or many turns away.
TEST(CTAngles, CompassDirectionsRunFromZeroToAWholeTurn) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double Angle;
    bool Compass;
  } cases[] = {{0, true},    {360, true},   {359.75, true}, {90, true},     {360.25, false},
               {404, false}, {1000, false}, {-30, false},   {-0.25, false}, {720, false},
               {nan, false}, {inf, false},  {-inf, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsCompassDeg(c.Angle), c.Compass) << c.Angle;
    EXPECT_EQ(IsCompassDeg(static_cast<float>(c.Angle)), c.Compass) << c.Angle;
    EXPECT_EQ(IsCompassDeg(static_cast<long double>(c.Angle)), c.Compass) << c.Angle;
  }
}

}  // namespace
