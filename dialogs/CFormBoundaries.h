#pragma once
// "Boundaries editor": a named set of boundaries of the shown chart, each a line given by two
// corners, with a common width and the link to the course.
#include "dialogs/CFormChartSetEditor.h"
#include "dialogs/CTPositionEditor.h"

class TCheckBox;

class TForm_Boundaries : public TForm_ChartSetEditor<TListBoundary> {
 public:
  explicit TForm_Boundaries(TFmxObject* owner = nullptr);

  TEdit* Edit_Width;
  TCheckBox* CheckBox_LinkCourse;
  TPositionEditor P1;
  TPositionEditor P2;

  /// Unlinks a linked set and clears the switch.
  void ResetLinkCourse();
  void CheckBox_LinkCourseChange(TObject* sender);

 protected:
  void ShowSet() override;
  void ReadSet() override;
  void ShowItem(const TBoundary& boundary) override;
  void ClearItem() override;
  void ReadItem(TBoundary& boundary) override;
  /// A set whose boundaries change by hand no longer follows the course.
  void BeforeItemsChange() override { ResetLinkCourse(); }
  /// A boundary of no length is invisible on the chart and still blocks the routing; a set
  /// linked to the course at a width of 0 lays both its lines on the course axis.
  std::optional<TRefusal> Refusal() override;

 private:
  /// A typed corner: read at once, and the set no longer follows the course.
  void CornerTyped();
};
