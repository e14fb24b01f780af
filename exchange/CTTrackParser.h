#pragma once
// Recorded boat tracks of two outside XML formats into the program's track type: GPX files (the
// GPS exchange format) and Velocitek VCC files. Both are read as text lines with substring
// searches, each search going on from where the last one stopped, so a file is walked once from
// front to back. A GPX text is first laid out one tag a line (an element of text only, as a
// time, on one line), so that it reads the same however its tags are spread over the file's
// lines: one element or one track point a line, everything on one line, tags broken over lines.
//
// Units of the result: sample times in days from the track's `Date` (the day of its first point),
// so that a session over midnight keeps its later points (the import makes one track a local day
// of them); positions in minutes of arc; VCC speeds and headings as the file writes them (knots,
// degrees).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
  /// ("f.gpx: 3 of 40 points left out: 2 without a time of their own (lines 12, 20); 1 with an
  /// unreadable time (line 39)"); empty when it kept every point.
  std::string LeftOutNote;

  /// Reads the GPX file fileName of the data folder filePath (a folder below the data root)
  /// into at most one track: the points of every trk and trkseg, on whatever day, times in UTC
  /// (a written zone offset taken off) counted from the day of the first timed point. Points
  /// without a time element of their own (between their opening and closing tag), with a "lat"
  /// or "lon" that is no number of degrees within -90..90 or -180..180, with a time that is no
  /// "yyyy-mm-ddThh:mm:ss" (fractions and a zone may follow, nothing else), or without a
  /// closing tag are left out, and LeftOutNote says so. listTrack is emptied
  /// first. True when it holds a track afterwards; false for a missing file, no "<gpx" or no
  /// point kept. The file is only read, never written. EArgumentException for a name that
  /// cannot be a file name.
  bool ParseGpx(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);
  /// Reads the VCC file fileName of the folder filePath (a full folder path) into at most one
  /// track: the trackpoints (tag in any letter case) up to the first one whose date-time,
  /// latitude or longitude cannot be read, times counted from the first point's day, with speed
  /// and heading (99999 when missing). True when listTrack holds a track afterwards; false for a missing
  /// file, no "<Velocitek" or "<Trackpoints>", or no readable first trackpoint.
  /// EArgumentException for a name that cannot be a file name.
  bool ParseVcc(const std::string& filePath, const std::string& fileName, TListTrack& listTrack);

 private:
  using TLines = std::vector<std::string>;

  /// What the walk over a GPX file's points found: how many, and the file lines of those left
  /// out by reason.
  struct TGpxPoints {
    enum TReason { Untimed, BadPosition, BadTime, Unclosed, ReasonCount };
    size_t Count = 0;
    std::vector<size_t> Lines[ReasonCount];
    /// The day of the first timed point, the track's day.
    std::optional<TDate> Day;
    void Add(TReason reason, size_t fileLine);
    /// LeftOutNote of the file.
    std::string Note(const std::string& fileName) const;
  };

  /// Reads the point whose "<trkpt" is on line index, which then moves on behind the point.
  void ParseGpxPoint(size_t& index, const TLines& lines, TTrack& track, TGpxPoints& points);
  /// The line of the point's closing tag (its own line for "<trkpt .../>"); none when the file
  /// ends, or a later point opens, before it.
  static std::optional<size_t> GpxPointEnd(size_t pointLine, const TLines& lines);
  void ResetTrack(TTrack& track) const;
  bool ParseTag(const std::string& tag, size_t& index, const TLines& lines, size_t step);
  bool ParseTagTrackPoint(const std::string& tag, size_t& index, size_t step, const TLines& lines,
                          TDate& date, TTrackPoint& point, bool& isUTC);
  /// The GPX text one tag a line: an element holding only text (a time, an ele) on one line,
  /// comments left out, the line breaks inside a tag or a text made blanks. fileLines gets the
  /// file line (from 1) each result line starts on. Steps the progress bar over the text.
  TLines SerializeGpx(std::string_view text, std::vector<size_t>& fileLines);
  /// Sets begin and end from the first and last point and appends the track when it has points.
  void FinishTrack(TTrack& track, TListTrack& listTrack) const;
  void StepProgress(size_t index, size_t step);
  static size_t StepInterval(size_t count, size_t steps);

  /// The file line of parsed line index (1-based), for the note of the points left out.
  size_t FileLine(size_t index) const;

  /// The file line of each line being parsed (1-based): a GPX text was laid out anew.
  std::vector<size_t> FileLines;
  /// Its own text tools: the shared ones keep scratch state that one thread at a time may use.
  TStringTools StringTools;
};
