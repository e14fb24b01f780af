#pragma once
// Recorded boat tracks of two outside XML formats read with a streaming XML parser (expat): GPX
// files (the GPS exchange format) and Velocitek VCC files. The bytes pass once, a chunk at a time,
// through the parser, which hands over elements, attributes and texts as XML defines them (a
// comment or a character-data section is never a point, "<trk" never "<trkseg"); the reader keeps
// nothing of the file but the points. A file is read in the encoding it declares: besides those
// XML knows by name, Windows-1252 ("windows-1252", "cp1252"), ISO-8859-1 and ISO-8859-15 by their
// usual spellings, and UTF-8 spelt "UTF8"; a file that is not UTF-8 and declares no encoding of
// its own is read as Windows-1252, as the program reads every text file. What the parser holds at
// once is bounded (elements nested 256 deep, a tag or comment of 1 MiB, a document type
// declaration of 64 KiB, entities expanding to twice the bytes around them): a file past a bound
// is read up to there, and the note says so by line.
//
// Units of the result: sample times in days from the track's `Date` (the day of its first point),
// so that a session over midnight keeps its later points (the import makes one track a local day
// of them); positions in minutes of arc; VCC speeds and headings as the file writes them (knots,
// degrees).
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "core/CTTypes.h"

/// The two formats of track files.
enum class TTrackFileFormat { Gpx, Vcc };

/// The points of a track file left out, each named by its file line, and the note that says so.
struct TLeftOutPoints {
  std::string FileName;
  /// The points the file gave, those left out among them.
  size_t Count = 0;
  /// Why points were left out, and their lines, in the order the note names them.
  std::vector<std::pair<std::string, std::vector<int64_t>>> Reasons;
  /// Where and why the rest of the file was not read; empty when it was read to its end.
  std::string Stop;

  /// The point of line left out for why (a reason named already keeps its place in the note).
  void Add(const std::string& why, int64_t line);
  /// "f.gpx: 3 of 40 points left out: 2 without a time of their own (lines 12, 20); 1 with an
  /// unreadable time (line 39)", the stop behind it; empty when no point was left out and the
  /// file was read to its end.
  std::string Note() const;
};

/// What a track file gave.
struct TTrackFileRead {
  /// At most one track: `Select` set, boat number 0, colour index -1, times from the first to the
  /// last point, GPX in UTC, VCC as the dateTime of its last point read says.
  TListTrack Tracks;
  /// The file line of each point of the track, in the track's order.
  std::vector<int64_t> PointLines;
  /// Whether the file has the root of its format (a gpx element, a Velocitek element): when it
  /// gives no track, the note says why.
  bool IsOfFormat = false;
  /// What the file's track left out.
  TLeftOutPoints LeftOut;

  std::string LeftOutNote() const { return LeftOut.Note(); }
};

/// Words of points dated outside the years the program shows (TDateTools::GetDateTimeValid), as
/// the notes name them.
const std::string& OutsideShownYears();

/// Told how many of the file's bytes are read so far, and how many it has (0: not known).
using TTrackReadProgress = std::function<void(uint64_t read, uint64_t total)>;

/// Reads the track of a file of format from in, which must allow a seek back to its start (a file
/// read again as Windows-1252, as UTF-8 or without namespaces is read twice); fileName names it in
/// the note. GPX: the points of
/// every trkpt element behind the first trkseg of a trk in a gpx element, on whatever day, times in
/// UTC (a written zone offset taken off). GPX elements are those of a GPX namespace (under any
/// prefix) or of none; a file using a prefix it never declares is read with its prefixes dropped.
/// Points without a time element of their own, or whose UTC date-time lies outside the years the
/// program shows (TDateTools::GetDateTimeValid), with a "lat" or "lon" that is no number of
/// degrees within -90..90 or -180..180, with a time that is no "yyyy-mm-ddThh:mm:ss" (fractions and
/// a zone may follow, nothing else; blanks around it do not count), or without a closing tag are
/// left out, and the note says so; a file that stops being XML is read up to there. VCC: the
/// trackpoint elements (name in any letter case) behind the "Trackpoints" element of a Velocitek
/// root, up to the first one whose date-time, latitude or longitude cannot be read or whose
/// date-time lies outside those years, with speed and heading (99999 when missing). No track for a file without
/// such a root, or without a point kept.
TTrackFileRead ReadTrackFile(TTrackFileFormat format, std::istream& in, const std::string& fileName,
                             const TTrackReadProgress& progress = {});
