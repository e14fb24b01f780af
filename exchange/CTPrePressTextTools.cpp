/*
 * Each text line lands on the list's running row after its own step, so the calls' order and steps
 * fix the layout.
 */
#include "exchange/CTPrePressTextTools.h"

TPrePressTextTools::TPrePressTextTools() : ListPrintLine(std::make_unique<TListPrintLine>()) {}

TPrePressTextTools::~TPrePressTextTools() = default;

void TPrePressTextTools::Reset() {
  ListPrintLine->Clear();
  // Without this the next sheet would start where the last one ended.
  ListPrintLine->Row = 0;
}

void TPrePressTextTools::PressRow(int32_t step) { ListPrintLine->Row += step; }

void TPrePressTextTools::PressLogo(const std::string& name) {
  TPrintLine& line = ListPrintLine->Add();
  line.Typ = TPrintLine::kLogo;
  line.Row = 0;
  line.Bitmap = name;
}

void TPrePressTextTools::PressString(int32_t rowStep, int32_t font, int32_t color, int32_t col,
                                     const std::string& text) {
  // From row 40 a step of 15 puts the text at 55; step 0 adds another column to the same row.
  PressRow(rowStep);
  TPrintLine& line = ListPrintLine->Add();
  line.Typ = TPrintLine::kText;
  line.Row = ListPrintLine->Row;
  line.Col = col;
  line.TextFont = font;
  line.TextColor = color;
  line.Text = text;
}
