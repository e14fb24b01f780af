// A GPX file cut at any byte is read up to the cut: the points of the file cut short are the
// first points of the file cut later, and those the first of the whole file's. The first two bytes
// pick the two cuts, as fractions of the rest.
#include <algorithm>
#include <sstream>
#include <string>

#include "exchange/CTTrackFileReader.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

TListTrackPoint PointsRead(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  const TTrackFileRead read = ReadTrackFile(TTrackFileFormat::Gpx, in, "cut.gpx");
  return read.Tracks.empty() ? TListTrackPoint() : read.Tracks[0].ListPoints;
}

bool StartsWith(const TListTrackPoint& points, const TListTrackPoint& first) {
  return first.size() <= points.size() && std::equal(first.begin(), first.end(), points.begin());
}

void Run(std::string_view bytes) {
  const size_t a = fuzz::TakeByte(bytes), b = fuzz::TakeByte(bytes);
  const size_t early = bytes.size() * std::min(a, b) / 255,
               late = bytes.size() * std::max(a, b) / 255;
  const TListTrackPoint whole = PointsRead(bytes);
  const TListTrackPoint cutLate = PointsRead(bytes.substr(0, late));
  const TListTrackPoint cutEarly = PointsRead(bytes.substr(0, early));
  if (!StartsWith(whole, cutLate) || !StartsWith(cutLate, cutEarly)) __builtin_trap();
}

const bool kRegistered = fuzz::Register("gpxcut", &Run);

}  // namespace
