// The main window's whole life on the sample data root: start-up tasks on the task pool, the
// window enabled with its views filled, quitting with the settings written, shutdown joining
// everything that still runs.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <chrono>
#include <thread>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTSourceKinds.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/ClockPump.h"

namespace {

// The row of the routing-results list that names the kind of the leg.
constexpr int kResultsRowCourse = 8;

class CFormGybelineLife : public testing::Test {
 protected:
  void SetUp() override {
    sample::CopyInto(Documents.Root());
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
  }
  void TearDown() override {
    // Freeing the window joins what still runs; the clock must still move for it.
    Form.reset();
  }

  /// Runs the UI thread's hand-overs until done, moving the virtual clock past every pause a
  /// task waits in. Bounded in real time so that a hang fails instead of blocking.
  bool PumpUntil(const std::function<bool()>& done) { return testsupport::PumpUntil(Clock, done); }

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
  // A new user has no coach-boat list: imports store under the default owner key.
  EXPECT_EQ(data.InterfaceSystem.AccountID, DefaultOwnerKey);
  EXPECT_FALSE(Form->ToolFactory->FormTools->GetLockApp());
  EXPECT_TRUE(Form->Control<TControl>("Expander_Wind")->Enabled());
  EXPECT_TRUE(Form->Control<TMenuItem>("MenuItem_Settings")->Enabled());
  EXPECT_TRUE(Form->Control<TControl>("Button_RoutingAll")->Enabled());
  // The polar lists were read and the boats' polar chosen from the settings.
  EXPECT_GE(Form->Control<TComboBox>("ComboBox_PolarsORC")->Count(), 2);
  EXPECT_EQ(Form->Control<TComboBox>("ComboBox_PolarsORC")->Text(), sample::kPolarName);
  EXPECT_TRUE(data.InterfaceRouting.ListPolarsORC.Items(3).IsActive);

  // A static wind for the shown boat, then "All legs": every boat routed over every leg.
  Form->Control<TControl>("RadioButton_NoneWind")->Click();
  ASSERT_TRUE(PumpUntil([&] { return data.InterfaceTime.PlayerEnabled.load(); }));
  Form->Control<TControl>("RadioButton_TrueWind")->Click();
  ASSERT_TRUE(PumpUntil([&] { return data.InterfaceTime.PlayerEnabled.load(); }));
  EXPECT_TRUE(data.InterfaceRouting.TrueWindCube[0]->GetIsActive());
  // "None" took boat 1 out of the routing; the user ticks it again.
  EXPECT_FALSE(data.InterfaceRouting.RunRouting[0]);
  auto* boat1 = Form->Control<TCheckBox>("CheckBox_RoutingBoat1");
  boat1->SetIsChecked(false);
  boat1->SetIsChecked(true);
  EXPECT_TRUE(data.InterfaceRouting.RunRouting[0]);
  Form->Control<TControl>("Button_RoutingAll")->Click();
  ASSERT_TRUE(PumpUntil([&] {
    return !data.InterfaceRouting.RoutingBusy.load() && data.InterfaceTime.PlayerEnabled.load();
  }));
  TDispatcher::ProcessMessages();
  EXPECT_TRUE(data.InterfaceRouting.RoutingExists.load());
  {
    std::lock_guard guard(data.SharedStateLock);
    const TListBoatRoutingLeg& results = data.InterfaceRouting.ListBoatRoutingLeg;
    for (int32_t boat = 0; boat < 4; ++boat) {
      SCOPED_TRACE(boat);
      const TListRoutingLeg& legs = results.Items(boat).ListRoutingLeg;
      ASSERT_EQ(legs.Count(), 2);  // the simple beat and run, laid out into the sample wind
      for (int32_t leg = 0; leg < legs.Count(); ++leg) EXPECT_TRUE(legs.Items(leg).Valid) << leg;
      EXPECT_EQ(legs.Items(0).TypeOfCourse, LegCode(TLegKind::Beat));
      EXPECT_EQ(legs.Items(1).TypeOfCourse, LegCode(TLegKind::Run));
    }
  }
  // The results list shows the shown boat's first leg.
  const auto* results = Form->Control<TListView>("ListView_Routing");
  ASSERT_GT(results->Count(), kResultsRowCourse);
  EXPECT_EQ(results->Items(kResultsRowCourse).Detail, "Beat");

  // Three ticks of the player on the virtual clock, each after the last one's player ended.
  const TDateTime before = data.InterfaceTime.DateTimeGMT;
  const int32_t step = data.InterfaceTime.PlayerStep.load();
  Form->Control<TControl>("SpeedButton_Play")->Click();
  for (int tick = 1; tick <= 3; ++tick) {
    Clock.Advance(1000);
    ASSERT_TRUE(PumpUntil([&] {
      return !Form->PlayerRunning() &&
             std::lround((data.InterfaceTime.DateTimeGMT - before) * 86400.0) == tick * step;
    })) << tick;
  }
  Form->Control<TControl>("SpeedButton_Pause")->Click();
  EXPECT_EQ(std::lround((data.InterfaceTime.DateTimeGMT - before) * 86400.0), 3 * step);
  // The routing stays; the player only marks which boats are in time.
  EXPECT_TRUE(data.InterfaceRouting.RoutingExists.load());

  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  for (const char* file : {"GybelineDefault.ini", "Maps/Havnholm.mst"}) DeleteFile(root + file);
  Form->Control<TMenuItem>("MenuItem_Quit")->Click();
  EXPECT_FALSE(Form->Visible());
  // The main settings, and the chart's settings with the course in the chart's file.
  for (const char* file : {"GybelineDefault.ini", "Maps/Havnholm.mst"}) {
    EXPECT_TRUE(FileExists(root + file)) << file;
  }
  EXPECT_NE(LoadBytes(root + "Maps/Havnholm.mst").find("[COURSE]"), std::string::npos);
  EXPECT_NE(LoadBytes(root + "Maps/Havnholm.mst").find("[MAP]"), std::string::npos);
}

// The chart's settings name the GRIB wind boat 2 had at the last quit: the start-up applies it
// again as that boat's wind; the other boats keep their static wind.
TEST_F(CFormGybelineLife, StartsWithTheGRIBWindAppliedAtTheLastQuit) {
  const std::string settings = Documents.Root() + "Maps/Havnholm.mst";
  std::string text = LoadBytes(settings);
  const std::string none = "[GRIBWIND]\nnot available\nnot available\n";
  const size_t at = text.find(none);
  ASSERT_NE(at, std::string::npos);  // the sample's: no boat has a GRIB wind
  text.replace(at, none.size(),
               "[GRIBWIND]\nnot available\n" + std::string(sample::kGribFile) + "\n");
  SaveBytes(settings, text);
  Form->Show();
  ASSERT_TRUE(PumpUntil([&] { return Form->StartUpEnded(); }));
  TDispatcher::ProcessMessages();
  const TInterfaceRouting& routing = Form->DataFactory->InterfaceRouting;
  EXPECT_EQ(routing.IndexWind, (TListBoatInteger{1, 2, 1, 1}));
  EXPECT_EQ(routing.GRIBWindFileName[1], sample::kGribFile);
  EXPECT_TRUE(routing.GRIBWindCube[1]->GetIsActive());
  EXPECT_FALSE(routing.TrueWindCube[1]->GetIsActive());
  EXPECT_TRUE(routing.TrueWindCube[0]->GetIsActive());
  // The shown boat 1's panel offers the static wind it was built (and no GRIB wind).
  EXPECT_TRUE(Form->Control<TRadioButton>("RadioButton_TrueWind")->Enabled());
  EXPECT_TRUE(Form->Control<TRadioButton>("RadioButton_TrueWind")->IsChecked());
  EXPECT_FALSE(Form->Control<TRadioButton>("RadioButton_GRIBWind")->Enabled());
}

// The settings name the GRIB wind the shown boat 1 had at the last quit, with the wind strip
// shown: the strip is gathered after the start-up applied it again, so its title and points are
// the GRIB wind's, not the static wind's it had before; a routing gathers it again.
TEST_F(CFormGybelineLife, TheWindStripShowsTheGRIBWindAppliedAtTheLastQuit) {
  const auto replace = [](const std::string& path, const std::string& from, const std::string& to) {
    std::string text = LoadBytes(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    SaveBytes(path, text);
  };
  replace(Documents.Root() + "Maps/Havnholm.mst", "[GRIBWIND]\nnot available\n",
          "[GRIBWIND]\n" + std::string(sample::kGribFile) + "\n");
  // The first analytics entry: the wind strip is shown.
  replace(Documents.Root() + "GybelineDefault.ini", "[ANALYTICS]\n0\n", "[ANALYTICS]\n1\n");
  Form->Show();
  ASSERT_TRUE(PumpUntil([&] { return Form->StartUpEnded(); }));
  TDispatcher::ProcessMessages();
  TDataFactory& data = *Form->DataFactory;
  ASSERT_EQ(data.InterfaceRouting.IndexWind[0], SourceCode(TWindSource::GRIB));
  const std::string title = "GRIB file " + std::string(sample::kGribFile);
  EXPECT_EQ(data.InterfaceAnalytics.StripHeaderWind, title);
  EXPECT_EQ(Form->Control<TLabel>("Label_StripWind")->Text(), title);
  const TPolygon& speeds = data.InterfaceStripWindSpeed.PointsY1;
  ASSERT_GT(speeds.size(), 2u);  // the static wind's strip has its two ends only
  const auto unlike = [](const TPointF& p) { return std::fabs(p.Y - sample::kWindKn) > 0.05f; };
  EXPECT_TRUE(std::any_of(speeds.begin(), speeds.end(), unlike));

  data.InterfaceAnalytics.StripHeaderWind.clear();
  Form->Control<TControl>("Button_RoutingLeg")->Click();
  ASSERT_TRUE(PumpUntil([&] {
    return !data.InterfaceRouting.RoutingBusy.load() &&
           !data.InterfaceAnalytics.StripHeaderWind.empty();
  }));
  EXPECT_EQ(data.InterfaceAnalytics.StripHeaderWind, title);
}

TEST_F(CFormGybelineLife, FreeingTheWindowWhileTheStartUpRunsWaitsForItsTasks) {
  Form->Show();
  // The pause of the start-up load passes meanwhile, as it would on a real clock.
  std::atomic<bool> freed{false};
  std::thread clockHand([&] {
    while (!freed.load()) {
      if (Clock.SleeperCount() > 0) Clock.Advance(1500);
      std::this_thread::yield();
    }
  });
  Form.reset();  // the start-up tasks are cancelled or joined before their objects go
  freed = true;
  clockHand.join();
  EXPECT_EQ(Form, nullptr);
}

}  // namespace
