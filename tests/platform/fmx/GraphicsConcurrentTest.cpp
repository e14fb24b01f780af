#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/fmx/Graphics.h"
#include "platform/fmx/RecordingCanvas.h"

// Bitmaps of different threads share only cairo's and fontconfig's font caches; text measured
// and drawn at once on several threads comes out as on one.
TEST(GraphicsConcurrent, ThreadsDrawTextOnTheirOwnBitmaps) {
  TBitmap reference(200, 40);
  reference.Canvas().Font.Size = 18;
  const float expectedWidth = reference.Canvas().TextWidth("Mark 12");
  reference.Clear(TAlphaColors::White);
  reference.Canvas().FillText({0, 0, 200, 40}, "Mark 12", false, 1, TTextAlign::Center);
  std::vector<TAlphaColor> expectedPixels;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) expectedPixels.push_back(reference.GetPixel(x, y));
  }

  constexpr int kThreads = 4;
  std::vector<float> widths(kThreads);
  std::vector<int> differing(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      TBitmap b(200, 40);
      b.Canvas().Font.Size = 18;
      for (int round = 0; round < 20; ++round) {
        widths[t] = b.Canvas().TextWidth("Mark 12");
        b.Clear(TAlphaColors::White);
        b.Canvas().FillText({0, 0, 200, 40}, "Mark 12", false, 1, TTextAlign::Center);
      }
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x)
          differing[t] += b.GetPixel(x, y) != expectedPixels[y * 200 + x];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(widths[t], expectedWidth);
    EXPECT_EQ(differing[t], 0);
  }
}

// ----- Drawing in bands ------------------------------------------------------------------------

namespace {

// Pixels whose stored (premultiplied) values differ.
int CountDifferentPixels(const TBitmap& a, const TBitmap& b) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
  }
  return count;
}

// Every kind of operation, many of them across the borders of the bands, with clips, dashes,
// wide miter joins, translucent colours and text.
void DrawMixedScene(TCanvas& canvas) {
  canvas.Clear(0xFFB4D6F1);
  for (int i = 0; i < 60; ++i) {
    const float x = 13.0f * static_cast<float>(i % 23), y = 11.7f * static_cast<float>(i);
    canvas.Stroke = {TBrushKind::Solid, 0xC0FF0000u + static_cast<uint32_t>(i) * 0x400u,
                     0.5f + static_cast<float>(i % 6), static_cast<TStrokeDash>(i % 5)};
    canvas.Fill = {TBrushKind::Solid, 0x80008000u + static_cast<uint32_t>(i) * 0x30000u};
    canvas.DrawLine({x, y}, {x + 200, y + 90.0f - static_cast<float>(i)}, 1);
    canvas.FillPolygon({{x, y}, {x + 40, y + 160}, {x + 90, y + 5}}, 0.8f);
    canvas.DrawPolygon({{x + 5, y}, {x + 7, y + 120}, {x + 60, y + 3}}, 1);
    canvas.FillEllipse({x, y, x + 33, y + 75}, 1);
    canvas.DrawRect({x + 3, y + 3, x + 50, y + 40}, 4, 4, AllCorners, 1);
    if (i % 10 == 0) {
      canvas.SaveState();
      canvas.IntersectClipRect({x, y + 20, x + 150, y + 60});
      canvas.FillRect({0, 0, 400, 800}, 0, 0, AllCorners, 0.5f);
      canvas.RestoreState();
    }
    canvas.Font.Size = 8.0f + static_cast<float>(i % 9);
    canvas.FillText({x, y - 10, x + 80, y + 10}, "Mark " + std::to_string(i), false, 1,
                    static_cast<TTextAlign>(i % 3));
  }
}

// Fills of many corners across many bands, each band getting only a part of their rows: ragged
// rings, rings past the bitmap's sides and ends, and staircases with a slanted peak far above
// the rest (without which they are boxes).
void DrawManyCornerFills(TCanvas& canvas) {
  canvas.Clear(0xFFB4D6F1);
  for (int ring = 0; ring < 12; ++ring) {
    const float cx = -60.0f + 47.0f * static_cast<float>(ring);
    const float cy = 70.0f * static_cast<float>(ring);
    const float r = 90.0f + 23.0f * static_cast<float>(ring % 5);
    TPolygon points;
    for (int i = 0; i < 700; ++i) {
      const float a = 6.2832f * static_cast<float>(i) / 700;
      const float k = r * (0.7f + 0.3f * std::sin(13.0f * a + static_cast<float>(ring)));
      points.push_back({cx + 2.7f * k * std::cos(a), cy + k * std::sin(a)});
    }
    canvas.Fill = {TBrushKind::Solid, 0xC0206020u + static_cast<uint32_t>(ring) * 0x0B0905u};
    canvas.FillPolygon(points, ring % 3 == 0 ? 0.6f : 1.0f);
  }
  // Steps within one band of six, the peak in a band above.
  const float stairTops[] = {150, 417, 550};
  for (int stair = 0; stair < 3; ++stair) {
    const float x = 40.0f + 80.0f * static_cast<float>(stair), y = stairTops[stair];
    TPolygon points{{x + 0.5f, y - 120.25f}, {x + 15.5f, y - 140.75f}, {x + 30.5f, y - 120.25f}};
    for (int step = 0; step < 8; ++step) {
      const float sx = x + 30.5f + 4.25f * static_cast<float>(step);
      const float sy = y + 12.5f * static_cast<float>(step);
      points.push_back({sx, sy});
      points.push_back({sx + 4.25f, sy});
    }
    points.push_back({x + 64.5f, y + 105.5f});
    points.push_back({x + 0.5f, y + 105.5f});
    canvas.Fill = {TBrushKind::Solid, 0xFF804020u};
    canvas.FillPolygon(points, 1);
  }
}

}  // namespace

// Played in bands on the task pool, a recorded drawing leaves every pixel as drawing it straight
// onto one canvas does, and the bitmap's own canvas keeps its state. A band fills only its own
// rows of a shape: what it leaves out of the shape's corners outside them changes no pixel.
TEST(GraphicsConcurrent, ReplayInBandsGivesThePictureOfOneCanvas) {
  for (void (*draw)(TCanvas&) : {DrawMixedScene, DrawManyCornerFills}) {
    TBitmap direct(400, 800), banded(400, 800);
    draw(direct.Canvas());
    TRecordingCanvas recording(400, 800);
    draw(recording);
    banded.Canvas().Font.Size = 31;
    ReplayInBands(recording.Operations(), banded);
    EXPECT_EQ(CountDifferentPixels(direct, banded), 0);
    EXPECT_EQ(banded.Canvas().Font.Size, 31);
  }
}

// Each band draws only its rows, at the bitmap's coordinates, on a canvas of its own; an
// exception of a band comes back to the caller once every band is done.
TEST(GraphicsConcurrent, DrawInBandsCoversEveryRowOnceAndRaisesBandErrors) {
  TBitmap bitmap(64, 1000);
  bitmap.Clear(TAlphaColors::White);
  std::mutex lock;
  std::vector<std::pair<float, float>> bands;
  bitmap.DrawInBands([&](TCanvas& canvas, float top, float bottom) {
    // Red on the band's rows, then half black over the whole bitmap: as each band reaches only
    // its own rows, every row comes out the same.
    canvas.Fill.Color = TAlphaColors::Red;
    canvas.FillRect({0, top, 64, bottom}, 0, 0, AllCorners, 1);
    canvas.Fill.Color = TAlphaColors::Black;
    canvas.FillRect({0, 0, 64, 1000}, 0, 0, AllCorners, 0.5f);
    std::lock_guard guard(lock);
    bands.emplace_back(top, bottom);
  });
  std::sort(bands.begin(), bands.end());
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands.front().first, 0);
  EXPECT_EQ(bands.back().second, 1000);
  for (size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].first, bands[i - 1].second);
  const TAlphaColor once = bitmap.GetPixel(0, 0);
  EXPECT_NE(once, TAlphaColors::Red);
  for (int y = 0; y < 1000; y += 7) EXPECT_EQ(bitmap.GetPixel(31, y), once) << y;

  EXPECT_THROW(bitmap.DrawInBands([](TCanvas&, float top, float) {
    if (top > 0) throw EArgumentException("band");
  }),
               EArgumentException);
}

// The pixels an operation may touch: its geometry with the stroke's reach, text with room for
// its lines and any width; scenes, clears and clip states touch everything.
TEST(GraphicsConcurrent, OperationsTouchTheAreaOfTheirGeometry) {
  TRecordingCanvas canvas(100, 1000);
  canvas.Stroke.Thickness = 2;
  canvas.DrawLine({0, 100}, {50, 200}, 1);
  canvas.FillPolygon({{0, 500}, {10, 520}, {20, 505}}, 1);
  canvas.Font.Size = 10;
  canvas.FillText({0, 700, 50, 710}, "one\ntwo", false, 1, TTextAlign::Leading);
  canvas.Clear(0);
  canvas.DrawLine({0, NAN}, {5, 5}, 1);
  canvas.DrawPolygon({{0, 0}, {10, 10}, {0, 20}}, 1);
  const auto& ops = canvas.Operations();
  const auto rows = [](float top, float bottom) { return TRectF{0, top, 100, bottom}; };
  EXPECT_TRUE(MayTouch(ops[0], rows(201, 210)));
  EXPECT_FALSE(MayTouch(ops[0], rows(205, 400)));
  EXPECT_FALSE(MayTouch(ops[0], rows(0, 95)));
  EXPECT_FALSE(MayTouch(ops[0], {60, 0, 100, 1000}));  // right of the line
  EXPECT_TRUE(MayTouch(ops[1], rows(520, 521)));
  EXPECT_FALSE(MayTouch(ops[1], rows(530, 600)));
  EXPECT_TRUE(MayTouch(ops[2], rows(725, 730)));
  EXPECT_TRUE(MayTouch(ops[2], {500, 700, 600, 710}));  // text may run far past its box
  EXPECT_FALSE(MayTouch(ops[2], rows(800, 900)));
  EXPECT_TRUE(MayTouch(ops[3], rows(900, 901)));
  EXPECT_TRUE(MayTouch(ops[4], rows(900, 901)));
  EXPECT_TRUE(MayTouch(ops[5], rows(25, 30)));  // a miter join reaches beyond the corner
}

// ----- Replaying over a moved picture ---------------------------------------------------------

namespace {

// A chart as the off-screen bitmap shows it from offset (ox, oy) of a large sea chart: fills,
// solid lines across the bitmap's edges, a box; with outline, also a polygon outline whose
// miter joins lie at (140, 300) from the offset.
void DrawChartFrom(TCanvas& canvas, int32_t ox, int32_t oy, bool outline) {
  // Sea chart pixels less a whole offset, as the chart computes them.
  const auto at = [&](float x, float y) {
    return TPointF{(x + 20000.37f) - static_cast<float>(20000 + ox),
                   (y + 30000.61f) - static_cast<float>(30000 + oy)};
  };
  canvas.Clear(0xFFB4D6F1);
  for (int i = 0; i < 40; ++i) {
    const float x = 11.3f * static_cast<float>(i % 19), y = 23.9f * static_cast<float>(i) - 50;
    canvas.Fill = {TBrushKind::Solid, 0xFF208040u + static_cast<uint32_t>(i) * 0x30507u};
    canvas.FillPolygon({at(x, y), at(x + 140, y + 230), at(x + 290, y + 7), at(x + 120, y + 60)},
                       1);
    canvas.Stroke = {TBrushKind::Solid, 0xFF202020u, 0.5f + 0.25f * static_cast<float>(i % 4),
                     TStrokeDash::Solid};
    canvas.DrawLine(at(x - 60, y), at(x + 420, y + 97), 1);
    canvas.Fill = {TBrushKind::Solid, 0xFFF0E000u};
    const TPointF corner = at(x + 30, y + 30);
    canvas.FillRect({corner.X, corner.Y, corner.X + 17.5f, corner.Y + 9.25f}, 0, 0, AllCorners, 1);
  }
  if (outline) {
    canvas.Stroke = {TBrushKind::Solid, 0xFF000000u, 3, TStrokeDash::Solid};
    canvas.DrawPolygon({at(140, 300), at(190, 340), at(120, 360)}, 1);
  }
}

std::vector<TRecordedOperation> RecordChartFrom(int32_t ox, int32_t oy, bool outline) {
  TRecordingCanvas recording(400, 800);
  DrawChartFrom(recording, ox, oy, outline);
  return recording.TakeOperations();
}

}  // namespace

// The earlier picture moved by whole pixels, up, down, sideways or aslant, and the other pixels
// drawn, make the picture of one replay of the moved chart.
TEST(GraphicsConcurrent, ReplayMovedGivesThePictureOfOneReplay) {
  const std::vector<TRecordedOperation> earlier = RecordChartFrom(0, 0, false);
  TBitmap earlierPicture(400, 800);
  ReplayInBands(earlier, earlierPicture);
  for (const TPoint shift : {TPoint{0, 137}, TPoint{0, -250}, TPoint{0, 1}, TPoint{45, 0},
                             TPoint{-120, 77}, TPoint{3, -250}, TPoint{-1, 0}}) {
    SCOPED_TRACE(std::to_string(shift.X) + "," + std::to_string(shift.Y));
    TBitmap direct(400, 800), moved(400, 800);
    DrawChartFrom(direct.Canvas(), -shift.X, -shift.Y, false);
    moved.Clear(TAlphaColors::Red);
    ASSERT_TRUE(ReplayMoved(RecordChartFrom(-shift.X, -shift.Y, false), earlier, earlierPicture,
                            shift, moved));
    EXPECT_EQ(CountDifferentPixels(direct, moved), 0);
  }
}

// Shapes that moved by other than the whole pixels, or with a corner a little off (as a chart's
// coordinates in single precision may round otherwise after a move), have their rows drawn anew
// with the rows the earlier picture does not cover: the picture is still that of one replay.
TEST(GraphicsConcurrent, ReplayMovedDrawsAnewTheRowsOfShapesThatDidNotMoveExactly) {
  const TPoint shift{0, 60};
  const std::vector<TRecordedOperation> earlier = RecordChartFrom(0, 0, false);
  TBitmap earlierPicture(400, 800);
  ReplayInBands(earlier, earlierPicture);
  std::vector<TRecordedOperation> nudged = RecordChartFrom(0, -60, false);
  size_t polygons = 0, lines = 0;
  for (TRecordedOperation& op : nudged) {
    if (op.Operation == TCanvasOperation::FillPolygon && polygons++ % 7 == 3)
      op.Points[2].Y += 1.0f / 512;
    if (op.Operation == TCanvasOperation::DrawLine && lines++ % 9 == 4) op.Points[0].X -= 0.2f;
  }
  const struct {
    const char* Name;
    std::vector<TRecordedOperation> Now;
  } cases[] = {{"corners a little off", nudged},
               {"moved a pixel further", RecordChartFrom(0, -61, false)}};
  for (const auto& [name, now] : cases) {
    SCOPED_TRACE(name);
    TBitmap direct(400, 800), moved(400, 800);
    ReplayInBands(now, direct);
    moved.Clear(TAlphaColors::Red);
    ASSERT_TRUE(ReplayMoved(now, earlier, earlierPicture, shift, moved));
    EXPECT_EQ(CountDifferentPixels(direct, moved), 0);
  }
}

// A picture is not moved where an operation on the part kept is one whose picture may not move
// exactly (a miter join), where other shapes draw there, or where nothing of it stays.
TEST(GraphicsConcurrent, ReplayMovedRefusesWhatMayNotMoveExactly) {
  const TPoint shift{0, 60};
  TBitmap earlierPicture(400, 800), bitmap(400, 800);
  bitmap.Clear(TAlphaColors::Red);
  const auto untouched = [&] { return bitmap.GetPixel(200, 400) == TAlphaColors::Red; };
  const std::vector<TRecordedOperation> withOutline = RecordChartFrom(0, 0, true);
  ReplayInBands(withOutline, earlierPicture);
  EXPECT_FALSE(
      ReplayMoved(RecordChartFrom(0, -60, true), withOutline, earlierPicture, shift, bitmap));
  const std::vector<TRecordedOperation> plain = RecordChartFrom(0, 0, false);
  std::vector<TRecordedOperation> recoloured = RecordChartFrom(0, -60, false);
  std::find_if(recoloured.begin(), recoloured.end(), [](const TRecordedOperation& op) {
    return op.Operation == TCanvasOperation::FillPolygon;
  })->Fill.Color = TAlphaColors::Blue;
  EXPECT_FALSE(ReplayMoved(recoloured, plain, earlierPicture, shift, bitmap));
  EXPECT_FALSE(
      ReplayMoved(RecordChartFrom(0, -800, false), plain, earlierPicture, {0, 800}, bitmap));
  EXPECT_FALSE(ReplayMoved(plain, plain, earlierPicture, {}, bitmap));
  EXPECT_TRUE(untouched());
}

// Large bitmaps made and dropped on several threads at once: the memory one of them leaves is
// taken by one new bitmap only, and each starts transparent whatever its thread drew before.
TEST(GraphicsConcurrent, LargeBitmapsMadeAndDroppedOnThreadsStartTransparent) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20;
  constexpr int32_t kWidth = 1110, kHeight = 637;
  std::vector<int> drawnAtStart(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&drawnAtStart, t] {
      const TAlphaColor mine = 0xFF000000u | static_cast<TAlphaColor>(0x111111 * (t + 1));
      for (int round = 0; round < kRounds; ++round) {
        TBitmap b(kWidth, kHeight);
        for (int32_t y = 0; y < kHeight; y += 97)
          for (int32_t x = 0; x < kWidth; x += 89)
            drawnAtStart[t] += b.GetPixel(x, y) != TAlphaColors::Null;
        b.Clear(mine);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(drawnAtStart[t], 0) << "thread " << t;
}
