#include "sources/CTMapReaderTools.h"

#include <cassert>

std::string TMapReaderTools::ReadLine(const TStringList& list, int index) {
  if (index < 0 || index >= list.Count()) return "";
  return list[index];
}

int32_t TMapReaderTools::ReadCount(TStream& stream, int64_t minEntryBytes,
                                   const std::string& fileName) {
  assert(minEntryBytes > 0 && "every entry takes at least one byte");
  const int64_t position = stream.Position();
  const int32_t count = ReadInt32(stream);
  const int64_t bytesLeft = stream.Size() - stream.Position();
  if (count >= 0 && count <= bytesLeft / minEntryBytes) return count;
  throw EFileDamaged(fileName + " is damaged: the count " + std::to_string(count) +
                     " at byte " + std::to_string(position) + " does not fit the " +
                     std::to_string(bytesLeft) + " bytes left");
}
