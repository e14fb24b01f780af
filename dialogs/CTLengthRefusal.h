#pragma once
// The words a dialog refuses a length with, where a length of no metres is nothing to draw or to
// lay out: the edit's caption names what was refused.
#include <optional>
#include <string>
#include <string_view>

#include "chart/CTCourseLimits.h"

/// "Error: Diameter [m] is not a number": an emptied edit, named by its caption.
inline std::string NotANumberRefusal(std::string_view caption) {
  return "Error: " + std::string(caption) + " is not a number";
}

/// "Error: Diameter [m] is not a number" for none (an emptied edit), "Error: Diameter [m] must
/// be above 0" for 0 or less; none for a length above 0.
inline std::optional<std::string> RefusedLength(std::optional<float> metres,
                                                std::string_view caption) {
  if (!metres) return NotANumberRefusal(caption);
  if (*metres <= 0.0f) return NoLengthRefusal(caption);
  return std::nullopt;
}
