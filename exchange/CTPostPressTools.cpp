#include "exchange/CTPostPressTools.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPrintLine.h"
#include "exchange/CTPrintSteps.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/Resources.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"

namespace {

struct TFontOfCode {
  float Size;
  bool Bold;
};

// Font codes 0 to 4.
constexpr std::array<TFontOfCode, 5> kFonts = {
    {{14, false}, {11, false}, {24, true}, {14, true}, {13, true}}};
// Colour codes 0 to 2.
constexpr std::array<TAlphaColor, 3> kColors = {TAlphaColors::Black, TAlphaColors::Blue,
                                                TAlphaColors::Red};

// The text box is wider than the measured text so that no glyph is cut at its right edge.
constexpr float kTextBoxWidthFactor = 1.2f;
// Between two texts of one row that would otherwise touch (horizontal layout units).
constexpr float kTextGapUnits = 20.0f;
// The logo's width as a part of the page width, and its distances from the right and top edges.
constexpr float kLogoPagePart = 4.5f;
constexpr float kLogoRightUnits = 50;
constexpr float kLogoTopUnits = 40;
// The chart picture's margin on both sides and at the bottom, and its frame.
constexpr float kMapMarginUnits = 42;
constexpr float kMapFrameThickness = 0.5f;
// Size steps that fit a long text into the sheet's width.
constexpr int32_t kFitSteps = 3;
// Halvings of the size range that find how small the broken texts must be to end above the chart.
constexpr int32_t kFitToMapSteps = 12;

}  // namespace

void TPostPressTools::SetScalePaper(const TPrinter& printer) {
  SetScalePaper(printer.PageWidth(), printer.PageHeight());
}

void TPostPressTools::SetScalePaper(int32_t pageWidth, int32_t pageHeight) {
  PageWidth = pageWidth;
  PageHeight = pageHeight;
  DotsPerMmHor = static_cast<float>(pageWidth) / kPageUnitsWide;
  DotsPerMmVer = static_cast<float>(pageHeight) / kPageUnitsHigh;
}

void TPostPressTools::SetSizeOfMap(int32_t width, int32_t height, TPackageFactory& packageFactory,
                                   TInterfaceMap& map) {
  MapWidth = width;
  MapHeight = height;
  TPrintSteps& steps = PrintSteps();
  steps.CopyBitmapToStoredScreen(packageFactory);
  steps.InitScreenSize(packageFactory, map, static_cast<float>(width), static_cast<float>(height));
  steps.InitPrinterScreen(packageFactory);
}

void TPostPressTools::PostPressFont(TCanvas& canvas, const TPrintLine& line) {
  canvas.Fill.Kind = TBrushKind::Solid;
  canvas.Stroke.Kind = TBrushKind::Solid;
  if (HasIndex(kColors, line.TextColor)) {
    canvas.Stroke.Color = kColors[static_cast<size_t>(line.TextColor)];
  }
  canvas.Fill.Color = canvas.Stroke.Color;
  if (!HasIndex(kFonts, line.TextFont)) return;
  const TFontOfCode& font = kFonts[static_cast<size_t>(line.TextFont)];
  canvas.Font.Size = font.Size;
  canvas.Font.Style = font.Bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
}

TPostPressTools::TPressedText TPostPressTools::PostPressString(TCanvas& canvas,
                                                               const TPrintLine& line,
                                                               float minLeft, float down) const {
  return LayOutString(canvas, line, {minLeft, down, 1.0f, true});
}

TPostPressTools::TPressedText TPostPressTools::LayOutString(TCanvas& canvas, const TPrintLine& line,
                                                            const TTextPlace& place) const {
  const float x = std::max(GetMmToDotsHor(static_cast<float>(line.Col)), place.MinLeft);
  if (place.Draw && !canvas.BeginScene()) return {x, 0.0f, 0.0f};
  PostPressFont(canvas, line);
  const float fullSize = canvas.Font.Size;
  std::vector<std::string> lines = BreakIntoLines(canvas, line.Text, RoomToRightEdge(x));
  if (lines.size() > 1 && place.BrokenScale < 1.0f) {
    canvas.Font.Size = fullSize * place.BrokenScale;
    lines = BreakIntoLines(canvas, line.Text, RoomToRightEdge(x));
  }
  const float size = canvas.Font.Size;
  const float h = canvas.TextHeight(line.Text);
  float y = GetMmToDotsVer(static_cast<float>(line.Row)) + place.Down;
  float right = x;
  for (const std::string& text : lines) {
    const float width = FitToRightEdge(canvas, text, x);
    if (place.Draw) {
      canvas.FillText(TRectF{x, y, x + kTextBoxWidthFactor * width, y + h}, text, false, 1.0f,
                      TTextAlign::Leading, TTextAlign::Leading);
    }
    canvas.Font.Size = size;
    right = std::max(right, x + width);
    y += h;
  }
  canvas.Font.Size = fullSize;
  if (place.Draw) canvas.EndScene();
  return {right, h * static_cast<float>(lines.size() - 1), y};
}

namespace {

// A UTF-8 continuation byte: the middle of a character, never a place to cut.
bool InsideCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the longest head of text that ends between whole characters and fits (its
// first character when none does), so that every piece carries something.
size_t CharactersThatFit(const std::string& text, const std::function<bool(size_t)>& fits) {
  size_t cut = 1;
  while (cut < text.size() && InsideCharacter(text[cut])) ++cut;
  for (size_t next = cut; next < text.size();) {
    do {
      ++next;
    } while (next < text.size() && InsideCharacter(text[next]));
    if (!fits(next)) break;
    cut = next;
  }
  return cut;
}

}  // namespace

// Set smaller to fit, a long message was printed at a third of the sheet's size and a long file
// name, one word, smaller still: both unreadable. A word too wide for the room is broken between
// its characters instead.
std::vector<std::string> BreakIntoLines(TCanvas& canvas, const std::string& text, float room) {
  std::vector<std::string> lines;
  std::string rest = text;
  const std::function<bool(size_t)> fits = [&](size_t length) {
    return canvas.TextWidth(rest.substr(0, length)) <= room;
  };
  while (room > 0.0f && !fits(rest.size())) {
    // The longest head of rest ending before a blank that fits, else the part of its first word
    // that fits; blanks leading the text stay with the word after them.
    size_t cut = rest.find(' ', rest.find_first_not_of(' '));
    if (cut == std::string::npos || !fits(cut)) {
      cut = CharactersThatFit(rest, fits);
      if (cut == rest.size()) break;  // a last character wider than the room
      lines.push_back(rest.substr(0, cut));
      rest = rest.substr(cut);
      continue;
    }
    for (size_t next = rest.find(' ', cut + 1); next != std::string::npos && fits(next);
         next = rest.find(' ', next + 1)) {
      cut = next;
    }
    const size_t begin = rest.find_first_not_of(' ', cut);
    if (begin == std::string::npos) break;  // only blanks follow: they draw nothing
    lines.push_back(rest.substr(0, rest.find_last_not_of(' ', cut) + 1));
    rest = rest.substr(begin);
  }
  lines.push_back(rest);
  return lines;
}

float TPostPressTools::RoomToRightEdge(float left) const {
  return static_cast<float>(PageWidth) - GetMmToDotsHor(kMapMarginUnits) - left;
}

// Cut at the paper's edge, the end of a long text was lost without a sign: a line that runs past
// the chart's right edge even so, a single character wider than the room, is set smaller.
float TPostPressTools::FitToRightEdge(TCanvas& canvas, const std::string& text, float left) const {
  const float room = RoomToRightEdge(left);
  float width = canvas.TextWidth(text);
  // Glyphs do not scale quite in step with the size; a second step takes up the rest.
  for (int32_t step = 0; step < kFitSteps && width > room && room > 0.0f; ++step) {
    canvas.Font.Size = canvas.Font.Size * room / width;
    width = canvas.TextWidth(text);
  }
  return width;
}

void TPostPressTools::PostPressLogo(TCanvas& canvas, const TPrintLine& line) const {
  TBitmap logo;
  try {
    LoadBitmapFromResource(logo, line.Bitmap);
  } catch (const EResNotFound&) {
    return;
  }
  if (logo.IsEmpty() || !canvas.BeginScene()) return;
  const float w = static_cast<float>(PageWidth) / kLogoPagePart;
  const float h = static_cast<float>(logo.Height()) * w / static_cast<float>(logo.Width());
  const float left = static_cast<float>(PageWidth) - w - GetMmToDotsHor(kLogoRightUnits);
  const float top = GetMmToDotsVer(kLogoTopUnits);
  const TRectF source{0, 0, static_cast<float>(logo.Width()), static_cast<float>(logo.Height())};
  canvas.DrawBitmap(logo, source, TRectF{left, top, left + w, top + h}, 1.0f);
  canvas.EndScene();
}

// Broken into lines at the sheet's size, a long GRIB file name pushed the tide lines below it
// across the chart: where the block would reach into the chart, its broken texts are set
// smaller, in step, just enough that it ends above the chart's top.
void TPostPressTools::PostPressText(TProgressBar* progressBar, TCanvas& canvas,
                                    const TListPrintLine& list, TToolFactory& toolFactory) const {
  StepProgressBar(*toolFactory.FormTools, progressBar);
  // Measuring sets fonts and colours as drawing does; drawing starts from the canvas's own.
  const TFont font = canvas.Font;
  const TBrush fill = canvas.Fill;
  const TStrokeBrush stroke = canvas.Stroke;
  const auto fits = [&](float scale) {
    const bool above = LayOutText(canvas, list, scale, false) <= MapRect().Top;
    canvas.Font = font;
    canvas.Fill = fill;
    canvas.Stroke = stroke;
    return above;
  };
  float scale = 1.0f;
  if (MapWidth > 0 && !fits(scale)) {
    // The largest scale found that fits; none when the rows reach into the chart unbroken.
    float tooLarge = 1.0f;
    float fitting = 0.0f;
    for (int32_t step = 0; step < kFitToMapSteps; ++step) {
      const float middle = (fitting + tooLarge) / 2.0f;
      (fits(middle) ? fitting : tooLarge) = middle;
    }
    if (fitting > 0.0f) scale = fitting;
  }
  LayOutText(canvas, list, scale, true);
}

float TPostPressTools::LayOutText(TCanvas& canvas, const TListPrintLine& list, float brokenScale,
                                  bool draw) const {
  std::optional<int32_t> row;  // of the last text laid out
  float rowEnd = 0.0f;
  float rowBelow = 0.0f;  // the most that a text of that row reaches below it
  float down = 0.0f;  // what the broken texts of the rows before push the rest down
  float bottom = 0.0f;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TPrintLine& line = list.Items(i);
    if (line.Typ == TPrintLine::kText) {
      const bool sameRow = row == line.Row;
      const float minLeft = sameRow ? rowEnd + GetMmToDotsHor(kTextGapUnits) : 0.0f;
      if (!sameRow) {
        down += rowBelow;
        rowBelow = 0.0f;
      }
      const TPressedText pressed = LayOutString(canvas, line, {minLeft, down, brokenScale, draw});
      rowEnd = pressed.Right;
      rowBelow = std::max(rowBelow, pressed.Below);
      bottom = std::max(bottom, pressed.Bottom);
      row = line.Row;
    }
    if (draw && line.Typ == TPrintLine::kLogo) PostPressLogo(canvas, line);
  }
  return bottom;
}

TRectF TPostPressTools::MapRect() const {
  const float w = static_cast<float>(PageWidth) - 2 * GetMmToDotsHor(kMapMarginUnits);
  const float h = static_cast<float>(MapHeight) * w / static_cast<float>(MapWidth);
  const float left = GetMmToDotsHor(kMapMarginUnits);
  const float top = static_cast<float>(PageHeight) - h - GetMmToDotsVer(kMapMarginUnits);
  return TRectF{left, top, left + w, top + h};
}

void TPostPressTools::PostPressMap(TProgressBar* progressBar, TCanvas& canvas,
                                   TToolFactory& toolFactory,
                                   TPackageFactory& packageFactory) const {
  StepProgressBar(*toolFactory.FormTools, progressBar);
  if (MapWidth <= 0) return;
  const TRectF rect = MapRect();
  const TPackageMaps& maps = *packageFactory.PackageMaps;
  maps.CopyPrinterScreenToCanvas(canvas, rect);
  maps.DrawMapFrame(canvas, TAlphaColors::Black, kMapFrameThickness, rect);
}
