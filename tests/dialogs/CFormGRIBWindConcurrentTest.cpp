#include "dialogs/CFormGRIBWind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "routing/CTRoutingMath.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageWind.h"
#include "sources/CTGRIB.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/dialogs/CTDialogSample.h"
#include "tests/dialogs/CTGRIBDialogTest.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormGRIBWind : public TGRIBDialogTest<TForm_GRIBWind> {
 protected:
  void SetUp() override {
    LoadSampleChart(Rig);
    ASSERT_TRUE(Rig.Data.InterfaceMap.MapLoaded);
    Rig.Connect(Form);
  }
  std::string GRIBFolder() const { return Rig.Documents.Root() + "GRIBWind/"; }
  /// The wind speed the routing of boat 1 meets at the position and the shown time, knots.
  float RoutingWindKn(double latDeg, double lonDeg) {
    TRoutingMath math(&Rig.Tools, nullptr, nullptr, &Rig.Data);
    const TBogen at{lonDeg * RadPerDeg<long double>, latDeg * RadPerDeg<long double>};
    const TCartesian wind =
        math.GetWind(at, Rig.Data.InterfaceRouting, Rig.Data.InterfaceTime.DateTimeGMT, 0);
    return std::hypot(wind.X, wind.Y);
  }
};

/// "dd.mm.yyyy hh:nn" of eccodes' first and last validity date and time of the file.
std::pair<std::string, std::string> GRIBWindValidityRange(const std::string& file) {
  const auto listing = testsupport::RunTool("grib_get -p validityDate,validityTime " + file);
  std::set<std::pair<int, int>> times;
  std::istringstream lines(listing.value_or(""));
  for (int date = 0, time = 0; lines >> date >> time;) times.insert({date, time});
  const auto text = [](std::pair<int, int> t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d", t.first % 100,
                  t.first / 100 % 100, t.first / 10000, t.second / 100, t.second % 100);
    return std::string(buffer);
  };
  if (times.empty()) return {};
  return {text(*times.begin()), text(*times.rbegin())};
}

TEST_F(CFormGRIBWind, OpeningListsTheFolderAndShowsTheBoatsFile) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ListBox_List->Items(), TTexts{sample::kGribFile});
    EXPECT_EQ(Form.Edit_Load->Text(), "not available");
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(0, 11), "GRIB data");
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 11), "Not applied");
    EXPECT_EQ(Form.ComboBox_Grid->Count(), 16);
  });
  EXPECT_EQ(Form.Caption(), "GRIB wind boat 1");
}

// 12:00 UTC is a field of the sample file; at 55.5 N 9.75 E eccodes decodes u 6.06 m/s and
// v 3.50 m/s there (grib_get_data), 6.998 m/s = 13.60 kn, where the static wind is 12 kn.
TEST_F(CFormGRIBWind, AnAppliedFileReachesTheChartAndTheRouting) {
  const auto dump =
      testsupport::RunTool("grib_get_data -w count=5 " + GRIBFolder() + sample::kGribFile);
  ASSERT_TRUE(dump.has_value());
  ASSERT_NE(dump->find("55.500    9.750 6.0599956512e+00"), std::string::npos);
  Apply(sample::kGribFile);
  EXPECT_EQ(Routing().IndexWind[0], 2);
  EXPECT_EQ(Routing().GRIBWindFileName[0], sample::kGribFile);
  EXPECT_TRUE(Routing().GRIBWindCube[0]->GetIsApplied());
  EXPECT_TRUE(Routing().GRIBWindCube[0]->GetIsActive());
  EXPECT_FALSE(Routing().TrueWindCube[0]->GetIsActive());
  EXPECT_EQ(AppliedCell, std::string("Applied: ") + sample::kGribFile);
  EXPECT_EQ(Message, "");
  EXPECT_NEAR(RoutingWindKn(55.5, 9.75), 6.998f * 3600 / MetersPerSeaMile, 0.05);  // knots
  EXPECT_TRUE(Rig.Steps.Trace.Has("RunBowlineRouting"));
}

// A refused file changes nothing: a boat on its static wind stays on it, and a boat with a GRIB
// wind keeps that wind, its file name and its routes. The "GRIB data" row says what is applied
// after the refusal, by its file: the refused file stays in the file box beside it.
TEST_F(CFormGRIBWind, ARefusedFileLeavesTheWindAppliedBeforeWithItsMessage) {
  const std::string sampleFile = GRIBFolder() + sample::kGribFile;
  ASSERT_NO_FATAL_FAILURE(CopyOneGRIBParameter(sampleFile, GRIBFolder() + "U_ONLY.grb", 33));
  std::filesystem::copy_file(testsupport::FixturePath("grib/current_uv.grb"),
                             GRIBFolder() + "CURRENT.grb");
  const std::string whole = testsupport::ReadAll(sampleFile);
  testsupport::WriteAll(GRIBFolder() + "TRUNCATED.grb", whole.substr(0, whole.size() / 2));
  testsupport::WriteAll(GRIBFolder() + "TEXT.grb", "this is no grib\njust text\n");
  const char* kLoading = "GRIB loading error";

  Apply("TRUNCATED.grb");
  EXPECT_EQ(Message.rfind(std::string(kLoading) + ": GRIB ", 0), 0u) << Message;  // the reason
  EXPECT_EQ(AppliedCell, "Not applied");
  EXPECT_EQ(Routing().IndexWind[0], 1);
  EXPECT_EQ(Routing().GRIBWindFileName[0], "not available");
  EXPECT_FALSE(Routing().GRIBWindDataCube[0]->GetIsLoaded());
  EXPECT_TRUE(Routing().TrueWindCube[0]->GetIsActive());
  EXPECT_NEAR(RoutingWindKn(55.5, 9.75), sample::kWindKn, 1e-3);  // knots

  Apply(sample::kGribFile);
  const float gribKn = RoutingWindKn(55.5, 9.75);
  const auto [first, last] = GRIBWindValidityRange(sampleFile);
  ASSERT_EQ(last, "15.06.2024 18:00");  // eccodes; the truncated file ends earlier
  ASSERT_GT(std::abs(gribKn - sample::kWindKn), 1.0f);  // the two winds differ by over a knot
  const TGRIBRefusal refusals[] = {
      {"missing", "MISSING.grb", "Invalid GRIB filename", sample::kGribFile},
      {"outside the folder", "../GybelineDefault.ini", "Invalid GRIB filename", sample::kGribFile},
      {"no complete field", "U_ONLY.grb", kLoading, sample::kGribFile},
      {"current", "CURRENT.grb", "No GRIB wind data found", sample::kGribFile,
       "CURRENT.grb: none of its 4 GRIB messages holds wind"},  // grib_ls counts 4
      {"text", "TEXT.grb", "No GRIB wind data found", sample::kGribFile,
       "TEXT.grb holds no GRIB message"},
      {"truncated", "TRUNCATED.grb", kLoading, sample::kGribFile},
      {"another chart", sample::kGribFile, "Invalid region", sample::kGribFile}};
  for (const TGRIBRefusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    Rig.Data.InterfaceMap.MapFileName =
        std::string(r.Name) == "another chart" ? "Skerry.map" : sample::kChart;
    Apply(r.File);
    Rig.Data.InterfaceMap.MapFileName = sample::kChart;
    EXPECT_EQ(Message.substr(0, Message.find(':')), r.Message);
    if (*r.Reason != '\0') {
      EXPECT_EQ(Message, std::string(r.Message) + ": " + r.Reason);
    }
    EXPECT_EQ(Routing().IndexWind[0], 2);
    EXPECT_EQ(Routing().GRIBWindFileName[0], r.StoredName);
    EXPECT_TRUE(Routing().GRIBWindDataCube[0]->GetIsLoaded());
    EXPECT_TRUE(Routing().GRIBWindCube[0]->GetIsApplied());
    EXPECT_FALSE(Routing().TrueWindCube[0]->GetIsActive());
    EXPECT_EQ(AppliedCell, std::string("Applied: ") + sample::kGribFile);
    // The applied file's spacing (grib_get: 0.25 deg both ways, 15' = 27780 m, rows stored
    // north to south) and times, not what could be read of the refused file.
    EXPECT_EQ(PreviewCells[4], "27780 m");
    EXPECT_EQ(PreviewCells[5], "27780 m");
    EXPECT_EQ(PreviewCells[6], first);
    EXPECT_EQ(PreviewCells[7], last);
    EXPECT_EQ(LoadEdit, r.File);
    EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));  // the routes stay
    EXPECT_NEAR(RoutingWindKn(55.5, 9.75), gribKn, 1e-3);  // knots
  }
  TDialogRig::ShowAndDo(Form, [&] {  // opened again, the dialog names the same file
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 11), std::string("Applied: ") + sample::kGribFile);
  });
}

// A file that Apply refuses says so at its preview, in Apply's words, and offers no time: the
// user learns it before pressing Apply. The sample cut into its last message (grib_ls: bytes 1512
// to 1679) and the sample's u alone, previewed and applied.
TEST_F(CFormGRIBWind, APreviewSaysWhatApplyRefusesAndOffersNoTime) {
  const std::string sampleFile = GRIBFolder() + sample::kGribFile;
  const auto last = testsupport::RunTool("grib_ls -p offset -w count=10 " + sampleFile);
  ASSERT_NE(last.value_or("").find("\n1512 "), std::string::npos) << last.value_or("");
  testsupport::WriteAll(GRIBFolder() + "CUT.grb", testsupport::ReadAll(sampleFile).substr(0, 1612));
  ASSERT_NO_FATAL_FAILURE(CopyOneGRIBParameter(sampleFile, GRIBFolder() + "U_ONLY.grb", 33));
  const std::string kLoading = "GRIB loading error: ";
  for (const auto& [file, reason] : {std::pair{"CUT.grb", "GRIB message 10: the file is cut"},
                                     std::pair{"U_ONLY.grb", "GRIB field of"}}) {
    SCOPED_TRACE(file);
    Press(Form.Button_Preview, file);
    const std::string previewed = Message;
    EXPECT_TRUE(MessageWhole) << previewed;  // not cut at the dialog's edge
    EXPECT_EQ(AppliedCell, "Preview");
    for (int32_t row = 6; row <= 10; ++row) {
      EXPECT_EQ(PreviewCells[static_cast<size_t>(row)], "") << "row " << row;
    }
    Apply(file);
    ASSERT_EQ(Message.rfind(kLoading + reason, 0), 0u) << Message;
    EXPECT_TRUE(MessageWhole) << Message;
    EXPECT_EQ(previewed, Message.substr(kLoading.size()) + " - the file cannot be applied");
    EXPECT_EQ(Routing().IndexWind[0], 1);
  }
}

// A whole file of another chart's region than the loaded chart's is refused at its preview in
// the words of Apply's refusal; its region row names its own chart. Previewed with its own chart
// loaded, nothing is said (not even what the preview before said).
TEST_F(CFormGRIBWind, APreviewSaysApplyRefusesAFileOfAnotherChart) {
  struct TCase {
    const char* Chart;
    const char* Applied;
  };
  const TCase cases[] = {{"Skerry.map", "Invalid region"}, {sample::kChart, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chart);
    Rig.Data.InterfaceMap.MapFileName = c.Chart;
    Press(Form.Button_Preview, sample::kGribFile);
    const std::string previewed = Message;
    EXPECT_EQ(PreviewCells[0], "Havnholm");
    Apply(sample::kGribFile);
    EXPECT_EQ(Message, c.Applied);
    EXPECT_EQ(previewed, *c.Applied == '\0' ? "" : Message + " - the file cannot be applied");
  }
}

// What the chart settings keep of an applied GRIB wind brings it back at the next start, as the
// start-up applies it: the boat's wind is the file's again. A file gone by then leaves the boat
// on its static wind.
TEST_F(CFormGRIBWind, TheAppliedFileIsTheBoatsWindAgainAfterARestart) {
  Apply(sample::kGribFile);
  const float appliedKn = RoutingWindKn(55.5, 9.75);
  ASSERT_GT(std::abs(appliedKn - sample::kWindKn), 1.0f);  // the two winds differ by over a knot
  TDataFactory& data = Rig.Data;
  Rig.Tools.FileTools->SaveSettingsMap(data);
  for (const bool fileKept : {true, false}) {
    SCOPED_TRACE(fileKept ? "file kept" : "file gone");
    // What a new start has before its data load: the chart's settings and the static winds.
    Rig.Packages.PackageWind->ResetCubes(data.InterfaceRouting, data.InterfaceCoachBoat);
    data.InterfaceRouting.IndexWind[0] = 1;
    data.InterfaceRouting.GRIBWindFileName[0] = "not available";
    if (!fileKept) std::filesystem::remove(GRIBFolder() + sample::kGribFile);
    Rig.Tools.FileTools->LoadSettingsMap(data);
    EXPECT_EQ(Routing().GRIBWindFileName[0], sample::kGribFile);
    Rig.Packages.PackageMaps->BuildTrueWindCubeAllBoats(data);
    Rig.Packages.PackageMaps->ApplyStoredGRIBWind(*Rig.Packages.PackageWind->GRIB, data);
    Rig.Packages.PackageMaps->IntpWindAllBoats(data.InterfaceRouting, data.InterfaceTime);
    EXPECT_EQ(Routing().IndexWind[0], fileKept ? 2 : 1);
    EXPECT_EQ(Routing().GRIBWindFileName[0], fileKept ? sample::kGribFile : "not available");
    EXPECT_EQ(Routing().GRIBWindCube[0]->GetIsActive(), fileKept);
    EXPECT_EQ(Routing().GRIBWindCube[0]->GetIsApplied(), fileKept);  // kept at the next quit
    EXPECT_EQ(Routing().TrueWindCube[0]->GetIsActive(), !fileKept);
    EXPECT_NEAR(RoutingWindKn(55.5, 9.75), fileKept ? appliedKn : sample::kWindKn, 1e-3);  // kn
    EXPECT_EQ(Routing().IndexWind[1], 1);  // the other boats had no GRIB wind
  }
}

TEST_F(CFormGRIBWind, TheLinkMovesAShownTimeOutsideTheFileToItsFirstField) {
  const TDateTime inside = sample::StartGMT();
  Rig.Data.InterfaceTime.DateTimeGMT = inside;
  Apply(sample::kGribFile, true);
  EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeGMT, inside);
  const TDateTime evening = EncodeDateTime(sample::kYear, 6, 15, 20, 0, 0, 0);
  Rig.Data.InterfaceTime.DateTimeGMT = evening;
  Apply(sample::kGribFile, true);
  EXPECT_NEAR(Rig.Data.InterfaceTime.DateTimeGMT, EncodeDateTime(sample::kYear, 6, 15, 6, 0, 0, 0),
              1.0 / 86400);  // a second
  EXPECT_EQ(Routing().IndexWind[0], 2);
  EXPECT_TRUE(Rig.Steps.Trace.Has("SaveSettings"));
  // The tides of the new day: the chart's title and tide bar must not stay on the old one.
  EXPECT_TRUE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
  EXPECT_EQ(Message, "");
}

// The sample file dated to the valid years' edges (its fields from 06:00 GMT): with the link, a
// file that begins outside them is refused by its first day in the message line and the shown
// time stays (it became 01.01.2100 06:00, and the quit stored it); the field is applied as
// without the link, and the refusal says so (it read as if the file had been refused). A file
// on the years' last day takes the shown time there.
TEST_F(CFormGRIBWind, TheLinkRefusesAFirstFieldOutsideTheValidYears) {
  const std::string outside =
      " is outside the years 1991 to 2099; the file is applied without moving the shown time";
  const struct {
    const char* DataDate;
    std::string Said;  // empty: linked
  } cases[] = {
      {"19901231", "Error: 31.12.1990 local" + outside},
      {"21000101", "Error: 01.01.2100 local" + outside},
      {"20991231", ""},
  };
  TInterfaceTime& time = Rig.Data.InterfaceTime;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.DataDate);
    const std::string file = std::string("Havnholm_") + c.DataDate + ".grb";
    ASSERT_TRUE(testsupport::RunTool(std::string("grib_set -s dataDate=") + c.DataDate + " " +
                                     GRIBFolder() + sample::kGribFile + " " + GRIBFolder() + file)
                    .has_value());
    time.DateTimeGMT = sample::StartGMT();
    time.DateTimeLOC = Rig.Tools.DateTools->GMTToLocal(time.TimeZone, time.DateTimeGMT);
    const TDateTime shownLOC = time.DateTimeLOC;
    Apply(file, true);
    EXPECT_EQ(Message, c.Said);
    EXPECT_EQ(AppliedCell, "Applied: " + file);
    EXPECT_EQ(Routing().IndexWind[0], 2);
    if (c.Said.empty()) {
      EXPECT_NEAR(time.DateTimeGMT, EncodeDateTime(2099, 12, 31, 6, 0, 0, 0), 1.0 / 86400);
      continue;
    }
    EXPECT_TRUE(MessageWhole) << Message;
    EXPECT_DOUBLE_EQ(time.DateTimeGMT, sample::StartGMT());
    EXPECT_DOUBLE_EQ(time.DateTimeLOC, shownLOC);
    EXPECT_FALSE(Rig.Steps.Trace.Has("SaveSettings"));
  }
}

// The sample file holds fields from 06:00 to 18:00 GMT on 15 June (grib_ls). Applied without
// the link at a shown time outside them, the file stays applied (the time may yet be moved into
// it) and the dialog says, until the next apply, that it holds nothing now; a shown time at
// either end of the fields is inside.
TEST_F(CFormGRIBWind, AFileAppliedOutsideItsTimesSaysSo) {
  const std::string warning =
      "No GRIB data at the shown time: GMT 15.06.2024 06:00 - 15.06.2024 18:00";
  struct TCase {
    const char* name;
    TDateTime shown;
    bool inside;
  };
  const TCase cases[] = {
      {"the race a week later", EncodeDateTime(sample::kYear, 6, 22, 9, 30, 0, 0), false},
      {"the evening", EncodeDateTime(sample::kYear, 6, 15, 18, 0, 1, 0), false},
      {"the morning", EncodeDateTime(sample::kYear, 6, 15, 5, 59, 0, 0), false},
      {"the first field", EncodeDateTime(sample::kYear, 6, 15, 6, 0, 0, 0), true},
      {"the last field", EncodeDateTime(sample::kYear, 6, 15, 18, 0, 0, 0), true},
      {"midday", EncodeDateTime(sample::kYear, 6, 15, 12, 0, 0, 0), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig.Data.InterfaceTime.DateTimeGMT = c.shown;
    Apply(sample::kGribFile);
    EXPECT_EQ(Message, c.inside ? "" : warning);
    EXPECT_EQ(AppliedCell, std::string("Applied: ") + sample::kGribFile);
    EXPECT_EQ(Routing().IndexWind[0], 2);
    EXPECT_EQ(Routing().GRIBWindCube[0]->GetTimeInRange(), c.inside);
    EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeGMT, c.shown);
  }
}

TEST_F(CFormGRIBWind, ClearFallsBackToTheStaticWindAndKeepsTheUploadButton) {
  Apply(sample::kGribFile);
  TDialogRig::ShowAndDo(Form, [&] {
    Rig.Steps.Trace.Clear();
    Form.Button_Clear->Click();
    EXPECT_TRUE(Form.Button_Upload->Enabled());
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.Edit_Load->Text(), "not available");
  });
  EXPECT_EQ(Routing().IndexWind[0], 1);
  EXPECT_FALSE(Routing().GRIBWindDataCube[0]->GetIsLoaded());
  EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
  EXPECT_FALSE(Rig.Steps.Trace.Has("RunBowlineRouting"));
}

TEST_F(CFormGRIBWind, PreviewShowsTheFileWithoutApplyingIt) {
  const auto [first, last] = GRIBWindValidityRange(GRIBFolder() + sample::kGribFile);
  ASSERT_FALSE(first.empty());
  TDialogRig::ShowAndDo(Form, [&] {
    Form.Edit_Load->SetText(sample::kGribFile);
    Form.Button_Preview->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 1), "Wind");
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 6), first);  // eccodes: 15.06.2024 06:00
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 7), last);  // eccodes: 15.06.2024 18:00
    Rig.SaveDialogPicture(Form, "GRIBWind.png");
  });
  EXPECT_EQ(Routing().IndexWind[0], 1);
}

}  // namespace
