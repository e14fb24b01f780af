/*
 * Builds a zone's display texts from parallel tables read at one index.
 */
#include "dialogs/CTTimeZoneTexts.h"

#include "core/CTConstants.h"
#include "core/CTDateTools.h"

TTimeZoneTexts TimeZoneTextsAt(TDateTools& dateTools, int32_t zone, TDateTime timeGMT) {
  // Checked before the cast to size_t, which would turn -1 into a huge index.
  if (zone < 0 || zone >= static_cast<int32_t>(TimeZoneCount)) return {};
  const auto z = static_cast<size_t>(zone);
  TTimeZoneTexts texts;
  texts.Name = TimeZoneNames[z];
  texts.StandardTime = "GMT" + std::string(TimeZoneOffsetTexts[z]) + " Hours";
  texts.CurrentTime = dateTools.GetIsSummerTimeAtGMT(static_cast<uint8_t>(zone), timeGMT)
                          ? "GMT" + std::string(TimeZoneSummerOffsetTexts[z]) + " Hours (DST)"
                          : "Standard Time";
  return texts;
}
