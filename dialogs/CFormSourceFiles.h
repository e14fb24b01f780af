#pragma once
// What the model-current and the GRIB source dialogs share: a cloud group that exchanges the
// source's folder, a file group that lists its files and previews one, a preview grid whose last
// row tells whether the shown boat's field is applied, a handle group that applies or clears
// the field, the message and Close. The base builds, lists and wires all of them; a subclass
// adds its own controls, places the groups and starts its own jobs.
#include <cstdint>
#include <initializer_list>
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
struct TSourceFiles {
  TSourceFields Fields;
  /// The caption in front of the shown boat.
  const char* Caption;
  const char* Folder;
  const char* Ext;
  const char* CloudTitle;
  const char* FilesTitle;
  const char* PreviewCaption;
  /// The rows of the file group below its list.
  int32_t FileRows;
  const char* PreviewTitle;
  /// The labels of the preview's rows, the applied row last.
  std::span<const char* const> RowLabels;
  /// Position of the preview grid in the control list.
  int32_t PreviewGrid;
  const char* HandleTitle;
  /// The rows of the handle group, the subclass's own included.
  int32_t HandleRows;
  const char* GridCaption;
  const char* ApplyCaption;
  const char* ClearCaption;
};

class TForm_SourceFiles : public TForm_Master {
 public:
  static constexpr float kFileListHeight = 100;
  /// Positions of CustomUI that the jobs address; a subclass lists the message, the preview grid
  /// and its own controls after these, from kOwnPosition on, in the order its jobs know.
  enum TCustom : int32_t {
    Preview = 0,
    ClearPreview = 1,
    Apply = 2,
    Clear = 3,
    CloseButton = 4,
    Grid = 5,
    ProgressLoad = 6,
    Load = 7,
    ProgressApply = 8
  };
  static constexpr int32_t kOwnPosition = ProgressApply + 1;
  /// The positions a job switches off while it runs.
  static inline const TListInteger BusyControls = {Preview, ClearPreview, Apply, Clear,
                                                   CloseButton};

  /// Builds the groups, the message and Close, one below the other, lists the controls of the
  /// positions above in CustomUI and connects the handlers.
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
  TExpander* Expander_Preview;
  TTMSFMXGrid* TMSFMXGrid_PreView;
  TExpander* Expander_Handle;
  TProgressBar* ProgressBar_Apply;
  TComboBox* ComboBox_Grid;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TEdit* Edit_Message;
  TButton* Button_Close;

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
  /// A subclass's control and its position in CustomUI.
  struct TCustomEntry {
    int32_t Position;
    TObject* Control;
  };
  /// Lists the subclass's own controls in CustomUI, each at its position: the positions follow
  /// on the ones listed before.
  void AddCustom(std::initializer_list<TCustomEntry> entries);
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
  /// The boat's fields of this source.
  TCube2D& DataCube() const;
  TCube2D& Cube() const;
  std::string& FileName() const;
  int32_t& GridIndex() const;

 private:
  void WireHandlers();
  TInterfaceRouting& Routing() const;
  size_t Boat() const;

  const TSourceFiles Files;
};
