#pragma once
// "Static wind": one wind speed and direction over the whole chart for the shown boat.
#include <string>

#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;

class TForm_TrueWind : public TForm_Master {
 public:
  explicit TForm_TrueWind(TFmxObject* owner = nullptr);

  /// Position 0: the grid combo box. The list does not own its controls (the form does).
  TControlRegistry CustomUI;

  TEdit* Edit_TrueWindSpeed;
  TLabel* Label_TrueWindSpeedHint;
  TEdit* Edit_TrueWindAngle;
  TComboBox* ComboBox_TrueWindGrid;
  TButton* Button_Apply;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// The boat's speed and angle with no decimals, its grid selected.
  void FormSetData();
  /// The edits into the boat's static wind: speed limited to 6..30 kn, angle to 0..359 deg,
  /// each written back, a value past its range named in the message line with the limit used;
  /// and the grid. A text that is no number is refused with a message and leaves the boat's
  /// wind as it was: false.
  bool FormGetData();

  void FormShow(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  /// An apply job of this dialog runs; a second Apply waits for it to end.
  bool IsApplying = false;
};
