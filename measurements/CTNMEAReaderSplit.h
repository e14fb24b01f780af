#pragma once
// The splits of log lines: data lines are cut at every delimiter, as fast as a million-line log
// needs (views into the line, no copies); header lines keep double-quoted cells together.
#include <string>
#include <string_view>
#include <vector>

/// fields := the parts of line between delimiters, in order; consecutive delimiters give empty
/// parts, a line without delimiter one part, an empty line none. Views into line.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields);
/// The cells of a header line: split at delimiter, except inside double quotes; the quotes of a
/// quoted cell are removed and two double quotes inside it stand for one. A delimiter at the very
/// end gives a last empty cell; an empty line gives none.
std::vector<std::string> SplitQuoted(std::string_view line, char delimiter);
/// True when the text holds nothing but blanks and tabs.
bool IsBlank(std::string_view text);
