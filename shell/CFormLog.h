#pragma once
// The dialog that shows the cloud log of the shown chart's region.
#include "shell/CFormMaster.h"

class TButton;
class TExpander;
class TMemo;

/// "Get logging informarion": the memo stays empty until "Log cloud" is pressed.
class TForm_Log : public TForm_Master {
 public:
  explicit TForm_Log(TFmxObject* owner = nullptr);

  TExpander* Panel_Logging;
  TMemo* Memo_Log;
  TButton* Button_LogCloud;
  TButton* Button_Close;

  void FormShow(TObject* sender);
  /// The log newest first.
  void Button_LogCloudClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
};
