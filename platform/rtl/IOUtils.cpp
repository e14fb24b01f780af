#include "platform/rtl/IOUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

// Temporary files are hidden and carry this mark, so that listings can leave them out.
static constexpr const char* kTemporaryMark = ".~tmp";

static std::atomic<TBeforeRenameHook> beforeRenameHook{nullptr};
static std::atomic<uint64_t> temporaryCounter{0};
// The temporary file's name: "." + name + kTemporaryMark + process id + "-" + counter.
static_assert(kMaxPathNameBytes + 1 + std::char_traits<char>::length(kTemporaryMark) +
                      std::numeric_limits<pid_t>::digits10 + 1 + 1 +
                      std::numeric_limits<decltype(temporaryCounter.load())>::digits10 + 1 <=
                  NAME_MAX,
              "a temporary file of a valid name must fit a folder entry");

void SetBeforeRenameHook(TBeforeRenameHook hook) { beforeRenameHook.store(hook); }

bool IsValidPathName(const std::string& name) {
  if (name.empty() || name.size() > kMaxPathNameBytes || name == "." ||
      name.find("..") != std::string::npos)
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || b < 0x20 || b == 0x7F;
  });
}

std::string CombinePath(const std::string& folder, const std::string& name) {
  if (!IsValidPathName(name)) {
    throw EArgumentException("\"" + name + "\" is not a valid file or folder name");
  }
  return IncludeTrailingPathDelimiter(folder) + name;
}

static bool HasType(const std::string& path, fs::file_type type) {
  std::error_code error;
  return fs::status(path, error).type() == type;
}

bool FileExists(const std::string& path) { return HasType(path, fs::file_type::regular); }

bool DirectoryExists(const std::string& path) { return HasType(path, fs::file_type::directory); }

bool DeleteFile(const std::string& path) { return FileExists(path) && ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  return ::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool CopyFile(const std::string& source, const std::string& target) {
  try {
    SaveBytes(target, LoadBytes(source));
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  return DirectoryExists(path);
}

int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Greedy matching with one backtrack point: the last "*" seen.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p, ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

static std::vector<std::string> ListEntries(const std::string& folder, const std::string& pattern,
                                            fs::file_type type) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.find(kTemporaryMark) != std::string::npos) continue;
    if (!MatchesPattern(name, pattern)) continue;
    std::error_code statusError;
    if (it->status(statusError).type() != type) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = IncludeTrailingPathDelimiter(folder) + name;
  return names;
}

std::vector<std::string> GetFiles(const std::string& folder, const std::string& pattern) {
  return ListEntries(folder, pattern, fs::file_type::regular);
}

std::vector<std::string> GetDirectories(const std::string& folder, const std::string& pattern) {
  return ListEntries(folder, pattern, fs::file_type::directory);
}

// $HOME, else the home folder of the user's account; never "" (which would make "/Documents").
static std::string HomePath() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) {
    return found->pw_dir;
  }
  return ".";
}

std::string GetDocumentsPath() {
  const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
  if (documents && *documents) return documents;
  return HomePath() + "/Documents";
}

static std::string SystemError() { return std::strerror(errno); }

static EFOpenError CannotOpen(const std::string& path) {
  return EFOpenError("Cannot open file \"" + path + "\". " + SystemError());
}

// Reads what remains of handle; throws EReadError naming path.
static std::string ReadRest(int handle, const std::string& path) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(handle, buffer, sizeof buffer);
    if (n == 0) return bytes;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError("Cannot read file \"" + path + "\". " + SystemError());
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

std::string LoadBytes(const std::string& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) throw CannotOpen(path);
  try {
    std::string bytes = ReadRest(handle, path);
    ::close(handle);
    return bytes;
  } catch (...) {
    ::close(handle);
    throw;
  }
}

void SaveBytes(const std::string& path, const std::string& bytes) {
  TAtomicFile file(path);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

// ---- Temporary files of unfinished writes --------------------------------------------------

// Whether name has the form TAtomicFile gives its temporary files: "." + target name + mark +
// process id + "-" + counter.
static bool IsTemporaryFileName(const std::string& name) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (name.empty() || name.front() != '.' || mark == std::string::npos || mark < 2) return false;
  const std::string tail = name.substr(mark + std::strlen(kTemporaryMark));
  const size_t dash = tail.find('-');
  const auto digits = [](const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

// The writer of a temporary file holds a lock on it from its creation until its rename or
// removal. The lock belongs to the open file (an open file description lock), not to a process:
// whoever else tries it, in the writer's own process or in another one, whatever process id or
// pid namespace it has, finds it held for as long as the writer has the file open, and free once
// the writer has ended, however it ended. A process id in the name says none of this: in another
// pid namespace the same number is another process, or none.
static bool TakeLock(int handle, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(handle, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

static bool IsSameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at path when its writer has ended: the lock can be taken. The lock
// is held until the file is gone, so that a writer that has just made a file of that name waits
// for it and then finds its name gone (TAtomicFile makes a new one). A file that cannot be opened
// or locked (another user's, a file system without locks) stays: its writer may run.
static bool RemoveIfAbandoned(const std::string& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return false;
  struct stat opened {};
  struct stat named {};
  const bool abandoned = ::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
                         TakeLock(handle, F_RDLCK, false) && ::lstat(path.c_str(), &named) == 0 &&
                         IsSameFile(opened, named);
  const bool removed = abandoned && ::unlink(path.c_str()) == 0;
  ::close(handle);
  return removed;
}

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
    if (!IsTemporaryFileName(it->path().filename().string())) continue;
    if (RemoveIfAbandoned(it->path().string())) removed.push_back(it->path().string());
  }
  return removed;
}

// ---- TAtomicFile ---------------------------------------------------------------------------

TAtomicFile::TAtomicFile(const std::string& target, bool keepContents, unsigned permissions)
    : target_(target) {
  const std::string name = ExtractFileName(target);
  if (name.empty()) throw EFOpenError("Cannot create file \"" + target + "\". No file name");
  CreateTemporary(
      ExtractFilePath(target) + "." + name + kTemporaryMark + std::to_string(::getpid()) + "-",
      permissions);
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) return;
  // Keep the target's permissions: an owner-only file (a token file) stays owner-only.
  ::fchmod(handle_, existing.st_mode & 07777);
  if (!keepContents) return;
  try {
    const std::string old = LoadBytes(target);
    Write(old.data(), old.size());
    ::lseek(handle_, 0, SEEK_SET);
  } catch (...) {
    Discard();
    throw;
  }
}

void TAtomicFile::CreateTemporary(const std::string& stem, unsigned permissions) {
  for (int attempt = 1;; ++attempt) {
    temporary_ = stem + std::to_string(temporaryCounter++);
    handle_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    // The name is taken by a writer of the same process id in another pid namespace, or was
    // left by one: the next counter gives another name.
    if (handle_ < 0 && errno == EEXIST && attempt < kCreateAttempts) continue;
    if (handle_ < 0) {
      const std::string reason = SystemError();
      temporary_.clear();
      throw EFOpenError("Cannot create file \"" + target_ + "\". " + reason);
    }
    if (HoldsTemporary()) return;
    ::close(handle_);
    handle_ = -1;
    if (attempt == kCreateAttempts) {
      temporary_.clear();
      throw EFOpenError("Cannot create file \"" + target_ + "\". Its temporary file was removed");
    }
  }
}

bool TAtomicFile::HoldsTemporary() const {
  // Without locks (a file system that has none) the write still goes on; the clean-up, which
  // cannot take the lock either, then leaves the file.
  if (!TakeLock(handle_, F_WRLCK, true)) return true;
  // A clean-up may have taken the file for an abandoned one between its creation and the lock.
  struct stat opened {};
  struct stat named {};
  return ::fstat(handle_, &opened) == 0 && ::lstat(temporary_.c_str(), &named) == 0 &&
         IsSameFile(opened, named);
}

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Discard() {
  // Removed before it is closed: until then its lock keeps any clean-up off it.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
  temporary_.clear();
}

void TAtomicFile::Write(const void* data, size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t n = ::write(handle_, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EWriteError("Cannot write file \"" + target_ + "\". " + SystemError());
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

void TAtomicFile::Commit() {
  if (handle_ < 0) throw EWriteError("File \"" + target_ + "\" was already written");
  try {
    if (::fsync(handle_) != 0) {
      throw EWriteError("Cannot write file \"" + target_ + "\". " + SystemError());
    }
    if (const TBeforeRenameHook hook = beforeRenameHook.load()) hook(target_);
    // Renamed while still open and locked: a clean-up must not take it for abandoned between
    // the close and the rename.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      throw EWriteError("Cannot replace file \"" + target_ + "\". " + SystemError());
    }
    temporary_.clear();
    ::close(handle_);
    handle_ = -1;
  } catch (...) {
    Discard();
    throw;
  }
}
