#pragma once
// The vertical scroll bar that the controls showing part of their content share (a grid's rows, a
// list box's or list view's rows, a scroll box's children): where its thumb lies, and what a press
// on its track and a drag of its thumb do. Positions are in the control's own unit (rows or px): 0 shows the
// content from its start, Whole - Shown shows its end.
#include <limits>

#include "platform/rtl/Types.h"

/// How much of its content a control shows, and from where.
struct TScrollExtent {
  float Shown = 0;
  float Whole = 0;
  float Position = 0;

  /// The position that shows the end of the content.
  float Range() const { return Whole > Shown ? Whole - Shown : 0; }
};

class TVertScrollBar {
 public:
  /// Width in px of the bar.
  static constexpr float Width = 12;
  /// The thumb is never smaller than this (px), so that it can be taken.
  static constexpr float MinThumb = 20;
  /// Rows one wheel notch scrolls.
  static constexpr int WheelRows = 3;

  /// The thumb on track: to the track what the part shown is to the whole content.
  static TRectF Thumb(const TRectF& track, const TScrollExtent& extent);
  /// A left press at y on track: on the thumb it takes the thumb and keeps the position; above or
  /// below it, the position one page (Shown) up or down, not kept within the range.
  float Press(const TRectF& track, const TScrollExtent& extent, float y);
  /// Whether the thumb is held (between a press on it and the release).
  bool Dragging() const;
  /// The position for the pointer at y while the thumb is held, within 0..Range.
  float Drag(const TRectF& track, const TScrollExtent& extent, float y) const;
  void Release();

 private:
  /// Where in the thumb it was taken; NaN while it is not held.
  float grip_ = std::numeric_limits<float>::quiet_NaN();
};
