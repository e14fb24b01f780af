#pragma once
// The file lines a reader left out, named in one short text for the message line.

#include <cstdint>
#include <string>
#include <vector>

/// File lines as a short text: "line 12", "lines 12, 20", "lines 300-946", at most three runs of
/// consecutive lines and then how many more lines, so that a log of thousands stays one message
/// line. fileLines run in file order, from 1; a line named several times (several records on
/// one line) is named once. Empty when fileLines is.
std::string FileLinesText(const std::vector<int64_t>& fileLines);
