#include "platform/fmx/ScrolledControl.h"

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
