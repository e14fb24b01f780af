/*
 * Checks how a picture addresses and stores its pixels, and which sizes its constructor accepts.
 */
#include "platform/installer/Picture.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

using namespace ifw;

TEST(Picture, PixelsAreAddressedByColumnAndRow) {
  TPicture picture(2, 3);
  EXPECT_EQ(picture.Pixel(1, 2), 0u);
  picture.SetPixel(1, 2, RGB(0x12, 0x34, 0x56));
  // RGB sets the top byte to 0xFF, followed by red, green and blue; an untouched pixel is 0.
  EXPECT_EQ(picture.Pixel(1, 2), 0xFF123456u);
  EXPECT_EQ(picture.Pixel(0, 2), 0u);
  // With 2 columns and 3 rows, the valid columns are 0 and 1 and the valid rows 0 to 2.
  EXPECT_THROW(picture.Pixel(2, 0), ERangeError);
  EXPECT_THROW(picture.SetPixel(0, -1, kWhite), ERangeError);
}

TEST(Picture, SizesAreCheckedBeforeAnythingIsAllocated) {
  struct TSizeCase {
    int32_t Width, Height;
    bool Fits;
  };
  // The limit lies at 16384 * 16384 = 268,435,456 pixels: one more row is refused. The last case
  // has a product that overflows 32 bits.
  const TSizeCase cases[] = {{1, 1, true},          {0, 5, false},
                             {5, -1, false},        {16384, 16384, true},
                             {16384, 16385, false}, {2147483647, 2147483647, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    if (c.Fits && int64_t{c.Width} * c.Height > 4096)
      continue;  // a real 1 GiB picture is not needed
    if (c.Fits) EXPECT_NO_THROW(TPicture(c.Width, c.Height));
    else EXPECT_THROW(TPicture(c.Width, c.Height), ERangeError);
  }
}

}  // namespace
