// Saving the boundary sets, the course-area sets and the timed wind patterns: every reason why
// no file is written is told apart, and none of them touches a file that is there; an old
// course-area file whose new set cannot be written stays for a later start.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "data/CTListWindPatternTime.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageWind.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kSavesOwner = "00000000042";
constexpr const char* kSavesRegion = "Havnholm";

struct TSavesRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TPackageCourse course{tools};
  TPackageWind wind{&tools};
  TSavesRig() { tools.FormTools->UnlockUI(); }

  // Every file of the data root with its bytes.
  std::map<std::string, std::string> Stored() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(documents.Root())) {
      if (entry.is_regular_file()) {
        files[entry.path().string()] = testsupport::ReadAll(entry.path().string());
      }
    }
    return files;
  }
};

struct TBoundarySaves {
  using TList = TListBoundary;
  static constexpr const char* Folder = "Courses";
  static constexpr bool OfChart = true;
  static TDataSetSaved Save(TSavesRig& rig, const TList& set) {
    return rig.course.SaveListBoundary(set);
  }
  static void AddItem(TList& set) { set.Add(); }
};

struct TAreaSaves {
  using TList = TListCourseArea;
  static constexpr const char* Folder = "Courses";
  static constexpr bool OfChart = true;
  static TDataSetSaved Save(TSavesRig& rig, const TList& set) {
    return rig.course.SaveListCourseArea(set);
  }
  // An area without a name is not written.
  static void AddItem(TList& set) {
    TCourseArea& area = set.Add();
    area.AName = "Area" + std::to_string(set.Count());
  }
};

struct TPatternSaves {
  using TList = TListWindPatternTime;
  static constexpr const char* Folder = "Wind";
  static constexpr bool OfChart = false;
  static TDataSetSaved Save(TSavesRig& rig, const TList& set) {
    return rig.wind.SaveListWindPatternTime(set);
  }
  static void AddItem(TList& set) { set.Add(); }
};

struct TSaveCase {
  const char* Why;
  const char* Region;  // of the chart-bound sets only
  const char* Name;
  const char* OwnerKey;
  bool WriteFails;
  TDataSetSaved Saved;
};

const TSaveCase kSaveCases[] = {
    {"a set to write", kSavesRegion, "Lake", kSavesOwner, false, TDataSetSaved::Written},
    {"no chart loaded", "", "Lake", kSavesOwner, false, TDataSetSaved::NoChart},
    {"no name", kSavesRegion, "", kSavesOwner, false, TDataSetSaved::InvalidName},
    {"a name with a path", kSavesRegion, "../Lake", kSavesOwner, false, TDataSetSaved::InvalidName},
    {"no coach-boat list, so no owner key", kSavesRegion, "Lake", "", false,
     TDataSetSaved::NoOwnerKey},
    {"an owner key too short", kSavesRegion, "Lake", "0000000042", false,
     TDataSetSaved::NoOwnerKey},
    {"a write that fails, as on a full disk", kSavesRegion, "Lake", kSavesOwner, true,
     TDataSetSaved::NotWritten},
};

template <class TKind>
class CTPackageDataSetSaves : public testing::Test {
 protected:
  static void Name(typename TKind::TList& set, const char* region, const char* name,
                   const char* ownerKey) {
    if constexpr (TKind::OfChart) set.ARegion = region;
    set.AName = name;
    set.AOwnerKey = ownerKey;
  }

  // A set of one item is stored under the good name first; the case saves a set of two.
  static void Run(const TSaveCase& c) {
    TSavesRig rig;
    typename TKind::TList stored;
    Name(stored, kSavesRegion, "Lake", kSavesOwner);
    TKind::AddItem(stored);
    ASSERT_EQ(TKind::Save(rig, stored), TDataSetSaved::Written);
    const std::string file = rig.documents.Root() + TKind::Folder + "/" + stored.GetFileName();
    const auto before = rig.Stored();
    typename TKind::TList set;
    Name(set, c.Region, c.Name, c.OwnerKey);
    TKind::AddItem(set);
    TKind::AddItem(set);
    if (c.WriteFails) {
      datatest::TFailingWrites failing(stored.GetFileName());
      EXPECT_EQ(TKind::Save(rig, set), c.Saved);
    } else {
      EXPECT_EQ(TKind::Save(rig, set), c.Saved);
    }
    if (c.Saved == TDataSetSaved::Written) {
      EXPECT_NE(testsupport::ReadAll(file), before.at(file));
    } else {
      EXPECT_EQ(rig.Stored(), before);
    }
  }
};

using TSaveKinds = testing::Types<TBoundarySaves, TAreaSaves, TPatternSaves>;
TYPED_TEST_SUITE(CTPackageDataSetSaves, TSaveKinds);

TYPED_TEST(CTPackageDataSetSaves, EveryReasonNothingIsWrittenIsToldAndLeavesTheFiles) {
  for (const TSaveCase& c : kSaveCases) {
    if (!TypeParam::OfChart && *c.Region == '\0') continue;  // a pattern belongs to no chart
    SCOPED_TRACE(c.Why);
    this->Run(c);
  }
}

// The old file's second group cannot be written: the old file stays, and so does the group.
TEST(CTPackageDataSetSaves, AnOldCourseAreaFileStaysWhenASetCannotBeWritten) {
  TSavesRig rig;
  TDataFactory dataFactory{0};
  dataFactory.InterfaceCloudMain.OwnerKey = {kSavesOwner};
  dataFactory.InterfaceMap.MapFileName = "Havnholm.map";
  TComboBox areas;
  dataFactory.UIControls.assign(UIControlsIndex::ComboBox_Boundaries + 1, nullptr);
  dataFactory.UIControls[UIControlsIndex::ComboBox_CourseAreas] = &areas;
  const std::string courses = rig.documents.Root() + "Courses/";
  ForceDirectories(courses);
  // Old groups: one line per area, "Lat x 1000;Lon x 1000;Diameter;Name".
  const std::string old =
      "[North_XXX]\n3300500;600250;800;Alpha\n"
      "[South_XXX]\n3290000;600000;1000;Charlie\n";
  testsupport::WriteAll(courses + "Havnholm.cra", old);
  {
    datatest::TFailingWrites failing("HavnholmSouth00000000042.car");
    rig.course.GetMigrationCourseAreas(dataFactory);
  }
  EXPECT_TRUE(FileExists(courses + "HavnholmNorth00000000042.car"));
  EXPECT_FALSE(FileExists(courses + "HavnholmSouth00000000042.car"));
  EXPECT_EQ(testsupport::ReadAll(courses + "Havnholm.cra"), old);
}

}  // namespace
