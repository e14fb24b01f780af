#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Memo.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTSettingsTestFixtures.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

using settingstest::ExpectCasesCoverTable;
using settingstest::ExpectFields;
using settingstest::kCutKept;
using settingstest::kFileKept;
using settingstest::kNoon;
using settingstest::kToday;
using settingstest::LackedNote;
using settingstest::Lines;
using settingstest::SetFields;
using settingstest::TFieldCase;
using settingstest::TSettingsHome;
using settingstest::WithoutSection;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

using TList = TListInteger;
const std::string kEmpty;

const std::string kLooseLineKept = ", the window shows defaults in its place" + kFileKept;
const std::string kLineBeforeKept = "; the window shows defaults in its place" + kFileKept;
const std::string kLinesBeforeKept = "; the window shows defaults in their place" + kFileKept;

const TFieldCase kCommonCases[] = {
    {"UserID", std::string("ABC"), std::string("XXX")},
    {"MapFileName", std::string("Havnholm.map"), kEmpty},
    {"IndexUnit", 2, 0},
    {"IndexMagnetic", 1, 0},
    {"IndexDefAngle", 1, 0},
    {"SailNo", std::string("GER 7"), kEmpty},
    {"Helm", std::string("Kim"), kEmpty},
    {"Polar", std::string("J70"), kEmpty},
};

const TFieldCase kHotFilesCases[] = {
    {"HotFileRivulet", std::string("a.txt"), std::string("MeasurementLogFile.txt")},
    {"HotFileDrogue", std::string("b.WCT"), std::string("Drogue.WCT")},
    {"HotFileExpedition", std::string("c.csv"), kEmpty},
    {"HotFileNMEA0183", std::string("d.nmea"), kEmpty},
};

const TFieldCase kMeasurementsCases[] = {
    {"MeasuredCurrentDataOrder", TList{3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10},
     TList{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"MeasuredCurrentDataFormat", TList{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2}, TList(11, 0)},
    {"GPSBased", false, true},
    {"GPSMagnetic", false, true},
};

// Seconds of the day: 10:00 = 36000, 11:00 = 39600, 17:00 = 61200, 18:00 = 64800.
const TFieldCase kAnalyticsCases[] = {
    {"StripWindActive", true, false},
    {"StripWindTime", 3, 0},
    {"StripWindPositionIndex", 1, 2},
    {"StripCurrentsActive", true, false},
    {"StripCurrentsTime", 2, 0},
    {"StripCurrentsFetchIndex", 4, 1},
    {"StripCurrentsPositionIndex", 3, 2},
    {"StripPositionMouse.Lon", 600.5f, 0.0f},
    {"StripPositionMouse.Lat", -30.25f, 0.0f},
    {"StripWindFrom", 36000u, 39600u},
    {"StripWindTo", 64800u, 61200u},
    {"StripCurrentsFrom", 37800u, 39600u},
    {"StripCurrentsTo", 66600u, 61200u},
    {"StripJumbosActive", true, false},
    {"StripJumbosTime", 7, 0},  // only the wind and current steps are limited to 0..3
    {"StripJumbosFrom", 3600u, 39600u},
    {"StripJumbosTo", 7200u, 61200u},
    {"StripXJumbosActive", true, false},
    {"StripXJumbosTime", 1, 0},
    {"StripXJumbosFrom", 45000u, 39600u},
    {"StripXJumbosTo", 50000u, 61200u},
};

const TFieldCase kLightCases[] = {
    {"MultiBoat", false, true},        {"EditPolars", false, true},
    {"Tracking", false, true},         {"CurrentsMeasurements", false, true},
    {"WindMeasurements", false, true}, {"GRIBWind", false, true},
    {"WindPatterns", false, true},     {"GRIBCurrents", false, true},
    {"ModelCurrents", false, true},    {"SynthCurrents", false, true},
    {"RoutingMethod", false, true},    {"MapSettings", false, true},
    {"TideTables", false, true},       {"StripCharts", false, true},
};

const TFieldCase kGRIBCases[] = {
    {"GRIBMemoryBudgetMB", 512, 0},
};

// Defaults of a missing line: today, and the clock's time of day for the three times.
const TFieldCase kPrintManagerCases[] = {
    {"DateLOC", EncodeDate(2026, 3, 4), kToday},
    {"TimeSingleLOC", EncodeTime(9, 15, 0, 0), kNoon},
    {"TimeStartLOC", EncodeTime(8, 0, 0, 0), kNoon},
    {"TimeEndLOC", EncodeTime(17, 45, 30, 0), kNoon},
    {"Interval", 1, 3},
    {"PrintSingle", false, true},
    {"PrintSeries", true, false},
    {"PrintBeatRun", false, true},
    {"PrintSingleLeg", false, true},
    {"PrintAllLegs", false, true},
    {"PrintRouting", false, true},
    {"PrintMarks", false, true},
    {"IndexBoat", 2, 0},
    {"IndexSingleLeg", 1, 0},
};

// A state whose every field of the main settings file differs from its default. A load creates
// the hot folders, so only a test that never loads the file may name them outside its home.
void SetStoredMainSettings(TDataFactory& factory, const std::string& hotFolders) {
  SetFields(SettingsCommonFields(), kCommonCases, factory, true);
  SetFields(SettingsHotFilesFields(), kHotFilesCases, factory, true);
  SetFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, true);
  SetFields(SettingsAnalyticsFields(), kAnalyticsCases, factory, true);
  SetFields(SettingsGRIBFields(), kGRIBCases, factory, true);
  factory.InterfaceMeasured.HotFolderRivulet = hotFolders + "r/";
  factory.InterfaceMeasured.HotFolderDrogue = hotFolders + "d/";
  factory.InterfaceMeasured.HotFolderExpedition = hotFolders + "e/";
  factory.InterfaceMeasured.HotFolderNMEA0183 = hotFolders + "n/";
  factory.InterfaceTime.DateTimeGMT = EncodeDateTime(2026, 3, 4, 5, 6, 7, 0);
}

// Written by hand from the layout of the main settings file.
const char kMainGolden[] =
    "[COMMON]\nABC\nHavnholm.map\n2\n1\n1\n0\nGER 7\nKim\nJ70\n"
    "[HOTFOLDER]\n/data/r/\n/data/d/\n/data/e/\n/data/n/\n"
    "[HOTFILES]\na.txt\nb.WCT\nc.csv\nd.nmea\n"
    "[DATE]\n2026\n3\n4\n5\n6\n0\n7\n"
    "[MEASUREMENTS]\n3;1;2;0;4;5;6;7;8;9;10\n1;0;1;0;1;0;1;0;1;0;2\n0\n0\n"
    "[COURSE]\n0\n"
    "[ANALYTICS]\n-1\n3\n0\n0\n1\n-1\n2\n0\n4\n3\n600500000\n-30250000\n"
    "10:00:00\n18:00:00\n10:30:00\n18:30:00\n-1\n7\n01:00:00\n02:00:00\n"
    "-1\n1\n12:30:00\n13:53:20\n"
    "[GRIB]\n512\n";

}  // namespace

TEST(CTFileToolsSettings, CasesCoverEveryFieldOfEveryTable) {
  ExpectCasesCoverTable(SettingsCommonFields(), kCommonCases);
  ExpectCasesCoverTable(SettingsHotFilesFields(), kHotFilesCases);
  ExpectCasesCoverTable(SettingsMeasurementsFields(), kMeasurementsCases);
  ExpectCasesCoverTable(SettingsAnalyticsFields(), kAnalyticsCases);
  ExpectCasesCoverTable(SettingsGRIBFields(), kGRIBCases);
  ExpectCasesCoverTable(LightFields(), kLightCases);
  ExpectCasesCoverTable(PrintManagerFields(), kPrintManagerCases);
}

TEST(CTFileToolsSettings, MainSettingsAreWrittenAsLaidOut) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetStoredMainSettings(factory, "/data/");
  home.Tools.SaveSettings(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()), kMainGolden);
}

TEST(CTFileToolsSettings, MainSettingsRoundTrip) {
  TSettingsHome home;
  TDataFactory saved(0);
  const std::string hotFolders = home.Root() + "Hot/";
  SetStoredMainSettings(saved, hotFolders);
  home.Tools.SaveSettings(saved);

  TDataFactory loaded(0);
  const TSettingsLoadResult result = home.Tools.LoadSettings(loaded);
  EXPECT_TRUE(result.IsClean());
  ExpectFields(SettingsCommonFields(), kCommonCases, loaded, true);
  ExpectFields(SettingsHotFilesFields(), kHotFilesCases, loaded, true);
  ExpectFields(SettingsMeasurementsFields(), kMeasurementsCases, loaded, true);
  ExpectFields(SettingsAnalyticsFields(), kAnalyticsCases, loaded, true);
  ExpectFields(SettingsGRIBFields(), kGRIBCases, loaded, true);
  EXPECT_EQ(loaded.InterfaceMeasured.HotFolderRivulet, hotFolders + "r/");
  EXPECT_EQ(loaded.InterfaceMeasured.HotFolderNMEA0183, hotFolders + "n/");
  EXPECT_TRUE(DirectoryExists(hotFolders + "n"));
  EXPECT_NEAR(loaded.InterfaceTime.DateTimeGMT, EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), 1e-8);
  EXPECT_EQ(home.Tools.LoadSettingsMapName(), "Havnholm.map");
}

TEST(CTFileToolsSettings, DecimalCommaChangesNothing) {
  testsupport::TFormatSettingsGuard settings;
  FormatSettings.DecimalSeparator = ',';
  {
    TSettingsHome home;
    TDataFactory factory(0);
    SetStoredMainSettings(factory, "/data/");
    home.Tools.SaveSettings(factory);
    EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()), kMainGolden);
    SetStoredMainSettings(factory, home.Root() + "Hot/");
    home.Tools.SaveSettings(factory);
    TDataFactory loaded(0);
    EXPECT_TRUE(home.Tools.LoadSettings(loaded).IsClean());
    ExpectFields(SettingsAnalyticsFields(), kAnalyticsCases, loaded, true);
  }
}

TEST(CTFileToolsSettings, SavingKeepsForeignSectionsInPlace) {
  TSettingsHome home;
  WriteAll(home.Tools.GetIniFileName(),
           "note\n[DATE]\n2020\n1\n1\n1\n1\n0\n1\n[OTHER]\nx\n[COURSE]\n0\n[LAST]\ny\n");
  TDataFactory factory(0);
  factory.InterfaceTime.DateTimeGMT = EncodeDateTime(2026, 3, 4, 5, 6, 7, 0);
  home.Tools.SaveSettingsDateTime(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()),
            "note\n[DATE]\n2026\n3\n4\n5\n6\n[OTHER]\nx\n[COURSE]\n0\n[LAST]\ny\n");

  TDataFactory loaded(0);
  EXPECT_EQ(home.Tools.LoadSettings(loaded).Problems,
            std::vector<std::string>{
                "GybelineDefault.ini line 1 stands before any section header and is not read" +
                kLineBeforeKept});
  // The five-line section loads with the seconds at 0.
  EXPECT_NEAR(loaded.InterfaceTime.DateTimeGMT, EncodeDateTime(2026, 3, 4, 5, 6, 0, 0), 1e-8);

  SetStoredMainSettings(factory, "/data/");
  home.Tools.SaveSettings(factory);
  const std::string text = ReadAll(home.Tools.GetIniFileName());
  EXPECT_EQ(text.rfind("note\n[DATE]\n2026\n3\n4\n5\n6\n0\n7\n[OTHER]\nx\n[COURSE]\n0\n[LAST]\ny\n"
                       "[COMMON]\nABC\n",
                       0),
            0u);
}

// The shown time and what stands in for a damaged "DATE" stay; the rest is the file's, and the
// result names what LoadSettings names.
TEST(CTFileToolsSettings, LoadingKeepingTheShownTimeTakesAllButTheTime) {
  const struct TCase {
    const char* Why;
    std::string Date;  // the file's "DATE" section
    std::optional<TDateTime> StandIn;
  } cases[] = {
      {"stored", "[DATE]\n2024\n6\n15\n12\n0\n0\n0\n", std::nullopt},
      {"damaged", "[DATE]\n2024\n13\n15\n12\n0\n0\n0\n", EncodeDateTime(2024, 6, 1, 9, 0, 0, 0)},
      {"missing", "", std::nullopt},
  };
  const TDateTime shown = EncodeDateTime(2024, 6, 15, 15, 30, 0, 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), "[COMMON]\nABC\nm.map\n2\n0\n0\n0\n" + c.Date);
    TDataFactory expected(0);
    const TSettingsLoadResult loaded = home.Tools.LoadSettings(expected);
    TDataFactory factory(0);
    factory.InterfaceTime.DateTimeGMT = shown;
    factory.InterfaceTime.DateTimeGMTStandIn = c.StandIn;
    EXPECT_EQ(home.Tools.LoadSettingsKeepingShownTime(factory).Problems, loaded.Problems);
    EXPECT_EQ(factory.InterfaceTime.DateTimeGMT, shown);
    EXPECT_EQ(factory.InterfaceTime.DateTimeGMTStandIn, c.StandIn);
    EXPECT_EQ(factory.InterfaceSystem.UserID, "ABC");
    EXPECT_EQ(factory.InterfaceSystem.IndexUnit, expected.InterfaceSystem.IndexUnit);
  }
}

TEST(CTFileToolsSettings, FirstStartWithoutFile) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetFields(SettingsHotFilesFields(), kHotFilesCases, factory, true);
  factory.InterfaceSystem.IndexUnit = 2;
  const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
  EXPECT_TRUE(result.IsClean());
  EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, kToday + 11.0 / 24.0, 1e-8);
  EXPECT_EQ(factory.InterfaceSystem.IndexUnit, 0);
  const TInterfaceMeasured& measured = factory.InterfaceMeasured;
  EXPECT_EQ(measured.HotFolderRivulet, home.Root() + "Rivulet/");
  EXPECT_EQ(measured.HotFolderDrogue, home.Root() + "Drogue/");
  EXPECT_EQ(measured.HotFolderExpedition, home.Root() + "Expedition/");
  EXPECT_EQ(measured.HotFolderNMEA0183, home.Root() + "NMEA0183/");
  for (const char* folder : {"Rivulet", "Drogue", "Expedition", "NMEA0183"}) {
    EXPECT_TRUE(DirectoryExists(home.Root() + folder)) << folder;
  }
  ExpectFields(SettingsHotFilesFields(), kHotFilesCases, factory, false);
  EXPECT_EQ(measured.MeasuredCurrentDataOrder, (TList{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(measured.MeasuredCurrentDataFormat, TList(11, 0));
  EXPECT_FALSE(factory.InterfaceGPS.GPSBased);
  EXPECT_EQ(home.Tools.LoadSettingsMapName(), "NOFILE");
}

TEST(CTFileToolsSettings, EmptySectionsGiveTheLineDefaults) {
  TSettingsHome home;
  WriteAll(home.Tools.GetIniFileName(),
           "[COMMON]\n[HOTFILES]\n[MEASUREMENTS]\n[COURSE]\n[ANALYTICS]\n[HOTFOLDER]\n\n");
  TDataFactory factory(0);
  SetStoredMainSettings(factory, home.Root() + "Hot/");
  // The blank line behind the last header is its section's first line, which ends the file.
  EXPECT_TRUE(home.Tools.LoadSettings(factory).Problems.empty());
  ExpectFields(SettingsCommonFields(), kCommonCases, factory, false);
  ExpectFields(SettingsHotFilesFields(), kHotFilesCases, factory, false);
  ExpectFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, false);
  ExpectFields(SettingsAnalyticsFields(), kAnalyticsCases, factory, false);
  // An empty hot-folder line keeps the default folder.
  EXPECT_EQ(factory.InterfaceMeasured.HotFolderRivulet, home.Root() + "Rivulet/");
}

// An empty hot-folder line means the default folder under the root: a save stored the default
// folder in its place, a folder the user never chose, which no longer follows the root. A folder
// the user sets is stored; a line that names a folder, even the default one, stays as it is.
TEST(CTFileToolsSettings, EmptyHotFolderLinesStayEmpty) {
  struct TCase {
    const char* Why;
    std::string Stored;  // the lines of "HOTFOLDER"
    int SetFolder;  // the folder the user sets before the save (0 to 3), -1 none
    std::string Saved;  // with "<root>" for the data root and "<set>" for the folder set
  };
  const TCase cases[] = {
      {"four empty lines", "\n\n\n\n", -1, "\n\n\n\n"},
      {"four empty lines, one folder set", "\n\n\n\n", 1, "\n<set>\n\n\n"},
      {"one folder named", "<root>Hot/r/\n\n\n\n", -1, "<root>Hot/r/\n\n\n\n"},
      {"the default folder named", "<root>Rivulet/\n\n\n\n", -1, "<root>Rivulet/\n\n\n\n"},
      {"one named, one set", "<root>Hot/r/\n\n\n\n", 3, "<root>Hot/r/\n\n\n<set>\n"},
      {"no empty line", "<root>Hot/r/\n<root>Hot/d/\n<root>Hot/e/\n<root>Hot/n/\n", -1,
       "<root>Hot/r/\n<root>Hot/d/\n<root>Hot/e/\n<root>Hot/n/\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const auto filled = [&](std::string text) {
      for (const auto& [mark, value] : {std::pair<std::string, std::string>{"<root>", home.Root()},
                                        {"<set>", home.Root() + "Set/"}}) {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
          text.replace(at, mark.size(), value);
        }
      }
      return text;
    };
    const std::string ini = home.Tools.GetIniFileName();
    WriteAll(ini, "[COMMON]\nABC\n[HOTFOLDER]\n" + filled(c.Stored) +
                      "[HOTFILES]\na.txt\nb.WCT\nc.csv\nd.nmea\n");
    const std::vector<std::string> lacked{
        LackedNote("GybelineDefault.ini", {"DATE", "MEASUREMENTS", "COURSE", "ANALYTICS", "GRIB"})};
    TDataFactory factory(0);
    EXPECT_EQ(home.Tools.LoadSettings(factory).Problems, lacked);
    TInterfaceMeasured& measured = factory.InterfaceMeasured;
    std::string* const folders[] = {&measured.HotFolderRivulet, &measured.HotFolderDrogue,
                                    &measured.HotFolderExpedition, &measured.HotFolderNMEA0183};
    if (c.SetFolder >= 0) *folders[c.SetFolder] = home.Root() + "Set/";
    for (int save = 0; save < 2; ++save) {
      SCOPED_TRACE(save);
      home.Tools.SaveSettings(factory);
      const std::string text = ReadAll(ini);
      EXPECT_NE(text.find("[HOTFOLDER]\n" + filled(c.Saved) + "[HOTFILES]\n"), std::string::npos)
          << text;
    }
    // Read back, the file gives the folders the program went on with.
    TDataFactory reopened(0);
    EXPECT_EQ(home.Tools.LoadSettings(reopened).Problems, lacked);
    EXPECT_EQ(reopened.InterfaceMeasured.HotFolderRivulet, measured.HotFolderRivulet);
    EXPECT_EQ(reopened.InterfaceMeasured.HotFolderDrogue, measured.HotFolderDrogue);
    EXPECT_EQ(reopened.InterfaceMeasured.HotFolderExpedition, measured.HotFolderExpedition);
    EXPECT_EQ(reopened.InterfaceMeasured.HotFolderNMEA0183, measured.HotFolderNMEA0183);
  }
}

// The GRIB memory budget came later than the file: an older file without it, or with a line the
// loader cannot take, gives the reader's own budget (0), whichever loader reads it. The sections a
// file lacks are named by either.
TEST(CTFileToolsSettings, GRIBMemoryBudgetOfOlderAndDamagedFiles) {
  const std::string takes = "; the line takes its default";
  const std::string keeps = "; the section keeps its defaults from there on";
  const std::vector<std::string> allButGRIB = {"COMMON",       "HOTFOLDER", "HOTFILES", "DATE",
                                               "MEASUREMENTS", "COURSE",    "ANALYTICS"};
  const std::vector<std::string> allButCommonAndGRIB(allButGRIB.begin() + 1, allButGRIB.end());
  struct TCase {
    const char* Why;
    std::optional<std::string> Text;
    int32_t BudgetMB;
    const char* Problem;  // after "GybelineDefault.ini [GRIB] "; none when empty
    std::vector<std::string> Lacked;
    bool Takes = true;  // the line's default stands in (else the section's from there on)
  };
  const TCase cases[] = {
      {"older file",
       std::string(kMainGolden).substr(0, std::string(kMainGolden).find("[GRIB]")),
       0,
       "",
       {"GRIB"}},
      {"no file", std::nullopt, 0, "", {}},
      {"section without lines",
       "[GRIB]\n[COURSE]\n0\n",
       0,
       "",
       {"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS"}},
      {"a budget", "[COMMON]\nABC\n[GRIB]\n512\n", 512, "", allButCommonAndGRIB},
      {"letter case of the header", "[grib]\n64\n", 64, "", allButGRIB},
      {"garbage", "[GRIB]\nlots\n", 0,
       "line 1 (GRIBMemoryBudgetMB): 'lots' is not a valid integer value", allButGRIB},
      {"a fraction", "[GRIB]\n1.5\n", 0,
       "line 1 (GRIBMemoryBudgetMB): '1.5' is not a valid integer value", allButGRIB},
      {"beyond an Integer", "[GRIB]\n4294967296\n", 0,
       "line 1 (GRIBMemoryBudgetMB): '4294967296' is not a valid integer value", allButGRIB},
      {"below zero", "[GRIB]\n-5\n", 0, "line 1 (GRIBMemoryBudgetMB): -5 megabytes is no budget",
       allButGRIB, false},
  };
  for (const TCase& c : cases) {
    for (const bool onlyGRIB : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Why << (onlyGRIB ? ", GRIB only" : ", whole file"));
      TSettingsHome home;
      if (c.Text) WriteAll(home.Tools.GetIniFileName(), *c.Text);
      TDataFactory factory(0);
      factory.InterfaceSystem.GRIBMemoryBudgetMB = 77;  // what an earlier load left
      const TSettingsLoadResult result =
          onlyGRIB ? home.Tools.LoadSettingsGRIB(factory) : home.Tools.LoadSettings(factory);
      EXPECT_EQ(factory.InterfaceSystem.GRIBMemoryBudgetMB, c.BudgetMB);
      std::vector<std::string> problems =
          *c.Problem ? std::vector<std::string>{"GybelineDefault.ini [GRIB] " +
                                                std::string(c.Problem) + (c.Takes ? takes : keeps)}
                     : std::vector<std::string>{};
      if (!c.Lacked.empty()) problems.push_back(LackedNote("GybelineDefault.ini", c.Lacked));
      EXPECT_EQ(result.Problems, problems);
    }
  }
}

// The settings read from an older file that predates the budget's section name it, and a save
// keeps the file as it stands until the user sets the budget: then the section is added at the
// end, and no line the file held changes.
TEST(CTFileToolsSettings, AnOlderFileGetsTheGRIBSectionWhenTheBudgetIsSet) {
  TSettingsHome home;
  std::string older = kMainGolden;
  older.erase(older.find("[GRIB]"));
  for (size_t at = older.find("/data/"); at != std::string::npos; at = older.find("/data/")) {
    older.replace(at, 6, home.Root() + "Hot/");
  }
  WriteAll(home.Tools.GetIniFileName(), older);
  TDataFactory factory(0);
  EXPECT_EQ(home.Tools.LoadSettings(factory).Problems,
            std::vector<std::string>{LackedNote("GybelineDefault.ini", {"GRIB"})});
  home.Tools.SaveSettings(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()), older);
  factory.InterfaceSystem.GRIBMemoryBudgetMB = 256;
  home.Tools.SaveSettings(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()), older + "[GRIB]\n256\n");
}

TEST(CTFileToolsSettings, HotFolderThatCannotBeMadeIsReported) {
  TSettingsHome home;
  WriteAll(home.Root() + "plain.txt", "x");
  WriteAll(home.Tools.GetIniFileName(), "[HOTFOLDER]\n" + home.Root() + "plain.txt/Rivulet/\n");
  TDataFactory factory(0);
  const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_NE(result.Problems[0].find("plain.txt/Rivulet/ cannot be made"), std::string::npos);
  EXPECT_TRUE(DirectoryExists(home.Root() + "Drogue"));
}

TEST(CTFileToolsSettings, HotFilesTakeAnEmptyLineAsAnEmptyName) {
  TSettingsHome home;
  WriteAll(home.Tools.GetIniFileName(), "[HOTFILES]\n\nx.WCT\n");
  TDataFactory factory(0);
  home.Tools.LoadSettings(factory);
  EXPECT_EQ(factory.InterfaceMeasured.HotFileRivulet, "");
  EXPECT_EQ(factory.InterfaceMeasured.HotFileDrogue, "x.WCT");
}

TEST(CTFileToolsSettings, StripTimeStepsOutsideTheirRangeLoadAsZero) {
  struct TCase {
    const char* Stored;
    int32_t Loaded;
  };
  const TCase cases[] = {{"5", 0}, {"-1", 0}, {"3", 3}, {"0", 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(),
             std::string("[ANALYTICS]\n0\n") + c.Stored + "\n0\n0\n2\n0\n" + c.Stored + "\n");
    TDataFactory factory(0);
    home.Tools.LoadSettings(factory);
    EXPECT_EQ(factory.InterfaceAnalytics.StripWindTime, c.Loaded);
    EXPECT_EQ(factory.InterfaceAnalytics.StripCurrentsTime, c.Loaded);
  }
}

// The unit, north reference and direction convention are codes of the choices the program
// names: any other code loads as the first choice, and the line is named.
TEST(CTFileToolsSettings, ChoicesOutsideTheirNamesLoadAsTheFirstAndAreReported) {
  const std::string where = "GybelineDefault.ini [COMMON] ";
  struct TCase {
    const char* Codes;  // lines 3 to 5: unit, north reference, direction convention
    std::array<int32_t, 3> Loaded;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"2\n1\n1\n", {2, 1, 1}, {}},
      {"0\n0\n0\n", {0, 0, 0}, {}},
      {"7\n1\n1\n",
       {0, 1, 1},
       {where + "line 3 (IndexUnit): 7 is no choice of 0 to 2; 0 (\"kts\") is used"}},
      {"-1\n2\n0\n",
       {0, 0, 0},
       {where + "line 3 (IndexUnit): -1 is no choice of 0 to 2; 0 (\"kts\") is used",
        where + "line 4 (IndexMagnetic): 2 is no choice of 0 to 1; 0 (\"true\") is used"}},
      {"1\n0\n5\n",
       {1, 0, 0},
       {where + "line 5 (IndexDefAngle): 5 is no choice of 0 to 1; 0 (\"deg to\") is used"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Codes);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(),
             std::string("[COMMON]\nABC\nHavnholm.map\n") + c.Codes + "0\nGER 7\nKim\nJ70\n");
    TDataFactory factory(0);
    const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
    const TInterfaceSystem& system = factory.InterfaceSystem;
    EXPECT_EQ(
        (std::array<int32_t, 3>{system.IndexUnit, system.IndexMagnetic, system.IndexDefAngle}),
        c.Loaded);
    std::vector<std::string> problems = c.Problems;
    problems.push_back(LackedNote(
        "GybelineDefault.ini",
        {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE", "ANALYTICS", "GRIB"}));
    EXPECT_EQ(result.Problems, problems);
    EXPECT_EQ(system.Helm, "Kim");  // the lines after a strange code are read
  }
}

// A bad value in a line of its own moves nothing behind it: the line takes its default and is
// named, and the lines behind it are read (they gave way to their defaults, which the next save
// wrote in part). A file cut off inside the section leaves nothing behind to read.
TEST(CTFileToolsSettings, ADamagedLineTakesItsDefaultAndTheLinesBehindItAreRead) {
  const std::string common = "GybelineDefault.ini [COMMON] ";
  const std::string takes = "; the line takes its default";
  struct TCase {
    const char* Why;
    std::string Text;
    std::array<int32_t, 3> Choices;  // IndexUnit, IndexMagnetic, IndexDefAngle
    std::array<std::string, 3> Texts;  // SailNo, Helm, Polar
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"letters in the unit",
       "[COMMON]\nABC\nHavnholm.map\nx1\n1\n1\n0\nGER 7\nKim\nJ70\n[HOTFILES]\na.txt\n",
       {0, 1, 1},
       {"GER 7", "Kim", "J70"},
       {common + "line 3 (IndexUnit): 'x1' is not a valid integer value" + takes}},
      {"two damaged lines",
       "[COMMON]\nABC\nHavnholm.map\n1\n1.5\n1\nyes\nGER 7\nKim\nJ70\n",
       {1, 0, 1},
       {"GER 7", "Kim", "J70"},
       {common + "line 4 (IndexMagnetic): '1.5' is not a valid integer value" + takes,
        common + "line 6 (constant): 'yes' is not a valid boolean value" + takes,
        LackedNote("GybelineDefault.ini", {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS",
                                           "COURSE", "ANALYTICS", "GRIB"})}},
      {"the last line damaged",
       "[COMMON]\nABC\nHavnholm.map\n2\n1\n1\n-\n",
       {2, 1, 1},
       {"", "", ""},
       {common + "line 6 (constant): '-' is not a valid boolean value" + takes}},
      {"cut inside a line",
       "[COMMON]\nABC\nHavnholm.map\n2\n1",
       {2, 0, 0},
       {"", "", ""},
       {common +
        "line 4 (IndexMagnetic): the file is cut off inside this line; the section keeps its "
        "defaults from there on" +
        kCutKept}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), c.Text);
    TDataFactory factory(0);
    SetFields(SettingsCommonFields(), kCommonCases, factory, true);
    TSettingsLoadResult result;
    ASSERT_NO_THROW(result = home.Tools.LoadSettings(factory));
    const TInterfaceSystem& system = factory.InterfaceSystem;
    EXPECT_EQ(system.UserID, "ABC");
    EXPECT_EQ(factory.InterfaceMap.MapFileName, "Havnholm.map");
    EXPECT_EQ(
        (std::array<int32_t, 3>{system.IndexUnit, system.IndexMagnetic, system.IndexDefAngle}),
        c.Choices);
    EXPECT_EQ((std::array<std::string, 3>{system.SailNo, system.Helm, system.Polar}), c.Texts);
    EXPECT_EQ(result.Problems, c.Problems);
    EXPECT_EQ(home.DebugLines, result.Problems);
  }
}

// The problems of one load are said in the order of the file's lines, whatever the order in
// which the loader reads the sections and checks their values: they were said section by
// section in the loader's order, the layout of the file first and a stored code's check after
// the damage behind it.
TEST(CTFileToolsSettings, ProblemsAreSaidInTheOrderOfTheFile) {
  const std::string where = "GybelineDefault.ini ";
  const std::string takes = "; the line takes its default";
  const std::string analytics = "[ANALYTICS]\n0\n0\n0\n0\n2\n0\n0\n0\n1\n2\nx\n";
  const std::string common = "[COMMON]\nABC\nm.map\n7\n0\n0\n0\nGER 7\nKim\nJ70\n";
  struct TCase {
    const char* Why;
    std::string Text;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"the strip charts before the common settings",
       "[GRIB]\nlots\n" + analytics + common,
       {where + "[GRIB] line 1 (GRIBMemoryBudgetMB): 'lots' is not a valid integer value" + takes,
        where +
            "[ANALYTICS] line 11 (StripPositionMouse.Lon): 'x' is not a valid floating point "
            "value" +
            takes,
        where + "[COMMON] line 3 (IndexUnit): 7 is no choice of 0 to 2; 0 (\"kts\") is used",
        LackedNote("GybelineDefault.ini",
                   {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE"})}},
      {"a code's check before a damaged line behind it",
       "[COMMON]\nABC\nm.map\n7\n0\n0\n0\nGER 7\nKim\nJ70\nx\n",
       {where + "[COMMON] line 3 (IndexUnit): 7 is no choice of 0 to 2; 0 (\"kts\") is used",
        where + "[COMMON] line 10 is not read: the section has 9 lines",
        LackedNote("GybelineDefault.ini", {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS",
                                           "COURSE", "ANALYTICS", "GRIB"})}},
      {"a loose header behind a damaged line",
       "[GRIB]\nlots\n[COURSE] 0\n",
       {where + "[GRIB] line 1 (GRIBMemoryBudgetMB): 'lots' is not a valid integer value" + takes,
        where +
            "line 3: '[COURSE]' is no section header of a line of its own; what stands on "
            "its line is not read" +
            kLooseLineKept}},
      {"a section given twice behind a damaged one",
       "[COURSE]\n0\n[GRIB]\n-5\n" + common + "[GRIB]\n1\n",
       {where + "[GRIB] line 1 (GRIBMemoryBudgetMB): -5 megabytes is no budget; the section "
                "keeps its defaults from there on",
        where + "[COMMON] line 3 (IndexUnit): 7 is no choice of 0 to 2; 0 (\"kts\") is used",
        where + "lines 15 to 16: '[GRIB]' is given a second time and is not read",
        LackedNote("GybelineDefault.ini",
                   {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS"})}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), c.Text);
    TDataFactory factory(0);
    EXPECT_EQ(home.Tools.LoadSettings(factory).Problems, c.Problems);
  }
}

// Loads of one file merged into one message keep its order too; the problems of another file and
// those a caller adds follow.
TEST(CTFileToolsSettings, MergedLoadsKeepTheOrderOfEachFile) {
  TSettingsLoadResult first;
  first.Insert("a 7", {"a", 7});
  first.Insert("a 3", {"a", 3});
  first.Problems.push_back("refused");
  TSettingsLoadResult later;
  later.Insert("b 1", {"b", 1});
  later.Insert("a 5", {"a", 5});
  later.Insert("a 3", {"a", 3});
  later.Insert("a 9", {"a", 9});
  first.Add(later);
  EXPECT_EQ(first.Problems,
            (std::vector<std::string>{"a 3", "a 5", "a 7", "a 9", "refused", "b 1"}));
}

// Damaged main settings files: each problem names the file, the section, the line and the row,
// and nothing is thrown. ANALYTICS line 11 is StripPositionMouse.Lon, in millionths.
TEST(CTFileToolsSettings, DamagedMainSettingsAreReportedByLine) {
  const std::string analytics = "[ANALYTICS]\n0\n0\n0\n0\n2\n0\n0\n0\n1\n2\n";
  const std::string longNumber(100000, '1');
  std::string longList;
  for (int i = 0; i < 100000; ++i) longList += "1;";
  const std::string keeps = "; the section keeps its defaults from there on";
  const std::string takes = "; the line takes its default";
  const std::string unread = "; what stands on its line is not read" + kLooseLineKept;
  const std::string where = "GybelineDefault.ini ";
  const auto lacked = [](const std::vector<std::string>& sections) {
    return LackedNote("GybelineDefault.ini", sections);
  };
  struct TCase {
    const char* Why;
    std::string Text;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"empty file", "", {where + "is empty: every setting takes its default" + kFileKept}},
      {"blank lines only",
       "\n \r\n\t\n",
       {where + "is empty: every setting takes its default" + kFileKept}},
      {"a section given twice",
       "[GRIB]\n512\n[COURSE]\n0\n[GRIB]\n256\n\n",
       {where + "lines 5 to 6: '[GRIB]' is given a second time and is not read",
        lacked({"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS"})}},
      {"a section given three times, its header in other letters",
       "[COURSE]\n0\n[course]\n[COURSE]\n0\n \n-1\n",
       {where + "line 3: '[COURSE]' is given a second time and is not read",
        where + "lines 4 to 7: '[COURSE]' is given once more and is not read",
        lacked({"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS", "GRIB"})}},
      {"binary bytes",
       std::string("\x00\xFF\xFE[\x01\n\x7F", 7),
       {where + "lines 1 to 2 stand before any section header and are not read" +
        kLinesBeforeKept}},
      {"the first header gone",
       "ABC\nHavnholm.map\n2\n[HOTFILES]\na.txt\n",
       {where + "lines 1 to 3 stand before any section header and are not read" +
        kLinesBeforeKept}},
      {"blank lines before the first header",
       "\n \n[GRIB]\n0\n",
       {lacked(
           {"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE", "ANALYTICS"})}},
      {"header without its bracket",
       "[ANALYTICS\nx\n",
       {where + "line 1: '[ANALYTICS' is no section header of a line of its own" + unread}},
      {"run together on one line",
       "[COMMON] ABC Havnholm.map 2 1 1 0  GER 7 Kim J70 [GRIB] 512\n",
       {where + "line 1: '[COMMON]' is no section header of a line of its own" + unread}},
      {"a blank behind a header",
       "[COMMON]\nABC\n[GRIB] \n512\n",
       {where + "line 3: '[GRIB] ' is no section header of a line of its own" + unread}},
      {"cut inside the last line",
       "[COMMON]\nABC\nHavnholm.map\n2\n1\n1\n0\nGER 7\nKim\nJ7",
       {where + "[COMMON] line 9 (Polar): the file is cut off inside this line" + keeps +
        kCutKept}},
      {"cut inside a number, CR LF line ends",
       "[COMMON]\r\nABC\r\n[GRIB]\r\n51",
       {where + "[GRIB] line 1 (GRIBMemoryBudgetMB): the file is cut off inside this line" + keeps +
        kCutKept}},
      {"cut inside a time",
       analytics + "0\n0\n11:0",
       {where + "[ANALYTICS] line 13 (StripWindFrom): the file is cut off inside this line" +
        keeps + kCutKept}},
      {"whole last line, CR line ends",
       "[COMMON]\rABC\r[GRIB]\r512\r",
       {lacked({"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE", "ANALYTICS"})}},
      {"the header of the next section gone",
       "[COURSE]\n0\n-1\n0\n0\n",
       {where + "[COURSE] lines 2 to 4 are not read: the section has 1 line",
        lacked({"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS", "GRIB"})}},
      {"blank lines behind a section",
       "[COURSE]\n0\n\n  \n[GRIB]\n0\n",
       {lacked({"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "ANALYTICS"})}},
      {"a line past the date",
       "[DATE]\n2023\n6\n15\n10\n30\n0\n0\n99\n",
       {where + "[DATE] line 8 is not read: the section has 7 lines",
        lacked(
            {"COMMON", "HOTFOLDER", "HOTFILES", "MEASUREMENTS", "COURSE", "ANALYTICS", "GRIB"})}},
      {"Single beyond a Single",
       analytics + "1e60\n",
       {where + "[ANALYTICS] line 11 (StripPositionMouse.Lon): '1e60' is no Single value" + takes}},
      {"Single not a number",
       analytics + "nan\n",
       {where +
        "[ANALYTICS] line 11 (StripPositionMouse.Lon): 'nan' is not a valid floating "
        "point value" +
        takes}},
      {"Single infinity",
       analytics + "0\ninf\n",
       {where +
        "[ANALYTICS] line 12 (StripPositionMouse.Lat): 'inf' is not a valid floating "
        "point value" +
        takes}},
      {"over-long Integer",
       "[COMMON]\nABC\nm.map\n" + longNumber + "\n",
       {where + "[COMMON] line 3 (IndexUnit): '" + longNumber + "' is not a valid integer value" +
        takes}},
      {"two damaged sections",
       "[COMMON]\nABC\nm.map\n0\nx\n" + analytics + "-\n",
       {where + "[COMMON] line 4 (IndexMagnetic): 'x' is not a valid integer value" + takes,
        where +
            "[ANALYTICS] line 11 (StripPositionMouse.Lon): '-' is not a valid floating "
            "point value" +
            takes}},
      {"long list, extra values dropped", "[MEASUREMENTS]\n" + longList + "\n", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), c.Text);
    TDataFactory factory(0);
    TSettingsLoadResult result;
    ASSERT_NO_THROW(result = home.Tools.LoadSettings(factory));
    EXPECT_EQ(result.Problems, c.Problems);
  }
}

// A damaged line costs the rest of its section for the session only: a save that would write the
// section as the load left it keeps the stored lines (the good ones behind the damage too), and
// the next start names the damage again. A change of another line writes that line only: the
// damaged one stays as stored, and named, until the user chooses its value in its box.
TEST(CTFileToolsSettings, DamagedSectionKeepsItsStoredLinesUntilTheUserChangesIt) {
  const std::string common = "[COMMON]\nABC\nHavnholm.map\nx1\n1\n1\n0\nGER 7\nKim\nJ70\n";
  const std::string grib = "[GRIB]\n-5\n";
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  WriteAll(ini, common + "[HOTFILES]\na.txt\n" + grib);
  TDataFactory factory(0);
  const TSettingsLoadResult loaded = home.Tools.LoadSettings(factory);
  ASSERT_EQ(loaded.Problems.size(), 3u);  // the two lines and the sections the file lacks
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    home.Tools.SaveSettings(factory);
    const std::string text = ReadAll(ini);
    EXPECT_NE(text.find(common), std::string::npos) << text;
    EXPECT_NE(text.find(grib), std::string::npos) << text;
    EXPECT_EQ(text.find("[ANALYTICS]\n"), std::string::npos) << text;
  }
  TDataFactory restarted(0);
  EXPECT_EQ(home.Tools.LoadSettings(restarted).Problems, loaded.Problems);

  factory.InterfaceSystem.Helm = "Lou";
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    home.Tools.SaveSettings(factory);
    const std::string changed = ReadAll(ini);
    EXPECT_NE(changed.find("[COMMON]\nABC\nHavnholm.map\nx1\n1\n1\n0\nGER 7\nLou\nJ70\n"),
              std::string::npos)
        << changed;
    EXPECT_NE(changed.find(grib), std::string::npos) << changed;
  }
  TDataFactory changedLoad(0);
  EXPECT_EQ(home.Tools.LoadSettings(changedLoad).Problems, loaded.Problems);
  EXPECT_EQ(changedLoad.InterfaceSystem.Helm, "Lou");

  home.Tools.TakeSettingsChoice("IndexUnit");
  home.Tools.SaveSettings(factory);
  const std::string chosen = ReadAll(ini);
  EXPECT_NE(chosen.find("[COMMON]\nABC\nHavnholm.map\n0\n1\n1\n0\nGER 7\nLou\nJ70\n"),
            std::string::npos)
      << chosen;
  TDataFactory mended(0);
  const TSettingsLoadResult later = home.Tools.LoadSettings(mended);
  ASSERT_EQ(later.Problems.size(), 2u);
  EXPECT_EQ(later.Problems[0].rfind("GybelineDefault.ini [GRIB] line 1", 0), 0u)
      << later.Problems[0];
  EXPECT_EQ(mended.InterfaceSystem.Helm, "Lou");
  EXPECT_EQ(mended.InterfaceSystem.SailNo, "GER 7");
  EXPECT_EQ(mended.InterfaceSystem.IndexMagnetic, 1);
}

// A section given a second time keeps its lines where they stand: the save rewrites the first.
TEST(CTFileToolsSettings, ASectionGivenTwiceKeepsItsSecondLines) {
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  const std::string second = "[GRIB]\n256\n";
  WriteAll(ini, "[GRIB]\n512\n" + second);
  TDataFactory factory(0);
  ASSERT_EQ(home.Tools.LoadSettings(factory).Problems.size(), 2u);  // and what the file lacks
  EXPECT_EQ(factory.InterfaceSystem.GRIBMemoryBudgetMB, 512);
  home.Tools.SaveSettings(factory);
  const std::string saved = ReadAll(ini);
  EXPECT_EQ(saved.rfind("[GRIB]\n512\n" + second, 0), 0u) << saved;
}

// The same for the print manager's one section, and for lines before its header.
TEST(CTFileToolsSettings, PrintManagerKeepsWhatItDoesNotRead) {
  TSettingsHome home;
  const std::string file = home.Tools.GetPrintManagerFileName();
  const std::string settings =
      "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n1\n0\n-1\n0\n0\n0\n0\n0\n2\n1\n";
  const std::string stored = "a note\n" + settings + "[SETTINGS]\n05.03.2026\n";
  WriteAll(file, stored);
  TDataFactory factory(0);
  factory.InterfaceCourse.CourseListLegs.resize(3);
  const std::string where = "PrintManager.ini ";
  EXPECT_EQ(home.Tools.LoadSettingsPrintManager(factory).Problems,
            (std::vector<std::string>{
                where + "line 1 stands before any section header and is not read" + kLineBeforeKept,
                where + "lines 17 to 18: '[SETTINGS]' is given a second time and is not read"}));
  home.Tools.SaveSettingsPrintManager(factory);
  EXPECT_EQ(ReadAll(file), stored);
}

// Lines no row reads (those of a section whose header went) stay in the file.
TEST(CTFileToolsSettings, UnreadLinesOfASectionAreKept) {
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  const std::string course = "[COURSE]\n0\n-1\n0\n11:00:00\n";
  WriteAll(ini, course);
  TDataFactory factory(0);
  ASSERT_EQ(home.Tools.LoadSettings(factory).Problems.size(), 2u);  // and what the file lacks
  home.Tools.SaveSettings(factory);
  EXPECT_NE(ReadAll(ini).find(course), std::string::npos) << ReadAll(ini);
}

// A file cut inside its last line is read to the cut and named; a save keeps the cut line where
// it is, without a line end (with one it would pass for a whole value), until the user sets a
// time: then the section is written whole and the file ends with it (it ended behind the header
// of a section the cut may have taken, a header the program wrote); the next start names the
// sections the file lacks.
TEST(CTFileToolsSettings, CutDateIsNotStoredAsAWholeOne) {
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  const std::string date = "[DATE]\n2023\n6\n15\n10\n30\n0\n4";
  WriteAll(ini, "[COMMON]\nABC\n" + date);
  TDataFactory factory(0);
  const TSettingsLoadResult loaded = home.Tools.LoadSettings(factory);
  ASSERT_EQ(loaded.Problems.size(), 1u);
  home.Tools.SaveSettings(factory);
  const std::string saved = ReadAll(ini);
  EXPECT_TRUE(saved.ends_with("\n" + date)) << saved;
  TDataFactory again(0);
  EXPECT_EQ(home.Tools.LoadSettings(again).Problems, loaded.Problems);

  factory.InterfaceTime.DateTimeGMT = EncodeDateTime(2023, 6, 15, 10, 45, 0, 0);
  home.Tools.SaveSettings(factory);
  EXPECT_NE(ReadAll(ini).find("[DATE]\n2023\n6\n15\n10\n45\n0\n0\n"), std::string::npos)
      << ReadAll(ini);
  const std::string set = ReadAll(ini);
  EXPECT_TRUE(set.ends_with("\n[DATE]\n2023\n6\n15\n10\n45\n0\n0\n")) << set;
  TDataFactory setLoad(0);
  EXPECT_EQ(home.Tools.LoadSettings(setLoad).Problems,
            std::vector<std::string>{LackedNote(
                "GybelineDefault.ini",
                {"HOTFOLDER", "HOTFILES", "MEASUREMENTS", "COURSE", "ANALYTICS", "GRIB"})});
  home.Tools.SaveSettings(setLoad);
  EXPECT_EQ(ReadAll(ini), set);
  EXPECT_NEAR(setLoad.InterfaceTime.DateTimeGMT, EncodeDateTime(2023, 6, 15, 10, 45, 0, 0), 1e-8);
}

// Only the damaged section is kept: a short one is written through the line the user sets (the
// lines in front of it it never held with the values in use), and the cut one stays cut at the end
// of the file until the user changes one of its settings.
TEST(CTFileToolsSettings, CutLastLineIsKeptAndCleanSectionsAreWrittenAnew) {
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  WriteAll(ini, "[COMMON]\nABC\n[GRIB]\n51");
  TDataFactory factory(0);
  ASSERT_EQ(home.Tools.LoadSettings(factory).Problems.size(), 1u);
  EXPECT_EQ(factory.InterfaceSystem.GRIBMemoryBudgetMB, 0);
  factory.InterfaceSystem.Helm = "Kim";
  home.Tools.SaveSettings(factory);
  const std::string saved = ReadAll(ini);
  EXPECT_EQ(saved.rfind("[COMMON]\nABC\n\n0\n0\n0\n0\n\nKim\n[", 0), 0u) << saved;
  EXPECT_TRUE(saved.ends_with("\n[GRIB]\n51")) << saved;
  TDataFactory again(0);
  EXPECT_EQ(home.Tools.LoadSettings(again).Problems.size(), 1u);
  EXPECT_EQ(again.InterfaceSystem.Helm, "Kim");

  factory.InterfaceSystem.GRIBMemoryBudgetMB = 256;
  home.Tools.SaveSettings(factory);
  EXPECT_TRUE(ReadAll(ini).ends_with("\n[GRIB]\n256\n")) << ReadAll(ini);
  TDataFactory mended(0);
  EXPECT_EQ(home.Tools.LoadSettings(mended).Problems,
            std::vector<std::string>{LackedNote(
                "GybelineDefault.ini",
                {"HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE", "ANALYTICS"})});
  EXPECT_EQ(mended.InterfaceSystem.GRIBMemoryBudgetMB, 256);
}

// A file run together on one line without a line end is cut inside that line too, but the line
// is no section's value: a save dropped it, and with it everything the file held.
TEST(CTFileToolsSettings, AOneLineFileWithoutALineEndIsKept) {
  TSettingsHome home;
  const std::string ini = home.Tools.GetIniFileName();
  const std::string oneLine = "[COMMON] ABC Havnholm.map 0 0 0 0 [GRIB] 512";
  WriteAll(ini, oneLine);
  TDataFactory factory(0);
  ASSERT_EQ(home.Tools.LoadSettings(factory).Problems.size(), 1u);
  home.Tools.SaveSettings(factory);
  EXPECT_EQ(ReadAll(ini), oneLine);
}

// ---- Files the program could not read whole ------------------------------------------------------

// The text up to the cut: chars characters into line `line` (from 1) of the body of "[section]",
// or right behind the header for line 0.
std::string CutAt(const std::string& whole, const std::string& section, size_t line, size_t chars) {
  size_t at = whole.find("[" + section + "]\n");
  if (line == 0) return whole.substr(0, at + section.size() + 2);
  for (size_t skipped = 0; skipped < line; ++skipped) at = whole.find('\n', at) + 1;
  return whole.substr(0, at + chars);
}

std::string OnOneLine(std::string whole) {
  std::erase(whole, '\n');
  return whole;
}

struct TUnreadCase {
  const char* Why;
  bool IsChart;  // the chart's settings file, else the main one
  std::string (*Damage)(const std::string& whole);
  std::string Said;  // what the load says of it, in full; {cut} stands for the last line
};

// What c says of damaged.
std::string SaidOf(const TUnreadCase& c, const std::string& damaged) {
  std::string said = c.Said;
  const size_t cut = said.find("{cut}");
  if (cut == std::string::npos) return said;
  const auto lines = static_cast<int32_t>(std::count(damaged.begin(), damaged.end(), '\n') +
                                          (damaged.ends_with('\n') ? 0 : 1));
  return said.replace(cut, 5, IntToStr(lines));
}

const TUnreadCase kUnreadCases[] = {
    {"chart settings on one line", true, [](const std::string& w) { return OnOneLine(w); },
     "Havnholm.mst line 1: '[COURSE]' is no section header of a line of its own; what stands on "
     "its line is not read" +
         kLooseLineKept},
    {"chart settings cut inside a value line", true,
     [](const std::string& w) { return CutAt(w, "ROUTING", 4, 4); },
     "Havnholm.mst [ROUTING] line 4 (TrueWindSpeed): the file is cut off inside this line; the "
     "section keeps its defaults from there on" +
         kCutKept},
    {"chart settings cut after a header", true,
     [](const std::string& w) { return CutAt(w, "COURSEAREA", 0, 0); },
     "Havnholm.mst line {cut}: the file is cut off behind '[COURSEAREA]'" + kCutKept},
    {"chart settings cut after a header and its line end", true,
     [](const std::string& w) { return CutAt(w, "ROUTING", 0, 0) + "\n"; },
     "Havnholm.mst line {cut}: the file is cut off behind '[ROUTING]'" + kCutKept},
    {"main settings on one line", false, [](const std::string& w) { return OnOneLine(w); },
     "GybelineDefault.ini line 1: '[COMMON]' is no section header of a line of its own; what "
     "stands on its line is not read" +
         kLooseLineKept},
    {"main settings cut inside a value line", false,
     [](const std::string& w) { return CutAt(w, "DATE", 3, 1); },
     "GybelineDefault.ini [DATE] line 3 (Day): the file is cut off inside this line; nothing of "
     "the section is taken" +
         kCutKept},
    {"main settings cut after a header", false,
     [](const std::string& w) { return CutAt(w, "MEASUREMENTS", 0, 0); },
     "GybelineDefault.ini line {cut}: the file is cut off behind '[MEASUREMENTS]'" + kCutKept},
    {"main settings cut after the date's header", false,
     [](const std::string& w) { return CutAt(w, "DATE", 0, 0); },
     "GybelineDefault.ini line {cut}: the file is cut off behind '[DATE]'" + kCutKept},
    {"main settings cut after the date's header and its line end", false,
     [](const std::string& w) { return CutAt(w, "DATE", 0, 0) + "\n"; },
     "GybelineDefault.ini line {cut}: the file is cut off behind '[DATE]'" + kCutKept},
};

std::string UnreadFileName(const TSettingsHome& home, bool isChart) {
  return isChart ? home.Tools.GetFileNameMapSettings("Maps", "Havnholm.map")
                 : home.Tools.GetIniFileName();
}

// What the quit saves of the file.
void SaveAtQuit(TSettingsHome& home, TDataFactory& factory, bool isChart) {
  if (!isChart) {
    home.Tools.SaveSettings(factory);
    return;
  }
  home.Tools.SaveSettingsMap(factory);
  home.Tools.SaveSettingsCourse(factory);
}

// What a start reads of the file, said as one message.
std::string LoadAtStart(TSettingsHome& home, TDataFactory& factory, bool isChart) {
  factory.InterfaceMap.MapFileName = "Havnholm.map";
  if (!isChart) return home.Tools.LoadSettings(factory).Text();
  TSettingsLoadResult result = home.Tools.LoadSettingsMap(factory);
  result.Add(home.Tools.LoadSettingsCourseType(factory));
  result.Add(home.Tools.LoadSettingsCourse(factory));
  return result.Text();
}

// A setting of a section that stands in front of every damage, changed as the user does.
void ChangeASetting(TDataFactory& factory, bool isChart) {
  if (isChart) {
    factory.InterfaceMap.MapZoom = 3.5f;
  } else {
    factory.InterfaceSystem.Helm = "Lou";
  }
}

bool HasTheChange(const TDataFactory& factory, bool isChart) {
  return isChart ? factory.InterfaceMap.MapZoom == 3.5f : factory.InterfaceSystem.Helm == "Lou";
}

// The header lines of text, "[name]" alone on their lines.
std::vector<std::string> HeaderLines(const std::string& text) {
  std::vector<std::string> headers;
  TStringList lines;
  lines.SetText(text);
  for (int32_t line = 0; line < lines.Count(); ++line) {
    if (lines[line].starts_with('[') && lines[line].ends_with(']')) headers.push_back(lines[line]);
  }
  return headers;
}

// A settings file the program could not read whole is named at the start, and the window's
// defaults never take the place of what it holds: the quit leaves it byte for byte, so the next
// start names it again. A change of the user's is stored; the rest stays as it stands, and no
// default is written where the file held nothing.
// The file as a start and a quit leave it, which the sample's files are.
std::string WholeFile(TSettingsHome& home, bool isChart) {
  TDataFactory stored(0);
  stored.InterfaceMap.MapFileName = "Havnholm.map";
  stored.InterfaceRouting.TrueWindSpeed[0] = 12.0f;
  stored.InterfaceRouting.TrueWindAngle[0] = 270.0f;
  stored.InterfaceSystem.UserID = "ABC";
  stored.InterfaceTime.DateTimeGMT = EncodeDateTime(2024, 6, 15, 10, 30, 0, 0);
  // In the order of the sample's chart settings: the course first.
  home.Tools.SaveSettingsCourse(stored);
  SaveAtQuit(home, stored, isChart);
  TDataFactory reread(0);
  EXPECT_EQ(LoadAtStart(home, reread, isChart), "");
  SaveAtQuit(home, reread, isChart);
  return ReadAll(UnreadFileName(home, isChart));
}

TEST(CTFileToolsSettings, AFileNotReadWholeIsKeptAsItStands) {
  for (const TUnreadCase& c : kUnreadCases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = UnreadFileName(home, c.IsChart);
    const std::string whole = WholeFile(home, c.IsChart);
    const std::string damaged = c.Damage(whole);
    const std::string said = SaidOf(c, damaged);
    WriteAll(file, damaged);

    TDataFactory factory(0);
    EXPECT_EQ(LoadAtStart(home, factory, c.IsChart), said);
    SaveAtQuit(home, factory, c.IsChart);
    EXPECT_EQ(ReadAll(file), damaged);
    TDataFactory restarted(0);
    EXPECT_EQ(LoadAtStart(home, restarted, c.IsChart), said);

    ChangeASetting(factory, c.IsChart);
    SaveAtQuit(home, factory, c.IsChart);
    const std::string changed = ReadAll(file);
    TDataFactory afterChange(0);
    EXPECT_EQ(LoadAtStart(home, afterChange, c.IsChart), said);
    EXPECT_TRUE(HasTheChange(afterChange, c.IsChart)) << changed;
    // What the file held stays: the line it could not read, or the cut at its end.
    const size_t lastLine = damaged.rfind('\n');
    if (lastLine == std::string::npos) {
      EXPECT_EQ(changed.rfind(damaged + "\n", 0), 0u) << changed;
    } else {
      EXPECT_TRUE(changed.ends_with(damaged.substr(damaged.rfind("\n[", lastLine)))) << changed;
    }
    // No section the damaged file lacked is written but the one the user changed.
    std::vector<std::string> added;
    const std::vector<std::string> before = HeaderLines(damaged);
    for (const std::string& header : HeaderLines(changed)) {
      if (std::find(before.begin(), before.end(), header) == before.end()) added.push_back(header);
    }
    const bool isOneLine = lastLine == std::string::npos;
    EXPECT_EQ(added, isOneLine ? std::vector<std::string>{c.IsChart ? "[MAP]" : "[COMMON]"}
                               : std::vector<std::string>{})
        << changed;
  }
}

// The file cut off inside a line of "[MAP]": the stored lines and the cut stay as they stand but
// for the values the user sets. A setting in front of the cut is written in its place and the
// file still ends with the cut line, named at each start; no default shown for what the cut took
// is written. A value the cut took, once set, writes the section through its line (the cut line
// and those between with the values in use), and the file ends there, with its line end; the
// next start reads it without a word (the section was written whole with the defaults, which the
// next start read as the user's, behind an empty header the program wrote).
TEST(CTFileToolsSettings, ACutSectionStaysCutUntilTheUserSetsAValueTheCutTook) {
  TSettingsHome home;
  const std::string file = UnreadFileName(home, true);
  const std::string damaged = CutAt(WholeFile(home, true), "MAP", 20, 1);
  const std::string said =
      "Havnholm.mst [MAP] line 20 (MapZoomSpeedIndex): the file is cut off "
      "inside this line; the section keeps its defaults from there on" +
      kCutKept;
  WriteAll(file, damaged);
  TDataFactory factory(0);
  ASSERT_EQ(LoadAtStart(home, factory, true), said);

  // Line 9 of "[MAP]", in front of the cut.
  bool& vektors = factory.InterfaceCoachBoat.DisplayCurrentVektors;
  vektors = !vektors;
  SaveAtQuit(home, factory, true);
  std::string expected = damaged;
  size_t at = damaged.find("[MAP]\n");
  for (int line = 0; line < 9; ++line) at = damaged.find('\n', at) + 1;
  expected.replace(at, damaged.find('\n', at) - at, vektors ? "-1" : "0");
  EXPECT_EQ(ReadAll(file), expected);
  TDataFactory restarted(0);
  EXPECT_EQ(LoadAtStart(home, restarted, true), said);
  EXPECT_EQ(restarted.InterfaceCoachBoat.DisplayCurrentVektors, vektors);

  // Line 22, behind the cut.
  bool& coachBoats = factory.InterfaceCoachBoat.DisplayCoachBoats;
  coachBoats = !coachBoats;
  SaveAtQuit(home, factory, true);
  const std::string set = ReadAll(file);
  // Lines 20 and 21 with the zoom speed and wind barbs in use, the defaults.
  EXPECT_EQ(set, expected.substr(0, expected.rfind('\n') + 1) + "6\n-1\n" +
                     (coachBoats ? "-1" : "0") + "\n");
  EXPECT_EQ(HeaderLines(set), HeaderLines(damaged));
  TDataFactory afterSet(0);
  EXPECT_EQ(LoadAtStart(home, afterSet, true), "");
  EXPECT_EQ(afterSet.InterfaceCoachBoat.DisplayCoachBoats, coachBoats);
  EXPECT_EQ(afterSet.InterfaceCoachBoat.DisplayCurrentVektors, vektors);
  SaveAtQuit(home, afterSet, true);
  EXPECT_EQ(ReadAll(file), set);
}

// A settings file read whole that lacks a section (an older one, or one a section was cut out
// of) names it at the start, and its settings take their defaults: a quit leaves the file byte for
// byte (it wrote the defaults in the section's place without a word), and so does a change
// elsewhere. A value of the section the user sets writes it through that line, at the file's end,
// and the next start reads it without a word.
TEST(CTFileToolsSettings, ASectionTheFileLacksIsNamedAndLeftOutUntilOneOfItsValuesIsSet) {
  struct TCase {
    const char* Why;
    bool IsChart;
    const char* Section;
    void (*Set)(TDataFactory& factory);  // a value of the section, as the user sets it
    size_t SetLine;  // its line in the section, from 1
  };
  const TCase cases[] = {
      {"the chart's routing", true, "ROUTING",
       [](TDataFactory& factory) { factory.InterfaceRouting.TrueWindAngle[0] = 90.0f; }, 5},
      {"the strip charts", false, "ANALYTICS",
       [](TDataFactory& factory) { factory.InterfaceAnalytics.StripWindTime = 2; }, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = UnreadFileName(home, c.IsChart);
    const std::string name = c.IsChart ? "Havnholm.mst" : "GybelineDefault.ini";
    const std::string lacking = WithoutSection(WholeFile(home, c.IsChart), c.Section);
    WriteAll(file, lacking);
    const std::string said = LackedNote(name, {c.Section});
    TDataFactory factory(0);
    EXPECT_EQ(LoadAtStart(home, factory, c.IsChart), said);
    SaveAtQuit(home, factory, c.IsChart);
    EXPECT_EQ(ReadAll(file), lacking);

    ChangeASetting(factory, c.IsChart);
    SaveAtQuit(home, factory, c.IsChart);
    const std::string header = "[" + std::string(c.Section) + "]\n";
    EXPECT_EQ(ReadAll(file).find(header), std::string::npos) << ReadAll(file);
    TDataFactory afterChange(0);
    EXPECT_EQ(LoadAtStart(home, afterChange, c.IsChart), said);
    EXPECT_TRUE(HasTheChange(afterChange, c.IsChart));

    c.Set(factory);
    SaveAtQuit(home, factory, c.IsChart);
    const std::string set = ReadAll(file);
    const size_t at = set.find(header);
    ASSERT_NE(at, std::string::npos) << set;
    EXPECT_EQ(Lines(set.substr(at + header.size())).size(), c.SetLine) << set;
    TDataFactory afterSet(0);
    EXPECT_EQ(LoadAtStart(home, afterSet, c.IsChart), "");
    SaveAtQuit(home, afterSet, c.IsChart);
    EXPECT_EQ(ReadAll(file), set);
  }
}

// An emptied chart settings file that got a pan holds "[MAP]" through the centre's lines only: the
// next start reads it without a word, and its quit writes none of the sections it lacks (it read
// the file as whole and wrote the course, a course layout and the routing's defaults).
TEST(CTFileToolsSettings, AnEmptiedFileAPanWroteIntoStaysAsItStands) {
  TSettingsHome home;
  const std::string file = UnreadFileName(home, true);
  WholeFile(home, true);
  WriteAll(file, "");
  TDataFactory factory(0);
  LoadAtStart(home, factory, true);
  factory.InterfaceMap.MapCenter = {600.25f, 3300.5f};
  SaveAtQuit(home, factory, true);
  const std::string panned = ReadAll(file);
  EXPECT_EQ(panned, "[MAP]\n1000000\n600250000\n3300500000\n");
  TDataFactory restarted(0);
  EXPECT_EQ(LoadAtStart(home, restarted, true), "");
  SaveAtQuit(home, restarted, true);
  EXPECT_EQ(ReadAll(file), panned);
}

// A pan writes lines 2 and 3 of "[MAP]". Where the file is cut off at or in front of them, the
// quit writes the section through line 3 only: line 1 as stored where the file held it whole,
// else with the zoom in use, and nothing behind; the next start reads it without a word and its
// quit keeps it. (The quit wrote the section whole with the window's defaults, which the next
// start read as the user's, and an empty header it named as the cut.)
TEST(CTFileToolsSettings, APanInFrontOfACutWritesTheCentreAndNothingBehind) {
  struct TCase {
    const char* Why;
    size_t Line;  // CutAt's line and characters
    size_t Chars;
    bool HoldsZoom;  // the file holds line 1 whole
  };
  const TCase cases[] = {{"inside line 2", 2, 2, true},
                         {"inside line 1", 1, 3, false},
                         {"behind the header", 1, 0, false},
                         {"behind the header without its line end", 0, 0, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = UnreadFileName(home, true);
    const std::string whole = WholeFile(home, true);
    const std::string damaged = CutAt(whole, "MAP", c.Line, c.Chars);
    WriteAll(file, damaged);
    TDataFactory factory(0);
    LoadAtStart(home, factory, true);
    const float zoomInUse = factory.InterfaceMap.MapZoom;
    factory.InterfaceMap.MapCenter = {600.25f, 3300.5f};
    SaveAtQuit(home, factory, true);
    const std::string set = ReadAll(file);
    const size_t header = whole.find("[MAP]\n") + 6;
    const std::string zoom = c.HoldsZoom ? Lines(whole.substr(header))[0]
                                         : IntToStr(static_cast<int32_t>(zoomInUse * 1e6f));
    EXPECT_EQ(set, whole.substr(0, header) + zoom + "\n600250000\n3300500000\n");
    TDataFactory restarted(0);
    EXPECT_EQ(LoadAtStart(home, restarted, true), "");
    EXPECT_EQ(restarted.InterfaceMap.MapCenter.Lon, 600.25f);
    SaveAtQuit(home, restarted, true);
    EXPECT_EQ(ReadAll(file), set);
  }
}

// A file that ends with its line end inside its last section is what a save writes into a file
// that lacked lines: the lines the user set and nothing behind them. A start reads its lines and
// gives the rest their defaults without a word, as it does for an older file, and a quit keeps it
// byte for byte. A file that ends inside a line, or right behind a header, is still named. (A
// start named the end of every file a save had written so, again at every start.)
TEST(CTFileToolsSettings, AFileEndingWithItsLineEndInsideASectionReadsWithoutAWord) {
  const TUnreadCase cases[] = {
      {"an emptied chart file a zoom was saved into", true,
       [](const std::string&) { return std::string("[MAP]\n1643409\n"); }, ""},
      {"the chart's routing ending behind its line 5", true,
       [](const std::string& w) { return CutAt(w, "ROUTING", 6, 0); }, ""},
      {"the strip charts ending behind their line 13", false,
       [](const std::string& w) { return CutAt(w, "ANALYTICS", 14, 0); }, ""},
      {"the strip charts cut inside their line 14", false,
       [](const std::string& w) { return CutAt(w, "ANALYTICS", 14, 3); },
       "GybelineDefault.ini [ANALYTICS] line 14 (StripWindTo): the file is cut off inside this "
       "line; the section keeps its defaults from there on" +
           kCutKept},
      {"the chart file cut behind '[ROUTING]' and its line end", true,
       [](const std::string& w) { return CutAt(w, "ROUTING", 0, 0) + "\n"; },
       "Havnholm.mst line {cut}: the file is cut off behind '[ROUTING]'" + kCutKept},
  };
  for (const TUnreadCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = UnreadFileName(home, c.IsChart);
    const std::string damaged = c.Damage(WholeFile(home, c.IsChart));
    WriteAll(file, damaged);
    TDataFactory factory(0);
    EXPECT_EQ(LoadAtStart(home, factory, c.IsChart), SaidOf(c, damaged));
    SaveAtQuit(home, factory, c.IsChart);
    EXPECT_EQ(ReadAll(file), damaged);
  }
}

// Every line a save writes ends with its line end, also where the file held the line's text
// without one and the user's value reads the same: kept unended, it named the user's own value
// at the next start as cut off inside its line. A cut line the save does not write stays last,
// unended, behind a section it adds.
TEST(CTFileToolsSettings, EveryLineASaveWritesEndsWithItsLineEnd) {
  struct TCase {
    const char* Why;
    std::string Stored;
    void (*Set)(TDataFactory& factory);  // as the user sets it
    std::string Saved;
  };
  const auto zoom = [](TDataFactory& factory) { factory.InterfaceMap.MapZoom = 1.643409f; };
  const auto pan = [](TDataFactory& factory) {
    factory.InterfaceMap.MapCenter = {600.25f, 3300.5f};
  };
  const TCase cases[] = {
      {"the zoom the file held without its line end", "[MAP]\n1643409", zoom, "[MAP]\n1643409\n"},
      {"the centre whose latitude the file held without its line end",
       "[MAP]\n1000000\n600250000\n3300500000", pan, "[MAP]\n1000000\n600250000\n3300500000\n"},
      {"the zoom behind a header without its line end", "[MAP]", zoom, "[MAP]\n1643409\n"},
      {"the centre in a section added behind a cut line", "[COURSE]\n3", pan,
       "[MAP]\n1000000\n600250000\n3300500000\n[COURSE]\n3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = UnreadFileName(home, true);
    WriteAll(file, c.Stored);
    TDataFactory factory(0);
    LoadAtStart(home, factory, true);
    c.Set(factory);
    SaveAtQuit(home, factory, true);
    EXPECT_EQ(ReadAll(file), c.Saved);
  }
}

// A file run together on one line stays as it stands through a pan: the centre is written behind
// it in a "[MAP]" of three lines, and the next start says of it what it said of the user's file,
// nothing more (the quit wrote "[MAP]" whole with the window's defaults, read as the user's).
TEST(CTFileToolsSettings, APanBehindALineOfRunTogetherSectionsWritesOnlyTheCentre) {
  TSettingsHome home;
  const std::string file = UnreadFileName(home, true);
  const std::string oneLine = OnOneLine(WholeFile(home, true));
  WriteAll(file, oneLine);
  TDataFactory factory(0);
  const std::string said = LoadAtStart(home, factory, true);
  const float zoomInUse = factory.InterfaceMap.MapZoom;
  factory.InterfaceMap.MapCenter = {600.25f, 3300.5f};
  SaveAtQuit(home, factory, true);
  const std::string set = ReadAll(file);
  EXPECT_EQ(set, oneLine + "\n[MAP]\n" + IntToStr(static_cast<int32_t>(zoomInUse * 1e6f)) +
                     "\n600250000\n3300500000\n");
  TDataFactory restarted(0);
  EXPECT_EQ(LoadAtStart(home, restarted, true), said);
  EXPECT_EQ(restarted.InterfaceMap.MapCenter.Lat, 3300.5f);
  SaveAtQuit(home, restarted, true);
  EXPECT_EQ(ReadAll(file), set);
}

// An emptied settings file holds no setting of the user's: the start names it, and a quit leaves
// it empty, so that the next start names it again (a quit wrote every default, today's date and
// the hot folders among them). A setting the user changes is stored.
TEST(CTFileToolsSettings, AnEmptyFileStaysEmptyUntilASettingIsChanged) {
  for (const bool isChart : {false, true}) {
    SCOPED_TRACE(isChart ? "chart settings" : "main settings");
    TSettingsHome home;
    const std::string file = UnreadFileName(home, isChart);
    WholeFile(home, isChart);
    WriteAll(file, "");
    const std::string said = (isChart ? "Havnholm.mst" : "GybelineDefault.ini") +
                             std::string(" is empty: every setting takes its default") + kFileKept;
    TDataFactory factory(0);
    EXPECT_EQ(LoadAtStart(home, factory, isChart), said);
    SaveAtQuit(home, factory, isChart);
    EXPECT_EQ(ReadAll(file), "");
    TDataFactory restarted(0);
    EXPECT_EQ(LoadAtStart(home, restarted, isChart), said);

    ChangeASetting(factory, isChart);
    SaveAtQuit(home, factory, isChart);
    TDataFactory afterChange(0);
    LoadAtStart(home, afterChange, isChart);
    EXPECT_TRUE(HasTheChange(afterChange, isChart)) << ReadAll(file);
  }
}

// The same for the print manager's file.
TEST(CTFileToolsSettings, AnEmptyPrintManagerFileStaysEmpty) {
  TSettingsHome home;
  const std::string file = home.Tools.GetPrintManagerFileName();
  WriteAll(file, "");
  TDataFactory factory(0);
  EXPECT_EQ(home.Tools.LoadSettingsPrintManager(factory).Problems,
            std::vector<std::string>{"PrintManager.ini is empty: every setting takes its default" +
                                     kFileKept});
  home.Tools.SaveSettingsPrintManager(factory);
  EXPECT_EQ(ReadAll(file), "");
  factory.InterfacePrinter.Interval = 1;
  home.Tools.SaveSettingsPrintManager(factory);
  TDataFactory changed(0);
  home.Tools.LoadSettingsPrintManager(changed);
  EXPECT_EQ(changed.InterfacePrinter.Interval, 1);
}

// A file whose lines end with "\r\n" (written on another system) is read whole; a quit without a
// change leaves it as it stands, and a change keeps its line ends.
TEST(CTFileToolsSettings, AFileWithCRLFLineEndsKeepsThem) {
  for (const bool isChart : {true, false}) {
    SCOPED_TRACE(isChart ? "chart settings" : "main settings");
    TSettingsHome home;
    const std::string file = UnreadFileName(home, isChart);
    TDataFactory stored(0);
    stored.InterfaceMap.MapFileName = "Havnholm.map";
    stored.InterfaceTime.DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);  // a valid year
    home.Tools.SaveSettingsCourse(stored);
    SaveAtQuit(home, stored, isChart);
    // The file as a start and a quit leave it.
    TDataFactory reread(0);
    ASSERT_EQ(LoadAtStart(home, reread, isChart), "");
    SaveAtQuit(home, reread, isChart);
    std::string crlf;
    for (const char c : ReadAll(file)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteAll(file, crlf);

    TDataFactory factory(0);
    EXPECT_EQ(LoadAtStart(home, factory, isChart), "");
    SaveAtQuit(home, factory, isChart);
    EXPECT_EQ(ReadAll(file), crlf);

    ChangeASetting(factory, isChart);
    SaveAtQuit(home, factory, isChart);
    const std::string changed = ReadAll(file);
    EXPECT_NE(changed, crlf);
    EXPECT_EQ(std::count(changed.begin(), changed.end(), '\n'),
              std::count(changed.begin(), changed.end(), '\r'));
  }
}

TEST(CTFileToolsSettings, ProblemsReachTheDebugMemoOfTheToolFactory) {
  const datatest::TTestDocuments documents;
  TMemo memo;
  TToolFactory factory(&memo, nullptr);
  std::string light = "[SETTINGS]\n-1\nyes\n";
  for (int line = 3; line <= 14; ++line) light += "-1\n";
  WriteAll(factory.FileTools->GetLightFileName(), light);
  TDataFactory dataFactory(0);
  const TSettingsLoadResult result = factory.FileTools->LoadLight(dataFactory);
  ASSERT_EQ(result.Problems.size(), 1u);
  ASSERT_EQ(memo.Lines().Count(), 1);
  EXPECT_EQ(memo.Lines()[0], result.Problems[0]);
  EXPECT_EQ(memo.Lines()[0].rfind("GybelineLight.ini [SETTINGS] line 2 (EditPolars)", 0), 0u);
}

// A "DATE" section is one value: a missing part is as malformed as a bad one, and either
// leaves today 11:00, says which line, and keeps the file's section until the user sets a time.
struct TRefusedDateCase {
  const char* Lines;  // the section's body
  const char* Said;  // what the problem names
};
const TRefusedDateCase kRefusedDateCases[] = {
    {"", "line 1 (Year) is missing"},
    {"2023\n", "line 2 (Month) is missing"},
    {"2023\n6\n", "line 3 (Day) is missing"},
    {"2023\n6\n15\n", "line 4 (Hour) is missing"},
    {"2023\n6\n15\n10\n", "line 5 (Minute) is missing"},
    {"2023\nJune\n15\n10\n30\n", "line 2 (Month)"},
    {"2023\n6\nfour\n10\n30\n0\n0\n", "line 3 (Day)"},
    {"2023\n6\n15\n10\n30\n0\n7.5\n", "line 7 (Second)"},
    {"2023\n13\n1\n10\n0\n0\n0\n", "month 13"},
    {"2023\n2\n30\n10\n0\n0\n0\n", "day 30"},
    {"2023\n6\n15\n25\n0\n0\n0\n", "25 h"},
};

TEST(CTFileToolsSettings, DateSectionIsTakenWholeOrKeptForTheUser) {
  testsupport::TFormatSettingsGuard guard;
  for (const char separator : {'.', ','}) {
    FormatSettings.DecimalSeparator = separator;
    for (const TRefusedDateCase& c : kRefusedDateCases) {
      SCOPED_TRACE(testing::Message() << "'" << separator << "' " << c.Said);
      TSettingsHome home;
      const std::string section = std::string("[DATE]\n") + c.Lines;
      WriteAll(home.Tools.GetIniFileName(), "[COMMON]\nABC\n" + section + "[COURSE]\n0\n");
      TDataFactory factory(0);
      const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
      EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, kToday + 11.0 / 24.0, 1e-8);
      ASSERT_EQ(result.Problems.size(), 2u);
      EXPECT_EQ(result.Problems[1],
                LackedNote("GybelineDefault.ini",
                           {"HOTFOLDER", "HOTFILES", "MEASUREMENTS", "ANALYTICS", "GRIB"}));
      EXPECT_EQ(result.Problems[0].rfind("GybelineDefault.ini [DATE] ", 0), 0u);
      EXPECT_NE(result.Problems[0].find(c.Said), std::string::npos) << result.Problems[0];
      EXPECT_NE(result.Problems[0].find("nothing of the section is taken"), std::string::npos);

      // Quitting with the time untouched keeps this section, and the sections the file lacks
      // stay out.
      home.Tools.SaveSettings(factory);
      home.Tools.SaveSettingsDateTime(factory);
      std::string text = ReadAll(home.Tools.GetIniFileName());
      EXPECT_NE(text.find(section + "[COURSE]\n"), std::string::npos) << text;
      EXPECT_EQ(text.find("[ANALYTICS]\n"), std::string::npos);

      factory.InterfaceTime.DateTimeGMT = EncodeDateTime(2026, 3, 4, 5, 6, 0, 0);
      home.Tools.SaveSettings(factory);
      text = ReadAll(home.Tools.GetIniFileName());
      EXPECT_NE(text.find("[DATE]\n2026\n3\n4\n5\n6\n0\n0\n[COURSE]\n0\n"), std::string::npos);
      // Once the user's time is stored, going back to the stand-in's time is a change too.
      factory.InterfaceTime.DateTimeGMT = kToday + 11.0 / 24.0;
      home.Tools.SaveSettingsDateTime(factory);
      EXPECT_NE(ReadAll(home.Tools.GetIniFileName()).find("[DATE]\n2025\n1\n1\n11\n0\n[COURSE]\n"),
                std::string::npos);
    }
  }
}

// What every writer wrote, five lines (year to minute) or seven, is taken: older files rely on it.
TEST(CTFileToolsSettings, DateSectionsOfEveryWriterAreTaken) {
  const char* const sections[] = {"[DATE]\n2023\n6\n15\n10\n30\n",
                                  "[DATE]\n2023\n6\n15\n10\n30\n0\n",
                                  "[DATE]\n2023\n6\n15\n10\n30\n0\n0\n"};
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), section);
    TDataFactory factory(0);
    EXPECT_EQ(home.Tools.LoadSettings(factory).Problems,
              std::vector<std::string>{LackedNote(
                  "GybelineDefault.ini", {"COMMON", "HOTFOLDER", "HOTFILES", "MEASUREMENTS",
                                          "COURSE", "ANALYTICS", "GRIB"})});
    EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, EncodeDateTime(2023, 6, 15, 10, 30, 0, 0), 1e-8);
  }
}

TEST(CTFileToolsSettings, MalformedListAndTimeAreReported) {
  TSettingsHome home;
  WriteAll(home.Tools.GetIniFileName(),
           "[MEASUREMENTS]\n1;2;x\n0\n0\n0\n"
           "[ANALYTICS]\n-1\n1\n0\n0\n1\n-1\n1\n0\n1\n1\n0\n0\n10:00:00\nlate\n10:00:00\n");
  TDataFactory factory(0);
  SetFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, true);
  const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
  // The damaged list takes its default; the lines behind it are read.
  const TInterfaceMeasured& measured = factory.InterfaceMeasured;
  EXPECT_EQ(measured.MeasuredCurrentDataOrder, (TList{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(measured.MeasuredCurrentDataFormat, TList(11, 0));
  EXPECT_FALSE(factory.InterfaceGPS.GPSBased);
  EXPECT_FALSE(factory.InterfaceGPS.GPSMagnetic);
  const TInterfaceAnalytics& analytics = factory.InterfaceAnalytics;
  EXPECT_TRUE(analytics.StripWindActive);
  EXPECT_EQ(analytics.StripWindFrom, 36000u);
  EXPECT_EQ(analytics.StripWindTo, 61200u);
  EXPECT_EQ(analytics.StripCurrentsFrom, 36000u);
  ASSERT_EQ(result.Problems.size(), 2u);
  EXPECT_NE(result.Problems[0].find("[MEASUREMENTS] line 1"), std::string::npos);
  EXPECT_NE(result.Problems[1].find("[ANALYTICS] line 14 (StripWindTo)"), std::string::npos);
}

// A strip window's bound is a time of day as it was written: parts beyond their range, a sign or
// other separators are no time, and the window keeps its default bound.
TEST(CTFileToolsSettings, StripWindowBoundsAreTimesOfDay) {
  const std::string head = "[ANALYTICS]\n-1\n1\n0\n0\n1\n-1\n1\n0\n1\n1\n0\n0\n";
  struct TCase {
    const char* Stored;
    uint32_t Loaded;  // seconds of the day; 39600 is the default 11:00:00
    bool Said;
  };
  const TCase cases[] = {
      {"16:59:59", 61199u, false}, {"00:00:00", 0u, false},    {"24:00:00", 39600u, true},
      {"25:00:00", 39600u, true},  {"99:99:99", 39600u, true}, {"11:75:00", 39600u, true},
      {"11:00:60", 39600u, true},  {"-1:00:00", 39600u, true}, {"11-00-00", 39600u, true},
      {"11:00:00x", 39600u, true}, {"11:00:", 39600u, true},   {"11:", 39600u, true},
      {"1a:00:00", 39600u, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), head + c.Stored + "\n");
    TDataFactory factory(0);
    const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
    EXPECT_EQ(factory.InterfaceAnalytics.StripWindFrom, c.Loaded);
    // The file ends behind the line, with its line end: that is not named.
    const std::vector<std::string> said = {
        "GybelineDefault.ini [ANALYTICS] line 13 (StripWindFrom): '" + std::string(c.Stored) +
        "' is no time of day; the line takes its default"};
    EXPECT_EQ(result.Problems, c.Said ? said : std::vector<std::string>{});
  }
}

// A strip window ends after it begins; one that does not holds no time and gives way to the
// default window, named with its two lines.
TEST(CTFileToolsSettings, StripWindowsThatEndBeforeTheyBeginLoadAsTheDefault) {
  const std::string head = "[ANALYTICS]\n-1\n1\n0\n0\n1\n-1\n1\n0\n1\n1\n0\n0\n";
  const std::string where = "GybelineDefault.ini [ANALYTICS] lines ";
  const std::string used = " is no window; 11:00:00 to 17:00:00 is used";
  const std::string lacked =
      LackedNote("GybelineDefault.ini",
                 {"COMMON", "HOTFOLDER", "HOTFILES", "DATE", "MEASUREMENTS", "COURSE", "GRIB"});
  struct TCase {
    const char* Why;
    std::string Bounds;  // lines 13 to 24
    std::array<uint32_t, 8> Loaded;  // from and to of wind, currents, boats, extra boats
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"all in order",
       "08:00:00\n09:00:00\n10:00:00\n12:00:00\n0\n0\n13:00:00\n14:00:00\n0\n0\n"
       "15:00:00\n23:00:00\n",
       {28800, 32400, 36000, 43200, 46800, 50400, 54000, 82800},
       {lacked}},
      {"wind turned round, extra boats of no length",
       "17:00:00\n08:00:00\n10:00:00\n12:00:00\n0\n0\n13:00:00\n14:00:00\n0\n0\n"
       "15:00:00\n15:00:00\n",
       {39600, 61200, 36000, 43200, 46800, 50400, 39600, 61200},
       {where + "13 and 14 (StripWindFrom, StripWindTo): 17:00:00 to 08:00:00" + used,
        where + "23 and 24 (StripXJumbosFrom, StripXJumbosTo): 15:00:00 to 15:00:00" + used,
        lacked}},
      {"currents and boats from a time past the default end",
       "11:00:00\n17:00:00\n18:00:00\n17:30:00\n0\n0\n23:00:00\n22:00:00\n",
       {39600, 61200, 39600, 61200, 39600, 61200, 39600, 61200},
       {where + "15 and 16 (StripCurrentsFrom, StripCurrentsTo): 18:00:00 to 17:30:00" + used,
        where + "19 and 20 (StripJumbosFrom, StripJumbosTo): 23:00:00 to 22:00:00" + used}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), head + c.Bounds);
    TDataFactory factory(0);
    const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
    const TInterfaceAnalytics& a = factory.InterfaceAnalytics;
    EXPECT_EQ((std::array<uint32_t, 8>{a.StripWindFrom, a.StripWindTo, a.StripCurrentsFrom,
                                       a.StripCurrentsTo, a.StripJumbosFrom, a.StripJumbosTo,
                                       a.StripXJumbosFrom, a.StripXJumbosTo}),
              c.Loaded);
    EXPECT_EQ(result.Problems, c.Problems);
  }
}

TEST(CTFileToolsSettings, LightSwitches) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetFields(LightFields(), kLightCases, factory, true);
  factory.InterfaceLight.MultiBoat = true;
  factory.InterfaceLight.StripCharts = true;
  home.Tools.SaveLight(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetLightFileName()),
            "[SETTINGS]\n-1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n-1\n");

  TDataFactory loaded(0);
  SetFields(LightFields(), kLightCases, loaded, false);
  EXPECT_TRUE(home.Tools.LoadLight(loaded).IsClean());
  EXPECT_TRUE(loaded.InterfaceLight.MultiBoat);
  EXPECT_TRUE(loaded.InterfaceLight.StripCharts);
  loaded.InterfaceLight.MultiBoat = false;
  loaded.InterfaceLight.StripCharts = false;
  ExpectFields(LightFields(), kLightCases, loaded, true);
}

TEST(CTFileToolsSettings, LightWithoutSectionOrLines) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetFields(LightFields(), kLightCases, factory, true);
  WriteAll(home.Tools.GetLightFileName(), "[OTHER]\n-1\n");
  home.Tools.LoadLight(factory);
  ExpectFields(LightFields(), kLightCases, factory, true);

  WriteAll(home.Tools.GetLightFileName(), "[SETTINGS]\n0\n0\n0\n");
  home.Tools.LoadLight(factory);
  EXPECT_FALSE(factory.InterfaceLight.MultiBoat);
  EXPECT_FALSE(factory.InterfaceLight.EditPolars);
  EXPECT_FALSE(factory.InterfaceLight.Tracking);
  EXPECT_TRUE(factory.InterfaceLight.CurrentsMeasurements);
  EXPECT_TRUE(factory.InterfaceLight.StripCharts);
}

TEST(CTFileToolsSettings, PrintManagerRoundTripAndGolden) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetFields(PrintManagerFields(), kPrintManagerCases, factory.InterfacePrinter, true);
  home.Tools.SaveSettingsPrintManager(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetPrintManagerFileName()),
            "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n1\n"
            "0\n-1\n0\n0\n0\n0\n0\n2\n1\n");

  TDataFactory loaded(0);
  loaded.InterfaceCourse.CourseListLegs.resize(3);
  EXPECT_TRUE(home.Tools.LoadSettingsPrintManager(loaded).IsClean());
  ExpectFields(PrintManagerFields(), kPrintManagerCases, loaded.InterfacePrinter, true);
}

TEST(CTFileToolsSettings, PrintManagerDefaults) {
  TSettingsHome home;
  TDataFactory factory(0);
  factory.InterfaceCourse.CourseListLegs.resize(3);
  SetFields(PrintManagerFields(), kPrintManagerCases, factory.InterfacePrinter, true);
  WriteAll(home.Tools.GetPrintManagerFileName(), "[SETTINGS]\n");
  home.Tools.LoadSettingsPrintManager(factory);
  ExpectFields(PrintManagerFields(), kPrintManagerCases, factory.InterfacePrinter, false);

  // Without the file: the shown day at the shown time (the race start, seconds and all, not
  // the clock's noon), and no single leg or all legs printed.
  DeleteFile(home.Tools.GetPrintManagerFileName());
  factory.InterfaceTime.DateTimeLOC = EncodeDateTime(2026, 7, 8, 9, 10, 45, 0);
  home.Tools.LoadSettingsPrintManager(factory);
  const TInterfacePrinter& printer = factory.InterfacePrinter;
  EXPECT_EQ(printer.DateLOC, EncodeDate(2026, 7, 8));
  const TDateTime shownTime = (9 * 3600 + 10 * 60 + 45) / 86400.0;
  EXPECT_NEAR(printer.TimeSingleLOC, shownTime, 1e-8);
  EXPECT_NEAR(printer.TimeStartLOC, shownTime, 1e-8);
  EXPECT_NEAR(printer.TimeEndLOC, shownTime, 1e-8);
  EXPECT_EQ(printer.Interval, 3);
  EXPECT_TRUE(printer.PrintSingle);
  EXPECT_FALSE(printer.PrintSingleLeg);
  EXPECT_FALSE(printer.PrintAllLegs);
  EXPECT_TRUE(printer.PrintMarks);
}

TEST(CTFileToolsSettings, PrintManagerLimitsTheSingleLegToTheCourse) {
  struct TCase {
    size_t Legs;
    int32_t Loaded;
  };
  const TCase cases[] = {{3, 2}, {0, -1}, {8, 7}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Legs);
    TSettingsHome home;
    WriteAll(home.Tools.GetPrintManagerFileName(),
             "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n5\n"
             "0\n-1\n0\n0\n0\n0\n0\n2\n7\n");
    TDataFactory factory(0);
    factory.InterfaceCourse.CourseListLegs.resize(c.Legs);
    home.Tools.LoadSettingsPrintManager(factory);
    EXPECT_EQ(factory.InterfacePrinter.IndexSingleLeg, c.Loaded);
  }
}

// A choice the dialog does not offer is named and the first stands in: a series step below 0
// never reached the series' end, and a boat past the fourth was routed out of bounds.
TEST(CTFileToolsSettings, PrintManagerChoicesOutsideTheirRangeAreNamed) {
  const std::string where = "PrintManager.ini [SETTINGS] ";
  struct TCase {
    const char* Interval;
    const char* Boat;
    const char* Leg;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"-1",
       "0",
       "0",
       {where + "line 5 (Interval): -1 is no choice of 0 to 3; 3 (\"60 min\") is used"}},
      {"4",
       "0",
       "0",
       {where + "line 5 (Interval): 4 is no choice of 0 to 3; 3 (\"60 min\") is used"}},
      {"3", "4", "0", {where + "line 13 (IndexBoat): 4 is no choice of 0 to 3; 0 is used"}},
      {"3",
       "-1",
       "-2",
       {where + "line 13 (IndexBoat): -1 is no choice of 0 to 3; 0 is used",
        where + "line 14 (IndexSingleLeg): -2 is no leg; 0 is used"}},
      {"3", "3", "2", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Interval << " " << c.Boat << " " << c.Leg);
    TSettingsHome home;
    WriteAll(home.Tools.GetPrintManagerFileName(),
             std::string("[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n") + c.Interval +
                 "\n0\n-1\n0\n0\n0\n0\n0\n" + c.Boat + "\n" + c.Leg + "\n");
    TDataFactory factory(0);
    factory.InterfaceCourse.CourseListLegs.resize(3);
    EXPECT_EQ(home.Tools.LoadSettingsPrintManager(factory).Problems, c.Problems);
    const TInterfacePrinter& printer = factory.InterfacePrinter;
    EXPECT_GE(printer.Interval, 0);
    EXPECT_LT(printer.Interval, TInterfacePrinter::kIntervalCount);
    EXPECT_GE(printer.IndexBoat, 0);
    EXPECT_LT(printer.IndexBoat, 4);
    EXPECT_GE(printer.IndexSingleLeg, 0);
  }
}

// The print manager's file damaged in a line: the line takes its default (the clock's time, or
// 60 minutes) and the lines behind it are read. A change of another line then stores it, the
// damaged lines staying as stored, so that the file gives back what was shown: the series end
// and the single leg behind a damaged start gave way to the clock's time and all legs, and a
// change stored those in part, so that the next open showed other choices. The clock stands at
// noon.
TEST(CTFileToolsSettings, PrintManagerDamagedLineCostsItsOwnLineOnly) {
  const std::string where = "PrintManager.ini [SETTINGS] ";
  const std::string takes = "; the line takes its default";
  struct TCase {
    const char* Why;
    std::string Text;
    TDateTime TimeEndLOC;
    int32_t Interval;
    bool PrintSingleLeg;
    int32_t IndexBoat;
    std::vector<std::string> Problems;
  };
  const TCase cases[] = {
      {"the series start damaged",
       "[SETTINGS]\n15.06.2024\n12:00:00\n8:6x\n18:00:00\n1\n0\n-1\n0\n-1\n0\n-1\n-1\n2\n1\n",
       EncodeTime(18, 0, 0, 0),
       1,
       true,
       2,
       {where + "line 3 (TimeStartLOC): '8:6x' is not a valid time" + takes}},
      {"the interval damaged",
       "[SETTINGS]\n15.06.2024\n12:00:00\n08:00:00\n18:00:00\nx\n0\n-1\n0\n-1\n0\n-1\n-1\n2\n1\n",
       EncodeTime(18, 0, 0, 0),
       3,
       true,
       2,
       {where + "line 5 (Interval): 'x' is not a valid integer value" + takes}},
      {"two lines damaged",
       "[SETTINGS]\n15.06.2024\n\n08:00:00\n18:00:00\n1\n0\n-1\n0\n-1\n0\n-1\n-1\nb\n1\n",
       EncodeTime(18, 0, 0, 0),
       1,
       true,
       0,
       {where + "line 2 (TimeSingleLOC): '' is not a valid time" + takes,
        where + "line 13 (IndexBoat): 'b' is not a valid integer value" + takes}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = home.Tools.GetPrintManagerFileName();
    WriteAll(file, c.Text);
    TDataFactory factory(0);
    factory.InterfaceCourse.CourseListLegs.resize(3);
    EXPECT_EQ(home.Tools.LoadSettingsPrintManager(factory).Problems, c.Problems);
    TInterfacePrinter& printer = factory.InterfacePrinter;
    EXPECT_NEAR(printer.TimeEndLOC, c.TimeEndLOC, 1e-8);
    EXPECT_EQ(printer.Interval, c.Interval);
    EXPECT_EQ(printer.PrintSingleLeg, c.PrintSingleLeg);
    EXPECT_EQ(printer.IndexBoat, c.IndexBoat);
    EXPECT_EQ(printer.IndexSingleLeg, 1);

    // Another line changed: the damaged ones stay as stored, and named.
    printer.PrintMarks = false;
    home.Tools.SaveSettingsPrintManager(factory);
    TDataFactory reopened(0);
    reopened.InterfaceCourse.CourseListLegs.resize(3);
    EXPECT_EQ(home.Tools.LoadSettingsPrintManager(reopened).Problems, c.Problems) << ReadAll(file);
    EXPECT_EQ(reopened.InterfacePrinter, printer) << ReadAll(file);
  }
}

// A damaged time of the print manager's file is named and the clock's time of day stands in for
// it. Saving the choices as loaded keeps the stored lines byte for byte (the clock's time is no
// choice of the user's) and the next load names the line again; a time the user sets is written,
// and the file reads whole again. The clock stands at noon.
TEST(CTFileToolsSettings, PrintManagerDamagedTimeIsKeptUntilTheUserSetsOne) {
  const std::string rest = "14:00:00\n16:00:00\n1\n0\n-1\n0\n-1\n0\n-1\n-1\n0\n0\n";
  struct TCase {
    const char* Why;
    std::string Text;
    std::string Problem;
  };
  const std::string where = "PrintManager.ini [SETTINGS] line 2 (TimeSingleLOC): ";
  const TCase cases[] = {
      {"cut within the line", "[SETTINGS]\n15.06.2024\n12:00:\n" + rest, where + "'12:00:'"},
      {"a letter in it", "[SETTINGS]\n15.06.2024\n12:3x:00\n" + rest, where + "'12:3x:00'"},
      {"the line empty", "[SETTINGS]\n15.06.2024\n\n" + rest, where + "''"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    const std::string file = home.Tools.GetPrintManagerFileName();
    WriteAll(file, c.Text);
    TDataFactory factory(0);
    factory.InterfaceCourse.CourseListLegs.resize(3);
    const TSettingsLoadResult loaded = home.Tools.LoadSettingsPrintManager(factory);
    ASSERT_EQ(loaded.Problems.size(), 1u);
    EXPECT_EQ(loaded.Problems[0].rfind(c.Problem, 0), 0u) << loaded.Problems[0];
    EXPECT_EQ(factory.InterfacePrinter.TimeSingleLOC, kNoon);
    home.Tools.SaveSettingsPrintManager(factory);
    EXPECT_EQ(ReadAll(file), c.Text);
    TDataFactory reopened(0);
    EXPECT_EQ(home.Tools.LoadSettingsPrintManager(reopened).Problems, loaded.Problems);

    factory.InterfacePrinter.TimeSingleLOC = EncodeTime(9, 30, 0, 0);
    home.Tools.SaveSettingsPrintManager(factory);
    EXPECT_NE(ReadAll(file).find("[SETTINGS]\n15.06.2024\n09:30:00\n"), std::string::npos)
        << ReadAll(file);
    TDataFactory mended(0);
    EXPECT_TRUE(home.Tools.LoadSettingsPrintManager(mended).IsClean());
    EXPECT_NEAR(mended.InterfacePrinter.TimeSingleLOC, EncodeTime(9, 30, 0, 0), 1e-8);
  }
}

// A stored code its box does not offer, or a line that reads as no code, is named at each load
// and its box shows the row's default, the one a missing line gets (the print manager's interval
// showed 15 minutes for it and 60 for a missing line). The stored line is kept as it stands by every save until the user
// chooses a value in its box, the default shown included: a save without a change wrote the
// default over it when nothing else of its section was damaged, and kept it when something was.
TEST(CTFileToolsSettings, ARefusedChoiceIsKeptUntilTheUserChoosesOne) {
  enum class TAct { None, ChangeElsewhere, ChooseShown, ChooseOther };
  // One file's section with a refused code, and what the user does with it.
  struct TFile {
    const char* Name;
    std::string (TFileTools::*FileName)() const;
    std::string Before;  // the lines before the code
    std::string After;  // the lines behind it; the first of them is damaged for Damaged
    std::string Damaged;
    int32_t Line;
    TSettingsLoadResult (TFileTools::*Load)(TDataFactory&);
    void (TFileTools::*Save)(TDataFactory&);
    void (TFileTools::*Take)(std::string_view);
    std::string_view Field;
    int32_t& (*Code)(TDataFactory&);
    int32_t Shown;
    int32_t Other;
    void (*ChangeElsewhere)(TDataFactory&);
  };
  const TFile files[] = {
      {"unit", &TFileTools::GetIniFileName, "[COMMON]\nABC\nm.map\n", "0\n0\n0\nGER 7\nKim\nJ70\n",
       "0\n0\nyes\nGER 7\nKim\nJ70\n", 3, &TFileTools::LoadSettings, &TFileTools::SaveSettings,
       &TFileTools::TakeSettingsChoice, "IndexUnit",
       [](TDataFactory& d) -> int32_t& { return d.InterfaceSystem.IndexUnit; }, 0, 2,
       [](TDataFactory& d) { d.InterfaceSystem.Helm = "Ann"; }},
      {"interval", &TFileTools::GetPrintManagerFileName,
       "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n", "0\n-1\n0\n0\n-1\n-1\n-1\n0\n0\n",
       "x\n-1\n0\n0\n-1\n-1\n-1\n0\n0\n", 5, &TFileTools::LoadSettingsPrintManager,
       &TFileTools::SaveSettingsPrintManager, &TFileTools::TakePrintManagerChoice, "Interval",
       [](TDataFactory& d) -> int32_t& { return d.InterfacePrinter.Interval; }, 3, 1,
       [](TDataFactory& d) { d.InterfacePrinter.PrintMarks = false; }},
  };
  struct TCase {
    TAct Act;
    bool Damaged;  // another line of the section is damaged too
    bool Kept;  // the stored code stays, and is named again
  };
  const TCase cases[] = {
      {TAct::None, false, true},
      {TAct::None, true, true},
      {TAct::ChangeElsewhere, false, true},
      {TAct::ChangeElsewhere, true, true},
      {TAct::ChooseShown, false, false},
      {TAct::ChooseShown, true, false},
      {TAct::ChooseOther, false, false},
      {TAct::ChooseOther, true, false},
  };
  // A code past the box's choices, and a line that reads as no code at all: one rule for both (a
  // change elsewhere in the section wrote the default over the letters, named no more).
  struct TRefused {
    const char* Stored;
    const char* Said;
  };
  const TRefused refused[] = {{"9", "9 is no choice of 0 to "},
                              {"x", "'x' is not a valid integer value"}};
  for (const TFile& f : files) {
    for (const TRefused& r : refused) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << f.Name << " " << r.Stored << " act " << static_cast<int>(c.Act)
                     << (c.Damaged ? ", damaged elsewhere" : ""));
        TSettingsHome home;
        TFileTools& tools = home.Tools;
        const std::string file = (tools.*f.FileName)();
        const std::string stored = f.Before + r.Stored + "\n" + (c.Damaged ? f.Damaged : f.After);
        WriteAll(file, stored);
        TDataFactory factory(0);
        factory.InterfaceCourse.CourseListLegs.resize(3);
        const std::string named =
            "line " + std::to_string(f.Line) + " (" + std::string(f.Field) + "): " + r.Said;
        const auto names = [&](const TSettingsLoadResult& loaded) {
          return std::count_if(loaded.Problems.begin(), loaded.Problems.end(),
                               [&](const std::string& p) { return p.find(named) != p.npos; });
        };
        EXPECT_EQ(names((tools.*f.Load)(factory)), 1);
        EXPECT_EQ(f.Code(factory), f.Shown);
        if (c.Act == TAct::ChangeElsewhere) f.ChangeElsewhere(factory);
        if (c.Act == TAct::ChooseShown || c.Act == TAct::ChooseOther) {
          (tools.*f.Take)(f.Field);
          if (c.Act == TAct::ChooseOther) f.Code(factory) = f.Other;
        }
        (tools.*f.Save)(factory);
        const std::string saved = ReadAll(file);
        const int32_t chosen = c.Act == TAct::ChooseOther ? f.Other : f.Shown;
        const std::string line = c.Kept ? r.Stored : std::to_string(chosen);
        EXPECT_NE(saved.find(f.Before + line + "\n"), std::string::npos) << saved;
        if (c.Act == TAct::None) {
          EXPECT_EQ(saved.substr(0, stored.size()),
                    stored);  // the main file gains its other sections
        }
        TDataFactory reopened(0);
        reopened.InterfaceCourse.CourseListLegs.resize(3);
        EXPECT_EQ(names((tools.*f.Load)(reopened)), c.Kept ? 1 : 0);
        EXPECT_EQ(f.Code(reopened), chosen);
      }
    }
  }
}

// ---- Print snapshot ----------------------------------------------------------------------------

namespace {

const TFieldCase kPrinterDateTimeCases[] = {
    {"DateTimeLOC", EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), kToday + kNoon},
    {"DateTimeGMT", EncodeDateTime(2026, 3, 4, 4, 6, 7, 0), kToday + kNoon},
};

const TFieldCase kPrinterMapCases[] = {
    {"MapZoom", 2.5f, 1.0f},
    {"MapCenter.Lon", 600.5f, 10801.0f},
    {"MapCenter.Lat", 3300.25f, 5401.0f},
};

const TFieldCase kPrinterCourseCases[] = {
    {"IndexLeg", 2, 0},
    {"IndexBoat", 3, 0},
    {"CourseType", 5, 1},
    {"CourseIndexBias", 12, 10},
    {"CourseMarksPreView", std::string("S-1-2-F"), kEmpty},
    {"RoutingLegs", 4, 0},
};

const TFieldCase kPrinterBoatCases[] = {
    {"RoutingIndexBoat", 2, 0},
};

const TFieldCase kPrinterDisplayCases[] = {
    {"DrawAllLegs", true, false},
    {"RoutingInTime", true, false},
    {"RunRouting", true, false},
    {"DrawRouting", true, false},
};

TCoursePoint Point(float lon, float lat, float sailing, float attack, float wind, int32_t tack,
                   float time) {
  TCoursePoint point;
  point.Position = {lon, lat};
  point.SailingAngle = sailing;
  point.AttackAngle = attack;
  point.WindAngle = wind;
  point.TackSide = tack;
  point.SailingTime = time;
  return point;
}

TBoat Boat(float lon, float lat, float sailing, float attack, int32_t tack) {
  TBoat boat;
  boat.Position = {lon, lat};
  boat.SailingAngle = sailing;
  boat.AttackAngle = attack;
  boat.TackSide = tack;
  return boat;
}

// A missing leg line gives false, 0, the current local date-time, or an empty list.
const TFieldCase kLegCases[] = {
    {"Valid", true, false},
    {"TypeOfCourse", 2, 0},
    {"StartTimeGMT", EncodeDateTime(2026, 3, 4, 10, 0, 0, 0), kToday + kNoon},
    {"StartTimeLOC", EncodeDateTime(2026, 3, 4, 11, 0, 0, 0), kToday + kNoon},
    {"TimeBestCourse", 0.5f, 0.0f},
    {"TimeLayLineLeft", 0.75f, 0.0f},
    {"TimeLayLineRight", 1.25f, 0.0f},
    {"BestCourse", TBestCourse{Point(600.5f, 3300.25f, 45, 40, 90, 1, 0.25f)}, TBestCourse{}},
    {"LayLineLeft", TBestCourse{}, TBestCourse{}},
    {"LayLineRight", TBestCourse{Point(1, 2, 3, 4, 5, -1, 6), Point(7, 8, 9, 10, 11, 1, 12)},
     TBestCourse{}},
    {"ListBoats", TListBoats{Boat(600, 3300, 10, 20, -1)}, TListBoats{}},
    {"FinalPoint.Lon", 601.0f, 0.0f},
    {"FinalPoint.Lat", 3301.0f, 0.0f},
    {"FinalTackPoint.Lon", 602.0f, 0.0f},
    {"FinalTackPoint.Lat", 3302.0f, 0.0f},
    {"FinalTackCourse", 180.0f, 0.0f},
    {"VMGAvg", 5.5f, 0.0f},
    {"VMGMin", 4.5f, 0.0f},
    {"VMGMax", 6.5f, 0.0f},
    {"WindStart", TPolar{12, 0.5L}, TPolar{}},
    {"WindCenter", TPolar{13, 0.25L}, TPolar{}},
    {"WindFinish", TPolar{14, 0}, TPolar{}},
    {"CurrentStart", TPolar{1.5L, 3}, TPolar{}},
    {"CurrentCenter", TPolar{0.5L, 1}, TPolar{}},
    {"CurrentFinish", TPolar{0.25L, 2}, TPolar{}},
    {"CurrentWindShiftStart", 0.125f, 0.0f},
    {"CurrentWindShiftCenter", 0.0625f, 0.0f},
    {"CurrentWindShiftFinish", -0.5f, 0.0f},
};

// Written by hand: one leg for the boat of index 1, no legs for the others.
const char kPrinterGolden[] =
    "[DATETIME]\n04.03.2026 05:06:07\n04.03.2026 04:06:07\n"
    "[MAP]\n2500000\n600500000\n3300250000\n"
    "[COURSE]\n2\n3\n5\n12\nS-1-2-F\n4\n"
    "[BOAT]\n2\n"
    "[DISPLAY0]\n-1\n-1\n-1\n-1\n[LISTROUTING0]\n0\n-1\n"
    "[DISPLAY1]\n0\n0\n0\n0\n[LISTROUTING1]\n1\n0\n"
    "-1\n2\n04.03.2026 10:00:00\n04.03.2026 11:00:00\n500000\n750000\n1250000\n"
    "1\n600500000\n3300250000\n45000000\n40000000\n90000000\n1\n250000\n"
    "0\n"
    "2\n1000000\n2000000\n3000000\n4000000\n5000000\n-1\n6000000\n"
    "7000000\n8000000\n9000000\n10000000\n11000000\n1\n12000000\n"
    "1\n600000000\n3300000000\n10000000\n20000000\n-1\n"
    "601000000\n3301000000\n602000000\n3302000000\n180000000\n5500000\n4500000\n6500000\n"
    "12000000\n500000\n13000000\n250000\n14000000\n0\n1500000\n3000000\n500000\n1000000\n"
    "250000\n2000000\n125000\n62500\n-500000\n"
    "[DISPLAY2]\n-1\n-1\n-1\n-1\n[LISTROUTING2]\n0\n-1\n"
    "[DISPLAY3]\n0\n0\n0\n0\n[LISTROUTING3]\n0\n0\n";

void SetStoredSnapshot(TDataFactory& factory, int32_t legsOfBoat1) {
  SetFields(PrinterDateTimeFields(), kPrinterDateTimeCases, factory, true);
  SetFields(PrinterMapFields(), kPrinterMapCases, factory, true);
  SetFields(PrinterCourseFields(), kPrinterCourseCases, factory, true);
  SetFields(PrinterBoatFields(), kPrinterBoatCases, factory, true);
  for (int32_t boat = 0; boat < 4; ++boat) {
    TSettingsBoat target{factory, boat, "", 0};
    SetFields(PrinterDisplayFields(), kPrinterDisplayCases, target, true, boat);
  }
  factory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(1, legsOfBoat1);
  for (int32_t leg = 0; leg < legsOfBoat1; ++leg) {
    SetFields(PrinterLegFields(), kLegCases,
              *factory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(1, leg), true, leg);
  }
}

int32_t LegCount(TDataFactory& factory, int32_t boat) {
  return factory.InterfaceRouting.ListBoatRoutingLeg.Items(boat).ListRoutingLeg.Count();
}

}  // namespace

TEST(CTFileToolsSettings, PrinterCasesCoverEveryField) {
  ExpectCasesCoverTable(PrinterDateTimeFields(), kPrinterDateTimeCases);
  ExpectCasesCoverTable(PrinterMapFields(), kPrinterMapCases);
  ExpectCasesCoverTable(PrinterCourseFields(), kPrinterCourseCases);
  ExpectCasesCoverTable(PrinterBoatFields(), kPrinterBoatCases);
  ExpectCasesCoverTable(PrinterDisplayFields(), kPrinterDisplayCases);
  ExpectCasesCoverTable(PrinterLegFields(), kLegCases);
}

TEST(CTFileToolsSettings, PrintSnapshotIsWrittenAsLaidOut) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetStoredSnapshot(factory, 1);
  home.Tools.SaveSettingsPrinter(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetPrinterFileName()), kPrinterGolden);
}

TEST(CTFileToolsSettings, PrintSnapshotRoundTrip) {
  TSettingsHome home;
  TDataFactory saved(0);
  SetStoredSnapshot(saved, 3);
  home.Tools.SaveSettingsPrinter(saved);

  TDataFactory loaded(0);
  loaded.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(2, 5);
  EXPECT_TRUE(home.Tools.LoadSettingsPrinter(loaded).IsClean());
  ExpectFields(PrinterDateTimeFields(), kPrinterDateTimeCases, loaded, true);
  ExpectFields(PrinterMapFields(), kPrinterMapCases, loaded, true);
  ExpectFields(PrinterCourseFields(), kPrinterCourseCases, loaded, true);
  ExpectFields(PrinterBoatFields(), kPrinterBoatCases, loaded, true);
  for (int32_t boat = 0; boat < 4; ++boat) {
    TSettingsBoat target{loaded, boat, "", 0};
    ExpectFields(PrinterDisplayFields(), kPrinterDisplayCases, target, true, boat);
  }
  EXPECT_EQ(LegCount(loaded, 0), 0);
  ASSERT_EQ(LegCount(loaded, 1), 3);
  EXPECT_EQ(LegCount(loaded, 2), 0);
  for (int32_t leg = 0; leg < 3; ++leg) {
    ExpectFields(PrinterLegFields(), kLegCases,
                 *loaded.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(1, leg), true, leg);
  }
}

TEST(CTFileToolsSettings, PrintSnapshotEmptySectionsGiveTheLineDefaults) {
  TSettingsHome home;
  WriteAll(home.Tools.GetPrinterFileName(),
           "[DATETIME]\n[MAP]\n[COURSE]\n[BOAT]\n[DISPLAY0]\n[LISTROUTING0]\n"
           "[DISPLAY2]\n[DISPLAY3]\n[DISPLAY1]\n[LISTROUTING1]\n2\n0\n0\n");
  TDataFactory factory(0);
  SetStoredSnapshot(factory, 1);
  factory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(0, 2);
  factory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(3, 2);
  EXPECT_TRUE(home.Tools.LoadSettingsPrinter(factory).IsClean());
  ExpectFields(PrinterDateTimeFields(), kPrinterDateTimeCases, factory, false);
  ExpectFields(PrinterMapFields(), kPrinterMapCases, factory, false);
  ExpectFields(PrinterCourseFields(), kPrinterCourseCases, factory, false);
  ExpectFields(PrinterBoatFields(), kPrinterBoatCases, factory, false);
  for (int32_t boat = 0; boat < 4; ++boat) {
    TSettingsBoat target{factory, boat, "", 0};
    ExpectFields(PrinterDisplayFields(), kPrinterDisplayCases, target, false, boat);
  }
  EXPECT_EQ(LegCount(factory, 0), 0);
  ASSERT_EQ(LegCount(factory, 1), 2);
  for (int32_t leg = 0; leg < 2; ++leg) {
    ExpectFields(PrinterLegFields(), kLegCases,
                 *factory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(1, leg), false);
  }
  EXPECT_EQ(LegCount(factory, 3), 2);  // no routing section: the results stay
}

// A damaged line of a leg takes its default; the lines behind it, the second leg's too, are read.
TEST(CTFileToolsSettings, PrintSnapshotMalformedLegLineTakesItsDefault) {
  TSettingsHome home;
  TDataFactory saved(0);
  SetStoredSnapshot(saved, 2);
  home.Tools.SaveSettingsPrinter(saved);
  std::string text = ReadAll(home.Tools.GetPrinterFileName());
  // The first leg's TimeLayLineLeft.
  const size_t at = text.find("\n750000\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 8, "\n0,75\n");
  WriteAll(home.Tools.GetPrinterFileName(), text);

  TDataFactory loaded(0);
  TSettingsLoadResult result;
  ASSERT_NO_THROW(result = home.Tools.LoadSettingsPrinter(loaded));
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].rfind("Printer.ini [LISTROUTING1] line 8 (TimeLayLineLeft)", 0), 0u)
      << result.Problems[0];
  ASSERT_EQ(LegCount(loaded, 1), 2);
  const TRoutingLeg& first = *loaded.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(1, 0);
  EXPECT_TRUE(first.Valid);
  EXPECT_EQ(first.TimeBestCourse, 0.5f);
  EXPECT_EQ(first.TimeLayLineLeft, 0.0f);
  EXPECT_EQ(first.TimeLayLineRight, 1.25f);
  EXPECT_EQ(first.BestCourse.size(), 1u);
  ExpectFields(PrinterLegFields(), kLegCases,
               *loaded.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(1, 1), true, 1);
  // The other boats' sections load as stored.
  TSettingsBoat boat2{loaded, 2, "", 0};
  ExpectFields(PrinterDisplayFields(), kPrinterDisplayCases, boat2, true, 2);
}

TEST(CTFileToolsSettings, PrintSnapshotRejectsImpossibleLegCounts) {
  for (const char* count : {"-1", "1000000000", "4"}) {
    SCOPED_TRACE(count);
    TSettingsHome home;
    WriteAll(home.Tools.GetPrinterFileName(),
             std::string("[LISTROUTING2]\n") + count + "\n-1\n-1\n");
    TDataFactory factory(0);
    factory.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(2, 4);
    factory.InterfaceRouting.RunRouting[2] = true;
    const TSettingsLoadResult result = home.Tools.LoadSettingsPrinter(factory);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_NE(result.Problems[0].find("[LISTROUTING2] line 1 (LegCount)"), std::string::npos);
    EXPECT_EQ(LegCount(factory, 2), 0);
    EXPECT_FALSE(factory.InterfaceRouting.RunRouting[2]);
  }
}

// A stored date outside the years the program's dates may fall in is named by its year; the
// shown time keeps its start value, and a save keeps the section as stored. The years at the
// edges are taken.
TEST(CTFileToolsSettings, StoredDateOutsideTheValidYearsIsNamedAndKept) {
  struct TCase {
    const char* Date;
    bool Taken;
  };
  const TCase cases[] = {
      {"1990\n12\n31\n23\n59\n0\n0\n", false},
      {"1991\n1\n1\n0\n0\n0\n0\n", true},
      {"2099\n12\n31\n23\n59\n0\n0\n", true},
      {"2100\n1\n1\n0\n0\n0\n0\n", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Date);
    TSettingsHome home;
    const std::string ini = home.Tools.GetIniFileName();
    const std::string stored = "[COMMON]\nABC\n[DATE]\n" + std::string(c.Date);
    WriteAll(ini, stored);
    TDataFactory factory(0);
    const TDateTime start = Date() + EncodeTime(11, 0, 0, 0);
    const TSettingsLoadResult loaded = home.Tools.LoadSettings(factory);
    const std::string year = std::string(c.Date).substr(0, 4);
    const bool named = std::ranges::any_of(loaded.Problems, [&](const std::string& problem) {
      return problem.find("[DATE]") != std::string::npos &&
             problem.find("year " + year + " is outside the years 1991 to 2099") !=
                 std::string::npos;
    });
    EXPECT_EQ(named, !c.Taken) << testing::PrintToString(loaded.Problems);
    if (c.Taken) continue;
    EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, start, 1.0 / 24);
    home.Tools.SaveSettings(factory);
    EXPECT_NE(ReadAll(ini).find("[DATE]\n" + std::string(c.Date)), std::string::npos)
        << ReadAll(ini);
  }
}
