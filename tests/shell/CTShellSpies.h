#pragma once
// Spies for the shell's jobs and tasks: steps and a data bundle that record their names in the
// order they come (from any thread), the main window's registered controls, and a rig that
// joins every job before it frees what the jobs use.
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTShellControlLists.h"
#include "shell/CTShellSteps.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/shell/CTShellControls.h"
#include "tests/support/TestLoad.h"

namespace shelltest {

/// The names of the steps taken, in order; any thread may add.
class TStepTrace {
 public:
  /// Records name and wakes the UI thread's wait, which may be waiting for it.
  void Add(const std::string& name) {
    {
      std::lock_guard guard(mutex_);
      names_.push_back(name);
    }
    TDispatcher::Wake();
  }
  std::vector<std::string> Names() const {
    std::lock_guard guard(mutex_);
    return names_;
  }
  void Clear() {
    std::lock_guard guard(mutex_);
    names_.clear();
  }
  bool Has(const std::string& name) const {
    std::lock_guard guard(mutex_);
    for (const std::string& n : names_) {
      if (n == name) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

/// A data bundle that only records which of its operations ran.
class TSpyBundle : public TFormBundleTools {
 public:
  TSpyBundle(TStepTrace& trace, TToolFactory& t, TPackageFactory& p, TDataFactory& d)
      : TFormBundleTools(t, p, d), trace_(trace) {}
  void SetData() override { trace_.Add("SetData"); }
  void SetMapTitle() override { trace_.Add("SetMapTitle"); }
  void SetJumbos() override { trace_.Add("SetJumbos"); }
  void SetJumbosBoatList() override { trace_.Add("SetJumbosBoatList"); }
  void SetBoatData() override { trace_.Add("SetBoatData"); }
  void SetRoutingData() override { trace_.Add("SetRoutingData"); }
  void SetStripData() override { trace_.Add("SetStripData"); }
  void PrepareXJumbos() override { trace_.Add("PrepareXJumbos"); }
  void SetXJumbosParmList() override { trace_.Add("SetXJumbosParmList"); }

 private:
  TStepTrace& trace_;
};

/// Steps that record their names instead of running the packages. A step named in FailAt raises
/// EInOutError after it was recorded; Observe (when set) runs first at every step.
class TSpySteps : public TShellSteps {
 public:
  TStepTrace Trace;
  std::string FailAt;
  std::function<void(const std::string&)> Observe;

  std::unique_ptr<TFormBundleTools> NewFormBundleTools(TToolFactory& t, TPackageFactory& p,
                                                       TDataFactory& d) override {
    return std::make_unique<TSpyBundle>(Trace, t, p, d);
  }

#define GYB_SPY_STEP(name, ...) \
  void name(__VA_ARGS__) override { Step(#name); }
  GYB_SPY_STEP(SyncAllOnDisplay, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(QueueAllOnDisplay, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(GestureOff, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(IntpCurrent, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(BuildTrueWindCubeAllBoats, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(ApplyStoredGRIBWind, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(ApplyStoredGRIBCurrent, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(IntpWindAllBoats, TPackageFactory&, TInterfaceRouting&, const TInterfaceTime&)
  GYB_SPY_STEP(LoadRegions, TPackageFactory&, TInterfaceMap&)
  GYB_SPY_STEP(LoadMapFromFile, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetBoundary, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetStartBox, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetBoatRoutingAtTime, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListOfListCourseArea, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListCourseArea, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListOfListBoundary, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListBoundary, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(GetMigrationCourseAreas, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadTidesFromFile, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(GetTidesAtShownTime, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadAllTides, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(RecalcTimeToHW, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetFilterCurrent, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListCoachBoat, const TInterfaceCloud&, TInterfaceCoachBoat&)
  GYB_SPY_STEP(LoadAllDataCoachBoats, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListMeasuredCurrent, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(GetCoachBoatsAtTime, TPackageFactory&, TDataFactory&, int32_t, TDateTime)
  GYB_SPY_STEP(TrackMigration, TPackageFactory&)
  GYB_SPY_STEP(LoadFilteredListTracks, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetBoatTracksAtTime, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(SetMigrationPolars, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(LoadListOfPolarsORC, TPackageFactory&, TInterfaceRouting&, int32_t, TComboBox*)
  GYB_SPY_STEP(LoadListOfPolarsHIR, TPackageFactory&, TInterfaceRouting&, int32_t, TComboBox*,
               TComboBox*)
  GYB_SPY_STEP(LoadAllPolars, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(RunAndDrawGraphAllJumbos, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(RunAndDrawGraphWind, TPackageFactory&, TDataFactory&)
  GYB_SPY_STEP(ResetRouting, TRoutingFactory&)
  GYB_SPY_STEP(RunBowlineRouting, TRoutingFactory&)
  GYB_SPY_STEP(LoadCoachBoatIDs, TToolFactory&, TDataFactory&)
  GYB_SPY_STEP(SaveSettings, TToolFactory&, TDataFactory&)
#undef GYB_SPY_STEP

  /// The user's account key that SetAccountID sets, and the folder, extension and key of every
  /// MigrateFileNames in order.
  std::string AccountKey;
  std::vector<std::vector<std::string>> Migrations;
  void SetAccountID(TToolFactory&, TDataFactory& d) override {
    Step("SetAccountID");
    d.InterfaceSystem.AccountID = AccountKey;
  }
  void MigrateFileNames(TToolFactory&, const std::string& path, const std::string& ext,
                        const std::string& accountID) override {
    Step("MigrateFileNames");
    Migrations.push_back({path, ext, accountID});
  }

  /// Records name (after Observe) and raises when it is the failing step.
  void Step(const std::string& name) {
    if (Observe) Observe(name);
    Trace.Add(name);
    if (name == FailAt) throw EInOutError("injected failure in " + name);
  }
};

/// Everything a job or task needs, with spy steps installed and the UI unlocked. The destructor
/// waits for every job thread and task before the objects they use go.
struct TShellRig {
  TShellRig() { Tools.FormTools->UnlockUI(); }
  ~TShellRig() {
    TTask::CancelAndWaitAll(testsupport::LoadScaledMs(60000));
    TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000));
    TDispatcher::ProcessMessages();
    TDispatcher::SetExceptionHandler(nullptr);
  }
  TShellRig(const TShellRig&) = delete;
  TShellRig& operator=(const TShellRig&) = delete;

  /// Pumps the UI thread until done() (at most a minute of real time).
  static bool PumpUntil(const std::function<bool()>& done) {
    return TDispatcher::RunUntil(done, 60000);
  }
  /// Collects what reaches the dispatcher's exception handler.
  void CatchErrors() {
    TDispatcher::SetExceptionHandler([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        std::lock_guard guard(errorsMutex_);
        errors_.push_back(e.what());
      }
    });
  }
  std::vector<std::string> Errors() const {
    std::lock_guard guard(errorsMutex_);
    return errors_;
  }

  TSpySteps Steps;
  TScopedShellSteps InstalledSteps{Steps};
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TShellControls Controls{Data};
  TPackageFactory Packages{Tools, Data};
  TRoutingFactory Routing{Tools, Packages, Data};

 private:
  mutable std::mutex errorsMutex_;
  std::vector<std::string> errors_;
};

using TNames = std::vector<std::string>;

/// The steps of every job's end handler, in order.
inline const TNames kJobEnd = {
    "SyncAllOnDisplay", "SetData",      "SetJumbosBoatList",       "SetBoatData",
    "SetRoutingData",   "SetStripData", "RunAndDrawGraphAllJumbos"};
/// The refresh of a task chain's finalize task, in order.
inline const TNames kChainEnd = {"SyncAllOnDisplay", "SetData",        "SetJumbosBoatList",
                                 "SetBoatData",      "SetRoutingData", "SetStripData"};

/// The lists one after the other.
inline TNames Joined(std::initializer_list<const TNames*> parts) {
  TNames all;
  for (const TNames* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

/// Whether the three routing buttons are enabled.
inline bool RoutingButtonsEnabled(const TShellRig& rig) {
  for (const int32_t index : kRoutingButtons) {
    if (!rig.Controls.Control<TButton>(index).Enabled()) return false;
  }
  return true;
}

/// Whether every expander and the main menus accept input (the chart image is no control the
/// toolbox switches).
inline bool WindowEnabled(const TShellRig& rig) {
  for (TObject* expander : rig.Data.UIExpander) {
    if (!static_cast<TExpander*>(expander)->Enabled()) return false;
  }
  for (const int32_t index : kMenusAndChart) {
    if (index == UIControlsIndex::Image_Map) continue;
    if (!rig.Controls.Control<TMenuItem>(index).Enabled()) return false;
  }
  return true;
}

}  // namespace shelltest
