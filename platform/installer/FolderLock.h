#pragma once
// An advisory lock on a folder, by which installers running at the same time tell each other
// which of their scratch folders are in use. It is the system's lock on an open folder (flock):
// the system drops it when its holder ends in any way, a kill or a crash among them, so a lock
// never outlives its process and nothing has to judge whether a process id still runs.
#include <optional>
#include <string>

namespace ifw {

/// Whether taking a lock held elsewhere waits for it.
enum class TLockWait { Wait, DoNotWait };

/// An exclusive lock on one folder, held for as long as the object lives.
class TFolderLock {
 public:
  /// The lock on the folder at path. nullopt when path names no folder (a link is not
  /// followed: a link, a file or nothing at path gives nullopt), when another holder has the lock
  /// and wait is DoNotWait, or when the folder cannot be locked. A launched program does not
  /// inherit the lock.
  static std::optional<TFolderLock> Take(const std::string& path, TLockWait wait);

  TFolderLock(TFolderLock&& other) noexcept;
  TFolderLock& operator=(TFolderLock&&) = delete;
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  ~TFolderLock();

 private:
  explicit TFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace ifw
