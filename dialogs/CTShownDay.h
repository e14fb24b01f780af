#pragma once
// The day choice of the wind and track managers: the days for which files of the chart's region
// exist, and a chosen day made the shown day of the whole program.
#include <string>

class TDataFactory;
class TEdit;
class TInterfaceTime;
class TStringList;
class TToolFactory;

/// The shown local date as "dd.mm.yyyy", as the managers show and list days.
std::string ShownDayText(const TInterfaceTime& time);

/// days := the distinct days ("dd.mm.yyyy") of the files of extension ext in folder that belong
/// to the chart's region; none when the folder cannot be listed.
void ListDaysWithFiles(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                       const std::string& folder, const std::string& ext, TStringList& days);

/// Makes the day of dayText ("dd.mm.yyyy") the shown day (local and GMT) with the time of day
/// kept, under the shared-state lock; on a day of the years' edge whose GMT at that time lies
/// outside them, at the years' first or last minute in GMT (HoldGMTWithinYears, said in message).
/// False, nothing changed, for a text that is no date or a day outside the valid years
/// (RefuseShownTimeOutsideYears, which says why in message, the dialog's message line).
bool SetShownDay(TToolFactory& toolFactory, TDataFactory& dataFactory, const std::string& dayText,
                 TEdit* message);
