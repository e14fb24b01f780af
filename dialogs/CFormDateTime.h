#pragma once
// "Start date and time": sets the shown time in local time or in GMT; Apply recomputes all that
// depends on it, Close puts back a time that was not applied.
#include "shell/CFormMaster.h"

class TButton;
class TCornerButton;
class TDateEdit;
class TEdit;
class TExpander;
class TTimeEdit;
class TTMSFMXGrid;
struct TShownMoment;
enum class TShownClock;

class TForm_DateTime : public TForm_Master {
 public:
  explicit TForm_DateTime(TFmxObject* owner = nullptr);

  TExpander* Expander_Local;
  TDateEdit* DateEdit_DateLocal;
  TTimeEdit* TimeEdit_TimeLocal;
  TButton* Button_TimeNow;
  TExpander* Expander_GMT;
  TDateEdit* DateEdit_DateGMT;
  TTimeEdit* TimeEdit_TimeGMT;
  TExpander* Expander_Info;
  TTMSFMXGrid* TMSFMXGrid_Info;
  TCornerButton* CornerButton_Apply;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// The shown time in both pairs of edits and the zone's texts in the grid.
  void SetFormData();

  void FormShow(TObject* sender);
  void DateEdit_DateLocalChange(TObject* sender);
  void TimeEdit_TimeLocalChange(TObject* sender);
  void DateEdit_DateGMTChange(TObject* sender);
  void TimeEdit_TimeGMTChange(TObject* sender);
  void Button_TimeNowClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  /// The local time changed: GMT follows it, the edits show both.
  void LocalTimeChanged(TDateTime local);
  void GMTChanged(TDateTime gmt);
  void ShowTimeKept(const TShownMoment& before, TShownClock set);
};
