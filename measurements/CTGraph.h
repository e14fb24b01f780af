#pragma once
// One strip graph: a time axis, one or two value axes, up to two series, an optional
// least-squares line, an optional high-water line and the time line with its value boxes. The
// graph is drawn into the off-screen bitmap of its settings and copied onto the image when the
// image paints. UI thread only: the working values below belong to one drawing at a time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "data/CTInterfaceGraph.h"
#include "platform/fmx/Graphics.h"

/// Draws the graphs of one strip chart, one after the other.
class TGraph {
 public:
  /// Candidate steps of the time ticks, seconds, smallest first.
  static constexpr std::array<uint32_t, 7> kTicStepsS = {60, 300, 600, 900, 1800, 3600, 7200};
  /// Margins around the plot area, pixels.
  static constexpr float kMarginLeft = 30;
  static constexpr float kMarginRight = 30;
  static constexpr float kMarginTop = 25;
  static constexpr float kMarginBottom = 20;

  /// Redraws the whole graph into graph.OffScreen, sized first to graph.Image (whole pixels;
  /// the bitmap keeps its size when no image is connected).
  void DrawOnOffScreen(TInterfaceGraph& graph);
  /// Copies graph.OffScreen onto canvas (the image's paint canvas) at full opacity; nothing when
  /// the canvas cannot be drawn on.
  void DrawOnDisplay(const TInterfaceGraph& graph, TCanvas& canvas) const;
  /// The drawing of DrawOnOffScreen onto any canvas of the graph's size (Width x Height).
  void DrawOnCanvas(const TInterfaceGraph& graph, TCanvas& canvas);

  /// Pixel x of time t (seconds) and pixel y of value v on the left / right axis, as set by the
  /// last drawing.
  float GetX(float t) const;
  float GetY1(float v) const { return GetY(v, myY10, myScaleY1); }
  float GetY2(float v) const { return GetY(v, myY20, myScaleY2); }

 private:
  /// One value axis: its settings as the drawing reads them.
  struct TAxis;
  /// A value box of the time line: its place and text.
  struct TValueBox {
    TRectF Box;
    std::string Text;
  };

  void GetDimensions(const TInterfaceGraph& graph, float width, float height);
  void ScaleAxisX(const TInterfaceGraph& graph);
  void DrawAxisX(const TInterfaceGraph& graph, TCanvas& canvas);
  uint32_t GetTicStepX(const TInterfaceGraph& graph, TCanvas& canvas) const;
  std::string TicTextX(const TInterfaceGraph& graph, uint64_t t) const;
  void DrawTicsX(const TInterfaceGraph& graph, TCanvas& canvas, float axisY, uint32_t step);
  void DrawAxisY(const TInterfaceGraph& graph, const TAxis& axis, TCanvas& canvas);
  void DrawTitle(const TInterfaceGraph& graph, TCanvas& canvas);
  void DrawArrowLR(const TInterfaceGraph& graph, TCanvas& canvas) const;
  void DrawPoints(const TPolygon& points, int32_t line, uint16_t mark, TAlphaColor markColor,
                  int32_t lineWidth, TAlphaColor lineColor, bool leftAxis, TCanvas& canvas) const;
  void DrawLinReg(const TPolygon& points, TCanvas& canvas) const;
  bool IsLineXShown(const TInterfaceGraph& graph) const;
  std::vector<TValueBox> GetValueBoxes(const TInterfaceGraph& graph, TCanvas& canvas) const;
  void DrawLineX(const TInterfaceGraph& graph, TCanvas& canvas,
                 const std::vector<TValueBox>& boxes) const;
  /// Whether box lies inside the graph and clear of every text placed so far.
  bool IsClear(const TRectF& box) const;
  /// Draws text in box, which it then takes: no later text is placed over it.
  void PlaceText(TCanvas& canvas, const TRectF& box, const std::string& text, TTextAlign align);
  void DrawLineHW(TCanvas& canvas) const;
  static float GetY(float v, float y0, float scale);

  /// Clock texts of the time labels.
  TStringTools StringTools;
  /// The boxes of the texts placed in the drawing so far.
  std::vector<TRectF> myTexts;
  float myWidth = 0;
  float myHeight = 0;
  float myLengthAxisX = 0;
  float myLengthAxisY = 0;
  uint16_t myTicDim = 0;
  uint16_t myTicDimSmall = 0;
  float myScaleX = 0;
  float myScaleY1 = 0;
  float myScaleY2 = 0;
  float myX0 = 0;
  float myY10 = 0;
  float myY20 = 0;
};
