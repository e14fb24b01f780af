/*
 * Checks the conversions between UTF-8 and Windows-1252 or UTF-16, the test for valid UTF-8, the
 * decoding of text whose encoding is not given, and the splitting into lines. Python's codec
 * supplies the expected bytes for the code page, so that test needs python3; the others compare
 * with bytes written out here. The tests share no changing state and can run in any order.
 */
#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

// python3's cp1252 codec is the oracle for every byte the code page defines.
TEST(Encoding, Windows1252MatchesPython) {
  const auto table = testsupport::RunTool(
      "python3 -c \"import sys\n"
      "for b in range(256):\n"
      "  try: sys.stdout.write(bytes([b]).decode('cp1252').encode('utf-8').hex() + '\\n')\n"
      "  except UnicodeDecodeError: sys.stdout.write('-\\n')\"");
  ASSERT_TRUE(table.has_value());
  std::istringstream lines(*table);
  for (int b = 0; b < 256; ++b) {
    std::string hex;
    ASSERT_TRUE(std::getline(lines, hex));
    if (hex == "-") continue;  // 0x81, 0x8D, 0x8F, 0x90, 0x9D: undefined in the code page
    std::string expected;
    // Two hex digits make one byte: "e282ac" becomes E2 82 AC.
    for (size_t i = 0; i < hex.size(); i += 2) {
      expected += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    const std::string byte(1, static_cast<char>(b));
    SCOPED_TRACE(b);
    EXPECT_EQ(Windows1252ToUtf8(byte), expected);
    EXPECT_EQ(Utf8ToWindows1252(expected), byte);
  }
}

TEST(Encoding, Windows1252RoundTripsEveryByte) {
  std::string all;
  // Includes the five undefined bytes the Python comparison skips: they too must turn into valid
  // UTF-8 and come back unchanged.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_TRUE(IsValidUtf8(Windows1252ToUtf8(all)));
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
  // The three bytes of a character outside the code page become a single "?", and so does a byte
  // that is not UTF-8.
  EXPECT_EQ(Utf8ToWindows1252("\xE2\x82\xAC \xE4\xB8\xAD \xFF"), "\x80 ? ?");
}

struct TUtf8Case {
  const char* Bytes;
  bool Valid;
};
// Worked values: C0 AF carries the bits of 0x2F, which fits in one byte, and F4 90 80 80 carries
// 0x110000, one past the last code point.
constexpr TUtf8Case kUtf8Cases[] = {
    {"plain", true},
    {"\xC3\x86r\xC3\xB8", true},  // Ærø
    {"\xE2\x82\xAC", true},  // €
    {"\xF0\x9F\x98\x80", true},  // U+1F600
    {"\xC6r\xF8", false},  // Windows-1252 Ærø
    {"\xC0\xAF", false},  // overlong "/"
    {"\xE0\x80\xAF", false},  // overlong "/"
    {"\xED\xA0\x80", false},  // a surrogate
    {"\xF4\x90\x80\x80", false},  // past U+10FFFF
    {"\xE2\x82", false},  // truncated
    {"\x80", false},  // a lone continuation byte
};

TEST(Encoding, Utf8Validity) {
  for (const auto& c : kUtf8Cases) {
    SCOPED_TRACE(c.Bytes);
    EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid);
  }
}

TEST(Encoding, Utf16LittleEndian) {
  // The length is given because the text holds zero bytes. The last four bytes are the pair D83D
  // DE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  const std::string utf16("A\0\xC6\0\xAC\x20\x3D\xD8\x00\xDE", 10);  // A Æ € U+1F600
  const std::string utf8 = "A\xC3\x86\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(Utf16LEToUtf8(utf16), utf8);
  EXPECT_EQ(Utf8ToUtf16LE(utf8), utf16);
  EXPECT_EQ(Utf16LEToUtf8(std::string("\x3D\xD8"
                                      "A\0",
                                      4)),
            "\xEF\xBF\xBD"
            "A");  // lone surrogate
  // The third byte is half a unit and is dropped.
  EXPECT_EQ(Utf16LEToUtf8(std::string("A\0B", 3)), "A");
}

TEST(Encoding, TextPolicyReadsBothEncodingsAlike) {
  EXPECT_EQ(DecodeText("\xC6r\xF8"), "\xC3\x86r\xC3\xB8");
  EXPECT_EQ(DecodeText("\xC3\x86r\xC3\xB8"), "\xC3\x86r\xC3\xB8");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xC3\x86r"), "\xC3\x86r");
  // The mark FF FE selects UTF-16 and, like the UTF-8 mark above, does not appear in the result.
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\xC6\0r\0", 6)), "\xC3\x86r");
  EXPECT_EQ(DecodeText("12\xB0 N"), "12\xC2\xB0 N");  // a degree sign in Windows-1252
}

struct TLinesCase {
  const char* Text;
  std::vector<std::string> Lines;
};
// A line end closes a line instead of separating two, so "a\n" is one line and "\n" is one empty
// line. "\r\n" counts as one end, but "\n\r" as two.
const TLinesCase kLinesCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\n", {"a"}},
    {"a\nb", {"a", "b"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\rb\r", {"a", "b"}},
    {"a\n\nb", {"a", "", "b"}},
    {"a\r\n\r\n", {"a", ""}},
    {"\n", {""}},
    {"a\n\rb", {"a", "", "b"}},
};

TEST(Encoding, SplitLinesAcceptsEveryLineEnd) {
  for (const auto& c : kLinesCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Text)));
    EXPECT_EQ(SplitLines(c.Text), c.Lines);
  }
}

}  // namespace
