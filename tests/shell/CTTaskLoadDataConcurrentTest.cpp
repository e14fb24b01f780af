/*
 * Runs the start-up load task with recording steps and checks which steps it takes and when the
 * window becomes usable again. The fixture first disables the window; the load then reads the
 * account, renames older files if asked, loads the data, and ends by enabling and redrawing.
 * Separate cases let a step fail, cancel the task from within a step, and put a failing task
 * before it. Expected traces are joined from the name lists below, so a changed step order has to
 * be changed there.
 */
#include "shell/CTTaskLoadData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using shelltest::Joined;
using shelltest::TNames;
using shelltest::TShellRig;
using shelltest::WindowEnabled;

// The same step twice, once for each of the two file extensions, msr and msw.
const TNames kMigration = {"MigrateFileNames", "MigrateFileNames"};
const TNames kAccount = {"LoadCoachBoatIDs", "SetAccountID"};
const TNames kLoad = {"LoadListCoachBoat",   "LoadAllDataCoachBoats",  "BuildTrueWindCubeAllBoats",
                      "ApplyStoredGRIBWind", "ApplyStoredGRIBCurrent", "IntpWindAllBoats",
                      "SetMigrationPolars",  "LoadListOfPolarsORC",    "LoadListOfPolarsHIR",
                      "LoadAllPolars"};
// Kept apart from kLoad because these two steps also follow a load that failed half way.
const TNames kLoadEnd = {"SyncAllOnDisplay", "GetMigrationCourseAreas"};

class CTTaskLoadData : public testing::Test {
 protected:
  void SetUp() override {
    Rig.CatchErrors();
    // Observe runs before the step is recorded, so these values show the window as it was when the
    // step began.
    Rig.Steps.Observe = [this](const std::string& name) {
      std::lock_guard guard(mutex_);
      if (name == "LoadAllPolars") enabledBeforePolars_ = WindowEnabled(Rig);
      if (name == "SyncAllOnDisplay") enabledBeforeRedraw_ = WindowEnabled(Rig);
    };
    // The load is expected to enable the window itself, so each test has to start with it
    // disabled.
    Load.EnableApp(false);
  }
  // Runs the load and waits for its end.
  void RunLoad() {
    Load.CreateTask(nullptr)->Start()->Wait();
    TDispatcher::ProcessMessages();  // the logged failures
  }

  TShellRig Rig;
  TTaskLoadData Load{Rig.Tools, Rig.Packages, Rig.Data};
  std::mutex mutex_;
  // Both flags start at the opposite of what the test expects, so a step that never came would
  // fail the test rather than pass unnoticed.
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
  // Without migration the two MigrateFileNames steps drop out and the trace goes from SetAccountID
  // straight to LoadListCoachBoat.
  Rig.Tools.FileTools->doMigration = false;
  RunLoad();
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
  // The spy's SetAccountID copies this key into the data, and the migration is expected to pass it
  // on. Were the files renamed before that step, the recorded key would be empty.
  Rig.Steps.AccountKey = "12345678901";
  RunLoad();
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kAccount, &kMigration, &kLoad, &kLoadEnd}));
  const std::vector<std::vector<std::string>> renamed = {{"Measurements", "msr", "12345678901"},
                                                         {"Measurements", "msw", "12345678901"}};
  EXPECT_EQ(Rig.Steps.Migrations, renamed);
}

TEST_F(CTTaskLoadData, AFailingLoadIsLoggedAndTheWindowIsEnabledAndDrawnAllTheSame) {
  Rig.Tools.FileTools->doMigration = false;
  Rig.Steps.FailAt = "LoadAllDataCoachBoats";
  RunLoad();
  // The failing step is included, since it is recorded before it raises; the remaining eight names
  // of kLoad are not.
  const TNames untilFailure = {"LoadCoachBoatIDs", "SetAccountID", "LoadListCoachBoat",
                               "LoadAllDataCoachBoats"};
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&untilFailure, &kLoadEnd}));
  EXPECT_TRUE(WindowEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"injected failure in LoadAllDataCoachBoats"});
}

// The program quits while it loads: the load ends after the step that runs, neither enabling nor
// drawing the window it leaves, and logs no failure.
TEST_F(CTTaskLoadData, ACancelledLoadEndsAfterTheStepThatRuns) {
  Rig.Tools.FileTools->doMigration = false;
  ITask task = Load.CreateTask(nullptr);
  // Replaces the observer from SetUp and cancels the task from inside its own step. The step is
  // recorded after Observe returns, so ApplyStoredGRIBWind is still the last name in the trace.
  Rig.Steps.Observe = [&task](const std::string& name) {
    if (name == "ApplyStoredGRIBWind") task->Cancel();
  };
  task->Start()->Wait();
  TDispatcher::ProcessMessages();
  const TNames untilCancel = {"LoadCoachBoatIDs",          "SetAccountID",
                              "LoadListCoachBoat",         "LoadAllDataCoachBoats",
                              "BuildTrueWindCubeAllBoats", "ApplyStoredGRIBWind"};
  EXPECT_EQ(Rig.Steps.Trace.Names(), untilCancel);
  EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
  // Still off from SetUp, as the cancelled load never reaches the point that enables it.
  EXPECT_FALSE(WindowEnabled(Rig));
  EXPECT_TRUE(Rig.Errors().empty());
}

TEST_F(CTTaskLoadData, TheLoadWaitsForThePreviousStartUpTaskEvenWhenItFailed) {
  Rig.Tools.FileTools->doMigration = false;
  std::atomic<bool> previousEnded{false};
  std::atomic<bool> loadSawThePreviousEnded{false};
  Rig.Steps.Observe = [&](const std::string& name) {
    if (name == "LoadCoachBoatIDs") loadSawThePreviousEnded = previousEnded.load();
  };
  // Sets the flag before it raises, so the load can see that this task ran although it ended with
  // a failure.
  ITask previous = TTask::Create([&] {
    previousEnded = true;
    throw EInOutError("chart chain failed");
  });
  // The load is started first on purpose: if it did not wait for its predecessor, LoadCoachBoatIDs
  // could run before the flag is set.
  ITask task = Load.CreateTask(previous)->Start();
  previous->Start();
  task->Wait();
  EXPECT_TRUE(loadSawThePreviousEnded);
  EXPECT_EQ(Rig.Steps.Trace.Names(), Joined({&kAccount, &kLoad, &kLoadEnd}));
}

}  // namespace
