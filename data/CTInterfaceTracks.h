#pragma once
// Recorded and filtered tracks and the four instrument panels.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTJumbo.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

/// Track state: the recorded track, the track filters and the four panels.
class TInterfaceTracks {
 public:
  TInterfaceTracks();

  /// Time the tracks are shown at.
  TDateTime DateTimeGMT = 0.0;
  /// The track being recorded on this machine.
  TTrack RecordTrack{};
  TListTrack RecordListTrack;
  /// The filtered track list is valid.
  bool FilterValid = false;
  /// Row and track last edited in the track grid.
  int32_t FilterGridIndex = 0;
  int32_t FilterTrackIndex = 0;
  /// Selection value last set in the track grid.
  bool FilterTrackSelect = false;
  /// The tracks after filtering, as shown.
  TListTrack FilterListTrack;
  bool FilterShowTracks = true;
  bool FilterAllTracks = true;
  /// Show only tracks of `FilterClass`.
  bool FilterTracksOfClass = false;
  bool FilterTracksBowLine = false;
  int32_t FilterTracksBowLineIndex = 1;
  /// Derive currents from the tracks.
  bool FilterTracksCurrents = false;
  int32_t FilterTracksCurrentsIndex = 2;
  bool FilterStartBox = false;
  bool FilterSyncStartBox = false;
  int32_t FilterStartBoxIndex = 3;
  bool FilterCutTracksBefore = false;
  bool FilterCutTracksAfter = false;
  /// Cut times: 09:00 and 18:00.
  TTime FilterCutTracksBeforeTime = 9.0 / 24.0;
  TTime FilterCutTracksAfterTime = 18.0 / 24.0;
  /// Boat classes found in the tracks.
  TStringList FilterListClass;
  std::string FilterClass;
  /// The start box: five points, all at (0, 0) at first.
  TPolygon FilterPolygon;
  /// The two big-number panels and the two extra panels.
  TJumbo JumboLft;
  TJumbo JumboRgt;
  TJumbo JumboXLft;
  TJumbo JumboXRgt;
  int32_t ExpanderXJumbosHeight = 0;
  int32_t TimeTracking = 0;
  /// Track whose advantage line is drawn.
  int32_t IndexAdvLine = 0;
  /// Boat-data file being imported or loaded, and its header fields.
  std::string FileName;
  TStringList Header;
};
