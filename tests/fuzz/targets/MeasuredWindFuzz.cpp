// The stored measured-wind files (44-byte records) merged into a list.
#include "measurements/CTDataReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const std::string file = fuzz::WriteDataFile("Fuzz", "wind.dat", bytes);
  TDataReader reader(fuzz::Tools());
  TListMeasuredWind list(1);
  TListCardinal sums(1);
  reader.LoadListMeasured(file, list, sums);
  // What the merge keeps, a chart can place in time and draw.
  for (const TMeasuredWind& record : list) {
    if (!fuzz::IsSoundWind(record)) __builtin_trap();
  }
}

const bool kRegistered = fuzz::Register("measuredwind", &Run);

}  // namespace
