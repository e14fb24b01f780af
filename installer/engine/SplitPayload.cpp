#include "installer/engine/SplitPayload.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/engine/InstallerConfiguration.h"
#include "installer/engine/PayloadExpansion.h"
#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/MessageCatalogue.h"
#include "platform/installer/Application.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/Tools.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

using ifw::App;

static bool IsPrivateFolder(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  return status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

bool RunningRelocatedInstaller() {
  std::string folder = InstallerFolderPath();
  if (folder.empty()) return false;
  StripTrailingSeparator(folder);
  struct stat status {};
  const std::string marker = folder + "/" + kHandOverMarker;
  if (::lstat(marker.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::getuid())
    return false;
  return IsPrivateFolder(folder);
}

// Copies the bundle into folder, marks it and launches the copy; false when any step fails.
static bool CopyMarkAndLaunch(const std::string& bundle, const std::string& folder) {
  const std::string copy = folder + "/" + LastPathComponent(bundle);
  if (!CopyItem(bundle, copy)) return false;
  try {
    TAtomicFile marker(folder + "/" + kHandOverMarker, false, 0600);
    marker.Commit();
  } catch (const EInOutError&) {
    return false;
  }
  const auto item = PosixPathToItem(copy);
  return item && ifw::LaunchItem(*item, {}, true);
}

// Hands the install over to a copy of the bundle in a new private folder of the temporary
// folder; false when any step fails, and then (or when the application quits meanwhile) the
// folder is gone again.
static bool HandOver(const std::string& bundle) {
  const auto temporary = ifw::TemporaryFolder();
  if (!temporary) return false;
  const std::string folder = MakePrivateFolder(FolderPathWithSlash(temporary) + "Bootpack");
  if (folder.empty()) return false;
  bool launched = false;
  RunThenClear([&] { launched = CopyMarkAndLaunch(bundle, folder); },
               [&] {
                 if (!launched) DeleteFolderTree(folder);
               });
  return launched;
}

bool RelocateInstaller(BootpackEngineWindow& window, const std::string& data1Path) {
  if (RunningRelocatedInstaller()) return false;
  if (!FileExists(data1Path)) return false;
  const std::string bundle = BundlePath();
  ifw::TClipboard::SetText(FolderPartOfPath(bundle));
  if (!HandOver(bundle)) {
    ifw::MsgBox(Label(window, 13, "Installation Failed"));
    return true;
  }
  window.fHandedOver = true;
  return true;
}

bool SourceFolderIsCD(const std::string& sourceFolder) {
  const auto source = PosixPathToItem(sourceFolder);
  const auto applications = ApplicationsFolderPath();
  if (!source || !applications) return false;
  return source->VolumeId() != applications->VolumeId();
}

void EjectCD() { ifw::EjectOpticalTray(); }

// The path of part n in source: "Data#n", or "Data#End" when that is missing; the flag tells
// whether it is the last part. Empty when neither exists.
static std::pair<std::string, bool> FindPart(const std::string& source, int n) {
  const std::string numbered = source + "Data#" + std::to_string(n);
  if (FileExists(numbered)) return {numbered, false};
  const std::string last = source + "Data#End";
  if (FileExists(last)) return {last, true};
  return {"", false};
}

// Appends the part at path to zip and notes it in joined; false, with the part noted as
// unreadable, when it cannot be read.
static bool AppendPart(TAtomicFile& zip, const std::string& path, TJoinedParts& joined) {
  if (!AppendFileTo(zip, path)) {
    joined.Unreadable = path;
    return false;
  }
  joined.Parts.push_back(LastPathComponent(path));
  return true;
}

// The joined file is written beside zipPath and renamed into place only once it is complete.
static void JoinParts(const BootpackWindow& window, const std::string& data1Path,
                      const std::string& source, const std::string& zipPath, TJoinedParts& joined) {
  TAtomicFile zip(zipPath, false, 0600);
  const bool fromDisc = SourceFolderIsCD(source);
  if (!AppendPart(zip, data1Path, joined)) return;
  if (fromDisc) EjectCD();
  for (int n = 2;; ++n) {
    const auto [part, isLast] = FindPart(source, n);
    if (part.empty()) {
      if (!ConfirmText(Label(
              window, 16,
              "Insert next CD.  When you see the CD icon, click YES to continue or NO to quit.")))
        App().Quit();
      --n;
      App().DoEvents();
      continue;
    }
    if (!AppendPart(zip, part, joined)) return;
    if (fromDisc) EjectCD();
    App().DoEvents();
    if (isLast) break;
  }
  zip.Commit();
  joined.Joined = true;
}

TJoinedParts CombineSplitSetup(const BootpackWindow& window, const std::string& data1Path,
                               const std::string& zipPath) {
  TJoinedParts joined;
  const std::string source = ifw::TClipboard::Text();
  if (!source.starts_with('/') || !source.ends_with('/')) return joined;
  App().MouseCursor = ifw::TMouseCursor::Wait;
  try {
    JoinParts(window, data1Path, source, zipPath, joined);
  } catch (const EInOutError&) {
    joined.Joined = false;
  } catch (...) {
    App().MouseCursor = ifw::TMouseCursor::Standard;
    throw;
  }
  App().MouseCursor = ifw::TMouseCursor::Standard;
  return joined;
}

}  // namespace bootpack
