#pragma once
// The tracks package: the public entry points on the state hub. The filtered tracks and the
// panels that the chart draws are changed under the hub's `SharedStateLock`; the files are read
// before it is taken and written after it is released, so a redraw waits only for the swap.
// A reload and a selection change hold `ReaderLock` from start to end, the shared lock inside it
// (the hub's lock order), so neither sees the other half done.
#include <string>

#include "core/CTTypes.h"
#include "measurements/CTTracksTools.h"

class TDataFactory;
class TToolFactory;

/// The tracks package, one for the whole run (made by the package factory).
class TPackageTracks : public TTracksTools {
 public:
  explicit TPackageTracks(TToolFactory& toolFactory);

  /// All stored tracks, parameters only. Gives the files skipped as unreadable, with the reason.
  TListString LoadListTracks(TListTrack& listTrack);
  /// Rebuilds `FilterListTrack`, `FilterListClass`, `TimeTracking` and the synchronised start
  /// `DateTimeGMT` for the shown chart and day when `FilterValid` is false, then sets it;
  /// switches `FilterStartBox` off unless the course type has a start box. Gives the files
  /// skipped as unreadable.
  TListString LoadFilteredListTracks(TDataFactory& DF);
  /// `Select` of filtered track `FilterTrackIndex` := `FilterTrackSelect`, and its parameter
  /// file rewritten from the entry; nothing for an index outside the list.
  void SetSelectTrack(TDataFactory& DF);
  /// The selected tracks' boats and their panels at the shown local time.
  void SetBoatTracksAtTime(TDataFactory& DF);
  /// The extra panel's `ParmList` from the filtered track it shows.
  void GetTrackAvailableParameter(TDataFactory& DF, TJumbo& jumbo);
  /// Converts the older point files of all tracks; gives the files skipped as unreadable.
  TListString TrackMigration();
};
