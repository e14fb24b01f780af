#include "dialogs/CFormManageWind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "measurements/CTDataReader.h"
#include "measurements/CTPackageCoachBoat.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTJobDialogTest.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// The spy steps, except that the coach boats' data are really loaded.
class TManageWindSteps : public shelltest::TSpySteps {
 public:
  void LoadAllDataCoachBoats(TPackageFactory& p, TDataFactory& d) override {
    Step("LoadAllDataCoachBoats");
    TShellSteps::LoadAllDataCoachBoats(p, d);
  }
};

TMeasuredWind ManageWindSample(TDateTime atGMT, float speedKn, const std::string& owner) {
  TMeasuredWind w;
  w.Flags = 1;
  w.Owner = std::stoull(owner);
  w.DateTime = atGMT;
  w.Position.Lat = 3240;
  w.Position.Lon = 600;
  w.Speed = speedKn;
  w.Dir = 250;
  return w;
}

class CFormManageWindDays : public TJobDialogTest<TForm_ManageWind, TManageWindSteps> {
 protected:
  void SetUp() override {
    TJobDialogTest::SetUp();
    TDataFactory& d = Rig.Data;
    d.InterfaceMap.MapFileName = "Havn.map";
    d.InterfaceSystem.AccountID = kUserKey;
    d.InterfaceTime.DateTimeLOC = EncodeDateTime(2026, 6, 1, 12, 30, 0, 0);
    d.InterfaceTime.DateTimeGMT = d.InterfaceTime.DateTimeLOC;
    TPackageCoachBoat::LoadListCoachBoat(d.InterfaceCoachBoat.ListCoachBoat, {kUserKey, kOtherKey},
                                         {kUserName, kOtherName});
    std::filesystem::create_directories(Rig.Documents.Root() + "DataWind");
    WriteDay(EncodeDate(2026, 6, 1), {10.0f, 11.0f, 12.0f});
    WriteDay(EncodeDate(2026, 6, 2), {20.0f, 21.0f});
    Rig.Packages.PackageCoachBoat->LoadAllDataCoachBoats(d);
    Rig.Connect(Form);
  }
  void TearDown() override {
    Form.StopTimers();
    TJobDialogTest::TearDown();
  }
  // A day file of the user's; its samples are of owner.
  void WriteDay(TDateTime day, const std::vector<float>& speeds,
                const std::string& owner = kUserKey) {
    TListMeasuredWind records;
    for (size_t i = 0; i < speeds.size(); ++i) {
      records.push_back(
          ManageWindSample(day + (10.0 + static_cast<double>(i)) / 24.0, speeds[i], owner));
    }
    TListCardinal sums;
    TDataReader::GetListCheckSum(records, sums);
    TDataReader reader(Rig.Tools);
    const std::string name = reader.GetFileNameDay("Havn", day, kUserKey);
    reader.SaveListMeasuredWind(Rig.Documents.Root() + "DataWind/" + name, records, sums);
  }
  int Filterings() const { return TDialogRig::StepCount(Steps.Trace, "GetCoachBoatsAtTime"); }
};

TEST_F(CFormManageWindDays, OpeningShowsTheDaysTheBoatsAndTheSamplesOfTheShownDay) {
  Act([] {});
  EXPECT_EQ(Form.Caption(), "Data management wind 01.06.2026");
  EXPECT_EQ(Form.ComboBox_Available->Items(), (TTexts{"01.06.2026", "02.06.2026"}));
  EXPECT_EQ(Form.ComboBox_Available->Text(), "01.06.2026");
  EXPECT_EQ(Form.Label_Count->Text(), "Count=3");
  EXPECT_EQ(Form.TMSFMXGrid_Filter->RowCount(), 4);
  EXPECT_EQ(Form.TMSFMXGrid_CoachBoats->Cells(0, 1), kUserName);
}

TEST_F(CFormManageWindDays, ChoosingADayMovesTheShownDateAndReloadsThatDay) {
  Act([&] {
    Steps.Trace.Clear();
    Form.ComboBox_Available->ChooseItem(1);
  });
  const TInterfaceTime& time = Rig.Data.InterfaceTime;
  EXPECT_DOUBLE_EQ(time.DateTimeLOC, EncodeDateTime(2026, 6, 2, 12, 30, 0, 0));
  EXPECT_EQ(Form.Caption(), "Data management wind 02.06.2026");
  for (const char* step :
       {"LoadTidesFromFile", "LoadAllDataCoachBoats", "LoadFilteredListTracks"}) {
    EXPECT_TRUE(Steps.Trace.Has(step)) << step;
  }
  EXPECT_EQ(Rig.Data.InterfaceCoachBoat.ListCoachBoat.Index, 0);
  EXPECT_TRUE(Rig.Data.InterfaceCoachBoat.DisplayWindBarbs);
  EXPECT_EQ(Form.Label_Count->Text(), "Count=2");
  EXPECT_TRUE(Form.ComboBox_Available->Enabled());
}

TEST_F(CFormManageWindDays, ADayTextThatIsNoDateChangesNothing) {
  Act([&] {
    Form.ComboBox_Available->Add("no day");
    Steps.Trace.Clear();
    Form.ComboBox_Available->ChooseItem(2);
  });
  EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeLOC, EncodeDateTime(2026, 6, 1, 12, 30, 0, 0));
  EXPECT_TRUE(Steps.Trace.Names().empty());
}

// A day outside the valid years chosen from the list is refused by name in the message line, the
// shown day kept (the choice did nothing, without a word).
TEST_F(CFormManageWindDays, ADayOutsideTheValidYearsIsRefusedByName) {
  for (const char* day : {"31.12.1990", "01.01.2100"}) {
    SCOPED_TRACE(day);
    std::string said;
    Act([&] {
      Form.ComboBox_Available->Add(day);
      Steps.Trace.Clear();
      Form.ComboBox_Available->ChooseItem(2);
      said = Form.Edit_Sync->Text();
    });
    EXPECT_EQ(said, std::string("Error: ") + day + " local is outside the years 1991 to 2099");
    EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeLOC, EncodeDateTime(2026, 6, 1, 12, 30, 0, 0));
    EXPECT_EQ(Form.Caption(), "Data management wind 01.06.2026");
    EXPECT_TRUE(Steps.Trace.Names().empty());
  }
}

// A listed day of the years' edge whose GMT at the time of day kept lies outside them (00:30 on
// 01.01.1991 in Central Europe, 17:00 on 31.12.2099 on the Pacific coast) is shown at the years'
// first or last minute in GMT, which is on that day, and the message line says why the time moved:
// it was refused, though the day has times the program shows.
TEST_F(CFormManageWindDays, ADayOfTheYearsEdgeIsShownAtItsTimeWithinThemInGMT) {
  const struct TCase {
    const char* Day;
    uint8_t Zone;
    TDateTime ShownLocal, ShownGMT, HeldLocal, HeldGMT;
    const char* Said;
  } cases[] = {{"01.01.1991", 1, EncodeDateTime(2026, 6, 1, 0, 30, 0, 0),
                EncodeDateTime(2026, 5, 31, 22, 30, 0, 0), EncodeDateTime(1991, 1, 1, 1, 0, 0, 0),
                EncodeDate(1991, 1, 1), "Error: 31.12.1990 GMT is outside the years 1991 to 2099"},
               {"31.12.2099", 4, EncodeDateTime(2026, 6, 1, 17, 0, 0, 0),
                EncodeDateTime(2026, 6, 2, 0, 0, 0, 0), EncodeDateTime(2099, 12, 31, 15, 59, 0, 0),
                EncodeDateTime(2099, 12, 31, 23, 59, 0, 0),
                "Error: 01.01.2100 GMT is outside the years 1991 to 2099"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Day);
    TInterfaceTime& time = Rig.Data.InterfaceTime;
    time.TimeZone = c.Zone;
    time.DateTimeLOC = c.ShownLocal;
    time.DateTimeGMT = c.ShownGMT;
    std::string said;
    Act([&] {
      Form.ComboBox_Available->Add(c.Day);
      Form.ComboBox_Available->ChooseItem(Form.ComboBox_Available->Count() - 1);
      said = Form.Edit_Sync->Text();
    });
    EXPECT_EQ(said, c.Said);
    EXPECT_NEAR(time.DateTimeLOC, c.HeldLocal, 1e-9);
    EXPECT_NEAR(time.DateTimeGMT, c.HeldGMT, 1e-9);
    EXPECT_EQ(Form.Caption(), std::string("Data management wind ") + c.Day);
  }
}

// The box shows the day whose wind is shown: a day refused (or a text that is no day) leaves it
// on the shown day, not on the day refused as if that had been taken.
TEST_F(CFormManageWindDays, ARefusedDayLeavesTheBoxOnTheShownDay) {
  for (const char* day : {"31.12.1990", "no day"}) {
    SCOPED_TRACE(day);
    std::string shown;
    Act([&] {
      Form.ComboBox_Available->Add(day);
      Form.ComboBox_Available->ChooseItem(2);
      shown = Form.ComboBox_Available->Text();
    });
    EXPECT_EQ(shown, "01.06.2026");
  }
}

// A shown day listed, whose file holds no wind of a coach boat: no day is shown as loaded (the
// box showed the list's first day, whose wind is not the one shown).
TEST_F(CFormManageWindDays, WithNoWindLoadedTheBoxShowsNoDay) {
  TDataFactory& d = Rig.Data;
  WriteDay(EncodeDate(2026, 6, 5), {5.0f}, "30000000003");
  d.InterfaceTime.DateTimeLOC = EncodeDateTime(2026, 6, 5, 12, 30, 0, 0);
  d.InterfaceTime.DateTimeGMT = d.InterfaceTime.DateTimeLOC;
  Rig.Packages.PackageCoachBoat->LoadAllDataCoachBoats(d);
  ASSERT_FALSE(d.InterfaceCoachBoat.IsLoadedWind);
  Act([] {});
  EXPECT_EQ(Form.ComboBox_Available->Items(), (TTexts{"01.06.2026", "02.06.2026", "05.06.2026"}));
  EXPECT_EQ(Form.ComboBox_Available->ItemIndex(), -1);
}

// A day whose file holds a record of another day (a stored 0 reads as 30.12.1899) shows its
// other records, and the message line names the one left out: it was listed at 00:00:00 and the
// boat began then. A filter change says it again; a day without such a record says nothing.
TEST_F(CFormManageWindDays, ARecordOfAnotherDayIsLeftOutAndNamedInTheMessageLine) {
  TListMeasuredWind records = {
      ManageWindSample(EncodeDateTime(2026, 6, 3, 10, 0, 0, 0), 9, kUserKey),
      ManageWindSample(0.0, 16, kUserKey),
      ManageWindSample(EncodeDateTime(2026, 6, 3, 12, 0, 0, 0), 10.5f, kUserKey)};
  TListCardinal sums;
  TDataReader::GetListCheckSum(records, sums);
  TDataReader reader(Rig.Tools);
  const std::string name = reader.GetFileNameDay("Havn", EncodeDate(2026, 6, 3), kUserKey);
  reader.SaveListMeasuredWind(Rig.Documents.Root() + "DataWind/" + name, records, sums);
  const std::string said =
      name + ": record 2 left out: time 30.12.1899 00:00:00 is not on 03.06.2026";
  std::string afterDay, afterFilter, afterOtherDay;
  Act([&] {
    Form.SetFormListWindFile();
    Form.ComboBox_Available->ChooseItem(2);
  });
  afterDay = Form.Edit_Sync->Text();
  EXPECT_EQ(Form.Label_Count->Text(), "Count=2");
  EXPECT_EQ(Form.TMSFMXGrid_CoachBoats->Cells(1, 1), "10:00:00");
  Act([&] {
    Form.Edit_Sync->SetText("");
    Form.CheckBox_HideWind->SetIsChecked(true);
  });
  afterFilter = Form.Edit_Sync->Text();
  Act([&] {
    Form.Edit_Sync->SetText("");
    Form.ComboBox_Available->ChooseItem(0);
  });
  afterOtherDay = Form.Edit_Sync->Text();
  EXPECT_EQ(afterDay, said);
  EXPECT_EQ(afterFilter, said);
  EXPECT_EQ(afterOtherDay, "");
}

TEST_F(CFormManageWindDays, AnEditedTimeTakesEffectOnlyWithItsButton) {
  std::vector<int> filterings;
  Act([&] {
    Steps.Trace.Clear();
    Form.CheckBox_DataFrom->SetIsChecked(true);
    WaitForJobs();
    filterings.push_back(Filterings());
    Form.TimeEdit_DataFrom->SetTime(EncodeTime(11, 0, 0, 0));
    WaitForJobs();
    filterings.push_back(Filterings());
    Form.SpeedButton_DataFrom->Click();
    WaitForJobs();
    filterings.push_back(Filterings());
  });
  EXPECT_EQ(filterings, (std::vector<int>{1, 1, 2}));
  EXPECT_DOUBLE_EQ(Rig.Data.InterfaceCoachBoat.DisplayTimeFrom, EncodeTime(11, 0, 0, 0));
}

// A display window whose end lies before its start, both bounds in force, filtered every sample
// out and read "Count=0" without a word. It is refused in the message line: the window stored
// stays, its controls show it again and no filtering runs. The samples stand at 10:00, 11:00
// and 12:00.
struct TWindowCase {
  const char* Name;
  bool FromOn;
  double FromH;
  bool ToOn;
  double ToH;
  bool ToRow;  // the "to" row acted on, else the "from" row
  bool ByBox;  // its box ticked, else its button pressed
  double TypedH;  // typed into the row's time edit first
  const char* Message;  // empty: taken
  const char* Count;
};
const TWindowCase kWindowCases[] = {
    {"an end ticked before the start", true, 11, false, 18, true, true, 10.5,
     "Display wind data to 10:30 is before from 11:00: not applied", "Count=2"},
    {"an end applied before the start", true, 10, true, 12, true, false, 9,
     "Display wind data to 09:00 is before from 10:00: not applied", "Count=3"},
    {"a start applied after the end", true, 10, true, 11, false, false, 13,
     "Display wind data to 11:00 is before from 13:00: not applied", "Count=2"},
    {"a start ticked after the end", false, 13, true, 12, false, true, 12.5,
     "Display wind data to 12:00 is before from 12:30: not applied", "Count=3"},
    {"an end after the start", true, 10, false, 18, true, true, 11.5, "", "Count=3"},
    {"an end before the start, not in force", true, 11, false, 18, true, false, 9, "", "Count=2"},
};

TEST_F(CFormManageWindDays, AWindowEndingBeforeItBeginsIsRefusedAndTheStoredOneKept) {
  for (const TWindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.Name);
    TInterfaceCoachBoat& coach = Rig.Data.InterfaceCoachBoat;
    coach.DisplayWindFrom = c.FromOn;
    coach.DisplayTimeFrom = c.FromH / 24;
    coach.DisplayWindTo = c.ToOn;
    coach.DisplayTimeTo = c.ToH / 24;
    bool fromOn = c.FromOn, toOn = c.ToOn;
    double fromH = c.FromH, toH = c.ToH;
    int filterings = 0;
    Act([&] {
      Form.Edit_Sync->SetText("");
      Steps.Trace.Clear();
      TCheckBox* box = c.ToRow ? Form.CheckBox_DataTo : Form.CheckBox_DataFrom;
      (c.ToRow ? Form.TimeEdit_DataTo : Form.TimeEdit_DataFrom)->SetTime(c.TypedH / 24);
      if (c.ByBox) {
        box->SetIsChecked(true);
      } else {
        (c.ToRow ? Form.SpeedButton_DataTo : Form.SpeedButton_DataFrom)->Click();
      }
      WaitForJobs();
      filterings = Filterings();
    });
    const bool taken = std::string(c.Message).empty();
    if (taken) {
      (c.ToRow ? toOn : fromOn) = (c.ToRow ? toOn : fromOn) || c.ByBox;
      (c.ToRow ? toH : fromH) = c.TypedH;
    }
    EXPECT_EQ(Form.Edit_Sync->Text(), c.Message);
    EXPECT_EQ(coach.DisplayWindFrom, fromOn);
    EXPECT_NEAR(coach.DisplayTimeFrom, fromH / 24, 1e-9);
    EXPECT_EQ(coach.DisplayWindTo, toOn);
    EXPECT_NEAR(coach.DisplayTimeTo, toH / 24, 1e-9);
    EXPECT_EQ(Form.CheckBox_DataFrom->IsChecked(), fromOn);
    EXPECT_NEAR(Form.TimeEdit_DataFrom->Time(), fromH / 24, 1e-9);
    EXPECT_EQ(Form.CheckBox_DataTo->IsChecked(), toOn);
    EXPECT_NEAR(Form.TimeEdit_DataTo->Time(), toH / 24, 1e-9);
    EXPECT_EQ(Form.Label_Count->Text(), c.Count);
    EXPECT_EQ(filterings, taken && (c.ByBox || (c.ToRow ? toOn : fromOn)) ? 1 : 0);
  }
}

TEST_F(CFormManageWindDays, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "ManageWind.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
