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

TMeasuredWind ManageWindSample(TDateTime atGMT, float speedKn) {
  TMeasuredWind w;
  w.Flags = 1;
  w.Owner = std::stoull(kUserKey);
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
  void WriteDay(TDateTime day, const std::vector<float>& speeds) {
    TListMeasuredWind records;
    for (size_t i = 0; i < speeds.size(); ++i) {
      records.push_back(ManageWindSample(day + (10.0 + static_cast<double>(i)) / 24.0, speeds[i]));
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

TEST_F(CFormManageWindDays, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "ManageWind.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
