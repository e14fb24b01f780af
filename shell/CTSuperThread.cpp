#include "shell/CTSuperThread.h"

#include <exception>
#include <functional>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Dispatcher.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTJobLock.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellControlLists.h"
#include "shell/CTShellSteps.h"

TSuperThread::TSuperThread(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                           TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory),
      RoutingFactory(routingFactory) {
  DataFactory.InterfaceTime.PlayerEnabled.store(false);
  OnTerminate = [this](TObject* sender) { DoOnTerminate(sender); };
  SetFreeOnTerminate(true);
  FormBundleTools = ShellSteps().NewFormBundleTools(toolFactory, packageFactory, dataFactory);
}

// A job that never ran (its start failed) has no end handler to give the player back.
TSuperThread::~TSuperThread() {
  if (!Finished()) DataFactory.InterfaceTime.PlayerEnabled.store(true);
}

// Runs step and keeps its exception as failure when there is none yet, so that the steps after
// it still run.
static void RunKeepingFirstFailure(std::exception_ptr& failure, const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

void TSuperThread::DoOnTerminate(TObject*) {
  std::exception_ptr failure;
  RunKeepingFirstFailure(failure, [this] { CustomOnTerminate(); });
  RunKeepingFirstFailure(failure, [this] { RefreshMainWindow(); });
  // However the job and the refresh ended, the user gets the controls and the player back.
  RunKeepingFirstFailure(failure, [this] { SetRoutingButtonsEnabled(true); });
  DataFactory.InterfaceTime.PlayerEnabled.store(true);
  if (!failure) failure = FatalException();
  if (failure) TDispatcher::HandleException(failure);
}

void TSuperThread::RefreshMainWindow() {
  TShellSteps& steps = ShellSteps();
  steps.SyncAllOnDisplay(PackageFactory, DataFactory);
  FormBundleTools->SetData();
  FormBundleTools->SetJumbosBoatList();
  FormBundleTools->SetBoatData();
  FormBundleTools->SetRoutingData();
  FormBundleTools->SetStripData();
  steps.RunAndDrawGraphAllJumbos(PackageFactory, DataFactory);
}

void TSuperThread::SetRoutingButtonsEnabled(bool enabled) {
  ToolFactory.FormTools->SetEnabledThreadSafe(&DataFactory.UIControls, &kRoutingButtons, enabled);
}

void TSuperThread::BeginFieldChange() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
}

void TSuperThread::FormDisableUI() { SetJobLock(ToolFactory, DataFactory, true); }

void TSuperThread::FormEnableUI() { SetJobLock(ToolFactory, DataFactory, false); }

void TSuperThread::PrepareXJumbos() { FormBundleTools->PrepareXJumbos(); }

void TSuperThread::PrepareXJumbosParmList() { FormBundleTools->SetXJumbosParmList(); }
