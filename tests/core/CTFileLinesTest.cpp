// The left-out lines of a file named in one short text: runs of consecutive lines, a line named
// once however many records it held, and at most three runs before the count of the rest.
#include "core/CTFileLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"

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

// Lines held as the text and a mark every 64 lines read as the text files' split gives them, in
// whatever order they are read: forward, backward and leaping across marks.
std::string NumberedLines(int count, const char* lineBreak) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += (i % 3 == 0 ? std::string() : std::to_string(i)) + lineBreak;
  return text;
}

std::vector<std::vector<int32_t>> ReadOrders(int32_t count) {
  std::vector<int32_t> forward, backward, leaping;
  for (int32_t i = 0; i < count; ++i) forward.push_back(i);
  for (int32_t i = count - 1; i >= 0; --i) backward.push_back(i);
  for (int32_t i = 0; i < count; i += 37) leaping.push_back(count - 1 - i), leaping.push_back(i);
  return {forward, backward, leaping};
}

TEST(CTFileLines, TextLinesAreTheLinesOfTheSplitInAnyReadOrder) {
  const std::string texts[] = {"",
                               "\n",
                               "a",
                               "a\r\nb\rc\n\nd",
                               "a\r\r\n\n",
                               NumberedLines(200, "\n"),
                               NumberedLines(130, "\r\n") + "tail"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    const std::vector<std::string> expected = SplitLines(text);
    const TTextLines lines(text);
    ASSERT_EQ(lines.Count(), static_cast<int32_t>(expected.size()));
    for (const std::vector<int32_t>& order : ReadOrders(lines.Count())) {
      for (const int32_t i : order) EXPECT_EQ(lines[i], expected[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST(CTFileLines, TextLinesOfAStretchStayInsideIt) {
  const auto text = std::make_shared<const std::string>("[A]\r\n1\r\n\r\n2\r\n[B]\r\n3\r\n");
  const TTextLines lines(text, text->find('1'), text->find("[B]"));
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Text(), "1\n\n2\n");
  TTextLines copy = lines;
  EXPECT_EQ(copy[2], "2");
  copy.SetText("x\ny");
  EXPECT_EQ(copy.Text(), "x\ny\n");
  EXPECT_EQ(lines[0], "1");
}

}  // namespace
