// The sample data root that `make run` starts on: the program's own readers take every file of
// it, and the GRIB wind file holds what eccodes reads from it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "sources/CTPackageWind.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"

namespace {

class CTSampleData : public testing::Test {
 protected:
  void SetUp() override {
    sample::CopyInto(Documents.Root());
    Tools.FormTools->UnlockUI();
  }

  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TPackageFactory Packages{Tools, Data};
};

TEST_F(CTSampleData, SettingsNameTheChartAndTheRaceDayAndTheChartLoads) {
  Tools.FileTools->LoadSettings(Data);
  EXPECT_EQ(Data.InterfaceMap.MapFileName, sample::kChart);
  EXPECT_NEAR(Data.InterfaceTime.DateTimeGMT, sample::StartGMT(), 1.0 / 86400);  // a second
  Packages.PackageMaps->LoadMapFromFile(Data);
  EXPECT_TRUE(Data.InterfaceMap.MapLoaded);
  Packages.PackageTides->LoadTidesFromFile(Data);
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
}

TEST_F(CTSampleData, EveryBoatSailsAPolarOfItsOwnWithAStaticWindAndIsRouted) {
  Tools.FileTools->LoadSettings(Data);
  Packages.PackageMaps->LoadMapFromFile(Data);
  const TInterfaceRouting& routing = Data.InterfaceRouting;
  std::vector<TPolars> polars;
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    SCOPED_TRACE(boat);
    EXPECT_EQ(routing.ListPolarsORC.Items(static_cast<int32_t>(boat)).AName,
              sample::kPolarNames[boat]);
    EXPECT_TRUE(routing.RunRouting[boat]);
    EXPECT_EQ(routing.IndexWind[boat], 1);
    EXPECT_EQ(routing.TrueWindSpeed[boat], sample::kWindKn);
    polars.push_back(routing.ListPolarsORC.Items(static_cast<int32_t>(boat)));
    Packages.PackagePolars->LoadPolars(polars.back());
    EXPECT_TRUE(polars.back().IsActive);
  }
  // Different speeds or angles, so that the four routes differ.
  for (size_t a = 0; a < polars.size(); ++a) {
    for (size_t b = a + 1; b < polars.size(); ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      EXPECT_NE(polars[a].Velocity, polars[b].Velocity);
      EXPECT_NE(polars[a].BeatAngle, polars[b].BeatAngle);
    }
  }
}

TEST_F(CTSampleData, EveryCourseLayoutStartsWithABeatInTheSampleWindAndTheSpecialRunWithARun) {
  Tools.FileTools->LoadSettings(Data);
  TPackageMaps& maps = *Packages.PackageMaps;
  maps.InitScreenSize(1000, 800, Data.InterfaceMap);
  maps.LoadMapFromFile(Data);
  ASSERT_EQ(Data.InterfaceCourse.CourseType, sample::kCourseType);
  for (int32_t type : sample::kCourseLayouts) {
    SCOPED_TRACE(type);
    Data.InterfaceCourse.CourseType = type;
    maps.ResetCourseData(Data);
    Tools.FileTools->LoadSettingsCourse(Data);
    ASSERT_TRUE(maps.GetCourseBySettings(Data));
    maps.GetCourseTracks(Data);
    ASSERT_FALSE(Data.InterfaceCourse.CourseListLegs.empty());
    // A beat heads where the wind comes from, a run where it goes; the special layouts start
    // from the start line's centre, a little off the course's axis. Closer than this to the
    // wind's line no boat sails a leg straight: it is never a reach.
    constexpr float kOffWindLineDeg = 30.0f;
    const float heading =
        type == CourseSpecialRun ? sample::kWindFromDeg - 180.0f : sample::kWindFromDeg;
    EXPECT_NEAR(Data.InterfaceCourse.CourseListLegs.front().TrackAngle, heading, kOffWindLineDeg);
  }
}

// The marks the sample stores for each course layout are what the program lays out for the
// layout's settings when it starts on the sample in a 1440 x 900 screen: the first start moves no
// mark of the course it shows, nor does choosing another layout then.
TEST_F(CTSampleData, StartingOnTheSampleMovesNoCourseMark) {
  const auto expectSame = [](const TListTextItem& marks, const TListTextItem& stored) {
    ASSERT_EQ(marks.size(), stored.size());
    for (size_t mark = 0; mark < stored.size(); ++mark) {
      SCOPED_TRACE(mark);
      EXPECT_EQ(marks[mark].Position.Lon, stored[mark].Position.Lon);
      EXPECT_EQ(marks[mark].Position.Lat, stored[mark].Position.Lat);
    }
  };
  TPackageMaps& maps = *Packages.PackageMaps;
  maps.InitScreenSize(sample::kChartViewWidth, sample::kChartViewHeight, Data.InterfaceMap);
  maps.LoadMapFromFile(Data);
  ASSERT_TRUE(Data.InterfaceMap.MapLoaded);
  const TListTextItem started = Data.InterfaceMap.MapListBuoys;
  // The load stored the course it laid out: the sample's own marks back.
  const std::string settings = "Maps/" + ChangeFileExt(sample::kChart, ".mst");
  CopyFile(sample::Root() + settings, Documents.Root() + settings);
  for (int32_t type : sample::kCourseLayouts) {
    SCOPED_TRACE(type);
    Data.InterfaceCourse.CourseType = type;
    maps.ResetCourseData(Data);
    Tools.FileTools->LoadSettingsCourse(Data);
    const TListTextItem stored = Data.InterfaceMap.MapListBuoys;
    if (type == sample::kCourseType) expectSame(started, stored);
    ASSERT_TRUE(maps.GetCourseBySettings(Data));
    expectSame(Data.InterfaceMap.MapListBuoys, stored);
  }
}

// A new user saves a data set under a name of their own: the coach-boat list gives them an owner
// key (the one a user without a list has) to name its file with.
TEST_F(CTSampleData, TheCoachBoatListGivesTheUserAnOwnerKeyToSaveDataSetsWith) {
  TDataFile file;
  TInterfaceCloud& team = Data.InterfaceCloudMain;
  file.LoadCoachBoatIDs(Tools.FileTools->GetFileName(sample::kCoachBoats), "", team.OwnerIndex,
                        team.OwnerKey, team.OwnerValue);
  ASSERT_EQ(team.OwnerKey, TListString{"00000000000"});
  EXPECT_EQ(team.OwnerValue, TListString{"My Data"});
  TPolars polars;
  polars.AName = sample::kPolarName;
  polars.AOwnerKey = sample::kOwnerKey;
  ASSERT_EQ(Packages.PackagePolars->LoadPolars(polars), std::nullopt);
  polars.AName = "GOLDENX";
  polars.AOwnerKey = team.OwnerKey[static_cast<size_t>(team.OwnerIndex)];
  EXPECT_EQ(Packages.PackagePolars->SavePolars(polars), TDataSetSaved::Written);
  EXPECT_TRUE(FileExists(Documents.Root() + "Polars/GOLDENX00000000000.ORC"));
}

TEST_F(CTSampleData, TheGRIBWindFileReadsAsEccodesDecodesIt) {
  const std::string file = Documents.Root() + "GRIBWind/" + sample::kGribFile;
  TCube2D cube;
  ASSERT_TRUE(Packages.PackageWind->GRIB->ReadGRIBFile(nullptr, file, cube, 1));
  EXPECT_EQ(cube.GetFieldCount(0), 5);  // 06:00 to 18:00 every three hours
  const auto dump = testsupport::RunTool("grib_get_data -w count=1 " + file);
  ASSERT_TRUE(dump.has_value());
  std::istringstream lines(*dump);
  std::string header;
  std::getline(lines, header);
  int points = 0;
  for (std::string line; std::getline(lines, line);) points += !line.empty();
  EXPECT_EQ(points, 30);  // 6 x 5 points over the chart
}

}  // namespace
