#pragma once
// What a boat lacked for a leg it did not sail, and the words the routing says it in: the same
// in the window's message and on the printed sheet.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/CTTypes.h"

class TDateTools;
class TInterfaceRouting;

/// A course of fewer than two marks: there is no leg to route.
inline constexpr const char* NoCourseLeg = "No leg: fewer than two course marks";

/// Nothing, the boat's wind or its current.
enum class TLegLack { None, Wind, Current };

/// "No wind", "No current"; empty for nothing lacked.
inline std::string NoDataText(TLegLack lack) {
  switch (lack) {
    case TLegLack::Wind:
      return "No wind";
    case TLegLack::Current:
      return "No current";
    case TLegLack::None:
      break;
  }
  return {};
}

/// "No wind boat 2": the lack and, where several boats are routed, whose it is.
inline std::string NoDataMessage(TLegLack lack, int32_t boat, bool multiBoat) {
  const std::string text = NoDataText(lack);
  return multiBoat ? text + " boat " + std::to_string(boat + 1) : text;
}

/// Why boat has none of what lacks from startGMT on, where its GRIB file's times are why: the
/// end of them the start lies beyond, in the words and form of the GRIB dialog's preview, in the
/// file's local time: "Localtime from 15.06.2024 08:00" (its first field, for a start before
/// it), else "Localtime to 15.06.2024 20:00" (its last field). A GRIB current's fields count
/// its time shift later, as the routing reads them. None for a source other than a GRIB file,
/// a file of no fields, and where one of marks lies outside its data (its area or bit map is
/// then why, not its times).
std::optional<std::string> NoDataReason(TLegLack lack, const TInterfaceRouting& routing,
                                        int32_t boat, TDateTime startGMT,
                                        std::span<const TBogen> marks, TDateTools& dateTools);

/// text, and after ": " why, when known: "No wind boat 1: Localtime to 15.06.2024 20:00".
inline std::string WithReason(const std::string& text, const std::optional<std::string>& why) {
  return why ? text + ": " + *why : text;
}
