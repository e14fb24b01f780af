#pragma once
// What a boat lacked for a leg it did not sail, and the words the routing says it in: the same
// in the window's message and on the printed sheet.
#include <cstdint>
#include <string>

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
