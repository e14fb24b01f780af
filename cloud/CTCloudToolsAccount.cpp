/*
 * Runs one cloud exchange at a time against a Dropbox account: connect, work, report. BeginCloud
 * notes the account and starts the connect task, StartWorkTask starts work that waits for it, and
 * EndCloud starts a third task that waits for the work, writes the outcome and releases CloudBusy,
 * so they belong in that order. A watchdog timer can end the exchange earlier by cancelling its
 * requests and tasks. Exchanges are numbered, which lets a late end task notice that its own was
 * aborted or followed by a newer one. TasksMutex guards the task handles, the pending account and
 * the requests' AMessage.
 */
#include "cloud/CTCloudToolsAccount.h"

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Threads.h"

namespace {

constexpr const char* kAuthFormCaption = "Gybeline";
constexpr const char* kConnecting = "Connecting cloud";
constexpr const char* kConnectionFailed = "Cloud connection failed";
constexpr const char* kNoInternet = "No internet";
constexpr const char* kInternetNotFound = "Error: Internet not found";
constexpr const char* kBusy = "Cloud busy - try later";
constexpr const char* kTimeoutSyncFailed = "Timeout - Sync failed";
constexpr const char* kAccountInvalid = "Cloud account invalid";
constexpr const char* kSyncDone = "Sync done";
// Where the user's token file keeps the application's key and secret (neither ships with the
// program).
constexpr const char* kAppSection = "APP";
constexpr const char* kAppKeyName = "APP_KEY";
constexpr const char* kAppSecretName = "APP_SECRET";

}  // namespace

// The handlers capture this, so the destructor has to stop the timer, the sign-in and the tasks
// before the object goes.
TCloudToolsAccount::TCloudToolsAccount(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                                       TDataFactory& dataFactory, TRoutingFactory* routingFactory)
    : TCloudToolsFiles(toolFactory, packageFactory, dataFactory, routingFactory) {
  TMSFMXCloudDropBox = std::make_unique<TCloudDropBox>();
  TCloudDropBox& dropBox = *TMSFMXCloudDropBox;
  dropBox.OnAuthFormClose = [this](TObject* sender) { OnAuthFormClose(sender); };
  dropBox.OnAccessDenied = [this](TObject* sender) { OnAccessDenied(sender); };
  dropBox.OnReceivedAccessToken = [this](TObject* sender) { OnReceivedAccessToken(sender); };
  dropBox.CallBackPort = kCallBackPort;
  dropBox.CallBackURL = "http://127.0.0.1";
  dropBox.PersistSection = "TOKENS";
  dropBox.AuthFormCaption = kAuthFormCaption;
  Timer->SetEnabled(false);
  Timer->SetInterval(static_cast<int32_t>(cTIMEOUTWATCH));
  Timer->OnTimer = [this](TObject* sender) { OnTimerEvent(sender); };
}

TCloudToolsAccount::~TCloudToolsAccount() {
  Timer->SetEnabled(false);
  Timer->OnTimer = nullptr;
  TMSFMXCloudDropBox->CancelRequests();
  TMSFMXCloudDropBox->CloseAuth();
  std::vector<ITask> tasks;
  {
    // Only the copy is made under the lock. ApplyPendingAccount, RunEnd and Outcome take
    // TasksMutex on the tasks, which could not end if the waits below held it.
    std::lock_guard lock(TasksMutex);
    tasks = liveTasks_;
  }
  for (const ITask& task : tasks) task->Cancel();
  // The tasks use this object; their calls now fail at once, so they end promptly. A wait on
  // the UI thread keeps running their hand-overs.
  for (const ITask& task : tasks) task->Wait();
}

// Callers hold TasksMutex. Ended tasks are dropped at each call, so the list stays short and still
// names what the destructor and the next connect must wait for.
ITask TCloudToolsAccount::Track(ITask task) {
  std::erase_if(liveTasks_, [](const ITask& live) { return live->HasEnded(); });
  liveTasks_.push_back(task);
  return task;
}

bool TCloudToolsAccount::CheckInternet() { return TMSFMXCloudDropBox->IsReachable(); }

bool TCloudToolsAccount::GetCloudBusy(TInterfaceCloud& request, bool doMessage) {
  // A set flag is checked against the network: when the service cannot be reached it falls, and a
  // new exchange may begin.
  if (CloudBusy) CloudBusy = CheckInternet();
  if (CloudBusy && doMessage) SetMessage(request.EditSync, kBusy);
  return CloudBusy;
}

void TCloudToolsAccount::BeginCloud(TInterfaceCloud& request) {
  ConnectCloudServer(request);
  ConnectCloud(request);
}

// Only notes the account; the connect task hands it to the component later. For an unchanged
// server nothing new is noted and CloudAuth stays as it is.
void TCloudToolsAccount::ConnectCloudServer(TInterfaceCloud& request) {
  if (CloudBusy || request.Server == CloudServer) return;
  CloudServer = request.Server;
  {
    std::lock_guard lock(TasksMutex);
    pendingAccount_ = TAccountSettings{request.Key.Reveal(), request.Secret.Reveal(),
                                       ToolFactory.FileTools->GetFileName(request.IniFile)};
  }
  CloudAuth = false;
}

// An account block made without a key (as both are) takes the key and secret from the account's
// token file; an unreadable file leaves them empty, which the connection reports as failed.
static void TakeAppKeyFromTokenFile(std::string& appKey, std::string& appSecret,
                                    const std::string& tokenFile) {
  if (!appKey.empty() || !FileExists(tokenFile)) return;
  try {
    const TIniFile ini(tokenFile);
    appKey = ini.ReadString(kAppSection, kAppKeyName, "");
    appSecret = ini.ReadString(kAppSection, kAppSecretName, "");
  } catch (const Exception&) {
    // The key may already be read when reading the secret throws. Both are cleared, because a key
    // alone would pass the AppKey test in ConnectWithStoredTokens and start a sign-in.
    appKey.clear();
    appSecret.clear();
  }
}

// Runs on the connect task once the earlier tasks have ended, so none of them sees the key change
// under its requests. The reset makes each noted account apply once.
void TCloudToolsAccount::ApplyPendingAccount() {
  std::lock_guard lock(TasksMutex);
  if (!pendingAccount_) return;
  TakeAppKeyFromTokenFile(pendingAccount_->AppKey, pendingAccount_->AppSecret,
                          pendingAccount_->IniFile);
  TCloudDropBox& dropBox = *TMSFMXCloudDropBox;
  dropBox.AppKey = pendingAccount_->AppKey;
  dropBox.AppSecret = pendingAccount_->AppSecret;
  dropBox.PersistIniFile = pendingAccount_->IniFile;
  pendingAccount_.reset();
}

void TCloudToolsAccount::ConnectCloud(TInterfaceCloud& request) {
  if (CloudBusy) return;
  SetButtons(request, false);
  CloudBusy = true;
  CloudTimeout = false;
  ++exchange_;
  Timer->SetInterval(static_cast<int32_t>(cTIMEOUTWATCH));
  RefreshWatchdog();
  // One lock spans the copy of the earlier tasks and the storing of the new one, so no task can be
  // tracked in between and go unwaited for.
  std::lock_guard lock(TasksMutex);
  // Every task started before, but the one calling (the start-up download connects from its
  // own task).
  std::vector<ITask> previous = liveTasks_;
  // Left in the list, the calling task would have to end before the connection it asked for could
  // start.
  std::erase(previous, TTask::CurrentTask());
  TasksDropbox[0] =
      Track(TTask::Run([this, &request, previous] { RunConnect(request, previous); }));
}

void TCloudToolsAccount::RunConnect(TInterfaceCloud& request, const std::vector<ITask>& previous) {
  SetMessage(request.EditSync, kConnecting);
  // A lost exchange's tasks were cancelled; until they have ended they may still touch the
  // working lists and the component, so this exchange starts nothing before that.
  if (!TTask::WaitForAll(previous, cTIMEOUTEND)) {
    // CloudBusy stays set; RunEnd sees the timeout, gives up the tasks and releases it.
    CloudTimeout = true;
    return;
  }
  ApplyPendingAccount();
  // Lifts the cancellation a lost exchange left behind. Before the wait above, this would let that
  // exchange's tasks send requests again.
  TMSFMXCloudDropBox->ResumeRequests();
  CloudWeb = CheckInternet();
  TMSFMXCloudDropBox->Logout();
  CloudAuth = false;
  if (CloudWeb) {
    ConnectWithStoredTokens(request);
    return;
  }
  // Offline, the user can retry or close at once; ButtonAction waits for RunEnd, which enables all
  // three.
  SetButtonEnabled(request.ButtonSync, true);
  SetButtonEnabled(request.ButtonClose, true);
  SetMessage(request.EditSync, kNoInternet);
  SetStartText(kInternetNotFound, TAlphaColors::Red);
  CloudBusy = false;
}

void TCloudToolsAccount::ConnectWithStoredTokens(TInterfaceCloud& request) {
  TCloudDropBox& dropBox = *TMSFMXCloudDropBox;
  bool valid = false;
  try {
    dropBox.LoadTokens();
    // The refresh is tried only when the stored token fails its test.
    valid = dropBox.TestTokens() || dropBox.RefreshAccess();
  } catch (const Exception&) {
    valid = false;
  }
  if (valid) {
    OnReceivedAccessToken(&dropBox);
    return;
  }
  TMSFMXCloudStorage = nullptr;
  TMSFMXCloudItems.reset();
  // An exchange that gave up on this task wants no browser opened for it any more.
  const ITask self = TTask::CurrentTask();
  if (self && self->Status() == TTaskStatus::Canceled) return;
  bool opened = false;
  if (!dropBox.AppKey.empty()) {
    // Synchronize returns after the UI thread has run this, so opened can be captured by reference
    // and read below.
    TThread::Synchronize(nullptr, [&] {
      try {
        dropBox.DoAuth();
        opened = true;
      } catch (const ECloudError&) {
        opened = false;
      }
    });
  }
  if (!opened) SetMessage(request.EditSync, kConnectionFailed);
}

// The connect handle is captured by value under the lock, so a later exchange replacing
// TasksDropbox[0] does not change what this work waits for. The work is called after a timeout
// too; checking CloudTimeout and CloudAuth is left to it.
void TCloudToolsAccount::StartWorkTask(TProc task) {
  std::lock_guard lock(TasksMutex);
  TasksDropbox[1] = Track(TTask::Run([this, connect = TasksDropbox[0], task = std::move(task)] {
    if (!CloudTimeout && connect && !connect->Wait(cTIMEOUT)) CloudTimeout = true;
    task();
  }));
}

void TCloudToolsAccount::GiveUpTasks(const std::vector<ITask>& tasks) {
  // Their calls give up at once, so they end before anything else touches the lists.
  TMSFMXCloudDropBox->CancelRequests();
  for (const ITask& task : tasks) {
    if (task) task->Cancel();
  }
  TTask::WaitForAll(tasks, cTIMEOUTEND);
}

// Fixes the two tasks and the exchange number at the time of the call. The request is held by
// reference and must outlive the task.
void TCloudToolsAccount::EndCloud(TInterfaceCloud& request) {
  std::lock_guard lock(TasksMutex);
  TaskEndCloud = Track(TTask::Run([this, &request, connect = TasksDropbox[0],
                                   work = TasksDropbox[1], exchange = exchange_.load()] {
    RunEnd(request, {connect, work}, exchange);
  }));
}

void TCloudToolsAccount::RunEnd(TInterfaceCloud& request, const std::vector<ITask>& tasks,
                                uint64_t exchange) {
  const ITask& work = tasks[1];
  // Waiting for the work is enough, as it waits for the connect task itself.
  if (!CloudTimeout && work && !work->Wait(cTIMEOUTEND)) CloudTimeout = true;
  // A connect or work task that outlived its wait would otherwise write after the outcome.
  if (CloudTimeout) GiveUpTasks(tasks);
  // Example: the watchdog aborts exchange 4 and the user starts 5. The end task of 4 then finds
  // exchange_ at 5 and abortedExchange_ at 4, so it leaves the timer and CloudBusy to 5 and writes
  // no outcome.
  const bool current = exchange == exchange_;
  if (current) SetTimerEnabledThreadSafe(*ToolFactory.FormTools, Timer.get(), false);
  SetButtons(request, true);
  const bool aborted = exchange == abortedExchange_;
  // The watchdog already wrote why this exchange ended.
  if (!aborted) {
    SetMessage(request.EditSync, "");
    ToolFactory.FormTools->SetMessage(request.EditSync, Outcome(request));
  }
  request.Error = aborted || !CloudAuth || !CloudWeb || CloudTimeout;
  {
    std::lock_guard lock(TasksMutex);
    // Cleared only after Outcome has read it, so the next exchange starts without an old message.
    request.AMessage.clear();
  }
  if (current) CloudBusy = false;
}

// The order matters: being offline or timing out during the connection also leaves CloudAuth
// false, so testing that first would blame the account.
std::string TCloudToolsAccount::Outcome(TInterfaceCloud& request) const {
  if (!CloudWeb) return kNoInternet;
  if (CloudTimeout) return kCloudTimeout;
  if (!CloudAuth) return kAccountInvalid;
  std::lock_guard lock(TasksMutex);
  return request.AMessage.empty() ? kSyncDone : request.AMessage;
}

void TCloudToolsAccount::SetButtons(TInterfaceCloud& request, bool enabled) {
  SetButtonEnabled(request.ButtonSync, enabled);
  SetButtonEnabled(request.ButtonAction, enabled);
  SetButtonEnabled(request.ButtonClose, enabled);
}

void TCloudToolsAccount::OnReceivedAccessToken(TObject* sender) {
  if (sender != TMSFMXCloudDropBox.get()) return;
  TMSFMXCloudStorage = TMSFMXCloudDropBox.get();
  try {
    TMSFMXCloudDropBox->SaveTokens();
  } catch (const EInOutError&) {
    // The token works for this run; the next start asks again.
  }
  // Set last, so that a task seeing CloudAuth finds the storage pointer in place.
  CloudAuth = true;
}

void TCloudToolsAccount::OnAccessDenied(TObject* /*sender*/) {
  TMSFMXCloudDropBox->ClearTokens();
  CloudBusy = false;
  CloudAuth = false;
}

// Closing the form without a token ends the exchange here; with one, CloudBusy stays set until
// RunEnd.
void TCloudToolsAccount::OnAuthFormClose(TObject* /*sender*/) {
  if (!CloudAuth) CloudBusy = false;
}

void TCloudToolsAccount::OnTimerEvent(TObject* /*sender*/) {
  Timer->SetEnabled(false);
  if (!CloudBusy) return;
  // Noted before anything is cancelled, because the cancellation can wake RunEnd, which would
  // otherwise write its own outcome over the timeout message.
  abortedExchange_ = exchange_.load();
  TMSFMXCloudDropBox->CancelRequests();
  CancelCloudTasks();
  // The timer does not know which request is running, so both are reset.
  for (TInterfaceCloud* request :
       {&DataFactory.InterfaceCloudUser, &DataFactory.InterfaceCloudMain}) {
    SetButtons(*request, true);
    SetMessage(request->EditSync, kTimeoutSyncFailed);
    std::lock_guard lock(TasksMutex);
    request->AMessage.clear();
  }
  CloudBusy = false;
  DataFactory.InterfaceMeasured.SyncBusy = false;
}

// Leaves TaskEndCloud running, which still has to set the request's Error.
void TCloudToolsAccount::CancelCloudTasks() {
  std::lock_guard lock(TasksMutex);
  for (const ITask& task : TasksDropbox) {
    if (task) task->Cancel();
  }
}

void TCloudToolsAccount::SetStartText(const std::string& text, TAlphaColor color) {
  TText* startText =
      ToolFactory.FormTools->GetText(&DataFactory.UIMobile, UIMobileIndex::Text_AppStart);
  if (!startText) return;
  TThread::Synchronize(nullptr, [&] {
    startText->SetText(text);
    startText->SetColor(color);
  });
}
