/*
 * Pins down the half-open bounds of the rectangle and the chained edits of the set, on plain
 * values.
 */
#include "platform/fmx/Types.h"

#include <gtest/gtest.h>

TEST(FmxTypes, RectContainsItsTopLeftButNotItsBottomRight) {
  const TRectF r(10, 20, 110, 70);
  EXPECT_FLOAT_EQ(r.Width(), 100);
  EXPECT_FLOAT_EQ(r.Height(), 50);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({109.5f, 69.5f}));
  // Each point lies on one excluded edge, x = 110 or y = 70, with its other coordinate inside.
  EXPECT_FALSE(r.Contains({110, 20}));
  EXPECT_FALSE(r.Contains({10, 70}));
}

TEST(FmxTypes, SetIncludesAndExcludesSingleMembers) {
  TFontStyles styles{TFontStyle::fsBold, TFontStyle::fsUnderline};
  EXPECT_TRUE(styles.Contains(TFontStyle::fsBold));
  EXPECT_FALSE(styles.Contains(TFontStyle::fsItalic));
  // Exclude has to return the set itself: on a copy, Include would leave styles without fsItalic.
  styles.Exclude(TFontStyle::fsBold).Include(TFontStyle::fsItalic);
  EXPECT_EQ(styles, (TFontStyles{TFontStyle::fsItalic, TFontStyle::fsUnderline}));
  EXPECT_TRUE(TFontStyles{}.Empty());
}
