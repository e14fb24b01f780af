/*
 * Checks a damaged file before a caller loops or allocates by what it says. The checked reads
 * compare the bytes a field needs with those between the stream's position and its end, and throw
 * EFileDamaged instead of letting the plain readers return 0.
 */
#include "sources/CTMapReaderTools.h"

#include <cassert>

static constexpr int64_t kCountBytes = 4;

std::string TMapReaderTools::ReadLine(const TStringList& list, int index) {
  if (index < 0 || index >= list.Count()) return "";
  return list[index];
}

static std::string BytesLeftText(TStream& stream) {
  return std::to_string(stream.Size() - stream.Position()) + " bytes left";
}

void TMapReaderTools::RequireBytes(TStream& stream, int64_t count, const std::string& fileName) {
  if (stream.Position() + count <= stream.Size()) return;
  throw EFileDamaged(fileName + " is damaged: " + std::to_string(count) + " bytes needed at byte " +
                     std::to_string(stream.Position()) + ", " + BytesLeftText(stream));
}

int32_t TMapReaderTools::ReadCount(TStream& stream, int64_t minEntryBytes,
                                   const std::string& fileName) {
  assert(minEntryBytes > 0 && "every entry takes at least one byte");
  RequireBytes(stream, kCountBytes, fileName);
  // Taken before the read moves on, so that the message names the count's own first byte.
  const int64_t position = stream.Position();
  const int32_t count = ReadInt32(stream);
  const int64_t bytesLeft = stream.Size() - stream.Position();
  // With 40 bytes left and entries of 16, 40 / 16 gives 2: a count of 3 is damage, while 0 passes
  // even at the end.
  if (count >= 0 && count <= bytesLeft / minEntryBytes) return count;
  throw EFileDamaged(fileName + " is damaged: the count " + std::to_string(count) + " at byte " +
                     std::to_string(position) + " does not fit the " + BytesLeftText(stream));
}

std::string TMapReaderTools::ReadStringWhole(TStream& stream, const std::string& fileName) {
  RequireBytes(stream, 1, fileName);
  const int64_t position = stream.Position();
  const uint8_t length = ReadByte(stream);
  RequireBytes(stream, length, fileName);
  // Back to the length byte, which ReadString reads again itself.
  stream.SetPosition(position);
  return ReadString(stream);
}
