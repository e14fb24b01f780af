/*
 * Works on file-system items named by a normalised absolute path. Existence, kind, length and
 * metadata are those of the item itself, with links not followed; Item is where a link is
 * resolved. The sorted folder listing is cached until Count drops it. Copying, moving, deleting
 * and creating folders clear errno, do their work and pass the outcome to Record, which keeps the
 * last error, so the helpers below must leave the errno of the real failure behind.
 */
#include "platform/installer/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include "platform/rtl/IOUtils.h"

namespace ifw {

constexpr const char* kTypeKey = "user.bootpack.type";
constexpr const char* kCreatorKey = "user.bootpack.creator";
constexpr const char* kInvisibleKey = "user.bootpack.invisible";
constexpr size_t kCopyChunkBytes = size_t{1} << 20;

// lstat describes a link rather than its target, so a link whose target is gone still counts as
// existing.
static std::optional<struct stat> LinkStatus(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// Metadata of items that take no user extended attribute (links, some file systems), keyed by
// device and inode so that it follows the item through renames.
using TInodeKey = std::pair<uint64_t, uint64_t>;
static std::map<TInodeKey, std::map<std::string, std::string>>& FallbackMetadata() {
  static std::map<TInodeKey, std::map<std::string, std::string>> store;
  return store;
}

static std::optional<TInodeKey> InodeKeyOf(const std::string& path) {
  const auto status = LinkStatus(path);
  if (!status) return std::nullopt;
  return TInodeKey{status->st_dev, status->st_ino};
}

std::optional<TFolderItem> TFolderItem::FromPosixPath(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
    return std::nullopt;
  // Normalising works on the text alone, without asking the disk: "/a/./b/../c/" becomes "/a/c/"
  // and then, in the loop below, "/a/c". The root keeps its slash.
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return TFolderItem(normal);
}

std::string TFolderItem::Name() const {
  if (path_ == "/") return "";
  return path_.substr(path_.rfind('/') + 1);
}

std::optional<TFolderItem> TFolderItem::Parent() const {
  if (path_ == "/") return std::nullopt;
  const size_t slash = path_.rfind('/');
  // For "/usr" the last slash is at 0 and the cut would leave an empty path, so the root is named
  // outright.
  return TFolderItem(slash == 0 ? "/" : path_.substr(0, slash));
}

std::string TFolderItem::ChildPath(const std::string& name) const {
  return path_ == "/" ? "/" + name : path_ + "/" + name;
}

std::optional<TFolderItem> TFolderItem::Child(const std::string& name) const {
  if (!IsValidPathName(name)) return std::nullopt;
  return TFolderItem(ChildPath(name));
}

bool TFolderItem::Exists() const { return LinkStatus(path_).has_value(); }

bool TFolderItem::IsDirectory() const {
  const auto status = LinkStatus(path_);
  return status && S_ISDIR(status->st_mode);
}

bool TFolderItem::IsAlias() const {
  const auto status = LinkStatus(path_);
  return status && S_ISLNK(status->st_mode);
}

bool TFolderItem::IsWriteable() const { return Exists() && ::access(path_.c_str(), W_OK) == 0; }

bool TFolderItem::Visible() const { return Metadata(kInvisibleKey).value_or("") != "1"; }

// Visible is the state without an entry: the empty value removes the mark, and only "1" hides the
// item.
void TFolderItem::SetVisible(bool visible) { SetMetadata(kInvisibleKey, visible ? "" : "1"); }

int64_t TFolderItem::Length() const {
  const auto status = LinkStatus(path_);
  if (!status || S_ISDIR(status->st_mode)) return 0;
  return status->st_size;
}

const std::vector<std::string>& TFolderItem::Entries() const {
  if (entries_) return *entries_;
  auto names = std::make_shared<std::vector<std::string>>();
  if (DIR* dir = IsDirectory() ? ::opendir(path_.c_str()) : nullptr) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    ::closedir(dir);
  }
  // readdir promises no order; sorting gives the indexes of TrueItem and Item a steady meaning.
  std::sort(names->begin(), names->end());
  entries_ = std::move(names);
  return *entries_;
}

int32_t TFolderItem::Count() const {
  // Count reads the folder again, while TrueItem and Item use the cached names. A loop that calls
  // Count once keeps its indexes even when it deletes items on the way.
  entries_.reset();
  return static_cast<int32_t>(Entries().size());
}

std::optional<TFolderItem> TFolderItem::TrueItem(int32_t index) const {
  const auto& names = Entries();
  // Indexes start at 1: with three names, 1 to 3 are valid, and 0 and 4 give nullopt.
  if (index < 1 || static_cast<size_t>(index) > names.size()) return std::nullopt;
  // Names from the folder itself need no validation, and every one of them must be reachable.
  return TFolderItem(ChildPath(names[static_cast<size_t>(index) - 1]));
}

std::optional<TFolderItem> TFolderItem::Item(int32_t index) const {
  auto entry = TrueItem(index);
  if (!entry || !entry->IsAlias()) return entry;
  char resolved[PATH_MAX];
  // realpath needs an existing target, so a broken link gives nullopt here although TrueItem still
  // returns the link.
  if (!::realpath(entry->path_.c_str(), resolved)) return std::nullopt;
  return TFolderItem(resolved);
}

std::optional<std::string> TFolderItem::Metadata(const char* key) const {
  char value[64];
  const ssize_t size = ::lgetxattr(path_.c_str(), key, value, sizeof value);
  // An attribute may be present and empty, so 0 is a result. A negative size also covers an
  // attribute that is not set, and then the fallback store is asked.
  if (size >= 0) return std::string(value, static_cast<size_t>(size));
  const auto inode = InodeKeyOf(path_);
  if (!inode) return std::nullopt;
  const auto& store = FallbackMetadata();
  const auto item = store.find(*inode);
  if (item == store.end()) return std::nullopt;
  const auto found = item->second.find(key);
  if (found == item->second.end()) return std::nullopt;
  return found->second;
}

void TFolderItem::SetMetadata(const char* key, const std::string& value) {
  const auto inode = InodeKeyOf(path_);
  if (!inode) {
    lastError_ = ENOENT;
    return;
  }
  // An empty value means removal, and an attribute that was not there (ENODATA) counts as removed.
  const bool stored = value.empty()
                          ? ::lremovexattr(path_.c_str(), key) == 0 || errno == ENODATA
                          : ::lsetxattr(path_.c_str(), key, value.data(), value.size(), 0) == 0;
  auto& fallback = FallbackMetadata()[*inode];
  // Once the attribute holds the value, an older fallback entry must go, or it would show again
  // after the attribute is removed.
  if (stored || value.empty()) fallback.erase(key);
  else fallback[key] = value;
  lastError_ = 0;
}

std::string TFolderItem::MacType() const { return Metadata(kTypeKey).value_or(""); }
std::string TFolderItem::MacCreator() const { return Metadata(kCreatorKey).value_or(""); }
void TFolderItem::SetMacType(const std::string& code) { SetMetadata(kTypeKey, code); }
void TFolderItem::SetMacCreator(const std::string& code) { SetMetadata(kCreatorKey, code); }

// Relies on the caller having cleared errno before its work; a failure that left it at 0 is
// recorded as EIO, so it never looks like success.
void TFolderItem::Record(bool succeeded) { lastError_ = succeeded ? 0 : (errno ? errno : EIO); }

// A free name beside path for a temporary item: ".<name>.part-<pid>-<n>".
static std::string TemporarySibling(const std::string& path) {
  static unsigned counter = 0;
  const size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string name = path.substr(slash + 1);
  for (;;) {
    std::string candidate = folder + "." + name + ".part-" + std::to_string(::getpid()) + "-" +
                            std::to_string(++counter);
    if (!LinkStatus(candidate)) return candidate;
  }
}

static bool CopyBytes(int from, int to) {
  std::string buffer(kCopyChunkBytes, '\0');
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    // write may take fewer bytes than offered: if 600000 of 1048576 are taken, the next turn
    // offers the remaining 448576.
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = ::write(to, buffer.data() + written, static_cast<size_t>(got - written));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      written += put;
    }
  }
}

// Copies a regular file through the run-time library's atomic writer, with the source's
// permissions: destination is replaced only by a whole copy.
static bool CopyRegularFile(const std::string& source, const std::string& destination,
                            mode_t mode) {
  const int from = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (from < 0) return false;
  bool copied = false;
  int error = EIO;
  try {
    TAtomicFile file(destination, false, 0600);
    // fchmod sets the permissions exactly, since the umask does not apply to it, and does so
    // before Commit puts the file in place. The mask drops the file type and the set-id and sticky
    // bits: 0104755 becomes 0755.
    copied = CopyBytes(from, file.Handle()) && ::fchmod(file.Handle(), mode & 0777) == 0;
    if (!copied) error = errno;
    if (copied) file.Commit();
  } catch (const EInOutError&) {
    copied = false;
    error = errno ? errno : EIO;
  }
  ::close(from);
  // Restored because the close calls in between may have changed errno, which Record reads.
  if (!copied) errno = error;
  return copied;
}

// Makes destination a symbolic link to linkText through a link beside it renamed over it.
static bool PlaceLink(const std::string& linkText, const std::string& destination) {
  // symlink fails on a name already taken, while rename replaces it in one step. Staying in the
  // same folder keeps the rename within one file system.
  const std::string temporary = TemporarySibling(destination);
  if (::symlink(linkText.c_str(), temporary.c_str()) != 0) return false;
  if (::rename(temporary.c_str(), destination.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

static bool CopyLink(const std::string& source, const std::string& destination) {
  std::string target(PATH_MAX, '\0');
  const ssize_t size = ::readlink(source.c_str(), target.data(), target.size());
  if (size < 0) return false;
  // readlink adds no terminating zero; its result is the length of the target text.
  target.resize(static_cast<size_t>(size));
  return PlaceLink(target, destination);
}

bool TFolderItem::PlaceSymbolicLink(const std::string& linkText) const {
  return PlaceLink(linkText, path_);
}

void TFolderItem::CopyFileTo(const TFolderItem& destination) {
  errno = 0;
  const auto status = LinkStatus(path_);
  if (!status) return Record(false);
  // Only the folder itself is made, not its contents, and an existing destination is an error. The
  // umask applies here, unlike for a copied file.
  if (S_ISDIR(status->st_mode))
    return Record(::mkdir(destination.path_.c_str(), status->st_mode & 0777) == 0);
  if (S_ISLNK(status->st_mode)) return Record(CopyLink(path_, destination.path_));
  if (!S_ISREG(status->st_mode)) {
    errno = ENOTSUP;
    return Record(false);
  }
  Record(CopyRegularFile(path_, destination.path_, status->st_mode));
}

void TFolderItem::MoveFileTo(const TFolderItem& destination) {
  errno = 0;
  // rename replaces an existing file, but fails with EXDEV between file systems; nothing is copied
  // instead.
  Record(::rename(path_.c_str(), destination.path_.c_str()) == 0);
}

void TFolderItem::Delete() {
  errno = 0;
  const auto status = LinkStatus(path_);
  if (!status) return Record(false);
  // rmdir removes only an empty folder, and unlink removes a link without touching its target.
  const bool deleted =
      S_ISDIR(status->st_mode) ? ::rmdir(path_.c_str()) == 0 : ::unlink(path_.c_str()) == 0;
  // The key comes from the status read before the deletion. Inode numbers are reused, so an entry
  // left behind could attach itself to a new item.
  if (deleted) FallbackMetadata().erase(TInodeKey{status->st_dev, status->st_ino});
  Record(deleted);
}

void TFolderItem::CreateAsFolder() {
  errno = 0;
  Record(::mkdir(path_.c_str(), 0777) == 0);
}

std::optional<uint64_t> TFolderItem::VolumeId() const {
  // Climbs to the nearest existing ancestor, so a path still to be created has a volume too: if
  // only "/a" exists, "/a/b/c" gives the device of "/a".
  for (std::optional<TFolderItem> item = *this; item; item = item->Parent())
    if (const auto status = LinkStatus(item->path_)) return static_cast<uint64_t>(status->st_dev);
  return std::nullopt;
}

}  // namespace ifw
