#pragma once
// "Tide tables": lists the tide tables of folder "Tides" and downloads them from the reference
// account; the tides are then reloaded.
#include "platform/rtl/Tasks.h"
#include "shell/CFormMaster.h"

class TButton;
class TEdit;
class TExpander;
class TListBox;

class TForm_TideTables : public TForm_Master {
 public:
  static constexpr const char* kFolder = "Tides";
  static constexpr const char* kExt = "tid";

  explicit TForm_TideTables(TFmxObject* owner = nullptr);

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_List;
  TListBox* ListBox_List;
  TEdit* Edit_Message;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  /// A task that waits for the end of the cloud exchange, then starts the tide reload.
  void PostProcessingTides();

  /// The task of the last sync; empty before the first.
  ITask PostProcessingTask() const { return postProcessing_; }

 private:
  ITask postProcessing_;
};
