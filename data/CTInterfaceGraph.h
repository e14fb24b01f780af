#pragma once
// The settings and drawing surface of one strip-chart graph: a time axis and up to two value
// axes.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CTTypes.h"
#include "platform/fmx/Graphics.h"

class TImage;

/// One strip-chart graph.
class TInterfaceGraph {
 public:
  /// Opaque colours of the default curves.
  static constexpr TAlphaColor kOpaqueRed = 0xFFFF0000;
  static constexpr TAlphaColor kOpaqueBlue = 0xFF0000FF;

  std::string Title;
  uint16_t TicDim = 10;
  int32_t UnitAxisX = 0;
  uint16_t PosAxisX = 0;
  /// First and last tick of the x axis.
  uint32_t TicLeftX = 0;
  uint32_t TicRightX = 0;
  /// Decimals of the x labels.
  int32_t TicKommaX = 1;
  bool DrawGridX = false;
  bool DrawLineX = false;
  /// Mark the first y axis with "R" and "L".
  bool DrawLR = false;
  /// Draw the high-water line.
  bool DrawHW = false;
  bool SetAxisY1 = true;
  std::string UnitAxisY1;
  uint16_t TicCntAxisY1 = 0;
  long double TicBottomY1 = 0.0L;
  long double TicBottomY1Def = 0.0L;
  uint16_t TicCntAxisY1Def = 0;
  long double TicStepY1 = 1.0L;
  int32_t TicKommaY1 = 1;
  bool DrawGridY1 = false;
  TAlphaColor SplitColorY1 = 0;
  int32_t LineY1 = 0;
  uint16_t MarkY1 = 1;
  long double MarkRadiusY1 = 0.0L;
  TAlphaColor MarkColorY1 = kOpaqueRed;
  int32_t LineWidthY1 = 1;
  TAlphaColor LineColorY1 = kOpaqueBlue;
  bool DrawRegression = false;
  bool SetAxisY2 = true;
  std::string UnitAxisY2;
  uint16_t TicCntAxisY2 = 0;
  long double TicBottomY2 = 0.0L;
  long double TicBottomY2Def = 0.0L;
  uint16_t TicCntAxisY2Def = 0;
  long double TicStepY2 = 1.0L;
  int32_t TicKommaY2 = 1;
  int32_t LineY2 = 0;
  uint16_t MarkY2 = 1;
  long double MarkRadiusY2 = 0.0L;
  TAlphaColor MarkColorY2 = kOpaqueBlue;
  int32_t LineWidthY2 = 1;
  TAlphaColor LineColorY2 = kOpaqueRed;
  /// X position of the time line.
  uint32_t LineX = 0;
  /// Values shown at the time line.
  std::string ValueY1;
  std::string ValueY2;
  /// The drawn points of the two curves.
  TPolygon PointsY1;
  TPolygon PointsY2;
  /// The image the graph is drawn into; not owned.
  TImage* Image = nullptr;
  /// Off-screen bitmap of the graph.
  std::unique_ptr<TBitmap> OffScreen = std::make_unique<TBitmap>();

  /// Sets `Image`.
  void Connect(TImage* image) { Image = image; }
};
