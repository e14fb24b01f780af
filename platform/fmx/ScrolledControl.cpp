/*
 * Wheel turns, presses, drags and requests to show a part all end in ScrollTo, which alone here
 * stores a new position. Track and thumb are worked out from ScrollSize, ScrollArea and that
 * position at each call.
 */
#include "platform/fmx/ScrolledControl.h"

#include <algorithm>

TRectF TScrolledControl::ScrollBarRect() const {
  if (!HasScrollBar()) return {};
  const TRectF area = ScrollArea();
  return {area.Right - TVertScrollBar::Width, area.Top, area.Right, area.Bottom};
}

TRectF TScrolledControl::ThumbRect() const {
  return TVertScrollBar::Thumb(ScrollBarRect(), Extent());
}

TScrollExtent TScrolledControl::Extent() const {
  const TScrollSize size = ScrollSize();
  return {size.Shown, size.Whole, position_};
}

void TScrolledControl::ScrollTo(float position) {
  // Clamped after snapping, so a position rounded up past the end still comes back to it.
  position = std::clamp(SnapPosition(position), 0.0f, Extent().Range());
  if (position == position_) return;
  position_ = position;
  Changed();
}

void TScrolledControl::ScrollIntoView(float top, float bottom) {
  float by = 0;
  if (bottom > ScrollSize().Shown) by = bottom - ScrollSize().Shown;
  by = std::min(by, top);  // a part taller than what shows shows its top
  ScrollTo(position_ + by);
}

bool TScrolledControl::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  if (!HasScrollBar()) return false;
  const float notches = static_cast<float>(wheelDelta) / WheelNotch;
  ScrollTo(position_ - notches * ScrollPerNotch());
  return true;
}

void TScrolledControl::MousePressed(TMouseButton button, TShiftState /*shift*/, float x, float y) {
  if (button != TMouseButton::mbLeft || !ScrollBarRect().Contains({x, y})) return;
  ScrollTo(scrollBar_.Press(ScrollBarRect(), Extent(), y));
}

void TScrolledControl::MouseMoved(TShiftState /*shift*/, float /*x*/, float y) {
  if (scrollBar_.Dragging()) ScrollTo(scrollBar_.Drag(ScrollBarRect(), Extent(), y));
}

void TScrolledControl::MouseReleased(TMouseButton /*button*/, TShiftState /*shift*/, float /*x*/,
                                     float /*y*/) {
  scrollBar_.Release();
}
