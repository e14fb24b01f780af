#pragma once
// Recorded boat tracks of two outside XML formats read with a streaming XML parser (expat): GPX
// files (the GPS exchange format) and Velocitek VCC files. The bytes pass once, a chunk at a time,
// through the parser, which hands over elements, attributes and texts as XML defines them (a
// comment or a character-data section is never a point, "<trk" never "<trkseg"); the reader keeps
// nothing of the file but the points. A file that is not UTF-8 and declares no encoding of its
// own is read as Windows-1252, as the program reads every text file.
//
// Units of the result: sample times in days from the track's `Date` (the day of its first point),
// so that a session over midnight keeps its later points (the import makes one track a local day
// of them); positions in minutes of arc; VCC speeds and headings as the file writes them (knots,
// degrees).
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "core/CTTypes.h"

/// The two formats of track files.
enum class TTrackFileFormat { Gpx, Vcc };

/// What a track file gave.
struct TTrackFileRead {
  /// At most one track: `Select` set, boat number 0, colour index -1, times from the first to the
  /// last point, GPX in UTC, VCC as the dateTime of its last point read says.
  TListTrack Tracks;
  /// What a GPX file's track left out, counted by reason and named by file line ("f.gpx: 3 of 40
  /// points left out: 2 without a time of their own (lines 12, 20); 1 with an unreadable time
  /// (line 39)"); empty when it kept every point, and for VCC.
  std::string LeftOutNote;
};

/// Told how many of the file's bytes are read so far, and how many it has (0: not known).
using TTrackReadProgress = std::function<void(uint64_t read, uint64_t total)>;

/// Reads the track of a file of format from in, which must allow a seek back to its start (a file
/// read again as Windows-1252 is read twice); fileName names it in the note. GPX: the points of
/// every trkpt element behind the first trkseg of a trk in a gpx element, on whatever day, times in
/// UTC (a written zone offset taken off). Points without a time element of their own, with a "lat"
/// or "lon" that is no number of degrees within -90..90 or -180..180, with a time that is no
/// "yyyy-mm-ddThh:mm:ss" (fractions and a zone may follow, nothing else), or without a closing tag
/// are left out, and the note says so; a file that stops being XML is read up to there. VCC: the
/// trackpoint elements (name in any letter case) behind the "Trackpoints" element of a Velocitek
/// root, up to the first one whose date-time, latitude or longitude cannot be read, with speed and
/// heading (99999 when missing). No track for a file without such a root, or without a point kept.
TTrackFileRead ReadTrackFile(TTrackFileFormat format, std::istream& in, const std::string& fileName,
                             const TTrackReadProgress& progress = {});
