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
  const std::string refusal = OutsideYearsRefusal(time.DateTimeLOC);
  if (refusal.empty()) return false;
  {
    std::lock_guard lock(dataFactory.SharedStateLock);
    time.DateTimeLOC = before.LOC;
    time.DateTimeGMT = before.GMT;
  }
  tools.SetMessage(message, refusal, TMessageKind::Refusal);
  return true;
}
