#include "installer/engine/StagingFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <utility>
#include <vector>

#include "installer/ui/InstallerUtilities.h"

namespace bootpack {

// mkdtemp puts six letters or digits in place of these.
constexpr std::string_view kRandomPart = "XXXXXX";

// The staging folder's name up to its random part.
static std::string StagingLead(const std::string& name, TStagingKind kind) {
  switch (kind) {
    case TStagingKind::Install:
      return "." + name + "-install.";
    case TStagingKind::Choice:
      return name + "_Choice.";
    case TStagingKind::Option:
      return name + "_Option.";
  }
  return "";
}

// Whether entry is a name that MakeStagingFolder gives a staging folder of kind into name.
static bool IsStagingName(const std::string& entry, const std::string& name, TStagingKind kind) {
  const std::string lead = StagingLead(name, kind);
  if (entry.size() != lead.size() + kRandomPart.size() || !entry.starts_with(lead)) return false;
  return std::all_of(entry.begin() + static_cast<long>(lead.size()), entry.end(),
                     [](char c) { return std::isalnum(c, std::locale::classic()); });
}

std::optional<TStagingFolder> MakeStagingFolder(const std::string& parent, const std::string& name,
                                                TStagingKind kind) {
  // Made and locked under the lock of the folder that holds it, which every clearing takes as
  // well: no other run's clearing finds it made but not yet locked.
  const auto parentLock = ifw::TFolderLock::Take(parent, ifw::TLockWait::Wait);
  std::string path = parent + "/" + StagingLead(name, kind) + std::string(kRandomPart);
  if (!::mkdtemp(path.data())) return std::nullopt;
  return TStagingFolder{path, ifw::TFolderLock::Take(path, ifw::TLockWait::DoNotWait)};
}

std::string PreviousInstallation(const std::string& staging) { return staging + "/previous"; }

static TSwapHook& SwapHook() {
  static TSwapHook hook;
  return hook;
}

void SetSwapHook(TSwapHook hook) { SwapHook() = std::move(hook); }

// One rename of the swap; a test hook may play its failure.
static bool SwapRename(TSwapStep step, const std::string& from, const std::string& to) {
  if (SwapHook() && !SwapHook()(step)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PutInPlace(const std::string& expanded, const std::string& destination,
                const std::string& staging) {
  const std::string previous = PreviousInstallation(staging);
  const bool hadPrevious = FolderExists(destination);
  if (hadPrevious && !SwapRename(TSwapStep::MoveAside, destination, previous)) return false;
  if (SwapRename(TSwapStep::MoveIn, expanded, destination)) return true;
  if (hadPrevious) SwapRename(TSwapStep::MoveBack, previous, destination);
  return false;
}

void ClearStagingFolder(const std::string& staging, const std::string& destination) {
  const std::string previous = PreviousInstallation(staging);
  // The rename puts a folder only where nothing stands: it fails on a file or a link there.
  if (FolderExists(previous) && !FolderExists(destination) &&
      !SwapRename(TSwapStep::MoveBack, previous, destination))
    return;
  DeleteFolderTree(staging);
}

// The paths of parent's entries named as staging folders of kind into name, whatever they are.
static std::vector<std::string> StagingNamedEntries(const std::string& parent,
                                                    const std::string& name, TStagingKind kind) {
  std::vector<std::string> paths;
  std::error_code error;
  for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end;
       it.increment(error)) {
    if (IsStagingName(it->path().filename().string(), name, kind))
      paths.push_back(it->path().string());
  }
  return paths;
}

void ClearLeftStaging(const std::string& parent, const std::string& name, TStagingKind kind) {
  const auto parentLock = ifw::TFolderLock::Take(parent, ifw::TLockWait::Wait);
  const std::string destination = parent + "/" + name;
  for (const std::string& staging : StagingNamedEntries(parent, name, kind)) {
    // Only a folder can be locked (a link is not followed), and a running install holds its own:
    // what can be locked here was left by an install that has ended.
    const auto lock = ifw::TFolderLock::Take(staging, ifw::TLockWait::DoNotWait);
    if (!lock) continue;
    if (kind == TStagingKind::Install) {
      ClearStagingFolder(staging, destination);
    } else {
      DeleteFolderTree(staging);
    }
  }
}

}  // namespace bootpack
