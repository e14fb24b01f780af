// Synthetic current files: decoded whole before the shown boat gets anything; damage is
// EFileDamaged.
#include "data/CTDataFactory.h"
#include "sources/CTMapReaderTools.h"
#include "sources/CTSynthCurrentReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const std::string file = fuzz::WriteDataFile("Synthetic", "fuzz.syn", bytes);
  static TDataFactory data(0);
  TSynthCurrentReader reader(&fuzz::Tools());
  try {
    reader.ReadSynthFile(file, data);
  } catch (const EFileDamaged&) {
  }
}

const bool kRegistered = fuzz::Register("synthcurrent", &Run);

}  // namespace
