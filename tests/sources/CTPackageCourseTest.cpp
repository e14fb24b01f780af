// The course package: courses, boundary sets and course-area sets read back as written, the
// split of a section name into course name and user id, the routing and drawing switches of the
// legs, and the conversion of the old course-area files that loses no group.
#include "sources/CTPackageCourse.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <type_traits>

#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace {

// The owner key is the last part of a set's file name: region "Havnholm", name "Harbour" and this
// key give "HavnholmHarbour00000000042.crb".
constexpr const char* kOwner = "00000000042";
constexpr float kMillionth = 1e-6f;  // one unit of the stored fixed point, minutes of arc
// The chart's corners: its course marks lie from 600' E, 3300' N south-east.
constexpr TMinutes kChartSouthWest{590.0f, 3280.0f};
// The corners have to enclose what SetMarks lays out, or a load refuses the positions as off the
// chart. Mark i lies at 600.5 + i, 3300.25 - i, so up to 20 marks fit: mark 19 is at 619.5',
// 3281.25'.
constexpr TMinutes kChartNorthEast{620.0f, 3310.0f};

// Holds the chart, the course, the package and two combo boxes a test works on, with its files
// below documents.Root(). The order of the members matters: tools is passed to the constructor of
// package and so stands above it, and documents, being first, is destroyed last. The data factory
// points at the rig's own combo boxes, so a rig must not be copied or moved.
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
    // The list has to reach the index of the boundary box; entries for controls that are not set
    // up here stay null.
    dataFactory.UIControls.assign(UIControlsIndex::ComboBox_Boundaries + 1, nullptr);
    dataFactory.UIControls[UIControlsIndex::ComboBox_CourseAreas] = &comboAreas;
    dataFactory.UIControls[UIControlsIndex::ComboBox_Boundaries] = &comboBoundaries;
  }
  std::string Courses(const std::string& name) const {
    return documents.Root() + "Courses/" + name;
  }
  /// Saves the up-down course "Race" of the user "X" (1200 m, way points 2, 1, 0) on a chart of
  /// three marks; gives the course file.
  std::string SaveRace() {
    SetMarks(3);
    TInterfaceCourse& course = dataFactory.InterfaceCourse;
    course.CourseType = 4;
    course.CourseLength = 1200.0f;
    course.CourseWayPoints = {2, 1, 0};
    package.CourseName = "Race";
    package.CourseUserID = "X";
    // EXPECT rather than ASSERT, because ASSERT can be used just in functions that return void.
    EXPECT_TRUE(package.SaveCourse(dataFactory.InterfaceMap, course));
    return testsupport::ReadAll(Courses("Havnholm_4.crs"));
  }
  // Replaces the marks as a whole, so switches such as Hide go back to their defaults as well. The
  // halves and quarters of a minute are exact in a float and in the millionths of the file, so
  // positions can be compared for equality after a round trip: mark 2 lies at 602.5', 3298.25'.
  void SetMarks(int32_t count) {
    TInterfaceMap& map = dataFactory.InterfaceMap;
    map.MapArea.P1 = kChartSouthWest;
    map.MapArea.P2 = kChartNorthEast;
    map.MapListBuoys.assign(static_cast<size_t>(count), TTextItem{});
    for (int32_t i = 0; i < count; ++i) {
      map.MapListBuoys[static_cast<size_t>(i)].Position = {600.5f + i, 3300.25f - i};
    }
    map.MapCountMarks = count;
  }
};

// The chart's name loses its extension and gains the course type: "Havnholm.map" and 3 give
// "Havnholm_3.crs", so courses of different types on one chart lie in different files.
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

// A split needs text on both sides of the last underscore. Otherwise the name becomes empty and
// the id stays, and an empty name is what later makes SaveCourse, LoadCourse and DeleteCourse
// return false.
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

// Saves twice under one name and loads the result after the course and the marks were changed, so
// that the values compared have to come from the file. The way points 7, 12 and 0 are indexes into
// the 13 marks; one above 12 would be refused on loading.
TEST(CTPackageCourse, ACourseReadsBackAsSavedAndASecondSaveReplacesIt) {
  TCourseRig rig;
  rig.SetMarks(13);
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
  // A second length tells the saves apart: 900 after loading means that the later one won, and one
  // entry in the list that it took the place of the earlier section.
  course.CourseLength = 900.0f;
  ASSERT_TRUE(rig.package.SaveCourse(rig.dataFactory.InterfaceMap,
                                     rig.dataFactory.InterfaceCourse));  // same section: replaced

  TListBox list;
  rig.package.SetListCourses(&list, rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse);
  ASSERT_EQ(rig.package.ListOfCourses.Count(), 1);
  EXPECT_EQ(rig.package.ListOfCourses[0], "Race_1_X");

  const TListTextItem saved = rig.dataFactory.InterfaceMap.MapListBuoys;
  rig.SetMarks(13);
  for (TTextItem& mark : rig.dataFactory.InterfaceMap.MapListBuoys) mark.Position = {};
  course.CourseLength = 500.0f;
  course.CourseAngle = 0.0f;
  course.CourseWayPoints.clear();
  rig.package.CourseName = "other";
  // The section name "Race_1_X" splits at its last underscore into "Race_1" and "X", which is what
  // LoadCourse then looks for.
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
    // CourseHideStartLine is on, and for this layout the load hides marks 1 and 3. SetMarks had
    // reset the switches, so they are set by the load and not left over.
    const bool startLine = i == 1 || i == 3;
    EXPECT_EQ(marks[i].Hide, startLine);
  }
}

// The course dialog lists the courses of the local course file and of its cloud copy when it
// opens: neither file is made by that (it once left two empty files behind), nor by loading or
// deleting a course that is not there.
TEST(CTPackageCourse, ListingOrMissingCoursesWriteNoFile) {
  TCourseRig rig;
  TInterfaceMap& map = rig.dataFactory.InterfaceMap;
  TInterfaceCourse& course = rig.dataFactory.InterfaceCourse;
  course.CourseType = 3;
  TListBox local, cloud;
  rig.package.SetListCourses(&local, map, course);
  rig.package.SetListCoursesCloud(&cloud, map, course);
  rig.package.CourseName = "Race";
  rig.package.CourseUserID = "X";
  EXPECT_FALSE(rig.package.LoadCourse(rig.dataFactory));
  EXPECT_TRUE(rig.package.DeleteCourse(map, course));
  EXPECT_EQ(local.Count(), 0);
  EXPECT_EQ(cloud.Count(), 0);
  EXPECT_FALSE(FileExists(rig.Courses("Havnholm_3.crs")));
  EXPECT_FALSE(FileExists(rig.documents.Root() + "Cloud/Havnholm_3.crs"));
}

// A section header is one line of the form "[name_id]", so a bracket or a line feed in the name or
// the id would break the file. Such a save is refused before a file is made.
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

// Deleting takes the saved section away again, and the load has to return false before it touches
// the course: the length stays at 333.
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
  // Without a name there is no section to look for, so here DeleteCourse returns false too, unlike
  // for a named course that is missing, where it returns true.
  rig.package.CourseName.clear();
  EXPECT_FALSE(rig.package.LoadCourse(rig.dataFactory));
  EXPECT_FALSE(
      rig.package.DeleteCourse(rig.dataFactory.InterfaceMap, rig.dataFactory.InterfaceCourse));
}

// A course section is three lines: the packed record (two 1-character switches, then the length
// in 5 characters; 59 characters in all), the way points in 3-character groups and the positions
// in 12-character fields, Lon then Lat per mark. The good file below is "[Race_X]" and these
// three lines, each ended by a line feed: 1 + 59 + 1 bytes to the end of the record line, the
// way points "002001000" (3 marks) and the positions of the 3 marks (72 characters).
struct TDamagedCourseCase {
  const char* Why;
  std::string (*Damage)(const std::string& file);
  const char* Message;  // after "Havnholm_4.crs "
};

// The file's line (from 0) replaced.
template <int Line>
std::string WithLine(const std::string& file, const std::string& text) {
  TStringList lines;
  lines.SetText(file);
  lines.SetStrings(Line, text);
  return lines.Text();
}

const TDamagedCourseCase kDamagedCourseCases[] = {
    {"length not packed",
     [](const std::string& f) {
       const std::string record = f.substr(9, 59);
       // Characters 2 to 6 are the length. "1.5e1" has the right width and would be 15 to a
       // general number parser, but the packed field does not allow it.
       return WithLine<1>(f, record.substr(0, 2) + "1.5e1" + record.substr(7));
     },
     "[Race_X] line 1: field 3 of the course record ('1.5e1') is no number"},
    {"length of letters",
     [](const std::string& f) {
       const std::string record = f.substr(9, 59);
       return WithLine<1>(f, record.substr(0, 2) + "abcde" + record.substr(7));
     },
     "[Race_X] line 1: field 3 of the course record ('abcde') is no number"},
    {"angle blank",
     [](const std::string& f) {
       const std::string record = f.substr(9, 59);
       return WithLine<1>(f, record.substr(0, 44) + "    " + record.substr(48));
     },
     "[Race_X] line 1: field 13 of the course record ('    ') is no number"},
    {"record cut short", [](const std::string& f) { return WithLine<1>(f, f.substr(9, 30)); },
     "[Race_X] line 1: the course record has 30 characters, 59 expected"},
    {"record a character too long",
     [](const std::string& f) { return WithLine<1>(f, f.substr(9, 59) + "0"); },
     "[Race_X] line 1: the course record has 60 characters, 59 expected"},
    {"file cut inside the record", [](const std::string& f) { return f.substr(0, 9 + 30); },
     "line 2: the file is cut off inside this line"},
    {"file cut after the record", [](const std::string& f) { return f.substr(0, 9 + 60); },
     "[Race_X] line 2: missing (the section ends after line 1)"},
    {"way point no number", [](const std::string& f) { return WithLine<2>(f, "007x12000"); },
     "[Race_X] line 2: field 2 of the way points ('x12') is no number"},
    {"way point empty", [](const std::string& f) { return WithLine<2>(f, "002001   "); },
     "[Race_X] line 2: field 3 of the way points ('   ') is no number"},
    {"way points cut inside a group", [](const std::string& f) { return WithLine<2>(f, "00200"); },
     "[Race_X] line 2: the way points have 5 characters, not whole groups of 3"},
    {"way point of no mark", [](const std::string& f) { return WithLine<2>(f, "002007000"); },
     "[Race_X] line 2: way point 7 is no mark of the chart"},
    {"positions missing",
     [](const std::string& f) { return f.substr(0, f.find('\n', 9 + 60) + 1); },
     "[Race_X] line 3: missing (the section ends after line 2)"},
    {"file cut inside the positions",
     [](const std::string& f) { return f.substr(0, f.size() - 30); },
     "line 4: the file is cut off inside this line"},
    {"file cut after a longitude", [](const std::string& f) { return f.substr(0, f.size() - 13); },
     "line 4: the file is cut off inside this line"},
    {"position no number",
     [](const std::string& f) {
       // The file's last character is a line feed, so the search starts one before it and finds
       // the end of the way point line; the positions start behind that. The 12 characters of the
       // new field and the 60 kept give the full 72.
       const size_t at = f.rfind('\n', f.size() - 2) + 1;
       return WithLine<3>(f, "      north " + f.substr(at + 12, 60));
     },
     "[Race_X] line 3: field 1 of the mark positions ('      north ') is no number"},
    {"latitude empty",
     [](const std::string& f) {
       // The last 73 characters are the 72 of the positions and a line feed. Field 4, the latitude
       // of the second mark, has 3 fields of 12 characters before it and so takes characters 36 to
       // 47.
       const std::string positions = f.substr(f.size() - 73, 72);
       return WithLine<3>(f, positions.substr(0, 36) + std::string(12, ' ') + positions.substr(48));
     },
     "[Race_X] line 3: field 4 of the mark positions ('            ') is no number"},
    {"switch of a letter",
     [](const std::string& f) { return WithLine<1>(f, "y" + f.substr(10, 58)); },
     "[Race_X] line 1: field 1 of the course record ('y') is no switch"},
    {"a longitude alone",
     [](const std::string& f) { return WithLine<3>(f, f.substr(f.size() - 73, 36)); },
     "[Race_X] line 3: the positions have 36 characters, not whole positions of 24"},
    {"a position short",
     [](const std::string& f) { return WithLine<3>(f, f.substr(f.size() - 73, 48)); },
     "[Race_X] line 3: 2 positions for the chart's 3 course marks"},
    {"laid out on one line",
     [](const std::string& f) {
       std::string oneLine = f;
       // Without line ends the header has the whole course behind it on its line. One line feed is
       // put back at the end, or the file would be refused as cut off instead.
       std::erase(oneLine, '\n');
       return oneLine + '\n';
     },
     "line 1: '[Race_X]' is no section header of a line of its own"},
    {"a position off the earth",
     [](const std::string& f) {
       const std::string positions = f.substr(f.size() - 73, 72);
       // 9999000000 millionths are 9999', and a latitude ends at 90 degrees, which is 5400'. The
       // two leading blanks fill the field to 12 characters.
       return WithLine<3>(f, positions.substr(0, 36) + "  9999000000" + positions.substr(48));
     },
     "[Race_X] line 3: position 2 (601.5', 9999') lies off the earth"},
    {"a position south of the chart",
     [](const std::string& f) {
       const std::string positions = f.substr(f.size() - 73, 72);
       // 3000' is a latitude on the earth but south of the chart's lower edge at 3280', so it is
       // the chart's bounds that refuse it.
       return WithLine<3>(f, positions.substr(0, 36) + "  3000000000" + positions.substr(48));
     },
     "[Race_X] line 3: position 2 (601.5', 3000') lies off the chart"},
    {"a position east of the chart",
     [](const std::string& f) {
       const std::string positions = f.substr(f.size() - 73, 72);
       // Field 5 is the longitude of the third mark. 9000' is 150 degrees east and so on the
       // earth, but the chart ends at 620'.
       return WithLine<3>(f, positions.substr(0, 48) + "  9000000000" + positions.substr(60));
     },
     "[Race_X] line 3: position 3 (9000', 3298.25') lies off the chart"},
};

// LoadCourse has to read and check a section completely before it changes the course or the marks.
// For that the course in memory differs from the file in length, way points and positions, and
// after each damage it must still be as it was.
TEST(CTPackageCourse, ADamagedCourseIsRefusedByLineAndChangesNothing) {
  TCourseRig rig;
  const std::string good = rig.SaveRace();
  TInterfaceCourse& course = rig.dataFactory.InterfaceCourse;
  const std::string fileName = rig.Courses("Havnholm_4.crs");
  // The damages cut the text at fixed offsets, so the layout is pinned first: 9 characters of
  // header line, 60 of record, 10 of way points and 73 of positions, 152 in all.
  ASSERT_EQ(good.substr(0, 9), "[Race_X]\n");
  ASSERT_EQ(good.substr(9 + 59, 11), "\n002001000\n");
  ASSERT_EQ(good.size(), 9u + 60 + 10 + 73);
  course.CourseLength = 800.0f;
  course.CourseWayPoints = {1};
  for (TTextItem& mark : rig.dataFactory.InterfaceMap.MapListBuoys) mark.Position = {1.0f, 2.0f};
  const TListTextItem marksBefore = rig.dataFactory.InterfaceMap.MapListBuoys;
  for (const TDamagedCourseCase& c : kDamagedCourseCases) {
    SCOPED_TRACE(c.Why);
    const std::string damaged = c.Damage(good);
    // Written anew from the good text for each case, so the damages do not add up.
    testsupport::WriteAll(fileName, damaged);
    try {
      rig.package.LoadCourse(rig.dataFactory);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Havnholm_4.crs ") + c.Message);
    }
    EXPECT_EQ(testsupport::ReadAll(fileName), damaged);  // not written over
    EXPECT_FLOAT_EQ(course.CourseLength, 800.0f);
    EXPECT_EQ(course.CourseWayPoints, TListInteger{1});
    const TListTextItem& marks = rig.dataFactory.InterfaceMap.MapListBuoys;
    ASSERT_EQ(marks.size(), marksBefore.size());
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].Position, marksBefore[i].Position) << i;
      EXPECT_EQ(marks[i].Hide, marksBefore[i].Hide) << i;
    }
  }
}

// The same course with CR LF line ends, or with another course behind it, loads as written.
TEST(CTPackageCourse, ACourseLoadsWhateverItsLineEndsAndLinesBehindIt) {
  TCourseRig rig;
  const std::string good = rig.SaveRace();
  TInterfaceCourse& course = rig.dataFactory.InterfaceCourse;
  const std::string fileName = rig.Courses("Havnholm_4.crs");
  const TListTextItem saved = rig.dataFactory.InterfaceMap.MapListBuoys;
  std::string crlf;
  // Each line feed becomes CR LF, so the CR must not count as one of the 59 characters of the
  // record.
  for (const char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // good.substr(9) is the body behind the header, so the second layout holds the same three lines
  // again under "[Other_X]": the load has to stop at the next header.
  const std::pair<const char*, std::string> layouts[] = {
      {"CR LF", crlf}, {"another course behind it", good + "[Other_X]\n" + good.substr(9)}};
  for (const auto& [why, text] : layouts) {
    SCOPED_TRACE(why);
    testsupport::WriteAll(fileName, text);
    // Length, way points and positions are changed before each load, so the second layout cannot
    // pass on what the first one loaded.
    course.CourseLength = 800.0f;
    course.CourseWayPoints = {1};
    for (TTextItem& mark : rig.dataFactory.InterfaceMap.MapListBuoys) mark.Position = {};
    EXPECT_TRUE(rig.package.LoadCourse(rig.dataFactory));
    EXPECT_FLOAT_EQ(course.CourseLength, 1200.0f);
    EXPECT_EQ(course.CourseWayPoints, (TListInteger{2, 1, 0}));
    for (size_t i = 0; i < saved.size(); ++i) {
      EXPECT_EQ(rig.dataFactory.InterfaceMap.MapListBuoys[i].Position, saved[i].Position) << i;
    }
  }
}

struct TLegCase {
  int32_t CourseType;
  int32_t IndexLeg;
  std::vector<bool> Routing;
};

TEST(CTPackageCourse, RoutingAndDrawingSwitchesOfTheLegs) {
  // In the rows of course type 3, legs 0 and 1 are routed beside the chosen leg: leg 4 gives 0, 1
  // and 4, and leg 0 adds nothing to them. In the rows of types 2 and 5 it is the chosen leg
  // alone.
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

// The position goes into the package and comes back after the mark was set to zero; mark 2 lies at
// 600.5 + 2 = 602.5'. With three marks the indexes end at 2, so 3 raises EListError.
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

// Points 0, 3 and 4 of a boundary are stored, as six lines of Lon and Lat. Point 1 is worked out
// by the chart, so after a load it is still zero, although the saved set had a value there.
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
  // Turned on first, so that the false below has to come from the file.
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

// A settings section without lines is not damage: the switch becomes true and the width 925. The
// set was filled with false, 1250.5 and two boundaries before, so the results show that the load
// replaced all three.
TEST(CTPackageCourse, AnEmptySettingsSectionGivesTheDefaults) {
  TCourseRig rig;
  testsupport::WriteAll(rig.Courses("HavnholmHarbour00000000042.crb"),
                        "[SETTINGS]\n[B-1]\n1\n2\n3\n4\n5\n6\n");
  TListBoundary loaded;
  FillBoundarySet(loaded, 2);
  rig.package.LoadListBoundary(loaded);
  EXPECT_TRUE(loaded.IsLinkCourse);
  EXPECT_FLOAT_EQ(loaded.AWidth, 925.0f);
  EXPECT_EQ(loaded.Count(), 1);
}

// The settings lines are good here, with a width of 100, and the fault comes later in "[B-1]". The
// width still has to be 1250.5 afterwards, so nothing may go into the set before the last section
// is read.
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

// A damaged line of a set file: the error names the file, the section and its line, and the set
// loaded before stays as it was.
struct TDamagedSetCase {
  const char* Why;
  std::string Text;
  std::string Message;  // after the file name
};

// Runs the cases for a boundary set or a course-area set. The caller's set has to carry the
// region, name and owner that give fileName, since the loader gets the set and not this argument.
template <class TSet>
void ExpectDamagedSetsRefused(TCourseRig& rig, TSet& set, const std::string& fileName,
                              std::span<const TDamagedSetCase> cases) {
  TSet before;
  set.CopyTo(before);
  for (const TDamagedSetCase& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::WriteAll(rig.Courses(fileName), c.Text);
    try {
      // A plain if would have to compile both branches for either type of set; if constexpr drops
      // the one whose loader does not fit.
      if constexpr (std::is_same_v<TSet, TListBoundary>) {
        rig.package.LoadListBoundary(set);
      } else {
        rig.package.LoadListCourseArea(set);
      }
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), fileName + " " + c.Message);
    }
    ASSERT_EQ(set.Count(), before.Count());
    for (int32_t i = 0; i < set.Count(); ++i) {
      if constexpr (std::is_same_v<TSet, TListBoundary>) {
        EXPECT_EQ(set.Items(i).Position, before.Items(i).Position);
      } else {
        EXPECT_EQ(set.Items(i).AName, before.Items(i).AName);
        EXPECT_EQ(set.Items(i).APosition, before.Items(i).APosition);
        EXPECT_EQ(set.Items(i).ADiameter, before.Items(i).ADiameter);
      }
    }
  }
}

// Values are millionths: 600500000 is 600.5 minutes of arc. A Single holds up to about 3.4e38, so
// 1e60 millionths (1e54) is none.
const std::string kLongDigits(100000, '9');
// An area is a header with its name and three lines: longitude, latitude and diameter. "33" at the
// end of a file reads as a number, but without a line end it may be the start of 3310250000, so it
// is refused. Whole lines are not enough either: an area that ends with the file before its
// diameter counts as damaged.
const TDamagedSetCase kDamagedAreaCases[] = {
    {"latitude no number", "[Alpha]\n600500000\nnorth\n",
     "[Alpha] line 2: 'north' is not a valid floating point value"},
    {"in the second area", "[Alpha]\n1\n2\n3\n[Bravo]\n1\n2\n1;5\n",
     "[Bravo] line 3: '1;5' is not a valid floating point value"},
    {"beyond a Single", "[Alpha]\n1e60\n2\n", "[Alpha] line 1: '1e60' is no Single value"},
    {"beyond a double", "[Alpha]\n1\n1e999\n",
     "[Alpha] line 2: '1e999' is not a valid floating point value"},
    {"not a number", "[Alpha]\nnan\n", "[Alpha] line 1: 'nan' is not a valid floating point value"},
    {"infinity", "[Alpha]\n1\n2\ninf\n",
     "[Alpha] line 3: 'inf' is not a valid floating point value"},
    {"empty line", "[Alpha]\n\n", "[Alpha] line 1: '' is not a valid floating point value"},
    {"over-long line", "[Alpha]\n1\n2\n3\n[B]\n" + kLongDigits + "\n",
     "[B] line 1: '" + kLongDigits + "' is not a valid floating point value"},
    {"latitude missing", "[Alpha]\n1\n2\n3\n[Bravo]\n600500000\n",
     "[Bravo] line 2: missing (the section ends after line 1)"},
    {"file cut in the latitude", "[Alpha]\n600500000\n33",
     "line 3: the file is cut off inside this line"},
    {"file cut in the diameter", "[Alpha]\n600500000\n3310250000\n10",
     "line 4: the file is cut off inside this line"},
    {"file cut before the diameter", "[Alpha]\n600500000\n3310250000\n",
     "[Alpha] line 3: missing (the section ends after line 2)"},
    {"file cut before the last diameter", "[Alpha]\n1\n2\n3\n[Bravo]\n4\n5\r\n",
     "[Bravo] line 3: missing (the section ends after line 2)"},
    {"cut before the diameter of a name given twice", "[Alpha]\n1\n2\n3\n[alpha]\n4\n5\n",
     "[alpha] line 3: missing (the section ends after line 2)"},
    // A header with more on its line, or without its "]", gives no area: the file would read as
    // fewer areas, and a save would drop the rest.
    {"run together on one line", "[Alpha] 600500000 3310250000 1000000000\n",
     "line 1: '[Alpha]' is no section header of a line of its own"},
    {"last header without its bracket", "[Alpha]\n1\n2\n3\n[Bravo\n4\n5\n6\n",
     "line 5: '[Bravo' is no section header of a line of its own"},
};

// The area in memory has a name that no case uses, so a set replaced by what a damaged file holds
// would be noticed.
TEST(CTPackageCourse, ADamagedCourseAreaFileIsRefusedByLineAndLeavesTheSet) {
  TCourseRig rig;
  TListCourseArea set;
  set.ARegion = "Havnholm";
  set.AName = "Regatta";
  set.AOwnerKey = kOwner;
  TCourseArea& area = set.Add();
  area.AName = "Kept";
  area.APosition = {601.5f, 3301.25f};
  area.ADiameter = 700.0f;
  ExpectDamagedSetsRefused(rig, set, "HavnholmRegatta00000000042.car", kDamagedAreaCases);
}

const TDamagedSetCase kDamagedBoundaryCases[] = {
    {"link switch no Boolean", "[SETTINGS]\nyes\n",
     "[SETTINGS] line 1: 'yes' is not a valid boolean value"},
    {"width beyond a Single", "[SETTINGS]\n0\n-1e60\n",
     "[SETTINGS] line 2: '-1e60' is no Single value"},
    {"a point's latitude", "[SETTINGS]\n0\n100000000\n[B-1]\n1\n2\n3\nnorth\n",
     "[B-1] line 4: 'north' is not a valid floating point value"},
    {"second boundary", "[SETTINGS]\n[B-1]\n1\n2\n3\n4\n5\n6\n[B-2]\n1\n2\n3\n4\n5\n6e999\n",
     "[B-2] line 6: '6e999' is not a valid floating point value"},
    {"a boundary without lines", "[SETTINGS]\n0\n1\n[B-1]\n[B-2]\n1\n2\n3\n4\n5\n6\n",
     "[B-1] line 1: missing (the section is empty)"},
    {"a point missing", "[SETTINGS]\n0\n1\n[B-1]\n1\n2\n3\n4\n",
     "[B-1] line 5: missing (the section ends after line 4)"},
    {"file cut in the last point", "[SETTINGS]\n0\n1\n[B-1]\n1\n2\n3\n4\n5\n33",
     "line 10: the file is cut off inside this line"},
    {"file cut in the settings", "[SETTINGS]\n0\n10",
     "line 3: the file is cut off inside this line"},
    {"settings header without its bracket", "[SETTINGS\n0\n1\n[B-1]\n1\n2\n3\n4\n5\n6\n",
     "line 1: '[SETTINGS' is no section header of a line of its own"},
};

TEST(CTPackageCourse, ADamagedBoundaryFileIsRefusedByLineAndLeavesTheSet) {
  TCourseRig rig;
  TListBoundary set;
  FillBoundarySet(set, 2);
  ExpectDamagedSetsRefused(rig, set, "HavnholmHarbour00000000042.crb", kDamagedBoundaryCases);
  // ExpectDamagedSetsRefused compares the boundaries alone, so the settings are checked here.
  // Several cases hold readable settings such as 0 and 1 before the damage, which must not have
  // been taken over.
  EXPECT_FALSE(set.IsLinkCourse);
  EXPECT_FLOAT_EQ(set.AWidth, 1250.5f);
}

// Entry 0 of the box stands for no set and the stored sets follow, so one file gives two entries.
// Filling the box chooses the entry with the name the chart's set has, "Harbour".
TEST(CTPackageCourse, TheBoundaryComboBoxChoosesTheChartsSet) {
  TCourseRig rig;
  TListBoundary saved;
  FillBoundarySet(saved, 2);
  rig.package.SaveListBoundary(saved);
  TListBoundary& chartSet = rig.dataFactory.InterfaceMap.MapListBoundary;
  chartSet.AName = "Harbour";
  rig.package.LoadListOfListBoundary(rig.dataFactory);
  EXPECT_EQ(GetComboBoxItemCount(*rig.tools.FormTools, &rig.comboBoundaries), 2);
  EXPECT_EQ(GetComboBoxItemIndex(*rig.tools.FormTools, &rig.comboBoundaries), 1);
  // This overload takes the set from the chosen entry of the box. The test gave chartSet no owner
  // key, so finding it below shows that choosing an entry supplies it.
  rig.package.LoadListBoundary(rig.dataFactory);
  EXPECT_TRUE(chartSet.IsActive);
  EXPECT_EQ(chartSet.AOwnerKey, kOwner);
  EXPECT_EQ(chartSet.Count(), 2);

  // Choosing entry 0 turns the chart's set off and empties it, its name included.
  SetComboBoxItemIndex(*rig.tools.FormTools, &rig.comboBoundaries, 0);
  rig.package.LoadListBoundary(rig.dataFactory);
  EXPECT_FALSE(chartSet.IsActive);
  EXPECT_EQ(chartSet.Count(), 0);
  EXPECT_EQ(chartSet.AName, "");
}

// A set chosen in its box whose file is refused leaves the chart's set as it was, with its name
// and owner, under which it is stored again: the refused file is not overwritten by it.
TEST(CTPackageCourse, AChosenSetWhoseFileIsRefusedLeavesTheChartsSet) {
  TCourseRig rig;
  TListBoundary saved;
  FillBoundarySet(saved, 2);
  rig.package.SaveListBoundary(saved);
  // Four of the six lines of a boundary, so the load fails behind good settings.
  const std::string cut = "[SETTINGS]\n0\n1\n[B-1]\n1\n2\n3\n4\n";
  testsupport::WriteAll(rig.Courses("HavnholmReef00000000042.crb"), cut);
  TListBoundary& chartSet = rig.dataFactory.InterfaceMap.MapListBoundary;
  chartSet.AName = "Harbour";
  rig.package.LoadListOfListBoundary(rig.dataFactory);
  rig.package.LoadListBoundary(rig.dataFactory);
  ASSERT_EQ(chartSet.Count(), 2);
  ASSERT_EQ(GetComboBoxItemIndex(*rig.tools.FormTools, &rig.comboBoundaries), 1);

  SetComboBoxItemIndex(*rig.tools.FormTools, &rig.comboBoundaries, 2);  // after "Harbour"
  EXPECT_THROW(rig.package.LoadListBoundary(rig.dataFactory), EConvertError);
  EXPECT_TRUE(chartSet.IsActive);
  EXPECT_EQ(chartSet.AName, "Harbour");
  EXPECT_EQ(chartSet.AOwnerKey, kOwner);
  ASSERT_EQ(chartSet.Count(), 2);
  EXPECT_EQ(chartSet.Items(1).Position[4], saved.Items(1).Position[4]);
  EXPECT_FLOAT_EQ(chartSet.AWidth, 1250.5f);
  // The chart's set still carries the name "Harbour", so it is saved to that file. Had the name
  // become "Reef" before the load failed, this would write over the refused file.
  rig.package.SaveListBoundary(chartSet);
  EXPECT_EQ(testsupport::ReadAll(rig.Courses("HavnholmReef00000000042.crb")), cut);
}

// The five areas come back as two. The one without a name and "C]", whose bracket would break its
// header, are not stored, and both "Alpha" areas share one section, where the later diameter of
// 900 replaces 800 and the place before "Bravo" is kept.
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

  // An area whose diameter line is missing before the next area takes the default; at the
  // file's end the line was cut off (a case of the damaged files).
  testsupport::WriteAll(
      rig.Courses(loaded.GetFileName()),
      "[Delta]\n600000000\n3300000000\n[Echo]\n600000000\n3300000000\n500000000\n");
  // The load replaces the two areas from before, so the diameter of 1000 is the default and not
  // left over from them.
  rig.package.LoadListCourseArea(loaded);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_FLOAT_EQ(loaded.Items(0).ADiameter, 1000.0f);
  EXPECT_FLOAT_EQ(loaded.Items(1).ADiameter, 500.0f);
}

// Old groups: one line per area, "Lat x 1000;Lon x 1000;Diameter;Name".
constexpr const char* kOldFile =
    "[North_XXX]\n3300500;600250;800;Alpha\n3301000;601000;900;Bravo\n"
    "[South_XXX]\n3290000;600000;1000;Charlie\n";

// A group becomes a file named by the part of its header before the last underscore and by the
// first owner key: "[North_XXX]" gives "HavnholmNorth00000000042.car". The old lines have the
// latitude first and the diameter unscaled, so "3301000;601000;900;Bravo" is 601' E, 3301' N with
// 900 m.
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

// The old file may go when its groups are stored and stays otherwise. First there is no owner key,
// so no set can be named; then the key is there, but the last group has no numbers.
TEST(CTPackageCourse, AnOldFileStaysWhileAGroupCannotBeStored) {
  TCourseRig rig;
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), kOldFile);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);  // no coach-boat owner key yet
  EXPECT_TRUE(FileExists(rig.Courses("Havnholm.cra")));

  testsupport::WriteAll(rig.Courses("Havnholm.cra"),
                        std::string(kOldFile) + "[Broken_XXX]\nnot;a;number;Delta\n");
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  // A broken group does not hold up the whole ones: North is stored while the old file stays.
  EXPECT_TRUE(FileExists(rig.Courses("HavnholmNorth00000000042.car")));
  EXPECT_TRUE(FileExists(rig.Courses("Havnholm.cra")));  // the broken group is not lost
}

// A header cut before its "]" names no group that can be read: the file stays for a later start
// though every whole group has become a set.
TEST(CTPackageCourse, AnOldFileWithACutHeaderStays) {
  // The cut header gives no group, so counting the stored groups alone would not show that
  // something is left behind.
  TCourseRig rig;
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  testsupport::WriteAll(rig.Courses("Havnholm.cra"),
                        std::string(kOldFile) + "[Cut\n3290000;600000;1000;Delta\n");
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_TRUE(FileExists(rig.Courses("HavnholmNorth00000000042.car")));
  EXPECT_TRUE(FileExists(rig.Courses("HavnholmSouth00000000042.car")));
  EXPECT_TRUE(FileExists(rig.Courses("Havnholm.cra")));
}

// Many groups in one old file each become their own set with their own area; a group's name met
// again later in the file is its first group, already stored.
TEST(CTPackageCourse, EveryGroupOfALargeOldFileBecomesItsSet) {
  constexpr int32_t kGroups = 400;
  TCourseRig rig;
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  std::string old;
  for (int32_t g = 0; g < kGroups; ++g) {
    // Lat 3300 + g minutes, Lon 600.5 minutes, diameter 100 + g metres.
    old += "[G" + std::to_string(g) + "_XXX]\n" + std::to_string(3300000 + g * 1000) + ";600500;" +
           std::to_string(100 + g) + ";A" + std::to_string(g) + "\n";
  }
  // A second "G7" with other values. It must neither replace the first, whose area is "A7", nor
  // keep the old file from being removed.
  old += "[G7_XXX]\n1;2;3;Again\n";
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), old);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_FALSE(FileExists(rig.Courses("Havnholm.cra")));
  for (int32_t g = 0; g < kGroups; ++g) {
    SCOPED_TRACE(g);
    TListCourseArea set;
    set.ARegion = "Havnholm";
    set.AName = "G" + std::to_string(g);
    set.AOwnerKey = kOwner;
    rig.package.LoadListCourseArea(set);
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Items(0).AName, "A" + std::to_string(g));
    // For g = 7 the line "3307000;600500;107;A7" becomes 600.5', 3307' with a diameter of 107.
    EXPECT_EQ(set.Items(0).APosition, (TMinutes{600.5f, 3300.0f + static_cast<float>(g)}));
    EXPECT_FLOAT_EQ(set.Items(0).ADiameter, static_cast<float>(100 + g));
  }
}

// The group "[North_XXX]" would get just the file name that exists here, so the conversion has to
// look before it writes and leave the area "Mine" as it is.
TEST(CTPackageCourse, AnExistingSetIsNeverOverwrittenByTheConversion) {
  TCourseRig rig;
  rig.dataFactory.InterfaceCloudMain.OwnerKey = {kOwner};
  testsupport::WriteAll(rig.Courses("HavnholmNorth00000000042.car"), "[Mine]\n1\n2\n3\n");
  testsupport::WriteAll(rig.Courses("Havnholm.cra"), kOldFile);
  rig.package.GetMigrationCourseAreas(rig.dataFactory);
  EXPECT_EQ(testsupport::ReadAll(rig.Courses("HavnholmNorth00000000042.car")), "[Mine]\n1\n2\n3\n");
}

}  // namespace
