#pragma once
// The dialog of the system settings that the measurement import and display use.
#include <string>
#include <string_view>
#include <vector>

#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TEdit;
class TExpander;

/// "Settings Gybeline ": workstation ID, current units and directions, the data root (shown
/// only) and the hot folders of the measurement sources.
class TForm_Settings : public TForm_Master {
 public:
  explicit TForm_Settings(TFmxObject* owner = nullptr);

  TExpander* Panel_Settings;
  TEdit* Edit_ID;
  TComboBox* ComboBox_Units;
  TComboBox* ComboBox_Magnetic;
  TComboBox* ComboBox_Direction;
  TButton* Button_Apply;
  TEdit* Edit_Path;
  TExpander* Panel_HotFolder;
  TEdit* Edit_Drogue;
  TEdit* Edit_Rivulet;
  TEdit* Edit_Expedition;
  TEdit* Edit_NMEA0183;
  TButton* Button_Close;
  TEdit* Edit_Message;

  /// Ends any mark or boundary edit on the chart, fills the choices and shows the settings.
  void FormShow(TObject* sender);
  /// Reads the settings file into the state, all but the shown time, and shows it.
  void SetFormData();
  /// Takes the controls into the state; a hot folder gets a trailing separator.
  void GetFormData();
  /// Shows the workstation ID in capitals while the user types.
  void Edit_IDChangeTracking(TObject* sender);
  /// Takes the settings, reloads the coach boats' currents, interpolates the current fields at
  /// the shown time, starts the refresh job and writes the settings file, in this order.
  void Button_ApplyClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  TEdit* LabelledEdit(TExpander& panel, const std::string& name, const std::string& caption);
  TComboBox* LabelledComboBox(TExpander& panel, const std::string& name,
                              const std::string& caption);

  /// The settings the user chose in their boxes since the dialog showed: Apply stores them even
  /// where the choice is the one that stood in for a refused stored code.
  std::vector<std::string_view> ChosenFields;
};
