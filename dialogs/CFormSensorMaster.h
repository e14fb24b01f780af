#pragma once
// What the two sensor dialogs share: the setup expander with the hot folder, the realtime box,
// the countdown and the hot file; the data grid the reading fills; the message edit and Close.
#include <string>

#include "core/CTTypes.h"
#include "dialogs/CFormTimedMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TExpander;
class TTMSFMXGrid;

class TForm_SensorMaster : public TForm_TimedMaster {
 public:
  explicit TForm_SensorMaster(TFmxObject* owner = nullptr);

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

  void Button_CloseClick(TObject* sender);
};
