// Stored tracks of "DataTracks": the parameter file and the point file, read as the track list,
// the copy into a loaded track and an import's search for the stored track it repeats read them,
// and the same point bytes as the older point file of a second track, which the start-up
// migration converts. The first byte splits the input: that many times 8 bytes of parameter
// text, the rest the point file.
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTTrackReader.h"
#include "measurements/CTTracksTools.h"
#include "platform/rtl/IOUtils.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// What the migration writes, the point file reader takes.
void Migrate(TTrackReader& reader, std::string_view parmText, std::string_view points) {
  fuzz::WriteDataFile(TrackFolder, "Fuzz20190306.txt", parmText);
  fuzz::WriteDataFile(TrackFolder, "Fuzz20190306.trf", points);
  TTrack migrated;
  migrated.FileNameData = fuzz::Tools().FileTools->GetFileName(TrackFolder, "Fuzz20190306.trd");
  DeleteFile(migrated.FileNameData);  // left by the input before
  reader.TrackMigration();
  try {
    reader.LoadTrackData(migrated);
  } catch (const EFileDamaged&) {
    __builtin_trap();
  }
}

void Run(std::string_view bytes) {
  const size_t parmEighths = fuzz::TakeByte(bytes);
  const size_t parmBytes = std::min(bytes.size(), parmEighths * 8);
  const std::string parm =
      fuzz::WriteDataFile(TrackFolder, "Fuzz20190305.txt", bytes.substr(0, parmBytes));
  const std::string data =
      fuzz::WriteDataFile(TrackFolder, "Fuzz20190305.trd", bytes.substr(parmBytes));
  TTrackReader reader(fuzz::Tools());
  TListTrack tracks;
  reader.LoadListTrack(tracks);
  TTrack track;
  track.FileNameParm = parm;
  track.FileNameData = data;
  track.ListPoints.resize(3);
  for (size_t i = 0; i < track.ListPoints.size(); ++i)
    track.ListPoints[i].Time = 0.25 * static_cast<double>(i);
  // A point file that cannot be read is no stored track to take: never an error.
  TTrack imported = track;
  imported.Date = tracks.empty() ? 0.0 : tracks.front().Date;
  imported.TimeBegSec = tracks.empty() ? 0 : tracks.front().TimeBegSec;
  imported.TimeEndSec = tracks.empty() ? 0 : tracks.front().TimeEndSec;
  TTracksTools::GetSameTrackExists(tracks, imported, reader);
  try {
    reader.CopyTrackParameterX(track);
  } catch (const EConvertError&) {
  }
  try {
    reader.CopyTrackData(track);
    reader.CopyTrackDataX(track);
  } catch (const EFileDamaged&) {
  }
  Migrate(reader, bytes.substr(0, parmBytes), bytes.substr(parmBytes));
}

const bool kRegistered = fuzz::Register("track", &Run);

}  // namespace
