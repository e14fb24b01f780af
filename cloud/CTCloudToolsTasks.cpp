/*
 * Sequences the listing, merging, deleting and transfer steps of each cloud exchange and shows
 * their results in the request's controls. Each starter passes a lambda to StartWorkTask that
 * holds the request by reference, so the request block must outlive the task. The steps hand file
 * names on through shared member lists such as ListDropboxFileNames and ListLocalFileNames rather
 * than through parameters. A step therefore depends on which list was filled last, and moving one
 * can make a later step act on the wrong files.
 */
#include "cloud/CTCloudToolsTasks.h"

#include "data/CTDataFactory.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "sources/CTPackageMaps.h"
#include "platform/rtl/Threads.h"

namespace {

constexpr const char* kSyncCloudData = "Synchronizing cloud data";
constexpr const char* kSyncData = "Synchronizing data";
constexpr const char* kSyncHotFiles = "Synchronizing hot files";

// The end message of a mirror that kept the local files because the cloud folder holds no file
// of their kind: "Sync done" would hide that the two folders still differ.
std::string KeptLocalFilesText(const TInterfaceCloud& request) {
  // For FileExt "tid" this gives "No tid files in cloud - local files kept".
  return "No " + request.FileExt + " files in cloud - local files kept";
}

}  // namespace

void TCloudToolsTasks::SetSyncText(TInterfaceCloud& request) {
  SetMessage(request.EditSync, kSyncCloudData);
}

// ---- Guarded tasks: they work only while authorised and not timed out ---------------------------

void TCloudToolsTasks::TaskSyncCloudFolderDn(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    if (IsAuthorised()) RunFolderDn(request);
  });
}

void TCloudToolsTasks::RunFolderDn(TInterfaceCloud& request) {
  SetSyncText(request);
  ClrListBox(request.ListBox);
  GetDataFolderItems(request);
  DownloadListDropboxFileNames(TCloudListMode::AllNames);
  // The bar's maximum is the number of cloud names, so the listing must come first: 12 listed
  // names give a maximum of 12.
  SetProgressBarMax(*ToolFactory.FormTools, request.ProgressBar,
                    static_cast<float>(ListDropboxFileNames.Count()));
  LoadListLocalCloudFileNames(request);
  LoadListLocalFileNames(request, TCloudListMode::AllNames);
  DeleteLocalCloudFiles(request);
  // True means that local files were kept. The message is stored under TasksMutex because
  // RunStartUp clears the same field from another task.
  if (DeleteLocalFiles(request)) {
    std::lock_guard lock(TasksMutex);
    request.AMessage = KeptLocalFilesText(request);
  }
  DownloadFilesCloud(request);
  // Read a second time because the deletion and the download have changed the local folder since
  // the first listing; the list box shows the result.
  LoadListLocalFileNames(request, TCloudListMode::AllNames);
  AddListBox(request.ListBox, ListLocalFileNames, false);
}

void TCloudToolsTasks::TaskSyncCloudFolderUpDn(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    if (IsAuthorised()) RunFolderUpDn(request);
  });
}

void TCloudToolsTasks::RunFolderUpDn(TInterfaceCloud& request) {
  SetSyncText(request);
  GetDataFolderItems(request);
  DownloadListDropboxFileNames(TCloudListMode::SplitMarkers);
  LoadListLocalFileNames(request, TCloudListMode::SplitMarkers);
  // The two calls mirror each other: local names against the cloud's names and X names, then cloud
  // names against the local ones. Both results must be computed before the steps below overwrite
  // ListDropboxFileNames and ListLocalFileNames.
  GetFilesInList(ListUpload, ListLocalFileNames, ListDropboxFileNames, ListDropboxXFileNames);
  GetFilesInList(ListDownload, ListDropboxFileNames, ListLocalFileNames, ListLocalXFileNames);
  LogKeptSpellings(request);
  DeleteLocalXFiles(request);
  RenameCloudXFiles();
  DeleteFilesCloud(request);
  // DownloadFilesCloud takes its names from ListDropboxFileNames, so the list is narrowed to the
  // files chosen for download. From here on it no longer describes the whole cloud folder.
  ListDropboxFileNames = ListDownload;
  DownloadFilesCloud(request);
  // The same hand-over for the upload, which works from ListLocalFileNames.
  ListLocalFileNames = ListUpload;
  UploadFilesCloud(request);
}

void TCloudToolsTasks::TaskSyncSection(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    if (IsAuthorised()) RunSection(request);
  });
}

void TCloudToolsTasks::RunSection(TInterfaceCloud& request) {
  SetSyncText(request);
  ClrListBox(request.ListBox);
  GetDataFolderItems(request);
  // Fetched before the mode is looked at: Upload and Delete change one section in the downloaded
  // copy and then send the whole file back. Starting from an old copy would undo sections changed
  // in the cloud since.
  DownloadFileCloud(request);
  switch (request.FileMode) {
    case TCloudFileMode::Upload:
      CopySectionLocalToCloud(request);
      UploadFileCloud(request);
      break;
    case TCloudFileMode::Delete:
      DeleteSectionCloud(request);
      UploadFileCloud(request);
      break;
    // These modes leave the cloud file as it is and only list its sections; CloudToLocal also
    // copies the file after the list box is filled.
    case TCloudFileMode::Synchronise:
    case TCloudFileMode::Mirror:
    case TCloudFileMode::CloudToLocal:
      break;
  }
  // Read after the switch, so that the list box shows the sections as they are after an upload or
  // a deletion.
  ReadSectionsLocalCloud(request);
  AddListBox(request.ListBox, ListLocalCloudSections, request.AddNone);
  if (request.FileMode == TCloudFileMode::CloudToLocal) CopyFileCloudToLocal(request);
}

void TCloudToolsTasks::TaskSyncFile(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    if (IsAuthorised()) RunFile(request);
  });
}

void TCloudToolsTasks::RunFile(TInterfaceCloud& request) {
  SetSyncText(request);
  ClrListBox(request.ListBox);
  GetDataFolderItems(request);
  switch (request.FileMode) {
    case TCloudFileMode::Upload:
      CopyFileLocalToCloud(request);
      UploadFileCloud(request);
      // The upload may have added a file, so the folder is read again before its names are listed
      // below.
      GetDataFolderItems(request);
      break;
    case TCloudFileMode::Delete:
      DeleteFileCloud(request);
      DeleteLocalFile(request);
      break;
    case TCloudFileMode::Synchronise:
    case TCloudFileMode::Mirror:
    case TCloudFileMode::CloudToLocal:
      break;
  }
  // The names of this exchange's own listing: names left from an earlier exchange would fetch
  // files by a stale list.
  DownloadListDropboxFileNames(TCloudListMode::AllNames);
  DownloadFilesCloud(request);
  LoadListLocalCloudFileNames(request);
  DownloadListDropboxFileNames(TCloudListMode::AllNames);
  AddListBox(request.ListBox, ListDropboxFileNames, false);
  // As in RunFolderDn, the cloud names and the names of the local cloud copies are both loaded
  // before this deletion runs.
  DeleteLocalCloudFiles(request);
}

void TCloudToolsTasks::TaskSyncDeleteFile(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    // Needs CloudWeb as well, which the other guarded tasks here do not test. A refused request
    // ends without a message.
    if (!IsAuthorised() || !CloudWeb) return;
    GetDataFolderItems(request);
    DeleteFileCloud(request);
  });
}

// ---- Unguarded tasks: the listing's own guard leaves them without items ------------------------

void TCloudToolsTasks::TaskSyncOwnerFiles(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    SetMessage(request.EditSync, kSyncData);
    GetDataFolderItems(request);
    DownloadForeignerFilesCloud(request);
    // Deleting before uploading keeps this step from removing files that the upload has just sent.
    DeleteOwnerFilesCloud(request);
    UploadOwnerFilesCloud(request);
  });
}

void TCloudToolsTasks::TaskSyncWindHotFiles(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    SetMessage(request.EditSync, kSyncHotFiles);
    GetDataFolderItems(request);
    DownloadHotFilesWindCloud(request);
    DeleteInvalidFilesCloud(request);
    // Comes before the upload for the same reason as in TaskSyncOwnerFiles.
    DeleteHotFileCloud(request);
    UploadHotFileWindCloud(request);
  });
}

void TCloudToolsTasks::TaskSyncTrackFiles(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    SetMessage(request.EditSync, kSyncData);
    GetDataFolderItems(request);
    DownloadFilesTrackCloud(request);
    DeleteInvalidFilesCloud(request);
    UploadFilesTrackCloud(request);
  });
}

void TCloudToolsTasks::TaskSyncGarminFiles(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    GetDataFolderItems(request);
    DownloadFileGarmin(request);
  });
}

// ---- Current measurements ----------------------------------------------------------------------

void TCloudToolsTasks::TaskSyncCurrentMeasurements(TInterfaceCloud& request) {
  StartWorkTask([this, &request] {
    // The flags are tested one by one instead of through IsAuthorised, so that a time-out gets its
    // own message while a missing authorisation ends the task silently.
    if (!CloudAuth) return;
    if (CloudTimeout) {
      SetMessage(request.EditSync, kCloudTimeout);
      return;
    }
    SetSyncText(request);
    RunCurrentMeasurements(request);
  });
}

void TCloudToolsTasks::RunCurrentMeasurements(TInterfaceCloud& request) {
  GetDataFolderItems(request);
  // Must precede both merges, which work with the downloaded copies. The first merge's result
  // decides whether anything is uploaded, so an exchange that brings the cloud nothing new sends
  // nothing.
  DownloadRegionFilesCloud(request);
  // The upload replaces the cloud file by the merged copy in one call.
  if (SyncSectionsLocalToCloud(request)) UploadFileCloud(request);
  // The merge into the local files runs whether or not there was an upload; its result says
  // whether local data changed.
  RefreshMeasurements(SyncSectionsRegionCloudToLocal(request));
}

void TCloudToolsTasks::RefreshMeasurements(bool localChanged) {
  const TMeasurementRefresh& refresh = MeasurementRefresh;
  // Only this recalculation depends on changed local data. The steps below run after every
  // exchange that gets this far, and in this order: the measured list is reloaded before the
  // currents are interpolated, and the chart is drawn last.
  if (localChanged && refresh.PackageMeasurement) {
    // The watchdog is refreshed before each calculation, so that a long one does not use up the
    // time left for the next.
    RefreshWatchdog();
    refresh.PackageMeasurement->RecalcTimeToHW(DataFactory);
  }
  RefreshWatchdog();
  if (refresh.PackageCoachBoat) refresh.PackageCoachBoat->LoadListMeasuredCurrent(DataFactory);
  RefreshWatchdog();
  if (refresh.PackageMaps) refresh.PackageMaps->IntpCurrent(DataFactory);
  // Synchronize waits for the UI thread, so the task ends only after the chart has been redrawn.
  if (refresh.RedrawChart) TThread::Synchronize(nullptr, refresh.RedrawChart);
}
