#pragma once
// What the exchange tests share: GPX and VCC texts written from a list of fixes in the layouts
// outside programs write, and the fixes as an independent reader must find them.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/DateUtils.h"

namespace exchangetest {

/// One recorded fix: UTC date-time, position in degrees (east and north positive), heading in
/// degrees and speed in knots.
struct TFix {
  TDateTime Utc = 0.0;
  double LatDeg = 0.0, LonDeg = 0.0;
  double HdgDeg = 0.0, SpeedKn = 0.0;
};

/// 1 June 2026, 10:00:00 UTC: the start of most test tracks.
inline const TDateTime kStart = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);

/// count fixes stepS seconds apart from start, north-west of Ireland (west longitudes), the
/// values distinct and written with 6 decimals.
inline std::vector<TFix> Fixes(int count, TDateTime start = kStart, int stepS = 10) {
  std::vector<TFix> fixes;
  for (int i = 0; i < count; ++i) {
    fixes.push_back({start + i * stepS / 86400.0, 54.5 + 0.001 * i, -10.25 - 0.002 * i, 100.0 + i,
                     5.0 + 0.1 * i});
  }
  return fixes;
}

/// "yyyy-mm-ddThh:nn:ss" of the date-time shifted by offsetHours, followed by zone ("Z",
/// "-07:00").
inline std::string IsoTime(TDateTime utc, int offsetHours = 0, const std::string& zone = "Z") {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDateTime(utc + offsetHours / 24.0 + 0.5 / 86400000.0, y, mo, d, h, mi, s, ms);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
  return text + zone;
}

inline std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

/// How a GPX file lays out its elements.
enum class TGpxLayout {
  ElementPerLine,  ///< every element on a line of its own, indented
  PointPerLine,  ///< every track point (opening tag, ele, time, closing tag) on one line
  OneLine,  ///< the whole file on one single line
};

/// A GPX 1.1 file with one trk per entry of tracks, its points in one trkseg; times written with
/// offsetHours and zone.
inline std::string Gpx(const std::vector<std::vector<TFix>>& tracks, TGpxLayout layout,
                       int offsetHours = 0, const std::string& zone = "Z") {
  const bool lines = layout == TGpxLayout::ElementPerLine;
  const std::string nl = layout == TGpxLayout::OneLine ? "" : "\n";
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nl +
                     "<gpx version=\"1.1\" creator=\"test\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\">" +
                     nl + "<metadata><time>2020-01-01T00:00:00Z</time></metadata>" + nl;
  for (const std::vector<TFix>& fixes : tracks) {
    text += " <trk>" + nl + "  <name>Race</name>" + nl + "  <trkseg>" + nl;
    for (const TFix& fix : fixes) {
      const std::string inner = lines ? "\n    " : "";
      text += "   <trkpt lat=\"" + Degrees(fix.LatDeg) + "\" lon=\"" + Degrees(fix.LonDeg) + "\">" +
              inner + "<ele>1.5</ele>" + inner + "<time>" + IsoTime(fix.Utc, offsetHours, zone) +
              "</time>" + (lines ? "\n   " : "") + "</trkpt>" + nl;
    }
    text += "  </trkseg>" + nl + " </trk>" + nl;
  }
  return text + "</gpx>" + nl;
}

/// A Velocitek VCC file of the fixes; trackpointTag as written ("Trackpoint", "TRACKPOINT"),
/// times with offsetHours and zone; latitudeOf gives the latitude text of fix i.
template <class TLatitudeText>
std::string Vcc(const std::vector<TFix>& fixes, const std::string& trackpointTag, int offsetHours,
                const std::string& zone, TLatitudeText latitudeOf) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<VelocitekControlCenter xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "createdOn=\"2026-06-01T12:00:00-07:00\" "
      "xmlns=\"http://www.velocitekspeed.com/VelocitekControlCenter\">\n"
      "  <MetadataTags />\n"
      "  <CapturedTrack name=\"Race\" downloadedOn=\"2026-06-01T12:00:00-07:00\" numberTrkpts=\"" +
      std::to_string(fixes.size()) + "\">\n    <Trackpoints>\n";
  for (size_t i = 0; i < fixes.size(); ++i) {
    const TFix& fix = fixes[i];
    text += "      <" + trackpointTag + " dateTime=\"" + IsoTime(fix.Utc, offsetHours, zone) +
            "\" heading=\"" + Degrees(fix.HdgDeg) + "\" speed=\"" + Degrees(fix.SpeedKn) +
            "\" latitude=\"" + latitudeOf(i) + "\" longitude=\"" + Degrees(fix.LonDeg) + "\" />\n";
  }
  return text + "    </Trackpoints>\n  </CapturedTrack>\n</VelocitekControlCenter>\n";
}

/// The same with every latitude written as it is.
inline std::string Vcc(const std::vector<TFix>& fixes,
                       const std::string& trackpointTag = "Trackpoint", int offsetHours = 0,
                       const std::string& zone = "Z") {
  return Vcc(fixes, trackpointTag, offsetHours, zone,
             [&fixes](size_t i) { return Degrees(fixes[i].LatDeg); });
}

}  // namespace exchangetest
