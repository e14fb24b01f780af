/*
 * Points a request block at one folder and the dialog's controls, then starts the download through
 * the cloud facade.
 */
#include "dialogs/CTDialogCloud.h"

#include "cloud/CTPackageCloud.h"
#include "data/CTInterfaceCloud.h"

namespace {
// The reference account's folder mode: download without deletion markers.
constexpr int32_t kFolderDown = 0;
}  // namespace

void DownloadReferenceFolder(TPackageCloud& cloud, TInterfaceCloud& request,
                             const TReferenceDownloadControls& controls,
                             const std::string& folder, const std::string& ext) {
  // ButtonAction and FileCloud are not written here and keep what the block held before.
  request.ButtonSync = controls.Sync;
  request.ButtonClose = controls.Close;
  request.EditSync = controls.Message;
  request.ListBox = controls.List;
  request.ProgressBar = nullptr;
  request.FolderCloud = folder;
  request.FolderLocal = folder;
  request.FileExt = ext;
  request.FileMode = kFolderDown;
  cloud.SyncCloudFolderDn(request);
}
