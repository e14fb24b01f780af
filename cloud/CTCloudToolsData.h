#pragma once
// The state of the one cloud connection, shared by the UI thread, the cloud tasks and the
// watchdog.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/CTDataFile.h"
#include "platform/cloud/CloudDropBox.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Timers.h"

class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// Base of the cloud facade chain; never made on its own. The flags are atomic because the UI
/// thread, the task-pool threads and the watchdog read and write them; everything else belongs
/// to the one exchange that runs at a time.
class TCloudToolsData {
 public:
  /// Stores the references (packageFactory and routingFactory may be nil where no package is
  /// needed), creates the stopped watchdog timer, the data file and the working lists.
  TCloudToolsData(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                  TDataFactory& dataFactory, TRoutingFactory* routingFactory);
  virtual ~TCloudToolsData();
  TCloudToolsData(const TCloudToolsData&) = delete;
  TCloudToolsData& operator=(const TCloudToolsData&) = delete;

  /// The storage component holds a valid access token.
  std::atomic<bool> CloudAuth{false};
  /// An exchange is running.
  std::atomic<bool> CloudBusy{false};
  /// `Server` number of the account the component is set up for; -1 before the first.
  std::atomic<int32_t> CloudServer{-1};
  /// A wait of the current exchange ran out.
  std::atomic<bool> CloudTimeout{false};
  /// Longest wait of a work task for the connect task, and of the end task for the work task,
  /// in milliseconds (tests shorten them).
  uint32_t cTIMEOUT = 10000;
  uint32_t cTIMEOUTEND = 120000;
  /// The storage component; owned, made by the connection level.
  std::unique_ptr<TCloudDropBox> TMSFMXCloudDropBox;
  /// The same component once its token event handed it in; nil while not authorised.
  std::atomic<TCloudDropBox*> TMSFMXCloudStorage{nullptr};
  /// Items of the last folder listing; none while not authorised or when the listing failed
  /// (which is not the same as an empty folder).
  std::optional<TCloudItems> TMSFMXCloudItems;
  /// The 10-second watchdog of an exchange; owned.
  std::unique_ptr<TTimer> Timer;
  /// Reader and writer of sectioned files for the section steps; owned.
  TDataFile DataFile;
  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
  TPackageFactory* PackageFactory;
  TRoutingFactory* RoutingFactory;
  /// Working name lists of the file steps.
  TStringList ListDropboxRegionFileNames;
  TStringList ListDropboxFileNames;
  TStringList ListDropboxXFileNames;
  TStringList ListLocalCloudFileNames;
  TStringList ListLocalFileNames;
  TStringList ListLocalXFileNames;
  TStringList ListUpload;
  TStringList ListDownload;
  TStringList ListDelete;
  TStringList ListLocalCloudSections;
  /// The last reachability test succeeded (cleared also by a failed listing or transfer).
  std::atomic<bool> CloudWeb{false};
  /// The start-up download task.
  ITask TasksStartUp;
  /// [0] the connect task, [1] the work task of the running exchange.
  std::array<ITask, 2> TasksDropbox;
  /// The end task of the running exchange.
  ITask TaskEndCloud;
};
