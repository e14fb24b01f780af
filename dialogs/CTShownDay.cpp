#include "dialogs/CTShownDay.h"

#include <cmath>
#include <cstdint>
#include <mutex>

#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {
constexpr const char* kDatePattern = "dd.mm.yyyy";
// GetDate's layout "dd.mm.yyyy".
constexpr int32_t kDayMonthYear = 0;
}  // namespace

std::string ShownDayText(const TInterfaceTime& time) {
  return FormatDateTime(kDatePattern, time.DateTimeLOC);
}

void ListDaysWithFiles(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                       const std::string& folder, const std::string& ext, TStringList& days) {
  try {
    toolFactory.FileTools->GetListFileDate(folder, dataFactory.InterfaceMap.GetChartName(),
                                           ShownDayText(dataFactory.InterfaceTime), days, ext);
  } catch (const EInOutError&) {
    days.Clear();
  }
}

bool SetShownDay(TToolFactory& toolFactory, TDataFactory& dataFactory, const std::string& dayText,
                 TEdit* message) {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  TDateTime date = 0;
  if (!toolFactory.StringTools->GetDate(dayText, kDayMonthYear, year, month, day) ||
      !TryEncodeDate(year, month, day, date)) {
    return false;
  }
  TInterfaceTime& time = dataFactory.InterfaceTime;
  const TShownMoment before = ShownMoment(time);
  std::string held;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    time.DateTimeLOC = date + (time.DateTimeLOC - std::trunc(time.DateTimeLOC));
    time.DateTimeGMT = toolFactory.DateTools->LocalToGMT(time.TimeZone, time.DateTimeLOC);
    // A listed day at the years' edge is shown, at the time of it the years hold, not refused
    // for the time of day it was chosen at.
    held = HoldGMTWithinYears(*toolFactory.DateTools, time);
  }
  // A file named for a day outside the valid years: the user chose it, and is told why it is
  // not taken.
  if (RefuseShownTimeOutsideYears(*toolFactory.FormTools, dataFactory, before, message)) {
    return false;
  }
  if (!held.empty()) toolFactory.FormTools->SetMessage(message, held, TMessageKind::Refusal);
  return true;
}
