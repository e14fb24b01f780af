#pragma once
// "Course areas": a named set of course areas of the shown chart, each a named circle.
#include "data/CTListCourseArea.h"
#include "dialogs/CFormDataMaster.h"
#include "dialogs/CTPositionEditor.h"

class TTabControl;

class TForm_CourseAreas : public TForm_DataMaster {
 public:
  explicit TForm_CourseAreas(TFmxObject* owner = nullptr);

  /// The working copy.
  TListCourseArea ListCourseArea;

  TTabControl* TabControl_AData;
  TEdit* Edit_AName;
  TEdit* Edit_ADiameter;
  TPositionEditor P1;
  TButton* Button_AAdd;
  TButton* Button_ADelete;
  TButton* Button_ACopy;

  /// Rebuilds the tabs and shows an item: mode 0 the current tab's, 2 that or the last, 4 the
  /// last (its tab selected).
  void FormSetData(int32_t mode);
  void FormGetData();
  /// Writes the active set and the chart's settings.
  void ApplyListCourseArea();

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
  TListCourseArea& ActiveSet();
  /// The item of the current tab; -1 when none.
  int32_t CurrentItem();
  void RefillListOfSets();
};
