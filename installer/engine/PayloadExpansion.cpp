#include "installer/engine/PayloadExpansion.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "installer/engine/ChoicesAndOptions.h"
#include "installer/engine/DesktopAlias.h"
#include "installer/engine/InstallationPatches.h"
#include "installer/engine/InstallerConfiguration.h"
#include "installer/engine/SplitPayload.h"
#include "installer/engine/StagingFolder.h"
#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/YesNoDialog.h"
#include "platform/installer/Application.h"
#include "platform/installer/FolderDialog.h"
#include "platform/installer/Launch.h"
#include "platform/installer/Tools.h"

namespace bootpack {

using ifw::App;

constexpr int64_t kCopyPieceBytes = int64_t{1} << 20;
constexpr int64_t kBytesPerWaitSecond = 3'000'000;

std::string MakePrivateFolder(const std::string& prefix) {
  std::string pattern = prefix + ".XXXXXX";
  if (!::mkdtemp(pattern.data())) return "";
  return pattern;
}

bool AppendFileTo(TAtomicFile& file, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string piece(static_cast<size_t>(kCopyPieceBytes), '\0');
  bool complete = true;
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) complete = false;
    if (n <= 0) break;
    file.Write(piece.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return complete;
}

void ShowInstallinProgress(BootpackWindow& window) {
  window.MessageLabel().Text = Label(window, 19, "Install in Progress...");
  window.MessageLabel().Refresh();
}

int64_t ZipWaitTicks(int64_t lengthBytes) { return (lengthBytes / kBytesPerWaitSecond + 1) * 60; }

void ZipFileProcess(BootpackWindow& window, const std::string&, const ifw::TFolderItem& zipItem) {
  const int64_t duration = ZipWaitTicks(zipItem.Length());
  ifw::TProgressBar& bar = window.ProgressBar1();
  bar.Maximum = static_cast<int>(std::min<int64_t>(duration, INT32_MAX));
  bar.Visible = true;
  const int64_t start = App().Ticks();
  do {
    bar.Value = static_cast<int>(std::min<int64_t>(App().Ticks() - start, bar.Maximum));
    bar.Refresh();
    window.Refresh();
    App().DoEvents(1);
  } while (App().Ticks() <= start + duration);
}

void ZipFileDelete(BootpackWindow& window, const std::string& zipPath,
                   const std::optional<ifw::TFolderItem>& executeAfter) {
  if (executeAfter) ifw::LaunchItem(*executeAfter, {}, true);
  CreateAlias(window);
  for (int attempt = 1; attempt <= kZipDeleteAttempts && FileExists(zipPath); ++attempt) {
    OpenPermissions(zipPath);
    DeleteFileAtPath(zipPath);
    if (FileExists(zipPath)) WaitSeconds(1);
    App().DoEvents();
  }
  if (FileExists(zipPath)) ifw::MsgBox("Could not delete " + zipPath);
}

std::string SelectTargetFolder(const BootpackWindow& window, const std::string& startPath,
                               bool clearOnCancel) {
  ifw::TSelectFolderDialog dialog;
  dialog.ActionButtonCaption = "Select";
  dialog.Title = Label(window, 14, dialog.Title);
  dialog.ActionButtonCaption = Label(window, 15, dialog.ActionButtonCaption);
  dialog.CancelButtonCaption = Label(window, 3, dialog.CancelButtonCaption);
  if (FolderExists(startPath)) dialog.InitialDirectory = PosixPathToItem(startPath);
  const auto chosen = dialog.ShowModal();
  if (!chosen) return clearOnCancel ? "" : startPath;
  if (!chosen->IsDirectory() || !chosen->IsWriteable()) {
    ifw::MsgBox(Label(window, 0, "Cannot write to selected location."));
    return "";
  }
  std::string path = chosen->NativePath();
  StripTrailingSeparator(path);
  return path;
}

// Only OK in the replace confirmation lets an existing destination be replaced.
static bool ConfirmReplace(const BootpackWindow& window, const std::string& destination) {
  YesNoDialog dialog;
  dialog.Title = Label(window, 10, dialog.Title);
  dialog.ConfirmLabel1().Text = Label(window, 11, dialog.ConfirmLabel1().Text);
  dialog.ConfirmLabel2().Text = Label(window, 12, dialog.ConfirmLabel2().Text);
  dialog.ConfirmLabel3().Text = destination;
  dialog.CancelBtn().Caption = Label(window, 3, dialog.CancelBtn().Caption);
  dialog.OKBtn().Caption = Label(window, 4, dialog.OKBtn().Caption);
  dialog.ShowModal();
  return dialog.fBtnName == "OKBtn";
}

// The Applications folder's path, without a final "/".
static std::string ApplicationsFolderText() {
  std::string applications = FolderPathWithSlash(ApplicationsFolderPath());
  StripTrailingSeparator(applications);
  return applications;
}

// The folder that holds the destination; empty when the user cancelled or it was refused.
static std::string ChooseParentFolder(const BootpackWindow& window) {
  if (!window.fApplicationFolder) return SelectTargetFolder(window, InstallerFolderPath(), true);
  return ApplicationsFolderText();
}

void ClearLeftInstalls(const BootpackWindow& window) {
  if (!window.fApplicationFolder || !IsValidPathName(window.fTargetFolder)) return;
  const std::string applications = ApplicationsFolderText();
  ClearLeftStaging(applications, window.fTargetFolder, TStagingKind::Install);
  ClearLeftEntryStaging(window, applications + "/" + window.fTargetFolder);
}

// What one install needs to know about its payload.
struct TPayloadPlan {
  std::string Resources;
  std::string Destination;
  std::string Staging;
  std::string ZipPath;
};

// The payload as it was placed, named as the messages name it ("The payload Data2", "The
// payload joined from Data#1, Data#2, Data#End"), or why it could not be placed.
struct TPlacedPayload {
  bool Placed = false;
  std::string Name;
  std::string Reason;
};

static std::string CannotBeRead(const std::string& path) {
  return "The payload file " + path + " cannot be read.";
}

// The folder that holds the destination, without a final "/".
static std::string ParentText(const TPayloadPlan& plan) {
  std::string parent = FolderPartOfPath(plan.Destination);
  StripTrailingSeparator(parent);
  return parent;
}

static std::string CannotBeWritten(const TPayloadPlan& plan) {
  return "The payload cannot be written in " + ParentText(plan) + ".";
}

static TPlacedPayload PlaceSplitPayload(const BootpackWindow& window, const std::string& data1,
                                        const TPayloadPlan& plan) {
  const TJoinedParts joined = CombineSplitSetup(window, data1, plan.ZipPath);
  if (!joined.Unreadable.empty()) return {false, "", CannotBeRead(joined.Unreadable)};
  if (!joined) return {false, "", CannotBeWritten(plan)};
  std::string parts;
  for (const std::string& part : joined.Parts) parts += (parts.empty() ? "" : ", ") + part;
  return {true, "The payload joined from " + parts, ""};
}

static TPlacedPayload PlaceWholePayload(const TPayloadPlan& plan) {
  const std::string data2 = plan.Resources + "Data2";
  try {
    TAtomicFile zip(plan.ZipPath, false, 0600);
    if (!AppendFileTo(zip, data2)) return {false, "", CannotBeRead(data2)};
    zip.Commit();
  } catch (const EInOutError&) {
    return {false, "", CannotBeWritten(plan)};
  }
  return {true, "The payload Data2", ""};
}

// Places the payload at the zip path and restores its head; the expansion checks it.
static TPlacedPayload PlacePayload(const BootpackEngineWindow& window, const TPayloadPlan& plan) {
  const std::string data1 = plan.Resources + "Data#1";
  TPlacedPayload placed =
      FileExists(data1) ? PlaceSplitPayload(window, data1, plan) : PlaceWholePayload(plan);
  if (placed.Placed && !ReverseFileHead(plan.ZipPath, window.fEncryptionLen))
    return {false, "", CannotBeWritten(plan)};
  return placed;
}

constexpr int64_t kBytesPerMB = 1'000'000;

std::string ExpansionFailure(const ifw::TExpandResult& expansion, const std::string& what,
                             const std::string& folder) {
  switch (expansion.Outcome) {
    case ifw::TExpandOutcome::NoSpace:
      return "Not enough disk space.  " + what + " needs " +
             std::to_string((expansion.NeededBytes + kBytesPerMB - 1) / kBytesPerMB) + " MB, " +
             std::to_string(expansion.FreeBytes / kBytesPerMB) + " MB are free.";
    case ifw::TExpandOutcome::Refused:
      return what + " holds an item that is not a file, folder or link inside the installation: " +
             (expansion.Entry.empty() ? "an entry without a name" : expansion.Entry);
    case ifw::TExpandOutcome::Damaged:
      return what + " is damaged" +
             (expansion.Entry.empty() ? "." : " at the entry " + expansion.Entry + ".");
    case ifw::TExpandOutcome::WriteFailed:
      return (expansion.Entry.empty() ? what : "The item " + expansion.Entry) +
             " cannot be written in " + folder + ".";
    case ifw::TExpandOutcome::Expanded:
      return "";
  }
  return "";
}

// Why the expanded installation could not take the destination's place.
static std::string NotPutInPlace(const std::string& destination) {
  if (FileExists(destination) && !FolderExists(destination))
    return "A file that is no installation is in the way: " + destination;
  return "The installation cannot be put in place at " + destination + ".";
}

// How the install of the payload ended: installed, or not and what its message adds; and what
// an install has to say besides.
struct TInstallResult {
  bool Installed = false;
  std::string Reason;
  std::string Note = "";
};

// What the payload holds beside the installation's folder top, which the system's expander would
// have put beside the destination: only top is installed, and the others are named, as an item
// outside the installation is. Empty when the payload holds top alone.
static std::string LeftBeside(const std::string& content, const std::string& top,
                              const std::string& payloadName) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(content, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename() != top) names.push_back(it->path().filename().string());
  if (names.empty()) return "";
  std::sort(names.begin(), names.end());
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return payloadName + " holds items beside the folder \"" + top +
         "\", which were not installed: " + listed;
}

// Places, checks and expands the payload into the staging folder, then installs it; after a
// failure the destination is as it was.
static TInstallResult InstallPayload(BootpackEngineWindow& window, const TPayloadPlan& plan) {
  const TPlacedPayload payload = PlacePayload(window, plan);
  if (!payload.Placed) return {false, payload.Reason};
  const std::string content = plan.Staging + "/content";
  const ifw::TExpandResult expansion = ExpandArchive(plan.ZipPath, content);
  if (!expansion.Expanded())
    return {false, ExpansionFailure(expansion, payload.Name, ParentText(plan))};
  if (const auto zipItem = PosixPathToItem(plan.ZipPath))
    ZipFileProcess(window, plan.ZipPath, *zipItem);
  const std::string top =
      LastPathComponent(plan.Destination) + (window.fInstallationPatch ? "Patch" : "");
  const std::string expanded = content + "/" + top;
  // Quoted: a name of spaces alone is a name, and unquoted it could not be seen.
  if (!FolderExists(expanded)) return {false, payload.Name + " holds no folder \"" + top + "\"."};
  const std::string beside = LeftBeside(content, top, payload.Name);
  if (window.fInstallationPatch)
    return {ApplyInstallationPatch(expanded, plan.Destination), "", beside};
  if (!PutInPlace(expanded, plan.Destination, plan.Staging))
    return {false, NotPutInPlace(plan.Destination)};
  return {true, "", beside};
}

// Why the configured destination name is refused, the name quoted with its control characters
// written out, so that an empty name, a line end or a tab in it can be seen. A name that is too
// long says so: it may be a name the system allows, which leaves no room for the longer names of
// the staging folder and its files beside it.
static std::string NoFolderName(const std::string& name) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string shown;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) shown += std::string("\\x") + kDigits[b >> 4] + kDigits[b & 15];
    else shown += c;
  }
  const std::string quoted = "The destination folder's name \"" + shown + "\"";
  if (name.size() > kMaxPathNameBytes)
    return quoted + " is " + std::to_string(name.size()) +
           " bytes long; the installer takes names of at most " +
           std::to_string(kMaxPathNameBytes) + " bytes.";
  return quoted + " is no folder name.";
}

// The execute-after application in "Resources"; none when not configured or not a valid name.
static std::optional<ifw::TFolderItem> ExecuteAfterItem(const BootpackWindow& window,
                                                        const std::string& resources) {
  if (window.fExecuteAfterName.empty() || resources.empty() ||
      !IsValidPathName(window.fExecuteAfterName))
    return std::nullopt;
  return PosixPathToItem(resources + window.fExecuteAfterName);
}

// The destination may be replaced: it is missing, a patch goes into it, or the user agreed.
static bool MayReplace(const BootpackWindow& window, const std::string& destination) {
  if (window.fInstallationPatch || !FolderExists(destination) || !window.fPromptToReplace)
    return true;
  return ConfirmReplace(window, destination);
}

// The install from the placed payload on: the expansion and swap, then the failure message or
// the execute-after application, the alias and the zip's deletion.
static void InstallAndFinish(BootpackEngineWindow& window, const TPayloadPlan& plan) {
  const TInstallResult result = InstallPayload(window, plan);
  window.fInstalled = result.Installed;
  if (!window.fInstalled) {
    const std::string title = Label(window, 13, "Installation Failed");
    ifw::MsgBox(result.Reason.empty() ? title : title + "\n\n" + result.Reason);
    return;
  }
  if (!result.Note.empty()) ifw::MsgBox(result.Note);
  ZipFileDelete(window, plan.ZipPath, ExecuteAfterItem(window, plan.Resources));
}

// An old installation that the system keeps from being removed wholly (a file marked immutable)
// leaves its rest in the staging folder, hidden beside the new installation: only the user can
// lift what keeps it, so he is told where it is.
static void SayOldInstallationLeft(const BootpackEngineWindow& window, const TPayloadPlan& plan) {
  const std::string rest = PreviousInstallation(plan.Staging);
  if (!window.fInstalled || !FolderExists(rest)) return;
  ifw::MsgBox("The old installation could not be removed wholly.  What is left of it is in " +
              rest);
}

void ExpandFolder(BootpackEngineWindow& window) {
  window.InfoBtn().Visible = false;
  TPayloadPlan plan;
  plan.Resources = ResourcesFolderPath();
  if (RelocateInstaller(window, plan.Resources.empty() ? "" : plan.Resources + "Data#1")) return;
  const std::string name = window.fTargetFolder;
  if (!IsValidPathName(name)) {
    ifw::MsgBox(Label(window, 13, "Installation Failed") + "\n\n" + NoFolderName(name));
    window.fTargetFolder = "";
    return;
  }
  const std::string parent = ChooseParentFolder(window);
  if (parent.empty()) {
    window.fTargetFolder = "";
    return;
  }
  plan.Destination = parent + "/" + name;
  window.fTargetFolder = plan.Destination;
  // Before the destination is looked at: an installation that an ended install stranded in its
  // staging folder is back in place first.
  ClearLeftStaging(parent, name, TStagingKind::Install);
  if (window.fInstallationPatch && !FolderExists(plan.Destination)) {
    ifw::MsgBox(Label(window, 18, "Patch Failed.  No installation folder exists."));
    return;
  }
  if (!MayReplace(window, plan.Destination)) return;
  ShowInstallinProgress(window);
  // The user's own Applications folder may not be there yet; a failure shows just below.
  ForceFolderPath(parent);
  const auto staging = MakeStagingFolder(parent, name, TStagingKind::Install);
  if (!staging) {
    window.fInstalled = false;
    ifw::MsgBox(Label(window, 13, "Installation Failed"));
    return;
  }
  plan.Staging = staging->Path;
  plan.ZipPath = plan.Staging + "/" + name + ".zip";
  RunThenClear([&] { InstallAndFinish(window, plan); },
               [&] { ClearStagingFolder(plan.Staging, plan.Destination); });
  SayOldInstallationLeft(window, plan);
}

}  // namespace bootpack
