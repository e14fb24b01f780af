#pragma once
// "Wind pattern": makes a stored timed wind pattern the shown boat's wind.
#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TEdit;

class TForm_WindPattern : public TForm_Master {
 public:
  /// Positions of CustomUI that the job addresses. The pattern clear of position 1 has no work
  /// and no button: its entry stays empty.
  enum TCustom : int32_t {
    Apply = 0,
    ClearPatterns = 1,
    CloseButton = 2,
    Message = 3,
    Temporal = 4,
    Regional = 5,
    Grid = 6
  };

  explicit TForm_WindPattern(TFmxObject* owner = nullptr);

  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;

  TComboBox* ComboBox_Temporal;
  TComboBox* ComboBox_Regional;
  TComboBox* ComboBox_Grid;
  TButton* Button_Apply;
  TEdit* Edit_Message;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
};
