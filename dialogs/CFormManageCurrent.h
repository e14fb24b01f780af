#pragma once
// "Data management currents": the current measurements of each coach boat, which of them are
// shown and feed the coach-boat current field (by day, time of day, time to high water, wind
// range, speed limit), the speed and direction of one measurement edited, one deleted, and the
// current files synchronised with the team account on request or every 60 s in realtime.
#include <atomic>

#include "dialogs/CFormTimedMaster.h"

/// Why "Save data" stored nothing: a box held no number.
inline constexpr const char* MessageNoSpeedToSave = "Nothing saved: the speed box holds no number";
inline constexpr const char* MessageNoDirToSave =
    "Nothing saved: the direction box holds no number";

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TLabel;
class TLayout;
class TRadioButton;
class TTabControl;
class TTMSFMXGrid;

class TForm_ManageCurrent : public TForm_TimedMaster {
 public:
  explicit TForm_ManageCurrent(TFmxObject* owner = nullptr);

  /// The save handler runs: cell clicks leave the edits alone.
  bool LockGrid = false;
  /// The realtime timer may start a sync (cleared while a sync of the button runs).
  std::atomic<bool> SyncEnabled{true};

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_Control;
  TCheckBox* CheckBox_Control;
  TCheckBox* CheckBox_DisplayValue;
  TCheckBox* CheckBox_DisplayTime;
  TCheckBox* CheckBox_DisplayDate;
  TCheckBox* CheckBox_Max;
  TComboBox* ComboBox_Max;
  TLabel* Label_Units;
  TExpander* Expander_Display;
  TRadioButton* RadioButton_All;
  TRadioButton* RadioButton_Day;
  TRadioButton* RadioButton_Time;
  TComboBox* ComboBox_TimeSpanDay;
  TRadioButton* RadioButton_HW;
  TComboBox* ComboBox_TimeSpanHW;
  TExpander* Expander_Sync;
  TCheckBox* CheckBox_Realtime;
  TExpander* Expander_Wind;
  TCheckBox* CheckBox_TWS;
  TComboBox* ComboBox_TWSFrom;
  TComboBox* ComboBox_TWSTo;
  TCheckBox* CheckBox_TWA;
  TComboBox* ComboBox_TWAFrom;
  TComboBox* ComboBox_TWATo;
  TExpander* Expander_Data;
  TTabControl* TabControl_Data;
  TTMSFMXGrid* TMSFMXGrid_Filter;
  TLabel* Label_Count;
  TButton* Button_Delete;
  TEdit* Edit_Speed;
  TEdit* Edit_Dir;
  TButton* Button_Save;
  TCheckBox* CheckBox_HideCurrent;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void SetFormData();
  void SetFormDataSelected(int32_t row);
  void TabControl_DataChange(TObject* sender);
  void Button_DeleteClick(TObject* sender);
  void Button_SaveClick(TObject* sender);
  void TMSFMXGrid_FilterDblClick(TObject* sender);
  void CheckBox_RealtimeChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Timer_SyncTimer(TObject* sender) override;
  void Button_CloseClick(TObject* sender);
  void ProcessSync();

 private:
  /// The direction box holds a number past 0 .. 360: a message box names it and the boxes show
  /// the row's stored values again; false, and nothing shown, for one within.
  bool RefusedDirOutside(int32_t row);
  void StartManageCurrent();
  void StartFormData();
  /// The selected data row, or 0 when none is (row 0 is the header).
  int32_t SelectedDataRow();
  void ShowBoat();
  /// Makes the controls: the left column's panels, the data panel and the close button.
  void BuildControls();
  /// The cloud storage and measurements control panels.
  void BuildMeasurementPanels(TLayout& left);
  void BuildDisplayPanel(TLayout& left);
  /// The synchronization and wind correlation panels.
  void BuildSyncAndWindPanels(TLayout& left);
  /// The measured data: tabs, grid and the edit row below it.
  void BuildDataPanel();
  void WireHandlers();
  /// The display switches, choices and modes: each stores its setting and filters anew.
  void WireFilterHandlers();
  void PostProcessSync();
};
