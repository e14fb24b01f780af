// The course package: courses, boundary sets and course-area sets read back as written, the
// split of a section name into course name and user id, the routing and drawing switches of the
// legs, and the conversion of the old course-area files that loses no group.
#include "sources/CTPackageCourse.h"

#include <gtest/gtest.h>

#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFormTools.h"
#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace {

constexpr const char* kOwner = "00000000042";
constexpr float kMillionth = 1e-6f;  // one unit of the stored fixed point, minutes of arc

struct TCourseRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TPackageCourse package{tools};
  TDataFactory dataFactory{0};
  TComboBox comboAreas;
  TComboBox comboBoundaries;

  TCourseRig() {
    tools.FormTools->UnlockUI();
    dataFactory.InterfaceMap.MapFileName = "Havnholm.map";
    dataFactory.UIControls.assign(UIControlsIndex::ComboBox_Boundaries + 1, nullptr);
    dataFactory.UIControls[UIControlsIndex::ComboBox_CourseAreas] = &comboAreas;
    dataFactory.UIControls[UIControlsIndex::ComboBox_Boundaries] = &comboBoundaries;
  }
  std::string Courses(const std::string& name) const {
    return documents.Root() + "Courses/" + name;
  }
  void SetMarks(int32_t count) {
    TInterfaceMap& map = dataFactory.InterfaceMap;
    map.MapListBuoys.assign(static_cast<size_t>(count), TTextItem{});
    for (int32_t i = 0; i < count; ++i) {
      map.MapListBuoys[static_cast<size_t>(i)].Position = {600.5f + i, 3300.25f - i};
    }
    map.MapCountMarks = count;
  }
};

TEST(CTPackageCourse, TheCourseFileIsNamedByChartAndLayout) {
  TCourseRig rig;
  rig.dataFactory.InterfaceCourse.CourseType = 3;
  EXPECT_EQ(
      rig.package.GetCourseFileName(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse),
      "Havnholm_3.crs");
}

struct TSplitCase {
  const char* Value;
  const char* Name;
  const char* UserID;  // the id set before is "KEPT"
};
const TSplitCase kSplitCases[] = {
    {"Race1_XXX", "Race1", "XXX"},
    {"Race_1_XXX", "Race_1", "XXX"},  // a name may hold "_": split at the last one
    {"Race1", "", "KEPT"},
    {"_XXX", "", "KEPT"},
    {"Race1_", "", "KEPT"},
    {"", "", "KEPT"},
};

TEST(CTPackageCourse, ASectionNameSplitsAtItsLastUnderscore) {
  TCourseRig rig;
  for (const TSplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.Value);
    rig.package.CourseName = "before";
    rig.package.CourseUserID = "KEPT";
    rig.package.GetCourseNameAndUserID(c.Value);
    EXPECT_EQ(rig.package.CourseName, c.Name);
    EXPECT_EQ(rig.package.CourseUserID, c.UserID);
  }
}

TEST(CTPackageCourse, ACourseReadsBackAsSavedAndASecondSaveReplacesIt) {
  TCourseRig rig;
  rig.SetMarks(8);
  TInterfaceCourse& course = rig.dataFactory.InterfaceCourse;
  course.CourseType = 4;
  course.CourseLength = 1200.0f;
  course.CourseAngle = 215.0f;
  course.CourseHideStartLine = true;
  course.CourseWayPoints = {7, 12, 0};
  rig.package.CourseName = "Race_1";
  rig.package.CourseUserID = "X";
  ASSERT_TRUE(
      rig.package.SaveCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
  course.CourseLength = 900.0f;
  ASSERT_TRUE(rig.package.SaveCourse(rig.dataFactory.InterfaceMap,
                                     rig.dataFactory.InterfaceCourse));  // same section: replaced

  TListBox list;
  rig.package.SetListCourses(&list, rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse);
  ASSERT_EQ(rig.package.ListOfCourses.Count(), 1);
  EXPECT_EQ(rig.package.ListOfCourses[0], "Race_1_X");

  const TListTextItem saved = rig.dataFactory.InterfaceMap.MapListBuoys;
  rig.SetMarks(8);
  for (TTextItem& mark : rig.dataFactory.InterfaceMap.MapListBuoys) mark.Position = {};
  course.CourseLength = 500.0f;
  course.CourseAngle = 0.0f;
  course.CourseWayPoints.clear();
  rig.package.CourseName = "other";
  rig.package.GetCourseNameAndUserID(rig.package.ListOfCourses[0]);
  ASSERT_TRUE(rig.package.LoadCourse(rig.dataFactory));
  EXPECT_EQ(rig.package.CourseName, "Race_1");
  EXPECT_FLOAT_EQ(course.CourseLength, 900.0f);
  EXPECT_FLOAT_EQ(course.CourseAngle, 215.0f);
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{7, 12, 0}));
  const TListTextItem& marks = rig.dataFactory.InterfaceMap.MapListBuoys;
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(marks[i].Position.Lon, saved[i].Position.Lon, kMillionth * 4096);  // float of 600
    EXPECT_NEAR(marks[i].Position.Lat, saved[i].Position.Lat, kMillionth * 4096);
    const bool startLine = i == 1 || i == 3;
    EXPECT_EQ(marks[i].Hide, startLine);
  }
}

TEST(CTPackageCourse, NoNameOrABrokenSectionNameSavesNothing) {
  TCourseRig rig;
  rig.SetMarks(2);
  for (const char* name : {"", "a]b", "a[b", "two\nlines"}) {
    SCOPED_TRACE(name);
    rig.package.CourseName = name;
    rig.package.CourseUserID = "X";
    EXPECT_FALSE(
        rig.package.SaveCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
  }
  rig.package.CourseName = "Race";
  rig.package.CourseUserID = "X]";
  EXPECT_FALSE(
      rig.package.SaveCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
  EXPECT_FALSE(FileExists(rig.Courses(rig.package.GetCourseFileName(
      rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse))));
}

TEST(CTPackageCourse, LoadingAMissingOrDeletedCourseChangesNothing) {
  TCourseRig rig;
  rig.SetMarks(3);
  rig.package.CourseName = "Race";
  rig.package.CourseUserID = "X";
  ASSERT_TRUE(
      rig.package.SaveCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
  ASSERT_TRUE(
      rig.package.DeleteCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
  rig.dataFactory.InterfaceCourse.CourseLength = 333.0f;
  EXPECT_FALSE(rig.package.LoadCourse(rig.dataFactory));
  EXPECT_FLOAT_EQ(rig.dataFactory.InterfaceCourse.CourseLength, 333.0f);
  rig.package.CourseName.clear();
  EXPECT_FALSE(rig.package.LoadCourse(rig.dataFactory));
  EXPECT_FALSE(
      rig.package.DeleteCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
}

struct TLegCase {
  int32_t CourseType;
  int32_t IndexLeg;
  std::vector<bool> Routing;
};

TEST(CTPackageCourse, RoutingAndDrawingSwitchesOfTheLegs) {
  const TLegCase cases[] = {
      {3, 4, {true, true, false, false, true, false}},
      {2, 0, {true, false, false, false, false, false}},
      {3, 0, {true, true, false, false, false, false}},
      {5, 5, {false, false, false, false, false, true}},
  };
  for (const TLegCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CourseType << " leg " << c.IndexLeg);
    TCourseRig rig;
    rig.dataFactory.InterfaceCourse.CourseType = c.CourseType;
    rig.dataFactory.InterfaceCourse.CourseListLegs.assign(6, TCourseLeg{});
    rig.dataFactory.IndexLeg = c.IndexLeg;
    rig.package.SetRoutingLeg(rig.dataFactory.IndexLeg, rig.dataFactory.InterfaceCourse);
    rig.package.SetDrawLeg(rig.dataFactory.IndexLeg, rig.dataFactory.InterfaceCourse);
    const TCourseListLegs& legs = rig.dataFactory.InterfaceCourse.CourseListLegs;
    for (size_t i = 0; i < legs.size(); ++i) {
      EXPECT_EQ(legs[i].Routing, c.Routing[i]) << "leg " << i;
      EXPECT_EQ(legs[i].DrawLeg, static_cast<int32_t>(i) == c.IndexLeg) << "leg " << i;
    }
    rig.package.SetRoutingAll(rig.dataFactory.InterfaceCourse);
    for (const TCourseLeg& leg : legs) EXPECT_TRUE(leg.Routing);
  }
}

TEST(CTPackageCourse, StoreAndRestoreAMarkPosition) {
  TCourseRig rig;
  rig.SetMarks(3);
  rig.package.StorePosition(2, rig.dataFactory.InterfaceMap);
  rig.dataFactory.InterfaceMap.MapListBuoys[2].Position = {};
  rig.package.RestorePosition(2, rig.dataFactory.InterfaceMap);
  EXPECT_EQ(rig.dataFactory.InterfaceMap.MapListBuoys[2].Position.Lon, 602.5f);
  EXPECT_THROW(rig.package.StorePosition(3, rig.dataFactory.InterfaceMap), EListError);
}

void FillBoundarySet(TListBoundary& set, int32_t count) {
  set.Clear();
  set.ARegion = "Havnholm";
  set.AName = "Harbour";
  set.AOwnerKey = kOwner;
  set.IsLinkCourse = false;
  set.AWidth = 1250.5f;
  for (int32_t b = 0; b < count; ++b) {
    TBoundary& boundary = set.Add();
    for (size_t k = 0; k < boundary.Position.size(); ++k) {
      boundary.Position[k] = {600.0f + b + 0.125f * k, 3300.0f - b - 0.25f * k};
    }
  }
}

TEST(CTPackageCourse, ABoundarySetReadsBackItsStoredPoints) {
  TCourseRig rig;
  TListBoundary saved;
  FillBoundarySet(saved, 3);
  rig.package.SaveListBoundary(saved);
  TStringList sections;
  TDataFile file;
  file.ReadSections(rig.Courses("HavnholmHarbour00000000042.crb"), sections);
  EXPECT_EQ(sections.Text(), "SETTINGS\nB-1\nB-2\nB-3\n");

  TListBoundary loaded;
  FillBoundarySet(loaded, 0);
  loaded.IsLinkCourse = true;
  rig.package.LoadListBoundary(loaded);
  EXPECT_FALSE(loaded.IsLinkCourse);
  EXPECT_FLOAT_EQ(loaded.AWidth, 1250.5f);
  ASSERT_EQ(loaded.Count(), 3);
  for (int32_t b = 0; b < 3; ++b) {
    for (const size_t k : {0u, 3u, 4u}) {
      EXPECT_EQ(loaded.Items(b).Position[k], saved.Items(b).Position[k]) << b << ' ' << k;
    }
    EXPECT_EQ(loaded.Items(b).Position[1], TMinutes{}) << "derived by the chart, not stored";
  }
}

TEST(CTPackageCourse, AnEmptySettingsSectionGivesTheDefaults) {
  TCourseRig rig;
  testsupport::WriteAll(rig.Courses("HavnholmHarbour00000000042.crb"), "[SETTINGS]\n[B-1]\n");
  TListBoundary loaded;
  FillBoundarySet(loaded, 2);
  rig.package.LoadListBoundary(loaded);
  EXPECT_TRUE(loaded.IsLinkCourse);
  EXPECT_FLOAT_EQ(loaded.AWidth, 925.0f);
  EXPECT_EQ(loaded.Count(), 1);
}

TEST(CTPackageCourse, ADamagedBoundaryFileLeavesTheSetAsItWas) {
  TCourseRig rig;
  testsupport::WriteAll(rig.Courses("HavnholmHarbour00000000042.crb"),
                        "[SETTINGS]\n0\n100000000\n[B-1]\nnorth\n");
  TListBoundary loaded;
  FillBoundarySet(loaded, 2);
  EXPECT_THROW(rig.package.LoadListBoundary(loaded), EConvertError);
  EXPECT_EQ(loaded.Count(), 2);
  EXPECT_FLOAT_EQ(loaded.AWidth, 1250.5f);
}

TEST(CTPackageCourse, TheBoundaryComboBoxChoosesTheChartsSet) {
  TCourseRig rig;
  TListBoundary saved;
  FillBoundarySet(saved, 2);
  rig.package.SaveListBoundary(saved);
  TListBoundary& chartSet = rig.dataFactory.InterfaceMap.MapListBoundary;
  chartSet.AName = "Harbour";
  rig.package.LoadListOfListBoundary(rig.dataFactory);
  EXPECT_EQ(rig.tools.FormTools->GetComboBoxItemCount(&rig.comboBoundaries), 2);
  EXPECT_EQ(rig.tools.FormTools->GetComboBoxItemIndex(&rig.comboBoundaries), 1);
  rig.package.LoadListBoundary(rig.dataFactory);
  EXPECT_TRUE(chartSet.IsActive);
  EXPECT_EQ(chartSet.AOwnerKey, kOwner);
  EXPECT_EQ(chartSet.Count(), 2);

  rig.tools.FormTools->SetComboBoxItemIndex(&rig.comboBoundaries, 0);
  rig.package.LoadListBoundary(rig.dataFactory);
  EXPECT_FALSE(chartSet.IsActive);
  EXPECT_EQ(chartSet.Count(), 0);
  EXPECT_EQ(chartSet.AName, "");
}

TEST(CTPackageCourse, CourseAreasReadBackWithEqualNamesMerged) {
  TCourseRig rig;
  TListCourseArea set;
  set.ARegion = "Havnholm";
  set.AName = "Regatta";
  set.AOwnerKey = kOwner;
  const struct {
    const char* Name;
    float Diameter;
  } areas[] = {
      {"Alpha", 800.0f}, {"", 500.0f}, {"Bravo", 1200.0f}, {"Alpha", 900.0f}, {"C]", 1.0f}};
  for (const auto& a : areas) {
    TCourseArea& area = set.Add();
    area.AName = a.Name;
    area.ADiameter = a.Diameter;
    area.APosition = {601.5f, 3301.25f};
  }
  rig.package.SaveListCourseArea(set);
  TListCourseArea loaded;
  loaded.ARegion = "Havnholm";
  loaded.AName = "Regatta";
  loaded.AOwnerKey = kOwner;
  rig.package.LoadListCourseArea(loaded);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Items(0).AName, "Alpha");
  EXPECT_FLOAT_EQ(loaded.Items(0).ADiameter, 900.0f);  // the later one of the two
  EXPECT_EQ(loaded.Items(1).AName, "Bravo");
  EXPECT_EQ(loaded.Items(1).APosition, (TMinutes{601.5f, 3301.25f}));

  testsupport::WriteAll(rig.Courses(loaded.GetFileName()), "[Delta]\n600000000\n3300000000\n");
  rig.package.LoadListCourseArea(loaded);
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_FLOAT_EQ(loaded.Items(0).ADiameter, 1000.0f);
}

// Old groups: one line per area, "Lat x 1000;Lon x 1000;Diameter;Name".
constexpr const char* kOldFile =
    "[North_XXX]\n3300500;600250;800;Alpha\n3301000;601000;900;Bravo\n"
    "[South_XXX]\n3290000;600000;1000;Charlie\n";

TEST(CTPackageCourse, OldCourseAreaFilesBecomeSetsAndGoOnlyWhenAllGroupsAreStored) {
  TCourseRig rig;
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner, "00000000043"};
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), kOldFile);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_FALSE(FileExists(rig.Courses("Havnholm.cra")));
  TListCourseArea north;
  north.ARegion = "Havnholm";
  north.AName = "North";
  north.AOwnerKey = kOwner;
  rig.package.LoadListCourseArea(north);
  ASSERT_EQ(north.Count(), 2);
  EXPECT_EQ(north.Items(1).AName, "Bravo");
  EXPECT_FLOAT_EQ(north.Items(1).ADiameter, 900.0f);
  EXPECT_TRUE(FileExists(rig.Courses("HavnholmSouth00000000042.car")));
}

TEST(CTPackageCourse, AnOldFileStaysWhileAGroupCannotBeStored) {
  TCourseRig rig;
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), kOldFile);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);  // no coach-boat owner key yet
  EXPECT_TRUE(FileExists(rig.Courses("Havnholm.cra")));

  testsupport::WriteAll(rig.Courses("Havnholm.cra"),
                        std::string(kOldFile) + "[Broken_XXX]\nnot;a;number;Delta\n");
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_TRUE(FileExists(rig.Courses("HavnholmNorth00000000042.car")));
  EXPECT_TRUE(FileExists(rig.Courses("Havnholm.cra")));  // the broken group is not lost
}

TEST(CTPackageCourse, AnExistingSetIsNeverOverwrittenByTheConversion) {
  TCourseRig rig;
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  testsupport::WriteAll(rig.Courses("HavnholmNorth00000000042.car"), "[Mine]\n1\n2\n3\n");
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), kOldFile);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_EQ(testsupport::ReadAll(rig.Courses("HavnholmNorth00000000042.car")), "[Mine]\n1\n2\n3\n");
}

}  // namespace
