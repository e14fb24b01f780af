/*
 * Checks how TFileTools lays out the data folder tree, builds paths in it and refuses names that
 * would lead elsewhere. Each test creates a TTestDocuments first and a TFileTools after it,
 * because the tools take the root that the documents object has set up. That order also makes the
 * documents object the last to be destroyed. The tests then compare returned paths with Root() or
 * write small files and look at what is left on disk.
 */
#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

using datatest::TTestDocuments;
using testsupport::WriteAll;

TEST(CTFileTools, FirstStartCreatesTheTreeAndAsksForMigration) {
  TTestDocuments documents;
  // Constructing the tools is the whole first start: the folders are expected straight afterwards,
  // with no further call.
  TFileTools first;
  EXPECT_EQ(first.GetRootPath(), documents.Root());
  EXPECT_TRUE(first.doMigration);
  const char* expected[] = {
      "Cloud",      "Log",          "Maps",           "Openwaters",   "Polars",
      "Courses",    "Tides",        "Wind",           "GRIBWind",     "GRIBCurrent",
      "Models",     "Measurements", "DataWind",       "SynthCurrent", "ImportCurrent",
      "ImportWind", "ImportTracks", "ImportBoatdata", "DataTracks",   "ExportCsv",
      "Garmin",     "Media"};
  for (const char* folder : expected) {
    EXPECT_TRUE(DirectoryExists(documents.Root() + folder)) << folder;
  }
  // The loop finds a missing folder and this count finds an extra one, so a folder added to the
  // tree needs a new name above and a new total here.
  EXPECT_EQ(GetDirectories(documents.Root()).size(), 22u);
  // The second object meets the tree left by the first, and that alone turns the migration flag
  // off.
  TFileTools second;
  EXPECT_FALSE(second.doMigration);
}

// Writes stopped before their rename, by a process that has ended: gone from the data folder
// tree, kept outside it.
TEST(CTFileTools, StaleTemporaryFilesOfTheTreeAreRemoved) {
  TTestDocuments documents;
  TFileTools tools;
  // For process 4321 the name would be ".Havnholm.mst.~tmp4321-0".
  const std::string stale =
      ".Havnholm.mst.~tmp" + std::to_string(testsupport::EndedProcessId()) + "-0";
  const std::string inside = documents.Root() + "Maps/" + stale;
  const std::string outside = documents.Root() + "../" + stale;
  WriteAll(inside, "x");
  WriteAll(outside, "x");
  // The result lists full paths, root included, and holds just the file in Maps.
  EXPECT_EQ(tools.RemoveStaleTemporaryFiles(), std::vector<std::string>{inside});
  EXPECT_FALSE(FileExists(inside));
  EXPECT_TRUE(FileExists(outside));
}

TEST(CTFileTools, NamesFilesUnderTheRoot) {
  TTestDocuments documents;
  TFileTools tools;
  const std::string root = documents.Root();
  // An empty folder name means the root itself. A folder path ends in one slash whether or not the
  // caller passed one, so a file name can be appended directly.
  EXPECT_EQ(tools.GetRootPath(""), tools.GetRootPath());
  EXPECT_EQ(tools.GetRootPath("Maps"), root + "Maps/");
  EXPECT_EQ(tools.GetRootPath("Maps/"), root + "Maps/");
  EXPECT_EQ(tools.GetFileName("Wind", "a.wtp"), root + "Wind/a.wtp");
  EXPECT_EQ(tools.GetFileName("", "a.txt"), root + "a.txt");
  EXPECT_EQ(tools.GetFileName("Coachboats.txt"), root + "Coachboats.txt");
  EXPECT_EQ(tools.GetFileNameCloud("x.msr"), root + "Cloud/x.msr");
  EXPECT_EQ(tools.GetIniFileName(), root + "GybelineDefault.ini");
  EXPECT_EQ(tools.GetLightFileName(), root + "GybelineLight.ini");
  EXPECT_EQ(tools.GetPrinterFileName(), root + "Printer.ini");
  EXPECT_EQ(tools.GetPrintManagerFileName(), root + "PrintManager.ini");
  EXPECT_EQ(tools.GetGarminFileName(), root + "Garmin.ini");
  EXPECT_EQ(tools.GetBoatDataParmFileName(), root + "Boatdata.ini");
  EXPECT_EQ(tools.GetSkerrowFileName(), root + "Media/Skerrow.txt");
}

TEST(CTFileTools, ChartsAndOpenWatersHaveTheirFolders) {
  struct TCase {
    const char* MapFileName;
    const char* Path;
    const char* Ext;
  };
  // The extension is compared without regard to case, and the answer is the lower-case "map" even
  // for "Bay.MAP". An empty name takes the open water branch.
  const TCase cases[] = {{"Havnholm.map", "Maps", "map"},
                         {"Bay.MAP", "Maps", "map"},
                         {"Sound.mop", "Openwaters", "mop"},
                         {"", "Openwaters", "mop"}};
  TTestDocuments documents;
  TFileTools tools;
  TDataFactory factory(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.MapFileName);
    factory.InterfaceMap.MapFileName = c.MapFileName;
    EXPECT_EQ(tools.GetMapPath(factory), c.Path);
    EXPECT_EQ(tools.GetMapExt(factory), c.Ext);
  }
  // The chart's extension is replaced, not extended: "Havnholm.map" becomes "Havnholm.mst".
  EXPECT_EQ(tools.GetFileNameMapSettings("Maps", "Havnholm.map"),
            documents.Root() + "Maps/Havnholm.mst");
}

TEST(CTFileTools, FindsTheChartIgnoringLetterCase) {
  TTestDocuments documents;
  TFileTools tools;
  WriteAll(documents.Root() + "Maps/Havnholm.map", "");
  WriteAll(documents.Root() + "Maps/Bay.MAP", "");
  TDataFactory factory(0);
  // The spellings differ from the files in the stem or in the extension, so both parts must match
  // without case.
  for (const char* name : {"havnholm.map", "Bay.MAP", "bay.map"}) {
    factory.InterfaceMap.MapFileName = name;
    EXPECT_TRUE(tools.GetMapExists(factory)) << name;
  }
  factory.InterfaceMap.MapFileName = "Other.map";
  EXPECT_FALSE(tools.GetMapExists(factory));
}

// Names from settings, request blocks or a server never lead out of the tree: each is refused
// before it is joined, and nothing outside is touched.
TEST(CTFileTools, NamesThatWouldLeaveTheirFolderAreRefused) {
  TTestDocuments documents;
  TFileTools tools;
  // This file lies in the root, one level above Maps, so "../GybelineDefault.ini" seen from Maps
  // would reach a real file.
  const std::string outside = documents.Root() + "GybelineDefault.ini";
  WriteAll(outside, "settings");
  struct TCase {
    const char* Name;
    // The call is wrapped so that it runs inside EXPECT_THROW and not while the table is being
    // built.
    std::function<std::string()> Build;
  };
  const TCase cases[] = {
      {"parent folder", [&] { return tools.GetRootPath(".."); }},
      {"nested folder", [&] { return tools.GetRootPath("Maps/Sub"); }},
      {"back slash", [&] { return tools.GetRootPath("Maps\\Sub"); }},
      {"folder with a line break", [&] { return tools.GetRootPath("Maps\n"); }},
      {"file in the parent", [&] { return tools.GetFileName("Maps", "../GybelineDefault.ini"); }},
      {"empty file name", [&] { return tools.GetFileName("Maps", ""); }},
      {"file with a folder", [&] { return tools.GetFileName("Maps/Bay.map"); }},
      {"root file up", [&] { return tools.GetFileName("../x.ini"); }},
      {"cloud name up", [&] { return tools.GetFileNameCloud("../GybelineDefault.ini"); }},
      {"empty cloud name", [&] { return tools.GetFileNameCloud(""); }},
      {"cloud name with a tab", [&] { return tools.GetFileNameCloud("a\tb.msr"); }},
      {"no chart chosen", [&] { return tools.GetFileNameMapSettings("Maps", ""); }},
      {"chart up", [&] { return tools.GetFileNameMapSettings("Maps", "../../x.map"); }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(c.Build(), EArgumentException);
  }
  EXPECT_THROW(tools.DeleteFile("Maps", "../GybelineDefault.ini"), EArgumentException);
  EXPECT_THROW(tools.RenameFile("Maps", "../GybelineDefault.ini", "a.map"), EArgumentException);
  // Unchanged content at the old path shows that neither the delete nor the rename got as far as
  // the disk.
  EXPECT_EQ(testsupport::ReadAll(outside), "settings");
}
