// TForm_CoursesMaster: the controls, the opening, the movable marks and the lines.
#include "dialogs/CFormCoursesMaster.h"

#include <algorithm>
#include <tuple>

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudExchange.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTLengthRefusal.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTDialogControls.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "shell/CTThreadFormData.h"
#include "sources/CTPackageCourse.h"

namespace {

constexpr float kLeftWidth = 300;
constexpr float kListHeight = 110;
constexpr float kLineEditWidth = 80;
constexpr const char* kStartLineCaption = "Starting line [m]";
constexpr const char* kFinishLineCaption = "Finishing line [m]";
// Names the position editor and also begins the messages about its numbers, so both speak of the
// same field.
constexpr const char* kPositionCaption = "Mark";
/// Marks 1 to 3 are the starting line, 4 to 6 the finishing line.
constexpr int32_t kStartLineMarks[] = {1, 2, 3};
// In ascending order, which HideLine relies on when it tests the last entry alone.
constexpr int32_t kFinishLineMarks[] = {4, 5, 6};

void NewCaption(TFmxObject& form, TLayout& row, const std::string& name,
                const std::string& caption) {
  NewDialogControl<TLabel>(form, row, name, TAlignLayout::Left, caption)
      ->SetWidth(kDialogCaptionWidth);
}

/// Buttons side by side filling a row.
void SpreadButtons(std::initializer_list<TButton*> buttons) {
  // Three buttons get 300 / 3 = 100 each, four get 75, so a row fills the left column exactly. The
  // list must not be empty.
  for (TButton* button : buttons) button->SetWidth(kLeftWidth / buttons.size());
}

}  // namespace

// Controls are built before the handlers are wired, since wiring dereferences them. Both happen
// before the body of a derived constructor runs, so a layout can add its own controls to
// Layout_Custom there. The offered marks are just kept here and take effect on activation.
TForm_CoursesMaster::TForm_CoursesMaster(TFmxObject* owner, int32_t courseType,
                                         TListInteger offeredMarks)
    : TForm_Master(owner), LayoutCourseType(courseType), OfferedMarks(std::move(offeredMarks)) {
  SetCaption("Courses");
  SetClientWidth(820);
  SetClientHeight(600);
  MovableMarkVisible.assign(kMarkCount, true);
  BuildControls();
  WireHandlers();
}

// Splits the form into a left column for the cloud and local course lists, rows at the bottom for
// the message line and Close, and the remaining space for the marks and the layout's settings. The
// members assigned here are used by handlers without a null check, so each of them has to be
// created.
void TForm_CoursesMaster::BuildControls() {
  auto* left = NewDialogControl<TLayout>(*this, *this, "Layout_Courses", TAlignLayout::Left);
  left->SetWidth(kLeftWidth);
  Edit_Message = NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom);
  Button_Close =
      NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close");
  Edit_Message->SetReadOnly(true);
  Edit_Message->SetHeight(kDialogRowHeight);
  Button_Close->SetHeight(kDialogRowHeight);
  auto* right = NewDialogControl<TLayout>(*this, *this, "Layout_Course", TAlignLayout::Client);
  BuildCloudPart(*left);
  BuildLocalPart(*left);
  BuildMarksPart(*right);
}

void TForm_CoursesMaster::BuildCloudPart(TLayout& left) {
  NewDialogControl<TLabel>(*this, left, "Label_Cloud", TAlignLayout::Top, "Courses in the cloud")
      ->SetHeight(kDialogRowHeight);
  Edit_Sync = NewDialogControl<TEdit>(*this, left, "Edit_Sync", TAlignLayout::Top);
  Edit_Sync->SetReadOnly(true);
  Edit_Sync->SetHeight(kDialogRowHeight);
  Button_Sync =
      NewDialogControl<TButton>(*this, left, "Button_Sync", TAlignLayout::Top, "Synchronize");
  Button_Sync->SetHeight(kDialogRowHeight);
  ListBox_List = NewDialogControl<TListBox>(*this, left, "ListBox_List", TAlignLayout::Top);
  ListBox_List->SetHeight(kListHeight);
  TLayout* cloudButtons = NewRowControl<TLayout>(*this, left, "Layout_CloudButtons");
  Button_LoadCloud = NewDialogControl<TButton>(*this, *cloudButtons, "Button_LoadCloud",
                                               TAlignLayout::Left, "Download");
  Button_DeleteCloud = NewDialogControl<TButton>(*this, *cloudButtons, "Button_DeleteCloud",
                                                 TAlignLayout::Left, "Delete");
  Button_UploadCloud = NewDialogControl<TButton>(*this, *cloudButtons, "Button_UploadCloud",
                                                 TAlignLayout::Left, "Upload");
  // Widths are set after all three buttons exist, as each width depends on their number.
  SpreadButtons({Button_LoadCloud, Button_DeleteCloud, Button_UploadCloud});
}

void TForm_CoursesMaster::BuildLocalPart(TLayout& left) {
  NewDialogControl<TLabel>(*this, left, "Label_Local", TAlignLayout::Top, "Courses of the chart")
      ->SetHeight(kDialogRowHeight);
  ListBox_ListLocal =
      NewDialogControl<TListBox>(*this, left, "ListBox_ListLocal", TAlignLayout::Top);
  ListBox_ListLocal->SetHeight(kListHeight);
  Edit_CourseName = NewCaptionedControl<TEdit>(*this, left, "Edit_CourseName", "Course name");
  Edit_CourseNameUserID =
      NewCaptionedControl<TEdit>(*this, left, "Edit_CourseNameUserID", "User id");
  // The user id is shown for information and cannot be typed; the course name above stays open to
  // input.
  Edit_CourseNameUserID->SetReadOnly(true);
  TLayout* localButtons = NewRowControl<TLayout>(*this, left, "Layout_LocalButtons");
  Button_SaveLocal = NewDialogControl<TButton>(*this, *localButtons, "Button_SaveLocal",
                                               TAlignLayout::Left, "Save");
  Button_DeleteLocal = NewDialogControl<TButton>(*this, *localButtons, "Button_DeleteLocal",
                                                 TAlignLayout::Left, "Delete");
  Button_LoadLocal = NewDialogControl<TButton>(*this, *localButtons, "Button_LoadLocal",
                                               TAlignLayout::Left, "Load");
  Button_Reset =
      NewDialogControl<TButton>(*this, *localButtons, "Button_Reset", TAlignLayout::Left, "Reset");
  SpreadButtons({Button_SaveLocal, Button_DeleteLocal, Button_LoadLocal, Button_Reset});
}

// Builds the controls common to the layouts from the top down and leaves Layout_Custom to take the
// rest of the space.
void TForm_CoursesMaster::BuildMarksPart(TLayout& right) {
  ComboBox_MovableMarks =
      NewCaptionedControl<TComboBox>(*this, right, "ComboBox_MovableMarks", "Movable mark");
  Position = NewPositionEditor(*this, right, "", kPositionCaption, PositionEvents());
  // The references let one lambda fill the members of either line, and the part name forms the
  // control names: "StartLine" gives Layout_StartLine, Label_StartLine and Edit_StartLine. The
  // name of the check box does not follow that pattern and is passed separately.
  const auto lineRow = [&](const std::string& part, const std::string& caption, TLayout*& layout,
                           TEdit*& edit, TCheckBox*& hide, const std::string& hideName) {
    layout = NewRowControl<TLayout>(*this, right, "Layout_" + part);
    NewCaption(*this, *layout, "Label_" + part, caption);
    edit = NewDialogControl<TEdit>(*this, *layout, "Edit_" + part, TAlignLayout::Left);
    edit->SetWidth(kLineEditWidth);
    hide = NewDialogControl<TCheckBox>(*this, *layout, hideName, TAlignLayout::Client, "Hide line");
  };
  lineRow("StartLine", kStartLineCaption, Layout_StartLine, Edit_StartLine,
          CheckBox_HideStartingLine, "CheckBox_HideStartingLine");
  lineRow("FinishLine", kFinishLineCaption, Layout_FinishLine, Edit_FinishLine,
          CheckBox_HideFinishingLine, "CheckBox_HideFinishingLine");
  // Left empty here; TForm_CourseSettings places the controls of its table in it.
  Layout_Custom = NewDialogControl<TLayout>(*this, right, "Layout_Custom", TAlignLayout::Client);
}

// The position editor's edits and the line edits share the number filter and the enter step.
TPositionEditorEvents TForm_CoursesMaster::PositionEvents() {
  TPositionEditorEvents events;
  // The key and character are passed on by reference, so a filter's change to the character
  // reaches the edit.
  events.NumberKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    Edit_NumberKeyDown(s, k, c, sh);
  };
  events.LatSignKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    Edit_LatSignKeyDown(s, k, c, sh);
  };
  events.LonSignKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    Edit_LonSignKeyDown(s, k, c, sh);
  };
  events.Enter = [this](TObject* s) { EnterPositionClick(s); };
  // Leaving any edit of the position applies the position as a whole, not just the part that was
  // typed.
  events.Exit = [this](TObject* s) { ApplyPositionClick(s); };
  return events;
}

// Connects controls to methods of this form. The lambdas capture this, so the controls must not
// call them after the form is gone.
void TForm_CoursesMaster::WireHandlers() {
  const TPositionEditorEvents events = PositionEvents();
  for (TEdit* edit : {Edit_StartLine, Edit_FinishLine}) {
    edit->OnKeyDown = events.NumberKeyDown;
    edit->OnEnter = events.Enter;
    // The line edits take the filter and enter step of the position editor but not its exit: a
    // line length is a setting of the course and goes through CustomApplySettings, not through
    // moving a mark.
    edit->OnExit = [this](TObject* s) { Edit_LineExit(s); };
  }
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  ComboBox_MovableMarks->OnChange = [this](TObject* s) { ComboBox_MovableMarksChange(s); };
  CheckBox_HideStartingLine->OnChange = [this](TObject* s) { CheckBox_HideStartingLineChange(s); };
  CheckBox_HideFinishingLine->OnChange = [this](TObject* s) {
    CheckBox_HideFinishingLineChange(s);
  };
  Edit_CourseName->OnKeyDown = [this](TObject*, uint16_t&, char16_t& c, TShiftState) {
    SetFormatPureText(*ToolFactory->FormTools, c);
  };
  Edit_CourseName->OnChangeTracking = [this](TObject* s) { Edit_CourseNameChangeTracking(s); };
  ListBox_ListLocal->OnClick = [this](TObject* s) { ListBox_ListLocalClick(s); };
  // A double click on a local course does the same as the Load button.
  ListBox_ListLocal->OnDblClick = [this](TObject* s) { Button_LoadLocalClick(s); };
  Button_SaveLocal->OnClick = [this](TObject* s) { Button_SaveLocalClick(s); };
  Button_LoadLocal->OnClick = [this](TObject* s) { Button_LoadLocalClick(s); };
  Button_DeleteLocal->OnClick = [this](TObject* s) { Button_DeleteLocalClick(s); };
  Button_Reset->OnClick = [this](TObject* s) { Button_ResetClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_LoadCloud->OnClick = [this](TObject* s) { Button_LoadCloudClick(s); };
  Button_DeleteCloud->OnClick = [this](TObject* s) { Button_DeleteCloudClick(s); };
  Button_UploadCloud->OnClick = [this](TObject* s) { Button_UploadCloudClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// StartFormDataJob posts a closure that captures this form. Dropping what is still queued under
// this owner keeps it from running on a destroyed form.
TForm_CoursesMaster::~TForm_CoursesMaster() { TDispatcher::RemovePosted(this); }

// ---- Shared steps ------------------------------------------------------------------------------

bool TForm_CoursesMaster::TeamExchangeRunning() const {
  return ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudUser);
}

void TForm_CoursesMaster::RedrawChart() {
  ShellSteps().SyncAllOnDisplay(*PackageFactory, *DataFactory);
}

// Both results are derived from the course, so call this after the course has changed without a
// placement of its own.
void TForm_CoursesMaster::RebuildPreviewAndLegs() {
  JobSteps().SetPreViewCourseMarks(*PackageFactory, *DataFactory);
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
}

// Uses the captions of the row labels, so that a refusal names the line as the form does.
std::vector<TForm_CoursesMaster::TNumberEdit> TForm_CoursesMaster::LineEdits() const {
  return {{Edit_StartLine, kStartLineCaption}, {Edit_FinishLine, kFinishLineCaption}};
}

// An emptied edit would be read as 0: a course of no length, a course due north, a line of
// no length, a mark moved to whole minutes.
bool TForm_CoursesMaster::RefusedWithoutNumber(const std::vector<TNumberEdit>& edits) {
  TFormTools& tools = *ToolFactory->FormTools;
  for (const TNumberEdit& number : edits) {
    // Stops at the first edit without a number, so one message is shown at a time and later edits
    // are not looked at.
    if (GetEditNumber(tools, number.Edit)) continue;
    ShowRefusal(NotANumberRefusal(number.Caption));
    return true;
  }
  return false;
}

// An edit is applied as it is left: pressing Close leaves it with the focus already on Close.
void TForm_CoursesMaster::ShowRefusal(const std::string& text) {
  ToolFactory->FormTools->SetMessage(Edit_Message, text, TMessageKind::Refusal);
  if (Focused() == Button_Close) RefusedOnClose = true;
}

void TForm_CoursesMaster::ShowPlacement(bool placed, const TEditLimitNotes& notes) {
  if (!placed) {
    const std::string outside = notes.Outside();
    // The ranges that were exceeded come first, as they may explain the failure, and the separator
    // is added only when there are any. The placement's own message is taken from DataFactory, so
    // it must be read before another step replaces it.
    ShowRefusal(outside + (outside.empty() ? "" : "; ") + DataFactory->AMessage);
    return;
  }
  // Set after success as well, so the text of an earlier refusal does not stay beside a course
  // that was placed.
  ToolFactory->FormTools->SetMessage(Edit_Message, notes.Taken(), TMessageKind::Notice);
}

// Special courses show the starting line's length without its hide box and no finishing line. The
// simple beat/run shows neither row; its starting line box is switched visible but lies in the
// hidden row. The remaining types show both rows in full.
void TForm_CoursesMaster::SetVisibleStartFinishLineControls(int32_t courseType) {
  const bool special = IsSpecialCourse(courseType);
  CheckBox_HideStartingLine->SetVisible(!special);
  Layout_StartLine->SetVisible(courseType != CourseSimpleBeatRun);
  Layout_FinishLine->SetVisible(!special && courseType != CourseSimpleBeatRun);
  // Margins are read, changed and set back, so the other three sides keep their values.
  TBounds margins = Layout_StartLine->Margins();
  margins.Bottom = courseType == CourseSpecialBeat ? 4 : 0;
  Layout_StartLine->SetMargins(margins);
}

// Takes marks out of the combo box and clears their flags together, because GetMovableMarkIndex
// translates entries by these flags. The list must name a mark no more than once: the flags are
// cleared after the first loop, so a duplicate would yield its entry twice.
void TForm_CoursesMaster::SetHideMovableMarks(const TListInteger& marks) {
  TListInteger entries;
  for (int32_t mark : marks) {
    // Marks outside the list or already hidden have no entry to delete.
    if (!HasIndex(MovableMarkVisible, mark) || !MovableMarkVisible[mark]) continue;
    // The entry of a mark is its place among the marks still offered.
    entries.push_back(static_cast<int32_t>(
        std::count(MovableMarkVisible.begin(), MovableMarkVisible.begin() + mark, true)));
  }
  // A separate loop, since the entries are counted from the flags as they were. With all marks
  // visible, hiding 1 and 3 gives entries 1 and 3; clearing flag 1 at once would turn the second
  // into 2.
  for (int32_t mark : marks) {
    if (HasIndex(MovableMarkVisible, mark)) MovableMarkVisible[mark] = false;
  }
  std::sort(entries.begin(), entries.end());
  DelComboBoxItems(*ToolFactory->FormTools, ComboBox_MovableMarks, entries);
  // The entries have moved up, so the selection is set anew from the remembered entry.
  SetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_MovableMarks, MovableMarkIndex);
}

// Translates a combo box entry into a mark number by counting visible marks. With marks 0, 2 and 8
// offered, entry 1 gives mark 2 and entry 2 gives mark 8. An entry past the end, or a negative
// one, gives kMarkCount, which callers must test for before using it as an index.
int32_t TForm_CoursesMaster::GetMovableMarkIndex(int32_t n) const {
  int32_t seen = 0;
  for (int32_t mark = 0; mark < kMarkCount; ++mark) {
    if (!MovableMarkVisible[mark]) continue;
    if (seen == n) return mark;
    ++seen;
  }
  return kMarkCount;
}

void TForm_CoursesMaster::SetDataMovableMark() {
  const int32_t mark = GetMovableMarkIndex(MovableMarkIndex);
  const TListTextItem& marks = DataFactory->InterfaceMap.MapListBuoys;
  // With no valid entry, or a chart whose mark list is too short, the position edits stay as they
  // are.
  if (mark >= kMarkCount || !HasIndex(marks, mark)) return;
  SetHMSEdit(*ToolFactory->FormTools, Position.Edits, marks[mark].Position);
}

// On false nothing has been redrawn or saved, and the caller has to put the old position back, as
// ApplyPositionClick does.
bool TForm_CoursesMaster::SetMarks(int32_t index, const TMinutes& position) {
  if (!JobSteps().GetSettingsByMarkPositions(*PackageFactory, *DataFactory, index, position)) {
    return false;
  }
  RedrawChart();
  JobSteps().SaveSettingsCourse(*ToolFactory, *DataFactory);
  return true;
}

void TForm_CoursesMaster::SetMasterFormData() {
  const TInterfaceCourse& course = DataFactory->InterfaceCourse;
  TFormTools& tools = *ToolFactory->FormTools;
  SetEdit(tools, Edit_StartLine, course.CourseStartLength, 0);
  SetEdit(tools, Edit_FinishLine, course.CourseFinishLength, 0);
  SetCheckBoxChecked(tools, CheckBox_HideStartingLine, course.CourseHideStartLine);
  SetCheckBoxChecked(tools, CheckBox_HideFinishingLine, course.CourseHideFinishLine);
  // Asking for the job here means that a refill of the common controls also refreshes the data the
  // job supplies.
  StartFormDataJob();
}

// The job starts from the event loop, once the handler that asks for it has shown everything it
// changes: a job's first hand-over holds the UI lock, under which the handler's own changes of
// its controls would be skipped. One job refreshes for all requests made before it starts.
void TForm_CoursesMaster::StartFormDataJob() {
  // Opening the form asks twice, once in MasterActivate and once through CustomSetDataCourse; the
  // flag turns that into a single job.
  if (formDataJobPosted_) return;
  formDataJobPosted_ = true;
  TDispatcher::Post(
      [this] {
        // Cleared before the job starts, so a request made from now on posts another one and its
        // changes are not missed. The thread is given the factories and not the form.
        formDataJobPosted_ = false;
        TThread::Create<TThreadFormData>(*ToolFactory, *PackageFactory, *DataFactory,
                                         *RoutingFactory);
      },
      this);
}

// Reads the common controls into the shared course, with MinCourseLineLengthM as the lower bound
// for both lines. Missing numbers are to be refused beforehand, and the course stored if the
// change may have to be undone.
void TForm_CoursesMaster::GetMasterFormData() {
  TInterfaceCourse& course = DataFactory->InterfaceCourse;
  TFormTools& tools = *ToolFactory->FormTools;
  GetEdit(tools, Edit_StartLine, course.CourseStartLength, MinCourseLineLengthM);
  GetEdit(tools, Edit_FinishLine, course.CourseFinishLength, MinCourseLineLengthM);
  course.CourseHideStartLine = CheckBox_HideStartingLine->IsChecked();
  course.CourseHideFinishLine = CheckBox_HideFinishingLine->IsChecked();
}

// ---- Opening -----------------------------------------------------------------------------------

void TForm_CoursesMaster::FormShow(TObject*) {
  // Makes the next activation run the full opening again, also when the same form is shown a
  // second time.
  IsActivated = false;
  SetVisibleStartFinishLineControls(LayoutCourseType);
  int32_t& type = DataFactory->InterfaceCourse.CourseType;
  // The comparison must come before the assignment, which would make both types equal.
  // MasterActivate uses the result to decide whether opening this layout already counts as an
  // edit.
  typeChanged_ = type != LayoutCourseType;
  type = LayoutCourseType;
}

void TForm_CoursesMaster::FormActivate(TObject*) {
  // A window is activated each time it regains the focus; repeating the opening would load the
  // settings again over the user's work.
  if (IsActivated) return;
  CustomActivate();
  MasterActivate();
  // Collects the complement of the offered marks: a layout offering 0, 2 and 8 hides 1, 3 to 7 and
  // those from 9 up.
  TListInteger hidden;
  for (int32_t mark = 0; mark < kMarkCount; ++mark) {
    if (std::find(OfferedMarks.begin(), OfferedMarks.end(), mark) == OfferedMarks.end()) {
      hidden.push_back(mark);
    }
  }
  // Has to follow MasterActivate, which fills the combo box with the full list and sets the flags
  // back to visible.
  SetHideMovableMarks(hidden);
  // Comes after the hiding, because the shown position is found through the flags of the marks
  // still offered.
  CustomSetDataCourse();
  IsActivated = true;
}

// A layout opened while another course type was current changes the course the routing was
// made for: that counts as an edit, so closing resets the routing.
void TForm_CoursesMaster::MasterActivate() {
  IsEdited = typeChanged_;
  SetCaption("Courses - " + std::string(CourseLayoutNames[LayoutCourseType]));
  // While a team exchange runs, its status text is left alone, and so is the cloud list further
  // down.
  if (!TeamExchangeRunning()) Edit_Sync->SetText("");
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  // The flags and the combo box are reset together, so that entry and mark number agree until the
  // layout's marks are taken out.
  MovableMarkVisible.assign(kMarkCount, true);
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_MovableMarks,
                   DataFactory->InterfaceMap.MapListBuoysNames, MovableMarkIndex, kMarkCount);
  JobSteps().ResetCourseData(*PackageFactory, *DataFactory);
  JobSteps().LoadSettingsCourse(*ToolFactory, *DataFactory);
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  if (!TeamExchangeRunning())
    courses.SetListCoursesCloud(ListBox_List, DataFactory->InterfaceMap,
                                DataFactory->InterfaceCourse);
  RefillLocalList();
  courses.ResetCourseUserID(DataFactory->InterfaceSystem);
  courses.ResetCourseName();
  ShowCourseNameAndUserID();
  // Done once the settings are loaded, as the mark sequence and the legs are worked out from them.
  RebuildPreviewAndLegs();
  StartFormDataJob();
}

// ---- Marks and lines ---------------------------------------------------------------------------

void TForm_CoursesMaster::ComboBox_MovableMarksChange(TObject*) {
  if (GetLockUI()) return;
  // What is kept is the entry, not the mark: with marks 0, 2 and 8 offered, choosing mark 8 stores
  // 2. GetMovableMarkIndex turns it back where the mark is needed.
  MovableMarkIndex = GetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_MovableMarks);
  SetDataMovableMark();
}

void TForm_CoursesMaster::EnterPositionClick(TObject* sender) {
  if (!GetLockUI()) SetEditActive(*ToolFactory->FormTools, sender);
}

// Whether the edits' position is the one they show for stored: the same degrees, minutes and
// thousandths on both axes.
static bool ShowsPosition(const TStringTools& texts, const TMinutes& typed,
                          const TMinutes& stored) {
  const auto shown = [&texts](float value) {
    int32_t deg = 0, min = 0, dMin = 0;
    texts.GetSplitGeoPos(value, deg, min, dMin);
    // The sign is compared on its own, so two positions on opposite sides of zero differ even if
    // their degrees, minutes and thousandths are the same.
    return std::tuple{value < 0, deg, min, dMin};
  };
  return shown(typed.Lon) == shown(stored.Lon) && shown(typed.Lat) == shown(stored.Lat);
}

void TForm_CoursesMaster::ApplyPositionClick(TObject* sender) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // Done before the tests for a valid mark, so an edit that is left does not keep its active state
  // when there is nothing to move.
  SetEditInactive(tools, sender);
  const int32_t mark = GetMovableMarkIndex(MovableMarkIndex);
  if (mark >= kMarkCount || !HasIndex(DataFactory->InterfaceMap.MapListBuoys, mark)) return;
  // Missing numbers are checked first, and the second check is skipped if they are refused, so its
  // message does not replace the first. Afterwards the edits show the stored position again.
  if (RefusedWithoutNumber(PositionNumberEdits()) || RefusedPositionPastRange()) {
    SetDataMovableMark();
    return;
  }
  const TMinutes typed = GetHMSEdit(tools, Position.Edits);
  // Left as shown, or typed again as shown: the mark keeps its stored place (finer than the edits
  // show), and the course, its file and its routing stay as they are.
  if (ShowsPosition(*ToolFactory->StringTools, typed,
                    DataFactory->InterfaceMap.MapListBuoys[mark].Position))
    return;
  // Keeps the old position for RestorePosition below; it has to be taken before SetMarks tries the
  // new one.
  JobSteps().StorePosition(*PackageFactory, DataFactory->InterfaceMap, mark);
  const bool placed = SetMarks(mark, typed);
  ShowPlacement(placed);
  // A mark moved is another course: the routing made for the old one must go on close, as
  // after every other change of the course (the number layouts' keys do not mark it).
  if (placed) IsEdited = true;
  if (!placed) JobSteps().RestorePosition(*PackageFactory, DataFactory->InterfaceMap, mark);
  // Also needed after a failure, since the mark is back in its old place and the legs must agree
  // with it.
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  SetMasterFormData();
  // Shows the position that now holds, which after a refused move is the old one, and refreshes
  // the layout's own settings.
  CustomSetDataCourse();
}

// The three edits of an axis share one caption, so a refusal names the latitude or longitude and
// not the single part.
std::vector<TForm_CoursesMaster::TNumberEdit> TForm_CoursesMaster::PositionNumberEdits() const {
  const TPositionEdits& e = Position.Edits;
  const std::string latitude = std::string(kPositionCaption) + " latitude";
  const std::string longitude = std::string(kPositionCaption) + " longitude";
  return {{e.LatDeg, latitude},  {e.LatMin, latitude},  {e.LatDMin, latitude},
          {e.LonDeg, longitude}, {e.LonMin, longitude}, {e.LonDMin, longitude}};
}

// Held to their ranges, 60 minutes were read as 59 and 90 degrees as 89: the mark was moved where
// nobody typed it, or answered "Mark ashore" for a number that is no latitude at all.
bool TForm_CoursesMaster::RefusedPositionPastRange() {
  // An empty text means that the numbers are within their ranges; otherwise it is the rest of the
  // message, following the word "Mark".
  const std::string problem = HMSEditProblem(*ToolFactory->FormTools, Position.Edits);
  if (problem.empty()) return false;
  ShowRefusal("Error: " + std::string(kPositionCaption) + " " + problem);
  return true;
}

void TForm_CoursesMaster::Edit_LineExit(TObject* sender) {
  if (GetLockUI()) return;
  SetEditInactive(*ToolFactory->FormTools, sender);
  // The line lengths are read together with the layout's other settings, so one edit left applies
  // the whole form, including its checks.
  CustomApplySettings();
}

// Serves both check boxes: stores the switch in the course, passes it to the marks of the line and
// lets the layout react, before the tracks and the chart are brought up to date.
void TForm_CoursesMaster::HideLine(bool finish) {
  IsEdited = true;
  TInterfaceCourse& course = DataFactory->InterfaceCourse;
  const bool hide = (finish ? CheckBox_HideFinishingLine : CheckBox_HideStartingLine)->IsChecked();
  (finish ? course.CourseHideFinishLine : course.CourseHideStartLine) = hide;
  // The last entry is the highest index, so testing it covers the other two: the starting line
  // needs at least 4 marks in the list, the finishing line at least 7.
  const auto& lineMarks = finish ? kFinishLineMarks : kStartLineMarks;
  TListTextItem& marks = DataFactory->InterfaceMap.MapListBuoys;
  // A chart without the line's marks keeps only the switch.
  if (Count(marks) > lineMarks[2]) {
    for (int32_t mark : lineMarks) marks[mark].Hide = hide;
  }
  // Called after the switch and the marks are set, because the layout builds its preview and
  // placement from them.
  CustomHideLines();
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  SetMasterFormData();
  RedrawChart();
}

void TForm_CoursesMaster::CheckBox_HideStartingLineChange(TObject*) {
  // A change made while the UI lock is held is not taken as a click, so it neither marks the
  // course as edited nor starts a placement.
  if (!GetLockUI()) HideLine(false);
}

void TForm_CoursesMaster::CheckBox_HideFinishingLineChange(TObject*) {
  if (!GetLockUI()) HideLine(true);
}

void TForm_CoursesMaster::Edit_NumberKeyDown(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  // Number layouts set NumberKeysEdit to false and mark the edit when the settings are applied;
  // with the flag set, a key press is enough, even one the filter then rejects.
  if (NumberKeysEdit) IsEdited = true;
  SetFormatPureNumber(*ToolFactory->FormTools, keyChar);
}

void TForm_CoursesMaster::Edit_LatSignKeyDown(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  // Marked whatever NumberKeysEdit says, unlike the number keys above.
  IsEdited = true;
  SetFormatLatitude(*ToolFactory->FormTools, keyChar);
}

void TForm_CoursesMaster::Edit_LonSignKeyDown(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  IsEdited = true;
  SetFormatLongitude(*ToolFactory->FormTools, keyChar);
}
