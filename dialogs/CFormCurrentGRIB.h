#pragma once
// "GRIB currents": the GRIB source dialog of the shown boat's current, with its time shift and
// speed change; a refused file leaves the boat the current applied before.
#include "dialogs/CFormGRIBSource.h"

class TForm_CurrentGRIB : public TForm_GRIBSource {
 public:
  /// Positions of CustomUI after the GRIB dialogs' ones.
  enum TCurrentCustom : int32_t {
    NumericCurrents = kGRIBOwnPosition,
    TimeShift,
    SpeedChange,
    Upload
  };

  explicit TForm_CurrentGRIB(TFmxObject* owner = nullptr);

  TCheckBox* CheckBox_NumericCurrents;
  TComboBox* ComboBox_TimeShift;
  TComboBox* ComboBox_SpeedChange;

  void FormShow(TObject* sender) override;
  void ComboBox_TimeShiftChange(TObject* sender);
  void ComboBox_SpeedChangeChange(TObject* sender);

 protected:
  void StartApply() override;
  void StartClear() override;

 private:
  /// Stores the combo's index into the boat's entry of field and saves the map settings.
  void StoreIndex(TComboBox* combo, TListBoatInteger& field);
};
