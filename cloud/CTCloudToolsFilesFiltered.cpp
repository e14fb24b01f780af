/*
 * Edits sectioned data files through their copies in the "Cloud" folder and moves selected files
 * between a local folder and the cloud folder. The download and delete steps filter the item list
 * that an earlier listing left, while the upload steps start from local names and look up the
 * cloud folder themselves. Steps hand over through shared state, so their order matters: the
 * region download fills the name list that the region merge walks, the track download leaves the
 * local names that the track upload sends, and the hot-file download records in the request the
 * size that the hot-file upload compares. A transfer that is merely skipped does not count as a
 * connection fault.
 */
#include "cloud/CTCloudToolsFiles.h"
// TCloudToolsFiles: section merges, the owner, hot-file and track transfers, and the account
// file names.

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTToolFactory.h"
#include "platform/cloud/CloudNames.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// OwnerMethod of the team block: which part of a file name names its owner.
enum TOwnerMethod : int32_t { kOwnerByUserID = 0, kOwnerByRegionAndKey = 1, kOwnerByKey = 2 };

// The companions of a track file, in upload order.
constexpr const char* kTrackCompanionExts[] = {".txt", ".tbd"};

}  // namespace

// ---- Sections -----------------------------------------------------------------------------------

bool TCloudToolsFiles::SyncSectionsLocalToCloud(TInterfaceCloud& request) {
  // Only the copy under "Cloud" is edited here, so the copy has to be downloaded before this step
  // and uploaded after it for the cloud file to change. False covers an invalid name, a missing
  // local file and a failed merge as well as an unchanged copy; the caller cannot tell them apart.
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud)) return false;
  const std::string local = LocalFile(request, request.FileCloud);
  if (!FileExists(local)) return false;
  try {
    return DataFile.CopyLinesLocalToCloud(local, CloudCopy(request.FileCloud));
  } catch (const Exception&) {
    return false;
  }
}

bool TCloudToolsFiles::SyncSectionsRegionCloudToLocal(TInterfaceCloud& request) {
  RefreshWatchdog();
  bool changed = false;
  for (int i = 0; i < ListDropboxRegionFileNames.Count(); ++i) {
    const std::string& name = ListDropboxRegionFileNames[i];
    // The copy of FileCloud is passed over because the other merge direction deals with it. The
    // name is validated before CloudCopy makes a path of it, and a copy that is no longer on disk
    // is skipped without ending the loop.
    if (SameCloudName(name, request.FileCloud) || !IsValidPathName(name) ||
        !FileExists(CloudCopy(name)))
      continue;
    try {
      // Merged into the local file in whatever spelling it has, not beside it.
      const std::string local = LocalFile(request, LocalSpelling(request.FolderLocal, name));
      // The merge has to stand left of the ||. With changed first, short-circuiting would skip the
      // merge of every file after the first one that changed.
      changed = DataFile.CopyLinesCloudToLocal(CloudCopy(name), local) || changed;
    } catch (const Exception&) {
      // The local file stays as it was.
    }
  }
  return changed;
}

void TCloudToolsFiles::ReadSectionsLocalCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  // Cleared before the name check, so that an invalid FileCloud leaves an empty list and not the
  // sections of the file read before.
  ListLocalCloudSections.Clear();
  if (!IsValidPathName(request.FileCloud)) return;
  DataFile.ReadSections(CloudCopy(request.FileCloud), ListLocalCloudSections);
}

void TCloudToolsFiles::CopySectionLocalToCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud)) return;
  try {
    // Source is the local file, target the cloud copy. A failure is swallowed without touching
    // CloudWeb, since no connection is involved.
    DataFile.CopySection(LocalFile(request, request.FileCloud), CloudCopy(request.FileCloud),
                         request.FileSection);
  } catch (const Exception&) {
    // The cloud copy stays as it was.
  }
}

void TCloudToolsFiles::DeleteSectionCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud)) return;
  try {
    // The section goes from the working copy only; the cloud file keeps it until that copy is
    // uploaded.
    DataFile.DeleteSection(CloudCopy(request.FileCloud), request.FileSection);
  } catch (const Exception&) {
    // The cloud copy stays as it was.
  }
}

// ---- Region and owner files ---------------------------------------------------------------------

void TCloudToolsFiles::DownloadRegionFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  // Emptied before the item list is checked, so that after a failed listing the region merge finds
  // no names from an earlier run.
  ListDropboxRegionFileNames.Clear();
  if (!TMSFMXCloudItems) {
    CloudWeb = false;
    return;
  }
  TFileTools& fileTools = *ToolFactory.FileTools;
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    const std::string& name = item.FileName;
    // The cheap tests on kind, extension and region come first; the file-name check then keeps out
    // names that must not become a path under "Cloud".
    if (!item.IsFile() || !HasExt(request, name) ||
        !CloudNameStartsWith(name, request.FileRegion) || !fileTools.GetCloudFilenameValid(name)) {
      continue;
    }
    // Only a copy that really arrived is listed, because the region merge reads the files behind
    // these names.
    if (TryDownload(item, kCloudCopyFolder) == TTransferResult::Done)
      ListDropboxRegionFileNames.Add(name);
  }
}

bool TCloudToolsFiles::IsOwnerFile(const TInterfaceCloud& request, const std::string& name) const {
  // The extension is required whatever the OwnerMethod, so a file of another kind is never owned,
  // and the owner delete and upload leave it alone.
  if (!HasExt(request, name)) return false;
  // An empty key would be found in every name, and the delete step would take every file.
  switch (DataFactory.InterfaceCloudUser.OwnerMethod) {
    case kOwnerByRegionAndKey:
      // With FileRegion "GB" and FileOwner "K7", "GB_K7.dat" is owned and "FR_K7.dat" is not.
      // Under the key-only method below, both are.
      return !request.FileOwner.empty() && CloudNameStartsWith(name, request.FileRegion) &&
             CloudNameContains(name, request.FileOwner);
    case kOwnerByKey:
      return !request.FileOwner.empty() && CloudNameContains(name, request.FileOwner);
    case kOwnerByUserID: {
      const std::string& userID = DataFactory.InterfaceSystem.UserID;
      // The extension is cut off first, as the ID has to end the bare name: for UserID "12",
      // "GB12.dat" becomes "GB12" and matches, while "12GB.dat" does not.
      return !userID.empty() && CloudNameEndsWith(ChangeFileExt(name, ""), userID);
    }
    default:
      // An unknown method owns nothing: the owner steps then delete and upload no file, and the
      // foreign download treats each file as another owner's.
      return false;
  }
}

void TCloudToolsFiles::DownloadForeignerFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking() || !TMSFMXCloudItems) return;
  TFileTools& fileTools = *ToolFactory.FileTools;
  try {
    fileTools.GetListExtFile(request.FolderCloud, request.FileExt, ListLocalFileNames);
  } catch (const Exception&) {
    ListLocalFileNames.Clear();
  }
  // The region narrows the download only when it is part of the ownership rule. Under the other
  // methods, files of other regions come down too.
  const bool byRegion = DataFactory.InterfaceCloudUser.OwnerMethod == kOwnerByRegionAndKey;
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    const std::string& name = item.FileName;
    if (!item.IsFile() || !HasExt(request, name) ||
        (byRegion && !CloudNameStartsWith(name, request.FileRegion)) ||
        !fileTools.GetCloudFilenameValid(name)) {
      continue;
    }
    // An empty local folder gets the owner's own files back as well.
    if (IsOwnerFile(request, name) && ListLocalFileNames.Count() > 0) continue;
    if (TryDownload(item, request.FolderLocal) == TTransferResult::Failed) CloudWeb = false;
  }
}

void TCloudToolsFiles::DeleteOwnerFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking() || !TMSFMXCloudItems) return;
  // A list of its own, so that ListLocalFileNames, which other steps read, stays as it is.
  TStringList localNames;
  try {
    ToolFactory.FileTools->GetListExtFile(request.FolderLocal, request.FileExt, localNames);
  } catch (const Exception&) {
    return;  // without the local names nothing can be told to be gone
  }
  // Held here in whatever letter case the service takes for the cloud name's: that file is not
  // gone, and the upload after this step replaces it.
  const TCloudNameSet heldNames = CloudNameSet(localNames);
  // A copy of the list, because DropItem changes the held one while this loop runs. If the cloud
  // has the owner's "A1.dat" and "A2.dat" and the local folder only "a2.dat", "A1.dat" is deleted
  // and "A2.dat" waits for the upload.
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || !IsOwnerFile(request, item.FileName) ||
        heldNames.Contains(item.FileName)) {
      continue;
    }
    RefreshWatchdog();
    if (TryDelete(item)) {
      // Keeps the held listing in step with the cloud, so that a later step does not work on a
      // file that is gone.
      DropItem(item);
    } else {
      CloudWeb = false;
    }
  }
}

void TCloudToolsFiles::UploadOwnerFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking()) return;
  TStringList localNames;
  try {
    ToolFactory.FileTools->GetListExtFile(request.FolderCloud, request.FileExt, localNames);
  } catch (const Exception&) {
    return;
  }
  const std::optional<TCloudItem> folder = FolderOf(request);
  if (!folder) return;
  const auto owned = [&](const std::string& name) { return IsOwnerFile(request, name); };
  // NamesToSend applies the owner test and also leaves out invalid names and names that the
  // service would take for one another. One failed file does not end the loop.
  for (const std::string& name : NamesToSend(localNames, owned)) {
    if (TryUpload(*folder, LocalFile(request, name)) == TTransferResult::Failed) CloudWeb = false;
  }
}

// ---- Hot files ----------------------------------------------------------------------------------

void TCloudToolsFiles::DownloadHotFilesWindCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  ListDropboxRegionFileNames.Clear();
  // Unknown until the cloud shows the own hot file: an own file the cloud lacks goes up.
  request.CloudHotFileSize = -1;
  if (!IsWorking() || !TMSFMXCloudItems) return;
  TFileTools& fileTools = *ToolFactory.FileTools;
  // Settled once before the loop. FileCloud is validated before it becomes part of a path, and the
  // lookup also finds the file under another spelling.
  const bool ownLocalExists =
      IsValidPathName(request.FileCloud) &&
      FileExists(LocalFile(request, LocalSpelling(request.FolderLocal, request.FileCloud)));
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    // A failed download in an earlier pass ends the step here; the owner and track loops have no
    // such test.
    if (!CloudWeb) return;
    if (!item.IsFile()) continue;
    const std::string& name = item.FileName;
    const bool isOwn = SameCloudName(name, request.FileCloud);
    // Recorded ahead of the filters below, so the upload step knows the cloud size even when the
    // own file is not downloaded.
    if (isOwn) request.CloudHotFileSize = item.Size;
    if (!HasExt(request, name) || !CloudNameStartsWith(name, request.FileRegion) ||
        !CloudNameContains(name, request.FileDay) || !fileTools.GetCloudFilenameValid(name) ||
        !IsStorable(name)) {
      continue;
    }
    // Size alone decides whether a file is current: 1200 bytes on both sides is skipped, 1200 in
    // the cloud against 900 here is fetched. The own file is the exception: an existing local one
    // stays at 900 and is left for the upload step.
    if ((isOwn && ownLocalExists) ||
        FileSize(LocalFile(request, LocalSpelling(request.FolderLocal, name))) == item.Size) {
      LogOtherSpellingsKept(request.FolderLocal, name);
      continue;
    }
    switch (TryDownload(item, request.FolderLocal)) {
      case TTransferResult::Done:
        ListDropboxRegionFileNames.Add(name);
        break;
      case TTransferResult::Skipped:
        break;
      case TTransferResult::Failed:
        CloudWeb = false;
        break;
    }
  }
}

void TCloudToolsFiles::UploadHotFileWindCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking() || !IsValidPathName(request.FileCloud)) return;
  const std::string local = LocalFile(request, request.FileCloud);
  // Relies on DownloadHotFilesWindCloud having run on the same request. Its -1 for a file the
  // cloud lacks equals no real file size, so such a file goes up.
  if (!FileExists(local) || FileSize(local) == request.CloudHotFileSize) return;
  const std::optional<TCloudItem> folder = FolderOf(request);
  if (folder && TryUpload(*folder, local) == TTransferResult::Failed) CloudWeb = false;
}

bool TCloudToolsFiles::DeleteHotFileCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud)) return false;
  const int64_t localSize = FileSize(LocalFile(request, request.FileCloud));
  // The first item with the name decides. When the cloud has no such file the answer is false, the
  // same as for equal sizes.
  for (const TCloudItem& item : Items()) {
    if (item.IsFile() && SameCloudName(item.FileName, request.FileCloud))
      return item.Size != localSize;
  }
  return false;
}

void TCloudToolsFiles::DeleteInvalidFilesCloud(TInterfaceCloud&) {
  if (!IsWorking() || !TMSFMXCloudItems) return;
  // Iterates over a copy, since DropItem alters the held list during the loop.
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || ToolFactory.FileTools->GetCloudFilenameValid(item.FileName)) continue;
    if (TryDelete(item)) {
      DropItem(item);
    } else {
      CloudWeb = false;
    }
  }
}

// ---- Tracks -------------------------------------------------------------------------------------

void TCloudToolsFiles::DownloadFilesTrackCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  ListDropboxRegionFileNames.Clear();
  ListDropboxFileNames.Clear();
  ListDownload.Clear();
  if (!IsWorking() || !TMSFMXCloudItems) return;
  // Read before any download, so the list holds only tracks that were already here; the upload
  // step then does not send back tracks that have just arrived.
  LoadListLocalFileNames(request, TCloudListMode::AllNames);
  const std::string& folder = request.FolderLocal;
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    const std::string& name = item.FileName;
    if (!item.IsFile() || !HasExt(request, name) || !CloudNameStartsWith(name, request.FileRegion))
      continue;
    // Listed before the transfer, so this list also names tracks whose download failed or was
    // skipped.
    ListDropboxFileNames.Add(name);
    const TTransferResult track = TryDownload(item, folder);
    if (track == TTransferResult::Failed) CloudWeb = false;
    if (track != TTransferResult::Done) continue;
    // Only a track that arrived brings companions: "GB1.gpx" adds "GB1.txt" and "GB1.tbd".
    for (const char* ext : kTrackCompanionExts) ListDownload.Add(ChangeFileExt(name, ext));
  }
  // The second pass goes over the listing and not over ListDownload, so a companion that the cloud
  // does not have is never requested.
  const TCloudNameSet companions = CloudNameSet(ListDownload);
  for (const TCloudItem& item : items) {
    if (item.IsFile() && companions.Contains(item.FileName)) TryDownload(item, folder);
  }
  // A local track spelt otherwise went for the cloud's: it is not sent up.
  for (int i = ListLocalFileNames.Count() - 1; i >= 0; --i) {
    if (!FileExists(LocalFile(request, ListLocalFileNames[i]))) ListLocalFileNames.Delete(i);
  }
}

// A failed ".tbd" companion changes nothing: the track and its text file are what count. A
// track too large to send is left out with its companions, and is no fault of the connection.
bool TCloudToolsFiles::UploadTrackWithCompanions(const TCloudItem& folder, TInterfaceCloud& request,
                                                 const std::string& name) {
  const TTransferResult track = TryUpload(folder, LocalFile(request, name));
  // Without the track on the cloud, no companion is sent. A skipped track returns true and a
  // failed one false, on which the caller clears CloudWeb.
  if (track != TTransferResult::Done) return track == TTransferResult::Skipped;
  const TTransferResult text =
      TryUpload(folder, LocalFile(request, ChangeFileExt(name, kTrackCompanionExts[0])));
  TryUpload(folder, LocalFile(request, ChangeFileExt(name, kTrackCompanionExts[1])));
  return text != TTransferResult::Failed;
}

void TCloudToolsFiles::UploadFilesTrackCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking()) return;
  const std::optional<TCloudItem> folder = FolderOf(request);
  if (!folder) return;
  const auto ofRegion = [&](const std::string& name) {
    return CloudNameStartsWith(name, request.FileRegion);
  };
  // Uses the names left by the track download, less those whose file has gone since.
  for (const std::string& name : NamesToSend(ListLocalFileNames, ofRegion)) {
    if (!UploadTrackWithCompanions(*folder, request, name)) CloudWeb = false;
  }
}

// ---- Account file names -------------------------------------------------------------------------

std::string TCloudToolsFiles::GetFileNameWindWithAccount(const TInterfaceCloud& request) const {
  // FileExt carries no dot of its own here: "GB", "0512", account "77" and "txt" give
  // "GB051277.txt".
  return request.FileRegion + request.FileDay + DataFactory.InterfaceSystem.AccountID + "." +
         request.FileExt;
}

std::string TCloudToolsFiles::GetFileNameCurrentsWithAccount(const TInterfaceCloud& request) const {
  // The same pattern without the day: "GB", "77" and "txt" give "GB77.txt".
  return request.FileRegion + DataFactory.InterfaceSystem.AccountID + "." + request.FileExt;
}

bool TCloudToolsFiles::GetCloudMainIniFromResource() const {
  // Tests only that the file exists; it is not opened, so true says nothing about its contents.
  return FileExists(ToolFactory.FileTools->GetFileName(DataFactory.InterfaceCloudMain.IniFile));
}
