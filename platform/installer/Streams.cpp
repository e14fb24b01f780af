/*
 * Reads and writes files through a descriptor and a position the stream keeps itself. An opened
 * stream owns its descriptor and works on the file directly; a created one borrows the descriptor
 * of an atomic writer, and its file appears under the item's name only when Close commits it. A
 * failed write is remembered, so that Close then drops the new file. The text helpers sit on top:
 * they turn the stream's exceptions into an empty result or false, and decode and normalise line
 * ends on reading.
 */
#include "platform/installer/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"

namespace ifw {

TBinaryStream::TBinaryStream(int fd, TFolderItem item, std::unique_ptr<TAtomicFile> writer,
                             std::string macType)
    : fd_(fd), item_(std::move(item)), writer_(std::move(writer)), macType_(std::move(macType)) {}

std::unique_ptr<TBinaryStream> TBinaryStream::Open(const TFolderItem& item, bool writeable) {
  const int flags = writeable ? O_RDWR | O_NOFOLLOW : O_RDONLY;
  const int fd = ::open(item.NativePath().c_str(), flags | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  // Opening a folder for reading succeeds on POSIX, so the type is checked on the descriptor,
  // which also rules out the path changing between check and use.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<TBinaryStream>(new TBinaryStream(fd, item, nullptr, ""));
}

std::unique_ptr<TBinaryStream> TBinaryStream::Create(const TFolderItem& item,
                                                     const std::string& macType) {
  if (item.IsDirectory()) return nullptr;
  std::unique_ptr<TAtomicFile> writer;
  try {
    writer = std::make_unique<TAtomicFile>(item.NativePath());
  } catch (const EInOutError&) {
    return nullptr;
  }
  // Still owned by the writer: the stream must not close this descriptor itself.
  const int fd = writer->Handle();
  return std::unique_ptr<TBinaryStream>(new TBinaryStream(fd, item, std::move(writer), macType));
}

// A created stream destroyed without Close still puts its file in place unless a write failed, but
// the outcome is lost. Call Close to learn it.
TBinaryStream::~TBinaryStream() { Close(); }

int64_t TBinaryStream::Length() const {
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) return 0;
  return status.st_size;
}

std::string TBinaryStream::Read(int64_t count) {
  if (fd_ < 0) throw EReadError(item_.NativePath() + ": stream is closed");
  // A negative count reads nothing. The buffer has the full count at first and is cut to what
  // arrived.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    // pread takes its offset from position_ and leaves the descriptor's own offset alone. It may
    // return fewer bytes than asked, hence the loop.
    const ssize_t n =
        ::pread(fd_, bytes.data() + got, bytes.size() - got, position_ + static_cast<int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError(item_.NativePath() + ": " + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  // Moved only after the loop, so a read that throws leaves the position where it was.
  position_ += static_cast<int64_t>(got);
  return bytes;
}

void TBinaryStream::Write(std::string_view bytes) {
  if (fd_ < 0) throw EWriteError(item_.NativePath() + ": stream is closed");
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + put, bytes.size() - put,
                               position_ + static_cast<int64_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Set before throwing, so that a later Close, even the destructor's, does not commit a
      // partly written file.
      failed_ = true;
      throw EWriteError(item_.NativePath() + ": " + std::strerror(errno));
    }
    put += static_cast<size_t>(n);
  }
  position_ += static_cast<int64_t>(put);
}

bool TBinaryStream::Close() {
  if (fd_ < 0) return !failed_;
  // Marks the stream closed before anything can fail, so the destructor's Close after an explicit
  // one does not touch the descriptor again.
  const int fd = std::exchange(fd_, -1);
  if (!writer_) return ::close(fd) == 0 && !failed_;
  // The writer owns the descriptor: it closes it and renames the file into place, or removes it.
  const std::unique_ptr<TAtomicFile> writer = std::move(writer_);
  if (failed_) return false;
  try {
    writer->Commit();
  } catch (const EInOutError&) {
    failed_ = true;
    return false;
  }
  // Done after the commit, when the item's path names the new file. Its result does not affect
  // Close's.
  if (!macType_.empty()) item_.SetMacType(macType_);
  return true;
}

std::optional<std::string> ReadTextFile(const TFolderItem& item) {
  auto stream = TBinaryStream::Open(item);
  if (!stream) return std::nullopt;
  std::string text;
  try {
    text = DecodeText(stream->Read(stream->Length()));
  } catch (const EReadError&) {
    return std::nullopt;
  }
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      normal += text[i];
      continue;
    }
    normal += '\n';
    // Skips the LF of a CRLF pair, so that it gives one line end: "a", CR, LF, "b", CR, "c"
    // becomes three lines, not four.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return normal;
}

bool WriteTextFile(const TFolderItem& item, std::string_view text) {
  auto stream = TBinaryStream::Create(item);
  if (!stream) return false;
  try {
    stream->Write(text);
  } catch (const EWriteError&) {
    stream->Close();
    return false;
  }
  // The rename happens in Close, so success is known only from its result.
  return stream->Close();
}

}  // namespace ifw
