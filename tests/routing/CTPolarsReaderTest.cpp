// Polar files: the golden ORC and HIR files in each encoding of the degree sign, the labels'
// order and counts, velocities made good, and the round trip through the writer.
#include "routing/CTPolarsReader.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <cmath>
#include <numbers>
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
  EXPECT_FALSE(reader.GetListSingle("Beat 1 2 3 4 5 6", 1, list, 9));
  EXPECT_EQ(list, TListSingle(9, -1.0f));
  EXPECT_TRUE(reader.GetListSingle("  Beat  1   2 3,5 4 5 6 x  ", 1, list, 9));
  EXPECT_EQ(list, (TListSingle{-1, 1, 2, 3.5f, 4, 5, 6, 0, -1}));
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
  const std::string angles = "Beat Angles 40 40 40 40 45 45 45\n";
  const std::string vmg = "Beat VMG 3 3 3 3 4 4 4\nTack Time 9 9 9 9 9 9 9\n";
  for (const std::string& body : {angles + vmg, vmg + angles}) {
    const TPolars p = rig.Load("heading\n" + body, 0);
    EXPECT_FLOAT_EQ(p.Velocity[0][1], static_cast<float>(3.0 / std::cos(40.0 * RadPerDeg<double>)));
    EXPECT_FLOAT_EQ(p.Velocity[0][7], static_cast<float>(4.0 / std::cos(45.0 * RadPerDeg<double>)));
    EXPECT_EQ(p.TackTime, (TListSingle{5, 5, 5, 5, 4, 4, 4, 4, 4}));
  }
  const TPolars run =
      rig.Load("h\nGybe Angles 150 150 150 150 150 150 150\nRun VMG 2 2 2 2 2 2 2\n", 0);
  EXPECT_FLOAT_EQ(run.Velocity[9][3], static_cast<float>(2.0 / std::cos(30.0 * RadPerDeg<double>)));
}

TEST(CTPolarsReader, FailuresLeaveTheTableCleared) {
  TReaderRig rig;
  struct TCase {
    const char* Text;
  };
  for (const TCase& c :
       {TCase{"h\nBeat 1 2 3\n"}, TCase{"h\nBeat Angle 40 40 40 40 40 40 40\n"},  // taken by "Beat"
        TCase{"h\n90\xC2\xB0 1 2 3 4 5 6 7 8\n"}}) {
    const TPolars p = rig.Load(c.Text, 0);
    EXPECT_FALSE(p.IsActive);
    EXPECT_EQ(p.AName, "");
    EXPECT_EQ(p.Velocity[0], TListSingle(9, 0.0f));
  }
  TPolars missing;
  missing.AName = "x";
  rig.reader.LoadPolars(rig.dir.File("none.ORC"), missing);
  EXPECT_EQ(missing.AName, "");
  EXPECT_EQ(missing.ACols, 9);
  const TPolars headingOnly = rig.Load("Wind Velocity\n", 0);
  EXPECT_EQ(headingOnly.AName, "kept");
  EXPECT_EQ(headingOnly.BeatAngle, TListSingle(9, 0.0f));
}

// Every file that gives no table says why, naming the file and the line; a good one says nothing.
TEST(CTPolarsReader, AFileThatGivesNoTableSaysWhy) {
  TReaderRig rig;
  struct TCase {
    const char* Why;
    std::string Text;
    std::optional<std::string> Refused;
  };
  const TCase cases[] = {
      {"golden", ReadAll(FixturePath("polars/Golden.ORC")), std::nullopt},
      {"garbage lines", "h\nsome words\n12 13 14\n\xFF\xFE garbage\n",
       "P.txt: no line gives a boat speed"},
      {"heading only", "Wind Velocity\n", "P.txt: no line gives a boat speed"},
      {"short line", "h\nBeat Angles 40 40 40 40 40 40 40\nBeat 1 2 3\n",
       "P.txt: line 3 (\"Beat\") does not hold 7 values"},
      {"empty file", "", "P.txt: no line gives a boat speed"},
      {"binary bytes", std::string("\x00\x01\xFF\n\x7F", 5), "P.txt: no line gives a boat speed"},
      {"too many values", "h\nBeat 1 2 3 4 5 6 7 8\n",
       "P.txt: line 2 (\"Beat\") does not hold 7 values"},
      {"over-long line", "h\nRun" + std::string(100000, ' ') + "1 2 3 4 5 6 7 8 9\n",
       "P.txt: line 2 (\"Run\") does not hold 7 values"},
      // A Single ends at about 3.4e38; 1e39 is finite as a double only.
      {"a speed beyond a Single", "h\nBeat 1 2 3 4 5 6 1" + std::string(39, '0') + "\n",
       "P.txt: line 2 (\"Beat\") holds a number beyond a Single"},
      {"an angle beyond a Single",
       "h\nBeat 1 2 3 4 5 6 7\nGybe Angles -4" + std::string(38, '0') + " 1 1 1 1 1 1\n",
       "P.txt: line 3 (\"Gybe Angles\") holds a number beyond a Single"},
      {"beyond a double reads as 0", "h\nBeat 0 0 0 0 0 0 1" + std::string(400, '0') + "\n",
       "P.txt: no line gives a boat speed"},
      {"words read as 0", "h\nBeat nan inf x - 0 0 0\n", "P.txt: no line gives a boat speed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Load(c.Text, 0);
    EXPECT_EQ(rig.Refused, c.Refused);
  }
  TPolars missing;
  EXPECT_EQ(rig.reader.LoadPolars(rig.dir.File("none.ORC"), missing), "none.ORC: not found");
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
