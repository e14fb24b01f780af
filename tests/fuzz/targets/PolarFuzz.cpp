// Polar tables (ORC and HIR text layouts) hold on any input what the reader promises: a file is
// refused with a reason and no boat speed left in its table, or the table it gives has as many
// wind speeds, angles and rows as its layout counts, at least one boat speed, only finite values
// a boat can have (the bounds its writer keeps too), and the file its writer writes of it reads
// back into a table that writes the same file again. The first byte picks the layout.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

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

bool HasItsShape(const TPolars& polars) {
  const auto cols = static_cast<size_t>(polars.ACols), rows = static_cast<size_t>(polars.ARows);
  if (polars.ACols < 0 || polars.ARows < 0 || polars.WindSpeed.size() < cols ||
      polars.WindAngle.size() < rows || polars.Velocity.size() < rows)
    return false;
  for (size_t row = 0; row < rows; ++row) {
    if (polars.Velocity[row].size() < cols) return false;
  }
  return true;
}

void Run(std::string_view bytes) {
  const bool hir = fuzz::TakeByte(bytes) % 2 == 1;
  const std::string file = fuzz::WriteDataFile("Polars", hir ? "Fuzz.HIR" : "Fuzz.ORC", bytes);
  TPolarsReader reader(&fuzz::Tools());
  TPolars polars;
  polars.AFormat = hir ? 1 : 0;
  if (const std::optional<std::string> refusal = reader.LoadPolars(file, polars)) {
    if (refusal->empty() || polars.HasBoatSpeeds()) __builtin_trap();
    return;
  }
  if (!HasFiniteValues(polars) || !HasItsShape(polars) || !polars.HasBoatSpeeds() ||
      !TPolarsReader::HasOnlyBoatValues(polars))
    __builtin_trap();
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
