// Open-water areas (".mop" in "Openwaters"): the area itself, the region list built from the
// folder, and the chart load of the area.
#include "core/CTTypes.h"
#include "sources/CTMapReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  fuzz::WriteDataFile("Openwaters", "Fuzz.mop", bytes);
  TMapReader reader(fuzz::Tools());
  TOpenWaters area;
  area.FileName = "Fuzz.mop";
  reader.LoadOpenWaters(area);
  TInterfaceMap map(0);
  reader.LoadOpenWatersRegions(map);
}

const bool kRegistered = fuzz::Register("openwaters", &Run);

}  // namespace
