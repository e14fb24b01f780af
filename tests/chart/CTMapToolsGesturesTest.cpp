// Mouse and touch gestures on the course fixture chart: scripted sessions through a small stand-in
// of the chart package's dispatch, zoom steps, the pointer read-out, and the touch timers on a
// virtual clock.
#include "chart/CTMapToolsGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/CTStringTools.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/chart/CTMarkEditFixture.h"

namespace {

// A stored latitude near 3003' is a 32-bit float with steps of 2.4e-4' (0.45 m, 0.25 px at the
// fixture's zoom): marks that went through minutes of arc agree to about one step.
constexpr double kPixelTol = 0.02;  // px: arithmetic on the chart's pixel lists alone
constexpr double kStoredPixelTol = 0.3;  // px: against marks stored in minutes of arc
constexpr double kStoredArcMinTol = 3e-4;  // minutes of arc: a stored mark's round trip

// What the chart package does with the main window's mouse events (kinds 1 to 5) and with a
// host's touch gestures.
struct TPackageDispatch {
  TMapToolsGestures& Chart;
  TDataFactory& Factory;

  void Mouse(int32_t event, float x = 0, float y = 0) {
    switch (event) {
      case 1:
        Chart.MouseSingleClickLeft(Factory, x, y);
        return;
      case 2:
        Chart.MouseSingleClickRight(Factory, x, y);
        return;
      case 3:
        Chart.MouseUp();
        return;
      case 4:
        if (!Chart.GestureDblClick) Chart.MouseMove(Factory, x, y);
        Chart.GestureDblClick = false;
        return;
      case 5:
        Chart.MouseDoubleClick(Factory);
        Chart.GestureDblClick = true;
        return;
      default:
        return;
    }
  }

  void Touch(TForm& form, int gestureId, TPointF location, TInteractiveGestureFlags flags = {},
             int distance = 0) {
    const TGestureEventInfo info{gestureId, location, flags, distance};
    bool handled = false;
    switch (gestureId) {
      case igiPan:
        if (Chart.PanMapActivated) Chart.GesturePanMap(Factory, &form, info, handled);
        return;
      case igiZoom:
        Chart.GestureZoomMap(Factory, &form, info, handled);
        return;
      case igiDoubleTap:
        Chart.GestureDoubleTap(Factory, &form, info, handled);
        return;
      case igiLongTap:
        if (Chart.LongTapEnabled) Chart.GestureDoubleTap(Factory, &form, info, handled);
        Chart.LongTapEnabled = false;
        Chart.TimerLongTap->SetEnabled(false);
        Chart.TimerLongTap->SetEnabled(true);
        return;
      default:
        return;
    }
  }
};

class GestureChart : public markedit::TEditChart<TMapToolsGestures> {
 protected:
  TVirtualClock clock;
  TScopedClock scopedClock{clock};
  TPackageDispatch package{chart, factory};

  // The clock moves on and the UI thread's loop runs what became due.
  void Advance(int64_t ms) {
    clock.Advance(ms);
    TDispatcher::ProcessMessages();
  }
  // The pointer over the chart with no button. The read-out reads a loaded chart only; the rig
  // lays its chart out without loading it, which keeps the chart's drawing out of the rest.
  void ReadOutAt(float x, float y) {
    map.MapLoaded = true;
    chart.MoveOverMap(factory, x, y);
    map.MapLoaded = false;
  }
};

// A form holding the chart image at (100, 50), 800 x 600.
struct TTouchForm {
  TForm Form;
  TImage* Image = new TImage(&Form);
  static constexpr TPointF Offset{100, 50};
  TTouchForm() {
    Form.SetClientWidth(1000);
    Form.SetClientHeight(700);
    Image->SetParent(&Form);
    Image->SetBounds(Offset.X, Offset.Y, 800, 600);
  }
};

void ExpectPointNear(TPointF actual, TPointF expected, double tol) {
  EXPECT_NEAR(actual.X, expected.X, tol);
  EXPECT_NEAR(actual.Y, expected.Y, tol);
}

}  // namespace

// ----- Mouse sessions --------------------------------------------------------------------------

TEST_F(GestureChart, MouseSessionEditsAMarkAndASecondDoubleClickSaves) {
  LayOut(4, 0);
  const TPointF p1 = Pix(1), p3 = Pix(3);
  const TPointF along = (p1 - p3) * (1.0f / std::hypot(p1.X - p3.X, p1.Y - p3.Y));

  // The double click acts where the press was, not where the pointer went since.
  package.Mouse(1, p1.X + 3, p1.Y + 4);
  package.Mouse(3);
  package.Mouse(5);
  ASSERT_TRUE(chart.GetMouseDoubleClickOn());
  EXPECT_EQ(chart.MouseMarkIndex, 1);
  EXPECT_EQ(chart.GestureSource, 1);

  package.Mouse(1, 400, 300);  // in the edit a press anywhere drags the selected mark
  package.Mouse(4, 400 + along.X * 15, 300 + along.Y * 15);  // dropped: first move after it
  ExpectPointNear(chart.ListPosAsPix[1], p1, kPixelTol);
  package.Mouse(4, 400 + along.X * 10, 300 + along.Y * 10);
  package.Mouse(3);
  ExpectPointNear(chart.ListPosAsPix[1], p1 + along * 10.0f, kPixelTol);
  ExpectPointNear(chart.ListPosAsPix[3], p3 - along * 10.0f, kPixelTol);
  ExpectPointNear(Pix(1), p1 + along * 10.0f, kStoredPixelTol);  // stored at every step

  map.MapLoaded = true;
  package.Mouse(4, 20, 20);  // no button: the read-out, nothing moves
  map.MapLoaded = false;
  ExpectPointNear(chart.ListPosAsPix[1], p1 + along * 10.0f, kPixelTol);
  const TMinutes pointer = chart.OnScreen_to_Minutes({20, 20});
  EXPECT_EQ(positionLabel.Text(), tools.StringTools->Format(pointer, 1));
  EXPECT_EQ(positionLabel.TextSettings().FontColor, 0xFF000000u);

  package.Mouse(1, 700, 500);
  package.Mouse(3);
  package.Mouse(5);
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
  EXPECT_TRUE(chart.MoveMapOn);
  const double lengthPx = std::hypot(p1.X - p3.X, p1.Y - p3.Y);
  EXPECT_NEAR(SavedCourse().CourseStartLength, 100.0 * (lengthPx + 20) / lengthPx, 1.0);
}

TEST_F(GestureChart, MouseSessionWithoutEditPansAndTheCentreFollows) {
  LayOut(4, 0);
  const TMinutes eastOfCentre =
      chart.OnScreen_to_Minutes({chart.ScreenWidth / 2 + 100, chart.ScreenHeight / 2});
  const TListTextItem marks = map.MapListBuoys;
  const int repaintsBefore = chartImage.RepaintCount();
  package.Mouse(1, 400, 300);
  package.Mouse(4, 300, 300);  // dragged 100 px west: the view moves 100 px east
  package.Mouse(3);
  EXPECT_NEAR(map.MapCenter.Lon, eastOfCentre.Lon, 0.002);  // some 1.5 px
  EXPECT_NEAR(map.MapCenter.Lat, eastOfCentre.Lat, 0.002);
  EXPECT_GT(chartImage.RepaintCount(), repaintsBefore);
  EXPECT_EQ(map.MapListBuoys, marks);
  EXPECT_FALSE(chart.MouseDown);
}

TEST_F(GestureChart, RightClickPicksTheStripChartPosition) {
  LayOut(4, 0);
  package.Mouse(2, Pix(8).X, Pix(8).Y);
  EXPECT_NEAR(factory.InterfaceAnalytics.StripPositionMouse.Lon, Mark(8).Lon, kStoredArcMinTol);
  EXPECT_NEAR(factory.InterfaceAnalytics.StripPositionMouse.Lat, Mark(8).Lat, kStoredArcMinTol);
}

// ----- Pointer read-out ------------------------------------------------------------------------

TEST_F(GestureChart, CurrentReadOutShowsFromATenthOfAKnot) {
  TSimulatorField& field = factory.InterfaceCoachBoat.ListCurrentField.Items(factory.IndexBoat);
  field.IsActive = field.IsApplied = field.TimeInRange = true;
  const TPointF water{400, 300};
  const TPolar east{0.1L, std::numbers::pi_v<long double> / 2};
  for (const float speedKn : {0.09f, 0.1f}) {
    SCOPED_TRACE(speedKn);
    field.ListPVektor.clear();
    for (const float dLon : {-0.5f, 0.5f})
      for (const float dLat : {-0.5f, 0.5f})
        field.ListPVektor.push_back({{603 + dLon, 3003 + dLat}, {speedKn, east.Winkel}});
    ReadOutAt(water.X, water.Y);
    const TStringTools& strings = *tools.StringTools;
    EXPECT_EQ(currentLabel.Text(), speedKn < 0.095f ? std::string()
                                                    : strings.ToSpeedAsUnits(0.1f, 0) + "  " +
                                                          strings.ToAngle(east.Winkel) + "       ");
  }
  // On land the label is emptied whatever the field holds.
  const TPointF land = chart.Minutes_to_OnScreen({coursetest::kCoastLon + 1, 3003});
  ReadOutAt(land.X, land.Y);
  EXPECT_EQ(currentLabel.Text(), "");
}

// The read-out shows a current only where the chart draws it: a field whose times do not reach
// the shown time still holds the vectors of the last time they did.
TEST_F(GestureChart, CurrentReadOutOnlyWhereTheChartDrawsTheField) {
  TSimulatorField& field = factory.InterfaceCoachBoat.ListCurrentField.Items(factory.IndexBoat);
  for (const float dLon : {-0.5f, 0.5f})
    for (const float dLat : {-0.5f, 0.5f})
      field.ListPVektor.push_back({{603 + dLon, 3003 + dLat}, {1.5f, 1.0f}});
  struct TCase {
    bool Active, Applied, InRange, Shown;
  };
  for (const TCase c : {TCase{true, true, true, true}, TCase{true, true, false, false},
                        TCase{true, false, true, false}, TCase{false, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.Active << c.Applied << c.InRange);
    field.IsActive = c.Active;
    field.IsApplied = c.Applied;
    field.TimeInRange = c.InRange;
    ReadOutAt(400, 300);
    EXPECT_EQ(currentLabel.Text().empty(), !c.Shown) << currentLabel.Text();
  }
}

TEST_F(GestureChart, ReadOutRestsWhileTheRightButtonIsHeldOrARoutingRunsOrNoChartIsLoaded) {
  // The pointer over the window before its chart is loaded: no position is read out.
  chart.MoveOverMap(factory, 100, 100);
  EXPECT_EQ(positionLabel.Text(), "");
  ReadOutAt(100, 100);
  const std::string shown = positionLabel.Text();
  ASSERT_FALSE(shown.empty());
  chart.SetMouseRightClick(true);
  ReadOutAt(300, 300);
  EXPECT_EQ(positionLabel.Text(), shown);
  chart.SetMouseRightClick(false);
  factory.InterfaceRouting.RoutingBusy = true;
  ReadOutAt(300, 300);
  EXPECT_EQ(positionLabel.Text(), shown);
  factory.InterfaceRouting.RoutingBusy = false;
  ReadOutAt(300, 300);
  EXPECT_NE(positionLabel.Text(), shown);
}

TEST_F(GestureChart, WindReadOutTakesTheLastActiveSource) {
  TInterfaceRouting& routing = factory.InterfaceRouting;
  routing.TrueWindCube[factory.IndexBoat] = std::make_unique<TCube2D>();
  routing.TrueWindCube[factory.IndexBoat]->SetIsActive(true);
  const TPolar south{12.0L, std::numbers::pi_v<long double>};
  routing.TrueWind[routing.IndexBoat] = south;
  ReadOutAt(400, 300);
  EXPECT_EQ(windLabel.Text(), tools.StringTools->ToWindString(south));
  routing.TrueWindCube[factory.IndexBoat]->SetIsActive(false);
  ReadOutAt(400, 300);
  EXPECT_EQ(windLabel.Text(), "");  // the zero wind
}

TEST_F(GestureChart, WindReadOutShowsTheShownBoatsWindNotTheLastRoutedOnes) {
  TInterfaceRouting& routing = factory.InterfaceRouting;
  const TPolar south{12.0L, std::numbers::pi_v<long double>};
  const TPolar west{7.0L, 1.5L * std::numbers::pi_v<long double>};
  for (int32_t boat : {0, 2}) {
    routing.TrueWindCube[boat] = std::make_unique<TCube2D>();
    routing.TrueWindCube[boat]->SetIsActive(true);
  }
  routing.TrueWind[0] = south;
  routing.TrueWind[2] = west;
  routing.IndexBoat = 0;  // the boat the last routing ran for
  factory.IndexBoat = 2;  // "Boat 3" shown
  ReadOutAt(400, 300);
  EXPECT_EQ(windLabel.Text(), tools.StringTools->ToWindString(west));
  EXPECT_NE(windLabel.Text(), tools.StringTools->ToWindString(south));
}

// ----- Zoom ------------------------------------------------------------------------------------

struct TZoomCase {
  const char* Why;
  bool In;
  float Zoom;
  int32_t Divisor;
  bool Changed;
  float Expected;
};

// MapZoomMax 4 (below 5): one step is 4 / 20 = 0.2.
constexpr TZoomCase kZoomCases[] = {
    {"in at the maximum", true, 4.0f, 1, false, 4.0f},
    {"in just below the maximum ends on it", true, 3.9f, 1, true, 4.0f},
    {"in by half a step", true, 2.0f, 2, true, 2.1f},
    {"out at home", false, 1.0f, 1, false, 1.0f},
    {"out below home ends at home", false, 1.1f, 1, true, 1.0f},
    {"out by a step", false, 3.0f, 1, true, 2.8f},
};

TEST_F(GestureChart, ZoomStepsStopAtTheirLimits) {
  map.MapZoomMax = 4.0f;
  for (const TZoomCase& c : kZoomCases) {
    SCOPED_TRACE(c.Why);
    map.MapZoom = c.Zoom;
    const bool changed =
        c.In ? chart.ZoomIn(c.Divisor, factory) : chart.ZoomOut(c.Divisor, factory);
    EXPECT_EQ(changed, c.Changed);
    EXPECT_FLOAT_EQ(map.MapZoom, c.Expected);
  }
  EXPECT_TRUE(chart.ZoomHome(factory));
  EXPECT_EQ(map.MapZoom, 1.0f);
}

TEST_F(GestureChart, ZoomCourseFillsFourFifthsOfTheShorterSide) {
  course.CourseType = 0;
  TCourseLeg leg;
  leg.TrackStart = {603, 3002};
  leg.TrackFinish = {603, 3004};
  leg.TrackDistance = 2 * 1852.0f;  // two sea miles
  course.CourseListLegs = {leg};
  factory.IndexLeg = 0;
  chart.ScreenWidth = 1000;
  chart.ScreenHeight = 600;
  map.MapPixPerSmHome = 10;
  map.MapZoomMax = 100;
  // 0.8 x 600 px / 2 sm = 240 px per sea mile, 24 times the home scale.
  EXPECT_TRUE(chart.ZoomCourse(factory));
  EXPECT_FLOAT_EQ(map.MapZoom, 24.0f);
  EXPECT_FLOAT_EQ(map.MapCenter.Lat, 3003.0f);

  factory.IndexLeg = 3;  // no such leg: nothing to fill the view with
  map.MapCenter = {601, 3005};
  EXPECT_FALSE(chart.ZoomCourse(factory));
  EXPECT_EQ(map.MapZoom, 24.0f);
  EXPECT_EQ(map.MapCenter, (TMinutes{601, 3005}));
}

// ----- Touch on the virtual clock --------------------------------------------------------------

TEST_F(GestureChart, PinchRedrawsAfterAQuarterSecondOfRestAndBlocksPanning) {
  TTouchForm touch;
  chart.OffsetMap = TTouchForm::Offset;
  const TPointF onImage = TTouchForm::Offset + TPointF{400, 300};
  const float zoomBefore = map.MapZoom;
  package.Touch(touch.Form, igiZoom, onImage, {TInteractiveGestureFlag::gfBegin}, 100);
  EXPECT_FALSE(chart.PanMapActivated);
  EXPECT_EQ(chart.FLastDistance, 100);
  package.Touch(touch.Form, igiZoom, onImage, {}, 160);
  EXPECT_EQ(chart.FDistance, 60);
  EXPECT_GT(map.MapZoom, zoomBefore);

  const TMinutes centre = map.MapCenter;
  package.Touch(touch.Form, igiPan, onImage, {TInteractiveGestureFlag::gfBegin});
  package.Touch(touch.Form, igiPan, onImage - TPointF{100, 0});
  EXPECT_EQ(map.MapCenter, centre);  // no panning during a pinch
  EXPECT_FALSE(chart.MouseDown);

  Advance(200);
  package.Touch(touch.Form, igiZoom, onImage, {TInteractiveGestureFlag::gfEnd}, 160);
  Advance(249);  // 449 ms: the timer restarted at 200 ms
  EXPECT_FALSE(chart.PanMapActivated);
  Advance(1);
  EXPECT_TRUE(chart.PanMapActivated);
  EXPECT_FALSE(chart.Timer->Enabled());  // one-shot

  package.Touch(touch.Form, igiPan, onImage, {TInteractiveGestureFlag::gfBegin});
  EXPECT_TRUE(chart.MouseDown);
  package.Touch(touch.Form, igiPan, onImage - TPointF{100, 0});
  EXPECT_NE(map.MapCenter, centre);
}

TEST_F(GestureChart, TouchOutsideTheImageIsNotHandled) {
  TTouchForm touch;
  const TGestureEventInfo info{igiDoubleTap, {20, 20}, {}, 0};
  bool handled = false;
  chart.GestureDoubleTap(factory, &touch.Form, info, handled);
  EXPECT_FALSE(handled);
  package.Touch(touch.Form, igiZoom, {20, 20}, {}, 300);
  EXPECT_TRUE(chart.PanMapActivated);
  EXPECT_TRUE(chart.Timer->Enabled());  // restarted all the same
}

TEST_F(GestureChart, TwoLongTapsWithinASecondActOnce) {
  LayOut(4, 0);
  TTouchForm touch;
  chart.OffsetMap = TTouchForm::Offset;
  const TPointF onMark = TTouchForm::Offset + Pix(8);
  package.Touch(touch.Form, igiLongTap, onMark);
  EXPECT_TRUE(chart.GetMouseDoubleClickOn());
  EXPECT_EQ(chart.MouseMarkIndex, 8);
  Advance(500);
  package.Touch(touch.Form, igiLongTap, onMark);  // ignored: it would end the edit
  EXPECT_TRUE(chart.GetMouseDoubleClickOn());
  Advance(999);  // 1499 ms: the guard restarted at 500 ms
  EXPECT_FALSE(chart.LongTapEnabled);
  Advance(1);
  EXPECT_TRUE(chart.LongTapEnabled);
  EXPECT_FALSE(chart.TimerLongTap->Enabled());
  package.Touch(touch.Form, igiLongTap, onMark);
  EXPECT_FALSE(chart.GetMouseDoubleClickOn());
}

TEST_F(GestureChart, DoubleTapOnAMarkStartsItsEdit) {
  LayOut(4, 0);
  TTouchForm touch;
  chart.OffsetMap = TTouchForm::Offset;
  package.Touch(touch.Form, igiDoubleTap, TTouchForm::Offset + Pix(11) + TPointF{5, 0});
  EXPECT_TRUE(chart.GetMouseDoubleClickOn());
  EXPECT_EQ(chart.MouseMarkIndex, 11);
  // A touch pan then drags the mark.
  const TPointF press = TTouchForm::Offset + TPointF{400, 300};
  package.Touch(touch.Form, igiPan, press, {TInteractiveGestureFlag::gfBegin});
  const TPointF p11 = chart.ListPosAsPix[11];
  package.Touch(touch.Form, igiPan, press + TPointF{-30, 0});
  ExpectPointNear(chart.ListPosAsPix[11], p11 + TPointF{-30, 0}, kPixelTol);
}
