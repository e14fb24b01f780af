#pragma once
// What the model-current and the GRIB source dialogs share: a cloud group that exchanges the
// source's folder, a file group that lists its files and previews one, and a preview grid whose
// last row tells whether the shown boat's field is applied. A subclass builds the preview and
// handle groups, the message and Close, lays them out and starts its own jobs.
#include <span>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "dialogs/CTSourceFields.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TCube2D;
class TEdit;
class TExpander;
class TListBox;
class TProgressBar;
class TStringTools;
class TTMSFMXGrid;

/// What a source dialog's shared part shows, and the boat's fields it reads and writes.
struct TSourceFiles : TSourceFields {
  /// The caption in front of the shown boat.
  const char* Caption;
  const char* Folder;
  const char* Ext;
  const char* CloudTitle;
  const char* FilesTitle;
  const char* PreviewCaption;
  /// The rows of the file group below its list.
  int32_t FileRows;
  /// The labels of the preview's rows, the applied row last.
  std::span<const char* const> RowLabels;
  /// Position of the preview grid in the control list.
  int32_t PreviewGrid;
};

class TForm_SourceFiles : public TForm_Master {
 public:
  static constexpr float kFileListHeight = 100;

  /// Builds the cloud and the file group at the top of the form.
  TForm_SourceFiles(const TSourceFiles& files, TFmxObject* owner);

  /// The controls the jobs address by position; the list does not own them (the form does).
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
  // Built by the subclass.
  TExpander* Expander_Preview = nullptr;
  TTMSFMXGrid* TMSFMXGrid_PreView = nullptr;
  TExpander* Expander_Handle = nullptr;
  TProgressBar* ProgressBar_Apply = nullptr;
  TComboBox* ComboBox_Grid = nullptr;
  TButton* Button_Apply = nullptr;
  TButton* Button_Clear = nullptr;
  TEdit* Edit_Message = nullptr;
  TButton* Button_Close = nullptr;

  /// Column 1 of the preview from the boat's data as read, cleared when none is; the last row
  /// `AppliedRowText`.
  void FormSetPreview();
  /// The text of the preview's last row: "Applied: " and the name of the file applied, or "Not
  /// applied". A refused file leaves the field applied before: the row names that file, not the
  /// one the file box shows.
  static std::string AppliedFileText(const TStringTools& text, bool applied,
                                     const std::string& fileName);

  virtual void FormShow(TObject* sender) = 0;
  void ListBox_ListClick(TObject* sender);
  void Button_PreviewClick(TObject* sender);
  void Button_ClearPreviewClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void ComboBox_GridChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 protected:
  /// Start the subclass's jobs and exchange (the UI lock is free).
  virtual void StartPreview() = 0;
  virtual void StartApply() = 0;
  virtual void StartClear() = 0;
  virtual void StartSync() = 0;
  /// The preview's rows above the applied row for loaded data.
  virtual std::vector<std::string> PreviewValues(const TCube2D& data) const = 0;
  /// The preview's last row: `AppliedFileText` of the boat's field and file.
  std::string AppliedRowText() const;
  /// Fills the shared controls for the shown boat; the files are listed only when no exchange
  /// is running, which fills the list itself.
  void ShowFiles(bool exchanging);
  /// Connects the shared controls, once the subclass has built them all.
  void WireHandlers();
  /// The boat's fields of this source.
  TCube2D& DataCube() const;
  TCube2D& Cube() const;
  std::string& FileName() const;
  int32_t& GridIndex() const;

 private:
  TInterfaceRouting& Routing() const;
  size_t Boat() const;

  const TSourceFiles Files;
};
