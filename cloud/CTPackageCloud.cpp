/*
 * Admits one cloud exchange at a time, loads the reference data at program start and keeps the log
 * of the shown chart's region. Requested exchanges are checked and started on the calling thread,
 * and their work goes on in a task. The start-up download runs on a task of its own, which starts
 * one folder task after another and waits for each. Both paths share CloudBusy and CloudTimeout,
 * and the start-up also compares its exchange number so that it stops once it is no longer the
 * running exchange.
 */
#include "cloud/CTPackageCloud.h"

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kLoadingTides = "Loading tide tables ...";
constexpr const char* kLoadingMaps = "Loading maps ...";
constexpr const char* kLoadingPolars = "Loading polars ...";

}  // namespace

TPackageCloud::TPackageCloud(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                             TDataFactory& dataFactory, TRoutingFactory* routingFactory)
    : TCloudToolsTasks(toolFactory, packageFactory, dataFactory, routingFactory) {}

// The busy check comes before BeginCloud, so that a refused request does not disturb the exchange
// already running. The starter is a pointer to a member of the base class, called on this object.
void TPackageCloud::RunExchange(TInterfaceCloud& request, TStarter starter) {
  if (GetCloudBusy(request, true)) return;
  BeginCloud(request);
  (this->*starter)(request);
  // Reached as soon as the starter has returned, usually while the work task is still running, so
  // it does not mean that the files have been transferred.
  EndCloud(request);
}

void TPackageCloud::SyncCloudFolderDn(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncCloudFolderDn);
}
void TPackageCloud::SyncCloudFolderUpDn(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncCloudFolderUpDn);
}
void TPackageCloud::SyncCloudFile(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncFile);
}
void TPackageCloud::SyncCloudSection(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncSection);
}
void TPackageCloud::SyncOwnerFiles(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncOwnerFiles);
}
void TPackageCloud::SyncCurrentMeasurements(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncCurrentMeasurements);
}
void TPackageCloud::SyncWindHotFiles(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncWindHotFiles);
}
void TPackageCloud::SyncTrackFiles(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncTrackFiles);
}
void TPackageCloud::SyncGarminFiles(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncGarminFiles);
}
void TPackageCloud::SyncCloudDeleteFile(TInterfaceCloud& request) {
  RunExchange(request, &TCloudToolsTasks::TaskSyncDeleteFile);
}

// The region is looked up at each call, so entries written after a change of chart go to another
// log file.
void TPackageCloud::WriteLogCloud(const std::string& value) {
  LogReader.WriteLogCloud(DataFactory.InterfaceMap.GetChartName(), value);
}

void TPackageCloud::ReadLogCloud(TStringList& list) {
  LogReader.ReadLogCloud(DataFactory.InterfaceMap.GetChartName(), list);
}

void TPackageCloud::StartUpApp(TProgressBar* progressBar, bool doTides, bool doPolars) {
  SetLayoutVisibleThreadSafe(*ToolFactory.FormTools, &DataFactory.UIMobile,
                             UIMobileIndex::Layout_AppStart, true);
  StartUpMainCloud();
  // Set here, on the UI thread, which the watchdog also reads them on.
  TInterfaceCloud& request = DataFactory.InterfaceCloudMain;
  // Without these controls the messages and list rows of the folder task have no target and are
  // skipped; only the progress bar shows the progress.
  request.ButtonSync = nullptr;
  request.EditSync = nullptr;
  request.ListBox = nullptr;
  request.FileMode = TCloudFileMode::Mirror;
  request.ProgressBar = progressBar;
  // Held until the task is stored, so that TasksStartUp is set before the new task can get past
  // its first step that needs this mutex. The captured request belongs to DataFactory and so
  // outlives this call.
  std::lock_guard lock(TasksMutex);
  TasksStartUp = Track(
      TTask::Run([this, &request, doTides, doPolars] { RunStartUp(request, doTides, doPolars); }));
}

void TPackageCloud::RunStartUp(TInterfaceCloud& request, bool doTides, bool doPolars) {
  ClrProgressBar(*ToolFactory.FormTools, request.ProgressBar);
  if (GetCloudBusy(request, false)) return;
  BeginCloud(request);
  // Taken right after BeginCloud, to tell this exchange later from one that has replaced it.
  const uint64_t exchange = CurrentExchange();
  LoadStartUpFolders(request, exchange, doTides, doPolars);
  {
    // A mirrored folder may have left its note about kept local files here, and the same request
    // block serves later exchanges.
    std::lock_guard lock(TasksMutex);
    request.AMessage.clear();
  }
  // If the watchdog has ended this exchange, the flag may already belong to another one and must
  // stay as it is.
  if (IsRunning(exchange)) CloudBusy = false;
}

// A folder that timed out ends the start-up download: the server is not answering. So does the
// watchdog, which frees the cloud for other exchanges.
void TPackageCloud::LoadStartUpFolders(TInterfaceCloud& request, uint64_t exchange, bool doTides,
                                       bool doPolars) {
  using enum TCloudFileMode;
  // With doTides false the && stops at once and the maps are next. With doTides true and a
  // time-out, neither maps nor polars are tried.
  if (doTides && !StartUpFolder(request, kLoadingTides, "Tides", "tid", Mirror)) return;
  if (!IsRunning(exchange) || !StartUpFolder(request, kLoadingMaps, "Maps", "map", Mirror)) return;
  if (doPolars && IsRunning(exchange)) {
    StartUpFolder(request, kLoadingPolars, "Polars", kReferencePolarExt, CloudToLocal);
  }
}

bool TPackageCloud::StartUpFolder(TInterfaceCloud& request, const std::string& text,
                                  const std::string& folder, const std::string& ext,
                                  TCloudFileMode fileMode) {
  SetStartText(text, TAlphaColors::Black);
  // The one request block is refilled for each folder. That works because the next folder is
  // started only after the previous folder's task has ended in time.
  request.FolderCloud = folder;
  request.FolderLocal = folder;
  request.FileExt = ext;
  request.FileMode = fileMode;
  TaskSyncCloudFolderDn(request);
  // The task is copied out under the lock but waited for without it: the folder task may itself
  // need TasksMutex to store its message, and would be stuck until the time limit if it were held
  // here.
  ITask work;
  {
    std::lock_guard lock(TasksMutex);
    work = TasksDropbox[1];
  }
  // Wait gives false when the limit passes first. A task that ended in time still counts as failed
  // if CloudTimeout was set meanwhile.
  if (work->Wait(cTIMEOUTEND)) return !CloudTimeout;
  CloudTimeout = true;
  GiveUpTasks({work});
  return false;
}

// Changes the flags only; a task that is still running is not stopped.
void TPackageCloud::ResetCloud() {
  CloudBusy = false;
  CloudTimeout = false;
}

bool TPackageCloud::StartUpMainCloud() { return GetCloudMainIniFromResource(); }

std::string TPackageCloud::MissingAccountsNote() const {
  std::string missing;
  for (const TInterfaceCloud* account :
       {&DataFactory.InterfaceCloudMain, &DataFactory.InterfaceCloudUser}) {
    if (FileExists(ToolFactory.FileTools->GetFileName(account->IniFile))) continue;
    // The separator goes in only from the second name on, so two missing files give
    // "cloudmain.ini, clouduser.ini" and one gives just its name.
    missing += (missing.empty() ? "" : ", ") + account->IniFile;
  }
  if (missing.empty()) return "";
  // Short enough for one line of the log dialog beside the entry's date.
  return "No cloud: " + missing + " missing (see README)";
}
