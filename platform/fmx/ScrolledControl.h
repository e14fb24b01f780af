#pragma once
// A control that shows part of its content with the shared scroll bar at its right edge (a list
// box's or list view's rows, a scroll box's children). The pointer on the bar is handled here
// once; each control says where its bar lies, how much of the content shows and how it scrolls.
#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrollBar.h"

class TScrolledControl : public TControl {
 public:
  using TControl::TControl;

  /// The scroll bar's track in local coordinates (empty while the content fits).
  virtual TRectF ScrollBarRect() const = 0;

 protected:
  /// A left press on the scroll bar's track pages, one on its thumb takes it for a drag.
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  /// The held thumb follows the pointer.
  void MouseMoved(TShiftState shift, float x, float y) override;
  void MouseReleased(TMouseButton button, TShiftState shift, float x, float y) override;
  /// How much of the content shows and from where, in px.
  virtual TScrollExtent Extent() const = 0;
  /// Shows the content from position px down (the control keeps it within its range).
  virtual void ScrollTo(float position) = 0;

 private:
  TVertScrollBar scrollBar_;
};
