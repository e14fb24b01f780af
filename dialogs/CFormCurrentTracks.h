#pragma once
// "Track currents": makes the currents derived from the recorded tracks the shown boat's current
// at the chosen time pattern. Its "Clear currents" changes nothing: the track currents end when
// another source is chosen.
#include "dialogs/CFormCurrentField.h"

class TForm_CurrentTracks : public TForm_CurrentField {
 public:
  explicit TForm_CurrentTracks(TFmxObject* owner = nullptr);

  void FormShow(TObject* sender);
  /// The boat's track time pattern (saved with the next settings save).
  void ComboBox_DataChange(TObject* sender);
  void Button_ApplyClick(TObject* sender);
};
