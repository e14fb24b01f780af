/*
 * Compares MD5 digests, written as 32 lower-case hex digits, with the output of the md5sum tool
 * and with known digests.
 */
#include "platform/rtl/Hash.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// md5sum is the oracle.
TEST(THashMD5, EqualsMd5sum) {
  testsupport::TTempDir dir;
  std::string large;
  // 7919 is odd, so the bytes run through all 256 values before they repeat; 100000 bytes span
  // many of MD5's 64-byte blocks.
  for (int i = 0; i < 100000; ++i) large += static_cast<char>(i * 7919 % 256);
  const std::string texts[] = {"", "Time;Lat;Lon;TWS;TWD;BSP", "\xC3\x86r\xC3\xB8 \xE2\x82\xAC",
                               std::string("\0\x01\x02", 3), large};
  for (const std::string& text : texts) {
    const std::string file = dir.File("input.bin");
    testsupport::WriteAll(file, text);
    const auto output = testsupport::RunTool("md5sum " + file);
    ASSERT_TRUE(output.has_value());
    SCOPED_TRACE(text.substr(0, 30));
    // md5sum prints the file name after the digest, hence the cut at 32.
    EXPECT_EQ(THashMD5::GetHashString(text), output->substr(0, 32));
  }
}

TEST(THashMD5, PublishedTestVectors) {
  // RFC 1321, appendix A.5.
  EXPECT_EQ(THashMD5::GetHashString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(THashMD5::GetHashString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(THashMD5::GetHashString("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace
