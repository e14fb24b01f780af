#include "cloud/CTCloudToolsFiles.h"
// TCloudToolsFiles: the shared helpers, listing, whole-folder transfers and single files.

#include <algorithm>
#include <cmath>
#include <map>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTToolFactory.h"
#include "platform/cloud/CloudNames.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr char kDeletionMark = 'X';

// Cloud log entries of the files a step leaves out, each followed by the file's name.
constexpr const char* kNotStoredName = "Not stored, name not usable here: ";
constexpr const char* kNotStoredTooLarge = "Not stored, too large: ";
constexpr const char* kNotSentTooLarge = "Not sent, too large: ";
constexpr const char* kNotSentName = "Not sent, name not UTF-8: ";
// Cloud log entries of a local file that the service takes for a cloud file spelt otherwise:
// the cloud's spelling, then this, then the local one.
constexpr const char* kReplacedSpelling = " replaced the local ";
constexpr const char* kKeptSpelling = " not stored beside the local ";
// Cloud log entry of a cloud file that would make two local settings files one chart's: then its
// name and the settings files.
constexpr const char* kNotStoredSettings =
    "Not stored, the local settings files would become one: ";
// Cloud log entry of local files that the service would take for one: then their names.
constexpr const char* kNotSentSpellings = "Not sent, one name in the cloud: ";

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

bool IsMarker(const std::string& name) { return !name.empty() && name.front() == kDeletionMark; }

bool IsNotFound(const ECloudError& error) {
  return error.ErrorSummary.starts_with("path/not_found");
}

}  // namespace

// ---- Helpers ------------------------------------------------------------------------------------

bool TCloudToolsFiles::IsWorking() const { return CloudAuth && CloudWeb && !CloudTimeout; }

bool TCloudToolsFiles::IsFileOfKind(const TInterfaceCloud& request, const TCloudItem& item) const {
  return item.IsFile() && HasExt(request, item.FileName);
}

bool TCloudToolsFiles::IsStorableFileOfKind(const TInterfaceCloud& request,
                                            const TCloudItem& item) const {
  return IsFileOfKind(request, item) && IsValidPathName(item.FileName) && TMSFMXCloudDropBox &&
         item.Size <= TMSFMXCloudDropBox->MaxTransferSize;
}

// The connection must still work: after a failed transfer the next folder is not listed, and the
// listing still held may be another folder's. And a listing that shows no file of the kind that
// could come down here cannot tell a folder the team emptied from one just made for a new
// account, or from one that holds a readme, a folder named like a chart, or only charts no file
// here can hold (a name too long, a size above the transfer bound); the user's own files are
// worth more than a mirror of nothing.
bool TCloudToolsFiles::MayDeleteByListing(const TInterfaceCloud& request) const {
  return TMSFMXCloudItems.has_value() && CloudWeb &&
         std::ranges::any_of(*TMSFMXCloudItems, [&](const TCloudItem& item) {
           return IsStorableFileOfKind(request, item);
         });
}

// The local names that a cloud file of the kind names, letter case ignored as the service ignores
// it: the service takes "Ærø.map" and "ærø.map" for one file, so a mirror must keep either here.
TStringList TCloudToolsFiles::LocalNamesInCloud(const TInterfaceCloud& request,
                                                const TStringList& localNames) const {
  TCloudNameSet cloudNames;
  for (const TCloudItem& item : Items()) {
    if (IsFileOfKind(request, item)) cloudNames.Add(item.FileName);
  }
  TStringList held;
  for (int i = 0; i < localNames.Count(); ++i) {
    if (cloudNames.Contains(localNames[i])) held.Add(localNames[i]);
  }
  return held;
}

// Local names that the service takes for one: sent one after the other, the last would silently
// replace the others in the cloud, which keeps one file for them all. None of them goes up, all
// stay here, and the log names them.
std::vector<std::string> TCloudToolsFiles::NamesToSend(
    const TStringList& names, const std::function<bool(const std::string&)>& wanted) {
  std::vector<std::string> sendable;
  std::map<std::string, std::vector<std::string>> spellings;
  for (int i = 0; i < names.Count(); ++i) {
    if (!wanted(names[i]) || !IsValidPathName(names[i])) continue;
    sendable.push_back(names[i]);
    spellings[CloudLowerCase(names[i])].push_back(names[i]);
  }
  TCloudNameSet clashing;
  for (const auto& [cloudName, local] : spellings) {
    if (local.size() < 2) continue;
    clashing.Add(cloudName);
    LogOnce(kNotSentSpellings + JoinedNames(local));
  }
  std::erase_if(sendable, [&](const std::string& name) { return clashing.Contains(name); });
  return sendable;
}

TCloudNameSet TCloudToolsFiles::CloudNameSet(const TStringList& names) {
  TCloudNameSet set;
  for (int i = 0; i < names.Count(); ++i) set.Add(names[i]);
  return set;
}

void TCloudToolsFiles::LogOnce(const std::string& text) {
  if (!loggedTexts_.insert(text).second) return;
  try {
    LogReader.WriteLogCloud(DataFactory.InterfaceMap.GetChartName(), text);
  } catch (const Exception&) {
    // The file stays left out; only its entry is missing.
  }
}

// A name passes the validator before it names a file here; one that fails (too long for the
// temporary file of a write, say) could never be stored, however often it is fetched.
bool TCloudToolsFiles::IsStorable(const std::string& name) {
  if (IsValidPathName(name)) return true;
  LogOnce(kNotStoredName + name);
  return false;
}

void TCloudToolsFiles::RefreshWatchdog() { SetTimerRefresh(*ToolFactory.FormTools, Timer.get()); }

const TCloudItems& TCloudToolsFiles::Items() const {
  static const TCloudItems kNoItems;
  return TMSFMXCloudItems ? *TMSFMXCloudItems : kNoItems;
}

void TCloudToolsFiles::DropItem(const TCloudItem& item) {
  if (!TMSFMXCloudItems) return;
  std::erase_if(*TMSFMXCloudItems, [&](const TCloudItem& i) { return i.Path == item.Path; });
}

std::string TCloudToolsFiles::CloudFolder(const TInterfaceCloud& request) const {
  return std::string(kCloudRoot) + "/" + request.FolderCloud;
}

std::string TCloudToolsFiles::LocalFile(const TInterfaceCloud& request,
                                        const std::string& name) const {
  return ToolFactory.FileTools->GetRootPath(request.FolderLocal) + name;
}

std::string TCloudToolsFiles::CloudCopy(const std::string& name) const {
  return ToolFactory.FileTools->GetFileNameCloud(name);
}

bool TCloudToolsFiles::HasExt(const TInterfaceCloud& request, const std::string& name) const {
  return SameCloudName(ExtractFileExt(name), "." + request.FileExt);
}

TCloudToolsFiles::TTransferResult TCloudToolsFiles::TryDownload(const TCloudItem& item,
                                                                const std::string& folder) {
  return TryDownloadAs(item, folder, item.FileName);
}

// The other spelling goes only once the cloud's file arrived: a failed download loses nothing.
TCloudToolsFiles::TTransferResult TCloudToolsFiles::TryDownloadAs(const TCloudItem& item,
                                                                  const std::string& folder,
                                                                  const std::string& name) {
  if (!TMSFMXCloudDropBox || !item.IsFile()) return TTransferResult::Failed;
  if (!IsStorable(name) || !SettingsCanFollow(folder, name)) return TTransferResult::Skipped;
  RefreshWatchdog();
  try {
    TMSFMXCloudDropBox->Download(item, ToolFactory.FileTools->GetRootPath(folder) + name);
  } catch (const ECloudTooLarge&) {
    LogOnce(kNotStoredTooLarge + item.FileName);
    return TTransferResult::Skipped;
  } catch (const Exception&) {
    return TTransferResult::Failed;
  }
  DropOtherSpellings(folder, name);
  return TTransferResult::Done;
}

std::vector<std::string> TCloudToolsFiles::OtherSpellings(const std::string& folder,
                                                          const std::string& name) const {
  std::vector<std::string> names;
  for (const std::string& file : GetFiles(ToolFactory.FileTools->GetRootPath(folder))) {
    const std::string local = ExtractFileName(file);
    if (local != name && SameCloudName(local, name)) names.push_back(local);
  }
  return names;
}

// A chart's settings file follows it to the cloud's spelling, which only one settings file can
// take: where that name is taken, or two local spellings each bring theirs, the replacement would
// part the user's settings from their chart. Then nothing comes down and every file stays.
bool TCloudToolsFiles::SettingsCanFollow(const std::string& folder, const std::string& name) {
  const TFileTools& fileTools = *ToolFactory.FileTools;
  std::vector<std::string> settings;
  try {
    const std::string own = ExtractFileName(fileTools.GetFileNameMapSettings(folder, name));
    if (FileExists(fileTools.GetFileName(folder, own))) settings.push_back(own);
    for (const std::string& local : OtherSpellings(folder, name)) {
      const std::string theirs = ExtractFileName(fileTools.GetFileNameMapSettings(folder, local));
      if (theirs != own && FileExists(fileTools.GetFileName(folder, theirs)))
        settings.push_back(theirs);
    }
  } catch (const Exception&) {
    return false;  // a settings file that cannot be named cannot follow either
  }
  if (settings.size() < 2) return true;
  LogOnce(kNotStoredSettings + name + " (" + JoinedNames(settings) + ")");
  return false;
}

// The service knows one file by both names, and the local one stands for it here: the user's
// settings of a chart stay with it under the cloud's spelling.
void TCloudToolsFiles::DropOtherSpellings(const std::string& folder, const std::string& name) {
  TFileTools& fileTools = *ToolFactory.FileTools;
  for (const std::string& local : OtherSpellings(folder, name)) {
    try {
      fileTools.GetDeleteFile(folder, local);
      LogOnce(name + kReplacedSpelling + local);
      fileTools.RenameFile(folder, ExtractFileName(fileTools.GetFileNameMapSettings(folder, local)),
                           ExtractFileName(fileTools.GetFileNameMapSettings(folder, name)));
    } catch (const Exception&) {
      // A file that cannot be deleted or renamed stays as it is.
    }
  }
}

void TCloudToolsFiles::LogOtherSpellingsKept(const std::string& folder,
                                             const std::string& cloudName) {
  for (const std::string& local : OtherSpellings(folder, cloudName))
    LogOnce(cloudName + kKeptSpelling + local);
}

std::string TCloudToolsFiles::LocalSpelling(const std::string& folder,
                                            const std::string& name) const {
  if (FileExists(ToolFactory.FileTools->GetFileName(folder, name))) return name;
  const std::vector<std::string> others = OtherSpellings(folder, name);
  return others.empty() ? name : others.front();
}

TCloudToolsFiles::TTransferResult TCloudToolsFiles::TryUpload(const TCloudItem& folder,
                                                              const std::string& localFile) {
  if (!TMSFMXCloudDropBox || !FileExists(localFile)) return TTransferResult::Failed;
  // The service takes names in UTF-8 only. Such a name is mostly another system's code page,
  // and is logged as that code page reads.
  const std::string name = ExtractFileName(localFile);
  if (!IsValidUtf8(name)) {
    LogOnce(kNotSentName + Windows1252ToUtf8(name));
    return TTransferResult::Skipped;
  }
  RefreshWatchdog();
  try {
    TMSFMXCloudDropBox->Upload(folder, localFile);
    return TTransferResult::Done;
  } catch (const ECloudTooLarge&) {
    LogOnce(kNotSentTooLarge + ExtractFileName(localFile));
    return TTransferResult::Skipped;
  } catch (const Exception&) {
    return TTransferResult::Failed;
  }
}

bool TCloudToolsFiles::TryDelete(const TCloudItem& item) {
  if (!TMSFMXCloudDropBox) return false;
  try {
    TMSFMXCloudDropBox->Delete(item);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

std::optional<TCloudItems> TCloudToolsFiles::TryList(const std::string& folder) {
  if (!TMSFMXCloudDropBox) return std::nullopt;
  try {
    return TMSFMXCloudDropBox->GetFolderList(folder);
  } catch (const ECloudError& error) {
    if (!IsNotFound(error)) return std::nullopt;
  }
  try {
    TMSFMXCloudDropBox->CreateFolder(folder);
    return TMSFMXCloudDropBox->GetFolderList(folder);
  } catch (const ECloudError&) {
    return std::nullopt;
  }
}

std::optional<TCloudItem> TCloudToolsFiles::FolderOf(TInterfaceCloud& request) {
  std::optional<TCloudItem> folder = GetDataFolderItem(request.FolderCloud);
  if (!folder) CloudWeb = false;
  return folder;
}

// ---- Listing ------------------------------------------------------------------------------------

void TCloudToolsFiles::GetDataFolderItems(TInterfaceCloud& request) {
  if (!IsWorking()) return;
  RefreshWatchdog();
  TMSFMXCloudItems = TryList(CloudFolder(request));
  // A listing that failed is no empty folder: later steps must neither download by it nor
  // delete local files by it.
  if (!TMSFMXCloudItems) CloudWeb = false;
}

std::optional<TCloudItem> TCloudToolsFiles::GetDataFolderItem(const std::string& folderName) {
  if (!TMSFMXCloudDropBox) return std::nullopt;
  RefreshWatchdog();
  try {
    for (const TCloudItem& item : TMSFMXCloudDropBox->GetFolderList(kCloudRoot)) {
      if (item.ItemType == TCloudItemType::Folder && SameCloudName(item.FileName, folderName))
        return item;
    }
    return TMSFMXCloudDropBox->CreateFolder(std::string(kCloudRoot) + "/" + folderName);
  } catch (const ECloudError&) {
    return std::nullopt;
  }
}

void TCloudToolsFiles::DownloadListDropboxFileNames(TCloudListMode mode) {
  ListDropboxFileNames.Clear();
  ListDropboxXFileNames.Clear();
  const bool splitMarkers = mode == TCloudListMode::SplitMarkers;
  for (const TCloudItem& item : Items()) {
    if (!item.IsFile()) continue;
    (splitMarkers && IsMarker(item.FileName) ? ListDropboxXFileNames : ListDropboxFileNames)
        .Add(item.FileName);
  }
}

void TCloudToolsFiles::LoadListLocalFileNames(TInterfaceCloud& request, TCloudListMode mode) {
  ListLocalFileNames.Clear();
  ListLocalXFileNames.Clear();
  TFileTools& fileTools = *ToolFactory.FileTools;
  try {
    switch (mode) {
      case TCloudListMode::AllNames:
        fileTools.GetListExtFile(request.FolderLocal, request.FileExt, ListLocalFileNames);
        break;
      case TCloudListMode::SplitMarkers:
        fileTools.GetListExtXFile(request.FolderLocal, request.FileExt, ListLocalFileNames,
                                  ListLocalXFileNames);
        break;
    }
  } catch (const Exception&) {
    // A missing local folder holds nothing.
  }
}

void TCloudToolsFiles::LoadListLocalCloudFileNames(TInterfaceCloud& request) {
  try {
    ToolFactory.FileTools->GetListExtFile(kCloudCopyFolder, request.FileExt,
                                          ListLocalCloudFileNames);
  } catch (const Exception&) {
    ListLocalCloudFileNames.Clear();
  }
}

void TCloudToolsFiles::GetFilesInList(TStringList& target, const TStringList& source,
                                      const TStringList& listA, const TStringList& listB) const {
  target.Clear();
  const TCloudNameSet inA = CloudNameSet(listA);
  const TCloudNameSet markedInB = CloudNameSet(listB);
  for (int i = 0; i < source.Count(); ++i) {
    const std::string& name = source[i];
    if (inA.Contains(name) || markedInB.Contains(kDeletionMark + name)) continue;
    target.Add(name);
  }
}

// ---- Whole-folder transfers -------------------------------------------------------------------

void TCloudToolsFiles::DownloadFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  // After a failure the next folder is not listed, and the names left are another folder's.
  if (!IsWorking()) return;
  const TCloudNameSet wanted = CloudNameSet(ListDropboxFileNames);
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || !wanted.Contains(item.FileName)) continue;
    StepProgressBar(*ToolFactory.FormTools, request.ProgressBar);
    AddListBox(request.ListBox, item.FileName);
    if (TryDownload(item, request.FolderLocal) == TTransferResult::Failed) CloudWeb = false;
  }
}

void TCloudToolsFiles::UploadFilesCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  const std::optional<TCloudItem> folder = FolderOf(request);
  if (!folder) return;
  for (const std::string& name :
       NamesToSend(ListLocalFileNames, [](const std::string&) { return true; })) {
    if (TryUpload(*folder, LocalFile(request, name)) == TTransferResult::Failed) CloudWeb = false;
  }
}

void TCloudToolsFiles::DeleteFilesCloud(TInterfaceCloud&) {
  RefreshWatchdog();
  const TCloudNameSet doomed = CloudNameSet(ListDelete);
  TCloudNameSet deleted;
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || !doomed.Contains(item.FileName)) continue;
    RefreshWatchdog();
    if (!TryDelete(item)) {
      CloudWeb = false;
      continue;
    }
    DropItem(item);
    deleted.Add(item.FileName);
  }
  for (int i = ListDelete.Count() - 1; i >= 0; --i) {
    if (deleted.Contains(ListDelete[i])) ListDelete.Delete(i);
  }
}

bool TCloudToolsFiles::DeleteLocalFiles(TInterfaceCloud& request) {
  if (request.FileMode != TCloudFileMode::Mirror) return false;
  RefreshWatchdog();
  const bool mayDelete = MayDeleteByListing(request);
  try {
    ToolFactory.FileTools->DeleteFiles(request.FolderLocal,
                                       LocalNamesInCloud(request, ListLocalFileNames),
                                       ListLocalFileNames, mayDelete);
  } catch (const Exception&) {
    // A name that cannot be joined stopped the clean-up before its first deletion.
  }
  return !mayDelete && TMSFMXCloudItems.has_value() && CloudWeb && ListLocalFileNames.Count() > 0;
}

void TCloudToolsFiles::DeleteLocalCloudFiles(TInterfaceCloud& request) {
  RefreshWatchdog();
  try {
    ToolFactory.FileTools->DeleteFiles(kCloudCopyFolder,
                                       LocalNamesInCloud(request, ListLocalCloudFileNames),
                                       ListLocalCloudFileNames, MayDeleteByListing(request));
  } catch (const Exception&) {
    // As above: nothing was deleted.
  }
}

void TCloudToolsFiles::DeleteLocalXFiles(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!TMSFMXCloudItems) return;
  // The cloud's markers as the local names are spelt: a marker may spell its name in another
  // letter case that the service takes for the same.
  const TCloudNameSet cloudMarkers = CloudNameSet(ListDropboxXFileNames);
  TStringList marked;
  for (int i = 0; i < ListLocalFileNames.Count(); ++i) {
    const std::string marker = kDeletionMark + ListLocalFileNames[i];
    if (cloudMarkers.Contains(marker)) marked.Add(marker);
  }
  try {
    ToolFactory.FileTools->DeleteXFiles(request.FolderLocal, marked, ListLocalFileNames);
  } catch (const Exception&) {
    // A file that cannot be deleted stays, and so does its name.
  }
}

// Only the names held here spelt otherwise: the folder is listed for those alone.
void TCloudToolsFiles::LogKeptSpellings(TInterfaceCloud& request) {
  const TCloudNameSet held = CloudNameSet(ListLocalFileNames);
  std::set<std::string> spelt;
  for (int i = 0; i < ListLocalFileNames.Count(); ++i) spelt.insert(ListLocalFileNames[i]);
  for (int i = 0; i < ListDropboxFileNames.Count(); ++i) {
    const std::string& name = ListDropboxFileNames[i];
    if (held.Contains(name) && !spelt.contains(name))
      LogOtherSpellingsKept(request.FolderLocal, name);
  }
}

void TCloudToolsFiles::RenameCloudXFiles() {
  RefreshWatchdog();
  ListDelete.Clear();
  const TCloudNameSet inCloud = CloudNameSet(ListDropboxFileNames);
  for (int i = ListLocalXFileNames.Count() - 1; i >= 0; --i) {
    const std::string marker = ListLocalXFileNames[i];
    if (!IsMarker(marker)) continue;
    const std::string name = marker.substr(1);
    if (!inCloud.Contains(name)) continue;
    ListUpload.Add(marker);
    ListDelete.Add(name);
    ListLocalXFileNames.Delete(i);
  }
}

// ---- Single files -------------------------------------------------------------------------------

void TCloudToolsFiles::DownloadFileCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!TMSFMXCloudItems) {
    CloudWeb = false;
    return;
  }
  for (const TCloudItem& item : Items()) {
    if (!item.IsFile() || !SameCloudName(item.FileName, request.FileCloud)) continue;
    // The copy is merged and sent up next under the request's spelling: stored under the
    // cloud's, a stale copy of the request's would replace the cloud file. A copy that did not
    // arrive must not be sent up either.
    if (TryDownloadAs(item, kCloudCopyFolder, request.FileCloud) != TTransferResult::Done)
      CloudWeb = false;
    return;
  }
}

void TCloudToolsFiles::UploadFileCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsWorking() || !IsValidPathName(request.FileCloud)) return;
  const std::string copy = CloudCopy(request.FileCloud);
  if (!FileExists(copy)) return;
  const std::optional<TCloudItem> folder = FolderOf(request);
  if (folder && TryUpload(*folder, copy) == TTransferResult::Failed) CloudWeb = false;
}

void TCloudToolsFiles::DeleteFileCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || !SameCloudName(item.FileName, request.FileCloud)) continue;
    if (!TryDelete(item)) {
      CloudWeb = false;
      return;
    }
    DropItem(item);
    return;
  }
}

void TCloudToolsFiles::CopyFileLocalToCloud(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud)) return;
  try {
    ToolFactory.FileTools->GetCopyFile(LocalFile(request, request.FileCloud),
                                       CloudCopy(request.FileCloud));
  } catch (const Exception&) {
    // The cloud copy stays as it was.
  }
}

void TCloudToolsFiles::CopyFileCloudToLocal(TInterfaceCloud& request) {
  RefreshWatchdog();
  if (!IsValidPathName(request.FileCloud) ||
      !SettingsCanFollow(request.FolderLocal, request.FileCloud))
    return;
  try {
    ToolFactory.FileTools->GetCopyFile(CloudCopy(request.FileCloud),
                                       LocalFile(request, request.FileCloud));
  } catch (const Exception&) {
    return;  // the local file stays as it was
  }
  DropOtherSpellings(request.FolderLocal, request.FileCloud);
}

void TCloudToolsFiles::DeleteLocalFile(TInterfaceCloud& request) {
  RefreshWatchdog();
  try {
    ToolFactory.FileTools->DeleteFile(request.FolderLocal, request.FileCloud);
  } catch (const Exception&) {
    // An invalid name or a file that cannot be deleted: nothing changes.
  }
}

void TCloudToolsFiles::DownloadFileGarmin(TInterfaceCloud& request) {
  RefreshWatchdog();
  request.FileExists = false;
  const std::string user = StringTools.ParseGarminJsonUserName(request.FileOwner);
  const double day = std::floor(request.FileDate);
  const TCloudItems items = Items();
  for (const TCloudItem& item : items) {
    if (!item.IsFile() || !SameCloudName(StringTools.ParseGarminJsonUserName(item.FileName), user))
      continue;
    const std::optional<TDate> date = StringTools.ParseDateInFileName(item.FileName);
    if (!date || std::floor(*date) != day) continue;
    if (TryDownload(item, kCloudCopyFolder) != TTransferResult::Done) return;
    if (DataFactory.InterfaceCloudUser.FileMode != TCloudFileMode::Mirror) {
      request.FileExists = true;
      return;
    }
    RefreshWatchdog();
    const bool deleted = TryDelete(item);
    if (deleted) DropItem(item);
    request.FileExists = deleted;
    return;
  }
}
