#pragma once
// The stored boat tracks of "DataTracks": each one a parameter file (base name + ".txt", 22 text
// lines) and a point file (base name + ".trd", the samples as raw 96-byte records), and the
// migration of the older 48-byte point files (".trf").
//
// Parameter file lines: 0 `Select` ("-1"/"0"), 1 `Date` ("dd.mm.yyyy"), 2 and 3 `TimeBeg` and
// `TimeEnd` ("hh.nn.ss"), 4 `SailNo`, 5 `Polar`, 6 `Helm`, 7 `IndexColor`, 8 `BoatNo`, 9 to 18
// the ten names of the extra values, 19 to 21 `ListUnits`, `ListDigits`, `ListHeader` as ten
// 3-character integer fields each.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"
#include "sources/CTMapReaderTools.h"

class TToolFactory;

/// Folder of the track files below the data root.
inline constexpr const char* TrackFolder = "DataTracks";
/// Extensions of the parameter file, the point file and the older point file.
inline constexpr const char* TrackParmExt = "txt";
inline constexpr const char* TrackDataExt = "trd";
inline constexpr const char* TrackDataDEPExt = "trf";

/// points in time order; points of one time keep their order among themselves.
void SortTrackPointsByTime(TListTrackPoint& points);

/// Writes, reads, copies and migrates track files. One reader serves one thread at a time (its
/// `Lines` is scratch of every operation).
class TTrackReader : public TMapReaderTools {
 public:
  /// Keeps the shared tool factory (not owned) and makes the line list.
  explicit TTrackReader(TToolFactory& toolFactory);
  ~TTrackReader();
  TTrackReader(const TTrackReader&) = delete;
  TTrackReader& operator=(const TTrackReader&) = delete;

  /// The lines of the parameter file last read or written.
  std::unique_ptr<TStringList> Lines;

  /// Replaces `FileNameParm` by the track's 22 lines; the names are padded or cut to ten.
  /// Throws EConvertError, writing nothing, when a packed value lies outside -99..999 (it would
  /// shift the fields behind it) or a text value holds a line break (it would shift the lines
  /// behind it); EFOpenError or EWriteError when the file cannot be written.
  void SaveTrackParameter(const TTrack& track);
  /// Rewrites lines 4, 5 and 6 of the existing parameter file with the identity; nothing when
  /// the file name is no valid path or the file has fewer than 9 lines. Throws EConvertError,
  /// writing nothing, for a value holding a line break.
  void SaveTrackParameter(const TTrack& track, const std::string& sailNo, const std::string& polar,
                          const std::string& helm);
  /// Replaces `FileNameData` by the samples.
  void SaveTrackData(const TTrack& track);
  /// Both files of the track: the point file first, then the parameter file, so that a stop
  /// between the two never leaves a parameter file beside points it does not describe (a new
  /// track is then not listed at all). Throws as `SaveTrackParameter` does, writing nothing.
  void SaveTrack(const TTrack& track);
  /// `ListPoints` := the whole records of `FileNameData` (file size div 96) in time order
  /// (SortTrackPointsByTime; the file is not changed); nothing when the file does not exist.
  /// EFileDamaged, naming the file, the record (from 1, in the file's order) and the value, with
  /// `ListPoints` unchanged, when a record's time is no time of day (0..1) or a position or
  /// measured value is NaN or infinite; stream errors when the file cannot be read.
  void LoadTrackData(TTrack& track);
  /// Tracks of one chart and day, parameters only, in name order: the files whose names begin
  /// with filter followed by the day as "yyyyMmmdd". A parameter file that cannot be read is
  /// skipped; the result names each such file and why.
  TListString LoadListTrack(TListTrack& listTrack, const std::string& filter, TDate date);
  /// All tracks, with only their day, times, boat number, file names, names and packed lists.
  /// Skips and reports unreadable files as above.
  TListString LoadListTrack(TListTrack& listTrack);
  /// `SailNo` (when line 4 is not empty), `Polar` and `Helm` from the track's parameter file.
  void CopyTrackParameter(TTrack& track);
  /// `CopyTrackParameter`, then appends the names and the three packed lists of the file.
  void CopyTrackParameterX(TTrack& track);
  /// The ten standard values of every sample from the track's point file, sample by sample;
  /// nothing when the file holds another number of samples (or does not exist). EFileDamaged,
  /// the track unchanged, for a damaged point file (see LoadTrackData).
  void CopyTrackData(TTrack& track);
  /// The ten extra values of every sample, in the same way.
  void CopyTrackDataX(TTrack& track);
  /// Copies the stored fields and the samples of source into target; `Boat`, `IndexColor`,
  /// `IndicesCurrent` and `PolarCurrent` of target stay.
  void CopyTrack(const TTrack& source, TTrack& target) const;
  /// Current directions of every sample made true (`IsCURRMAG`: plus deviationDeg) and "to"
  /// (unless `IsCURRFROM`: plus 180 degrees), in 0..360 with 360 written as 0; the no-value
  /// marker stays.
  void PrepareTrackData(TTrack& track, float deviationDeg) const;
  /// Writes a ".trd" file for every track that has none, from its ".trf" file (an empty one
  /// when that is missing too), then deletes the ".trf", ".trk" and ".tbd" files of the track.
  /// Samples that `LoadTrackData` would refuse are left out of the ".trd" file and the ".trf"
  /// file then stays. Gives the files that could not be read, as `LoadListTrack` does, and the
  /// old files whose samples were left out, with the count and the first refused record.
  TListString TrackMigration();
  /// listTrackPointDEP := the whole 48-byte records of the file; nothing when it is missing.
  void DEP_LoadTrackData(const std::string& fileName, TListTrackPointDEP& listTrackPointDEP);

 private:
  /// The 22 lines of the parameter file; throws as `SaveTrackParameter` does.
  TStringList ParameterLines(const TTrack& track) const;
  void WriteParameterFile(const TTrack& track, const TStringList& lines);
  TListString LoadTracks(TListTrack& listTrack, const std::string& prefix, bool allFields);
  void ReadTrack(TTrack& track, bool allFields) const;
  void ReadExtraValues(TTrack& track) const;
};
