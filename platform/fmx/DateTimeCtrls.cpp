#include "platform/fmx/DateTimeCtrls.h"

#include <cmath>

TDateEdit::TDateEdit(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

void TDateEdit::SetDate(TDate date) {
  if (std::isnan(date)) return;
  date = std::trunc(date);
  if (date == date_) return;
  date_ = date;
  Changed();
  Notify(OnChange);
}

void TDateEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

TTimeEdit::TTimeEdit(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

void TTimeEdit::SetTime(TTime time) {
  if (std::isnan(time)) return;
  // The time of day of a date-time before 1899-12-30 is its distance from the day's start too.
  time = std::fabs(time - std::trunc(time));
  if (time == time_) return;
  time_ = time;
  Changed();
  Notify(OnChange);
}

void TTimeEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}
