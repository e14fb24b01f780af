#pragma once
// "Coachboat wind field": makes the wind measured by the coach boats the shown boat's wind
// field over a chosen data area, or takes it away again.
#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TExpander;
class TTMSFMXGrid;

class TForm_SimulatorWind : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t {
    Apply = 0,
    Clear = 1,
    CloseButton = 2,
    Center = 3,
    Dimension = 4,
    Grid = 5,
    PreviewGrid = 6,
    SetTime = 7
  };

  /// The positions a job disables while it runs.
  inline static const TListInteger JobControls = {Apply, Clear, CloseButton};

  explicit TForm_SimulatorWind(TFmxObject* owner = nullptr);

  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;

  TExpander* Expander_Handle;
  TComboBox* ComboBox_Grid;
  TComboBox* ComboBox_Center;
  TComboBox* ComboBox_Dimension;
  TCheckBox* CheckBox_SetTime;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TExpander* Expander_Preview;
  TTMSFMXGrid* TMSFMXGrid_PreView;
  TButton* Button_Close;

  /// The coach boats' wind data (date, first and last time, averaging) and whether the field
  /// is in use.
  void FormSetPreview();
  /// The preview's last row: "Applied" or "Not applied" (any thread).
  static void ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory, bool applied);

  void FormShow(TObject* sender);
  void ComboBox_GridChange(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
};
