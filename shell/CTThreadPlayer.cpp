#include "shell/CTThreadPlayer.h"

#include "data/CTDataFactory.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageStripCharts.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

TThreadPlayer::TThreadPlayer(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                             TDataFactory& dataFactory, TRoutingFactory& routingFactory,
                             std::atomic<bool>& running, bool newDay)
    : ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory),
      RoutingFactory(routingFactory),
      running_(running),
      newDay_(newDay) {
  running_.store(true);
  OnTerminate = [this](TObject* sender) { DoOnTerminate(sender); };
  SetFreeOnTerminate(true);
}

void TThreadPlayer::Execute() {
  TShellSteps& shell = ShellSteps();
  TJobSteps& steps = JobSteps();
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  const std::unique_ptr<TFormBundleTools> bundle = shell.NewFormBundleTools(ToolFactory, p, d);
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceTime& time = d.InterfaceTime;
  SetDateTimeEdits(tools, &d.UIControls, UIControlsIndex::DateEdit_DateLocal,
                   UIControlsIndex::TimeEdit_TimeLocal, time.DateTimeLOC);
  SetLabelTimeThreadSafe(tools, &d.UIControls, UIControlsIndex::Label_TimeOnLeg, time.DateTimeGMT,
                         d.InterfaceTracks.DateTimeGMT, d.InterfaceRouting.DateTimeGMT,
                         d.InterfaceRouting.FinishTimeGMT);
  steps.SetRoutingInTime(RoutingFactory);
  PlaceAtShownTime(p, d, RoutingFactory);
  // The chart's header shows the shown time to the second: without this it would stand still
  // while the time edits below it move on. Its time to high water, and the tide bar, move on
  // with it: they stood at the last time change's while the time beside them ran on.
  shell.GetTidesAtShownTime(p, d);
  bundle->SetMapTitle();
  if (newDay_) bundle->SetJumbosBoatList();
  bundle->SetJumbos();
  steps.DrawGraphLineX(p, d);
}

void TThreadPlayer::DoOnTerminate(TObject*) {
  // However the tick ended, the next one may start a player again.
  struct TClearRunning {
    std::atomic<bool>& Running;
    ~TClearRunning() { Running.store(false); }
  } clear{running_};
  ShellSteps().SyncAllOnDisplay(PackageFactory, DataFactory);
  if (FatalException()) std::rethrow_exception(FatalException());
}
