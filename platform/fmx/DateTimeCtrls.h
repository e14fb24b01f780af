#pragma once
// Date and time pickers.
#include "platform/fmx/Controls.h"
#include "platform/rtl/Types.h"

/// Picks a date: Date is a whole day (the time of day of a value set is dropped).
class TDateEdit : public TControl {
 public:
  explicit TDateEdit(TFmxObject* owner = nullptr);

  TDate Date() const { return date_; }
  /// The whole-day part of date (truncated); a change fires OnChange.
  void SetDate(TDate date);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  TNotifyEvent OnChange;

 private:
  TDate date_ = 0;
  bool readOnly_ = false;
};

/// Picks a time of day: Time is the fraction of a day (the date part of a value set is dropped).
class TTimeEdit : public TControl {
 public:
  explicit TTimeEdit(TFmxObject* owner = nullptr);

  TTime Time() const { return time_; }
  /// The time-of-day part of time; a change fires OnChange.
  void SetTime(TTime time);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  TNotifyEvent OnChange;

 private:
  TTime time_ = 0;
  bool readOnly_ = false;
};
