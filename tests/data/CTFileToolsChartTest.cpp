/*
 * Checks how the settings of one chart are written to its .mst text file and read back: display,
 * routing, polars, GRIB names and the course. Tables of cases give a stored and a default value
 * per field, and helpers set or compare those values on a TDataFactory. Typically a test fills one
 * factory, saves it, perhaps edits lines of the file by index, then loads a second factory and
 * compares its values, the reported problems and the file text. The chart name in
 * InterfaceMap.MapFileName has to be set before a save or load, since without a usable one nothing
 * is read or written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTSettingsTestFixtures.h"
#include "tests/support/TestSupport.h"

using settingstest::ExpectCasesCoverTable;
using settingstest::ExpectFields;
using settingstest::kCutKept;
using settingstest::kFileKept;
using settingstest::LackedNote;
using settingstest::Lines;
using settingstest::SetFields;
using settingstest::TFieldCase;
using settingstest::TSettingsHome;
using settingstest::WithoutSection;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// A std::string like the other text values of the tables, so that a row with an empty text carries
// the same type as a row with "J70" or "Bay".
const std::string kEmpty;

// A row holds the field's name, the value a test stores and the value a load gives when the line
// is absent. The two differ in each row here, so a load that leaves a field alone can't pass for
// one that set its default. The rows follow the order of the lines in "[MAP]", but there are 45
// rows for 48 lines: three lines of the section belong to no row.
const TFieldCase kMapCases[] = {
    {"MapZoom", 2.5f, 1.0f},
    {"MapCenter.Lon", 600.5f, 10801.0f},
    {"MapCenter.Lat", 3300.25f, 5401.0f},
    {"MapAreaOpenWaters.P1.Lon", 590.0f, 0.0f},
    {"MapAreaOpenWaters.P1.Lat", 3290.0f, 0.0f},
    {"MapAreaOpenWaters.P2.Lon", 610.0f, 5.0f},
    {"MapAreaOpenWaters.P2.Lat", 3310.0f, 3.0f},
    {"MapScaleCurrent", 2.5f, 1.0f},
    {"DisplayCurrentVektors", true, false},
    {"DisplayCurrentTime", true, false},
    {"DisplayCurrentDate", true, false},
    {"DisplayCurrentAll", false, true},
    {"DisplayCurrentDay", true, false},
    {"DisplayCurrentDayTime", true, false},
    {"DisplayCurrentHWTime", true, false},
    {"IndexCurrentDayTime", 4, 1},
    {"IndexCurrentHWTime", 5, 1},
    {"DisplayCurrentSpeedLimit", true, false},
    {"IndexCurrentSpeedLimit", 3, 1},
    {"MapZoomSpeedIndex", 2, 6},
    {"DisplayWindBarbs", false, true},
    {"DisplayCoachBoats", false, true},
    {"DisplayWindFrom", true, false},
    {"DisplayCurrentValue", true, false},
    {"IndexCurrentTWSFrom", 2, 0},
    {"IndexCurrentTWSTo", 9, 3},
    {"IndexCurrentTWAFrom", 10, 0},
    {"IndexCurrentTWATo", 60, 71},
    {"DisplayCurrentTWS", true, false},
    {"DisplayCurrentTWA", true, false},
    {"FilterShowTracks", true, false},
    {"FilterAllTracks", false, true},
    {"FilterTracksOfClass", true, false},
    {"FilterStartBox", true, false},
    {"FilterSyncStartBox", true, false},
    {"FilterStartBoxIndex", 6, 3},
    {"FilterClass", std::string("J70"), kEmpty},
    {"FilterCutTracksBefore", true, false},
    {"DisplayWindTo", true, false},
    {"DisplayWindAvgIndex", 4, 0},
    {"DisplayTimeFrom", EncodeTime(9, 30, 0, 0), EncodeTime(10, 0, 0, 0)},
    {"DisplayTimeTo", EncodeTime(16, 45, 15, 0), EncodeTime(18, 0, 0, 0)},
    {"FilterCutTracksAfter", true, false},
    {"FilterCutTracksBeforeTime", EncodeTime(8, 0, 0, 0), EncodeTime(9, 0, 0, 0)},
    {"FilterCutTracksAfterTime", EncodeTime(19, 0, 0, 0), EncodeTime(18, 0, 0, 0)},
};

// Floats are written as whole millionths (2.5 gives 2500000, 3300.25 gives 3300250000), switches
// as -1 for on and 0 for off, times as hh:mm:ss. The lines without a row in kMapCases are the 0
// before J70, one of the two -1 lines before 08:00:00, and the closing 0. A new field in the
// section shifts the line numbers that tests below count by hand.
const char kMapGolden[] =
    "[MAP]\n2500000\n600500000\n3300250000\n590000000\n3290000000\n610000000\n3310000000\n"
    "2500000\n-1\n-1\n-1\n0\n-1\n-1\n-1\n4\n5\n-1\n3\n2\n0\n0\n-1\n-1\n2\n9\n10\n60\n-1\n-1\n"
    "-1\n0\n-1\n-1\n-1\n6\n0\nJ70\n-1\n-1\n4\n09:30:00\n16:45:15\n-1\n-1\n08:00:00\n19:00:00\n0\n";

// The three head lines of "[ROUTING]", which stand once before the blocks of the four boats. The
// defaults here are those of a missing line; when the whole section is missing, IndexTimeStepBoats
// becomes 5 instead of 3 and IndexBoat keeps its value.
const TFieldCase kRoutingCases[] = {
    {"IndexBoat", 3, 0},
    {"TimeStepIndex", 4, 2},
    {"IndexTimeStepBoats", 7, 3},
};

// RunRouting's default depends on the boat: true for the first, false for the others.
const TFieldCase kRoutingBoatCases[] = {
    {"TrueWindSpeed", 14.5f, 12.0f},
    {"TrueWindAngle", 200.25f, 45.0f},
    {"TrueWindGrid", 9, 13},
    {"GRIBWindGrid", 8, 13},
    {"WindField.GridArea", 5, 2},
    {"WindField.CenterArea", 2, 0},
    {"WindField.DimensionArea", 6, 3},
    {"ModelCurrentGrid", 7, 4},
    {"GRIBCurrentGrid", 6, 4},
    {"SynthCurrentGrid", 5, 4},
    {"CurrentField.GridArea", 1, 4},
    {"CurrentField.CenterArea", 2, 1},
    {"CurrentField.DimensionArea", 7, 3},
    {"CurrentField.DisplayNumeric", true, false},
    {"CurrentField.DisplayMeasured", true, false},
    {"RunRouting", false, true},
    {"FormerPolarName", kEmpty, kEmpty},
    {"DrawLaylines", false, true},
    {"DrawSmallBoats", false, true},
    {"DrawFinalTack", false, true},
    {"DrawAllLegs", true, false},
    {"DrawRouting", false, true},
    {"IndexMethodBeat", 1, 0},
    {"IndexMethodRun", 1, 0},
    {"IndexMethodReach", 1, 0},
    {"SynthCurrentTimePattern", 5, 3},
    {"WindField.AdjustTime", false, true},
    {"CurrentField.AdjustTime", false, true},
};

// The head and the block of the first boat; AdjustTime false is written as the Single 1.
const char kRoutingGolden[] =
    "[ROUTING]\n3\n4\n7\n"
    "14500000\n200250000\n9\n8\n5\n2\n6\n7\n6\n5\n1\n2\n7\n-1\n-1\n0\n\n0\n0\n0\n-1\n0\n1\n1\n1\n"
    "5\n1000000\n1000000\n";

// Text fields are stored as plain lines, without quotes or padding, so an empty text is an empty
// line and still counts as one.
const TFieldCase kCourseAreaCases[] = {
    {"AName", std::string("Bay"), kEmpty},
    {"AOwnerKey", std::string("12345678901"), kEmpty},
    {"ARegion", std::string("Havn"), kEmpty},
};

// The defaults apply when "[SETTINGS]" is there but lacks the line. Without the section, some
// fields such as MapBoatSizeRouting go to their default, while others such as IndexMethodAccuracy
// and FilterTracksBowLine keep what they had.
const TFieldCase kSettingsCases[] = {
    {"MapBoatSizeRouting", 4, 2},
    {"MapBoatSizeTracks", 3, 2},
    {"IndexMethodAccuracy", 5, 0},
    {"FilterTracksCurrents", true, false},
    {"FilterTracksCurrentsIndex", 4, 2},
    {"IndexMethodWindShift", 1, 0},
    {"FilterTracksBowLineIndex", 3, 1},
    {"MapListBoundary.AName", std::string("Lines"), kEmpty},
    {"MapListBoundary.AOwnerKey", std::string("00000000007"), kEmpty},
    {"MapListBoundary.ARegion", std::string("Havn"), kEmpty},
    {"FilterTracksBowLine", true, false},
};

// The two sections are checked as one text, which also fixes that "[SETTINGS]" follows directly on
// the third line of "[COURSEAREA]".
const char kCourseAreaAndSettingsGolden[] =
    "[COURSEAREA]\nBay\n12345678901\nHavn\n"
    "[SETTINGS]\n4\n3\n5\n-1\n4\n1\n3\nLines\n00000000007\nHavn\n-1\n";

// Three lines per polar table, so four boats give 12 lines for one list. The stored values are
// those of table number 0; the other tables get varied ones from SetFields, for example "Laser1"
// and the key "000000000421" for number 1.
const TFieldCase kPolarCases[] = {
    {"IsActive", true, false},
    {"AName", std::string("Laser"), kEmpty},
    {"AOwnerKey", std::string("00000000042"), kEmpty},
};

// The order is that of the file: "[POLARSORC]" holds the first list, "[POLARSHIR]" the second and
// then the third. PolarNumber counts on it, so swapping entries would change which names the tests
// expect. The pointers refer into the factory and must not outlive it.
std::vector<TListPolars*> PolarLists(TDataFactory& factory) {
  TInterfaceRouting& routing = factory.InterfaceRouting;
  return {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS};
}

// A polar table's own number for the per-boat values: the list first, then the boat.
int32_t PolarNumber(size_t list, int32_t boat) { return static_cast<int32_t>(list) * 4 + boat; }

// Gives the factory a chart name and a value other than the default in nearly all fields of the
// tables. Per-boat and polar fields also get a number, from which SetFields varies the stored
// value, so that a mix-up between boats shows: TrueWindSpeed becomes 14.5, 18.5, 22.5 and 26.5,
// and a stored switch is flipped for odd numbers. Tests that need another chart name must set it
// after this call.
void SetStoredChartSettings(TDataFactory& factory) {
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  SetFields(MapSettingsMapFields(), kMapCases, factory, true);
  SetFields(MapSettingsRoutingFields(), kRoutingCases, factory, true);
  for (int32_t boat = 0; boat < 4; ++boat) {
    TSettingsBoat target{factory, boat, ""};
    SetFields(MapSettingsRoutingBoatFields(), kRoutingBoatCases, target, true, boat);
  }
  SetFields(MapSettingsCourseAreaFields(), kCourseAreaCases, factory, true);
  SetFields(MapSettingsSettingsFields(), kSettingsCases, factory, true);
  const auto lists = PolarLists(factory);
  for (size_t list = 0; list < lists.size(); ++list) {
    // The polar number runs on over the lists, so boat 0 of the second list has number 4 and gets
    // the name "Laser4", which tells it apart from boat 0 of the first.
    for (int32_t boat = 0; boat < 4; ++boat) {
      SetFields(MapSettingsPolarFields(), kPolarCases, lists[list]->Items(boat), true,
                PolarNumber(list, boat));
    }
  }
}

// The counterpart of SetStoredChartSettings: with stored true it expects the stored column, varied
// by the same boat and polar numbers, and with false the default column. The numbers passed here
// must match those used for setting, or correct files would fail.
void ExpectChartSettings(TDataFactory& factory, bool stored) {
  ExpectFields(MapSettingsMapFields(), kMapCases, factory, stored);
  ExpectFields(MapSettingsRoutingFields(), kRoutingCases, factory, stored);
  for (int32_t boat = 0; boat < 4; ++boat) {
    TSettingsBoat target{factory, boat, ""};
    // RunRouting is named as the exception because its default is not the same for the four boats,
    // which one table column can't express. The round-trip and empty-section tests compare it on
    // their own.
    ExpectFields(MapSettingsRoutingBoatFields(), kRoutingBoatCases, target, stored, boat,
                 "RunRouting");
  }
  ExpectFields(MapSettingsCourseAreaFields(), kCourseAreaCases, factory, stored);
  ExpectFields(MapSettingsSettingsFields(), kSettingsCases, factory, stored);
  const auto lists = PolarLists(factory);
  for (size_t list = 0; list < lists.size(); ++list) {
    for (int32_t boat = 0; boat < 4; ++boat) {
      ExpectFields(MapSettingsPolarFields(), kPolarCases, lists[list]->Items(boat), stored,
                   PolarNumber(list, boat));
    }
  }
}

// The settings file takes the chart's name with the ending .mst and lies in the Maps folder. This
// path holds for "Havnholm.map" only; a .mop chart has its file under Openwaters.
std::string MapSettingsFile(const TSettingsHome& home) { return home.Root() + "Maps/Havnholm.mst"; }

// The number of lines below each header, in file order.
std::vector<std::pair<std::string, size_t>> SectionSizes(const std::string& text) {
  // Lines before the first header belong to no section and are not counted, while blank lines
  // below a header are. They have to be: the empty polar file name in a boat's block is a blank
  // line, and without it the block would come out one short of 28.
  std::vector<std::pair<std::string, size_t>> sizes;
  for (const std::string& line : Lines(text)) {
    // The check for an empty line comes first because line[0] is only a character of the text when
    // there is one.
    if (!line.empty() && line[0] == '[') {
      sizes.emplace_back(line, 0);
      continue;
    }
    if (!sizes.empty()) ++sizes.back().second;
  }
  return sizes;
}

// A file as an older version wrote it: default settings with the polar file name polarName in
// the block of boat 1 and no polar sections, then the text polarSections.
void WriteOlderFile(TSettingsHome& home, const std::string& polarName,
                    const std::string& polarSections) {
  // Saving a fresh factory yields a complete file in the current layout, which is then cut back,
  // so the sections before the polars needn't be written out by hand.
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  home.Tools.SaveSettingsMap(factory);
  std::vector<std::string> lines = Lines(ReadAll(MapSettingsFile(home)));
  // Index of the "[ROUTING]" header in the list of lines: the "[MAP]" header at 0 and its 48 lines
  // come before it, so it is 49.
  const size_t routing = 1 + 48;
  lines[routing + 3 + 28 + 17] = polarName;
  std::string text;
  for (const std::string& line : lines) {
    // Stopping here also drops what follows: "[POLARSHIR]", "[GRIBWIND]" and "[GRIBCURRENT]". A
    // load of such a file therefore names the sections that polarSections doesn't bring back,
    // unless the file ends inside one of them.
    if (line == "[POLARSORC]") break;
    text += line + "\n";
  }
  WriteAll(MapSettingsFile(home), text + polarSections);
}

}  // namespace

// Guards the other tests: a field added to a settings table without a row here would otherwise go
// through the save and load tests unnoticed.
TEST(CTFileToolsChart, CasesCoverEveryFieldOfEveryTable) {
  ExpectCasesCoverTable(MapSettingsMapFields(), kMapCases);
  ExpectCasesCoverTable(MapSettingsRoutingFields(), kRoutingCases);
  ExpectCasesCoverTable(MapSettingsRoutingBoatFields(), kRoutingBoatCases);
  ExpectCasesCoverTable(MapSettingsCourseAreaFields(), kCourseAreaCases);
  ExpectCasesCoverTable(MapSettingsSettingsFields(), kSettingsCases);
  ExpectCasesCoverTable(MapSettingsPolarFields(), kPolarCases);
}

// Compares the file with hand-written text rather than with a second load, since a writer and a
// reader that are wrong in the same way would still agree with each other.
TEST(CTFileToolsChart, AreaSettingsAreWrittenAsLaidOut) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetStoredChartSettings(factory);
  home.Tools.SaveSettingsMap(factory);
  const std::string text = ReadAll(MapSettingsFile(home));
  // The sizes follow from the blocks: routing has 3 head lines and 4 boats of 28 lines, 3 + 112 =
  // 115; "[POLARSHIR]" has 2 lists of 4 boats with 3 lines, 24; "[GRIBCURRENT]" has 3 lines for
  // each of 4 boats, 12.
  const std::vector<std::pair<std::string, size_t>> expected = {
      {"[MAP]", 48},       {"[ROUTING]", 115},  {"[COURSEAREA]", 3}, {"[SETTINGS]", 11},
      {"[POLARSORC]", 12}, {"[POLARSHIR]", 24}, {"[GRIBWIND]", 4},   {"[GRIBCURRENT]", 12}};
  EXPECT_EQ(SectionSizes(text), expected);
  // With a start position of 0, rfind can only match at the beginning, so this is a test for a
  // prefix. The text must open with "[MAP]", the routing head and the block of the first boat.
  EXPECT_EQ(text.rfind(std::string(kMapGolden) + kRoutingGolden, 0), 0u);
  EXPECT_NE(text.find(kCourseAreaAndSettingsGolden), std::string::npos);
  EXPECT_NE(text.find("[POLARSORC]\n-1\nLaser\n00000000042\n0\nLaser1\n000000000421\n"),
            std::string::npos);
  // The second polar section begins with number 4, since the first list used up 0 to 3. An odd
  // number flips the switch, hence the 0 before "Laser5".
  EXPECT_NE(text.find("[POLARSHIR]\n-1\nLaser4\n000000000424\n0\nLaser5\n"), std::string::npos);
}

TEST(CTFileToolsChart, AreaSettingsRoundTrip) {
  TSettingsHome home;
  TDataFactory saved(0);
  SetStoredChartSettings(saved);
  home.Tools.SaveSettingsMap(saved);

  // A second factory is used, so that a value can only match if it went through the file. It needs
  // the chart name itself, because that is what selects the file.
  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  EXPECT_TRUE(home.Tools.LoadSettingsMap(loaded).IsClean());
  ExpectChartSettings(loaded, true);
  const TInterfaceRouting& routing = loaded.InterfaceRouting;
  // Stored is false, and the flip for odd boat numbers makes boats 1 and 3 run. The default would
  // be true for boat 0 alone, so the pattern also shows that the stored lines were used.
  const bool runRouting[] = {false, true, false, true};
  for (size_t boat = 0; boat < 4; ++boat) {
    SCOPED_TRACE(boat);
    EXPECT_EQ(routing.RunRouting[boat], runRouting[boat]);
    // TrueWind is not a line of the file; the load has to derive it from the stored speed and
    // angle. For boat 2 this gives 14.5 + 8 = 22.5 for Betrag and 208.25 degrees for Winkel,
    // turned into radians.
    EXPECT_NEAR(static_cast<double>(routing.TrueWind[boat].Betrag), 14.5 + 4.0 * boat, 1e-4);
    EXPECT_NEAR(static_cast<double>(routing.TrueWind[boat].Winkel),
                (200.25 + 4.0 * boat) * std::numbers::pi / 180.0, 1e-9);  // radians
  }
}

// Only a GRIB wind that is applied and is the boat's wind is named for the next start.
TEST(CTFileToolsChart, TheAppliedGRIBWindOfEachBoatIsNamedForTheNextStart) {
  TSettingsHome home;
  TDataFactory saved(0);
  saved.InterfaceMap.MapFileName = "Havnholm.map";
  TInterfaceRouting& routing = saved.InterfaceRouting;
  struct TBoatGRIB {
    const char* File;
    bool Applied, Active;
  };
  // Covers the combinations of applied and active. Boat 3 is active but has no file name, so what
  // is saved for it is the same "not available" that replaces the names of boats 1 and 2.
  const TBoatGRIB boats[] = {{"A.grb", true, true},  // the boat's wind
                             {"B.grb", true, false},  // applied, then the static wind chosen
                             {"C.grb", false, false},  // named in the dialog only
                             {"not available", false, true}};
  for (size_t b = 0; b < 4; ++b) {
    routing.GRIBWindFileName[b] = boats[b].File;
    routing.GRIBWindCube[b]->SetIsApplied(boats[b].Applied);
    routing.GRIBWindCube[b]->SetIsActive(boats[b].Active);
  }
  home.Tools.SaveSettingsMap(saved);
  EXPECT_NE(ReadAll(MapSettingsFile(home))
                .find("[GRIBWIND]\nA.grb\nnot available\nnot available\nnot available\n"),
            std::string::npos);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  // A name set before the load must be replaced by the stored "not available"; otherwise a boat
  // would keep the GRIB of an earlier chart.
  loaded.InterfaceRouting.GRIBWindFileName[3] = "D.grb";
  EXPECT_TRUE(home.Tools.LoadSettingsMap(loaded).IsClean());
  const TListBoatString expected = {"A.grb", "not available", "not available", "not available"};
  EXPECT_EQ(loaded.InterfaceRouting.GRIBWindFileName, expected);

  // A file of an older version has no such section: no boat has a GRIB wind to take up, and
  // the start names the section.
  WriteAll(MapSettingsFile(home), WithoutSection(ReadAll(MapSettingsFile(home)), "GRIBWIND"));
  // The same factory is loaded again, so boat 0 still holds "A.grb" from the first load. The
  // missing section must clear it as well as being named.
  EXPECT_EQ(home.Tools.LoadSettingsMap(loaded).Problems,
            std::vector<std::string>{LackedNote("Havnholm.mst", {"GRIBWIND"})});
  EXPECT_EQ(loaded.InterfaceRouting.GRIBWindFileName[0], "not available");
}

// Likewise the GRIB current, with the time shift and speed change each boat applies it with.
TEST(CTFileToolsChart, TheAppliedGRIBCurrentOfEachBoatIsNamedForTheNextStart) {
  TSettingsHome home;
  TDataFactory saved(0);
  saved.InterfaceMap.MapFileName = "Havnholm.map";
  TInterfaceRouting& routing = saved.InterfaceRouting;
  struct TBoatGRIB {
    const char* File;
    bool Applied, Active;
    int32_t TimeShift, SpeedChange;
  };
  // The time shifts and speed changes differ between boats and, but for boat 1, from the defaults
  // 6 and 10, so that a value taken from the wrong boat or not read at all is noticed.
  const TBoatGRIB boats[] = {{"A.grb", true, true, 8, 14},  // the boat's current
                             {"B.grb", true, false, 6, 10},  // applied, then another chosen
                             {"C.grb", false, false, 0, 20},  // named in the dialog only
                             {"not available", false, true, 12, 0}};
  for (size_t b = 0; b < 4; ++b) {
    routing.GRIBCurrentFileName[b] = boats[b].File;
    routing.GRIBCurrentCube[b]->SetIsApplied(boats[b].Applied);
    routing.GRIBCurrentCube[b]->SetIsActive(boats[b].Active);
    routing.GRIBCurrentTimeShift[b] = boats[b].TimeShift;
    routing.GRIBCurrentSpeedChange[b] = boats[b].SpeedChange;
  }
  home.Tools.SaveSettingsMap(saved);
  // Only the name depends on the GRIB being applied and active. The time shift and speed change
  // are saved for the four boats regardless, as the 6 and 10 below the "not available" of boat 1
  // show.
  EXPECT_NE(ReadAll(MapSettingsFile(home))
                .find("[GRIBCURRENT]\nA.grb\n8\n14\nnot available\n6\n10\nnot available\n0\n20\n"
                      "not available\n12\n0\n"),
            std::string::npos);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  loaded.InterfaceRouting.GRIBCurrentFileName[3] = "D.grb";
  EXPECT_TRUE(home.Tools.LoadSettingsMap(loaded).IsClean());
  // A reference, not a copy: the checks after the second load below see the values which that load
  // has set.
  const TInterfaceRouting& read = loaded.InterfaceRouting;
  EXPECT_EQ(read.GRIBCurrentFileName,
            (TListBoatString{"A.grb", "not available", "not available", "not available"}));
  EXPECT_EQ(read.GRIBCurrentTimeShift, (TListBoatInteger{8, 6, 0, 12}));
  EXPECT_EQ(read.GRIBCurrentSpeedChange, (TListBoatInteger{14, 10, 20, 0}));
  EXPECT_EQ(read.GRIBWindFileName[0], "not available");  // the wind's section is its own

  // A file of an older version has no such section: no boat has a GRIB current to take up,
  // and the time shift and speed change are the dialog's defaults. The start names the section.
  WriteAll(MapSettingsFile(home), WithoutSection(ReadAll(MapSettingsFile(home)), "GRIBCURRENT"));
  EXPECT_EQ(home.Tools.LoadSettingsMap(loaded).Problems,
            std::vector<std::string>{LackedNote("Havnholm.mst", {"GRIBCURRENT"})});
  EXPECT_EQ(read.GRIBCurrentFileName[0], "not available");
  // Before this load boat 0 held 8 and 14, so 6 and 10 are values the load has put there, not
  // leftovers.
  EXPECT_EQ(read.GRIBCurrentTimeShift[0], 6);
  EXPECT_EQ(read.GRIBCurrentSpeedChange[0], 10);
}

TEST(CTFileToolsChart, EmptySectionsGiveTheLineDefaults) {
  TSettingsHome home;
  // The polar sections are followed by "[COURSE]", so the empty sections end at another header and
  // not at the end of the file. The load doesn't report the lines they lack, only the two GRIB
  // sections that are absent altogether.
  WriteAll(MapSettingsFile(home),
           "[MAP]\n[ROUTING]\n[COURSEAREA]\n[SETTINGS]\n[POLARSORC]\n[POLARSHIR]\n"
           "[COURSE]\n1\n");
  TDataFactory factory(0);
  // The factory starts with the stored values, so each default that is found afterwards must have
  // been set by the load.
  SetStoredChartSettings(factory);
  EXPECT_EQ(home.Tools.LoadSettingsMap(factory).Problems,
            std::vector<std::string>{LackedNote("Havnholm.mst", {"GRIBWIND", "GRIBCURRENT"})});
  ExpectChartSettings(factory, false);
  // The default that depends on the boat: only the first boat runs a routing.
  const bool runRouting[] = {true, false, false, false};
  for (size_t boat = 0; boat < 4; ++boat) {
    EXPECT_EQ(factory.InterfaceRouting.RunRouting[boat], runRouting[boat]) << boat;
  }
}

// An emptied file and a section given twice are named; a missing file says nothing.
TEST(CTFileToolsChart, EmptyFileAndASectionGivenTwiceAreNamed) {
  // The same message is expected for a file of no characters and for one of blank lines only.
  // Sections are not listed one by one in that case, as the message already covers them.
  const std::string kEmptyFile =
      "Havnholm.mst is empty: every setting takes its default, and a save keeps the file as it "
      "stands until a setting is changed";
  struct TCase {
    const char* Why;
    std::optional<std::string> Text;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"missing", std::nullopt, {}},
      {"empty", "", {kEmptyFile}},
      {"blank lines", "\n\n", {kEmptyFile}},
      {"a section twice",
       "[MAP]\n1000000\n[MAP]\n2000000\n",
       {"Havnholm.mst lines 3 to 4: '[MAP]' is given a second time and is not read",
        LackedNote("Havnholm.mst", {"ROUTING", "COURSEAREA", "SETTINGS", "POLARSORC", "POLARSHIR",
                                    "GRIBWIND", "GRIBCURRENT"})}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    // Without a text no file is written, which sets the missing file apart from an empty one: the
    // first is normal for a chart not saved yet and gives no problem.
    if (c.Text) WriteAll(MapSettingsFile(home), *c.Text);
    TDataFactory factory(0);
    factory.InterfaceMap.MapFileName = "Havnholm.map";
    EXPECT_EQ(home.Tools.LoadSettingsMap(factory).Problems, c.Problems);
  }
}

TEST(CTFileToolsChart, MissingSectionsSetOrKeepTheirFields) {
  TSettingsHome home;
  WriteAll(MapSettingsFile(home), "[COURSE]\n5\n");
  TDataFactory factory(0);
  // Stored values go in first, because the test has to tell fields that a missing section resets
  // from fields that it leaves alone. On a fresh factory the two could look the same.
  SetStoredChartSettings(factory);
  EXPECT_EQ(home.Tools.LoadSettingsMap(factory).Problems,
            std::vector<std::string>{
                LackedNote("Havnholm.mst", {"MAP", "ROUTING", "COURSEAREA", "SETTINGS", "POLARSORC",
                                            "POLARSHIR", "GRIBWIND", "GRIBCURRENT"})});
  const TInterfaceMap& map = factory.InterfaceMap;
  // Without "[MAP]" the zoom, its speed index and the current scale are reset, while the map's
  // centre and the display switches keep their values. This differs from an empty "[MAP]", where
  // the centre too takes its line default of 10801.
  EXPECT_EQ(map.MapZoom, 1.0f);
  EXPECT_EQ(map.MapZoomSpeedIndex, 6);
  EXPECT_EQ(map.MapScaleCurrent, 1.0f);
  EXPECT_EQ(map.MapCenter.Lon, 600.5f);
  EXPECT_TRUE(factory.InterfaceCoachBoat.DisplayCurrentVektors);

  const TInterfaceRouting& routing = factory.InterfaceRouting;
  // The selected boat is kept, whereas the time step beside it is reset, though both are head
  // lines of the same section.
  EXPECT_EQ(factory.IndexBoat, 3);
  EXPECT_EQ(routing.TimeStepIndex, 2);
  EXPECT_EQ(routing.IndexTimeStepBoats, 5);  // not the 3 of a missing line
  for (size_t boat = 0; boat < 4; ++boat) {
    SCOPED_TRACE(boat);
    EXPECT_EQ(routing.TrueWindSpeed[boat], 12.0f);
    EXPECT_EQ(routing.TrueWindAngle[boat], 45.0f);
    EXPECT_EQ(routing.TrueWindGrid[boat], 13);
    EXPECT_EQ(routing.GRIBWindGrid[boat], 13);
    EXPECT_EQ(routing.ModelCurrentGrid[boat], 4);
    EXPECT_EQ(routing.SynthCurrentTimePattern[boat], 3);
    EXPECT_EQ(routing.RunRouting[boat], boat == 0);
    const TSimulatorField& wind = factory.InterfaceCoachBoat.ListWindField.Items(boat);
    EXPECT_TRUE(wind.AdjustTime);
    EXPECT_EQ(wind.GridArea, 2);
    const TSimulatorField& current = factory.InterfaceCoachBoat.ListCurrentField.Items(boat);
    EXPECT_TRUE(current.AdjustTime);
    EXPECT_EQ(current.CenterArea, 1);
    EXPECT_FALSE(current.DisplayNumeric);
    // The drawing switches and methods keep their values.
    EXPECT_EQ(routing.DrawLaylines[boat], boat % 2 == 1);
    // Integers are varied by 100 for each boat, so the values kept here are 1, 101, 201 and 301.
    EXPECT_EQ(routing.IndexMethodBeat[boat], 1 + 100 * static_cast<int32_t>(boat));
    // The derived wind vector must follow the reset angle: 45 degrees is pi / 4. If only
    // TrueWindAngle were reset, the vector would still hold the 200.25 degrees and more of the
    // stored wind.
    EXPECT_NEAR(static_cast<double>(routing.TrueWind[boat].Winkel), std::numbers::pi / 4, 1e-9);
  }
  EXPECT_EQ(factory.InterfaceCourse.ListCourseArea.AName, "");
  EXPECT_EQ(factory.InterfaceCourse.ListCourseArea.ARegion, "");
  // The boat sizes return to 2 and the boundary list is emptied, but the accuracy method and the
  // bow line filter below keep their stored values although they share the section.
  EXPECT_EQ(map.MapBoatSizeRouting, 2);
  EXPECT_EQ(map.MapBoatSizeTracks, 2);
  EXPECT_EQ(map.MapListBoundary.AName, "");
  EXPECT_EQ(routing.IndexMethodAccuracy, 5);
  EXPECT_TRUE(factory.InterfaceTracks.FilterTracksBowLine);
  // The polar tables are switched off and their names emptied in the three lists, so no polar of
  // an earlier chart stays active.
  for (TListPolars* list : PolarLists(factory)) {
    for (int32_t boat = 0; boat < 4; ++boat) {
      EXPECT_FALSE(list->Items(boat).IsActive);
      EXPECT_EQ(list->Items(boat).AName, "");
    }
  }
}

// A scale beyond the buttons' reach is drawn at the nearest they reach and said; its stored line
// stays as it stands through a save until the user scales the arrows.
TEST(CTFileToolsChart, CurrentScaleIsHeldBetweenHalfAndTenAndAHalf) {
  struct TCase {
    const char* Stored;
    float Loaded;
    const char* Said;
  };
  // Stored values are millionths, so 12000000 is a scale of 12 and is held at 10.5. The limits
  // themselves are valid and give no message. Text that is no number is treated differently from a
  // number out of range: it takes the default 1, not the nearest limit.
  const TCase cases[] = {
      {"12000000", 10.5f, "12.00 is no current scale (0.50 to 10.50); 10.50 is used"},
      {"200000", 0.5f, "0.20 is no current scale (0.50 to 10.50); 0.50 is used"},
      {"0", 0.5f, "0.00 is no current scale (0.50 to 10.50); 0.50 is used"},
      {"x", 1.0f, "'x' is not a valid floating point value; the line takes its default"},
      {"5000000", 5.0f, nullptr},
      {"10500000", 10.5f, nullptr},
      {"500000", 0.5f, nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored);
    TSettingsHome home;
    // The whole of [MAP] as the sample stores it, line 8 the scale.
    std::string text = std::string("[MAP]\n1000000\n0\n0\n0\n0\n0\n0\n") + c.Stored + "\n";
    for (int line = 9; line <= 41; ++line) text += "0\n";
    text += "00:00:00\n00:00:00\n-1\n0\n09:00:00\n18:00:00\n0\n";
    WriteAll(MapSettingsFile(home), text);
    TDataFactory factory(0);
    factory.InterfaceMap.MapFileName = "Havnholm.map";
    const TSettingsLoadResult loaded = home.Tools.LoadSettingsMap(factory);
    EXPECT_EQ(factory.InterfaceMap.MapScaleCurrent, c.Loaded);
    // The problem with the line is expected before the note on the absent sections, since the two
    // lists are compared in order.
    std::vector<std::string> said =
        c.Said ? std::vector<std::string>{std::string(
                                              "Havnholm.mst [MAP] line 8 (MapScaleCurrent): ") +
                                          c.Said}
               : std::vector<std::string>{};
    said.push_back(LackedNote("Havnholm.mst", {"ROUTING", "COURSEAREA", "SETTINGS", "POLARSORC",
                                               "POLARSHIR", "GRIBWIND", "GRIBCURRENT"}));
    EXPECT_EQ(loaded.Problems, said);
    home.Tools.SaveSettingsMap(factory);
    // The whole text is looked for, including the scale as it was stored. A save that wrote the
    // value in use would turn 12000000 into 10500000 here.
    EXPECT_NE(ReadAll(MapSettingsFile(home)).find(text), std::string::npos);
    factory.InterfaceMap.MapScaleCurrent = 1.25f;
    home.Tools.SaveSettingsMap(factory);
    EXPECT_NE(ReadAll(MapSettingsFile(home)).find("\n0\n1250000\n"), std::string::npos);
  }
}

// A wind below the routing's minimum (0: none set) gives way to the set-up of a boat without one;
// one past what the static wind takes is sailed at its highest, said, and its line stays as
// stored until the user sets the wind.
TEST(CTFileToolsChart, TrueWindOutsideTheStaticWindsRangeIsReplaced) {
  struct TCase {
    const char* Speed;
    float LoadedSpeed, LoadedAngle;
    int32_t LoadedGrid;
    const char* Said;
  };
  // The minimum of 6 and the maximum of 30 are themselves accepted. Below the minimum the speed,
  // angle and grid are replaced together, so the stored 90 degrees and grid 7 give way to 45 and
  // 13. Above the maximum only the speed is held at 30. The last speed is 999999.999999 in
  // millionths, which the message's two decimals round to 1000000.00.
  const TCase cases[] = {
      {"5000000", 12.0f, 45.0f, 13, ""},
      {"6000000", 6.0f, 90.0f, 7, ""},
      {"30000000", 30.0f, 90.0f, 7, ""},
      {"31000000", 30.0f, 90.0f, 7,
       "Havnholm.mst [ROUTING] line 4 (TrueWindSpeed, boat 1): 31.00 is no static wind (6.00 to "
       "30.00 kts); 30.00 is used"},
      {"999999999999", 30.0f, 90.0f, 7,
       "Havnholm.mst [ROUTING] line 4 (TrueWindSpeed, boat 1): 1000000.00 is no static wind (6.00 "
       "to 30.00 kts); 30.00 is used"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Speed);
    TSettingsHome home;
    const std::string text = std::string("[ROUTING]\n0\n2\n3\n") + c.Speed + "\n90000000\n7\n";
    WriteAll(MapSettingsFile(home), text);
    TDataFactory factory(0);
    factory.InterfaceMap.MapFileName = "Havnholm.map";
    // The file ends with its line end inside "[ROUTING]": what it lacks is not named.
    std::vector<std::string> said;
    if (*c.Said != 0) said.emplace_back(c.Said);
    EXPECT_EQ(home.Tools.LoadSettingsMap(factory).Problems, said);
    TInterfaceRouting& routing = factory.InterfaceRouting;
    EXPECT_EQ(routing.TrueWindSpeed[0], c.LoadedSpeed);
    EXPECT_EQ(routing.TrueWindAngle[0], c.LoadedAngle);
    EXPECT_EQ(routing.TrueWindGrid[0], c.LoadedGrid);
    // The file stops before the GRIB grid, so this field has its line default. It shows that the 7
    // belongs to the true wind's grid alone.
    EXPECT_EQ(routing.GRIBWindGrid[0], 13);
    // Only the cases with a message go on to the save, because only there do the stored line and
    // the speed in use differ in a way the user is told about.
    if (*c.Said == 0) continue;
    home.Tools.SaveSettingsMap(factory);
    // Holds the save to the exact text: neither the capped speed nor the lines and sections the
    // file lacks may be added.
    EXPECT_EQ(ReadAll(MapSettingsFile(home)), text);
    routing.TrueWindSpeed[0] = 20.0f;
    home.Tools.SaveSettingsMap(factory);
    EXPECT_EQ(ReadAll(MapSettingsFile(home)),
              std::string("[ROUTING]\n0\n2\n3\n20000000\n90000000\n7\n"));
  }
}

TEST(CTFileToolsChart, RoutingWithoutItsThirdLine) {
  TSettingsHome home;
  // The section is there but has only two lines. IndexTimeStepBoats then takes the line's default
  // 3, not the 5 it gets when "[ROUTING]" is missing altogether.
  WriteAll(MapSettingsFile(home), "[ROUTING]\n1\n4\n");
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  home.Tools.LoadSettingsMap(factory);
  EXPECT_EQ(factory.IndexBoat, 1);
  EXPECT_EQ(factory.InterfaceRouting.TimeStepIndex, 4);
  EXPECT_EQ(factory.InterfaceRouting.IndexTimeStepBoats, 3);
}

TEST(CTFileToolsChart, FormerPolarFileNamesActivateTheirTables) {
  struct TCase {
    const char* Name;
    bool Orc, Hirp;
    const char* PolarName;
  };
  // The ending selects the list: .pol activates the ORC table and .poh the HIRP one. The
  // comparison is case-sensitive, so .POL activates nothing. The "_abc" before the ending is
  // dropped from the name, but the same characters at the start of "_abcKeel" are kept.
  const TCase cases[] = {{"Dinghy_abc.pol", true, false, "Dinghy"},
                         {"Dinghy_abc.poh", false, true, "Dinghy"},
                         {"Keel.pol", true, false, "Keel"},
                         {"_abcKeel.pol", true, false, "_abcKeel"},
                         {"Dinghy_abc.POL", false, false, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSettingsHome home;
    WriteOlderFile(home, c.Name, "");
    TDataFactory factory(0);
    factory.InterfaceMap.MapFileName = "Havnholm.map";
    // With two keys given, the activated table must get the first; a former file name by itself
    // says nothing about the owner.
    factory.InterfaceCloudMain.OwnerKey = {"00000000042", "00000000043"};
    EXPECT_EQ(home.Tools.LoadSettingsMap(factory).Problems,
              std::vector<std::string>{LackedNote(
                  "Havnholm.mst", {"POLARSORC", "POLARSHIR", "GRIBWIND", "GRIBCURRENT"})});
    const TPolars& orc = factory.InterfaceRouting.ListPolarsORC.Items(1);
    const TPolars& hirp = factory.InterfaceRouting.ListPolarsHIRP.Items(1);
    EXPECT_EQ(orc.IsActive, c.Orc);
    EXPECT_EQ(hirp.IsActive, c.Hirp);
    // When neither list is activated, as for .POL, this picks the ORC table, whose name and key
    // are then expected to be empty.
    const TPolars& active = c.Hirp ? hirp : orc;
    EXPECT_EQ(active.AName, c.PolarName);
    EXPECT_EQ(active.AOwnerKey, c.Orc || c.Hirp ? "00000000042" : "");
    // The name stands in the block of boat 1, so the table of boat 0 must stay off.
    EXPECT_FALSE(factory.InterfaceRouting.ListPolarsORC.Items(0).IsActive);
  }
}

TEST(CTFileToolsChart, PolarSectionsOverrideFormerNames) {
  TSettingsHome home;
  WriteOlderFile(home, "Dinghy_abc.pol", "[POLARSORC]\n0\nA\nB\n0\n\n");
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  // The file ends with its line end inside "[POLARSORC]": what it lacks is not named.
  EXPECT_TRUE(home.Tools.LoadSettingsMap(factory).Problems.empty());
  const TPolars& orc = factory.InterfaceRouting.ListPolarsORC.Items(1);
  // A 0 in the section wins over the former name. Otherwise a polar the user had switched off
  // would come back at the next load.
  EXPECT_FALSE(orc.IsActive);
  EXPECT_EQ(orc.AName, "");
  EXPECT_EQ(factory.InterfaceRouting.ListPolarsORC.Items(0).AName, "A");
}

// The damaged line takes its default; the lines behind it, the other boats' blocks too, are read.
TEST(CTFileToolsChart, MalformedLineInABoatBlockTakesItsDefault) {
  TSettingsHome home;
  TDataFactory saved(0);
  SetStoredChartSettings(saved);
  home.Tools.SaveSettingsMap(saved);
  std::vector<std::string> lines = Lines(ReadAll(MapSettingsFile(home)));
  // Line 3 of the block of boat 1: header 1 + 3 head lines + 28 lines of boat 0 + 3.
  const size_t routingHeader = 1 + 48;
  ASSERT_EQ(lines[routingHeader], "[ROUTING]");
  // The grid is an integer, so 13.5 can't be read. Boat 1 would have had a number varied from 9;
  // after the damage it must have the default 13.
  lines[routingHeader + 3 + 28 + 3] = "13.5";
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteAll(MapSettingsFile(home), text);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  TSettingsLoadResult result;
  ASSERT_NO_THROW(result = home.Tools.LoadSettingsMap(loaded));
  ASSERT_EQ(result.Problems.size(), 1u);
  // Lines are counted from 1 within the section, without the header: 3 head lines + 28 lines of
  // boat 0 + 3 = 34. Only the start of the message is compared.
  EXPECT_EQ(result.Problems[0].rfind("Havnholm.mst [ROUTING] line 34 (TrueWindGrid)", 0), 0u)
      << result.Problems[0];
  // The problems given back to the caller are also written as debug lines, one for one and in the
  // same order.
  EXPECT_EQ(home.DebugLines, result.Problems);
  ExpectFields(MapSettingsMapFields(), kMapCases, loaded, true);
  ExpectFields(MapSettingsRoutingFields(), kRoutingCases, loaded, true);
  TSettingsBoat boat0{loaded, 0, ""};
  ExpectFields(MapSettingsRoutingBoatFields(), kRoutingBoatCases, boat0, true, 0);
  const TInterfaceRouting& routing = loaded.InterfaceRouting;
  // These two lines stand before the damaged one in the block, 14.5 + 4 and 200.25 + 4 for boat 1.
  // DrawLaylines stands behind it, so its stored true shows that the reader went on at the right
  // line.
  EXPECT_EQ(routing.TrueWindSpeed[1], 18.5f);
  EXPECT_EQ(routing.TrueWindAngle[1], 204.25f);
  EXPECT_EQ(routing.TrueWindGrid[1], 13);
  EXPECT_TRUE(routing.DrawLaylines[1]);
  for (int32_t boat = 2; boat < 4; ++boat) {
    TSettingsBoat target{loaded, boat, ""};
    ExpectFields(MapSettingsRoutingBoatFields(), kRoutingBoatCases, target, true, boat);
  }
  // The sections after it load as stored.
  ExpectFields(MapSettingsSettingsFields(), kSettingsCases, loaded, true);
}

TEST(CTFileToolsChart, CourseType) {
  TSettingsHome home;
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  factory.InterfaceCourse.CourseType = 5;
  home.Tools.SaveSettingsCourse(factory);
  EXPECT_NE(ReadAll(MapSettingsFile(home)).find("[COURSE]\n5\n"), std::string::npos);
  // Another type is set, so that the 5 afterwards can only come from the file.
  factory.InterfaceCourse.CourseType = 2;
  EXPECT_TRUE(home.Tools.LoadSettingsCourseType(factory).IsClean());
  EXPECT_EQ(factory.InterfaceCourse.CourseType, 5);

  struct TCase {
    const char* File;
    bool Reported;
  };
  // A file without the course type names it.
  const TCase cases[] = {{"[MAP]\n1000000\n", true},
                         {"[COURSE]\n[MAP]\n1000000\n", false},
                         {"[COURSE]\n9\n", true},
                         {"[COURSE]\n-1\n", true},
                         {"[COURSE]\nfive\n", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    WriteAll(MapSettingsFile(home), c.File);
    // Starting from 4, a value that is neither the stored one nor the default, shows that the load
    // sets 1 in each case instead of leaving the field alone. A "[COURSE]" without its line does
    // so silently; an absent section or a number that is no course type is reported.
    factory.InterfaceCourse.CourseType = 4;
    const TSettingsLoadResult result = home.Tools.LoadSettingsCourseType(factory);
    EXPECT_EQ(factory.InterfaceCourse.CourseType, 1);
    EXPECT_EQ(result.Problems.size(), c.Reported ? 1u : 0u);
  }
}

TEST(CTFileToolsChart, OpenWaterAreasKeepTheirSettingsInTheirFolder) {
  TSettingsHome home;
  TDataFactory factory(0);
  // The ending .mop marks an open water chart. Its file keeps the base name and the .mst ending
  // but goes to another folder than that of a .map chart.
  factory.InterfaceMap.MapFileName = "Sound.mop";
  factory.InterfaceCourse.CourseType = 3;
  home.Tools.SaveSettingsCourse(factory);
  // The position 0 requires the file to begin with the type, followed at once by the layout
  // section that belongs to type 3.
  EXPECT_EQ(ReadAll(home.Root() + "Openwaters/Sound.mst").find("[COURSE]\n3\n[SIMPLE BEAT/RUN]\n"),
            0u);
}

TEST(CTFileToolsChart, WithoutAChartNothingIsReadOrWritten) {
  // Three names that give no file: none at all, an ending without a name, and a name with a path
  // in it. The last would lead out of the settings folders if it were joined to them unchecked.
  for (const char* mapName : {"", ".map", "../x.map"}) {
    SCOPED_TRACE(mapName);
    TSettingsHome home;
    TDataFactory factory(0);
    SetStoredChartSettings(factory);
    // Has to follow SetStoredChartSettings, which sets the name to "Havnholm.map".
    factory.InterfaceMap.MapFileName = mapName;
    factory.InterfaceCourse.CourseType = 4;
    home.Tools.SaveSettingsMap(factory);
    home.Tools.SaveSettingsCourse(factory);
    EXPECT_TRUE(home.Tools.LoadSettingsMap(factory).IsClean());
    EXPECT_TRUE(home.Tools.LoadSettingsCourseType(factory).IsClean());
    EXPECT_TRUE(home.Tools.LoadSettingsCourse(factory).IsClean());
    EXPECT_EQ(factory.InterfaceCourse.CourseType, 4);
    // The loads must leave the factory as it is. Taking defaults, as happens with an emptied file,
    // would be wrong here because there is no chart they could apply to.
    ExpectChartSettings(factory, true);
    EXPECT_TRUE(GetFiles(home.Root() + "Openwaters", "*").empty());
    EXPECT_TRUE(GetFiles(home.Root() + "Maps", "*").empty());
    // A file named only ".mst" in the root would be the result of putting an ending on an empty
    // name.
    EXPECT_FALSE(FileExists(home.Root() + ".mst"));
  }
}

namespace {

// Fills the course fields the tests compare, three way points and three buoys. MapCountMarks is 2,
// so a save writes the positions of the first two buoys only, and the third serves to show that it
// is left out. The chart name is not set here and stays the caller's task.
void SetCourse(TDataFactory& factory, int32_t courseType, float length) {
  TInterfaceCourse& course = factory.InterfaceCourse;
  course.CourseType = courseType;
  course.CourseLength = length;
  course.CourseStartLength = 150;
  course.CourseFinishLength = 150;
  course.CourseAngle = 0;
  course.CourseInnerLoops = 2;
  course.CourseWayPoints = {1, 12, 130};
  factory.InterfaceMap.MapListBuoys.resize(3);
  factory.InterfaceMap.MapListBuoys[0].Position = {600.5f, 3300.25f};
  factory.InterfaceMap.MapListBuoys[1].Position = {-1.5f, 2.0f};
  factory.InterfaceMap.MapListBuoys[2].Position = {7.0f, 8.0f};
  factory.InterfaceMap.MapCountMarks = 2;
}

}  // namespace

TEST(CTFileToolsChart, CourseLayoutsAreKeptPerType) {
  TSettingsHome home;
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  SetCourse(factory, 5, 1200);
  home.Tools.SaveSettingsCourse(factory);
  const std::vector<std::string> lines = Lines(ReadAll(MapSettingsFile(home)));
  // Two lines for "[COURSE]" with its type, then the layout's header and its three lines: the
  // course record, the way points and the positions of the marks.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "[COURSE]");
  EXPECT_EQ(lines[1], "5");
  EXPECT_EQ(lines[2], "[TRIANGLE]");
  EXPECT_EQ(lines[3].size(), 59u);
  // Way points are written as three digits each without separators, so 1, 12 and 130 give 001, 012
  // and 130. The fixed width is what lets the reader split them again.
  EXPECT_EQ(lines[4], "001012130");
  // Two marks of twelve-character fields: millionths of Lon, then of Lat.
  EXPECT_EQ(lines[5], "   600500000  3300250000    -1500000     2000000");

  // A second type is saved into the same file. It must change the type and add its own layout
  // section without touching the one of the triangle.
  SetCourse(factory, 6, 900);
  home.Tools.SaveSettingsCourse(factory);
  const std::string text = ReadAll(MapSettingsFile(home));
  EXPECT_EQ(text.find("[COURSE]\n6\n[TRIANGLE]\n"), 0u);
  EXPECT_NE(text.find("[TRAPEZOID]\n"), std::string::npos);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  // The course places marks the chart already has, so the list must have its size before the load.
  loaded.InterfaceMap.MapListBuoys.resize(3);
  // The type held by the factory, not the one stored in the file, selects the layout to read. The
  // file says 6 by now, yet the triangle with its 1200 is loaded.
  loaded.InterfaceCourse.CourseType = 5;
  EXPECT_TRUE(home.Tools.LoadSettingsCourse(loaded).IsClean());
  const TInterfaceCourse& course = loaded.InterfaceCourse;
  EXPECT_EQ(course.CourseLength, 1200.0f);
  EXPECT_EQ(course.CourseStartLength, 150.0f);
  EXPECT_EQ(course.CourseInnerLoops, 2);
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{1, 12, 130}));
  EXPECT_EQ(loaded.InterfaceMap.MapListBuoys[0].Position, (TMinutes{600.5f, 3300.25f}));
  EXPECT_EQ(loaded.InterfaceMap.MapListBuoys[1].Position, (TMinutes{-1.5f, 2.0f}));
  // The third buoy had 7 and 8 when the course was saved, but lay beyond the mark count, so
  // nothing was stored for it and it keeps the zeros of the resize.
  EXPECT_EQ(loaded.InterfaceMap.MapListBuoys[2].Position, (TMinutes{}));

  loaded.InterfaceCourse.CourseType = 6;
  home.Tools.LoadSettingsCourse(loaded);
  EXPECT_EQ(course.CourseLength, 900.0f);
  EXPECT_TRUE(home.Tools.LoadSettingsCourseType(loaded).IsClean());
  EXPECT_EQ(course.CourseType, 6);
}

TEST(CTFileToolsChart, CourseWithoutItsLayoutSectionStays) {
  TSettingsHome home;
  // The file has a layout for the triangle only, while the course is of type 4. The unreadable "x"
  // must not be reported either, as it stands in a section that isn't read for this type.
  WriteAll(MapSettingsFile(home), "[COURSE]\n4\n[TRIANGLE]\nx\n");
  TDataFactory factory(0);
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  SetCourse(factory, 4, 1200);
  EXPECT_TRUE(home.Tools.LoadSettingsCourse(factory).IsClean());
  EXPECT_EQ(factory.InterfaceCourse.CourseLength, 1200.0f);
  EXPECT_EQ(factory.InterfaceCourse.CourseWayPoints, (TListInteger{1, 12, 130}));
}

namespace {

// The lines of a chart settings file saved with every setting and a triangle course.
std::vector<std::string> SavedChartLines(TSettingsHome& home) {
  // Saves the chart settings and then the course into the same file; the two saves write different
  // sections and keep each other's. The type is 5, so the layout section is "[TRIANGLE]", which
  // the tests below look up by name.
  TDataFactory saved(0);
  SetStoredChartSettings(saved);
  SetCourse(saved, 5, 1200);
  home.Tools.SaveSettingsMap(saved);
  home.Tools.SaveSettingsCourse(saved);
  return Lines(ReadAll(MapSettingsFile(home)));
}

// The file of lines; gives its text.
std::string WriteChartLines(const TSettingsHome& home, const std::vector<std::string>& lines) {
  // Gives each line a line end, the last one too, so that unchanged lines rebuild the file as it
  // was saved. The returned text is what tests compare with after a save.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteAll(MapSettingsFile(home), text);
  return text;
}

}  // namespace

// A line the user left behind the lines a section holds is named, and a save keeps the section as
// stored: no reader drops it, whichever section it stands in.
TEST(CTFileToolsChart, LinesPastASectionAreNamedAndKept) {
  const std::string sections[] = {"[MAP]",       "[ROUTING]",   "[COURSEAREA]", "[SETTINGS]",
                                  "[POLARSORC]", "[POLARSHIR]", "[GRIBWIND]",   "[GRIBCURRENT]",
                                  "[COURSE]",    "[TRIANGLE]"};
  for (const std::string& section : sections) {
    SCOPED_TRACE(section);
    TSettingsHome home;
    std::vector<std::string> lines = SavedChartLines(home);
    const auto header = std::find(lines.begin(), lines.end(), section);
    ASSERT_NE(header, lines.end());
    // A section runs up to the next line that begins with a bracket or to the end of the file, so
    // the extra line lands behind its last line, also for the section that stands last.
    const auto end = std::find_if(header + 1, lines.end(),
                                  [](const std::string& line) { return line.starts_with('['); });
    // Worked out before the insert, which may move the vector's storage and leave header and end
    // dangling.
    const auto held = static_cast<size_t>(end - header - 1);
    lines.insert(end, "extra");
    const std::string text = WriteChartLines(home, lines);

    TDataFactory loaded(0);
    loaded.InterfaceMap.MapFileName = "Havnholm.map";
    SetCourse(loaded, 5, 500);  // the chart's marks, which the course places
    TSettingsLoadResult result = home.Tools.LoadSettingsMap(loaded);
    // Three loads cover the file: the chart sections, the course type and the layout. Their
    // problems are joined, since the extra line is named by whichever of them reads its section.
    // The type must be loaded before the course, which picks its layout by it.
    result.Add(home.Tools.LoadSettingsCourseType(loaded));
    result.Add(home.Tools.LoadSettingsCourse(loaded));
    // The extra line's number is one past the count of lines held. "[COURSE]" holds one line,
    // which is the case for the singular.
    const std::string named = "Havnholm.mst " + section + " line " + std::to_string(held + 1) +
                              " is not read: the section has " + std::to_string(held) +
                              (held == 1 ? " line" : " lines");
    EXPECT_EQ(result.Problems, std::vector<std::string>{named});
    home.Tools.SaveSettingsMap(loaded);
    home.Tools.SaveSettingsCourse(loaded);
    EXPECT_EQ(ReadAll(MapSettingsFile(home)), text);

    // A change in the section writes its lines anew; the line behind them stays.
    loaded.InterfaceMap.MapZoom = 3.5f;
    // The three changes fall in "[MAP]", "[ROUTING]" and "[TRIANGLE]". For the other sections of
    // the list, the check is that rewriting their neighbours doesn't cost them the extra line.
    loaded.InterfaceRouting.TrueWindSpeed[2] = 7.0f;
    loaded.InterfaceCourse.CourseWayPoints = {4, 5};
    home.Tools.SaveSettingsMap(loaded);
    home.Tools.SaveSettingsCourse(loaded);
    const std::vector<std::string> changed = Lines(ReadAll(MapSettingsFile(home)));
    // Header, then the lines held, then the extra line, found again by counting. If the rewrite
    // added or dropped a line in the section, the count would point to something else.
    const auto kept =
        std::find(changed.begin(), changed.end(), section) + 1 + static_cast<std::ptrdiff_t>(held);
    ASSERT_LT(kept - changed.begin(), static_cast<std::ptrdiff_t>(changed.size()));
    EXPECT_EQ(*kept, "extra");
  }
}

// A course record holding a number packing never writes loaded as a course length of infinity
// once, and then no save of the chart's settings could write it again. Now the record is
// reported and the course keeps its parameters; the file's other settings load, and it saves.
TEST(CTFileToolsChart, CourseRecordWithANumberPackingNeverWritesIsReportedAndTheFileStillSaves) {
  TSettingsHome home;
  std::vector<std::string> lines = SavedChartLines(home);
  const auto layout = std::find(lines.begin(), lines.end(), "[TRIANGLE]");
  ASSERT_NE(layout, lines.end());
  std::string& record = *(layout + 1);
  // The course length is field 3 of the record, after two switches of one character, hence
  // position 2 and width 5. The check makes sure that the replacement below hits this field, with
  // the record's length unchanged.
  ASSERT_EQ(record.substr(2, 5), "01200");
  record.replace(2, 5, "2e222");
  const std::string text = WriteChartLines(home, lines);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  // The damaged layout is not part of what LoadSettingsMap reads, so this load must report
  // nothing.
  EXPECT_TRUE(home.Tools.LoadSettingsMap(loaded).IsClean());
  ExpectChartSettings(loaded, true);
  EXPECT_TRUE(home.Tools.LoadSettingsCourseType(loaded).IsClean());
  // Neither 0 nor the stored 1200, so that finding 500 after the load proves the refused record
  // left the parameters alone.
  loaded.InterfaceCourse.CourseLength = 500.0f;
  loaded.InterfaceMap.MapListBuoys.resize(3);
  TSettingsLoadResult result;
  ASSERT_NO_THROW(result = home.Tools.LoadSettingsCourse(loaded));
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_NE(result.Problems[0].find("Havnholm.mst [TRIANGLE] line 1"), std::string::npos)
      << result.Problems[0];
  EXPECT_EQ(loaded.InterfaceCourse.CourseLength, 500.0f);
  EXPECT_EQ(loaded.InterfaceCourse.CourseWayPoints, (TListInteger{1, 12, 130}));
  EXPECT_EQ(loaded.InterfaceMap.MapListBuoys[0].Position, (TMinutes{600.5f, 3300.25f}));

  // Unchanged, the course keeps its stored record; once the user sets a course it is saved.
  ASSERT_NO_THROW(home.Tools.SaveSettingsCourse(loaded));
  EXPECT_EQ(ReadAll(MapSettingsFile(home)), text);
  // A new length makes the course differ from what was loaded, so its record is written anew and
  // replaces the damaged one. Until then the stored text must survive, as the line above requires.
  loaded.InterfaceCourse.CourseLength = 600.0f;
  ASSERT_NO_THROW(home.Tools.SaveSettingsCourse(loaded));
  ASSERT_NO_THROW(home.Tools.SaveSettingsMap(loaded));
  TDataFactory again(0);
  again.InterfaceMap.MapFileName = "Havnholm.map";
  again.InterfaceCourse.CourseType = 5;
  again.InterfaceMap.MapListBuoys.resize(3);
  EXPECT_TRUE(home.Tools.LoadSettingsCourse(again).IsClean());
  EXPECT_EQ(again.InterfaceCourse.CourseLength, 600.0f);
  EXPECT_TRUE(home.Tools.LoadSettingsMap(again).IsClean());
  // The chart settings must have come through both saves unharmed, although the course in the same
  // file was damaged.
  ExpectChartSettings(again, true);
}

TEST(CTFileToolsChart, MalformedMarkNumbersAreReported) {
  TSettingsHome home;
  TDataFactory saved(0);
  saved.InterfaceMap.MapFileName = "Havnholm.map";
  SetCourse(saved, 5, 1200);
  home.Tools.SaveSettingsCourse(saved);
  std::vector<std::string> lines = Lines(ReadAll(MapSettingsFile(home)));
  lines[4] = "0010x2";
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteAll(MapSettingsFile(home), text);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  SetCourse(loaded, 5, 500);
  loaded.InterfaceMap.MapListBuoys[0].Position = {1, 1};
  TSettingsLoadResult result;
  ASSERT_NO_THROW(result = home.Tools.LoadSettingsCourse(loaded));
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_NE(result.Problems[0].find("Havnholm.mst [TRIANGLE] line 2"), std::string::npos);
  EXPECT_EQ(loaded.InterfaceCourse.CourseLength, 1200.0f);
  // One unreadable number empties the whole list, not just its own entry: a course with a way
  // point left out would be a different course. The record before it has been taken, as the 1200
  // shows.
  EXPECT_TRUE(loaded.InterfaceCourse.CourseWayPoints.empty());
  EXPECT_EQ(loaded.InterfaceMap.MapListBuoys[0].Position, (TMinutes{1, 1}));
}

// Letters in a line of "MAP" stay as stored, and named at each load, when a zoom step changes the
// section: the zoom's save wrote the line's default over them, and the next start was silent.
TEST(CTFileToolsChart, LettersInAMapLineStayWhenTheZoomChanges) {
  struct TCase {
    size_t Line;  // from 1
    std::string Said;
  };
  // One case with an integer line behind the zoom's and one with a float line, as the two kinds
  // are read and reported with different messages.
  const TCase cases[] = {
      {20, "Havnholm.mst [MAP] line 20 (MapZoomSpeedIndex): 'x' is not a valid integer value"},
      {3, "Havnholm.mst [MAP] line 3 (MapCenter.Lat): 'x' is not a valid floating point value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TSettingsHome home;
    std::vector<std::string> lines = SavedChartLines(home);
    const auto map =
        static_cast<size_t>(std::find(lines.begin(), lines.end(), "[MAP]") - lines.begin());
    // The header stands at index map, so line numbers counted from 1 within the section can be
    // added to it directly.
    lines[map + c.Line] = "x";
    WriteChartLines(home, lines);
    TDataFactory loaded(0);
    loaded.InterfaceMap.MapFileName = "Havnholm.map";
    const TSettingsLoadResult result = home.Tools.LoadSettingsMap(loaded);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].rfind(c.Said, 0), 0u) << result.Problems[0];
    loaded.InterfaceMap.MapZoom = 1.5f;
    home.Tools.SaveSettingsMap(loaded);
    const std::vector<std::string> saved = Lines(ReadAll(MapSettingsFile(home)));
    // Checked before single lines are compared by index, since a line gained or lost would shift
    // them.
    ASSERT_EQ(saved.size(), lines.size());
    EXPECT_EQ(saved[map + 1], "1500000");
    EXPECT_EQ(saved[map + c.Line], "x");
    TDataFactory again(0);
    again.InterfaceMap.MapFileName = "Havnholm.map";
    // The message must come again word for word at the next load. If the save had written the
    // default over the "x", the second load would be silent and the damage no longer visible.
    EXPECT_EQ(home.Tools.LoadSettingsMap(again).Problems, result.Problems);
    EXPECT_EQ(again.InterfaceMap.MapZoom, 1.5f);
  }
}

// A save that would write the damaged section as the load left it keeps the stored lines, the
// boats' blocks behind the damage too; a change there writes it anew. The same for a course
// layout whose mark numbers do not decode.
TEST(CTFileToolsChart, DamagedSectionKeepsItsStoredLinesUntilTheUserChangesIt) {
  TSettingsHome home;
  std::vector<std::string> lines = SavedChartLines(home);
  const auto at = std::find(lines.begin(), lines.end(), "[ROUTING]");
  ASSERT_NE(at, lines.end());
  const auto trueWindGrid1 = static_cast<size_t>(at - lines.begin()) + 34;
  lines[trueWindGrid1] = "13.5";
  const auto wayPoints =
      static_cast<size_t>(std::find(lines.begin(), lines.end(), "[TRIANGLE]") - lines.begin() + 2);
  lines[wayPoints] = "0010x2";
  const std::string text = WriteChartLines(home, lines);

  TDataFactory loaded(0);
  loaded.InterfaceMap.MapFileName = "Havnholm.map";
  TSettingsLoadResult result = home.Tools.LoadSettingsMap(loaded);
  result.Add(home.Tools.LoadSettingsCourseType(loaded));
  result.Add(home.Tools.LoadSettingsCourse(loaded));
  // One problem from the routing line and one from the way points. The order matters below, where
  // the first is compared with the problem that remains.
  ASSERT_EQ(result.Problems.size(), 2u);
  home.Tools.SaveSettingsMap(loaded);
  home.Tools.SaveSettingsCourse(loaded);
  EXPECT_EQ(ReadAll(MapSettingsFile(home)), text);

  // A change costs its own line only; the damaged line, which costs nothing behind it, stays as
  // stored and named until its own value changes.
  loaded.InterfaceRouting.TrueWindSpeed[2] = 7.0f;
  // Setting way points replaces the list that the damaged line had left empty, so this line is now
  // the user's and is written as 004005.
  loaded.InterfaceCourse.CourseWayPoints = {4, 5};
  home.Tools.SaveSettingsMap(loaded);
  home.Tools.SaveSettingsCourse(loaded);
  const std::vector<std::string> changed = Lines(ReadAll(MapSettingsFile(home)));
  ASSERT_EQ(changed.size(), lines.size());
  const size_t trueWindSpeed2 = trueWindGrid1 + 28 - 2;
  EXPECT_EQ(changed[trueWindSpeed2], "7000000");
  EXPECT_EQ(changed[wayPoints], "004005");
  // Each line other than the two changed ones must be as it was, including the 13.5 of boat 1 in
  // the same section as the new speed.
  for (size_t line = 0; line < lines.size(); ++line) {
    if (line == trueWindSpeed2 || line == wayPoints) continue;
    EXPECT_EQ(changed[line], lines[line]) << line;
  }
  TDataFactory again(0);
  again.InterfaceMap.MapFileName = "Havnholm.map";
  const TSettingsLoadResult later = home.Tools.LoadSettingsMap(again);
  // The way points can be read again, so only the routing line is still named, with the same
  // message as before.
  ASSERT_EQ(later.Problems.size(), 1u);
  EXPECT_EQ(later.Problems[0], result.Problems[0]);
  EXPECT_EQ(again.InterfaceRouting.TrueWindSpeed[2], 7.0f);
  // Boat 3 has 14.5 + 3 * 4 = 26.5 from its own block, which lies behind both the damaged and the
  // changed line.
  EXPECT_EQ(again.InterfaceRouting.TrueWindSpeed[3], 26.5f);
}
