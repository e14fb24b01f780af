// Current buoy files: the drogue's block files and the rivulet's line files. The first byte picks
// the reader.
#include "measurements/CTDrogueReader.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTRivuletReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const bool drogue = fuzz::TakeByte(bytes) % 2 == 0;
  const std::string file = fuzz::WriteDataFile("Fuzz", drogue ? "buoy.WCT" : "buoy.txt", bytes);
  TListMeasured list;
  if (drogue) {
    TDrogueReader reader(fuzz::Tools());
    reader.LoadCurrentFile(file, list);
  } else {
    TRivuletReader reader(fuzz::Tools());
    reader.LoadCurrentFile(file, list);
  }
  // What the readers keep, a chart can draw.
  for (const TMeasured& measured : list) {
    if (!HasFiniteValues(measured)) __builtin_trap();
  }
}

const bool kRegistered = fuzz::Register("buoy", &Run);

}  // namespace
