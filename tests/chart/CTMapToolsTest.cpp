// The order of the chart's data layers, the routing update and the overlays, each layer tagged
// by the place on the off-screen bitmap where it alone draws.
#include "chart/CTMapTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/ChartControls.h"
#include "tests/chart/ChartRig.h"

namespace {

using Op = TCanvasOperation;

// Layer i (1..26, in the order of the data redraw) draws around its own anchor pixel.
TPointF Anchor(int layer) {
  return {150.0f + 160.0f * static_cast<float>((layer - 1) % 13),
          300.0f + 600.0f * static_cast<float>((layer - 1) / 13)};
}
constexpr float kTagRadiusPx = 70;

// The point an operation is drawn at: a line's start, a polygon's first corner, a box's centre.
std::optional<TPointF> Where(const TRecordedOperation& op) {
  switch (op.Operation) {
    case Op::DrawLine:
    case Op::DrawPolygon:
    case Op::FillPolygon:
      return op.Points.empty() ? std::nullopt : std::optional(op.Points[0]);
    case Op::DrawRect:
    case Op::FillRect:
    case Op::DrawEllipse:
    case Op::FillEllipse:
    case Op::FillText:
      return op.Rect.CenterPoint();
    default:
      return std::nullopt;
  }
}

// The layers in the order they drew, each listed once per run of operations.
std::vector<int> LayerOrder(const TRecordingCanvas& canvas) {
  std::vector<int> layers;
  for (const TRecordedOperation& op : canvas.Operations()) {
    const auto p = Where(op);
    if (!p) continue;
    for (int layer = 1; layer <= 26; ++layer) {
      const TPointF a = Anchor(layer);
      if (std::hypot(p->X - a.X, p->Y - a.Y) > kTagRadiusPx) continue;
      if (layers.empty() || layers.back() != layer) layers.push_back(layer);
      break;
    }
  }
  return layers;
}

class LayerOrderTest : public ::testing::Test {
 protected:
  chartrig::TChartRig rig;
  TMapTools& chart = rig.chart;
  TDataFactory& factory = rig.factory;
  chartrig::TChartControls controls{factory};
  TRecordingCanvas canvas{2400, 1800};

  TMinutes At(int layer, TPointF shift = {0, 0}) const {
    return rig.AtOffScreen(Anchor(layer) + shift);
  }

  static void Show(TCube2D& cube, const TMinutes& at, const TPolar& v) {
    cube.SetIsActive(true);
    cube.SetIsApplied(true);
    cube.SetTimeInRange(true);
    cube.AddCube(0);
    cube.AddPosition(0, at, false);
    cube.SetIPolar(0, 0, v);
  }
  static TTextItem Item(const TMinutes& at, int32_t bullit) {
    TTextItem item;
    item.Position = at;
    item.Bullit = bullit;
    item.Name = "x";
    return item;  // ScaleText 0: no label
  }

  void SetUp() override {
    chart.ScaleArrowCurrent = 10;
    chart.ScaleArrowWind = 1;
    chart.ScaleBoatsFinalTack = 5;
    chart.ScaleBoatsRIB = 0.5f;
    TTiles water = chartrig::Tile(600, 3000, 720, 3120, 1, 1);
    water.InWaterLines = {{{600, 3000}, {720, 3000}, {720, 3120}, {600, 3120}}};
    chart.ListTiles = {water};
    const int32_t b = factory.IndexBoat = 0;
    TInterfaceRouting& routing = factory.InterfaceRouting;
    factory.InterfaceTides.TidesLoaded = true;
    Show(*routing.ModelCurrentCube[b], At(1), {1, 0});
    Show(*routing.GRIBCurrentCube[b], At(2), {1, 0});
    TInterfaceCoachBoat& coach = factory.InterfaceCoachBoat;
    TSimulatorField& current = coach.ListCurrentField[b];
    current.IsActive = current.IsApplied = current.TimeInRange = true;
    current.ListPVektor = {{At(3), {1, 0}}};
    Show(*routing.SynthCurrentCube[b], At(4), {1, 0});
    TCoachBoat& coachBoat = coach.ListCoachBoat.Add();
    TMeasured measured;
    measured.Position = At(5);
    measured.Speed = 1;
    coachBoat.ListCurrent = {measured};
    coachBoat.ListCurrentIndices = {0};
    coach.DisplayCurrentVektors = true;
    coach.DisplayCurrentTime = coach.DisplayCurrentValue = coach.DisplayCurrentDate = false;
    chart.ListTowns = {Item(At(6), 34)};
    chart.ListPOIs = {Item(At(7), 1)};
    TMeasuredWind wind;
    wind.Position = At(8);
    wind.Speed = 10;
    coachBoat.ListMeasuredWindFilter = {wind};
    coach.DisplayWindBarbs = true;
    TCourseArea& area = factory.InterfaceCourse.ListCourseArea.Add();
    area.APosition = At(9);
    area.ADiameter = 10;
    area.AName = "A";
    // Mark 0 draws no symbol, so the line from it belongs to the course line alone; mark 1 is
    // the buoy layer's.
    factory.InterfaceMap.MapListBuoys = {Item(At(10), -1), Item(At(16), 1)};
    factory.InterfaceCourse.CourseWayPoints = {0, 1};
    TListBoundary& boundaries = factory.InterfaceMap.MapListBoundary;
    boundaries.IsActive = true;
    boundaries.Add().Position = {At(11), At(11), At(11), At(11, {20, 0}), At(11, {10, 0})};
    routing.RoutingInTime[b] = true;
    routing.RunRouting[b] = true;
    factory.InterfaceCourse.CourseListLegs.resize(1);
    factory.InterfaceCourse.CourseListLegs[0].DrawLeg = true;
    routing.ListBoatRoutingLeg.AddRoutingLegs(b, 1);
    TRoutingLeg& leg = *routing.ListBoatRoutingLeg.GetRoutingLeg(b, 0);
    leg.Valid = true;
    leg.TypeOfCourse = 2;
    leg.FinalTackPoint = At(12);
    leg.FinalPoint = At(12, {30, 0});
    leg.LayLineLeft.resize(2);
    leg.LayLineLeft[0].Position = At(13);
    leg.LayLineLeft[1].Position = At(13, {20, 0});
    leg.LayLineRight = leg.LayLineLeft;
    leg.BestCourse.resize(3);
    leg.BestCourse[0].Position = At(14);
    leg.BestCourse[1].Position = At(14, {20, 0});
    leg.BestCourse[2].Position = At(24);  // the boat at the shown time
    routing.IndexSmallBoat[b] = 2;
    leg.ListBoats.resize(1);
    leg.ListBoats[0].Position = At(25);
    TTrack& track = factory.InterfaceTracks.FilterListTrack.emplace_back();
    track.Select = true;
    track.ListPoints.resize(2);
    track.ListPoints[0].Minutes = At(15);
    track.ListPoints[1].Minutes = At(15, {20, 0});
    track.Boat.Valid = true;
    track.Boat.Position = At(23);
    Show(*routing.TrueWindCube[b], At(17), {10, 0});
    Show(*routing.GRIBWindCube[b], At(18), {10, 0});
    TSimulatorField& simulatorWind = coach.ListWindField[b];
    simulatorWind.IsActive = simulatorWind.IsApplied = simulatorWind.TimeInRange = true;
    simulatorWind.ListPVektor = {{At(19), {10, 0}}};
    Show(*routing.PatternWindCube[b], At(20), {10, 0});
    routing.IndexWind[b] = 3;  // the simulator wind, whose strip chart marks its position
    factory.InterfaceAnalytics.StripWindActive = true;
    factory.InterfaceAnalytics.StripWindPositionIndex = 0;
    factory.InterfaceAnalytics.StripPositionMouse = At(21);
    coachBoat.IsActive[0] = true;
    coachBoat.Position[0] = At(26);
    coachBoat.Wind[0] = {0, 0};
    coach.DisplayCoachBoats = true;
  }
};

TEST_F(LayerOrderTest, DataLayersDrawInTheirFixedOrder) {
  struct TCase {
    int32_t CourseType;
    std::vector<int> Layers;  // 22, the advantage line, only computes
  };
  const TCase cases[] = {
      // The boat at the shown time and the boats along the routes in the other layouts, ...
      {0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26}},
      // ... the boat at the shown time alone in the special ones.
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 26}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CourseType);
    factory.InterfaceCourse.CourseType = c.CourseType;
    canvas.ClearOperations();
    chart.DrawDataLayers(canvas, factory);
    EXPECT_EQ(LayerOrder(canvas), c.Layers);
  }
}

TEST_F(LayerOrderTest, LayersWithTheirSwitchesOffAreLeftOut) {
  factory.InterfaceCourse.CourseType = 0;
  factory.InterfaceTides.TidesLoaded = false;
  factory.InterfaceMap.MapDrawPOIs = false;
  factory.InterfaceMap.MapDrawBuoys = false;
  factory.InterfaceMap.MapDrawWind = false;
  chart.DrawDataLayers(canvas, factory);
  EXPECT_EQ(LayerOrder(canvas),
            (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 21, 23, 24, 25, 26}));
}

TEST_F(LayerOrderTest, RoutingUpdateDrawsOnlyTheRoutingLayers) {
  for (const int32_t courseType : {0, 1}) {
    SCOPED_TRACE(courseType);
    factory.InterfaceCourse.CourseType = courseType;
    canvas.ClearOperations();
    chart.DrawRoutingLayers(canvas, factory);
    const std::vector<int> boats =
        courseType == 0 ? std::vector<int>{12, 13, 14, 25, 24} : std::vector<int>{12, 13, 14, 24};
    EXPECT_EQ(LayerOrder(canvas), boats);
  }
}

TEST_F(LayerOrderTest, DataRedrawNeedsALoadedChartAndAScene) {
  factory.InterfaceMap.MapLoaded = false;
  chart.OffScreen->Clear(0);
  chart.DrawAllOnOffScreen(factory);
  EXPECT_EQ(chart.OffScreen->GetPixel(1, 1), 0u);
  factory.InterfaceMap.MapLoaded = true;
  chart.DrawAllOnOffScreen(factory);
  EXPECT_EQ(chart.OffScreen->GetPixel(1, 1), ColorWater);
}

// The overlays go over the copy of the view window, never into the off-screen bitmap.
TEST(CTMapToolsOverlays, CanvasGetsTheViewCopyThenTheOverlays) {
  chartrig::TChartRig rig;
  rig.map.MapGPSActive = true;
  rig.map.MapGPSLocation = rig.AtOffScreen({1200, 900});
  rig.factory.InterfaceTides.TidesLoaded = true;
  TRecordingCanvas canvas(800, 600);
  rig.chart.DrawAllOnCanvas(canvas, rig.factory);
  const auto& ops = canvas.Operations();
  ASSERT_GE(ops.size(), 4u);
  EXPECT_EQ(ops.front().Operation, Op::BeginScene);
  EXPECT_EQ(ops[1].Operation, Op::DrawBitmap);
  EXPECT_EQ(ops.back().Operation, Op::EndScene);
  EXPECT_EQ(ops[ops.size() - 2].Operation, Op::DrawEllipse);  // the GPS ring comes last
  EXPECT_EQ(ops[ops.size() - 2].Stroke.Color, TAlphaColors::Red);
  canvas.ClearOperations();
  canvas.RefuseScenes = true;
  rig.chart.DrawAllOnCanvas(canvas, rig.factory);
  EXPECT_TRUE(canvas.Operations().empty());
}

}  // namespace

namespace {

// Printing draws the chart into the printer bitmap: the view window's picture, then the
// overlays, with the chart's own state hub.
TEST(CTMapToolsPrinter, PrinterScreenGetsTheViewAndTheOverlays) {
  chartrig::TChartRig rig;
  chartrig::TChartControls controls(rig.factory);
  rig.map.MapLoaded = true;
  rig.chart.DrawAllOnOffScreen(rig.factory);
  rig.chart.InitPrinterScreen();
  rig.map.MapGPSActive = true;
  rig.map.MapGPSLocation = rig.AtOffScreen({1200, 900});
  rig.chart.CopyOffScreenToPrinterScreen();
  const TBitmap& printer = *rig.chart.PrinterScreen;
  EXPECT_EQ(printer.GetPixel(5, 5), ColorWater);  // white before: the view's water came over
  const TPointF gps = rig.chart.Minutes_to_OnScreen(rig.map.MapGPSLocation);
  // The GPS cross's centre, drawn in black over the water (smoothing leaves a trace of colour).
  const TAlphaColor centre = printer.GetPixel(static_cast<int>(gps.X), static_cast<int>(gps.Y));
  for (const int shift : {0, 8, 16}) EXPECT_LT(centre >> shift & 0xFF, 0x10u) << std::hex << centre;
}

}  // namespace
