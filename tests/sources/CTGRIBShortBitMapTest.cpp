// A message whose bit map covers fewer points than its grid, every length around it consistent:
// the reader cannot tell which points the missing bits name, so the message is left out and
// reported, and the messages after it read as eccodes reads them.
#include "sources/CTGRIB.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CTConstants.h"
#include "tests/sources/CTGRIBTestRig.h"

using namespace gribtest;

namespace {

uint32_t ShortBitMapGet3(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 16) | (uint32_t(uint8_t(b[at + 1])) << 8) |
         uint8_t(b[at + 2]);
}

void ShortBitMapPut3(std::string& b, size_t at, uint32_t value) {
  for (size_t i = 0; i < 3; ++i) b[at + i] = char((value >> (8 * (2 - i))) & 0xFF);
}

// The first message of the file with its bit map cut to keepBytes: the bytes after them go,
// and the bit-map section's and the message's lengths shrink with them.
std::string WithShortFirstBitMap(std::string bytes, uint32_t keepBytes) {
  constexpr size_t kPDS = 8;
  constexpr uint32_t kBMSHeader = 6;
  const size_t gds = kPDS + ShortBitMapGet3(bytes, kPDS);
  const size_t bms = gds + ShortBitMapGet3(bytes, gds);
  const uint32_t oldLength = ShortBitMapGet3(bytes, bms);
  const uint32_t cut = oldLength - kBMSHeader - keepBytes;
  bytes.erase(bms + kBMSHeader + keepBytes, cut);
  ShortBitMapPut3(bytes, bms, kBMSHeader + keepBytes);
  bytes[bms + 3] = 0;  // no unused bits at the end of the shortened map
  ShortBitMapPut3(bytes, 4, ShortBitMapGet3(bytes, 4) - cut);
  return bytes;
}

}  // namespace

TEST(CTGRIBShortBitMap, AMessageWhoseBitMapIsShorterThanItsGridIsLeftOutAndReported) {
  // The fixture's messages have 20 points; two bytes of bit map name only 16 of them.
  const testsupport::TTempDir dir;
  const std::string file = dir.File("short_bitmap.grb");
  testsupport::WriteAll(file, WithShortFirstBitMap(testsupport::ReadAll(FixtureGRIB("bitmap")), 2));
  TGRIBRig rig;
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, file, cube, 1));
  bool reported = false;
  for (const std::string& line : rig.grib.Report) {
    reported = reported || line.find("too short for 20 points") != std::string::npos;
  }
  EXPECT_TRUE(reported);
  // Without its u message the first time has no field; the second time is eccodes' values.
  const std::vector<TGoldenMessage> golden = ReadGolden("bitmap");
  const auto expected = ExpectedFields(golden, 1, {1});
  ASSERT_EQ(expected.size(), 1u);
  ASSERT_EQ(cube.GetTimeFieldCount(), 1);
  EXPECT_EQ(std::llround(cube.GetTimeField(0) * 86400.0), expected.begin()->first);
  const TGoldenMessage& u = *expected.begin()->second.U;
  ASSERT_EQ(cube.GetPositionCount(0), static_cast<int32_t>(u.Points.size()));
  size_t matched = 0;
  for (int32_t p = 0; p < cube.GetPositionCount(0); ++p) {
    const TMinutes at = cube.GetPositionM(0, p);
    for (const TGoldenPoint& point : u.Points) {
      if (std::fabs(point.Lat * 60.0 - at.Lat) > 0.01 ||
          std::fabs(point.Lon * 60.0 - at.Lon) > 0.01) {
        continue;
      }
      ++matched;
      // Wind components are kept negated and in knots.
      EXPECT_NEAR(cube.GetVektorC(0, 0, p).X, -point.Value * 3600.0 / MetersPerSeaMile, 1e-4)
          << point.Lat << " " << point.Lon;
    }
  }
  EXPECT_EQ(matched, u.Points.size());
}
