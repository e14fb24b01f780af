// The installer framework's windows drawn without a screen: what each control looks like where
// a user would notice a fault, how far texts may scroll, and the menu strip above the content.
#include "platform/display/InstallerRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fmx/FormRenderer.h"
#include "platform/installer/Application.h"
#include "platform/installer/Menus.h"

namespace {

using ifw::kWhite;
using ifw::RGB;
using ifw::TCheckBox;
using ifw::THTMLViewer;
using ifw::TMenuBar;
using ifw::TMenuItem;
using ifw::TMenuStrip;
using ifw::TPicture;
using ifw::TPixelRect;
using ifw::TProgressBar;
using ifw::TPushButton;
using ifw::TTextArea;
using ifw::TWindowInput;

constexpr TAlphaColor kBlueSail = 0xFF1F5FBF;

// Each test adds controls to window_, renders it into picture_ and reads single pixels back. A
// changed property shows in the picture only after the next Render.
class InstallerRendererTest : public testing::Test {
 protected:
  // With the menu bar hidden, control coordinates are also picture coordinates, which the pixel
  // positions in the tests rely on.
  InstallerRendererTest() {
    window_.MenuBarVisible = false;
    window_.SetSize(300, 200);
  }
  TAlphaColor Pixel(int x, int y) { return picture_.GetPixel(x, y); }
  // Without an input the window is drawn with no open menu; only the menu bar test passes one.
  void Render(const TWindowInput* input = nullptr) {
    RenderInstallerWindow(window_, picture_, input);
  }

  // Members are built in this order and destroyed in reverse, so the application outlives the
  // window.
  ifw::TApplication application_;
  ifw::TWindow window_;
  TBitmap picture_;
};

TEST_F(InstallerRendererTest, TheProgressBarFillsItsShareFromTheLeft) {
  auto& bar = window_.AddControlAt<TProgressBar>("Bar", -1, 20, 20, 200, 20, 1);
  bar.Maximum = 60;
  bar.Value = 30;
  Render();
  // 30 of 60 is half of the 200 pixels, so the fill ends at x = 120: 70 lies inside it and 170 on
  // the track.
  EXPECT_EQ(Pixel(20 + 50, 30), TPlainLook::Progress);
  EXPECT_EQ(Pixel(20 + 150, 30), TPlainLook::Track);
  bar.Value = 90;  // past the maximum: full, not beyond
  Render();
  EXPECT_EQ(Pixel(20 + 190, 30), TPlainLook::Progress);
  // The bar ends at x = 220, so 230 shows whether an oversized value spills out.
  EXPECT_EQ(Pixel(230, 30), TPlainLook::Face);
}

TEST_F(InstallerRendererTest, TheDefaultButtonIsRingedAndHiddenControlsAreNotDrawn) {
  window_.AddControlAt<TPushButton>("Plain", -1, 20, 20, 80, 20, 1).Caption = "Quit";
  auto& install = window_.AddControlAt<TPushButton>("Install", -1, 120, 20, 80, 20, 2);
  install.Caption = "Install";
  install.Default = true;
  auto& box = window_.AddControlAt<TCheckBox>("Box", -1, 20, 60, 100, 20, 3);
  box.Visible = false;
  Render();
  // Both samples lie one pixel inside their button's left edge at mid height, where the ring makes
  // the difference.
  EXPECT_NE(Pixel(121, 30), Pixel(21, 30));
  EXPECT_EQ(Pixel(5 + 20, 70), TPlainLook::Face);
  box.Visible = true;
  Render();
  EXPECT_EQ(Pixel(21 + static_cast<int>(TPlainLook::MarkSize) / 2, 70), TPlainLook::Box);
}

TEST_F(InstallerRendererTest, ATextLongerThanItsAreaCanScrollByWhatItOverhangs) {
  auto& area = window_.AddControlAt<TTextArea>("Text", -1, 10, 10, 200, 100, 1);
  area.Text = "one line";
  Render();
  EXPECT_EQ(area.Scroll.Limit, 0);
  for (int i = 0; i < 40; ++i) area.Text += "\nline " + std::to_string(i);
  // Far past any limit: drawing works out the limit from the text and pulls Top back to it.
  area.Scroll.Top = 100000;
  Render();
  EXPECT_GT(area.Scroll.Limit, 300);
  EXPECT_EQ(area.Scroll.Top, area.Scroll.Limit);
  auto& viewer = window_.AddControlAt<THTMLViewer>("Viewer", -1, 10, 120, 200, 60, 2);
  viewer.LoadPage("<HTML><P>short</P></HTML>", "/tmp");
  Render();
  EXPECT_EQ(viewer.Scroll.Limit, 0);
}

TEST_F(InstallerRendererTest, ACanvasShowsItsPictureAndLetsWhiteThroughWhenTransparent) {
  auto picture = std::make_shared<TPicture>(4, 4);
  // Columns 0 and 1 are blue, columns 2 and 3 white.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      picture->SetPixel(x, y, x < 2 ? 0xFF000000u | (kBlueSail & 0xFFFFFF) : kWhite);
  picture->Transparent = true;
  window_.AddControlAt<ifw::TCanvas>("Logo", -1, 40, 40, 64, 64, 1).Backdrop = picture;
  window_.HasBackColor = true;
  window_.BackColor = RGB(200, 10, 10);
  Render();
  EXPECT_EQ(Pixel(40, 40), kBlueSail);
  // x = 43 is the picture's white column 3, so the window's colour shows. Stretched to the 64
  // pixel canvas, the picture would still be blue here.
  EXPECT_EQ(Pixel(43, 40), RGB(200, 10, 10));
}

TEST_F(InstallerRendererTest, AShownMenuBarTakesAStripAboveTheContentWithItsOpenList) {
  TMenuBar bar;
  auto& file = bar.Append(std::make_unique<TMenuItem>("FileMenu", "&File"));
  file.Append(std::make_unique<TMenuItem>("FileQuit", "&Quit", "Cmd+Q", true));
  window_.MenuBar = &bar;
  window_.MenuBarVisible = true;
  window_.HasBackColor = true;
  window_.BackColor = kWhite;
  window_.AddControlAt<TProgressBar>("Bar", -1, 0, 0, 300, 20, 1).Value = 100;
  Render();
  // The strip adds to the picture's height; the content keeps its 200 pixels and moves down.
  ASSERT_EQ(picture_.Height(), 200 + TMenuStrip::Height);
  EXPECT_EQ(Pixel(250, 5), TPlainLook::Face);
  EXPECT_EQ(Pixel(250, TMenuStrip::Height + 10), TPlainLook::Progress);
  window_.Show();
  TWindowInput input(window_);
  // (5, 5) is in picture coordinates, inside the strip on the first menu's title.
  input.MouseDown(5, 5);
  ASSERT_EQ(input.OpenMenu(), 0);
  Render(&input);
  const TPixelRect row = TMenuStrip::ItemRect(bar, 0, 0);
  // Sampled near the row's top right corner, to keep clear of the caption.
  EXPECT_EQ(Pixel(row.Right - 3, row.Top + 2), TPlainLook::Box);
}

}  // namespace
