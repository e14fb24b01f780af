#pragma once
// "Data management wind": the wind the coach boats measured on one day: the days with wind files
// of the chart's region, the coach boats with their first and last sample, each boat's filtered
// samples, and the display settings. The day files of "DataWind" are synchronised with the team
// account on request, and the wind hot files of the day every 60 s in realtime.
#include <atomic>

#include "dialogs/CFormTimedMaster.h"
#include "platform/rtl/Classes.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TLabel;
class TLayout;
class TSpeedButton;
class TTabControl;
class TTimeEdit;
class TTMSFMXGrid;

class TForm_ManageWind : public TForm_TimedMaster {
 public:
  explicit TForm_ManageWind(TFmxObject* owner = nullptr);

  /// The realtime timer may start a sync (cleared while a sync of the button runs).
  std::atomic<bool> SyncEnabled{true};
  /// The days offered in "Data available on" ("dd.mm.yyyy").
  TStringList ListWindFile;

  TExpander* Expander_Realtime;
  TCheckBox* CheckBox_Realtime;
  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_Display;
  TCheckBox* CheckBox_Barbs;
  TCheckBox* CheckBox_Boats;
  TCheckBox* CheckBox_DataFrom;
  TTimeEdit* TimeEdit_DataFrom;
  TSpeedButton* SpeedButton_DataFrom;
  TCheckBox* CheckBox_DataTo;
  TTimeEdit* TimeEdit_DataTo;
  TSpeedButton* SpeedButton_DataTo;
  TComboBox* ComboBox_Avg;
  TExpander* Expander_Storage;
  TComboBox* ComboBox_Available;
  TExpander* Expander_CoachBoats;
  TTMSFMXGrid* TMSFMXGrid_CoachBoats;
  TExpander* Expander_Data;
  TTabControl* TabControl_Data;
  TTMSFMXGrid* TMSFMXGrid_Filter;
  TLabel* Label_Count;
  TCheckBox* CheckBox_HideWind;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void SetFormListWindFile();
  void SetFormData();
  /// The display settings from the controls. A window whose end, both its bounds in force,
  /// lies before its start is refused in the message line: the stored window is kept and its
  /// controls show it again; false. The other settings are taken either way.
  bool GetFormData();
  void TabControl_DataChange(TObject* sender);
  void ComboBox_AvailableChange(TObject* sender);
  void CheckBox_RealtimeChange(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Timer_SyncTimer(TObject* sender) override;
  void Button_CloseClick(TObject* sender);

 private:
  void StartManageWind();
  /// The window's boxes and times as stored.
  void SetDisplayWindow(const TInterfaceCoachBoat& coach);
  void SetCaptionDate();
  /// The request block's folder, region and buttons, shared by both kinds of sync.
  TInterfaceCloud& PrepareRequest();
  void PostProcessSync();
  /// Makes the controls: the left column's panels, the data panel and the close button.
  void BuildControls();
  /// The hot-file synchronization and cloud storage panels.
  void BuildSyncPanels(TLayout& left);
  /// The display settings, data storage and coachboat panels.
  void BuildDisplayPanels(TLayout& left);
  /// The measured data: tabs, grid and the count row below it.
  void BuildDataPanel();
  void WireHandlers();
};
