#pragma once
// "Model currents": lists the tidal-model files of folder "Models" (downloaded from the reference
// account), previews one, applies it as the shown boat's current or clears it.
#include <string>

#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TListBox;
class TProgressBar;
class TTMSFMXGrid;

class TForm_CurrentModel : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t {
    Preview = 0,
    ClearPreview = 1,
    Apply = 2,
    Clear = 3,
    CloseButton = 4,
    Grid = 5,
    ProgressLoad = 6,
    Load = 7,
    ProgressApply = 8,
    Message = 9,
    PreviewGrid = 10,
    NumericCurrents = 11,
    TimeShift = 12,
    SpeedChange = 13
  };
  /// The positions a job switches off while it runs.
  static inline const TListInteger BusyControls = {Preview, ClearPreview, Apply, Clear,
                                                   CloseButton};
  static constexpr const char* kFolder = "Models";
  static constexpr const char* kExt = "mdl";

  explicit TForm_CurrentModel(TFmxObject* owner = nullptr);

  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_Files;
  TListBox* ListBox_List;
  TEdit* Edit_Load;
  TProgressBar* ProgressBar_Load;
  TButton* Button_Preview;
  TButton* Button_ClearPreview;
  TExpander* Expander_Preview;
  TTMSFMXGrid* TMSFMXGrid_PreView;
  TExpander* Expander_Handle;
  TProgressBar* ProgressBar_Apply;
  TComboBox* ComboBox_Grid;
  TCheckBox* CheckBox_NumericCurrents;
  TComboBox* ComboBox_TimeShift;
  TComboBox* ComboBox_SpeedChange;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// Rows 0..4 from the boat's model data as read; row 5 "Applied" or "Not applied".
  void FormSetPreview();
  /// The preview's last row (any thread).
  static void ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory, bool applied);

  void FormShow(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Button_PreviewClick(TObject* sender);
  void Button_ClearPreviewClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void ComboBox_GridChange(TObject* sender);
  void ComboBox_TimeShiftChange(TObject* sender);
  void ComboBox_SpeedChangeChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  void WireHandlers();
};
