#pragma once
// Recorded boat tracks of two outside XML formats into the program's track type: GPX files (the
// GPS exchange format) and Velocitek VCC files. Both are read as text lines with substring
// searches, each search going on from where the last one stopped, so a file is walked once from
// front to back; a file with one element per line, one track point per line or (GPX) everything
// on one single line reads the same.
//
// Units of the result: sample times as times of day (fractions of a day) in UTC, positions in
// minutes of arc; VCC speeds and headings as the file writes them (knots, degrees).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"

class TProgressBar;
class TToolFactory;

/// The track file parser. It keeps no state between calls; one thread uses an instance.
class TTrackParser {
 public:
  /// Keeps both (not owned) and sets the progress bar's maximum to 25 (nil: no progress).
  TTrackParser(TProgressBar* progressBar, TToolFactory& toolFactory);
  TTrackParser(const TTrackParser&) = delete;
  TTrackParser& operator=(const TTrackParser&) = delete;

  TProgressBar* ProgressBar;
  TToolFactory& ToolFactory;
  /// What the last ParseGpx left out of its file, counted by reason and named by file line
  /// ("f.gpx: 3 of 40 points left out: 2 without a time of their own (lines 12, 20); 1 of
  /// 16.06.2024 (UTC): a track holds one day (line 39)"); empty when it kept every point.
  std::string LeftOutNote;

  /// Reads the GPX file fileName of the data folder filePath (a folder below the data root)
  /// into at most one track: the points of every trk and trkseg that fall on the day of the
  /// first timed point, times converted to UTC where a zone offset is written. Points without
  /// a time element of their own (between their opening and closing tag), without a closing
  /// tag, or of another UTC day are left out, and LeftOutNote says so. listTrack is emptied
  /// first. True when it holds a track afterwards; false for a missing file, no "<gpx" or no
  /// point kept. The file is only read, never written: a one-line file is broken into lines
  /// in memory. EArgumentException for a name that cannot be a file name; EConvertError,
  /// naming the file and the line of the first such point and how many there are, when points
  /// have an unreadable "lat", "lon" or time (nothing of such a file is taken).
  bool ParseGpx(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);
  /// Reads the VCC file fileName of the folder filePath (a full folder path) into at most one
  /// track: the trackpoints (tag in any letter case) up to the first one whose date-time,
  /// latitude or longitude cannot be read, of the first point's day, with speed and heading
  /// (99999 when missing). True when listTrack holds a track afterwards; false for a missing
  /// file, no "<Velocitek" or "<Trackpoints>", or no readable first trackpoint.
  /// EArgumentException for a name that cannot be a file name.
  bool ParseVcc(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);

 private:
  using TLines = std::vector<std::string>;

  /// What the walk over a GPX file's points found: how many, the file lines of those left out
  /// by reason, and the points that could not be read.
  struct TGpxPoints {
    enum TReason { Untimed, Unclosed, OtherDay, ReasonCount };
    size_t Count = 0;
    std::vector<size_t> Lines[ReasonCount];
    std::set<TDate> OtherDays;
    /// The day of the first timed point, the track's day.
    std::optional<TDate> Day;
    size_t Unreadable = 0;
    std::string FirstUnreadable;
    void Add(TReason reason, size_t fileLine);
    /// LeftOutNote of the file.
    std::string Note(const std::string& fileName) const;
  };

  /// Reads the point whose "<trkpt" is on line index, which then moves on behind the point.
  void ParseGpxPoint(size_t& index, const TLines& lines, size_t step, TTrack& track,
                     TGpxPoints& points);
  /// The line of the point's closing tag (its own line for "<trkpt .../>"); none when the file
  /// ends, or a later point opens, before it.
  std::optional<size_t> GpxPointEnd(size_t pointLine, const TLines& lines, size_t step);
  void ResetTrack(TTrack& track) const;
  bool ParseTag(const std::string& tag, size_t& index, const TLines& lines, size_t step);
  std::string ParseTagString(const std::string& tag, size_t& index, const TLines& lines);
  TMinutes ParseTagHours(const std::string& tag, size_t& index, const TLines& lines);
  TDateTime ParseTagDateTime(const std::string& tag, size_t& index, const TLines& lines);
  bool ParseTagTrackPoint(const std::string& tag, size_t& index, size_t step, const TLines& lines,
                          TDate& date, TTrackPoint& point, bool& isUTC);
  /// Every element of a track point written on one line onto a line of its own; fileLines
  /// gets the 1-based line of the file each result line comes from.
  static TLines SerializeGpx(const TLines& lines, std::vector<size_t>& fileLines);
  /// The lines of a one-line GPX text: a break behind every closing tag but a final one.
  TLines InsertLFGpx(const std::string& text);
  /// Sets begin and end from the first and last point and appends the track when it has points.
  void FinishTrack(TTrack& track, TListTrack& listTrack) const;
  void StepProgress(size_t index, size_t step);
  static size_t StepInterval(size_t count, size_t steps);

  /// The file line of parsed line index (1-based), for the messages of conversion errors.
  size_t FileLine(size_t index) const;

  /// The name of the file being read, for the messages of conversion errors.
  std::string FileName;
  /// The file line of each line being parsed (1-based): points written on one line were split.
  std::vector<size_t> FileLines;
  /// Its own text tools: the shared ones keep scratch state that one thread at a time may use.
  TStringTools StringTools;
};
