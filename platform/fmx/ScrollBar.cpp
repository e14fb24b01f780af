/*
 * Converts between a scroll position and the thumb's place on the track. Press stores where the
 * thumb was gripped, Drag needs that offset, and Release ends the drag by setting it to NaN.
 */
#include "platform/fmx/ScrollBar.h"

#include <algorithm>
#include <cmath>

TRectF TVertScrollBar::Thumb(const TRectF& track, const TScrollExtent& extent) {
  if (track.IsEmpty() || extent.Whole <= 0) return {};
  const float length = track.Height();
  // On a track shorter than MinThumb the thumb fills the track instead of overrunning it.
  const float thumb =
      std::max(length * std::min(extent.Shown / extent.Whole, 1.0f), std::min(MinThumb, length));
  const float range = extent.Range();
  const float part = range > 0 ? std::clamp(extent.Position / range, 0.0f, 1.0f) : 0;
  const float top = track.Top + part * (length - thumb);
  return {track.Left, top, track.Right, top + thumb};
}

float TVertScrollBar::Press(const TRectF& track, const TScrollExtent& extent, float y) {
  const TRectF thumb = Thumb(track, extent);
  if (y >= thumb.Top && y < thumb.Bottom) {
    grip_ = y - thumb.Top;
    return extent.Position;
  }
  return extent.Position + (y < thumb.Top ? -extent.Shown : extent.Shown);
}

bool TVertScrollBar::Dragging() const { return !std::isnan(grip_); }

float TVertScrollBar::Drag(const TRectF& track, const TScrollExtent& extent, float y) const {
  const float travel = track.Height() - Thumb(track, extent).Height();
  if (!Dragging() || travel <= 0) return extent.Position;
  // With a track from 0 to 100 and 50 of 100 shown, thumb and travel are 50; grip 10 and y 35 give
  // 0.5 of Range 50, position 25.
  return std::clamp((y - grip_ - track.Top) / travel, 0.0f, 1.0f) * extent.Range();
}

void TVertScrollBar::Release() { grip_ = std::numeric_limits<float>::quiet_NaN(); }
