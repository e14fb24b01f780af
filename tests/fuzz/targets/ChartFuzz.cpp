// Chart files (".map"): the decoder refuses damage with EFileDamaged.
#include "sources/CTMapReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  try {
    TMapReader::DecodeMap(stream, "fuzz.map", true);
  } catch (const EFileDamaged&) {
  }
}

const bool kRegistered = fuzz::Register("chart", &Run);

}  // namespace
