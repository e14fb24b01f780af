#include "shell/CTSuperTask.h"

#include <exception>
#include <string>
#include <utility>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTShellControlLists.h"
#include "shell/CTShellSteps.h"

namespace {

// The text of an exception that is not a std::exception, which carries none of its own.
constexpr const char* kUnknownFailure = "Unknown exception";

// The message of the exception being handled.
std::string CurrentFailureMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return kUnknownFailure;
  }
}

}  // namespace

// No exception object crosses to the UI thread: its reference count is not visible to the race
// detector, so when the worker's catch block dropped the last reference after the UI thread had
// read the message, the exception's destruction showed as a race with that read.
void LogTaskFailure() {
  // A cancelled task (the program quits) has not failed: it ends there, as cancelled.
  try {
    throw;
  } catch (const EOperationCancelled&) {
    throw;
  } catch (...) {
  }
  TThread::Queue(nullptr, [message = CurrentFailureMessage()] {
    TDispatcher::HandleException(std::make_exception_ptr(Exception(message)));
  });
}

void RunSteps(const std::vector<TProc>& steps) {
  for (const TProc& step : steps) {
    TTask::CheckCurrentCanceled();
    step();
  }
}

TSuperTask::TSuperTask(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory)
    : FormBundleTools(ShellSteps().NewFormBundleTools(toolFactory, packageFactory, dataFactory)),
      ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory) {}

TSuperTask::~TSuperTask() {
  if (started_) TTask::WaitForAll(Tasks);
}

void TSuperTask::CreateTasks(int32_t count) { Tasks.assign(static_cast<size_t>(count), nullptr); }

void TSuperTask::CreateTaskPrepare() {
  Tasks.front() = TTask::Create([this] { SetRoutingButtonsEnabled(false); });
}

void TSuperTask::CreateTaskDomain(int32_t slot, std::vector<TProc> steps) {
  const auto index = static_cast<size_t>(slot);
  Tasks.at(index) = TTask::Create([this, index, steps = std::move(steps)] {
    TTask::WaitForAll({Tasks[index - 1]});
    try {
      RunSteps(steps);
    } catch (...) {
      LogTaskFailure();
    }
  });
}

void TSuperTask::CreateTaskFinalize() {
  Tasks.back() = TTask::Create([this] {
    TTask::WaitForAll(std::vector<ITask>(Tasks.begin(), Tasks.end() - 1));
    // Cancelled, the program quits: no view is refreshed, no button given back.
    TTask::CheckCurrentCanceled();
    Finalize();
  });
}

void TSuperTask::Finalize() {
  try {
    ShellSteps().SyncAllOnDisplay(PackageFactory, DataFactory);
    FormBundleTools->SetData();
    FormBundleTools->SetJumbosBoatList();
    FormBundleTools->SetBoatData();
    FormBundleTools->SetRoutingData();
    FormBundleTools->SetStripData();
  } catch (...) {
    LogTaskFailure();
  }
  // The buttons come back whatever the chain met on its way.
  SetRoutingButtonsEnabled(true);
}

void TSuperTask::StartTasks() {
  started_ = true;
  for (const ITask& task : Tasks) task->Start();
}

void TSuperTask::SetRoutingButtonsEnabled(bool enabled) {
  ToolFactory.FormTools->SetEnabledThreadSafe(&DataFactory.UIControls, &kRoutingButtons, enabled);
}
