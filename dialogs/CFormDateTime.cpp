/*
 * Keeps one shared time, DataFactory->InterfaceTime, and lets the user edit it through a local and
 * a GMT pair of boxes. Each edit handler reads its box into a full date and time and hands it to
 * LocalTimeChanged or GMTChanged, which write both clocks; ShowTimeKept then checks the result and
 * redraws the boxes from the shared time. The local clock is derived from GMT, whichever box was
 * typed in. FormShow has to store the time before the first edit, because Button_CloseClick
 * restores what was stored.
 */
#include "dialogs/CFormDateTime.h"

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplyDateTime.h"
#include "dialogs/CTTimeZoneTexts.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kCaption = "Start date and time";
constexpr const char* kInfoLabels[] = {"Time zone", "Standard time", "Current time"};
// Must match the number of entries in kInfoLabels: FormShow indexes the labels from 0 to kInfoRows
// - 1, so a larger value would read past the array.
constexpr int32_t kInfoRows = 3;

}  // namespace

// Members are initialised in the order the header declares them, not in the order written here. An
// expander must therefore be declared ahead of the controls placed in it, since they dereference
// its pointer.
TForm_DateTime::TForm_DateTime(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Local(NewTopExpander(*this, "Expander_Local", "Local time", 115)),
      DateEdit_DateLocal(
          NewCaptionedControl<TDateEdit>(*this, *Expander_Local, "DateEdit_DateLocal", "Date")),
      TimeEdit_TimeLocal(
          NewCaptionedControl<TTimeEdit>(*this, *Expander_Local, "TimeEdit_TimeLocal", "Time")),
      Button_TimeNow(NewRowControl<TButton>(*this, *Expander_Local, "Button_TimeNow", "Now")),
      Expander_GMT(NewTopExpander(*this, "Expander_GMT", "GMT", 85)),
      DateEdit_DateGMT(
          NewCaptionedControl<TDateEdit>(*this, *Expander_GMT, "DateEdit_DateGMT", "Date")),
      TimeEdit_TimeGMT(
          NewCaptionedControl<TTimeEdit>(*this, *Expander_GMT, "TimeEdit_TimeGMT", "Time")),
      Expander_Info(NewTopExpander(*this, "Expander_Info", "Time zone", 105)),
      TMSFMXGrid_Info(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Info, "TMSFMXGrid_Info",
                                                    TAlignLayout::Client)),
      CornerButton_Apply(
          NewRowControl<TCornerButton>(*this, *this, "CornerButton_Apply", "Apply date and time")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption(kCaption);
  SetClientWidth(420);
  SetClientHeight(400);
  Edit_Message->SetReadOnly(true);
  TMSFMXGrid_Info->SetColumnCount(2);
  TMSFMXGrid_Info->SetRowCount(kInfoRows);
  TMSFMXGrid_Info->SetColumnWidths(0, 120);
  TMSFMXGrid_Info->SetColumnWidths(1, 290);
  TMSFMXGrid_Info->Options().Editing.Enabled = false;  // the zone's facts, shown only
  OnShow = [this](TObject* s) { FormShow(s); };
  DateEdit_DateLocal->OnChange = [this](TObject* s) { DateEdit_DateLocalChange(s); };
  TimeEdit_TimeLocal->OnChange = [this](TObject* s) { TimeEdit_TimeLocalChange(s); };
  DateEdit_DateGMT->OnChange = [this](TObject* s) { DateEdit_DateGMTChange(s); };
  TimeEdit_TimeGMT->OnChange = [this](TObject* s) { TimeEdit_TimeGMTChange(s); };
  Button_TimeNow->OnClick = [this](TObject* s) { Button_TimeNowClick(s); };
  CornerButton_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Only reads the shared time, so it can be called after a kept or a refused change alike. The zone
// texts are asked for at the shown GMT moment and are therefore fetched again after each change of
// time.
void TForm_DateTime::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceTime& time = DataFactory->InterfaceTime;
  SetDateTimeEdits(tools, DateEdit_DateLocal, TimeEdit_TimeLocal, time.DateTimeLOC);
  SetDateTimeEdits(tools, DateEdit_DateGMT, TimeEdit_TimeGMT, time.DateTimeGMT);
  const TTimeZoneTexts zone =
      TimeZoneTextsAt(*ToolFactory->DateTools, time.TimeZone, time.DateTimeGMT);
  // Rows 0 to 2 follow the order of kInfoLabels, which FormShow writes into column 0; a change of
  // one order needs the same change in the other.
  SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_Info, 1, 0, zone.Name);
  SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_Info, 1, 1, zone.StandardTime);
  SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_Info, 1, 2, zone.CurrentTime);
}

void TForm_DateTime::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  for (TDateEdit* date : {DateEdit_DateLocal, DateEdit_DateGMT})
    ShowDateEditRefusals(*ToolFactory->FormTools, date, Edit_Message);
  for (int32_t row = 0; row < kInfoRows; ++row) {
    SetGridCellAsStringThreadSafe(*ToolFactory->FormTools, TMSFMXGrid_Info, 0, row,
                                  kInfoLabels[row]);
  }
  // Stored before the user can edit. A later call would take an edited time as the one that Close
  // goes back to.
  DataFactory->StoreDateTime();
  SetFormData();
}

void TForm_DateTime::LocalTimeChanged(TDateTime local) {
  TInterfaceTime& time = DataFactory->InterfaceTime;
  // Taken before the two writes below; taken after them, a refusal would go back to the refused
  // time.
  const TShownMoment before = ShownMoment(time);
  // The typed time goes to GMT and back, so the two clocks agree even when it does not exist. In a
  // zone of GMT+1 in winter and GMT+2 in summer, a skipped 02:30 becomes 01:30 GMT and returns as
  // 03:30.
  time.DateTimeGMT = ToolFactory->DateTools->LocalToGMT(time.TimeZone, local);
  // A time of the hour the clocks skip in spring is shown as the hour after it.
  time.DateTimeLOC = ToolFactory->DateTools->GMTToLocal(time.TimeZone, time.DateTimeGMT);
  ShowTimeKept(before, TShownClock::Local);
}

// Serves the two GMT boxes and the Now button. A GMT moment has exactly one local time, so it is
// stored as given and needs no way back.
void TForm_DateTime::GMTChanged(TDateTime gmt) {
  TInterfaceTime& time = DataFactory->InterfaceTime;
  const TShownMoment before = ShownMoment(time);
  time.DateTimeGMT = gmt;
  time.DateTimeLOC = ToolFactory->DateTools->GMTToLocal(time.TimeZone, gmt);
  ShowTimeKept(before, TShownClock::GMT);
}

// A time outside the valid years goes back to before; either way the edits show the time kept.
// The refusal names the clock of a day the user did not type (a GMT typed late on 31.12.2099
// is already 2100 east of Greenwich).
void TForm_DateTime::ShowTimeKept(const TShownMoment& before, TShownClock set) {
  // Runs ahead of SetFormData because it may put the old time back; in the other order the boxes
  // would keep showing the refused one. Its result is not needed here, as the redraw follows in
  // both cases.
  RefuseShownTimeOutsideYears(*ToolFactory->FormTools, *DataFactory, before, Edit_Message, set);
  SetFormData();
}

void TForm_DateTime::DateEdit_DateLocalChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // The box holds a date without a time of day, so the stored local time goes along as the base of
  // the full moment that LocalTimeChanged expects.
  LocalTimeChanged(GetDateEdit(tools, DateEdit_DateLocal, DataFactory->InterfaceTime.DateTimeLOC));
}

void TForm_DateTime::TimeEdit_TimeLocalChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  LocalTimeChanged(GetTimeEdit(tools, TimeEdit_TimeLocal, DataFactory->InterfaceTime.DateTimeLOC));
}

void TForm_DateTime::DateEdit_DateGMTChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // The base is the GMT clock, not the local one: near midnight they can be on different days, as
  // 23:30 GMT is already 00:30 of the next day at GMT+1.
  GMTChanged(GetDateEdit(tools, DateEdit_DateGMT, DataFactory->InterfaceTime.DateTimeGMT));
}

void TForm_DateTime::TimeEdit_TimeGMTChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  GMTChanged(GetTimeEdit(tools, TimeEdit_TimeGMT, DataFactory->InterfaceTime.DateTimeGMT));
}

void TForm_DateTime::Button_TimeNowClick(TObject*) {
  if (GetLockUI()) return;
  // The computer's clock runs in the computer's zone, not the chart's.
  GMTChanged(NowUTC());
}

void TForm_DateTime::Button_ApplyClick(TObject*) {
  // No time is passed to the job: the edit handlers have already written it to the shared
  // InterfaceTime.
  TThread::Create<TThreadApplyDateTime>(nullptr, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}

// What was changed and not applied is discarded.
void TForm_DateTime::Button_CloseClick(TObject*) {
  DataFactory->RestoreDateTime();
  Close();
}
