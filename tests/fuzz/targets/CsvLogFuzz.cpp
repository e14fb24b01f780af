// Keyword-header CSV logs: wind, current, tracks and boat data. The first byte picks the reader.
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTNMEAReaderConst.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  // The byte is taken off the front of the input, so the log holds only what follows it; a first
  // byte of 6 gives 6 % 4 = 2, the track reader.
  const uint8_t kind = fuzz::TakeByte(bytes) % 4;
  const std::string file = fuzz::WriteDataFile("Fuzz", "log.csv", bytes);
  TNMEAReader reader(nullptr, fuzz::Tools());
  switch (kind) {
    case 0: {
      TListMeasuredWind wind;
      int64_t line = 1;
      reader.ParseWindCsv("12345678901", file, line, wind);
      // What the reader keeps, a chart can place in time and draw.
      for (const TMeasuredWind& record : wind) {
        if (!fuzz::IsSoundWind(record)) __builtin_trap();
      }
      break;
    }
    case 1: {
      TListMeasured current;
      reader.ParseCurrentCsv("12345678901", file, current);
      for (const TMeasured& measured : current) {
        if (!HasFiniteValues(measured)) __builtin_trap();
      }
      break;
    }
    case 2: {
      // The boats are listed, and their tracks then read from the same reader, only after the
      // parse has returned true.
      if (!reader.ParseTrackCsv(fuzz::Tools().FileTools->GetRootPath("Fuzz"), "log.csv")) break;
      TListInteger boats;
      reader.ParseTrackListBoat(boats);
      for (const int32_t boat : boats) {
        TTrack track;
        reader.ParseTrackBoat(boat, track);
      }
      break;
    }
    default: {
      TListInteger fix(CsvKeywordRows, -1);
      // Every -1 is overwritten: entry k holds k, so entry 5 holds 5.
      for (size_t k = 0; k < fix.size(); ++k) fix[k] = static_cast<int32_t>(k);
      if (!reader.ParseBoatDataCsv(fuzz::Tools().FileTools->GetRootPath("Fuzz"), "log.csv", fix,
                                   {12, 13}))
        break;
      TTrack track;
      reader.ParseTrackBoatData(track, true, false, false);
      break;
    }
  }
}

// Initialising this constant runs the registration before the replay's main looks targets up; the
// name must equal the input folder's, or the replay stops with an error.
const bool kRegistered = fuzz::Register("csvlog", &Run);

}  // namespace
