// NMEA 0183 logs as the hot-file job follows them: read, then read on from where it stopped.
#include "measurements/CTNMEAReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const std::string file = fuzz::WriteDataFile("Fuzz", "log.nmea", bytes);
  TNMEAReader reader(nullptr, fuzz::Tools());
  TListMeasuredWind list;
  int64_t line = 0;
  reader.ParseWindNMEA("12345678901", file, line, list);
  line /= 2;
  reader.ParseWindNMEA("12345678901", file, line, list);
  // What the reader keeps, a chart can place in time and draw.
  for (const TMeasuredWind& record : list) {
    if (!fuzz::IsSoundWind(record)) __builtin_trap();
  }
}

const bool kRegistered = fuzz::Register("nmea", &Run);

}  // namespace
