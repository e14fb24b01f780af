#include "installer/engine/ChoicesAndOptions.h"

#include <unistd.h>

#include <cassert>
#include <memory>
#include <optional>
#include <utility>

#include "installer/engine/InstallerConfiguration.h"
#include "installer/engine/PayloadExpansion.h"
#include "installer/engine/ShowOneText.h"
#include "installer/engine/StagingFolder.h"
#include "installer/ui/CTChoiceDlg.h"
#include "installer/ui/CTOptionsDlg.h"
#include "installer/ui/ChoiceLists.h"
#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"
#include "platform/installer/HTTPSocket.h"
#include "platform/installer/Launch.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

using ifw::App;

// The entry of list at index, which a dialog filled from the same list offered.
static TChoiceEntry EntryAt(const std::string& list, int index) {
  const std::vector<TChoiceEntry> entries = SplitChoiceList(list);
  assert(index >= 0 && static_cast<size_t>(index) < entries.size() &&
         "a picked entry is one the dialog offered from this list");
  return entries[static_cast<size_t>(index)];
}

// An entry without a caption, such as the empty one after a final "|", was never a pick.
static bool IsPickable(const std::string& list, int index) {
  return !EntryAt(list, index).Caption.empty();
}

bool SelectChoiceAndOptions(const BootpackWindow& window, TPickedEntries& picked) {
  if (!window.fInstallChoices.empty()) {
    TChoiceDlg dialog;
    dialog.Title = Label(window, 23, "Pick One Choice");
    dialog.Fill(window.fInstallChoices);
    dialog.ShowModal();
    picked.Choice = dialog.SelectedIndex();
    if (picked.Choice && !IsPickable(window.fInstallChoices, *picked.Choice)) picked.Choice.reset();
    if (dialog.fBtnName != "OKBtn") return false;
  }
  if (window.fInstallOptions.empty()) return true;
  TOptionsDlg dialog;
  dialog.Title = Label(window, 24, "Select Options");
  dialog.Fill(window.fInstallOptions);
  dialog.ShowModal();
  picked.Options = dialog.TickedIndices();
  std::erase_if(picked.Options,
                [&](int index) { return !IsPickable(window.fInstallOptions, index); });
  return dialog.fBtnName == "OKBtn";
}

void MergeFolder(const std::string& source, const std::string& target) {
  if (!FolderExists(target) && !ForceFolderPath(target)) {
    ifw::MsgBox("Failed to create " + target);
    return;
  }
  const auto folder = PosixPathToItem(source);
  if (!folder) return;
  for (int32_t i = folder->Count(); i >= 1; --i) {
    const auto item = folder->TrueItem(i);
    if (!item) continue;
    const std::string destination = target + "/" + item->Name();
    const bool isFolder = item->IsDirectory();
    if (isFolder && FolderExists(destination)) MergeFolder(item->NativePath(), destination);
    else if (FileExists(destination) && isFolder != FolderExists(destination))
      ifw::MsgBox("Failed to create " + destination);
    else if (!MoveItem(item->NativePath(), destination))
      ifw::MsgBox("Failed to create " + destination);
    App().DoEvents();
  }
}

// A download stored as it arrives, into an owner-only file named name in a new private folder
// made at the first piece: memory holds one piece whatever the download's size. Until Keep the
// bytes lie in the atomic write's temporary file, so that a download cut or refused leaves no
// file that could be taken for a whole one. A piece that cannot be stored ends the storing but
// not the counting: whether the download failed or fell short is still told first, as it was
// when the whole body was in hand before anything was stored.
class TDownloadFile {
 public:
  explicit TDownloadFile(std::string name)
      : name_(std::move(name)), storable_(IsValidPathName(name_)) {}
  ~TDownloadFile() { Drop(); }
  TDownloadFile(const TDownloadFile&) = delete;
  TDownloadFile& operator=(const TDownloadFile&) = delete;

  /// Stores the next piece; libcurl calls it, so nothing may leave it.
  void Receive(const char* data, size_t size) noexcept {
    size_ += size;
    if (!storable_) return;
    try {
      if (!file_) Open();
      if (file_) file_->Write(data, size);
    } catch (const EInOutError&) {
      Drop();
    }
  }
  /// Bytes received, stored or not.
  size_t Size() const { return size_; }
  /// Renames the file into place; its path, or nullopt (and nothing left) when it could not be
  /// stored.
  std::optional<std::string> Keep() {
    if (!file_) return std::nullopt;
    try {
      file_->Commit();
    } catch (const EInOutError&) {
      Drop();
      return std::nullopt;
    }
    file_.reset();
    return std::exchange(folder_, "") + "/" + name_;
  }

 private:
  void Open() {
    folder_ = MakePrivateFolder(FolderPathWithSlash(ifw::TemporaryFolder()) + "BootpackDownload");
    if (folder_.empty()) storable_ = false;
    else file_ = std::make_unique<TAtomicFile>(folder_ + "/" + name_, false, 0600);
  }
  // Removes the unfinished file, then its folder, which held nothing else. Nothing here yields to
  // the application: a quit met inside libcurl or a destructor could not be taken.
  void Drop() {
    storable_ = false;
    file_.reset();
    if (!folder_.empty()) ::rmdir(std::exchange(folder_, "").c_str());
  }

  std::string name_;
  std::string folder_;
  std::unique_ptr<TAtomicFile> file_;
  size_t size_ = 0;
  bool storable_;
};

// A download kept in its file, or the message that tells why there is none.
struct TFetchedDownload {
  std::string Path;
  const char* Failure = nullptr;
};

// Downloads url into a kept TDownloadFile. What a failed download stored is gone when this
// returns, before its message is shown.
static TFetchedDownload FetchToFile(const BootpackEngineWindow& window, const std::string& url,
                                    const std::string& downloadName) {
  const bool secure = url.size() >= 6 && SameTextIgnoreCase(url.substr(0, 5), "https");
  ifw::THTTPSocket socket(secure);
  TDownloadFile file(downloadName);
  const bool whole =
      socket.Fetch(url, window.fDownloadTimeoutS, [&file](const char* data, size_t size) {
        file.Receive(data, size);
        return true;
      });
  if (!whole || file.Size() < kMinDownloadBytes) return {"", "Setup file download failed."};
  std::optional<std::string> stored = file.Keep();
  if (!stored) return {"", "Install of download failed.  Check account permissions."};
  return {*std::move(stored), nullptr};
}

bool DownloadURL(const BootpackEngineWindow& window, const std::string& url,
                 const std::string& downloadName, const std::string& folder,
                 ifw::TExpandResult* expansion) {
  const TFetchedDownload fetched = FetchToFile(window, url, downloadName);
  if (fetched.Failure) {
    ifw::MsgBox(fetched.Failure);
    return false;
  }
  const std::string& stored = fetched.Path;
  const ifw::TExpandResult expanded =
      RunThenClear([&] { return ExpandArchive(stored, folder); },
                   [&] { DeleteFolderTree(FolderPartOfPath(stored)); });
  if (expansion) *expansion = expanded;
  return expanded.Expanded();
}

// The folder an entry's archive ends up in: the destination itself for an empty subfolder or
// one named like the destination; nullopt for a subfolder that is no valid relative path.
static std::optional<std::string> ArchiveTargetFolder(const std::string& destination,
                                                      const std::string& subfolder) {
  if (subfolder.empty() || SameTextIgnoreCase(subfolder, LastPathComponent(destination)))
    return destination;
  if (!IsValidRelativePath(subfolder)) return std::nullopt;
  return destination + "/" + subfolder;
}

// The folder that holds target, whose staging folders stand there beside it.
static std::string FolderHolding(const std::string& target) {
  std::string folder = FolderPartOfPath(target);
  StripTrailingSeparator(folder);
  return folder;
}

static bool IsURL(const std::string& archive) {
  return SameTextIgnoreCase(archive.substr(0, 4), "http");
}

// How an entry's archive came into its staging folder: expanded, or not and why (empty where a
// message has said it already, as a failed download's has).
struct TEntryOutcome {
  bool Expanded = false;
  std::string Reason;
};

static TEntryOutcome ExpansionOutcome(const ifw::TExpandResult& expansion,
                                      const std::string& archive, const std::string& staging) {
  return {expansion.Expanded(),
          ExpansionFailure(expansion, "The archive " + archive, FolderPartOfPath(staging))};
}

// Brings the entry's archive into the staging folder: downloaded, or from "Resources".
static TEntryOutcome FetchAndExpand(BootpackEngineWindow& window, const TChoiceEntry& entry,
                                    const std::string& staging) {
  const std::string name = LastPathComponent(entry.Archive);
  if (IsURL(entry.Archive)) {
    window.MessageLabel().Text = Label(window, 22, "Installing Options") + " " + entry.Caption;
    window.Refresh();
    // Left as it is by a download that failed, which has said why itself.
    ifw::TExpandResult expansion{ifw::TExpandOutcome::Expanded, {}, 0, 0};
    const bool downloaded = DownloadURL(window, entry.Archive, name, staging, &expansion);
    window.MessageLabel().Text = Label(window, 21, "Please Wait");
    window.Refresh();
    if (!downloaded && expansion.Expanded()) return {};
    return ExpansionOutcome(expansion, entry.Archive, staging);
  }
  const std::string resources = ResourcesFolderPath();
  if (!IsValidPathName(name) || resources.empty())
    return {false, "The archive \"" + entry.Archive + "\" is no file name."};
  const std::string archive = resources + name;
  if (!FileExists(archive)) return {false, archive + " does not exist."};
  return ExpansionOutcome(ExpandArchive(archive, staging), name, staging);
}

// The highest level of folder below destination that is not there yet; empty when all are.
static std::string FirstMissingLevel(const std::string& destination, const std::string& folder) {
  if (folder.size() <= destination.size()) return "";
  std::string level = destination;
  for (const std::string& name : SplitFields(folder.substr(destination.size() + 1), "/")) {
    level += "/" + name;
    if (!FolderExists(level)) return level;
  }
  return "";
}

// Expands one entry's archive into a staging folder of its own beside its target folder, held
// while it runs, and merges it in: nothing at the target changes unless the archive expanded
// whole. What killed installs of the entry left there goes first. The folders above a target of
// several levels are made for its staging folder, and go again when the archive did not expand.
static TEntryOutcome InstallEntry(BootpackEngineWindow& window, const TChoiceEntry& entry,
                                  TStagingKind kind) {
  const auto target = ArchiveTargetFolder(window.fTargetFolder, entry.Subfolder);
  if (!target)
    return {false, "The subfolder \"" + entry.Subfolder + "\" is no path inside the installation."};
  const std::string parent = FolderHolding(*target);
  const std::string name = LastPathComponent(*target);
  const std::string made = FirstMissingLevel(window.fTargetFolder, parent);
  if (!made.empty() && !ForceFolderPath(parent)) return {false, parent + " cannot be made."};
  ClearLeftStaging(parent, name, kind);
  const auto staging = MakeStagingFolder(parent, name, kind);
  TEntryOutcome outcome{false, "No folder can be made in " + parent + "."};
  RunThenClear(
      [&] {
        if (staging) outcome = FetchAndExpand(window, entry, staging->Path);
        if (outcome.Expanded) MergeFolder(staging->Path, *target);
      },
      [&] {
        if (staging) DeleteFolderTree(staging->Path);
        if (!outcome.Expanded && !made.empty()) DeleteFolderTree(made);
      });
  return outcome;
}

// The failure message's first line, with the reason below it when there is one.
static void SayFailed(const std::string& first, const std::string& reason) {
  ifw::MsgBox(reason.empty() ? first : first + "\n\n" + reason);
}

static void InstallChoice(BootpackEngineWindow& window, int choice) {
  const TEntryOutcome outcome =
      InstallEntry(window, EntryAt(window.fInstallChoices, choice), TStagingKind::Choice);
  if (!outcome.Expanded) SayFailed("Install failed for selected choice", outcome.Reason);
}

static void InstallOptions(BootpackEngineWindow& window, const std::vector<int>& options) {
  for (const int index : options) {
    const TChoiceEntry entry = EntryAt(window.fInstallOptions, index);
    const TEntryOutcome outcome = InstallEntry(window, entry, TStagingKind::Option);
    if (!outcome.Expanded) SayFailed("Install failed for option " + entry.Caption, outcome.Reason);
  }
}

void ClearLeftEntryStaging(const BootpackWindow& window, const std::string& destination) {
  const std::pair<const std::string&, TStagingKind> lists[] = {
      {window.fInstallChoices, TStagingKind::Choice},
      {window.fInstallOptions, TStagingKind::Option}};
  for (const auto& [list, kind] : lists) {
    for (const TChoiceEntry& entry : SplitChoiceList(list)) {
      if (const auto target = ArchiveTargetFolder(destination, entry.Subfolder))
        ClearLeftStaging(FolderHolding(*target), LastPathComponent(*target), kind);
    }
  }
}

void ExpandChoiceAndOptions(BootpackEngineWindow& window, const TPickedEntries& picked) {
  if (window.fTargetFolder.empty() || window.fHandedOver || !window.fInstalled) return;
  if (picked.Choice || !picked.Options.empty()) {
    BringToFront();
    window.MessageLabel().Text = Label(window, 21, "Please Wait");
    window.Refresh();
  }
  if (picked.Choice) InstallChoice(window, *picked.Choice);
  InstallOptions(window, picked.Options);
  if (!window.fPostInstallNotes.empty())
    ShowOneText(window, window.fPostInstallNotes, {26, "Release Notes", false, 4, "OK"});
  if (!window.fCompletionURL.empty()) ifw::OpenURL(window.fCompletionURL);
}

}  // namespace bootpack
