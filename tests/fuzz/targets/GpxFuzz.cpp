// GPX and VCC track files; the first byte picks the format. A GPX point without a readable
// position or time is EConvertError.
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTTrackParser.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
  const bool vcc = fuzz::TakeByte(bytes) % 2 == 1;
  fuzz::WriteDataFile(ImportFolder::Tracks, vcc ? "fuzz.vcc" : "fuzz.gpx", bytes);
  TTrackParser parser(nullptr, fuzz::Tools());
  TListTrack tracks;
  if (vcc) {
    parser.ParseVcc(fuzz::Tools().FileTools->GetRootPath(ImportFolder::Tracks), "fuzz.vcc", tracks);
    return;
  }
  try {
    parser.ParseGpx(ImportFolder::Tracks, "fuzz.gpx", tracks);
  } catch (const EConvertError&) {
  }
}

const bool kRegistered = fuzz::Register("gpx", &Run);

}  // namespace
