/*
 * Checks the text-cutting helpers a CSV log goes through: loading its lines, cutting them into
 * cells, finding a header word's column and spotting a line written with the wrong delimiter.
 * Nearly all tests run a table of cases through one helper, with SCOPED_TRACE naming the line that
 * failed. Only the line loading test touches a file, which it writes through the rig.
 */
#include "measurements/CTNMEAReaderSplit.h"

#include <gtest/gtest.h>

#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::TReaderRig;

TEST(CTNMEAReaderSplit, FieldsAtEveryDelimiter) {
  struct TCase {
    std::string Line;
    std::vector<std::string_view> Fields;
  };
  const TCase cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c,", {"a", "", "c", ""}},
      {"abc", {"abc"}},
      {"", {}},
      {",", {"", ""}},
  };
  // Shared by all cases on purpose: SplitFields must replace what the list holds, or the second
  // case would see seven fields instead of four.
  std::vector<std::string_view> fields;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    SplitFields(c.Line, ',', fields);
    EXPECT_EQ(fields, c.Fields);
  }
}

// A line is written with the other delimiter when, cut at both, it has the header's cells and,
// cut at its log's own, fewer; a ";" log's decimal comma cuts no cell.
TEST(CTNMEAReaderSplit, LinesWithTheOtherDelimiter) {
  struct TCase {
    std::string Line;
    char Delimiter;
    bool Other;
  };
  const TCase cases[] = {
      {"15.06.2024;120000;10;90;54.5;8.25", ',', true},  // all of it
      {"15.06.2024;120000,10,90,54.5,8.25", ',', true},  // between two cells
      {"15.06.2024,120000,10,90,54.5,8.25", ';', true},
      {"15.06.2024;120000;10;90;54.5,8.25", ';', true},
      {"15.06.2024;120000;10;90;54,5;8,25", ';', false},  // decimal commas
      {"15.06.2024;120000;10;90;54,5", ';', false},  // short of its longitude
      {"15.06.2024,120000,10,90,54.5", ',', false},
      {"15.06.2024,120000,10,90,54.5,a;b", ',', false},  // a ";" inside a cell of a whole line
      {"15.06.2024;120000,10,90,54.5", ',', false},  // short of a cell even so
      {"", ',', false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    // 6 is the header's cell count. "15.06.2024;120000,10,90,54.5,8.25" gives 5 cells at "," and 6
    // at both, so it counts as the other delimiter's.
    EXPECT_EQ(IsOtherDelimited(c.Line, c.Delimiter, 6), c.Other);
  }
}

TEST(CTNMEAReaderSplit, QuotedHeaderCells) {
  struct TCase {
    std::string Line;
    char Delimiter;
    std::vector<std::string> Cells;
  };
  // Inside quotes a delimiter does not cut and a doubled quote stands for one; a delimiter ending
  // the line adds an empty cell.
  const TCase cases[] = {
      {"DATE,\"TIME (UTC, HHMMSS)\",TWS", ',', {"DATE", "TIME (UTC, HHMMSS)", "TWS"}},
      {"\"A \"\"B\"\"\";C;", ';', {"A \"B\"", "C", ""}},
      {"A B,C", ',', {"A B", "C"}},
      {"", ',', {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(SplitQuoted(c.Line, c.Delimiter), c.Cells);
  }
}

TEST(CTNMEAReaderSplit, HeaderColumnsAreTheFirstCellOfEachWord) {
  struct TCase {
    std::string Line;
    std::string_view Word;
    int32_t Column;
  };
  // The 100,000 commas put "twd" at zero-based column 100,000; the "TWD" behind it must not win.
  const std::string longHeader = std::string(100'000, ',') + "twd,TWD";
  const TCase cases[] = {
      {"DATE,\"TIME (UTC, HHMMSS)\",TWS", "TIME (UTC, HHMMSS)", 1},
      {"DATE,\"TIME (UTC, HHMMSS)\",TWS", "TWS", 2},
      {"TWS,tws,T W S", "TWS", 0},
      {"Wind Speed (kts),WINDSPEED(KTS)", "WIND SPEED (KTS)", 0},
      {"DATE,TIME", "TWD", -1},
      {"\"TWD,TWS\"", "TWS", -1},
      {"", "TWD", -1},
      {longHeader, "TWD", 100'000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line.substr(0, 40));
    EXPECT_EQ(THeaderColumns(c.Line, ',').ColumnOf(c.Word), c.Column);
  }
  // "A" is the first cell, yet the look-up throws: -1 answers only for accepted words the header
  // lacks.
  EXPECT_THROW(THeaderColumns("A,B", ',').ColumnOf("A"), EArgumentException);
}

TEST(CTNMEAReaderSplit, LogLinesDropBlankLinesAndAcceptEveryLineEnd) {
  TReaderRig rig;
  testsupport::WriteAll(rig.File("l.txt"), "one\r\ntwo\n\n  \t\r\nthree\rfour\xB0\r\n");
  TLogLines lines;
  ASSERT_TRUE(lines.LoadFromFile(rig.File("l.txt")));
  // Stops the test here on a wrong count, as the indexing below needs four lines.
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three");
  EXPECT_EQ(lines[3], "four\xC2\xB0");  // Windows-1252 degree sign, read as UTF-8
  EXPECT_FALSE(lines.LoadFromFile(rig.File("none.txt")));
  // A failed load also drops the four lines read before, so they cannot pass for the missing
  // file's.
  EXPECT_EQ(lines.Count(), 0);
}
