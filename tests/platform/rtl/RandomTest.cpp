/*
 * Seeds the shared random source and checks what is drawn from it: repeatable sequences, the
 * bounds of each kind of draw, and seeding from the installed clock. The source is global, so a
 * test that needs a known sequence seeds it first.
 */
#include "platform/rtl/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/rtl/Clock.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

std::vector<int32_t> Draws(uint32_t seed, int count, int32_t range) {
  SetRandSeed(seed);
  std::vector<int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random(range));
  return draws;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  EXPECT_EQ(Draws(42, 50, 1000), Draws(42, 50, 1000));
  EXPECT_NE(Draws(42, 50, 1000), Draws(43, 50, 1000));
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
  SetRandSeed(1);
  std::array<int, 10> counts{};
  for (int i = 0; i < 100000; ++i) {
    const int32_t value = Random(10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
    ++counts[value];
  }
  // Each bucket expects 10000; a fair source stays well within 5 % (about 16 standard deviations).
  for (const int count : counts) EXPECT_NEAR(count, 10000, 500);
  for (int i = 0; i < 1000; ++i) {
    const double fraction = Random();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
    const int32_t value = RandomRange(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    // Swapped bounds give the same interval, with the lower one included and the upper one not.
    const int32_t swapped = RandomRange(4, -3);
    ASSERT_GE(swapped, -3);
    ASSERT_LT(swapped, 4);
  }
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(RandomRange(7, 7), 7);
  // This span is 4294967295, too large for an int32_t difference.
  const int32_t wide = RandomRange(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, RandomizeSeedsFromTheClock) {
  TFixedClock clock(45000.25, 123456);
  SetClock(&clock);
  Randomize();
  std::vector<int32_t> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random(1000));
  // The clock has not moved, so the second seeding must restart the same sequence.
  Randomize();
  std::vector<int32_t> b;
  for (int i = 0; i < 20; ++i) b.push_back(Random(1000));
  // The clock is a local object and must not stay installed after the test returns.
  SetClock(nullptr);
  EXPECT_EQ(a, b);
}

}  // namespace
