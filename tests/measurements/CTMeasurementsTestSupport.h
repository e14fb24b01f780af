#pragma once
// What the measurement reader tests share: a tool factory whose data tree lives in a temporary
// documents folder, and small writers of input files.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

/// A damaged input of a line reader: its lines, how many records it still gives and how many
/// lines are skipped.
struct TDamagedLinesCase {
  const char* Why;
  std::vector<std::string> Lines;
  std::size_t Records;
  int32_t Skipped;
};

/// Each case written to file and read by a current-buoy reader into a list that already holds one
/// record: that record stays first and unchanged, the case's records follow, each given to
/// check, and the reader counts the case's skipped lines.
template <class Reader>
void ExpectDamagedLinesRead(Reader& reader, const std::string& file,
                            std::span<const TDamagedLinesCase> cases,
                            const std::function<void(const TMeasured&)>& check) {
  TMeasured before;
  before.Owner = "12345678901";
  before.Speed = 2.5f;
  for (const TDamagedLinesCase& c : cases) {
    SCOPED_TRACE(c.Why);
    testsupport::WriteAll(file, Lines(c.Lines));
    TListMeasured list = {before};
    ASSERT_TRUE(reader.LoadCurrentFile(file, list));
    ASSERT_EQ(list.size(), 1 + c.Records);
    EXPECT_EQ(reader.GetSkippedLines(), c.Skipped);
    EXPECT_EQ(list[0], before);
    for (std::size_t i = 1; i < list.size(); ++i) check(list[i]);
  }
}

}  // namespace measurementstest
