/*
 * Checks canvases that keep a record of what is drawn on them, and the shared scene as a bitmap
 * shows it. DrawScene goes through the TCanvas interface, so the same calls yield a log and
 * operations on a TRecordingCanvas and pixels on a TBitmap. The expected log, the table of pixels
 * and the golden picture all follow from DrawScene's coordinates and colours and must be changed
 * together with it. Other tests cover reusing the memory of an old record, comparing records by
 * what they draw, refused and nested scenes, and measuring text.
 */
#include "platform/fmx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

// The scene reaches x 150 and y 118, so it fits with a margin.
constexpr int kSceneWidth = 160;
constexpr int kSceneHeight = 120;

// A 4 x 4 picture: red left half, blue right half.
void PaintPicture(TBitmap& picture) {
  picture.SetSize(4, 4);
  // The whole picture is made blue first, then the left half is painted over in red.
  picture.Clear(TAlphaColors::Blue);
  picture.Canvas().Fill.Color = TAlphaColors::Red;
  picture.Canvas().FillRect({0, 0, 2, 4}, 0, 0, AllCorners, 1);
}

// The reference scene: a line in each dash, filled and outlined shapes, a text in each
// alignment and two copies of a picture, every operation setting what it uses.
void DrawScene(TCanvas& c, const TBitmap& picture) {
  // A canvas that refuses the scene gets no further call, which the test of refused scenes depends
  // on.
  if (!c.BeginScene()) return;
  // The white ground is what the gap, corner and blended pixels are checked against.
  c.Clear(TAlphaColors::White);
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = TAlphaColors::Black;
  c.Stroke.Thickness = 2;
  const TStrokeDash dashes[] = {TStrokeDash::Solid, TStrokeDash::Dash, TStrokeDash::Dot,
                                TStrokeDash::DashDot};
  float y = 10;
  for (TStrokeDash dash : dashes) {
    c.Stroke.Dash = dash;
    c.DrawLine({10, y}, {150, y}, 1);
    y += 10;
  }
  c.Stroke.Dash = TStrokeDash::Solid;
  // From here the outlines are 1 thick and centred on their edge, so they cover half of the pixels
  // on either side and blend there.
  c.Stroke.Thickness = 1;
  c.Fill.Color = TAlphaColors::Red;
  // Only the top corners are rounded; the outline drawn next has four square ones, so the two
  // differ at the top left.
  c.FillRect({10, 50, 50, 80}, 8, 6, {TCorner::TopLeft, TCorner::TopRight}, 1);
  c.Stroke.Color = TAlphaColors::Blue;
  c.DrawRect({10, 50, 50, 80}, 0, 0, AllCorners, 1);
  c.Fill.Color = TAlphaColors::Green;
  c.FillEllipse({60, 50, 100, 80}, 1);
  c.Stroke.Color = TAlphaColors::Black;
  c.DrawEllipse({60, 50, 100, 80}, 1);
  const TPolygon triangle{{110, 80}, {130, 50}, {150, 80}};
  c.Fill.Color = TAlphaColors::Yellow;
  c.FillPolygon(triangle, 1);
  c.DrawPolygon(triangle, 1);
  c.Fill.Color = TAlphaColors::Black;
  c.Font.Family = "ArialMT";
  c.Font.Size = 12;
  const TRectF textBox{10, 84, 150, 100};
  c.FillText(textBox, "Left", false, 1, TTextAlign::Leading, TTextAlign::Leading);
  c.FillText(textBox, "Mid", false, 1, TTextAlign::Center, TTextAlign::Center);
  c.FillText(textBox, "Right", false, 1, TTextAlign::Trailing, TTextAlign::Trailing);
  c.DrawBitmap(picture, {0, 0, 4, 4}, {10, 102, 26, 118}, 1, true);
  // Takes only the blue half of the picture, at half opacity, which gives 0xFF7F7FFF over white.
  c.DrawBitmap(picture, {2, 0, 4, 4}, {30, 102, 46, 118}, 0.5f, true);
  c.EndScene();
}

// Antialiasing may differ a little between cairo builds: a pixel matches within 48 per channel,
// and a few edge pixels (0.5 %) may differ more.
bool MatchesWithinTolerance(const TBitmap& a, const TBitmap& b) {
  // Bitmaps of different sizes never match, and the loops below can use one size for both.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const TAlphaColor p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      // Goes through the four channels. The first one off by more than 48 counts the pixel and
      // ends the loop, so a pixel counts once however many channels differ.
      for (int shift : {0, 8, 16, 24}) {
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                     static_cast<int>((q >> shift) & 0xFF)) <= 48)
          continue;
        ++differing;
        break;
      }
    }
  }
  // One pixel in 200 may differ: 96 for a scene of 160 x 120.
  return differing <= a.Width() * a.Height() / 200;
}

}  // namespace

TEST(RecordingCanvas, SceneGivesTheOperationsInOrderWithTheirState) {
  TBitmap picture;
  PaintPicture(picture);
  TRecordingCanvas canvas(kSceneWidth, kSceneHeight);
  DrawScene(canvas, picture);
  // An operation lists only what it draws with, and leaves out an opacity of 1 and radii of 0.
  const std::vector<std::string> expected = {
      "BeginScene",
      "Clear FFFFFFFF",
      "DrawLine 10,10 150,10 stroke FF000000 2 Solid",
      "DrawLine 10,20 150,20 stroke FF000000 2 Dash",
      "DrawLine 10,30 150,30 stroke FF000000 2 Dot",
      "DrawLine 10,40 150,40 stroke FF000000 2 DashDot",
      "FillRect 10,50 50,80 radii 8,6 TopLeft TopRight fill FFFF0000",
      "DrawRect 10,50 50,80 stroke FF0000FF 1 Solid",
      "FillEllipse 60,50 100,80 fill FF008000",
      "DrawEllipse 60,50 100,80 stroke FF000000 1 Solid",
      "FillPolygon 110,80 130,50 150,80 fill FFFFFF00",
      "DrawPolygon 110,80 130,50 150,80 stroke FF000000 1 Solid",
      "FillText 10,84 150,100 'Left' Leading Leading nowrap fill FF000000 font ArialMT 12",
      "FillText 10,84 150,100 'Mid' Center Center nowrap fill FF000000 font ArialMT 12",
      "FillText 10,84 150,100 'Right' Trailing Trailing nowrap fill FF000000 font ArialMT 12",
      "DrawBitmap 4x4 from 0,0 4,4 to 10,102 26,118",
      "DrawBitmap 4x4 from 2,0 4,4 to 30,102 46,118 opacity 0.5",
      "EndScene",
  };
  EXPECT_EQ(canvas.Log(), expected);
  // Operation 12 is the text 'Left', counting BeginScene as 0.
  const TRecordedOperation& text = canvas.Operations()[12];
  EXPECT_EQ(text.Stroke.Color,
            TAlphaColors::Black);  // the whole state is kept, not only the log's part
  // Operation 16 is the second picture copy; its HighSpeed flag does not appear in the log.
  EXPECT_TRUE(canvas.Operations()[16].HighSpeed);
}

// A record made in the memory of a spare one is the record a new canvas makes: no field of the
// spare's operations stays, and spare operations beyond the new record are gone.
TEST(RecordingCanvas, RecordIntoASpareRecordIsTheRecordOfANewCanvas) {
  TBitmap picture;
  PaintPicture(picture);
  TRecordingCanvas fresh(kSceneWidth, kSceneHeight);
  DrawScene(fresh, picture);
  TRecordingCanvas first(kSceneWidth, kSceneHeight);
  // Every kind of operation in another order, with other fields set, and more of them.
  for (int round = 0; round < 2; ++round) {
    // These four operations come before the scene, so each spare operation differs in kind or
    // place from the one that will take its memory.
    first.Font.Size = 30;
    first.FillText({1, 2, 3, 4}, "Spare text", true, 0.3f, TTextAlign::Trailing);
    first.DrawBitmap(picture, {1, 1, 2, 2}, {5, 5, 9, 9}, 0.2f, true);
    // Five corners where the scene's triangle has three: leftover points would show in the
    // comparison.
    first.FillPolygon({{1, 1}, {9, 1}, {5, 9}, {1, 1}, {3, 3}}, 0.5f);
    first.FillRect({1, 2, 3, 4}, 2, 2, {TCorner::TopLeft}, 0.7f);
    DrawScene(first, picture);
  }
  // The spare holds 2 * (4 + 18) = 44 operations and the new record needs 18, so both overwriting
  // and cutting off are put to the test.
  TRecordingCanvas again(kSceneWidth, kSceneHeight, first.TakeOperations());
  DrawScene(again, picture);
  EXPECT_EQ(again.Operations(), fresh.Operations());
  // TakeOperations hands the record over and leaves the first canvas with none.
  EXPECT_TRUE(first.Operations().empty());
}

// Records compare by what they draw: the canvas state an operation does not draw with (the pen of
// a fill, the font of a line) does not count, what it draws with and its geometry do.
TEST(RecordingCanvas, RecordsDrawAlikeWhateverStateTheyDoNotDrawWith) {
  // Makes one record of a polygon, a line and a text. Each argument is placed so that it reaches
  // only certain operations, which lets a case vary one thing at a time.
  const auto record = [](TStrokeBrush pen, TAlphaColor fill, float size, float y) {
    TRecordingCanvas canvas(100, 100);
    canvas.Stroke = pen;
    canvas.Font.Size = size;
    canvas.BeginScene();
    canvas.Fill.Color = fill;
    canvas.FillPolygon({{1, 1}, {9, y}, {5, 9}}, 1);
    // Replaces the caller's pen before the line, so that pen is kept only with the fill, which
    // does not draw with it.
    canvas.Stroke = {TBrushKind::Solid, TAlphaColors::Black, 1, TStrokeDash::Solid};
    canvas.DrawLine({0, 0}, {10, y}, 1);
    // Reset for the text, so the caller's fill colour counts for the polygon alone.
    canvas.Fill.Color = TAlphaColors::Black;
    canvas.FillText({0, 0, 50, 20}, "A", false, 1, TTextAlign::Leading);
    canvas.EndScene();
    return canvas.TakeOperations();
  };
  const TStrokeBrush pen;
  const std::vector<TRecordedOperation> plain = record(pen, TAlphaColors::Red, 12, 2);
  const struct {
    const char* Name;
    std::vector<TRecordedOperation> Other;
    bool Alike;
  } cases[] = {
      {"the same", record(pen, TAlphaColors::Red, 12, 2), true},
      {"another pen before the fill",
       record({TBrushKind::Solid, TAlphaColors::Blue, 3}, TAlphaColors::Red, 12, 2), true},
      {"another fill colour", record(pen, TAlphaColors::Green, 12, 2), false},
      {"another font for the text", record(pen, TAlphaColors::Red, 14, 2), false},
      {"another corner", record(pen, TAlphaColors::Red, 12, 3), false},
  };
  for (const auto& [name, other, alike] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DrawsAlike(plain, other), alike);
  }
  // Without its last operation, EndScene, the record is a mere beginning of the other, and that is
  // not alike.
  EXPECT_FALSE(DrawsAlike(plain, std::vector<TRecordedOperation>(plain.begin(), plain.end() - 1)));
}

TEST(RecordingCanvas, RefusedSceneRecordsNothing) {
  TBitmap picture;
  // The picture may stay empty, as a refused scene never gets as far as drawing it.
  TRecordingCanvas canvas(10, 10);
  canvas.RefuseScenes = true;
  DrawScene(canvas, picture);
  EXPECT_TRUE(canvas.Operations().empty());
}

// The inner BeginScene succeeds too, so callers can nest scenes, but only the outermost pair
// enters the record.
TEST(RecordingCanvas, NestedScenesRecordOnlyTheOuterPair) {
  TRecordingCanvas canvas(10, 10);
  ASSERT_TRUE(canvas.BeginScene());
  ASSERT_TRUE(canvas.BeginScene());
  canvas.EndScene();
  canvas.EndScene();
  EXPECT_EQ(canvas.Log(), (std::vector<std::string>{"BeginScene", "EndScene"}));
}

TEST(RecordingCanvas, MeasuresTextLikeABitmapOrAPrinterPage) {
  TBitmap bitmap(1, 1);
  TRecordingCanvas screen(10, 10);
  // The third argument scales points to dots, 300 / 72 = 4.17 here. The canvas made without it
  // measures as a bitmap does.
  TRecordingCanvas page(10, 10, 300.0 / 72.0);
  // The casts give the three canvases one common type, which the braced list needs.
  for (TCanvas* c : {static_cast<TCanvas*>(&bitmap.Canvas()), static_cast<TCanvas*>(&screen),
                     static_cast<TCanvas*>(&page)}) {
    c->Font.Family = "ArialMT";
    c->Font.Size = 14;
  }
  // Exact equality, with no tolerance: layouts made on one must hold on the other.
  EXPECT_EQ(screen.TextWidth("Best Beat"), bitmap.Canvas().TextWidth("Best Beat"));
  // 14 points at 300 dots per inch are 58.33 dots; "w" advances 1479/2048 em.
  EXPECT_NEAR(page.TextWidth("w"), 1479.0 / 2048.0 * 14 * 300 / 72, 0.01);
}

// Draws without BeginScene; the operations are recorded all the same.
TEST(RecordingCanvas, DescribesRadiiOnAllCornersAndBoldFonts) {
  TRecordingCanvas canvas(10, 10);
  canvas.Stroke.Thickness = 0.25f;
  canvas.Stroke.Kind = TBrushKind::None;
  // With all corners rounded the log gives the radii without naming corners, and the opacity is
  // written with two decimals, 0.33. A pen of kind None shows as "none", without its thickness.
  canvas.DrawRect({0.5f, 1, 2, 3}, 2, 2, AllCorners, 0.333f);
  canvas.Font.Style = {TFontStyle::fsBold};
  canvas.Font.Size = 13;
  canvas.Fill.Kind = TBrushKind::None;
  // No vertical alignment is passed, and the log shows the default, Center.
  canvas.FillText({0, 0, 1, 1}, "x", true, 1, TTextAlign::Center);
  EXPECT_EQ(canvas.Log(),
            (std::vector<std::string>{
                "DrawRect 0.5,1 2,3 radii 2,2 stroke none opacity 0.33",
                "FillText 0,0 1,1 'x' Center Center wrap fill none font Liberation Sans 13 bold",
            }));
}

// Pixels of the rendered scene checked against where the scene puts each item (by hand).
struct TScenePixel {
  // The position in the scene's pixels; the pixel covers X to X + 1 and Y to Y + 1.
  int X, Y;
  TAlphaColor Color;
  const char* What;
};
// The dashed lines start at x 10. In the dash-dot line the dash runs to 16, a gap to 18, the dot
// to 20 and the next gap to 22, so pixel 18 is black and pixel 20 white.
constexpr TScenePixel kScenePixels[] = {
    {80, 10, TAlphaColors::Black, "solid line"},
    {10, 20, TAlphaColors::Black, "dash: first 6 px drawn"},
    {17, 20, TAlphaColors::White, "dash: gap at 16..18"},
    {12, 30, TAlphaColors::White, "dot: gap at 12..14"},
    {20, 40, TAlphaColors::White, "dash-dot: gap at 20..22"},
    {18, 40, TAlphaColors::Black, "dash-dot: dot at 18..20"},
    {30, 70, TAlphaColors::Red, "filled rectangle"},
    {11, 51, TAlphaColors::White, "rounded top-left corner, outside the arc"},
    {48, 78, TAlphaColors::Red, "square bottom-right corner"},
    {30, 80, 0xFF7F7FFF, "1 px outline centred on the bottom edge: half of row 80"},
    {80, 65, TAlphaColors::Green, "ellipse centre"},
    {61, 51, TAlphaColors::White, "ellipse bounding-box corner"},
    {130, 70, TAlphaColors::Yellow, "triangle"},
    {112, 55, TAlphaColors::White, "left of the triangle"},
    {12, 104, TAlphaColors::Red, "picture copy, red half"},
    {24, 116, TAlphaColors::Blue, "picture copy, blue half"},
    {38, 110, 0xFF7F7FFF, "half-opaque blue copy over white"},
};

TEST(RecordingCanvas, BitmapSceneMatchesTheGoldenPicture) {
  TBitmap picture;
  PaintPicture(picture);
  TBitmap scene(kSceneWidth, kSceneHeight);
  DrawScene(scene.Canvas(), picture);
  for (const auto& p : kScenePixels) {
    const TAlphaColor actual = scene.GetPixel(p.X, p.Y);
    // Each channel may be off by 1, as a half-covered pixel can round either way.
    for (int shift : {0, 8, 16, 24}) {
      EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF),
                  static_cast<int>((p.Color >> shift) & 0xFF), 1)
          << p.What;
    }
  }
  TBitmap golden;
  // A picture that cannot be loaded is reported as a failure, and the test goes on to the
  // comparison instead of ending here.
  try {
    golden.LoadFromFile(testsupport::FixturePath("canvas-scene.png"));
  } catch (const EBitmapLoadingFailed& e) {
    ADD_FAILURE() << e.Message();
  }
  if (!MatchesWithinTolerance(scene, golden)) {
    // On a mismatch this run's picture is saved in the build folder, to be held against the golden
    // one.
    const std::filesystem::path actual =
        std::filesystem::path(GYB_BINARY_DIR) / "canvas-scene-actual.png";
    scene.SaveToFile(actual.string());
    ADD_FAILURE() << "the scene differs from the golden picture; this run's picture is " << actual;
  }
}

// The clip calls are recorded in order like drawing operations, also outside a scene.
TEST(RecordingCanvas, RecordsClipStates) {
  TRecordingCanvas canvas(10, 10);
  canvas.SaveState();
  canvas.IntersectClipRect({1, 2, 3, 4});
  canvas.RestoreState();
  EXPECT_EQ(canvas.Log(),
            (std::vector<std::string>{"SaveState", "IntersectClipRect 1,2 3,4", "RestoreState"}));
}
