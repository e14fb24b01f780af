#pragma once
// The bracketing binary search that the array and math tools run over time-ordered arrays.
// Keys are read through a callable so one search serves every record kind and key field.
#include <cmath>
#include <cstdint>

/// Index k with key(k) <= value <= key(k + 1) in an array of count elements sorted ascending
/// by key; -1 when no such pair exists (value outside the keys, fewer than two elements).
/// When several pairs bracket value (equal keys), the one the halving meets first is taken.
template <class KeyAt>
int32_t SearchBracket(int32_t count, const KeyAt& keyAt, long double value) {
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const long double key = keyAt(mid);
    if (key <= value && mid + 1 < count && value <= keyAt(mid + 1)) return mid;
    if (value >= key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

/// Of the pair k, k + 1 bracketing value, the element nearer to value (k + 1 on equal
/// distance); -1 when no pair brackets value.
template <class KeyAt>
int32_t SearchNearestOfBracket(int32_t count, const KeyAt& keyAt, long double value) {
  const int32_t k = SearchBracket(count, keyAt, value);
  if (k < 0) return -1;
  const long double before = std::fabs(keyAt(k) - value);
  const long double after = std::fabs(keyAt(k + 1) - value);
  return after <= before ? k + 1 : k;
}
