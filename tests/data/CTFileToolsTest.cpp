#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"

using testsupport::TScopedEnv;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

// A documents folder of its own for every test.
struct TDocuments {
  TTempDir Home;
  TScopedEnv HomeEnv{"HOME", Home.Path().string()};
  TScopedEnv DocumentsEnv{"XDG_DOCUMENTS_DIR", Home.File("Documents")};
  std::string Root() const { return Home.File("Documents") + "/Gybeline/"; }
};

}  // namespace

TEST(CTFileTools, FirstStartCreatesTheTreeAndAsksForMigration) {
  TDocuments documents;
  TFileTools first;
  EXPECT_EQ(first.GetRootPath(), documents.Root());
  EXPECT_TRUE(first.doMigration);
  const char* expected[] = {"Cloud", "Log", "Maps", "Openwaters", "Polars", "Courses", "Tides",
                            "Wind", "GRIBWind", "GRIBCurrent", "Models", "Measurements",
                            "DataWind", "SynthCurrent", "ImportCurrent", "ImportWind",
                            "ImportTracks", "ImportBoatdata", "DataTracks", "ExportCsv", "Garmin",
                            "Media"};
  for (const char* folder : expected) {
    EXPECT_TRUE(DirectoryExists(documents.Root() + folder)) << folder;
  }
  EXPECT_EQ(GetDirectories(documents.Root()).size(), 22u);
  TFileTools second;
  EXPECT_FALSE(second.doMigration);
}

TEST(CTFileTools, NamesFilesUnderTheRoot) {
  TDocuments documents;
  TFileTools tools;
  const std::string root = documents.Root();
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
  struct TCase { const char* MapFileName; const char* Path; const char* Ext; };
  const TCase cases[] = {{"Havnholm.map", "Maps", "map"},
                         {"Bay.MAP", "Maps", "map"},
                         {"Sound.mop", "Openwaters", "mop"},
                         {"", "Openwaters", "mop"}};
  TDocuments documents;
  TFileTools tools;
  TDataFactory factory(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.MapFileName);
    factory.InterfaceMap.MapFileName = c.MapFileName;
    EXPECT_EQ(tools.GetMapPath(factory), c.Path);
    EXPECT_EQ(tools.GetMapExt(factory), c.Ext);
  }
  EXPECT_EQ(tools.GetFileNameMapSettings("Maps", "Havnholm.map"),
            documents.Root() + "Maps/Havnholm.mst");
}

TEST(CTFileTools, FindsTheChartIgnoringLetterCase) {
  TDocuments documents;
  TFileTools tools;
  WriteAll(documents.Root() + "Maps/Havnholm.map", "");
  WriteAll(documents.Root() + "Maps/Bay.MAP", "");
  TDataFactory factory(0);
  for (const char* name : {"havnholm.map", "Bay.MAP", "bay.map"}) {
    factory.InterfaceMap.MapFileName = name;
    EXPECT_TRUE(tools.GetMapExists(factory)) << name;
  }
  factory.InterfaceMap.MapFileName = "Other.map";
  EXPECT_FALSE(tools.GetMapExists(factory));
}
