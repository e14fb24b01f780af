// Laid-out current files: one line per measurement in the columns and formats the user set.
// The first two bytes choose the separator and the formats.
#include "data/CTInterfaceMeasured.h"
#include "measurements/CTImportCurrentReader.h"
#include "measurements/CTMeasuredValues.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const uint8_t layout = fuzz::TakeByte(bytes);
  const uint8_t formats = fuzz::TakeByte(bytes);
  TInterfaceMeasured measured;
  measured.MeasuredCurrentDataOrder = {layout % 4, (layout / 4) % 2, 0, 1, 2, 3, 4, 5, 6, 7};
  measured.MeasuredCurrentDataFormat = {
      formats % 3, formats / 3 % 3, 0, formats / 9 % 2, 1, 1, 0, 0, 2, 2};
  const std::string file = fuzz::WriteDataFile("Fuzz", "current.txt", bytes);
  TImportCurrentReader reader(fuzz::Tools());
  TListMeasured list;
  reader.LoadImportCurrentFile(nullptr, "12345678901", file, list, measured);
  // What the reader keeps, a chart can draw.
  for (const TMeasured& current : list) {
    if (!HasFiniteValues(current)) __builtin_trap();
  }
}

const bool kRegistered = fuzz::Register("importcurrent", &Run);

}  // namespace
