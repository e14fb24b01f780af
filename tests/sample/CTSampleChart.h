#pragma once
// The sample's chart "Havnholm.map", drawn so that the course's zoom shows a sea chart and not an
// empty sea: the course lies in the sound south of the island Havnholm, along its south coast,
// with the islet Lille Holm to the south-east; shallows, the 5 m and 10 m areas and the 20 m line
// follow both coasts; the harbour town, the lighthouse and the fixed buoys lie within sight of the
// course.
//
// Shapes are laid out in sea miles east and north of the course centre: an outline is a radius
// around a centre, rippled by a few waves, the island stretched east-west; a depth contour is
// the same outline grown by its distance, with a ripple of its own so that the contours do not
// run parallel to the coast.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "tests/sources/CTSourceFixtures.h"

namespace samplechart {

/// Where the course marks start, on a ring around it, before the layouts place them: the sound
/// south of the island, in the middle of the chart.
inline constexpr TMinutes kCourseCentre = {618.0f, 3310.0f};
/// The middle of the laid-out course, whose start lies downwind (east) of the marks' ring: the
/// chart is drawn around it.
inline constexpr TMinutes kCourseMiddle = {618.6f, 3310.0f};

/// A position given in sea miles east and north of the course's middle.
inline TMinutes AtSm(float east, float north) {
  const float lonMinutesPerSm =
      1.0f / std::cos(kCourseMiddle.Lat / 60.0f * std::numbers::pi_v<float> / 180.0f);
  return {kCourseMiddle.Lon + east * lonMinutesPerSm, kCourseMiddle.Lat + north};
}

struct TWave {
  float Amplitude;  ///< sea miles
  int Order;  ///< ripples around the outline
  float Phase;  ///< radians
};

/// A headland: how far south it pushes the south coast, where (sea miles east) and how wide.
struct THeadland {
  float SouthSm;
  float East;
  float Width;
};

/// A land outline: radius and centre in sea miles, stretched east-west by StretchEast.
struct TOutline {
  float CentreEast;
  float CentreNorth;
  float StretchEast;
  float Radius;
  std::vector<TWave> Waves;
  std::vector<THeadland> Headlands = {};
};

/// The outline grown by grownSm (its own waves ripple the growth), one point per degree.
inline TPolygon Outline(const TOutline& shape, float grownSm,
                        const std::vector<TWave>& growthWaves = {}) {
  TPolygon polygon;
  for (int degree = 0; degree < 360; ++degree) {
    const float t = static_cast<float>(degree) * std::numbers::pi_v<float> / 180.0f;
    float r = shape.Radius;
    for (const TWave& wave : shape.Waves)
      r += wave.Amplitude * std::cos(static_cast<float>(wave.Order) * t + wave.Phase);
    float grown = grownSm;
    for (const TWave& wave : growthWaves)
      grown += wave.Amplitude * std::cos(static_cast<float>(wave.Order) * t + wave.Phase);
    const float east = shape.CentreEast + (shape.StretchEast * r + grown) * std::cos(t);
    float north = shape.CentreNorth + (r + grown) * std::sin(t);
    for (const THeadland& headland : shape.Headlands) {
      const float across = (east - headland.East) / headland.Width;
      north -= headland.SouthSm * std::exp(-across * across) * std::max(0.0f, -std::sin(t));
    }
    const TMinutes p = AtSm(east, north);
    polygon.push_back({p.Lon, p.Lat});
  }
  return polygon;
}

/// Havnholm: eleven sea miles east-west, its south coast half a sea mile north of the course, which
/// lies in a bay between the headlands of Havnby (west) and Østerby (east).
inline const TOutline kIsland = {
    0.0f,
    3.0f,
    2.2f,
    2.5f,
    {{0.10f, 3, 0.6f}, {0.07f, 5, 1.9f}, {0.05f, 8, 0.3f}, {0.03f, 13, 2.2f}, {0.02f, 21, 1.1f}},
    {{0.3f, -0.85f, 0.2f}, {0.28f, 0.85f, 0.2f}}};
/// Lille Holm, south-east of the course.
inline const TOutline kIslet = {0.6f, -0.58f, 1.3f, 0.16f, {{0.03f, 3, 0.4f}, {0.02f, 5, 2.0f}}};
/// The island's hills, inside its coast.
inline const TOutline kHill = {-1.2f, 3.1f, 1.8f, 1.1f, {{0.15f, 3, 1.0f}, {0.08f, 5, 0.2f}}};
inline const TOutline kHillTop = {-1.4f, 3.2f, 1.5f, 0.45f, {{0.06f, 3, 2.0f}}};
inline const TOutline kLake = {2.6f, 3.4f, 1.4f, 0.3f, {{0.04f, 3, 0.5f}}};

/// Depth areas: sea miles off the coast, and how the distance ripples.
struct TDepth {
  float OffSm;
  std::vector<TWave> Ripple;
};
inline const TDepth kShallow = {0.07f, {{0.02f, 7, 0.3f}}};
inline const TDepth k5m = {0.18f, {{0.05f, 4, 1.2f}, {0.02f, 11, 0.4f}}};
inline const TDepth k10m = {0.38f, {{0.09f, 3, 2.4f}, {0.04f, 9, 1.0f}}};
inline const TDepth k20m = {0.75f, {{0.15f, 2, 0.9f}, {0.06f, 7, 2.8f}}};

inline TPolygon Grown(const TOutline& shape, const TDepth& depth) {
  return Outline(shape, depth.OffSm, depth.Ripple);
}

inline TPolygon Closed(TPolygon polygon) {
  polygon.push_back(polygon.front());
  return polygon;
}

inline TTextItem Mark(const std::string& name, int32_t kind, const std::string& shortCut,
                      TMinutes position, TTextAlign align) {
  TTextItem mark = sourcefixtures::Label(name, position, align);
  mark.Bullit = kind;
  mark.ShortCut = shortCut;
  return mark;
}

/// Symbol kinds of the chart's fixed marks.
inline constexpr int32_t kGreenChannel = 3;
inline constexpr int32_t kRedChannel = 4;
inline constexpr int32_t kNorthCardinal = 7;
inline constexpr int32_t kSouthCardinal = 8;
inline constexpr int32_t kEastCardinal = 9;
inline constexpr int32_t kWestCardinal = 10;
inline constexpr int32_t kLighthouse = 12;
inline constexpr int32_t kClubFlag = 6;
inline constexpr int32_t kYellowRacingBuoy = 1;

/// The chart: 10°00'E to 10°40'E, 55°00'N to 55°20'N, one tile with every layer; time zone 1,
/// variation 2°15' E. Boats keep out of the shallows.
inline sourcefixtures::TChartFile Chart() {
  sourcefixtures::TChartFile chart;
  chart.P1 = {600.0f, 3300.0f};
  chart.P2 = {640.0f, 3320.0f};
  chart.TimeZone = 1;
  chart.VariationDegrees = 2;
  chart.VariationMinutes = 15;
  chart.Hemisphere = 'E';
  chart.ZoomSpeed = 3;
  TTiles tile;
  tile.P1 = chart.P1;
  tile.P2 = chart.P2;
  tile.nHor = 1;
  tile.nVer = 1;
  tile.Typ = 0;
  for (const TOutline* land : {&kIsland, &kIslet}) {
    tile.CoastLine.push_back(Outline(*land, 0.0f));
    tile.ShallowWaters.push_back(Grown(*land, kShallow));
    tile.Lines5m.push_back(Grown(*land, k5m));
    tile.Lines10m.push_back(Grown(*land, k10m));
    tile.Lines20m.push_back(Closed(Grown(*land, k20m)));
    tile.InversInWaterLines.push_back(Grown(*land, kShallow));
  }
  tile.InWaterLines = {sourcefixtures::Box(chart.P1.Lon, chart.P1.Lat, chart.P2.Lon, chart.P2.Lat)};
  tile.Waters = {Outline(kLake, 0.0f)};
  tile.Heights = {Outline(kHill, 0.0f), Outline(kHillTop, 0.0f)};
  chart.Tiles = {tile};
  chart.Towns = {sourcefixtures::Label("Havnby", AtSm(-0.6f, 0.53f), TTextAlign::Center),
                 sourcefixtures::Label("Østerby", AtSm(0.62f, 0.5f), TTextAlign::Center),
                 sourcefixtures::Label("Nordvik", AtSm(-3.0f, 4.5f), TTextAlign::Center)};
  chart.POIs = {sourcefixtures::Label("Havnholm", AtSm(0.0f, 2.9f), TTextAlign::Center)};
  chart.Marks = {
      Mark("Lille Holm Fyr", kLighthouse, "LH", AtSm(0.6f, -0.58f), TTextAlign::Leading),
      Mark("Havnby Øst", kGreenChannel, "H1", AtSm(-0.62f, 0.2f), TTextAlign::Leading),
      Mark("Havnby Vest", kRedChannel, "H2", AtSm(-0.76f, 0.05f), TTextAlign::Leading),
      Mark("Holm Nord", kNorthCardinal, "HN", AtSm(0.6f, -0.27f), TTextAlign::Leading),
      Mark("Sandrevet", kSouthCardinal, "SR", AtSm(0.1f, 0.3f), TTextAlign::Leading),
      Mark("Østgrund", kEastCardinal, "ØG", AtSm(2.4f, 0.1f), TTextAlign::Leading),
      Mark("Vestgrund", kWestCardinal, "VG", AtSm(-2.2f, 0.05f), TTextAlign::Trailing),
      Mark("Sejlklub", kClubFlag, "SK", AtSm(-0.25f, 0.5f), TTextAlign::Leading),
      Mark("Klubmærke", kYellowRacingBuoy, "K1", AtSm(-0.25f, -0.45f), TTextAlign::Leading)};
  chart.RestrictedGroups = {};
  return chart;
}

}  // namespace samplechart
