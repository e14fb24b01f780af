// ORC and HIR polar tables hold on any input what the reader promises: a file is refused with a
// reason, or the table it gives has as many wind speeds, angles and rows as its layout counts,
// at least one boat speed its file shows, and only values a boat can have (the bounds its writer
// keeps too). The first byte picks the layout.
#include "data/CTListPolars.h"
#include "routing/CTPolarsReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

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
  const std::optional<std::string> refusal = reader.LoadPolars(file, polars);
  if (refusal) {
    if (refusal->empty() || TPolarsReader::HasBoatSpeeds(polars)) __builtin_trap();
    return;
  }
  if (!HasItsShape(polars) || !TPolarsReader::HasBoatSpeeds(polars) ||
      !TPolarsReader::HasOnlyBoatValues(polars))
    __builtin_trap();
}

const bool kRegistered = fuzz::Register("polarbounds", &Run);

}  // namespace
