#pragma once
// "Master polars": the reference account's polars come down, get the program's own file names
// and every polar is reloaded.
#include "platform/rtl/Tasks.h"
#include "shell/CFormMaster.h"

class TButton;
class TEdit;
class TListBox;

class TForm_MasterPolars : public TForm_Master {
 public:
  explicit TForm_MasterPolars(TFmxObject* owner = nullptr);

  TListBox* ListBox_List;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TButton* Button_Close;

  /// Centres the dialog in an area of width by height (halves rounded towards zero).
  void SetPosition(int width, int height);
  void FormShow(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

  /// The task that waits for the download to end; nil before the first sync.
  ITask PostProcessingTask() const { return postProcessing_; }

 private:
  void ListReferencePolars();
  void PostProcessingCloud();

  ITask postProcessing_;
};
