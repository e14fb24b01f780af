#include "shell/CTShownDayData.h"

#include <cmath>
#include <mutex>

#include "data/CTDataFactory.h"
#include "shell/CTShellSteps.h"

bool IsOtherLocalDay(TDateTime a, TDateTime b) { return std::floor(a) != std::floor(b); }

// A cut time or start box set for one day's race means nothing on the next: the day starts with
// every track, as the track manager's day choice shows it.
static void ResetTrackFilter(TInterfaceTracks& tracks) {
  tracks.FilterValid = false;
  tracks.FilterShowTracks = true;
  tracks.FilterAllTracks = true;
  tracks.FilterTracksOfClass = false;
  tracks.FilterStartBox = false;
  tracks.FilterCutTracksBefore = false;
  tracks.FilterCutTracksAfter = false;
  tracks.FilterSyncStartBox = false;
}

void LoadShownDayData(TPackageFactory& packages, TDataFactory& data) {
  {
    std::lock_guard guard(data.SharedStateLock);
    ResetTrackFilter(data.InterfaceTracks);
  }
  TShellSteps& steps = ShellSteps();
  steps.LoadAllDataCoachBoats(packages, data);
  steps.LoadTidesFromFile(packages, data);
}

bool FollowShownDay(TPackageFactory& packages, TDataFactory& data, TDateTime before) {
  if (!IsOtherLocalDay(data.InterfaceTime.DateTimeLOC, before)) return false;
  LoadShownDayData(packages, data);
  return true;
}
