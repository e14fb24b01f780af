// The main window's whole life on the sample data root: start-up tasks on the task pool, the
// window enabled with its views filled, quitting with the settings written, shutdown joining
// everything that still runs.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"

namespace {

class CFormGybelineLife : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Documents.Root());
    std::filesystem::copy(std::string(GYB_FIXTURES_DIR) + "/../../sample/", Documents.Root(),
                          std::filesystem::copy_options::recursive);
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
  }
  void TearDown() override {
    // Freeing the window joins what still runs; the clock must still move for it.
    Form.reset();
  }

  /// Runs the UI thread's hand-overs until done, moving the virtual clock past every pause a
  /// task waits in. Bounded in real time so that a hang fails instead of blocking.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      TDispatcher::ProcessMessages();
      if (Clock.SleeperCount() > 0) Clock.Advance(1500);
      std::this_thread::yield();
    }
    return true;
  }

  datatest::TTestDocuments Documents;
  TVirtualClock Clock{sample::StartGMT()};
  TScopedClock ScopedClock{Clock};
  std::unique_ptr<TForm_Gybeline> Form;
};

TEST_F(CFormGybelineLife, StartsOnTheSampleEnabledWithItsViewsFilledAndQuitsWritingItsSettings) {
  Form->Show();
  ASSERT_TRUE(PumpUntil([&] { return Form->StartUpEnded(); }));
  TDispatcher::ProcessMessages();
  TDataFactory& data = *Form->DataFactory;
  EXPECT_TRUE(data.InterfaceMap.MapLoaded);
  EXPECT_TRUE(data.InterfaceTides.TidesLoaded);
  EXPECT_FALSE(Form->ToolFactory->FormTools->GetLockApp());
  EXPECT_TRUE(Form->Control<TControl>("Expander_Wind")->Enabled());
  EXPECT_TRUE(Form->Control<TMenuItem>("MenuItem_Settings")->Enabled());
  EXPECT_TRUE(Form->Control<TControl>("Button_RoutingAll")->Enabled());
  // The polar lists were read and the boats' polar chosen from the settings.
  EXPECT_GE(Form->Control<TComboBox>("ComboBox_PolarsORC")->Count(), 2);
  EXPECT_EQ(Form->Control<TComboBox>("ComboBox_PolarsORC")->Text(), sample::kPolarName);
  EXPECT_TRUE(data.InterfaceRouting.ListPolarsORC.Items(3).IsActive);

  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  for (const char* file : {"GybelineDefault.ini", "Maps/Havnholm.mst"}) DeleteFile(root + file);
  Form->Control<TMenuItem>("MenuItem_Quit")->Click();
  EXPECT_FALSE(Form->Visible());
  for (const char* file : {"GybelineDefault.ini", "Maps/Havnholm.mst"}) {
    EXPECT_TRUE(FileExists(root + file)) << file;
  }
}

TEST_F(CFormGybelineLife, FreeingTheWindowWhileTheStartUpRunsWaitsForItsTasks) {
  Form->Show();
  // The clock keeps moving meanwhile, as a real one would, so that paused tasks can end.
  std::atomic<bool> freed{false};
  std::thread clockHand([&] {
    while (!freed.load()) {
      Clock.Advance(100);
      std::this_thread::yield();
    }
  });
  Form.reset();  // the start-up tasks are cancelled or joined before their objects go
  freed = true;
  clockHand.join();
  EXPECT_EQ(Form, nullptr);
}

}  // namespace
