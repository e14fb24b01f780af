/*
 * Turns a settings table into a working dialog: the constructor makes one control for each row,
 * and the form then copies course fields into the controls and back by following the row's member
 * pointers. A change in a control leads to CustomApplySettings, which refuses unusable input,
 * snapshots the course, reads the form into it and has the marks placed. A successful placement is
 * drawn and saved, a failed one is rolled back, and either way the controls are filled again from
 * the course. SettingControls runs parallel to the table, and the casts to concrete control types
 * rely on that.
 */
#include "dialogs/CFormCourseSettings.h"

#include <optional>

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTEditLimit.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "sources/CTPackageMaps.h"

namespace {

/// The bias index of a starting line square to the course.
constexpr int32_t kNoBias = 10;

// The constructor and the methods that cast controls share this test and IsComboSetting. A read
// kind known to neither gets a check box, so a new number or list kind has to be added here as
// well.
bool IsEditSetting(const TCourseSetting& s) {
  return s.Read == TCourseSettingRead::AtLeastZero || s.Read == TCourseSettingRead::LegLength ||
         s.Read == TCourseSettingRead::Clamped || s.Read == TCourseSettingRead::Bearing;
}

bool IsComboSetting(const TCourseSetting& s) {
  return s.Read == TCourseSettingRead::ItemIndex || s.Read == TCourseSettingRead::ItemIndexPlus1;
}

/// The combo box entry of a stored index and back.
int32_t ComboOffset(const TCourseSetting& s) {
  return s.Read == TCourseSettingRead::ItemIndexPlus1 ? 1 : 0;
}

// A caption "Course angle [deg]" gives the name "Course angle" and the unit "deg".
TEditLimit LimitOf(const TCourseSetting& s) {
  const std::string caption = s.Caption;
  // For "Course angle [deg]" open is 12 and close is 17, so the unit starts at 14 and has 17 - 12
  // - 2 = 3 characters. A caption without a bracketed unit is used whole, with an empty unit.
  const size_t open = caption.rfind(" [");
  const size_t close = caption.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return {caption, s.Min, s.Max, ""};
  return {caption.substr(0, open), s.Min, s.Max, caption.substr(open + 2, close - open - 2)};
}

}  // namespace

// The base constructor has already built the common controls, including the Layout_Custom that
// receives the rows here.
TForm_CourseSettings::TForm_CourseSettings(TFmxObject* owner, const TCourseSettingsLayout& layout)
    : TForm_CoursesMaster(owner, layout.CourseType,
                          TListInteger(layout.OfferedMarks.begin(), layout.OfferedMarks.end())),
      layout_(layout) {
  // Typing a digit alone does not mark the course as edited here; CustomApplySettings does so once
  // the numbers have passed its checks.
  NumberKeysEdit = false;
  const TKeyEvent numberKeys = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    Edit_NumberKeyDown(s, k, c, sh);
  };
  for (const TCourseSetting& setting : layout.Settings) {
    TControl* control = nullptr;
    if (IsEditSetting(setting)) {
      auto* edit =
          NewCaptionedControl<TEdit>(*this, *Layout_Custom, setting.Control, setting.Caption);
      edit->OnKeyDown = numberKeys;
      edit->OnEnter = [this](TObject* s) { EnterSettingsClick(s); };
      edit->OnExit = [this](TObject* s) { ApplySettingsClick(s); };
      control = edit;
    } else if (IsComboSetting(setting)) {
      auto* combo =
          NewCaptionedControl<TComboBox>(*this, *Layout_Custom, setting.Control, setting.Caption);
      // The items go in before OnChange is set, so filling the box cannot start a placement.
      for (std::string_view item : setting.Items) combo->Add(std::string(item));
      combo->OnChange = [this](TObject* s) { ApplySettingsClick(s); };
      control = combo;
    } else {
      auto* check =
          NewCaptionedControl<TCheckBox>(*this, *Layout_Custom, setting.Control, setting.Caption);
      check->OnChange = [this](TObject* s) { ApplySettingsClick(s); };
      control = check;
    }
    // Pushed once for each row whatever its kind, which keeps SettingControls[i] the control of
    // Settings[i].
    SettingControls.push_back(control);
  }
  // The preview stays out of SettingControls, so it is filled with the form but never read back.
  Edit_Preview = NewCaptionedControl<TEdit>(*this, *Layout_Custom, layout.PreviewEdit, "Marks");
  Edit_Preview->SetReadOnly(true);
}

void TForm_CourseSettings::SetFormData() {
  const TInterfaceCourse& course = DataFactory->InterfaceCourse;
  TFormTools& tools = *ToolFactory->FormTools;
  for (size_t i = 0; i < layout_.Settings.size(); ++i) {
    const TCourseSetting& setting = layout_.Settings[i];
    TControl* control = SettingControls[i];
    if (IsEditSetting(setting)) {
      SetEdit(tools, static_cast<TEdit*>(control), course.*setting.Number, 0);
    } else if (IsComboSetting(setting)) {
      // Inner loops of 3 select entry 2 in a box read as index + 1; the same offset is added again
      // on reading.
      SetComboBoxItemIndex(tools, static_cast<TComboBox*>(control),
                           course.*setting.Index - ComboOffset(setting));
    } else {
      SetCheckBoxChecked(tools, static_cast<TCheckBox*>(control), course.*setting.Switch);
    }
  }
  SetEdit(tools, Edit_Preview, course.CourseMarksPreView);
}

// Writes straight into the shared course, so a caller that may have to undo the change must store
// the course first.
TEditLimitNotes TForm_CourseSettings::GetFormData() {
  TInterfaceCourse& course = DataFactory->InterfaceCourse;
  TFormTools& tools = *ToolFactory->FormTools;
  TEditLimitNotes notes;
  for (size_t i = 0; i < layout_.Settings.size(); ++i) {
    const TCourseSetting& setting = layout_.Settings[i];
    TControl* control = SettingControls[i];
    switch (setting.Read) {
      case TCourseSettingRead::AtLeastZero:
      case TCourseSettingRead::LegLength:
        // Both kinds are read with 0 as the lower bound. A leg of 0 or less does not get here from
        // CustomApplySettings, which refuses it beforehand.
        GetEdit(tools, static_cast<TEdit*>(control), course.*setting.Number, 0.0f);
        break;
      case TCourseSettingRead::Bearing:
        // Must come before the limiting below: the range ends at 359, so 360 would otherwise be
        // held to 359 instead of becoming 0.
        TakeWholeTurnAsNorth(tools, static_cast<TEdit*>(control));
        [[fallthrough]];
      case TCourseSettingRead::Clamped: {
        const std::optional<float> kept =
            GetEditLimited(tools, *ToolFactory->StringTools, static_cast<TEdit*>(control),
                           LimitOf(setting), notes);
        // Without a value from the edit the course field keeps its old number.
        if (kept) course.*setting.Number = *kept;
        break;
      }
      case TCourseSettingRead::ItemIndex:
      case TCourseSettingRead::ItemIndexPlus1:
        course.*setting.Index =
            GetComboBoxItemIndex(tools, static_cast<TComboBox*>(control)) + ComboOffset(setting);
        break;
      case TCourseSettingRead::Checked:
        course.*setting.Switch = static_cast<TCheckBox*>(control)->IsChecked();
        break;
    }
  }
  // These layouts show no controls for the four fields, so values left by another course type,
  // such as three loops, are replaced here.
  if (layout_.FixedLoopsAndDistances) {
    course.CourseInnerLoops = 1;
    course.CourseFinishWindward = false;
    course.CourseStartDistance = 0;
    course.CourseFinishDistance = 0;
  }
  if (layout_.FixedBias) course.CourseIndexBias = kNoBias;
  return notes;
}

// Table rows come first and the two line lengths last; a refusal names the first failing edit in
// this order.
std::vector<TForm_CoursesMaster::TNumberEdit> TForm_CourseSettings::NumberEdits() const {
  std::vector<TNumberEdit> edits;
  for (size_t i = 0; i < layout_.Settings.size(); ++i) {
    const TCourseSetting& setting = layout_.Settings[i];
    if (IsEditSetting(setting)) {
      edits.push_back({static_cast<TEdit*>(SettingControls[i]), setting.Caption});
    }
  }
  for (const TNumberEdit& line : LineEdits()) edits.push_back(line);
  return edits;
}

// A leg from a mark to the same place has no direction to sail: the course would be laid out and
// saved with its marks on one another.
bool TForm_CourseSettings::RefusedLegOfNoLength() {
  TFormTools& tools = *ToolFactory->FormTools;
  for (size_t i = 0; i < layout_.Settings.size(); ++i) {
    const TCourseSetting& setting = layout_.Settings[i];
    if (setting.Read != TCourseSettingRead::LegLength) continue;
    const std::optional<float> length =
        GetEditNumber(tools, static_cast<TEdit*>(SettingControls[i]));
    // An edit without a number is passed over because RefusedWithoutNumber reports it and runs
    // first. A length of 0 is refused, 0.5 is accepted.
    if (!length || *length > 0.0f) continue;
    ShowRefusal(NoLengthRefusal(setting.Caption));
    return true;
  }
  return false;
}

void TForm_CourseSettings::ShowMovableMarkAndRedraw() {
  RedrawChart();
  SetDataMovableMark();
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_CourseSettings::EnterSettingsClick(TObject* sender) {
  if (!GetLockUI()) SetEditActive(*ToolFactory->FormTools, sender);
}

void TForm_CourseSettings::ApplySettingsClick(TObject* sender) {
  if (GetLockUI()) return;
  // Combo boxes and check boxes share this handler, and the cast keeps them from being treated as
  // an edit that was made active on entry.
  if (dynamic_cast<TEdit*>(sender) != nullptr) SetEditInactive(*ToolFactory->FormTools, sender);
  CustomApplySettings();
}

// ---- Layout steps -----------------------------------------------------------------------------

void TForm_CourseSettings::CustomSetDataCourse() {
  // Runs at the end of the opening and after a moved mark, to show a course that is already in
  // place; it reads nothing from the controls.
  ShowMovableMarkAndRedraw();
  SetFormData();
  SetMasterFormData();
}

void TForm_CourseSettings::CustomHideLines() {
  // HideLine has already stored the switch and the marks' Hide flags, so the preview is rebuilt
  // from them before the settings are applied.
  JobSteps().SetPreViewCourseMarks(*PackageFactory, *DataFactory);
  CustomApplySettings();
}

// The bias is no part of the course snapshot: it is put back with it, so that a refused
// placement leaves the whole course as it was.
void TForm_CourseSettings::CustomApplySettings() {
  // The order matters: the leg check relies on missing numbers having been refused. The course is
  // still untouched at this point, so refilling the form brings back the last accepted values.
  if (RefusedWithoutNumber(NumberEdits()) || RefusedLegOfNoLength()) {
    SetFormData();
    SetMasterFormData();
    return;
  }
  IsEdited = true;
  TInterfaceCourse& course = DataFactory->InterfaceCourse;
  // The snapshot has to precede GetFormData and GetMasterFormData, as both overwrite the course in
  // place.
  DataFactory->StoreCourse();
  const int32_t bias = course.CourseIndexBias;
  const TEditLimitNotes notes = GetFormData();
  GetMasterFormData();
  const bool placed = PackageFactory->PackageMaps->GetMarkPositionsBySettings(*DataFactory);
  ShowPlacement(placed, notes);
  if (placed) {
    JobSteps().SetPreViewCourseMarks(*PackageFactory, *DataFactory);
    ShowMovableMarkAndRedraw();
    JobSteps().SaveSettingsCourse(*ToolFactory, *DataFactory);
  } else {
    DataFactory->RestoreCourse();
    course.CourseIndexBias = bias;
  }
  // Needed after success and failure alike, so that the tracks belong to the course now held, be
  // it new or restored.
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  // Shows what was really stored: a triangle's outer angle typed as 85 now reads 80, and after a
  // failed placement the old values return.
  SetFormData();
  SetMasterFormData();
}
