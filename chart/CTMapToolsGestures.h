#pragma once
// Eighth and top level of the chart object: turns pointer and touch input on the chart image into
// chart actions. A press and drag pans the chart or, in an edit mode, moves a course mark or a
// boundary handle; a double click enters or leaves an edit mode; moving the pointer without a
// button shows the position, current and wind under it; the zoom steps in, out, home and onto the
// course. Touch input pans, pinches, double taps and long taps with two one-shot timers on the
// run-time library's clock.
//
// X and Y are view pixels of the chart image. Everything runs on the UI thread.
#include <cstdint>
#include <memory>

#include "chart/CTMapToolsGesturesMarks.h"
#include "platform/fmx/Controls.h"
#include "platform/rtl/Timers.h"

class TMapToolsGestures : public TMapToolsGesturesMarks {
 public:
  /// Redraw delay after the last pinch step, and the long-tap guard, milliseconds.
  static constexpr int32_t PinchRedrawMs = 250;
  static constexpr int32_t LongTapGuardMs = 1000;

  TMapToolsGestures();
  ~TMapToolsGestures();

  /// One-shot full redraw `PinchRedrawMs` after the last pinch step; starts disabled.
  std::unique_ptr<TTimer> Timer;
  /// One-shot guard that enables the long tap again; starts disabled.
  std::unique_ptr<TTimer> TimerLongTap;

  // ----- Mouse -----------------------------------------------------------------------------
  /// The press: remembers where it happened (for the double click) and the zoom, then starts a
  /// pan, a mark drag or a boundary drag, each when its mode is on.
  virtual void MouseSingleClickLeft(TDataFactory& DataFactory, float X, float Y);
  /// The strip charts' position := the position under the pointer.
  virtual void MouseSingleClickRight(TDataFactory& DataFactory, float X, float Y);
  virtual void MouseUp();
  /// With the button down: a pan step, mark drag step or boundary drag step; without: the
  /// pointer read-out.
  virtual void MouseMove(TDataFactory& DataFactory, float X, float Y);
  /// The double click acts where the last press happened.
  virtual void MouseDoubleClick(TDataFactory& DataFactory);
  void SetMouseRightClick(bool Value);
  void MoveMapStart(float X, float Y);
  /// One pan step; true when the view moved and the chart image must be repainted. The chart
  /// centre follows the view.
  bool MoveMap(TDataFactory& DataFactory, float X, float Y);
  /// The position (black), wind and current under the pointer into the main window's read-out
  /// labels. Nothing without a position label, while a routing runs or while the right button
  /// is held.
  void MoveOverMap(TDataFactory& DataFactory, float X, float Y);

  // ----- Zoom: true when the zoom changed and the caller must re-project and redraw --------
  virtual bool ZoomIn(int32_t Divisor, TDataFactory& DataFactory);
  virtual bool ZoomOut(int32_t Divisor, TDataFactory& DataFactory);
  virtual bool ZoomHome(TDataFactory& DataFactory);
  /// Centres onto the course (for a waypoint course onto the shown leg) and zooms so that it
  /// fills 80 % of the shorter view side. False, and nothing changed, for a course or leg of
  /// no extent.
  virtual bool ZoomCourse(TDataFactory& DataFactory);
  bool ZoomMapMobile(int32_t Delta, TDataFactory& DataFactory);

  // ----- Touch: Sender is the form, EventInfo.Location in its coordinates -------------------
  void GesturePanMap(TDataFactory& DataFactory, TObject* Sender, const TGestureEventInfo& EventInfo,
                     bool& Handled);
  /// A pinch step: on a chart only the background follows the fingers; the timer brings the
  /// data layers back and allows panning again.
  void GestureZoomMap(TDataFactory& DataFactory, TObject* Sender,
                      const TGestureEventInfo& EventInfo, bool& Handled);
  void GestureDoubleTap(TDataFactory& DataFactory, TObject* Sender,
                        const TGestureEventInfo& EventInfo, bool& Handled);
  void OnTimerEvent(TObject* Sender);
  void OnTimerLongTapEvent(TObject* Sender);

 private:
  void ReadOutCurrent(TDataFactory& DataFactory, const TMinutes& Position) const;
  void ReadOutWind(TDataFactory& DataFactory, const TMinutes& Position) const;
};
