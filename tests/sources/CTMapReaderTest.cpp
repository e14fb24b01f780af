/*
 * Checks that a chart file or an open-water file is decoded exactly, or refused as a whole with
 * the earlier state kept. The fixture writes sample files into a temporary documents folder, and
 * one reader then loads them by name into one shared target, so a test can load several files in a
 * row and see what the previous one left behind. Expected values come from the same in-memory
 * charts that the fixture writer turns into bytes, adjusted by small helpers for what the reader
 * adds while loading. Damage is made by cutting those bytes or overwriting them at known offsets.
 * Tests of the format alone decode from a memory stream, and a separate Python writer confirms the
 * layout itself.
 */
#include "sources/CTMapReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/UITypes.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTSourceFixtures.h"
#include "tests/support/TestSupport.h"

using namespace sourcefixtures;

namespace {

// The chart object's lists and the state a chart load fills.
struct TChartTarget {
  TListTiles Tiles;
  TListTextItem Towns;
  TListTextItem POIs;
  // A flat list of groups: an entry {-1, n} opens a group and the n entries after it are its
  // points, so {-1, 2}, {7, 8}, {9, 10} is one group of two.
  TListMinutes Restricted;
  // This list and the two below get one entry per movable mark when a chart loads, so their sizes
  // must agree with CountMovableMarks.
  TListPointF PosAsPix;
  TListPointF TempPosAsPix;
  TListPointF StartPosAsPix;
  int32_t CountMovableMarks = 0;
  TInterfaceMap Map{0};
  TInterfaceTime Time;
};

// A data root in a temporary documents folder, holding the fixture set.
class CTMapReader : public testing::Test {
 protected:
  datatest::TTestDocuments Documents;
  TToolFactory Factory{nullptr, nullptr};
  // Built from Factory, so it has to be declared after it: members are initialised in the order of
  // declaration.
  TMapReader Reader{Factory};
  TChartTarget Target;

  void SetUp() override {
    WriteSourceFixtures(Documents.Root());
    // Noon GMT on a winter day, so a chart's local time shows its plain zone offset with no summer
    // time: 13:00 in zone 1 and 12:00 in zone 0.
    Target.Time.DateTimeGMT = EncodeDateTime(2021, 1, 15, 12, 0, 0, 0);
  }

  // Loads into the shared Target without resetting it, so what an earlier load left stays visible
  // to the test. The name is set even when the load is then refused. False means that nothing was
  // loaded; a damaged file throws EFileDamaged instead.
  bool Load(const std::string& mapFileName) {
    Target.Map.MapFileName = mapFileName;
    return Reader.LoadMapFromFile(Target.Tiles, Target.Towns, Target.POIs, Target.Restricted,
                                  Target.PosAsPix, Target.TempPosAsPix, Target.StartPosAsPix,
                                  Target.CountMovableMarks, Target.Map, Target.Time);
  }
};

// A chart written without the 20 m layer cannot give those lines back, so they are removed from
// the expectation even if the in-memory chart has some.
TListTiles ExpectedTiles(const TChartFile& chart) {
  TListTiles tiles = chart.Tiles;
  if (!chart.Has20mLayer) {
    for (TTiles& tile : tiles) tile.Lines20m.clear();
  }
  return tiles;
}

// Works on a copy of the labels. The bullet and colour are set by the reader according to the list
// a label belongs to (34 and black for towns, -1 and red for POIs), so they are overwritten here
// rather than taken from the chart.
TListTextItem ExpectedLabels(TListTextItem labels, int32_t bullit, TAlphaColor color) {
  for (TTextItem& label : labels) {
    label.Bullit = bullit;
    label.Color = color;
  }
  return labels;
}

bool IsMovable(int32_t kind) {
  for (int32_t movable : kMovableMarkKinds) {
    if (kind == movable) return true;
  }
  return false;
}

// A mark's kind is its Bullit. Movable kinds are white and hidden when they are not to be drawn;
// other kinds are black and stay visible under either setting.
TListTextItem ExpectedMarks(TListTextItem marks, bool drawMovableMarks) {
  for (TTextItem& mark : marks) {
    mark.Color = IsMovable(mark.Bullit) ? TAlphaColors::White : TAlphaColors::Black;
    mark.Hide = IsMovable(mark.Bullit) && !drawMovableMarks;
  }
  return marks;
}

TMapContents Decode(const std::string& bytes, bool drawMovableMarks = true) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, and decoding starts from the current position, so
  // without the rewind the decoder would find no bytes.
  stream.SetPosition(0);
  return TMapReader::DecodeMap(stream, "Test.map", drawMovableMarks);
}

TEST_F(CTMapReader, HavnholmDecodesExactly) {
  ASSERT_TRUE(Load("Havnholm.map"));
  const TChartFile chart = HavnholmChart();
  // Corners are in minutes of arc, longitude first: {600, 3300} is 10 degrees east, 55 degrees
  // north. P1 is the south-west corner and P2 the north-east one.
  EXPECT_EQ(Target.Map.MapArea.P1, (TMinutes{600.0f, 3300.0f}));
  EXPECT_EQ(Target.Map.MapArea.P2, (TMinutes{640.0f, 3320.0f}));
  EXPECT_EQ(Target.Time.TimeZone, 1);
  EXPECT_EQ(Target.Time.DateTimeLOC, EncodeDateTime(2021, 1, 15, 13, 0, 0, 0));  // CET in winter
  EXPECT_FLOAT_EQ(Target.Map.MapDeviation, 2.25f);
  EXPECT_EQ(Target.Map.MapZoomSpeed, 3);
  EXPECT_EQ(Target.Map.MapScaleModel, 1.0f);
  EXPECT_EQ(Target.Tiles, ExpectedTiles(chart));
  EXPECT_EQ(Target.Tiles[0].Heights[1].size(), 0u);  // the empty polygon stays
  EXPECT_EQ(Target.Towns, ExpectedLabels(chart.Towns, 34, TAlphaColors::Black));
  EXPECT_EQ(Target.Towns[2].Name, "Østerby");
  EXPECT_EQ(Target.POIs, ExpectedLabels(chart.POIs, -1, TAlphaColors::Red));
  EXPECT_EQ(Target.Map.MapListBuoys, ExpectedMarks(chart.Marks, true));
  ASSERT_EQ(Target.Map.MapListBuoysNames.Count(), 30);
  // The names follow the order of the marks, so index 29 belongs to the last of the 30.
  EXPECT_EQ(Target.Map.MapListBuoysNames[29], "Mark 33");
  EXPECT_EQ(Target.CountMovableMarks, 9);
  EXPECT_EQ(Target.Map.MapCountMarks, 9);
  EXPECT_EQ(Target.PosAsPix.size(), 9u);
  EXPECT_EQ(Target.TempPosAsPix.size(), 9u);
  EXPECT_EQ(Target.StartPosAsPix.size(), 9u);
  // The two groups are told apart by their leading entries: {-1, 3} announces the next three
  // points and {-1, 2} the two after them.
  const TListMinutes restricted = {{-1, 3}, {625, 3305}, {630, 3305}, {630, 3310},
                                   {-1, 2}, {635, 3315}, {638, 3318}};
  EXPECT_EQ(Target.Restricted, restricted);
}

TEST_F(CTMapReader, MovableMarksAreWhiteCountedAndHiddenWhenNotDrawn) {
  // Has to be set before the load, because the Hide flag of each mark is worked out while the
  // chart is loaded.
  Target.Map.MapDrawMovableMarks = false;
  ASSERT_TRUE(Load("Havnholm.map"));
  EXPECT_EQ(Target.Map.MapListBuoys, ExpectedMarks(HavnholmChart().Marks, false));
  // Returns a copy of the first mark of the given kind. The result of the search is used without a
  // check, so the chart must hold a mark of each kind asked for.
  const auto kind = [&](int32_t bullit) {
    return *std::find_if(Target.Map.MapListBuoys.begin(), Target.Map.MapListBuoys.end(),
                         [&](const TTextItem& mark) { return mark.Bullit == bullit; });
  };
  EXPECT_TRUE(kind(26).Hide);
  EXPECT_EQ(kind(26).Color, TAlphaColors::White);
  EXPECT_FALSE(kind(12).Hide);
  EXPECT_EQ(kind(12).Color, TAlphaColors::Black);
  // Hidden marks still count: the number is the same 9 as when they are drawn, so the lists sized
  // by it do not depend on the drawing setting.
  EXPECT_EQ(Target.CountMovableMarks, 9);
}

// Bay has fewer marks than Havnholm and neither POIs nor restricted groups, so a list that was
// appended to, or left alone because its section is empty, would show up here.
TEST_F(CTMapReader, ASecondChartLeavesNothingOfTheFirst) {
  ASSERT_TRUE(Load("Havnholm.map"));
  ASSERT_TRUE(Load("Bay.map"));
  const TChartFile bay = BayChart();
  EXPECT_EQ(Target.Tiles, ExpectedTiles(bay));  // Bay has no 20 m layer
  EXPECT_EQ(Target.Towns, ExpectedLabels(bay.Towns, 34, TAlphaColors::Black));
  EXPECT_TRUE(Target.POIs.empty());
  EXPECT_EQ(Target.Map.MapListBuoys, ExpectedMarks(bay.Marks, true));
  EXPECT_EQ(Target.Map.MapListBuoysNames.Count(), 1);
  EXPECT_TRUE(Target.Restricted.empty());
  EXPECT_EQ(Target.CountMovableMarks, 1);
  EXPECT_EQ(Target.PosAsPix.size(), 1u);
  EXPECT_FLOAT_EQ(Target.Map.MapDeviation, -3.5f);
  EXPECT_EQ(Target.Time.TimeZone, 0);
  EXPECT_EQ(Target.Time.DateTimeLOC, Target.Time.DateTimeGMT);
}

// A chart of a zone 9 hours east of the shown GMT's at the end of the years: its local time of
// 22:30 GMT on 31.12.2099 is 2100, which the program can neither show nor store. The time is held
// at the last minute of the years, its GMT with it, and the reader says why; within the years,
// the next chart shows the GMT's local time again.
TEST_F(CTMapReader, AZoneWhoseLocalTimeLeavesTheYearsHoldsTheShownTimeAtTheirEdge) {
  TChartFile east = BayChart();
  east.TimeZone = 5;
  testsupport::WriteAll(Documents.Root() + "Maps/East.map", ChartBytes(east));
  Target.Time.DateTimeGMT = EncodeDateTime(2099, 12, 31, 22, 30, 0, 0);
  ASSERT_TRUE(Load("East.map"));
  EXPECT_EQ(Target.Time.TimeZone, 5);
  // In zone 5, 22:30 GMT would be 07:30 on 01.01.2100. The local time is held at 23:59 on the last
  // day, and GMT is moved to match: 23:59 less 9 hours is 14:59.
  EXPECT_EQ(Target.Time.DateTimeLOC, EncodeDateTime(2099, 12, 31, 23, 59, 0, 0));
  EXPECT_EQ(Target.Time.DateTimeGMT, EncodeDateTime(2099, 12, 31, 14, 59, 0, 0));
  EXPECT_EQ(Reader.ShownTimeHeld, "Error: 01.01.2100 local is outside the years 1991 to 2099");
  ASSERT_TRUE(Load("Bay.map"));
  // The second load starts from the GMT that the first one moved, not from 22:30. Bay is in zone
  // 0, so its local time equals that 14:59, and the message of the earlier load is cleared.
  EXPECT_EQ(Target.Time.DateTimeLOC, EncodeDateTime(2099, 12, 31, 14, 59, 0, 0));
  EXPECT_EQ(Reader.ShownTimeHeld, "");
}

TEST_F(CTMapReader, AMissingOrUnnamedChartLoadsNothing) {
  ASSERT_TRUE(Load("Havnholm.map"));
  // The last name leads to a chart that exists, yet it is refused because it contains a folder
  // part: a chart is addressed by its bare file name. These three cases return false and do not
  // throw.
  for (const char* name : {"Nowhere.map", "", "../Maps/Havnholm.map"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Load(name));
    // The two tiles and 30 marks are those of Havnholm, loaded before the loop, so a refused name
    // must not clear the target.
    EXPECT_EQ(Target.Tiles.size(), 2u);
    EXPECT_EQ(Target.Map.MapListBuoys.size(), 30u);
  }
}

TEST_F(CTMapReader, TheSolentKeepsItsModelScale) {
  // The bytes are those of Bay, so the different model scale can come from the file name alone.
  // Loading Bay afterwards shows that the scale goes back to 1 and does not stick.
  CopyFile(Documents.Root() + "Maps/Bay.map", Documents.Root() + "Maps/TheSolent.map");
  ASSERT_TRUE(Load("TheSolent.map"));
  EXPECT_FLOAT_EQ(Target.Map.MapScaleModel, 0.848485f);
  ASSERT_TRUE(Load("Bay.map"));
  EXPECT_EQ(Target.Map.MapScaleModel, 1.0f);
}

TEST(CTMapReaderHeader, VariationIsWestNegative) {
  struct TVariationCase {
    uint8_t Degrees, Minutes, Hemisphere;
    float DeviationDeg;
  };
  // The value is degrees plus minutes / 60, negated for a capital 'W' and for none of the other
  // letters tried: 3 and 30 give 3.5, with 'W' -3.5, while 'w' and 0 stay positive. The case of 0
  // degrees 45 minutes checks that the sign also reaches a value without whole degrees.
  const TVariationCase cases[] = {{3, 30, 'W', -3.5f}, {3, 30, 'E', 3.5f},   {3, 30, 0, 3.5f},
                                  {3, 30, 'w', 3.5f},  {0, 45, 'W', -0.75f}, {12, 0, 'E', 12.0f}};
  for (const TVariationCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int{c.Degrees} << " " << int{c.Minutes} << " " << int{c.Hemisphere});
    TChartFile chart = BayChart();
    chart.VariationDegrees = c.Degrees;
    chart.VariationMinutes = c.Minutes;
    chart.Hemisphere = c.Hemisphere;
    EXPECT_FLOAT_EQ(Decode(ChartBytes(chart)).Header.Deviation, c.DeviationDeg);
  }
}

TEST(CTMapReaderGroups, RestrictedGroupsEndAtTheFirstCountNotAboveZero) {
  TChartFile chart = BayChart();
  chart.RestrictedGroups = {{{1, 2}, {3, 4}, {5, 6}}, {{7, 8}, {9, 10}}};
  const TListMinutes expected = {{-1, 3}, {1, 2}, {3, 4}, {5, 6}, {-1, 2}, {7, 8}, {9, 10}};
  EXPECT_EQ(Decode(ChartBytes(chart)).Restricted, expected);
  // A chart that ends right after its groups, without the closing 0.
  std::string bytes = ChartBytes(chart);
  // The closing 0 is a 32-bit count and the last thing in this chart, so cutting four bytes
  // removes exactly that. The end of the data then closes the groups just as the 0 does.
  bytes.resize(bytes.size() - 4);
  EXPECT_EQ(Decode(bytes).Restricted, expected);
}

// ---- Damaged files -----------------------------------------------------------------------------

// Byte offsets in Havnholm.map, counted from the layout.
constexpr size_t kWestAt = 0;  // the corners: west, south, east, north, also of a tile
constexpr size_t kEastAt = 8;
constexpr size_t kNorthAt = 12;
// The header takes 29 bytes: 16 for the corners, 8 more, and five single bytes, the first of
// which, at byte 24, is the time zone.
constexpr size_t kTileCountAt = 29;
constexpr size_t kFirstTileAt = 33;
// A tile starts with four corners and three further 32-bit values, 16 + 12 = 28 bytes, followed by
// the counts of its layers.
constexpr size_t kFirstLayerCountAt = kFirstTileAt + 28;  // the west tile's CoastLine
constexpr size_t kFirstPointCountAt = kFirstLayerCountAt + 4;

struct TDamageCase {
  const char* Label;
  std::string Bytes;
  std::string Message;  ///< after "Damaged.map is damaged: "
};

// The offset is where the count itself starts, while the bytes left are measured behind its four
// bytes. A file cut 100 bytes after the tile count therefore reports byte 29 and 100 bytes left.
std::string CountMessage(int32_t count, size_t at, size_t bytesLeft) {
  return "the count " + std::to_string(count) + " at byte " + std::to_string(at) +
         " does not fit the " + std::to_string(bytesLeft) + " bytes left";
}

// Havnholm has two tiles (at least 60 bytes each); the file ends with the east tile's 20 m
// layer, whose last polygon is a point count of 2 and its 16 bytes; the last mark's short cut
// is "M33".
std::vector<TDamageCase> DamagedHavnholms() {
  const std::string whole = ChartBytes(HavnholmChart());
  // Relies on "M33" occurring first as the short cut of the last mark; if another text in the
  // chart held it earlier, the cut would land elsewhere.
  const size_t marksEnd = whole.find("M33") + 3;
  const size_t size = whole.size();
  const size_t afterTileCount = size - kFirstTileAt;
  // Counts are checked against the smallest size of what they announce before anything is read:
  // two tiles need 120 bytes, so 100 are refused at the count and not inside a tile. Likewise the
  // last polygon of the 20 m layer starts 20 bytes before the end, and cutting 3 leaves 13 of the
  // 16 bytes its two points need. Corners are stored in thousandths of a minute, so 3290000 is
  // 3290 minutes, or 54 degrees 50 minutes. The time zone is an unsigned byte, hence 255 and not
  // -1 in the message.
  return {
      {"empty file", "", "29 bytes needed at byte 0, 0 bytes left"},
      {"cut inside the header", whole.substr(0, 20), "29 bytes needed at byte 0, 20 bytes left"},
      {"cut inside the tile count", whole.substr(0, kTileCountAt + 2),
       "4 bytes needed at byte 29, 2 bytes left"},
      {"cut inside the first tile", whole.substr(0, kFirstTileAt + 100),
       CountMessage(2, kTileCountAt, 100)},
      {"cut inside the last mark's short cut", whole.substr(0, marksEnd - 1),
       "3 bytes needed at byte " + std::to_string(marksEnd - 3) + ", 2 bytes left"},
      {"cut inside the 20 m layer", whole.substr(0, size - 3), CountMessage(2, size - 20, 13)},
      {"negative tile count", WithInt32At(whole, kTileCountAt, -1),
       CountMessage(-1, kTileCountAt, afterTileCount)},
      {"tile count beyond the file", WithInt32At(whole, kTileCountAt, 1000000),
       CountMessage(1000000, kTileCountAt, afterTileCount)},
      {"huge polygon count", WithInt32At(whole, kFirstLayerCountAt, 0x7FFFFFFF),
       CountMessage(0x7FFFFFFF, kFirstLayerCountAt, size - kFirstLayerCountAt - 4)},
      {"negative point count", WithInt32At(whole, kFirstPointCountAt, -8),
       CountMessage(-8, kFirstPointCountAt, size - kFirstPointCountAt - 4)},
      {"point count one too many", WithInt32At(whole, kFirstPointCountAt, 100000),
       CountMessage(100000, kFirstPointCountAt, size - kFirstPointCountAt - 4)},
      {"time zone out of range", whole.substr(0, 24) + static_cast<char>(11) + whole.substr(25),
       "time zone 11 is not one of the 11 zones"},
      {"time zone 255", whole.substr(0, 24) + static_cast<char>(255) + whole.substr(25),
       "time zone 255 is not one of the 11 zones"},
      // Corners that span no area of the globe: no projection, no region, nothing to show.
      {"north edge below the south edge", WithInt32At(whole, kNorthAt, 3290000),
       "its north edge 054:50.000N is not north of its south edge 055:00.000N"},
      {"north edge on the south edge", WithInt32At(whole, kNorthAt, 3300000),
       "its north edge 055:00.000N is not north of its south edge 055:00.000N"},
      {"east edge on the west edge", WithInt32At(whole, kEastAt, 600000),
       "its east edge 010:00.000E is not east of its west edge 010:00.000E"},
      {"across 180 degrees", WithInt32At(WithInt32At(whole, kWestAt, 10740000), kEastAt, -10740000),
       "its east edge 179:00.000W is not east of its west edge 179:00.000E"},
      {"north edge past the pole", WithInt32At(whole, kNorthAt, 5460000),
       "its corners 010:00.000E  055:00.000N and 010:40.000E  091:00.000N are not both on the "
       "globe"},
      {"no tile", WithInt32At(whole, kTileCountAt, 0), "it holds no tile"},
      {"a tile upside down", WithInt32At(whole, kFirstTileAt + kNorthAt, 3290000),
       "tile 1: its north edge 054:50.000N is not north of its south edge 055:00.000N"},
  };
}

TEST_F(CTMapReader, DamagedChartsAreRefusedWithTheirNameAndChangeNothing) {
  ASSERT_TRUE(Load("Havnholm.map"));
  const TListTextItem towns = Target.Towns;
  const TListTextItem pois = Target.POIs;
  const TListMinutes restricted = Target.Restricted;
  const TDateTime localTime = Target.Time.DateTimeLOC;
  const TListTiles tiles = Target.Tiles;
  const TListTextItem marks = Target.Map.MapListBuoys;
  const TMapArea area = Target.Map.MapArea;
  // A value that loading these charts does not produce (they give 1), so a refused load that had
  // already set the scale would be noticed.
  Target.Map.MapScaleModel = 2.0f;
  for (const TDamageCase& c : DamagedHavnholms()) {
    SCOPED_TRACE(c.Label);
    SaveBytes(Documents.Root() + "Maps/Damaged.map", c.Bytes);
    try {
      Load("Damaged.map");
      // Reached only if no exception came. It records the failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(error.what(), "Damaged.map is damaged: " + c.Message);
    }
    // The state is compared after each case and not once at the end, since a damaged part late in
    // the file is found after much of it has been decoded. Nothing may reach the target before the
    // whole file has passed.
    EXPECT_EQ(Target.Towns, towns);
    EXPECT_EQ(Target.POIs, pois);
    EXPECT_EQ(Target.Restricted, restricted);
    EXPECT_EQ(Target.PosAsPix.size(), 9u);
    EXPECT_EQ(Target.Time.DateTimeLOC, localTime);
    EXPECT_FLOAT_EQ(Target.Map.MapDeviation, 2.25f);
    EXPECT_EQ(Target.Map.MapListBuoysNames.Count(), 30);
    EXPECT_EQ(Target.Tiles, tiles);
    EXPECT_EQ(Target.Map.MapListBuoys, marks);
    EXPECT_EQ(Target.Map.MapArea, area);
    EXPECT_EQ(Target.Map.MapScaleModel, 2.0f);
    EXPECT_EQ(Target.Time.TimeZone, 1);
    EXPECT_EQ(Target.CountMovableMarks, 9);
  }
}

TEST(CTMapReaderEnd, AChartMayEndBeforeASection) {
  TChartFile chart = BayChart();
  chart.Towns.clear();
  chart.Marks.clear();
  std::string bytes = ChartBytes(chart);
  // With no towns, POIs, marks or restricted groups, the tail is four 32-bit zeros, 16 bytes.
  // Cutting them ends the file right behind its tile, on a section border, which counts as a
  // shorter chart and not as damage.
  const size_t towns = bytes.size() - 4 * 4;  // town, POI and mark counts, the closing 0
  const TMapContents map = Decode(bytes.substr(0, towns));
  EXPECT_EQ(map.Tiles.size(), 1u);
  EXPECT_TRUE(map.Towns.empty() && map.POIs.empty() && map.Marks.empty());
}

// ---- Open-water areas --------------------------------------------------------------------------

TEST_F(CTMapReader, OpenWatersRoundTripAndMatchTheLayout) {
  TOpenWaters area = KattegatArea();
  area.FileName = "Skagerrak.xyz";  // the extension is replaced by ".mop"
  area.Deviation = -1.0625f;  // exact in binary
  Reader.SaveOpenWaters(area);
  const std::string saved = testsupport::ReadAll(Documents.Root() + "Openwaters/Skagerrak.mop");
  // Only the deviation differs from what was passed in: it is stored as a whole number of
  // thousandths of a degree, so -1.0625 cannot be kept exactly.
  TOpenWaters expected = area;
  expected.Deviation = -1.062f;  // -1062.5 rounds to the even -1062
  EXPECT_EQ(saved, OpenWatersBytes(expected));

  TOpenWaters loaded;
  // Given without an extension on purpose: loading has to complete the name to the same ".mop"
  // file that saving made from "Skagerrak.xyz".
  loaded.FileName = "Skagerrak";
  Reader.LoadOpenWaters(loaded);
  EXPECT_TRUE(loaded.Loaded);
  EXPECT_EQ(loaded.P1, area.P1);
  EXPECT_EQ(loaded.P2, area.P2);
  EXPECT_EQ(loaded.TimeZone, 1);
  EXPECT_EQ(loaded.TideTable, "Havnholm_2021.tid");
  EXPECT_NEAR(loaded.Deviation, area.Deviation, 0.0005);  // degrees: three decimals kept
}

TEST_F(CTMapReader, MissingOrUnnamedOpenWatersLoadNothing) {
  TOpenWaters area;
  area.TideTable = "kept";
  area.Loaded = true;
  // Loading returns nothing, so Loaded is the only sign of the outcome. It must be cleared even if
  // it was true before, while the other fields keep their values.
  for (const char* name : {"", "Nowhere.mop", "../Openwaters/Kattegat.mop"}) {
    SCOPED_TRACE(name);
    area.FileName = name;
    Reader.LoadOpenWaters(area);
    EXPECT_FALSE(area.Loaded);
    EXPECT_EQ(area.TideTable, "kept");
  }
  area.FileName = "";
  Reader.SaveOpenWaters(area);
  EXPECT_EQ(GetFiles(Documents.Root() + "Openwaters").size(), 1u);  // Kattegat only
  // Saving is stricter than loading: an empty name is passed over silently, but a name with a
  // folder part throws, so that nothing is written outside the folder.
  area.FileName = "../Escape.mop";
  EXPECT_THROW(Reader.SaveOpenWaters(area), EArgumentException);
}

// A damaged area is refused as a whole: what was loaded before stays, and the time zone (stored
// as 32 bits) is checked before it is narrowed to the byte the regions and the clock keep.
TEST_F(CTMapReader, DamagedOpenWatersAreRefusedAndChangeNothing) {
  const std::string whole = OpenWatersBytes(KattegatArea());
  // The zone starts after 24 bytes and takes four; the tide table's name follows, so the cut at
  // zoneAt + 4 + 5 falls inside that text.
  const size_t zoneAt = 3 * 8;
  // Encodes the zone at its full 32 bits. This matters for 256, which would become the valid zone
  // 0 if it were narrowed to a byte before the check.
  const auto withZone = [&](int32_t zone) {
    TOpenWaters area = KattegatArea();
    area.TimeZone = zone;
    return OpenWatersBytes(area);
  };
  const auto withCorners = [&](TMinutes p1, TMinutes p2) {
    TOpenWaters area = KattegatArea();
    area.P1 = p1;
    area.P2 = p2;
    return OpenWatersBytes(area);
  };
  struct TDamage {
    const char* Why;
    std::string Bytes;
    const char* Message;
  };
  // North against south is tested before east against west, which is why two equal corners are
  // reported by their north edge. The cut files give just the start of the message, as its
  // remainder is not pinned here.
  const TDamage cases[] = {
      {"zone 11", withZone(11), "Damaged.mop is damaged: time zone 11 is not one of the 11 zones"},
      {"zone 256", withZone(256),
       "Damaged.mop is damaged: time zone 256 is not one of the 11 zones"},
      {"zone -1", withZone(-1), "Damaged.mop is damaged: time zone -1 is not one of the 11 zones"},
      {"cut in the corners", whole.substr(0, 10), "Damaged.mop is damaged"},
      {"cut in the zone", whole.substr(0, zoneAt + 2), "Damaged.mop is damaged"},
      {"cut in the tide table", whole.substr(0, zoneAt + 4 + 5), "Damaged.mop is damaged"},
      {"cut in the deviation", whole.substr(0, whole.size() - 1), "Damaged.mop is damaged"},
      // Corners that span no area: every tile of it would be empty or upside down, and the
      // in-water test would call all of it land without a word.
      {"north below south", withCorners({660, 3420}, {720, 3360}),
       "Damaged.mop is damaged: its north edge 056:00.000N is not north of its south edge "
       "057:00.000N"},
      {"both corners at one place", withCorners({660, 3360}, {660, 3360}),
       "Damaged.mop is damaged: its north edge 056:00.000N is not north of its south edge "
       "056:00.000N"},
      {"east on west", withCorners({660, 3360}, {660, 3420}),
       "Damaged.mop is damaged: its east edge 011:00.000E is not east of its west edge "
       "011:00.000E"},
      {"across 180 degrees", withCorners({10790, 3360}, {-10790, 3420}),
       "Damaged.mop is damaged: its east edge 179:50.000W is not east of its west edge "
       "179:50.000E"},
      {"past the date line", withCorners({10790, 3360}, {10810, 3420}),
       "Damaged.mop is damaged: its corners 179:50.000E  056:00.000N and 180:10.000E  "
       "057:00.000N are not both on the globe"},
  };
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::WriteAll(Documents.Root() + "Openwaters/Damaged.mop", c.Bytes);
    TMemoryStream stream;
    stream.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
    stream.SetPosition(0);
    try {
      // Each case goes three ways: decoding directly throws with the reason, loading through the
      // reader reports it by Loaded alone, and listing the regions leaves the file out without
      // stopping at it.
      TMapReader::DecodeOpenWaters(stream, "Damaged.mop");
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(c.Message));
    }
    TOpenWaters loaded = KattegatArea();
    loaded.Loaded = true;
    loaded.FileName = "Damaged.mop";
    Reader.LoadOpenWaters(loaded);
    TOpenWaters unchanged = KattegatArea();
    unchanged.FileName = "Damaged.mop";
    EXPECT_FALSE(loaded.Loaded);
    EXPECT_EQ(loaded, unchanged);
    // Listing open waters appends to what is there, so the list has to be emptied for each case to
    // be left with Kattegat alone.
    Target.Map.MapListRegions.clear();
    Reader.LoadOpenWatersRegions(Target.Map);
    ASSERT_EQ(Target.Map.MapListRegions.size(), 1u);
    EXPECT_EQ(Target.Map.MapListRegions[0].Name, "Kattegat");
  }
  // The undamaged bytes under the same name load, which shows that the refusals above came from
  // the content and not from the name.
  testsupport::WriteAll(Documents.Root() + "Openwaters/Damaged.mop", whole);
  TOpenWaters loaded;
  loaded.FileName = "Damaged.mop";
  Reader.LoadOpenWaters(loaded);
  EXPECT_TRUE(loaded.Loaded);
  EXPECT_EQ(loaded.TimeZone, 1);
}

// ---- Regions -----------------------------------------------------------------------------------

TEST_F(CTMapReader, RegionsListChartsByNameThenOpenWaters) {
  Reader.LoadMapRegions(Target.Map);
  // Has to follow the chart listing: it adds its entries behind the charts, and the position
  // look-up below depends on that order.
  Reader.LoadOpenWatersRegions(Target.Map);
  const TListRegions& regions = Target.Map.MapListRegions;
  ASSERT_EQ(regions.size(), 3u);
  const TRegions expected[] = {
      {0, 1, "Bay", {630, 3300}, {660, 3315}, 0, -3.5f},
      {0, 1, "Havnholm", {600, 3300}, {640, 3320}, 1, 2.25f},
      {0, 2, "Kattegat", {660, 3360}, {720, 3420}, 1, 3.125f},
  };
  for (size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(regions[i], expected[i]);
  }
  // The first region that holds a position both charts cover is the one listed first.
  const TMinutes both{635.0f, 3305.0f};
  // Takes the first match with the edges included. Longitude 635 lies in Bay (630 to 660) and in
  // Havnholm (600 to 640), and latitude 3305 in both, so the order of the list decides.
  const auto first = std::find_if(regions.begin(), regions.end(), [&](const TRegions& r) {
    return both.Lon >= r.P1.Lon && both.Lon <= r.P2.Lon && both.Lat >= r.P1.Lat &&
           both.Lat <= r.P2.Lat;
  });
  EXPECT_EQ(first->Name, "Bay");
}

// Neither a chart whose time zone is out of range nor one cut inside its header (whose missing
// fields would read as zero corners in zone 0) can be loaded: neither is a region.
TEST_F(CTMapReader, RegionsLeaveOutChartsWithAnImpossibleTimeZone) {
  std::string bytes = ChartBytes(BayChart());
  // Byte 24 is the time zone; the 11 zones are numbered 0 to 10, so 40 is out of range.
  bytes[24] = 40;
  SaveBytes(Documents.Root() + "Maps/Broken.map", bytes);
  // One byte short of the 29-byte header. What is cut off is the last single byte, so corners and
  // zone are still complete, and the file must be left out nevertheless.
  SaveBytes(Documents.Root() + "Maps/Cut.map", ChartBytes(BayChart()).substr(0, 28));
  SaveBytes(Documents.Root() + "Maps/Empty.map", "");
  Reader.LoadMapRegions(Target.Map);
  ASSERT_EQ(Target.Map.MapListRegions.size(), 2u);
  EXPECT_EQ(Target.Map.MapListRegions[1].Name, "Havnholm");
}

// A chart whose corners span no area of the globe cannot be loaded: it is no region either (a
// region upside down holds no position, and the look-up passed over it without a word).
TEST_F(CTMapReader, RegionsLeaveOutChartsWhoseCornersSpanNoArea) {
  const std::string bay = ChartBytes(BayChart());
  // Byte 12 is the north edge: 3290 minutes, 10 below Bay's south edge of 3300. The next file runs
  // from 179 degrees east to 179 degrees west, which puts its east edge west of its west edge.
  SaveBytes(Documents.Root() + "Maps/Upside.map", WithInt32At(bay, 12, 3290000));
  SaveBytes(Documents.Root() + "Maps/Dateline.map",
            WithInt32At(WithInt32At(bay, 0, 10740000), 8, -10740000));
  Reader.LoadMapRegions(Target.Map);
  ASSERT_EQ(Target.Map.MapListRegions.size(), 2u);
  EXPECT_EQ(Target.Map.MapListRegions[0].Name, "Bay");
  EXPECT_EQ(Target.Map.MapListRegions[1].Name, "Havnholm");
}

// ---- An independent writer -----------------------------------------------------------------

// A small chart laid out by python's struct module from the file layout, byte for byte.
constexpr const char* kPythonChart = R"(
import struct, sys
def fx(v): return struct.pack('<i', round(v * 1000))
def mi(lon, lat): return fx(lon) + fx(lat)
def s(t): b = t.encode('cp1252'); return bytes([len(b)]) + b
def layer(polys):
    out = struct.pack('<i', len(polys))
    for p in polys:
        out += struct.pack('<i', len(p)) + b''.join(mi(x, y) for x, y in p)
    return out
d = mi(630, 3300) + mi(660, 3315) + struct.pack('<ii', 0, 0) + bytes([0, 3, 30, ord('W'), 2])
d += struct.pack('<i', 1) + mi(630, 3300) + mi(660, 3315) + struct.pack('<iii', 1, 1, 0)
d += layer([]) * 2 + layer([[(630, 3300), (660, 3300), (660, 3315), (630, 3315)]]) + layer([]) * 5
d += struct.pack('<i', 1) + mi(640, 3301) + s('Bayport') + bytes([0])
d += struct.pack('<i', 0)
d += struct.pack('<i', 1) + mi(645, 3307.5) + s('Pin') + bytes([1, 26]) + s('P')
d += struct.pack('<i', 0)
open(sys.argv[1], 'wb').write(d)
)";

TEST(CTMapReaderPython, AChartWrittenByPythonDecodesAndMatchesTheFixtureWriter) {
  testsupport::TTempDir dir;
  testsupport::WriteAll(dir.File("make.py"), kPythonChart);
  // Needs python3 on the machine that runs the tests; without it the test stops here, before a
  // missing file is read.
  ASSERT_TRUE(
      testsupport::RunTool("python3 '" + dir.File("make.py") + "' '" + dir.File("Bay.map") + "'"));
  const std::string bytes = testsupport::ReadAll(dir.File("Bay.map"));
  // The other tests use the fixture writer for input and expectation alike, so a wrong idea of the
  // layout shared by writer and reader would pass there. Equal bytes from a second writer rule
  // that out for this chart.
  EXPECT_EQ(bytes, ChartBytes(BayChart()));
  const TMapContents map = Decode(bytes);
  EXPECT_EQ(map.Header, (TMapHeader{{630, 3300}, {660, 3315}, 0, -3.5f, 2}));
  ASSERT_EQ(map.Tiles.size(), 1u);
  // The script writes two empty layers, then the one with the polygon, then five more empty ones,
  // so the polygon turning up here also checks the order of the layers.
  EXPECT_EQ(map.Tiles[0].InWaterLines, (TListPolygon{Box(630, 3300, 660, 3315)}));
  ASSERT_EQ(map.Marks.size(), 1u);
  EXPECT_EQ(map.Marks[0].Name, "Pin");
  EXPECT_EQ(map.Marks[0].ShortCut, "P");
  // The script stores the alignment as 1 in the byte after the mark's name, followed by the kind,
  // 26. That kind is movable, hence the count of 1 below.
  EXPECT_EQ(map.Marks[0].Align, TTextAlign::Leading);
  EXPECT_EQ(map.CountMovableMarks, 1);
}

}  // namespace
