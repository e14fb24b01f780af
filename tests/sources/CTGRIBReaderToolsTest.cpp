// The byte, bit and number readers of GRIB edition 1: big-endian and sign-and-magnitude
// integers, IBM floats, packed values of every width, and reads that would leave the buffer.
#include "sources/CTGRIBReaderTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using T = TGRIBReaderTools;

TEST(CTGRIBReaderTools, IntegersAreBigEndianAndSignAndMagnitude) {
  const std::vector<uint8_t> b = {0x81, 0x02, 0x03, 0x04, 0x00, 0x05};
  EXPECT_EQ(T::ReadByte(b, 1), 0x02);
  EXPECT_EQ(T::ReadCardinal2(b, 0), 0x8102u);
  EXPECT_EQ(T::ReadCardinal3(b, 0), 0x810203u);
  EXPECT_EQ(T::ReadCardinal4(b, 0), 0x81020304u);
  EXPECT_EQ(T::ReadInteger2(b, 0), -0x0102);
  EXPECT_EQ(T::ReadInteger3(b, 0), -0x010203);
  EXPECT_EQ(T::ReadInteger2(b, 4), 5);
  EXPECT_TRUE(T::ReadBit(b, 0, 7));
  EXPECT_FALSE(T::ReadBit(b, 0, 6));
  EXPECT_EQ(T::GetMask(0), 0u);
  EXPECT_EQ(T::GetMask(12), 0xFFFu);
  EXPECT_EQ(T::GetMask(32), 0xFFFFFFFFu);
  EXPECT_EQ(T::ClrBit(0xFFu, 3), 0xF7u);
  EXPECT_TRUE(T::GetBit(0x10u, 4));
}

TEST(CTGRIBReaderTools, ReadsOutsideTheBufferGiveZeroOrNothing) {
  const std::vector<uint8_t> b = {0x47, 0x52, 0x49};
  EXPECT_EQ(T::ReadByte(b, 3), 0);
  EXPECT_EQ(T::ReadCardinal2(b, 2), 0u);
  EXPECT_EQ(T::ReadCardinal4(b, 0), 0u);
  EXPECT_EQ(T::ReadCardinal3(b, SIZE_MAX - 1), 0u);
  EXPECT_EQ(T::ReadString(b, 4, 0), "");
  EXPECT_EQ(T::ReadString(b, 3, 0), "GRI");
  EXPECT_EQ(T::ReadSingle(b, 0), 0.0);
  EXPECT_EQ(T::UnpackBits(b, 20, 8), 0u);  // bits 20..27 end in byte 3
  EXPECT_EQ(T::UnpackBits(b, 0, 33), 0u);
}

TEST(CTGRIBReaderTools, IbmFloats) {
  struct TCase {
    std::vector<uint8_t> Bytes;
    double Value;
  };
  const TCase cases[] = {
      {{0x41, 0x10, 0x00, 0x00}, 1.0},  // 16^1 x 1/16
      {{0xC1, 0x10, 0x00, 0x00}, -1.0},     {{0x42, 0x64, 0x00, 0x00}, 100.0},  // 0x64 x 16^2 / 2^8
      {{0x40, 0x80, 0x00, 0x00}, 0.5},      {{0x3F, 0x80, 0x00, 0x00}, 0.5 / 16.0},
      {{0x44, 0x00, 0x00, 0x00}, 0.0},  // mantissa 0
      {{0xC2, 0x76, 0xA0, 0x00}, -118.625},
  };
  for (const TCase& c : cases) EXPECT_DOUBLE_EQ(T::ReadSingle(c.Bytes, 0), c.Value);
}

// Packs values MSB first with the given width, as a GRIB writer does.
static std::vector<uint8_t> Pack(const std::vector<uint64_t>& values, int bits) {
  std::vector<uint8_t> out((values.size() * bits + 7) / 8, 0);
  uint64_t bit = 0;
  for (uint64_t v : values) {
    for (int b = bits - 1; b >= 0; --b, ++bit) {
      if ((v >> b) & 1u) out[bit / 8] |= static_cast<uint8_t>(0x80u >> (bit % 8));
    }
  }
  return out;
}

TEST(CTGRIBReaderTools, EveryWidthFromOneToThirtyTwoUnpacks) {
  for (int bits = 1; bits <= 32; ++bits) {
    SCOPED_TRACE(bits);
    const uint64_t max = bits == 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
    const std::vector<uint64_t> values = {0, max, max / 3, 1 % (max + 1), max - max / 7, 0, max};
    const std::vector<uint8_t> packed = Pack(values, bits);  // no spare bytes behind
    for (size_t k = 0; k < values.size(); ++k) {
      EXPECT_EQ(T::UnpackBits(packed, k * bits, bits), values[k]) << k;
    }
    EXPECT_EQ(T::UnpackBits(packed, values.size() * bits, bits), 0u);  // one past the end
  }
}

// A run from every starting value (so every bit alignment of its first value), over the end of
// the buffer too: the values packed, then 0s.
TEST(CTGRIBReaderTools, RunsUnpackEveryWidthFromEveryStart) {
  for (int bits = 0; bits <= 33; ++bits) {
    SCOPED_TRACE(bits);
    const int width = std::clamp(bits, 1, 32);
    const uint64_t max = width == 32 ? 0xFFFFFFFFull : (1ull << width) - 1;
    std::vector<uint64_t> values;
    for (uint64_t k = 0; k < 41; ++k) values.push_back((k * 0x9E3779B97F4A7C15ull >> 7) & max);
    const std::vector<uint8_t> packed = Pack(values, width);
    const bool valid = bits >= 1 && bits <= 32;
    for (size_t first = 0; first < values.size(); ++first) {
      std::vector<uint32_t> run(values.size() + 3 - first, 7u);
      T::UnpackRun(packed, bits, first, run);
      for (size_t k = 0; k < run.size(); ++k) {
        const size_t at = first + k;
        const uint64_t want = valid && at < values.size() ? values[at] : 0;
        EXPECT_EQ(run[k], want) << "first " << first << " value " << at;
      }
    }
  }
}

TEST(CTGRIBReaderTools, DecodingRuleAndConstantField) {
  const std::vector<uint8_t> packed = Pack({0, 10, 4095}, 12);
  // (X x 2^E + R) / 10^D with E = -2, D = 1, R = 3.5
  EXPECT_DOUBLE_EQ(T::UnpackData(packed, 12, 1, -2, 3.5, 0), 0.35);
  EXPECT_DOUBLE_EQ(T::UnpackData(packed, 12, 1, -2, 3.5, 1), (10 * 0.25 + 3.5) / 10);
  EXPECT_DOUBLE_EQ(T::UnpackData(packed, 12, 1, -2, 3.5, 2), (4095 * 0.25 + 3.5) / 10);
  // No bits: every value is R / 10^D, whatever the data.
  EXPECT_DOUBLE_EQ(T::UnpackData({}, 0, 2, 5, 250.0, 7), 2.5);
}
