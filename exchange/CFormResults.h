#pragma once
// "Routing Results": the stored results of the last routing run, one leg at a time, the four
// boats side by side. It only reads.
#include <cstdint>

#include "shell/CFormMaster.h"

class TButton;
class TLabel;
class TLayout;
class TSpeedButton;
class TTMSFMXGrid;

class TForm_Results : public TForm_Master {
 public:
  explicit TForm_Results(TFmxObject* owner = nullptr);

  TButton* Button_Close;
  /// The row "<  Leg n  >".
  TLayout* Layout_Leg;
  TSpeedButton* SpeedButton_LegDn;
  TSpeedButton* SpeedButton_LegUp;
  TLabel* Label_Leg;
  TTMSFMXGrid* TMSFMXGrid_Data;

  /// Index of the shown leg, from 0.
  int32_t nLeg = 0;

  /// Every showing starts at the first leg.
  void FormShow(TObject* sender);
  /// Unless the UI lock is held, one leg back or forward within the course.
  void SpeedButton_LegDnClick(TObject* sender);
  void SpeedButton_LegUpClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  /// Fills the label and the grid for nLeg.
  void Display_Results();
};
