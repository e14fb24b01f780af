/*
 * Runs background jobs against a rig of recording steps and checks what each job leaves behind in
 * step order, player, routing buttons, dialog controls and errors. A job works on its own thread
 * and then runs its end handler, while the test thread acts as the UI thread and pumps the
 * dispatcher until that handler is through. The trace gives the order of the steps, and the
 * fixture's observer adds the state of player and buttons at the common steps. What a job captures
 * by reference has to live until the pump has seen the job end.
 */
#include "shell/CTSuperThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "shell/CTShellControlLists.h"
#include "shell/CTSuperThreadUI.h"
#include "shell/CTThreadFormData.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using namespace UIControlsIndex;
using shelltest::kJobEnd;
using shelltest::RoutingButtonsEnabled;
using shelltest::TNames;
using shelltest::TShellRig;

// A job that records its own steps beside the common ones; its work and its end step may fail.
class TTraceJob : public TSuperThreadUI {
 public:
  // uiCustom is kept as a plain pointer to the caller's control list, so the list and its controls
  // must outlive the job; null stands for a job without a dialog.
  TTraceJob(TShellRig& rig, std::function<void()> work, bool failEnd = false,
            TControlRegistry* uiCustom = nullptr)
      : TSuperThreadUI(uiCustom, rig.Tools, rig.Packages, rig.Data, rig.Routing),
        rig_(rig),
        work_(std::move(work)),
        failEnd_(failEnd) {}

 protected:
  // Switches buttons and controls off before it calls work_, so a work function that raises leaves
  // both off and only the end of the job can bring them back.
  void Execute() override {
    rig_.Steps.Trace.Add("Execute");
    SetRoutingButtonsEnabled(false);
    ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, false);
    work_();
  }
  // Records its name and enables the controls before it may raise, so a failing end step still
  // shows in the trace and the dialog is usable again.
  void CustomOnTerminate() override {
    rig_.Steps.Trace.Add("CustomOnTerminate");
    ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, true);
    if (failEnd_) throw EInOutError("end step failed");
  }

 private:
  TShellRig& rig_;
  std::function<void()> work_;
  bool failEnd_;
};

// The full trace of one TTraceJob: its two own names, then the seven of kJobEnd, nine in all.
TNames JobTrace() {
  TNames names = {"Execute", "CustomOnTerminate"};
  names.insert(names.end(), kJobEnd.begin(), kJobEnd.end());
  return names;
}

class CTSuperThread : public testing::Test {
 protected:
  void SetUp() override {
    Rig.CatchErrors();
    // Each common step notes whether the player was paused and the routing buttons were off.
    Rig.Steps.Observe = [this](const std::string& name) {
      std::lock_guard guard(mutex_);
      duringEnd_.push_back(name + (Rig.Data.InterfaceTime.PlayerEnabled.load() ? " player" : "") +
                           (RoutingButtonsEnabled(Rig) ? " buttons" : ""));
    };
  }
  // Pumps until the end handler's last common step has run and the player moves again.
  void PumpUntilEnded(size_t jobs = 1) {
    // Both conditions are needed: the last step is recorded before the player is given back, so
    // the name alone would let a test look too early. The count must match exactly, so a test with
    // two jobs passes 1 and later 2.
    ASSERT_TRUE(TShellRig::PumpUntil([&] {
      size_t ends = 0;
      for (const std::string& n : Rig.Steps.Trace.Names()) ends += n == "RunAndDrawGraphAllJumbos";
      return ends == jobs && Rig.Data.InterfaceTime.PlayerEnabled.load();
    }));
  }
  // Returns a copy under the lock, since steps may add names from another thread.
  TNames DuringEnd() {
    std::lock_guard guard(mutex_);
    return duringEnd_;
  }

  TShellRig Rig;
  std::mutex mutex_;
  TNames duringEnd_;
};

TEST_F(CTSuperThread, AJobPausesThePlayerAndEndsWithTheCommonRefreshOnTheUIThread) {
  std::atomic<bool> playerPausedDuringWork{false};
  // The work only reads the flag; the player was paused before it, when the job was constructed.
  TThread::Create<TTraceJob>(
      Rig, [&] { playerPausedDuringWork = !Rig.Data.InterfaceTime.PlayerEnabled.load(); });
  PumpUntilEnded();
  EXPECT_TRUE(playerPausedDuringWork);
  EXPECT_EQ(Rig.Steps.Trace.Names(), JobTrace());
  // The refresh runs with the player still paused and the routing buttons still off.
  EXPECT_EQ(DuringEnd(), (TNames{"SyncAllOnDisplay", "RunAndDrawGraphAllJumbos"}));
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_TRUE(Rig.Errors().empty());
}

TEST_F(CTSuperThread, AFailedWorkStillEndsWithTheRefreshAndGivesBackButtonsAndPlayer) {
  // The exception leaves Execute after the buttons went off. The trace is the same as for a good
  // job, and the error arrives once at the dispatcher's handler.
  TThread::Create<TTraceJob>(Rig, [] { throw EInOutError("work failed"); });
  PumpUntilEnded();
  EXPECT_EQ(Rig.Steps.Trace.Names(), JobTrace());
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"work failed"});
}

TEST_F(CTSuperThread, AFailedEndStepStillRefreshesAndGivesBackButtonsAndPlayer) {
  TThread::Create<TTraceJob>(
      Rig, [] {}, true);
  PumpUntilEnded();
  EXPECT_EQ(Rig.Steps.Trace.Names(), JobTrace());
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"end step failed"});
}

TEST_F(CTSuperThread, AFailedRedrawSkipsTheRestOfTheRefreshButGivesBackButtonsAndPlayer) {
  // The spy records a step before it raises, so the failing name is still the last one in the
  // trace.
  Rig.Steps.FailAt = "SyncAllOnDisplay";
  TThread::Create<TTraceJob>(Rig, [] {});
  // PumpUntilEnded would run into its time limit here, as RunAndDrawGraphAllJumbos is never
  // reached. The player alone is enough to wait for, because constructing the job has already
  // paused it.
  ASSERT_TRUE(TShellRig::PumpUntil([&] { return Rig.Data.InterfaceTime.PlayerEnabled.load(); }));
  EXPECT_EQ(Rig.Steps.Trace.Names(), (TNames{"Execute", "CustomOnTerminate", "SyncAllOnDisplay"}));
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  EXPECT_EQ(Rig.Errors(), TNames{"injected failure in SyncAllOnDisplay"});
}

TEST_F(CTSuperThread, TheFirstJobToEndLetsThePlayerGoWhileASecondStillRuns) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> longJobWorking{false};
  // Holds the first job inside its work until the promise is set, so the one end counted below can
  // only be that of the second job.
  TThread::Create<TTraceJob>(Rig, [&] {
    longJobWorking = true;
    // Setting the flag does not wake the UI thread's wait; Wake makes it look at the condition
    // again.
    TDispatcher::Wake();
    released.wait();
  });
  ASSERT_TRUE(TShellRig::PumpUntil([&] { return longJobWorking.load(); }));
  TThread::Create<TTraceJob>(Rig, [] {});
  PumpUntilEnded(1);
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
  // The pause is not counted per job: one end gives player and buttons back although the first job
  // is still working.
  EXPECT_TRUE(Rig.Data.InterfaceTime.PlayerEnabled.load());
  release.set_value();
  // Waits for the held job as well, since its work refers to locals of this test.
  PumpUntilEnded(2);
}

TEST_F(CTSuperThread, AJobDisablesItsDialogsControlsAndEnablesThemAtItsEnd) {
  TButton first;
  TCheckBox second;
  TControlRegistry dialog = {&first, &second};
  std::atomic<bool> disabledDuringWork{false};
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> working{false};
  TThread::Create<TTraceJob>(
      Rig,
      [&] {
        // Execute has switched the dialog off before it calls the work, so once this flag is set
        // the controls can be checked.
        working = true;
        TDispatcher::Wake();
        released.wait();
      },
      false, &dialog);
  ASSERT_TRUE(TShellRig::PumpUntil([&] { return working.load(); }));
  // Read on the UI thread while the job is held, so its end step cannot enable the controls in
  // between.
  disabledDuringWork = !first.Enabled() && !second.Enabled();
  release.set_value();
  PumpUntilEnded();
  EXPECT_TRUE(disabledDuringWork);
  EXPECT_TRUE(first.Enabled());
  EXPECT_TRUE(second.Enabled());
}

TEST_F(CTSuperThread, AJobWithoutAControlListRunsAndEndsNormally) {
  TThread::Create<TTraceJob>(
      Rig, [] {}, false, nullptr);
  PumpUntilEnded();
  EXPECT_EQ(Rig.Steps.Trace.Names(), JobTrace());
}

TEST_F(CTSuperThread, TheRefreshJobDoesNoWorkButStillRedrawsAndRefreshesEverything) {
  TThread::Create<TThreadFormData>(Rig.Tools, Rig.Packages, Rig.Data, Rig.Routing);
  PumpUntilEnded();
  // Exactly the common steps, with no name before them: this job adds nothing of its own to the
  // trace.
  EXPECT_EQ(Rig.Steps.Trace.Names(), kJobEnd);
  EXPECT_EQ(DuringEnd(), (TNames{"SyncAllOnDisplay", "RunAndDrawGraphAllJumbos"}));
  EXPECT_TRUE(RoutingButtonsEnabled(Rig));
}

// The copy jobs' switch of the whole window, through a job that only calls it.
class TCopyJob : public TSuperThread {
 public:
  TCopyJob(TShellRig& rig, std::atomic<bool>& disabledSeen)
      : TSuperThread(rig.Tools, rig.Packages, rig.Data, rig.Routing),
        rig_(rig),
        disabledSeen_(disabledSeen) {}

 protected:
  void Execute() override {
    FormDisableUI();
    // Reads the controls on the UI thread; the job waits for the result, so its end step cannot
    // enable the window during the check.
    TThread::Synchronize(this, [this] {
      // Starts from the gesture lock and is cleared by the first control that is still enabled, so
      // true means lock set and everything off.
      bool allOff = ToolFactory.FormTools->GetLockGesture();
      for (TObject* expander : DataFactory.UIExpander) {
        allOff = allOff && !static_cast<TExpander*>(expander)->Enabled();
      }
      // The chart image is no control the toolbox switches; the gesture lock keeps it still.
      for (const int32_t index : kMenusAndChart) {
        if (index == Image_Map) continue;
        allOff = allOff && !rig_.Controls.Control<TMenuItem>(index).Enabled();
      }
      disabledSeen_ = allOff;
    });
  }
  void CustomOnTerminate() override { FormEnableUI(); }

 private:
  TShellRig& rig_;
  std::atomic<bool>& disabledSeen_;
};

TEST_F(CTSuperThread, ACopyJobDisablesTheWholeWindowAndEnablesItAtItsEnd) {
  std::atomic<bool> disabledSeen{false};
  TThread::Create<TCopyJob>(Rig, disabledSeen);
  PumpUntilEnded();
  EXPECT_TRUE(disabledSeen);
  EXPECT_FALSE(Rig.Tools.FormTools->GetLockGesture());
  EXPECT_TRUE(Rig.Controls.Expander(UIExpanderIndex::Expander_Map).Enabled());
  for (const int32_t index : kMenusAndChart) {
    if (index == Image_Map) continue;
    EXPECT_TRUE(Rig.Controls.Control<TMenuItem>(index).Enabled()) << index;
  }
}

// A job whose start failed never reaches its end handler; freeing it must not leave the player
// paused for the rest of the run.
TEST_F(CTSuperThread, AJobThatNeverStartedGivesThePlayerBackWhenFreed) {
  // Constructed directly instead of through TThread::Create, so the thread is never started and
  // only the constructor and destructor act.
  auto job = std::make_unique<TTraceJob>(Rig, [] {});
  EXPECT_FALSE(Rig.Data.InterfaceTime.PlayerEnabled.load());
  job.reset();
  EXPECT_TRUE(Rig.Data.InterfaceTime.PlayerEnabled.load());
  // Freeing the job gives back the player without running the refresh.
  EXPECT_TRUE(Rig.Steps.Trace.Names().empty());
}

}  // namespace
