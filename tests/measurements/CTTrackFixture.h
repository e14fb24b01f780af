#pragma once
// Synthetic tracks in a data folder tree of their own, for the track reader and package tests.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTTrackReader.h"
#include "platform/rtl/DateUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace trackstest {

/// 5 March 2019, the day of most test tracks.
inline const TDate kDay = EncodeDate(2019, 3, 5);
inline constexpr double kSecondsPerDay = 86400.0;

/// Time of day of hours:minutes:seconds.
inline TTime At(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
}

/// count samples one second apart from begin, sailing north from start at 0.1 minutes of
/// latitude (0.1 sea miles) a minute; every value distinct and readable back.
inline TListTrackPoint Samples(int32_t count, TTime begin, TMinutes start = {600.0f, 3240.0f}) {
  TListTrackPoint points(count);
  for (int32_t i = 0; i < count; ++i) {
    TTrackPoint& p = points[i];
    p.Time = begin + i / kSecondsPerDay;
    p.Minutes = {start.Lon, start.Lat + 0.1f * i / 60.0f};
    p.SOW = 6.0f;
    p.HDG = 10.0f;
    p.TWA = 40.0f;
    p.AWA = 25.0f;
    p.HEEL = 12.0f;
    p.RUD = 2.0f;
    p.TWS = 12.0f;
    p.TWD = 50.0f;
    p.TCS = 0.5f;
    p.TCD = 90.0f;
    for (size_t c = 0; c < TrackExtraValues; ++c) p.XVAL[c] = static_cast<float>(c) + 0.5f;
  }
  return points;
}

/// A data folder tree with its tool factory and a track reader.
struct TTrackFolder {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TTrackReader Reader{Tools};

  /// Full name of a file in "DataTracks".
  std::string File(const std::string& name) const {
    return Tools.FileTools->GetFileName(TrackFolder, name);
  }
  /// A track named base in "DataTracks" with its fields set; not written.
  TTrack Track(const std::string& base, TTime begin = At(10, 0, 0), int32_t samples = 0) const {
    TTrack track;
    track.Date = kDay;
    track.FileNameParm = File(base + ".txt");
    track.FileNameData = File(base + ".trd");
    track.ListPoints = Samples(samples, begin);
    track.TimeBeg = begin;
    track.TimeEnd = samples > 0 ? track.ListPoints.back().Time : begin;
    track.SailNo = "GER 1";
    track.Polar = "J70";
    track.Helm = "Anna";
    track.Select = true;
    return track;
  }
  /// Writes both files of the track.
  void Store(const TTrack& track) {
    Reader.SaveTrackParameter(track);
    Reader.SaveTrackData(track);
  }
};

}  // namespace trackstest
