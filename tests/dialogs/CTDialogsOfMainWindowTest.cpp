// The data dialogs opened the way a user opens them: from the main window's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/CFormBoundaries.h"
#include "dialogs/CFormCourseLayouts.h"
#include "dialogs/CFormCoursesAreas.h"
#include "dialogs/CFormCurrentGRIB.h"
#include "dialogs/CFormDateTime.h"
#include "dialogs/CFormGRIBWind.h"
#include "dialogs/CFormMaps.h"
#include "dialogs/CFormOpenWaters.h"
#include "dialogs/CFormSimulatorWind.h"
#include "dialogs/CFormTideTables.h"
#include "dialogs/CFormTrueWind.h"
#include "dialogs/CFormWindPattern.h"
#include "dialogs/CFormEditPolars.h"
#include "dialogs/CFormEditPolarsHiR.h"
#include "dialogs/CFormMasterPolars.h"
#include "dialogs/CFormWaypoints.h"
#include "dialogs/CFormWindPatternTime.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/Threads.h"
#include "shell/CFormGybeline.h"
#include "tests/sample/CTSampleData.h"
#include "tests/shell/CTMainWindowRig.h"
#include "tests/support/TestLoad.h"

namespace {

// Opens dialogs through the main window's own buttons and menu items and checks what each one
// showed. A test builds its forms on the stack with the window as owner and registers them by
// kind. It then queues a TModalScript step, which must happen before the control is triggered
// because the step runs on the form while it is showing. The step copies a caption, tack or
// position into a local for the later comparison. Controls of a form can still be read after its
// showing, since the form lives until the test ends.
class CTDialogsOfMainWindow : public testing::Test, protected shelltest::TMainWindowRig {
 protected:
  /// The caption of the dialog that the button's release shows; empty when none shows.
  std::string ShownBy(const std::string& button) {
    // Stays empty when no form runs the step, so a button that opens nothing fails the caller's
    // comparison.
    std::string caption;
    TModalScript::Add([&caption](TForm& form) { caption = form.Caption(); });
    // The release alone is sent, without a press before it, at a point just inside the control.
    Window.Control<TControl>(button)->MouseUp(TMouseButton::mbLeft, {}, 1, 1);
    // A step that never ran still holds a reference to the local caption; left queued, it could
    // write to it after this method returned.
    TModalScript::Clear();
    return caption;
  }

  /// The caption of the dialog that the menu item's click shows; empty when none shows.
  std::string ShownByMenu(const std::string& item) {
    std::string caption;
    TModalScript::Add([&caption](TForm& form) { caption = form.Caption(); });
    // A menu item is triggered by Click, not by a mouse release; the rest works as in ShownBy.
    Window.Control<TMenuItem>(item)->Click();
    TModalScript::Clear();
    return caption;
  }
};

TEST_F(CTDialogsOfMainWindow, TheSourceButtonsOpenTheirEditors) {
  TForm_EditPolars polars(&Window);
  TForm_CourseAreas courseAreas(&Window);
  TForm_Boundaries boundaries(&Window);
  Register<TDialogKind::EditPolars>(polars);
  Register<TDialogKind::CourseAreas>(courseAreas);
  Register<TDialogKind::Boundaries>(boundaries);
  EXPECT_EQ(ShownBy("SpeedButton_Polars"), "ORC polars editor");
  // The sample's polars, by name.
  std::vector<std::string> names(std::begin(sample::kPolarNames), std::end(sample::kPolarNames));
  // The list is expected in sorted order, whatever order the sample array has.
  std::ranges::sort(names);
  EXPECT_EQ(polars.ListBox_List->Items(), names);
  EXPECT_EQ(ShownBy("SpeedButton_CourseAreas"), "Course areas");
  EXPECT_EQ(courseAreas.TabControl_AData->TabCount(), 1);  // an empty set shows one new area
  EXPECT_EQ(ShownBy("SpeedButton_Boundaries"), "Boundaries editor");
  EXPECT_EQ(boundaries.TabControl_AData->TabCount(), 1);
}

TEST_F(CTDialogsOfMainWindow, TheWindMenuOpensThePatternEditor) {
  TForm_WindPatternTime patterns(&Window);
  Register<TDialogKind::WindPatternTime>(patterns);
  EXPECT_EQ(ShownByMenu("MenuItem_WindPatternsTime"), "Wind patterns editor");
  EXPECT_EQ(patterns.ListWindPatternTime.Count(), 1);
}

TEST_F(CTDialogsOfMainWindow, TheHiRButtonsOpenTheEditorOnTheirTack) {
  TForm_EditPolarsHiR editor(&Window);
  Register<TDialogKind::EditPolarsHiR>(editor);
  // Both buttons open the same form, so only TackSide tells them apart: 1 for HiRS, -1 for HiRP.
  for (const auto& [button, tack] : {std::pair{"SpeedButton_HiRS", 1}, {"SpeedButton_HiRP", -1}}) {
    SCOPED_TRACE(button);
    // Zero is neither tack, so a button that shows nothing fails for both cases.
    int32_t shownTack = 0;
    TModalScript::Add([&](TForm&) { shownTack = editor.TackSide; });
    Window.Control<TControl>(button)->MouseUp(TMouseButton::mbLeft, {}, 1, 1);
    TModalScript::Clear();
    EXPECT_EQ(shownTack, tack);
  }
}

TEST_F(CTDialogsOfMainWindow, TheMasterPolarsOpenCentredOverTheWindow) {
  TForm_MasterPolars master(&Window);
  Register<TDialogKind::MasterPolars>(master);
  // Sizes chosen for a plain result: (1600 - 400) / 2 gives a left edge of 600. The top adds the
  // bar height to the 900 before halving, in whole numbers.
  Window.SetClientWidth(1600);
  Window.SetClientHeight(900);
  master.SetClientWidth(400);
  master.SetClientHeight(300);
  std::pair<int, int> shownAt;
  // The position is taken while the form is showing, as the placing belongs to the opening.
  // Without a showing the pair stays {0, 0} and fails on its left edge.
  TModalScript::Add([&](TForm& form) { shownAt = {form.Left(), form.Top()}; });
  Window.Control<TControl>("SpeedButton_MasterPolars")->MouseUp(TMouseButton::mbLeft, {}, 1, 1);
  TModalScript::Clear();
  // Centred on the whole window, its menu bar above the client area included.
  EXPECT_EQ(shownAt, (std::pair{600, (900 + static_cast<int>(TForm::BarHeight) - 300) / 2}));
}

TEST_F(CTDialogsOfMainWindow, TheCourseButtonOpensTheLayoutOfTheCourseType) {
  TForm_Waypoints waypoints(&Window);
  TForm_Triangle triangle(&Window);
  Register<TDialogKind::Waypoints>(waypoints);
  Register<TDialogKind::Triangle>(triangle);
  // A reference, so that the assignments below change the course the window itself holds; the same
  // button then has to open another form.
  TInterfaceCourse& course = Window.DataFactory->InterfaceCourse;
  course.CourseType = CourseTriangle;
  EXPECT_EQ(ShownBy("SpeedButton_Courses"), "Courses - Triangle");
  // Background threads have to end before the course type changes for the second showing.
  EXPECT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)));
  course.CourseType = CourseWaypoints;
  EXPECT_EQ(ShownBy("SpeedButton_Courses"), "Courses - Waypoints");
  // Waits again so that no thread outlives the two forms, which are destroyed when the test
  // returns.
  EXPECT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)));
}

TEST_F(CTDialogsOfMainWindow, TheWindSourceButtonsAndTheChartMenusOpenTheirDialogs) {
  TForm_TrueWind trueWind(&Window);
  TForm_GRIBWind gribWind(&Window);
  TForm_SimulatorWind simulatorWind(&Window);
  TForm_WindPattern windPattern(&Window);
  TForm_TideTables tideTables(&Window);
  TForm_Maps maps(&Window);
  TForm_OpenWaters openWaters(&Window);
  TForm_DateTime dateTime(&Window);
  Register<TDialogKind::TrueWind>(trueWind);
  Register<TDialogKind::GRIBWind>(gribWind);
  Register<TDialogKind::SimulatorWind>(simulatorWind);
  Register<TDialogKind::WindPattern>(windPattern);
  Register<TDialogKind::TideTables>(tideTables);
  Register<TDialogKind::Maps>(maps);
  Register<TDialogKind::OpenWaters>(openWaters);
  Register<TDialogKind::DateTime>(dateTime);
  EXPECT_EQ(ShownBy("SpeedButton_TrueWind"), "Static wind boat 1");
  EXPECT_EQ(ShownBy("SpeedButton_GRIBWind"), "GRIB wind boat 1");
  EXPECT_EQ(gribWind.ListBox_List->Count(), 1);
  EXPECT_EQ(ShownBy("SpeedButton_SimulatorWind"), "Coachboat wind field boat 1");
  // The two blanks before "boat" belong to the expected caption; the comparison is exact.
  EXPECT_EQ(ShownBy("SpeedButton_PatternWind"), "Pattern wind field  boat 1");
  EXPECT_EQ(ShownBy("SpeedButton_TideTables"), "Tide tables");
  EXPECT_EQ(tideTables.ListBox_List->Count(), 3);
  EXPECT_EQ(ShownByMenu("MenuItem_Maps"), "Maps");
  EXPECT_EQ(maps.Edit_Load->Text(), "Havnholm.map");
  EXPECT_EQ(ShownByMenu("MenuItem_OpenWaters"), "Open waters");
  EXPECT_EQ(ShownByMenu("MenuItem_StartTime"), "Start date and time");
}

TEST_F(CTDialogsOfMainWindow, TheGRIBCurrentButtonOpensItsDialog) {
  TForm_CurrentGRIB gribCurrent(&Window);
  Register<TDialogKind::CurrentGRIB>(gribCurrent);
  EXPECT_EQ(ShownBy("SpeedButton_GRIBCurrent"), "GRIB currents boat 1");
  // The time shift shown when nothing has been chosen.
  EXPECT_EQ(gribCurrent.ComboBox_TimeShift->Text(), "0 min");
}

}  // namespace
