#pragma once
// "measurements wind": follows the hot file of a wind log (Expedition csv or NMEA-0183). While
// "Realtime measurements" is ticked, Timer_Sync reads the lines the log gained 1 s after the box
// was ticked and then every 10 s. Only one of the two wind logs can be followed at a time.
#include <string>

#include "core/CTTypes.h"
#include "dialogs/CFormTimedMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TExpander;
class TTMSFMXGrid;

class TForm_WindMeasurement : public TForm_TimedMaster {
 public:
  explicit TForm_WindMeasurement(TFmxObject* owner = nullptr);

  std::string HotFolder;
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
  void SetFormEnabled();
  void SetFormHotFolder();
  void SetFormHotFiles();
  void SetFormData();
  /// Reads the hot file unless the other wind log is followed (or a reading still runs).
  void GetHotFile();
  void ComboBox_HotFolderChange(TObject* sender);
  void ComboBox_HotFileChange(TObject* sender);
  void CheckBox_ActivateChange(TObject* sender);
  void Timer_SyncTimer(TObject* sender) override;
  void Timer_ClockTimer(TObject* sender) override;
  void Button_CloseClick(TObject* sender);

 private:
  bool Locked() const;
  bool IsExpedition() const;
  /// The realtime flag of the chosen log and of the other one.
  bool& OwnRealTime();
  bool OtherRealTime() const;
  std::string& SensorHotFolder();
  std::string& SensorHotFile();
  void RefuseChangeWhileReading();

  /// The next reading starts at line 1; set on the UI thread, taken over by the next job start
  /// so that a running reading never sees the line change under it.
  bool restartAtLine1_ = false;
};
