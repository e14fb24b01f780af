// A screen window on SDL's dummy video driver (no screen needed) offered pictures: one it showed
// already is not uploaded again, one the window system did not take is not taken for shown, so
// that offered again it is uploaded again, and of a changed picture only the rows that changed go
// up, the window then holding the whole picture.
#include "platform/display/ScreenWindow.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/fmx/Graphics.h"
#include "tests/support/TestSupport.h"

namespace {

// A screen window whose window system refuses the next uploads while told to.
class TRefusingScreenWindow : public TScreenWindow {
 public:
  int Refusals = 0;
  int Uploads = 0;
  /// The rows [first, end) of the last upload.
  std::pair<int, int> Rows;

 protected:
  bool Upload(const TPicture& picture, int firstRow, int endRow) override {
    ++Uploads;
    Rows = {firstRow, endRow};
    if (Refusals > 0) {
      --Refusals;
      return false;
    }
    return TScreenWindow::Upload(picture, firstRow, endRow);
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

  /// Whether the window's own pixels are the picture's, the top byte aside.
  bool WindowHoldsPicture() {
    const SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(Window.Id()));
    cairo_surface_t* surface = Picture.Surface();
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < Picture.Height(); ++y)
      for (int x = 0; x < Picture.Width(); ++x) {
        uint32_t want = 0, have = 0;
        std::memcpy(&want, pixels + y * stride + x * 4, 4);
        std::memcpy(&have,
                    static_cast<const unsigned char*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        if ((want & 0xffffffu) != (have & 0xffffffu)) return false;
      }
    return true;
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

TEST_F(ScreenWindowTest, OfAChangedPictureOnlyTheRowsFromTheFirstToTheLastChangedGoUp) {
  struct TCase {
    float Top, Bottom;  // the rows painted another colour
    std::pair<int, int> Uploaded;
  };
  const TCase cases[] = {{0, 1, {0, 1}}, {29, 30, {29, 30}}, {10, 13, {10, 13}}, {0, 30, {0, 30}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Top);
    ASSERT_EQ(Offer(TAlphaColors::White), TScreenWindow::TShown::New);
    TCanvas& canvas = Picture.Canvas();
    ASSERT_TRUE(canvas.BeginScene());
    canvas.Fill.Color = TAlphaColors::Red;
    canvas.FillRect({5, c.Top, 20, c.Bottom}, 0, 0, AllCorners, 1.0f);
    canvas.EndScene();
    ASSERT_EQ(Window.Show(Picture.Surface()), TScreenWindow::TShown::New);
    EXPECT_EQ(Window.Rows, c.Uploaded);
    EXPECT_TRUE(WindowHoldsPicture());
  }
}

TEST_F(ScreenWindowTest, AfterARefusalTheWholePictureGoesUp) {
  ASSERT_EQ(Offer(TAlphaColors::White), TScreenWindow::TShown::New);
  Window.Refusals = 1;
  EXPECT_EQ(Offer(TAlphaColors::Red), TScreenWindow::TShown::Failed);
  EXPECT_EQ(Offer(TAlphaColors::Blue), TScreenWindow::TShown::New);
  EXPECT_EQ(Window.Rows, std::make_pair(0, 30));
  EXPECT_TRUE(WindowHoldsPicture());
}

}  // namespace
