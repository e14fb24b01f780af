#pragma once
// "measurements currents": follows the hot folder and hot file of a floating current-measuring
// buoy (Rivulet or Drogue). While "Realtime measurements" is ticked, Timer_Sync reads the hot
// file 1 s after the first tick and then every 10 s; the reading itself is the measurement
// package's.
#include <string>

#include "dialogs/CFormSensorMaster.h"

class TForm_CurrentMeasurement : public TForm_SensorMaster {
 public:
  explicit TForm_CurrentMeasurement(TFmxObject* owner = nullptr);

  void FormShow(TObject* sender);
  void SetFormHotFolder();
  void SetFormHotFiles();
  void SetFormData();
  void ComboBox_HotFolderChange(TObject* sender);
  void ComboBox_HotFileClick(TObject* sender);
  void ComboBox_HotFileChange(TObject* sender);
  void CheckBox_ActivateChange(TObject* sender);
  void Timer_SyncTimer(TObject* sender) override;

 private:
  /// The hot folder and hot file fields of the chosen buoy; nullptr without one.
  std::string* SensorHotFolder();
  std::string* SensorHotFile();
  void StartHotFileJob();
  void RefuseChangeWhileReading();
};
