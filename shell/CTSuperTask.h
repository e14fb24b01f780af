#pragma once
// The base of the start-up task chains: a fixed array of tasks on the task pool. The first task
// disables the routing buttons, each domain task waits for the one before it, and the last waits
// for all others, redraws the chart, refreshes the main window's data views and enables the
// routing buttons again, whatever failed before. A chain whose tasks are cancelled (the program
// quits) stops before its next step: neither the later steps nor the last task run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/rtl/Tasks.h"

class TDataFactory;
class TFormBundleTools;
class TPackageFactory;
class TToolFactory;

/// Hands the exception being handled (call it inside a catch block) to the UI thread's exception
/// handler, which logs it. Only its message goes over, as a platform Exception raised anew on the
/// UI thread. A cancellation (EOperationCancelled) is no failure: it is raised again, so that
/// the task ends there. Any thread may call it.
void LogTaskFailure();

/// Runs steps in order on the calling thread. Run by a task, it checks before each step whether
/// the task was cancelled and then ends there (EOperationCancelled); run by a job, it runs all.
void RunSteps(const std::vector<TProc>& steps);

/// A task chain. All tasks are created before any is started, so each can name its
/// predecessor's slot. No wait of the chain raises: a failed task counts as ended.
class TSuperTask {
 public:
  /// Keeps the references and creates the chain's data bundle; no tasks yet.
  TSuperTask(TToolFactory& toolFactory, TPackageFactory& packageFactory, TDataFactory& dataFactory);
  /// Waits for the started tasks of the chain (the UI thread keeps running hand-overs
  /// meanwhile), then frees the bundle: a running task still uses them.
  virtual ~TSuperTask();
  TSuperTask(const TSuperTask&) = delete;
  TSuperTask& operator=(const TSuperTask&) = delete;

  std::unique_ptr<TFormBundleTools> FormBundleTools;
  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory& PackageFactory;
  /// Slot 0 the prepare task, the last slot the finalize task, the domain tasks between.
  std::vector<ITask> Tasks;

  /// count empty slots.
  void CreateTasks(int32_t count);
  /// Slot 0: disables the routing buttons.
  void CreateTaskPrepare();
  /// The last slot: waits for all others, redraws the chart at once, refreshes the data views
  /// (SetData, SetJumbosBoatList, SetBoatData, SetRoutingData, SetStripData) and enables the
  /// routing buttons, also after a failure.
  void CreateTaskFinalize();
  /// Starts every task in slot order and returns at once.
  void StartTasks();

 protected:
  /// Slot slot: waits for the slot before it, then runs steps in order; a failing step is
  /// logged and ends only this task.
  void CreateTaskDomain(int32_t slot, std::vector<TProc> steps);

 private:
  void SetRoutingButtonsEnabled(bool enabled);
  void Finalize();

  bool started_ = false;
};
