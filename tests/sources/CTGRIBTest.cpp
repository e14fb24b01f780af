// Reading GRIB edition 1 files: every fixture decodes to eccodes' values, positions and valid
// times; messages the reader cannot read are left out and reported; the region, the preview
// cells and the hand-over of the finished cube.
#include "sources/CTGRIB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "platform/rtl/IOUtils.h"
#include "tests/sources/CTGRIBTestRig.h"
#include "tests/sources/CTSourceFixtures.h"

using namespace gribtest;

namespace {

constexpr double kToleranceKn = 1e-4;

// Longitudes compare modulo 360 degrees; positions to a hundredth of a minute.
std::pair<int64_t, int64_t> PositionKey(double latDeg, double lonDeg) {
  const double lon = std::fmod(std::fmod(lonDeg, 360.0) + 360.0, 360.0);
  return {std::llround(latDeg * 6000.0), std::llround(lon * 6000.0) % (360 * 6000)};
}

// Every field of the cube matches the expected u and v messages point by point.
void ExpectCubeMatches(const TCube2D& cube, const std::map<int64_t, TExpectedField>& expected,
                       int32_t parm) {
  ASSERT_EQ(cube.GetTimeFieldCount(), static_cast<int32_t>(expected.size()));
  ASSERT_EQ(cube.GetFieldCount(0), static_cast<int32_t>(expected.size()));
  std::map<std::pair<int64_t, int64_t>, int32_t> indexOf;
  for (int32_t p = 0; p < cube.GetPositionCount(0); ++p) {
    const TMinutes m = cube.GetPositionM(0, p);
    indexOf[PositionKey(m.Lat / 60.0, m.Lon / 60.0)] = p;
  }
  const double sign = parm == 1 ? -1.0 : 1.0;
  int32_t f = 0;
  for (const auto& [validS, field] : expected) {
    SCOPED_TRACE("field " + std::to_string(f));
    EXPECT_EQ(std::llround(cube.GetTimeField(f) * 86400.0), validS);
    ASSERT_EQ(cube.GetPositionCount(0), static_cast<int32_t>(field.U->Points.size()));
    for (const TGoldenMessage* m : {field.U, field.V}) {
      for (const TGoldenPoint& point : m->Points) {
        const auto found = indexOf.find(PositionKey(point.Lat, point.Lon));
        ASSERT_NE(found, indexOf.end()) << point.Lat << " " << point.Lon;
        const TCartesian c = cube.GetVektorC(0, f, found->second);
        const double got = m == field.U ? c.X : c.Y;
        const double want = sign * point.Value * 3600.0 / MetersPerSeaMile;
        EXPECT_NEAR(got, want, kToleranceKn) << point.Lat << " " << point.Lon;
        const TPolar polar = cube.GetVektorP(0, f, found->second);
        EXPECT_NEAR(static_cast<double>(polar.Betrag), std::hypot(c.X, c.Y), 1e-4);
      }
    }
    ++f;
  }
}

struct TGoldenCase {
  const char* Name;
  int32_t Parm;
  std::set<int32_t> Skipped;  // message numbers (from 1) the reader leaves out
  const char* Report;  // text the report holds, "" for none
};

const TGoldenCase kGoldenCases[] = {
    {"uv_times", 1, {}, ""},
    {"current_uv", 2, {}, ""},
    {"widths", 1, {}, ""},
    {"widths_differ", 1, {}, ""},
    {"constant", 1, {}, ""},
    {"bitmap", 1, {}, ""},
    {"bitmap_differs", 1, {4}, "its bit map differs"},
    {"bitmap_gap", 1, {}, ""},
    {"bitmap_gap", 2, {}, ""},
    {"scan_00", 1, {}, ""},
    {"scan_40", 1, {}, ""},
    {"scan_80", 1, {}, ""},
    {"scan_c0", 1, {}, ""},
    {"scan_20", 1, {1, 2}, "j-consecutive scanning is not supported"},
    {"time_units", 1, {19, 20}, "time unit 3 is not supported"},
    {"time_ranges", 1, {}, ""},
    {"time_range_stop", 1, {4, 5, 6, 7}, "time range indicator 4 is not supported"},
    {"centuries", 1, {}, ""},
    {"across_0", 1, {}, ""},
    {"across_180", 1, {}, ""},
    {"single_column", 1, {}, ""},
    {"single_row", 1, {}, ""},
    {"other_grid", 1, {3}, "grid type 5 is not a regular"},
    {"quasi_regular", 1, {3}, "quasi-regular"},
    {"second_order", 1, {3}, "second-order packing"},
    {"predefined_bitmap", 1, {3}, "predefined bit map 1"},
    {"grid_differs", 1, {3, 4}, "its grid differs"},
};

bool ReportHas(const TListString& report, const std::string& text) {
  for (const std::string& line : report) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(CTGRIB, EveryFixtureDecodesToEccodesValuesPositionsAndTimes) {
  for (const TGoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(c.Name);
    TGRIBRig rig;
    TCube2D cube;
    ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB(c.Name), cube, c.Parm));
    const std::vector<TGoldenMessage> golden = ReadGolden(c.Name);
    const auto expected = ExpectedFields(golden, c.Parm, c.Skipped);
    ASSERT_FALSE(expected.empty());
    ExpectCubeMatches(cube, expected, c.Parm);
    EXPECT_TRUE(cube.GetIsLoaded());
    EXPECT_EQ(cube.GetParameter(), c.Parm);
    if (*c.Report == '\0') {
      EXPECT_TRUE(rig.grib.Report.empty()) << rig.grib.Report.front();
    } else {
      EXPECT_TRUE(ReportHas(rig.grib.Report, c.Report));
      EXPECT_NE(rig.message.Text().find(c.Report), std::string::npos) << rig.message.Text();
    }
  }
}

TEST(CTGRIB, FieldsInTimeOrderFirstLevelKeptAndTheTimeRange) {
  TGRIBRig rig;
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
  const TDateTime t0 = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
  ASSERT_EQ(cube.GetTimeFieldCount(), 3);
  EXPECT_EQ(cube.GetFieldTimePattern(), 180);
  EXPECT_EQ(rig.grib.FieldTimePattern, 180.0f);
  EXPECT_NEAR(rig.grib.TimeFirstField, t0, 1e-9);
  EXPECT_NEAR(rig.grib.TimeLastField, t0 + 0.25, 1e-9);
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegular);
  EXPECT_EQ(cube.GetGridCountX(), 5);
  EXPECT_EQ(cube.GetGridCountY(), 4);
  // Rows run north to south: the row spacing is negative, the anchor the first point.
  EXPECT_FLOAT_EQ(cube.GetGridDim().X, 15.0f);
  EXPECT_FLOAT_EQ(cube.GetGridDim().Y, -15.0f);
  EXPECT_FLOAT_EQ(cube.GetGridAnchor().Lon, 600.0f);
  EXPECT_FLOAT_EQ(cube.GetGridAnchor().Lat, 3300.0f);
  EXPECT_FLOAT_EQ(cube.GetDataArea().P1.Lat, 3255.0f);
  EXPECT_FLOAT_EQ(cube.GetDataArea().P2.Lon, 660.0f);
  EXPECT_EQ(cube.GetVektorArea(0).size(), 4u);
  EXPECT_EQ(rig.grib.GetResolutionLon(), "27780 m");
}

TEST(CTGRIB, AFileOfOneValidTimeHasThatTimeAsItsRange) {
  TGRIBRig rig;
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("wind_for_current"), cube, 1));
  const TDateTime t = EncodeDateTime(2024, 6, 15, 13, 0, 0, 0);
  EXPECT_EQ(cube.GetTimeFieldCount(), 1);
  EXPECT_NEAR(rig.grib.TimeFirstField, t, 1e-9);
  EXPECT_NEAR(rig.grib.TimeLastField, t, 1e-9);
  EXPECT_EQ(rig.grib.FieldTimePattern, 0.0f);
  EXPECT_EQ(rig.grid.Cells(1, 7), "15.06.2024 13:00");
}

TEST(CTGRIB, TimeUnitsRangesAndCenturies) {
  struct TCase {
    const char* Name;
    TListDateTime Times;
  };
  auto at = [](int y, int mo, int d, int h, int mi, int s) {
    return EncodeDateTime(y, mo, d, h, mi, s, 0);
  };
  const TCase cases[] = {
      {"time_units",
       {at(2024, 6, 15, 12, 1, 30), at(2024, 6, 15, 12, 30, 0), at(2024, 6, 15, 12, 45, 0),
        at(2024, 6, 15, 13, 30, 0), at(2024, 6, 15, 19, 0, 0), at(2024, 6, 15, 21, 0, 0),
        at(2024, 6, 16, 6, 0, 0), at(2024, 6, 16, 12, 0, 0), at(2024, 6, 17, 0, 0, 0)}},
      // Time range 10 with octets 19-20 = 1, 44: 300 hours.
      {"time_ranges",
       {at(2024, 6, 14, 12, 0, 0), at(2024, 6, 15, 18, 0, 0), at(2024, 6, 14, 0, 0, 0)}},
      {"centuries",
       {at(1999, 12, 31, 12, 0, 0), at(2000, 1, 1, 12, 0, 0), at(2005, 3, 1, 12, 0, 0)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGRIBRig rig;
    TCube2D cube;
    ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB(c.Name), cube, 1));
    TListDateTime want = c.Times;
    std::sort(want.begin(), want.end());
    ASSERT_EQ(cube.GetTimeFieldCount(), static_cast<int32_t>(want.size()));
    for (size_t f = 0; f < want.size(); ++f) {
      EXPECT_EQ(std::llround(cube.GetTimeField(static_cast<int32_t>(f)) * 86400.0),
                std::llround(want[f] * 86400.0))
          << f;
    }
  }
}

TEST(CTGRIB, GridsAcrossZeroAndTheDateLineAndSingleRowsOrColumns) {
  struct TCase {
    const char* Name;
    float AnchorLon;
    float DimX;
    float DimY;
    int32_t Nx, Ny;
  };
  const TCase cases[] = {
      {"across_0", -600.0f, 300.0f, -300.0f, 5, 4},
      {"across_180", 10200.0f, 300.0f, -300.0f, 5, 4},
      {"single_column", 600.0f, 15.0f, -15.0f, 1, 4},
      {"single_row", 600.0f, 15.0f, 15.0f, 5, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGRIBRig rig;
    TCube2D cube;
    ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB(c.Name), cube, 1));
    EXPECT_FLOAT_EQ(cube.GetGridAnchor().Lon, c.AnchorLon);
    EXPECT_FLOAT_EQ(cube.GetGridDim().X, c.DimX);
    EXPECT_FLOAT_EQ(std::fabs(cube.GetGridDim().Y), std::fabs(c.DimY));
    EXPECT_EQ(cube.GetGridCountX(), c.Nx);
    EXPECT_EQ(cube.GetGridCountY(), c.Ny);
    const TMapArea area = cube.GetDataArea();
    EXPECT_LT(area.P1.Lon, area.P2.Lon + 1e-3f);
    EXPECT_FALSE(std::isnan(area.P2.Lon));
  }
}

TEST(CTGRIB, BitMapGivesPositionsOfPresentPointsOnly) {
  TGRIBRig rig;
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("bitmap"), cube, 1));
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegularMask);
  EXPECT_EQ(cube.GetPositionCount(0), 16);
  // Points 1, 6, 7 and 13 are missing: (1, 0), (1, 1), (2, 1) and (3, 2).
  EXPECT_EQ(cube.GetPositionIndices(0, 0), 0);
  EXPECT_EQ(cube.GetPositionIndices(1, 0), -1);
  EXPECT_EQ(cube.GetPositionIndices(2, 0), 1);
  EXPECT_EQ(cube.GetPositionIndices(1, 1), -1);
  EXPECT_EQ(cube.GetPositionIndices(2, 1), -1);
  EXPECT_EQ(cube.GetPositionIndices(3, 2), -1);
  EXPECT_EQ(cube.GetPositionIndices(4, 3), 15);
}

TEST(CTGRIB, NoAcceptedParameterOrNoGRIBGivesAnEmptyLoadedCube) {
  TGRIBRig rig;
  const testsupport::TTempDir dir;
  testsupport::WriteAll(dir.File("text.grb"), std::string(5000, 'x'));
  for (const auto& [file, parm] :
       {std::pair{FixtureGRIB("uv_times"), 2}, std::pair{dir.File("text.grb"), 1}}) {
    TCube2D cube;
    ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, file, cube, parm));
    EXPECT_TRUE(cube.GetIsLoaded());
    EXPECT_EQ(cube.GetParameter(), 0);
    EXPECT_EQ(cube.GetGridType(), TCube2D::kGridNone);
    EXPECT_EQ(cube.GetTimeFieldCount(), 0);
    EXPECT_EQ(cube.GetPositionCount(0), 0);
  }
}

TEST(CTGRIB, AFileThatCannotBeOpenedLeavesTheCubeAsItWas) {
  TGRIBRig rig;
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
  EXPECT_FALSE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("no_such_file"), cube, 1));
  EXPECT_EQ(rig.message.Text(), "Invalid GRIB filename");
  EXPECT_EQ(cube.GetTimeFieldCount(), 3);
  // A second file replaces the first whole.
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("current_uv"), cube, 2));
  EXPECT_EQ(cube.GetTimeFieldCount(), 2);
  EXPECT_EQ(cube.GetParameter(), 2);
}

TEST(CTGRIB, ALargeFileIsReadInFullAfterTheWarning) {
  TGRIBRig rig;
  const testsupport::TTempDir dir;
  const std::string first = testsupport::ReadAll(FixtureGRIB("wind_for_current"));
  const std::string rest = testsupport::ReadAll(FixtureGRIB("uv_times"));
  const std::string big = first + std::string(TGRIB::LargeFileBytes, '\0') + rest;
  testsupport::WriteAll(dir.File("big.grb"), big);
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, dir.File("big.grb"), cube, 1));
  EXPECT_EQ(rig.message.Text(), "Warning: Large GRIB file");
  EXPECT_EQ(cube.GetTimeFieldCount(), 4);
}

TEST(CTGRIB, RegionLookUpOverChartAndOpenWaterHeaders) {
  auto region = [](int32_t source, const char* name, TMinutes p1, TMinutes p2, uint8_t zone) {
    TRegions r;
    r.Source = source;
    r.Name = name;
    r.P1 = p1;
    r.P2 = p2;
    r.TimeZone = zone;
    return r;
  };
  // The GRIB area: 10 E 54 N to 11 E 55 N.
  const TMinutes p1{600, 3240};
  const TMinutes p2{660, 3300};
  const TRegions inside = region(1, "Inside", {610, 3250}, {650, 3290}, 1);
  const TRegions holdsP1 = region(1, "HoldsP1", {500, 3200}, {605, 3245}, 2);
  const TRegions holdsP2 = region(1, "HoldsP2", {655, 3295}, {700, 3400}, 3);
  const TRegions away = region(1, "Away", {0, 0}, {60, 60}, 4);
  const TRegions water = region(2, "Water", {620, 3260}, {640, 3280}, 7);
  const TRegions waterAway = region(2, "WaterAway", {0, 0}, {60, 60}, 8);
  struct TCase {
    const char* Name;
    TListRegions Regions;
    const char* Match;
  };
  const TCase cases[] = {
      {"centre inside", {away, inside}, "Inside"},
      {"corner P1", {holdsP1}, "HoldsP1"},
      {"corner P2", {holdsP2}, "HoldsP2"},
      {"charts before open waters", {water, inside}, "Inside"},
      {"open water", {away, waterAway, water}, "Water"},
      {"none", {away, waterAway}, ""},
      {"empty", {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto match = TGRIB::MatchRegion(c.Regions, p1, p2);
    EXPECT_EQ(match ? match->Name : "", c.Match);
  }
}

// A chart over the fixtures' area (10 E 54.25 N to 11 E 55 N) or an open-water area whose
// centre lies inside it, written into the rig's data root.
static void WriteChart(const TGRIBRig& rig, const std::string& name, uint8_t zone) {
  sourcefixtures::TChartFile chart;
  chart.P1 = {590, 3230};
  chart.P2 = {670, 3310};
  chart.TimeZone = zone;
  testsupport::WriteAll(rig.documents.Root() + "Maps/" + name + ".map",
                        sourcefixtures::ChartBytes(chart));
}

static void WriteOpenWaters(const TGRIBRig& rig, const std::string& name, int32_t zone) {
  TOpenWaters area;
  area.P1 = {620, 3260};
  area.P2 = {640, 3280};
  area.TimeZone = zone;
  testsupport::WriteAll(rig.documents.Root() + "Openwaters/" + name + ".mop",
                        sourcefixtures::OpenWatersBytes(area));
}

TEST(CTGRIB, PreviewWritesRegionAreaTimesAndKeepsNoData) {
  TGRIBRig rig;
  WriteOpenWaters(rig, "Baltic", 1);
  rig.grib.PreviewGRIBFile(&rig.ui, FixtureGRIB("uv_times"), 1);
  EXPECT_EQ(rig.grid.Cells(1, 0), "Baltic");
  EXPECT_EQ(rig.grid.Cells(1, 1), "Wind");
  EXPECT_FALSE(rig.grid.Cells(1, 2).empty());
  EXPECT_EQ(rig.grid.Cells(1, 4), "27780 m");
  EXPECT_EQ(rig.grid.Cells(1, 5), "27780 m");
  EXPECT_EQ(rig.grid.Cells(1, 6), "15.06.2024 12:00");
  EXPECT_EQ(rig.grid.Cells(1, 7), "15.06.2024 18:00");
  EXPECT_EQ(rig.grid.Cells(1, 8), "15.06.2024 14:00");  // the area's zone 1 in summer time
  EXPECT_EQ(rig.grid.Cells(1, 10), "180 min");
  EXPECT_EQ(rig.grid.Cells(1, 11), "Preview");
  EXPECT_EQ(rig.grib.TimeZone, 1);
  EXPECT_TRUE(rig.grib.GridPositions.empty());
  // The next file looks its region up anew: no zone survives.
  DeleteFile(rig.documents.Root() + "Openwaters/Baltic.mop");
  rig.grib.PreviewGRIBFile(&rig.ui, FixtureGRIB("uv_times"), 1);
  EXPECT_EQ(rig.grid.Cells(1, 0), "not available");
  EXPECT_EQ(rig.grib.TimeZone, 0);
}

// A file of no region has no zone to give its times in: it shows them in GMT only, not in a
// local time that would be any zone's guess.
TEST(CTGRIB, APreviewOfNoRegionShowsNoLocalTime) {
  TGRIBRig rig;
  rig.grib.PreviewGRIBFile(&rig.ui, FixtureGRIB("uv_times"), 1);
  EXPECT_EQ(rig.grid.Cells(1, 0), "not available");
  EXPECT_EQ(rig.grid.Cells(1, 6), "15.06.2024 12:00");
  EXPECT_EQ(rig.grid.Cells(1, 7), "15.06.2024 18:00");
  EXPECT_EQ(rig.grid.Cells(1, 8), "");
  EXPECT_EQ(rig.grid.Cells(1, 9), "");
}

// A preview that finds no field says why in the message line and shows no time (a time of 0
// read 30.12.1899); a file cut inside a message says that it is cut, and where, and offers no
// time either: Apply refuses it. The message count and the cut message's offset and length are
// grib_ls's.
TEST(CTGRIB, APreviewWithoutAFieldOrOfACutFileSaysWhy) {
  const std::string fixture = FixtureGRIB("uv_times");
  const auto count = testsupport::RunTool("grib_ls -p count " + fixture);
  ASSERT_TRUE(count.has_value());
  ASSERT_NE(count->find("12 of 12 messages"), std::string::npos) << *count;
  const auto eighth = testsupport::RunTool("grib_ls -p offset,totalLength -w count=8 " + fixture);
  ASSERT_TRUE(eighth.has_value());
  std::istringstream columns(eighth->substr(eighth->find("totalLength") + 11));
  int64_t offset = 0, length = 0;
  columns >> offset >> length;
  ASSERT_EQ(offset, 986) << *eighth;
  const testsupport::TTempDir dir;
  testsupport::WriteAll(dir.File("text.grb"), "this is no grib\njust text\n");
  const std::string cutAt = std::to_string(offset + 14);
  testsupport::WriteAll(dir.File("cut.grb"),
                        testsupport::ReadAll(fixture).substr(0, static_cast<size_t>(offset + 14)));
  struct TCase {
    std::string File;
    int32_t Parm;
    std::string Message;
    bool Times;
  };
  const TCase cases[] = {
      {dir.File("text.grb"), 1, "text.grb holds no GRIB message", false},
      {fixture, 2, "uv_times.grb: none of its 12 GRIB messages holds current", false},
      {dir.File("cut.grb"), 1,
       "GRIB message 8: the file is cut: it ends at byte " + cutAt + ", inside this message of " +
           std::to_string(length) + " bytes from byte " + std::to_string(offset) +
           "; reading stopped",
       false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    TGRIBRig rig;
    rig.grib.PreviewGRIBFile(&rig.ui, c.File, c.Parm);
    EXPECT_EQ(rig.message.Text().substr(0, c.Message.size()), c.Message);
    EXPECT_EQ(rig.grid.Cells(1, 6).empty(), !c.Times) << rig.grid.Cells(1, 6);
    EXPECT_EQ(rig.grid.Cells(1, 11), "Preview");
  }
}

// The message line after a read gives the report's line that tells most (a refusal, else where
// the read stopped) and what the other lines tell, counted by kind; after a preview the same,
// with the note that the file cannot be applied, and no time offered. Offsets, lengths,
// parameters and valid times are grib_ls's: uv_times holds u and v of 18:00, then of 12:00 (u
// twice, the second on a level left out), then of 15:00 (messages 9 and 10, bytes 1124 and 1262
// on, 138 bytes each); grid_differs u and v of 12:00, then of 13:00 on another grid (bytes 414
// to 551 the last); time_range_stop 12:00 whole and u of 15:00, then a message of time range 4.
// A field left without its v (uv_times up to message 10) is named by its time in GMT, as the
// file gives it.
TEST(CTGRIB, TheReportSaysWhatMoreItHoldsAndThePreviewThatApplyRefusesTheFile) {
  struct TCase {
    const char* Fixture;
    size_t CutAt;  // bytes kept, 0 for the whole file
    bool Starved;  // no memory for the fields
    std::string Report;
  };
  const TCase cases[] = {
      {"uv_times", 1000, false,
       "GRIB message 8: the file is cut: it ends at byte 1000, inside this message of 138 bytes "
       "from byte 986; reading stopped"},
      {"uv_times", 1300, false,
       "GRIB message 10: the file is cut: it ends at byte 1300, inside this message of 138 bytes "
       "from byte 1262; reading stopped (and 1 field dropped)"},
      {"uv_times", 1262, false,
       "GRIB field of 15.06.2024 15:00:00 GMT dropped: its v component is missing"},
      {"grid_differs", 0, false,
       "GRIB message 3 skipped: its grid differs from the grid of the first message (and 1 more "
       "message skipped)"},
      {"grid_differs", 450, false,
       "GRIB message 4: the file is cut: it ends at byte 450, inside this message of 138 bytes "
       "from byte 414; reading stopped (and 1 message skipped)"},
      {"time_range_stop", 0, false,
       "GRIB message 4: time range indicator 4 is not supported; reading stopped (and 1 field "
       "dropped)"},
      {"uv_times", 1300, true,
       "GRIB file refused: its fields would take 1 MB of memory, more than the memory budget of "
       "0 MB (and 1 message that stopped the read, 1 field dropped)"}};
  const testsupport::TTempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Fixture) + " cut at " + std::to_string(c.CutAt));
    const std::string whole = testsupport::ReadAll(FixtureGRIB(c.Fixture));
    testsupport::WriteAll(dir.File("file.grb"), c.CutAt == 0 ? whole : whole.substr(0, c.CutAt));
    TGRIBRig reading;
    if (c.Starved) reading.grib.MemoryBudgetBytes = 0;
    TCube2D cube;
    reading.grib.ReadGRIBFile(&reading.ui, dir.File("file.grb"), cube, 1);
    EXPECT_EQ(reading.message.Text(), c.Report);
    TGRIBRig previewing;
    if (c.Starved) previewing.grib.MemoryBudgetBytes = 0;
    previewing.grib.PreviewGRIBFile(&previewing.ui, dir.File("file.grb"), 1);
    EXPECT_EQ(previewing.message.Text(), c.Report + " - the file cannot be applied");
    for (int32_t row = 6; row <= 10; ++row) {
      EXPECT_EQ(previewing.grid.Cells(1, row), "") << "row " << row;
    }
    EXPECT_EQ(previewing.grid.Cells(1, 11), "Preview");
  }
}

TEST(CTGRIB, TheReadCubeCarriesTheRegionOfTheChartFirstAndItsZone) {
  TGRIBRig rig;
  WriteOpenWaters(rig, "Baltic", 5);
  WriteChart(rig, "Havnholm", 3);
  TCube2D cube;
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
  EXPECT_EQ(cube.GetRegion(), "Havnholm.map");
  EXPECT_EQ(cube.GetTimeZone(), 3);
  DeleteFile(rig.documents.Root() + "Maps/Havnholm.map");
  ASSERT_TRUE(rig.grib.ReadGRIBFile(&rig.ui, FixtureGRIB("uv_times"), cube, 1));
  EXPECT_EQ(cube.GetRegion(), "Baltic.map");
  EXPECT_EQ(cube.GetTimeZone(), 5);
}
