// Printing routing sheets from the program as a user does, on the sample data root: the main
// window started, the print manager opened from the "Printing" menu, the print dialog answered
// by a script, the boat routed for each print time and the chart drawn for the printer, while the
// start-up tasks and afterwards the screen's routing thread run. The PDF is read back with
// poppler's tools.
#include "exchange/CFormPrintManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/ClockPump.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class CFormPrintManagerSample : public testing::Test {
 protected:
  void SetUp() override {
    TModalScript::Clear();
    TDialogScript::Clear();
    sample::CopyInto(Documents.Root());
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
    Form->SetDialog<TDialogKind::PrintManager>(&Manager);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->StartUpEnded(); }));
    // The boats' static wind made active as the user does, so that the printer can route.
    Form->Control<TControl>("RadioButton_NoneWind")->Click();
    ASSERT_TRUE(PumpUntil([&] { return Data().InterfaceTime.PlayerEnabled.load(); }));
    Form->Control<TControl>("RadioButton_TrueWind")->Click();
    ASSERT_TRUE(PumpUntil([&] { return Data().InterfaceTime.PlayerEnabled.load(); }));
    // Only boat 1 is routed on the screen, so that the routing after each print stays short.
    for (const char* boat :
         {"CheckBox_RoutingBoat2", "CheckBox_RoutingBoat3", "CheckBox_RoutingBoat4"}) {
      Form->Control<TCheckBox>(boat)->SetIsChecked(false);
    }
    shownLOC_ = Data().InterfaceTime.DateTimeLOC;
  }
  void TearDown() override {
    Form.reset();
    TModalScript::Clear();
    TDialogScript::Clear();
    Printer().FileName.clear();
  }

  TDataFactory& Data() { return *Form->DataFactory; }

  bool PumpUntil(const std::function<bool()>& done) {
    return testsupport::PumpUntil(Clock, done, std::chrono::seconds(600));
  }

  /// Opens the print manager from the menu; choose sets the dialog's controls, then "Print
  /// sheets" prints into file. Returns when the screen's routing after the run has ended.
  void PrintFromMenu(const std::string& file,
                     const std::function<void(TForm_PrintManager&)>& choose) {
    TModalScript::Add([&](TForm& form) {
      auto& manager = dynamic_cast<TForm_PrintManager&>(form);
      choose(manager);
      TDialogScript::AnswerPrint(true, file);
      manager.CornerButton_Print->Click();
    });
    Form->Control<TMenuItem>("MenuItem_PrintManager")->Click();
    ASSERT_TRUE(PumpUntil([&] {
      return !Data().InterfaceRouting.RoutingBusy.load() &&
             Data().InterfaceTime.PlayerEnabled.load();
    }));
    TDispatcher::ProcessMessages();
  }

  TTime ShownTimeOfDay() const { return shownLOC_ - std::floor(shownLOC_); }

  datatest::TTestDocuments Documents;
  TVirtualClock Clock{sample::StartGMT()};
  TScopedClock ScopedClock{Clock};
  TForm_PrintManager Manager;
  std::unique_ptr<TForm_Gybeline> Form;
  testsupport::TTempDir Folder;
  TDateTime shownLOC_ = 0;
};

TEST_F(CFormPrintManagerSample, OneTimeOfOneLegPrintsOnePageWithTheSheetsTextsAndTheChart) {
  const std::string file = Folder.File("one.pdf");
  PrintFromMenu(file, [&](TForm_PrintManager& manager) {
    manager.RadioButton_SingleTime->Click();
    manager.TimeEdit_SingleTime->SetTime(ShownTimeOfDay());
    manager.RadioButton_PrintSingleLeg->Click();
    manager.CheckBox_PrintRouting->SetIsChecked(true);
  });
  EXPECT_FALSE(Manager.Visible());
  ASSERT_TRUE(FileExists(file));
  EXPECT_EQ(testsupport::PdfPages(file), 1);
  const std::string text = testsupport::PdfText(file);
  // The sample's first leg is a beat.
  for (const char* expected :
       {"Gybeline - Havnholm", "Polars", sample::kPolarName, "Start Time", "True Wind (C)",
        "12.0 kts", "Beat speed", "Tack angle", "Topmark approach", "Leg 1", "Best Beat",
        "Losses left side", "Tides Havnholm", "\xC2\xA9 2024"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // The screen has its state back and the chart its screen size; the routing ran again.
  EXPECT_EQ(Data().InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  EXPECT_NEAR(Data().InterfaceTime.DateTimeLOC, shownLOC_, 1e-6);
  EXPECT_FALSE(Form->ToolFactory->FormTools->GetLockGesture());
  EXPECT_TRUE(Form->Control<TMenuItem>("MenuItem_Printing")->Enabled());
  // The page as poppler renders it (kept in the build's test folder to be looked at): the chart
  // picture at the bottom is drawn, not blank.
  const std::string prefix = std::string(GYB_BINARY_DIR) + "/test-tmp/print-sheet";
  std::filesystem::create_directories(std::string(GYB_BINARY_DIR) + "/test-tmp");
  std::filesystem::copy_file(file, prefix + ".pdf",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(
      testsupport::RunTool("pdftoppm -r 40 -png -singlefile '" + file + "' '" + prefix + "'"));
  TBitmap page;
  page.LoadFromFile(prefix + ".png");
  int coloured = 0;
  for (int y = page.Height() * 2 / 3; y < page.Height() - 20; y += 3) {
    for (int x = 30; x < page.Width() - 30; x += 3)
      coloured += page.GetPixel(x, y) != TAlphaColors::White;
  }
  EXPECT_GT(coloured, 100);
}

// Without "Print routing" only the first leg is routed, yet every leg gets its sheet.
TEST_F(CFormPrintManagerSample, TwoTimesOfAllLegsPrintAPagePerLegAndTime) {
  const std::string file = Folder.File("series.pdf");
  const TTime start = ShownTimeOfDay();
  PrintFromMenu(file, [&](TForm_PrintManager& manager) {
    manager.RadioButton_TimeSeries->Click();
    manager.TimeEdit_TimeSeriesFrom->SetTime(start);
    manager.TimeEdit_TimeSeriesTo->SetTime(start + 30.0 / 1440);
    manager.ComboBox_TimeInterval->SetItemIndex(1);
    manager.RadioButton_PrintAllLegs->Click();
    manager.CheckBox_PrintRouting->SetIsChecked(false);
  });
  const auto legs = Data().InterfaceCourse.CourseListLegs.size();
  ASSERT_GE(legs, 2u);
  EXPECT_EQ(testsupport::PdfPages(file), static_cast<int>(2 * legs));
  const std::string text = testsupport::RunTool("pdftotext '" + file + "' -").value_or("");
  EXPECT_NE(text.find("Leg 2"), std::string::npos);
  EXPECT_EQ(text.find("Best "), std::string::npos);
  EXPECT_EQ(Data().InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
}

}  // namespace
