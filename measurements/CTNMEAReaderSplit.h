#pragma once
// The splits of log lines: data lines are cut at every delimiter, as fast as a million-line log
// needs (views into the line, no copies); header lines keep double-quoted cells together.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/CTFileLines.h"

/// fields := the parts of line between delimiters, in order, the first most of them only (a
/// reader that takes a few columns keeps no list of a line's millions of others); consecutive
/// delimiters give empty parts, a line without delimiter one part, an empty line none. Views into
/// line.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                 std::size_t most = std::numeric_limits<std::size_t>::max());
/// The cells of a header line: split at delimiter, except inside double quotes; the quotes of a
/// quoted cell are removed and two double quotes inside it stand for one. A delimiter at the very
/// end gives a last empty cell; an empty line gives none.
std::vector<std::string> SplitQuoted(std::string_view line, char delimiter);
