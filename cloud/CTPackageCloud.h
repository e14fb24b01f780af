#pragma once
// The one object through which the program uses the cloud.
#include <cstdint>
#include <string>

#include "cloud/CTCloudToolsTasks.h"
#include "cloud/CTLogReader.h"
#include "data/CTCloudFileMode.h"

class TProgressBar;

/// End of the cloud facade chain. Each synchronising operation takes a request block (team data
/// InterfaceCloudUser or reference data InterfaceCloudMain), returns at once and reports through
/// the request's controls; a second exchange while one runs is refused with "Cloud busy - try
/// later" in its edit.
class TPackageCloud : public TCloudToolsTasks {
 public:
  /// The polar files of the reference account's folder "Polars": the older extension, which the
  /// start-up data load then converts to the current one.
  static constexpr const char* kReferencePolarExt = "pol";

  TPackageCloud(TToolFactory& toolFactory, TPackageFactory* packageFactory,
                TDataFactory& dataFactory, TRoutingFactory* routingFactory);

  void SyncCloudFolderDn(TInterfaceCloud& request);
  void SyncCloudFolderUpDn(TInterfaceCloud& request);
  void SyncCloudFile(TInterfaceCloud& request);
  void SyncCloudSection(TInterfaceCloud& request);
  void SyncOwnerFiles(TInterfaceCloud& request);
  void SyncCurrentMeasurements(TInterfaceCloud& request);
  void SyncWindHotFiles(TInterfaceCloud& request);
  void SyncTrackFiles(TInterfaceCloud& request);
  void SyncGarminFiles(TInterfaceCloud& request);
  /// Deletes the cloud file FileCloud; like every exchange, refused while another one runs.
  void SyncCloudDeleteFile(TInterfaceCloud& request);

  /// Appends value to the cloud log of the shown chart's region.
  void WriteLogCloud(const std::string& value);
  /// list := that region's log, newest first.
  void ReadLogCloud(TStringList& list);

  /// The start-up download of reference data into the data root (tide tables when doTides,
  /// charts always, polars when doPolars), one folder after the other, on a task stored in
  /// TasksStartUp. Every wait is bounded: a hung server never holds up the start.
  void StartUpApp(TProgressBar* progressBar, bool doTides, bool doPolars);
  /// Clears the busy and time-out flags.
  void ResetCloud();
  /// Whether the reference account's token file is in place.
  bool StartUpMainCloud();
  /// What a start tells the user when an account's token file ("cloudmain.ini" of the reference
  /// data, "clouduser.ini" of the team) is not in the data root; empty when both are there.
  std::string MissingAccountsNote() const;

 private:
  using TStarter = void (TCloudToolsTasks::*)(TInterfaceCloud&);
  void RunExchange(TInterfaceCloud& request, TStarter starter);
  void RunStartUp(TInterfaceCloud& request, bool doTides, bool doPolars);
  void LoadStartUpFolders(TInterfaceCloud& request, uint64_t exchange, bool doTides, bool doPolars);
  /// Downloads one folder; whether it ended in time.
  bool StartUpFolder(TInterfaceCloud& request, const std::string& text, const std::string& folder,
                     const std::string& ext, TCloudFileMode fileMode);
};
