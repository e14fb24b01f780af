/*
 * Paints a time graph in one pass: DrawOnCanvas fixes the dimensions and the time scale, then goes
 * from the axes to the title, the series, the regression line and, on top, the time line. GetX,
 * GetY1 and GetY2 read scales and origins kept in members, which ScaleAxisX and DrawAxisY set, so
 * an axis has to come before what is plotted on it. Text placement works through myTexts, the
 * boxes taken so far in this drawing. Pen, font and fill are state of the canvas, so a step sets
 * them before it measures or draws.
 */
#include "measurements/CTGraph.h"

#include <algorithm>
#include <cmath>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TAlphaColor kAxisColor = TAlphaColors::Black;
constexpr float kAxisWidth = 0.5f;
constexpr float kGridWidth = 0.2f;
constexpr TAlphaColor kLineXColor = TAlphaColors::Green;
constexpr float kLineXWidth = 0.5f;
constexpr TAlphaColor kRegressionColor = TAlphaColors::Red;
constexpr float kRegressionWidth = 0.5f;
constexpr TAlphaColor kLabelFillColor = TAlphaColors::Yellow;
constexpr float kTicFontSize = 10;
constexpr float kUnitFontSize = 12;
constexpr float kLRFontSize = 13;
constexpr float kMarkSize = 4;
/// Text boxes are this much larger than their text.
constexpr float kTextBoxScale = 1.2f;
/// Room between two texts of the graph, pixels: texts closer than this read as one.
constexpr float kTextGap = 4;
/// The widest high-water label, which the labels of a tidal axis are kept apart by.
constexpr const char* kWidestHWLabel = "-X.0";
constexpr const char* kHWLabel = "HW";
constexpr const char* kDegreeUnit = "deg";
/// Arrow heads of the L/R arrow: strokes this far to the side and back, pixels.
constexpr float kArrowHead = 6;

// Sets all four stroke properties, the dash too, since the canvas keeps them between calls:
// otherwise the dots of the regression pen would carry over into the next solid line.
void SetPen(TCanvas& canvas, TAlphaColor color, float width,
            TStrokeDash dash = TStrokeDash::Solid) {
  canvas.Stroke.Kind = TBrushKind::Solid;
  canvas.Stroke.Color = color;
  canvas.Stroke.Thickness = width;
  canvas.Stroke.Dash = dash;
}
void SetAxisPen(TCanvas& canvas) { SetPen(canvas, kAxisColor, kAxisWidth); }
void SetGridPen(TCanvas& canvas) { SetPen(canvas, kAxisColor, kGridWidth); }
void SetLineXPen(TCanvas& canvas) { SetPen(canvas, kLineXColor, kLineXWidth); }
void SetRegressionPen(TCanvas& canvas) {
  SetPen(canvas, kRegressionColor, kRegressionWidth, TStrokeDash::Dot);
}
// The size also governs TextWidth and TextHeight, so this has to run before a TextBox is measured,
// not just before the text is drawn.
void SetFont(TCanvas& canvas, float size, TAlphaColor color) {
  canvas.Font.Size = size;
  canvas.Fill.Kind = TBrushKind::Solid;
  canvas.Fill.Color = color;
}

void Line(TCanvas& canvas, float x1, float y1, float x2, float y2) {
  canvas.DrawLine(TPointF{x1, y1}, TPointF{x2, y2}, 1);
}

/// The box of text at the anchor (font already set): centred vertically on it, and centred on,
/// starting at or ending at it horizontally.
TRectF TextBox(TCanvas& canvas, float x, float y, const std::string& text, TTextAlign align) {
  const float width = canvas.TextWidth(text) * kTextBoxScale;
  const float height = canvas.TextHeight(text) * kTextBoxScale;
  // Centred unless one of the next two lines moves it. A text 50 wide at x = 100 gets a box 60
  // wide: 70 to 130 centred, 100 to 160 leading, 40 to 100 trailing.
  float left = x - width / 2;
  if (align == TTextAlign::Leading) left = x;
  if (align == TTextAlign::Trailing) left = x - width;
  return TRectF{left, y - height / 2, left + width, y + height / 2};
}

// Leaves no trace in myTexts, so texts placed later do not make way for this one; PlaceText is the
// variant that records its box.
void DrawText(TCanvas& canvas, float x, float y, const std::string& text, TTextAlign align) {
  canvas.FillText(TextBox(canvas, x, y, text, align), text, true, 1, align, TTextAlign::Center);
}

bool Overlap(const TRectF& a, const TRectF& b) {
  // The comparisons are strict: boxes that only share an edge do not overlap.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRectF ShiftedX(const TRectF& box, float dx) {
  return TRectF{box.Left + dx, box.Top, box.Right + dx, box.Bottom};
}

/// A value box of the time line: yellow, outlined with the time-line pen, text centred.
void DrawLabel(TCanvas& canvas, const TRectF& box, const std::string& text) {
  SetFont(canvas, kTicFontSize, TAlphaColors::Black);
  canvas.Fill.Color = kLabelFillColor;
  canvas.FillRect(box, 0, 0, AllCorners, 1);
  SetLineXPen(canvas);
  canvas.DrawRect(box, 0, 0, AllCorners, 1);
  // Text is painted with the same fill as the box, so it must go back from yellow to black here.
  canvas.Fill.Color = TAlphaColors::Black;
  canvas.FillText(box, text, true, 1, TTextAlign::Center, TTextAlign::Center);
}

void DrawMarkSquare(TCanvas& canvas, float x, float y, TAlphaColor color) {
  canvas.Fill.Kind = TBrushKind::Solid;
  canvas.Fill.Color = color;
  const float half = kMarkSize / 2;
  canvas.FillRect(TRectF{x - half, y - half, x + half, y + half}, 0, 0, AllCorners, 1);
}

std::string FixedText(long double value, int32_t decimals) {
  return FloatToStrF(value, TFloatFormat::ffFixed, 18, decimals);
}

/// The label value of a direction axis: folded back below 360, except a topmost 360.
long double FoldDegrees(long double v, bool topmost) {
  // Two folds of 360 bring values below 1080 into range: 800 becomes 440 here and 80 below.
  if (v >= 2 * FullCircleDeg<float>) v -= FullCircleDeg<float>;
  // An axis from 0 in steps of 90 with five ticks thus ends in 360, not in a second 0, while a 360
  // further down the axis reads 0. A topmost 540 still becomes 180.
  if (v >= FullCircleDeg<float> && !(topmost && std::nearbyint(v) == FullCircleDeg<float>))
    v -= FullCircleDeg<float>;
  return v;
}

}  // namespace

// One value axis as DrawAxisY takes it. Unit refers to the string in the graph settings, so an
// instance must not outlive them; DrawOnCanvas builds one just for the call. TicCnt counts the
// ticks at both ends, so n ticks make n - 1 spaces.
struct TGraph::TAxis {
  bool Left;
  const std::string& Unit;
  uint16_t TicCnt;
  long double TicBottom;
  long double TicStep;
  int32_t TicKomma;
  bool DrawGrid;
  TAlphaColor LineColor;
};

// The scale is in value units per pixel, the inverse of myScaleX, hence the division; y0 is the
// pixel of value 0, and pixels count downwards. With a scale of 0.01 the value 1.5 lies 150 pixels
// above y0. A scale of 0, from a tick step of 0, puts every value on y0 instead of dividing by it.
float TGraph::GetY(float v, float y0, float scale) {
  if (v == 0 || scale == 0) return y0;
  return y0 - v / scale;
}

float TGraph::GetX(float t) const { return myX0 + t * myScaleX; }

void TGraph::DrawOnOffScreen(TInterfaceGraph& graph) {
  if (graph.Image != nullptr) {
    // Resized before drawing because DrawOnCanvas takes the graph's dimensions from the canvas.
    graph.OffScreen->SetSize(static_cast<int32_t>(graph.Image->Width()),
                             static_cast<int32_t>(graph.Image->Height()));
  }
  DrawOnCanvas(graph, graph.OffScreen->Canvas());
}

void TGraph::DrawOnDisplay(const TInterfaceGraph& graph, TCanvas& canvas) const {
  // EndScene belongs to a BeginScene that succeeded, so a refusal has to leave before it.
  if (!canvas.BeginScene()) return;
  const TBitmap& bitmap = *graph.OffScreen;
  const TRectF rect{0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
  canvas.DrawBitmap(bitmap, rect, rect, 1);
  canvas.EndScene();
}

void TGraph::DrawOnCanvas(const TInterfaceGraph& graph, TCanvas& canvas) {
  GetDimensions(graph, std::trunc(canvas.Width()), std::trunc(canvas.Height()));
  if (!canvas.BeginScene()) return;
  canvas.Clear(TAlphaColors::White);
  // The value boxes stand where the time line is; the other texts of the header line make way.
  myTexts.clear();
  // Has to precede GetValueBoxes, which finds the time line through GetX.
  ScaleAxisX(graph);
  const std::vector<TValueBox> boxes = GetValueBoxes(graph, canvas);
  // Reserved now although DrawLineX paints them last: the time labels and the title are tested
  // against these boxes on the way.
  for (const TValueBox& box : boxes) myTexts.push_back(box.Box);
  DrawAxisX(graph, canvas);
  if (graph.SetAxisY1) {
    DrawAxisY(graph,
              TAxis{true, graph.UnitAxisY1, graph.TicCntAxisY1, graph.TicBottomY1, graph.TicStepY1,
                    graph.TicKommaY1, graph.DrawGridY1, graph.LineColorY1},
              canvas);
  }
  if (graph.SetAxisY2) {
    DrawAxisY(graph,
              TAxis{false, graph.UnitAxisY2, graph.TicCntAxisY2, graph.TicBottomY2, graph.TicStepY2,
                    graph.TicKommaY2, false, graph.LineColorY2},
              canvas);
  }
  // Waits for both axes, since their units are placed without a test and the title has to find
  // room around them.
  if (graph.SetAxisY1) DrawTitle(graph, canvas);
  if (graph.SetAxisY1) {
    DrawPoints(graph.PointsY1, graph.LineY1, graph.MarkY1, graph.MarkColorY1, graph.LineWidthY1,
               graph.LineColorY1, true, canvas);
  }
  if (graph.SetAxisY2) {
    DrawPoints(graph.PointsY2, graph.LineY2, graph.MarkY2, graph.MarkColorY2, graph.LineWidthY2,
               graph.LineColorY2, false, canvas);
  }
  if (graph.DrawRegression && graph.PointsY1.size() >= 2) DrawLinReg(graph.PointsY1, canvas);
  // Comes last so that the line and its boxes lie over the series.
  DrawLineX(graph, canvas, boxes);
  canvas.EndScene();
}

void TGraph::GetDimensions(const TInterfaceGraph& graph, float width, float height) {
  myWidth = width;
  myHeight = height;
  myLengthAxisX = width - (kMarginLeft + kMarginRight);
  myLengthAxisY = height - (kMarginTop + kMarginBottom);
  // Ticks reach this far to either side of their axis, so a setting of 8 gives 4 here and 2 for
  // the minor ticks.
  myTicDim = graph.TicDim / 2;
  // A tick of under 4 pixels has no room for a shorter minor tick; it gets none.
  myTicDimSmall = myTicDim >= 2 ? myTicDim - 2 : 0;
}

void TGraph::ScaleAxisX(const TInterfaceGraph& graph) {
  // The times are unsigned: a reversed range would wrap to a huge length, and an empty one would
  // divide by zero.
  if (graph.TicRightX <= graph.TicLeftX) return;
  myScaleX = myLengthAxisX / static_cast<float>(graph.TicRightX - graph.TicLeftX);
  // The pixel of time 0, which may lie far outside the plot. For 3600 to 10800 s on 720 pixels the
  // scale is 0.1 and the origin 30 - 360 = -330, so GetX(3600) gives 30, the left margin.
  myX0 = kMarginLeft - std::nearbyint(static_cast<float>(graph.TicLeftX) * myScaleX);
}

void TGraph::DrawAxisX(const TInterfaceGraph& graph, TCanvas& canvas) {
  if (graph.TicRightX <= graph.TicLeftX) return;
  const float axisY = graph.PosAxisX == 0 ? myHeight - kMarginBottom : 0;
  SetAxisPen(canvas);
  Line(canvas, kMarginLeft, axisY, kMarginLeft + myLengthAxisX, axisY);
  DrawTicsX(graph, canvas, axisY, GetTicStepX(graph, canvas));
  if (graph.DrawHW) DrawLineHW(canvas);
}

// Both GetTicStepX, which measures, and DrawTicsX, which draws, take their texts from here, so the
// spacing fits what is shown.
std::string TGraph::TicTextX(const TInterfaceGraph& graph, uint64_t t) const {
  if (graph.DrawHW && t == 0) return kHWLabel;
  return graph.UnitAxisX == 0 ? FixedText(t, graph.TicKommaX)
                              : StringTools.ToTimesAsHHMM(static_cast<uint32_t>(t));
}

// The step whose labels, measured as they are drawn, stand apart: the widest of them is one at
// an end of the axis (most digits), or a high-water label.
uint32_t TGraph::GetTicStepX(const TInterfaceGraph& graph, TCanvas& canvas) const {
  SetFont(canvas, kTicFontSize, TAlphaColors::Black);
  float widest = std::max(canvas.TextWidth(TicTextX(graph, graph.TicLeftX)),
                          canvas.TextWidth(TicTextX(graph, graph.TicRightX)));
  if (graph.DrawHW) widest = std::max(widest, canvas.TextWidth(kWidestHWLabel));
  // A widest text of 30 pixels asks for 30 * 1.2 + 4 = 40. At 0.1 pixels a second, 60 s gives 6
  // and 300 s gives 30, so 600 s with 60 is the first step that fits.
  const float minDist = widest * kTextBoxScale + kTextGap;
  for (uint32_t step : kTicStepsS) {
    if (static_cast<float>(step) * myScaleX >= minDist) return step;
  }
  // Even the largest step may be too narrow on a long axis; DrawTicsX then leaves out the labels
  // that would overlap.
  return kTicStepsS.back();
}

void TGraph::DrawTicsX(const TInterfaceGraph& graph, TCanvas& canvas, float axisY, uint32_t step) {
  const auto xOf = [&](double t) {
    return static_cast<float>((t - graph.TicLeftX) * myScaleX + kMarginLeft);
  };
  SetAxisPen(canvas);
  SetFont(canvas, kTicFontSize, TAlphaColors::Black);
  // The first multiple of step at or after the left end, so labels fall on round times: 1000 with
  // a step of 600 gives 1200. A left end that is itself a multiple stays.
  const uint64_t first = (uint64_t{graph.TicLeftX} + step - 1) / step * step;
  for (uint64_t t = first; t <= graph.TicRightX; t += step) {
    const float x = xOf(static_cast<double>(t));
    Line(canvas, x, axisY - myTicDim, x, axisY + myTicDim);
    const std::string text = TicTextX(graph, t);
    // A label that would reach past the graph is left out: a cut one reads as another time.
    const TRectF box = TextBox(canvas, x, axisY + graph.TicDim, text, TTextAlign::Center);
    if (IsClear(box)) PlaceText(canvas, box, text, TTextAlign::Center);
  }
  // Minor ticks stand halfway between the major ones, starting before the first if there is room.
  // With first = 1200 and step = 600 that is 900: kept when the axis starts at 700, moved on to
  // 1500 when it starts at 1000.
  double minor = static_cast<double>(first) - step / 2.0;
  if (minor < graph.TicLeftX) minor += step;
  for (; minor <= graph.TicRightX; minor += step) {
    const float x = xOf(minor);
    Line(canvas, x, axisY - myTicDimSmall, x, axisY + myTicDimSmall);
  }
}

// Time 0 is at myX0, the same place where TicTextX gives the high-water label.
void TGraph::DrawLineHW(TCanvas& canvas) const {
  SetAxisPen(canvas);
  Line(canvas, myX0, myHeight - kMarginBottom, myX0, kMarginTop);
}

void TGraph::DrawAxisY(const TInterfaceGraph& graph, const TAxis& axis, TCanvas& canvas) {
  const float bottom = myHeight - kMarginBottom;
  const float axisX = axis.Left ? kMarginLeft : kMarginLeft + myLengthAxisX;
  SetAxisPen(canvas);
  Line(canvas, axisX, bottom, axisX, kMarginTop);
  // One tick has no spacing: it sits at the bottom, and the values keep a scale of 1.
  const float d = axis.TicCnt > 1 ? myLengthAxisY / static_cast<float>(axis.TicCnt - 1) : 0;
  // Value units per pixel: five ticks on 200 pixels are 50 apart, so a tick step of 0.5 gives
  // 0.01.
  const float scale = d > 0 ? static_cast<float>(axis.TicStep) / d : 1;
  const bool degrees = axis.Unit == kDegreeUnit;
  for (uint16_t i = 1; i <= axis.TicCnt; ++i) {
    const float y = bottom - static_cast<float>(i - 1) * d;
    // Set anew for each tick, because the grid line of the previous one leaves the thinner grid
    // pen behind.
    SetAxisPen(canvas);
    Line(canvas, axisX - myTicDim, y, axisX + myTicDim, y);
    long double v = (i - 1) * axis.TicStep + axis.TicBottom;
    if (degrees) v = FoldDegrees(v, i == axis.TicCnt);
    SetFont(canvas, kTicFontSize, TAlphaColors::Black);
    if (axis.Left) {
      DrawText(canvas, kMarginLeft - graph.TicDim / 2.0f - 5, y, FixedText(v, axis.TicKomma),
               TTextAlign::Trailing);
    } else {
      DrawText(canvas, axisX + graph.TicDim, y, FixedText(v, axis.TicKomma), TTextAlign::Leading);
    }
    if (axis.DrawGrid) {
      SetGridPen(canvas);
      Line(canvas, kMarginLeft, y, kMarginLeft + myLengthAxisX, y);
    }
    if (i < axis.TicCnt) {
      SetAxisPen(canvas);
      Line(canvas, axisX - myTicDimSmall, y - d / 2, axisX + myTicDimSmall, y - d / 2);
    }
  }
  const float textY = kMarginTop - graph.TicDim - 3;
  SetFont(canvas, kUnitFontSize, axis.LineColor);
  PlaceText(canvas, TextBox(canvas, axisX, textY, axis.Unit, TTextAlign::Center), axis.Unit,
            TTextAlign::Center);
  // Pixel of value 0, from which GetY measures. It need not be on the axis: with a scale of 0.01 a
  // bottom tick of 2 puts it 200 pixels below the axis, one of -1 100 pixels above its lower end.
  const float y0 =
      scale != 0 ? bottom + std::nearbyint(static_cast<float>(axis.TicBottom) / scale) : bottom;
  if (axis.Left) {
    myScaleY1 = scale;
    myY10 = y0;
    if (graph.DrawLR) DrawArrowLR(graph, canvas);
  } else {
    myScaleY2 = scale;
    myY20 = y0;
  }
}

// Over the middle of the time axis, or, where the units or the value boxes stand there, as near
// to it as the title stands clear of them; left out where it has no such place.
void TGraph::DrawTitle(const TInterfaceGraph& graph, TCanvas& canvas) {
  SetFont(canvas, kUnitFontSize, TAlphaColors::Black);
  const float middle = kMarginLeft + myLengthAxisX / 2;
  const TRectF centred =
      TextBox(canvas, middle, kMarginTop - graph.TicDim - 3, graph.Title, TTextAlign::Center);
  std::vector<TRectF> places{centred};
  for (const TRectF& taken : myTexts) {
    // Each taken text offers two places, just left and just right of it. For a title from 250 to
    // 350 and a text from 290 to 330 these are 186 to 286 and 334 to 434; the left one is nearer
    // to the middle and is tried first.
    places.push_back(ShiftedX(centred, taken.Left - kTextGap - centred.Right));
    places.push_back(ShiftedX(centred, taken.Right + kTextGap - centred.Left));
  }
  // The centred place has distance 0 and so stays in front; being stable, the sort keeps left
  // before right at equal distance.
  std::stable_sort(places.begin(), places.end(), [middle](const TRectF& a, const TRectF& b) {
    return std::fabs(a.CenterPoint().X - middle) < std::fabs(b.CenterPoint().X - middle);
  });
  const auto place = std::find_if(places.begin(), places.end(),
                                  [this](const TRectF& box) { return IsClear(box); });
  if (place != places.end()) PlaceText(canvas, *place, graph.Title, TTextAlign::Center);
}

bool TGraph::IsClear(const TRectF& box) const {
  if (box.Left < 0 || box.Top < 0 || box.Right > myWidth || box.Bottom > myHeight) return false;
  return std::none_of(myTexts.begin(), myTexts.end(),
                      [&box](const TRectF& taken) { return Overlap(box, taken); });
}

// Does not test the place: a caller that must not cover other texts asks IsClear first. Font and
// colour are those last set on the canvas.
void TGraph::PlaceText(TCanvas& canvas, const TRectF& box, const std::string& text,
                       TTextAlign align) {
  canvas.FillText(box, text, true, 1, align, TTextAlign::Center);
  myTexts.push_back(box);
}

void TGraph::DrawArrowLR(const TInterfaceGraph& graph, TCanvas& canvas) const {
  const float x = kMarginLeft + myLengthAxisX / 2;
  const float yR = kMarginTop - graph.TicDim + 15;
  const float yL = myHeight - 35;
  SetFont(canvas, kLRFontSize, TAlphaColors::Red);
  DrawText(canvas, x, yR, "R", TTextAlign::Center);
  DrawText(canvas, x, yL, "L", TTextAlign::Center);
  // The shaft stops short of both letters. As y grows downwards, the strokes of the upper head run
  // to larger y and those of the lower head to smaller y.
  const float top = yR + 9;
  const float bottom = yL - 8;
  SetAxisPen(canvas);
  Line(canvas, x, bottom, x, top);
  Line(canvas, x, top, x - kArrowHead, top + kArrowHead);
  Line(canvas, x, top, x + kArrowHead, top + kArrowHead);
  Line(canvas, x, bottom, x - kArrowHead, bottom - kArrowHead);
  Line(canvas, x, bottom, x + kArrowHead, bottom - kArrowHead);
}

// A negative line draws no lines, 0 joins all neighbours, and a positive one is the time gap in
// seconds from which neighbours are no longer joined. A mark of 1 puts a square on every point,
// painted after the lines so that it stays on top.
void TGraph::DrawPoints(const TPolygon& points, int32_t line, uint16_t mark, TAlphaColor markColor,
                        int32_t lineWidth, TAlphaColor lineColor, bool leftAxis,
                        TCanvas& canvas) const {
  const auto at = [&](const TPointF& p) {
    return TPointF{GetX(p.X), leftAxis ? GetY1(p.Y) : GetY2(p.Y)};
  };
  // Whether a line joins point i to the point before it.
  const auto joined = [&](size_t i) {
    // Needs i >= 1. With line = 900, points 600 s apart are joined and points exactly 900 s apart
    // are not.
    return line == 0 || (line > 0 && points[i].X - points[i - 1].X < static_cast<float>(line));
  };
  if (line >= 0) {
    SetPen(canvas, lineColor, static_cast<float>(lineWidth));
    for (size_t i = 1; i < points.size(); ++i) {
      if (joined(i)) canvas.DrawLine(at(points[i - 1]), at(points[i]), 1);
    }
  }
  for (size_t i = 0; i < points.size(); ++i) {
    // A value that no line reaches (the one field of a forecast, a sample between two gaps)
    // would not show at all in a series drawn as a line: it gets the mark of a marked series.
    const bool alone =
        line >= 0 && !(i > 0 && joined(i)) && !(i + 1 < points.size() && joined(i + 1));
    if (mark != 1 && !alone) continue;
    const TPointF pixel = at(points[i]);
    DrawMarkSquare(canvas, pixel.X, pixel.Y, markColor);
  }
}

// Plotted on the left axis between the times of the first and the last point. The points must not
// be empty; DrawOnCanvas asks for at least two.
void TGraph::DrawLinReg(const TPolygon& points, TCanvas& canvas) const {
  float m = 0;
  float b = 0;
  TMathTools::GetLinearRegression(points, m, b);
  const float x1 = points.front().X;
  const float x2 = points.back().X;
  SetRegressionPen(canvas);
  canvas.DrawLine(TPointF{GetX(x1), GetY1(m * x1 + b)}, TPointF{GetX(x2), GetY1(m * x2 + b)}, 1);
}

// Asked by both GetValueBoxes and DrawLineX, so the boxes and the line appear or stay away
// together. A line exactly on either end of the axis still counts as shown.
bool TGraph::IsLineXShown(const TInterfaceGraph& graph) const {
  const float x = GetX(static_cast<float>(graph.LineX));
  return graph.DrawLineX && x >= kMarginLeft && x <= kMarginLeft + myLengthAxisX;
}

std::vector<TGraph::TValueBox> TGraph::GetValueBoxes(const TInterfaceGraph& graph,
                                                     TCanvas& canvas) const {
  std::vector<TValueBox> boxes;
  if (!IsLineXShown(graph)) return boxes;
  const float x = GetX(static_cast<float>(graph.LineX));
  const float labelY = kMarginTop - 2 - graph.TicDim;
  // Must be the size DrawLabel writes with, or the boxes measured here would not fit their text.
  SetFont(canvas, kTicFontSize, TAlphaColors::Black);
  const auto add = [&](float at, const std::string& text, TTextAlign align) {
    if (!text.empty()) boxes.push_back({TextBox(canvas, at, labelY, text, align), text});
  };
  // A single value is centred over the line; with a second one the boxes stand 2 pixels to either
  // side of it. An empty text gets no box.
  if (graph.ValueY2.empty()) {
    add(x, graph.ValueY1, TTextAlign::Center);
  } else {
    add(x - 2, graph.ValueY1, TTextAlign::Trailing);
    add(x + 2, graph.ValueY2, TTextAlign::Leading);
  }
  return boxes;
}

void TGraph::DrawLineX(const TInterfaceGraph& graph, TCanvas& canvas,
                       const std::vector<TValueBox>& boxes) const {
  if (!IsLineXShown(graph)) return;
  const float x = GetX(static_cast<float>(graph.LineX));
  SetLineXPen(canvas);
  Line(canvas, x, myHeight - kMarginBottom, x, kMarginTop - 2);
  for (const TValueBox& box : boxes) DrawLabel(canvas, box.Box, box.Text);
}
