// TPackageCourse: the boundary sets and course-area sets of a chart region, and the one-time
// conversion of the older course-area files.
#include "sources/CTPackageCourse.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

constexpr const char* kBoundaryExt = "crb";
constexpr const char* kCourseAreaExt = "car";
constexpr const char* kOldCourseAreaExt = "cra";
constexpr const char* kSettingsSection = "SETTINGS";
constexpr const char* kBoundarySectionPrefix = "B-";
constexpr bool kDefaultIsLinkCourse = true;
constexpr float kDefaultBoundaryWidth = 925.0f;
constexpr float kDefaultAreaDiameter = 1000.0f;
// The stored points of a boundary: its two ends and its centre handle; the box corners follow
// from them.
constexpr size_t kStoredBoundaryPoints[] = {0, 3, 4};
// A boundary's lines: a longitude and a latitude for each stored point. Without one a point
// would lie at 0; an area's diameter has a default, its position has none.
constexpr int32_t kBoundaryLines = 2 * static_cast<int32_t>(std::size(kStoredBoundaryPoints));
constexpr int32_t kAreaPositionLines = 2;
constexpr int32_t kAreaLines = kAreaPositionLines + 1;  // and the diameter
// An old group's section name ends in four characters that are not part of the set's name.
constexpr size_t kOldGroupSuffixLength = 4;

// The name and owner of list entry itemIndex into target, whose region becomes the chart's.
template <class TSet>
static void NameAndOwner(const TStringTools& stringTools, const TSet& listed, int32_t itemIndex,
                         TSet& target, const std::string& region) {
  target.AName.clear();
  target.AOwnerKey.clear();
  target.ARegion = region;
  if (itemIndex < 0 || itemIndex >= listed.AListFiles.Count() ||
      itemIndex >= listed.AListOwnerKey.Count()) {
    return;
  }
  target.AName = stringTools.ParseValueInFileName(region, listed.AListFiles[itemIndex]);
  target.AOwnerKey = listed.AListOwnerKey[itemIndex];
}

// The region's stored sets into the set's lists and the registered combo box, "none" first.
template <class TSet>
static void ListSets(TToolFactory& tools, TDataFactory& dataFactory, TSet& set,
                     const std::string& folder, const std::string& region, const char* ext,
                     int32_t comboIndex) {
  set.ARegion = region;
  tools.FileTools->GetListFiles(folder, set.ARegion, set.AListFiles, set.AListOwnerKey, ext);
  SetComboBoxItems(*tools.FormTools, &dataFactory.UIControls, comboIndex, set.ARegion,
                   set.AListFiles);
  SetComboBoxItemIndexAndNone(*tools.FormTools, &dataFactory.UIControls, comboIndex, set.AName);
}

// ---- Boundary sets ------------------------------------------------------------------------------

void TPackageCourse::LoadListOfListBoundary(TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  ListSets(ToolFactory, dataFactory, map.MapListBoundary, kFolderCourses, map.GetChartName(),
           kBoundaryExt, UIControlsIndex::ComboBox_Boundaries);
}

void TPackageCourse::GetListBoundaryNameAndOwner(int32_t itemIndex, TListBoundary& target,
                                                 const TInterfaceMap& map) const {
  NameAndOwner(*ToolFactory.StringTools, map.MapListBoundary, itemIndex, target,
               map.GetChartName());
}

void TPackageCourse::LoadListBoundary(TDataFactory& dataFactory) {
  TListBoundary& set = dataFactory.InterfaceMap.MapListBoundary;
  const int32_t entry = GetComboBoxItemIndex(*ToolFactory.FormTools, &dataFactory.UIControls,
                                             UIControlsIndex::ComboBox_Boundaries);
  if (entry - 1 < 0) {
    set.Reset();
    set.Clear();
    return;
  }
  // Read apart: a file that is refused leaves the chart's set, its name too, as it was.
  TListBoundary chosen;
  GetListBoundaryNameAndOwner(entry - 1, chosen, dataFactory.InterfaceMap);
  LoadListBoundary(chosen);
  chosen.CopyTo(set);
  set.IsActive = true;
}

void TPackageCourse::LoadListBoundary(TListBoundary& list) {
  const std::string fileName = CoursesFileName(list.GetFileName());
  bool isLinkCourse = kDefaultIsLinkCourse;
  float width = kDefaultBoundaryWidth;
  std::vector<TListMinutes> boundaries;
  if (FileExists(fileName)) {
    TDataFile::RefuseCutFile(fileName);
    // The first section holds the settings whatever its name; every later one is a boundary.
    DataFile->ReadEachSection(fileName, [&](int32_t s, const std::string&) {
      DataFile->ReadSectionLines([&] {
        if (s == 0) {
          isLinkCourse = DataFile->ReadSectionBoolean(kDefaultIsLinkCourse);
          width = DataFile->ReadSectionSingle(kDefaultBoundaryWidth);
          return;
        }
        TListMinutes& points = boundaries.emplace_back();
        for (size_t k = 0; k < std::size(kStoredBoundaryPoints); ++k) {
          points.push_back(DataFile->ReadSectionMinutes());
        }
      });
      if (s != 0) DataFile->RequireSectionLines(kBoundaryLines);
    });
    DataFile->RefuseLooseHeader(fileName);
  }
  // Taken only once the whole file has been read.
  list.Clear();
  list.IsLinkCourse = isLinkCourse;
  list.AWidth = width;
  for (const TListMinutes& points : boundaries) {
    TBoundary& boundary = list.Add();
    for (size_t k = 0; k < points.size(); ++k) {
      boundary.Position[kStoredBoundaryPoints[k]] = points[k];
    }
  }
}

TDataSetSaved TPackageCourse::SaveListBoundary(const TListBoundary& list) {
  if (const auto refused = list.GetFileNameRefusal()) return *refused;
  DataFile->Clear();
  DataFile->WriteSection(kSettingsSection);
  DataFile->WriteBoolean(list.IsLinkCourse);
  DataFile->WriteSingle(list.AWidth);
  for (int32_t i = 0; i < list.Count(); ++i) {
    DataFile->WriteSection(kBoundarySectionPrefix + IntToStr(i + 1));
    for (const size_t k : kStoredBoundaryPoints) {
      DataFile->WriteMinutes(list.Items(i).Position[k]);
    }
  }
  return WriteDataSet([&] { DataFile->Write(CoursesFileName(list.GetFileName())); });
}

void TPackageCourse::DeleteListBoundary(const TListBoundary& list) {
  if (!list.GetFileNameValid()) return;
  const std::string fileName = CoursesFileName(list.GetFileName());
  if (FileExists(fileName)) DeleteFile(fileName);
}

// ---- Course-area sets ---------------------------------------------------------------------------

void TPackageCourse::LoadListOfListCourseArea(TDataFactory& dataFactory) {
  ListSets(ToolFactory, dataFactory, dataFactory.InterfaceCourse.ListCourseArea, kFolderCourses,
           dataFactory.InterfaceMap.GetChartName(), kCourseAreaExt,
           UIControlsIndex::ComboBox_CourseAreas);
}

void TPackageCourse::GetListCourseAreaNameAndOwner(int32_t itemIndex, TListCourseArea& target,
                                                   const TInterfaceMap& map,
                                                   const TInterfaceCourse& course) const {
  NameAndOwner(*ToolFactory.StringTools, course.ListCourseArea, itemIndex, target,
               map.GetChartName());
}

void TPackageCourse::LoadListCourseArea(TDataFactory& dataFactory) {
  TListCourseArea& set = dataFactory.InterfaceCourse.ListCourseArea;
  const int32_t entry = GetComboBoxItemIndex(*ToolFactory.FormTools, &dataFactory.UIControls,
                                             UIControlsIndex::ComboBox_CourseAreas);
  if (entry - 1 < 0) {
    set.Reset();
    set.Clear();
    return;
  }
  TListCourseArea chosen;
  GetListCourseAreaNameAndOwner(entry - 1, chosen, dataFactory.InterfaceMap,
                                dataFactory.InterfaceCourse);
  LoadListCourseArea(chosen);
  chosen.CopyTo(set);
  set.IsActive = true;
}

void TPackageCourse::LoadListCourseArea(TListCourseArea& list) {
  const std::string fileName = CoursesFileName(list.GetFileName());
  std::vector<TCourseArea> areas;
  if (FileExists(fileName)) {
    TDataFile::RefuseCutFile(fileName);
    DataFile->ReadEachSection(fileName, [&](int32_t, const std::string& name) {
      DataFile->ReadSectionLines([&] {
        TCourseArea& area = areas.emplace_back();
        area.AName = name;
        area.APosition = DataFile->ReadSectionMinutes();
        area.ADiameter = DataFile->ReadSectionSingle(kDefaultAreaDiameter);
      });
      DataFile->RequireSectionLines(kAreaPositionLines);
    });
    DataFile->RefuseLooseHeader(fileName);
    // Only the file's end can take an area's diameter away: there the default would stand for
    // a diameter the file held.
    if (!areas.empty()) DataFile->RequireLastSectionLines(kAreaLines);
  }
  list.Clear();
  for (const TCourseArea& area : areas) area.CopyTo(list.Add());
}

TDataSetSaved TPackageCourse::SaveListCourseArea(const TListCourseArea& list) {
  if (const auto refused = list.GetFileNameRefusal()) return *refused;
  DataFile->Clear();
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TCourseArea& area = list.Items(i);
    // The name is the section header: an empty one or one that would break the header is
    // not written.
    if (area.AName.empty() || !IsValidSectionText(area.AName)) continue;
    DataFile->WriteSection(area.AName);
    DataFile->WriteMinutes(area.APosition);
    DataFile->WriteSingle(area.ADiameter);
  }
  return WriteDataSet([&] { DataFile->Write(CoursesFileName(list.GetFileName())); });
}

void TPackageCourse::DeleteListCourseArea(const TListCourseArea& list) {
  if (!list.GetFileNameValid()) return;
  const std::string fileName = CoursesFileName(list.GetFileName());
  if (FileExists(fileName)) DeleteFile(fileName);
}

// ---- Conversion of the old course-area files ----------------------------------------------------

// The new set of one old group, owned by the first coach boat of the reference account.
static void MakeSetOfGroup(const TTAreasGroup& group, const std::string& section,
                           const std::string& region, const TInterfaceCloud& cloudMain,
                           TListCourseArea& set) {
  const TListString& owners = cloudMain.OwnerKey;
  set.AName = section.size() > kOldGroupSuffixLength
                  ? section.substr(0, section.size() - kOldGroupSuffixLength)
                  : std::string();
  set.AOwnerKey = owners.empty() ? std::string() : owners.front();
  set.ARegion = region;
  for (const TTCourseArea& old : group.ListAreas) {
    TCourseArea& area = set.Add();
    area.AName = old.Name;
    area.APosition = old.Position;
    area.ADiameter = old.Diameter;
  }
}

bool TPackageCourse::MigrateCourseAreaFile(const std::string& fileName,
                                           const TInterfaceCloud& cloudMain) {
  const std::string region = ExtractFileNameWithoutExt(fileName);
  // All groups are read in one pass first: storing a set reuses the data file, which would drop
  // the old file's lines from under the pass.
  std::vector<std::pair<std::string, TTAreasGroup>> groups;
  const std::optional<int32_t> sectionCount =
      DataFile->ReadEachSection(fileName, [&](int32_t, const std::string& section) {
        TTAreasGroup group;
        try {
          DataFile->ReadListCourseAreas(group);
        } catch (const EConvertError&) {
          return;
        }
        groups.emplace_back(section, std::move(group));
      });
  if (!sectionCount) return false;
  bool everyGroupStored = std::cmp_equal(groups.size(), *sectionCount);
  for (const auto& [section, group] : groups) {
    TListCourseArea set;
    MakeSetOfGroup(group, section, region, cloudMain, set);
    if (!set.GetFileNameValid()) {
      everyGroupStored = false;
      continue;
    }
    if (FileExists(CoursesFileName(set.GetFileName()))) continue;
    // A set not written keeps the old file for a later start.
    if (SaveListCourseArea(set) != TDataSetSaved::Written) everyGroupStored = false;
  }
  return everyGroupStored;
}

void TPackageCourse::GetMigrationCourseAreas(TDataFactory& dataFactory) {
  const TFileTools& files = *ToolFactory.FileTools;
  const TListString oldFiles =
      files.GetListFilesInPath(files.GetRootPath(kFolderCourses), kOldCourseAreaExt);
  for (const std::string& fileName : oldFiles) {
    if (MigrateCourseAreaFile(fileName, dataFactory.InterfaceCloudMain)) DeleteFile(fileName);
  }
  LoadListOfListCourseArea(dataFactory);
  LoadListCourseArea(dataFactory);
}
