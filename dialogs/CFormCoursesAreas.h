#pragma once
// "Course areas": a named set of course areas of the shown chart, each a named circle.
#include "dialogs/CFormChartSetEditor.h"
#include "dialogs/CTPositionEditor.h"

class TForm_CourseAreas : public TForm_ChartSetEditor<TListCourseArea> {
 public:
  explicit TForm_CourseAreas(TFmxObject* owner = nullptr);

  TEdit* Edit_AName;
  TEdit* Edit_ADiameter;
  TPositionEditor P1;

 protected:
  void ShowItem(const TCourseArea& area) override;
  void ClearItem() override;
  void ReadItem(TCourseArea& area) override;
  void NewItem(TCourseArea& area) override;
  /// An area of no diameter is a circle of no size, and an emptied diameter is read as 0.
  std::optional<TRefusal> Refusal() override;
};
