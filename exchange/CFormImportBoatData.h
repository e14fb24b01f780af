#pragma once
// The frame of the two boat-data import dialogs: beside the import frame's file list, buttons,
// progress bar, preview grid and message line, "Load data", the boat's sail number, the coach
// boat that is assigned the log, "Local time" and the columns of date-time, time and position,
// in a column of parameter rows beside the preview grid.
#include <string>
#include <vector>

#include "exchange/CFormImport.h"

class TCheckBox;
class TLayout;

class TForm_ImportBoatData : public TForm_Import {
 public:
  explicit TForm_ImportBoatData(TFmxObject* owner);

  TButton* Button_Load;
  /// The parameter rows, left of the preview grid.
  TLayout* Layout_Parameter;
  TEdit* Edit_SailNo;
  TCheckBox* CheckBox_LOC;
  TComboBox* ComboBox_UTC;
  TComboBox* ComboBox_TIME;
  TComboBox* ComboBox_Lat;
  TComboBox* ComboBox_Lon;

  /// Ends any chart edit, resets progress bar and grid, fills the owner combo, empties the column
  /// combos, disables "Preview data" and "Import data" and lists the logs.
  virtual void FormShow(TObject* sender);
  void Button_LoadClick(TObject* sender);

 protected:
  /// Starts the dialog's load job.
  virtual void StartLoad() = 0;
  /// Every column combo, emptied at each showing.
  virtual std::vector<TComboBox*> ColumnCombos() const = 0;
  /// A row of the parameter column: its label and a control of class T named name.
  template <class T>
  T* ParameterRow(const std::string& name, const std::string& label);
  /// The preview grid's header: the time 70, the position 90 and the values 60 wide.
  void SetPreviewHeader(const std::vector<std::string>& texts);
  /// A group title in the parameter column.
  void GroupTitle(const std::string& text);
  /// The first entries of the control list, the same in both dialogs.
  TControlRegistry SharedCustomUI() const;
};
