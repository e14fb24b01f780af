#pragma once
// The one connection to the cloud: account set-up, the busy guard that keeps a second exchange
// out, the connect and end tasks of an exchange and the watchdog that ends a hung one.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cloud/CTCloudToolsFiles.h"
#include "platform/rtl/UITypes.h"

class TInterfaceCloud;

/// Fourth level of the cloud facade chain. An exchange runs: GetCloudBusy (refuse when busy),
/// BeginCloud (connect task), the work task of the next level, EndCloud (end task). The UI
/// thread starts them; the tasks run on the pool; the watchdog fires on the UI thread when no
/// step has started for cTIMEOUTWATCH ms.
///
/// An exchange that the watchdog or a lost connection ended may still have tasks running: they
/// are cancelled (their calls to the service give up at once), and the next exchange's connect
/// task waits until they have ended before anything of the new exchange touches the working
/// lists, so no two exchanges ever share them.
class TCloudToolsAccount : public TCloudToolsFiles {
 public:
  /// Default loopback port of the authorisation listener; it is the component's CallBackPort
  /// setting, which a deployment without that privilege (or a test) changes.
  static constexpr int32_t kCallBackPort = 80;

  /// Sets up the storage component (events, loopback callback, token section, caption) and the
  /// stopped watchdog.
  TCloudToolsAccount(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                     TDataFactory& dataFactory, TRoutingFactory* routingFactory);
  /// Stops the watchdog, cancels the running exchange and waits until its tasks have ended.
  ~TCloudToolsAccount() override;

  /// Longest time without a step before the watchdog ends an exchange, in ms (tests shorten it).
  uint32_t cTIMEOUTWATCH = 10000;

  /// Whether the service answers. A probe without side effects: the tokens stay loaded, so a
  /// busy test never disturbs the running exchange.
  bool CheckInternet();
  /// Whether an exchange runs. A busy flag whose connection has gone is cleared (the lost
  /// exchange's tasks are waited for by the next one); when still busy and doMessage, the
  /// request's edit shows "Cloud busy - try later".
  bool GetCloudBusy(TInterfaceCloud& request, bool doMessage);
  /// ConnectCloudServer, then ConnectCloud.
  void BeginCloud(TInterfaceCloud& request);
  /// While idle and on an account switch: the request's key, secret and token file are to go to
  /// the component (the connect task hands them over once no earlier task can be using it), and
  /// the authorisation must be checked again.
  void ConnectCloudServer(TInterfaceCloud& request);
  /// While idle: disables the request's buttons, marks the exchange busy, starts the watchdog
  /// and the connect task.
  void ConnectCloud(TInterfaceCloud& request);
  /// Starts the end task: it waits for the work task (cTIMEOUTEND at most), stops the watchdog,
  /// enables the buttons and writes the outcome.
  void EndCloud(TInterfaceCloud& request);

  /// The component's events.
  void OnReceivedAccessToken(TObject* sender);
  void OnAccessDenied(TObject* sender);
  void OnAuthFormClose(TObject* sender);
  /// The watchdog (UI thread): ends a running exchange with "Timeout - Sync failed" in both
  /// request blocks and cancels its tasks.
  void OnTimerEvent(TObject* sender);

  /// Cancels the connect and work tasks of the running exchange (quit).
  void CancelCloudTasks();

 protected:
  /// The message of an exchange the watchdog ended.
  static constexpr const char* kCloudTimeout = "Cloud timeout";
  /// Starts task as the work task of the running exchange. Its head first waits for the connect
  /// task (cTIMEOUT at most, unless a wait already ran out; CloudTimeout when it runs out).
  void StartWorkTask(TProc task);
  /// The number of the exchange begun last.
  uint64_t CurrentExchange() const { return exchange_; }
  /// Whether exchange is still the running one: no later one began, and the watchdog did not
  /// end it.
  bool IsRunning(uint64_t exchange) const {
    return exchange == exchange_ && exchange != abortedExchange_ && CloudBusy;
  }
  /// Whether the running exchange may work: authorised and not timed out.
  bool IsAuthorised() const { return CloudAuth && !CloudTimeout; }
  /// Cancels tasks that outlived their wait, and their calls, and waits (cTIMEOUTEND at most)
  /// until they have ended.
  void GiveUpTasks(const std::vector<ITask>& tasks);
  /// text in colour into the main window's start text.
  void SetStartText(const std::string& text, TAlphaColor color);
  /// Serialises the task references and the requests' AMessage, which the UI thread, the tasks
  /// and the watchdog all reach.
  mutable std::mutex TasksMutex;

 private:
  void RunConnect(TInterfaceCloud& request, const std::vector<ITask>& previous);
  void ConnectWithStoredTokens(TInterfaceCloud& request);
  void RunEnd(TInterfaceCloud& request, const std::vector<ITask>& tasks, uint64_t exchange);
  std::string Outcome(TInterfaceCloud& request) const;
  void SetButtons(TInterfaceCloud& request, bool enabled);

 protected:
  /// Keeps task among the tasks the destructor waits for (with TasksMutex held); gives it.
  ITask Track(ITask task);

 private:
  /// The account settings ConnectCloudServer chose, until the connect task applies them.
  struct TAccountSettings {
    std::string AppKey;
    std::string AppSecret;
    std::string IniFile;
  };
  std::optional<TAccountSettings> pendingAccount_;  // guarded by TasksMutex
  void ApplyPendingAccount();
  /// Every task started here that may not have ended yet: a replaced task reference may still
  /// run. Guarded by TasksMutex.
  std::vector<ITask> liveTasks_;

  /// Counts exchanges; a task of an exchange that is no longer the running one leaves the busy
  /// flag and the watchdog alone.
  std::atomic<uint64_t> exchange_{0};
  /// The exchange the watchdog ended; its end task then keeps the watchdog's message.
  std::atomic<uint64_t> abortedExchange_{0};
};
