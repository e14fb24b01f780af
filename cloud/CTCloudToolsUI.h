#pragma once
// The feedback of cloud tasks in the requesting dialog: message, buttons and the file list.
#include <string>

#include "cloud/CTCloudToolsData.h"

class TButton;
class TEdit;
class TListBox;

/// Second level of the cloud facade chain. Every operation may be called from any thread, does
/// nothing for a nil control, and has changed the control on the UI thread when it returns.
class TCloudToolsUI : public TCloudToolsData {
 public:
  using TCloudToolsData::TCloudToolsData;

  /// edit shows text.
  void SetMessage(TEdit* edit, const std::string& text);
  void SetButtonEnabled(TButton* button, bool enabled);
  /// Removes every row.
  void ClrListBox(TListBox* listBox);
  /// Appends one row.
  void AddListBox(TListBox* listBox, const std::string& text);
  /// rows := the texts of list, after a first row "none" when addNone.
  void AddListBox(TListBox* listBox, const TStringList& list, bool addNone);
};
