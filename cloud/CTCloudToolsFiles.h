#pragma once
// The single steps of every exchange with the cloud storage: listing, comparing with a local
// folder, transfers, deletion markers, section merges and the account file names.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cloud/CTCloudToolsUI.h"
#include "cloud/CTLogReader.h"
#include "core/CTStringTools.h"
#include "platform/cloud/CloudNames.h"

class TInterfaceCloud;

/// How a listing takes names that begin with the deletion mark "X": as files like any other, or
/// set apart as the markers of the files they name.
enum class TCloudListMode { AllNames, SplitMarkers };

/// Third level of the cloud facade chain. Every step runs on a task-pool thread inside one
/// exchange and never raises to its task: a failed listing leaves no item list, and a missing
/// item list or folder, or a failed transfer or delete, clears CloudWeb (the end message then
/// reports it). A file that cannot be moved whatever the connection does (a name no file here
/// can have, a local name that is not UTF-8 and so no name the service takes, a file too large
/// to move, a download that outgrows its listed size) is left out and written to the cloud log
/// once a run; the step goes on with the rest. Every step but DeleteInvalidFilesCloud restarts
/// the watchdog before its work and before each transfer or delete.
///
/// Paths: the cloud folder of a request is "/Gybeline/" + FolderCloud; its local folder is the
/// data root's FolderLocal; "Cloud" in the data root holds the working copies of single cloud
/// files (cloud copies). A cloud name becomes a local path only after it passed the path-name
/// validator; names that fail it are never downloaded. A local name beginning with "X" is the
/// deletion marker of the name without it. Every step compares names as the service does
/// (SameCloudName, TCloudNameSet), markers too: a name the service takes for another's is that
/// file, whatever letter case each side spells it in. So no step leaves two such spellings side
/// by side here: where a step replaces a local file of the cloud file's name, a download also
/// replaces the local one spelt otherwise (it goes once the cloud's has arrived, a chart's
/// settings file following the chart); where it keeps the local file, nothing comes beside it.
/// Where the chart's settings file could not follow (its new name taken by another settings
/// file), the cloud's file is not stored and the local files stay. Local files that the service
/// would take for one never go up: the cloud would keep only the last one sent. The cloud log
/// names each such file, replaced, kept, not stored or not sent.
class TCloudToolsFiles : public TCloudToolsUI {
 public:
  using TCloudToolsUI::TCloudToolsUI;

  /// The cloud root every folder lies below.
  static constexpr const char* kCloudRoot = "/Gybeline";
  /// Local folder of the cloud copies.
  static constexpr const char* kCloudCopyFolder = "Cloud";

  /// The cloud log. It lives at this level, below the tasks' owner, so that it outlasts every
  /// task that may still write to it.
  TLogReader LogReader{ToolFactory};

  // ---- Listing ----------------------------------------------------------------------------------
  /// Only while authorised, reachable and not timed out: lists the request's cloud folder into
  /// TMSFMXCloudItems; a folder that does not exist yet is created and lists as empty. A listing
  /// that fails leaves no item list and clears CloudWeb.
  void GetDataFolderItems(TInterfaceCloud& request);
  /// The folder item name (letter case ignored) below the root, created when missing; nullopt
  /// when the root cannot be listed or the folder cannot be made.
  std::optional<TCloudItem> GetDataFolderItem(const std::string& folderName);
  /// Every cloud file name into ListDropboxFileNames; with SplitMarkers the markers go into
  /// ListDropboxXFileNames instead.
  void DownloadListDropboxFileNames(TCloudListMode mode);
  /// The local folder's files with FileExt into ListLocalFileNames; with SplitMarkers the markers
  /// go into ListLocalXFileNames instead. A missing folder gives empty lists.
  void LoadListLocalFileNames(TInterfaceCloud& request, TCloudListMode mode);
  /// ListLocalCloudFileNames := the cloud copies with FileExt.
  void LoadListLocalCloudFileNames(TInterfaceCloud& request);
  /// target := each name of source that is neither in listA nor, behind "X", in listB.
  void GetFilesInList(TStringList& target, const TStringList& source, const TStringList& listA,
                      const TStringList& listB) const;

  // ---- Whole-folder transfers ---------------------------------------------------------------
  /// Downloads each cloud file named in ListDropboxFileNames into the local folder, stepping
  /// the progress bar and adding the name to the list box. Nothing while the connection is in
  /// doubt: the names may be those of a listing held from another folder.
  void DownloadFilesCloud(TInterfaceCloud& request);
  /// Uploads each file of ListLocalFileNames into the cloud folder (overwriting).
  void UploadFilesCloud(TInterfaceCloud& request);
  /// Deletes each cloud file named in ListDelete, dropping it from the items and the list.
  void DeleteFilesCloud(TInterfaceCloud& request);
  /// Two-way synchronisation: logs each local file that the cloud holds spelt otherwise; it is
  /// kept, and the cloud's is not stored beside it.
  void LogKeptSpellings(TInterfaceCloud& request);
  /// FileMode Mirror only: deletes the local files of ListLocalFileNames that the cloud lacks.
  /// Only by a listing that shows files of the kind (FileExt), while the connection still works:
  /// a failed listing, a listing held from before a failure (it may be another folder's), and a
  /// folder without a file of the kind that could be stored here (one just made, one holding a
  /// readme or a folder named like such a file only, or only files whose name or size no file
  /// here can have) never delete a local file. Gives whether it kept local files only because
  /// the cloud folder holds none of their kind that could be stored here.
  bool DeleteLocalFiles(TInterfaceCloud& request);
  /// The same for the cloud copies, whatever the FileMode.
  void DeleteLocalCloudFiles(TInterfaceCloud& request);
  /// Deletes each local file whose deletion marker the cloud holds.
  void DeleteLocalXFiles(TInterfaceCloud& request);
  /// For each local marker whose file the cloud still holds: the marker goes to ListUpload, the
  /// name to ListDelete (cleared first), and the marker leaves ListLocalXFileNames.
  void RenameCloudXFiles();

  // ---- Single files ---------------------------------------------------------------------------
  /// Downloads the cloud file FileCloud (letter case ignored) into "Cloud", as the cloud copy
  /// named FileCloud is spelt, which the steps after it read and send up. A copy that did not
  /// arrive clears CloudWeb, so that no stale copy goes up.
  void DownloadFileCloud(TInterfaceCloud& request);
  /// Uploads the cloud copy of FileCloud, when there is one, into the cloud folder, replacing
  /// the cloud file in one step.
  void UploadFileCloud(TInterfaceCloud& request);
  /// Deletes the cloud file FileCloud (letter case ignored).
  void DeleteFileCloud(TInterfaceCloud& request);
  /// The local file FileCloud to its cloud copy, and back.
  void CopyFileLocalToCloud(TInterfaceCloud& request);
  void CopyFileCloudToLocal(TInterfaceCloud& request);
  /// Deletes the local file FileCloud.
  void DeleteLocalFile(TInterfaceCloud& request);
  /// Downloads into "Cloud" the first watch file of FileOwner's user dated FileDate's day; then
  /// deletes it in the cloud while the team block's FileMode is Mirror. FileExists tells whether
  /// the file arrived (and, when it is to be deleted, whether that worked too).
  void DownloadFileGarmin(TInterfaceCloud& request);

  // ---- Sections of a sectioned data file (on the cloud copy of FileCloud) ----------------------
  /// Merges the local file's lines into its cloud copy; whether the copy changed.
  bool SyncSectionsLocalToCloud(TInterfaceCloud& request);
  /// Merges each downloaded region copy (other than FileCloud) into the local file of its name;
  /// whether any local file changed.
  bool SyncSectionsRegionCloudToLocal(TInterfaceCloud& request);
  /// ListLocalCloudSections := the section names of the cloud copy.
  void ReadSectionsLocalCloud(TInterfaceCloud& request);
  /// Section FileSection of the local file into the cloud copy.
  void CopySectionLocalToCloud(TInterfaceCloud& request);
  /// Removes section FileSection from the cloud copy.
  void DeleteSectionCloud(TInterfaceCloud& request);

  // ---- Filtered transfers (each but the first only while authorised, reachable, not timed out)
  /// The region's files with FileExt into "Cloud"; the names that arrived go to
  /// ListDropboxRegionFileNames.
  void DownloadRegionFilesCloud(TInterfaceCloud& request);
  /// Whether name belongs to the request's owner, by OwnerMethod of the team block: 1 it begins
  /// with FileRegion and contains FileOwner, 2 it contains FileOwner, 0 it ends (without
  /// extension) in UserID; always with extension FileExt. An empty owner owns nothing.
  bool IsOwnerFile(const TInterfaceCloud& request, const std::string& name) const;
  /// Downloads the cloud files of other owners into the local folder, and the owner's own too
  /// when the local folder holds none of them.
  void DownloadForeignerFilesCloud(TInterfaceCloud& request);
  /// Deletes the owner's cloud files that the local folder no longer holds; the others are
  /// replaced by the upload that follows, so a failed upload loses nothing.
  void DeleteOwnerFilesCloud(TInterfaceCloud& request);
  /// Uploads the owner's local files into the cloud folder.
  void UploadOwnerFilesCloud(TInterfaceCloud& request);
  /// Downloads the hot files of the region and day whose local size differs (never the user's
  /// own hot file over a local one) and records the cloud size of the own one in
  /// CloudHotFileSize (-1 when the cloud lacks it).
  void DownloadHotFilesWindCloud(TInterfaceCloud& request);
  /// Uploads the user's own hot file when its size differs from the recorded cloud size.
  void UploadHotFileWindCloud(TInterfaceCloud& request);
  /// Whether the cloud's own hot file differs in size from the local one. It deletes nothing:
  /// the upload replaces the cloud file in one step, so a failed upload loses nothing.
  bool DeleteHotFileCloud(TInterfaceCloud& request);
  /// Deletes every cloud file whose name is not a valid cloud file name.
  void DeleteInvalidFilesCloud(TInterfaceCloud& request);
  /// Downloads the region's track files and then their ".txt" and ".tbd" companions.
  void DownloadFilesTrackCloud(TInterfaceCloud& request);
  /// Uploads the region's local track files, each followed by its companions.
  void UploadFilesTrackCloud(TInterfaceCloud& request);

  // ---- Account file names and the reference token file -------------------------------------
  /// FileRegion + FileDay + AccountID + "." + FileExt.
  std::string GetFileNameWindWithAccount(const TInterfaceCloud& request) const;
  /// FileRegion + AccountID + "." + FileExt.
  std::string GetFileNameCurrentsWithAccount(const TInterfaceCloud& request) const;
  /// Whether the reference account's token file is in the data root. Nothing secret ships with
  /// the program: the user supplies that file; it is never written here.
  bool GetCloudMainIniFromResource() const;

 protected:
  /// Restarts the exchange's watchdog: a step has begun.
  void RefreshWatchdog();

 private:
  /// What became of one transfer.
  enum class TTransferResult {
    Done,
    /// Left out and logged: no connection fault, and the rest of the step goes on.
    Skipped,
    /// The service or the connection failed.
    Failed
  };
  bool IsWorking() const;
  /// Whether item is a file of the kind the exchange handles: extension FileExt.
  bool IsFileOfKind(const TInterfaceCloud& request, const TCloudItem& item) const;
  /// Whether item is a file of the kind that a download could store here: a name a file here
  /// can have and a size a transfer may move.
  bool IsStorableFileOfKind(const TInterfaceCloud& request, const TCloudItem& item) const;
  static TCloudNameSet CloudNameSet(const TStringList& names);
  bool MayDeleteByListing(const TInterfaceCloud& request) const;
  TStringList LocalNamesInCloud(const TInterfaceCloud& request,
                                const TStringList& localNames) const;
  bool IsStorable(const std::string& name);
  void LogOnce(const std::string& text);
  const TCloudItems& Items() const;
  void DropItem(const TCloudItem& item);
  std::string CloudFolder(const TInterfaceCloud& request) const;
  std::string LocalFile(const TInterfaceCloud& request, const std::string& name) const;
  std::string CloudCopy(const std::string& name) const;
  bool HasExt(const TInterfaceCloud& request, const std::string& name) const;
  /// Downloads item into the local folder (below the data root) as name, or as it is spelt in
  /// the cloud; once it arrived, DropOtherSpellings.
  TTransferResult TryDownload(const TCloudItem& item, const std::string& folder);
  TTransferResult TryDownloadAs(const TCloudItem& item, const std::string& folder,
                                const std::string& name);
  /// Whether every settings file of folder's files that the service takes for name can become
  /// name's: at most one of them exists, name's own counted. Otherwise logs the settings files.
  bool SettingsCanFollow(const std::string& folder, const std::string& name);
  /// The names that are wanted and valid path names, less those that the service would take
  /// for another of them (each such group logged as not sent).
  std::vector<std::string> NamesToSend(const TStringList& names,
                                       const std::function<bool(const std::string&)>& wanted);
  /// Deletes the files of folder that the service takes for name but that are spelt otherwise,
  /// each logged; a chart's settings file is renamed to follow it.
  void DropOtherSpellings(const std::string& folder, const std::string& name);
  /// The names of folder's files that the service takes for name but that are spelt otherwise.
  std::vector<std::string> OtherSpellings(const std::string& folder, const std::string& name) const;
  /// Logs each file of folder spelt otherwise that the service takes for cloudName as kept.
  void LogOtherSpellingsKept(const std::string& folder, const std::string& cloudName);
  /// The name of folder's file that the service takes for name: name itself when that file
  /// exists or none does, else the other spelling.
  std::string LocalSpelling(const std::string& folder, const std::string& name) const;
  TTransferResult TryUpload(const TCloudItem& folder, const std::string& localFile);
  bool TryDelete(const TCloudItem& item);
  std::optional<TCloudItems> TryList(const std::string& folder);
  std::optional<TCloudItem> FolderOf(TInterfaceCloud& request);
  bool UploadTrackWithCompanions(const TCloudItem& folder, TInterfaceCloud& request,
                                 const std::string& name);

  // Private: the shared tools keep scratch state that two threads must not share.
  TStringTools StringTools;
  // The texts logged this run: a file left out at every realtime sync is logged once. Only the
  // running exchange's tasks touch it.
  std::set<std::string> loggedTexts_;
};
