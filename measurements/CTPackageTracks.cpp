#include "measurements/CTPackageTracks.h"

#include <cmath>
#include <mutex>

#include "platform/rtl/ListIndex.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

TPackageTracks::TPackageTracks(TToolFactory& toolFactory) : TTracksTools(toolFactory) {}

TListString TPackageTracks::LoadListTracks(TListTrack& listTrack) {
  std::lock_guard reader(ReaderLock);
  return TrackReader->LoadListTrack(listTrack);
}

TListString TPackageTracks::LoadFilteredListTracks(TDataFactory& DF) {
  TInterfaceTracks& tracks = DF.InterfaceTracks;
  // Held until the new list is in place: a selection written in between would otherwise be
  // replaced by the list read before it.
  std::lock_guard reader(ReaderLock);
  TTrackFilter filter;
  {
    std::lock_guard shared(DF.SharedStateLock);
    if (tracks.FilterValid) return {};
    filter = TTrackFilter::Of(tracks);
  }
  const int32_t courseType = DF.InterfaceCourse.CourseType;
  TFilteredTracks filtered =
      FilterListTracks(filter, courseType, DF.InterfaceMap.GetChartName(), DF.InterfaceTime);
  std::lock_guard shared(DF.SharedStateLock);
  if (!HasStartBox(courseType)) tracks.FilterStartBox = false;
  tracks.FilterListClass.Clear();
  for (const std::string& polar : filtered.Classes) tracks.FilterListClass.Add(polar);
  tracks.FilterListTrack = std::move(filtered.Tracks);
  tracks.TimeTracking = filtered.TimeTracking;
  tracks.DateTimeGMT = filtered.DateTimeGMT;
  tracks.FilterValid = true;
  return std::move(filtered.Problems);
}

void TPackageTracks::SetSelectTrack(TDataFactory& DF) {
  TInterfaceTracks& tracks = DF.InterfaceTracks;
  // Taken before the entry changes, so that no reload reads the file between the change and
  // the write and then puts its older list in place.
  std::lock_guard reader(ReaderLock);
  TTrack selected;
  {
    std::lock_guard shared(DF.SharedStateLock);
    if (!HasIndex(tracks.FilterListTrack, tracks.FilterTrackIndex)) return;
    TTrack& track = tracks.FilterListTrack[tracks.FilterTrackIndex];
    track.Select = tracks.FilterTrackSelect;
    selected = track;
  }
  // The entry's times are those the filter cut or shifted it to; the file keeps the times of the
  // points it names, by which an import knows the track again.
  selected.TimeBeg = TTime(selected.TimeBegSec) / SecsPerDay;
  selected.TimeEnd = TTime(selected.TimeEndSec) / SecsPerDay;
  // The file is written from the copy, so a redraw does not wait for the disk.
  TrackReader->SaveTrackParameter(selected);
}

void TPackageTracks::SetBoatTracksAtTime(TDataFactory& DF) {
  const TDateTime shown = DF.InterfaceTime.DateTimeLOC;
  std::lock_guard shared(DF.SharedStateLock);
  SetBoatsAtTime(DF.InterfaceTracks, shown - std::floor(shown));
}

void TPackageTracks::GetTrackAvailableParameter(TDataFactory& DF, TJumbo& jumbo) {
  std::lock_guard shared(DF.SharedStateLock);
  TTracksTools::GetTrackAvailableParameter(DF.InterfaceTracks.FilterListTrack, jumbo);
}

TListString TPackageTracks::TrackMigration() {
  std::lock_guard reader(ReaderLock);
  return TrackReader->TrackMigration();
}
