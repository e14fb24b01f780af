// The program started on the sample data root. The player's tick moves the shown time by the
// step, passes while a job or a routing runs, and passes while the last tick's player thread
// still runs, so that no two player threads place the boats at once. A start without the cloud
// accounts' token files says so once, in the cloud log and the master polars button's hint, and
// starts as fully as with them. Quitting during a cloud exchange cancels its tasks and logs the
// quit; a quit whose writes fail (a full disk, a read-only data folder) ends all the same and
// says what it could not write, and a quit asked again while one runs is that same quit.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/FormInput.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/ClockPump.h"
#include "tests/shell/CTFailingWrite.h"
#include "tests/support/CloudTestServer.h"

namespace {

class CFormGybelineStarted : public testing::Test {
 protected:
  void SetUp() override {
    sample::CopyInto(Documents.Root());
    Start();
  }
  /// Starts the program; beforeShow runs once its objects exist, before the start-up tasks.
  void Start(const std::function<void()>& beforeShow = {}) {
    Form = std::make_unique<TForm_Gybeline>();
    Form->AfterConstruction();
    if (beforeShow) beforeShow();
    Form->Show();
    ASSERT_TRUE(Pump([&] { return Form->StartUpEnded() && Time().PlayerEnabled.load(); }));
    ShownAtStart = Time().DateTimeGMT;
  }
  void TearDown() override { Form.reset(); }

  TInterfaceTime& Time() { return Form->DataFactory->InterfaceTime; }
  /// The course mark that DragMarkInItsEdit moves, where it is.
  TMinutes Mark() const { return Form->DataFactory->InterfaceMap.MapListBuoys[kMark].Position; }
  /// A double click on the mark opens its edit, and a drag moves it north by kDragPx: the edit
  /// stays open.
  void DragMarkInItsEdit() {
    const auto gesture = [&](TGestureCode code, TPointF at) {
      Form->PackageFactory->PackageMaps->GestureMap(static_cast<int32_t>(code), at.X, at.Y,
                                                    *Form->DataFactory);
    };
    const TPointF at = Form->PackageFactory->PackageMaps->Minutes_to_OnScreen(Mark());
    const TPointF to{at.X, at.Y - kDragPx};
    gesture(TGestureCode::LeftDown, at);
    gesture(TGestureCode::DoubleClick, at);
    gesture(TGestureCode::Move, at);  // the move the system sends after a double click
    gesture(TGestureCode::LeftDown, at);
    gesture(TGestureCode::Move, to);
    gesture(TGestureCode::ButtonUp, to);
  }
  /// How many "Quit Gybeline" records the cloud log of the chart holds.
  int QuitRecords() const {
    TStringList log;
    Form->PackageCloud->ReadLogCloud(log);
    int records = 0;
    for (int i = 0; i < log.Count(); ++i)
      records += log[i].find("Quit Gybeline") != std::string::npos ? 1 : 0;
    return records;
  }
  static constexpr int32_t kMark = 8;
  static constexpr float kDragPx = 120.0f;
  /// Seconds the shown time moved since the start-up ended.
  long MovedS() { return std::lround((Time().DateTimeGMT - ShownAtStart) * 86400.0); }
  /// One tick of the player's timer, as its interval ends on the UI thread.
  void Tick() { Form->Timer_Player.OnTimer(&Form->Timer_Player); }
  /// Runs the UI thread's hand-overs until done, moving the virtual clock past every pause a
  /// task waits in; bounded in real time so that a hang fails instead of blocking.
  bool Pump(const std::function<bool()>& done) {
    // A cloud exchange's waits are bounds on calls that take real time: they do not run out.
    return testsupport::PumpUntil(Clock, done, std::chrono::seconds(120), [&] {
      return Form && Form->PackageCloud && Form->PackageCloud->CloudBusy.load();
    });
  }

  datatest::TTestDocuments Documents;
  TVirtualClock Clock{sample::StartGMT()};
  TScopedClock ScopedClock{Clock};
  std::unique_ptr<TForm_Gybeline> Form;
  TDateTime ShownAtStart = 0.0;
};

TEST_F(CFormGybelineStarted, StepTenMovesTheShownTimeTenSecondsATick) {
  Time().PlayerStep = 10;
  for (int tick = 1; tick <= 2; ++tick) {
    Tick();
    ASSERT_TRUE(Pump([&] { return !Form->PlayerRunning(); }));
    EXPECT_EQ(MovedS(), 10 * tick);
  }
}

TEST_F(CFormGybelineStarted, ATickWhileAJobOrARoutingRunsLeavesTheShownTime) {
  // A job pauses the player for its whole run; a routing marks itself busy.
  Time().PlayerEnabled = false;
  Tick();
  EXPECT_FALSE(Form->PlayerRunning());
  EXPECT_EQ(MovedS(), 0);
  Time().PlayerEnabled = true;
  Form->DataFactory->InterfaceRouting.RoutingBusy = true;
  Tick();
  EXPECT_FALSE(Form->PlayerRunning());
  EXPECT_EQ(MovedS(), 0);
  Form->DataFactory->InterfaceRouting.RoutingBusy = false;
}

TEST_F(CFormGybelineStarted, ATickWhileTheLastPlayerRunsPasses) {
  Time().PlayerStep = 1;
  // The UI thread hands nothing over between the two ticks: the first player cannot end.
  Tick();
  ASSERT_TRUE(Form->PlayerRunning());
  Tick();
  EXPECT_EQ(MovedS(), 1);
  ASSERT_TRUE(Pump([&] { return !Form->PlayerRunning(); }));
  EXPECT_EQ(MovedS(), 1);
  Tick();
  ASSERT_TRUE(Pump([&] { return !Form->PlayerRunning(); }));
  EXPECT_EQ(MovedS(), 2);
}

TEST_F(CFormGybelineStarted, AStartWithoutTheTokenFilesSaysSoOnceAndLoadsEverythingElse) {
  const std::string note = "No cloud: cloudmain.ini, clouduser.ini missing (see README)";
  TStringList log;
  Form->PackageCloud->ReadLogCloud(log);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_NE(log[0].find(note), std::string::npos) << log[0];
  EXPECT_EQ(Form->Control<TControl>("SpeedButton_MasterPolars")->Hint(),
            "Sync master polars - " + note);
  const TDataFactory& data = *Form->DataFactory;
  EXPECT_TRUE(data.InterfaceMap.MapLoaded);
  EXPECT_TRUE(data.InterfaceTides.TidesLoaded);
  EXPECT_FALSE(Form->ToolFactory->FormTools->GetLockApp());
  EXPECT_TRUE(Form->Control<TControl>("Button_RoutingAll")->Enabled());
}

TEST_F(CFormGybelineStarted, AStartWithBothTokenFilesSaysNothing) {
  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  Form.reset();
  DeleteFile(root + "Log/HavnholmCloud.log");
  for (const char* file : {"cloudmain.ini", "clouduser.ini"}) {
    SaveBytes(root + file, "[TOKENS]\nACCESS_TOKEN=user's own\n");
  }
  Start();
  TStringList log;
  Form->PackageCloud->ReadLogCloud(log);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(Form->Control<TControl>("SpeedButton_MasterPolars")->Hint(), "Sync master polars");
}

// The sample's chart and tide tables are on the reference account only: the start downloads them
// before it loads the chart, and the start-up goes on as on a full data root.
TEST_F(CFormGybelineStarted, AStartWithoutAChartDownloadsTheReferenceDataFirst) {
  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  Form.reset();
  testsupport::TCloudTestServer server;
  const char* const reference[] = {"Maps/Havnholm.map", "Tides/Havnholm_2024.tid"};
  for (const char* file : reference) {
    server.PutFile(std::string("/Gybeline/") + file, LoadBytes(sample::Root() + file));
    ASSERT_TRUE(DeleteFile(root + file));
  }
  for (const char* file : {"Tides/Havnholm_2023.tid", "Tides/Havnholm_2025.tid"})
    DeleteFile(root + file);
  Start([&] {
    TCloudDropBox& dropBox = *Form->PackageCloud->TMSFMXCloudDropBox;
    cloudtest::ConnectToTestServer(dropBox, server);
    cloudtest::GrantTokens(dropBox, server, root + "cloudmain.ini");
  });
  for (const char* file : reference) {
    EXPECT_EQ(LoadBytes(root + file), LoadBytes(sample::Root() + file)) << file;
  }
  const TDataFactory& data = *Form->DataFactory;
  EXPECT_TRUE(data.InterfaceMap.MapLoaded);
  EXPECT_TRUE(data.InterfaceTides.TidesLoaded);
  EXPECT_FALSE(Form->Control<TControl>("Layout_AppStart")->Visible());
  EXPECT_TRUE(Form->Control<TControl>("Button_RoutingAll")->Enabled());
  Form.reset();  // the server goes first
}

// Without the coach-boat list everything else loads.
TEST_F(CFormGybelineStarted, AStartWithoutTheCoachBoatListLoadsTheRest) {
  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  Form.reset();
  ASSERT_TRUE(DeleteFile(root + sample::kCoachBoats));
  Start();
  const TDataFactory& data = *Form->DataFactory;
  EXPECT_TRUE(data.InterfaceCloudMain.OwnerKey.empty());
  EXPECT_TRUE(data.InterfaceMap.MapLoaded);
  EXPECT_TRUE(data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Form->Control<TComboBox>("ComboBox_PolarsORC")->Text(), sample::kPolarName);
}

// The window takes the screen's size after the chart's screen was set and before the chart
// has loaded; a job later shows a panel under the UI lock: each time the chart is laid out on
// the image as it is, not on the image the window had before (whose right and lower parts,
// with the tide bar and the scale bars, would lie outside the window).
TEST_F(CFormGybelineStarted, TheChartFitsItsImageAfterTheWindowOrAPanelChangesSize) {
  Form.reset();
  Form = std::make_unique<TForm_Gybeline>();
  Form->AfterConstruction();
  Form->Show();
  Form->SetClientWidth(1440);
  Form->SetClientHeight(876);
  ASSERT_TRUE(Pump([&] { return Form->StartUpEnded() && Time().PlayerEnabled.load(); }));
  const auto* image = Form->Control<TControl>("Image_Map");
  const TInterfaceMap& map = Form->DataFactory->InterfaceMap;
  EXPECT_FLOAT_EQ(map.MapWidth, image->Width());
  EXPECT_FLOAT_EQ(map.MapHeight, image->Height());
  const float before = image->Height();
  TFormTools& tools = *Form->ToolFactory->FormTools;
  SetExpanderVisible(tools, &Form->DataFactory->UIExpander,
                     UIExpanderIndex::Expander_StripChartWind, true);
  ASSERT_TRUE(Pump([&] { return !TDispatcher::HasPosted(); }));
  ASSERT_LT(image->Height(), before);
  EXPECT_FLOAT_EQ(map.MapWidth, image->Width());
  EXPECT_FLOAT_EQ(map.MapHeight, image->Height());
}

// A mark dragged by the mouse and the program quit before a second double click ends the edit:
// the next start places the mark where it was left, not where the course stood before.
TEST_F(CFormGybelineStarted, AMarkLeftInItsEditIsWhereItWasLeftAfterARestart) {
  // The course settings keep whole metres and degrees: the mark comes back within some metres.
  constexpr float kSettingsMin = 0.02f;
  const TMinutes before = Mark();
  DragMarkInItsEdit();
  ASSERT_TRUE(Form->PackageFactory->PackageMaps->GetMouseDoubleClickOn());
  const TMinutes left = Mark();
  ASSERT_GT(left.Lat, before.Lat + 5 * kSettingsMin);  // moved north
  Form->Control<TMenuItem>("MenuItem_Quit")->Click();
  Form.reset();
  Start();
  EXPECT_NEAR(Mark().Lat, left.Lat, kSettingsMin);
  EXPECT_NEAR(Mark().Lon, left.Lon, kSettingsMin);
}

// While the quit saves the settings, the program is asked to quit again (a signal). The hook is
// a plain function: the window it asks is kept here.
std::atomic<TForm_Gybeline*> quitAgainForm{nullptr};
std::atomic<bool> quitAgainAnswered{false};
void QuitAgain(const std::string& target) {
  if (ExtractFileName(target) != "GybelineDefault.ini") return;
  if (TForm_Gybeline* form = quitAgainForm.exchange(nullptr))
    quitAgainAnswered = form->QuitFromOutside();
}

// One write of the quit after the other fails, as on a full disk or a read-only data folder:
// the quit goes on and the window closes all the same, each failed write is said on standard
// error, and the others are made. A mark left in its edit is saved by the edit's end first.
TEST_F(CFormGybelineStarted, AQuitEndsWhicheverOfItsWritesFails) {
  const struct {
    const char* File;
    bool ReadOnly;
    bool MarkInEdit;
    const char* Said;
    size_t Failures;  // the chart's settings file is written twice: its own and the course's
  } cases[] = {
      {"HavnholmCloud.log", false, false, "Quit not logged: Cannot write file", 1},
      {"HavnholmCloud.log", true, false, "Quit not logged: Cannot create file", 1},
      {"GybelineDefault.ini", false, false, "Settings not saved: Cannot write file", 1},
      {"Havnholm.mst", true, false, "Settings not saved: Cannot create file", 2},
      {"Havnholm.mst", false, true, "Settings not saved: Cannot write file", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.File << (c.ReadOnly ? ", read-only" : ", full")
                                    << (c.MarkInEdit ? ", a mark in its edit" : ""));
    Form.reset();
    Start();
    if (c.MarkInEdit) DragMarkInItsEdit();
    const std::string settings = Form->ToolFactory->FileTools->GetIniFileName();
    const std::string before = LoadBytes(settings);
    Time().DateTimeGMT = IncMinute(ShownAtStart, 25);  // the settings change
    const int logged = QuitRecords();
    testing::internal::CaptureStderr();
    {
      const shelltest::TFailingWrite failing(c.File, c.ReadOnly);
      EXPECT_NO_THROW(Form->Control<TMenuItem>("MenuItem_Quit")->Click());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Form->Visible());
    const std::vector<std::string>& failures = Form->QuitWriteFailures();
    EXPECT_EQ(failures.size(), c.Failures);
    for (const std::string& failure : failures) {
      EXPECT_EQ(failure.rfind(c.Said, 0), 0u) << failure;
      EXPECT_NE(failure.find(std::string("/") + c.File + "\""), std::string::npos) << failure;
      EXPECT_NE(said.find(failure + "\n"), std::string::npos) << said;
    }
    EXPECT_EQ(QuitRecords() - logged, std::string(c.File) == "HavnholmCloud.log" ? 0 : 1);
    EXPECT_EQ(LoadBytes(settings) == before, std::string(c.File) == "GybelineDefault.ini");
  }
}

// A quit asked from outside while the quit runs (here: while it saves the settings) is the quit
// under way: it is answered at once, and nothing is logged or saved a second time.
TEST_F(CFormGybelineStarted, AQuitAskedAgainWhileOneRunsIsTheSameQuit) {
  quitAgainForm = Form.get();
  quitAgainAnswered = false;
  SetBeforeRenameHook(QuitAgain);
  Form->Control<TMenuItem>("MenuItem_Quit")->Click();
  SetBeforeRenameHook(nullptr);
  EXPECT_TRUE(quitAgainAnswered.load());
  EXPECT_FALSE(Form->Visible());
  EXPECT_EQ(QuitRecords(), 1);
  EXPECT_TRUE(Form->QuitFromOutside());  // asked once more after the quit
  EXPECT_EQ(QuitRecords(), 1);
  EXPECT_TRUE(Form->QuitWriteFailures().empty());
}

// The exchange's tasks hand their messages to the UI thread, which the test holds: they are still
// running when the user quits.
TEST_F(CFormGybelineStarted, QuittingDuringACloudExchangeCancelsItsTasksAndLogsTheQuit) {
  testsupport::TCloudTestServer server;
  TPackageCloud& cloud = *Form->PackageCloud;
  cloudtest::ConnectToTestServer(*cloud.TMSFMXCloudDropBox, server);
  const std::string root = Form->ToolFactory->FileTools->GetRootPath();
  cloudtest::GrantTokens(*cloud.TMSFMXCloudDropBox, server, root + "clouduser.ini");
  TEdit message;
  TInterfaceCloud& team = Form->DataFactory->InterfaceCloudUser;
  team.EditSync = &message;
  team.FolderCloud = "GRIBWind";
  team.FolderLocal = "GRIBWind";
  team.FileExt = "grb";
  team.FileMode = TCloudFileMode::Synchronise;
  cloud.SyncCloudFolderDn(team);
  const std::array<ITask, 2> exchange = cloud.TasksDropbox;
  for (const ITask& task : exchange) {
    ASSERT_TRUE(task);
    ASSERT_NE(task->Status(), TTaskStatus::Canceled);
  }
  Form->Control<TMenuItem>("MenuItem_Quit")->Click();
  for (const ITask& task : exchange) EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  TStringList log;
  cloud.ReadLogCloud(log);
  ASSERT_GT(log.Count(), 0);
  EXPECT_NE(log[0].find("Quit Gybeline"), std::string::npos) << log[0];
  Form.reset();  // joins the cancelled tasks while the edit they write to still exists
}

// A logout or `kill` asks the program to quit from outside its window: it quits as "Quit
// Program" does (the settings saved, the quit in the cloud log), but not while a job holds the
// menus, through which the user could not have quit either.
TEST_F(CFormGybelineStarted, AQuitFromOutsideWaitsForTheMenusAndQuitsAsTheMenuDoes) {
  const std::string settings = Form->ToolFactory->FileTools->GetIniFileName();
  Time().DateTimeGMT = IncMinute(ShownAtStart, 25);  // the settings change
  const std::string before = LoadBytes(settings);
  auto* system = Form->Control<TMenuItem>("MenuItem_Settings");
  system->SetEnabled(false);  // as a job that holds the whole window does
  EXPECT_FALSE(Form->QuitFromOutside());
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(LoadBytes(settings), before);
  system->SetEnabled(true);
  EXPECT_TRUE(Form->QuitFromOutside());
  EXPECT_FALSE(Form->Visible());
  EXPECT_NE(LoadBytes(settings), before);
  Form->ToolFactory->FileTools->LoadSettings(*Form->DataFactory);
  EXPECT_NEAR(Time().DateTimeGMT, IncMinute(ShownAtStart, 25), 1.0 / SecsPerDay);
  TStringList log;
  Form->PackageCloud->ReadLogCloud(log);
  ASSERT_GT(log.Count(), 0);
  EXPECT_NE(log[0].find("Quit Gybeline"), std::string::npos) << log[0];
}

// A window fitted to the screen after it was shown resizes the chart image while the start-up
// loads the chart, before the chart may follow: once loaded, the chart takes the image's size,
// so that it is drawn for the view it is shown in (its scale bars in its bottom corners).
TEST_F(CFormGybelineStarted, TheChartTakesTheSizeTheImageGotWhileTheStartUpLoadedIt) {
  Form.reset();
  Start([&] {
    const TNotifyEvent show = Form->OnShow;
    Form->OnShow = [&, show](TObject* sender) {
      show(sender);
      Form->SetClientWidth(1440);
      Form->SetClientHeight(875);
      Form->Realign();
    };
  });
  const auto* image = Form->Control<TControl>("Image_Map");
  const TInterfaceMap& map = Form->DataFactory->InterfaceMap;
  EXPECT_LT(image->Width(), 1100);  // narrower than at the designed 1600 x 900
  EXPECT_FLOAT_EQ(map.MapWidth, image->Width());
  EXPECT_FLOAT_EQ(map.MapHeight, image->Height());
  TPackageMaps& chart = *Form->PackageFactory->PackageMaps;
  EXPECT_FLOAT_EQ(chart.ScaleBarMap.P2.X, image->Width() - 5);
  EXPECT_FLOAT_EQ(chart.ScaleBarMap.P1.Y, image->Height() - 6);
}

// The chart as the main window passes it the pointer: the wheel does nothing, a plain drag that
// starts on a course mark pans the chart and leaves the mark where it is on the water, and only
// after a double click on the mark does a drag move it, by the pointer's displacement.
TEST_F(CFormGybelineStarted, OnTheChartTheWheelDoesNothingAndAMarkMovesOnlyAfterADoubleClick) {
  TPackageMaps& chart = *Form->PackageFactory->PackageMaps;
  TInterfaceMap& map = Form->DataFactory->InterfaceMap;
  Form->Realign();
  TFormInput input(*Form);
  const TRectF image = Form->Control<TControl>("Image_Map")->AbsoluteRect();
  const auto onForm = [&](TPointF p) { return TPointF{p.X + image.Left, p.Y + image.Top}; };
  const auto drag = [&](TPointF from, TPointF to) {
    input.MouseDown(TMouseButton::mbLeft, {}, from);
    for (int i = 1; i <= 4; ++i) {
      const float t = i / 4.0f;
      input.MouseMove({TShiftStateItem::ssLeft},
                      {from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t});
    }
    input.MouseUp(TMouseButton::mbLeft, {}, to);
  };
  constexpr int32_t kMark = 8;  // mark "1" of the sample's course, on open water
  const TMinutes markAtStart = map.MapListBuoys[kMark].Position;
  const float zoom = map.MapZoom;
  const TMinutes centre = map.MapCenter;
  const TPointF mark = onForm(chart.Minutes_to_OnScreen(markAtStart));

  input.MouseWheel({}, mark, 3);
  input.MouseWheel({}, mark, -2);
  EXPECT_EQ(map.MapZoom, zoom);
  EXPECT_EQ(map.MapCenter, centre);

  // What lay 60 pixels right of and 40 below the view's middle comes to its middle.
  const TMinutes panned =
      chart.OnScreen_to_Minutes({image.Width() / 2 + 60, image.Height() / 2 + 40});
  const TMinutes corner = chart.OnScreen_to_Minutes({0, 0});
  const TMinutes next = chart.OnScreen_to_Minutes({1, 1});
  const TMinutes pixel{next.Lon - corner.Lon, next.Lat - corner.Lat};
  drag(mark, {mark.X - 60, mark.Y - 40});
  EXPECT_EQ(map.MapListBuoys[kMark].Position, markAtStart);
  EXPECT_NEAR(map.MapCenter.Lon, panned.Lon, std::fabs(pixel.Lon));
  EXPECT_NEAR(map.MapCenter.Lat, panned.Lat, std::fabs(pixel.Lat));

  const TPointF shown = onForm(chart.Minutes_to_OnScreen(markAtStart));
  EXPECT_NEAR(shown.X, mark.X - 60, 1);
  for (int click = 1; click <= 2; ++click) {
    input.MouseDown(TMouseButton::mbLeft, {}, shown, click);
    input.MouseUp(TMouseButton::mbLeft, {}, shown);
  }
  ASSERT_TRUE(chart.GetMouseDoubleClickOn());
  // The double click starts the window's refresh job, which holds the window while it runs:
  // the user's next drag comes once it has ended.
  ASSERT_TRUE(Pump([] { return !TThread::AnyLive() && !TTask::AnyActive(); }));
  const TPointF expected = chart.Minutes_to_OnScreen(markAtStart) + TPointF{30, 60};
  drag(shown, {shown.X + 30, shown.Y + 60});
  const TPointF moved = chart.Minutes_to_OnScreen(map.MapListBuoys[kMark].Position);
  EXPECT_NEAR(moved.X, expected.X, 0.5);
  EXPECT_NEAR(moved.Y, expected.Y, 0.5);
}

}  // namespace
