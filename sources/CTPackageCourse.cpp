// TPackageCourse: the current course's name, courses in the course file and the leg switches.
#include "sources/CTPackageCourse.h"

#include <mutex>
#include <span>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/SysUtils.h"

constexpr const char* kCourseExt = ".crs";
constexpr char kNameSeparator = '_';
// Marks hidden with the start line and with the finish line.
constexpr int32_t kStartLineMarks[] = {1, 3};
constexpr int32_t kFinishLineMarks[] = {4, 6};

TPackageCourse::TPackageCourse(TToolFactory& toolFactory)
    : ToolFactory(toolFactory), DataFile(std::make_unique<TDataFile>()) {}

TPackageCourse::~TPackageCourse() = default;

std::string TPackageCourse::CoursesFileName(const std::string& fileName) const {
  return ToolFactory.FileTools->GetFileName(kFolderCourses, fileName);
}

std::string TPackageCourse::GetCourseFileName(const TInterfaceMap& map,
                                              const TInterfaceCourse& course) const {
  return map.GetChartName() + kNameSeparator + IntToStr(course.CourseType) + kCourseExt;
}

void TPackageCourse::ResetCourseName() { CourseName.clear(); }

void TPackageCourse::ResetCourseUserID(const TInterfaceSystem& system) {
  CourseUserID = system.UserID;
}

void TPackageCourse::SetCourseName(TEdit* edit) {
  SetEdit(*ToolFactory.FormTools, edit, CourseName);
}

void TPackageCourse::SetCourseUserID(TEdit* edit) {
  SetEdit(*ToolFactory.FormTools, edit, CourseUserID);
}

void TPackageCourse::GetCourseName(TEdit* edit) {
  CourseName = GetEdit(*ToolFactory.FormTools, edit);
}

std::string TPackageCourse::GetCourseName() const { return CourseName; }

// At the last separator: a course name may hold "_" itself, a user id never does.
void TPackageCourse::GetCourseNameAndUserID(const std::string& value) {
  const size_t split = value.rfind(kNameSeparator);
  if (split == std::string::npos || split == 0 || split + 1 == value.size()) {
    CourseName.clear();
    return;
  }
  CourseName = value.substr(0, split);
  CourseUserID = value.substr(split + 1);
}

std::string TPackageCourse::GetCourseNameAndUserID() const { return CourseSection(); }

std::string TPackageCourse::CourseSection() const {
  return CourseName + kNameSeparator + CourseUserID;
}

bool TPackageCourse::IsValidSectionText(const std::string& text) {
  return text.find_first_of("[]\r\n") == std::string::npos;
}

void TPackageCourse::StorePosition(int32_t index, const TInterfaceMap& map) {
  StoreMarkPosition = ItemAt(map.MapListBuoys, index).Position;
}

void TPackageCourse::RestorePosition(int32_t index, TInterfaceMap& map) const {
  ItemAt(map.MapListBuoys, index).Position = StoreMarkPosition;
}

void TPackageCourse::ListSections(const std::string& fileName, TListBox* listBox) {
  DataFile->ReadSections(fileName, ListOfCourses);
  SetListBoxItems(*ToolFactory.FormTools, listBox, ListOfCourses);
}

void TPackageCourse::SetListCourses(TListBox* listBox, const TInterfaceMap& map,
                                    const TInterfaceCourse& course) {
  ListSections(CoursesFileName(GetCourseFileName(map, course)), listBox);
}

void TPackageCourse::SetListCoursesCloud(TListBox* listBox, const TInterfaceMap& map,
                                         const TInterfaceCourse& course) {
  ListSections(ToolFactory.FileTools->GetFileNameCloud(GetCourseFileName(map, course)), listBox);
}

bool TPackageCourse::SaveCourse(const TInterfaceMap& map, const TInterfaceCourse& course) {
  if (CourseName.empty()) return false;
  if (!IsValidSectionText(CourseName) || !IsValidSectionText(CourseUserID)) return false;
  const std::string fileName = CoursesFileName(GetCourseFileName(map, course));
  // A course file that cannot be read must not be written over by this one course.
  if (!DataFile->Read(fileName)) return false;
  DataFile->WriteSection(CourseSection());
  DataFile->WriteString(ToolFactory.FileTools->PackCourseData(course));
  DataFile->WriteString(ToolFactory.StringTools->SetPack3ListInteger(course.CourseWayPoints));
  DataFile->WriteString(
      ToolFactory.StringTools->PackListMinutes(map.MapCountMarks, map.MapListBuoys));
  DataFile->Write(fileName);
  return true;
}

static void SetHide(TListTextItem& marks, std::span<const int32_t> indexes, bool hide) {
  for (const int32_t index : indexes) {
    if (HasIndex(marks, index)) marks[static_cast<size_t>(index)].Hide = hide;
  }
}

bool TPackageCourse::LoadCourse(TDataFactory& dataFactory) {
  if (CourseName.empty()) return false;
  const std::string fileName =
      CoursesFileName(GetCourseFileName(dataFactory.InterfaceMap, dataFactory.InterfaceCourse));
  if (!DataFile->ReadSection(fileName, CourseSection())) return false;
  // The section's three lines in their order: the record, the way points, the positions.
  const std::string record = DataFile->ReadSectionString("");
  const std::string wayPoints = DataFile->ReadSectionString("");
  const std::string positions = DataFile->ReadSectionString("");
  const TStringTools& tools = *ToolFactory.StringTools;
  // Both packed lists are read before anything changes, so a damaged line changes nothing.
  const TListInteger listWayPoints =
      DataFile->ReadSectionLines([&] { return tools.GetPack3ListInteger(wayPoints); }, 2);
  TInterfaceMap& map = dataFactory.InterfaceMap;
  TListTextItem marks = map.MapListBuoys;
  DataFile->ReadSectionLines([&] { tools.UnpackListMinutes(positions, marks); }, 3);
  TInterfaceCourse& course = dataFactory.InterfaceCourse;
  std::lock_guard lock(dataFactory.SharedStateLock);
  // The record is unpacked into a scratch course first: a refused field changes nothing.
  DataFile->ReadSectionLines([&] { ToolFactory.FileTools->UnpackCourseData(course, record); }, 1);
  course.CourseWayPoints = listWayPoints;
  SetHide(marks, kStartLineMarks, course.CourseHideStartLine);
  SetHide(marks, kFinishLineMarks, course.CourseHideFinishLine);
  map.MapListBuoys = std::move(marks);
  return true;
}

bool TPackageCourse::DeleteCourse(const TInterfaceMap& map, const TInterfaceCourse& course) {
  if (CourseName.empty()) return false;
  DataFile->DeleteSection(CoursesFileName(GetCourseFileName(map, course)), CourseSection());
  return true;
}

void TPackageCourse::CopyCourse(const std::string& fileNameA, const std::string& fileNameB,
                                const std::string& section) {
  DataFile->CopySection(fileNameA, fileNameB, section);
}

void TPackageCourse::SetRoutingLeg(int32_t indexLeg, TInterfaceCourse& course) const {
  // The simple beat/run layout routes its first beat and run together with the shown leg.
  const bool firstTwoAlways = course.CourseType == CourseSimpleBeatRun;
  for (size_t i = 0; i < course.CourseListLegs.size(); ++i) {
    const bool shown = static_cast<int32_t>(i) == indexLeg;
    course.CourseListLegs[i].Routing = shown || (firstTwoAlways && i < 2);
  }
}

void TPackageCourse::SetRoutingAll(TInterfaceCourse& course) const {
  for (TCourseLeg& leg : course.CourseListLegs) leg.Routing = true;
}

void TPackageCourse::SetDrawLeg(int32_t indexLeg, TInterfaceCourse& course) const {
  TCourseListLegs& legs = course.CourseListLegs;
  for (size_t i = 0; i < legs.size(); ++i) {
    legs[i].DrawLeg = static_cast<int32_t>(i) == indexLeg;
  }
}
