#include "core/CTTrigonometry.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr long double kPiOver4 = std::numbers::pi_v<long double> / 4.0L;
constexpr long double kTwoOverPi = 2.0L / std::numbers::pi_v<long double>;
// pi/2 = kP1 + kP2 + kP3 to about 2^-220. kP1 and kP2 have 50 significant bits, so n kP1 and
// n kP2 are exact for |n| < 2^14; kP3 carries the next 64 bits.
constexpr long double kP1 = 0x3243f6a8885a3p-49L;
constexpr long double kP2 = 0x234c4c6628b81p-103L;
constexpr long double kP3 = -0x8f8cbb5bf6c7ddd6p-169L;

/// x = Quadrant pi/2 + Hi + Lo (mod 2pi) with |Hi| about pi/4 at most and Lo below half an
/// ulp of Hi.
struct TReduced {
  int32_t Quadrant = 0;
  long double Hi = 0.0L;
  long double Lo = 0.0L;
};

// Cody-Waite reduction. x - n kP1 is exact (x and n kP1 lie within a factor two of each other
// or n is 0); the subtraction of n kP2 keeps its rounding error (two-sum), so near a multiple
// of pi/2, where the remainder loses its leading bits, Hi + Lo is still good to about 2^-150.
TReduced Reduce(long double x) {
  const long quadrants = std::lrint(x * kTwoOverPi);  // nearbyint saves and restores the FPU state
  const auto n = static_cast<long double>(quadrants);
  const long double t = x - n * kP1;
  const long double w = n * kP2;
  const long double hi = t - w;
  const long double back = hi - t;
  const long double lo = ((t - (hi - back)) - (w + back)) - n * kP3;
  const long double y = hi + lo;
  return {static_cast<int32_t>(quadrants & 3), y, lo - (y - hi)};
}

// sin(Hi + Lo) and cos(Hi + Lo): Lo is below half an ulp of Hi, so the cosine and sine that
// scale it need only a few bits: the Taylor terms used are good to 2 % over -pi/4..pi/4.
long double SinOfReduced(long double sinHi, const TReduced& r) {
  return sinHi + r.Lo * (1.0L - r.Hi * r.Hi / 2.0L);
}

long double CosOfReduced(long double cosHi, const TReduced& r) {
  return cosHi - r.Lo * r.Hi * (1.0L - r.Hi * r.Hi / 6.0L);
}

// sin(quadrant pi/2 + r) from sin r and cos r; cos x = sin(x + pi/2) is the sine one quadrant
// on.
long double SinInQuadrant(long double sinR, long double cosR, int32_t quadrant) {
  const long double v = quadrant % 2 == 0 ? sinR : cosR;
  return quadrant >= 2 ? -v : v;
}

bool Reducible(long double x) { return std::fabs(x) < TTrigonometry::ReduceLimit; }

// sin(x + shift pi/2) for x beyond pi/4 and below the limit, evaluating only the kernel it needs.
long double SinShifted(long double x, int32_t shift) {
  const TReduced r = Reduce(x);
  const int32_t quadrant = (r.Quadrant + shift) & 3;
  return quadrant % 2 == 0 ? SinInQuadrant(SinOfReduced(std::sin(r.Hi), r), 0.0L, quadrant)
                           : SinInQuadrant(0.0L, CosOfReduced(std::cos(r.Hi), r), quadrant);
}

}  // namespace

long double TTrigonometry::Sin(long double x) {
  if (std::fabs(x) <= kPiOver4 || !Reducible(x)) return std::sin(x);
  return SinShifted(x, 0);
}

long double TTrigonometry::Cos(long double x) {
  if (std::fabs(x) <= kPiOver4 || !Reducible(x)) return std::cos(x);
  return SinShifted(x, 1);
}

TSinCos TTrigonometry::SinCos(long double x) {
  if (!Reducible(x)) return {std::sin(x), std::cos(x)};
  long double sinHi = 0.0L, cosHi = 0.0L;
  // glibc's sincosl runs the very kernels of sinl and cosl, so the pair is bit for bit theirs.
  if (std::fabs(x) <= kPiOver4) {
    sincosl(x, &sinHi, &cosHi);
    return {sinHi, cosHi};
  }
  const TReduced r = Reduce(x);
  sincosl(r.Hi, &sinHi, &cosHi);
  const long double s = SinOfReduced(sinHi, r), c = CosOfReduced(cosHi, r);
  return {SinInQuadrant(s, c, r.Quadrant), SinInQuadrant(s, c, (r.Quadrant + 1) & 3)};
}
