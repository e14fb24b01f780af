// Labels (plain, value, signed, relative-direction, elapsed-time and date-time captions) and the
// date and time pickers.
#include "data/CTFormToolsLabels.h"

#include <cmath>
#include <string>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The marker of a value that is not available.

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Walks back over the trailing digits and appends the new number, so the caption's wording
// survives: "Leg 9" with index 9 becomes "Leg 10". Text without a trailing number only gains one,
// and text made up of digits alone is replaced as a whole. The index is widened to 64 bits before
// the addition, so the largest int32_t does not overflow.
std::string LegCaption(const std::string& text, int32_t indexLeg) {
  // The whole trailing number goes: cutting one character turned "Leg 10" into "Leg 111".
  size_t end = text.size();
  while (end > 0 && IsDigit(text[end - 1])) --end;
  return text.substr(0, end) + IntToStr(int64_t{indexLeg} + 1);
}

std::string MapCaption(const std::string& mapName, TDateTime dateTime,
                       const std::string& timePattern) {
  const std::string chart = ExtractFileNameWithoutExt(mapName);
  // Before a chart gives the local time its zone, the shown time is unset: its date would read
  // 30.12.1899 and its time 00:00 of that day.
  if (!IsSetDateTime(dateTime)) return chart;
  // The words "Local time" are joined on between two format calls because letters such as m and t
  // are format codes inside a pattern. With "hh:nn" a chart file named Bay reads "Bay - 05.06.2024
  // - Local time 14:30".
  return chart + " - " + FormatDateTime("dd.mm.yyyy - ", dateTime) + "Local time " +
         FormatDateTime(timePattern, dateTime);
}

// The "listed" addressing: a negative index raises, an index past the registry or a nil entry
// gives none, any other entry is cast.
static TLabel* ListedLabel(const TObjectList* objectList, int32_t index) {
  // This test comes before the nil test, so a negative index raises even when there is no registry
  // at all. It runs on the caller's side, before any Run, so the callers of this helper let the
  // exception out to their own caller.
  if (index < 0) throw EArgumentOutOfRangeException("Argument out of range");
  if (objectList == nullptr || index >= static_cast<int32_t>(objectList->size())) return nullptr;
  return As<TLabel>((*objectList)[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------------------------------------
// Plain texts and colours.

void ClrLabel(TFormTools& tools, TLabel* aLabel) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::D, [aLabel] { aLabel->SetText(""); });
}

void ClrLabelThreadSafe(TFormTools& tools, TLabel* aLabel) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::C, [aLabel] { aLabel->SetText(""); });
}

// Goes through the thread-safe form, so it runs in mode C, whereas the overload that takes a label
// pointer runs in mode D.
void ClrLabel(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  ClrLabelThreadSafe(tools, tools.GetLabel(objectList, index));
}

void SetLabel(TFormTools& tools, TLabel* aLabel, const std::string& value) {
  if (aLabel == nullptr) return;
  // The lambda holds value by reference, so it has to finish before this function returns. If Run
  // ever deferred it, value would have to be captured by copy.
  tools.Run(TExecutionMode::W, [aLabel, &value] { aLabel->SetText(value); });
}

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index,
              const std::string& value) {
  // The entry's type is tested here, so an index that holds some other control ends in the nil
  // check of the pointer form.
  SetLabel(tools, tools.EntryTested<TLabel>(objectList, index), value);
}

void SetLabel(TFormTools& tools, TLabel* aLabel, TAlphaColor color, const std::string& value) {
  if (aLabel == nullptr) return;
  // Colour and text change within one run, so a run that does not take place leaves both as they
  // were.
  tools.Run(TExecutionMode::W, [aLabel, color, &value] {
    aLabel->SetFontColor(color);
    aLabel->SetText(value);
  });
}

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, TAlphaColor color,
              const std::string& value) {
  SetLabel(tools, tools.GetLabel(objectList, index), color, value);
}

// The type of the last argument picks the overload: a TDateTime is written as a date, while an
// int32_t is taken as a leg index.
void SetLabel(TFormTools& tools, TLabel* aLabel, TDateTime dateTime) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::D,
            [aLabel, dateTime] { aLabel->SetText(FormatDateTime("dd.mm.yyyy     t", dateTime)); });
}

void SetLabel(TFormTools& tools, TLabel* aLabel, int32_t indexLeg) {
  if (aLabel == nullptr) return;
  // The caption is read and rewritten inside the same run, so the label's own current text
  // supplies the wording. Repeating the call with the same index changes nothing: with index 3,
  // "Leg 3" becomes "Leg 4" and then stays "Leg 4".
  tools.Run(TExecutionMode::D,
            [aLabel, indexLeg] { aLabel->SetText(LegCaption(aLabel->Text(), indexLeg)); });
}

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t indexLeg) {
  SetLabel(tools, tools.EntryTested<TLabel>(objectList, index), indexLeg);
}

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index,
              const std::string& mapName, TDateTime dateTime) {
  // The caption is built on the calling thread; only the finished string goes through the mode W
  // text form.
  SetLabel(tools, objectList, index, MapCaption(mapName, dateTime, "hh:nn"));
}

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, TDateTime dateTime) {
  SetLabel(tools, objectList, index,
           FormatDateTime("dd.mm.yyyy - ", dateTime) + "Local time " +
               FormatDateTime("hh:nn", dateTime));
}

void SetLabelThreadSafe(TFormTools& tools, TLabel* aLabel, const std::string& value) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::H, [aLabel, &value] { aLabel->SetText(value); });
}

void SetLabelThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        const std::string& value) {
  SetLabelThreadSafe(tools, ListedLabel(objectList, index), value);
}

void SetLabelTimeOfDay(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       uint32_t valueS) {
  const TStringTools& texts = tools.StringTools();
  // Whole minutes take the short form: 5400 leaves no remainder and reads 01:30, while 5430 leaves
  // 30 and reads 01:30:30.
  SetLabelThreadSafe(tools, ListedLabel(objectList, index),
                     valueS % 60 == 0 ? texts.ToTimesAsHHMM(valueS) : texts.ToTimesBySec(valueS));
}

// ---------------------------------------------------------------------------------------------
// Value labels of the instrument panels.

void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
              int32_t digits, bool valid) {
  TLabel* aLabel = tools.GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  // Only the exact NoValue marker counts as missing here, whereas SetLabelNum tests the size of
  // the value. The placeholder follows digits, so a whole-number label shows "-" and one with
  // decimals "-.-".
  const bool shown = valid && value != NoValue;
  const std::string text =
      shown ? tools.StringTools().Format(value, digits) : (digits == 0 ? "-" : "-.-");
  tools.Run(TExecutionMode::U, [aLabel, &text] { aLabel->SetText(text); });
}

void SetLabelNum(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
                 bool valid) {
  TLabel* aLabel = tools.GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  std::string text = "-.-";
  // Comparing the size rejects the marker with either sign and larger values. A NaN fails the
  // comparison too and keeps the placeholder.
  if (valid && std::fabs(value) < NoValue) {
    // Appended rather than a sign + a temporary: GCC 12's optimiser takes that prefix for an
    // overlapping copy (-Wrestrict) in Release builds.
    text = value > 0.0f ? "+" : "";
    // Format supplies the minus of a negative value, so only the plus has to be added by hand;
    // zero gets no sign.
    text += tools.StringTools().Format(value, 1);
  }
  tools.Run(TExecutionMode::U, [aLabel, &text] { aLabel->SetText(text); });
}

void SetLabelDirRel(TFormTools& tools, const TObjectList* objectList, int32_t index1,
                    int32_t index2, float valueDeg, bool valid) {
  TLabel* number = tools.GetLabel(objectList, index1);
  TLabel* side = tools.GetLabel(objectList, index2);
  // Both labels are needed because the number is written without its sign: a size without its side
  // would be ambiguous.
  if (number == nullptr || side == nullptr) return;
  // Zero has no side, so it is shown like a missing value. For -32.5 the labels read "32.5" and
  // "P", for 32.5 they read "32.5" and "S".
  const bool shown = valid && std::fabs(valueDeg) > 0.0f && valueDeg != NoValue;
  const std::string numberText = shown ? tools.StringTools().Format(std::fabs(valueDeg), 1) : "-.-";
  // A negative wind angle is wind over the port side, as the lists and grids write it.
  const std::string sideText = !shown ? "-" : (valueDeg < 0.0f ? "P" : "S");
  // Both labels are written in one run, so the number and its side always belong to the same
  // value.
  tools.Run(TExecutionMode::U, [&] {
    number->SetText(numberText);
    side->SetText(sideText);
  });
}

void SetLabelListViewCurrentMobile(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                   const TDataFactory* dataFactory) {
  // The label is looked up first, so a negative index raises even when dataFactory is nil.
  TLabel* aLabel = ListedLabel(objectList, index);
  if (aLabel == nullptr || dataFactory == nullptr) return;
  const TListCoachBoat& boats = dataFactory->InterfaceCoachBoat.ListCoachBoat;
  // A negative selection names no boat either: it shows the same as one past the last.
  const bool named = boats.Index >= 0 && boats.Index < boats.Count();
  // The range test has to come before the indexing, and it also covers an empty list: with a count
  // of 0 no Index passes.
  SetLabelThreadSafe(tools, aLabel, named ? boats[boats.Index].OwnerName : "DATA");
}

// ---------------------------------------------------------------------------------------------
// Elapsed times and the race clock.

void SetLabelTime(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t timeS) {
  TLabel* aLabel = tools.EntryUnlessNil<TLabel>(objectList, index);
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::D, [&tools, aLabel, timeS] {
    aLabel->SetText(tools.StringTools().FormatTime(int64_t{timeS}));
  });
}

void SetLabelTimeThreadSafe(TFormTools& tools, TLabel* aLabel, int32_t timeS) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::W, [&tools, aLabel, timeS] {
    aLabel->SetText(tools.StringTools().FormatTime(int64_t{timeS}));
  });
}

void SetLabelTimeThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            int32_t timeS) {
  // The registry lookup happens inside the run here, unlike in the neighbouring forms, so the
  // entry is fetched at the moment it is written. The nil test therefore has to be inside as well.
  tools.Run(TExecutionMode::W, [&] {
    TLabel* aLabel = As<TLabel>(tools.EntryByCast(objectList, index));
    if (aLabel != nullptr) aLabel->SetText(tools.StringTools().FormatTime(int64_t{timeS}));
  });
}

void SetLabelTimeThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            TDateTime dateTime, TDateTime trackTime, TDateTime startTime,
                            TDateTime finishTime) {
  TLabel* aLabel = tools.GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  // The race takes precedence over the track, and both of its ends count as racing. With track
  // time 09:30, start 10:00 and finish 11:00, the clock counts 15 minutes at 09:45 (from the track
  // time), 5 minutes at 10:05 (from the start) and 100 minutes at 11:10 (from the track time
  // again).
  tools.Run(TExecutionMode::W, [&] {
    const bool racing = startTime <= dateTime && dateTime <= finishTime;
    // A track time of 0 means none is set. Without the first test it would lie before any
    // present-day dateTime and the clock would count from day 0 of the calendar.
    const bool tracking = trackTime > 0 && trackTime <= dateTime;
    aLabel->SetVisible(racing || tracking);
    if (!racing && !tracking) return;
    // Whichever start is chosen has already been tested to lie at or before dateTime, so the
    // elapsed time does not run backwards.
    const TDateTime from = racing ? startTime : trackTime;
    aLabel->SetText(tools.StringTools().FormatTime(TDateTools::GetSecondsBetween(from, dateTime)));
  });
}

void SetLabelVisible(TFormTools& tools, TLabel* aLabel, bool value) {
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::C, [aLabel, value] { aLabel->SetVisible(value); });
}

void SetLabelVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               bool value) {
  TLabel* aLabel = tools.EntryUnlessNil<TLabel>(objectList, index);
  if (aLabel == nullptr) return;
  tools.Run(TExecutionMode::W, [aLabel, value] { aLabel->SetVisible(value); });
}

// ---------------------------------------------------------------------------------------------
// Date and time pickers.

void SetDateEditEnabled(TFormTools& tools, TDateEdit* dateEdit, bool enabled) {
  if (dateEdit == nullptr) return;
  tools.Run(TExecutionMode::C, [dateEdit, enabled] { dateEdit->SetEnabled(enabled); });
}

void SetDateEdit(TFormTools& tools, TDateEdit* dateEdit, TDateTime dateTime) {
  if (dateEdit == nullptr) return;
  // Cuts off the fraction, which is the time of day, so the edit receives a whole day: 45000.75
  // becomes 45000.
  tools.Run(TExecutionMode::H, [dateEdit, dateTime] { dateEdit->SetDate(std::trunc(dateTime)); });
}

void SetDateEdit(TFormTools& tools, const TObjectList* objectList, int32_t index,
                 TDateTime dateTime) {
  SetDateEdit(tools, tools.EntryTested<TDateEdit>(objectList, index), dateTime);
}

void SetDateTimeEdits(TFormTools& tools, TDateEdit* dateEdit, TTimeEdit* timeEdit,
                      TDateTime dateTime) {
  // Both edits hang on this one test, so an unset value cannot clear one of them and leave the
  // other.
  if (!IsSetDateTime(dateTime)) return;
  SetDateEdit(tools, dateEdit, dateTime);
  // The fraction is the time of day: 45000.75 puts day 45000 in the date edit and 0.75, which is
  // 18:00, here. Each setter checks its own edit for nil, so a missing one does not stop the other
  // from being set.
  SetTimeEdit(tools, timeEdit, dateTime - std::floor(dateTime));
}

void SetDateTimeEdits(TFormTools& tools, const TObjectList* objectList, int32_t dateIndex,
                      int32_t timeIndex, TDateTime dateTime) {
  SetDateTimeEdits(tools, tools.EntryTested<TDateEdit>(objectList, dateIndex),
                   tools.EntryTested<TTimeEdit>(objectList, timeIndex), dateTime);
}

void ShowDateEditRefusals(TFormTools& tools, TDateEdit* dateEdit, TEdit* message) {
  if (dateEdit == nullptr) return;
  // Replaces any handler set before. The handler keeps tools by reference and both controls by
  // pointer, so these must live as long as it can be called. The refusal text is read when the
  // event fires, not now.
  dateEdit->OnRefuse = [&tools, dateEdit, message](TObject*) {
    tools.SetMessage(message, dateEdit->Refusal(), TMessageKind::Refusal);
  };
}

TDate GetDateEdit(TFormTools& tools, TDateEdit* dateEdit) {
  TDate result = 0;
  if (dateEdit == nullptr) return result;
  // The result is read right after Run returns, so the lambda must have finished by then. If the
  // run does not take place, the 0 set above is returned.
  tools.Run(TExecutionMode::D, [&] { result = dateEdit->Date(); });
  return result;
}

TDateTime GetDateEdit(TFormTools& tools, TDateEdit* dateEdit, TDateTime dateTime) {
  TDateTime result = dateTime;
  if (dateEdit == nullptr) return result;
  tools.Run(TExecutionMode::D, [&] {
    // The fraction of the old value is carried over to the edit's day: 45000.25 with day 45010 in
    // the edit gives 45010.25. fabs is there because a TDateTime before day 0 counts its fraction
    // away from zero, so -1.25 also means 06:00.
    const TDateTime timeOfDay = std::fabs(dateTime - std::trunc(dateTime));
    result = dateEdit->Date() + timeOfDay;
  });
  return result;
}

void SetTimeEditEnabled(TFormTools& tools, TTimeEdit* timeEdit, bool enabled) {
  if (timeEdit == nullptr) return;
  tools.Run(TExecutionMode::D, [timeEdit, enabled] { timeEdit->SetEnabled(enabled); });
}

void SetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit, TTime time) {
  if (timeEdit == nullptr) return;
  tools.Run(TExecutionMode::H, [timeEdit, time] { timeEdit->SetTime(time); });
}

void SetTimeEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, TTime time) {
  // An index holding something other than a time edit arrives as nil and changes nothing.
  SetTimeEdit(tools, tools.EntryTested<TTimeEdit>(objectList, index), time);
}

void SetTimeEditReadOnly(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         bool value) {
  TTimeEdit* timeEdit = tools.EntryUnlessNil<TTimeEdit>(objectList, index);
  if (timeEdit == nullptr) return;
  tools.Run(TExecutionMode::D, [timeEdit, value] { timeEdit->SetReadOnly(value); });
}

TTime GetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit) {
  TTime result = 0;
  if (timeEdit == nullptr) return result;
  tools.Run(TExecutionMode::D, [&] { result = timeEdit->Time(); });
  return result;
}

TTime GetTimeEdit(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  // A missing entry reaches the pointer form as nil and yields 0, which cannot be told apart from
  // midnight.
  return GetTimeEdit(tools, tools.EntryUnlessNil<TTimeEdit>(objectList, index));
}

TDateTime GetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit, TDateTime dateTime) {
  TDateTime result = dateTime;
  if (timeEdit == nullptr) return result;
  // The counterpart of the GetDateEdit form that takes a dateTime: here the day is kept and the
  // time replaced, so 45000.25 with 18:00 in the edit gives 45000.75. Applying both in turn takes
  // day and time from the two edits.
  tools.Run(TExecutionMode::D, [&] { result = std::trunc(dateTime) + timeEdit->Time(); });
  return result;
}
