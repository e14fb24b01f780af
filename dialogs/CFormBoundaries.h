#pragma once
// "Boundaries editor": a named set of boundaries of the shown chart, each a line given by two
// corners, with a common width and the link to the course.
#include "data/CTListBoundary.h"
#include "dialogs/CFormDataMaster.h"
#include "dialogs/CTPositionEditor.h"

class TCheckBox;
class TTabControl;

class TForm_Boundaries : public TForm_DataMaster {
 public:
  explicit TForm_Boundaries(TFmxObject* owner = nullptr);

  /// The working copy.
  TListBoundary ListBoundary;

  TTabControl* TabControl_AData;
  TEdit* Edit_Width;
  TCheckBox* CheckBox_LinkCourse;
  TPositionEditor P1;
  TPositionEditor P2;
  TButton* Button_AAdd;
  TButton* Button_ADelete;
  TButton* Button_ACopy;

  /// Shows the link and the width, rebuilds the tabs and shows a boundary: mode 0 the current
  /// tab's, 2 that or the last, 4 the last, 5 the first (4 and 5 select its tab).
  void FormSetData(int32_t mode);
  void FormGetData();
  /// Lays the active set around the course when linked, writes it and the chart's settings.
  void ApplyBoundaries();
  /// Unlinks a linked set and clears the switch.
  void ResetLinkCourse();

  void FormShow(TObject* sender);
  void FormChangeData(TObject* sender);
  void TabControl_ADataChange(TObject* sender);
  void CheckBox_LinkCourseChange(TObject* sender);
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
  TListBoundary& ActiveSet();
  int32_t CurrentItem();
  void RefillListOfSets();
  /// A typed corner: read at once, and the set no longer follows the course.
  void CornerTyped();
};
