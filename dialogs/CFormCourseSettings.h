#pragma once
// The course layouts described by a few numbers (Special beat, Special run, Simple beat/run,
// Beat/run, Triangle, Trapezoid): the layout's settings as edits, combo boxes and a check box
// built from its table, from which the chart places the marks.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTInterfaceCourse.h"
#include "dialogs/CFormCoursesMaster.h"
#include "dialogs/CTEditLimit.h"

class TControl;

/// How a setting is read back from its control.
enum class TCourseSettingRead {
  AtLeastZero,  ///< number edit; below 0 it becomes 0 and the edit shows 0
  LegLength,  ///< number edit of a leg's length; 0 or below is refused, as no leg can be sailed
  Clamped,  ///< number edit limited to Min..Max
  Bearing,  ///< number edit of a bearing limited to Min..Max; a whole turn (360) is north, 0
  ItemIndex,  ///< combo box: its item index
  ItemIndexPlus1,  ///< combo box: its item index + 1
  Checked,  ///< check box
};

/// One setting of a layout: its control, caption, the course field and how it is read back.
struct TCourseSetting {
  const char* Control;
  const char* Caption;
  TCourseSettingRead Read;
  float TInterfaceCourse::*Number = nullptr;
  int32_t TInterfaceCourse::*Index = nullptr;
  bool TInterfaceCourse::*Switch = nullptr;
  int32_t Min = 0;
  int32_t Max = 0;
  std::span<const std::string_view> Items{};
};

/// A number layout: its type, the marks it offers, its settings and preview edit, and the
/// fields it keeps fixed.
struct TCourseSettingsLayout {
  int32_t CourseType;
  std::span<const int32_t> OfferedMarks;
  std::span<const TCourseSetting> Settings;
  const char* PreviewEdit;
  /// One inner loop, no windward finish, no start or finish distance.
  bool FixedLoopsAndDistances;
  /// The starting line without bias.
  bool FixedBias;
};

class TForm_CourseSettings : public TForm_CoursesMaster {
 public:
  TForm_CourseSettings(TFmxObject* owner, const TCourseSettingsLayout& layout);

  /// The layout's controls in the order of its settings table.
  std::vector<TControl*> SettingControls;
  TEdit* Edit_Preview;

  /// The course fields of the table (and the mark sequence) into the controls, and back.
  void SetFormData();
  /// Gives the notes of the numbers typed past their ranges and held to them.
  TEditLimitNotes GetFormData();

  void ApplySettingsClick(TObject* sender);
  void EnterSettingsClick(TObject* sender);

 protected:
  void CustomSetDataCourse() override;
  void CustomHideLines() override;
  void CustomApplySettings() override;

 private:
  void ShowMovableMarkAndRedraw();
  /// The layout's number edits and the line lengths.
  std::vector<TNumberEdit> NumberEdits() const;
  /// Whether a leg's length is typed as 0 or below; the first such one is named in the message
  /// line.
  bool RefusedLegOfNoLength();
  const TCourseSettingsLayout& layout_;
};
