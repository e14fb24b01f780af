#pragma once
// The track files of the import folder read for the import job: the file named, read by the track
// file reader (GPX or VCC), with the dialog's progress bar stepped as its bytes are read. A GPX
// file of one single line is first written again with line breaks, once.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "exchange/CTTrackFileReader.h"

class TProgressBar;
class TToolFactory;

/// The track file parser. It keeps no state between calls but what it read of the last file; one
/// thread uses an instance.
class TTrackParser {
 public:
  /// Keeps both (not owned) and sets the progress bar's maximum to 25 (nil: no progress).
  TTrackParser(TProgressBar* progressBar, TToolFactory& toolFactory);
  TTrackParser(const TTrackParser&) = delete;
  TTrackParser& operator=(const TTrackParser&) = delete;

  TProgressBar* ProgressBar;
  TToolFactory& ToolFactory;
  /// Of the last ParseGpx or ParseVcc (TTrackFileRead): the file line of each point of its
  /// track, whether the file is of its format, and what it left out of the file.
  std::vector<int64_t> PointLines;
  bool IsOfFormat = false;
  TLeftOutPoints LeftOut;

  std::string LeftOutNote() const { return LeftOut.Note(); }

  /// Reads the GPX file fileName of the data folder filePath (a folder below the data root) into
  /// at most one track (ReadTrackFile). listTrack is emptied first. True when it holds a track
  /// afterwards; false for a missing file, no gpx element or no point kept. A file of one line is
  /// first written again with a line feed behind every closing tag but a final one (a line the
  /// user can read and edit); no other file is written. EArgumentException for a name that
  /// cannot be a file name, EInOutError for a file that cannot be read, EFOpenError or
  /// EWriteError (the file as it was) for a one-line file that cannot be written.
  bool ParseGpx(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);
  /// Reads the VCC file fileName of the folder filePath (a full folder path) the same way.
  bool ParseVcc(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);

 private:
  /// The GPX file fullName, when it is one line in an encoding of bytes (not UTF-16 or UTF-32),
  /// written again as InsertLFGpx breaks it.
  void BreakOneLineGpx(const std::string& fullName) const;
  /// bytes of a one-line GPX file with a line feed behind every closing tag but a final one
  /// (the file's own line end after it does not count); the progress bar steps 250 times over
  /// them.
  std::vector<uint8_t> InsertLFGpx(const std::vector<uint8_t>& bytes) const;
  /// Nothing of a file read before.
  void Forget();
  /// Reads the file fullName (named fileName in the note) of format into listTrack.
  bool Parse(TTrackFileFormat format, const std::string& fullName, const std::string& fileName,
             TListTrack& listTrack);
};
