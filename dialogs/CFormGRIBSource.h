#pragma once
// The GRIB source dialogs ("GRIB wind", "GRIB currents"): list the GRIB files of their folder,
// preview one, apply it as the shown boat's field or clear it, and exchange the folder with the
// team account. A subclass adds its own controls and starts its own apply and clear jobs.
#include <string>

#include "data/CTDataFactory.h"
#include "dialogs/CTGRIBSource.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TListBox;
class TProgressBar;
class TTMSFMXGrid;

class TForm_GRIBSource : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address; each subclass lists its own controls after
  /// these, its upload button at Source.UploadPosition.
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
    LinkDateTime = 9,
    Message = 10,
    PreviewGrid = 11
  };
  /// The positions a clear disables while it runs; it leaves the upload button enabled.
  inline static const TListInteger ClearControls = {Preview, ClearPreview, Apply, Clear,
                                                    CloseButton};
  /// The positions a preview or apply disables while it runs.
  static TListInteger JobControls(const TGRIBSource& source) {
    return {Preview, ClearPreview, Apply, Clear, CloseButton, source.UploadPosition};
  }
  static constexpr const char* kExt = "grb";
  /// The preview's row that tells whether the boat's GRIB field is applied.
  static constexpr int32_t kAppliedRow = 11;

  TForm_GRIBSource(const TGRIBSource& source, TFmxObject* owner);

  const TGRIBSource& Source;
  /// The controls in TCustom order, then the subclass's; the list does not own them (the form
  /// does).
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

  virtual void FormShow(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Button_PreviewClick(TObject* sender);
  void Button_ClearPreviewClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void ComboBox_GridChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_UploadClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 protected:
  /// Starts the subclass's apply and clear jobs (the UI lock is free).
  virtual void StartApply() = 0;
  virtual void StartClear() = 0;
  /// The boat's fields of this source.
  TCube2D& DataCube() const;
  TCube2D& Cube() const;
  std::string& FileName() const;
  int32_t& GridIndex() const;

 private:
  void WireHandlers();
  TInterfaceRouting& Routing() const;
  size_t Boat() const;
};
