// Labels (plain, value, signed, relative-direction, elapsed-time and date-time captions) and the
// date and time pickers.
#include <cmath>
#include <string>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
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

std::string TFormTools::LegCaption(const std::string& text, int32_t indexLeg) {
  // The whole trailing number goes: cutting one character turned "Leg 10" into "Leg 111".
  size_t end = text.size();
  while (end > 0 && IsDigit(text[end - 1])) --end;
  return text.substr(0, end) + IntToStr(int64_t{indexLeg} + 1);
}

std::string TFormTools::MapCaption(const std::string& mapName, TDateTime dateTime,
                                   const std::string& timePattern) {
  return ChangeFileExt(ExtractFileName(mapName), "") + " - " +
         FormatDateTime("dd.mm.yyyy - ", dateTime) + "Local time " +
         FormatDateTime(timePattern, dateTime);
}

// The "listed" addressing: a negative index raises, an index past the registry or a nil entry
// gives none, any other entry is cast.
static TLabel* ListedLabel(const TObjectList* objectList, int32_t index) {
  if (index < 0) throw EArgumentOutOfRangeException("Argument out of range");
  if (objectList == nullptr || index >= static_cast<int32_t>(objectList->size())) return nullptr;
  return As<TLabel>((*objectList)[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------------------------------------
// Plain texts and colours.

void TFormTools::ClrLabel(TLabel* aLabel) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::D, [aLabel] { aLabel->SetText(""); });
}

void TFormTools::ClrLabelThreadSafe(TLabel* aLabel) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::C, [aLabel] { aLabel->SetText(""); });
}

void TFormTools::ClrLabel(const TObjectList* objectList, int32_t index) {
  ClrLabelThreadSafe(GetLabel(objectList, index));
}

void TFormTools::SetLabel(TLabel* aLabel, const std::string& value) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::W, [aLabel, &value] { aLabel->SetText(value); });
}

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, const std::string& value) {
  SetLabel(EntryTested<TLabel>(objectList, index), value);
}

void TFormTools::SetLabel(TLabel* aLabel, TAlphaColor color, const std::string& value) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::W, [aLabel, color, &value] {
    aLabel->SetFontColor(color);
    aLabel->SetText(value);
  });
}

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, TAlphaColor color,
                          const std::string& value) {
  SetLabel(GetLabel(objectList, index), color, value);
}

void TFormTools::SetLabel(TLabel* aLabel, TDateTime dateTime) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::D,
      [aLabel, dateTime] { aLabel->SetText(FormatDateTime("dd.mm.yyyy     t", dateTime)); });
}

void TFormTools::SetLabel(TLabel* aLabel, int32_t indexLeg) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::D,
      [aLabel, indexLeg] { aLabel->SetText(LegCaption(aLabel->Text(), indexLeg)); });
}

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, int32_t indexLeg) {
  SetLabel(EntryTested<TLabel>(objectList, index), indexLeg);
}

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, const std::string& mapName,
                          TDateTime dateTime) {
  SetLabel(objectList, index, MapCaption(mapName, dateTime, "hh:nn"));
}

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, TDateTime dateTime) {
  SetLabel(objectList, index,
           FormatDateTime("dd.mm.yyyy - ", dateTime) + "Local time " +
               FormatDateTime("hh:nn", dateTime));
}

void TFormTools::SetLabelThreadSafe(TLabel* aLabel, const std::string& value) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::H, [aLabel, &value] { aLabel->SetText(value); });
}

void TFormTools::SetLabelThreadSafe(const TObjectList* objectList, int32_t index,
                                    const std::string& value) {
  SetLabelThreadSafe(ListedLabel(objectList, index), value);
}

void TFormTools::SetLabelHHMM(const TObjectList* objectList, int32_t index, uint32_t valueS) {
  SetLabelThreadSafe(ListedLabel(objectList, index), stringTools_->ToTimesAsHHMM(valueS));
}

// ---------------------------------------------------------------------------------------------
// Value labels of the instrument panels.

void TFormTools::SetLabel(const TObjectList* objectList, int32_t index, float value, int32_t digits,
                          bool valid) {
  TLabel* aLabel = GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  const bool shown = valid && value != NoValue;
  const std::string text =
      shown ? stringTools_->Format(value, digits) : (digits == 0 ? "-" : "-.-");
  Run(TExecutionMode::U, [aLabel, &text] { aLabel->SetText(text); });
}

void TFormTools::SetLabelNum(const TObjectList* objectList, int32_t index, float value,
                             bool valid) {
  TLabel* aLabel = GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  std::string text = "-.-";
  if (valid && std::fabs(value) < NoValue) {
    // Appended rather than a sign + a temporary: GCC 12's optimiser takes that prefix for an
    // overlapping copy (-Wrestrict) in Release builds.
    text = value > 0.0f ? "+" : "";
    text += stringTools_->Format(value, 1);
  }
  Run(TExecutionMode::U, [aLabel, &text] { aLabel->SetText(text); });
}

void TFormTools::SetLabelDirRel(const TObjectList* objectList, int32_t index1, int32_t index2,
                                float valueDeg, bool valid) {
  TLabel* number = GetLabel(objectList, index1);
  TLabel* side = GetLabel(objectList, index2);
  if (number == nullptr || side == nullptr) return;
  const bool shown = valid && std::fabs(valueDeg) > 0.0f && valueDeg != NoValue;
  const std::string numberText = shown ? stringTools_->Format(std::fabs(valueDeg), 1) : "-.-";
  const std::string sideText = !shown ? "-" : (valueDeg < 0.0f ? "S" : "P");
  Run(TExecutionMode::U, [&] {
    number->SetText(numberText);
    side->SetText(sideText);
  });
}

void TFormTools::SetLabelListViewCurrentMobile(const TObjectList* objectList, int32_t index,
                                               const TDataFactory* dataFactory) {
  TLabel* aLabel = ListedLabel(objectList, index);
  if (aLabel == nullptr || dataFactory == nullptr) return;
  const TListCoachBoat& boats = dataFactory->InterfaceCoachBoat.ListCoachBoat;
  // A negative selection names no boat either: it shows the same as one past the last.
  const bool named = boats.Index >= 0 && boats.Index < boats.Count();
  SetLabelThreadSafe(aLabel, named ? boats[boats.Index].OwnerName : "DATA");
}

// ---------------------------------------------------------------------------------------------
// Elapsed times and the race clock.

void TFormTools::SetLabelTime(const TObjectList* objectList, int32_t index, int32_t timeS) {
  TLabel* aLabel = EntryUnlessNil<TLabel>(objectList, index);
  if (aLabel == nullptr) return;
  Run(TExecutionMode::D,
      [this, aLabel, timeS] { aLabel->SetText(stringTools_->FormatTime(int64_t{timeS})); });
}

void TFormTools::SetLabelTimeThreadSafe(TLabel* aLabel, int32_t timeS) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::W,
      [this, aLabel, timeS] { aLabel->SetText(stringTools_->FormatTime(int64_t{timeS})); });
}

void TFormTools::SetLabelTimeThreadSafe(const TObjectList* objectList, int32_t index,
                                        int32_t timeS) {
  Run(TExecutionMode::W, [&] {
    TLabel* aLabel = As<TLabel>(EntryByCast(objectList, index));
    if (aLabel != nullptr) aLabel->SetText(stringTools_->FormatTime(int64_t{timeS}));
  });
}

void TFormTools::SetLabelTimeThreadSafe(const TObjectList* objectList, int32_t index,
                                        TDateTime dateTime, TDateTime trackTime,
                                        TDateTime startTime, TDateTime finishTime) {
  TLabel* aLabel = GetLabel(objectList, index);
  if (aLabel == nullptr) return;
  Run(TExecutionMode::W, [&] {
    const bool racing = startTime <= dateTime && dateTime <= finishTime;
    const bool tracking = trackTime > 0 && trackTime <= dateTime;
    aLabel->SetVisible(racing || tracking);
    if (!racing && !tracking) return;
    const TDateTime from = racing ? startTime : trackTime;
    aLabel->SetText(stringTools_->FormatTime(TDateTools::GetSecondsBetween(from, dateTime)));
  });
}

void TFormTools::SetLabelVisible(TLabel* aLabel, bool value) {
  if (aLabel == nullptr) return;
  Run(TExecutionMode::C, [aLabel, value] { aLabel->SetVisible(value); });
}

void TFormTools::SetLabelVisibleThreadSafe(const TObjectList* objectList, int32_t index,
                                           bool value) {
  TLabel* aLabel = EntryUnlessNil<TLabel>(objectList, index);
  if (aLabel == nullptr) return;
  Run(TExecutionMode::W, [aLabel, value] { aLabel->SetVisible(value); });
}

// ---------------------------------------------------------------------------------------------
// Date and time pickers.

void TFormTools::SetDateEditEnabled(TDateEdit* dateEdit, bool enabled) {
  if (dateEdit == nullptr) return;
  Run(TExecutionMode::C, [dateEdit, enabled] { dateEdit->SetEnabled(enabled); });
}

void TFormTools::SetDateEdit(TDateEdit* dateEdit, TDateTime dateTime) {
  if (dateEdit == nullptr) return;
  Run(TExecutionMode::H, [dateEdit, dateTime] { dateEdit->SetDate(std::trunc(dateTime)); });
}

void TFormTools::SetDateEdit(const TObjectList* objectList, int32_t index, TDateTime dateTime) {
  SetDateEdit(EntryTested<TDateEdit>(objectList, index), dateTime);
}

TDate TFormTools::GetDateEdit(TDateEdit* dateEdit) {
  TDate result = 0;
  if (dateEdit == nullptr) return result;
  Run(TExecutionMode::D, [&] { result = dateEdit->Date(); });
  return result;
}

TDateTime TFormTools::GetDateEdit(TDateEdit* dateEdit, TDateTime dateTime) {
  TDateTime result = dateTime;
  if (dateEdit == nullptr) return result;
  Run(TExecutionMode::D, [&] {
    const TDateTime timeOfDay = std::fabs(dateTime - std::trunc(dateTime));
    result = dateEdit->Date() + timeOfDay;
  });
  return result;
}

void TFormTools::SetTimeEditEnabled(TTimeEdit* timeEdit, bool enabled) {
  if (timeEdit == nullptr) return;
  Run(TExecutionMode::D, [timeEdit, enabled] { timeEdit->SetEnabled(enabled); });
}

void TFormTools::SetTimeEdit(TTimeEdit* timeEdit, TTime time) {
  if (timeEdit == nullptr) return;
  Run(TExecutionMode::H, [timeEdit, time] { timeEdit->SetTime(time); });
}

void TFormTools::SetTimeEdit(const TObjectList* objectList, int32_t index, TTime time) {
  SetTimeEdit(EntryTested<TTimeEdit>(objectList, index), time);
}

void TFormTools::SetTimeEditReadOnly(const TObjectList* objectList, int32_t index, bool value) {
  TTimeEdit* timeEdit = EntryUnlessNil<TTimeEdit>(objectList, index);
  if (timeEdit == nullptr) return;
  Run(TExecutionMode::D, [timeEdit, value] { timeEdit->SetReadOnly(value); });
}

TTime TFormTools::GetTimeEdit(TTimeEdit* timeEdit) {
  TTime result = 0;
  if (timeEdit == nullptr) return result;
  Run(TExecutionMode::D, [&] { result = timeEdit->Time(); });
  return result;
}

TTime TFormTools::GetTimeEdit(const TObjectList* objectList, int32_t index) {
  return GetTimeEdit(EntryUnlessNil<TTimeEdit>(objectList, index));
}

TDateTime TFormTools::GetTimeEdit(TTimeEdit* timeEdit, TDateTime dateTime) {
  TDateTime result = dateTime;
  if (timeEdit == nullptr) return result;
  Run(TExecutionMode::D, [&] { result = std::trunc(dateTime) + timeEdit->Time(); });
  return result;
}
