#pragma once
// What the measurement reader tests share: a tool factory whose data tree lives in a temporary
// documents folder, and small writers of input files.
#include <string>
#include <vector>

#include "data/CTToolFactory.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

namespace measurementstest {

/// A tool factory (no debug memo) over a documents folder of its own.
struct TReaderRig {
  datatest::TTestDocuments Documents;
  TToolFactory ToolFactory{nullptr, nullptr};
  /// A file name in the temporary folder.
  std::string File(const std::string& name) const { return Documents.Home.File(name); }
};

/// The lines joined with line ends, as a text file holds them.
inline std::string Lines(const std::vector<std::string>& lines, const char* lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

}  // namespace measurementstest
