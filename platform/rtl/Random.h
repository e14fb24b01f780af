#pragma once
// The programs' one source of random numbers, so that tests can seed it and get a fixed
// sequence. Safe to call from several threads.
#include <cstdint>

/// A whole number in 0..range-1; 0 when range is not positive.
int32_t Random(int32_t range);
/// A number in [0, 1).
double Random();
/// A whole number from the smaller of from and to up to but excluding the larger; that number
/// when they are equal.
int32_t RandomRange(int32_t from, int32_t to);
/// Seeds the generator from the clock (Clock()).
void Randomize();
/// Seeds the generator: the same seed gives the same sequence.
void SetRandSeed(uint32_t seed);
