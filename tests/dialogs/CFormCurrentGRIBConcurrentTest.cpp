#include "dialogs/CFormCurrentGRIB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "routing/CTRoutingMath.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/dialogs/CTDialogSample.h"
#include "tests/dialogs/CTGRIBDialogTest.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dialogtest;

// The sample wind file with its wind components renumbered as current components (49, 50): a
// current over the sample chart, values and times unchanged.
constexpr const char* kCurrentGRIBFile = "Havnholm_current.grb";

class CFormCurrentGRIB : public TGRIBDialogTest<TForm_CurrentGRIB> {
 protected:
  void SetUp() override {
    LoadSampleChart(Rig);
    ASSERT_TRUE(Rig.Data.InterfaceMap.MapLoaded);
    std::filesystem::create_directories(Folder());
    const std::string wind = Rig.Documents.Root() + "GRIBWind/" + sample::kGribFile;
    const std::string halfway = Folder() + "u_only.tmp";
    ASSERT_TRUE(testsupport::RunTool("grib_set -w indicatorOfParameter=33 -s "
                                     "indicatorOfParameter=49 " +
                                     wind + " " + halfway)
                    .has_value());
    ASSERT_TRUE(testsupport::RunTool("grib_set -w indicatorOfParameter=34 -s "
                                     "indicatorOfParameter=50 " +
                                     halfway + " " + File())
                    .has_value());
    std::filesystem::remove(halfway);
    Rig.Connect(Form);
  }
  std::string Folder() const { return Rig.Documents.Root() + "GRIBCurrent/"; }
  std::string File() const { return Folder() + kCurrentGRIBFile; }
  /// The current speed the routing of boat 1 meets at the position and the shown time, knots.
  float RoutingCurrentKn(double latDeg, double lonDeg) {
    TRoutingMath math(&Rig.Tools, nullptr, nullptr, &Rig.Data);
    const TBogen at{lonDeg * RadPerDeg<long double>, latDeg * RadPerDeg<long double>};
    const TCartesian current =
        math.GetCurrent(at, Rig.Data.InterfaceRouting, Rig.Data.InterfaceTime.DateTimeGMT, 0);
    return std::hypot(current.X, current.Y);
  }
  /// eccodes' speed of the current at 55.5 N 9.75 E in the field of 12:00 (the 6 h step of
  /// the 06:00 run; u then v, grib_get_data), m/s.
  double EccodesSpeedMs() {
    const auto values =
        testsupport::RunTool("grib_get_data -w stepRange=6 " + File() + " | grep '55.500 *9.750'");
    std::istringstream lines(values.value_or(""));
    double lat = 0, lon = 0, u = 0, v = 0;
    lines >> lat >> lon >> u >> lat >> lon >> v;
    return std::hypot(u, v);
  }
};

TEST_F(CFormCurrentGRIB, OpeningListsTheFolderAndShowsTheBoatsSettings) {
  Rig.Data.InterfaceRouting.GRIBCurrentTimeShift[0] = 8;
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ListBox_List->Items(), std::vector<std::string>{kCurrentGRIBFile});
    EXPECT_EQ(Form.Edit_Load->Text(), "not available");
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 11), "Not applied");
    EXPECT_EQ(Form.ComboBox_TimeShift->Text(), "+20 min");
    EXPECT_EQ(Form.ComboBox_SpeedChange->Text(), "0 %");
    EXPECT_EQ(Form.Button_Apply->Text(), "Apply currents");
  });
  EXPECT_EQ(Form.Caption(), "GRIB currents boat 1");
  EXPECT_EQ(Form.CustomUI[TForm_CurrentGRIB::Upload], Form.Button_Upload);
}

// 12:00 UTC is a field of the file; the routing meets eccodes' current there, scaled by the
// boat's speed change.
TEST_F(CFormCurrentGRIB, AnAppliedFileReachesTheRoutingsCurrent) {
  const double speedKn = EccodesSpeedMs() * 3600 / MetersPerSeaMile;
  ASSERT_GT(speedKn, 1);
  Apply(kCurrentGRIBFile);
  EXPECT_EQ(Message, "");
  EXPECT_EQ(AppliedCell, std::string("Applied: ") + kCurrentGRIBFile);
  EXPECT_EQ(Routing().IndexCurrent[0], 2);
  EXPECT_EQ(Routing().IndexWind[0], 1);
  EXPECT_EQ(Routing().GRIBCurrentFileName[0], kCurrentGRIBFile);
  EXPECT_TRUE(Routing().GRIBCurrentCube[0]->GetIsApplied());
  EXPECT_NEAR(RoutingCurrentKn(55.5, 9.75), speedKn, 0.05);  // knots
  Rig.Data.InterfaceRouting.GRIBCurrentSpeedChange[0] = 20;  // "+50 %"
  Apply(kCurrentGRIBFile);
  EXPECT_NEAR(RoutingCurrentKn(55.5, 9.75), 1.5 * speedKn, 0.05);  // knots
}

// A refused file changes nothing: the current applied before stays, with its file name, which
// the "GRIB data" row names.
TEST_F(CFormCurrentGRIB, ARefusedFileLeavesTheCurrentAppliedBefore) {
  ASSERT_NO_FATAL_FAILURE(CopyOneGRIBParameter(File(), Folder() + "U_ONLY.grb", 49));
  std::filesystem::copy_file(Rig.Documents.Root() + "GRIBWind/" + sample::kGribFile,
                             Folder() + "WIND.grb");
  const TGRIBRefusal refusals[] = {
      {"missing", "MISSING.grb", "Invalid GRIB filename", kCurrentGRIBFile},
      {"a path", "../GRIBCurrent/Havnholm_current.grb", "Invalid GRIB filename", kCurrentGRIBFile},
      {"no complete field", "U_ONLY.grb", "GRIB loading error", kCurrentGRIBFile},
      {"wind", "WIND.grb", "No GRIB currents data found", kCurrentGRIBFile},
      {"another chart", kCurrentGRIBFile, "Invalid region", kCurrentGRIBFile}};
  Apply(kCurrentGRIBFile);
  ASSERT_EQ(Routing().IndexCurrent[0], 2);
  const float appliedKn = RoutingCurrentKn(55.5, 9.75);
  ASSERT_GT(appliedKn, 0.0f);
  for (const TGRIBRefusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    Rig.Data.InterfaceMap.MapFileName =
        std::string(r.Name) == "another chart" ? "Skerry.map" : sample::kChart;
    Apply(r.File);
    Rig.Data.InterfaceMap.MapFileName = sample::kChart;
    EXPECT_EQ(Message.substr(0, Message.find(':')), r.Message);
    EXPECT_EQ(Routing().IndexCurrent[0], 2);
    EXPECT_EQ(Routing().GRIBCurrentFileName[0], r.StoredName);
    EXPECT_TRUE(Routing().GRIBCurrentDataCube[0]->GetIsLoaded());
    EXPECT_TRUE(Routing().GRIBCurrentCube[0]->GetIsApplied());
    EXPECT_EQ(AppliedCell, std::string("Applied: ") + kCurrentGRIBFile);
    EXPECT_EQ(LoadEdit, r.File);
    EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));  // the routes stay
    EXPECT_EQ(RoutingCurrentKn(55.5, 9.75), appliedKn);
  }
}

// What the chart settings keep of an applied GRIB current brings it back at the next start, as
// the start-up applies it: the boat's current is the file's again, with the speed change it was
// applied with. A file gone by then leaves the boat without current.
TEST_F(CFormCurrentGRIB, TheAppliedFileIsTheBoatsCurrentAgainAfterARestart) {
  const double speedKn = EccodesSpeedMs() * 3600 / MetersPerSeaMile;
  ASSERT_GT(speedKn, 1);
  TDataFactory& data = Rig.Data;
  data.InterfaceRouting.GRIBCurrentSpeedChange[0] = 20;  // "+50 %"
  Apply(kCurrentGRIBFile);
  ASSERT_NEAR(RoutingCurrentKn(55.5, 9.75), 1.5 * speedKn, 0.05);  // knots
  Rig.Tools.FileTools->SaveSettingsMap(data);
  for (const bool fileKept : {true, false}) {
    SCOPED_TRACE(fileKept ? "file kept" : "file gone");
    // What a new start has before its data load: the chart's settings and no current.
    Rig.Packages.PackageCurrent->ResetCubes(data.InterfaceRouting, data.InterfaceCoachBoat);
    TInterfaceRouting& routing = data.InterfaceRouting;
    routing.IndexCurrent[0] = 0;
    routing.GRIBCurrentFileName[0] = "not available";
    routing.GRIBCurrentSpeedChange[0] = 10;
    if (!fileKept) std::filesystem::remove(File());
    Rig.Tools.FileTools->LoadSettingsMap(data);
    EXPECT_EQ(Routing().GRIBCurrentFileName[0], kCurrentGRIBFile);
    EXPECT_EQ(Routing().GRIBCurrentSpeedChange[0], 20);
    Rig.Packages.PackageMaps->ApplyStoredGRIBCurrent(*Rig.Packages.PackageCurrent->GRIB, data);
    EXPECT_EQ(Routing().IndexCurrent[0], fileKept ? 2 : 0);
    EXPECT_EQ(Routing().GRIBCurrentFileName[0], fileKept ? kCurrentGRIBFile : "not available");
    EXPECT_EQ(Routing().GRIBCurrentCube[0]->GetIsActive(), fileKept);
    EXPECT_EQ(Routing().GRIBCurrentCube[0]->GetIsApplied(), fileKept);  // kept at the next quit
    EXPECT_NEAR(RoutingCurrentKn(55.5, 9.75), fileKept ? 1.5 * speedKn : 0.0, 0.05);  // knots
    EXPECT_EQ(Routing().IndexCurrent[1], 0);  // the other boats had no GRIB current
  }
}

// The file's fields run from 06:00 to 18:00 GMT on 15 June (grib_ls). Applied with a time
// shift they stand for the current that much later, as the current strip shows them: a shown
// time outside them is warned of with the times as applied, and the link moves the shown time to
// the first of them.
TEST_F(CFormCurrentGRIB, AShiftedFileIsWarnedOfAndLinkedAtItsTimesAsApplied) {
  const auto at = [](int hour, int minute) {
    return EncodeDateTime(sample::kYear, 6, 15, static_cast<uint16_t>(hour),
                          static_cast<uint16_t>(minute), 0, 0);
  };
  const std::string outside = "No GRIB data at the shown time: GMT ";
  struct TCase {
    const char* Name;
    int32_t TimeShift;  // item of the time-shift list
    TDateTime Shown;
    bool Link;
    std::string Message;
    TDateTime ShownAfter;
  };
  const TCase cases[] = {
      {"-60 min, evening", 0, at(20, 0), false, outside + "15.06.2024 05:00 - 15.06.2024 17:00",
       at(20, 0)},
      {"+20 min, evening", 8, at(20, 0), false, outside + "15.06.2024 06:20 - 15.06.2024 18:20",
       at(20, 0)},
      {"+60 min, the first field's time", 12, at(6, 0), false,
       outside + "15.06.2024 07:00 - 15.06.2024 19:00", at(6, 0)},
      {"+60 min, past the last field's time", 12, at(18, 30), false, "", at(18, 30)},
      {"+20 min, linked from the evening", 8, at(20, 0), true, "", at(6, 20)},
      {"+20 min, linked from inside the unshifted times", 8, at(6, 10), true, "", at(6, 20)},
      {"+20 min, linked from inside", 8, at(12, 0), true, "", at(12, 0)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Rig.Data.InterfaceRouting.GRIBCurrentTimeShift[0] = c.TimeShift;
    Rig.Data.InterfaceTime.DateTimeGMT = c.Shown;
    Apply(kCurrentGRIBFile, c.Link);
    EXPECT_EQ(Message, c.Message);
    EXPECT_NEAR(Rig.Data.InterfaceTime.DateTimeGMT, c.ShownAfter, 1.0 / 86400);  // a second
    EXPECT_EQ(Routing().IndexCurrent[0], 2);
    EXPECT_EQ(Routing().GRIBCurrentCube[0]->GetTimeInRange(), c.Message.empty());
  }
}

TEST_F(CFormCurrentGRIB, ClearResetsTimeShiftAndSpeedChange) {
  Rig.Data.InterfaceRouting.GRIBCurrentTimeShift[0] = 0;
  Rig.Data.InterfaceRouting.GRIBCurrentSpeedChange[0] = 20;
  Apply(kCurrentGRIBFile);
  TDialogRig::ShowAndDo(Form, [&] {
    Rig.Steps.Trace.Clear();
    Form.Button_Clear->Click();
    EXPECT_TRUE(Form.Button_Upload->Enabled());
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.Edit_Load->Text(), "not available");
    EXPECT_EQ(Form.ComboBox_TimeShift->Text(), "0 min");
    EXPECT_EQ(Form.ComboBox_SpeedChange->Text(), "0 %");
  });
  EXPECT_EQ(Routing().IndexCurrent[0], 0);
  EXPECT_EQ(Routing().IndexWind[0], 1);
  EXPECT_FALSE(Routing().GRIBCurrentDataCube[0]->GetIsLoaded());
  EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
}

TEST_F(CFormCurrentGRIB, PreviewShowsTheFileAsCurrents) {
  TDialogRig::ShowAndDo(Form, [&] {
    Form.Edit_Load->SetText(kCurrentGRIBFile);
    Form.Button_Preview->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 1), "Currents");
    Rig.SaveDialogPicture(Form, "CurrentGRIB.png");
  });
  EXPECT_EQ(Routing().IndexCurrent[0], 0);
}

}  // namespace
