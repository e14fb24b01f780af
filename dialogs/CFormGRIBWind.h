#pragma once
// "GRIB wind": the GRIB source dialog of the shown boat's wind; every refusal leaves the boat on
// its static wind.
#include "dialogs/CFormGRIBSource.h"

class TForm_GRIBWind : public TForm_GRIBSource {
 public:
  /// Position of CustomUI after the GRIB dialogs' ones.
  enum TWindCustom : int32_t { Upload = kGRIBOwnPosition };

  explicit TForm_GRIBWind(TFmxObject* owner = nullptr);

 protected:
  void StartApply() override;
  void StartClear() override;
};
