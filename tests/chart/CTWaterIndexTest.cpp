#include "chart/CTWaterIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <random>

#include "chart/CTMapToolsProjection.h"
#include "core/CTMathTools.h"

namespace {

// The rule as the chart defines it, walked plainly: the first tile in list order holding the
// position, no water on a tile of Typ 1, then the polygon layers through the plain
// point-in-polygon test. The index must give the same answer for every position.
bool PlainInWater(const TListTiles& tiles, const TMinutes& m) {
  const auto holds = [&m](const TTiles& tile) {
    return TMathTools::GetInSquare(m.Lon, m.Lat, tile.P1, tile.P2, 0.0f);
  };
  const auto tile = std::find_if(tiles.begin(), tiles.end(), holds);
  if (tile == tiles.end() || tile->Typ == 1) return false;
  const auto inside = [&m](const TPolygon& polygon) {
    return TMathTools::GetInPolygon(m, polygon);
  };
  return std::any_of(tile->InWaterLines.begin(), tile->InWaterLines.end(), inside) &&
         std::none_of(tile->InversInWaterLines.begin(), tile->InversInWaterLines.end(), inside);
}

TTiles Tile(float lon1, float lat1, float lon2, float lat2) {
  TTiles tile;
  tile.P1 = {lon1, lat1};
  tile.P2 = {lon2, lat2};
  return tile;
}

TPolygon Closed(TPolygon polygon) {
  polygon.push_back(polygon.front());
  return polygon;
}

// A star-shaped ring of count corners around (cx, cy) with radii drawn from [r1, r2].
TPolygon RaggedRing(std::mt19937& random, float cx, float cy, float r1, float r2, int count) {
  std::uniform_real_distribution<float> radius(r1, r2);
  TPolygon polygon;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * std::numbers::pi * i / count;
    const float r = radius(random);
    polygon.push_back({static_cast<float>(cx + r * std::cos(angle)),
                       static_cast<float>(cy + r * std::sin(angle))});
  }
  return Closed(polygon);
}

float Up(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }
float Down(float v) { return std::nextafter(v, -std::numeric_limits<float>::infinity()); }

// Positions where a fault of the index would show: every corner and its float neighbours, points
// 1e-7 and 2e-7 away (the reach of the corner and edge tests), points along every edge, lines
// through every corner's latitude (the half-open crossing rule), lines at the borders of any
// division of the box into 1 to `divisions` bands or columns, one float step to either side
// included, and a few positions anywhere in and around the box.
std::vector<TMinutes> Probes(const TPolygon& polygon, std::mt19937& random, int divisions) {
  std::vector<TMinutes> probes;
  const auto add = [&probes](float x, float y) {
    for (float px : {Down(x), x, Up(x)})
      for (float py : {Down(y), y, Up(y)}) probes.push_back({px, py});
  };
  float lowX = polygon[0].X, highX = lowX, lowY = polygon[0].Y, highY = lowY;
  for (const TPointF& p : polygon) {
    lowX = std::min(lowX, p.X), highX = std::max(highX, p.X);
    lowY = std::min(lowY, p.Y), highY = std::max(highY, p.Y);
  }
  std::uniform_real_distribution<float> x(lowX - 1, highX + 1), y(lowY - 1, highY + 1);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const TPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    add(p.X, p.Y);
    for (float d : {1e-7f, 2e-7f, -1e-7f, -2e-7f}) {
      probes.push_back({p.X + d, p.Y});
      probes.push_back({p.X, p.Y + d});
    }
    for (float t : {0.25f, 0.5f, 0.75f}) add(p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y));
    probes.push_back({x(random), p.Y});
    probes.push_back({p.X, y(random)});
  }
  for (int k = 1; k <= divisions; ++k) {
    for (int i : {1, k / 2, k - 1}) {
      const float bandY = lowY + (highY - lowY) * static_cast<float>(i) / static_cast<float>(k);
      const float bandX = lowX + (highX - lowX) * static_cast<float>(i) / static_cast<float>(k);
      add(x(random), bandY);
      add(bandX, y(random));
    }
  }
  for (int i = 0; i < 200; ++i) probes.push_back({x(random), y(random)});
  return probes;
}

void ExpectSameAsPlain(const TListTiles& tiles, const std::vector<TMinutes>& probes) {
  const TWaterIndex index(tiles);
  int wet = 0;
  for (const TMinutes& m : probes) {
    const bool expected = PlainInWater(tiles, m);
    ASSERT_EQ(index.GetInWater(m), expected)
        << std::setprecision(9) << "at " << m.Lon << " " << m.Lat;
    wet += expected;
  }
  EXPECT_GT(wet, 0);
  EXPECT_LT(wet, static_cast<int>(probes.size()));
}

std::vector<TMinutes> ProbesOfTiles(const TListTiles& tiles, std::mt19937& random) {
  std::vector<TMinutes> probes;
  for (const TTiles& tile : tiles) {
    for (const TListPolygon* layer : {&tile.InWaterLines, &tile.InversInWaterLines})
      for (const TPolygon& polygon : *layer) {
        const auto more = Probes(polygon, random, polygon.size() > 100 ? 200 : 20);
        probes.insert(probes.end(), more.begin(), more.end());
      }
    const TPointF sw{tile.P1.Lon, tile.P1.Lat}, ne{tile.P2.Lon, tile.P2.Lat};
    const auto border = Probes(Closed({sw, {sw.X, ne.Y}, ne, {ne.X, sw.Y}}), random, 30);
    probes.insert(probes.end(), border.begin(), border.end());
  }
  return probes;
}

TEST(CTWaterIndex, RaggedCoastWithManySmallIslandsAnswersAsThePlainTest) {
  std::mt19937 random(3);
  TTiles tile = Tile(0, 0, 100, 100);
  tile.InWaterLines = {RaggedRing(random, 50, 50, 35, 49, 1000)};
  std::uniform_real_distribution<float> centre(25, 75), size(0.05f, 2.0f);
  std::uniform_int_distribution<int> corners(3, 40);
  for (int i = 0; i < 40; ++i) {
    const float r = size(random);
    tile.InversInWaterLines.push_back(
        RaggedRing(random, centre(random), centre(random), r / 3, r, corners(random)));
  }
  const TListTiles tiles{tile};
  ExpectSameAsPlain(tiles, ProbesOfTiles(tiles, random));
}

// Water cut along the tile borders: polygons share the border lines and corners of a 3 x 3
// chart, and positions on a shared border belong to the first tile in list order.
TEST(CTWaterIndex, PolygonsTouchingTileBordersAnswerAsThePlainTest) {
  std::mt19937 random(4);
  TListTiles tiles;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x0 = 600 + 10.0f * col, y0 = 3000 + 10.0f * row;
      TTiles tile = Tile(x0, y0, x0 + 10, y0 + 10);
      TPolygon water = {{x0, y0}, {x0, y0 + 10}, {x0 + 10, y0 + 10}};
      for (int k = 1; k < 40; ++k)  // a jagged coast from the north-east to the south-west corner
        water.push_back({x0 + 10 - 0.25f * k + (k % 2) * 0.2f, y0 + 10 - 0.25f * k});
      water.push_back({x0, y0});
      tile.InWaterLines = {water};
      tile.Typ = row == 1 && col == 1 ? 1 : 0;
      tiles.push_back(tile);
    }
  ExpectSameAsPlain(tiles, ProbesOfTiles(tiles, random));
}

// Horizontal and vertical edges, where corners and edges count as inside: a staircase whose
// corners lie on whole minutes and on the tile's border.
TEST(CTWaterIndex, StaircaseEdgesAndCornersAnswerAsThePlainTest) {
  std::mt19937 random(5);
  TPolygon stairs = {{0, 0}};
  for (int k = 0; k < 30; ++k) {
    stairs.push_back({static_cast<float>(k), static_cast<float>(k + 1)});
    stairs.push_back({static_cast<float>(k + 1), static_cast<float>(k + 1)});
  }
  stairs.push_back({30, 0});
  TTiles tile = Tile(0, 0, 30, 30);
  tile.InWaterLines = {Closed(stairs)};
  tile.InversInWaterLines = {Closed({{10, 2}, {10, 6}, {14, 6}, {14, 2}}),  // a rectangle
                             stairs};  // and an open ring
  tile.InversInWaterLines[1].resize(20);
  const TListTiles tiles{tile};
  ExpectSameAsPlain(tiles, ProbesOfTiles(tiles, random));
}

// Far from the origin a float step of latitude is 5e-4 minutes: edges one step high and long
// across stress the crossing formula, whose terms then grow large and lose digits.
TEST(CTWaterIndex, NearlyHorizontalEdgesFarFromTheOriginAnswerAsThePlainTest) {
  std::mt19937 random(6);
  const float x0 = -10000, y0 = 5000;
  TPolygon saw = {{x0, y0}};
  float y = y0 + 1;
  for (int k = 0; k < 60; ++k) {
    saw.push_back({x0 + (k % 2 ? 0.0f : 40.0f), y});
    y = Up(y);
  }
  saw.push_back({x0 + 40, y0});
  TTiles tile = Tile(x0 - 1, y0 - 1, x0 + 41, y0 + 2);
  tile.InWaterLines = {Closed(saw)};
  const TListTiles tiles{tile};
  ExpectSameAsPlain(tiles, ProbesOfTiles(tiles, random));
}

// Rings the test takes as they come: self-crossing, one corner repeated, closed only within
// 1e-7, flat, and with a corner that is not a number.
TEST(CTWaterIndex, OddRingsAnswerAsThePlainTest) {
  std::mt19937 random(7);
  TPolygon star;  // a 25-pointed star drawn in one stroke, crossing itself
  for (int k = 0; k < 25; ++k) {
    const double angle = 2 * std::numbers::pi * (k * 12 % 25) / 25;
    star.push_back({static_cast<float>(20 + 9 * std::cos(angle)),
                    static_cast<float>(20 + 9 * std::sin(angle))});
  }
  TPolygon repeated = RaggedRing(random, 5, 5, 2, 4, 30);
  repeated.insert(repeated.begin() + 10, repeated[10]);
  TPolygon nearlyClosed = RaggedRing(random, 0.5f, 0.5f, 0.1f, 0.4f, 30);  // steps of 6e-8 here
  nearlyClosed.back().X = Up(nearlyClosed.back().X);
  TPolygon flat;
  for (int k = 0; k < 20; ++k) flat.push_back({10.0f + k, 30});
  TPolygon broken = RaggedRing(random, 35, 35, 2, 4, 30);
  broken[7].Y = std::numeric_limits<float>::quiet_NaN();
  TTiles tile = Tile(0, 0, 40, 40);
  tile.InWaterLines = {Closed(star), repeated, nearlyClosed, flat, broken};
  const TListTiles tiles{tile};
  ExpectSameAsPlain(tiles, ProbesOfTiles(tiles, random));
}

// Overlapping, inverted and not-a-number tiles: the first tile in list order decides.
TEST(CTWaterIndex, TileSearchFollowsListOrder) {
  const TPolygon all = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}};
  TListTiles tiles;
  for (int k = 0; k < 50; ++k) {
    TTiles tile = Tile(static_cast<float>(k), 0, static_cast<float>(k + 10), 10);
    tile.Typ = k % 3 == 0 ? 1 : 0;
    tile.InWaterLines = {all};
    tiles.push_back(tile);
  }
  tiles.push_back(Tile(70, 0, 60, 10));  // west of its own east edge: holds nothing
  tiles.back().InWaterLines = {all};
  const TWaterIndex index(tiles);
  for (float x = -0.5f; x < 61; x += 0.25f) {
    for (float y : {-0.1f, 0.0f, 5.0f, 10.0f, 10.1f}) {
      const TMinutes m{x, y};
      const auto expected = std::find_if(tiles.begin(), tiles.end(), [&](const TTiles& t) {
        return t.P1.Lon <= x && x <= t.P2.Lon && t.P1.Lat <= y && y <= t.P2.Lat;
      });
      ASSERT_EQ(index.GetTile(m), expected == tiles.end() ? nullptr : &*expected) << x << " " << y;
      ASSERT_EQ(index.GetInWater(m), PlainInWater(tiles, m)) << x << " " << y;
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const TMinutes m : {TMinutes{nan, 5}, TMinutes{5, nan}, TMinutes{inf, 5}, TMinutes{5, -inf}})
    EXPECT_FALSE(index.GetInWater(m));
  tiles.push_back(Tile(nan, 0, 200, 10));  // a corner that is no number: tiles searched in turn
  tiles.back().InWaterLines = {all};
  const TWaterIndex plain(tiles);
  EXPECT_EQ(plain.GetTile({65, 5}), nullptr);
  EXPECT_EQ(plain.GetTile({5, 5}), &tiles[0]);
}

TEST(CTWaterIndex, ChartRebuildsTheIndexWhenTheTilesChange) {
  TMapToolsProjection chart;
  TTiles tile = Tile(0, 0, 10, 10);
  tile.InWaterLines = {Closed({{0, 0}, {0, 10}, {10, 10}, {10, 0}})};
  chart.ListTiles = {tile};
  EXPECT_TRUE(chart.GetInWater(TMinutes{5, 5}));
  chart.ListTiles[0].InversInWaterLines = {Closed({{4, 4}, {4, 6}, {6, 6}, {6, 4}})};
  chart.InvalidateTiles();
  EXPECT_FALSE(chart.GetInWater(TMinutes{5, 5}));
  TListTiles moved = {tile, tile};  // a new list in new storage is noticed without being told
  chart.ListTiles = std::move(moved);
  EXPECT_TRUE(chart.GetInWater(TMinutes{5, 5}));
  EXPECT_TRUE(chart.GetInWater(TMathTools::MinutesToBogen(TMinutes{5, 5})));
}

}  // namespace
