/*
 * Checks the sine, cosine and paired results of TTrigonometry against two references, the C++
 * standard library and python3's decimal arithmetic. TrigReducedAngles supplies the angles for
 * both the accuracy sweep and the comparison of the pair with the single functions, and TrigUlps
 * turns a deviation into units of the last place. Angles at or past ReduceLimit, infinities and
 * NaN are tested apart, because there the result must equal the library's exactly or be NaN. The
 * tests share no mutable state, so their order does not matter.
 */
#include "core/CTTrigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

constexpr long double kTrigPi = std::numbers::pi_v<long double>;
constexpr long double kTrigInf = std::numeric_limits<long double>::infinity();

// |Value - Reference| in units of the last place of Reference.
long double TrigUlps(long double Value, long double Reference) {
  // Settles equal infinities, which would otherwise give NaN from inf - inf. It also treats 0.0
  // and -0.0 as equal, so the sign of zero needs its own test.
  if (Value == Reference) return 0.0L;
  const long double a = std::fabs(Reference);
  // The unit is the gap above the reference's magnitude. At a power of two this is the wider of
  // the two gaps: with a 64-bit mantissa, 1.0 gives 2^-63, while the gap just below it is 2^-64.
  const long double ulp = std::nextafter(a, kTrigInf) - a;
  return std::fabs(Value - Reference) / ulp;
}

// x moved by Steps representable values (up for positive Steps).
long double TrigStep(long double x, int Steps) {
  for (int i = 0; i < std::abs(Steps); ++i) x = std::nextafter(x, Steps > 0 ? kTrigInf : -kTrigInf);
  return x;
}

// Angles the reduction must get right: multiples of pi/4 (quadrant boundaries and the multiples
// of pi/2 where the remainder loses its leading bits) and their neighbours, a fine grid over
// several turns both ways, tiny angles, and a sparse grid up to the reduction limit.
std::vector<long double> TrigReducedAngles() {
  std::vector<long double> angles{0.0L,   -0.0L,   std::numeric_limits<long double>::denorm_min(),
                                  1e-30L, -1e-10L, 1e-4L,
                                  0.94L,  -0.94L,  1.0L,
                                  2.0L,   3.0L};
  // 129 multiples with 7 neighbours each cover -16 pi to 16 pi. For k = 0 the neighbours are the
  // smallest denormals on either side of zero.
  for (int k = -64; k <= 64; ++k) {
    for (int steps = -3; steps <= 3; ++steps)
      angles.push_back(TrigStep(k * (kTrigPi / 4.0L), steps));
  }
  // 97 leaves remainder 1 when divided by 4, so successive k (1, 98, 195, 292) pass through all
  // four quadrants in turn.
  for (int k = 1; k < 6366; k += 97) {  // k pi/2 up to the limit
    for (int steps = -2; steps <= 2; ++steps)
      angles.push_back(TrigStep(k * (kTrigPi / 2.0L), steps));
  }
  // The tiny second term moves the points off exact multiples of 1/1024, whose mantissas would end
  // in long runs of zero bits.
  for (int i = -25 * 1024; i <= 25 * 1024; ++i) angles.push_back(i / 1024.0L + i * 1e-9L);
  for (long double x = 25.0L; x < TTrigonometry::ReduceLimit; x = x * 1.0007L + 0.37L) {
    angles.push_back(x);
    angles.push_back(-x);
  }
  // The largest magnitudes still below the limit. The limit itself is left to
  // BeyondTheLimitTheLibraryRuns.
  angles.push_back(std::nextafter(TTrigonometry::ReduceLimit, 0.0L));
  angles.push_back(-std::nextafter(TTrigonometry::ReduceLimit, 0.0L));
  return angles;
}

TEST(CTTrigonometry, AgreesWithTheStandardLibraryToAnUlp) {
  long double worstSin = 0.0L, worstCos = 0.0L, worstSinAt = 0.0L, worstCosAt = 0.0L;
  for (const long double x : TrigReducedAngles()) {
    const long double s = TrigUlps(TTrigonometry::Sin(x), std::sin(x));
    const long double c = TrigUlps(TTrigonometry::Cos(x), std::cos(x));
    // Keeps the worst error together with its angle, so a failure is reported once and names where
    // it is largest. The comma operator puts both assignments under the if.
    if (s > worstSin) worstSin = s, worstSinAt = x;
    if (c > worstCos) worstCos = c, worstCosAt = x;
  }
  EXPECT_LE(worstSin, 1.0L) << "at " << worstSinAt;
  EXPECT_LE(worstCos, 1.0L) << "at " << worstCosAt;
}

TEST(CTTrigonometry, PairIsBitForBitTheSingleFunctions) {
  for (const long double x : TrigReducedAngles()) {
    const TSinCos sc = TTrigonometry::SinCos(x);
    // Stops at the first mismatch, since a broken pair function could otherwise print tens of
    // thousands of failures.
    ASSERT_EQ(sc.Sin, TTrigonometry::Sin(x)) << x;
    ASSERT_EQ(sc.Cos, TTrigonometry::Cos(x)) << x;
  }
}

TEST(CTTrigonometry, SmallAnglesAndTheSignOfZeroAreTheLibrarysOwn) {
  for (const long double x : {0.0L, -0.0L, 1e-300L, -0.5L, kTrigPi / 4.0L, -kTrigPi / 4.0L}) {
    EXPECT_EQ(TTrigonometry::Sin(x), std::sin(x)) << x;
    EXPECT_EQ(TTrigonometry::Cos(x), std::cos(x)) << x;
  }
  // == cannot tell -0.0 from 0.0, so the sign bit is read directly.
  EXPECT_TRUE(std::signbit(TTrigonometry::Sin(-0.0L)));
  EXPECT_TRUE(std::signbit(TTrigonometry::SinCos(-0.0L).Sin));
}

TEST(CTTrigonometry, BeyondTheLimitTheLibraryRuns) {
  // Both signs of the limit itself are listed, which fixes the boundary: reduction covers
  // magnitudes strictly below it.
  for (const long double x : {TTrigonometry::ReduceLimit, -TTrigonometry::ReduceLimit, 1e5L,
                              -7.5e7L, 1e300L, std::numeric_limits<long double>::max()}) {
    EXPECT_EQ(TTrigonometry::Sin(x), std::sin(x)) << x;
    EXPECT_EQ(TTrigonometry::Cos(x), std::cos(x)) << x;
    EXPECT_EQ(TTrigonometry::SinCos(x).Cos, std::cos(x)) << x;
  }
  for (const long double x : {std::numeric_limits<long double>::quiet_NaN(), kTrigInf, -kTrigInf}) {
    EXPECT_TRUE(std::isnan(TTrigonometry::Sin(x))) << x;
    EXPECT_TRUE(std::isnan(TTrigonometry::Cos(x))) << x;
    EXPECT_TRUE(std::isnan(TTrigonometry::SinCos(x).Sin)) << x;
  }
}

// python3's decimal arithmetic at 80 digits is the oracle: each angle goes over exactly as
// mantissa and power of two, and the sine and cosine come back to 40 digits, which strtold
// rounds to the nearest long double.
TEST(CTTrigonometry, MatchesAHighPrecisionReference) {
  const long double angles[] = {0.94L,
                                -2.5L,
                                kTrigPi / 2.0L,
                                TrigStep(kTrigPi, 1),
                                3.0L * kTrigPi / 4.0L,
                                TrigStep(kTrigPi / 4.0L, 1),
                                100.0L,
                                -1234.5678L,
                                5000.0L * kTrigPi / 2.0L,
                                9999.0L};
  std::string input;
  for (const long double x : angles) {
    int exponent = 0;
    // frexp gives a magnitude in [0.5, 1), so scaling by 2^64 yields a whole number that fits
    // uint64_t, exact for a 64-bit mantissa. For example 100 = 0.78125 * 2^7 is sent as
    // 14411518807585587200:-57.
    const long double mantissa = std::frexp(x, &exponent);
    input += (x < 0.0L ? "-" : "") +
             std::to_string(static_cast<uint64_t>(std::ldexp(std::fabs(mantissa), 64))) + ":" +
             std::to_string(exponent - 64) + " ";
  }
  // The script subtracts the nearest multiple of 2 pi first, so the series run on angles of at
  // most about pi and converge quickly. Each loop ends when another term no longer changes the
  // sum.
  const auto output = testsupport::RunTool(
      "python3 -c \"\n"
      "import sys\n"
      "from decimal import Decimal as D, getcontext\n"
      "getcontext().prec = 80\n"
      "def pi():\n"
      "  lasts, t, s, n, na, d, da = 0, D(3), 3, 1, 0, 0, 24\n"
      "  while s != lasts:\n"
      "    lasts = s; n, na = n + na, na + 8; d, da = d + da, da + 32; t = t * n / d; s += t\n"
      "  return s\n"
      "def series(x, term, i):\n"
      "  s, lasts = term, 0\n"
      "  while s != lasts:\n"
      "    lasts = s; term = -term * x * x / ((i + 1) * (i + 2)); i += 2; s += term\n"
      "  return s\n"
      "p = pi()\n"
      "for word in sys.argv[1:]:\n"
      "  m, e = word.split(':')\n"
      "  x = D(int(m)) * D(2) ** int(e)\n"
      "  x -= (x / (2 * p)).to_integral_value() * 2 * p\n"
      "  print(format(series(x, x, 1), '.40e'), format(series(x, D(1), 0), '.40e'))\n"
      "\" " +
      input);
  ASSERT_TRUE(output.has_value());
  std::istringstream lines(*output);
  for (const long double x : angles) {
    std::string sinText, cosText;
    // Results arrive in the order of the angles. A missing line must end the test here, because
    // strtold would turn an empty text into 0.
    ASSERT_TRUE(lines >> sinText >> cosText) << x;
    EXPECT_LE(TrigUlps(TTrigonometry::Sin(x), std::strtold(sinText.c_str(), nullptr)), 1.0L) << x;
    EXPECT_LE(TrigUlps(TTrigonometry::Cos(x), std::strtold(cosText.c_str(), nullptr)), 1.0L) << x;
  }
}

}  // namespace
