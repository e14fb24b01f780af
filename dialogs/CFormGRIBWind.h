#pragma once
// "GRIB wind": the GRIB source dialog of the shown boat's wind; every refusal leaves the boat on
// its static wind.
#include "dialogs/CFormGRIBSource.h"

class TForm_GRIBWind : public TForm_GRIBSource {
 public:
  explicit TForm_GRIBWind(TFmxObject* owner = nullptr);

 protected:
  void StartApply() override;
  void StartClear() override;
};
