// Polar tables (ORC and HIR text layouts).
#include "data/CTListPolars.h"
#include "routing/CTPolarsReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const bool hir = fuzz::TakeByte(bytes) % 2 == 1;
  const std::string file = fuzz::WriteDataFile("Polars", hir ? "Fuzz.HIR" : "Fuzz.ORC", bytes);
  TPolarsReader reader(&fuzz::Tools());
  TPolars polars;
  polars.AFormat = hir ? 1 : 0;
  reader.LoadPolars(file, polars);
}

const bool kRegistered = fuzz::Register("polar", &Run);

}  // namespace
