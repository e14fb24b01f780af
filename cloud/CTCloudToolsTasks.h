#pragma once
// One work task per kind of exchange: the file steps in their fixed orders.
#include "cloud/CTCloudToolsAccount.h"

class TPackageCoachBoat;
class TPackageMaps;
class TPackageMeasurement;

/// Fifth level of the cloud facade chain. Each starter runs on the calling thread between
/// BeginCloud and EndCloud, starts the exchange's work task and returns at once.
///
/// FileMode of the request (TCloudFileMode) picks what the folder, section and single-file tasks
/// do. An upload replaces the cloud file in one call, so nothing is deleted first.
class TCloudToolsTasks : public TCloudToolsAccount {
 public:
  using TCloudToolsAccount::TCloudToolsAccount;

  /// What the current-measurement task refreshes after new lines arrived; nil entries are
  /// skipped. The owner of the packages fills it.
  struct TMeasurementRefresh {
    TPackageMeasurement* PackageMeasurement = nullptr;
    TPackageCoachBoat* PackageCoachBoat = nullptr;
    /// Interpolates the current fields at the shown time.
    TPackageMaps* PackageMaps = nullptr;
    /// Draws the whole chart off screen and shows it (run on the UI thread).
    TProc RedrawChart;
  };
  TMeasurementRefresh MeasurementRefresh;

  /// Folder download (cloud to local).
  void TaskSyncCloudFolderDn(TInterfaceCloud& request);
  /// Two-way folder synchronisation with deletion markers.
  void TaskSyncCloudFolderUpDn(TInterfaceCloud& request);
  /// Sections of the sectioned file FileCloud.
  void TaskSyncSection(TInterfaceCloud& request);
  /// The single file FileCloud and the cloud copies of its folder.
  void TaskSyncFile(TInterfaceCloud& request);
  /// Deletes the cloud file FileCloud.
  void TaskSyncDeleteFile(TInterfaceCloud& request);
  /// The owner's files up, the other owners' files down.
  void TaskSyncOwnerFiles(TInterfaceCloud& request);
  /// Measured-wind hot files of the region and day.
  void TaskSyncWindHotFiles(TInterfaceCloud& request);
  /// Track files of the region with their companions.
  void TaskSyncTrackFiles(TInterfaceCloud& request);
  /// The watch file of the owner and day.
  void TaskSyncGarminFiles(TInterfaceCloud& request);
  /// Merges the region's current measurements both ways, then refreshes what depends on them.
  void TaskSyncCurrentMeasurements(TInterfaceCloud& request);

 private:
  void RunFolderDn(TInterfaceCloud& request);
  void RunFolderUpDn(TInterfaceCloud& request);
  void RunSection(TInterfaceCloud& request);
  void RunFile(TInterfaceCloud& request);
  void RunCurrentMeasurements(TInterfaceCloud& request);
  void RefreshMeasurements(bool localChanged);
  void SetSyncText(TInterfaceCloud& request);
};
