#pragma once
// "Waypoints": the course as an ordered list of up to 12 of the movable marks, edited row by
// row with a mark chooser that moves into the selected row.
#include "dialogs/CFormCoursesMaster.h"

class TForm_Waypoints : public TForm_CoursesMaster {
 public:
  /// The longest waypoint list.
  static constexpr int32_t kMaxWaypoints = 12;

  explicit TForm_Waypoints(TFmxObject* owner = nullptr);

  bool UILoaded = false;
  int32_t IndexWaypoints = 0;

  TListBox* ListBox_Waypoints;
  TComboBox* ComboBox_Waypoints;
  TButton* Button_WaypointUp;
  TButton* Button_WaypointDn;
  TButton* Button_AddWaypoint;
  TButton* Button_DeleteWaypoint;

  void SetDataWaypoints();

  void ListBoxItemClick(TObject* sender);
  void ComboBox_WaypointsChange(TObject* sender);
  void Button_WaypointUpClick(TObject* sender);
  void Button_WaypointDnClick(TObject* sender);
  void Button_AddWaypointClick(TObject* sender);
  void Button_DeleteWaypointClick(TObject* sender);

 protected:
  void CustomActivate() override;
  void CustomSetDataCourse() override;
  /// A hidden line takes its mark out of the course: the legs are rebuilt to say whether any is
  /// left.
  void CustomHideLines() override;
  void CustomApplySettings() override;

 private:
  /// Selects row and moves the mark chooser there.
  void SelectRow(int32_t row);
  /// The boat symbols turned to the changed course, then the course shown.
  void WaypointsChanged();
  /// A course of fewer than two marks is said in the message line: it has no leg to route.
  void SayNoLeg();
};
