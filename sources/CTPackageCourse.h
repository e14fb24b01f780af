#pragma once
// The course package: named courses per chart and course layout, the boundary sets and
// course-area sets of a chart region, the one-time conversion of the older course-area files,
// and the per-leg routing and drawing switches. Every file lives in "Courses" and is a
// sectioned text file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"
#include "platform/rtl/Classes.h"

class TDataFactory;
class TDataFile;
class TEdit;
class TInterfaceCloud;
class TInterfaceCourse;
class TInterfaceMap;
class TInterfaceSystem;
class TListBox;
class TListBoundary;
class TListCourseArea;
class TToolFactory;

/// A course section as read from a course file, before it changes anything.
struct TStoredCourse {
  std::string Record;  ///< the packed course parameters
  TListInteger WayPoints;  ///< the course's mark indexes in order
  TListTextItem Marks;  ///< the chart's marks, the course marks at their stored positions
};

/// What a load replaces besides the course parameters the state hub remembers.
struct TCourseShown {
  bool HideStartLine = false;
  bool HideFinishLine = false;
  int32_t IndexBias = 0;
  TListInteger WayPoints;
  TListTextItem Marks;  ///< the chart's marks
};

/// One per program, made by the package factory. Not shared between threads at once: the jobs
/// that call it are kept apart by the UI lock.
class TPackageCourse {
 public:
  /// Empty course name and user id; creates the section list and the data file.
  explicit TPackageCourse(TToolFactory& toolFactory);
  ~TPackageCourse();
  TPackageCourse(const TPackageCourse&) = delete;
  TPackageCourse& operator=(const TPackageCourse&) = delete;

  /// Name and user id of the course being stored, loaded or deleted.
  std::string CourseName;
  std::string CourseUserID;
  /// A remembered chart-mark position, minutes of arc.
  TMinutes StoreMarkPosition{};
  /// The remembered course besides its parameters (`StoreCourseShown`).
  TCourseShown StoreCourse;
  TToolFactory& ToolFactory;
  /// Section names of the last listed course file.
  TStringList ListOfCourses;
  std::unique_ptr<TDataFile> DataFile;

  // ---- The current course's name ------------------------------------------------------------

  /// Chart file name without extension + "_" + CourseType + ".crs" (no folder).
  std::string GetCourseFileName(const TInterfaceMap& map, const TInterfaceCourse& course) const;
  void ResetCourseName();
  /// CourseUserID := UserID of the system state.
  void ResetCourseUserID(const TInterfaceSystem& system);
  /// Shows CourseName / CourseUserID in the edit.
  void SetCourseName(TEdit* edit);
  void SetCourseUserID(TEdit* edit);
  /// CourseName := the edit's text.
  void GetCourseName(TEdit* edit);
  std::string GetCourseName() const;
  /// Splits a section name at its last "_": the name before it (which may itself hold "_"),
  /// the user id after it. Without "_", or with nothing on either side, CourseName becomes
  /// empty and CourseUserID stays.
  void GetCourseNameAndUserID(const std::string& value);
  /// CourseName + "_" + CourseUserID.
  std::string GetCourseNameAndUserID() const;
  /// Whether text can be part of a section name: no "[", "]" or line break, which would end or
  /// split the section header.
  static bool IsValidSectionText(const std::string& text);
  /// StoreMarkPosition := the position of chart mark index; EListError for a mark that is not.
  void StorePosition(int32_t index, const TInterfaceMap& map);
  /// Puts StoreMarkPosition back onto chart mark index; EListError for a mark that is not.
  void RestorePosition(int32_t index, TInterfaceMap& map) const;

  // ---- Courses --------------------------------------------------------------------------------

  /// ListOfCourses := the section names of the course file in file order, shown in the list box.
  void SetListCourses(TListBox* listBox, const TInterfaceMap& map, const TInterfaceCourse& course);
  /// The same for the cloud copy of the course file ("Cloud").
  void SetListCoursesCloud(TListBox* listBox, const TInterfaceMap& map,
                           const TInterfaceCourse& course);
  /// Writes the course (parameters, way points, chart-mark positions) as the section
  /// CourseName_CourseUserID, replacing a section of that name. False, nothing written, for an
  /// empty name, a name or user id that is no valid section text, or a course file that cannot
  /// be read. Write errors are raised.
  bool SaveCourse(const TInterfaceMap& map, const TInterfaceCourse& course);
  /// Reads the section CourseName_CourseUserID of the course file fileName (full path) as a
  /// course of the chart's marks, changing nothing. nullopt for an empty name, a missing file or
  /// section. Throws EConvertError for a file cut off inside its last line, naming the file and
  /// that line ("<file> line <n>: the file is cut off inside this line"), and for a section
  /// with a line missing, a record that is not one record long, way points that are not whole
  /// or no mark of the chart, fewer positions than the chart has course marks, a position off
  /// the earth or a value that is no number, naming the file, the section and its line: "<file>
  /// [<section>] line <n>: <what>". Nothing else is thrown for what the file holds.
  std::optional<TStoredCourse> ReadCourse(const std::string& fileName, const TInterfaceMap& map,
                                          const TInterfaceCourse& course);
  /// ReadCourse of the course file into the course state and the chart marks, then hides the
  /// start-line (1, 3) and finish-line (4, 6) marks by the course's switches. False, nothing
  /// changed, when ReadCourse gives nothing; its errors, nothing changed.
  bool LoadCourse(TDataFactory& dataFactory);
  /// The same from the course file fileName (full path): a course of the cloud copy is loaded
  /// before it joins the course file.
  bool LoadCourse(const std::string& fileName, TDataFactory& dataFactory);
  /// Remembers all a load replaces: the course parameters in the state hub
  /// (`TDataFactory::StoreCourse`), the rest of the course record, the way points and the
  /// chart's marks in StoreCourse.
  void StoreCourseShown(TDataFactory& dataFactory);
  /// Puts back what StoreCourseShown remembered, for a loaded course whose marks the layout
  /// refuses.
  void RestoreCourseShown(TDataFactory& dataFactory) const;
  /// Removes the section CourseName_CourseUserID from the course file. False for an empty name.
  bool DeleteCourse(const TInterfaceMap& map, const TInterfaceCourse& course);
  /// Copies section from file A into file B (full paths), replacing it there.
  void CopyCourse(const std::string& fileNameA, const std::string& fileNameB,
                  const std::string& section);

  // ---- Leg switches ---------------------------------------------------------------------------

  /// Routing of leg i := (i == indexLeg); legs 0 and 1 too in the simple beat/run layout.
  void SetRoutingLeg(int32_t indexLeg, TInterfaceCourse& course) const;
  /// Routing on every leg.
  void SetRoutingAll(TInterfaceCourse& course) const;
  /// DrawLeg of leg i := (i == indexLeg).
  void SetDrawLeg(int32_t indexLeg, TInterfaceCourse& course) const;

  // ---- Boundary sets (".crb") ---------------------------------------------------------------

  /// The region's boundary files into the chart set's AListFiles and AListOwnerKey, the
  /// registered boundary combo box filled ("none" first) with AName selected, else entry 0.
  void LoadListOfListBoundary(TDataFactory& dataFactory);
  /// target's name and owner from list entry itemIndex of the chart set; both empty (the region
  /// still set) for an index outside the list.
  void GetListBoundaryNameAndOwner(int32_t itemIndex, TListBoundary& target,
                                   const TInterfaceMap& map) const;
  /// The combo box's set into the chart set, made active; its first entry clears the chart set.
  /// A file that is refused (as the overload below) leaves the chart set as it was.
  void LoadListBoundary(TDataFactory& dataFactory);
  /// Reads the set's file: "SETTINGS" (link, default true; width, default 925), then every
  /// further section as one boundary (positions 0, 3, 4). A missing file gives no boundaries.
  /// Throws EConvertError, the set as it was, for a file cut off as ReadCourse says, and for a
  /// boundary without its six lines, a damaged number or one no Single holds, naming the file,
  /// the section and its line: "<file> [<section>] line <n>: <what>".
  void LoadListBoundary(TListBoundary& list);
  /// Writes the whole file anew when the set's file name is valid; says what became of it.
  TDataSetSaved SaveListBoundary(const TListBoundary& list);
  /// Deletes the set's file when its name is valid and the file exists.
  void DeleteListBoundary(const TListBoundary& list);

  // ---- Course-area sets (".car") ------------------------------------------------------------

  /// As LoadListOfListBoundary for the course state's set and the course-area combo box.
  void LoadListOfListCourseArea(TDataFactory& dataFactory);
  void GetListCourseAreaNameAndOwner(int32_t itemIndex, TListCourseArea& target,
                                     const TInterfaceMap& map,
                                     const TInterfaceCourse& course) const;
  /// As LoadListBoundary for the course state's set and the course-area combo box.
  void LoadListCourseArea(TDataFactory& dataFactory);
  /// Every section is one area named by it (position; diameter, default 1000). A missing file
  /// gives no areas. Throws EConvertError, the set as it was, for a file cut off as ReadCourse
  /// says, and for an area without its position, a damaged number or one no Single holds,
  /// naming the file, the section and its line: "<file> [<section>] line <n>: <what>".
  void LoadListCourseArea(TListCourseArea& list);
  /// One section per area in list order when the set's file name is valid; areas whose name is
  /// empty or no valid section text are left out, and of equal names the later one stays. Says
  /// what became of the set.
  TDataSetSaved SaveListCourseArea(const TListCourseArea& list);
  void DeleteListCourseArea(const TListCourseArea& list);

  /// Converts every old course-area file (".cra", one group per section) of "Courses" into
  /// course-area sets, never overwriting an existing set, then refills and loads the shown set.
  /// An old file is deleted only once every one of its groups is stored; a group that cannot
  /// be read or stored (no owner key known yet) keeps the old file for a later start.
  void GetMigrationCourseAreas(TDataFactory& dataFactory);

  /// The folder of every course, course-area and boundary file.
  static constexpr const char* kFolderCourses = "Courses";

 private:
  std::string CoursesFileName(const std::string& fileName) const;
  std::string CourseSection() const;
  // The checks of ReadCourse, each throwing the error of its line.
  void CheckRecord(const std::string& record, const TInterfaceCourse& course) const;
  TListInteger ReadWayPoints(const std::string& line, const TInterfaceMap& map) const;
  TListTextItem ReadMarkPositions(const std::string& line, const TInterfaceMap& map) const;
  void ListSections(const std::string& fileName, TListBox* listBox);
  // Converts one old file, its sets owned by the reference account; true when every group of it
  // is stored.
  bool MigrateCourseAreaFile(const std::string& fileName, const TInterfaceCloud& cloudMain);
};
