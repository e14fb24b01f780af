/*
 * Ties an exclusive flock to an open descriptor: Take opens and locks the folder, a move passes
 * the descriptor on, and the destructor closes it.
 */
#include "platform/installer/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace ifw {

std::optional<TFolderLock> TFolderLock::Take(const std::string& path, TLockWait wait) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const int operation = LOCK_EX | (wait == TLockWait::DoNotWait ? LOCK_NB : 0);
  int result = 0;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return TFolderLock(fd);
}

// The source keeps -1, so its destructor closes nothing and the lock stays with the new object.
TFolderLock::TFolderLock(TFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// Closing the folder's only descriptor releases the lock.
TFolderLock::~TFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ifw
