#pragma once
// The shown time stays within the years the date tools know: a time set outside them is refused
// where it was set, as a date that does not exist is.
#include <cstdint>
#include <string>

#include "platform/rtl/Types.h"

class TDataFactory;
class TDateTools;
class TEdit;
class TFormTools;
class TInterfaceTime;

/// The shown time as it was before a change: local time and GMT.
struct TShownMoment {
  TDateTime LOC = 0.0;
  TDateTime GMT = 0.0;
};

/// The clock in which the user set a time. Its own day is judged first; a refusal names the
/// clock of the day it judged.
enum class TShownClock { Local, GMT };

/// The shown local and GMT time of time.
TShownMoment ShownMoment(const TInterfaceTime& time);
/// The refusal of moment when its local time or its GMT lies outside the valid years, else
/// empty; the day of the clock set is judged first. The day is named as the date edits show it,
/// with its clock: "Error: 01.01.2100 local is outside the years 1991 to 2099" or "Error:
/// 31.12.1990 GMT is outside the years 1991 to 2099".
std::string MomentRefusal(const TShownMoment& moment, TShownClock set);
/// MomentRefusal of the shown time; when it is one, the shown time goes back to before, under
/// the shared-state lock: for a caller whose message says more than the refusal.
std::string RestoreShownTimeOutsideYears(TDataFactory& dataFactory, const TShownMoment& before,
                                         TShownClock set = TShownClock::Local);
/// True when the shown time lies outside the valid years by MomentRefusal: the shown time then
/// goes back to before, under the shared-state lock, and message says which day. The caller
/// shows the time again in its edits.
bool RefuseShownTimeOutsideYears(TFormTools& tools, TDataFactory& dataFactory,
                                 const TShownMoment& before, TEdit* message,
                                 TShownClock set = TShownClock::Local);

/// Holds the shown time of a local day within the years whose GMT lies outside them (the first
/// hours of 1991 east of Greenwich, the last of 2099 west of it) at the first or last minute of
/// the years in GMT, which is on that local day, and gives the refusal of the GMT day held from
/// ("Error: 31.12.1990 GMT is outside ..."); else changes nothing and gives empty.
std::string HoldGMTWithinYears(TDateTools& dates, TInterfaceTime& time);

/// Shows the GMT of time in a chart's zone: TimeZone := zone and DateTimeLOC := the GMT's local
/// time there. Where that lies outside the valid years (a chart of another zone loaded at the
/// years' edge), the first or last minute of the years is shown instead, DateTimeGMT with it,
/// and the refusal of the local day held from is given ("Error: 01.01.2100 local is outside
/// ..."); else empty.
std::string ShowTimeInZone(TDateTools& dates, TInterfaceTime& time, uint8_t zone);
