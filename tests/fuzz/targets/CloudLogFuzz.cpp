// The cloud log ("Log/<region>Cloud.log"): read, appended to and read again.
#include "cloud/CTLogReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  fuzz::WriteDataFile("Log", "FuzzCloud.log", bytes);
  TLogReader reader(fuzz::Tools());
  TStringList list;
  reader.ReadLogCloud("Fuzz", list);
  reader.WriteLogCloud("Fuzz", "appended");
  reader.ReadLogCloud("Fuzz", list);
}

const bool kRegistered = fuzz::Register("cloudlog", &Run);

}  // namespace
