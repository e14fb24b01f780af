#pragma once
// One normaliser per range of angles, named for its range. Each wraps any angle, however many
// turns away, into its range: a hand-written "minus one turn when above" misses the second turn.
// NaN and the infinities give NaN, so that a check that rejects NaN rejects them as well.
#include <cmath>
#include <concepts>

#include "core/CTConstants.h"

namespace angles_detail {

// angle in [0, turn). fmod is exact; a tiny negative remainder can round up to a whole turn
// when the turn is added, and that is the start of the range again. -0 becomes 0.
template <std::floating_point T>
T FromZero(T angle, T turn) {
  T wrapped = std::fmod(angle, turn);
  if (wrapped < T{0}) wrapped += turn;
  return wrapped == turn || wrapped == T{0} ? T{0} : wrapped;
}

// angle in (-turn / 2, turn / 2]. fmod is exact and so is one turn taken off or added to what
// lies beyond half a turn. -0 becomes 0.
template <std::floating_point T>
T AroundZero(T angle, T turn) {
  const T wrapped = std::fmod(angle, turn);
  if (wrapped > turn / T{2}) return wrapped - turn;
  if (wrapped <= -turn / T{2}) return wrapped + turn;
  return wrapped == T{0} ? T{0} : wrapped;
}

}  // namespace angles_detail

/// angleDeg in [0, 360): -725 gives 355, 360 gives 0, 720.5 gives 0.5.
template <std::floating_point T>
T NormalizeDeg360(T angleDeg) {
  return angles_detail::FromZero(angleDeg, FullCircleDeg<T>);
}

/// The same for whole degrees.
template <std::signed_integral T>
T NormalizeDeg360(T angleDeg) {
  const T wrapped = angleDeg % FullCircleDeg<T>;
  return wrapped < 0 ? wrapped + FullCircleDeg<T> : wrapped;
}

/// angleDeg in (-180, 180]: -180 gives 180, 190 gives -170.
template <std::floating_point T>
T NormalizeDeg180(T angleDeg) {
  return angles_detail::AroundZero(angleDeg, FullCircleDeg<T>);
}

/// angleRad in [0, 2 pi).
template <std::floating_point T>
T NormalizeRad2Pi(T angleRad) {
  return angles_detail::FromZero(angleRad, FullCircleRad<T>);
}

/// angleRad in (-pi, pi].
template <std::floating_point T>
T NormalizeRadPi(T angleRad) {
  return angles_detail::AroundZero(angleRad, FullCircleRad<T>);
}

/// True for a compass direction as a file writes it (a heading, where wind or current comes from
/// or flows to): 0 to 360, both ends, 360 being north written as a whole turn. A reader refuses
/// the others rather than wrap them: 404 or -30 is no direction measured, and wrapped it would
/// pass for 44 or 330. False for NaN.
template <std::floating_point T>
bool IsCompassDeg(T angleDeg) {
  return angleDeg >= T{0} && angleDeg <= FullCircleDeg<T>;
}

/// Whether part can be the minutes of a degree or the seconds of a minute as written: 0 to below
/// 60. Read on, "55 72.0 N" would be 56 12 N, a place nobody wrote. False for NaN.
inline bool IsArcPart(double part) {
  return part >= 0.0 && part < static_cast<double>(ArcMinutesPerDegree);
}
