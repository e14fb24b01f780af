#pragma once
// "Synthetic currents": a synthetic current file of folder "SynthCurrent" (three fields T minutes
// apart, drawn for the chart "SailingArea.map") is loaded, previewed, scaled, turned and applied
// as the shown boat's current, or cleared. The folder comes down from the reference account.
#include "data/CTDataFactory.h"
#include "dialogs/CTTrackedDialogJob.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TImage;
class TLabel;
class TLayout;
class TListBox;
class TMemoryStream;

class TForm_CurrentSynthetic : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t { Apply = 0, Clear = 1, CloseButton = 2 };
  /// The positions a job switches off while it runs.
  static inline const TListInteger BusyControls = {Apply, Clear, CloseButton};
  /// The only chart synthetic currents are drawn for.
  static constexpr const char* kSailingArea = "SailingArea.map";

  explicit TForm_CurrentSynthetic(TFmxObject* owner = nullptr);

  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;
  /// The chart load that an Apply started, and the apply job after it.
  TDialogJobTracker ChartLoad;

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_Files;
  TListBox* ListBox_List;
  TEdit* Edit_Load;
  TButton* Button_Load;
  TExpander* Expander_Handle;
  TCheckBox* CheckBox_NumericCurrents;
  TComboBox* ComboBox_TimePattern;
  TComboBox* ComboBox_SpeedChange;
  TComboBox* ComboBox_AngleChange;
  TComboBox* ComboBox_Grid;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TExpander* Expander_Preview[3];
  TImage* Image_Preview[3];
  TLabel* Label_Preview[3];
  TEdit* Edit_Message;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void FormSetData();
  void FormGetData();
  void ComboBox_TimePatternChange(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Button_LoadClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  /// Makes the controls: the left column's panels, the message row and the previews.
  void BuildControls();
  /// One preview panel per field, top to bottom.
  void BuildPreviews(TLayout& previews);
  void WireHandlers();
  bool IsSailingArea() const;
  void StartApply();
  /// The three preview titles for fields at first, first + T and first + 2T (local time).
  void SetPreviewTitles(TDateTime firstLocal, int64_t stepMinutes);
  /// Preview k shows picture, or white where there is none to show.
  void ShowPreviewPicture(int32_t k, TMemoryStream* picture);
};
