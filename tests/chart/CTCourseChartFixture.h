#pragma once
// A small chart for the course tests: a water tile from 10°00'E to 10°06'E and a land tile east
// of it to 10°12'E, both from 50°02'N to 50°08'N, shown in an 800 x 600 view, with the twelve
// course marks near the middle of the water tile (or where a test puts them).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "chart/CTMapToolsGesturesMarks.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "tests/support/TestSupport.h"

namespace coursetest {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kRadPerDeg = kPi / 180.0;
/// The land tile begins at this longitude, minutes.
inline constexpr float kCoastLon = 606.0f;
/// A zoom at which the sea chart is some 8000 pixels wide: the chart's two scales, each a
/// span over a pixel count less one, then agree to 0.01 %.
inline constexpr float kZoom = 10.0f;

inline TTiles SquareTile(float lon1, float lat1, float lon2, float lat2, int32_t nHor, bool land) {
  TTiles tile;
  tile.P1 = {lon1, lat1};
  tile.P2 = {lon2, lat2};
  tile.nHor = nHor;
  tile.nVer = 1;
  tile.Typ = land ? 1 : 0;
  tile.InWaterLines = {
      TPolygon{{lon1, lat1}, {lon1, lat2}, {lon2, lat2}, {lon2, lat1}, {lon1, lat1}}};
  return tile;
}

/// Where the fixture's course lies: 50°03'N 10°03'E.
inline constexpr TMinutes kCourseCentre{603, 3003};

/// Lays a chart of tiles out (in an 800 x 600 view at kZoom about centre) and puts the twelve
/// course marks "M0" to "M11" at centre, marks 8 and 11 0.3 minutes north and south.
inline void LayChartOfTiles(TMapToolsGesturesMarks& chart, TDataFactory& factory,
                            std::vector<TTiles> tiles, const TMinutes& centre) {
  TInterfaceMap& map = factory.InterfaceMap;
  chart.ListTiles = std::move(tiles);
  map.MapCenter = centre;
  chart.GetMapGeoDimension(factory.InterfaceMap);
  chart.InitScreenSize(800, 600, map);
  map.MapZoom = 1;
  chart.GetZoomeHome(factory.InterfaceMap);
  map.MapZoom = kZoom;
  chart.GetDeviceProjection(factory);
  map.MapListBuoys.assign(CourseMarkCount, TTextItem{});
  for (int32_t i = 0; i < CourseMarkCount; ++i) {
    map.MapListBuoys[i].Name = "M" + std::to_string(i);
    map.MapListBuoys[i].Position = centre;
  }
  map.MapListBuoys[8].Position = {centre.Lon, centre.Lat + 0.3f};
  map.MapListBuoys[11].Position = {centre.Lon, centre.Lat - 0.3f};
  chart.CountMovableMarks = CourseMarkCount;
}

/// The fixture's chart: the water tile and the land tile east of it, the course at centre.
inline void LayCourseChart(TMapToolsGesturesMarks& chart, TDataFactory& factory,
                           const TMinutes& centre) {
  LayChartOfTiles(chart, factory,
                  {SquareTile(600, 3002, kCoastLon, 3008, 1, false),
                   SquareTile(kCoastLon, 3002, 612, 3008, 2, true)},
                  centre);
}

class CourseChart : public ::testing::Test {
 protected:
  TDataFactory factory{0};
  TMapToolsGesturesMarks chart;
  TInterfaceMap& map = factory.InterfaceMap;
  TInterfaceCourse& course = factory.InterfaceCourse;

  void SetUp() override { LayCourseChart(chart, factory, kCourseCentre); }

  const TMinutes& Mark(int32_t i) const { return map.MapListBuoys[i].Position; }
};

/// Azimuth of the geodesic from a to b at a (degrees) and its length (metres) on the sphere on
/// which one minute of arc is one sea mile, by GeographicLib's GeodSolve.
struct TGeodesic {
  double AzimuthDeg;
  double LengthM;
};

inline std::vector<TGeodesic> GeodSolveInverse(
    const std::vector<std::pair<TMinutes, TMinutes>>& pairs) {
  std::ostringstream input;
  input.precision(12);
  for (const auto& [a, b] : pairs)
    input << a.Lat / 60.0 << ' ' << a.Lon / 60.0 << ' ' << b.Lat / 60.0 << ' ' << b.Lon / 60.0
          << '\n';
  testsupport::TTempDir dir;
  const std::string inputFile = dir.File("input.txt");
  testsupport::WriteAll(inputFile, input.str());
  const auto output =
      testsupport::RunTool("GeodSolve -i -e 3437.74677078493914 0 -p 9 --input-file " + inputFile);
  EXPECT_TRUE(output.has_value()) << "GeodSolve did not run";
  std::vector<TGeodesic> result;
  std::istringstream lines(output.value_or(""));
  for (double azi1, azi2, lengthSm; lines >> azi1 >> azi2 >> lengthSm;)
    result.push_back({azi1 < 0 ? azi1 + 360.0 : azi1, lengthSm * 1852.0});
  EXPECT_EQ(result.size(), pairs.size());
  return result;
}

}  // namespace coursetest
