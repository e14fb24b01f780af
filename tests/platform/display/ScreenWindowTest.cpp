// A screen window on SDL's dummy video driver (no screen needed) offered pictures: one it showed
// already is not uploaded again, and one the window system did not take is not taken for shown,
// so that offered again it is uploaded again.
#include "platform/display/ScreenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/fmx/Graphics.h"
#include "tests/support/TestSupport.h"

namespace {

// A screen window whose window system refuses the next uploads while told to.
class TRefusingScreenWindow : public TScreenWindow {
 public:
  int Refusals = 0;
  int Uploads = 0;

 protected:
  bool Upload(const unsigned char* pixels, int stride, int width, int height) override {
    ++Uploads;
    if (Refusals > 0) {
      --Refusals;
      return false;
    }
    return TScreenWindow::Upload(pixels, stride, width, height);
  }
};

class ScreenWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "SDL's dummy video driver did not start";
    ASSERT_TRUE(Window.Open("Pictures", 0, 0, 40, 30, false, nullptr));
  }

  /// Fills the picture with colour and offers it to the window.
  TScreenWindow::TShown Offer(TAlphaColor colour) {
    Picture.SetSize(40, 30);
    Picture.Clear(colour);
    return Window.Show(Picture.Surface());
  }

  const testsupport::TScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  TRefusingScreenWindow Window;
  TBitmap Picture;
};

TEST_F(ScreenWindowTest, APictureTheWindowSystemRefusedIsUploadedAgainWhenOfferedAgain) {
  using TShown = TScreenWindow::TShown;
  EXPECT_EQ(Offer(TAlphaColors::White), TShown::New);
  EXPECT_EQ(Offer(TAlphaColors::White), TShown::Unchanged);
  EXPECT_EQ(Window.Uploads, 1);
  Window.Refusals = 1;
  EXPECT_EQ(Offer(TAlphaColors::Red), TShown::Failed);
  EXPECT_EQ(Offer(TAlphaColors::Red), TShown::New);
  EXPECT_EQ(Window.Uploads, 3);
  // The picture shown before the refusal is no longer the one shown.
  EXPECT_EQ(Offer(TAlphaColors::White), TShown::New);
}

}  // namespace
