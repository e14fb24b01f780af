#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTSettingsTestFixtures.h"
#include "tests/support/TestSupport.h"

using settingstest::ExpectCasesCoverTable;
using settingstest::ExpectFields;
using settingstest::kNoon;
using settingstest::kToday;
using settingstest::SetFields;
using settingstest::TFieldCase;
using settingstest::TSettingsHome;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

using TList = TListInteger;
const std::string kEmpty;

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
    {"MultiBoat", false, true},     {"EditPolars", false, true},
    {"Tracking", false, true},      {"CurrentsMeasurements", false, true},
    {"WindMeasurements", false, true}, {"GRIBWind", false, true},
    {"WindPatterns", false, true},  {"GRIBCurrents", false, true},
    {"ModelCurrents", false, true}, {"SynthCurrents", false, true},
    {"RoutingMethod", false, true}, {"MapSettings", false, true},
    {"TideTables", false, true},    {"StripCharts", false, true},
};

// Defaults of a missing line: today, and the clock's time of day for the three times.
const TFieldCase kPrintManagerCases[] = {
    {"DateLOC", EncodeDate(2026, 3, 4), kToday},
    {"TimeSingleLOC", EncodeTime(9, 15, 0, 0), kNoon},
    {"TimeStartLOC", EncodeTime(8, 0, 0, 0), kNoon},
    {"TimeEndLOC", EncodeTime(17, 45, 30, 0), kNoon},
    {"Interval", 5, 3},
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

// A state whose every field of the main settings file differs from its default.
void SetStoredMainSettings(TDataFactory& factory) {
  SetFields(SettingsCommonFields(), kCommonCases, factory, true);
  SetFields(SettingsHotFilesFields(), kHotFilesCases, factory, true);
  SetFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, true);
  SetFields(SettingsAnalyticsFields(), kAnalyticsCases, factory, true);
  factory.InterfaceMeasured.HotFolderRivulet = "/data/r/";
  factory.InterfaceMeasured.HotFolderDrogue = "/data/d/";
  factory.InterfaceMeasured.HotFolderExpedition = "/data/e/";
  factory.InterfaceMeasured.HotFolderNMEA0183 = "/data/n/";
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
    "-1\n1\n12:30:00\n13:53:20\n";

}  // namespace

TEST(CTFileToolsSettings, CasesCoverEveryFieldOfEveryTable) {
  ExpectCasesCoverTable(SettingsCommonFields(), kCommonCases);
  ExpectCasesCoverTable(SettingsHotFilesFields(), kHotFilesCases);
  ExpectCasesCoverTable(SettingsMeasurementsFields(), kMeasurementsCases);
  ExpectCasesCoverTable(SettingsAnalyticsFields(), kAnalyticsCases);
  ExpectCasesCoverTable(LightFields(), kLightCases);
  ExpectCasesCoverTable(PrintManagerFields(), kPrintManagerCases);
}

TEST(CTFileToolsSettings, MainSettingsAreWrittenAsLaidOut) {
  TSettingsHome home;
  TDataFactory factory(0);
  SetStoredMainSettings(factory);
  home.Tools.SaveSettings(factory);
  EXPECT_EQ(ReadAll(home.Tools.GetIniFileName()), kMainGolden);
}

TEST(CTFileToolsSettings, MainSettingsRoundTrip) {
  TSettingsHome home;
  TDataFactory saved(0);
  SetStoredMainSettings(saved);
  home.Tools.SaveSettings(saved);

  TDataFactory loaded(0);
  const TSettingsLoadResult result = home.Tools.LoadSettings(loaded);
  EXPECT_TRUE(result.IsClean());
  ExpectFields(SettingsCommonFields(), kCommonCases, loaded, true);
  ExpectFields(SettingsHotFilesFields(), kHotFilesCases, loaded, true);
  ExpectFields(SettingsMeasurementsFields(), kMeasurementsCases, loaded, true);
  ExpectFields(SettingsAnalyticsFields(), kAnalyticsCases, loaded, true);
  EXPECT_EQ(loaded.InterfaceMeasured.HotFolderRivulet, "/data/r/");
  EXPECT_EQ(loaded.InterfaceMeasured.HotFolderNMEA0183, "/data/n/");
  EXPECT_NEAR(loaded.InterfaceTime.DateTimeGMT, EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), 1e-8);
  EXPECT_EQ(home.Tools.LoadSettingsMapName(), "Havnholm.map");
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
  EXPECT_TRUE(home.Tools.LoadSettings(loaded).IsClean());
  // The five-line section loads with the seconds at 0.
  EXPECT_NEAR(loaded.InterfaceTime.DateTimeGMT, EncodeDateTime(2026, 3, 4, 5, 6, 0, 0), 1e-8);

  SetStoredMainSettings(factory);
  home.Tools.SaveSettings(factory);
  const std::string text = ReadAll(home.Tools.GetIniFileName());
  EXPECT_EQ(text.rfind("note\n[DATE]\n2026\n3\n4\n5\n6\n0\n7\n[OTHER]\nx\n[COURSE]\n0\n[LAST]\ny\n"
                       "[COMMON]\nABC\n",
                       0),
            0u);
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
           "[COMMON]\n[HOTFOLDER]\n\n[HOTFILES]\n[DATE]\n[MEASUREMENTS]\n[COURSE]\n[ANALYTICS]\n");
  TDataFactory factory(0);
  SetStoredMainSettings(factory);
  EXPECT_TRUE(home.Tools.LoadSettings(factory).IsClean());
  ExpectFields(SettingsCommonFields(), kCommonCases, factory, false);
  ExpectFields(SettingsHotFilesFields(), kHotFilesCases, factory, false);
  ExpectFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, false);
  ExpectFields(SettingsAnalyticsFields(), kAnalyticsCases, factory, false);
  // An empty hot-folder line keeps the default folder; a date without lines is today 11:00.
  EXPECT_EQ(factory.InterfaceMeasured.HotFolderRivulet, home.Root() + "Rivulet/");
  EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, kToday + 11.0 / 24.0, 1e-8);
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
    WriteAll(home.Tools.GetIniFileName(), std::string("[ANALYTICS]\n0\n") + c.Stored +
                                              "\n0\n0\n2\n0\n" + c.Stored + "\n");
    TDataFactory factory(0);
    home.Tools.LoadSettings(factory);
    EXPECT_EQ(factory.InterfaceAnalytics.StripWindTime, c.Loaded);
    EXPECT_EQ(factory.InterfaceAnalytics.StripCurrentsTime, c.Loaded);
  }
}

TEST(CTFileToolsSettings, MalformedLineKeepsTheDefaultsForTheRestOfItsSection) {
  TSettingsHome home;
  WriteAll(home.Tools.GetIniFileName(),
           "[COMMON]\nABC\nHavnholm.map\nx1\n1\n1\n0\nGER 7\nKim\nJ70\n[HOTFILES]\na.txt\n");
  TDataFactory factory(0);
  SetFields(SettingsCommonFields(), kCommonCases, factory, true);
  factory.InterfaceSystem.UserID = "OLD";
  factory.InterfaceMap.MapFileName = "old.map";
  TSettingsLoadResult result;
  ASSERT_NO_THROW(result = home.Tools.LoadSettings(factory));
  EXPECT_EQ(factory.InterfaceSystem.UserID, "ABC");
  EXPECT_EQ(factory.InterfaceMap.MapFileName, "Havnholm.map");
  EXPECT_EQ(factory.InterfaceSystem.IndexMagnetic, 0);
  EXPECT_EQ(factory.InterfaceSystem.SailNo, "");
  EXPECT_EQ(factory.InterfaceSystem.Helm, "");
  EXPECT_EQ(factory.InterfaceSystem.Polar, "");
  // The next section still loads.
  EXPECT_EQ(factory.InterfaceMeasured.HotFileRivulet, "a.txt");
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].rfind("GybelineDefault.ini [COMMON] line 3 (IndexUnit)", 0), 0u)
      << result.Problems[0];
  EXPECT_EQ(home.DebugLines, result.Problems);
}

TEST(CTFileToolsSettings, ImpossibleDateIsReportedAndLeavesTheStartTime) {
  struct TCase {
    const char* Section;
    const char* Why;
  };
  const TCase cases[] = {{"[DATE]\n2026\n13\n1\n10\n0\n0\n0\n", "month 13"},
                         {"[DATE]\n2026\n2\n30\n10\n0\n0\n0\n", "30 February"},
                         {"[DATE]\n2026\n3\nfour\n10\n0\n0\n0\n", "a day in words"},
                         {"[DATE]\n2026\n3\n4\n25\n0\n0\n0\n", "hour 25"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TSettingsHome home;
    WriteAll(home.Tools.GetIniFileName(), c.Section);
    TDataFactory factory(0);
    const TSettingsLoadResult result = home.Tools.LoadSettings(factory);
    EXPECT_NEAR(factory.InterfaceTime.DateTimeGMT, kToday + 11.0 / 24.0, 1e-8);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_NE(result.Problems[0].find("[DATE]"), std::string::npos);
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
  ExpectFields(SettingsMeasurementsFields(), kMeasurementsCases, factory, false);
  const TInterfaceAnalytics& analytics = factory.InterfaceAnalytics;
  EXPECT_TRUE(analytics.StripWindActive);
  EXPECT_EQ(analytics.StripWindFrom, 36000u);
  EXPECT_EQ(analytics.StripWindTo, 61200u);
  EXPECT_EQ(analytics.StripCurrentsFrom, 39600u);
  ASSERT_EQ(result.Problems.size(), 2u);
  EXPECT_NE(result.Problems[0].find("[MEASUREMENTS] line 1"), std::string::npos);
  EXPECT_NE(result.Problems[1].find("[ANALYTICS] line 14 (StripWindTo)"), std::string::npos);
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
            "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\n5\n"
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

  // Without the file: the shown day, and no single leg or all legs printed.
  DeleteFile(home.Tools.GetPrintManagerFileName());
  factory.InterfaceTime.DateTimeLOC = EncodeDateTime(2026, 7, 8, 9, 10, 0, 0);
  home.Tools.LoadSettingsPrintManager(factory);
  const TInterfacePrinter& printer = factory.InterfacePrinter;
  EXPECT_EQ(printer.DateLOC, EncodeDate(2026, 7, 8));
  EXPECT_NEAR(printer.TimeStartLOC, kNoon, 1e-8);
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

TEST(CTFileToolsSettings, PrintManagerMalformedLineLeavesNoHalfUpdate) {
  TSettingsHome home;
  WriteAll(home.Tools.GetPrintManagerFileName(),
           "[SETTINGS]\n04.03.2026\n09:15:00\n08:00:00\n17:45:30\nthree\n0\n-1\n0\n");
  TDataFactory factory(0);
  SetFields(PrintManagerFields(), kPrintManagerCases, factory.InterfacePrinter, true);
  factory.InterfacePrinter.DateLOC = 0.0;
  const TSettingsLoadResult result = home.Tools.LoadSettingsPrintManager(factory);
  const TInterfacePrinter& printer = factory.InterfacePrinter;
  EXPECT_EQ(printer.DateLOC, EncodeDate(2026, 3, 4));
  EXPECT_EQ(printer.Interval, 3);
  EXPECT_TRUE(printer.PrintSingle);
  EXPECT_FALSE(printer.PrintSeries);
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_NE(result.Problems[0].find("PrintManager.ini [SETTINGS] line 5 (Interval)"),
            std::string::npos);
}
