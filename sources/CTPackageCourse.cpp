// TPackageCourse: the current course's name, courses in the course file and the leg switches.
#include "sources/CTPackageCourse.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <span>

#include "core/CTConstants.h"
#include "core/CTFileLines.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/SysUtils.h"

// Keeps named courses as sections of a text file chosen by chart and course type, and moves them
// between that file, the course state and the chart's marks. CourseName and CourseUserID pick the
// section, so they must be set before a save, load or delete. Saving packs three lines into
// DataFile and then writes the file. Loading goes through ReadCourse, which checks those lines
// against the chart and hands back a TStoredCourse, and only then does LoadCourse change the
// shared state under its lock. StoreCourseShown has to run before a load that RestoreCourseShown
// may need to undo.
constexpr const char* kCourseExt = ".crs";
// Joins two different pairs: chart name and course type in the file name, course name and user id
// in the section name.
constexpr char kNameSeparator = '_';
// Marks hidden with the start line and with the finish line.
constexpr int32_t kStartLineMarks[] = {1, 3};
constexpr int32_t kFinishLineMarks[] = {4, 6};

TPackageCourse::TPackageCourse(TToolFactory& toolFactory)
    : ToolFactory(toolFactory), DataFile(std::make_unique<TDataFile>()) {}

// Defined here because the header only forward-declares TDataFile, and the unique_ptr needs the
// complete type to delete it.
TPackageCourse::~TPackageCourse() = default;

std::string TPackageCourse::CoursesFileName(const std::string& fileName) const {
  return ToolFactory.FileTools->GetFileName(kFolderCourses, fileName);
}

std::string TPackageCourse::GetCourseFileName(const TInterfaceMap& map,
                                              const TInterfaceCourse& course) const {
  // Chart "Bay" with course type 2 gives "Bay_2.crs", so each layout of a chart has its own file
  // and equal course names in two layouts do not collide.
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
  // "Round_Island_AB12" splits at index 12 into "Round_Island" and "AB12"; splitting at the first
  // separator would cut the name to "Round".
  const size_t split = value.rfind(kNameSeparator);
  // The three tests catch "Race", "_AB12" and "Race_" in turn. Clearing the name makes a later
  // save, load or delete return false instead of using the previous course.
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

// Empty text passes, which is why SaveCourse tests the name for emptiness separately.
bool TPackageCourse::IsValidSectionText(const std::string& text) {
  return text.find_first_of("[]\r\n") == std::string::npos;
}

// There is one slot, so a second store replaces the first. RestorePosition writes to whatever
// index it is given, so the caller must pass the same one.
void TPackageCourse::StorePosition(int32_t index, const TInterfaceMap& map) {
  StoreMarkPosition = ItemAt(map.MapListBuoys, index).Position;
}

void TPackageCourse::RestorePosition(int32_t index, TInterfaceMap& map) const {
  ItemAt(map.MapListBuoys, index).Position = StoreMarkPosition;
}

// Both the local and the cloud listing end here and overwrite ListOfCourses, which therefore
// matches whichever was listed last.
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
  // The three strings must be written in the order of TCourseLine, since ReadCourse finds the
  // record, way points and positions by line number alone.
  DataFile->WriteSection(CourseSection());
  DataFile->WriteString(ToolFactory.FileTools->PackCourseData(course));
  DataFile->WriteString(ToolFactory.StringTools->SetPack3ListInteger(course.CourseWayPoints));
  DataFile->WriteString(
      ToolFactory.StringTools->PackListMinutes(map.MapCountMarks, map.MapListBuoys));
  DataFile->Write(fileName);
  return true;
}

// Sets the flag in both directions, so marks hidden by an earlier course show again when the
// switch is off. Indexes count from 0, and one the chart does not have is skipped.
static void SetHide(TListTextItem& marks, std::span<const int32_t> indexes, bool hide) {
  for (const int32_t index : indexes) {
    if (HasIndex(marks, index)) marks[static_cast<size_t>(index)].Hide = hide;
  }
}

static std::string SizeText(size_t count) { return IntToStr(static_cast<int64_t>(count)); }

// The stored position's number, the mark's name where the chart gives one, and where it lies,
// in minutes to the thousandth the file keeps.
static std::string MarkText(size_t index, const TTextItem& mark) {
  // Widens to double before scaling, then rounds: 12.34567 becomes 12345.67, then 12346, and is
  // shown as 12.346'.
  const auto minutes = [](float value) {
    return FloatToStr(std::round(static_cast<double>(value) * 1000.0) / 1000.0) + "'";
  };
  const std::string name = mark.Name.empty() ? "" : "\"" + mark.Name + "\", ";
  return "position " + SizeText(index + 1) + " (" + name + minutes(mark.Position.Lon) + ", " +
         minutes(mark.Position.Lat) + ")";
}

// The course section's lines: the packed record, the way points in groups of three digits and
// the positions of the course marks, a longitude and a latitude of 12 characters each.
enum TCourseLine : int32_t { kRecordLine = 1, kWayPointsLine = 2, kPositionsLine = 3 };

std::optional<TStoredCourse> TPackageCourse::ReadCourse(const std::string& fileName,
                                                        const TInterfaceMap& map,
                                                        const TInterfaceCourse& course) {
  // With an empty name the section would be just "_" and the user id, so it is turned away before
  // the file is touched.
  if (CourseName.empty() || !FileExists(fileName)) return std::nullopt;
  TDataFile::RefuseCutFile(fileName);
  // On success the section's lines stay in DataFile->ListSection, where the checks below read
  // them; DataFile must not read another section in between.
  if (!DataFile->ReadSection(fileName, CourseSection())) {
    // A file run together on one line lists its courses, yet a load finds none of them.
    DataFile->RefuseLooseHeader(fileName);
    return std::nullopt;
  }
  TStoredCourse stored;
  // Must come before the index below. Lines count from 1 and the list from 0, so kRecordLine reads
  // element 0. Each line is required and checked before the next, so the error names the first bad
  // one.
  DataFile->RequireSectionLines(kRecordLine);
  stored.Record = DataFile->ListSection[kRecordLine - 1];
  CheckRecord(stored.Record, course);
  DataFile->RequireSectionLines(kWayPointsLine);
  stored.WayPoints = ReadWayPoints(DataFile->ListSection[kWayPointsLine - 1], map);
  DataFile->RequireSectionLines(kPositionsLine);
  stored.Marks = ReadMarkPositions(DataFile->ListSection[kPositionsLine - 1], map);
  return stored;
}

// A record is read field by field from its front: a shorter one would give the fields it lacks
// as 0, a longer one was shifted by a field written wider than its width.
void TPackageCourse::CheckRecord(const std::string& record, const TInterfaceCourse& course) const {
  const TFileTools& files = *ToolFactory.FileTools;
  // Packing the current course gives the expected length, so this check follows the packer when
  // its format changes. Records of the older fixed length are accepted too.
  const size_t width = files.PackCourseData(course).size();
  if (record.size() != width && record.size() != TFileTools::OldCourseRecordLength) {
    throw DataFile->SectionLineError(kRecordLine, "the course record has " +
                                                      SizeText(record.size()) + " characters, " +
                                                      SizeText(width) + " expected");
  }
  // The record is unpacked here only to bring out its conversion errors. The result is dropped,
  // and LoadCourse unpacks the same text again into the real course.
  TInterfaceCourse scratch;
  scratch.CourseType = course.CourseType;
  DataFile->ReadSectionLines([&] { files.UnpackCourseData(scratch, record); }, kRecordLine);
}

TListInteger TPackageCourse::ReadWayPoints(const std::string& line,
                                           const TInterfaceMap& map) const {
  const TStringTools& tools = *ToolFactory.StringTools;
  const size_t width = tools.SetPack3ListInteger({0}).size();  // the packer's width of one
  // With groups of three, 12 characters are four way points, while 13 leave a remainder of 1 and
  // are refused.
  if (line.size() % width != 0) {
    throw DataFile->SectionLineError(kWayPointsLine,
                                     "the way points have " + SizeText(line.size()) +
                                         " characters, not whole groups of " + SizeText(width));
  }
  const TListInteger wayPoints = DataFile->ReadSectionLines(
      [&] { return tools.GetPack3ListInteger(line, TFileTools::WayPointsRecord); }, kWayPointsLine);
  // Each way point is tested by itself, so a mark may appear more than once in a course.
  for (const int32_t mark : wayPoints) {
    if (HasIndex(map.MapListBuoys, mark)) continue;
    throw DataFile->SectionLineError(kWayPointsLine,
                                     "way point " + IntToStr(mark) + " is no mark of the chart");
  }
  return wayPoints;
}

// The writer stores the chart's course marks, no more: fewer positions would leave the last
// marks where another course put them.
TListTextItem TPackageCourse::ReadMarkPositions(const std::string& line,
                                                const TInterfaceMap& map) const {
  const TStringTools& tools = *ToolFactory.StringTools;
  const size_t width = tools.PackListMinutes(1, TListTextItem(1)).size();  // one position
  if (line.size() % width != 0) {
    throw DataFile->SectionLineError(kPositionsLine, "the positions have " + SizeText(line.size()) +
                                                         " characters, not whole positions of " +
                                                         SizeText(width));
  }
  // A negative count is raised to 0 before the cast, which would otherwise turn -1 into a huge
  // size and make every mark of the list required.
  const size_t needed =
      std::min(map.MapListBuoys.size(), static_cast<size_t>(std::max(map.MapCountMarks, 0)));
  // At 24 characters a position, a line of 144 holds 6; a chart with 7 course marks refuses it.
  // More positions than needed pass this test.
  if (line.size() / width < needed) {
    throw DataFile->SectionLineError(kPositionsLine, SizeText(line.size() / width) +
                                                         " positions for the chart's " +
                                                         SizeText(needed) + " course marks");
  }
  // Starts from a copy of the chart's marks, so names and the marks after the course marks carry
  // over and the chart itself stays unchanged if a check below throws.
  TListTextItem marks = map.MapListBuoys;
  DataFile->ReadSectionLines(
      [&] { tools.UnpackListMinutes(line, marks, TFileTools::MarkPositionsRecord); },
      kPositionsLine);
  // Only the course marks are tested, earth first and chart second, so GetInSquare sees only
  // positions that are valid minutes.
  for (size_t i = 0; i < needed; ++i) {
    const TMinutes& position = marks[i].Position;
    // A mark outside the chart's corners (the test an open-water area puts its course to) is
    // laid out by nothing and measures legs of hundreds of sea miles: the course is refused whole.
    const char* where = !TTypeTools::IsValidMinutes(position)             ? "the earth"
                        : !TMathTools::GetInSquare(map.MapArea, position) ? "the chart"
                                                                          : nullptr;
    if (where == nullptr) continue;
    throw DataFile->SectionLineError(kPositionsLine, MarkText(i, marks[i]) + " lies off " + where);
  }
  return marks;
}

bool TPackageCourse::LoadCourse(TDataFactory& dataFactory) {
  return LoadCourse(
      CoursesFileName(GetCourseFileName(dataFactory.InterfaceMap, dataFactory.InterfaceCourse)),
      dataFactory);
}

bool TPackageCourse::LoadCourse(const std::string& fileName, TDataFactory& dataFactory) {
  TInterfaceCourse& course = dataFactory.InterfaceCourse;
  // Reading and checking finish before the lock is taken, so file access does not hold up other
  // users of the state, and an error leaves it untouched.
  std::optional<TStoredCourse> stored = ReadCourse(fileName, dataFactory.InterfaceMap, course);
  if (!stored) return false;
  std::lock_guard lock(dataFactory.SharedStateLock);
  // Has to precede the SetHide calls, which read the start-line and finish-line switches of the
  // course just loaded.
  ToolFactory.FileTools->UnpackCourseData(course, stored->Record);
  course.CourseWayPoints = std::move(stored->WayPoints);
  SetHide(stored->Marks, kStartLineMarks, course.CourseHideStartLine);
  SetHide(stored->Marks, kFinishLineMarks, course.CourseHideFinishLine);
  // Moved last, once the hide flags are set, because stored->Marks may no longer be used
  // afterwards.
  dataFactory.InterfaceMap.MapListBuoys = std::move(stored->Marks);
  return true;
}

void TPackageCourse::StoreCourseShown(TDataFactory& dataFactory) {
  dataFactory.StoreCourse();
  const TInterfaceCourse& course = dataFactory.InterfaceCourse;
  // The values follow the member order of TCourseShown. The two switches are both bool, so
  // swapping them would still compile. One course is remembered, and the next call replaces it.
  StoreCourse = {course.CourseHideStartLine, course.CourseHideFinishLine, course.CourseIndexBias,
                 course.CourseWayPoints, dataFactory.InterfaceMap.MapListBuoys};
}

// Needs an earlier StoreCourseShown: a StoreCourse never filled holds empty lists and would clear
// the way points and the chart's marks. The values are copied, so the remembered course stays
// available.
void TPackageCourse::RestoreCourseShown(TDataFactory& dataFactory) const {
  std::lock_guard lock(dataFactory.SharedStateLock);
  dataFactory.RestoreCourse();
  TInterfaceCourse& course = dataFactory.InterfaceCourse;
  course.CourseHideStartLine = StoreCourse.HideStartLine;
  course.CourseHideFinishLine = StoreCourse.HideFinishLine;
  course.CourseIndexBias = StoreCourse.IndexBias;
  course.CourseWayPoints = StoreCourse.WayPoints;
  dataFactory.InterfaceMap.MapListBuoys = StoreCourse.Marks;
}

bool TPackageCourse::DeleteCourse(const TInterfaceMap& map, const TInterfaceCourse& course) {
  if (CourseName.empty()) return false;
  DataFile->DeleteSection(CoursesFileName(GetCourseFileName(map, course)), CourseSection());
  return true;
}

// Takes the complete section name from the caller; CourseName and CourseUserID play no part.
void TPackageCourse::CopyCourse(const std::string& fileNameA, const std::string& fileNameB,
                                const std::string& section) {
  DataFile->CopySection(fileNameA, fileNameB, section);
}

void TPackageCourse::SetRoutingLeg(int32_t indexLeg, TInterfaceCourse& course) const {
  // The simple beat/run layout routes its first beat and run together with the shown leg.
  const bool firstTwoAlways = course.CourseType == CourseSimpleBeatRun;
  for (size_t i = 0; i < course.CourseListLegs.size(); ++i) {
    const bool shown = static_cast<int32_t>(i) == indexLeg;
    // With indexLeg 3 and five legs, the simple beat/run layout routes legs 0, 1 and 3; other
    // layouts route leg 3 alone.
    course.CourseListLegs[i].Routing = shown || (firstTwoAlways && i < 2);
  }
}

void TPackageCourse::SetRoutingAll(TInterfaceCourse& course) const {
  for (TCourseLeg& leg : course.CourseListLegs) leg.Routing = true;
}

void TPackageCourse::SetDrawLeg(int32_t indexLeg, TInterfaceCourse& course) const {
  TCourseListLegs& legs = course.CourseListLegs;
  for (size_t i = 0; i < legs.size(); ++i) {
    // Every leg is rewritten, so the previously drawn one is switched off, and an index outside
    // the list, such as -1, leaves none drawn.
    legs[i].DrawLeg = static_cast<int32_t>(i) == indexLeg;
  }
}
