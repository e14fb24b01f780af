#include "shell/CTTaskLoadData.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/rtl/Clock.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using shelltest::Joined;
using shelltest::TNames;
using shelltest::TShellRig;
using shelltest::WindowEnabled;

const TNames kMigration = {"MigrateFileNames", "MigrateFileNames"};
const TNames kAccount = {"LoadCoachBoatIDs", "SetAccountID"};
const TNames kLoad = {"LoadListCoachBoat",   "LoadAllDataCoachBoats",  "BuildTrueWindCubeAllBoats",
                      "ApplyStoredGRIBWind", "ApplyStoredGRIBCurrent", "IntpWindAllBoats",
                      "SetMigrationPolars",  "LoadListOfPolarsORC",    "LoadListOfPolarsHIR",
                      "LoadAllPolars"};
const TNames kLoadEnd = {"SyncAllOnDisplay", "GetMigrationCourseAreas"};

class CTTaskLoadData : public testing::Test {
 protected:
  void SetUp() override {
    Rig.CatchErrors();
    Rig.Steps.Observe = [this](const std::string& name) {
      std::lock_guard guard(mutex_);
      if (name == "LoadAllPolars") enabledBeforePolars_ = WindowEnabled(Rig);
      if (name == "SyncAllOnDisplay") enabledBeforeRedraw_ = WindowEnabled(Rig);
    };
    Load.EnableApp(false);
  }
  // Starts the load, checks what ran before the pause, lets the pause pass and waits for the end.
  void RunLoad(const TNames& beforePause) {
    ITask task = Load.CreateTask(nullptr)->Start();
    Clock.WaitForSleepers(1);
    EXPECT_EQ(Rig.Steps.Trace.Names(), beforePause);
    Clock.Advance(1500);
    task->Wait();
    TDispatcher::ProcessMessages();  // the logged failures
  }

  TVirtualClock Clock;
  TScopedClock ScopedClock{Clock};
  TShellRig Rig;
  TTaskLoadData Load{Rig.Tools, Rig.Packages, Rig.Data};
  std::mutex mutex_;
  bool enabledBeforePolars_ = true;
  bool enabledBeforeRedraw_ = false;
};

TEST_F(CTTaskLoadData, EnableAppSwitchesTheExpandersAndTheMainMenus) {
  EXPECT_FALSE(WindowEnabled(Rig));
  EXPECT_FALSE(Rig.Controls.Expander(UIExpanderIndex::Expander_Map).Enabled());
  Load.EnableApp(true);
  EXPECT_TRUE(WindowEnabled(Rig));
}

TEST_F(CTTaskLoadData, TheWindowStaysDisabledUntilThePolarsAreLoaded) {
  Rig.Tools.FileTools->doMigration = false;
  RunLoad({});
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kAccount, &kLoad, &kLoadEnd}));
  std::lock_guard guard(mutex_);
  EXPECT_FALSE(enabledBeforePolars_);
  EXPECT_TRUE(enabledBeforeRedraw_);
  EXPECT_TRUE(WindowEnabled(Rig));
  EXPECT_TRUE(Rig.Errors().empty());
}

// The files are named with the key the coach-boat list gives the user, not with the empty key
// of the time before it is read.
TEST_F(CTTaskLoadData, AnOlderDataRootHasItsMeasurementFilesNamedWithTheAccountKey) {
  Rig.Tools.FileTools->doMigration = true;
  Rig.Steps.AccountKey = "12345678901";
  RunLoad({});
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kAccount, &kMigration, &kLoad, &kLoadEnd}));
  const std::vector<std::vector<std::string>> renamed = {{"Measurements", "msr", "12345678901"},
                                                         {"Measurements", "msw", "12345678901"}};
  EXPECT_EQ(Rig.Steps.Migrations, renamed);
}

TEST_F(CTTaskLoadData, AFailingLoadIsLoggedAndTheWindowIsEnabledAndDrawnAllTheSame) {
  Rig.Tools.FileTools->doMigration = false;
  Rig.Steps.FailAt = "LoadAllDataCoachBoats";
  RunLoad({});
  const TNames untilFailure = {"LoadCoachBoatIDs", "SetAccountID", "LoadListCoachBoat",
                               "LoadAllDataCoachBoats"};
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&untilFailure, &kLoadEnd}));
  EXPECT_TRUE(WindowEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"injected failure in LoadAllDataCoachBoats"});
}

TEST_F(CTTaskLoadData, TheLoadWaitsForThePreviousStartUpTaskEvenWhenItFailed) {
  Rig.Tools.FileTools->doMigration = false;
  ITask previous = TTask::Create([] { throw EInOutError("chart chain failed"); });
  ITask task = Load.CreateTask(previous)->Start();
  Clock.Advance(1500);  // no sleeper yet: the load has not begun
  EXPECT_TRUE(Rig.Steps.Trace.Names().empty());
  previous->Start();
  Clock.WaitForSleepers(1);
  Clock.Advance(1500);
  task->Wait();
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kAccount, &kLoad, &kLoadEnd}));
}

// The program quits during the start-up's pause: the shutdown cancels the load, which loads,
// enables and draws nothing more instead of keeping the quit waiting for its end.
TEST_F(CTTaskLoadData, ALoadCancelledInItsPauseEndsThereWithoutLoading) {
  Rig.Tools.FileTools->doMigration = false;
  ITask task = Load.CreateTask(nullptr)->Start();
  Clock.WaitForSleepers(1);
  task->Cancel();
  Clock.Advance(1500);  // the whole pause: a load that went on past it would load now
  EXPECT_TRUE(task->Wait());
  EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  EXPECT_TRUE(Rig.Steps.Trace.Names().empty());
  EXPECT_FALSE(WindowEnabled(Rig));
  EXPECT_TRUE(Rig.Errors().empty());
}

}  // namespace
