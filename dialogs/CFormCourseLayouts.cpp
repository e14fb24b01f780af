/*
 * Describes six course dialogs as data: each layout record joins a table of settings, a list of
 * offered marks, a preview edit and two flags for fixed fields. Small constexpr helpers fill the
 * table rows, which pair a control and caption with a course field and a way of reading it. The
 * constructors at the end hand their record to TForm_CourseSettings, which builds the controls and
 * later moves values to and from the course in table order. That form keeps the record by
 * reference, so records and tables must outlive the forms.
 */
#include "dialogs/CFormCourseLayouts.h"

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"

namespace {

using R = TCourseSettingRead;
using C = TInterfaceCourse;

/// Course angles and outer angles, degrees.
constexpr int32_t kMaxCourseAngle = 359;
// The limits of the outer angles differ by layout: 85 typed as outer angle 1-2 is held to 80 in
// the triangle but stands in the trapezoid.
constexpr int32_t kTriangleMinOuter = 10;
constexpr int32_t kTriangleMaxOuter = 80;
constexpr int32_t kTrapezoidMinOuter = 20;
constexpr int32_t kTrapezoidMaxOuter = 90;

// The stored bias is the place in this list, not the degrees: "-10" is 0, "0" is 10 and "+3" is
// 13. The fixed bias of CFormCourseSettings.cpp is that 10, so an entry added before "0" would
// shift its meaning.
constexpr std::string_view kBiasItems[] = {"-10", "-9", "-8", "-7", "-6", "-5", "-4",
                                           "-3",  "-2", "-1", "0",  "+1", "+2", "+3",
                                           "+4",  "+5", "+6", "+7", "+8", "+9", "+10"};
// Read as index + 1, so the stored value is the number shown: "1" has index 0 and is stored as 1.
constexpr std::string_view kUpDownLoops[] = {"1", "2", "3", "4", "5"};
// Also read as index + 1: "T-S" is stored as 1 and "S-T-S" as 4, which makes the order of the
// entries part of the stored value.
constexpr std::string_view kTriangleLoops[] = {"T-S", "T-S-T", "S-T", "S-T-S"};
// Read as the plain index, which here equals the number shown.
constexpr std::string_view kTrapezoidLoops[] = {"0", "1", "2", "3"};

constexpr TCourseSetting Length(const char* control, const char* caption, float C::*field) {
  return {control, caption, R::AtLeastZero, field};
}
constexpr TCourseSetting LegLength(const char* control, const char* caption, float C::*field) {
  return {control, caption, R::LegLength, field};
}
// The null pointers fill the places of Index and Switch, so that the range lands in Min and Max.
constexpr TCourseSetting Bearing(const char* control, const char* caption, float C::*field) {
  return {control, caption, R::Bearing, field, nullptr, nullptr, 0, kMaxCourseAngle};
}
constexpr TCourseSetting Angle(const char* control, const char* caption, float C::*field,
                               int32_t min, int32_t max) {
  return {control, caption, R::Clamped, field, nullptr, nullptr, min, max};
}
// The read kind must be ItemIndex or ItemIndexPlus1: the form chooses by it which member pointer
// to follow, and a choice fills only Index.
constexpr TCourseSetting Choice(const char* control, const char* caption, R read, int32_t C::*field,
                                std::span<const std::string_view> items) {
  return {control, caption, read, nullptr, field, nullptr, 0, 0, items};
}
constexpr TCourseSetting Windward(const char* control) {
  return {control, "Finishing line windward", R::Checked, nullptr,
          nullptr, &C::CourseFinishWindward};
}
constexpr TCourseSetting Bias() {
  return Choice("ComboBox_BiasStart", "Bias starting line [deg]", R::ItemIndex, &C::CourseIndexBias,
                kBiasItems);
}

const TCourseSetting kDistanceAndAngle[] = {
    LegLength("Edit_UpDownLength", CourseDistanceCaption, &C::CourseLength),
    Bearing("Edit_UpDownAngle", "Course angle [deg]", &C::CourseAngle)};

const TCourseSetting kUpDown[] = {
    LegLength("Edit_UpDownLength", CourseDistanceCaption, &C::CourseLength),
    Choice("ComboBox_UpDownLoops", "Count of loops", R::ItemIndexPlus1, &C::CourseInnerLoops,
           kUpDownLoops),
    Windward("CheckBox_UpDownWindward"),
    Bearing("Edit_UpDownAngle", "Course angle [deg]", &C::CourseAngle),
    Length("Edit_UpDownStartDist", "Start mark 4 distance [m]", &C::CourseStartDistance),
    Length("Edit_UpDownFinishDist", "Finish mark 1 distance [m]", &C::CourseFinishDistance),
    Bias()};

const TCourseSetting kTriangle[] = {
    LegLength("Edit_TriangleLength", CourseDistanceCaption, &C::CourseLength),
    Choice("ComboBox_TriangleLoops", "Loops", R::ItemIndexPlus1, &C::CourseInnerLoops,
           kTriangleLoops),
    Windward("CheckBox_TriangleWindward"),
    Bearing("Edit_TriangleAngle", "Course angle [deg]", &C::CourseAngle),
    Angle("Edit_OuterAngle12", "Outer angle 1-2 [deg]", &C::CourseOuterAngle1, kTriangleMinOuter,
          kTriangleMaxOuter),
    Angle("Edit_OuterAngle42", "Outer angle 4-2 [deg]", &C::CourseOuterAngle4, kTriangleMinOuter,
          kTriangleMaxOuter),
    Length("Edit_TriangleStartDist", "Start mark 4 distance [m]", &C::CourseStartDistance),
    Length("Edit_TriangleFinishDist", "Finish mark 1 distance [m]", &C::CourseFinishDistance),
    Bias()};

// Two rows are leg lengths, so 0 is refused for either; the parallel distance is a plain length
// and may be 0.
const TCourseSetting kTrapezoid[] = {
    LegLength("Edit_InnerTrapezoidLength", TrapezoidCourseDistanceCaption, &C::CourseLength),
    LegLength("Edit_InnerTrapezoidOuterLength", TrapezoidOuterDistanceCaption,
              &C::CourseOuterLength),
    Length("Edit_InnerTrapezoidParallel", "Parallel distance [m]", &C::CourseParallel),
    Choice("ComboBox_InnerTrapezoidLoops", "Inner loops", R::ItemIndex, &C::CourseInnerLoops,
           kTrapezoidLoops),
    Choice("ComboBox_OuterLoops", "Outer loops", R::ItemIndex, &C::CourseOuterLoops,
           kTrapezoidLoops),
    Bearing("Edit_Angle", "Course angle [deg]", &C::CourseAngle),
    Angle("Edit_InnerTrapezoidOuterAngle12", "Outer angle 1-2 [deg]", &C::CourseOuterAngle1,
          kTrapezoidMinOuter, kTrapezoidMaxOuter),
    Length("Edit_InnerTrapezoidStartDist", "Start mark 4 distance [m]", &C::CourseStartDistance),
    Length("Edit_InnerTrapezoidFinishDist", "Finish mark 3 distance [m]", &C::CourseFinishDistance),
    Bias()};

// Numbers are indices into the chart's mark list. Marks missing here are taken out of the movable
// mark box when the form opens.
constexpr int32_t kSpecialMarks[] = {0, 2, 8};
constexpr int32_t kUpDownMarks[] = {0, 8, 11};
constexpr int32_t kTriangleMarks[] = {0, 8, 9, 11};
constexpr int32_t kTrapezoidMarks[] = {0, 7, 8, 9, 10, 11};

// With both flags set, reading the form writes one inner loop, no windward finish, distances of 0
// and bias index 10 over whatever the course held from another layout.
const TCourseSettingsLayout kSpecialBeat{CourseSpecialBeat,    kSpecialMarks, kDistanceAndAngle,
                                         "Edit_UpDownPreview", true,          true};
const TCourseSettingsLayout kSpecialRun{CourseSpecialRun,     kSpecialMarks, kDistanceAndAngle,
                                        "Edit_UpDownPreview", true,          true};
// The bias is neither in the table nor fixed, so the course keeps the index it had.
const TCourseSettingsLayout kSimpleBeatRun{CourseSimpleBeatRun,  kUpDownMarks, kDistanceAndAngle,
                                           "Edit_UpDownPreview", true,         false};
// Both flags must stay false where the table has rows for loops, distances and bias: the fixed
// values are written after the table is read and would replace the input.
const TCourseSettingsLayout kBeatRun{CourseBeatRun,        kUpDownMarks, kUpDown,
                                     "Edit_UpDownPreview", false,        false};
const TCourseSettingsLayout kTriangleLayout{CourseTriangle,         kTriangleMarks, kTriangle,
                                            "Edit_TrianglePreview", false,          false};
const TCourseSettingsLayout kTrapezoidLayout{
    CourseTrapezoid, kTrapezoidMarks, kTrapezoid, "Edit_InnerTrapezoidPreview", false, false};

}  // namespace

TForm_SpecialBeat::TForm_SpecialBeat(TFmxObject* owner)
    : TForm_CourseSettings(owner, kSpecialBeat) {}
TForm_SpecialRun::TForm_SpecialRun(TFmxObject* owner) : TForm_CourseSettings(owner, kSpecialRun) {}
TForm_SimpleBeatRun::TForm_SimpleBeatRun(TFmxObject* owner)
    : TForm_CourseSettings(owner, kSimpleBeatRun) {}
TForm_UpDown::TForm_UpDown(TFmxObject* owner) : TForm_CourseSettings(owner, kBeatRun) {}
TForm_Triangle::TForm_Triangle(TFmxObject* owner) : TForm_CourseSettings(owner, kTriangleLayout) {}
TForm_Trapezoid::TForm_Trapezoid(TFmxObject* owner)
    : TForm_CourseSettings(owner, kTrapezoidLayout) {}
