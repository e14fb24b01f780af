// Tidal-model current files (".mdl" in "Models"), through the reader's file entry.
#include "data/CTCube2D.h"
#include "sources/CTModelCurrentReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  fuzz::WriteDataFile("Models", "fuzz.mdl", bytes);
  TModelCurrentReader reader(fuzz::Tools());
  TCube2D cube;
  try {
    reader.ReadModelFile(nullptr, nullptr, "fuzz.mdl", cube);
  } catch (const EFileDamaged&) {
  }
  reader.PreviewModelFile(nullptr, nullptr, "fuzz.mdl");
}

const bool kRegistered = fuzz::Register("modelcurrent", &Run);

}  // namespace
