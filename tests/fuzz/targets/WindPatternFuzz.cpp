// Timed wind patterns (".wtp" in "Wind"): all or nothing, EConvertError for a bad line.
#include "data/CTListWindPatternTime.h"
#include "sources/CTPackageWind.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  TListWindPatternTime list;
  list.AName = "Fuzz";
  list.AOwnerKey = "12345678901";
  fuzz::WriteDataFile("Wind", list.GetFileName(), bytes);
  static TPackageWind package(&fuzz::Tools());
  try {
    package.LoadListWindPatternTime(list);
  } catch (const EConvertError&) {
  }
}

const bool kRegistered = fuzz::Register("windpattern", &Run);

}  // namespace
