/*
 * Fills the request block that tells the cloud facade which controls and files an exchange uses,
 * starts a folder download with it, and queues work behind an exchange's end.
 */
#include "dialogs/CTCloudRequests.h"

#include "cloud/CTPackageCloud.h"
#include "data/CTInterfaceCloud.h"

// Controls and names left at their defaults overwrite the request too, so none of these fields
// carries over from an earlier exchange.
void SetCloudRequest(TInterfaceCloud& request, const TCloudControls& controls,
                     const TCloudFiles& files) {
  request.ButtonSync = controls.Sync;
  request.ButtonAction = controls.Action;
  request.ButtonClose = controls.Close;
  request.EditSync = controls.Edit;
  request.ListBox = controls.List;
  request.ProgressBar = nullptr;
  request.FolderCloud = files.FolderCloud;
  request.FolderLocal = files.FolderLocal;
  request.FileExt = files.FileExt;
  request.FileMode = files.FileMode;
  request.FileCloud = files.FileCloud;
}

void DownloadReferenceFolder(TPackageCloud& cloud, TInterfaceCloud& request,
                             const TCloudControls& controls, const std::string& folder,
                             const std::string& ext) {
  SetCloudRequest(request, controls, {folder, folder, ext, TCloudFileMode::Mirror, {}});
  cloud.SyncCloudFolderDn(request);
}

ITask AfterCloudExchange(TPackageCloud& cloud, TProc work) {
  // Copied before the task starts, so the wait stays on this exchange even if TaskEndCloud is
  // replaced later.
  ITask endCloud = cloud.TaskEndCloud;
  return TTask::Run([endCloud, work = std::move(work)] {
    if (endCloud) endCloud->Wait();
    work();
  });
}
