/*
 * Stores a picture's pixels row by row in one vector. The constructor checks both sides, then the
 * area, before it allocates, and reading and writing a pixel share one bounds check.
 */
#include "platform/installer/Picture.h"

#include <string>

#include "platform/rtl/Exceptions.h"

namespace ifw {

static int32_t CheckedSide(int32_t side, const char* what) {
  if (side <= 0)
    throw ERangeError(std::string("picture ") + what + " " + std::to_string(side) +
                      " is not positive");
  return side;
}

TPicture::TPicture(int32_t width, int32_t height)
    : width_(CheckedSide(width, "width")), height_(CheckedSide(height, "height")) {
  // Multiplied in 64 bits: 65536 x 65536 is 2^32, which would overflow int32_t before the limit
  // could catch it.
  const int64_t pixels = int64_t{width_} * height_;
  if (pixels > kMaxPixels)
    throw ERangeError("picture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                      " pixels is larger than " + std::to_string(kMaxPixels) + " pixels");
  pixels_.assign(static_cast<size_t>(pixels), 0);
}

size_t TPicture::IndexOf(int32_t x, int32_t y) const {
  // Each coordinate is checked by itself: in a picture 4 wide, (4, 0) would otherwise quietly
  // reach the first pixel of row 1.
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw ERangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                      std::to_string(width_) + " x " + std::to_string(height_) + " picture");
  // In a picture 10 wide, column 3 of row 2 has index 2 * 10 + 3 = 23.
  return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

TColor TPicture::Pixel(int32_t x, int32_t y) const { return pixels_[IndexOf(x, y)]; }

void TPicture::SetPixel(int32_t x, int32_t y, TColor color) { pixels_[IndexOf(x, y)] = color; }

}  // namespace ifw
