// Course files ("Courses"/<chart>_<type>.crs, a section per course), course-area sets (".car")
// and boundary sets (".crb"). The first byte picks the file. Damage is EConvertError.
#include "data/CTDataFactory.h"
#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "sources/CTPackageCourse.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

template <class TSet>
void Name(TSet& set) {
  set.ARegion = "Fuzz";
  set.AName = "Set";
  set.AOwnerKey = "12345678901";
}

void Run(std::string_view bytes) {
  const uint8_t kind = fuzz::TakeByte(bytes) % 3;
  static TPackageCourse course(fuzz::Tools());
  try {
    if (kind == 0) {
      TListCourseArea areas;
      Name(areas);
      fuzz::WriteDataFile("Courses", areas.GetFileName(), bytes);
      course.LoadListCourseArea(areas);
    } else if (kind == 1) {
      TListBoundary boundaries;
      Name(boundaries);
      fuzz::WriteDataFile("Courses", boundaries.GetFileName(), bytes);
      course.LoadListBoundary(boundaries);
    } else {
      // A chart of the twelve course marks, so that a whole course reaches the marks.
      static TDataFactory data(0);
      data.InterfaceMap.MapFileName = "Fuzz.map";
      data.InterfaceMap.MapListBuoys.resize(12);
      data.InterfaceMap.MapCountMarks = 12;
      data.InterfaceMap.MapArea.P1 = {-10800.0f, -5400.0f};  // the whole earth
      data.InterfaceMap.MapArea.P2 = {10800.0f, 5400.0f};
      data.InterfaceCourse.CourseType = 3;
      fuzz::WriteDataFile("Courses",
                          course.GetCourseFileName(data.InterfaceMap, data.InterfaceCourse), bytes);
      course.CourseName = "Race";
      course.CourseUserID = "12345678901";
      course.LoadCourse(data);
    }
  } catch (const EConvertError&) {
  }
}

const bool kRegistered = fuzz::Register("course", &Run);

}  // namespace
