// The left-out lines of a file named in one short text: runs of consecutive lines, a line named
// once however many records it held, and at most three runs before the count of the rest.
#include "core/CTFileLines.h"

#include <gtest/gtest.h>

namespace {

struct TLinesCase {
  std::vector<int64_t> Lines;
  const char* Text;
};

const TLinesCase kLinesCases[] = {
    {{}, ""},
    {{12}, "line 12"},
    {{1, 1}, "line 1"},  // two records on one line
    {{12, 20}, "lines 12, 20"},
    {{300, 301, 302}, "lines 300-302"},
    {{4, 4, 5, 5}, "lines 4-5"},
    {{2, 4, 6, 7, 8}, "lines 2, 4, 6-8"},
    {{2, 4, 6, 7, 8, 10, 12}, "lines 2, 4, 6-8 and 2 more"},
    {{2, 4, 6, 9, 9, 9, 11}, "lines 2, 4, 6 and 2 more"},  // the rest counted by lines, not records
};

TEST(CTFileLines, NamesEachLineOnceInRunsAndCountsTheRest) {
  for (const TLinesCase& c : kLinesCases) EXPECT_EQ(FileLinesText(c.Lines), c.Text);
}

const TLinesCase kSkippedCases[] = {
    {{}, ""},
    {{4}, "1 line skipped (line 4)"},  // one line, not "1 lines"
    {{4, 4}, "1 line skipped (line 4)"},
    {{4, 9, 10}, "3 lines skipped (lines 4, 9-10)"},
    {{2, 4, 6, 7, 8, 10, 12}, "7 lines skipped (lines 2, 4, 6-8 and 2 more)"},
};

TEST(CTFileLines, SaysHowManyLinesWereSkippedAndWhich) {
  for (const TLinesCase& c : kSkippedCases) EXPECT_EQ(SkippedLinesText(c.Lines), c.Text);
}

}  // namespace
