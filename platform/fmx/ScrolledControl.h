#pragma once
// A control that shows part of its content with the shared scroll bar at its right edge (a list
// box's or list view's rows, a scroll box's children, a grid's data rows). The scroll state lives
// here once: the position kept within its range, the wheel, bringing a part into view, the bar's
// track and thumb and the pointer on them. Each control says only how much of its content shows
// of how much, in its own unit (px or rows), where its bar lies and what a wheel notch scrolls.
#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrollBar.h"

class TScrolledControl : public TControl {
 public:
  using TControl::TControl;

  /// Whether the scroll bar shows: more content than shows.
  virtual bool HasScrollBar() const { return Extent().Range() > 0; }
  /// The scroll bar's track along the right edge of ScrollArea, in local coordinates (empty
  /// while the content fits), and its thumb.
  TRectF ScrollBarRect() const;
  TRectF ThumbRect() const;

 protected:
  /// How much of the content shows and how much there is, in the control's unit.
  struct TScrollSize {
    float Shown = 0;
    float Whole = 0;
  };

  virtual TScrollSize ScrollSize() const = 0;
  /// The rectangle whose right edge the scroll bar takes, in local coordinates.
  virtual TRectF ScrollArea() const = 0;
  /// How far one wheel notch scrolls, in the control's unit.
  virtual float ScrollPerNotch() const = 0;
  /// The position a scroll to position stops at (a control that scrolls by whole rows rounds).
  virtual float SnapPosition(float position) const { return position; }

  /// How far the content is scrolled, in the control's unit: 0 shows it from its start.
  float ScrollPosition() const { return position_; }
  /// How much shows, of how much, from where.
  TScrollExtent Extent() const;
  /// Scrolls to position, kept within 0 and the position that shows the end of the content.
  void ScrollTo(float position);
  /// Takes position as it is, for a control whose own rules keep it (a grid's top row).
  void SetScrollPosition(float position) { position_ = position; }
  /// Scrolls the least that shows whole the part from top to bottom (in the control's unit, from
  /// the top of what shows now), or its top when it is taller than what shows.
  void ScrollIntoView(float top, float bottom);

  /// Scrolls by ScrollPerNotch a notch while the content does not fit; else the control leaves the
  /// wheel to the controls holding it.
  bool WheelTurned(TShiftState shift, int wheelDelta) override;
  /// A left press on the scroll bar's track pages, one on its thumb takes it for a drag.
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  /// The held thumb follows the pointer.
  void MouseMoved(TShiftState shift, float x, float y) override;
  void MouseReleased(TMouseButton button, TShiftState shift, float x, float y) override;

 private:
  float position_ = 0;
  TVertScrollBar scrollBar_;
};
