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

// How a refusal names the clock of the day it judged: a day alone leaves open whether the local
// day or the GMT one lies outside the years, which differ near midnight.
constexpr const char* kLocalClock = " local";
constexpr const char* kGMTClock = " GMT";

// "Error: <day><clock> is outside the years ...", the clock " local" or " GMT".
static std::string DayRefusal(TDateTime day, const char* clock) {
  return "Error: " + DateToStr(day) + clock + " is " + TDateTools::OutsideValidYears();
}

static std::string DayOutsideYears(TDateTime day, const char* clock) {
  return TDateTools::GetDateTimeValid(day) ? std::string() : DayRefusal(day, clock);
}

// The shown time is stored as GMT and read back only within the years: at the start of 1991
// east of Greenwich it is still 1990 there, and was refused at the next start.
std::string MomentRefusal(const TShownMoment& moment, TShownClock set) {
  const bool setLocal = set == TShownClock::Local;
  const std::string local = DayOutsideYears(moment.LOC, kLocalClock);
  const std::string gmt = DayOutsideYears(moment.GMT, kGMTClock);
  const std::string& first = setLocal ? local : gmt;
  const std::string& second = setLocal ? gmt : local;
  return first.empty() ? second : first;
}

std::string RestoreShownTimeOutsideYears(TDataFactory& dataFactory, const TShownMoment& before,
                                         TShownClock set) {
  TInterfaceTime& time = dataFactory.InterfaceTime;
  std::string refusal = MomentRefusal(ShownMoment(time), set);
  if (refusal.empty()) return refusal;
  std::lock_guard lock(dataFactory.SharedStateLock);
  time.DateTimeLOC = before.LOC;
  time.DateTimeGMT = before.GMT;
  return refusal;
}

bool RefuseShownTimeOutsideYears(TFormTools& tools, TDataFactory& dataFactory,
                                 const TShownMoment& before, TEdit* message, TShownClock set) {
  const std::string refusal = RestoreShownTimeOutsideYears(dataFactory, before, set);
  if (refusal.empty()) return false;
  tools.SetMessage(message, refusal, TMessageKind::Refusal);
  return true;
}

// The first or last minute of the years nearest to moment, local or GMT alike. Whole minutes: the
// settings keep the shown time to the minute, so the edge is read back as it was held.
static TDateTime NearestEdgeOfYears(TDateTime moment) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(moment, year, month, day);
  if (year < TDateTools::FirstValidYear) return EncodeDate(TDateTools::FirstValidYear, 1, 1);
  return EncodeDateTime(TDateTools::LastValidYear, 12, 31, 23, 59, 0, 0);
}

std::string HoldGMTWithinYears(TDateTools& dates, TInterfaceTime& time) {
  const TDateTime gmt = time.DateTimeGMT;
  if (!TDateTools::GetDateTimeValid(time.DateTimeLOC) || TDateTools::GetDateTimeValid(gmt)) {
    return std::string();
  }
  time.DateTimeGMT = NearestEdgeOfYears(gmt);
  time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, time.DateTimeGMT);
  return DayRefusal(gmt, kGMTClock);
}

// A chart is the user's choice and is loaded whatever the time: holding the time at the edge
// moves it by no more than the zones differ, and both clocks stay days the program can show and
// read back at the next start.
std::string ShowTimeInZone(TDateTools& dates, TInterfaceTime& time, uint8_t zone) {
  const TDateTime local = dates.GMTToLocal(zone, time.DateTimeGMT);
  const bool within = TDateTools::GetDateTimeValid(local);
  time.TimeZone = zone;
  time.DateTimeLOC = within ? local : NearestEdgeOfYears(local);
  if (within) return std::string();
  time.DateTimeGMT = dates.LocalToGMT(zone, time.DateTimeLOC);
  return DayRefusal(local, kLocalClock);
}
