/*
 * Drives the coach boat wind field dialog through its buttons and checks what lands in the shared
 * routing, field and time data. The fixture fills the rig's data and connects the form; each test
 * then adjusts that data, opens the dialog and presses Apply or Clear. A press starts a job, so
 * results are checked only once the trace shows its RunAndDrawGraphAllJumbos step. In IndexWind, 3
 * stands for the wind field and 1 for the static wind.
 */
#include "dialogs/CFormSimulatorWind.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/dialogs/CTDialogSample.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// One second as a fraction of a day, the unit of TDateTime. It is the tolerance for times the
// dialog calculates; times it must leave alone are compared with EXPECT_DOUBLE_EQ.
constexpr double kSimulatorSecond = 1.0 / 86400;

class CFormSimulatorWind : public testing::Test {
 protected:
  void SetUp() override {
    // The field is laid around the sample's course.
    LoadSampleChart(Rig);
    // Zero-based, so the caption says "boat 2". Field() and the IndexWind[1] checks rely on this
    // same index.
    Rig.Data.IndexBoat = 1;
    TInterfaceCoachBoat& coach = Rig.Data.InterfaceCoachBoat;
    // Half a minute past 10:00, so the first whole minute of the data is 10:01 and not 10:00.
    coach.ListCoachBoat.TimeFirst = EncodeDateTime(2024, 6, 15, 10, 0, 30, 0);
    coach.ListCoachBoat.TimeLast = EncodeDateTime(2024, 6, 15, 11, 30, 0, 0);
    coach.DisplayWindAvgIndex = 2;
    TInterfaceTime& time = Rig.Data.InterfaceTime;
    time.TimeZone = 1;
    // Local time is two hours ahead of GMT. An adjusted time must keep that distance: 10:01 local
    // goes with 08:01 GMT.
    time.DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
    time.DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
    Rig.Connect(Form);
  }
  // Opens the dialog, clicks the button and pumps messages until the job's drawing step is traced.
  // The ASSERT leaves only the lambda, so after a timeout the calling test goes on with the
  // AppliedCell of an earlier press, or an empty one.
  void PressAndWait(TButton* button) {
    TDialogRig::ShowAndDo(Form, [&] {
      // Without this, a second press in the same test would find the first job's entry and stop
      // waiting at once.
      Rig.Steps.Trace.Clear();
      button->Click();
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
      // Read while the dialog is still shown, so that tests can check it after the dialog has
      // closed.
      AppliedCell = Form.TMSFMXGrid_PreView->Cells(1, 4);
    });
  }
  TSimulatorField& Field() { return Rig.Data.InterfaceCoachBoat.ListWindField.Items(1); }

  // Declared before Form, so the form is destroyed first, while the rig it is connected to still
  // exists.
  TDialogRig Rig;
  TForm_SimulatorWind Form;
  std::string AppliedCell;
};

TEST_F(CFormSimulatorWind, OpeningShowsTheFieldsChoicesAndTheData) {
  Rig.Data.InterfaceCoachBoat.IsLoadedWind = true;
  Field().CenterArea = 2;
  Field().DimensionArea = 10;
  Field().AdjustTime = false;
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ComboBox_Center->Text(), "Coachboats");
    EXPECT_EQ(Form.ComboBox_Dimension->Text(), "10000x10000m");
    EXPECT_FALSE(Form.CheckBox_SetTime->IsChecked());
    // Column 1 from top to bottom: date, first time, last time, averaging and state. The times
    // drop their seconds: 10:00:30 reads "10:00".
    const TTexts rows = {Form.TMSFMXGrid_PreView->Cells(1, 0), Form.TMSFMXGrid_PreView->Cells(1, 1),
                         Form.TMSFMXGrid_PreView->Cells(1, 2), Form.TMSFMXGrid_PreView->Cells(1, 3),
                         Form.TMSFMXGrid_PreView->Cells(1, 4)};
    EXPECT_EQ(rows, (TTexts{"15.06.2024", "10:00", "11:30", "+/-10 sec", "Not applied"}));
    RegisterGridPainter();
    Form.Realign();
    const char* out = std::getenv("GYB_DIALOG_PICTURES");
    const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
    SaveFormPicture(Form, folder + "/SimulatorWind.png");
  });
  EXPECT_EQ(Form.Caption(), "Coachboat wind field boat 2");
}

TEST_F(CFormSimulatorWind, WithoutCoachBoatWindTheBoatFallsBackToTheStaticWind) {
  // Starts from an applied field, so that both the index (3 to 1) and the active flag have to
  // change for the test to pass.
  Rig.Data.InterfaceRouting.IndexWind[1] = 3;
  Field().IsActive = true;
  PressAndWait(Form.Button_Apply);
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexWind[1], 1);
  EXPECT_FALSE(Field().IsActive);
  EXPECT_EQ(AppliedCell, "Not applied");
  // The shown 14:00 lies outside the measurements, yet without loaded wind the time is not
  // adjusted and no tides are read.
  EXPECT_FALSE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
}

// The shown time moves to the first whole minute of the measurements only when it lies outside
// them; their last moment counts as inside.
TEST_F(CFormSimulatorWind, TheTimeIsAdjustedOnlyFromOutsideTheData) {
  Rig.Data.InterfaceCoachBoat.IsLoadedWind = true;
  const TDateTime last = Rig.Data.InterfaceCoachBoat.ListCoachBoat.TimeLast;
  Rig.Data.InterfaceTime.DateTimeLOC = last;
  PressAndWait(Form.Button_Apply);
  EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeLOC, last);
  EXPECT_FALSE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexWind[1], 3);

  // 14:00 is past the last measurement at 11:30, so the time moves to 10:00:30 rounded up, which
  // is 10:01.
  Rig.Data.InterfaceTime.DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
  PressAndWait(Form.Button_Apply);
  EXPECT_NEAR(Rig.Data.InterfaceTime.DateTimeLOC, EncodeDateTime(2024, 6, 15, 10, 1, 0, 0),
              kSimulatorSecond);
  EXPECT_NEAR(Rig.Data.InterfaceTime.DateTimeGMT, EncodeDateTime(2024, 6, 15, 8, 1, 0, 0),
              kSimulatorSecond);
  EXPECT_TRUE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
  EXPECT_TRUE(Rig.Steps.Trace.Has("GetCoachBoatsAtTime"));
}

// Measurements that end the valid years, or none dated within them (no first time: the shown
// time became 30.12.1899 00:01), give no minute the shown time can take: it stays, the main
// window's routing message line says why (the dialog has none), and the field is applied at the
// shown time. The years' last minute is taken.
TEST_F(CFormSimulatorWind, AMinuteOutsideTheValidYearsIsRefusedAndTheTimeKept) {
  const std::string outside = " is outside the years 1991 to 2099";
  // Rounding up to the whole minute decides each case: 23:59:30 becomes 00:00 on 01.01.2100 and is
  // refused, while 23:58:30 becomes 23:59 and is still taken.
  const struct {
    const char* Why;
    TDateTime First;
    TDateTime Last;
    std::string Said;  // empty: taken
  } cases[] = {
      {"first at 31.12.2099 23:59:30", EncodeDateTime(2099, 12, 31, 23, 59, 30, 0),
       EncodeDateTime(2099, 12, 31, 23, 59, 50, 0), "Error: 01.01.2100 local" + outside},
      {"first at 31.12.2099 23:58:30", EncodeDateTime(2099, 12, 31, 23, 58, 30, 0),
       EncodeDateTime(2099, 12, 31, 23, 59, 50, 0), ""},
      {"no first time", 0.0, 0.0, "Error: 30.12.1899 local" + outside},
  };
  Rig.Data.InterfaceCoachBoat.IsLoadedWind = true;
  TListCoachBoat& boats = Rig.Data.InterfaceCoachBoat.ListCoachBoat;
  TInterfaceTime& time = Rig.Data.InterfaceTime;
  auto& message = Rig.Controls.Control<TEdit>(UIControlsIndex::Edit_Routing);
  const TDateTime shownLOC = time.DateTimeLOC;
  const TDateTime shownGMT = time.DateTimeGMT;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    boats.TimeFirst = c.First;
    boats.TimeLast = c.Last;
    // The case that is taken moves the shown time to 2099, so each case starts again from the
    // saved times.
    time.DateTimeLOC = shownLOC;
    time.DateTimeGMT = shownGMT;
    // Emptied so that a refusal from the case before cannot pass for this one's message.
    message.SetText("");
    PressAndWait(Form.Button_Apply);
    EXPECT_EQ(message.Text(), c.Said);
    // Holds for refused cases too: the field is applied even when the time stays.
    EXPECT_EQ(Rig.Data.InterfaceRouting.IndexWind[1], 3);
    if (c.Said.empty()) {
      EXPECT_NEAR(time.DateTimeLOC, EncodeDateTime(2099, 12, 31, 23, 59, 0, 0), kSimulatorSecond);
      continue;
    }
    EXPECT_DOUBLE_EQ(time.DateTimeLOC, shownLOC);
    EXPECT_DOUBLE_EQ(time.DateTimeGMT, shownGMT);
    EXPECT_FALSE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
  }
}

TEST_F(CFormSimulatorWind, ApplyTakesTheChosenAreaAndClearGivesTheStaticWindBack) {
  Rig.Data.InterfaceCoachBoat.IsLoadedWind = true;
  // PressAndWait does not fit here, as the choices must be made in the same showing as the click.
  // The trace needs no clearing, since no job has run yet in this test.
  TDialogRig::ShowAndDo(Form, [&] {
    Form.ComboBox_Center->ChooseItem(1);
    Form.ComboBox_Dimension->ChooseItem(4);
    Form.CheckBox_SetTime->SetIsChecked(false);
    Form.Button_Apply->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 4), "Applied");
  });
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexWind[1], 3);
  // The fields store the item indexes chosen above, 1 and 4.
  EXPECT_EQ(Field().CenterArea, 1);
  EXPECT_EQ(Field().DimensionArea, 4);
  EXPECT_FALSE(Field().AdjustTime);
  PressAndWait(Form.Button_Clear);
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexWind[1], 1);
  EXPECT_FALSE(Field().IsActive);
  EXPECT_EQ(AppliedCell, "Not applied");
}

}  // namespace
