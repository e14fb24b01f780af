// Canvas speed at chart sizes: a full redraw of a 1600 x 900 view (clear, 10,000 lines, 1,000
// texts), the allocation and clearing of the largest off-screen bitmap (three times 1600), and
// the picture a window's chart is painted on at every frame, made, filled and dropped.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fmx/Graphics.h"

static void BM_ViewClearLinesTexts(benchmark::State& state) {
  TBitmap view(1600, 900);
  TCanvas& c = view.Canvas();
  c.Font.Family = "ArialMT";
  c.Font.Size = 12;
  for (auto _ : state) {
    if (!c.BeginScene()) break;
    c.Clear(TAlphaColors::White);
    c.Stroke.Color = TAlphaColors::Black;
    c.Stroke.Thickness = 1;
    for (int i = 0; i < 10000; ++i) {
      // Segments of 10 to 80 px in all directions, spread over the view like chart tiles and
      // routes.
      const float x = static_cast<float>((i * 37) % 1600), y = static_cast<float>((i * 53) % 900);
      c.Stroke.Dash = i % 10 == 0 ? TStrokeDash::Dash : TStrokeDash::Solid;
      c.DrawLine({x, y}, {x + static_cast<float>(i % 80) - 40, y + static_cast<float>(i % 70) - 35},
                 1);
    }
    c.Fill.Color = TAlphaColors::Blue;
    for (int i = 0; i < 1000; ++i) {
      const float x = static_cast<float>((i * 97) % 1500), y = static_cast<float>((i * 61) % 880);
      c.FillText({x, y, x + 100, y + 20}, "Mark " + std::to_string(i), false, 1,
                 TTextAlign::Center);
    }
    c.EndScene();
    benchmark::DoNotOptimize(view.Surface());
  }
}
BENCHMARK(BM_ViewClearLinesTexts)->Unit(benchmark::kMillisecond);

static void BM_OffScreen4800Allocate(benchmark::State& state) {
  for (auto _ : state) {
    TBitmap offScreen(4800, 4800);
    offScreen.Clear(TAlphaColors::White);
    benchmark::DoNotOptimize(offScreen.Surface());
  }
}
BENCHMARK(BM_OffScreen4800Allocate)->Unit(benchmark::kMillisecond);

// The form renderer paints a control that draws itself (the main window's chart) onto a fresh
// picture of the control's size at every frame: the chart of the sample's main window in a
// 1440 x 900 screen.
static void BM_ChartPictureMadeFilledDropped(benchmark::State& state) {
  constexpr int32_t kWidth = 1110, kHeight = 637;
  for (auto _ : state) {
    TBitmap picture(kWidth, kHeight);
    if (!picture.Canvas().BeginScene()) break;
    picture.Canvas().Clear(TAlphaColors::White);
    picture.Canvas().EndScene();
    benchmark::DoNotOptimize(picture.Surface());
  }
}
BENCHMARK(BM_ChartPictureMadeFilledDropped)->Unit(benchmark::kMillisecond);
