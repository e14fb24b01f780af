#pragma once
// The line list of one routing sheet and how rows are added to it: a running row in vertical
// layout units that each added line may move on first.
#include <cstdint>
#include <memory>
#include <string>

#include "exchange/CTPrintLine.h"

class TPrePressTextTools {
 public:
  TPrePressTextTools();
  ~TPrePressTextTools();
  TPrePressTextTools(const TPrePressTextTools&) = delete;
  TPrePressTextTools& operator=(const TPrePressTextTools&) = delete;

  std::unique_ptr<TListPrintLine> ListPrintLine;

  /// Empties the list and puts its row back to 0.
  void Reset();
  /// Moves the row on by step.
  void PressRow(int32_t step);
  /// A logo line of the picture resource name at row 0; the row stays.
  void PressLogo(const std::string& name);
  /// Moves the row on by rowStep, then adds a text line there.
  void PressString(int32_t rowStep, int32_t font, int32_t color, int32_t col,
                   const std::string& text);
};
