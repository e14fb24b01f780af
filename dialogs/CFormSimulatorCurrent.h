#pragma once
// "Measured currents field": makes the current field measured by the coach boats (as chosen in
// the measured-current manager) the shown boat's current over a chosen data area, or takes it
// away again.
#include "dialogs/CFormCurrentField.h"

class TForm_SimulatorCurrent : public TForm_CurrentField {
 public:
  explicit TForm_SimulatorCurrent(TFmxObject* owner = nullptr);

  TComboBox* ComboBox_Center;
  TComboBox* ComboBox_Dimension;

  /// Which measurements feed the field (the manager's selection) and whether it is in use.
  void FormSetPreview();
  void FormShow(TObject* sender);
  /// Any of the three choices: the boat's field takes all three, and the map settings are saved.
  void ComboBox_DataChange(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
};
