#include "dialogs/CFormDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/shell/CTFailingWrite.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

/// The dialog rig's job steps, with the interpolation of all fields recorded too.
class TDateTimeJobSteps : public TJobStepsSpy {
 public:
  explicit TDateTimeJobSteps(shelltest::TStepTrace& trace) : TJobStepsSpy(trace), trace_(trace) {}
  void IntpAllCubes(TPackageFactory&, TDataFactory&) override { trace_.Add("IntpAllCubes"); }

 private:
  shelltest::TStepTrace& trace_;
};

constexpr double kOneSecond = 1.0 / 86400;

class CFormDateTime : public testing::Test {
 protected:
  void SetUp() override {
    SetJobSteps(&JobSteps);
    TInterfaceTime& time = Rig.Data.InterfaceTime;
    time.TimeZone = 1;
    time.DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
    time.DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
    Rig.Connect(Form);
  }
  void TearDown() override { SetJobSteps(&Rig.JobSpy); }
  TInterfaceTime& Time() { return Rig.Data.InterfaceTime; }

  TDialogRig Rig;
  TDateTimeJobSteps JobSteps{Rig.Steps.Trace};
  TForm_DateTime Form;
};

TEST_F(CFormDateTime, OpeningShowsTheShownTimeAndTheZone) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.DateEdit_DateLocal->Date(), EncodeDate(2024, 6, 15));
    EXPECT_NEAR(Form.TimeEdit_TimeLocal->Time(), 14.0 / 24, kOneSecond);
    EXPECT_NEAR(Form.TimeEdit_TimeGMT->Time(), 12.0 / 24, kOneSecond);
    EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(0, 2), "Current time");
    EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 0), "Central European Time (CET)");
    EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 1), "GMT+01:00 Hours");
    EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 2), "GMT+02:00 Hours (DST)");
  });
  EXPECT_EQ(Form.Caption(), "Start date and time");
}

// Zones 5 (Japan) and 9 (Australia without daylight saving) keep no summer time.
TEST_F(CFormDateTime, ZonesWithoutSummerTimeShowStandardTime) {
  for (uint8_t zone : {5, 9}) {
    Time().TimeZone = zone;
    TDialogRig::ShowAndDo(
        Form, [&] { EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 2), "Standard Time") << int(zone); });
  }
}

TEST_F(CFormDateTime, TheLocalTimeSetsGMTAndTheOtherWayRound) {
  TDialogRig::ShowAndDo(Form, [&] {
    Form.TimeEdit_TimeLocal->SetTime(EncodeTime(9, 30, 0, 0));
    EXPECT_NEAR(Time().DateTimeGMT, EncodeDateTime(2024, 6, 15, 7, 30, 0, 0), kOneSecond);
    EXPECT_NEAR(Form.TimeEdit_TimeGMT->Time(), EncodeTime(7, 30, 0, 0), kOneSecond);
    Form.DateEdit_DateGMT->SetDate(EncodeDate(2024, 12, 24));
    EXPECT_NEAR(Time().DateTimeLOC, EncodeDateTime(2024, 12, 24, 8, 30, 0, 0), kOneSecond);
    EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 2), "Standard Time");
  });
}

// On the days the clocks change (at 01:00 GMT): a GMT shows the local time of that moment and
// the offset then in force, also in the hour the clocks repeat; a local time of the hour they
// skip shows as the hour after it (02:30 was kept, a time that does not exist that day).
TEST_F(CFormDateTime, TheChangeDaysShowTheLocalTimeOfTheMoment) {
  struct TCase {
    bool TypedGMT;
    TDateTime Typed, Local, Gmt;
    const char* Current;
  };
  const TCase cases[] = {
      {true, EncodeDateTime(2024, 3, 31, 1, 0, 0, 0), EncodeDateTime(2024, 3, 31, 3, 0, 0, 0),
       EncodeDateTime(2024, 3, 31, 1, 0, 0, 0), "GMT+02:00 Hours (DST)"},
      {true, EncodeDateTime(2024, 10, 27, 1, 30, 0, 0), EncodeDateTime(2024, 10, 27, 2, 30, 0, 0),
       EncodeDateTime(2024, 10, 27, 1, 30, 0, 0), "Standard Time"},
      {true, EncodeDateTime(2024, 10, 27, 0, 30, 0, 0), EncodeDateTime(2024, 10, 27, 2, 30, 0, 0),
       EncodeDateTime(2024, 10, 27, 0, 30, 0, 0), "GMT+02:00 Hours (DST)"},
      {false, EncodeDateTime(2024, 3, 31, 2, 30, 0, 0), EncodeDateTime(2024, 3, 31, 3, 30, 0, 0),
       EncodeDateTime(2024, 3, 31, 1, 30, 0, 0), "GMT+02:00 Hours (DST)"},
  };
  TDialogRig::ShowAndDo(Form, [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (c.TypedGMT ? "GMT " : "local ")
                                      << FormatDateTime("yyyy-mm-dd hh:nn", c.Typed));
      TDateEdit* date = c.TypedGMT ? Form.DateEdit_DateGMT : Form.DateEdit_DateLocal;
      TTimeEdit* time = c.TypedGMT ? Form.TimeEdit_TimeGMT : Form.TimeEdit_TimeLocal;
      date->SetDate(std::trunc(c.Typed));
      time->SetTime(c.Typed - std::trunc(c.Typed));
      EXPECT_NEAR(Time().DateTimeGMT, c.Gmt, kOneSecond);
      EXPECT_NEAR(Time().DateTimeLOC, c.Local, kOneSecond);
      EXPECT_NEAR(Form.TimeEdit_TimeLocal->Time(), c.Local - std::trunc(c.Local), kOneSecond);
      EXPECT_EQ(Form.TMSFMXGrid_Info->Cells(1, 2), c.Current);
    }
  });
}

// Either date typed as a day that does not exist: the dialog's message line names it, and the
// date and the shown time stay as they were (the day was taken as the month's last one).
TEST_F(CFormDateTime, ADayThatDoesNotExistIsRefusedByNameAndChangesNothing) {
  TDialogRig::ShowAndDo(Form, [&] {
    for (TDateEdit* date : {Form.DateEdit_DateLocal, Form.DateEdit_DateGMT}) {
      SCOPED_TRACE(date->Name());
      Form.Edit_Message->SetText("");
      date->SetFocus();
      for (const char typed : std::string("29022025")) {
        uint16_t key = 0;
        char16_t keyChar = static_cast<char16_t>(typed);
        date->KeyDown(key, keyChar);
      }
      EXPECT_EQ(Form.Edit_Message->Text(), "Error: 29.02.2025 is not a date");
      EXPECT_EQ(date->Date(), EncodeDate(2024, 6, 15));
      EXPECT_NEAR(Time().DateTimeLOC, EncodeDateTime(2024, 6, 15, 14, 0, 0, 0), kOneSecond);
      EXPECT_NEAR(Time().DateTimeGMT, EncodeDateTime(2024, 6, 15, 12, 0, 0, 0), kOneSecond);
    }
  });
}

// Either date typed at the edges of the years the program's dates may fall in: a day outside
// them is refused by name in the message line, a GMT day as GMT, and the shown time stays; the
// days inside are taken (the dialog took 1989 without a word, and Apply stored it).
TEST_F(CFormDateTime, ADayOutsideTheValidYearsIsRefusedByName) {
  struct TCase {
    const char* Typed;
    int Year, Month, Day;
    const char* Refused;  // the day refused, empty when taken
  };
  const TCase cases[] = {
      {"31121990", 1990, 12, 31, "31.12.1990"},
      {"01011991", 1991, 1, 1, ""},
      {"31122099", 2099, 12, 31, ""},
      {"01012100", 2100, 1, 1, "01.01.2100"},
  };
  TDialogRig::ShowAndDo(Form, [&] {
    for (TDateEdit* date : {Form.DateEdit_DateLocal, Form.DateEdit_DateGMT}) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(date->Name() + " " + c.Typed);
        const std::string clock = date == Form.DateEdit_DateGMT ? " GMT" : " local";
        const std::string said =
            std::string(c.Refused).empty()
                ? ""
                : "Error: " + std::string(c.Refused) + clock + " is outside the years 1991 to 2099";
        Time().DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
        Time().DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
        Form.SetFormData();
        Form.Edit_Message->SetText("");
        date->SetFocus();
        date->SelectField(0);  // the day: the edit keeps its field while it keeps the focus
        for (const char typed : std::string(c.Typed)) {
          uint16_t key = 0;
          char16_t keyChar = static_cast<char16_t>(typed);
          date->KeyDown(key, keyChar);
        }
        EXPECT_EQ(Form.Edit_Message->Text(), said);
        const bool taken = said.empty();
        const TDate day = taken ? EncodeDate(c.Year, c.Month, c.Day) : EncodeDate(2024, 6, 15);
        EXPECT_EQ(date->Date(), day);
        const TDateTime shown =
            date == Form.DateEdit_DateLocal ? Time().DateTimeLOC : Time().DateTimeGMT;
        EXPECT_NEAR(shown, day + (date == Form.DateEdit_DateLocal ? 14.0 : 12.0) / 24, kOneSecond);
      }
    }
  });
}

// A time typed in one clock whose other clock's day lies outside the years, at both edges, in
// the zone GMT+1: the refusal names the clock of the day judged. A GMT of 23:30 on 31.12.2099 is
// 2100 in local time, and was refused as "01.01.2100", a day the user never typed.
TEST_F(CFormDateTime, ATimeWhoseOtherClockLeavesTheYearsNamesThatClock) {
  const struct TCase {
    const char* Why;
    TDateTime ShownGMT;
    bool TypedGMT;
    TTime Typed;
    const char* Said;
  } cases[] = {
      {"GMT typed late on 31.12.2099", EncodeDateTime(2099, 12, 31, 12, 0, 0, 0), true,
       EncodeTime(23, 30, 0, 0), "Error: 01.01.2100 local is outside the years 1991 to 2099"},
      {"GMT typed just before", EncodeDateTime(2099, 12, 31, 12, 0, 0, 0), true,
       EncodeTime(22, 59, 0, 0), ""},
      {"local typed early on 01.01.1991", EncodeDateTime(1991, 1, 1, 12, 0, 0, 0), false,
       EncodeTime(0, 30, 0, 0), "Error: 31.12.1990 GMT is outside the years 1991 to 2099"},
      {"local typed just after", EncodeDateTime(1991, 1, 1, 12, 0, 0, 0), false,
       EncodeTime(1, 0, 0, 0), ""},
  };
  TDialogRig::ShowAndDo(Form, [&] {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Why);
      Time().DateTimeGMT = c.ShownGMT;
      Time().DateTimeLOC = c.ShownGMT + 1.0 / 24;  // winter: GMT+1
      Form.SetFormData();
      Form.Edit_Message->SetText("");
      (c.TypedGMT ? Form.TimeEdit_TimeGMT : Form.TimeEdit_TimeLocal)->SetTime(c.Typed);
      EXPECT_EQ(Form.Edit_Message->Text(), c.Said);
      const TDateTime typed = std::trunc(c.ShownGMT) + c.Typed;
      const TDateTime gmt =
          std::string(c.Said).empty() ? (c.TypedGMT ? typed : typed - 1.0 / 24) : c.ShownGMT;
      EXPECT_NEAR(Time().DateTimeGMT, gmt, kOneSecond);
      EXPECT_NEAR(Time().DateTimeLOC, gmt + 1.0 / 24, kOneSecond);
      EXPECT_NEAR(Form.TimeEdit_TimeGMT->Time(), gmt - std::trunc(gmt), kOneSecond);
    }
  });
}

TEST_F(CFormDateTime, CloseWithoutApplyPutsTheShownTimeBack) {
  TDialogRig::ShowAndDo(Form, [&] {
    Form.DateEdit_DateLocal->SetDate(EncodeDate(2024, 7, 1));
    Form.Button_Close->Click();
  });
  EXPECT_NEAR(Time().DateTimeLOC, EncodeDateTime(2024, 6, 15, 14, 0, 0, 0), kOneSecond);
  EXPECT_NEAR(Time().DateTimeGMT, EncodeDateTime(2024, 6, 15, 12, 0, 0, 0), kOneSecond);
}

TEST_F(CFormDateTime, AnAppliedTimeStaysAfterCloseAndEveryBoatFollowsIt) {
  TDialogRig::ShowAndDo(Form, [&] {
    Form.TimeEdit_TimeLocal->SetTime(EncodeTime(16, 0, 0, 0));
    Rig.Steps.Trace.Clear();
    Form.CornerButton_Apply->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    Form.Button_Close->Click();
  });
  EXPECT_NEAR(Time().DateTimeLOC, EncodeDateTime(2024, 6, 15, 16, 0, 0, 0), kOneSecond);
  EXPECT_NEAR(Time().DateTimeGMT, EncodeDateTime(2024, 6, 15, 14, 0, 0, 0), kOneSecond);
  TDataFactory stored(0);
  Rig.Tools.FileTools->LoadSettings(stored);
  EXPECT_NEAR(stored.InterfaceTime.DateTimeGMT, EncodeDateTime(2024, 6, 15, 14, 0, 0, 0),
              kOneSecond);
  TTexts trace = Rig.Steps.Trace.Names();
  trace.resize(trace.size() - shelltest::kJobEnd.size());
  EXPECT_EQ(trace, (TTexts{"ResetRouting", "LoadTidesFromFile", "LoadAllDataCoachBoats",
                           "LoadFilteredListTracks", "IntpAllCubes", "SetBoatRoutingAtTime",
                           "SetBoatTracksAtTime", "RunBowlineRouting"}));
}

// A settings file that cannot take the applied time (a full disk, a read-only data folder): the
// failed save stopped the job before the fields followed the time, and its end read the file's
// older time back into the program, which then computed the wind, currents and routing at that
// time while the window showed the applied one.
TEST_F(CFormDateTime, AnAppliedTimeTheSettingsFileCannotTakeStaysAndIsSaidNotSaved) {
  TFileTools& files = *Rig.Tools.FileTools;
  files.SaveSettings(Rig.Data);  // the file holds the shown time, 12:00 GMT
  const TDateTime appliedGMT = EncodeDateTime(2024, 6, 15, 15, 0, 0, 0);
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full disk");
    Time().DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
    Time().DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
    auto& message = Rig.Controls.Control<TEdit>(UIControlsIndex::Edit_Routing);
    message.SetText("");
    const std::string settingsName = ExtractFileName(files.GetIniFileName());
    const shelltest::TFailingWrite refused(settingsName.c_str(), readOnly);
    TDialogRig::ShowAndDo(Form, [&] {
      Form.TimeEdit_TimeLocal->SetTime(EncodeTime(17, 0, 0, 0));
      Rig.Steps.Trace.Clear();
      Form.CornerButton_Apply->Click();
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
      // Before Close, which puts back the time remembered at the job's end.
      EXPECT_NEAR(Time().DateTimeGMT, appliedGMT, kOneSecond);
      EXPECT_TRUE(Rig.Steps.Trace.Has("IntpAllCubes"));
      EXPECT_EQ(message.Text().rfind("Settings not saved: ", 0), 0u) << message.Text();
      Form.Button_Close->Click();
    });
    EXPECT_NEAR(Time().DateTimeGMT, appliedGMT, kOneSecond);
    EXPECT_NEAR(Time().DateTimeLOC, EncodeDateTime(2024, 6, 15, 17, 0, 0, 0), kOneSecond);
  }
  TDataFactory stored(0);
  files.LoadSettings(stored);
  EXPECT_NEAR(stored.InterfaceTime.DateTimeGMT, EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
              kOneSecond);
}

TEST_F(CFormDateTime, TheDialogRendersToAPicture) {
  RegisterGridPainter();
  std::string picture;
  TDialogRig::ShowAndDo(Form, [&] { picture = Rig.SaveDialogPicture(Form, "DateTime.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
