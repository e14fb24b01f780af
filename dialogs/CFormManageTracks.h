#pragma once
// "Data management tracks": the recorded tracks of one day that are shown and analysed: the days
// with track files of the chart's region, the track list with a show box per track and editable
// class, sail number and helm, selection by class, cutting before and after a time of day, a
// start-box filter, currents along the tracks and the bowline routing. The folder "DataTracks"
// is synchronised with the team account.
#include <string>

#include "dialogs/CTTrackedDialogJob.h"
#include "platform/rtl/Classes.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TLayout;
class TRadioButton;
class TSpeedButton;
class TTimeEdit;
class TTMSFMXGrid;

class TForm_ManageTracks : public TForm_Master {
 public:
  explicit TForm_ManageTracks(TFmxObject* owner = nullptr);

  /// The dialog's controls by position (CTThreadManageFilterTracks.h names them; not owned).
  TControlRegistry CustomUI;
  /// The days offered in "Data available on" ("dd.mm.yyyy").
  TStringList ListTracksFile;
  /// The filter job started last.
  TDialogJobTracker Job;

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_Selection;
  TRadioButton* RadioButton_All;
  TRadioButton* RadioButton_Class;
  TComboBox* ComboBox_Class;
  TExpander* Expander_Control;
  TCheckBox* CheckBox_Control;
  TCheckBox* CheckBox_Currents;
  TComboBox* ComboBox_Currents;
  TCheckBox* CheckBox_Bowline;
  TComboBox* ComboBox_Bowline;
  TExpander* Expander_Storage;
  TComboBox* ComboBox_Available;
  TExpander* Expander_Cutting;
  TCheckBox* CheckBox_TimeBeg;
  TTimeEdit* TimeEdit_TimeBeg;
  TSpeedButton* SpeedButton_CutTrackBefore;
  TCheckBox* CheckBox_TimeEnd;
  TTimeEdit* TimeEdit_TimeEnd;
  TSpeedButton* SpeedButton_CutTrackAfter;
  TExpander* Expander_StartBox;
  TCheckBox* CheckBox_StartBox;
  TCheckBox* CheckBox_SyncStartBox;
  TComboBox* ComboBox_StartBox;
  TButton* Button_SetTime;
  TExpander* Expander_Tracks;
  TTMSFMXGrid* TMSFMXGrid_Filter;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void SetFormData();
  void SetFormListTrackFile();
  void GetFormData(TObject* sender);
  void TMSFMXGrid_FilterCellCheckBoxClick(int32_t col, int32_t row);
  void TMSFMXGrid_FilterCellEditDone(int32_t col, int32_t row);
  void ComboBox_AvailableChange(TObject* sender);
  void Button_SetTimeClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  /// The class, sail number and helm texts of a grid row.
  TListString GetFormEditedData(int32_t row) const;

 private:
  void StartFilterJob();
  void SetCaptionDate();
  /// Rebuilds the class list from the day's stored tracks (after a class was edited).
  void RefillClasses();
  /// Makes the controls: the left column's panels, the track grid and the close button.
  void BuildControls();
  /// The cloud storage, track selection, track control and data storage panels.
  void BuildSelectionPanels(TLayout& left);
  /// The cutting and startbox panels.
  void BuildCuttingPanels(TLayout& left);
  void BuildTrackGrid();
  void WireHandlers();
};
