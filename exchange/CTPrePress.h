#pragma once
// One sheet of a print run as composed: its text lines and its chart picture, with the run's
// bookkeeping it derives from.
#include <memory>

#include "exchange/CTPrePressControl.h"
#include "exchange/CTPrePressMap.h"
#include "exchange/CTPrePressText.h"

class TListPrintLine;

class TPrePress : public TPrePressControl {
 public:
  TPrePress();
  ~TPrePress();
  TPrePress(const TPrePress&) = delete;
  TPrePress& operator=(const TPrePress&) = delete;

  std::unique_ptr<TPrePressText> PrePressText;
  TPrePressMap PrePressMap;

  /// Empties the sheet's lines.
  void Reset();
  const TListPrintLine& GetPressText() const;
  /// One progress step, then the sheet's text with the print run's notes on it.
  void PressText(TProgressBar* progressBar, TToolFactory& toolFactory, TDataFactory& dataFactory,
                 const TSheetNotes& notes = {});
  /// One progress step, then the sheet's chart picture.
  void PressMap(TProgressBar* progressBar, TToolFactory& toolFactory,
                TPackageFactory& packageFactory, TDataFactory& dataFactory,
                TRoutingFactory& routingFactory);
};
