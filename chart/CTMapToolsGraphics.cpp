/*
 * Paints the chart's labels, marks, boats, wind barbs and current arrows on a canvas, and copies
 * the prepared bitmaps to the view, to a stored picture or to a given rectangle. Positions in
 * minutes go through the projection to pixels of the off-screen bitmap, and the symbols are then
 * built from a few helpers that set the canvas's stroke and fill before painting. DrawBullit picks
 * a symbol from a table by its kind, and DrawTextItem places the label beside it. Stroke, fill and
 * font stay on the canvas between calls, and some symbols use what an earlier one left. The symbol
 * methods open no scene themselves, so the caller has to have one open.
 */
#include "chart/CTMapToolsGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTListCoachBoat.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/SysUtils.h"

// Notation: P = (x, y) the pixel of the item drawn, S its symbol size in pixels, k a boat's scale.

namespace {
constexpr char kFontFamily[] = "ArialMT";

// Sets all four stroke properties, because the canvas keeps whatever the previous drawing left in
// them.
void SetStroke(TCanvas& canvas, TAlphaColor color, float width, TStrokeDash dash) {
  canvas.Stroke.Kind = TBrushKind::Solid;
  canvas.Stroke.Color = color;
  canvas.Stroke.Thickness = width;
  canvas.Stroke.Dash = dash;
}

void SetFill(TCanvas& canvas, TAlphaColor color) {
  canvas.Fill.Kind = TBrushKind::Solid;
  canvas.Fill.Color = color;
}

// A filled rectangle without outline (the symbols' bars, bands and columns).
void FillBox(TCanvas& canvas, const TRectF& rect, TAlphaColor color) {
  SetFill(canvas, color);
  canvas.FillRect(rect, 0, 0, AllCorners, 1);
}

void FillShape(TCanvas& canvas, const TPolygon& polygon, TAlphaColor color) {
  SetFill(canvas, color);
  canvas.FillPolygon(polygon, 1);
}

// Filled and outlined with the stroke width and dash the canvas holds (the lighthouses' way).
void PaintKeepingPen(TCanvas& canvas, const TPolygon& polygon, TAlphaColor fill, TAlphaColor line) {
  // Thickness and Dash are deliberately left out here, so the outline looks different after a
  // different preceding drawing. Adding a SetStroke call would change the symbols.
  SetFill(canvas, fill);
  canvas.FillPolygon(polygon, 1);
  canvas.Stroke.Kind = TBrushKind::Solid;
  canvas.Stroke.Color = line;
  canvas.DrawPolygon(polygon, 1);
}

// Fill first, then the outline, so that the outline stays whole.
void PaintPolygon(TCanvas& canvas, TAlphaColor line, const TPolygon& polygon, TAlphaColor fill,
                  float width) {
  // Fewer than three points enclose nothing and are skipped. A colour of 0 means no fill or no
  // outline, so a shape can have either one alone.
  if (polygon.size() < 3) return;
  if (fill != 0) FillShape(canvas, polygon, fill);
  if (line == 0) return;
  SetStroke(canvas, line, width, TStrokeDash::Solid);
  canvas.DrawPolygon(polygon, 1);
}

// Unlike PaintPolygon, this has no special case for colour 0: fill and outline are both painted
// with whatever colour is given.
void PaintRect(TCanvas& canvas, TAlphaColor line, const TRectF& rect, TAlphaColor fill,
               float width) {
  FillBox(canvas, rect, fill);
  SetStroke(canvas, line, width, TStrokeDash::Solid);
  canvas.DrawRect(rect, 0, 0, AllCorners, 1);
}

TRectF Box(float left, float top, float right, float bottom) { return {left, top, right, bottom}; }

TRectF CircleBox(TPointF center, float radius) {
  return {center.X - radius, center.Y - radius, center.X + radius, center.Y + radius};
}

// The first character of a UTF-8 text, whole (a multi-byte letter is not cut).
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  size_t length = 1;
  // UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 turns into 0x80. For a
  // name starting with the bytes C3 96 the loop steps over 96 and returns two bytes; for a plain
  // letter it stops at once and returns one.
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    ++length;
  return text.substr(0, length);
}

// Position in the 0.01-radian sine and cosine tables. The angle is first brought into one turn
// whatever its value, so that no look-up falls outside the tables.
size_t TableIndex(float angleRad, size_t tableSize) {
  // An angle of 3.14159 gives entry 314. One just below a full turn, 6.283, gives 628, and the
  // final limit keeps a rounded index within the table. The table must hold at least one entry.
  float a = NormalizeRad2Pi(angleRad);
  if (!(a >= 0)) a = 0;  // NaN
  const auto index = static_cast<size_t>(std::nearbyint(a * 100));
  return std::min(index, tableSize - 1);
}

// Points in minutes to off-screen pixels, point by point (nothing is cached between draws).
TPolygon ToOffScreen(const TMapToolsProjection& chart, const TPolygon& minutes) {
  TPolygon pixels;
  pixels.reserve(minutes.size());
  // The polygon type is the same before and after, but X and Y hold minutes on the way in and
  // pixels on the way out.
  for (const TPointF& p : minutes) pixels.push_back(chart.Minutes_to_OffScreen(TMinutes{p.X, p.Y}));
  return pixels;
}

// Rounds to whole degrees, so 43.7 becomes 44 followed by the degree sign, whose UTF-8 bytes are
// C2 B0.
std::string DegreeText(float degrees) { return FloatToStrF(degrees, ffFixed, 15, 0) + "\xC2\xB0"; }
}  // namespace

// The hull outlines are in boat units with the bow at negative y, which is up on the screen at
// angle 0. DrawBoat scales and turns them for each boat, so they are never changed after
// construction.
TMapToolsGraphics::TMapToolsGraphics()
    : StartBoat{{0, -17}, {-5, -9}, {-6, -7}, {-6, 11}, {-5, 12},
                {5, 12},  {6, 11},  {6, -7},  {5, -9}},
      SailingBoat{{0, -17}, {-1, -15}, {-2, -13}, {-3, -10}, {-4, -7}, {-5, -3}, {-6, 2},
                  {-6, 11}, {-5, 15},  {-4, 17},  {4, 17},   {5, 15},  {6, 11},  {6, 2},
                  {5, -3},  {4, -7},   {3, -10},  {2, -13},  {1, -15}},
      RIB{{-11, 4}, {11, 4}, {12, -1}, {-4, -2}, {-14, -4}} {
  SailingBoat2.reserve(SailingBoat.size());
  // Moves the outline 17 units aft: the bow goes from (0, -17) to (0, 0). A boat drawn with
  // SailingBoat2 therefore has its bow on its position and turns about it, while StartBoat keeps
  // its origin inside the hull.
  for (const TPointF& point : SailingBoat) SailingBoat2.push_back(TPointF{point.X, point.Y + 17});
}

TMapToolsGraphics::~TMapToolsGraphics() = default;

// ----- Primitives ----------------------------------------------------------------------------

bool TMapToolsGraphics::BeginScene(TCanvas& Canvas) const { return Canvas.BeginScene(); }

void TMapToolsGraphics::EndScene(TCanvas& Canvas) const { Canvas.EndScene(); }

// Measures a sample of eight wide letters, as a reference width for a font size. The font family
// and size stay set on the canvas afterwards.
float TMapToolsGraphics::GetPixTextWidth(TCanvas& Canvas, float FontSize) const {
  Canvas.Font.Family = kFontFamily;
  Canvas.Font.Size = FontSize;
  return Canvas.TextWidth("wwwwwwww");
}

void TMapToolsGraphics::DrawCross(TCanvas& Canvas, TAlphaColor Color, TPointF P) const {
  DrawCross(Canvas, P, Color, 1.5f, 10.0f);
}

void TMapToolsGraphics::DrawCross(TCanvas& Canvas, TAlphaColor Color,
                                  const TMinutes& Position) const {
  DrawCross(Canvas, Color, Minutes_to_OffScreen(Position));
}

// HalfLength is the length of one arm, so the default of 10 used by the overloads above gives a
// cross 20 pixels wide and high.
void TMapToolsGraphics::DrawCross(TCanvas& Canvas, TPointF P, TAlphaColor Color, float Width,
                                  float HalfLength) const {
  SetStroke(Canvas, Color, Width, TStrokeDash::Solid);
  Canvas.DrawLine({P.X - HalfLength, P.Y}, {P.X + HalfLength, P.Y}, 1);
  Canvas.DrawLine({P.X, P.Y - HalfLength}, {P.X, P.Y + HalfLength}, 1);
}

// The disc is filled first and the outline drawn over its edge; the other way round the fill would
// cover the inner half of the line.
void TMapToolsGraphics::DrawCircle(TCanvas& Canvas, TAlphaColor LineColor, TPointF Center,
                                   TAlphaColor FillColor, float Width, float Radius) const {
  SetFill(Canvas, FillColor);
  Canvas.FillEllipse(CircleBox(Center, Radius), 1);
  DrawCircle(Canvas, LineColor, Center, TStrokeDash::Solid, Width, Radius);
}

void TMapToolsGraphics::DrawCircle(TCanvas& Canvas, TAlphaColor Color, TPointF Center, float Width,
                                   float Radius) const {
  DrawCircle(Canvas, Color, Center, TStrokeDash::Solid, Width, Radius);
}

void TMapToolsGraphics::DrawCircle(TCanvas& Canvas, TAlphaColor Color, TPointF Center,
                                   TStrokeDash Dash, float Width, float Radius) const {
  SetStroke(Canvas, Color, Width, Dash);
  Canvas.DrawEllipse(CircleBox(Center, Radius), 1);
}

void TMapToolsGraphics::DrawLine(TCanvas& Canvas, TAlphaColor Color, TPointF P1, TPointF P2,
                                 float Width, TStrokeDash Dash) const {
  SetStroke(Canvas, Color, Width, Dash);
  SetFill(Canvas, Color);
  Canvas.DrawLine(P1, P2, 1);
}

// Joins n points by n - 1 separate segments. Each point is converted once and passed on as the
// start of the next segment; a list with a single point draws nothing.
void TMapToolsGraphics::DrawLine(TCanvas& Canvas, TAlphaColor Color,
                                 const TListMinutes& ListMinutes, float Width,
                                 TStrokeDash Dash) const {
  if (ListMinutes.empty()) return;
  TPointF from = Minutes_to_OffScreen(ListMinutes[0]);
  for (size_t i = 1; i < ListMinutes.size(); ++i) {
    const TPointF to = Minutes_to_OffScreen(ListMinutes[i]);
    DrawLine(Canvas, Color, from, to, Width, Dash);
    from = to;
  }
}

void TMapToolsGraphics::DrawListMinutes(TCanvas& Canvas, TAlphaColor Color,
                                        const TListMinutes& ListMinutes, float Width,
                                        TStrokeDash Dash) const {
  DrawLine(Canvas, Color, ListMinutes, Width, Dash);
}

void TMapToolsGraphics::DrawRect(TCanvas& Canvas, TAlphaColor LineColor, const TRectF& Rect,
                                 TAlphaColor FillColor) const {
  PaintRect(Canvas, LineColor, Rect, FillColor, 1.0f);
}

void TMapToolsGraphics::DrawPolygon(TCanvas& Canvas, TAlphaColor LineColor, const TPolygon& Polygon,
                                    TAlphaColor FillColor) const {
  PaintPolygon(Canvas, LineColor, Polygon, FillColor, 1.0f);
}

// Outline only, without a fill. Two points draw nothing here, as the method is meant for shapes;
// open tracks go through DrawLine.
void TMapToolsGraphics::DrawPolyLine(TCanvas& Canvas, TAlphaColor Color, const TPolygon& Polygon,
                                     TStrokeDash Dash) const {
  if (Polygon.size() < 3) return;
  SetStroke(Canvas, Color, 1.0f, Dash);
  Canvas.DrawPolygon(Polygon, 1);
}

// The polygon comes in minutes, although its points have the pixel type, and is converted anew on
// every call. It therefore follows a change of the projection without any cache to clear.
void TMapToolsGraphics::DrawScaledPolygon(TCanvas& Canvas, TAlphaColor LineColor,
                                          const TPolygon& Polygon, TAlphaColor FillColor) const {
  if (Polygon.size() < 3) return;
  DrawPolygon(Canvas, LineColor, ToOffScreen(*this, Polygon), FillColor);
}

void TMapToolsGraphics::DrawScaledPolyLine(TCanvas& Canvas, TAlphaColor Color,
                                           const TPolygon& Polygon, TStrokeDash Dash) const {
  if (Polygon.size() < 3) return;
  DrawPolyLine(Canvas, Color, ToOffScreen(*this, Polygon), Dash);
}

// Returns the box a text needs at P and leaves the matching font set on the canvas, which DrawText
// relies on. The box is 20 percent larger than the measured text: a text of 100 by 10 pixels
// centred at (200, 50) gets the box from (140, 44) to (260, 56).
TRectF TMapToolsGraphics::TextBox(TCanvas& Canvas, TPointF P, const std::string& Text,
                                  TTextAlign Align, float Size) const {
  Canvas.Font.Family = kFontFamily;
  Canvas.Font.Size = std::nearbyint(Size);
  const float w = 1.2f * Canvas.TextWidth(Text);
  const float h = 1.2f * Canvas.TextHeight(Text);
  float dx = 0;
  switch (Align) {
    case TTextAlign::Center:
      dx = w / 2;
      break;
    case TTextAlign::Trailing:
      dx = w;
      break;
    case TTextAlign::Leading:
      dx = 0;
      break;
  }
  // P lies on the left edge of the box for Leading, in the middle for Center and on the right edge
  // for Trailing. Vertically the box is centred on P in all three cases.
  return Box(P.X - dx, P.Y - h / 2, P.X + w - dx, P.Y + h / 2);
}

void TMapToolsGraphics::DrawText(TCanvas& Canvas, TPointF P, const std::string& Text,
                                 TTextAlign Align, TAlphaColor Color, float Size) const {
  // This call has to come before FillText, since it also sets the font. The alignment is then
  // given again, so that the text clings to the same side of the widened box that P lies on.
  const TRectF box = TextBox(Canvas, P, Text, Align, Size);
  SetStroke(Canvas, Color, 1.0f, TStrokeDash::Solid);
  SetFill(Canvas, Color);
  Canvas.FillText(box, Text, false, 1, Align, TTextAlign::Center);
}

// The shift that moves [low, high] inside [from, to], or its low end to from where it is longer.
static float ShiftInside(float low, float high, float from, float to) {
  // With the limits 0 and 100, a span from -5 to 20 is shifted by 5.
  if (low < from) return from - low;
  // A span from 90 to 110 gets max(-10, -90), so it moves back by 10. One from 10 to 130 is too
  // long to fit and gets max(-30, -10): it moves by -10 only, and its low end comes to rest on 0.
  if (high > to) return std::max(to - high, from - low);
  return 0;
}

void TMapToolsGraphics::DrawTextShown(TCanvas& Canvas, TPointF P, const std::string& Text,
                                      TTextAlign Align, TAlphaColor Color, float Size) const {
  // The bitmap's y runs down from its top while ScreenOffset counts from its bottom.
  const float left = static_cast<float>(ScreenOffset.X);
  // With a bitmap 1000 pixels high, an offset of 200 and a view 400 high, the visible part runs
  // from 400 to 800. CopyOffScreenToCanvas cuts out the same part, so both formulas have to stay
  // alike.
  const float top = OffScreenHeight - static_cast<float>(ScreenOffset.Y) - ScreenHeight;
  // The label of a thing out of sight stays with it: pulled into view it would name nothing.
  const bool pointShown =
      P.X >= left && P.X <= left + ScreenWidth && P.Y >= top && P.Y <= top + ScreenHeight;
  if (!pointShown) return DrawText(Canvas, P, Text, Align, Color, Size);
  const TRectF box = TextBox(Canvas, P, Text, Align, Size);
  // Measured with the same text, alignment and size that DrawText uses, so the box it works out
  // from the shifted point is this one, moved into view.
  const TPointF shift{ShiftInside(box.Left, box.Right, left, left + ScreenWidth),
                      ShiftInside(box.Top, box.Bottom, top, top + ScreenHeight)};
  DrawText(Canvas, P + shift, Text, Align, Color, Size);
}

void TMapToolsGraphics::DrawMapFrame(TCanvas& Canvas, TAlphaColor Color, float Width,
                                     const TRectF& Rect) const {
  // Opens and closes its own scene. If the scene cannot be opened, nothing is drawn and EndScene
  // must not be called.
  if (!BeginScene(Canvas)) return;
  SetStroke(Canvas, Color, Width, TStrokeDash::Solid);
  Canvas.DrawRect(Rect, 0, 0, AllCorners, 1);
  EndScene(Canvas);
}

// ----- Bitmap copies -------------------------------------------------------------------------

void TMapToolsGraphics::CopyOffScreenToCanvas(TCanvas& Canvas) const {
  // Without an off-screen bitmap the canvas is left untouched. The caller opens the scene, as
  // CopyBitmapToStoredScreen does.
  if (!OffScreen) return;
  // The bitmap's y runs down from its top while ScreenOffset counts from its bottom.
  const float ox = static_cast<float>(ScreenOffset.X);
  const float oy = static_cast<float>(ScreenOffset.Y);
  // The source has the size of the view, so the part is copied pixel for pixel without scaling.
  const TRectF source{ox, OffScreenHeight - oy - ScreenHeight, ox + ScreenWidth,
                      OffScreenHeight - oy};
  Canvas.DrawBitmap(*OffScreen, source, Box(0, 0, ScreenWidth, ScreenHeight), 1);
}

void TMapToolsGraphics::CopyStoredScreenToCanvas(TCanvas& Canvas) const {
  if (!StoredScreen) return;
  // The whole stored picture is stretched over the view. If the view has changed size since it was
  // stored, the picture is scaled to fit.
  const TRectF source = Box(0, 0, static_cast<float>(StoredScreen->Width()),
                            static_cast<float>(StoredScreen->Height()));
  Canvas.DrawBitmap(*StoredScreen, source, Box(0, 0, ScreenWidth, ScreenHeight), 1);
}

void TMapToolsGraphics::CopyBitmapToStoredScreen(const TBitmap* /*Bitmap*/) {
  // Bitmap sides are whole numbers; a view size below zero is taken as 0.
  const auto side = [](float v) { return static_cast<int32_t>(std::max(0.0f, std::nearbyint(v))); };
  // The previous picture is released here, before the new one is drawn. If the scene then fails to
  // open, the new bitmap stays without the chart.
  StoredScreen = std::make_unique<TBitmap>(side(ScreenWidth), side(ScreenHeight));
  TCanvas& canvas = StoredScreen->Canvas();
  if (!BeginScene(canvas)) return;
  CopyOffScreenToCanvas(canvas);
  EndScene(canvas);
}

// Unlike the copies of the off-screen and stored pictures, this one opens its own scene. The whole
// bitmap is scaled into Destination, so the caller is responsible for keeping the proportions.
void TMapToolsGraphics::CopyPrinterScreenToCanvas(TCanvas& Canvas,
                                                  const TRectF& Destination) const {
  if (!PrinterScreen) return;
  if (!BeginScene(Canvas)) return;
  const TRectF source = Box(0, 0, static_cast<float>(PrinterScreen->Width()),
                            static_cast<float>(PrinterScreen->Height()));
  Canvas.DrawBitmap(*PrinterScreen, source, Destination, 1);
  EndScene(Canvas);
}

// ----- Symbols -------------------------------------------------------------------------------

namespace {

// The symbol kind of items that have none, and whose label the caller draws itself.
constexpr int32_t kNoSymbol = -1;

// When a kind's symbol shows: always; only while no mark moves and the item is not hidden (the
// marks); and then also only outside the special layouts (the layouts' own marks).
enum class TSymbolShown : uint8_t { Always, MarksStill, LayoutMarks };

// A symbol kind (`Bullit`) and how it is drawn. Kinds without a row have their label alone.
struct TSymbolKind {
  int32_t Kind;
  TSymbolShown Shown;
  // A plain function pointer: the table's lambdas capture nothing and take the graphics object as
  // an argument, which lets the whole table be constexpr.
  void (*Draw)(const TMapToolsGraphics& graphics, TCanvas& canvas, const TTextItem& item);
};

constexpr TSymbolShown kAlways = TSymbolShown::Always;
// DrawBullit searches this by kind, so the order of the rows has no meaning, but a kind listed
// twice would use its first row only. Some kinds share a symbol: 21 is drawn like 4, and 22 like
// 0.
constexpr TSymbolKind kSymbolKinds[] = {
    {0, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitAberdeen(c, i); }},
    {1, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitRacing(c, TAlphaColors::Yellow, i); }},
    {2, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitRacing(c, TAlphaColors::Orange, i); }},
    {3, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawBullitShipChannel(c, TAlphaColors::Green, i); }},
    {4, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawBullitShipChannel(c, TAlphaColors::Red, i); }},
    {5, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitFort(c, i); }},
    {6, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitRYSFlag(c, i); }},
    {7, kAlways,
     [](auto& g, auto& c, auto& i) {
       // The colours are passed from top to bottom, here yellow above black; kind 8 has them the
       // other way round.
       g.DrawBullitFlatNS(c, TAlphaColors::Yellow, TAlphaColors::Black, i);
     }},
    {8, kAlways,
     [](auto& g, auto& c, auto& i) {
       g.DrawBullitFlatNS(c, TAlphaColors::Black, TAlphaColors::Yellow, i);
     }},
    {9, kAlways,
     [](auto& g, auto& c, auto& i) {
       g.DrawBullitFlatEW(c, TAlphaColors::Black, TAlphaColors::Yellow, TAlphaColors::Black, i);
     }},
    {10, kAlways,
     [](auto& g, auto& c, auto& i) {
       g.DrawBullitFlatEW(c, TAlphaColors::Yellow, TAlphaColors::Black, TAlphaColors::Yellow, i);
     }},
    {11, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitLightHouseSmall(c, i); }},
    {12, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitLightHouseHuge(c, i); }},
    {MarkKindMovable, TSymbolShown::MarksStill,
     [](auto& g, auto& c, auto& i) { g.DrawMovableMark(c, TAlphaColors::Red, i); }},
    {16, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawSmallBullitCircleRacing(c, TAlphaColors::Yellow, i); }},
    {17, kAlways,
     [](auto& g, auto& c, auto& i) {
       g.DrawSmallBullitTriangleRacing(c, TAlphaColors::Yellow, i);
     }},
    {18, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawSmallBullitTriangleRacing(c, TAlphaColors::White, i); }},
    {19, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawSmallBullitCircleRacing(c, TAlphaColors::Orange, i); }},
    {20, kAlways,
     [](auto& g, auto& c, auto& i) {
       g.DrawSmallBullitZylinderRacing(c, TAlphaColors::Yellow, i);
     }},
    {21, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawBullitShipChannel(c, TAlphaColors::Red, i); }},
    {22, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitAberdeen(c, i); }},
    {24, kAlways,
     [](auto& g, auto& c, auto& i) { g.DrawSmallBullitCircleRacing(c, TAlphaColors::White, i); }},
    {MarkKindLayoutMark, TSymbolShown::LayoutMarks,
     [](auto& g, auto& c, auto& i) { g.DrawMovableMark(c, TAlphaColors::Blue, i); }},
    {MarkKindLayoutStartBoat, TSymbolShown::LayoutMarks,
     [](auto& g, auto& c, auto& i) { g.DrawStartBoat(c, i); }},
    {MarkKindMark, TSymbolShown::MarksStill,
     [](auto& g, auto& c, auto& i) { g.DrawMovableMark(c, TAlphaColors::Blue, i); }},
    {MarkKindStartBoat, TSymbolShown::MarksStill,
     [](auto& g, auto& c, auto& i) { g.DrawStartBoat(c, i); }},
    {34, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitTown(c, i); }},
    {38, kAlways, [](auto& g, auto& c, auto& i) { g.DrawBullitSpGY(c, i); }},
};

// Whether a symbol shown so is drawn now.
bool IsShownNow(TSymbolShown shown, bool marksStill, bool specialLayout) {
  // The switch has no default, so that a compiler can warn when a new enumerator is not handled.
  // Always leaves the switch and returns true below.
  switch (shown) {
    case TSymbolShown::MarksStill:
      return marksStill;
    case TSymbolShown::LayoutMarks:
      return marksStill && !specialLayout;
    case TSymbolShown::Always:
      break;
  }
  return true;
}

}  // namespace

// Draws the item's symbol if its kind has one to show now. The result is false for items without a
// symbol, for hidden kinds and for symbols held back at the moment. It is true after drawing, and
// also for a kind without a row, whose label stands alone.
bool TMapToolsGraphics::DrawBullit(TCanvas& Canvas, int32_t CourseType,
                                   const TTextItem& Item) const {
  if (Item.Bullit == kNoSymbol || IsHiddenMarkKind(Item.Bullit)) return false;
  const TSymbolKind* kind = std::ranges::find(kSymbolKinds, Item.Bullit, &TSymbolKind::Kind);
  if (kind == std::ranges::end(kSymbolKinds)) return true;
  // While a mark is being moved, the symbols of the course marks are left out here, whether or not
  // their own item is hidden.
  const bool marksStill = !MoveMovableMarkOn && !Item.Hide;
  if (!IsShownNow(kind->Shown, marksStill, IsSpecialCourse(CourseType))) return false;
  kind->Draw(*this, Canvas, Item);
  return true;
}

// Places the label relative to the symbol. Text smaller than TextGapFactor is left out altogether,
// and an item without a symbol has its label directly on its position.
void TMapToolsGraphics::DrawTextItem(TCanvas& Canvas, const TTextItem& Item) const {
  if (Item.ScaleText < TextGapFactor) return;
  TPointF p = Minutes_to_OffScreen(Item.Position);
  const bool mark = IsMarkKind(Item.Bullit);
  if (Item.Bullit != kNoSymbol) {
    switch (Item.Align) {
      case TTextAlign::Trailing:
        // The offsets grow with the text size: at 20 the label stands 15 pixels to the side and 7
        // pixels up.
        p = p + TPointF{-0.75f * Item.ScaleText, -0.35f * Item.ScaleText};
        break;
      case TTextAlign::Leading:
        p = p + TPointF{0.75f * Item.ScaleText, -0.35f * Item.ScaleText};
        break;
      case TTextAlign::Center:
        // The letter of a mark is centred in its circle, 2 pixels up. Other centred labels go
        // below the position, by about 11 pixels at a text size of 20.
        p.Y += mark ? -2.0f : Item.ScaleText / 1.8f;
        break;
    }
  }
  // Marks show only the first letter of their name, as the circle has no room for more.
  const std::string text = mark ? FirstCharacter(Item.Name) : Item.Name;
  DrawText(Canvas, p, text, Item.Align, Item.Color, Item.ScaleText);
}

void TMapToolsGraphics::DrawBullitTown(TCanvas& Canvas, const TTextItem& Item) const {
  const TPointF p = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // The square stands on the position: its lower edge is at y and its middle at x. Most of the
  // upright symbols below are anchored in the same way.
  FillBox(Canvas, Box(p.X - s / 2, p.Y - s, p.X + s / 2, p.Y), Item.Color);
}

void TMapToolsGraphics::DrawBullitShipChannel(TCanvas& Canvas, TAlphaColor Color,
                                              const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // A black foot 2s wide and s/4 high, with a coloured body on top that narrows from 1.6s to 1.4s
  // and ends 1.35s above the position.
  FillBox(Canvas, Box(x - s, y - s / 4, x + s, y), TAlphaColors::Black);
  FillShape(Canvas,
            {{x - 0.8f * s, y - s / 4},
             {x - 0.7f * s, y - 1.35f * s},
             {x + 0.7f * s, y - 1.35f * s},
             {x + 0.8f * s, y - s / 4}},
            Color);
}

void TMapToolsGraphics::DrawBullitAberdeen(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  FillBox(Canvas, Box(x - 0.5f * s, y - 0.2f * s, x + 0.5f * s, y), TAlphaColors::Black);
  FillBox(Canvas, Box(x - 0.35f * s, y - 1.4f * s, x + 0.35f * s, y - 0.2f * s),
          TAlphaColors::Black);
}

void TMapToolsGraphics::DrawBullitRacing(TCanvas& Canvas, TAlphaColor Color,
                                         const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  FillBox(Canvas, Box(x - 0.5f * s, y - 0.2f * s, x + 0.5f * s, y), TAlphaColors::Black);
  SetFill(Canvas, Color);
  // The horizontal corner radius is half the width, so the two rounded corners meet in the middle
  // and the top becomes a dome. The lower corners stay square to sit flush on the black foot.
  Canvas.FillRect(Box(x - 0.5f * s, y - s, x + 0.5f * s, y - 0.2f * s), 0.5f * s, 0.4f * s,
                  TCorners{TCorner::TopLeft, TCorner::TopRight}, 1);
}

void TMapToolsGraphics::DrawSmallBullitCircleRacing(TCanvas& Canvas, TAlphaColor Color,
                                                    const TTextItem& Item) const {
  // The circle is centred on the position, while the triangle and the cylinder below stand on it.
  DrawCircle(Canvas, TAlphaColors::Black, Minutes_to_OffScreen(Item.Position), Color, 2.0f,
             Item.ScaleBullit / 3);
}

void TMapToolsGraphics::DrawSmallBullitTriangleRacing(TCanvas& Canvas, TAlphaColor Color,
                                                      const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  // The triangle is 2r wide and 3r high: a symbol size of 14 gives r = 4, so 8 by 12 pixels.
  const float r = Item.ScaleBullit / 3.5f;
  PaintPolygon(Canvas, TAlphaColors::Black, {{x - r, y}, {x, y - 3 * r}, {x + r, y}}, Color, 2.0f);
}

void TMapToolsGraphics::DrawSmallBullitZylinderRacing(TCanvas& Canvas, TAlphaColor Color,
                                                      const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  PaintRect(Canvas, TAlphaColors::Black, Box(x - 0.28f * s, y - s, x + 0.28f * s, y), Color, 2.0f);
}

void TMapToolsGraphics::DrawBullitSpGY(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // The foot is 0.6s wide and 0.4s high; the narrower column starts on its upper edge and reaches
  // 3s above the position.
  DrawRect(Canvas, TAlphaColors::Black, Box(x - 0.3f * s, y - 0.4f * s, x + 0.3f * s, y),
           TAlphaColors::Yellow);
  DrawRect(Canvas, TAlphaColors::Black, Box(x - 0.2f * s, y - 3 * s, x + 0.2f * s, y - 0.4f * s),
           TAlphaColors::Yellow);
}

void TMapToolsGraphics::DrawBullitFlatNS(TCanvas& Canvas, TAlphaColor UpperColor,
                                         TAlphaColor LowerColor, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  FillBox(Canvas, Box(x - 0.3f * s, y - 0.2f * s, x + 0.3f * s, y), TAlphaColors::Black);
  // Both bands are 1.4s high, from 0.2s to 1.6s and from there to 3s. They share an edge value, so
  // no gap shows between them.
  FillBox(Canvas, Box(x - 0.2f * s, y - 1.6f * s, x + 0.2f * s, y - 0.2f * s), LowerColor);
  FillBox(Canvas, Box(x - 0.2f * s, y - 3.0f * s, x + 0.2f * s, y - 1.6f * s), UpperColor);
}

void TMapToolsGraphics::DrawBullitFlatEW(TCanvas& Canvas, TAlphaColor UpperColor,
                                         TAlphaColor MiddleColor, TAlphaColor LowerColor,
                                         const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // Three bands share the height that DrawBullitFlatNS gives to two: 3h is 2.8s, so with the foot
  // of 0.2s both symbols end 3s above the position.
  const float h = 1.4f * s * 2 / 3;
  const float bottom = y - 0.2f * s;
  FillBox(Canvas, Box(x - 0.3f * s, bottom, x + 0.3f * s, y), TAlphaColors::Black);
  // Listed from bottom to top, the reverse of the parameters, because the loop builds the column
  // upwards from the foot.
  const TAlphaColor bands[] = {LowerColor, MiddleColor, UpperColor};
  for (int i = 0; i < 3; ++i) {
    FillBox(Canvas, Box(x - 0.2f * s, bottom - (i + 1) * h, x + 0.2f * s, bottom - i * h),
            bands[i]);
  }
}

void TMapToolsGraphics::DrawBullitFort(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float H = 0.9f * Item.ScaleBullit;
  // The unit is rounded to a whole pixel, so that the battlements come out equally wide. A symbol
  // size of 20 gives H = 18 and u = 3: the fort is 30 pixels wide and its notches are 6 deep.
  const float u = std::nearbyint(H / 6);
  const float top = y - H;
  const float notch = y - H + 2 * u;
  FillShape(Canvas,
            {{x - 5 * u, y},
             {x - 5 * u, top},
             {x - 3 * u, top},
             {x - 3 * u, notch},
             {x - u, notch},
             {x - u, top},
             {x + u, top},
             {x + u, notch},
             {x + 3 * u, notch},
             {x + 3 * u, top},
             {x + 5 * u, top},
             {x + 5 * u, y}},
            ColorHeights[0]);
  // The black base lies below the position, while the walls stand on it.
  FillBox(Canvas, Box(x - 5 * u, y, x + 5 * u + 1, y + u), TAlphaColors::Black);
}

void TMapToolsGraphics::DrawBullitRYSFlag(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // Four pieces of s/2 make a pole 2s high, built upwards from the position: red, black, red,
  // black. The foot below them hangs under the position and is 2 pixels wider on each side than
  // its scaled width.
  for (int i = 0; i < 4; ++i) {
    FillBox(Canvas, Box(x - s / 10, y - (i + 1) * s / 2, x + s / 10, y - i * s / 2),
            i % 2 == 0 ? TAlphaColors::Red : TAlphaColors::Black);
  }
  FillBox(Canvas, Box(x - s / 8 - 2, y, x + s / 8 + 2, y + s / 8), TAlphaColors::Black);
}

void TMapToolsGraphics::DrawBullitLightHouseSmall(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  const float base = y - s / 2.5f;
  const float band = s / 1.3f;
  // Six bands alternate upwards, starting with red. With s = 13 the lowest begins 5.2 pixels above
  // the position, each is 10 high and the tower ends at 65.2.
  for (int i = 0; i < 6; ++i) {
    FillBox(Canvas, Box(x - s / 2, base - (i + 1) * band, x + s / 2, base - i * band),
            i % 2 == 0 ? TAlphaColors::Red : TAlphaColors::White);
  }
  // Only kind and colour are set, so the frame takes the thickness and dash of the last stroke on
  // the canvas, as PaintKeepingPen does for the foot.
  Canvas.Stroke.Kind = TBrushKind::Solid;
  Canvas.Stroke.Color = TAlphaColors::Black;
  Canvas.DrawRect(Box(x - s / 2, base - 6 * band, x + s / 2, base), 0, 0, AllCorners, 1);
  PaintKeepingPen(Canvas, {{x - s / 2, base}, {x + s / 2, base}, {x + s, y}, {x - s, y}},
                  TAlphaColors::Black, TAlphaColors::Black);
}

void TMapToolsGraphics::DrawBullitLightHouseHuge(TCanvas& Canvas, const TTextItem& Item) const {
  const auto [x, y] = Minutes_to_OffScreen(Item.Position);
  const float s = Item.ScaleBullit;
  // Built upwards: a foot up to s, a white tower up to 5s and a red top that widens to 5.5s. The
  // parts are outlined in their own colours, so the order matters: the red top is painted after
  // the tower and covers the white line along their common edge.
  PaintKeepingPen(Canvas, {{x - s / 2, y - s}, {x + s / 2, y - s}, {x + s, y}, {x - s, y}},
                  TAlphaColors::Black, TAlphaColors::Black);
  PaintKeepingPen(
      Canvas,
      {{x - s / 2, y - 5 * s}, {x + s / 2, y - 5 * s}, {x + s / 2, y - s}, {x - s / 2, y - s}},
      TAlphaColors::White, TAlphaColors::White);
  PaintKeepingPen(Canvas,
                  {{x - s / 2, y - 5 * s},
                   {x + s / 2, y - 5 * s},
                   {x + s / 1.5f, y - 5.5f * s},
                   {x - s / 1.5f, y - 5.5f * s}},
                  TAlphaColors::Red, TAlphaColors::Red);
  // Centred on the upper edge of the red top. This call sets a full stroke of its own, so the
  // canvas is left with a solid line of width 1.
  DrawCircle(Canvas, TAlphaColors::Red, {x, y - 5.5f * s}, TAlphaColors::Red, 1.0f, s / 3);
}

void TMapToolsGraphics::DrawStartBoat(TCanvas& Canvas, const TTextItem& Item) const {
  // Sails and heading are switched off, so the tack and course type of -1 and the attack angle of
  // 0 are not read.
  DrawBoat(Canvas, TAlphaColors::Blue, Minutes_to_OffScreen(Item.Position), Item.ScaleBullit, -1, 0,
           Item.Angle, -1, StartBoat, false, false);
}

void TMapToolsGraphics::DrawStartBoat(TCanvas& Canvas, const TTextItem& Item, TPointF P) const {
  // Drawn at a pixel the caller supplies, without going through DrawBullit and DrawTextItem. The
  // test for hidden items and the one-letter label therefore have to be repeated here.
  if (Item.Hide) return;
  DrawBoat(Canvas, TAlphaColors::Blue, P, Item.ScaleBullit, -1, 0, Item.Angle, -1, StartBoat, false,
           false);
  DrawText(Canvas, P, FirstCharacter(Item.Name), TTextAlign::Center, Item.Color, Item.ScaleText);
}

void TMapToolsGraphics::DrawMovableMark(TCanvas& Canvas, TAlphaColor Color,
                                        const TTextItem& Item) const {
  DrawCircle(Canvas, TAlphaColors::Black, Minutes_to_OffScreen(Item.Position), Color, 1.0f,
             Item.ScaleBullit);
}

void TMapToolsGraphics::DrawMovableMark(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item,
                                        TPointF P) const {
  // As with the start boat at a given pixel, this overload checks Hide and draws the letter
  // itself; the overload above leaves both to its caller.
  if (Item.Hide) return;
  DrawCircle(Canvas, TAlphaColors::Black, P, Color, 1.0f, Item.ScaleBullit);
  DrawText(Canvas, P, FirstCharacter(Item.Name), TTextAlign::Center, Item.Color, Item.ScaleText);
}

// ----- Boats ---------------------------------------------------------------------------------

void TMapToolsGraphics::DrawBoat(TCanvas& Canvas, TAlphaColor Color, TPointF P, float Scale,
                                 int32_t TackSide, float AttackAngle, float SailingAngle,
                                 int32_t CourseType, const TPolygon& Outline, bool Heading,
                                 bool Sails) const {
  const float k = Scale;
  // SailingAngle is in radians, clockwise from up, while AttackAngle is in degrees, as its label
  // below shows.
  const float s = std::sin(SailingAngle);
  const float c = std::cos(SailingAngle);
  TPolygon hull;
  hull.reserve(Outline.size());
  for (const auto& [px, py] : Outline) {
    // Scales the outline and turns it about P. At angle 0 the bow (0, -17) lands 17k above P, and
    // at a quarter turn 17k to its right. The negated px mirrors the outline sideways, which shows
    // only on an outline that is not symmetrical.
    hull.push_back({P.X + k * (-px * c - py * s), P.Y + k * (-px * s + py * c)});
  }
  // Drawn before the hull, so that the hull covers any part of the line that runs across it. The
  // tip lies 20k ahead of P.
  if (Heading) {
    const TPointF tip = P + TPointF{s, -c} * (20 * k);
    DrawLine(Canvas, TAlphaColors::Black, P, tip, 1.0f, TStrokeDash::Solid);
    DrawCircle(Canvas, TAlphaColors::Black, tip, Color, 1.0f, 3 * k);
  }
  DrawPolygon(Canvas, TAlphaColors::Black, hull, Color);
  if (!Sails) return;
  DrawBoom(Canvas, P, k, s, c, TackSide, CourseType);
  // Below 2 degrees no angle is written. The label sits 33k ahead, beyond the heading tip, and
  // turns about P with the boat while its text stays upright.
  if (AttackAngle < 2.0f) return;
  DrawText(Canvas, P + TPointF{s, -c} * (33 * k), DegreeText(AttackAngle), TTextAlign::Center,
           TAlphaColors::Black, 12 * k);
}

// Boom vectors (across, aft) in outline units by course type: reach, run, beat.
void TMapToolsGraphics::DrawBoom(TCanvas& Canvas, TPointF P, float Scale, float Sin, float Cos,
                                 int32_t TackSide, int32_t CourseType) const {
  static constexpr TPointF kBoom[] = {{10, 13}, {18, 5}, {3, 16}};
  // The tack side serves as the sign of the boom's sideways part, so any value other than -1 or 1
  // draws no boom.
  if (TackSide != -1 && TackSide != 1) return;
  // This check has to come before kBoom is indexed with the course type; the callers also pass
  // values that stand for no leg.
  if (!LegKindOf(CourseType)) return;
  const float a = kBoom[CourseType].X * Scale * static_cast<float>(TackSide);
  const float b = kBoom[CourseType].Y * Scale;
  // The mast stands 10 units aft of P, which suits an outline with its bow at the origin.
  const TPointF mast = P + TPointF{-Sin, Cos} * (10 * Scale);
  // Turns the boom with the boat. At angle 0, scale 1 and tack side 1 the beat vector (3, 16) ends
  // 3 pixels to the right of the mast and 16 aft; tack side -1 puts it to the left.
  const TPointF end = mast + TPointF{a * Cos - b * Sin, a * Sin + b * Cos};
  DrawLine(Canvas, TAlphaColors::Black, mast, end, 1.0f, TStrokeDash::Solid);
}

// Routing boats have their heading line and sails drawn in every case, with the course type given
// by the caller. Tracking boats below show no heading line and take the sails flag and course type
// from the boat itself.
void TMapToolsGraphics::DrawSailingBoat(TCanvas& Canvas, TAlphaColor Color, const TBoat& Boat,
                                        int32_t CourseType, bool Advantage) const {
  DrawBoat(Canvas, Color, Minutes_to_OffScreen(Boat.Position), ScaleBoatsRouting, Boat.TackSide,
           Boat.AttackAngle, Boat.SailingAngle, CourseType, SailingBoat2, true, true);
  if (Advantage) DrawAdvantageLine(Canvas);
}

void TMapToolsGraphics::DrawTrackingBoat(TCanvas& Canvas, TAlphaColor Color, const TBoat& Boat,
                                         bool Advantage) const {
  DrawBoat(Canvas, Color, Minutes_to_OffScreen(Boat.Position), ScaleBoatsTracking, Boat.TackSide,
           Boat.AttackAngle, Boat.SailingAngle, Boat.CourseType, SailingBoat2, false,
           Boat.DrawSails);
  if (Advantage) DrawAdvantageLine(Canvas);
}

void TMapToolsGraphics::DrawRIB(TCanvas& Canvas, TAlphaColor Color, TPointF P, float Scale,
                                const TPolygon& Outline) const {
  TPolygon hull;
  hull.reserve(Outline.size());
  // The outline is scaled and moved but not turned, so this boat looks the same whatever the wind
  // or course.
  for (const TPointF& point : Outline) hull.push_back(P + point * Scale);
  DrawPolygon(Canvas, TAlphaColors::Black, hull, Color);
}

void TMapToolsGraphics::DrawCoachBoat(TCanvas& Canvas, TAlphaColor Color,
                                      const TCoachBoat& CoachBoat, int32_t Index,
                                      float Scale) const {
  const TPolar& wind = CoachBoat.Wind[0];
  const auto w = static_cast<float>(wind.Winkel);
  // The boat is set off from its position by 18 units against the wind vector: at angle 0, which
  // points up, it is drawn 18 units below. This leaves room for a wind arrow that starts at the
  // position.
  const TPointF q = Minutes_to_OffScreen(CoachBoat.Position[0]) -
                    TPointF{std::sin(w), -std::cos(w)} * (18 * Scale);
  DrawRIB(Canvas, Color, q, Scale, RIB);
  // The label goes to the side away from the wind vector, below the boat when the vector points
  // up. DrawArrowWind chooses the opposite sign, so the two texts stay apart.
  const float shift = TMathTools::GetUpperQuadrants(wind) ? 15 * Scale : -15 * Scale;
  DrawTextShown(Canvas, {q.X, q.Y + shift},
                "Boat " + std::to_string(Index + 1) + " - " + CoachBoat.OwnerName,
                TTextAlign::Center, TAlphaColors::Black, 10 * Scale);
}

void TMapToolsGraphics::DrawBowlineRouting(TCanvas& Canvas, const TListMinutes& ListMinutes) const {
  DrawListMinutes(Canvas, TAlphaColors::Black, ListMinutes, ScaleLineRoutingTrack,
                  TStrokeDash::Dash);
  const TJumbo& jumbo = DataFactory->InterfaceTracks.JumboLft;
  DrawLine(Canvas, TAlphaColors::Black, Bogen_to_OffScreen(jumbo.AttackP1),
           Bogen_to_OffScreen(jumbo.AttackP2), 1.0f, TStrokeDash::Solid);
  // An empty list and a single point both give 0, so the loop does not run and the subtraction
  // cannot wrap round.
  const size_t last = ListMinutes.empty() ? 0 : ListMinutes.size() - 1;
  for (size_t i = 1; i <= last; ++i) {
    // Every fifth point and the last one get a dot. With 13 points these are 5, 10 and 12; the
    // first point has none.
    if (i % 5 != 0 && i != last) continue;
    const TPointF p = Minutes_to_OffScreen(ListMinutes[i]);
    DrawCircle(Canvas, TAlphaColors::Red, p, TAlphaColors::Red, 1.0f, ScaleLineRoutingTrack);
    // The last point gets a second circle of twice the radius, with a black edge, painted over its
    // small dot.
    if (i == last)
      DrawCircle(Canvas, TAlphaColors::Black, p, TAlphaColors::Red, 1.0f,
                 2 * ScaleLineRoutingTrack);
  }
}

void TMapToolsGraphics::DrawAdvantageLine(TCanvas& Canvas) const {
  const float t = AdvantageLine.TrackAngle;
  // The line runs from LP by CL both ways, so it is 2 CL long. Cosine goes with x here, so an
  // angle of 0 lies level, unlike the bearings used for boats and wind, where 0 points up.
  const TPointF reach = TPointF{std::cos(t), std::sin(t)} * AdvantageLine.CL;
  DrawLine(Canvas, TAlphaColors::Red, AdvantageLine.LP - reach, AdvantageLine.LP + reach, 0.5f,
           TStrokeDash::Solid);
}

// ----- Wind and current ----------------------------------------------------------------------

// Wind barb: d is the shaft's direction, e the local x axis across it.
void TMapToolsGraphics::DrawArrowWind(TCanvas& Canvas, TAlphaColor Color, const TMinutes& Position,
                                      const TPolar& Wind, float Scale, bool Text) const {
  const auto B = static_cast<float>(Wind.Betrag);
  const auto W = static_cast<float>(Wind.Winkel);
  const TPointF p = Minutes_to_OffScreen(Position);
  const TPointF d{std::sin(W), -std::cos(W)};
  // The fixed 6 pixels keep a shaft visible in a calm. With B = 10 and Scale = 1 the shaft is 24
  // pixels long and F, the base of the feather size, is 8.
  const float L = 1.8f * B * Scale + 6;
  const float F = L / 3;
  // At small scales the line does not get thinner than one pixel.
  const float w = std::max(1.5f * Scale, 1.0f);
  const TPointF full{WindArrowCos * F, WindArrowSin * F};
  const TPointF half = full * 0.65f;
  DrawLine(Canvas, Color, p, p + d * L, w, TStrokeDash::Solid);
  // Feather n is counted from the far end of the shaft, with n = 0 at the very end.
  const auto feather = [&](int32_t n, bool isFull) {
    DrawFederWind(Canvas, Color, Wind, p, L, n, isFull, half, full, w);
  };
  // The feathers show B rounded to the nearest 5, a full one for 10 and a half one for 5. At 15
  // there is a full one at 0 and a half one at 1; at 25 there are full ones at 0 and 1 and a half
  // one at 2. Below 2.5 the shaft stands alone. A single half feather sits at place 2, away from
  // the end, so that it is not taken for a full one.
  if (B >= 2.5f && B < 7.5f) feather(2, false);
  if (B >= 7.5f) feather(0, true);
  if (B >= 12.5f && B < 17.5f) feather(1, false);
  if (B >= 17.5f) feather(1, true);
  if (B >= 22.5f && B < 27.5f) feather(2, false);
  if (B >= 27.5f) feather(2, true);
  if (B >= 32.5f && B < 37.5f) feather(3, false);
  if (B >= 37.5f) feather(3, true);
  // This step has no upper limit: from 42.5 on the barb stays at four full feathers and a half
  // one, and only the shaft goes on growing.
  if (B >= 42.5f) feather(4, false);
  if (!Text) return;
  // Puts the text beyond the end of the shaft, above it when the wind vector points up and below
  // it otherwise, so that the shaft does not run through it.
  const float shift =
      TMathTools::GetUpperQuadrants(Wind) ? -16 * ScaleBoatsRIB : 16 * ScaleBoatsRIB;
  const TPointF end = p + d * L;
  DrawTextShown(Canvas, {end.X, end.Y + shift}, ToolFactory->StringTools->ToWindString(Wind),
                TTextAlign::Center, TAlphaColors::Black, 10 * ScaleBoatsRIB);
}

void TMapToolsGraphics::DrawFederWind(TCanvas& Canvas, TAlphaColor Color, const TPolar& Wind,
                                      TPointF ShaftStart, float ShaftLength, int32_t FeatherIndex,
                                      bool Full, TPointF HalfFeather, TPointF FullFeather,
                                      float Width) const {
  const auto W = static_cast<float>(Wind.Winkel);
  const TPointF d{std::sin(W), -std::cos(W)};
  const TPointF e{-std::cos(W), -std::sin(W)};
  const auto [fx, fy] = Full ? FullFeather : HalfFeather;
  // Neighbouring feathers are 3.5 pixels plus one line width apart, so thick lines do not merge.
  // With a length of 24, a width of 1.5 and place 1, the feather starts 19 pixels along the shaft.
  const float along = ShaftLength - static_cast<float>(FeatherIndex) * (3.5f + Width);
  // The offsets from the shaft's start are rounded, not the end points themselves. Barbs of the
  // same wind thus have the same shape wherever they stand on the chart.
  const auto whole = [](TPointF v) { return TPointF{std::nearbyint(v.X), std::nearbyint(v.Y)}; };
  const TPointF from = ShaftStart + whole(d * along);
  // The outer end lies fy further along the shaft and fx to the side. For a vector pointing up
  // that side is the right, since -e is then (1, 0).
  const TPointF to = ShaftStart + whole(d * (along + fy) - e * fx);
  DrawLine(Canvas, Color, from, to, Width, TStrokeDash::Solid);
}

void TMapToolsGraphics::DrawArrowCurrent(TCanvas& Canvas, TAlphaColor FillColor, TPointF P,
                                         const TPolar& Current) const {
  struct TArrowCorner {
    float Length;  // times L
    float Turn;  // radians added to the current's direction
  };
  // Tip, head corners, shaft corners and the tip again: a block arrow of length 2L centred on P.
  static constexpr TArrowCorner kCorners[] = {{1.0f, 0.0f},
                                              {0.5f, std::numbers::pi_v<float> / 2},
                                              {0.2357f, std::numbers::pi_v<float> / 4},
                                              {1.0138f, 2.97644f},
                                              {1.0138f, -2.97644f},
                                              {0.2357f, -std::numbers::pi_v<float> / 4},
                                              {0.5f, -std::numbers::pi_v<float> / 2},
                                              {1.0f, 0.0f}};
  // A negative strength draws nothing. A strength of 0 goes on, with all corners falling on P.
  if (Current.Betrag < 0) return;
  // Half the length of the arrow. The corner values give a head L wide and a shaft L/3 wide:
  // 0.2357 at an eighth of a turn is L/6 to the side, and 1.0138 at 2.97644 radians is L/6 to the
  // side and L behind the centre.
  const float L = static_cast<float>(Current.Betrag) * ScaleArrowCurrent;
  const auto W = static_cast<float>(Current.Winkel);
  const TMathTools& tables = *ToolFactory->MathTools;
  TPolygon arrow;
  arrow.reserve(std::size(kCorners));
  for (const TArrowCorner& corner : kCorners) {
    // The sine and cosine come from tables in steps of 0.01 radian instead of being computed for
    // each corner. One index serves both, so ACos must be at least as long as ASin.
    const size_t i = TableIndex(W + corner.Turn, tables.ASin.size());
    arrow.push_back(P + TPointF{tables.ASin[i], -tables.ACos[i]} * (corner.Length * L));
  }
  DrawPolygon(Canvas, TAlphaColors::Black, arrow, FillColor);
}

void TMapToolsGraphics::DrawArrowCurrent(TCanvas& Canvas, TAlphaColor FillColor,
                                         const TMinutes& Position, const TPolar& Current) const {
  DrawArrowCurrent(Canvas, FillColor, Minutes_to_OffScreen(Position), Current);
}

void TMapToolsGraphics::DrawNumericCurrent(TCanvas& Canvas, const TMinutes& Position,
                                           const TPolar& Current) const {
  // Left out together when the small text would be too small to read, by the same limit as in
  // DrawTextItem.
  if (ScaleTextSmall < TextGapFactor) return;
  const TPointF p = Minutes_to_OffScreen(Position);
  const std::string direction =
      DegreeText(static_cast<float>(Current.Winkel * 180 / std::numbers::pi_v<long double>));
  const std::string speed = ToolFactory->StringTools->ToSpeedAsUnits(
      static_cast<float>(Current.Betrag), DataFactory->InterfaceSystem.IndexUnit);
  // Both heights with the font the canvas holds before this drawing sets its own.
  const float h1 = Canvas.TextHeight(direction);
  const float h2 = Canvas.TextHeight(speed);
  // Stacks the two lines about the position with a line height of 0.8. With both heights 20 the
  // direction is centred 8 pixels above the position and the speed 8 pixels below it.
  const float y1 = p.Y - 0.8f * h1 / 2;
  DrawText(Canvas, {p.X, y1}, direction, TTextAlign::Center, TAlphaColors::Blue, ScaleTextSmall);
  DrawText(Canvas, {p.X, y1 + 0.8f * h2}, speed, TTextAlign::Center, TAlphaColors::Blue,
           ScaleTextSmall);
}
