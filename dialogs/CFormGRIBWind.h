#pragma once
// "GRIB wind": lists the GRIB files of folder "GRIBWind", previews one, applies it as the shown
// boat's wind field or clears it, and exchanges the folder with the team account.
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

class TForm_GRIBWind : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t {
    Preview = 0, ClearPreview = 1, Apply = 2, Clear = 3, CloseButton = 4, Grid = 5,
    ProgressLoad = 6, Load = 7, ProgressApply = 8, LinkDateTime = 9, Message = 10,
    PreviewGrid = 11, Upload = 12
  };
  /// The folder of the GRIB wind files and their extension.
  static constexpr const char* kFolder = "GRIBWind";
  static constexpr const char* kExt = "grb";
  /// The boat's GRIB file name while it has none.
  static constexpr const char* kNoFile = "not available";

  explicit TForm_GRIBWind(TFmxObject* owner = nullptr);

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
  TButton* Button_Upload;
  TExpander* Expander_Preview;
  TTMSFMXGrid* TMSFMXGrid_PreView;
  TExpander* Expander_Handle;
  TCheckBox* CheckBox_LinkDateTime;
  TProgressBar* ProgressBar_Apply;
  TComboBox* ComboBox_Grid;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// Column 1 of the preview grid from the boat's GRIB data as read; row 11 "Applied" or
  /// "Not applied".
  void FormSetPreview();

  void FormShow(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Button_PreviewClick(TObject* sender);
  void Button_ClearPreviewClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void ComboBox_GridChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_UploadClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
};
