#include "platform/fmx/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/support/TestSupport.h"

using testsupport::TTempDir;

namespace {

// Liberation Sans carries Arial's metrics (read from the font's hhea and hmtx tables, the same
// values Arial publishes): 2048 units per em, ascender 1854, descender 434, line gap 67,
// advance of "w" 1479 units.
constexpr double kUnitsPerEm = 2048;
constexpr double kAdvanceW = 1479;
constexpr double kLineHeightUnits = 1854 + 434 + 67;

uint32_t Alpha(TAlphaColor c) { return c >> 24; }

// A bitmap of the given size cleared to opaque white with the scene begun.
struct TWhiteBitmap {
  TBitmap Bitmap;
  TWhiteBitmap(int w, int h) : Bitmap(w, h) {
    Bitmap.Clear(TAlphaColors::White);
    EXPECT_TRUE(Bitmap.Canvas().BeginScene());
  }
  TCanvas& Canvas() { return Bitmap.Canvas(); }
  TAlphaColor At(int x, int y) { return Bitmap.GetPixel(x, y); }
};

// Left and right ink columns of a row band: the first and last column holding a non-white pixel.
std::pair<int, int> InkColumns(const TBitmap& b, int top, int bottom) {
  int first = -1, last = -1;
  for (int x = 0; x < b.Width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (b.GetPixel(x, y) == TAlphaColors::White) continue;
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

std::pair<int, int> InkRows(const TBitmap& b) {
  int first = -1, last = -1;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.GetPixel(x, y) == TAlphaColors::White) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  return {first, last};
}

}  // namespace

TEST(Graphics, NewBitmapIsTransparentAndClearFillsIt) {
  TBitmap b(3, 2);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.GetPixel(2, 1), TAlphaColors::Null);
  b.Clear(0xFF123456);
  EXPECT_EQ(b.GetPixel(0, 0), 0xFF123456u);
  b.Clear(0x80FF0000);  // half-transparent red survives premultiplication
  EXPECT_EQ(b.GetPixel(1, 1), 0x80FF0000u);
}

TEST(Graphics, SizesOutsideTheLimitsAreRefused) {
  EXPECT_THROW(TBitmap(-1, 5), EArgumentOutOfRangeException);
  EXPECT_THROW(TBitmap(5, 40000), EArgumentOutOfRangeException);
  TBitmap b(4, 4);
  EXPECT_THROW(b.GetPixel(4, 0), ERangeError);
  EXPECT_THROW(b.GetPixel(0, -1), ERangeError);
}

TEST(Graphics, SetSizeKeepsTheCanvasAndAnOpenScene) {
  TBitmap b(2, 2);
  TCanvas& canvas = b.Canvas();
  ASSERT_TRUE(canvas.BeginScene());
  b.SetSize(10, 6);
  b.Clear(TAlphaColors::White);
  canvas.Fill.Color = TAlphaColors::Blue;
  canvas.FillRect({0, 0, 5, 6}, 0, 0, AllCorners, 1);
  canvas.EndScene();
  EXPECT_EQ(&b.Canvas(), &canvas);
  EXPECT_EQ(canvas.Width(), 10);
  EXPECT_EQ(b.GetPixel(4, 5), TAlphaColors::Blue);
  EXPECT_EQ(b.GetPixel(5, 5), TAlphaColors::White);
}

TEST(Graphics, ScenesNestAndAnEmptyBitmapRefusesOne) {
  TBitmap empty;
  EXPECT_FALSE(empty.Canvas().BeginScene());
  TBitmap zeroWide(0, 10);
  EXPECT_FALSE(zeroWide.Canvas().BeginScene());
  TBitmap b(2, 2);
  EXPECT_TRUE(b.Canvas().BeginScene());
  EXPECT_TRUE(b.Canvas().BeginScene());
  b.Canvas().EndScene();
  b.Canvas().EndScene();
  b.Canvas().EndScene();  // unmatched: harmless
}

TEST(Graphics, TextWidthGrowsWithSizeAndFollowsTheFontMetrics) {
  TBitmap b(1, 1);
  TCanvas& canvas = b.Canvas();
  canvas.Font.Family = "ArialMT";
  float previous = 0;
  for (int size = 4; size <= 40; ++size) {
    SCOPED_TRACE(size);
    canvas.Font.Size = static_cast<float>(size);
    const float width = canvas.TextWidth("wwwwwwww");
    EXPECT_GT(width, previous);
    EXPECT_EQ(canvas.TextWidth("wwwwwwww"), width);
    EXPECT_NEAR(width, 8 * kAdvanceW / kUnitsPerEm * size, 0.01);  // px
    previous = width;
  }
}

TEST(Graphics, TextHeightIsTheLineHeightOfTheFont) {
  TBitmap b(1, 1);
  b.Canvas().Font.Family = "ArialMT";
  for (float size : {8.0f, 12.0f, 30.0f}) {
    b.Canvas().Font.Size = size;
    EXPECT_NEAR(b.Canvas().TextHeight("A"), kLineHeightUnits / kUnitsPerEm * size, 0.01);  // px
    EXPECT_EQ(b.Canvas().TextHeight(""), b.Canvas().TextHeight("A"));
  }
}

TEST(Graphics, BoldTextIsWider) {
  TBitmap b(1, 1);
  b.Canvas().Font.Size = 20;
  const float regular = b.Canvas().TextWidth("Boat");
  b.Canvas().Font.Style = {TFontStyle::fsBold};
  EXPECT_GT(b.Canvas().TextWidth("Boat"), regular);
}

TEST(Graphics, FilledShapesCoverTheirArea) {
  TWhiteBitmap w(60, 60);
  TCanvas& c = w.Canvas();
  c.Fill.Color = TAlphaColors::Red;
  c.FillRect({10, 10, 30, 20}, 0, 0, AllCorners, 1);
  c.Fill.Color = TAlphaColors::Blue;
  c.FillEllipse({0, 30, 40, 50}, 1);
  c.Fill.Color = TAlphaColors::Green;
  c.FillPolygon({{40, 0}, {60, 0}, {60, 20}}, 1);  // the triangle above the diagonal x = y + 40
  c.EndScene();
  EXPECT_EQ(w.At(10, 10), TAlphaColors::Red);
  EXPECT_EQ(w.At(29, 19), TAlphaColors::Red);
  EXPECT_EQ(w.At(30, 19), TAlphaColors::White);
  EXPECT_EQ(w.At(20, 40), TAlphaColors::Blue);  // centre of the ellipse
  EXPECT_EQ(w.At(1, 31), TAlphaColors::White);  // corner of its rectangle
  EXPECT_EQ(w.At(58, 5), TAlphaColors::Green);
  EXPECT_EQ(w.At(42, 15), TAlphaColors::White);
}

TEST(Graphics, RoundedCornersOnlyWhereChosen) {
  TWhiteBitmap w(40, 40);
  TCanvas& c = w.Canvas();
  c.Fill.Color = TAlphaColors::Black;
  c.FillRect({0, 0, 40, 40}, 10, 10, {TCorner::TopLeft, TCorner::TopRight}, 1);
  c.EndScene();
  EXPECT_EQ(w.At(0, 0), TAlphaColors::White);
  EXPECT_EQ(w.At(39, 0), TAlphaColors::White);
  EXPECT_EQ(w.At(0, 39), TAlphaColors::Black);
  EXPECT_EQ(w.At(39, 39), TAlphaColors::Black);
  EXPECT_EQ(w.At(5, 5), TAlphaColors::Black);  // inside the arc: 5 px from the corner centre
}

TEST(Graphics, BrushKindNoneDrawsNothing) {
  TWhiteBitmap w(10, 10);
  TCanvas& c = w.Canvas();
  c.Fill.Kind = TBrushKind::None;
  c.FillRect({0, 0, 10, 10}, 0, 0, AllCorners, 1);
  c.Stroke.Kind = TBrushKind::None;
  c.DrawLine({0, 5}, {10, 5}, 1);
  c.EndScene();
  EXPECT_EQ(InkRows(w.Bitmap).first, -1);
}

struct TDashCase {
  TStrokeDash Dash;
  const char* Pattern;  // one character per 2 px of a 2 px line from x = 0: '#' ink, '.' gap
};
// Dash lengths are multiples of the thickness: dash 3 on 1 off, dot 1 on 1 off, dash-dot 3 1 1 1.
constexpr TDashCase kDashCases[] = {
    {TStrokeDash::Solid, "################"},
    {TStrokeDash::Dash, "###.###.###.###."},
    {TStrokeDash::Dot, "#.#.#.#.#.#.#.#."},
    {TStrokeDash::DashDot, "###.#.###.#.###."},
};

TEST(Graphics, DashPatternsScaleWithTheThickness) {
  for (const auto& row : kDashCases) {
    SCOPED_TRACE(row.Pattern);
    TWhiteBitmap w(32, 4);
    TCanvas& c = w.Canvas();
    c.Stroke.Color = TAlphaColors::Black;
    c.Stroke.Thickness = 2;
    c.Stroke.Dash = row.Dash;
    c.DrawLine({0, 2}, {32, 2}, 1);  // covers rows 1 and 2 exactly
    c.EndScene();
    for (int i = 0; i < 16; ++i) {
      const TAlphaColor expected =
          row.Pattern[i] == '#' ? TAlphaColors::Black : TAlphaColors::White;
      EXPECT_EQ(w.At(2 * i, 1), expected) << "x = " << 2 * i;
      EXPECT_EQ(w.At(2 * i + 1, 2), expected) << "x = " << 2 * i + 1;
    }
    EXPECT_EQ(w.At(5, 0), TAlphaColors::White);
    EXPECT_EQ(w.At(5, 3), TAlphaColors::White);
  }
}

TEST(Graphics, OutlinesFollowTheStroke) {
  TWhiteBitmap w(20, 20);
  TCanvas& c = w.Canvas();
  c.Stroke.Color = TAlphaColors::Red;
  c.Stroke.Thickness = 2;
  c.DrawRect({4, 4, 16, 16}, 0, 0, AllCorners, 1);  // edges cover 3..4 and 15..16
  c.DrawPolygon({{0, 1}, {20, 1}, {20, 1}}, 1);  // degenerate: a line on rows 0..1
  c.EndScene();
  EXPECT_EQ(w.At(3, 10), TAlphaColors::Red);
  EXPECT_EQ(w.At(15, 10), TAlphaColors::Red);
  EXPECT_EQ(w.At(10, 10), TAlphaColors::White);
  EXPECT_EQ(w.At(10, 0), TAlphaColors::Red);
}

TEST(Graphics, OpacityScalesAlpha) {
  TBitmap b(4, 4);
  b.Canvas().Fill.Color = TAlphaColors::Black;
  b.Canvas().FillRect({0, 0, 4, 4}, 0, 0, AllCorners, 0.5f);
  EXPECT_NEAR(Alpha(b.GetPixel(1, 1)), 128, 1);
}

struct TAlignCase {
  TTextAlign H, V;
  int InkLeft, InkRight, InkTop, InkBottom;  // expected ink box, -1 where not checked
};

TEST(Graphics, FillTextAlignsInBothDirections) {
  // "www" at size 20: advance 3 * 1479 / 2048 * 20 = 43.3 px; line height 23.0 px, ascent 18.1 px.
  // A "w" reaches from the baseline up to its x-height (1082 units, 10.6 px).
  const TAlignCase cases[] = {
      {TTextAlign::Leading, TTextAlign::Leading, 0, 43, 7, 18},
      {TTextAlign::Trailing, TTextAlign::Trailing, 157, 199, 84, 95},
      {TTextAlign::Center, TTextAlign::Center, 78, 121, 45, 56},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.H));
    TWhiteBitmap w(200, 100);
    w.Canvas().Font.Size = 20;
    w.Canvas().Fill.Color = TAlphaColors::Black;
    w.Canvas().FillText({0, 0, 200, 100}, "www", false, 1, row.H, row.V);
    w.Canvas().EndScene();
    const auto [left, right] = InkColumns(w.Bitmap, 0, 100);
    const auto [top, bottom] = InkRows(w.Bitmap);
    EXPECT_NEAR(left, row.InkLeft, 1);
    EXPECT_NEAR(right, row.InkRight, 1);
    EXPECT_NEAR(top, row.InkTop, 1);
    EXPECT_NEAR(bottom, row.InkBottom, 1);
  }
}

TEST(Graphics, WordWrapBreaksBetweenWords) {
  TWhiteBitmap w(100, 100);
  w.Canvas().Font.Size = 20;
  w.Canvas().Fill.Color = TAlphaColors::Black;
  // Each "www" is 43.3 px wide; two with a space (5.6 px) need 92 px, so 60 px holds one a line.
  w.Canvas().FillText({0, 0, 60, 100}, "www www", true, 1, TTextAlign::Leading,
                      TTextAlign::Leading);
  w.Canvas().EndScene();
  const auto [top, bottom] = InkRows(w.Bitmap);
  EXPECT_NEAR(top, 7, 1);
  EXPECT_NEAR(bottom, 18 + 23, 1);  // the second line one line height (23.0 px) lower
  EXPECT_LE(InkColumns(w.Bitmap, 0, 100).second, 44);
}

TEST(Graphics, InvalidUtf8DoesNotStopTheCanvas) {
  TWhiteBitmap w(40, 20);
  TCanvas& c = w.Canvas();
  c.Fill.Color = TAlphaColors::Black;
  c.FillText({0, 0, 40, 20}, "a\xFF\xC3", false, 1, TTextAlign::Leading);
  EXPECT_GT(c.TextWidth("\xE2\x82"), 0);
  c.Fill.Color = TAlphaColors::Red;
  c.FillRect({30, 0, 40, 20}, 0, 0, AllCorners, 1);
  c.EndScene();
  EXPECT_EQ(w.At(35, 10), TAlphaColors::Red);
}

TEST(Graphics, DegenerateAndNonFiniteShapesAreSkipped) {
  TWhiteBitmap w(10, 10);
  TCanvas& c = w.Canvas();
  c.FillEllipse({5, 5, 5, 9}, 1);
  c.DrawEllipse({5, 5, 9, 5}, 1);
  c.DrawLine({0, 0}, {NAN, 3}, 1);
  c.Fill.Color = TAlphaColors::Red;
  c.FillRect({0, 0, 10, 10}, 0, 0, AllCorners, 1);  // the canvas still draws afterwards
  c.EndScene();
  EXPECT_EQ(w.At(5, 5), TAlphaColors::Red);
}

TEST(Graphics, DrawBitmapScalesTheSourceRectangle) {
  TBitmap source(4, 4);
  source.Clear(TAlphaColors::Blue);
  source.Canvas().Fill.Color = TAlphaColors::Red;
  source.Canvas().FillRect({2, 0, 4, 2}, 0, 0, AllCorners, 1);  // red top-right quarter
  TWhiteBitmap w(40, 40);
  w.Canvas().DrawBitmap(source, {2, 0, 4, 4}, {0, 0, 20, 40}, 1, true);  // right half, x10
  w.Canvas().DrawBitmap(source, {0, 0, 4, 4}, {20, 0, 40, 40}, 0.5f, true);
  w.Canvas().EndScene();
  EXPECT_EQ(w.At(10, 10), TAlphaColors::Red);
  EXPECT_EQ(w.At(10, 30), TAlphaColors::Blue);
  const TAlphaColor half = w.At(25, 30);  // half blue over white
  EXPECT_NEAR((half >> 16) & 0xFF, 127, 1);
  EXPECT_EQ(half & 0xFF, 255u);
}

TEST(Graphics, AssignCopiesSizeAndPixels) {
  TBitmap source(3, 2);
  source.Clear(TAlphaColors::Orange);
  TBitmap copy(10, 10);
  copy.Assign(source);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.GetPixel(2, 1), TAlphaColors::Orange);
}

// Pixel memory from a few megabytes up is mapped by the bitmap itself (on huge pages) rather
// than taken from cairo: sizes on both sides of that line start transparent, draw to their last
// pixel, copy both ways and give their memory back when they change size or go.
TEST(Graphics, LargeBitmapsBehaveAsSmallOnes) {
  struct TCase {
    int32_t Width, Height;
  };
  const TCase cases[] = {{1023, 512}, {1024, 512}, {1025, 700}, {3001, 2000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    TBitmap b(c.Width, c.Height);
    EXPECT_EQ(b.GetPixel(c.Width - 1, c.Height - 1), TAlphaColors::Null);
    ASSERT_TRUE(b.Canvas().BeginScene());
    b.Clear(TAlphaColors::White);
    b.Canvas().Fill.Color = TAlphaColors::Blue;
    b.Canvas().FillRect(
        TRectF{0.0f, c.Height - 1.0f, static_cast<float>(c.Width), static_cast<float>(c.Height)}, 0,
        0, AllCorners, 1);
    b.Canvas().EndScene();
    TBitmap copy(7, 7);
    copy.Assign(b);
    EXPECT_EQ(copy.GetPixel(c.Width - 1, c.Height - 1), TAlphaColors::Blue);
    EXPECT_EQ(copy.GetPixel(c.Width - 1, c.Height - 2), TAlphaColors::White);
    b.Assign(copy);
    EXPECT_EQ(b.GetPixel(0, c.Height - 1), TAlphaColors::Blue);
    copy.SetSize(c.Height, c.Width);
    EXPECT_EQ(copy.GetPixel(c.Height - 1, c.Width - 1), TAlphaColors::Null);
  }
}

// The pixel memory of a large bitmap that went is kept for the next one of its length: a bitmap
// made on it starts transparent all over, whatever the one before drew, at the same size, at
// another size of the same length in huge pages, and past the size whose memory is kept at all.
TEST(Graphics, ABitmapMadeWhereAnotherWentStartsTransparent) {
  struct TCase {
    int32_t Width, Height;
  };
  constexpr int32_t kDroppedWidth = 1110, kDroppedHeight = 637;
  const TCase cases[] = {{kDroppedWidth, kDroppedHeight},
                         {kDroppedHeight, kDroppedWidth},
                         {kDroppedWidth - 1, kDroppedHeight + 1},
                         {2100, 2100}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    for (const TCase& dropped : {TCase{kDroppedWidth, kDroppedHeight}, c}) {
      TBitmap before(dropped.Width, dropped.Height);
      before.Clear(TAlphaColors::Orange);
    }
    TBitmap b(c.Width, c.Height);
    int drawn = 0;
    for (int32_t y = 0; y < c.Height; y += 7)
      for (int32_t x = 0; x < c.Width; x += 5) drawn += b.GetPixel(x, y) != TAlphaColors::Null;
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(b.GetPixel(c.Width - 1, c.Height - 1), TAlphaColors::Null);
  }
}

TEST(Graphics, PngRoundTripKeepsPixels) {
  TTempDir dir;
  TBitmap b(5, 3);
  b.Clear(TAlphaColors::Yellow);
  b.Canvas().Fill.Color = 0x80008000;
  b.Canvas().FillRect({0, 0, 1, 1}, 0, 0, AllCorners, 1);
  b.SaveToFile(dir.File("a.png"));
  EXPECT_EQ(testsupport::ReadAll(dir.File("a.png")).substr(1, 3), "PNG");
  TBitmap back;
  back.LoadFromFile(dir.File("a.png"));
  EXPECT_EQ(back.Width(), 5);
  EXPECT_EQ(back.Height(), 3);
  EXPECT_EQ(back.GetPixel(4, 2), TAlphaColors::Yellow);
  EXPECT_EQ(Alpha(back.GetPixel(0, 0)), 255u);  // half green over yellow is opaque
}

TEST(Graphics, UnreadablePicturesLeaveTheBitmapAsItWas) {
  TTempDir dir;
  TBitmap good(2, 2);
  good.Clear(TAlphaColors::Red);
  good.SaveToFile(dir.File("good.png"));
  const std::string bytes = testsupport::ReadAll(dir.File("good.png"));
  testsupport::WriteAll(dir.File("cut.png"), bytes.substr(0, bytes.size() / 2));
  testsupport::WriteAll(dir.File("text.png"), "not a picture");
  for (const char* name : {"cut.png", "text.png", "missing.png"}) {
    SCOPED_TRACE(name);
    TBitmap b(1, 1);
    b.Clear(TAlphaColors::Blue);
    EXPECT_THROW(b.LoadFromFile(dir.File(name)), EBitmapLoadingFailed);
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.GetPixel(0, 0), TAlphaColors::Blue);
  }
  TMemoryStream stream;
  stream.WriteBuffer("xy", 2);
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(2);  // the picture starts at the stream's position
  TBitmap fromStream;
  fromStream.LoadFromStream(stream);
  EXPECT_EQ(fromStream.GetPixel(1, 1), TAlphaColors::Red);
}

TEST(Graphics, SavingFailsClearly) {
  TTempDir dir;
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(dir.File("e.png")), EWriteError);
  TBitmap b(1, 1);
  EXPECT_THROW(b.SaveToFile(dir.File("no/such/folder/b.png")), EInOutError);
}

TEST(Graphics, DrawBitmapLeavesTheDestinationBlankWhereTheSourceRunsOffThePicture) {
  TBitmap source(4, 4);
  source.Clear(TAlphaColors::Red);
  TWhiteBitmap w(40, 20);
  // Source x from -4 to 4: the left half of the destination has no picture under it.
  w.Canvas().DrawBitmap(source, {-4, 0, 4, 4}, {0, 0, 40, 20}, 1, false);
  w.Canvas().EndScene();
  EXPECT_EQ(w.At(10, 10), TAlphaColors::White);
  EXPECT_EQ(w.At(30, 10), TAlphaColors::Red);
}

TEST(Graphics, ClipRectsNestAndRestore) {
  TWhiteBitmap w(30, 10);
  TCanvas& c = w.Canvas();
  c.Fill.Color = TAlphaColors::Red;
  c.SaveState();
  c.IntersectClipRect({0, 0, 20, 10});
  c.SaveState();
  c.IntersectClipRect({10, 0, 30, 10});  // together: 10..20
  c.FillRect({0, 0, 30, 10}, 0, 0, AllCorners, 1);
  c.RestoreState();
  c.Fill.Color = TAlphaColors::Blue;
  c.FillRect({0, 0, 5, 10}, 0, 0, AllCorners, 1);
  c.FillRect({25, 0, 30, 10}, 0, 0, AllCorners, 1);  // outside the outer clip
  c.RestoreState();
  c.RestoreState();  // unmatched: harmless
  c.FillRect({28, 0, 30, 10}, 0, 0, AllCorners, 1);
  c.EndScene();
  EXPECT_EQ(w.At(9, 5), TAlphaColors::White);
  EXPECT_EQ(w.At(10, 5), TAlphaColors::Red);
  EXPECT_EQ(w.At(19, 5), TAlphaColors::Red);
  EXPECT_EQ(w.At(20, 5), TAlphaColors::White);
  EXPECT_EQ(w.At(2, 5), TAlphaColors::Blue);
  EXPECT_EQ(w.At(26, 5), TAlphaColors::White);
  EXPECT_EQ(w.At(29, 5), TAlphaColors::Blue);
}
