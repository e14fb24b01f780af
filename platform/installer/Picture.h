#pragma once
// Pictures at 32 bits per pixel with per-pixel access.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ifw {

/// A colour as 0xAARRGGBB; alpha 0xFF is opaque.
using TColor = uint32_t;

constexpr TColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | (uint32_t{red} << 16) | (uint32_t{green} << 8) | uint32_t{blue};
}
inline constexpr TColor kWhite = RGB(255, 255, 255);
inline constexpr TColor kBlack = RGB(0, 0, 0);
inline constexpr TColor kBlue = RGB(0, 0, 255);

/// A picture of Width × Height pixels, all transparent black at first.
class TPicture {
 public:
  /// The most pixels one picture may hold (1 GiB of pixel memory).
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;

  /// Throws ERangeError when a side is not positive or the area is above kMaxPixels,
  /// std::bad_alloc when the memory is not there.
  TPicture(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  /// The pixel at column x, row y from the top-left; throws ERangeError outside the picture.
  TColor Pixel(int32_t x, int32_t y) const;
  /// Sets the pixel at column x, row y; throws ERangeError outside the picture.
  void SetPixel(int32_t x, int32_t y, TColor color);

  /// White pixels let what is behind show through when the picture is drawn.
  bool Transparent = false;

 private:
  size_t IndexOf(int32_t x, int32_t y) const;

  int32_t width_;
  int32_t height_;
  std::vector<TColor> pixels_;
};

}  // namespace ifw
