#pragma once
// The dialog that switches the program's feature areas on and off.
#include <string>
#include <vector>

#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TExpander;

/// "Gybeline light": one check box per feature switch; every change is written to the feature
/// file and applied at once.
class TForm_Light : public TForm_Master {
 public:
  explicit TForm_Light(TFmxObject* owner = nullptr);

  TCheckBox* CheckBox_MultiBoat = nullptr;
  TCheckBox* CheckBox_EditPolars = nullptr;
  TCheckBox* CheckBox_Tracking = nullptr;
  TCheckBox* CheckBox_CurrentsMeasurements = nullptr;
  TCheckBox* CheckBox_WindMeasurements = nullptr;
  TCheckBox* CheckBox_GRIBWind = nullptr;
  TCheckBox* CheckBox_WindPatterns = nullptr;
  TCheckBox* CheckBox_GRIBCurrents = nullptr;
  TCheckBox* CheckBox_ModelCurrents = nullptr;
  TCheckBox* CheckBox_SynthCurrents = nullptr;
  TCheckBox* CheckBox_RoutingMethod = nullptr;
  TCheckBox* CheckBox_MapSettings = nullptr;
  TCheckBox* CheckBox_StripCharts = nullptr;
  TCheckBox* CheckBox_TideTables = nullptr;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  /// Reads the feature file and ticks the boxes from the switches.
  void SetFormData();
  /// The handler of all 14 boxes, ignored while the UI lock is held: stores and applies the
  /// switches, then starts the refresh job.
  void CheckBox_Change(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  TExpander* Group(const std::string& title);

  std::vector<TExpander*> groups_;
};
