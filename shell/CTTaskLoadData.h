#pragma once
// The last step of the start-up: the coach-boat list, the coach boats and their data, the boats'
// true wind, the polars; then the main window is enabled again and the chart drawn. Also the
// switch of the whole main window that disables it while the program starts.
#include "platform/rtl/Tasks.h"

class TDataFactory;
class TPackageFactory;
class TToolFactory;

class TTaskLoadData {
 public:
  TTaskLoadData(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                TDataFactory& dataFactory)
      : ToolFactory(toolFactory), PackageFactory(packageFactory), DataFactory(dataFactory) {}

  /// Enables or disables every expander, the main menus and the chart image (handed to the UI
  /// thread).
  void EnableApp(bool enabled);
  /// The load, on the calling thread (a task-pool thread), at once (a fixed pause before it
  /// would only keep the window disabled longer): the coach-boat list and the user's account key
  /// from it, the measurement files
  /// renamed to the account-named form when the data root asks for it, the coach boats with
  /// their data, the true wind of all boats and the GRIB wind and current each had at the last
  /// quit, the polars, EnableApp(true), the chart redrawn at once, the older course-area files
  /// converted.
  /// A failing step is logged and ends the loading, but the window is enabled and the chart
  /// drawn all the same. Run by a cancelled task (the program quits), it ends before its next
  /// step, raising EOperationCancelled.
  void Execute();
  /// A task, not started, that waits for previous (nullptr: nothing; a failure there is not
  /// raised) and then runs Execute.
  ITask CreateTask(ITask previous);

  TToolFactory& ToolFactory;
  TPackageFactory& PackageFactory;
  TDataFactory& DataFactory;

 private:
  void LoadData();
};
