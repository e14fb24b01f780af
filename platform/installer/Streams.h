#pragma once
// Binary and text streams on file items.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/installer/FolderItem.h"

class TAtomicFile;

namespace ifw {

/// A binary stream on one file. A stream from Create writes through the run-time library's
/// atomic writer and puts the file in place only when it is closed, so readers never see half a
/// file.
class TBinaryStream {
 public:
  /// Opens the file for reading, or for reading and writing in place when writeable (then a
  /// link is not followed); nullptr when it cannot be opened.
  static std::unique_ptr<TBinaryStream> Open(const TFolderItem& item, bool writeable = false);
  /// Starts a new file for the item, to replace whatever file is there on Close, and gives
  /// it the Mac type macType when not empty; nullptr when the file cannot be created.
  static std::unique_ptr<TBinaryStream> Create(const TFolderItem& item,
                                               const std::string& macType = "");
  ~TBinaryStream();
  TBinaryStream(const TBinaryStream&) = delete;
  TBinaryStream& operator=(const TBinaryStream&) = delete;

  /// Bytes in the file.
  int64_t Length() const;
  /// Byte offset of the next read or write.
  int64_t Position() const { return position_; }
  void SetPosition(int64_t position) { position_ = position; }
  /// Reads up to count bytes from Position on (fewer at the end) and moves on; throws
  /// EReadError when the file cannot be read.
  std::string Read(int64_t count);
  /// Writes bytes at Position and moves on; throws EWriteError when they cannot be written.
  void Write(std::string_view bytes);
  /// Closes the stream; a created file goes into place now. False when that failed (the
  /// partial file is removed).
  bool Close();

 private:
  TBinaryStream(int fd, TFolderItem item, std::unique_ptr<TAtomicFile> writer, std::string macType);

  int fd_;
  TFolderItem item_;
  std::unique_ptr<TAtomicFile> writer_;  ///< the new file of a created stream
  std::string macType_;
  int64_t position_ = 0;
  bool failed_ = false;
};

/// The whole text of a file as UTF-8 (read as Windows-1252 when it is not valid UTF-8), with
/// CR and CRLF line ends turned into LF; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const TFolderItem& item);
/// Writes text (UTF-8) as the whole file through a temporary file renamed into place; false on
/// failure, which leaves any previous file untouched.
bool WriteTextFile(const TFolderItem& item, std::string_view text);

}  // namespace ifw
