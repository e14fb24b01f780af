#pragma once
// "measurements currents": follows the hot folder and hot file of a floating current-measuring
// buoy (Rivulet or Drogue). While "Realtime measurements" is ticked, Timer_Sync reads the hot
// file 1 s after the first tick and then every 10 s; the reading itself is the measurement
// package's.
#include <string>

#include "core/CTTypes.h"
#include "dialogs/CFormTimedMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TTMSFMXGrid;

class TForm_CurrentMeasurement : public TForm_TimedMaster {
 public:
  explicit TForm_CurrentMeasurement(TFmxObject* owner = nullptr);

  /// The chosen hot folder without trailing delimiter.
  std::string HotFolder;
  /// The folders and files the combos offer.
  TListString HotFolders;
  TListString HotFiles;

  TExpander* Expander_Setup;
  TComboBox* ComboBox_HotFolder;
  TCheckBox* CheckBox_Activate;
  TComboBox* ComboBox_HotFile;
  TExpander* Expander_Data;
  TTMSFMXGrid* TMSFMXGrid_Data;
  TEdit* Edit_Message;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void SetFormHotFolder();
  void SetFormHotFiles();
  void SetFormData();
  void ComboBox_HotFolderChange(TObject* sender);
  void ComboBox_HotFileClick(TObject* sender);
  void ComboBox_HotFileChange(TObject* sender);
  void CheckBox_ActivateChange(TObject* sender);
  void Timer_SyncTimer(TObject* sender) override;
  void Timer_ClockTimer(TObject* sender) override;
  void Button_CloseClick(TObject* sender);

 private:
  /// The hot folder and hot file fields of the chosen buoy; nullptr without one.
  std::string* SensorHotFolder();
  std::string* SensorHotFile();
  bool Locked() const;
  void StartHotFileJob();
  void RefuseChangeWhileReading();
};
