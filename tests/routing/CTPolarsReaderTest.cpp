// Polar files: the golden ORC and HIR files in each encoding of the degree sign and line end, the
// labels' order and counts, velocities made good, files read only in part (each refused with its
// line named), and the round trip of every value the writer writes.
#include "routing/CTPolarsReader.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>
#include <optional>
#include <string>

#include "data/CTListPolars.h"
#include "data/CTToolFactory.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

using testsupport::FixturePath;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

const std::string kDegree = "\xC2\xB0";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

std::string Golden(const char* fixture) { return ReadAll(FixturePath(fixture)); }

// The text with the line of the label (the label, a blank and a number) replaced by the lines
// of by, or dropped when by is empty.
std::string With(const std::string& text, const std::string& label, const std::string& by) {
  std::vector<std::string> lines;
  for (const std::string& line : LinesOf(text)) {
    const size_t value = label.size() + 1;
    const bool labelled =
        line.starts_with(label + " ") && line.size() > value &&
        (std::isdigit(static_cast<unsigned char>(line[value])) || line[value] == '-');
    if (!labelled) {
      lines.push_back(line);
      continue;
    }
    for (const std::string& added : LinesOf(by.empty() ? "" : by + "\n")) lines.push_back(added);
  }
  return Joined(lines);
}

// The ORC text with every boat speed 0.
std::string NoSpeeds(std::string text) {
  for (const char* row : {"Beat", "52\xC2\xB0", "60\xC2\xB0", "75\xC2\xB0", "90\xC2\xB0",
                          "110\xC2\xB0", "120\xC2\xB0", "135\xC2\xB0", "150\xC2\xB0", "Run"}) {
    text = With(text, row, std::string(row) + " 0 0 0 0 0 0 0");
  }
  return text;
}

struct TReaderRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TPolarsReader reader{&tools};
  testsupport::TTempDir dir;
  std::optional<std::string> Refused;  // of the last Load

  TPolars Load(const std::string& text, int32_t format, const std::string& name = "P.txt") {
    WriteAll(dir.File(name), text);
    TPolars polars;
    polars.AFormat = format;
    polars.AName = "kept";
    polars.IsActive = true;
    Refused = reader.LoadPolars(dir.File(name), polars);
    return polars;
  }
};

void ExpectGoldenORC(const TPolars& p) {
  EXPECT_EQ(p.AName, "kept");
  EXPECT_FLOAT_EQ(p.BeatAngle[1], 44.0f);
  EXPECT_FLOAT_EQ(p.BeatAngle[7], 39.0f);
  EXPECT_FLOAT_EQ(p.BeatAngle[0], 0.0f);  // edge columns are never filled
  EXPECT_FLOAT_EQ(p.Velocity[0][2], 5.6f);
  EXPECT_FLOAT_EQ(p.Velocity[1][1], 5.6f);  // 52 degrees
  EXPECT_FLOAT_EQ(p.Velocity[8][7], 8.2f);  // 150 degrees
  EXPECT_FLOAT_EQ(p.Velocity[9][7], 7.9f);  // run
  EXPECT_FLOAT_EQ(p.TackTime[1], 8.0f);
  EXPECT_FLOAT_EQ(p.GybeAngle[7], 178.0f);
}

}  // namespace

TEST(CTPolarsReaderTools, KeysAndCounts) {
  EXPECT_TRUE(TPolarsReaderTools::GetKey("Beat", "   Beat 1 2"));
  EXPECT_FALSE(TPolarsReaderTools::GetKey("Beat", "beat 1 2"));
  TToolFactory tools{nullptr, nullptr};
  TPolarsReaderTools reader(&tools);
  TListSingle list(9, -1.0f);
  EXPECT_EQ(reader.GetListSingle("Beat 1 2 3 4 5 6", 1, list, 9), "does not hold 7 values");
  EXPECT_EQ(reader.GetListSingle("  Beat  1   2 3,5 4 5 6 x  ", 1, list, 9),
            "value 7 \"x\" is not a number");
  EXPECT_EQ(list, TListSingle(9, -1.0f));
  EXPECT_EQ(reader.GetListSingle("  Beat  1   2 3,5 4 5 6 7e0  ", 1, list, 9), std::nullopt);
  EXPECT_EQ(list, (TListSingle{-1, 1, 2, 3.5f, 4, 5, 6, 7, -1}));
}

// A value is a number as the writer writes it, in either decimal mark and either setting of
// the user's own mark; nothing else reads as a number (it used to read as its digits, or as 0).
TEST(CTPolarsReaderTools, AValueIsANumberOrNothing) {
  struct TCase {
    const char* Text;
    std::optional<double> Value;
  };
  const TCase cases[] = {
      {"4.8", 4.8},
      {"4,8", 4.8},
      {"44.0\xC2\xB0", 44.0},
      {"-3", -3.0},
      {"+2.5", 2.5},
      {".5", 0.5},
      {"7.", 7.0},
      {"2.22222229595856336E31", 2.22222229595856336E31},
      {"2,22222229595856336E31", 2.22222229595856336E31},
      {"2,5e-3", 0.0025},
      {"1E400", std::nullopt},  // beyond a double
      {"seven", std::nullopt},
      {"7kts", std::nullopt},
      {"7seven", std::nullopt},
      {"2.2E", std::nullopt},  // an exponent cut off
      {"1.2.3", std::nullopt},
      {"1,2.3", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"-", std::nullopt},
      {"\xC2\xB0", std::nullopt},
      {"4.8\xC2\xB0\xC2\xB0", std::nullopt},
      {"", std::nullopt},
  };
  for (const char mark : {'.', ','}) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Text) + " under " + mark);
      EXPECT_EQ(TPolarsReaderTools::ParseValue(c.Text), c.Value);
    }
  }
}

TEST(CTPolarsReader, GoldenORCInEveryDegreeEncoding) {
  TReaderRig rig;
  const std::string utf8 = ReadAll(FixturePath("polars/Golden.ORC"));
  for (const std::string& degree : {kDegree, std::string("\xB0"), std::string("\xA1")}) {
    SCOPED_TRACE(degree.size());
    ExpectGoldenORC(rig.Load(Replace(utf8, kDegree, degree), 0));
  }
}

TEST(CTPolarsReader, GoldenHIRInEveryDegreeEncodingAndItsAngleLinesIgnored) {
  TReaderRig rig;
  const std::string utf8 = ReadAll(FixturePath("polars/Golden.HIR"));
  // A "52°" line would land in the run row of the two-row layout: it is ignored.
  const std::string withAngleRow =
      utf8 + "52" + kDegree + " 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9\n";
  for (const std::string& degree : {kDegree, std::string("\xB0"), std::string("\xA1")}) {
    const TPolars p = rig.Load(Replace(withAngleRow, kDegree, degree), 1);
    EXPECT_EQ(p.AName, "kept");
    EXPECT_FLOAT_EQ(p.BeatAngle[1], 46.0f);
    EXPECT_FLOAT_EQ(p.Velocity[0][20], 8.2f);
    EXPECT_FLOAT_EQ(p.Velocity[1][1], 3.0f);
    EXPECT_FLOAT_EQ(p.GybeTime[20], 4.1f);
  }
}

TEST(CTPolarsReader, VelocityMadeGoodInEitherLineOrder) {
  TReaderRig rig;
  const std::string angles = "Beat Angles 40 40 40 40 45 45 45";
  const std::string vmg = "Beat VMG 3 3 3 3 4 4 4";
  // The VMG line gives the beat row; a file of velocities made good needs no tack times.
  const std::string golden = With(Golden("polars/Golden.ORC"), "Beat", "");
  for (const std::string& text :
       {With(golden, "Beat Angles", angles + "\n" + vmg),
        With(golden, "Beat Angles", vmg + "\n" + angles),
        With(With(golden, "Beat Angles", vmg + "\n" + angles), "Tack Time", "")}) {
    const TPolars p = rig.Load(text, 0);
    ASSERT_EQ(rig.Refused, std::nullopt);
    EXPECT_FLOAT_EQ(p.Velocity[0][1], static_cast<float>(3.0 / std::cos(40.0 * RadPerDeg<double>)));
    EXPECT_FLOAT_EQ(p.Velocity[0][7], static_cast<float>(4.0 / std::cos(45.0 * RadPerDeg<double>)));
    EXPECT_EQ(p.TackTime, (TListSingle{5, 5, 5, 5, 4, 4, 4, 4, 4}));
  }
  const TPolars run = rig.Load(With(With(Golden("polars/Golden.ORC"), "Gybe Angles",
                                         "Gybe Angles 150 150 150 150 150 150 150"),
                                    "Run", "Run VMG 2 2 2 2 2 2 2"),
                               0);
  ASSERT_EQ(rig.Refused, std::nullopt);
  EXPECT_FLOAT_EQ(run.Velocity[9][3], static_cast<float>(2.0 / std::cos(30.0 * RadPerDeg<double>)));
}

// A refused file leaves the table reset to zeros of its layout but keeps its name, owner key
// and activity, so that the chart's settings still name the polar; a missing file clears it.
TEST(CTPolarsReader, ARefusedFileLeavesTheTableResetAndNamed) {
  TReaderRig rig;
  for (const char* text :
       {"h\nBeat 1 2 3\n", "h\nBeat Angle 40 40 40 40 40 40 40\n",  // taken by "Beat"
        "h\n90\xC2\xB0 1 2 3 4 5 6 7 8\n", "Wind Velocity\n"}) {
    SCOPED_TRACE(text);
    const TPolars p = rig.Load(text, 0);
    ASSERT_NE(rig.Refused, std::nullopt);
    EXPECT_TRUE(p.IsActive);
    EXPECT_EQ(p.AName, "kept");
    EXPECT_EQ(p.ACols, 9);
    EXPECT_EQ(p.Velocity, std::vector<TListSingle>(10, TListSingle(9, 0.0f)));
    EXPECT_EQ(p.BeatAngle, TListSingle(9, 0.0f));
  }
  TPolars missing;
  missing.AName = "x";
  missing.IsActive = true;
  rig.reader.LoadPolars(rig.dir.File("none.ORC"), missing);
  EXPECT_EQ(missing.AName, "");
  EXPECT_FALSE(missing.IsActive);
  EXPECT_EQ(missing.ACols, 9);
}

// Every file that gives no table says why, naming the file and the line; a good one says nothing.
TEST(CTPolarsReader, AFileThatGivesNoTableSaysWhy) {
  TReaderRig rig;
  struct TCase {
    const char* Why;
    std::string Text;
    std::optional<std::string> Refused;
  };
  const std::string zeros39(39, '0');
  const TCase cases[] = {
      {"golden", Golden("polars/Golden.ORC"), std::nullopt},
      {"garbage lines", "h\nsome words\n12 13 14\n\xFF\xFE garbage\n",
       "P.txt: line 2 begins with no label of a polar table"},
      {"heading only", "Wind Velocity\n", "P.txt: no \"Beat Angles\" line"},
      {"short line", "h\nBeat Angles 40 40 40 40 40 40 40\nBeat 1 2 3\n",
       "P.txt: line 3 (\"Beat\") does not hold 7 values"},
      {"empty file", "", "P.txt: no \"Beat Angles\" line"},
      {"binary bytes", std::string("\x00\x01\xFF\n\x7F", 5),
       "P.txt: line 2 begins with no label of a polar table"},
      {"too many values", "h\nBeat 1 2 3 4 5 6 7 8\n",
       "P.txt: line 2 (\"Beat\") does not hold 7 values"},
      {"over-long line", "h\nRun" + std::string(100000, ' ') + "1 2 3 4 5 6 7 8 9\n",
       "P.txt: line 2 (\"Run\") does not hold 7 values"},
      // A Single ends at about 3.4e38; 1e39 is finite as a double only.
      {"a speed beyond a Single", "h\nBeat 1 2 3 4 5 6 1" + zeros39 + "\n",
       "P.txt: line 2 (\"Beat\") value 7 \"1" + zeros39 + "\" lies beyond a Single"},
      {"an angle beyond a Single",
       "h\nBeat 1 2 3 4 5 6 7\nGybe Angles -4" + zeros39 + " 1 1 1 1 1 1\n",
       "P.txt: line 3 (\"Gybe Angles\") value 1 \"-4" + zeros39 + "\" lies beyond a Single"},
      {"beyond a double", "h\nBeat 0 0 0 0 0 0 1" + std::string(400, '0') + "\n",
       "P.txt: line 2 (\"Beat\") value 7 \"1" + std::string(400, '0') + "\" is not a number"},
      {"words", "h\nBeat nan inf x - 0 0 0\n",
       "P.txt: line 2 (\"Beat\") value 1 \"nan\" is not a number"},
      {"every line but no speed", NoSpeeds(Golden("polars/Golden.ORC")),
       "P.txt: line 3 (\"Beat\") value 1 \"0\" is no boat speed (0.1 to 100 knots)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Load(c.Text, 0);
    EXPECT_EQ(rig.Refused, c.Refused);
  }
  TPolars missing;
  EXPECT_EQ(rig.reader.LoadPolars(rig.dir.File("none.ORC"), missing), "none.ORC: not found");
}

// What the routing says of a refused file: the file and the line at fault, taken from the
// reader's own refusals; a refusal that names no line is short already and stays whole.
TEST(CTPolarsReader, AShortRefusalNamesTheFileAndItsLine) {
  TReaderRig rig;
  struct TCase {
    const char* Why;
    std::string Text;
    std::string Short;
  };
  const std::string golden = Golden("polars/Golden.ORC");
  const TCase cases[] = {
      {"line 3", "h\nBeat Angles 40 40 40 40 40 40 40\nBeat 1 2 3\n", "P.ORC line 3"},
      {"line 14, two digits", With(golden, "Gybe Angles", "Gybe Angles 2.478 2 3 4 5 6 7"),
       "P.ORC line 14"},
      {"the heading",
       With(golden, "Wind Velocity",
            "Wind Velocity 4 kts 6 kts 8 kts 10 kts 12 kts "
            "14 kts 16 kts"),
       "P.ORC line 1"},
      {"no line", "Wind Velocity\n", "P.ORC: no \"Beat Angles\" line"},
      {"no run line", With(golden, "Run", ""), "P.ORC: no \"Run\" line"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Load(c.Text, 0, "P.ORC");
    ASSERT_NE(rig.Refused, std::nullopt);
    EXPECT_EQ(TPolarsReader::ShortRefusal("P.ORC", *rig.Refused), c.Short);
  }
  // Another file's refusal is not taken apart.
  EXPECT_EQ(TPolarsReader::ShortRefusal("Q.ORC", "P.ORC: line 3 (\"Beat\")"),
            "P.ORC: line 3 (\"Beat\")");
}

// Files that hold their table only in part, each of both layouts: every one is refused with its
// line named, or read exactly as the whole file (the expected values are the golden files' own
// numbers, written here).
TEST(CTPolarsReader, APartlyReadableFileIsRefusedWithItsLineOrReadExactly) {
  const std::string deg = kDegree;
  struct TCase {
    const char* Why;
    int32_t Format;
    std::string Text;
    std::optional<std::string> Refused;
  };
  const std::string orc = Golden("polars/Golden.ORC");
  const std::string hir = Golden("polars/Golden.HIR");
  const std::string orcCut = orc.substr(0, orc.find("7.6 7.9"));  // inside the "90°" line
  const std::string hirCut = hir.substr(0, hir.find("5.4 5.7"));  // inside the "Run" line
  const TCase cases[] = {
      {"ORC cut mid-line", 0, orcCut, "P.txt: line 8 (\"90" + deg + "\") does not hold 7 values"},
      {"HIR cut mid-line", 1, hirCut, "P.txt: line 5 (\"Run\") does not hold 20 values"},
      {"ORC cut at a line's end", 0, orc.substr(0, orc.find("110" + deg)),
       "P.txt: no \"110" + deg + "\" line"},
      {"HIR without gybe times", 1, With(hir, "Gybe Time", ""), "P.txt: no \"Gybe Time\" line"},
      {"ORC one bad cell", 0, With(orc, "75" + deg, "75" + deg + " 6.1 7.0 seven 7.7 7.9 8.0 8.1"),
       "P.txt: line 7 (\"75" + deg + "\") value 3 \"seven\" is not a number"},
      {"HIR one bad cell", 1,
       With(hir, "Gybe Angles",
            "Gybe Angles 140.0" + deg + " 141.5" + deg + " seven" + deg + " 144.5" + deg +
                " 146.0 147.5 149.0 150.5 152.0 153.5 155.0 156.5 158.0 159.5 161.0 162.5 164.0 "
                "165.5 167.0 168.5"),
       "P.txt: line 6 (\"Gybe Angles\") value 3 \"seven" + deg + "\" is not a number"},
      {"ORC one garbage line", 0,
       With(orc, "60" + deg, "60" + deg + " 5.9 6.8 7.2 7.4 7.5 7.6 7.7\n#~ 7,,3 !"),
       "P.txt: line 7 begins with no label of a polar table"},
      // A line of bytes that are no UTF-8 makes the whole file read as Windows-1252: the degree
      // signs of the other lines still match their labels, and the damaged line is named.
      {"ORC one line of no UTF-8", 0,
       With(orc, "Run", "\xFF\xFE\x80 3.6\nRun 3.6 4.6 5.5 6.2 6.8 7.2 7.9"),
       "P.txt: line 13 begins with no label of a polar table"},
      {"HIR one garbage line", 1,
       With(hir, "Beat",
            "Beat 3.5 3.8 4.0 4.2 4.5 4.8 5.0 5.2 5.5 5.8 "
            "6.0 6.2 6.5 6.8 7.0 7.2 7.5 7.8 8.0 8.2\nzzz"),
       "P.txt: line 4 begins with no label of a polar table"},
      // A second line of a row would lay its values over the first's; after a velocity made
      // good, boat speeds would be taken for one and converted again.
      {"ORC beat row as velocities made good, then as boat speeds", 0,
       With(orc, "Beat", "Beat VMG 4.0 4.5 5.0 5.2 5.3 5.4 5.5\nBeat 4.8 5.6 6.1 6.4 6.5 6.6 6.7"),
       "P.txt: line 4 (\"Beat\") gives again the values of line 3 (\"Beat VMG\")"},
      {"ORC beat row as boat speeds, then as velocities made good", 0,
       With(orc, "Beat", "Beat 4.8 5.6 6.1 6.4 6.5 6.6 6.7\nBeat VMG 4.0 4.5 5.0 5.2 5.3 5.4 5.5"),
       "P.txt: line 4 (\"Beat VMG\") gives again the values of line 3 (\"Beat\")"},
      {"ORC angle row twice", 0,
       With(orc, "52" + deg,
            "52" + deg + " 5.6 6.5 7.0 7.2 7.3 7.4 7.5\n52" + deg + " 5.6 9.9 7.0 7.2 7.3 7.4 7.5"),
       "P.txt: line 6 (\"52" + deg + "\") gives again the values of line 5 (\"52" + deg + "\")"},
      {"HIR gybe angles twice", 1, With(hir, "Gybe Time", LinesOf(hir)[5] + "\n" + LinesOf(hir)[6]),
       "P.txt: line 7 (\"Gybe Angles\") gives again the values of line 6 (\"Gybe Angles\")"},
      // The writer's heading names the columns' wind speeds: values read against other speeds
      // would each stand for another wind.
      {"ORC heading of other wind speeds", 0,
       "Wind Velocity 4 kts 6 kts 8 kts 10 kts 12 kts 14 kts 16 kts\n" +
           orc.substr(orc.find('\n') + 1),
       "P.txt: line 1 names the wind speeds 4 6 8 10 12 14 16 kts, the table's are 6 8 10 12 14 "
       "16 20 kts"},
      {"ORC heading of fewer wind speeds", 0,
       "\nWind Velocity 6 kts 8 kts 10 kts 12 kts 14 kts 16 kts\n" + orc.substr(orc.find('\n') + 1),
       "P.txt: line 2 names the wind speeds 6 8 10 12 14 16 kts, the table's are 6 8 10 12 14 16 "
       "20 kts"},
      {"HIR heading of more wind speeds", 1, Replace(hir, "25 kts\n", "25 kts 26 kts\n"),
       "P.txt: line 1 names the wind speeds 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 "
       "24 25 26 kts, the table's are 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 "
       "kts"},
      {"ORC under a heading of its own", 0,
       "Polar 2019 of a 36 foot yacht\n" + orc.substr(orc.find('\n') + 1), std::nullopt},
      {"ORC heading naming no speed", 0, "Wind Velocity\n" + orc.substr(orc.find('\n') + 1),
       std::nullopt},
      {"ORC on one line", 0, Joined(LinesOf(orc), " "), "P.txt: no \"Beat Angles\" line"},
      {"HIR on one line", 1, Joined(LinesOf(hir), " "), "P.txt: no \"Beat Angles\" line"},
      {"ORC with CRLF", 0, Joined(LinesOf(orc), "\r\n"), std::nullopt},
      {"HIR with CRLF", 1, Joined(LinesOf(hir), "\r\n"), std::nullopt},
      {"ORC with CR", 0, Joined(LinesOf(orc), "\r"), std::nullopt},
      {"ORC with blank lines", 0, Joined(LinesOf(orc), "\n \n\n"), std::nullopt},
      {"ORC with blank lines before its heading", 0, "\n \n" + orc, std::nullopt},
      {"HIR with a blank line before its heading", 1, "\r\n" + hir, std::nullopt},
  };
  TReaderRig rig;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TPolars p = rig.Load(c.Text, c.Format);
    EXPECT_EQ(rig.Refused, c.Refused);
    if (c.Refused) {
      EXPECT_FALSE(p.HasBoatSpeeds());
    } else if (c.Format == 0) {
      ExpectGoldenORC(p);
    } else {
      EXPECT_FLOAT_EQ(p.Velocity[0][20], 8.2f);
      EXPECT_FLOAT_EQ(p.GybeTime[20], 4.1f);
    }
  }
}

// Values no boat has are refused with their line and value named: the edges of each bound pass,
// what lies beyond them does not, in either layout and under either decimal mark.
TEST(CTPolarsReader, AValueNoBoatHasIsRefusedWithItsLine) {
  const std::string deg = kDegree;
  const std::string orc = Golden("polars/Golden.ORC");
  const std::string hir = Golden("polars/Golden.HIR");
  // The ORC text with the line of label made of seven values: first, then six of rest.
  const auto orcRow = [&](const std::string& label, const std::string& first,
                          const std::string& rest) {
    std::string line = label + " " + first;
    for (int i = 0; i < 6; ++i) line += " " + rest;
    return With(orc, label, line);
  };
  const std::string hirBeat =
      "Beat 3.5 3.8 4.0 4.2 4.5 4.8 5.0 5.2 5.5 5.8 6.0 6.2 6.5 6.8 7.0 7.2 7.5 7.8 8.0 ";
  struct TCase {
    const char* Why;
    int32_t Format;
    std::string Text;
    std::optional<std::string> Refused;
  };
  const std::string beats = " (0 or 20 to 90 degrees)";
  const std::string gybes = " (0 or 90 to 180 degrees)";
  const std::string times = " (0 to 600 seconds)";
  for (const char mark : {'.', ','}) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    // The least boat speed is said with the user's mark.
    const std::string speeds = std::string(" (0") + mark + "1 to 100 knots)";
    const std::string hirRun =
        "Run 3.0 3.3 3.6 3.9 4.2 4.5 4.8 5.1 5.4 5.7 6.0 6.3 6.6 6.9 7.2 7.5 7.8 8.1 8.4 ";
    const TCase cases[] = {
        {"a beat speed of 100 knots", 0, orcRow("Beat", "100", "6"), std::nullopt},
        {"a beat speed of 0.1 knots", 0, orcRow("Beat", "0.1", "6"), std::nullopt},
        // A boat speed of 0 is none: the routing took a beat of 0 knots for a reach into the wind.
        {"an ORC beat speed of 0", 0, orcRow("Beat", "4.8", "0.0"),
         "P.txt: line 3 (\"Beat\") value 2 \"0.0\" is no boat speed" + speeds},
        {"an ORC beat speed of 0.09 knots", 0, orcRow("Beat", "0.09", "6"),
         "P.txt: line 3 (\"Beat\") value 1 \"0.09\" is no boat speed" + speeds},
        {"a reaching speed of 0", 0, orcRow("110" + deg, "0", "7"),
         "P.txt: line 9 (\"110" + deg + "\") value 1 \"0\" is no boat speed" + speeds},
        {"an ORC run speed of 0", 0, orcRow("Run", "3.6", "0"),
         "P.txt: line 13 (\"Run\") value 2 \"0\" is no boat speed" + speeds},
        {"a HIR beat speed of 0 at 25 knots", 1, With(hir, "Beat", hirBeat + "0.0"),
         "P.txt: line 3 (\"Beat\") value 20 \"0.0\" is no boat speed" + speeds},
        {"a HIR beat speed of 0 at 6 knots", 1,
         With(hir, "Beat", "Beat 0.0 " + hirBeat.substr(hirBeat.find(' ', 5) + 1) + "8.2"),
         "P.txt: line 3 (\"Beat\") value 1 \"0.0\" is no boat speed" + speeds},
        {"a HIR run speed of 0 at 25 knots", 1, With(hir, "Run", hirRun + "0"),
         "P.txt: line 5 (\"Run\") value 20 \"0\" is no boat speed" + speeds},
        {"a beat velocity made good of 0", 0,
         With(With(orc, "Beat", "Beat VMG 3 0 3 3 3 3 3"), "Tack Time", ""),
         "P.txt: line 3 (\"Beat VMG\") value 2 \"0\" is no boat speed" + speeds},
        {"the golden HIR polar", 1, hir, std::nullopt},
        {"a beat speed above 100 knots", 0, orcRow("Beat", "100.1", "6"),
         "P.txt: line 3 (\"Beat\") value 1 \"100.1\" is no boat speed" + speeds},
        {"a reaching speed of 3e38", 0, orcRow("75" + deg, "7", "3e38"),
         "P.txt: line 7 (\"75" + deg + "\") value 2 \"3e38\" is no boat speed" + speeds},
        {"a negative run speed", 0, orcRow("Run", "-1", "6"),
         "P.txt: line 13 (\"Run\") value 1 \"-1\" is no boat speed" + speeds},
        {"a HIR beat speed of 3e38", 1, With(hir, "Beat", hirBeat + "3e38"),
         "P.txt: line 3 (\"Beat\") value 20 \"3e38\" is no boat speed" + speeds},
        {"a beat velocity made good of 3e38", 0,
         With(With(orc, "Beat", "Beat VMG 3e38 3 3 3 3 3 3"), "Tack Time", ""),
         "P.txt: line 3 (\"Beat VMG\") value 1 \"3e38\" is no boat speed" + speeds},
        {"a beat velocity made good at 89.9 degrees", 0,
         With(With(orc, "Beat", "Beat VMG 3 3 3 3 3 3 3"), "Beat Angles",
              "Beat Angles 44 44 89.9 44 44 44 44"),
         "P.txt: line 3 (\"Beat VMG\") value 3 gives a boat speed of 1719 knots along its "
         "angle" +
             speeds},
        {"a run velocity made good at 90.1 degrees", 0,
         With(With(orc, "Run", "Run VMG 3 3 3 3 3 3 3"), "Gybe Angles",
              "Gybe Angles 150 90.1 150 150 150 150 150"),
         "P.txt: line 13 (\"Run VMG\") value 2 gives a boat speed of 1719 knots along its "
         "angle" +
             speeds},
        // A velocity made good without its angle would stand as a boat speed the file never gave.
        {"a beat velocity made good without its beat angle", 0,
         With(With(orc, "Beat", "Beat VMG 3 3 3 3 3 3 3"), "Beat Angles",
              "Beat Angles 44 44 0 44 44 44 44"),
         "P.txt: line 3 (\"Beat VMG\") value 3 has no beat angle to give a boat speed along"},
        {"a run velocity made good without its gybe angle", 0,
         With(With(orc, "Run", "Run VMG 3 3 3 3 3 3 3"), "Gybe Angles",
              "Gybe Angles 150 0 150 150 150 150 150"),
         "P.txt: line 13 (\"Run VMG\") value 2 has no gybe angle to give a boat speed along"},
        {"a beat angle of 90 degrees", 0, orcRow("Beat Angles", "90" + deg, "44"), std::nullopt},
        {"a beat angle of 20 degrees", 0, orcRow("Beat Angles", "44", "20.0" + deg), std::nullopt},
        {"a beat angle of 19.9 degrees", 0, orcRow("Beat Angles", "44", "19.9" + deg),
         "P.txt: line 2 (\"Beat Angles\") value 2 \"19.9" + deg + "\" is no beat angle" + beats},
        // Radians read as degrees would sail the beat straight into the wind.
        {"beat angles in radians", 0, orcRow("Beat Angles", "0.768", "0.742"),
         "P.txt: line 2 (\"Beat Angles\") value 1 \"0.768\" is no beat angle" + beats},
        {"a beat angle of 1e30 degrees", 0, orcRow("Beat Angles", "1e30" + deg, "44"),
         "P.txt: line 2 (\"Beat Angles\") value 1 \"1e30" + deg + "\" is no beat angle" + beats},
        {"a negative beat angle", 0, orcRow("Beat Angles", "44", "-40"),
         "P.txt: line 2 (\"Beat Angles\") value 2 \"-40\" is no beat angle" + beats},
        {"a gybe angle of 180 degrees", 0, orcRow("Gybe Angles", "180", "150"), std::nullopt},
        {"a gybe angle of 90 degrees", 0, orcRow("Gybe Angles", "150", "90"), std::nullopt},
        {"a gybe angle of 89.9 degrees", 0, orcRow("Gybe Angles", "150", "89.9"),
         "P.txt: line 14 (\"Gybe Angles\") value 2 \"89.9\" is no gybe angle" + gybes},
        {"a gybe angle of 180.1 degrees", 0, orcRow("Gybe Angles", "180.1" + deg, "150"),
         "P.txt: line 14 (\"Gybe Angles\") value 1 \"180.1" + deg + "\" is no gybe angle" + gybes},
        {"a tack time of 600 s", 0, orcRow("Tack Time", "600", "6"), std::nullopt},
        {"a tack time of 3e38 s", 0, orcRow("Tack Time", "3e38", "6"),
         "P.txt: line 4 (\"Tack Time\") value 1 \"3e38\" is no time lost in a manoeuvre" + times},
        {"a HIR gybe time of 601 s", 1,
         With(hir, "Gybe Time", "Gybe Time 601 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5"),
         "P.txt: line 7 (\"Gybe Time\") value 1 \"601\" is no time lost in a manoeuvre" + times},
        {"a zero angle stands for one not given", 0, orcRow("Gybe Angles", "0", "150"),
         std::nullopt},
        {"a zero tack time counts as a second", 0, orcRow("Tack Time", "0", "6"), std::nullopt},
    };
    TReaderRig rig;
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Why << " under " << mark);
      const TPolars p = rig.Load(c.Text, c.Format);
      EXPECT_EQ(rig.Refused, c.Refused);
      if (c.Refused) {
        EXPECT_FALSE(p.HasBoatSpeeds());
      }
    }
  }
}

// The polars the program comes with and those of the tests lie within every bound.
TEST(CTPolarsReader, EveryShippedPolarLoads) {
  TReaderRig rig;
  for (const char* name :
       {"polars/Golden.ORC", "polars/Golden.HIR", "../../sample/Polars/Arrow10000000001.ORC",
        "../../sample/Polars/Breeze10000000001.ORC", "../../sample/Polars/Cruiser10000000001.ORC",
        "../../sample/Polars/Golden10000000001.ORC"}) {
    SCOPED_TRACE(name);
    rig.Load(ReadAll(FixturePath(name)), std::string(name).ends_with("HIR") ? 1 : 0);
    EXPECT_EQ(rig.Refused, std::nullopt);
  }
}

TEST(CTPolarsReader, RoundTripUnderEitherDecimalMark) {
  for (const char mark : {'.', ','}) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    TReaderRig rig;
    for (const char* name : {"polars/Golden.ORC", "polars/Golden.HIR"}) {
      const int32_t format = std::string(name).ends_with("HIR") ? 1 : 0;
      const TPolars first = rig.Load(ReadAll(FixturePath(name)), format);
      rig.reader.SavePolars(rig.dir.File("Out.txt"), first);
      TPolars second;
      second.AFormat = format;
      second.AName = "kept";
      rig.reader.LoadPolars(rig.dir.File("Out.txt"), second);
      EXPECT_EQ(second.BeatAngle, first.BeatAngle);
      EXPECT_EQ(second.Velocity, first.Velocity);
      EXPECT_EQ(second.TackTime, first.TackTime);
      EXPECT_EQ(second.GybeAngle, first.GybeAngle);
      EXPECT_EQ(second.GybeTime, first.GybeTime);
      if (mark == '.' && format == 0) {
        EXPECT_EQ(ReadAll(rig.dir.File("Out.txt")), ReadAll(FixturePath(name)));
      }
    }
  }
}

// The lists a layout's file carries but the angles, which lie between a close beat and a dead
// run; their lines are read back by the golden files' round trip.
std::vector<TListSingle*> WrittenLists(TPolars& table) {
  std::vector<TListSingle*> lists = {&table.TackTime};
  if (table.AFormat == 1) lists.push_back(&table.GybeTime);
  for (TListSingle& row : table.Velocity) lists.push_back(&row);
  return lists;
}

// Whatever the writer writes the reader reads back, or refuses as no value of a boat: values of
// one decimal as that decimal (halves away from zero), magnitudes of 1e18 and more in exponent
// form to 18 digits, under either decimal mark. Each row is a value put into every data column
// (but the first) of every list the layout writes, and the value expected back, worked out by
// hand; nullopt where the file is refused (at its beat speeds, the first line of values read).
TEST(CTPolarsReader, EveryWrittenValueReadsBackOrIsRefused) {
  struct TCase {
    float Value;
    std::optional<float> Back;
  };
  constexpr float kHuge = 2.22222229595856336E31f;
  const TCase cases[] = {
      {12.34f, 12.3f},
      {0.05f, 0.1f},  // 0.0500000007 as a Single
      {-7.25f, std::nullopt},
      {1e-30f, std::nullopt},  // written as 0.0, no boat speed
      {-0.0f, std::nullopt},
      {-0.04f, std::nullopt},
      {kHuge, std::nullopt},
      {-1e20f, std::nullopt},
      {std::numeric_limits<float>::max(), std::nullopt},
  };
  for (const char mark : {'.', ','}) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    TReaderRig rig;
    for (const int32_t format : {0, 1}) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " format " << format << " mark " << mark);
        TPolars table;
        table.AFormat = format;
        table.Reset();
        // A speed of 1 knot in the first data column of every row keeps the table a polar
        // whatever the rest.
        for (TListSingle& row : table.Velocity) row[1] = 1.0f;
        table.BeatAngle.assign(table.BeatAngle.size(), 40.0f);
        table.GybeAngle.assign(table.GybeAngle.size(), 150.0f);
        for (TListSingle* list : WrittenLists(table)) {
          for (size_t i = 2; i + 1 < list->size(); ++i) (*list)[i] = c.Value;
        }
        rig.reader.SavePolars(rig.dir.File("Out.txt"), table);
        TPolars back;
        back.AFormat = format;
        const std::optional<std::string> refused =
            rig.reader.LoadPolars(rig.dir.File("Out.txt"), back);
        if (!c.Back) {
          ASSERT_NE(refused, std::nullopt);
          EXPECT_TRUE(refused->starts_with("Out.txt: line 3 (\"Beat\") value 2 \"")) << *refused;
          continue;
        }
        ASSERT_EQ(refused, std::nullopt);
        for (TListSingle* list : WrittenLists(back)) {
          for (size_t i = 2; i + 1 < list->size(); ++i) EXPECT_EQ((*list)[i], *c.Back);
        }
      }
    }
    // The huge value stands in exponent form with the user's mark.
    TPolars table;
    table.Reset();
    table.Velocity[0][1] = kHuge;
    rig.reader.SavePolars(rig.dir.File("Out.txt"), table);
    EXPECT_NE(ReadAll(rig.dir.File("Out.txt"))
                  .find(std::string("\nBeat 2") + mark + "22222229595856336E31 0"),
              std::string::npos);
  }
}
