#pragma once
// The timed wind-pattern editor: a named pattern of wind events, one tab per event.
#include "data/CTListWindPatternTime.h"
#include "dialogs/CFormDataMaster.h"

class TComboBox;
class TRadioButton;
class TTabControl;
class TTimeEdit;

class TForm_WindPatternTime : public TForm_DataMaster {
 public:
  explicit TForm_WindPatternTime(TFmxObject* owner = nullptr);

  /// The working copy.
  TListWindPatternTime ListWindPatternTime;

  TExpander* Expander_Events;
  TTabControl* TabControl_AData;
  TRadioButton* RadioButton_BeginLocalTime;
  TTimeEdit* TimeEdit_BeginLocalTime;
  TRadioButton* RadioButton_BeginAfterStart;
  TTimeEdit* TimeEdit_BeginAfterStart;
  TTimeEdit* TimeEdit_Length;
  TRadioButton* RadioButton_Periodic;
  TComboBox* ComboBox_SpeedPer;
  TComboBox* ComboBox_AnglePer;
  TTimeEdit* TimeEdit_Period;
  TRadioButton* RadioButton_Linear;
  TComboBox* ComboBox_SpeedLin;
  TComboBox* ComboBox_AngleLin;
  TButton* Button_AAdd;
  TButton* Button_ADelete;
  TButton* Button_ACopy;

  /// Rebuilds the tabs and shows an event: mode 0 the current tab's, 2 that or the last, 4 the
  /// last (its tab selected); the defaults when none.
  void FormSetData(int32_t mode);
  void FormGetData();

  void FormShow(TObject* sender);
  void FormChangeData(TObject* sender);
  void TabControl_ADataChange(TObject* sender);
  void Button_AAddClick(TObject* sender);
  void Button_ACopyClick(TObject* sender);
  void Button_ADeleteClick(TObject* sender);

 protected:
  void CustomSetKey(const std::string& region, const std::string& name,
                    const std::string& ownerKey) override;
  void CustomLoad() override;
  void CustomSave() override;
  void CustomDelete() override;
  void CustomApply() override;
  void CustomReset() override;
  void CustomPostProcessingCloud() override;

 private:
  TListWindPatternTime& CurrentSet();
  int32_t CurrentItem();
  void ShowEvent(const TWindPatternTime& event);
};
