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

// "Error: <day><clock> is outside the years ...": clock names the time scale when it is not the
// local one the date edits show.
static std::string DayRefusal(TDateTime day, const char* clock) {
  return "Error: " + DateToStr(day) + clock + " is " + TDateTools::OutsideValidYears();
}

std::string ShownTimeRefusal(TDateTime local) { return DayRefusal(local, ""); }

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
    refusal = DayRefusal(time.DateTimeGMT, " GMT");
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
