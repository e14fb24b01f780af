#include "data/CTShownTimeYears.h"

#include <mutex>

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTInterfaceTime.h"
#include "platform/rtl/DateUtils.h"

TShownMoment ShownMoment(const TInterfaceTime& time) {
  return {time.DateTimeLOC, time.DateTimeGMT};
}

std::string ShownTimeRefusal(TDateTime local) {
  return "Error: " + DateToStr(local) + " is " + TDateTools::OutsideValidYears();
}

std::string OutsideYearsRefusal(TDateTime local) {
  return TDateTools::GetDateTimeValid(local) ? std::string() : ShownTimeRefusal(local);
}

bool RefuseShownTimeOutsideYears(TFormTools& tools, TDataFactory& dataFactory,
                                 const TShownMoment& before, TEdit* message) {
  TInterfaceTime& time = dataFactory.InterfaceTime;
  std::string refusal = OutsideYearsRefusal(time.DateTimeLOC);
  // The shown time is stored as GMT and read back only within the years: at the start of 1991
  // east of Greenwich it is still 1990 there, and was refused at the next start.
  if (refusal.empty() && !TDateTools::GetDateTimeValid(time.DateTimeGMT)) {
    refusal =
        "Error: " + DateToStr(time.DateTimeGMT) + " GMT is " + TDateTools::OutsideValidYears();
  }
  if (refusal.empty()) return false;
  {
    std::lock_guard lock(dataFactory.SharedStateLock);
    time.DateTimeLOC = before.LOC;
    time.DateTimeGMT = before.GMT;
  }
  tools.SetMessage(message, refusal, TMessageKind::Refusal);
  return true;
}
