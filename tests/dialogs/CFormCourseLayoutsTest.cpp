// The race-course dialog base and the six number layouts, driven as a user drives them: marks
// placed from typed settings against GeographicLib's GeodSolve, the read-back rules of every
// layout's settings, refused placements, the lines, the stored courses and Close.
#include "dialogs/CFormCourseLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "dialogs/CFormWaypoints.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "sources/CTPackageCourse.h"
#include "tests/dialogs/CTCourseDialogRig.h"

namespace {

using namespace coursedialogtest;
using TTexts = std::vector<std::string>;

// The chart lays marks out in pixels at a zoom where a pixel is some 2 m; stored positions are
// 32-bit floats (0.45 m steps in latitude).
constexpr double kCourseMarkM = 1.5;

class CFormCourseLayouts : public testing::Test {
 protected:
  /// Opens form with the course of its own type current and lets the user act.
  void Act(TForm_CoursesMaster& form, int32_t courseType, const std::function<void()>& act) {
    Rig.Connect(form);
    Rig.Data.InterfaceCourse.CourseType = courseType;
    dialogtest::TDialogRig::ShowAndDo(form, [&] {
      TCourseDialogRig::Settle();
      Rig.Steps.Trace.Clear();
      act();
    });
    TCourseDialogRig::Settle();
  }
  static TEdit& EditOf(TForm& form, const std::string& name) {
    auto* edit = dynamic_cast<TEdit*>(form.FindControl(name));
    EXPECT_NE(edit, nullptr) << name;
    return *edit;
  }
  /// Saves the up-down course of the state as name of user into the chart's course file
  /// (Courses/KIEL_4.crs; the cloud folder made too) and gives the file.
  std::string SaveUpDown(const std::string& name, const std::string& user) {
    TPackageCourse& courses = *Rig.Packages.PackageCourse;
    std::filesystem::create_directories(Rig.Documents.Root() + "Courses");
    std::filesystem::create_directories(Rig.Documents.Root() + "Cloud");
    Rig.Data.InterfaceCourse.CourseType = CourseBeatRun;
    courses.CourseName = name;
    courses.CourseUserID = user;
    EXPECT_TRUE(courses.SaveCourse(Rig.Data.InterfaceMap, Rig.Data.InterfaceCourse));
    return testsupport::ReadAll(Rig.Documents.Root() + "Courses/KIEL_4.crs");
  }
  TTexts Trace() const { return Rig.Steps.Trace.Names(); }
  bool Traced(const std::string& step) const { return Rig.Steps.Trace.Has(step); }
  void ExpectMarkAt(int32_t mark, const TMinutes& expected) const {
    EXPECT_LT(MetresApart(Rig.Mark(mark), expected), kCourseMarkM)
        << "mark " << mark << " at " << Rig.Mark(mark).Lon << "/" << Rig.Mark(mark).Lat
        << ", expected " << expected.Lon << "/" << expected.Lat;
  }

  TCourseDialogRig Rig;
};

TEST_F(CFormCourseLayouts, BeatRunPlacesTheMarksFromTheTypedSettings) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    EXPECT_EQ(form.Caption(), "Courses - Beat/Run");
    EXPECT_FALSE(form.IsEdited);
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "800", *form.Edit_CourseName);
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownAngle"), "30", *form.Edit_CourseName);
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownStartDist"), "50", *form.Edit_CourseName);
    TCourseDialogRig::Type(*form.Edit_StartLine, "120", *form.Edit_CourseName);
    EXPECT_TRUE(form.IsEdited);
    EXPECT_EQ(form.Edit_Preview->Text(), "S-1-4-F");
    EXPECT_EQ(form.Edit_Message->Text(), "");
    form.Button_Close->Click();
  });
  const TInterfaceCourse& course = Rig.Data.InterfaceCourse;
  EXPECT_EQ(course.CourseLength, 800.0f);
  EXPECT_EQ(course.CourseAngle, 30.0f);
  EXPECT_EQ(course.CourseStartDistance, 50.0f);
  EXPECT_EQ(course.CourseStartLength, 120.0f);

  // Marks "1" and "4" lie half the distance up and down the axis from the course centre, the
  // start line's centre the start distance below "4", its ends square to the axis, the
  // committee boat on the right looking upwind.
  const auto axis = GeodSolveDirect({{kCentre, 30, 400}, {kCentre, 210, 400}});
  const auto start = GeodSolveDirect({{axis[1], 210, 50}});
  const auto ends = GeodSolveDirect({{start[0], 120, 60}, {start[0], 300, 60}});
  ExpectMarkAt(8, axis[0]);
  ExpectMarkAt(11, axis[1]);
  ExpectMarkAt(2, start[0]);
  ExpectMarkAt(1, ends[0]);
  ExpectMarkAt(3, ends[1]);

  // The legs the routing reads: start, "1", "4", finish.
  ASSERT_EQ(course.CourseListLegs.size(), 3u);
  EXPECT_EQ(course.CourseListLegs[0].TrackFinish, Rig.Mark(8));
  EXPECT_EQ(course.CourseListLegs[1].TrackFinish, Rig.Mark(11));
  // Every accepted change saved the course settings; Close resets the routing once.
  const TTexts trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "SaveSettingsCourse"), 5);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "ResetRouting"), 1);
  EXPECT_TRUE(Traced("RunAndDrawGraphAllJumbos"));
}

TEST_F(CFormCourseLayouts, TriangleLaysMarkTwoFromTheOuterAngles) {
  TForm_Triangle form;
  Act(form, CourseTriangle, [&] {
    TCourseDialogRig::Type(EditOf(form, "Edit_TriangleLength"), "1000", *form.Edit_CourseName);
    TCourseDialogRig::Type(EditOf(form, "Edit_TriangleAngle"), "20", *form.Edit_CourseName);
    TCourseDialogRig::Type(EditOf(form, "Edit_OuterAngle12"), "60", *form.Edit_CourseName);
    TCourseDialogRig::Type(EditOf(form, "Edit_OuterAngle42"), "60", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(), "");
  });
  // Equal outer angles of 60 degrees: mark "2" one course distance from "1", on the left of
  // the axis looking upwind.
  const auto axis = GeodSolveDirect({{kCentre, 20, 500}});
  const auto reach = GeodSolveDirect({{axis[0], 20 + 180 + 60, 1000}});
  ExpectMarkAt(8, axis[0]);
  ExpectMarkAt(9, reach[0]);
  EXPECT_EQ(form.Edit_Preview->Text(), "S-1-2-4-1-4-F");
}

// ---- Read-back rules ---------------------------------------------------------------------------

struct TCourseClampCase {
  const char* Layout;
  std::function<std::unique_ptr<TForm_CourseSettings>()> Make;
  int32_t CourseType;
  const char* Edit;
  const char* Typed;
  float TInterfaceCourse::*Field;
  float Expected;
  const char* Shown;
  /// What the message line says of the number typed past its range: a held angle is named
  /// (it was taken without a word, and a course held to 359 deg that the chart refused read
  /// "Mark ashore or invalid" alone).
  const char* Message;
};

template <class T>
std::unique_ptr<TForm_CourseSettings> MakeLayout() {
  return std::make_unique<T>();
}

const TCourseClampCase kClampCases[] = {
    {"special beat", MakeLayout<TForm_SpecialBeat>, CourseSpecialBeat, "Edit_UpDownAngle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"special run", MakeLayout<TForm_SpecialRun>, CourseSpecialRun, "Edit_UpDownAngle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"simple", MakeLayout<TForm_SimpleBeatRun>, CourseSimpleBeatRun, "Edit_UpDownAngle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"beat/run", MakeLayout<TForm_UpDown>, CourseBeatRun, "Edit_UpDownAngle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"beat/run in range", MakeLayout<TForm_UpDown>, CourseBeatRun, "Edit_UpDownAngle", "359",
     &TInterfaceCourse::CourseAngle, 359, "359", ""},
    {"triangle", MakeLayout<TForm_Triangle>, CourseTriangle, "Edit_TriangleAngle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"trapezoid", MakeLayout<TForm_Trapezoid>, CourseTrapezoid, "Edit_Angle", "400",
     &TInterfaceCourse::CourseAngle, 359, "359",
     "Course angle 400 is outside 0 .. 359 deg: 359 deg used"},
    {"triangle 1-2", MakeLayout<TForm_Triangle>, CourseTriangle, "Edit_OuterAngle12", "5",
     &TInterfaceCourse::CourseOuterAngle1, 10, "10",
     "Outer angle 1-2 5 is outside 10 .. 80 deg: 10 deg used"},
    {"triangle 4-2", MakeLayout<TForm_Triangle>, CourseTriangle, "Edit_OuterAngle42", "85",
     &TInterfaceCourse::CourseOuterAngle4, 80, "80",
     "Outer angle 4-2 85 is outside 10 .. 80 deg: 80 deg used"},
    {"trapezoid 1-2 low", MakeLayout<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidOuterAngle12", "5", &TInterfaceCourse::CourseOuterAngle1, 20, "20",
     "Outer angle 1-2 5 is outside 20 .. 90 deg: 20 deg used"},
    {"trapezoid 1-2 high", MakeLayout<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidOuterAngle12", "95", &TInterfaceCourse::CourseOuterAngle1, 90, "90",
     "Outer angle 1-2 95 is outside 20 .. 90 deg: 90 deg used"},
    {"starting line", MakeLayout<TForm_UpDown>, CourseBeatRun, "Edit_StartLine", "10",
     &TInterfaceCourse::CourseStartLength, 20, "20", ""},
    {"finishing line", MakeLayout<TForm_Trapezoid>, CourseTrapezoid, "Edit_FinishLine", "5",
     &TInterfaceCourse::CourseFinishLength, 20, "20", ""},
    // A bearing of 360 is north, the same as 0: held to 359 it turned the course a degree west.
    {"simple at 360", MakeLayout<TForm_SimpleBeatRun>, CourseSimpleBeatRun, "Edit_UpDownAngle",
     "360", &TInterfaceCourse::CourseAngle, 0, "0", ""},
    {"triangle at 360", MakeLayout<TForm_Triangle>, CourseTriangle, "Edit_TriangleAngle", "360",
     &TInterfaceCourse::CourseAngle, 0, "0", ""},
    {"trapezoid at 360", MakeLayout<TForm_Trapezoid>, CourseTrapezoid, "Edit_Angle", "360",
     &TInterfaceCourse::CourseAngle, 0, "0", ""},
};

TEST_F(CFormCourseLayouts, SettingsAreReadBackWithinTheirLimits) {
  for (const TCourseClampCase& c : kClampCases) {
    SCOPED_TRACE(c.Layout);
    const auto form = c.Make();
    Act(*form, c.CourseType, [&] {
      TEdit& edit = EditOf(*form, c.Edit);
      TCourseDialogRig::Type(edit, c.Typed, *form->Edit_CourseName);
      EXPECT_EQ(form->Edit_Message->Text(), c.Message);
      EXPECT_EQ(Rig.Data.InterfaceCourse.*c.Field, c.Expected);
      EXPECT_EQ(edit.Text(), c.Shown);
    });
  }
}

// An edit left empty is no value: read as 0 it laid a course of no length, a course due north, a
// line of no length (below the 20 m a typed length is held to) or moved a mark to whole minutes,
// and saved it. A leg's length of 0 is no leg either. Each is refused and named; the course, its
// marks and its saved settings stay, and the edit shows the stored value again.
struct TEmptyEditCase {
  const char* Why;
  std::function<std::unique_ptr<TForm_CoursesMaster>()> Make;
  int32_t CourseType;
  const char* Edit;
  const char* Message;
  /// What is typed; the edit emptied when "".
  const char* Typed = "";
};

template <class T>
std::unique_ptr<TForm_CoursesMaster> MakeCourseForm() {
  return std::make_unique<T>();
}

const TEmptyEditCase kEmptyEditCases[] = {
    {"course distance", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_UpDownLength",
     "Error: Course distance [m] is not a number"},
    {"course angle", MakeCourseForm<TForm_SpecialRun>, CourseSpecialRun, "Edit_UpDownAngle",
     "Error: Course angle [deg] is not a number"},
    {"outer angle", MakeCourseForm<TForm_Triangle>, CourseTriangle, "Edit_OuterAngle12",
     "Error: Outer angle 1-2 [deg] is not a number"},
    {"parallel distance", MakeCourseForm<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidParallel", "Error: Parallel distance [m] is not a number"},
    {"start distance", MakeCourseForm<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidStartDist", "Error: Start mark 4 distance [m] is not a number"},
    {"starting line", MakeCourseForm<TForm_SpecialBeat>, CourseSpecialBeat, "Edit_StartLine",
     "Error: Starting line [m] is not a number"},
    {"finishing line", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_FinishLine",
     "Error: Finishing line [m] is not a number"},
    {"waypoints' starting line", MakeCourseForm<TForm_Waypoints>, CourseWaypoints, "Edit_StartLine",
     "Error: Starting line [m] is not a number"},
    {"mark's thousandths", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_LatDMin",
     "Error: Mark latitude is not a number"},
    {"mark's minutes", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_LonMin",
     "Error: Mark longitude is not a number"},
    // Held to its range, a part past it moved the mark where nobody typed it ("Mark ashore").
    {"mark's latitude minutes 60", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_LatMin",
     "Error: Mark latitude minutes \"60\" is not a whole number from 0 to 59", "60"},
    {"mark's latitude degrees 90", MakeCourseForm<TForm_Triangle>, CourseTriangle, "Edit_LatDeg",
     "Error: Mark latitude degrees \"90\" is not a whole number from 0 to 89", "90"},
    {"mark's longitude degrees 180", MakeCourseForm<TForm_SpecialBeat>, CourseSpecialBeat,
     "Edit_LonDeg", "Error: Mark longitude degrees \"180\" is not a whole number from 0 to 179",
     "180"},
    // A leg of no length cannot be sailed: it was taken, its marks laid on one another.
    {"special beat's distance 0", MakeCourseForm<TForm_SpecialBeat>, CourseSpecialBeat,
     "Edit_UpDownLength", "Error: Course distance [m] must be above 0", "0"},
    {"simple distance 0", MakeCourseForm<TForm_SimpleBeatRun>, CourseSimpleBeatRun,
     "Edit_UpDownLength", "Error: Course distance [m] must be above 0", "0"},
    {"beat/run distance 000", MakeCourseForm<TForm_UpDown>, CourseBeatRun, "Edit_UpDownLength",
     "Error: Course distance [m] must be above 0", "000"},
    {"triangle distance 0", MakeCourseForm<TForm_Triangle>, CourseTriangle, "Edit_TriangleLength",
     "Error: Course distance [m] must be above 0", "0"},
    {"trapezoid distance 0", MakeCourseForm<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidLength", "Error: Course distance 4-1 [m] must be above 0", "0"},
    {"trapezoid outer distance 0", MakeCourseForm<TForm_Trapezoid>, CourseTrapezoid,
     "Edit_InnerTrapezoidOuterLength", "Error: Outer distance 2-3 [m] must be above 0", "0"},
};

TEST_F(CFormCourseLayouts, AnEmptiedEditIsRefusedAndNamedAndChangesNothing) {
  for (const TEmptyEditCase& c : kEmptyEditCases) {
    SCOPED_TRACE(c.Why);
    const auto form = c.Make();
    Act(*form, c.CourseType, [&] {
      // Mark "1" half a thousandth of a minute north, so that the mark's edits hold digits of
      // their own.
      form->ComboBox_MovableMarks->SetItemIndex(c.CourseType == CourseWaypoints ? 6 : 1);
      TCourseDialogRig::Type(*form->Position.Edits.LatDMin, "500", *form->Edit_CourseName);
      constexpr float TInterfaceCourse::*kFields[] = {
          &TInterfaceCourse::CourseLength,        &TInterfaceCourse::CourseAngle,
          &TInterfaceCourse::CourseOuterAngle1,   &TInterfaceCourse::CourseParallel,
          &TInterfaceCourse::CourseStartDistance, &TInterfaceCourse::CourseStartLength,
          &TInterfaceCourse::CourseFinishLength};
      std::vector<float> before;
      for (const auto field : kFields) before.push_back(Rig.Data.InterfaceCourse.*field);
      const TListTextItem marks = Rig.Data.InterfaceMap.MapListBuoys;
      Rig.Steps.Trace.Clear();
      TEdit& edit = EditOf(*form, c.Edit);
      const std::string shown = edit.Text();
      ASSERT_FALSE(shown.empty());
      TCourseDialogRig::Type(edit, c.Typed, *form->Edit_CourseName);
      EXPECT_EQ(form->Edit_Message->Text(), c.Message);
      EXPECT_EQ(edit.Text(), shown);  // the stored value again
      EXPECT_FALSE(Traced("SaveSettingsCourse"));
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Rig.Data.InterfaceCourse.*kFields[i], before[i]) << "field " << i;
      }
      for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(Rig.Data.InterfaceMap.MapListBuoys[i].Position, marks[i].Position) << i;
      }
    });
  }
}

TEST_F(CFormCourseLayouts, TheFixedSettingsOfTheSpecialAndSimpleLayoutsHold) {
  TInterfaceCourse& course = Rig.Data.InterfaceCourse;
  TForm_SpecialBeat special;
  Act(special, CourseSpecialBeat, [&] {
    course.CourseInnerLoops = 3;
    course.CourseIndexBias = 4;
    course.CourseStartDistance = 70;
    TCourseDialogRig::Type(EditOf(special, "Edit_UpDownLength"), "900", *special.Edit_CourseName);
  });
  EXPECT_EQ(course.CourseInnerLoops, 1);
  EXPECT_EQ(course.CourseIndexBias, 10);
  EXPECT_EQ(course.CourseStartDistance, 0.0f);
  EXPECT_EQ(course.CourseLength, 900.0f);

  TForm_SimpleBeatRun simple;
  Act(simple, CourseSimpleBeatRun, [&] {
    course.CourseIndexBias = 4;
    course.CourseFinishDistance = 70;
    TCourseDialogRig::Type(EditOf(simple, "Edit_UpDownLength"), "900", *simple.Edit_CourseName);
  });
  EXPECT_EQ(course.CourseIndexBias, 4);  // the simple layout has no starting line to bias
  EXPECT_EQ(course.CourseFinishDistance, 0.0f);
}

TEST_F(CFormCourseLayouts, CombosAndTheWindwardSwitchApplyAtOnce) {
  TForm_Trapezoid form;
  Act(form, CourseTrapezoid, [&] {
    auto& inner = *dynamic_cast<TComboBox*>(form.FindControl("ComboBox_InnerTrapezoidLoops"));
    auto& outer = *dynamic_cast<TComboBox*>(form.FindControl("ComboBox_OuterLoops"));
    inner.SetItemIndex(2);
    TCourseDialogRig::Settle();
    outer.SetItemIndex(0);
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Preview->Text(), "S-1-4-1-4-1-2-3-F");
  });
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseInnerLoops, 2);
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseOuterLoops, 0);

  TForm_UpDown upDown;
  Act(upDown, CourseBeatRun, [&] {
    dynamic_cast<TComboBox*>(upDown.FindControl("ComboBox_UpDownLoops"))->SetItemIndex(1);
    TCourseDialogRig::Settle();
    dynamic_cast<TCheckBox*>(upDown.FindControl("CheckBox_UpDownWindward"))->SetIsChecked(true);
    TCourseDialogRig::Settle();
    EXPECT_EQ(upDown.Edit_Preview->Text(), "S-1-4-1-4-1-F");
  });
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseInnerLoops, 2);
  EXPECT_TRUE(Rig.Data.InterfaceCourse.CourseFinishWindward);
}

// ---- Refused placements ------------------------------------------------------------------------

TEST_F(CFormCourseLayouts, ARefusedPlacementRestoresTheSettingsAndTheMarks) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownAngle"), "90", *form.Edit_CourseName);
    const TMinutes placed = Rig.Mark(8);
    Rig.Steps.Trace.Clear();
    // Mark "1" 4.5 km east of the centre lies on the land east of 10°06'E.
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "9000", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(), "Mark ashore or invalid");
    EXPECT_EQ(EditOf(form, "Edit_UpDownLength").Text(), "1000");
    EXPECT_EQ(Rig.Mark(8), placed);
    EXPECT_FALSE(Traced("SaveSettingsCourse"));
    // A later placement that is taken clears the refusal: it no longer holds.
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "1000", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(), "");
    EXPECT_TRUE(Traced("SaveSettingsCourse"));

    // With the course moved onto the land every placement is refused: the bias goes back too.
    for (int32_t mark : {8, 11}) Rig.Data.InterfaceMap.MapListBuoys[mark].Position.Lon = 608;
    auto& bias = *dynamic_cast<TComboBox*>(form.FindControl("ComboBox_BiasStart"));
    bias.SetItemIndex(0);
    TCourseDialogRig::Settle();
    EXPECT_EQ(Rig.Data.InterfaceCourse.CourseIndexBias, 10);
    EXPECT_EQ(bias.ItemIndex(), 10);
    // An angle held to its range and then refused by the chart is named with the refusal, and
    // not as used: the angle kept is the one before.
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownAngle"), "400", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(),
              "Course angle 400 is outside 0 .. 359 deg; Mark ashore or invalid");
    EXPECT_EQ(EditOf(form, "Edit_UpDownAngle").Text(), "90");
  });
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseLength, 1000.0f);
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseAngle, 90.0f);
}

// Close leaves the edit being typed in first: a refusal of what it held keeps the dialog open
// with the refusal to read (it closed, the refusal seen only when the dialog opened again); the
// next Close closes. A value taken closes at once.
TEST_F(CFormCourseLayouts, ARefusalOnLeavingForCloseKeepsTheDialogOpen) {
  const struct {
    const char* Edit;
    const char* Typed;
    const char* Message;  // "" when taken
  } kCases[] = {
      {"Edit_UpDownLength", "9000", "Mark ashore or invalid"},
      {"Edit_UpDownLength", "0", "Error: Course distance [m] must be above 0"},
      {"Edit_UpDownLength", "", "Error: Course distance [m] is not a number"},
      {"Edit_StartLine", "", "Error: Starting line [m] is not a number"},
      {"Edit_UpDownLength", "1200", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.Edit) + " " + c.Typed);
    TForm_UpDown form;
    Act(form, CourseBeatRun, [&] {
      TCourseDialogRig::Type(EditOf(form, "Edit_UpDownAngle"), "90", *form.Edit_CourseName);
      TEdit& edit = EditOf(form, c.Edit);
      edit.SetFocus();
      edit.SetText("");
      edit.TypeText(c.Typed);
      form.CloseBox();
      TCourseDialogRig::Settle();
      EXPECT_EQ(form.Edit_Message->Text(), c.Message);
      EXPECT_EQ(form.Visible(), *c.Message != '\0');
      if (form.Visible()) form.CloseBox();
      EXPECT_FALSE(form.Visible());
    });
  }
}

// ---- Marks and lines of the base ---------------------------------------------------------------

TEST_F(CFormCourseLayouts, TheMovableMarkComboOffersTheLayoutsMarks) {
  const struct {
    std::function<std::unique_ptr<TForm_CourseSettings>()> Make;
    int32_t CourseType;
    TTexts Marks;
  } layouts[] = {
      {MakeLayout<TForm_SpecialBeat>, CourseSpecialBeat, {"M0", "M2", "M8"}},
      {MakeLayout<TForm_SpecialRun>, CourseSpecialRun, {"M0", "M2", "M8"}},
      {MakeLayout<TForm_SimpleBeatRun>, CourseSimpleBeatRun, {"M0", "M8", "M11"}},
      {MakeLayout<TForm_UpDown>, CourseBeatRun, {"M0", "M8", "M11"}},
      {MakeLayout<TForm_Triangle>, CourseTriangle, {"M0", "M8", "M9", "M11"}},
      {MakeLayout<TForm_Trapezoid>, CourseTrapezoid, {"M0", "M7", "M8", "M9", "M10", "M11"}}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(CourseLayoutNames[layout.CourseType]);
    const auto form = layout.Make();
    Act(*form, layout.CourseType, [&] {
      EXPECT_EQ(form->ComboBox_MovableMarks->Items(), layout.Marks);
      const auto count = static_cast<int32_t>(layout.Marks.size());
      EXPECT_EQ(form->GetMovableMarkIndex(count - 1), std::stoi(layout.Marks.back().substr(1)));
      EXPECT_EQ(form->GetMovableMarkIndex(count), TForm_CoursesMaster::kMarkCount);
    });
  }
  TForm_Triangle form;
  Act(form, CourseTriangle, [&] {
    form.ComboBox_MovableMarks->SetItemIndex(1);  // mark "1"
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Position.Edits.LatDeg->Text(), "50");
    EXPECT_EQ(form.Position.Edits.LatMin->Text(), "5");
    EXPECT_EQ(form.Position.Edits.LatDMin->Text(), "300");
  });
}

// Typing digits is no edit of a number layout, nor is a position the chart refuses; a mark the
// chart moves is another course, and Close resets the routing made for the old one (it kept it:
// the results of a leg of 2000 m stood beside the moved mark's leg of 115 m).
TEST_F(CFormCourseLayouts, ATypedMarkPositionTakenResetsTheRoutingOnClose) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    form.ComboBox_MovableMarks->SetItemIndex(1);  // mark "1"
    // A position on land is refused and the mark stays.
    TCourseDialogRig::Type(*form.Position.Edits.LonMin, "8", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(), "Mark ashore");
    EXPECT_NEAR(Rig.Mark(8).Lon, kCentre.Lon, 1e-3);
    EXPECT_EQ(form.Position.Edits.LonMin->Text(), "3");
    EXPECT_FALSE(form.IsEdited);
    TCourseDialogRig::Type(*form.Position.Edits.LatDMin, "500", *form.Edit_CourseName);
    EXPECT_EQ(form.Edit_Message->Text(), "");
    EXPECT_NEAR(Rig.Mark(8).Lat, kCentre.Lat + 0.5f, 1e-3);
    EXPECT_TRUE(Traced("SaveSettingsCourse"));
    EXPECT_TRUE(form.IsEdited);
    form.Button_Close->Click();
  });
  EXPECT_TRUE(Traced("ResetRouting"));
  EXPECT_TRUE(Traced("SaveSettingsCourse"));
}

// A position left as shown, or typed again as shown, is no change: the mark keeps its place,
// finer than the edits show, and the course its file and its routing (the shown thousandths
// were taken, the course moved by less than a metre, was saved and its routing reset).
TEST_F(CFormCourseLayouts, AMarkPositionTypedAgainAsShownKeepsTheCourse) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    Rig.Data.InterfaceMap.MapListBuoys[8].Position.Lat += 0.0004f;
    form.ComboBox_MovableMarks->SetItemIndex(1);  // mark "1"
    const TMinutes stored = Rig.Mark(8);
    const std::string shown = form.Position.Edits.LatDMin->Text();
    TCourseDialogRig::Type(*form.Position.Edits.LatDMin, shown, *form.Edit_CourseName);
    EXPECT_EQ(Rig.Mark(8).Lat, stored.Lat);
    EXPECT_EQ(Rig.Mark(8).Lon, stored.Lon);
    EXPECT_FALSE(Traced("SaveSettingsCourse"));
    EXPECT_FALSE(form.IsEdited);
    form.Button_Close->Click();
  });
  EXPECT_FALSE(Traced("ResetRouting"));
}

TEST_F(CFormCourseLayouts, HidingALineSetsItsMarksOnlyWhenTheChartHasThem) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    form.CheckBox_HideStartingLine->SetIsChecked(true);
    TCourseDialogRig::Settle();
    EXPECT_TRUE(Rig.Data.InterfaceCourse.CourseHideStartLine);
    for (int32_t mark : {1, 2, 3}) EXPECT_TRUE(Rig.Data.InterfaceMap.MapListBuoys[mark].Hide);
    EXPECT_EQ(form.Edit_Preview->Text(), "1-4-F");
    EXPECT_TRUE(form.IsEdited);
  });
  Rig.Data.InterfaceMap.MapListBuoys.resize(3);
  for (TTextItem& mark : Rig.Data.InterfaceMap.MapListBuoys) mark.Hide = false;
  TForm_Triangle small;
  Act(small, CourseTriangle, [&] {
    small.CheckBox_HideStartingLine->SetIsChecked(true);
    TCourseDialogRig::Settle();
    EXPECT_TRUE(Rig.Data.InterfaceCourse.CourseHideStartLine);
    for (const TTextItem& mark : Rig.Data.InterfaceMap.MapListBuoys) EXPECT_FALSE(mark.Hide);
  });
}

TEST_F(CFormCourseLayouts, EachLayoutShowsItsLineControls) {
  TForm_SpecialBeat special;
  TForm_SimpleBeatRun simple;
  TForm_Trapezoid trapezoid;
  Act(special, CourseSpecialBeat, [&] {
    EXPECT_TRUE(special.Layout_StartLine->Visible());
    EXPECT_FALSE(special.CheckBox_HideStartingLine->Visible());
    EXPECT_FALSE(special.Layout_FinishLine->Visible());
  });
  Act(simple, CourseSimpleBeatRun, [&] {
    EXPECT_FALSE(simple.Layout_StartLine->Visible());
    EXPECT_FALSE(simple.Layout_FinishLine->Visible());
  });
  Act(trapezoid, CourseTrapezoid, [&] {
    EXPECT_TRUE(trapezoid.CheckBox_HideStartingLine->Visible());
    EXPECT_TRUE(trapezoid.Layout_FinishLine->Visible());
  });
}

// ---- Opening and closing -----------------------------------------------------------------------

TEST_F(CFormCourseLayouts, OpeningAnotherLayoutThanTheCurrentOneResetsTheRoutingOnClose) {
  TForm_Triangle form;
  Act(form, CourseBeatRun, [&] {
    EXPECT_EQ(Rig.Data.InterfaceCourse.CourseType, CourseTriangle);
    EXPECT_TRUE(form.IsEdited);
    form.Button_Close->Click();
  });
  EXPECT_TRUE(Traced("ResetRouting"));
}

// Closed by the window's close box without a change: the course settings are saved as Close saves
// them (nothing was saved) and the routing stays.
TEST_F(CFormCourseLayouts, TheCloseBoxWithoutAChangeSavesTheSettingsAndKeepsTheRouting) {
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] { form.Close(); });
  const TTexts trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "SaveSettingsCourse"), 1);
  EXPECT_FALSE(Traced("ResetRouting"));
}

TEST_F(CFormCourseLayouts, ClosingWithTheStartBoxFilterFiltersTheTracksAgain) {
  Rig.Data.InterfaceTracks.FilterValid = true;
  Rig.Data.InterfaceTracks.FilterShowTracks = true;
  Rig.Data.InterfaceTracks.FilterStartBox = true;
  TForm_SpecialBeat form;
  Act(form, CourseSpecialBeat, [&] { form.Button_Close->Click(); });
  EXPECT_FALSE(Rig.Data.InterfaceTracks.FilterValid);
  EXPECT_TRUE(TCourseDialogRig::PumpUntil([&] { return Traced("SetBoatTracksAtTime"); }));
}

// ---- Stored courses ----------------------------------------------------------------------------

TEST_F(CFormCourseLayouts, ASavedCourseLoadsBackWithItsMarks) {
  std::filesystem::create_directories(Rig.Documents.Root() + "Courses");
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "700", *form.Edit_StartLine);
    form.Edit_CourseName->SetFocus();
    TCourseDialogRig::Settle();
    form.Edit_CourseName->TypeText("race a");
    EXPECT_EQ(form.Edit_CourseName->Text(), "RACE A");
    form.Button_SaveLocal->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Message->Text(), "");
    EXPECT_EQ(form.ListBox_ListLocal->Items(), (TTexts{"RACE A_XXX"}));
    const TMinutes saved = Rig.Mark(8);
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "1200", *form.Edit_StartLine);
    form.ListBox_ListLocal->ClickItem(0);
    TCourseDialogRig::Settle();
    form.Button_LoadLocal->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(Rig.Data.InterfaceCourse.CourseLength, 700.0f);
    EXPECT_EQ(EditOf(form, "Edit_UpDownLength").Text(), "700");
    EXPECT_LT(MetresApart(Rig.Mark(8), saved), kCourseMarkM);
    form.Button_DeleteLocal->Click();
    TCourseDialogRig::Settle();
    EXPECT_TRUE(form.ListBox_ListLocal->Items().empty());
    EXPECT_EQ(form.Edit_CourseName->Text(), "");
    form.Button_LoadLocal->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Message->Text(), "Error loading course data");
  });
}

// Ways a stored course lies ashore on the chart (its land east of kCoastLon).
struct TAshoreCase {
  const char* Why;
  std::function<void(TListTextItem&, TInterfaceCourse&)> Move;
};

const TAshoreCase kAshoreCases[] = {
    {"marks 1 and 4 ashore at another distance",
     [](TListTextItem& marks, TInterfaceCourse& course) {
       marks[8].Position = {coursetest::kCoastLon + 3.0f, kCentre.Lat};
       marks[11].Position = {coursetest::kCoastLon + 3.5f, kCentre.Lat};
       course.CourseLength = 1300.0f;
     }},
    // Moved east along its parallel the course keeps every length and angle: its marks still show
    // its settings, so nothing lays them out again (and nothing looked at the water).
    {"the whole course moved ashore",
     [](TListTextItem& marks, TInterfaceCourse&) {
       for (TTextItem& mark : marks) mark.Position.Lon += 4.0f;
     }},
};

void PrintTo(const TAshoreCase& c, std::ostream* os) { *os << c.Why; }

class CFormCourseAshore : public CFormCourseLayouts,
                          public testing::WithParamInterface<TAshoreCase> {
 protected:
  /// Lays the default Beat/Run out on the water, saves it moved ashore as ASHORE of user, puts the
  /// on-water course back and gives the course file.
  std::string SaveAshore(const std::string& user) {
    TPackageMaps& chart = *Rig.Packages.PackageMaps;
    Rig.Data.InterfaceCourse.CourseType = CourseBeatRun;
    chart.ResetCourseData(Rig.Data);
    EXPECT_TRUE(chart.GetCourseBySettings(Rig.Data)) << Rig.Data.AMessage;
    TListTextItem& marks = Rig.Data.InterfaceMap.MapListBuoys;
    const TListTextItem onWater = marks;
    const float length = Rig.Data.InterfaceCourse.CourseLength;
    GetParam().Move(marks, Rig.Data.InterfaceCourse);
    const std::string stored = SaveUpDown("ASHORE", user);
    marks = onWater;
    Rig.Data.InterfaceCourse.CourseLength = length;
    return stored;
  }
};

// A stored course with a mark ashore: Load says why the marks could not be laid out (it said
// nothing) and takes nothing of it: the marks, the settings and the legs stay those shown before
// (the marks ashore were taken, and every leg then ran over land). Taking nothing, it is no edit:
// Close keeps the routing (it was reset).
TEST_P(CFormCourseAshore, ALoadedCourseAshoreIsNamed) {
  TListTextItem& marks = Rig.Data.InterfaceMap.MapListBuoys;
  TInterfaceCourse& course = Rig.Data.InterfaceCourse;
  const std::string stored = SaveAshore("XXX");
  TForm_UpDown form;
  TListTextItem shown;
  Act(form, CourseBeatRun, [&] {
    shown = marks;
    const TCourseListLegs legs = course.CourseListLegs;
    ASSERT_FALSE(legs.empty());
    form.ListBox_ListLocal->ClickItem(0);
    TCourseDialogRig::Settle();
    form.Button_LoadLocal->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Message->Text(), "Mark ashore or invalid: the course is not loaded");
    EXPECT_EQ(marks, shown);
    EXPECT_EQ(course.CourseLength, 1000.0f);
    EXPECT_EQ(EditOf(form, "Edit_UpDownLength").Text(), "1000");
    EXPECT_EQ(course.CourseListLegs, legs);
    EXPECT_FALSE(Traced("SaveSettingsCourse"));
    EXPECT_FALSE(form.IsEdited);
    form.Button_Close->Click();
  });
  EXPECT_EQ(marks, shown);
  EXPECT_FALSE(Traced("ResetRouting"));
  EXPECT_EQ(testsupport::ReadAll(Rig.Documents.Root() + "Courses/KIEL_4.crs"), stored);
}

// The same course of another user downloaded from the cloud copy: refused as a Load, it does not
// join the local course file (its section stayed there, listed as a course of the chart), the
// local list and the course name stay, and Close keeps the routing.
TEST_P(CFormCourseAshore, ADownloadedCourseAshoreLeavesTheLocalFile) {
  const std::string root = Rig.Documents.Root();
  SaveAshore("ZZZ");
  std::filesystem::rename(root + "Courses/KIEL_4.crs", root + "Cloud/KIEL_4.crs");
  const std::string local = SaveUpDown("OWN", "XXX");
  TListTextItem& marks = Rig.Data.InterfaceMap.MapListBuoys;
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    const TListTextItem shown = marks;
    ASSERT_EQ(form.ListBox_List->Items(), TTexts{"ASHORE_ZZZ"});
    form.ListBox_List->ClickItem(0);
    form.Button_LoadCloud->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Message->Text(), "Mark ashore or invalid: the course is not loaded");
    EXPECT_EQ(marks, shown);
    EXPECT_EQ(form.ListBox_ListLocal->Items(), TTexts{"OWN_XXX"});
    EXPECT_EQ(form.Edit_CourseName->Text(), "");
    EXPECT_EQ(form.Edit_CourseNameUserID->Text(), "XXX");
    EXPECT_FALSE(form.IsEdited);
    form.Button_Close->Click();
  });
  EXPECT_FALSE(Traced("ResetRouting"));
  EXPECT_EQ(testsupport::ReadAll(root + "Courses/KIEL_4.crs"), local);
}

INSTANTIATE_TEST_SUITE_P(Ashore, CFormCourseAshore, testing::ValuesIn(kAshoreCases));

TEST_F(CFormCourseLayouts, ADownloadedCourseJoinsTheLocalFileAndLoads) {
  // A course of another user in the cloud copy of the chart's course file.
  const std::string root = Rig.Documents.Root();
  Rig.Data.InterfaceCourse.CourseLength = 650;
  SaveUpDown("CLOUD", "ZZZ");
  std::filesystem::rename(root + "Courses/KIEL_4.crs", root + "Cloud/KIEL_4.crs");
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    EXPECT_EQ(form.ListBox_List->Items(), TTexts{"CLOUD_ZZZ"});
    EXPECT_TRUE(form.ListBox_ListLocal->Items().empty());
    form.ListBox_List->ClickItem(0);
    form.Button_LoadCloud->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.ListBox_ListLocal->Items(), TTexts{"CLOUD_ZZZ"});
    EXPECT_EQ(form.Edit_CourseName->Text(), "CLOUD");
    EXPECT_EQ(form.Edit_CourseNameUserID->Text(), "ZZZ");
    EXPECT_EQ(EditOf(form, "Edit_UpDownLength").Text(), "650");
    EXPECT_TRUE(form.IsEdited);
  });
}

// A course file cut off inside its last line, in the chart's course folder or in its cloud copy:
// loading says so with the file and the line, and neither the course nor a course file changes
// (the cloud's course does not reach the local file).
TEST_F(CFormCourseLayouts, ACutCourseFileIsRefusedWithItsLineAndChangesNothing) {
  const std::string root = Rig.Documents.Root();
  // "[CUT_XXX]" and its line feed, then the first 20 characters of the record on line 2.
  const std::string whole = SaveUpDown("CUT", "XXX");
  ASSERT_EQ(whole.substr(0, 10), "[CUT_XXX]\n");
  const std::string cut = whole.substr(0, 10 + 20);
  for (const char* folder : {"Courses/", "Cloud/"})
    testsupport::WriteAll(root + folder + "KIEL_4.crs", cut);
  const std::string message =
      "Error loading course data: KIEL_4.crs line 2: the file is cut off inside this line";
  TForm_UpDown form;
  Act(form, CourseBeatRun, [&] {
    TCourseDialogRig::Type(EditOf(form, "Edit_UpDownLength"), "700", *form.Edit_StartLine);
    const TMinutes mark = Rig.Mark(8);
    for (TListBox* list : {form.ListBox_ListLocal, form.ListBox_List}) {
      SCOPED_TRACE(list->Name());
      EXPECT_EQ(list->Items(), TTexts{"CUT_XXX"});
      list->ClickItem(0);
      TCourseDialogRig::Settle();
      (list == form.ListBox_List ? form.Button_LoadCloud : form.Button_LoadLocal)->Click();
      TCourseDialogRig::Settle();
      EXPECT_EQ(form.Edit_Message->Text(), message);
      EXPECT_EQ(Rig.Data.InterfaceCourse.CourseLength, 700.0f);
      EXPECT_EQ(Rig.Mark(8), mark);
    }
  });
  for (const char* folder : {"Courses/", "Cloud/"})
    EXPECT_EQ(testsupport::ReadAll(root + folder + "KIEL_4.crs"), cut);
}

TEST_F(CFormCourseLayouts, ResetBringsTheDefaultsBackAndLaysThemOut) {
  TForm_Triangle form;
  Act(form, CourseTriangle, [&] {
    TCourseDialogRig::Type(EditOf(form, "Edit_TriangleLength"), "700", *form.Edit_CourseName);
    Rig.Steps.Trace.Clear();
    form.Button_Reset->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(EditOf(form, "Edit_TriangleLength").Text(), "1000");
    EXPECT_EQ(Rig.Data.InterfaceCourse.CourseLength, 1000.0f);
    EXPECT_TRUE(Traced("SaveSettingsCourse"));
  });
  const auto axis = GeodSolveDirect({{kCentre, 45, 500}});
  ExpectMarkAt(8, axis[0]);
}

TEST_F(CFormCourseLayouts, CloudActionsNeedAnEntryAndUploadNeedsAName) {
  TForm_Triangle form;
  Act(form, CourseTriangle, [&] {
    form.Button_LoadCloud->Click();
    TCourseDialogRig::Settle();
    form.Button_DeleteCloud->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(Rig.Data.InterfaceCloudUser.FileMode, TCloudFileMode::Mirror);
    form.Button_UploadCloud->Click();
    TCourseDialogRig::Settle();
    EXPECT_EQ(form.Edit_Message->Text(), "Error saving course data");
    EXPECT_EQ(Rig.Data.InterfaceCloudUser.FileMode, TCloudFileMode::Mirror);
  });
}

TEST_F(CFormCourseLayouts, EveryNumberLayoutRendersToAPicture) {
  const char* out = std::getenv("GYB_DIALOG_PICTURES");
  const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
  const struct {
    const char* File;
    std::function<std::unique_ptr<TForm_CourseSettings>()> Make;
    int32_t CourseType;
  } layouts[] = {{"SpecialBeat", MakeLayout<TForm_SpecialBeat>, CourseSpecialBeat},
                 {"SpecialRun", MakeLayout<TForm_SpecialRun>, CourseSpecialRun},
                 {"SimpleBeatRun", MakeLayout<TForm_SimpleBeatRun>, CourseSimpleBeatRun},
                 {"UpDown", MakeLayout<TForm_UpDown>, CourseBeatRun},
                 {"Triangle", MakeLayout<TForm_Triangle>, CourseTriangle},
                 {"Trapezoid", MakeLayout<TForm_Trapezoid>, CourseTrapezoid}};
  for (const auto& layout : layouts) {
    const auto form = layout.Make();
    const std::string file = folder + "/" + layout.File + ".png";
    Act(*form, layout.CourseType, [&] {
      form->Realign();
      SaveFormPicture(*form, file);
    });
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
}

}  // namespace
