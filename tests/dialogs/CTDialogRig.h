#pragma once
// What a data dialog needs in a test: the shell rig (spy steps, the main window's registered
// controls, a documents folder), spy job steps writing into the same trace, a cloud package,
// and a team of two owners of whom the user is the first.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cloud/CTPackageCloud.h"
#include "dialogs/CTTrackedDialogJob.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Forms.h"
#include "platform/grid/GridPainter.h"
#include "shell/CFormMaster.h"
#include "shell/CTJobSteps.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/TestLoad.h"

namespace dialogtest {

inline constexpr const char* kUserKey = "10000000001";
inline constexpr const char* kUserName = "Me";
inline constexpr const char* kOtherKey = "20000000002";
inline constexpr const char* kOtherName = "Crew";

/// The job steps the dialogs take, recorded by name.
class TJobStepsSpy : public TJobSteps {
 public:
  explicit TJobStepsSpy(shelltest::TStepTrace& trace) : trace_(trace) {}
  void ResetRouting(TRoutingFactory&) override { trace_.Add("ResetRouting"); }
  void SaveSettingsMap(TToolFactory&, TDataFactory&) override { trace_.Add("SaveSettingsMap"); }
  TDataSetSaved SaveListCourseArea(TPackageFactory&, const TInterfaceCourse&) override {
    trace_.Add("SaveListCourseArea");
    return TDataSetSaved::Written;
  }
  TDataSetSaved SaveListBoundary(TPackageFactory&, const TInterfaceMap&) override {
    trace_.Add("SaveListBoundary");
    return TDataSetSaved::Written;
  }
  void SaveSettingsCourse(TToolFactory&, TDataFactory&) override {
    trace_.Add("SaveSettingsCourse");
  }

 private:
  shelltest::TStepTrace& trace_;
};

struct TDialogRig : shelltest::TShellRig {
  TDialogRig() {
    SetJobSteps(&JobSpy);
    TModalScript::Clear();
    TDialogScript::Clear();
    TInterfaceCloud& team = Data.InterfaceCloudMain;
    team.OwnerKey = {kUserKey, kOtherKey};
    team.OwnerValue = {kUserName, kOtherName};
    team.OwnerIndex = 0;
  }
  ~TDialogRig() {
    TTask::CancelAndWaitAll(testsupport::LoadScaledMs(60000));
    SetJobSteps(nullptr);
    TModalScript::Clear();
    TDialogScript::Clear();
  }

  void Connect(TForm_Master& form) { form.Connect(&Cloud, &Tools, &Packages, &Data, &Routing); }

  /// Shows form modally, lets the user act, then closes it unless it already closed.
  static void ShowAndDo(TForm& form, const std::function<void()>& act) {
    TModalScript::Add([&](TForm&) { act(); });
    form.ShowModal();
  }

  /// The texts of the message boxes shown so far.
  static std::vector<std::string> Questions() {
    std::vector<std::string> texts;
    for (const TShownMessage& m : TDialogScript::Shown()) texts.push_back(m.Text);
    return texts;
  }

  /// Serves the UI thread until the dialog's job and every thread have ended.
  static bool JobsEnded(const TDialogJobTracker& job) {
    return PumpUntil([&] {
      return !job.Running() && TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(0));
    });
  }

  /// How often the trace holds the step.
  static int StepCount(const shelltest::TStepTrace& trace, const std::string& name) {
    const std::vector<std::string> names = trace.Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  /// Draws the shown form into the picture folder (GYB_DIALOG_PICTURES, else the test's home)
  /// and gives the picture's path.
  std::string SaveDialogPicture(TForm& form, const std::string& name) const {
    RegisterGridPainter();
    form.Realign();
    const char* out = std::getenv("GYB_DIALOG_PICTURES");
    const std::string path = (out != nullptr ? out : Documents.Home.Path().string()) + "/" + name;
    SaveFormPicture(form, path);
    return path;
  }

  TJobStepsSpy JobSpy{Steps.Trace};
  TPackageCloud Cloud{Tools, &Packages, Data, nullptr};
};

}  // namespace dialogtest
