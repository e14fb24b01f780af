/*
 * Checks the conversions between text and numbers and the string and file name helpers, mostly by
 * running tables of hand-written cases. The number tests depend on the global FormatSettings, so
 * each one that changes the decimal separator first creates a guard in the same scope. Their
 * tables are written with a dot, which the tests swap for the separator under test. Fixed-point
 * output is also compared with results that a Python script works out from the same values.
 */
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

namespace {

// One text for the 32-bit readers. Value counts only when Valid is true; the refused rows carry 0
// as a filler.
struct TIntegerCase {
  const char* Text;
  bool Valid;
  int64_t Value;
};
// Spaces, tabs and carriage returns around the number are accepted, but not inside it. One sign
// and leading zeros are fine, while prefixes such as $ and 0x, fractions and exponents are
// refused. The limits are tested from both sides: 2147483647 is read and 2147483648 is refused.
constexpr TIntegerCase kInt32Cases[] = {{"0", true, 0},
                                        {"42", true, 42},
                                        {"-42", true, -42},
                                        {"+7", true, 7},
                                        {"  12  ", true, 12},
                                        {"\t-3\r", true, -3},
                                        {"007", true, 7},
                                        {"2147483647", true, 2147483647},
                                        {"-2147483648", true, -2147483648LL},
                                        {"2147483648", false, 0},
                                        {"-2147483649", false, 0},
                                        {"", false, 0},
                                        {"   ", false, 0},
                                        {"-", false, 0},
                                        {"+-1", false, 0},
                                        {"1 2", false, 0},
                                        {"12a", false, 0},
                                        {"$1F", false, 0},
                                        {"0x10", false, 0},
                                        {"1.0", false, 0},
                                        {"1e3", false, 0}};

TEST(SysUtils, StrToIntReadsDecimalDigitsOnly) {
  for (const auto& c : kInt32Cases) {
    SCOPED_TRACE(c.Text);
    // No row holds -99, so finding it afterwards shows that a refused text left the variable
    // untouched.
    int32_t value = -99;
    EXPECT_EQ(TryStrToInt(c.Text, value), c.Valid);
    if (!c.Valid) {
      EXPECT_EQ(value, -99);
      EXPECT_THROW(StrToInt(c.Text), EConvertError);
      EXPECT_EQ(StrToIntDef(c.Text, 5), 5);
      continue;
    }
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(StrToInt(c.Text), c.Value);
  }
}

TEST(SysUtils, StrToInt64CoversTheWholeRange) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  // One past INT64_MAX must raise an error, not wrap round to a negative number.
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", -1), -1);
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    // The message quotes the refused text, so its wording is part of what callers can rely on.
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
}

TEST(SysUtils, IntegerTexts) {
  EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
  EXPECT_EQ(IntToStrPadded(7, 3), "007");
  // The width counts digits and not the sign, so -7 padded to 3 takes four characters.
  EXPECT_EQ(IntToStrPadded(-7, 3), "-007");
  EXPECT_EQ(IntToStrPadded(12345, 3), "12345");
  // The magnitude of INT64_MIN does not fit in an int64_t, so writing it by plain negation would
  // overflow.
  EXPECT_EQ(IntToStrPadded(INT64_MIN, 1), "-9223372036854775808");
}

TEST(SysUtils, BooleanTexts) {
  // Numbers other than zero read as true, and the words are accepted in either case; "yes" is
  // neither a number nor one of the words.
  EXPECT_TRUE(StrToBool("-1"));
  EXPECT_TRUE(StrToBool("5"));
  EXPECT_FALSE(StrToBool("0"));
  EXPECT_TRUE(StrToBool("TRUE"));
  EXPECT_FALSE(StrToBool("false"));
  EXPECT_THROW(StrToBool("yes"), EConvertError);
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  // The second argument asks for words in place of the numbers -1 and 0.
  EXPECT_EQ(BoolToStr(true, true), "True");
}

struct TFloatCase {
  const char* Text;  // written with "." ; the test swaps it for the separator under test
  bool Valid;
  double Value;
};
// Digits may be missing on one side of the separator, as in ".5" and "5.", but not on both. An
// exponent needs digits of its own and a number in front. Too small a value, 1e-400, is read as 0,
// whereas too large a one, 1e400, is refused, as are the words inf and nan.
constexpr TFloatCase kFloatCases[] = {
    {"12.5", true, 12.5},    {"-12.5", true, -12.5}, {"+0.25", true, 0.25},
    {" 3 ", true, 3.0},      {".5", true, 0.5},      {"5.", true, 5.0},
    {"1.5E3", true, 1500.0}, {"2e-2", true, 0.02},   {"-1.25e+1", true, -12.5},
    {"1e-400", true, 0.0},   {"0.1", true, 0.1},     {"", false, 0},
    {".", false, 0},         {"1.2.3", false, 0},    {"1e", false, 0},
    {"e5", false, 0},        {"1e5.5", false, 0},    {"$10", false, 0},
    {"0x10", false, 0},      {"inf", false, 0},      {"nan", false, 0},
    {"1e400", false, 0},     {"12 kts", false, 0},   {"1 000", false, 0}};

TEST(SysUtils, StrToFloatUsesTheDecimalSeparatorOfTheSettings) {
  for (const char separator : {'.', ','}) {
    // FormatSettings is shared by the whole program, so the guard has to exist before the
    // separator is changed; it lives for one pass of the loop.
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    for (const auto& c : kFloatCases) {
      std::string text = c.Text;
      // For the comma, "12.5" becomes "12,5" and "1.2.3" becomes "1,2,3", still refused. Texts
      // without a dot run unchanged in both passes.
      for (char& ch : text) ch = ch == '.' ? separator : ch;
      SCOPED_TRACE(text);
      double value = -99;
      EXPECT_EQ(TryStrToFloat(text, value), c.Valid);
      if (c.Valid) {
        // Exact equality is meant: the reader must give the very double that the compiler makes of
        // the literal.
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(StrToFloat(text), c.Value);
      } else {
        EXPECT_EQ(value, -99);
        EXPECT_THROW(StrToFloat(text), EConvertError);
        EXPECT_EQ(StrToFloatDef(text, 7.5), 7.5);
      }
    }
  }
}

// The other separator is not skipped as a thousands mark either: "12,5" must fail and not turn
// into 125.
TEST(SysUtils, StrToFloatRefusesTheOtherSeparator) {
  testsupport::TFormatSettingsGuard settings;
  FormatSettings.DecimalSeparator = ',';
  EXPECT_THROW(StrToFloat("12.5"), EConvertError);
  FormatSettings.DecimalSeparator = '.';
  EXPECT_THROW(StrToFloat("12,5"), EConvertError);
}

// Value is a long double so that a row can hold more digits than a double. Rows written without
// the L suffix keep the rounding error of the double on purpose: 2.675 is stored slightly below
// the half and so gives 2.67.
struct TFixedCase {
  long double Value;
  int Digits;
  const char* Text;
};
// Worked by hand: halves go away from zero, judged on the 18-digit decimal form of the value.
const TFixedCase kFixedCases[] = {
    {0.5L, 0, "1"},
    {1.5L, 0, "2"},
    {2.5L, 0, "3"},
    {-2.5L, 0, "-3"},
    {0.125L, 2, "0.13"},
    {-0.125L, 2, "-0.13"},
    {2.675, 2, "2.67"},  // the double is 2.67499999999999982236...
    {1.005, 2, "1.00"},  // the double is 1.00499999999999989342...
    {0.125L - std::ldexp(1.0L, -66), 2, "0.13"},  // 0.12499999999999999998..., 18 digits 0.125
    {-0.001L, 2, "0.00"},
    {-0.0L, 1, "0.0"},
    {0.0L, 0, "0"},
    {99.96L, 1, "100.0"},
    {123456.0L, 3, "123456.000"},
    {600.5L * 1000000.0L, 0, "600500000"},
    {1e-7L, 6, "0.000000"},
    {5e-7L, 6, "0.000001"},
    {-12.3456L, 0, "-12"},
    {1e18L, 2, "1E18"}};

TEST(SysUtils, FloatToStrFFixedRoundsHalvesAwayFromZero) {
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    for (const auto& c : kFixedCases) {
      std::string expected = c.Text;
      for (char& ch : expected) ch = ch == '.' ? separator : ch;
      SCOPED_TRACE(expected);
      // The precision is 18 significant digits. 1E18 has 19 digits before the separator, so it
      // comes out in scientific form despite ffFixed. A negative value that rounds to zero, such
      // as -0.001 with two decimals, loses its sign.
      EXPECT_EQ(FloatToStrF(c.Value, ffFixed, 18, c.Digits), expected);
    }
  }
}

// These values have no digits to round, so the two decimals asked for leave no trace in the text.
TEST(SysUtils, FloatToStrFWritesSpecialValues) {
  EXPECT_EQ(FloatToStrF(NAN, ffFixed, 18, 2), "NAN");
  EXPECT_EQ(FloatToStrF(INFINITY, ffFixed, 18, 2), "INF");
  EXPECT_EQ(FloatToStrF(-INFINITY, ffFixed, 18, 2), "-INF");
}

// The oracle: python's exact decimal value of each double, rounded to 18 significant digits
// (as printf's %.17Le does) and then to n decimals with halves away from zero.
constexpr const char* kFixedOracle = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_EVEN, ROUND_HALF_UP
getcontext().prec = 80
for line in open(sys.argv[1]):
    hexValue, digits = line.split()
    d = Decimal(float.fromhex(hexValue))
    if d != 0:
        d = d.quantize(Decimal(1).scaleb(d.adjusted() - 17), rounding=ROUND_HALF_EVEN)
    q = d.quantize(Decimal(1).scaleb(-int(digits)), rounding=ROUND_HALF_UP)
    text = format(q, 'f')
    if q == 0:
        text = text.lstrip('-')
    print(text)
)";

// Writes 100000 samples to a file, lets the Python script format them, and compares line by line.
// The script runs once; its output serves both separators, with the dot swapped while comparing.
TEST(SysUtils, FloatToStrFMatchesAnIndependentOracle) {
  testsupport::TTempDir dir;
  // A fixed seed lets a failing sample be met again on the next run.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  // Magnitudes stop at 15, so values stay well below 1E18, where the fixed form would give way to
  // the scientific one that the script never writes.
  std::uniform_int_distribution<int> magnitude(-8, 15), decimals(0, 10);
  struct TSample {
    double Value;
    int Digits;
  };
  std::vector<TSample> samples;
  std::ostringstream input;
  for (int i = 0; i < 100000; ++i) {
    const int digits = decimals(random);
    // One sample in four is then moved onto a half: 1.234 with two digits becomes (floor(123.4) +
    // 0.5) / 100 = 1.235, or the double nearest to it.
    double value = mantissa(random) * std::pow(10.0, magnitude(random));
    // Every fourth value is a decimal half at the rounding place, the hard case.
    if (i % 4 == 0)
      value = (std::floor(value * std::pow(10.0, digits)) + 0.5) / std::pow(10.0, digits);
    samples.push_back({value, digits});
    char hex[64];
    // The hexadecimal form carries every bit of the double, so both sides round the same number; a
    // decimal text could already have been rounded.
    std::snprintf(hex, sizeof hex, "%a", value);
    input << hex << ' ' << digits << '\n';
  }
  testsupport::WriteAll(dir.File("values.txt"), input.str());
  testsupport::WriteAll(dir.File("oracle.py"), kFixedOracle);
  const auto output =
      testsupport::RunTool("python3 " + dir.File("oracle.py") + " " + dir.File("values.txt"));
  // Without output from python3 there is nothing to compare with, so the test fails here instead
  // of passing unchecked.
  ASSERT_TRUE(output.has_value());
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    std::istringstream lines(*output);
    int mismatches = 0;
    for (const TSample& sample : samples) {
      std::string expected;
      // Line n of the output belongs to sample n. If the output ends early the test stops, since
      // the remaining samples would have no expected text.
      ASSERT_TRUE(std::getline(lines, expected));
      for (char& ch : expected) ch = ch == '.' ? separator : ch;
      const std::string actual = FloatToStrF(sample.Value, ffFixed, 18, sample.Digits);
      // All mismatches are counted but only the first ten are reported, which keeps a broad
      // failure readable.
      if (actual == expected || ++mismatches > 10) continue;
      ADD_FAILURE() << std::hexfloat << sample.Value << " with " << sample.Digits
                    << " decimals: " << actual << ", expected " << expected;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

struct TGeneralCase {
  long double Value;
  const char* Text;
};
// Fifteen significant digits hide the error of a double, so 0.1 stays "0.1" and two thirds ends in
// a rounded 7. A whole number of fifteen digits is written out, while 1E15 needs sixteen and turns
// scientific. Among small values, 0.00001 is still plain and 1.5E-6 is not.
const TGeneralCase kGeneralCases[] = {{0.0L, "0"},
                                      {12.5L, "12.5"},
                                      {-12.5L, "-12.5"},
                                      {0.1, "0.1"},
                                      {1.0 / 3.0, "0.333333333333333"},
                                      {2.0 / 3.0, "0.666666666666667"},
                                      {100.0L, "100"},
                                      {1e15L, "1E15"},
                                      {999999999999999.0L, "999999999999999"},
                                      {1e20L, "1E20"},
                                      {1.5e-6L, "1.5E-6"},
                                      {0.00001L, "0.00001"},
                                      {123456.789L, "123456.789"}};

TEST(SysUtils, FloatToStrWritesFifteenSignificantDigits) {
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    for (const auto& c : kGeneralCases) {
      std::string expected = c.Text;
      for (char& ch : expected) ch = ch == '.' ? separator : ch;
      SCOPED_TRACE(expected);
      EXPECT_EQ(FloatToStr(c.Value), expected);
    }
  }
}

// In "Gybeline" the letters are numbered 1 to 8. Copy treats a start of 0 as 1, cuts a count that
// is too long at the end of the text, and gives an empty text for a start past the end or a
// negative count.
TEST(SysUtils, CopyAndPosCountFromOne) {
  EXPECT_EQ(Copy("Gybeline", 1, 3), "Gyb");
  EXPECT_EQ(Copy("Gybeline", 4, 100), "eline");
  EXPECT_EQ(Copy("Gybeline", 0, 2), "Gy");
  EXPECT_EQ(Copy("Gybeline", 9, 1), "");
  EXPECT_EQ(Copy("Gybeline", 2, -1), "");
  EXPECT_EQ(Pos("b", "Gybeline"), 3);
  // The third argument is where the search begins, yet the result still counts from the start of
  // the text: the e at 4 is passed over and 8 is returned.
  EXPECT_EQ(Pos("e", "Gybeline", 5), 8);
  EXPECT_EQ(Pos("x", "Gybeline"), 0);
  // An empty text is not found, unlike in ContainsText, which accepts one.
  EXPECT_EQ(Pos("", "Gybeline"), 0);
  EXPECT_EQ(Pos("e", "Gybeline", 9), 0);
}

TEST(SysUtils, TrimAndCase) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \r"), "  a");
  EXPECT_EQ(Trim("   "), "");
  // Only the ASCII letters change case; the bytes of ä and Ä pass through as they are.
  EXPECT_EQ(UpperCase("abc-Zä"), "ABC-Zä");
  EXPECT_EQ(LowerCase("ABC-zÄ"), "abc-zÄ");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  // Padding sets a least width and does not cut a longer text.
  EXPECT_EQ(PadRight("abcde", 4), "abcde");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(ReverseString("abc"), "cba");
}

struct TReplaceCase {
  const char* Text;
  const char* Old;
  const char* New;
  bool All, IgnoreCase;
  const char* Result;
};
// Matches are taken from left to right without overlapping, so "aaaa" holds "aa" twice. An empty
// search text replaces nothing, and without rfReplaceAll only the first match changes.
constexpr TReplaceCase kReplaceCases[] = {
    {"a,b,c", ",", ";", false, false, "a;b,c"}, {"a,b,c", ",", ";", true, false, "a;b;c"},
    {"aXbxc", "x", "-", true, false, "aXb-c"},  {"aXbxc", "x", "-", true, true, "a-b-c"},
    {"aaa", "a", "aa", true, false, "aaaaaa"},  // no rescanning of what was put in
    {"aaaa", "aa", "b", true, false, "bb"},     {"abc", "", "x", true, false, "abc"},
    {"abc", "abcd", "x", true, false, "abc"},   {"", "a", "b", true, false, ""}};

TEST(SysUtils, StringReplaceHonoursItsFlags) {
  for (const auto& c : kReplaceCases) {
    SCOPED_TRACE(std::string(c.Text) + " " + c.Old);
    // Rows with neither option set keep this empty set of flags.
    TReplaceFlags flags;
    if (c.All && c.IgnoreCase) flags = {rfReplaceAll, rfIgnoreCase};
    if (c.All && !c.IgnoreCase) flags = {rfReplaceAll};
    if (!c.All && c.IgnoreCase) flags = {rfIgnoreCase};
    EXPECT_EQ(StringReplace(c.Text, c.Old, c.New, flags), c.Result);
  }
}

TEST(SysUtils, CaseInsensitiveCompareAndSearch) {
  EXPECT_TRUE(SameText("Knots", "kNOTS"));
  EXPECT_FALSE(SameText("Knots", "Knot"));
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  // CompareStr goes by character codes, where B (66) comes before a (97); CompareText would order
  // them the other way.
  EXPECT_LT(CompareStr("B", "a"), 0);
  EXPECT_TRUE(ContainsText("Wind Speed", "SPEED"));
  EXPECT_TRUE(ContainsText("abc", ""));
  EXPECT_FALSE(ContainsText("abc", "abcd"));
  // StartsText takes the prefix first and the text second, the reverse of ContainsText.
  EXPECT_TRUE(StartsText("WIND", "wind speed"));
  EXPECT_FALSE(StartsText("speed", "wind"));
}

struct TFileNameCase {
  const char* Name;
  const char* FileName;
  const char* Path;
  const char* Ext;
  const char* ChangedToMst;
  const char* WithoutExt;
};
// The extension starts at the last dot after the last slash, so the dot in "/a.b/chart" does not
// count and ".mst" is appended. A name such as ".hidden" is all extension: changing it leaves
// ".mst", and removing it leaves nothing. The path keeps its closing slash.
constexpr TFileNameCase kFileNameCases[] = {
    {"/a/b/chart.map", "chart.map", "/a/b/", ".map", "/a/b/chart.mst", "chart"},
    {"chart.v2.map", "chart.v2.map", "", ".map", "chart.v2.mst", "chart.v2"},
    {"/a.b/chart", "chart", "/a.b/", "", "/a.b/chart.mst", "chart"},
    {"/a/b/", "", "/a/b/", "", "/a/b/.mst", ""},
    {"noext", "noext", "", "", "noext.mst", "noext"},
    {".hidden", ".hidden", "", ".hidden", ".mst", ""}};

TEST(SysUtils, FileNameParts) {
  for (const auto& c : kFileNameCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ExtractFileName(c.Name), c.FileName);
    EXPECT_EQ(ExtractFilePath(c.Name), c.Path);
    EXPECT_EQ(ExtractFileExt(c.Name), c.Ext);
    EXPECT_EQ(ChangeFileExt(c.Name, ".mst"), c.ChangedToMst);
    EXPECT_EQ(ExtractFileNameWithoutExt(c.Name), c.WithoutExt);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b/"), "/a/b/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/b/"), "/a/b");
  // The root keeps its slash, since without it the path would be empty.
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

}  // namespace
