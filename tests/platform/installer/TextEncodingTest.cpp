#include "platform/installer/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

using namespace ifw;

struct TUtf8Case { const char* Name; std::string Bytes; bool Valid; };

TEST(TextEncoding, RecognisesWellFormedUtf8) {
  const TUtf8Case cases[] = {
      {"ascii", "abc", true},
      {"two-byte", "\xC3\xA9", true},
      {"euro", "\xE2\x82\xAC", true},
      {"four-byte", "\xF0\x9F\x98\x80", true},
      {"lone continuation", "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"truncated", "\xE2\x82", false},
      {"latin-1 e acute", "caf\xE9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid);
  }
}

TEST(TextEncoding, Windows1252MapsToTheUnicodeTable) {
  // From the code page's published table: 0x80 euro, 0x8A S caron, 0x9F Y diaeresis,
  // 0xA0 no-break space, 0xB0 degree, 0xFF y diaeresis; 0x81 is undefined and kept as U+0081.
  EXPECT_EQ(Windows1252ToUtf8("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
  EXPECT_EQ(Windows1252ToUtf8("\xA0\xB0\xFF"), "\xC2\xA0\xC2\xB0\xC3\xBF");
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeText("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace
