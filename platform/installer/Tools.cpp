#include "platform/installer/Tools.h"

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ifw {

static std::vector<std::string>& MutableToolLog() {
  static std::vector<std::string> log;
  return log;
}

const std::vector<std::string>& ToolLog() { return MutableToolLog(); }

void EjectOpticalTray() { MutableToolLog().push_back("drutil tray eject -drive internal"); }

// An entry name that stays inside the destination: relative, no ".." component.
static bool IsContainedName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

static bool IsMetadataEntry(const std::string& name) {
  return name == "__MACOSX" || name.starts_with("__MACOSX/");
}

using TArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// Writes one entry below root: Expanded, Refused, or WriteFailed. libarchive answers a write
// that failed (a full disk) with a warning, so only a plain success counts as written.
static TExpandOutcome WriteEntry(archive* in, archive* out, archive_entry* entry,
                                 const std::string& root) {
  const char* rawName = archive_entry_pathname(entry);
  const std::string name = rawName ? rawName : "";
  if (!IsContainedName(name)) return TExpandOutcome::Refused;
  archive_entry_set_pathname(entry, (root + "/" + name).c_str());
  if (const char* link = archive_entry_hardlink(entry)) {
    if (!IsContainedName(link)) return TExpandOutcome::Refused;
    archive_entry_set_hardlink(entry, (root + "/" + link).c_str());
  }
  archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
  if (archive_write_header(out, entry) != ARCHIVE_OK) return TExpandOutcome::Refused;
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  int status = ARCHIVE_OK;
  while ((status = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK)
    if (archive_write_data_block(out, block, size, offset) != ARCHIVE_OK)
      return TExpandOutcome::WriteFailed;
  if (status != ARCHIVE_EOF) return TExpandOutcome::Damaged;
  if (archive_write_finish_entry(out) != ARCHIVE_OK) return TExpandOutcome::WriteFailed;
  return TExpandOutcome::Expanded;
}

TExpandResult ExpandZipArchive(const TFolderItem& archiveItem, const TFolderItem& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder.NativePath(), error);
  char resolved[PATH_MAX];
  // The destination is taken by its real path, so that the link check below concerns only
  // what the archive itself brings.
  if (!::realpath(folder.NativePath().c_str(), resolved)) return {TExpandOutcome::WriteFailed, {}};
  const std::string root = resolved;
  TArchivePtr in(archive_read_new(), archive_read_free);
  TArchivePtr out(archive_write_disk_new(), archive_write_free);
  archive_read_support_format_zip(in.get());
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  if (archive_read_open_filename(in.get(), archiveItem.NativePath().c_str(), 1 << 16) != ARCHIVE_OK)
    return {TExpandOutcome::Damaged, {}};
  TExpandResult result{TExpandOutcome::Expanded, {}};
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK ||
         status == ARCHIVE_WARN) {
    const char* rawName = archive_entry_pathname(entry);
    const std::string name = rawName ? rawName : "";
    if (IsMetadataEntry(name)) continue;
    const TExpandOutcome outcome = WriteEntry(in.get(), out.get(), entry, root);
    if (outcome != TExpandOutcome::Expanded && result.Expanded()) result = {outcome, name};
    // A full disk stays full: a write that failed ends the expansion.
    if (outcome == TExpandOutcome::WriteFailed) return result;
  }
  if (!result.Expanded()) return result;
  if (status != ARCHIVE_EOF) return {TExpandOutcome::Damaged, {}};
  if (archive_write_close(out.get()) != ARCHIVE_OK) return {TExpandOutcome::WriteFailed, {}};
  return result;
}

bool OpenOwnerPermissions(const TFolderItem& item) {
  struct stat status {};
  if (::lstat(item.NativePath().c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return false;
  const mode_t mode = (status.st_mode & 0777) | S_IRWXU;
  return ::fchmodat(AT_FDCWD, item.NativePath().c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

bool MakeAlias(const TFolderItem& target, const TFolderItem& folder, const std::string& name) {
  const std::optional<TFolderItem> alias = folder.Child(name);
  if (!alias || alias->IsDirectory()) return false;
  return alias->PlaceSymbolicLink(target.NativePath());
}

}  // namespace ifw
