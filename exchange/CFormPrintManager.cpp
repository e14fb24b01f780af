/*
 * Builds the print dialog in code, keeps its controls in step with the shared InterfacePrinter and
 * the stored settings, and runs the print. Showing it loads the settings and fills the controls
 * under the UI lock. Later calls of GetFormData read the controls back and save when they differ
 * from the snapshot in Stored or a choice was marked. The boat and leg arrows write straight into
 * InterfacePrinter, and a boat change fits the leg and routing controls to that boat's wind.
 * Printing reads the controls first, then settles the output file and works under the job lock.
 */
#include "exchange/CFormPrintManager.h"

#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPostPress.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/ListIndex.h"
#include "shell/CTDialogControls.h"
#include "shell/CTJobLock.h"

namespace {

// Boat indexes count from 0, so the last one is BoatCount - 1; it is signed to compare directly
// with IndexBoat.
constexpr int32_t kLastBoat = static_cast<int32_t>(BoatCount) - 1;
// The PDF printed into when the print dialog names none and none was chosen before.
constexpr const char* kDefaultPrintFile = "RoutingSheets.pdf";
const std::string kPrintFailed = "Printing failed: ";
// Before the file the sheets went into when the print dialog named none.
const std::string kPrintedToDefault = "Printed to the default file ";

// Width of the first column of the groups' rows, so that their boxes line up.
constexpr float kCaptionWidth = 110;

// An expander with its title in a layout of its own; both take the height of the rows put in
// the expander (FitDialogControls).
TExpander* NewGroup(TForm& form, const std::string& name, const std::string& title) {
  // The layout is what stacks from the top, and the expander fills it. To hide a whole group, hide
  // this layout, the expander's parent, as FormShow does with the boat group.
  auto* layout = NewDialogControl<TLayout>(form, form, "Layout_" + name, TAlignLayout::Top);
  auto* expander =
      NewDialogControl<TExpander>(form, *layout, "Expander_" + name, TAlignLayout::Client, title);
  expander->SetIsExpanded(true);
  return expander;
}

// A row of a group; its controls are placed from the left, the right and into the rest.
TLayout* NewRow(TForm& form, TFmxObject& group, const std::string& name) {
  return NewDialogControl<TLayout>(form, group, "Layout_" + name, TAlignLayout::Top);
}

// The text reaches only types derived from TTextControl. For any other type the branch is
// discarded at compile time, so a control without SetText can be made here too, but a text given
// for it is dropped.
template <class T>
T* NewIn(TForm& form, TFmxObject& parent, const std::string& name, const std::string& text = "",
         TAlignLayout align = TAlignLayout::Top) {
  T* control = NewDialogControl<T>(form, parent, name, align);
  if constexpr (std::is_base_of_v<TTextControl, T>) {
    if (!text.empty()) control->SetText(text);
  }
  return control;
}

// The first control of a row, in the caption column.
template <class T>
T* NewCaption(TForm& form, TFmxObject& row, const std::string& name, const std::string& text) {
  T* control = NewIn<T>(form, row, name, text, TAlignLayout::Left);
  control->SetWidth(kCaptionWidth);
  return control;
}

// The shared group name ties together radios that sit in different rows or directly in the
// expander, so that checking one clears the others of its group.
TRadioButton* NewRadio(TRadioButton* radio, const std::string& group) {
  radio->SetGroupName(group);
  return radio;
}

// A copy button at the right of a row, marked as the main window marks its copy buttons.
TSpeedButton* NewCopy(TForm& form, TFmxObject& row, const std::string& name,
                      const std::string& hint) {
  auto* button = NewIn<TSpeedButton>(form, row, name, ">>", TAlignLayout::Right);
  button->SetHint(hint);
  return button;
}

// A row "<  label  >" of two arrow buttons around a label.
TLabel* NewArrows(TForm& form, TFmxObject& row, TSpeedButton*& down, const std::string& downName,
                  TSpeedButton*& up, const std::string& upName, const std::string& labelName,
                  const std::string& text) {
  // Both buttons go out through the reference parameters, straight into the form's members; only
  // the label is returned.
  down = NewIn<TSpeedButton>(form, row, downName, "<", TAlignLayout::Left);
  up = NewIn<TSpeedButton>(form, row, upName, ">", TAlignLayout::Right);
  auto* label = NewIn<TLabel>(form, row, labelName, text, TAlignLayout::Client);
  // This is a copy of the settings, so the centring takes effect only once it is set back on the
  // label.
  TTextSettings centred = label->TextSettings();
  centred.HorzAlign = TTextAlign::Center;
  label->SetTextSettings(centred);
  return label;
}

}  // namespace

TForm_PrintManager::TForm_PrintManager(TFmxObject* owner)
    : TForm_Master(owner), PostPress(std::make_unique<TPostPress>()) {
  SetCaption("Print manager");
  SetClientWidth(kClientWidth);
  SetPosition(TFormPosition::OwnerFormCenter);
  auto* closeRow = NewDialogControl<TLayout>(*this, *this, "Layout_Close", TAlignLayout::Bottom);
  Button_Close =
      NewDialogControl<TButton>(*this, *closeRow, "Button_Close", TAlignLayout::Client, "Close");
  // The form is passed as owner and frees the dialog with its other components, so no delete is
  // needed.
  PrintDialog = new TPrintDialog(this);
  PrintDialog->SetName("PrintDialog");

  // The groups are built before WireHandlers, which dereferences the controls they create. Values
  // set during building also run no handler of this form, since none is attached yet.
  BuildDateAndTimeGroups();
  BuildLegAndPrintGroups();
  WireHandlers();
}

void TForm_PrintManager::BuildDateAndTimeGroups() {
  Expander_PrintDate = NewGroup(*this, "PrintDate", "Print date");
  TLayout* row = NewRow(*this, *Expander_PrintDate, "DateRow");
  NewCaption<TLabel>(*this, *row, "Label_DateLocal", "Date");
  SpeedButton_CopyDate = NewCopy(*this, *row, "SpeedButton_CopyDate", "Copy date from startdate");
  DateEdit_PrintDate =
      NewIn<TDateEdit>(*this, *row, "DateEdit_PrintDate", "", TAlignLayout::Client);

  Expander_PrintTime = NewGroup(*this, "PrintTime", "Print local time");
  row = NewRow(*this, *Expander_PrintTime, "SingleTimeRow");
  RadioButton_SingleTime = NewRadio(
      NewCaption<TRadioButton>(*this, *row, "RadioButton_SingleTime", "Single time"), "PrintTime");
  RadioButton_SingleTime->SetIsChecked(true);
  SpeedButton_CopySingleTime =
      NewCopy(*this, *row, "SpeedButton_CopySingleTime", "Copy time from starttime");
  TimeEdit_SingleTime =
      NewIn<TTimeEdit>(*this, *row, "TimeEdit_SingleTime", "", TAlignLayout::Client);
  RadioButton_TimeSeries = NewRadio(
      NewIn<TRadioButton>(*this, *Expander_PrintTime, "RadioButton_TimeSeries", "Time series"),
      "PrintTime");
  row = NewRow(*this, *Expander_PrintTime, "TimeSeriesFromRow");
  NewCaption<TLabel>(*this, *row, "Label_TimeSeriesFrom", "Start at");
  SpeedButton_CopyStartTime =
      NewCopy(*this, *row, "SpeedButton_CopyStartTime", "Copy time from starttime");
  TimeEdit_TimeSeriesFrom =
      NewIn<TTimeEdit>(*this, *row, "TimeEdit_TimeSeriesFrom", "", TAlignLayout::Client);
  row = NewRow(*this, *Expander_PrintTime, "TimeSeriesToRow");
  NewCaption<TLabel>(*this, *row, "Label_TimeSeriesTo", "End at");
  TimeEdit_TimeSeriesTo =
      NewIn<TTimeEdit>(*this, *row, "TimeEdit_TimeSeriesTo", "", TAlignLayout::Client);
  row = NewRow(*this, *Expander_PrintTime, "TimeIntervalRow");
  NewCaption<TLabel>(*this, *row, "Label_TimeInterval", "Interval");
  ComboBox_TimeInterval =
      NewIn<TComboBox>(*this, *row, "ComboBox_TimeInterval", "", TAlignLayout::Client);
  // The position of a name is what TakeControls stores as Interval and what SetFormData selects
  // by, so reordering PrintIntervalNames would change the meaning of settings already saved.
  for (std::string_view item : PrintIntervalNames) ComboBox_TimeInterval->Add(std::string(item));
  // Starts on the fourth name, until SetFormData selects the loaded interval.
  ComboBox_TimeInterval->SetItemIndex(3);
}

void TForm_PrintManager::BuildLegAndPrintGroups() {
  Expander_PrintLegs = NewGroup(*this, "PrintLegs", "Print legs");
  RadioButton_PrintBeatRun = NewRadio(
      NewIn<TRadioButton>(*this, *Expander_PrintLegs, "RadioButton_PrintBeatRun", "Beat and run"),
      "PrintLegs");
  RadioButton_PrintAllLegs = NewRadio(
      NewIn<TRadioButton>(*this, *Expander_PrintLegs, "RadioButton_PrintAllLegs", "All legs"),
      "PrintLegs");
  TLayout* row = NewRow(*this, *Expander_PrintLegs, "SingleLegRow");
  RadioButton_PrintSingleLeg =
      NewRadio(NewCaption<TRadioButton>(*this, *row, "RadioButton_PrintSingleLeg", "Single leg"),
               "PrintLegs");
  Label_Leg = NewArrows(*this, *row, SpeedButton_LegDn, "SpeedButton_LegDn", SpeedButton_LegUp,
                        "SpeedButton_LegUp", "Label_Leg", "Leg 1");

  Expander_Print = NewGroup(*this, "Print", "Print");
  ProgressBar_Print = NewIn<TProgressBar>(*this, *Expander_Print, "ProgressBar_Print");
  CornerButton_Print =
      NewIn<TCornerButton>(*this, *Expander_Print, "CornerButton_Print", "Print sheets");
  Edit_Message = NewIn<TEdit>(*this, *Expander_Print, "Edit_Message");
  Edit_Message->SetReadOnly(true);

  Expander_PrintBoat = NewGroup(*this, "PrintBoat", "Print boat");
  row = NewRow(*this, *Expander_PrintBoat, "BoatRow");
  Label_Boat = NewArrows(*this, *row, SpeedButton_BoatDn, "SpeedButton_BoatDn", SpeedButton_BoatUp,
                         "SpeedButton_BoatUp", "Label_Boat", "Boat 1");

  Expander_PrintRouting = NewGroup(*this, "PrintRouting", "Print options");
  CheckBox_PrintRouting =
      NewIn<TCheckBox>(*this, *Expander_PrintRouting, "CheckBox_PrintRouting", "Print routing");
  CheckBox_PrintRouting->SetIsChecked(true);
  CheckBox_PrintMarks = NewIn<TCheckBox>(*this, *Expander_PrintRouting, "CheckBox_PrintMarks",
                                         "Print course and marks");
  CheckBox_PrintMarks->SetIsChecked(true);
}

void TForm_PrintManager::WireHandlers() {
  OnShow = [this](TObject* sender) { FormShow(sender); };
  for (TRadioButton* radio :
       {RadioButton_PrintBeatRun, RadioButton_PrintAllLegs, RadioButton_PrintSingleLeg}) {
    radio->OnChange = [this](TObject* sender) { RadioButton_PrintLegsChange(sender); };
  }
  // Marks a choice instead of saving at once; GetFormData writes it later. The lock test keeps the
  // selection made by SetFormData from counting as the user's choice.
  const auto takeInterval = [this](TObject*) {
    if (!GetLockUI()) TakeChoice("Interval");
  };
  ComboBox_TimeInterval->OnChange = takeInterval;
  ComboBox_TimeInterval->OnPickSelected = takeInterval;
  SpeedButton_CopyDate->OnClick = [this](TObject* s) { SpeedButton_CopyDateClick(s); };
  SpeedButton_CopySingleTime->OnClick = [this](TObject* s) { SpeedButton_CopySingleTimeClick(s); };
  SpeedButton_CopyStartTime->OnClick = [this](TObject* s) { SpeedButton_CopyStartTimeClick(s); };
  SpeedButton_BoatDn->OnClick = [this](TObject* s) { SpeedButton_BoatDnClick(s); };
  SpeedButton_BoatUp->OnClick = [this](TObject* s) { SpeedButton_BoatUpClick(s); };
  SpeedButton_LegDn->OnClick = [this](TObject* s) { SpeedButton_LegDnClick(s); };
  SpeedButton_LegUp->OnClick = [this](TObject* s) { SpeedButton_LegUpClick(s); };
  CornerButton_Print->OnClick = [this](TObject* s) { CornerButton_PrintClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Defaulted here, where CTPostPress.h is included, because the unique_ptr can delete a TPostPress
// only where that type is complete.
TForm_PrintManager::~TForm_PrintManager() = default;

// On a waypoint course or a special course the beat and run choice gives way to a single leg, and
// its radio button is disabled.
bool TForm_PrintManager::CourseWithoutBeatRun() const {
  const int32_t type = DataFactory->InterfaceCourse.CourseType;
  return type == CourseWaypoints || IsSpecialCourse(type);
}

// The index is tested before it is used, so a boat outside IndexWind counts as one without wind
// instead of reading past the list.
bool TForm_PrintManager::BoatHasWind() const {
  const TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const int32_t boat = DataFactory->InterfacePrinter.IndexBoat;
  return HasIndex(routing.IndexWind, boat) &&
         WindSourceOf(routing.IndexWind[static_cast<size_t>(boat)]) != TWindSource::None;
}

// Runs fill with the UI lock held, so that handlers testing GetLockUI do nothing meanwhile. The
// lock is released only if it was free on entry: a caller that already held it keeps it. The same
// holds when fill throws, before the exception is passed on.
template <class TFill>
void TForm_PrintManager::FillLocked(TFill fill) {
  TFormTools& tools = *ToolFactory->FormTools;
  const bool lockedBefore = GetLockUI();
  tools.LockUI();
  try {
    fill();
  } catch (...) {
    if (!lockedBefore) tools.UnlockUI();
    throw;
  }
  if (!lockedBefore) tools.UnlockUI();
}

// Set directly: the toolbox's label setter does nothing while the dialog fills under the lock.
void TForm_PrintManager::ShowBoat() {
  Label_Boat->SetText("Boat " + std::to_string(DataFactory->InterfacePrinter.IndexBoat + 1));
}

// The index counts from 0 and the label from 1: IndexSingleLeg 0 is shown as "Leg 1".
void TForm_PrintManager::ShowLeg() {
  Label_Leg->SetText("Leg " + std::to_string(DataFactory->InterfacePrinter.IndexSingleLeg + 1));
}

// A course without beat and run prints a single leg in their place; whether it changed printer.
static bool LeaveBeatRun(TInterfacePrinter& printer) {
  // Without beat and run chosen nothing changes, so a second call has no effect, and FormShow
  // saves only when there was something to replace.
  if (!printer.PrintBeatRun) return false;
  printer.PrintBeatRun = false;
  printer.PrintSingleLeg = true;
  return true;
}

void TForm_PrintManager::FormShow(TObject*) {
  ShowDateEditRefusals(*ToolFactory->FormTools, DateEdit_PrintDate, Edit_Message);
  const bool multiBoat = DataFactory->InterfaceLight.MultiBoat;
  // MultiBoat decides whether the boat group is shown at all. This is settled before the client
  // height is worked out, so that the height can follow the rows in view.
  if (auto* layout = dynamic_cast<TControl*>(Expander_PrintBoat->Parent()))
    layout->SetVisible(multiBoat);
  SetClientHeight(RowsClientHeight(*this));
  // Shared routing data keeps a pointer to this form's bar, set again at every show.
  DataFactory->InterfaceRouting.ProgressBarPrinter = ProgressBar_Print;
  ClrProgressBar(*ToolFactory->FormTools, ProgressBar_Print);
  TFileTools& files = *ToolFactory->FileTools;
  TInterfacePrinter& printer = DataFactory->InterfacePrinter;
  if (CourseWithoutBeatRun()) {
    // Loaded here so that the rule is applied to the stored choice and not to what memory happens
    // to hold. SetFormData loads the file once more, so the correction must be saved first to
    // outlast that load.
    files.LoadSettingsPrintManager(*DataFactory);
    if (LeaveBeatRun(printer)) {
      // The course's rule, not the user's choice: a damaged file keeps its stored lines.
      files.KeepPrintManagerAsShown(printer);
      files.SaveSettingsPrintManager(*DataFactory);
    }
  }
  SetFormData();
}

// Loads, fills, fits to the wind and only then takes the snapshot. SetFormDataWindNone may change
// both the printer data and the radios; a snapshot taken before it would make the next GetFormData
// see that correction as an edit and save it.
void TForm_PrintManager::SetFormData() {
  const TSettingsLoadResult loaded = ToolFactory->FileTools->LoadSettingsPrintManager(*DataFactory);
  // What stands in for a damaged line is shown: the dialog says which line, and why. A file read
  // whole clears what an earlier opening said of it.
  ToolFactory->FormTools->SetMessage(Edit_Message, loaded.Text(), TMessageKind::Refusal);
  const TInterfacePrinter& printer = DataFactory->InterfacePrinter;
  // The radios are set one after another. Without the lock, a change would run the leg handler,
  // whose GetFormData would copy half-filled controls over the very printer values still to be
  // shown.
  FillLocked([&] {
    DateEdit_PrintDate->SetDate(printer.DateLOC);
    TimeEdit_SingleTime->SetTime(printer.TimeSingleLOC);
    TimeEdit_TimeSeriesFrom->SetTime(printer.TimeStartLOC);
    TimeEdit_TimeSeriesTo->SetTime(printer.TimeEndLOC);
    ComboBox_TimeInterval->SetItemIndex(printer.Interval);
    RadioButton_SingleTime->SetIsChecked(printer.PrintSingle);
    RadioButton_TimeSeries->SetIsChecked(printer.PrintSeries);
    RadioButton_PrintBeatRun->SetIsChecked(printer.PrintBeatRun);
    RadioButton_PrintSingleLeg->SetIsChecked(printer.PrintSingleLeg);
    RadioButton_PrintAllLegs->SetIsChecked(printer.PrintAllLegs);
    CheckBox_PrintMarks->SetIsChecked(printer.PrintMarks);
    ShowBoat();
    ShowLeg();
  });
  SetFormDataWindNone();
  IsChoiceTaken = false;
  // The boxes show a damaged line's stand-in and one leg choice of the three a damaged file
  // leaves: as shown, they are no choice of the user's, and Close keeps the stored lines.
  Stored = DataFactory->InterfacePrinter;
  // GetFormData compares values read from the controls, so the snapshot is read from them too:
  // whatever a control does to a value it is given, an untouched dialog compares equal. The boat
  // and leg indexes have no input control and come from the plain copy above.
  TakeControls(Stored);
  ToolFactory->FileTools->KeepPrintManagerAsShown(Stored);
}

// Fits the leg and routing controls to the selected boat and the course, after a fill and after
// each boat change. Going back to a boat with wind enables the controls again, but does not bring
// back the choices replaced here.
void TForm_PrintManager::SetFormDataWindNone() {
  TInterfacePrinter& printer = DataFactory->InterfacePrinter;
  const bool wind = BoatHasWind();
  FillLocked([&] {
    // As on show: a damaged file that kept its lines still gives beat and run by default.
    if (CourseWithoutBeatRun() && LeaveBeatRun(printer))
      RadioButton_PrintSingleLeg->SetIsChecked(true);
    if (!wind) {
      // For example, all legs chosen with IndexSingleLeg 3 becomes a single leg with index 0,
      // shown as "Leg 1", and routing off. These values change in memory only; a later GetFormData
      // may store them.
      printer.PrintBeatRun = false;
      printer.PrintSingleLeg = true;
      printer.PrintAllLegs = false;
      printer.IndexSingleLeg = 0;
      printer.PrintRouting = false;
      RadioButton_PrintSingleLeg->SetIsChecked(true);
      ShowLeg();
    }
    SpeedButton_LegDn->SetEnabled(wind);
    SpeedButton_LegUp->SetEnabled(wind);
    RadioButton_PrintAllLegs->SetEnabled(wind);
    // Needs both conditions: wind for the boat and a course that has a beat and a run.
    RadioButton_PrintBeatRun->SetEnabled(wind && !CourseWithoutBeatRun());
    CheckBox_PrintRouting->SetIsChecked(printer.PrintRouting);
    CheckBox_PrintRouting->SetEnabled(wind);
  });
}

// The controls are copied into the shared printer data in any case; only the save is conditional.
// After a save the printer becomes the new snapshot and the choice mark is cleared, so calling
// again without a change writes nothing.
void TForm_PrintManager::GetFormData() {
  TInterfacePrinter& printer = DataFactory->InterfacePrinter;
  TakeControls(printer);
  // A file cut off or laid out on one line is no section the stored lines could be kept in: a
  // save would write the stand-ins shown (the clock's time) over what the file holds.
  if (printer == Stored && !IsChoiceTaken) return;
  ToolFactory->FileTools->SaveSettingsPrintManager(*DataFactory);
  Stored = printer;
  IsChoiceTaken = false;
}

// Marks a field as set by the user even if its value ends up unchanged. With IndexBoat 2, one step
// up and one down give 2 again, which equals Stored, yet the mark still makes GetFormData save.
void TForm_PrintManager::TakeChoice(std::string_view field) {
  ToolFactory->FileTools->TakePrintManagerChoice(field);
  IsChoiceTaken = true;
}

// IndexBoat and IndexSingleLeg are left alone: only labels show them, and the arrow handlers write
// them directly. A new setting with an input control must be read here, or its edits would go
// unnoticed by the comparison with Stored.
void TForm_PrintManager::TakeControls(TInterfacePrinter& printer) const {
  printer.DateLOC = DateEdit_PrintDate->Date();
  printer.TimeSingleLOC = TimeEdit_SingleTime->Time();
  printer.TimeStartLOC = TimeEdit_TimeSeriesFrom->Time();
  printer.TimeEndLOC = TimeEdit_TimeSeriesTo->Time();
  printer.Interval = ComboBox_TimeInterval->ItemIndex();
  printer.PrintSingle = RadioButton_SingleTime->IsChecked();
  printer.PrintSeries = RadioButton_TimeSeries->IsChecked();
  printer.PrintBeatRun = RadioButton_PrintBeatRun->IsChecked();
  printer.PrintSingleLeg = RadioButton_PrintSingleLeg->IsChecked();
  printer.PrintAllLegs = RadioButton_PrintAllLegs->IsChecked();
  printer.PrintRouting = CheckBox_PrintRouting->IsChecked();
  printer.PrintMarks = CheckBox_PrintMarks->IsChecked();
}

// Stores a leg choice as soon as the user makes it; changes made while the dialog fills itself are
// ignored.
void TForm_PrintManager::RadioButton_PrintLegsChange(TObject*) {
  if (GetLockUI()) return;
  GetFormData();
}

// Takes the controls first, because SetFormData reloads the settings at the end and would
// otherwise discard edits not yet saved. The save in between is unconditional, so the copied value
// is part of what is loaded again. The parameter is a plain function pointer, so a lambda passed
// here must not capture anything.
void TForm_PrintManager::CopyFromShownTime(void (*copy)(TInterfacePrinter& printer,
                                                        TDateTime shown)) {
  GetFormData();
  copy(DataFactory->InterfacePrinter, DataFactory->InterfaceTime.DateTimeLOC);
  ToolFactory->FileTools->SaveSettingsPrintManager(*DataFactory);
  SetFormData();
}

// A TDateTime counts days, with the time of day as its fraction: 45000.75 gives the date 45000.
void TForm_PrintManager::SpeedButton_CopyDateClick(TObject*) {
  CopyFromShownTime([](TInterfacePrinter& p, TDateTime shown) { p.DateLOC = std::floor(shown); });
}

// Keeps only the fraction of the day: 45000.75 gives 0.75, which is 18:00.
void TForm_PrintManager::SpeedButton_CopySingleTimeClick(TObject*) {
  CopyFromShownTime(
      [](TInterfacePrinter& p, TDateTime shown) { p.TimeSingleLOC = shown - std::floor(shown); });
}

// Moves only the start of the series, by the same split into day and fraction; the end time stays
// as it is.
void TForm_PrintManager::SpeedButton_CopyStartTimeClick(TObject*) {
  CopyFromShownTime(
      [](TInterfacePrinter& p, TDateTime shown) { p.TimeStartLOC = shown - std::floor(shown); });
}

// Changes the index in place without saving; the next GetFormData stores it. SetFormDataWindNone
// has to follow because the new boat may have a different wind source, or none.
void TForm_PrintManager::SpeedButton_BoatDnClick(TObject*) {
  int32_t& boat = DataFactory->InterfacePrinter.IndexBoat;
  if (boat <= 0) return;
  --boat;
  TakeChoice("IndexBoat");
  ShowBoat();
  SetFormDataWindNone();
}

void TForm_PrintManager::SpeedButton_BoatUpClick(TObject*) {
  int32_t& boat = DataFactory->InterfacePrinter.IndexBoat;
  // Stops at the last boat and does not wrap round to the first; no choice is marked then.
  if (boat >= kLastBoat) return;
  ++boat;
  TakeChoice("IndexBoat");
  ShowBoat();
  SetFormDataWindNone();
}

void TForm_PrintManager::SpeedButton_LegDnClick(TObject*) {
  int32_t& leg = DataFactory->InterfacePrinter.IndexSingleLeg;
  // At the first leg the click does nothing and marks no choice.
  if (leg <= 0) return;
  --leg;
  TakeChoice("IndexSingleLeg");
  ShowLeg();
}

void TForm_PrintManager::SpeedButton_LegUpClick(TObject*) {
  int32_t& leg = DataFactory->InterfacePrinter.IndexSingleLeg;
  const auto countLegs = static_cast<int32_t>(DataFactory->InterfaceCourse.CourseListLegs.size());
  // With 4 legs the index stops at 3, shown as "Leg 4". With an empty leg list the limit is -1, so
  // index 0 stays where it is.
  if (leg >= countLegs - 1) return;
  ++leg;
  TakeChoice("IndexSingleLeg");
  ShowLeg();
}

// Settles the printer's file name and returns whether the dialog left it open. A name from the
// dialog wins; otherwise the name the printer already has is kept, and only an empty one is
// replaced by the default file under the root path.
bool TForm_PrintManager::TakePrintFile() {
  TPrinter& printer = Printer();
  if (!PrintDialog->FileName().empty()) {
    printer.FileName = PrintDialog->FileName();
    return false;
  }
  if (printer.FileName.empty())
    printer.FileName = ToolFactory->FileTools->GetRootPath() + kDefaultPrintFile;
  return true;
}

void TForm_PrintManager::CornerButton_PrintClick(TObject*) {
  // Runs before the print dialog opens, so the job works with the values shown, and changed
  // settings are stored even if the user then cancels.
  GetFormData();
  if (!PrintDialog->Execute()) return;
  // The default is the file printed last: a file that took no sheets is none.
  const std::string printedLast = Printer().FileName;
  // Overwrites the printer's file name, so the earlier one has to be read before this call.
  const bool defaultTaken = TakePrintFile();
  SetJobLock(*ToolFactory, *DataFactory, true);
  bool printed = false;
  std::string failure;
  // A standard exception is kept as text and reported once the job lock is off. Anything else is
  // passed on, but the lock is released first, or it would stay set after the failed print.
  try {
    printed = PostPress->Print(ProgressBar_Print, Edit_Message, *ToolFactory, *PackageFactory,
                               *DataFactory, *RoutingFactory);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    SetJobLock(*ToolFactory, *DataFactory, false);
    throw;
  }
  SetJobLock(*ToolFactory, *DataFactory, false);
  // The default is the file printed last: the manager stays open and names it (it closed, and
  // nobody knew which file the sheets had gone into). Kept as a refusal is, until the user acts
  // in the manager, the whole path in the line's hint.
  if (printed && defaultTaken) {
    ToolFactory->FormTools->SetMessage(Edit_Message, kPrintedToDefault + Printer().FileName,
                                       TMessageKind::Refusal);
    return;
  }
  if (printed) {
    Close();
    return;
  }
  // Reached when Print returned false or threw, so the next print without a named file falls back
  // on the earlier name. A false result without an exception adds no message here.
  Printer().FileName = printedLast;
  if (failure.empty()) return;
  ToolFactory->FormTools->SetMessage(Edit_Message, kPrintFailed + failure, TMessageKind::Refusal);
  MessageDlg(kPrintFailed + failure, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

// Dates, times, the single or series choice and the print options have no handler in WireHandlers
// that saves them. Their edits are stored here, unless a leg change, a copy button or a print has
// called GetFormData before.
void TForm_PrintManager::Button_CloseClick(TObject*) {
  GetFormData();
  Close();
}
