#include "chart/CTMapToolsProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "data/CTDataFactory.h"
#include "tests/support/FormatSettingsGuard.h"

namespace {

TTiles Tile(float lon1, float lat1, float lon2, float lat2, int32_t nHor, int32_t nVer) {
  TTiles tile;
  tile.P1 = {lon1, lat1};
  tile.P2 = {lon2, lat2};
  tile.nHor = nHor;
  tile.nVer = nVer;
  return tile;
}

// A chart of 2 x 2 tiles from 10 E 50 N to 12 E 52 N, shown in an 800 x 600 view.
class ProjectionTest : public ::testing::Test {
 protected:
  TDataFactory factory{0};
  TMapToolsProjection chart;
  TInterfaceMap& map = factory.InterfaceMap;

  void SetUp() override {
    chart.ListTiles = {Tile(600, 3060, 660, 3120, 1, 1), Tile(660, 3060, 720, 3120, 2, 1),
                       Tile(600, 3000, 660, 3060, 1, 2), Tile(660, 3000, 720, 3060, 2, 2)};
    map.MapCenter = {10801, 5401};
    chart.GetMapGeoDimension(factory.InterfaceMap);
    chart.InitScreenSize(800, 600, map);
    Project(4);
  }
  void Project(float zoom) {
    map.MapZoom = 1;
    chart.GetZoomeHome(factory.InterfaceMap);
    map.MapZoom = zoom;
    chart.GetDeviceProjection(factory);
  }
};

TEST_F(ProjectionTest, ChartExtentAndUnsetCentreComeFromTheTiles) {
  EXPECT_EQ(chart.SeaMap.P1, (TMinutes{600, 3000}));
  EXPECT_EQ(chart.SeaMap.P2, (TMinutes{720, 3120}));
  EXPECT_EQ(map.MapCenter, (TMinutes{660, 3060}));
  EXPECT_EQ(chart.SeaMap.PC, map.MapCenter);
}

// A centre outside the chart was kept while the view showed the middle, and a save stored it.
TEST_F(ProjectionTest, ACentreOutsideTheChartBecomesItsMiddle) {
  const struct {
    TMinutes Stored;
    TMinutes Taken;
  } cases[] = {{{0, 0}, {660, 3060}}, {{610, 3200}, {660, 3060}}, {{610, 3110}, {610, 3110}}};
  for (const auto& c : cases) {
    map.MapCenter = c.Stored;
    chart.GetMapGeoDimension(factory.InterfaceMap);
    EXPECT_EQ(map.MapCenter, c.Taken);
  }
}

TEST_F(ProjectionTest, PixelSpacesRoundTripWithinOnePixel) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, 800), y(0, 600);
  for (int i = 0; i < 1000; ++i) {
    const TPointF p{x(random), y(random)};
    const TPointF back = chart.Minutes_to_OnScreen(chart.OnScreen_to_Minutes(p));
    ASSERT_NEAR(back.X, p.X, 1.0f);
    ASSERT_NEAR(back.Y, p.Y, 1.0f);
    // The off-screen point lies at the view point plus the view's corner (y grows downward).
    const TMinutes m = chart.OnScreen_to_Minutes(p);
    const TPointF off = chart.Minutes_to_OffScreen(m);
    ASSERT_NEAR(off.X, p.X + chart.ScreenOffset.X, 1.0f);
    ASSERT_NEAR(off.Y, p.Y + chart.OffScreenHeight - chart.ScreenHeight - chart.ScreenOffset.Y,
                1.0f);
  }
}

TEST_F(ProjectionTest, DotDrawnOffScreenAppearsAtItsViewPositionAfterTheCopy) {
  const TMinutes dot = chart.OnScreen_to_Minutes({250, 170});
  const TPointF off = chart.Minutes_to_OffScreen(dot);
  TCanvas& canvas = chart.OffScreen->Canvas();
  ASSERT_TRUE(canvas.BeginScene());
  canvas.Fill.Color = TAlphaColors::Red;
  canvas.FillEllipse({off.X - 3, off.Y - 3, off.X + 3, off.Y + 3}, 1);
  canvas.EndScene();
  TBitmap view(800, 600);
  const float top = chart.OffScreenHeight - chart.ScreenHeight - chart.ScreenOffset.Y;
  ASSERT_TRUE(view.Canvas().BeginScene());
  view.Canvas().DrawBitmap(
      *chart.OffScreen,
      {static_cast<float>(chart.ScreenOffset.X), top, chart.ScreenOffset.X + 800.0f, top + 600},
      {0, 0, 800, 600}, 1, true);
  view.Canvas().EndScene();
  const TPointF on = chart.Minutes_to_OnScreen(dot);
  EXPECT_EQ(view.GetPixel(static_cast<int>(on.X), static_cast<int>(on.Y)), TAlphaColors::Red);
  EXPECT_EQ(view.GetPixel(static_cast<int>(on.X) + 10, static_cast<int>(on.Y)),
            TAlphaColors::White);
}

// A re-centring moves every off-screen point by exactly the whole pixels the off-screen offset
// moved (x against it, y with it), on the grid canvases draw on, wherever on the chart the point
// lies: the redraw after it moves the picture it kept instead of drawing it again.
TEST_F(ProjectionTest, OffScreenPointsMoveByTheWholePixelsOfARecentring) {
  Project(7);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> lon(600, 720), lat(3000, 3120);
  std::vector<TMinutes> places(2000);
  for (TMinutes& m : places) m = {lon(random), lat(random)};
  const TPointF moves[] = {{0, 900}, {-700, 0}, {333, -1250}, {1, 1}, {-2000, 2000}};
  for (const TPointF move : moves) {
    std::vector<TPointF> before;
    for (const TMinutes& m : places) before.push_back(chart.Minutes_to_OffScreen(m));
    const TPoint offset = chart.OffScreenOffset;
    chart.ScreenCenter = chart.ScreenCenter + move;
    chart.MoveOffScreenToOnScreenCenter(0, 0);
    const TPointF shift{static_cast<float>(offset.X - chart.OffScreenOffset.X),
                        static_cast<float>(chart.OffScreenOffset.Y - offset.Y)};
    ASSERT_NE(shift, (TPointF{0, 0}));
    for (size_t i = 0; i < places.size(); ++i) {
      ASSERT_EQ(chart.Minutes_to_OffScreen(places[i]), before[i] + shift) << i;
    }
    for (const TPointF p : before) {
      ASSERT_EQ(p.X * CanvasGridSteps, std::nearbyint(p.X * CanvasGridSteps));
      ASSERT_EQ(p.Y * CanvasGridSteps, std::nearbyint(p.Y * CanvasGridSteps));
    }
  }
}

TEST_F(ProjectionTest, SeaChartNeverSmallerThanTheViewAndCentreOutsideGoesToTheMiddle) {
  chart.InitScreenSize(5000, 4000, map);
  map.MapCenter = {0, 0};
  Project(1);
  EXPECT_GE(chart.SeaMap.Width, 5000);
  EXPECT_GE(chart.SeaMap.Height, 4000);
  EXPECT_NEAR(chart.ScreenCenterGeo.Lon, 660, 0.5);
  EXPECT_NEAR(chart.ScreenCenterGeo.Lat, 3060, 0.5);
}

TEST_F(ProjectionTest, ZoomLimitsFollowTheHomeWidth) {
  EXPECT_NEAR(chart.SeaMapPixPerSmMax, map.MapPixPerSmHome * map.MapZoomMax, 1e-3);
  EXPECT_GT(map.MapZoomMax, 1);
  EXPECT_TRUE(std::isfinite(map.MapZoomStep));
}

// The zoom by hand for the fixture's chart (2 x 2 degrees at 50 N) in its 800 x 600 view, with
// the meridional parts M(lat) = 7915.7 log10(tan(lat / 120 + 45 deg)): M(3120) - M(3000) =
// 190.721, so the chart at home is 800 x trunc(800 x 190.721 / 120) = 800 x 1271 pixels and a sea
// mile at its south edge (M(3001) - M(3000) = 1.55599) spans 1.55599 x 1270 / 190.721 = 10.3613
// pixels. Then the zoom limit is 800 / 10.3613 / 0.5 = 154.421, the home width 120 / 1.58934 x
// 10.3613 = 782.306 pixels and one zoom unit widens the sea chart by the view's width, 800:
// at zoom 4 it is 3 x 800 + 782.306 wide; the step there is (0.35 + 3 x 0.65 / (154.421 / 2 - 1))
// x 154.421 / 25 = 2.31995, to a sea chart 5038.26 pixels wide, 8007 high and 65.3168 pixels a
// sea mile.
TEST_F(ProjectionTest, AZoomStepWidensTheSeaChartByTheViewsWidthPerZoomUnit) {
  constexpr double kRelative = 1e-4;
  EXPECT_NEAR(map.MapPixPerSmHome, 10.3613, 10.3613 * kRelative);
  EXPECT_NEAR(map.MapZoomMax, 154.421, 154.421 * kRelative);
  EXPECT_NEAR(map.MapZoomStep, 800, 800 * kRelative);
  EXPECT_NEAR(chart.SeaMap.Width, 3182.31, 3182.31 * kRelative);
  EXPECT_NEAR(chart.SeaMapPixPerSm, 41.2493, 41.2493 * kRelative);
  const float step = chart.GetZoomMapStep(map);
  EXPECT_NEAR(step, 2.31995, 2.31995 * kRelative);
  Project(4 + step);
  EXPECT_NEAR(chart.SeaMap.Width, 5038.26, 5038.26 * kRelative);
  EXPECT_EQ(chart.SeaMap.Height, 8007);
  EXPECT_NEAR(chart.SeaMapPixPerSm, 65.3168, 65.3168 * kRelative);
  // The zoom keeps the chart's centre in the middle of the view.
  EXPECT_NEAR(chart.ScreenCenterGeo.Lon, map.MapCenter.Lon, 0.5f / 41.977f);
  EXPECT_NEAR(chart.ScreenCenterGeo.Lat, map.MapCenter.Lat, 0.5f / 65.3168f);
}

// What the chart reports of its zoom for the window tests, the hand figures above among them: the
// zoom, the step from it, the limit, a zoom unit's and the home width and the Mercator constant,
// each written with a point, whatever the decimal separator, and read back as the same number.
TEST_F(ProjectionTest, ZoomValuesGiveTheZoomItsStepsAndWidthsAndTheMercatorConstant) {
  struct TCase {
    const char* Name;
    double Value;
  };
  const TCase cases[] = {{"Zoom", 4},
                         {"ZoomStep", 2.31995},
                         {"ZoomMax", 154.421},
                         {"ZoomStepWidth", 800},
                         {"HomeWidth", 782.306},
                         {"MercatorConstant", 7915.7}};
  for (const char separator : {'.', ','}) {
    const testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = separator;
    const TAccessibleValues values = chart.ZoomValues(map);
    ASSERT_EQ(values.size(), std::size(cases));
    for (size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(testing::Message() << cases[i].Name << " with '" << separator << "'");
      EXPECT_EQ(values[i].first, cases[i].Name);
      EXPECT_EQ(values[i].second.find(','), std::string::npos);
      EXPECT_NEAR(std::stod(values[i].second), cases[i].Value, cases[i].Value * 1e-4);
    }
  }
  EXPECT_EQ(std::stod(chart.ZoomValues(map).back().second), TMercatorTools::MercatorConstant);
}

// The chart over the corners p1 and p2 projected as after a load, in an 800 x 600 view.
void ProjectCorners(TMapToolsProjection& chart, TDataFactory& factory, TMinutes p1, TMinutes p2) {
  chart.SeaMap.P1 = p1;
  chart.SeaMap.P2 = p2;
  chart.InitScreenSize(800, 600, factory.InterfaceMap);
  chart.GetZoomeHome(factory.InterfaceMap);
  chart.GetDeviceProjection(factory);
}

TEST(CTMapToolsProjectionTest, ChartOfNoHeightOrWidthDividesByNothing) {
  for (const auto& corners : {std::pair<TMinutes, TMinutes>{{600, 3000}, {660, 3000}},
                              std::pair<TMinutes, TMinutes>{{600, 3000}, {600, 3060}}}) {
    TDataFactory factory{0};
    TMapToolsProjection chart;
    ProjectCorners(chart, factory, corners.first, corners.second);
    EXPECT_TRUE(std::isfinite(factory.InterfaceMap.MapZoomMax));
    EXPECT_TRUE(std::isfinite(factory.InterfaceMap.MapZoomStep));
    EXPECT_TRUE(std::isfinite(chart.SeaMapPixPerSmMax));
  }
}

// A position at a pole (a valid one) lies on the chart's edge on its own side, never at the
// equator; a chart that reaches the north pole, and the whole world a chart without tiles spans
// (corners the wrong way round), project it and set up their scales without an infinite or
// undefined number.
TEST(CTMapToolsProjectionTest, APoleLiesOnTheChartsEdgeOnItsOwnSide) {
  struct TCase {
    TMinutes P1, P2;
    float South, North;  // the chart's edges
  };
  const TCase cases[] = {
      {{600, 3000}, {720, 3120}, 3000, 3120},
      {{-60, 5340}, {60, 5400}, 5340, 5400},
      {{10800, 5400}, {-10800, -5400}, -5400, 5400},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P1.Lat << " to " << c.P2.Lat);
    TDataFactory factory{0};
    TMapToolsProjection chart;
    ProjectCorners(chart, factory, c.P1, c.P2);
    for (const float value : {factory.InterfaceMap.MapZoomMax, factory.InterfaceMap.MapZoomStep,
                              chart.SeaMapPixPerSmMax, chart.SeaMap.Height,
                              chart.MercatorTools->ScaleLat, chart.MercatorTools->LatLonRatio}) {
      EXPECT_TRUE(std::isfinite(value)) << value;
    }
    for (const float lat : {5400.0f, -5400.0f}) {
      const TPointF off = chart.Minutes_to_OffScreen({c.P1.Lon, lat});
      const TPointF on = chart.Minutes_to_OnScreen({c.P1.Lon, lat});
      for (const float value : {off.X, off.Y, on.X, on.Y}) EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_EQ(chart.Latitude_to_ySeaChart(5400), chart.Latitude_to_ySeaChart(c.North));
    EXPECT_EQ(chart.Latitude_to_ySeaChart(-5400), chart.Latitude_to_ySeaChart(c.South));
  }
}

TEST(CTMapToolsProjectionTest, ZoomStepByZoomLimit) {
  TMapToolsProjection chart;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  struct {
    float Max, Zoom, Step;
  } cases[] = {{4, 1, 0.2f}, {20, 1, 0.35f * 20 / 25}, {20, 10, 20.0f / 25}};
  for (const auto& c : cases) {
    map.MapZoomMax = c.Max;
    map.MapZoom = c.Zoom;
    EXPECT_NEAR(chart.GetZoomMapStep(map), c.Step, 1e-5);
  }
}

TEST(CTMapToolsProjectionTest, PinchZoomStepsAndLimits) {
  TMapToolsProjection chart;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  map.MapZoomMax = 4;  // step 0.2
  map.MapZoomSpeed = 3;
  map.MapZoomSpeedIndex = 3;
  map.MapZoom = 2;
  EXPECT_FALSE(chart.GetZoomLevelMobile(1, map));
  EXPECT_FALSE(chart.GetZoomLevelMobile(-1, map));
  EXPECT_EQ(map.MapZoom, 2);
  EXPECT_TRUE(chart.GetZoomLevelMobile(5, map));
  EXPECT_NEAR(map.MapZoom, 2 + 0.2f * 0.75f * 1.5f, 1e-5);
  map.MapZoom = 3.95f;
  EXPECT_TRUE(chart.GetZoomLevelMobile(5, map));
  EXPECT_GT(map.MapZoom, map.MapZoomMax);  // a zoom-in step is not clamped
  map.MapZoom = 1.1f;
  EXPECT_TRUE(chart.GetZoomLevelMobile(-5, map));
  EXPECT_EQ(map.MapZoom, 1);
  EXPECT_FALSE(chart.GetZoomLevelMobile(-5, map));
}

TEST(CTMapToolsProjectionTest, CurrentScaleStaysWithinItsRange) {
  TMapToolsProjection chart;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  for (int i = 0; i < 60; ++i) chart.SetScaleCurrent(0.25f, map);
  EXPECT_EQ(map.MapScaleCurrent, 10.5f);
  for (int i = 0; i < 60; ++i) chart.SetScaleCurrent(-0.25f, map);
  EXPECT_EQ(map.MapScaleCurrent, 0.5f);
}

TEST(CTMapToolsProjectionTest, ScaleBarPicksTheLastFittingLength) {
  TMapToolsProjection chart;
  chart.ScreenWidth = 800;
  chart.ScreenHeight = 600;
  struct {
    float PixPerSm;
    const char* Text;
    float Length;
  } cases[] = {{1000, "0.25 nm", 250},
               {150, "2.5 nm", 375},
               {25, "15 nm", 375},
               {5000, "0.1 nm", 400},
               {0.5f, "0.1 nm", 400}};
  for (const auto& c : cases) {
    chart.SeaMapPixPerSm = c.PixPerSm;
    chart.GetScaleBarMap();
    EXPECT_EQ(chart.ScaleBarMap.Text, c.Text);
    EXPECT_NEAR(chart.ScaleBarMap.P2.X - chart.ScaleBarMap.P1.X, c.Length, 1e-3);
    EXPECT_EQ(chart.ScaleBarMap.P2.X, 795);
  }
}

TEST(CTMapToolsProjectionTest, SymbolSizesStopAtLargeZoom) {
  TMapToolsProjection chart;
  TDataFactory factory{0};
  TInterfaceMap& map = factory.InterfaceMap;
  TTextItem buoy;
  buoy.Bullit = 5;
  map.MapListBuoys = {buoy};
  chart.SeaMapPixPerSm = 10000;
  chart.SetScaleGraphics(map);
  EXPECT_EQ(map.MapListBuoys[0].ScaleBullit, 12);
  EXPECT_EQ(chart.ScaleGestureMoveMark, 24);
  EXPECT_EQ(chart.ScaleLineRouting, 4);
  chart.SeaMapPixPerSm = 10;
  chart.SetScaleGraphics(map);
  EXPECT_EQ(chart.ScaleLineRouting, 1);
}

TEST(CTMapToolsProjectionTest, TextSizeFollowsLiberationSansWidths) {
  TMapToolsProjection chart;
  // Liberation Sans draws "w" 1479/2048 em wide: eight of them are 5.777 x the size. For a target
  // of 40 pixels size 7 (40.4) is the first too wide, and the answer is one more.
  chart.MercatorTools->PixPerSm = 100;
  EXPECT_EQ(chart.SetScaleGraphicsText(0.4f), 8);
  // Any target ends the search, also one no font size reaches.
  chart.MercatorTools->PixPerSm = std::numeric_limits<float>::infinity();
  EXPECT_GE(chart.SetScaleGraphicsText(0.4f), 4);
}

TEST(CTMapToolsProjectionTest, PositionOnASharedEdgeBelongsToTheFirstTile) {
  TMapToolsProjection chart;
  chart.ListTiles = {Tile(0, 0, 10, 10, 1, 1), Tile(10, 0, 20, 10, 2, 1)};
  TTiles tile;
  ASSERT_TRUE(chart.GetTiles({10, 5}, tile));
  EXPECT_EQ(tile.nHor, 1);
  EXPECT_FALSE(chart.GetTiles({25, 5}, tile));
}

TEST_F(ProjectionTest, TilesUnderTheOffScreenBitmapAreMarked) {
  map.MapZoom = map.MapZoomMax;
  map.MapCenter = {610, 3110};  // north-west tile only
  chart.GetDeviceProjection(factory);
  EXPECT_TRUE(chart.ListTiles[0].Draw);
  EXPECT_FALSE(chart.ListTiles[3].Draw);
}

// Sea square with an island holding a lake, a second island in the lake's place elsewhere, and a
// separate water polygon: the oracle evaluates the same rule with Boost.Geometry.
TEST(CTMapToolsProjectionTest, InWaterAgreesWithAnIndependentPointInPolygon) {
  namespace bg = boost::geometry;
  using BPoint = bg::model::d2::point_xy<double>;
  using BPolygon = bg::model::polygon<BPoint>;
  const auto ring = [](std::initializer_list<TPointF> points) { return TPolygon(points); };
  TTiles tile = Tile(0, 0, 100, 100, 1, 1);
  tile.InWaterLines = {ring({{0, 0}, {0, 60}, {60, 60}, {60, 0}, {0, 0}}),
                       ring({{35, 35}, {38, 45}, {45, 42}, {42, 33}, {35, 35}}),  // lake
                       ring({{65, 65}, {70, 99}, {99, 95}, {90, 66}, {65, 65}})};
  tile.InversInWaterLines = {
      ring({{20, 20}, {25, 55}, {50, 52}, {55, 30}, {40, 15}, {20, 20}}),  // island
      ring({{75, 75}, {80, 85}, {88, 78}, {75, 75}})};
  TTiles land = Tile(100, 0, 200, 100, 2, 1);
  land.Typ = 1;
  land.InWaterLines = {ring({{100, 0}, {100, 100}, {200, 100}, {200, 0}, {100, 0}})};
  TMapToolsProjection chart;
  chart.ListTiles = {tile, land};

  const auto toBoost = [](const TPolygon& polygon) {
    BPolygon result;
    for (const TPointF& p : polygon) bg::append(result.outer(), BPoint(p.X, p.Y));
    bg::correct(result);
    return result;
  };
  std::vector<BPolygon> water, islands;
  for (const TPolygon& p : tile.InWaterLines) water.push_back(toBoost(p));
  for (const TPolygon& p : tile.InversInWaterLines) islands.push_back(toBoost(p));
  const auto nearEdge = [](const BPoint& p, const std::vector<BPolygon>& polygons) {
    return std::any_of(polygons.begin(), polygons.end(), [&](const BPolygon& polygon) {
      const bg::model::linestring<BPoint> edges(polygon.outer().begin(), polygon.outer().end());
      return bg::distance(p, edges) < 1e-3;
    });
  };

  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-10, 210);
  int checked = 0, wet = 0;
  while (checked < 100000) {
    const TMinutes m{coordinate(random), coordinate(random)};
    const BPoint p(m.Lon, m.Lat);
    if (nearEdge(p, water) || nearEdge(p, islands)) continue;
    const bool onTile = m.Lon >= 0 && m.Lon <= 100 && m.Lat >= 0 && m.Lat <= 100;
    const auto within = [&](const BPolygon& polygon) { return bg::within(p, polygon); };
    const bool expected = onTile && std::any_of(water.begin(), water.end(), within) &&
                          std::none_of(islands.begin(), islands.end(), within);
    ASSERT_EQ(chart.GetInWater(m), expected) << m.Lon << " " << m.Lat;
    wet += expected;
    ++checked;
  }
  EXPECT_GT(wet, 3000);  // the sample reaches the water, not only land
}

}  // namespace
