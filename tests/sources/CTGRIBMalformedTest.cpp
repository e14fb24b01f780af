// Malformed GRIB files: bad lengths, truncations, impossible widths and grids, missing end
// sections and random damage. Every one is refused cleanly: the damaged message is left out
// or the read stops, nothing is read outside the data and the cube stays consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/CTConstants.h"
#include "tests/sources/CTGRIBTestRig.h"

using namespace gribtest;

namespace {

// Offsets of the sections of the first message of a file.
struct TSections {
  size_t PDS = 8, GDS = 0, BMS = 0, BDS = 0, ES = 0;
};

uint32_t Get3(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 16) | (uint32_t(uint8_t(b[at + 1])) << 8) |
         uint8_t(b[at + 2]);
}

void Put(std::string& b, size_t at, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8)
    b[at + static_cast<size_t>(i)] = char(value & 0xFF);
}

TSections LayoutOf(const std::string& b) {
  TSections l;
  l.GDS = l.PDS + Get3(b, l.PDS);
  l.BMS = l.GDS + Get3(b, l.GDS);
  const bool hasBitMap = (uint8_t(b[l.PDS + 7]) & 0x40) != 0;
  l.BDS = hasBitMap ? l.BMS + Get3(b, l.BMS) : l.BMS;
  l.ES = l.BDS + Get3(b, l.BDS);
  return l;
}

// Reads the bytes as a file and checks that every field has a vector per position.
struct TOutcome {
  int32_t Fields = 0;
  bool Reported = false;
};

TOutcome ReadBytes(TGRIBRig& rig, const testsupport::TTempDir& dir, const std::string& bytes,
                   int32_t parm) {
  testsupport::WriteAll(dir.File("damaged.grb"), bytes);
  TCube2D cube;
  EXPECT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, dir.File("damaged.grb"), cube, parm));
  const int32_t positions = cube.GetPositionCount(0);
  for (int32_t f = 0; f < cube.GetFieldCount(0); ++f) {
    const TField field = cube.GetField(0, f);
    EXPECT_EQ(static_cast<int32_t>(field.ListValueC.size()), positions);
    EXPECT_EQ(static_cast<int32_t>(field.ListValueP.size()), positions);
    for (const TCartesian& c : field.ListValueC)
      EXPECT_TRUE(std::isfinite(c.X) && std::isfinite(c.Y)) << c.X << ", " << c.Y;
    for (const TPolar& p : field.ListValueP)
      EXPECT_TRUE(std::isfinite(p.Betrag) && std::isfinite(p.Winkel)) << p.Betrag;
  }
  const TListString readReport = rig.grib.Report;
  // The preview reads the headers alone: its checks must find what the whole read found.
  rig.grib.PreviewGRIBFile(&rig.ui, dir.File("damaged.grb"), parm);
  EXPECT_EQ(rig.grib.Report, readReport);
  return {cube.GetTimeFieldCount(), !readReport.empty()};
}

struct TDamage {
  const char* Name;
  const char* Fixture;  // two times of u and v; the damage hits the first message
  int32_t Parm;
  size_t TSections::*Section;
  int64_t Offset;  // from the start of the section
  uint64_t Value;
  int32_t Bytes;
  int32_t Fields;  // 1: the damaged message is left out; 0: the read stops there
};

const TDamage kDamages[] = {
    {"message length 0", "current_uv", 2, &TSections::PDS, -4, 0, 3, 1},
    {"message length 7", "current_uv", 2, &TSections::PDS, -4, 7, 3, 1},
    {"message length 40", "current_uv", 2, &TSections::PDS, -4, 40, 3, 1},
    {"message length past the file", "current_uv", 2, &TSections::PDS, -4, 0xFFFFFF, 3, 0},
    {"edition 2", "current_uv", 2, &TSections::PDS, -1, 2, 1, 0},
    {"product section 0", "current_uv", 2, &TSections::PDS, 0, 0, 3, 1},
    {"product section 27", "current_uv", 2, &TSections::PDS, 0, 27, 3, 1},
    {"product section oversized", "current_uv", 2, &TSections::PDS, 0, 0xFFFFFF, 3, 1},
    {"grid section 5", "current_uv", 2, &TSections::GDS, 0, 5, 3, 1},
    {"grid section oversized", "current_uv", 2, &TSections::GDS, 0, 0xFFFFF0, 3, 1},
    {"Ni x Nj overflowing", "current_uv", 2, &TSections::GDS, 6, 0xFFFEFFFE, 4, 1},
    {"Ni x Nj beyond the data", "current_uv", 2, &TSections::GDS, 6, 0x0FA00FA0, 4, 1},
    {"Ni 0", "current_uv", 2, &TSections::GDS, 6, 0, 2, 1},
    {"data section 5", "current_uv", 2, &TSections::BDS, 0, 5, 3, 1},
    {"data section 10", "current_uv", 2, &TSections::BDS, 0, 10, 3, 1},
    {"data section oversized", "current_uv", 2, &TSections::BDS, 0, 0xFFFFFF, 3, 1},
    {"33 bits", "current_uv", 2, &TSections::BDS, 10, 33, 1, 1},
    {"255 bits", "current_uv", 2, &TSections::BDS, 10, 255, 1, 1},
    {"24 bits beyond the data", "current_uv", 2, &TSections::BDS, 10, 24, 1, 1},
    {"missing 7777", "current_uv", 2, &TSections::ES, 0, 0x37373736, 4, 0},
    // Scales whose values leave the range of a float: 2^1100, 10^400, 16^63.
    {"binary scale factor 1100", "current_uv", 2, &TSections::BDS, 4, 1100, 2, 1},
    {"decimal scale factor -400", "current_uv", 2, &TSections::PDS, 26, 0x8000 | 400, 2, 1},
    {"reference with the largest exponent", "current_uv", 2, &TSections::BDS, 6, 0x7FFFFFFF, 4, 1},
    {"bit-map section 5", "bitmap", 1, &TSections::BMS, 0, 5, 3, 1},
    {"bit-map section oversized", "bitmap", 1, &TSections::BMS, 0, 0xFFFFFF, 3, 1},
    {"bit map shorter than the grid", "bitmap", 1, &TSections::BMS, 0, 8, 3, 1},
};

// The constant fixture's u and v (0 bits: no data bytes at all). eccodes pads each data section
// with a byte; bare, that byte is cut, so that the section is its 11-byte header alone and the
// end marker follows the header at once.
std::string ConstantFields(bool bare) {
  std::string bytes = testsupport::ReadAll(FixtureGRIB("constant"));
  for (size_t at = 0; bare && at < bytes.size(); at += Get3(bytes, at + 4)) {
    const TSections layout = LayoutOf(bytes.substr(at));
    EXPECT_EQ(Get3(bytes, at + layout.BDS), 12u) << "eccodes no longer pads the section";
    bytes.erase(at + layout.BDS + 11, 1);
    Put(bytes, at + layout.BDS, 11, 3);
    Put(bytes, at + layout.BDS + 3, uint8_t(bytes[at + layout.BDS + 3]) & 0xF0,
        1);  // no unused bits
    Put(bytes, at + 4, Get3(bytes, at + 4) - 1, 3);
  }
  return bytes;
}

// The constant fields at `times` hourly times, their grid made 4096 x 4096: a few hundred bytes
// that would decode to 128 MB a time.
std::string ConstantFieldsOfHugeGrid(int32_t times, bool bare = false) {
  const std::string pair = ConstantFields(bare);
  std::string bytes;
  for (int32_t t = 0; t < times; ++t) {
    std::string timed = pair;
    for (size_t at = 0; at < timed.size(); at += Get3(timed, at + 4)) {
      const TSections layout = LayoutOf(timed.substr(at));
      Put(timed, at + layout.GDS + 6, 4096, 2);  // Ni
      Put(timed, at + layout.GDS + 8, 4096, 2);  // Nj
      Put(timed, at + layout.PDS + 15, static_cast<uint64_t>(t), 1);  // hour of the reference
    }
    bytes += timed;
  }
  return bytes;
}

// A cube that holds the fields of a good file, to show that a refused read leaves it alone.
int32_t FillWithGoodFile(TGRIBRig& rig, TCube2D& cube) {
  EXPECT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
  return cube.GetTimeFieldCount();
}

}  // namespace

TEST(CTGRIBMalformed, DamagedSectionsAreRefusedCleanly) {
  const testsupport::TTempDir dir;
  for (const TDamage& d : kDamages) {
    SCOPED_TRACE(d.Name);
    TGRIBRig rig;
    std::string bytes = testsupport::ReadAll(FixtureGRIB(d.Fixture));
    const TSections layout = LayoutOf(bytes);
    Put(bytes, static_cast<size_t>(static_cast<int64_t>(layout.*d.Section) + d.Offset), d.Value,
        d.Bytes);
    const TOutcome outcome = ReadBytes(rig, dir, bytes, d.Parm);
    EXPECT_EQ(outcome.Fields, d.Fields);
    EXPECT_TRUE(outcome.Reported);
  }
}

TEST(CTGRIBMalformed, EveryTruncationIsRefusedCleanly) {
  const testsupport::TTempDir dir;
  TGRIBRig rig;
  const std::string whole = testsupport::ReadAll(FixtureGRIB("bitmap"));
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const TOutcome outcome = ReadBytes(rig, dir, whole.substr(0, size), 1);
    EXPECT_LE(outcome.Fields, 1);
  }
}

TEST(CTGRIBMalformed, RandomDamageIsRefusedCleanly) {
  const testsupport::TTempDir dir;
  TGRIBRig rig;
  std::mt19937 random(20240615);
  for (const char* fixture : {"bitmap", "widths", "uv_times"}) {
    const std::string whole = testsupport::ReadAll(FixtureGRIB(fixture));
    for (int round = 0; round < 150; ++round) {
      std::string bytes = whole;
      const int hits = 1 + static_cast<int>(random() % 4);
      for (int h = 0; h < hits; ++h) bytes[random() % bytes.size()] = char(random() & 0xFF);
      ReadBytes(rig, dir, bytes, 1);
    }
  }
}

// A data section that is its header alone is followed by the end marker at once: the passes
// that read no data find it there as the whole read does.
// Each pass on a reader of its own, so that no message read before lies in its buffer.
TEST(CTGRIBMalformed, ADataSectionOfItsHeaderAloneIsReadAndPreviewedAlike) {
  const testsupport::TTempDir dir;
  testsupport::WriteAll(dir.File("bare.grb"), ConstantFields(true));
  TGRIBRig previewing;
  previewing.grib.PreviewGRIBFile(&previewing.ui, dir.File("bare.grb"), 1);
  EXPECT_EQ(previewing.grib.Report, TListString{});
  EXPECT_EQ(previewing.grib.TimeFields.size(), 1u);
  TGRIBRig reading;
  TCube2D cube;
  ASSERT_TRUE(reading.grib.ReadGRIBFile(&reading.ui, dir.File("bare.grb"), cube, 1));
  EXPECT_EQ(reading.grib.Report, TListString{});
  ASSERT_EQ(cube.GetTimeFieldCount(), 1);
  // Every point of the constant fixture: u 3.5 m/s, v -2.25 m/s; the wind turned to where it
  // comes from.
  const double knotsPerMs = SecondsPerHour<double> / MetersPerSeaMile;
  EXPECT_NEAR(cube.GetVektorC(0, 0, 0).X, -3.5 * knotsPerMs, 1e-4);
  EXPECT_NEAR(cube.GetVektorC(0, 0, 0).Y, 2.25 * knotsPerMs, 1e-4);
}

TEST(CTGRIBMalformed, FieldsBeyondWhatTheFileCanCarryAreRefusedBeforeDecoding) {
  const testsupport::TTempDir dir;
  // Three padded times; and one time whose data sections are their headers alone (166 bytes).
  for (const auto& [times, bare] : {std::pair{3, false}, std::pair{1, true}}) {
    SCOPED_TRACE(bare ? "bare data sections" : "padded data sections");
    TGRIBRig rig;
    TCube2D cube;
    const int32_t before = FillWithGoodFile(rig, cube);
    const std::string bytes = ConstantFieldsOfHugeGrid(times, bare);
    testsupport::WriteAll(dir.File("huge.grb"), bytes);
    EXPECT_FALSE(rig.grib.ReadGRIBFile(&rig.ui, dir.File("huge.grb"), cube, 1));
    EXPECT_EQ(cube.GetTimeFieldCount(), before);
    EXPECT_EQ(cube.GetPositionCount(0), 20);
    const std::string carry =
        "more than a file of " + std::to_string(bytes.size()) + " bytes can carry";
    EXPECT_NE(rig.message.Text().find(carry), std::string::npos) << rig.message.Text();
  }
}

// Should a file be written anew between the measure and the read, the read itself stops at the
// field that would leave the limits (here a time of 128 MB from 216 bytes), before decoding it.
TEST(CTGRIBMalformed, TheDecodingReadStopsAtTheFirstFieldBeyondTheLimits) {
  const testsupport::TTempDir dir;
  TGRIBRig rig;
  testsupport::WriteAll(dir.File("huge.grb"), ConstantFieldsOfHugeGrid(1));
  TFileStream stream(dir.File("huge.grb"), fmOpenRead);
  TGRIBReader& reader = rig.grib;
  reader.SetUp(1);
  std::vector<TGRIBStep> data;
  while (reader.GetIS(stream)) {
    ASSERT_EQ(reader.GetPDS(), TGRIBStep::Go);
    ASSERT_EQ(reader.GetGDS(), TGRIBStep::Go);
    ASSERT_EQ(reader.GetBMS(), TGRIBStep::Go);
    ASSERT_EQ(reader.GetBDS(), TGRIBStep::Go);
    ASSERT_EQ(reader.GetES(), TGRIBStep::Go);
    reader.GetGRID(false);
    data.push_back(reader.GetDATA(true, static_cast<uint64_t>(stream.Size())));
  }
  EXPECT_EQ(data, (std::vector<TGRIBStep>{TGRIBStep::Go, TGRIBStep::Stop}));
  reader.FinishDecoding();
  ASSERT_EQ(reader.TimeFields.size(), 1u);
  EXPECT_TRUE(reader.TimeFields.begin()->second.Values.empty());
}

// uv_times: three times of 20 points, 3 x 20 x 8 = 480 bytes of vectors; the grid's share adds
// at least the 20 positions' minutes (two 4-byte floats each), so at least 640 bytes in all.
TEST(CTGRIBMalformed, FieldsBeyondTheMemoryBudgetAreRefusedBeforeDecoding) {
  const struct {
    uint64_t Budget;
    bool Read;
  } cases[] = {{400, false}, {560, false}, {TGRIB::DefaultMemoryBudgetBytes(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Budget);
    TGRIBRig rig;
    TCube2D cube;
    const int32_t before = FillWithGoodFile(rig, cube);
    rig.grib.MemoryBudgetBytes = c.Budget;
    TCube2D fresh;
    EXPECT_EQ(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), fresh, 1), c.Read);
    EXPECT_EQ(fresh.GetTimeFieldCount(), c.Read ? 3 : 0);
    if (c.Read) continue;
    EXPECT_FALSE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
    EXPECT_EQ(cube.GetTimeFieldCount(), before);
    EXPECT_NE(rig.message.Text().find("more than the memory budget of 1 MB"), std::string::npos)
        << rig.message.Text();
  }
}
