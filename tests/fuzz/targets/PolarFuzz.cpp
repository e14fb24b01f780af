// Polar tables (ORC and HIR text layouts). A table the reader takes holds only finite values, and
// the file its writer writes of it reads back into a table that writes the same file again.
#include <algorithm>
#include <cmath>

#include "data/CTListPolars.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPolarsReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

bool HasFiniteValues(const TPolars& polars) {
  const auto finite = [](const TListSingle& list) {
    return std::all_of(list.begin(), list.end(), [](float v) { return std::isfinite(v); });
  };
  return finite(polars.BeatAngle) && finite(polars.TackTime) && finite(polars.GybeAngle) &&
         finite(polars.GybeTime) &&
         std::all_of(polars.Velocity.begin(), polars.Velocity.end(), finite);
}

void Run(std::string_view bytes) {
  const bool hir = fuzz::TakeByte(bytes) % 2 == 1;
  const std::string file = fuzz::WriteDataFile("Polars", hir ? "Fuzz.HIR" : "Fuzz.ORC", bytes);
  TPolarsReader reader(&fuzz::Tools());
  TPolars polars;
  polars.AFormat = hir ? 1 : 0;
  if (reader.LoadPolars(file, polars)) return;
  if (!HasFiniteValues(polars)) __builtin_trap();
  reader.SavePolars(file, polars);
  const std::string written = LoadBytes(file);
  TPolars back;
  back.AFormat = polars.AFormat;
  if (reader.LoadPolars(file, back)) __builtin_trap();
  reader.SavePolars(file, back);
  if (LoadBytes(file) != written) __builtin_trap();
}

const bool kRegistered = fuzz::Register("polar", &Run);

}  // namespace
