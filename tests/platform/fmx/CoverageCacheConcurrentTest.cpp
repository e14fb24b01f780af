// Kept coverages: a record replayed in bands again and again, its runs drawn by cairo the first
// time and blended from then on, leaves every pixel as the record drawn straight onto one
// canvas does; a changed run is drawn anew; runs no replay uses are forgotten.
#include "platform/fmx/CoverageCache.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/fmx/Graphics.h"
#include "platform/fmx/RecordingCanvas.h"

namespace {

constexpr int32_t kWidth = 331;
constexpr int32_t kHeight = 977;

// Pixels whose stored (premultiplied) values differ.
int64_t DifferentPixels(const TBitmap& a, const TBitmap& b) {
  cairo_surface_flush(a.Surface());
  cairo_surface_flush(b.Surface());
  const unsigned char* pa = cairo_image_surface_get_data(a.Surface());
  const unsigned char* pb = cairo_image_surface_get_data(b.Surface());
  const int stride = cairo_image_surface_get_stride(a.Surface());
  int64_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(pa + static_cast<ptrdiff_t>(y) * stride);
    const auto* rb = reinterpret_cast<const uint32_t*>(pb + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < a.Width(); ++x) count += ra[x] != rb[x] ? 1 : 0;
  }
  return count;
}

// A mottled background, translucent in places, so that every blend shows in the result.
void DrawBackground(TCanvas& canvas) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> at(-20, 1000);
  std::uniform_int_distribution<uint32_t> color(0, 0xFFFFFFFF);
  canvas.Clear(0xFFFFFFFF);
  for (int i = 0; i < 300; ++i) {
    const float x = at(random), y = at(random);
    canvas.Fill = {TBrushKind::Solid, color(random) | 0x40000000u};
    canvas.FillRect({x, y, x + 37, y + 23}, 0, 0, AllCorners, 1);
  }
}

// Routes, tracks and boats as the chart draws them, and everything else a record may hold in
// between: chains of short slanted segments of one colour, long and dashed lines, axis-aligned
// lines and boxes, outlines with miter joins, ellipses, translucent colours, text and clips,
// many across the bands' borders and the bitmap's edges. seed varies the geometry.
void DrawRoutes(TCanvas& canvas, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> at(-30, 1010), step(-1.7f, 1.7f), unit(0, 1);
  const TAlphaColor colors[] = {0xFFFF0000, 0xFF008000, 0xFF000000, 0xFF1E90FF,
                                0xFFB06A3C, 0x80FF8000, 0xFF7F7F7F};
  for (int chain = 0; chain < 24; ++chain) {
    TPointF p{at(random) / 3, at(random)};
    canvas.Stroke = {TBrushKind::Solid, colors[chain % 7],
                     0.7f + 0.35f * static_cast<float>(chain % 6),
                     chain % 5 == 4 ? TStrokeDash::Dash : TStrokeDash::Solid};
    for (int k = 0; k < 150; ++k) {
      const TPointF q = p + TPointF{step(random), step(random)};
      canvas.DrawLine(p, q, 1);
      p = q;
    }
    canvas.DrawLine(p, p + TPointF{0, 40}, 1);  // axis-aligned
    canvas.DrawLine(p, p + TPointF{250 * unit(random), 600 * unit(random) - 300}, 1);
    const TPolygon hull{p, p + TPointF{6, 17}, p + TPointF{-5, 15.5f}, p + TPointF{0.3f, 4}};
    canvas.Fill = {TBrushKind::Solid, colors[(chain + 3) % 7]};
    canvas.FillPolygon(hull, 1);
    canvas.Stroke = {TBrushKind::Solid, 0xFF000000, 1.5f, TStrokeDash::Solid};
    canvas.DrawPolygon(hull, 1);
    canvas.FillEllipse({p.X - 3.3f, p.Y - 2.1f, p.X + 3.3f, p.Y + 2.9f}, 1);
    canvas.DrawEllipse({p.X - 6, p.Y - 6, p.X + 6.5f, p.Y + 6}, 1);
    canvas.FillRect({p.X, p.Y, p.X + 9.5f, p.Y + 3.25f}, 0, 0, AllCorners, 1);
    canvas.FillPolygon(hull, 0.5f);
    if (chain % 6 == 0) {
      canvas.SaveState();
      canvas.IntersectClipRect({p.X - 30, p.Y - 30, p.X + 30, p.Y + 10});
      canvas.DrawLine(p - TPointF{40, 35}, p + TPointF{40, 33}, 1);
      canvas.RestoreState();
    }
    canvas.Font.Size = 11;
    canvas.FillText({p.X, p.Y, p.X + 40, p.Y + 12}, std::to_string(chain), false, 1,
                    TTextAlign::Leading);
  }
}

std::vector<TRecordedOperation> Record(uint32_t seed) {
  TRecordingCanvas recording(kWidth, kHeight);
  DrawRoutes(recording, seed);
  return recording.TakeOperations();
}

struct TPictures {
  TBitmap Direct{kWidth, kHeight};
  TBitmap Replayed{kWidth, kHeight};
  TPictures() {
    DrawBackground(Direct.Canvas());
    Replayed.Assign(Direct);
  }
  // Draws the scene straight onto one bitmap and replays its record onto the other.
  void Draw(uint32_t seed, TCoverageCache& cache) {
    DrawRoutes(Direct.Canvas(), seed);
    ReplayInBands(Record(seed), Replayed, &cache);
  }
};

}  // namespace

// Replayed once, twice (the runs are built) and more (they are blended), over what the replays
// before left, the picture stays that of one canvas.
TEST(CoverageCacheConcurrent, EveryReplayLeavesThePictureOfOneCanvas) {
  TPictures pictures;
  TCoverageCache cache;
  for (int replay = 0; replay < 4; ++replay) {
    SCOPED_TRACE(replay);
    pictures.Draw(17, cache);
    EXPECT_EQ(DifferentPixels(pictures.Direct, pictures.Replayed), 0);
  }
}

// A record whose shapes changed is drawn as it is now, not as kept; a record alternating with
// another keeps both.
TEST(CoverageCacheConcurrent, ChangedShapesAreDrawnAsTheyAreNow) {
  TPictures pictures;
  TCoverageCache cache;
  for (uint32_t seed : {17u, 17u, 18u, 17u, 18u, 17u}) {
    SCOPED_TRACE(seed);
    pictures.Draw(seed, cache);
    EXPECT_EQ(DifferentPixels(pictures.Direct, pictures.Replayed), 0);
  }
}

// Runs no replay used for a while are forgotten: drawing ever new shapes keeps the cache small.
TEST(CoverageCacheConcurrent, UnusedRunsAreForgotten) {
  TBitmap bitmap(kWidth, kHeight);
  TCoverageCache cache;
  ReplayInBands(Record(1), bitmap, &cache);
  const size_t one = cache.Size();
  EXPECT_GT(one, 0u);
  for (uint32_t seed = 2; seed < 40; ++seed) ReplayInBands(Record(seed), bitmap, &cache);
  EXPECT_LT(cache.Size(), 12 * one);
}

// Which shapes the kept coverage may stand for: opaque shapes with a slanted edge, at full
// opacity; boxes, translucent colours, text and clips are cairo's alone.
TEST(CoverageCacheConcurrent, OnlyOpaqueSlantedShapesAreBlended) {
  TRecordingCanvas canvas(100, 100);
  canvas.DrawLine({0, 0}, {10, 5}, 1);
  canvas.DrawLine({0, 0}, {10, 0}, 1);
  canvas.DrawLine({0, 0}, {10, 5}, 0.5f);
  canvas.FillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
  canvas.FillPolygon({{0, 0}, {10, 0}, {3, 10}}, 1);
  canvas.FillEllipse({0, 0, 10, 4}, 1);
  canvas.FillEllipse({0, 0, 10, 0}, 1);
  canvas.FillRect({0, 0, 10, 4}, 0, 0, AllCorners, 1);
  canvas.Fill.Color = 0x80FF0000;
  canvas.FillPolygon({{0, 0}, {10, 0}, {3, 10}}, 1);
  canvas.FillText({0, 0, 50, 10}, "text", false, 1, TTextAlign::Leading);
  std::vector<bool> blendable;
  for (const TRecordedOperation& op : canvas.Operations())
    blendable.push_back(HasBlendableCoverage(op));
  EXPECT_EQ(blendable,
            (std::vector<bool>{true, false, false, false, true, true, false, false, false, false}));
}
