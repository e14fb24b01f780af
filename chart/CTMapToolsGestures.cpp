/*
 * Turns mouse and touch events into changes of the chart's centre and zoom, redrawn images and
 * read-out labels. Touch handlers subtract OffsetMap and hand over to the mouse methods, so pans
 * and double clicks share one path. A press must come first: it stores the click point and, in pan
 * mode, sets MouseDown, which decides whether later moves drag or read out. The plain zoom methods
 * change the map state and leave projection and drawing to the caller, whereas a pinch step does
 * both itself. A pinch clears PanMapActivated and the redraw timer sets it again.
 */
#include "chart/CTMapToolsGestures.h"

#include <algorithm>
#include <cassert>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/SysUtils.h"

/// The read-out colour of the pointer's position.
static constexpr TAlphaColor kPositionLabelColor = 0xFF000000;
/// The course fills this share of the shorter view side after `ZoomCourse`.
static constexpr float kZoomCourseFill = 0.8f;

// A null cube counts as inactive, so callers may test a boat's slot without knowing whether it was
// ever filled.
static bool IsActive(const std::unique_ptr<TCube2D>& cube) { return cube && cube->GetIsActive(); }

// A gesture counts only over an image: the chart's, as the host has no other.
static bool IsImageAt(TObject* sender, const TPointF& location) {
  // A null sender or one that is no form gives a null pointer here and so the answer false.
  auto* form = dynamic_cast<TForm*>(sender);
  return form && dynamic_cast<TImage*>(form->ObjectAtPoint(location)) != nullptr;
}

// Every pinch event calls this, so the full redraw waits until the fingers have been quiet for a
// whole interval.
static void Restart(TTimer& timer) {
  timer.SetEnabled(false);
  timer.SetEnabled(true);
}

TMapToolsGestures::TMapToolsGestures()
    : Timer(std::make_unique<TTimer>()), TimerLongTap(std::make_unique<TTimer>()) {
  // Disabled first, so that neither timer can fire before its interval and handler are set. The
  // handlers capture `this`, which holds because the timers are owned by this object and go with
  // it.
  Timer->SetEnabled(false);
  Timer->SetInterval(PinchRedrawMs);
  Timer->OnTimer = [this](TObject* sender) { OnTimerEvent(sender); };
  TimerLongTap->SetEnabled(false);
  TimerLongTap->SetInterval(LongTapGuardMs);
  TimerLongTap->OnTimer = [this](TObject* sender) { OnTimerLongTapEvent(sender); };
}

TMapToolsGestures::~TMapToolsGestures() = default;

// ----- Mouse -----------------------------------------------------------------------------------

void TMapToolsGestures::MouseSingleClickLeft(TDataFactory& DataFactory, float X, float Y) {
  MouseDoubleClickPoint = {X, Y};
  MapZoomLevel = DataFactory.InterfaceMap.MapZoom;
  if (MoveMapOn) MoveMapStart(X, Y);
  if (MoveMovableMarkOn) GetStartMoveMarks({X, Y});
  if (MoveBoundaryOn) GetStartMoveBoundary({X, Y});
}

void TMapToolsGestures::MouseSingleClickRight(TDataFactory& DataFactory, float X, float Y) {
  DataFactory.InterfaceAnalytics.StripPositionMouse = OnScreen_to_Minutes({X, Y});
}

void TMapToolsGestures::MouseUp() { MouseDown = false; }

void TMapToolsGestures::MouseMove(TDataFactory& DataFactory, float X, float Y) {
  if (!MouseDown) {
    MoveOverMap(DataFactory, X, Y);
    return;
  }
  // MoveMap runs only in pan mode, and the repaint is skipped for a step that left the view where
  // it was.
  if (MoveMapOn && MoveMap(DataFactory, X, Y)) RepaintChartImage(DataFactory);
  if (MoveMovableMarkOn) GetMoveMark(DataFactory, {X, Y});
  if (MoveBoundaryOn) GetMoveBoundary(DataFactory, {X, Y});
}

void TMapToolsGestures::MouseDoubleClick(TDataFactory& DataFactory) {
  GetDoubleClick(MouseDoubleClickPoint, DataFactory);
}

// While the flag is set MoveOverMap returns early, so the labels keep their last texts.
void TMapToolsGestures::SetMouseRightClick(bool Value) { MouseRightClick = Value; }

void TMapToolsGestures::MoveMapStart(float X, float Y) {
  // The reference point is set before the flag, because MouseMove takes a set MouseDown to mean
  // that a drag has its start.
  SetMoveMapOffset(X, Y);
  MouseDown = true;
}

bool TMapToolsGestures::MoveMap(TDataFactory& DataFactory, float X, float Y) {
  SetOnScreenOffset(X, Y);
  SetCenterOnScreen();
  SetValidDragDirections();
  // The costly full drawing happens only when this test asks for it; other steps leave the
  // off-screen image as it is, which keeps dragging cheap.
  if (GetMoveOffScreen(X, Y)) {
    DrawAllOnOffScreen(DataFactory);
    CopyOffScreenToDisplay(DataFactory);
  }
  // Taken before the pin: the view did move as far as it was allowed to.
  const bool moved = GetDragValid();
  SetOffsetsNotDragValid(X, Y);
  // Read after the pin, so the stored centre is the one the view really ended at, also when the
  // step returns false.
  DataFactory.InterfaceMap.MapCenter = GetScreenCenter();
  return moved;
}

void TMapToolsGestures::MoveOverMap(TDataFactory& DataFactory, float X, float Y) {
  assert(ToolFactory && "the chart package sets the tool factory before any input");
  TFormTools& formTools = *ToolFactory->FormTools;
  // This and the next two exits leave the labels as they are instead of emptying them.
  if (!formTools.GetLabel(&DataFactory.UIControls, UIControlsIndex::Label_Map)) return;
  if (DataFactory.InterfaceRouting.RoutingBusy.load() || MouseRightClick) return;
  // Before a chart is laid out every pixel reads as 0' 0', a place that is not under the pointer.
  if (!DataFactory.InterfaceMap.MapLoaded) return;
  const TMinutes position = OnScreen_to_Minutes({X, Y});
  ReadOutCurrent(DataFactory, position);
  ReadOutWind(DataFactory, position);
  SetLabel(formTools, &DataFactory.UIControls, UIControlsIndex::Label_Map, kPositionLabelColor,
           ToolFactory->StringTools->Format(position, 1));
}

// Each later source replaces the earlier one, of those the chart draws at the shown time; on
// land, in slack water and where no source is drawn the label is emptied.
void TMapToolsGestures::ReadOutCurrent(TDataFactory& DataFactory, const TMinutes& Position) const {
  const int32_t b = DataFactory.IndexBoat;
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  const auto shown = [](const std::unique_ptr<TCube2D>& cube) {
    return cube && ShowsCurrentField(*cube);
  };
  std::string text;
  if (GetInWater(Position)) {
    // Starts at zero, so with no source shown the speed stays under the threshold below and the
    // text stays empty. With both a GRIB and a synthetic field shown, the GRIB value is worked out
    // and then replaced.
    TPolar current{};
    if (DataFactory.InterfaceTides.TidesLoaded && shown(routing.ModelCurrentCube[b]))
      current = cubeTools.IntpVektorPAtPos(routing.ModelCurrentCube[b].get(), Position);
    if (shown(routing.GRIBCurrentCube[b]))
      current = cubeTools.IntpVektorPAtPos(routing.GRIBCurrentCube[b].get(), Position);
    const TSimulatorField& coachBoats = DataFactory.InterfaceCoachBoat.ListCurrentField.Items(b);
    if (ShowsCurrentField(coachBoats))
      current = cubeTools.IntpVektorPAtPos(coachBoats.ListPVektor, Position);
    if (shown(routing.SynthCurrentCube[b]))
      current = cubeTools.IntpVektorPAtPos(routing.SynthCurrentCube[b].get(), Position);
    const TInterfaceSystem& system = DataFactory.InterfaceSystem;
    // Converted once, after the last source has had its turn, so whichever one won gets the same
    // angle reference and deviation.
    current = TMathTools::GetPolarNumericAsRad(current, system.IndexDefAngle, system.IndexMagnetic,
                                               DataFactory.InterfaceMap.MapDeviation);
    const TStringTools& strings = *ToolFactory->StringTools;
    if (current.Betrag >= CurrentFieldFactor)
      text = strings.ToSpeedAsUnits(static_cast<float>(current.Betrag), system.IndexUnit) + "  " +
             strings.ToAngle(current.Winkel) + "       ";
  }
  // Outside the water test on purpose: the empty text must overwrite the reading left from the
  // previous position.
  SetLabel(*ToolFactory->FormTools, &DataFactory.UIControls, UIControlsIndex::Label_Currents, text);
}

// Each later source replaces the earlier one. Every source is the shown boat's: the boat the
// last routing ran for may be another, whose wind the read-out must not show. A pattern's times
// of day are the chart's: the routing's zone is set only once a routing has run.
void TMapToolsGestures::ReadOutWind(TDataFactory& DataFactory, const TMinutes& Position) const {
  const int32_t b = DataFactory.IndexBoat;
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  const TDateTime shownTime = DataFactory.InterfaceTime.DateTimeGMT;
  TPolar wind{};
  // This wind is one value per boat, the same at every position; the GRIB and coach boat winds
  // below depend on the position.
  if (IsActive(routing.TrueWindCube[b])) wind = routing.TrueWind[b];
  if (IsActive(routing.GRIBWindCube[b]))
    wind = cubeTools.IntpVektor(shownTime, Position, routing.GRIBWindDataCube[b].get());
  if (DataFactory.InterfaceCoachBoat.ListWindField.Items(b).IsActive)
    wind = cubeTools.IntpVektorPAtPos(TCoachBoat::UseChart,
                                      DataFactory.InterfaceCoachBoat.ListCoachBoat, Position);
  // The pattern is evaluated from the boat's true wind and the shown time; the pointer's position
  // does not enter.
  if (IsActive(routing.PatternWindCube[b]))
    wind = TMathTools::CartesianToPolar(cubeTools.IntpCubePatterns(
        shownTime, routing.DateTimeGMT, DataFactory.InterfaceTime.TimeZone, routing.TrueWind[b],
        routing.PatternWind[b]));
  // Unlike the current, the wind is not tested for water or a least speed, so the label is also
  // written over land and for zero wind.
  SetLabel(*ToolFactory->FormTools, &DataFactory.UIControls, UIControlsIndex::Label_Wind,
           ToolFactory->StringTools->ToWindString(wind));
}

// ----- Zoom ------------------------------------------------------------------------------------

bool TMapToolsGestures::ZoomIn(int32_t Divisor, TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  // A zero divisor is refused before it can divide. The result is capped: at 7.8 with a maximum of
  // 8, a share of 0.5 gives 8, and the next call returns false.
  if (!(map.MapZoom < map.MapZoomMax) || Divisor == 0) return false;
  map.MapZoom = std::min(map.MapZoomMax, map.MapZoom + GetZoomMapStep(map) / Divisor);
  return true;
}

bool TMapToolsGestures::ZoomOut(int32_t Divisor, TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  // The floor of 1 is the home zoom: from 1.2 a share of 0.5 gives 1, not 0.7.
  if (!(map.MapZoom > 1.0f) || Divisor == 0) return false;
  map.MapZoom = std::max(1.0f, map.MapZoom - GetZoomMapStep(map) / Divisor);
  return true;
}

bool TMapToolsGestures::ZoomHome(TDataFactory& DataFactory) {
  // Reports a change even when the zoom was 1 already, so the caller redraws in any case. The
  // centre stays.
  DataFactory.InterfaceMap.MapZoom = 1.0f;
  return true;
}

bool TMapToolsGestures::ZoomCourse(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  const TInterfaceCourse& course = DataFactory.InterfaceCourse;
  // Kept because the centre has to be moved before the extent is known, and a refusal must put it
  // back.
  const TMinutes oldCenter = map.MapCenter;
  float extentSm = 0.0f;
  if (course.CourseType == CourseWaypoints) {
    map.MapCenter = GetLegCenter(DataFactory);
    extentSm = GetLegDimension(DataFactory);
  } else {
    map.MapCenter = GetCourseCenter(map, course);
    extentSm = GetCourseDimension(map, course);  // measured from the new centre
  }
  // A single mark or a missing leg has no extent to fill the view with.
  if (!(extentSm > 0.0f) || !(map.MapPixPerSmHome > 0.0f)) {
    map.MapCenter = oldCenter;
    return false;
  }
  // For a view of 1000 by 800 pixels and an extent of 4, this is 0.8 * 800 / 4 = 160 pixels per
  // unit; with 20 at home zoom the new zoom is 8, unless the maximum is lower.
  const float pixPerSm = kZoomCourseFill * std::min(ScreenWidth, ScreenHeight) / extentSm;
  map.MapZoom = std::min(map.MapZoomMax, pixPerSm / map.MapPixPerSmHome);
  return true;
}

bool TMapToolsGestures::ZoomMapMobile(int32_t Delta, TDataFactory& DataFactory) {
  return GetZoomLevelMobile(static_cast<float>(Delta), DataFactory.InterfaceMap);
}

// ----- Touch -----------------------------------------------------------------------------------

void TMapToolsGestures::GesturePanMap(TDataFactory& DataFactory, TObject* Sender,
                                      const TGestureEventInfo& EventInfo, bool& Handled) {
  // Off the image Handled keeps its value, so the caller can see that the gesture was not taken
  // here.
  if (!IsImageAt(Sender, EventInfo.Location)) return;
  Handled = true;
  // From form coordinates to image pixels: a touch at (300, 200) with an offset of (100, 50)
  // becomes (200, 150).
  const TPointF p = EventInfo.Location - OffsetMap;
  if (EventInfo.Flags.Contains(TInteractiveGestureFlag::gfBegin)) {
    MouseSingleClickLeft(DataFactory, p.X, p.Y);
    return;
  }
  MouseMove(DataFactory, p.X, p.Y);
}

void TMapToolsGestures::GestureZoomMap(TDataFactory& DataFactory, TObject* Sender,
                                       const TGestureEventInfo& EventInfo, bool&) {
  if (IsImageAt(Sender, EventInfo.Location)) {
    PanMapActivated = false;
    // The begin event only records its distance, as FLastDistance still holds that of an earlier
    // pinch. Beginning at 200, events at 230 and 225 give steps of 30 and -5.
    const bool isStep = !EventInfo.Flags.Contains(TInteractiveGestureFlag::gfBegin) &&
                        !EventInfo.Flags.Contains(TInteractiveGestureFlag::gfEnd);
    if (isStep) {
      FDistance = EventInfo.Distance - FLastDistance;
      if (ZoomMapMobile(FDistance, DataFactory)) {
        // The projection must follow the new zoom before anything is drawn with it.
        GetDeviceProjection(DataFactory);
        DrawMapOnOffScreen(DataFactory);
        // An open-water area's background is cheap enough to bring the data along.
        if (SameText(ExtractFileExt(DataFactory.InterfaceMap.MapFileName), ".mop"))
          DrawDataOnOffScreen(DataFactory);
        CopyOffScreenToDisplay(DataFactory);
      }
    }
    FLastDistance = EventInfo.Distance;
  }
  // Restarted off the image too, so a pinch whose fingers slide off it still gets its full redraw
  // and its panning back.
  Restart(*Timer);
}

void TMapToolsGestures::GestureDoubleTap(TDataFactory& DataFactory, TObject* Sender,
                                         const TGestureEventInfo& EventInfo, bool& Handled) {
  if (!IsImageAt(Sender, EventInfo.Location)) return;
  Handled = true;
  // Set here because MouseDoubleClick takes no coordinates and a double tap need not follow a
  // press.
  MouseDoubleClickPoint = EventInfo.Location - OffsetMap;
  MouseDoubleClick(DataFactory);
  SyncAllOnDisplay(DataFactory);
}

void TMapToolsGestures::OnTimerEvent(TObject*) {
  assert(DataFactory && "the chart package sets the state hub before any input");
  // Switched off first, which makes the timer one-shot; the next pinch event starts it again.
  Timer->SetEnabled(false);
  DrawAllOnOffScreen(*DataFactory);
  CopyOffScreenToDisplay(*DataFactory);
  // Panning returns only after the complete image, data layers included, is on display.
  PanMapActivated = true;
}

void TMapToolsGestures::OnTimerLongTapEvent(TObject*) {
  // Nothing here starts this timer; when it does run out, the long tap is allowed again and the
  // timer stops itself.
  LongTapEnabled = true;
  TimerLongTap->SetEnabled(false);
}
