#include "platform/installer/Tools.h"

#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <locale.h>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/installer/ZipDirectory.h"

namespace ifw {

static std::vector<std::string>& MutableToolLog() {
  static std::vector<std::string> log;
  return log;
}

const std::vector<std::string>& ToolLog() { return MutableToolLog(); }

void EjectOpticalTray() { MutableToolLog().push_back("drutil tray eject -drive internal"); }

// An entry name that is a plain path below the folder it expands into: not empty, not absolute,
// and every component a name of its own, no empty, "." or ".." one (a final "/" marks a
// folder). "." names the folder that holds it: a file named "App/." would take the place of the
// folder App.
static bool IsPlainRelativeName(std::string_view name) {
  if (name.ends_with('/')) name.remove_suffix(1);
  if (name.empty()) return false;
  for (size_t start = 0;;) {
    const size_t end = name.find('/', start);
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

static bool IsMetadataEntry(const std::string& name) {
  return name == "__MACOSX" || name.starts_with("__MACOSX/");
}

// A link that stays inside the top folder of the archive that holds it: its target is relative,
// climbs with ".." only at its start, so from the folder that holds the link and not from
// wherever another link leads, and never above that top folder; a link at the top may only
// point down.
static bool IsContainedLink(const std::string& name, const std::string& target) {
  if (target.empty() || target.front() == '/') return false;
  int folders = 0;
  for (const auto& part : std::filesystem::path(name).parent_path())
    if (!part.empty() && part != ".") ++folders;
  int climbs = 0;
  bool descended = false;
  for (const auto& part : std::filesystem::path(target)) {
    if (part == ".." && descended) return false;
    if (part == "..") ++climbs;
    else if (!part.empty() && part != ".") descended = true;
  }
  return climbs == 0 || climbs < folders;
}

using TArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

static std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  return name ? name : "";
}

static std::string EntryText(const char* text) { return text ? text : ""; }

// Only regular files, folders and links are expanded whose names are plain paths below the
// folder they expand into and whose links stay inside their top folder.
static bool IsInstallableEntry(archive_entry* entry) {
  const std::string name = EntryName(entry);
  if (!IsPlainRelativeName(name)) return false;
  switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
      return true;
    case AE_IFREG:
      return !archive_entry_hardlink(entry) ||
             IsPlainRelativeName(EntryText(archive_entry_hardlink(entry)));
    case AE_IFLNK:
      return IsContainedLink(name, EntryText(archive_entry_symlink(entry)));
    default:  // devices, pipes and sockets
      return false;
  }
}

// The size the archive declares for the entry's data; 0 when it declares none.
static int64_t DeclaredSize(archive_entry* entry) {
  if (!archive_entry_size_is_set(entry)) return 0;
  return std::max<int64_t>(archive_entry_size(entry), 0);
}

// A reader of the archive through its central directory, or none when it cannot be opened. The
// central directory is read so that a zip that lost its end is not whole, and so that every
// entry is held to the size declared there, which the space check counted.
static TArchivePtr OpenZipReader(const TFolderItem& archiveItem) {
  TArchivePtr in(archive_read_new(), archive_read_free);
  archive_read_support_format_zip_seekable(in.get());
  if (archive_read_open_filename(in.get(), archiveItem.NativePath().c_str(), 1 << 16) != ARCHIVE_OK)
    return TArchivePtr(nullptr, archive_read_free);
  return in;
}

namespace {

// While it lives, the calling thread reads character data as UTF-8. libarchive converts a name
// the archive marks as UTF-8 into the thread's character set, and under the program's "C"
// locale it cannot convert any other than ASCII one: it drops the name and warns, which would
// read as a damaged archive. Into UTF-8 the name comes through as its bytes (a decomposed one
// composed).
class TUtf8Names {
 public:
  TUtf8Names() : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
    if (utf8_) previous_ = ::uselocale(utf8_);
  }
  ~TUtf8Names() {
    if (!utf8_) return;
    ::uselocale(previous_);
    ::freelocale(utf8_);
  }
  TUtf8Names(const TUtf8Names&) = delete;
  TUtf8Names& operator=(const TUtf8Names&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = LC_GLOBAL_LOCALE;
};

}  // namespace

// Whether the central directory reads whole, and the first entry whose Unix type it gives as
// something other than a regular file, folder or link (libarchive reads a pipe as a regular
// file).
struct TSpecialRecords {
  bool Whole = false;
  std::optional<std::string> First;
};

static TSpecialRecords FindSpecialRecords(const TFolderItem& archiveItem) {
  const auto records = ReadZipDirectory(archiveItem.NativePath());
  if (!records) return {};
  for (const TZipRecord& record : *records) {
    if (IsMetadataEntry(record.Name)) continue;
    const uint32_t type = record.UnixMode.value_or(0) & S_IFMT;
    if (type != 0 && type != S_IFREG && type != S_IFDIR && type != S_IFLNK)
      return {true, record.Name};
  }
  return {true, std::nullopt};
}

TZipSurvey SurveyZipArchive(const TFolderItem& archiveItem) {
  TZipSurvey survey;
  const TUtf8Names utf8;
  const TArchivePtr in = OpenZipReader(archiveItem);
  if (!in) return survey;
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK) {
    const bool metadata = IsMetadataEntry(EntryName(entry));
    if (!metadata && !survey.RefusedEntry && !IsInstallableEntry(entry))
      survey.RefusedEntry = EntryName(entry);
    const int64_t size = metadata ? 0 : DeclaredSize(entry);
    // Sizes that add up beyond any disk saturate rather than wrap round.
    survey.DeclaredBytes =
        size > INT64_MAX - survey.DeclaredBytes ? INT64_MAX : survey.DeclaredBytes + size;
    if (archive_read_data_skip(in.get()) != ARCHIVE_OK) return survey;
  }
  const TSpecialRecords special = FindSpecialRecords(archiveItem);
  survey.Whole = status == ARCHIVE_EOF && special.Whole;
  if (survey.Whole && !survey.RefusedEntry) survey.RefusedEntry = special.First;
  return survey;
}

std::optional<int64_t> FreeBytesAt(const TFolderItem& item) {
  for (std::optional<TFolderItem> level = item; level; level = level->Parent()) {
    struct statvfs disk {};
    if (::statvfs(level->NativePath().c_str(), &disk) == 0)
      return static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
  }
  return std::nullopt;
}

static TExpandResult Ended(TExpandOutcome outcome, std::string entry = {}) {
  return {outcome, std::move(entry), 0, 0};
}

// Copies the entry's data; only a plain success of libarchive counts as written, since it
// answers a write that failed (a full disk) with a warning.
static TExpandOutcome WriteEntryData(archive* in, archive* out, int64_t declared) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  int status = ARCHIVE_OK;
  while ((status = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK) {
    // An entry brings no more than it declares: an archive that understates its sizes would
    // otherwise fill the disk that the space check found room enough on.
    if (offset > declared || static_cast<int64_t>(size) > declared - offset)
      return TExpandOutcome::Damaged;
    if (archive_write_data_block(out, block, size, offset) != ARCHIVE_OK)
      return TExpandOutcome::WriteFailed;
  }
  return status == ARCHIVE_EOF ? TExpandOutcome::Expanded : TExpandOutcome::Damaged;
}

// Writes one entry below the working folder, with its permissions less those masked.
static TExpandOutcome WriteEntry(archive* in, archive* out, archive_entry* entry, mode_t masked) {
  if (!IsInstallableEntry(entry)) return TExpandOutcome::Refused;
  const int64_t declared = DeclaredSize(entry);
  archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777 & ~masked);
  // libarchive also refuses to write through a link that an earlier entry made.
  if (archive_write_header(out, entry) != ARCHIVE_OK) return TExpandOutcome::WriteFailed;
  const TExpandOutcome data = WriteEntryData(in, out, declared);
  if (data != TExpandOutcome::Expanded) return data;
  if (archive_write_finish_entry(out) != ARCHIVE_OK) return TExpandOutcome::WriteFailed;
  return TExpandOutcome::Expanded;
}

namespace {

// While it lives, the process's umask has write access for group and others added. libarchive
// masks what it creates (the folders it makes on the way too) with the umask it reads at every
// entry, so the expansion runs under the stricter one; a file another thread makes meanwhile
// only comes out stricter.
class TStricterUmask {
 public:
  TStricterUmask() : previous_(::umask(0777)) { ::umask(Masked()); }
  ~TStricterUmask() { ::umask(previous_); }
  TStricterUmask(const TStricterUmask&) = delete;
  TStricterUmask& operator=(const TStricterUmask&) = delete;
  mode_t Masked() const { return previous_ | S_IWGRP | S_IWOTH; }

 private:
  mode_t previous_;
};

// While it lives, the process works in another folder; Entered() is false when it could not go
// there. libarchive looks for links at every component of the names it writes, from the working
// folder on: given the names below the destination, it checks each entry's own components, and
// not the whole of the destination's path again for every entry, which cost more than writing an
// empty file. Only the user-interface thread expands, and the program names files by their full
// paths, so the move is seen by nothing else.
class TWorkingFolder {
 public:
  explicit TWorkingFolder(const std::string& folder)
      : previous_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)),
        entered_(previous_ >= 0 && ::chdir(folder.c_str()) == 0) {}
  ~TWorkingFolder() {
    if (entered_) {
      // The folder left is held open: going back needs no path that could have gone meanwhile.
      [[maybe_unused]] const int back = ::fchdir(previous_);
    }
    if (previous_ >= 0) ::close(previous_);
  }
  TWorkingFolder(const TWorkingFolder&) = delete;
  TWorkingFolder& operator=(const TWorkingFolder&) = delete;
  bool Entered() const { return entered_; }

 private:
  int previous_;
  bool entered_;
};

}  // namespace

// Writes the archive's entries below the folder root (a real path).
static TExpandResult WriteEntries(const TFolderItem& archiveItem, const std::string& root) {
  const TUtf8Names utf8;
  const TArchivePtr in = OpenZipReader(archiveItem);
  if (!in) return Ended(TExpandOutcome::Damaged);
  const TStricterUmask umask;
  const TWorkingFolder working(root);
  if (!working.Entered()) return Ended(TExpandOutcome::WriteFailed);
  // Made after the working folder, so that closing it, which gives the folders their times and
  // permissions by their relative names, still runs inside.
  TArchivePtr out(archive_write_disk_new(), archive_write_free);
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK) {
    const std::string name = EntryName(entry);
    if (IsMetadataEntry(name)) continue;
    const TExpandOutcome outcome = WriteEntry(in.get(), out.get(), entry, umask.Masked());
    // A full disk stays full, and an archive that broke its word once is not trusted further.
    if (outcome != TExpandOutcome::Expanded) return Ended(outcome, name);
  }
  if (status != ARCHIVE_EOF) return Ended(TExpandOutcome::Damaged);
  if (archive_write_close(out.get()) != ARCHIVE_OK) return Ended(TExpandOutcome::WriteFailed);
  return Ended(TExpandOutcome::Expanded);
}

TExpandResult ExpandZipArchive(const TFolderItem& archiveItem, const TFolderItem& folder) {
  const TZipSurvey survey = SurveyZipArchive(archiveItem);
  if (!survey.Whole) return Ended(TExpandOutcome::Damaged);
  if (survey.RefusedEntry) return Ended(TExpandOutcome::Refused, *survey.RefusedEntry);
  const std::optional<int64_t> free = FreeBytesAt(folder);
  if (free && survey.DeclaredBytes > *free)
    return {TExpandOutcome::NoSpace, {}, survey.DeclaredBytes, *free};
  std::error_code error;
  std::filesystem::create_directories(folder.NativePath(), error);
  char resolved[PATH_MAX];
  // The destination is taken by its real path, so that libarchive's refusal to write through a
  // link concerns only the links the archive itself brings.
  if (!::realpath(folder.NativePath().c_str(), resolved)) return Ended(TExpandOutcome::WriteFailed);
  return WriteEntries(archiveItem, resolved);
}

bool OpenOwnerPermissions(const TFolderItem& item) {
  struct stat status {};
  if (::lstat(item.NativePath().c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return false;
  const mode_t mode = (status.st_mode & 0777) | S_IRWXU;
  return ::fchmodat(AT_FDCWD, item.NativePath().c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

bool MakeAlias(const TFolderItem& target, const TFolderItem& folder, const std::string& name) {
  const std::optional<TFolderItem> alias = folder.Child(name);
  if (!alias || (alias->Exists() && !alias->IsAlias())) return false;
  return alias->PlaceSymbolicLink(target.NativePath());
}

}  // namespace ifw
