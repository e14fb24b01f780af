#pragma once
// Sine and cosine in long double (80 bits) for the angles of this program, at a fraction of
// the standard library's cost. glibc reduces every argument beyond pi/4 with its multi-precision
// remainder, which made up a third to half of a routing run; here angles below ReduceLimit are
// reduced by pi/2 split into three parts, and only the reduced angle in -pi/4..pi/4 goes to the
// library, which evaluates it straight in its kernel. The results agree with std::sin and
// std::cos in long double to within an ulp or two.

/// A sine and cosine of one angle.
struct TSinCos {
  long double Sin = 0.0L;
  long double Cos = 0.0L;
};

/// The trigonometric functions of the spherical formulas. Pure functions.
class TTrigonometry {
 public:
  /// Beyond this |x| (and for NaN and infinities) the standard library's own functions run:
  /// below it the quadrant count stays under 2^13, so the multiples of the leading parts of
  /// pi/2 are exact.
  static constexpr long double ReduceLimit = 1.0e4L;

  static long double Sin(long double x);
  static long double Cos(long double x);
  /// Both at once, bit for bit {Sin(x), Cos(x)}.
  static TSinCos SinCos(long double x);
};
