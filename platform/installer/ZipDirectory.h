#pragma once
// A zip archive's central directory read as it stands, for what libarchive does not pass on: the
// Unix file type an entry was written with (it reads a pipe as a regular file).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ifw {

/// One entry of a zip archive's central directory.
struct TZipRecord {
  std::string Name;
  /// The Unix mode (file type and permissions) of an entry an archiver on a Unix system wrote;
  /// none for an entry written on another system.
  std::optional<uint32_t> UnixMode;
};

/// The records of the central directory of the zip archive at path, in their order (zip64
/// archives and archives with bytes before them too); nullopt when the file cannot be read or
/// holds no central directory that reads whole.
std::optional<std::vector<TZipRecord>> ReadZipDirectory(const std::string& path);

}  // namespace ifw
