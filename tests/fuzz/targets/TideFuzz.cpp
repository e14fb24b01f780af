// Tide tables (".tid"): a year text that is no year is refused with EFileDamaged.
#include "sources/CTTideReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  try {
    TTideReader::LoadTideFromStream(stream, "fuzz.tid");
  } catch (const EFileDamaged&) {
  }
}

const bool kRegistered = fuzz::Register("tide", &Run);

}  // namespace
