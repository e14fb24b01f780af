#include "chart/CTMercatorTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "data/CTDataFactory.h"
#include "tests/support/TestSupport.h"

namespace {

// Earth radius in minutes of arc: meridional parts in minutes = this x the unit-sphere Mercator y.
constexpr double RadiusMinutes = 10800.0 / std::numbers::pi;

TEST(CTMercatorToolsTest, MeridionalPartsAgreeWithProjOverEightyDegrees) {
  std::string input;
  for (int deg = -80; deg <= 80; deg += 5) input += "0 " + std::to_string(deg) + "\n";
  const auto out = testsupport::RunTool("printf '" + input + "' | proj +proj=merc +R=1 -f %.12f");
  ASSERT_TRUE(out.has_value());
  std::istringstream lines(*out);
  for (int deg = -80; deg <= 80; deg += 5) {
    double x = 0, y = 0;
    ASSERT_TRUE(lines >> x >> y);
    const float minutes = static_cast<float>(deg * 60);
    SCOPED_TRACE(deg);
    // The stored constant 7915.7 carries five digits; 1e-5 relative is what it can give.
    EXPECT_NEAR(TMercatorTools::MtoExtM(minutes), RadiusMinutes * y, 1e-5 * 8400 + 0.01);
    EXPECT_NEAR(TMercatorTools::ExtMtoM(TMercatorTools::MtoExtM(minutes)), minutes, 0.01);
  }
}

// The unit-sphere Mercator y of latitude deg: ln tan(45 + deg / 2), written as asinh tan deg.
double MercatorY(double deg) { return std::asinh(std::tan(deg * std::numbers::pi / 180.0)); }

TEST(CTMercatorToolsTest, APoleLiesAtTheProjectionsEdgeOnItsOwnSide) {
  // The edge: the tangent taken 1e-7 rad short of the pole, 10^7, so seven times the constant.
  constexpr double edge = 7 * TMercatorTools::MercatorConstant;
  struct TCase {
    float Minutes;
    double Parts;
  };
  const TCase cases[] = {
      {0, 0},
      {54 * 60, RadiusMinutes * MercatorY(54)},
      {89.9f * 60, RadiusMinutes * MercatorY(89.9)},
      {-89.9f * 60, -RadiusMinutes * MercatorY(89.9)},
      {5400, edge},
      {-5400, -edge},
      // A sea mile north of a chart's edge at the pole, as its pixel size is measured.
      {5401, edge},
      {-5401, -edge},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Minutes);
    const float parts = TMercatorTools::MtoExtM(c.Minutes);
    ASSERT_TRUE(std::isfinite(parts));
    EXPECT_NEAR(parts, c.Parts, 1e-5 * std::fabs(c.Parts) + 0.01);
    // North stays north, south stays south, the equator where it is.
    const float back = TMercatorTools::ExtMtoM(parts);
    EXPECT_NEAR(back, std::clamp(c.Minutes, -5400.0f, 5400.0f), 0.01);
  }
}

TEST(CTMercatorToolsTest, DegenerateAreasGiveFallbacks) {
  TMercatorTools tools;
  TMapArea flat;
  flat.P1 = {600, 3000};
  flat.P2 = {660, 3000};
  tools.InitMercator(flat);
  EXPECT_EQ(tools.LatLonRatio, 0.0f);
  EXPECT_EQ(tools.LatDivLon, 0.0f);
  EXPECT_EQ(tools.MINLonHome, 0.0f);
  flat.Height = 1;
  flat.Width = 1;
  tools.GetScaleLat(flat);
  tools.GetScaleLon(flat);
  EXPECT_EQ(tools.ScaleLat, 1.0f);
  EXPECT_EQ(tools.ScaleLon, 1.0f);
}

TEST(CTMercatorToolsTest, ZoomZeroKeepsWidthBeforeViewMaximum) {
  TMercatorTools tools;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  map.MapZoom = 0;
  TMapArea area;
  area.Width = 1234;
  tools.GetMapPixDimension(map, area, 800, 600);
  EXPECT_EQ(area.Width, 1234);
  area.Width = 100;
  tools.GetMapPixDimension(map, area, 800, 600);
  EXPECT_EQ(area.Width, 800);
  EXPECT_EQ(area.Height, 600);
}

TEST(CTMercatorToolsTest, PixelsRoundTripAndPixPerSmMatchesMercatorScale) {
  TMercatorTools tools;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  map.MapZoom = 0;
  TMapArea area;
  area.P1 = {600, 3000};  // 10 E, 50 N
  area.P2 = {720, 3120};  // 12 E, 52 N
  tools.InitMercator(area);
  area.Width = 1000;
  tools.GetMercator(map, area, 1000, 800);
  // One minute of latitude spans 1 / cos(lat) Mercator units: the pixel size of a sea mile at
  // the south edge is that over the scale.
  const double expected = 1.0 / std::cos(50.0 * std::numbers::pi / 180.0) / tools.ScaleLat;
  EXPECT_NEAR(tools.PixPerSm, expected, expected * 2e-3);
  for (float lat = 3000; lat <= 3120; lat += 7.5f) {
    const float y = tools.GetLatToPix(lat);
    EXPECT_NEAR(tools.GetLatToPix(tools.GetPixToLat(y)), y, 1.0f);
  }
  for (float lon = 600; lon <= 720; lon += 7.5f)
    EXPECT_NEAR(tools.GetPixToLon(tools.GetLonToPix(lon)), lon, 1e-3);
}

// On a chart from 50 N to 52 N: a position at a pole, or past one, lies on the chart's edge on
// its side; any other latitude where it is, 89.9 N far north of the chart.
TEST(CTMercatorToolsTest, APoleLiesOnTheChartsEdgeOnItsOwnSide) {
  TMercatorTools tools;
  TDataFactory factory{0};
  factory.InterfaceMap.MapZoom = 0;
  TMapArea area;
  area.P1 = {600, 3000};
  area.P2 = {720, 3120};
  tools.InitMercator(area);
  area.Width = 1000;
  tools.GetMercator(factory.InterfaceMap, area, 1000, 800);
  struct TCase {
    float Minutes;
    float ShownAt;  // the latitude whose pixel row it gets
  };
  const TCase cases[] = {
      {3060, 3060},  {89.9f * 60, 89.9f * 60}, {5400, 3120}, {-5400, 3000}, {5401, 3120},
      {-5401, 3000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Minutes);
    const float y = tools.GetLatToPix(c.Minutes);
    ASSERT_TRUE(std::isfinite(y));
    EXPECT_EQ(y, tools.GetLatToPix(c.ShownAt));
  }
  EXPECT_GT(tools.GetLatToPix(89.9f * 60), tools.GetLatToPix(3120));
  EXPECT_EQ(tools.GetLatToPix(-5400), 0.0f);
}

}  // namespace
