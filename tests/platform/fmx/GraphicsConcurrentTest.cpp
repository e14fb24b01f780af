#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/fmx/Graphics.h"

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
        for (int x = 0; x < 200; ++x) differing[t] += b.GetPixel(x, y) != expectedPixels[y * 200 + x];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(widths[t], expectedWidth);
    EXPECT_EQ(differing[t], 0);
  }
}
