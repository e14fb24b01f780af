/*
 * Checks how wind records, track points and older track points are stored as bytes, converting in
 * both directions against hex fixtures. The Fixture functions hold the same values as those files,
 * so a change to one side needs the matching change on the other. The remaining tests cover
 * cut-off records, NaN patterns, the independence of copied records and the zero state of new
 * ones.
 */
#include "core/CTTypes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/TestSupport.h"

// The hex fixtures were written by python3's struct module ('<IIQdffff' for a wind record,
// '<d2f10f10f' for a track sample, '<d2f8f' for an older sample) from the values below, so
// they are an independent statement of the stored layouts.

static std::vector<uint8_t> ReadHexFixture(const std::string& name) {
  std::istringstream text(testsupport::ReadAll(testsupport::FixturePath(name)));
  std::vector<uint8_t> bytes;
  // An unsigned is needed because >> into a uint8_t would read one character instead of a hex
  // number. Reading stops at the first token that is not hex, and the size checks in the tests
  // then catch a short result.
  unsigned value = 0;
  while (text >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

static TListMeasuredWind FixtureWinds() {
  TMeasuredWind first;
  first.Flags = 3;
  first.Region = 255;
  // Larger than 2^32, so a layout that cut the owner to 32 bits would be noticed.
  first.Owner = 12345678901ULL;
  first.DateTime = 43647.5;
  first.Position = {-123.375f, 3212.5f};
  first.Speed = 12.75f;
  first.Dir = 271.5f;
  TMeasuredWind second;
  second.Flags = 1;
  second.Region = 7;
  // Eight different bytes with the top bit set reveal a wrong byte order.
  second.Owner = 0xFEDCBA9876543210ULL;
  second.DateTime = 45000.25;
  second.Position = {10800.0f, -5400.0f};
  second.Speed = 0.0f;
  second.Dir = 359.875f;
  return {first, second};
}

// The float fields all differ, so two swapped fields cannot go unnoticed, and each value is an
// exact binary fraction, so equality holds without a tolerance.
static TTrackPoint FixtureTrackPoint() {
  TTrackPoint point;
  point.Time = 0.5;
  point.Minutes = {600.25f, -3300.125f};
  point.SOW = 7.5f;
  point.HDG = 181.0f;
  point.TWA = -42.25f;
  point.AWA = -30.5f;
  point.HEEL = 12.5f;
  point.RUD = -3.0f;
  point.TWS = 14.75f;
  point.TWD = 225.5f;
  point.TCS = 1.25f;
  point.TCD = 90.0f;
  point.XVAL = {99999.0f, 0.5f, -1.5f, 2.25f, 3.0f, -4.125f, 5.0f, 6.5f, 7.0f, 8.75f};
  return point;
}

// The older stored form has no HEEL, RUD or XVAL: 8 bytes of time, 8 of position and 8 floats make
// 48.
static TTrackPointDEP FixtureTrackPointDEP() {
  TTrackPointDEP point;
  point.Time = 0.75;
  point.Minutes = {-1.5f, 2.5f};
  point.SOW = 6.5f;
  point.HDG = 90.0f;
  point.TWA = 45.0f;
  point.AWA = 30.0f;
  point.TWS = 11.0f;
  point.TWD = 200.0f;
  point.TCS = 0.75f;
  point.TCD = 135.0f;
  return point;
}

TEST(CTTypes, MeasuredWindMatchesFixtureBothWays) {
  const auto fixture = ReadHexFixture("core/MeasuredWind.hex");
  // Must hold before the steps below, which point into the fixture at the second record.
  ASSERT_EQ(fixture.size(), 2 * MeasuredWindBytes);
  EXPECT_EQ(ListMeasuredWindToBytes(FixtureWinds()), fixture);
  EXPECT_EQ(ListMeasuredWindFromBytes(fixture), FixtureWinds());

  std::array<uint8_t, MeasuredWindBytes> one{};
  WriteMeasuredWind(FixtureWinds()[1], one);
  EXPECT_TRUE(std::equal(one.begin(), one.end(), fixture.begin() + MeasuredWindBytes));
  EXPECT_EQ(ReadMeasuredWind(
                std::span<const uint8_t, MeasuredWindBytes>(fixture.data(), MeasuredWindBytes)),
            FixtureWinds()[0]);
}

TEST(CTTypes, TrackPointMatchesFixtureBothWays) {
  const auto fixture = ReadHexFixture("core/TrackPoint.hex");
  ASSERT_EQ(fixture.size(), TrackPointBytes);
  EXPECT_EQ(ListTrackPointToBytes({FixtureTrackPoint()}), fixture);
  EXPECT_EQ(ListTrackPointFromBytes(fixture), TListTrackPoint{FixtureTrackPoint()});
}

TEST(CTTypes, OlderTrackPointMatchesFixtureBothWays) {
  const auto fixture = ReadHexFixture("core/TrackPointDEP.hex");
  ASSERT_EQ(fixture.size(), TrackPointDEPBytes);
  std::array<uint8_t, TrackPointDEPBytes> written{};
  WriteTrackPointDEP(FixtureTrackPointDEP(), written);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), fixture.begin()));
  EXPECT_EQ(ListTrackPointDEPFromBytes(fixture), TListTrackPointDEP{FixtureTrackPointDEP()});
}

TEST(CTTypes, PartialTrailingRecordIsIgnored) {
  auto bytes = ReadHexFixture("core/MeasuredWind.hex");
  // 40 + 39 bytes are one whole record and one that lacks a single byte, so only the first comes
  // back. The 95 bytes below are likewise one short of a 96-byte track point.
  bytes.resize(MeasuredWindBytes + 39);
  EXPECT_EQ(ListMeasuredWindFromBytes(bytes), TListMeasuredWind{FixtureWinds()[0]});
  EXPECT_TRUE(ListTrackPointFromBytes(std::vector<uint8_t>(95)).empty());
  EXPECT_TRUE(ListMeasuredWindFromBytes({}).empty());
  EXPECT_TRUE(ListMeasuredWindToBytes({}).empty());
}

TEST(CTTypes, NotANumberSurvivesTheRoundTripBitForBit) {
  // A stored NaN pattern must come back as it was, so a file rewritten unchanged stays equal.
  const std::vector<uint8_t> bytes = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF8, 0x7F,  // Time
                                      0x01, 0x00, 0xC0, 0x7F};  // Lon
  auto record = ReadHexFixture("core/TrackPoint.hex");
  std::copy(bytes.begin(), bytes.end(), record.begin());
  // Compares bytes rather than records, because NaN is unequal to itself.
  EXPECT_EQ(ListTrackPointToBytes(ListTrackPointFromBytes(record)), record);
}

TEST(CTTypes, CopiedRecordsDoNotShareTextsOrArrays) {
  TTrack original;
  original.SailNo = "GER 1";
  original.ListNames = {"SOW", "HDG"};
  original.ListPoints = {FixtureTrackPoint()};
  TTrack copy = original;
  // Changes a text, a list element, a field inside a point and a list's length, since each could
  // be shared separately.
  copy.SailNo += "2";
  copy.ListNames[0] = "TWS";
  copy.ListPoints[0].SOW = 1.0f;
  copy.ListPoints.push_back(TTrackPoint{});
  EXPECT_EQ(original.SailNo, "GER 1");
  EXPECT_EQ(original.ListNames[0], "SOW");
  EXPECT_EQ(original.ListPoints.size(), 1u);
  EXPECT_EQ(original.ListPoints[0].SOW, 7.5f);
}

TEST(CTTypes, NewRecordsStartZeroed) {
  const TTrackPoint point{};
  // Going through the writer checks every stored field at once, including the whole XVAL array.
  EXPECT_EQ(ListTrackPointToBytes({point}), std::vector<uint8_t>(TrackPointBytes, 0));
  const TListBoatPolar polars{};
  for (const auto& polar : polars) EXPECT_EQ(polar, TPolar{});
}
