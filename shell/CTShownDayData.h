#pragma once
// What the program shows of a local day: a session across local midnight is stored as one track
// a local day, so a shown time moved onto another day (time buttons, player, "Now", the date, a
// day chosen in a manager) must bring that day's tracks, measured data and tides with it.
#include "platform/rtl/Types.h"

class TDataFactory;
class TPackageFactory;

/// Whether two local date-times lie on different local days.
bool IsOtherLocalDay(TDateTime a, TDateTime b);

/// The shown day's data: the track filter back to every track of the day (shown, uncut,
/// without start box), to be reloaded by the job that places everything at the shown time; the
/// coach boats' measured data and the tides of the day loaded. On the thread that changed the
/// shown time, while no job runs.
void LoadShownDayData(TPackageFactory& packages, TDataFactory& data);

/// LoadShownDayData when the shown local time no longer lies on the local day of before (the
/// shown local time before the change); whether it did.
bool FollowShownDay(TPackageFactory& packages, TDataFactory& data, TDateTime before);
