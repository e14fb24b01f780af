#include "platform/rtl/Random.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/rtl/Clock.h"

// A 32-bit linear congruential generator (multiplier 134775813, increment 1): small, fast and
// reproducible from a seed, which is all its callers need (no secrets are drawn from it).
static std::mutex seedLock;
static uint32_t randSeed = 0;

static uint32_t NextRaw() {
  const std::lock_guard<std::mutex> lock(seedLock);
  randSeed = randSeed * 134775813u + 1u;
  return randSeed;
}

// A number in 0..range-1: the high bits of the product are uniform over the range and free of
// the short cycles of the generator's low bits.
static uint32_t RandomBelow(uint32_t range) {
  return static_cast<uint32_t>((static_cast<uint64_t>(NextRaw()) * range) >> 32);
}

int32_t Random(int32_t range) {
  if (range <= 0) return 0;
  return static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(range)));
}

double Random() { return NextRaw() / 4294967296.0; }

int32_t RandomRange(int32_t from, int32_t to) {
  const int64_t low = std::min(from, to);
  const uint32_t span = static_cast<uint32_t>(std::max(from, to) - low);
  return static_cast<int32_t>(low + RandomBelow(span));
}

void Randomize() {
  const double now = Clock().Now();
  uint64_t bits = 0;
  std::memcpy(&bits, &now, sizeof bits);
  SetRandSeed(static_cast<uint32_t>(bits ^ (bits >> 32) ^ static_cast<uint64_t>(Clock().TickMs())));
}

void SetRandSeed(uint32_t seed) {
  const std::lock_guard<std::mutex> lock(seedLock);
  randSeed = seed;
}
