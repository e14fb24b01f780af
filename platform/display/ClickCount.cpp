#include "platform/display/ClickCount.h"

#include <cstdlib>

int TClickCount::Press(int button, uint32_t timeMs, int x, int y) {
  // Unsigned: the difference stays right across the clock's wrap.
  const bool close = count_ > 0 && button == button_ && timeMs - timeMs_ <= DoubleClickMs &&
                     std::abs(x - x_) <= DoubleClickRadius && std::abs(y - y_) <= DoubleClickRadius;
  count_ = close ? count_ + 1 : 1;
  button_ = button;
  timeMs_ = timeMs;
  x_ = x;
  y_ = y;
  return count_;
}
