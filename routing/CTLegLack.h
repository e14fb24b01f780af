#pragma once
// What a boat lacked for a leg it did not sail, and the words the routing says it in: the same
// in the window's message and on the printed sheet.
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
