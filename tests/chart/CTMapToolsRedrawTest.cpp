// The redraws into the off-screen bitmap record their layers, play the record onto the bitmap in
// bands at once and keep the chart background between redraws. Their pictures must be those of
// the layers drawn one by one straight onto a bitmap, pixel for pixel: every scene here is drawn
// both ways and the two bitmaps compared, for every layer, at a first redraw, at redraws after
// the shown time moved on (the kept background, the kept coverage of shapes drawn before), at
// routing updates and after a re-centring.
#include "chart/CTMapTools.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "tests/chart/ChartControls.h"
#include "tests/chart/ChartRig.h"

namespace {

// The scenes fill only this boat's cubes and fields; FillRouting alone works on both boats.
constexpr int32_t kBoat = 0;

// Pixels whose stored values differ (premultiplied ARGB, so no rounding hides a difference).
int64_t DifferentPixels(const TBitmap& a, const TBitmap& b) {
  // A difference in size gives -1, which ExpectSamePicture also rejects because it asks for
  // exactly 0. It also keeps the loops below from reading past the smaller bitmap.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  // Cairo may hold back drawing, so both surfaces are flushed before their memory is read
  // directly.
  cairo_surface_flush(a.Surface());
  cairo_surface_flush(b.Surface());
  const unsigned char* pa = cairo_image_surface_get_data(a.Surface());
  const unsigned char* pb = cairo_image_surface_get_data(b.Surface());
  // The stride of a serves for b too, which holds only as long as both bitmaps have the same width
  // and pixel format.
  const int stride = cairo_image_surface_get_stride(a.Surface());
  int64_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
    // 32-bit pixels.
    const auto* ra = reinterpret_cast<const uint32_t*>(pa + static_cast<ptrdiff_t>(y) * stride);
    const auto* rb = reinterpret_cast<const uint32_t*>(pb + static_cast<ptrdiff_t>(y) * stride);
    // Equal rows are skipped with one comparison. Only Width * 4 bytes are compared, so padding at
    // the end of a row does not count as a difference.
    if (std::memcmp(ra, rb, static_cast<size_t>(a.Width()) * 4) == 0) continue;
    for (int32_t x = 0; x < a.Width(); ++x) count += ra[x] != rb[x] ? 1 : 0;
  }
  return count;
}

// TLayerScene takes the fixture by reference, while the fixture derives from a template over
// TLayerScene, so one of the two has to be declared ahead.
class RedrawPicture;

// One layer's scene: fills the state hub with items of the layer at the pixel points given, and
// moves them on to shown time step t (items that do not change with time ignore it).
struct TLayerScene {
  // Becomes the suffix of the test's name, so it must be unique among the scenes and made of
  // letters and digits.
  const char* Name;
  // Runs once per test, after SetUp and before the first redraw, so the positions it stores come
  // from the projection in force at that moment.
  std::function<void(RedrawPicture&, const std::vector<TPointF>&)> Build;
  // The empty default lets the tests call ShowTime for every scene, including those that give only
  // a name and Build.
  std::function<void(RedrawPicture&, int32_t)> ShowTime = [](RedrawPicture&, int32_t) {};
};

// Holds one chart that redraws its OffScreen bitmap and one reference bitmap drawn layer by layer.
// Neither is cleared by the helpers, so each redraw of the chart must be matched by the same step
// on the reference before the two are compared.
class RedrawPicture : public ::testing::TestWithParam<TLayerScene> {
 public:
  // Must stay the first member: the references below point into it and controls is built from its
  // factory, and members are initialised in the order of their declaration.
  chartrig::TChartRig rig;
  TMapTools& chart = rig.chart;
  TDataFactory& factory = rig.factory;
  TInterfaceMap& map = rig.map;
  TInterfaceRouting& routing = factory.InterfaceRouting;
  chartrig::TChartControls controls{factory};
  // Must be as large as chart.OffScreen at each comparison, so it is resized in SetUp and again
  // after a zoom.
  TBitmap reference;

  // Turns an off-screen pixel into a chart position. Items placed with it keep their position when
  // the bitmap is re-centred later, so they then appear at other pixels.
  TMinutes At(TPointF p) const { return rig.AtOffScreen(p); }

  // Points all over the off-screen bitmap, on and across the borders of the bands.
  std::vector<TPointF> Spread() const {
    std::vector<TPointF> points;
    for (int32_t row = 0; row < 20; ++row) {
      for (int32_t column = 0; column < 6; ++column) {
        // 20 rows of 6 give 120 points, and index = row * 6 + column. Point 50 is row 8, column 2:
        // x = 90 + 760 + 136 = 986, y = 40 + 940 = 980. The 17 pixels added per row keep the
        // columns from standing exactly upright.
        points.push_back(
            {90.0f + 380.0f * static_cast<float>(column) + 17.0f * static_cast<float>(row),
             40.0f + 117.5f * static_cast<float>(row)});
      }
    }
    return points;
  }

  static void Activate(TCube2D& cube) {
    cube.SetIsActive(true);
    cube.SetIsApplied(true);
    cube.SetTimeInRange(true);
  }

  // A cube with one position at each point; the vectors follow the step t.
  void FillCube(TCube2D& cube, const std::vector<TPointF>& points, int32_t cubes) {
    // Only positions are added here. The vectors come from TurnCube, through the scene's ShowTime,
    // which the tests therefore call once before the first redraw.
    Activate(cube);
    for (int32_t c = 0; c < cubes; ++c) {
      cube.AddCube(c);
      for (size_t i = 0; i < points.size(); ++i) cube.AddPosition(c, At(points[i]), i % 5 == 0);
    }
  }
  static void TurnCube(TCube2D& cube, int32_t t, double speed) {
    for (int32_t c = 0; c < cube.GetCubeCount(); ++c) {
      for (int32_t i = 0; i < cube.GetPositionCount(c); ++i) {
        // Every seventh position is slack water, the rest turn and grow with t.
        const double v = i % 7 == 0 ? 0.05 : speed * (0.3 + 0.1 * ((i + t) % 11));
        // With speed 1.5, position 1 has 1.5 * (0.3 + 0.1) = 0.6 at t = 0 and 0.75 at t = 1. After
        // a remainder of 10 the speed falls back from 1.95 to 0.45. Directions advance by 0.5 per
        // step, also at the slack positions, so no vector stays the same between steps.
        cube.SetIPolar(c, i, {v, 0.4 * (i + c) + 0.5 * t});
      }
    }
  }
  void FillField(TSimulatorField& field, const std::vector<TPointF>& points, double speed) {
    // Field vectors do not depend on the time step: the speeds run through 1 to 4 times the given
    // speed and stay as they are across redraws.
    field.IsActive = field.IsApplied = field.TimeInRange = true;
    for (size_t i = 0; i < points.size(); ++i)
      field.ListPVektor.push_back({At(points[i]), {speed * (1 + i % 4), 0.3 * i}});
  }

  // Boat b's routing result of legs legs, each a meandering best course through the points with
  // laylines, a final tack and small boats.
  void FillRouting(const std::vector<TPointF>& points, int32_t legs) {
    TInterfaceCourse& course = factory.InterfaceCourse;
    // The points are dealt out to the legs in turn, so legs must not exceed the number of points:
    // a leg without points would leave BestCourse empty, and back() is called on it below.
    course.CourseListLegs.resize(static_cast<size_t>(legs));
    for (TCourseLeg& leg : course.CourseListLegs) leg.DrawLeg = true;
    for (size_t b = 0; b < 2; ++b) {
      routing.RoutingInTime[b] = true;
      routing.RunRouting[b] = true;
      routing.DrawRouting[b] = routing.DrawLaylines[b] = routing.DrawFinalTack[b] = true;
      routing.DrawSmallBoats[b] = true;
      routing.IndexSmallBoat[b] = 3;
      const auto boat = static_cast<int32_t>(b);
      // Has to come before GetRoutingLeg, whose result is dereferenced without a check.
      routing.ListBoatRoutingLeg.AddRoutingLegs(boat, legs);
      for (int32_t l = 0; l < legs; ++l) {
        TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(boat, l);
        leg.Valid = true;
        // Legs 0 to 3 get the types 2, 0, 2, 2, so both values occur with three legs as well as
        // with four.
        leg.TypeOfCourse = l % 3 == 1 ? 0 : 2;
        leg.TimeLayLineLeft = leg.TimeLayLineRight = 1;
        leg.FinalTackCourse = 20.0f * static_cast<float>(l);
        // Leg l takes the points l, l + legs, l + 2 * legs and so on: 30 points each with four
        // legs, 40 each with three.
        for (size_t i = static_cast<size_t>(l); i < points.size(); i += static_cast<size_t>(legs)) {
          // The second boat lies 9 pixels to the right of the first, so that its routes do not
          // coincide with the other's.
          const TPointF p = points[i] + TPointF{9.0f * static_cast<float>(b), 5.0f};
          TCoursePoint point;
          point.Position = At(p);
          point.SailingAngle = 0.7f * static_cast<float>(i);
          point.AttackAngle = 30;
          // With three legs the side alternates along each leg. With four, i keeps the parity of
          // l, so a whole leg stays on one side and fills only one of its two laylines.
          point.TackSide = i % 2 == 0 ? -1 : 1;
          leg.BestCourse.push_back(point);
          // BestCourse already holds its own copy of the point, so the same variable can be moved
          // and used again for the layline.
          point.Position = At(p + TPointF{30, 40});
          (i % 2 == 0 ? leg.LayLineLeft : leg.LayLineRight).push_back(point);
          // With four legs this leaves ten small boats on each leg. With three legs, i % 3 equals
          // l, so leg 0 gets one at each of its points and the other legs none.
          if (i % 3 != 0) continue;
          TBoat small;
          small.Position = At(p);
          small.SailingAngle = point.SailingAngle;
          small.AttackAngle = 30;
          small.TackSide = point.TackSide;
          leg.ListBoats.push_back(small);
        }
        leg.FinalPoint = leg.BestCourse.back().Position;
        leg.FinalTackPoint = At(points[static_cast<size_t>(l)] + TPointF{-120, 90});
      }
    }
  }

  void FillTracks(const std::vector<TPointF>& points) {
    TInterfaceTracks& tracks = factory.InterfaceTracks;
    for (int32_t t = 0; t < 3; ++t) {
      TTrack& track = tracks.FilterListTrack.emplace_back();
      track.Select = true;
      track.IndexColor = t;
      track.SailNo = "GER " + std::to_string(t);
      // Track t takes every third point from t on, 40 of the 120, so the tracks share no point of
      // the spread.
      for (size_t i = static_cast<size_t>(t); i < points.size(); i += 3) {
        TTrackPoint point;
        point.Minutes = At(points[i] + TPointF{0, 12.0f * static_cast<float>(t)});
        track.ListPoints.push_back(point);
        if (i % 4 != 0) continue;
        // The index of the track point just added. IndicesCurrent and PolarCurrent grow together,
        // so entry k of one belongs to entry k of the other.
        track.IndicesCurrent.push_back(static_cast<int32_t>(track.ListPoints.size() - 1));
        track.PolarCurrent.push_back({1.5, 0.2 * i});
      }
      track.Boat.Valid = true;
      // The boat sits at the middle point of its track, number 20 of 40; the list must not be
      // empty here.
      track.Boat.Position = track.ListPoints[track.ListPoints.size() / 2].Minutes;
      track.Boat.SailingAngle = 1;
      track.Boat.DrawSails = true;
      track.Boat.TackSide = 1;
    }
  }

  TTextItem Item(TPointF p, int32_t bullit, const std::string& name) const {
    TTextItem item;
    item.Position = At(p);
    item.Bullit = bullit;
    item.Name = name;
    item.Color = TAlphaColors::Navy;
    return item;
  }

 protected:
  void SetUp() override {
    map.MapLoaded = true;
    map.MapDrawGrid = true;
    // Water under the whole chart, so that the simulator currents show.
    for (TTiles& tile : chart.ListTiles) {
      tile.InWaterLines = {{{tile.P1.Lon, tile.P1.Lat},
                            {tile.P2.Lon, tile.P1.Lat},
                            {tile.P2.Lon, tile.P2.Lat},
                            {tile.P1.Lon, tile.P2.Lat}}};
    }
    // The tiles were changed directly in the public list, so the chart has to be told before
    // anything is drawn from them.
    chart.InvalidateTiles();
    chart.SetScaleGraphics(map);
    reference.SetSize(chart.OffScreen->Width(), chart.OffScreen->Height());
  }

  // The way every redraw went before: each layer straight onto the bitmap's canvas.
  void DrawMapTheOldWay() {
    // Water, map and special items go in this order, since later drawing covers earlier. A failed
    // ASSERT leaves only this helper, but the failure is recorded and the test still fails.
    TCanvas& canvas = reference.Canvas();
    ASSERT_TRUE(canvas.BeginScene());
    chart.DrawWater(canvas);
    chart.DrawMap(canvas, map.MapDrawGrid);
    chart.DrawSpecialItems(canvas, map);
    canvas.EndScene();
  }
  template <class TLayers>
  void DrawTheOldWay(TLayers layers) {
    // The layers run while the shared state is locked. Nothing is cleared first: they go on top of
    // what the reference already shows, which is what a routing update needs.
    std::lock_guard guard(factory.SharedStateLock);
    TCanvas& canvas = reference.Canvas();
    ASSERT_TRUE(canvas.BeginScene());
    layers(canvas);
    canvas.EndScene();
  }
  void DrawAllTheOldWay() {
    // The background comes first because it has to cover the data left on the reference by the
    // redraw before.
    DrawMapTheOldWay();
    DrawTheOldWay([&](TCanvas& canvas) { chart.DrawDataLayers(canvas, factory); });
  }

  void ExpectSamePicture(const char* when) {
    // Puts the name of the step into the failure message, as one test makes many comparisons.
    SCOPED_TRACE(when);
    EXPECT_EQ(DifferentPixels(*chart.OffScreen, reference), 0);
  }
};

TEST_P(RedrawPicture, EveryRedrawKeepsThePictureOfTheLayersDrawnOneByOne) {
  const TLayerScene& scene = GetParam();
  scene.Build(*this, Spread());
  scene.ShowTime(*this, 0);

  // The background is compared on its own first, so that a fault in it is not mistaken for one in
  // the data layers.
  chart.DrawMapOnOffScreen(factory);
  DrawMapTheOldWay();
  ExpectSamePicture("chart background");
  chart.DrawAllOnOffScreen(factory);
  DrawAllTheOldWay();
  ExpectSamePicture("first redraw");

  // The next redraws draw the shapes that stayed from their kept coverage.
  for (const char* when : {"redraw at the next shown time", "redraw at the same time again"}) {
    // Both rounds show step 1: the first changes the vectors, the second writes the same values
    // again, so nothing differs from the redraw before it.
    scene.ShowTime(*this, 1);
    chart.DrawAllOnOffScreen(factory);
    DrawAllTheOldWay();
    ExpectSamePicture(when);
  }

  // Each routing update draws the routing layers again over the last one.
  for (const char* when :
       {"routing update over it", "second routing update", "third routing update"}) {
    // The reference gets only the routing layers here, without a new background, so partly covered
    // edge pixels build up on both bitmaps in the same way.
    chart.DrawRoutingOnOffScreen(factory);
    DrawTheOldWay([&](TCanvas& canvas) { chart.DrawRoutingLayers(canvas, factory); });
    ExpectSamePicture(when);
  }

  // The centre is moved first, then the bitmap is brought to it. The reference needs no move,
  // because DrawAllTheOldWay draws it completely anew.
  chart.ScreenCenter = chart.ScreenCenter + TPointF{0, 700};
  chart.MoveOffScreenToOnScreenCenter(0, 0);
  scene.ShowTime(*this, 2);
  chart.DrawAllOnOffScreen(factory);
  DrawAllTheOldWay();
  ExpectSamePicture("redraw after a re-centring");
}

// Re-centrings up, down, sideways and aslant, one after another, the chart zoomed between them
// and the shown time moved on after one: each redraw moves what it can of the picture before and
// draws the rest, and the picture is that of the layers drawn one by one.
TEST_P(RedrawPicture, RedrawsAfterRecentringsInEveryDirectionKeepThePicture) {
  const TLayerScene& scene = GetParam();
  scene.Build(*this, Spread());
  scene.ShowTime(*this, 0);
  chart.DrawAllOnOffScreen(factory);
  // The moves add up: after the first four they come to (150, 230). The reference is drawn in full
  // after each one, so an error left over from an earlier move also shows in later steps.
  const struct {
    const char* Name;
    TPointF Move;
    float Zoom;  // the chart's new zoom before the move, 0 for none
    int32_t Time;
  } steps[] = {
      {"up", {0, -650}, 0, 0},
      {"down, twice as far", {0, 1300}, 0, 0},
      {"sideways", {500, 0}, 0, 0},
      {"aslant", {-350, -420}, 0, 0},
      {"a pixel up", {0, -1}, 0, 0},
      {"down at a new time", {0, 333}, 0, 1},
      {"down after a zoom", {0, 540}, 5, 1},
      {"up and sideways", {260, -700}, 0, 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    if (step.Zoom != 0) {
      map.MapZoom = step.Zoom;
      // The order matters: the projection is worked out from the new zoom, the tiles are
      // invalidated, and a full redraw gives the move below a picture at the new zoom to start
      // from.
      chart.GetDeviceProjection(factory);
      chart.InvalidateTiles();
      chart.DrawAllOnOffScreen(factory);
      // The zoom may change the size of the bitmap, and DifferentPixels would report -1 for
      // unequal sizes.
      reference.SetSize(chart.OffScreen->Width(), chart.OffScreen->Height());
    }
    const TPoint before = chart.OffScreenOffset;
    chart.ScreenCenter = chart.ScreenCenter + step.Move;
    chart.MoveOffScreenToOnScreenCenter(0, 0);
    // Makes sure the bitmap really moved, even for the step of one pixel; without a move the
    // comparison would say nothing about re-centring.
    ASSERT_NE(chart.OffScreenOffset, before);
    scene.ShowTime(*this, step.Time);
    chart.DrawAllOnOffScreen(factory);
    DrawAllTheOldWay();
    ExpectSamePicture("redraw after the re-centring");
  }
}

// Each scene fills a different group of layers, so a failing test name points to the layers
// concerned. A scene whose items follow the shown time adds a second function that rewrites its
// vectors.
const TLayerScene kScenes[] = {
    {"Tiles",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       // Every polygon kind in every tile, large enough to cross many bands.
       const auto ring = [&](TPointF centre, float r, int32_t corners) {
         TPolygon polygon;
         for (int32_t i = 0; i < corners; ++i) {
           const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(corners);
           // The radius swings seven times round the ring between 0.6 r and r, which gives a wavy
           // outline: a ring of 700 runs between 420 and 700 pixels from its centre.
           const float k = r * (0.8f + 0.2f * std::sin(7.0f * a));
           const TMinutes m = t.At(centre + TPointF{k * std::cos(a), k * std::sin(a)});
           polygon.push_back({m.Lon, m.Lat});
         }
         return polygon;
       };
       for (size_t i = 0; i < t.chart.ListTiles.size(); ++i) {
         TTiles& tile = t.chart.ListTiles[i];
         // 37 and 120 have no common factor, so the first 120 tiles get different centres, far
         // apart for neighbours: points 0, 37, 74, 111, 28.
         const TPointF c = points[(i * 37) % points.size()];
         // One tile of the other type among those of type 0, so that both go through the drawing.
         tile.Typ = i == 3 ? 1 : 0;
         tile.Lines10m = {ring(c, 700, 60)};
         tile.Lines20m = {ring(c, 760, 80)};
         tile.Waters = {ring(c + TPointF{300, 0}, 90, 12)};
         tile.Lines5m = {ring(c, 600, 50)};
         tile.ShallowWaters = {ring(c, 520, 40)};
         tile.CoastLine = {ring(c, 450, 90)};
         // Eleven rings of the same shape with radii from 420 down to 70, each inside the one
         // before.
         for (int32_t j = 0; j < 11; ++j) tile.Heights.push_back(ring(c, 420.0f - 35.0f * j, 30));
       }
       t.chart.InvalidateTiles();
     }},
    {"RestrictedAreasAndFixedItems",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       for (size_t i = 0; i + 3 < points.size(); i += 4) {
         // Each area is a leading entry {-1, 3} followed by its three corners; the 3 must match
         // the number of positions pushed after it.
         t.chart.ListRestricted.push_back({-1.0f, 3});
         for (size_t k = 0; k < 3; ++k) t.chart.ListRestricted.push_back(t.At(points[i + k]));
       }
       t.map.MapFileName = "Havnholm.map";
     }},
    {"Currents",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       t.factory.InterfaceTides.TidesLoaded = true;
       t.map.MapDrawScale = true;
       t.FillCube(*t.routing.ModelCurrentCube[kBoat], points, 2);
       // The second set of arrows is moved 60 right and 30 down, so that it does not lie exactly
       // on the first.
       std::vector<TPointF> shifted;
       for (const TPointF& p : points) shifted.push_back(p + TPointF{60, 30});
       t.FillCube(*t.routing.GRIBCurrentCube[kBoat], shifted, 1);
       t.FillField(t.factory.InterfaceCoachBoat.ListCurrentField[kBoat], points, 0.8);
       t.FillCube(*t.routing.SynthCurrentCube[kBoat], points, 1);
     },
     [](RedrawPicture& t, int32_t step) {
       // The three cubes turn with the step, while the coach boat field keeps its vectors, so one
       // redraw mixes changed and unchanged shapes.
       for (auto* cube :
            {&t.routing.ModelCurrentCube, &t.routing.GRIBCurrentCube, &t.routing.SynthCurrentCube})
         RedrawPicture::TurnCube(*(*cube)[kBoat], step, 1.5);
     }},
    {"MeasuredCurrentAndWindAndCoachBoats",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       TInterfaceCoachBoat& coach = t.factory.InterfaceCoachBoat;
       coach.DisplayCurrentVektors = coach.DisplayCurrentTime = true;
       coach.DisplayCurrentValue = coach.DisplayCurrentDate = true;
       coach.DisplayWindBarbs = coach.DisplayCoachBoats = true;
       for (int32_t n = 0; n < 3; ++n) {
         TCoachBoat& boat = coach.ListCoachBoat.Add();
         boat.OwnerName = "Coach " + std::to_string(n);
         boat.IsActive[0] = true;
         // The three boats lie at points 7, 47 and 87, spread from the top to the bottom of the
         // bitmap.
         boat.Position[0] = t.At(points[static_cast<size_t>(40 * n + 7)]);
         boat.Wind[0] = {12.0 + n, 0.5 * n};
         for (size_t i = static_cast<size_t>(n); i < points.size(); i += 3) {
           TMeasured measured;
           measured.Position = t.At(points[i] + TPointF{20, 0});
           measured.Speed = 0.5f + static_cast<float>(i % 5);
           measured.Dir = 15.0f * static_cast<float>(i % 24);
           // Successive points are 1/24 of a day, one hour, apart. A boat takes every third point,
           // so its own measurements are three hours apart and their dates change along the list.
           measured.DateTime = 46000.25 + static_cast<double>(i) / 24;
           boat.ListCurrent.push_back(measured);
           boat.ListCurrentIndices.push_back(static_cast<int32_t>(boat.ListCurrent.size() - 1));
           TMeasuredWind wind;
           wind.Position = t.At(points[i] + TPointF{-40, 20});
           // Speeds run from 0 to 44 in steps of 4, so calm is included; it falls to boat 0 only,
           // as a multiple of 12 is also one of 3.
           wind.Speed = 4.0f * static_cast<float>(i % 12);
           wind.Dir = 10.0f * static_cast<float>(i % 36);
           boat.ListMeasuredWindFilter.push_back(wind);
         }
       }
     }},
    {"TownsPointsOfInterestAndBuoys",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       t.map.MapDrawPOIs = t.map.MapDrawBuoys = t.map.MapDrawMovableMarks = true;
       for (size_t i = 0; i < points.size(); ++i) {
         const std::string name = "Item " + std::to_string(i);
         if (i % 4 == 0) t.chart.ListTowns.push_back(t.Item(points[i], 34, name));
         if (i % 4 == 1) t.chart.ListPOIs.push_back(t.Item(points[i], 35, name));
         // The bullit values run from -1 to 38, and with 120 points each of them occurs three
         // times.
         t.map.MapListBuoys.push_back(
             t.Item(points[i] + TPointF{40, 10}, static_cast<int32_t>(i % 40) - 1, name));
       }
       // SetUp called this while the lists were still empty, so it is called again now that they
       // are filled.
       t.chart.SetScaleGraphics(t.map);
     }},
    {"CourseAreasLineAndBoundaries",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       t.map.MapDrawMovableMarks = true;
       TInterfaceCourse& course = t.factory.InterfaceCourse;
       course.CourseType = 0;
       for (size_t i = 0; i < 12; ++i)
         t.map.MapListBuoys.push_back(t.Item(points[i * 9 + 2], i == 0 ? -1 : 13, "M"));
       course.CourseWayPoints = {8, 9, 10, 11, 7, 3};
       t.factory.IndexLeg = 2;
       for (size_t i = 0; i < points.size(); i += 5) {
         TCourseArea& area = course.ListCourseArea.Add();
         area.APosition = t.At(points[i]);
         area.ADiameter = 300;
         area.AName = "Area " + std::to_string(i);
       }
       TListBoundary& boundaries = t.map.MapListBoundary;
       boundaries.IsActive = true;
       for (size_t i = 1; i + 1 < points.size(); i += 6) {
         const TMinutes a = t.At(points[i]), b = t.At(points[i + 1] + TPointF{0, 60});
         // Five positions: the first three coincide at a, the fourth is b and the fifth lies
         // halfway between them.
         boundaries.Add().Position = {a, a, a, b, {(a.Lon + b.Lon) / 2, (a.Lat + b.Lat) / 2}};
       }
       t.chart.SetScaleGraphics(t.map);
     }},
    {"RoutesWithSmallBoats",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       t.factory.InterfaceCourse.CourseType = 4;
       t.FillRouting(points, 4);
     }},
    {"RoutesWithSingleBoatsTracksAndAdvantageLine",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       TInterfaceCourse& course = t.factory.InterfaceCourse;
       course.CourseType = 1;
       // Has to run before the loop below, because it is what resizes CourseListLegs to three
       // legs.
       t.FillRouting(points, 3);
       for (size_t k = 0; k < course.CourseListLegs.size(); ++k) {
         TCourseLeg& leg = course.CourseListLegs[k];
         leg.TrackStart = t.At(points[k + 20]);
         // Sixty points further on is ten rows down in the same column, so each finish lies 1175
         // pixels below its start and 170 to the right.
         leg.TrackFinish = t.At(points[k + 80]);
         leg.TrackCenter = t.At((points[k + 20] + points[k + 80]) * 0.5f);
         leg.TrackAngle = 30;
       }
       t.map.MapDrawAdvantageLine = true;
       t.FillTracks(points);
       TInterfaceTracks& tracks = t.factory.InterfaceTracks;
       tracks.FilterShowTracks = tracks.FilterStartBox = true;
     }},
    {"Winds",
     [](RedrawPicture& t, const std::vector<TPointF>& points) {
       t.map.MapDrawWind = true;
       t.FillCube(*t.routing.TrueWindCube[kBoat], points, 1);
       std::vector<TPointF> shifted;
       for (const TPointF& p : points) shifted.push_back(p + TPointF{50, 50});
       t.FillCube(*t.routing.GRIBWindCube[kBoat], shifted, 1);
       t.FillField(t.factory.InterfaceCoachBoat.ListWindField[kBoat], points, 9);
       t.FillCube(*t.routing.PatternWindCube[kBoat], shifted, 1);
       t.routing.IndexWind[kBoat] = 3;
       t.routing.IndexCurrent[kBoat] = 3;
       TInterfaceAnalytics& strip = t.factory.InterfaceAnalytics;
       strip.StripWindActive = strip.StripCurrentsActive = true;
       // Point 50 lies at pixel (986, 980), inside the bitmap, so the strip has a position on the
       // chart.
       strip.StripPositionMouse = t.At(points[50]);
       strip.StripCurrentsFetchIndex = 5;
     },
     [](RedrawPicture& t, int32_t step) {
       // With speed 40 the winds run from 12 to 52, besides the near calm of 0.05 at every seventh
       // position, so the barbs differ widely and change with each step.
       for (auto* cube :
            {&t.routing.TrueWindCube, &t.routing.GRIBWindCube, &t.routing.PatternWindCube})
         RedrawPicture::TurnCube(*(*cube)[kBoat], step, 40);
     }},
};

// Both parameterised tests run once for each scene, each time with a new fixture, so no scene sees
// the items of another.
INSTANTIATE_TEST_SUITE_P(Layers, RedrawPicture, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<TLayerScene>& info) {
                           return std::string(info.param.Name);
                         });

// A route that changed after it was kept is drawn as it is now, in the data redraw and in the
// routing update.
class RedrawChangedRoutes : public RedrawPicture {};

// A plain TEST_F on the parameterised fixture borrows its helpers only. There is no parameter
// here, so GetParam must not be called.
TEST_F(RedrawChangedRoutes, ChangedRoutesAreDrawnAsTheyAreNow) {
  FillRouting(Spread(), 3);
  FillTracks(Spread());
  for (int32_t redraw = 0; redraw < 4; ++redraw) {
    SCOPED_TRACE(redraw);
    // Redraws 0 and 1 show the same routes, which gives the chart the chance to keep them; the
    // changes start at redraw 2.
    if (redraw >= 2) {
      TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(0, 1);
      // The point is moved in place, by 0.02 and then 0.03 minutes. The lists keep their length,
      // so anything kept has to be judged by its contents and not by the number of points.
      leg.BestCourse[3].Position.Lat += 0.01f * static_cast<float>(redraw);
      factory.InterfaceTracks.FilterListTrack[1].ListPoints[5].Minutes.Lon += 0.01f;
    }
    chart.DrawAllOnOffScreen(factory);
    DrawAllTheOldWay();
    ExpectSamePicture("data redraw");
    chart.DrawRoutingOnOffScreen(factory);
    DrawTheOldWay([&](TCanvas& canvas) { chart.DrawRoutingLayers(canvas, factory); });
    ExpectSamePicture("routing update");
  }
}

// A background whose tiles changed is drawn again, not copied from the redraw before.
TEST(CTMapToolsBackground, ChangedTilesAreDrawnAgain) {
  chartrig::TChartRig rig;
  rig.map.MapLoaded = true;
  // Without the grid no line can run through the pixel that is checked.
  rig.map.MapDrawGrid = false;
  rig.chart.DrawMapOnOffScreen(rig.factory);
  const TPointF middle{1000, 1300};
  // The pixel is shown to be water first, so the land colour found at the end can only come from
  // the changed tiles.
  EXPECT_EQ(rig.chart.OffScreen->GetPixel(1000, 1300), ColorWater);
  const TMinutes a = rig.AtOffScreen(middle - TPointF{50, 50});
  const TMinutes b = rig.AtOffScreen(middle + TPointF{50, 50});
  // Each tile gets the same square of 100 pixels round the middle, so it does not matter which
  // tile the pixel falls in.
  for (TTiles& tile : rig.chart.ListTiles)
    tile.CoastLine = {{{a.Lon, a.Lat}, {b.Lon, a.Lat}, {b.Lon, b.Lat}, {a.Lon, b.Lat}}};
  rig.chart.InvalidateTiles();
  rig.chart.DrawMapOnOffScreen(rig.factory);
  EXPECT_EQ(rig.chart.OffScreen->GetPixel(1000, 1300), ColorHeights[0]);
}

// The background is the picture of the chart alone, whether kept (many shapes) or drawn at each
// redraw (few): data drawn over the bitmap in one redraw is gone in the next one, and changed
// tiles show.
TEST(CTMapToolsBackground, BackgroundHoldsNoDataOfEarlierRedraws) {
  for (const size_t least : {size_t{0}, TMapTools::kKeptBackgroundLeastOperations}) {
    SCOPED_TRACE(least == 0 ? "kept" : "drawn at each redraw");
    chartrig::TChartRig rig;
    chartrig::TChartControls controls(rig.factory);  // the leader board the data redraw fills
    // Set before the first redraw. A limit of 0 is reached by any number of shapes, so the
    // background is kept; the default limit is above the few shapes of this chart.
    rig.chart.KeptBackgroundLeastOperations = least;
    rig.map.MapLoaded = true;
    rig.map.MapDrawGrid = false;
    rig.chart.SetScaleGraphics(rig.map);
    TCourseArea& area = rig.factory.InterfaceCourse.ListCourseArea.Add();
    area.APosition = rig.AtOffScreen({1200, 1200});
    // Large enough to reach over much of the bitmap, so that any remains of it would show in many
    // pixels after the list is cleared.
    area.ADiameter = 2000;
    area.AName = "Area";
    rig.chart.DrawAllOnOffScreen(rig.factory);
    rig.factory.InterfaceCourse.ListCourseArea.Clear();
    rig.chart.DrawAllOnOffScreen(rig.factory);
    // With no land, grid or course area left, the whole picture must be plain water, so a bitmap
    // of one colour serves as the reference.
    TBitmap water(rig.chart.OffScreen->Width(), rig.chart.OffScreen->Height());
    water.Clear(ColorWater);
    EXPECT_EQ(DifferentPixels(*rig.chart.OffScreen, water), 0);
    const TMinutes a = rig.AtOffScreen({950, 1250});
    const TMinutes b = rig.AtOffScreen({1050, 1350});
    for (TTiles& tile : rig.chart.ListTiles)
      tile.CoastLine = {{{a.Lon, a.Lat}, {b.Lon, a.Lat}, {b.Lon, b.Lat}, {a.Lon, b.Lat}}};
    // The second half of the check: a kept background must also give way once the tiles have
    // changed, and pixel (1000, 1300) is the middle of the new square.
    rig.chart.InvalidateTiles();
    rig.chart.DrawAllOnOffScreen(rig.factory);
    EXPECT_EQ(rig.chart.OffScreen->GetPixel(1000, 1300), ColorHeights[0]);
  }
}

}  // namespace
