#include "platform/installer/ZipDirectory.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ifw {

// Signatures and fixed sizes of the records that lead to the central directory, and the offsets
// of the fields read here (the zip format's own "APPNOTE" layout).
constexpr uint64_t kEndSignature = 0x06054b50;
constexpr uint64_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint64_t kEnd64Signature = 0x06064b50;
constexpr uint64_t kRecordSignature = 0x02014b50;
constexpr size_t kEndBytes = 22;
constexpr size_t kEnd64LocatorBytes = 20;
constexpr size_t kEnd64Bytes = 56;
constexpr size_t kRecordBytes = 46;
constexpr size_t kMaxCommentBytes = 0xFFFF;
// The archiver's system in the high byte of "version made by".
constexpr uint8_t kUnixHost = 3;

// Where the central directory lies and how many records it holds.
struct TDirectoryPlace {
  uint64_t Offset = 0;
  uint64_t Size = 0;
  uint64_t Count = 0;
};

// The width-byte little-endian number at at; the caller has checked that the bytes are there.
static uint64_t LittleEndian(std::string_view bytes, size_t at, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// size bytes of the file from offset; nullopt when they are not all there.
static std::optional<std::string> ReadAt(int fd, uint64_t offset, uint64_t size) {
  std::string bytes(size, '\0');
  for (uint64_t done = 0; done < size;) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<uint64_t>(got);
  }
  return bytes;
}

// The zip64 end record that the locator just before the end record at endAt points to.
static std::optional<TDirectoryPlace> FindDirectory64(int fd, uint64_t endAt) {
  if (endAt < kEnd64LocatorBytes) return std::nullopt;
  const auto locator = ReadAt(fd, endAt - kEnd64LocatorBytes, kEnd64LocatorBytes);
  if (!locator || LittleEndian(*locator, 0, 4) != kEnd64LocatorSignature) return std::nullopt;
  const auto end = ReadAt(fd, LittleEndian(*locator, 8, 8), kEnd64Bytes);
  if (!end || LittleEndian(*end, 0, 4) != kEnd64Signature) return std::nullopt;
  return TDirectoryPlace{LittleEndian(*end, 48, 8), LittleEndian(*end, 40, 8),
                         LittleEndian(*end, 32, 8)};
}

// The end record is the last one with its signature among the file's last bytes.
static std::optional<TDirectoryPlace> FindDirectory(int fd, uint64_t fileBytes) {
  if (fileBytes < kEndBytes) return std::nullopt;
  const uint64_t tailBytes = std::min<uint64_t>(fileBytes, kEndBytes + kMaxCommentBytes);
  const auto tail = ReadAt(fd, fileBytes - tailBytes, tailBytes);
  if (!tail) return std::nullopt;
  size_t at = tail->size() - kEndBytes;
  while (LittleEndian(*tail, at, 4) != kEndSignature) {
    if (at == 0) return std::nullopt;
    --at;
  }
  const uint64_t endAt = fileBytes - tailBytes + at;
  TDirectoryPlace place{LittleEndian(*tail, at + 16, 4), LittleEndian(*tail, at + 12, 4),
                        LittleEndian(*tail, at + 10, 2)};
  if (place.Offset == 0xFFFFFFFF || place.Size == 0xFFFFFFFF || place.Count == 0xFFFF)
    return FindDirectory64(fd, endAt);
  // The directory ends where the end record starts, also when bytes (a self-extractor) were put
  // before the archive without its offsets being moved on.
  if (place.Size > endAt) return std::nullopt;
  place.Offset = endAt - place.Size;
  return place;
}

static std::optional<std::vector<TZipRecord>> ParseRecords(std::string_view bytes, uint64_t count) {
  std::vector<TZipRecord> records;
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    if (bytes.size() - at < kRecordBytes || LittleEndian(bytes, at, 4) != kRecordSignature)
      return std::nullopt;
    const size_t nameBytes = LittleEndian(bytes, at + 28, 2);
    const size_t tailBytes = LittleEndian(bytes, at + 30, 2) + LittleEndian(bytes, at + 32, 2);
    if (bytes.size() - at - kRecordBytes < nameBytes + tailBytes) return std::nullopt;
    TZipRecord record{std::string(bytes.substr(at + kRecordBytes, nameBytes)), std::nullopt};
    if (static_cast<uint8_t>(bytes[at + 5]) == kUnixHost)
      record.UnixMode = static_cast<uint32_t>(LittleEndian(bytes, at + 38, 4) >> 16);
    records.push_back(std::move(record));
    at += kRecordBytes + nameBytes + tailBytes;
  }
  return records;
}

std::optional<std::vector<TZipRecord>> ReadZipDirectory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<TZipRecord>> records;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    const uint64_t fileBytes = static_cast<uint64_t>(status.st_size);
    const auto place = FindDirectory(fd, fileBytes);
    if (place && place->Offset <= fileBytes && place->Size <= fileBytes - place->Offset) {
      if (const auto directory = ReadAt(fd, place->Offset, place->Size))
        records = ParseRecords(*directory, place->Count);
    }
  }
  ::close(fd);
  return records;
}

}  // namespace ifw
