/*
 * Checks binary streams and whole text files on real files in a temporary folder. A stream from
 * Open works on the file in place, while one from Create leaves the old file untouched until Close
 * puts the new bytes there. The text functions read or replace a file in one call, and reading
 * also settles encoding and line ends.
 */
#include "platform/installer/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ifw;
using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

using installertest::Item;

TEST(Streams, ReadsAndWritesInPlaceAtPositions) {
  TTempDir dir;
  WriteAll(dir.File("f"), "abcdef");
  auto stream = TBinaryStream::Open(Item(dir.File("f")), true);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Length(), 6);
  EXPECT_EQ(stream->Read(2), "ab");
  stream->SetPosition(4);
  // Overwrites "ef" in place: "abcdef" becomes "abcdXY" and the length stays 6.
  stream->Write("XY");
  stream->SetPosition(3);
  // Only three bytes remain from position 3, so a read of ten returns those three.
  EXPECT_EQ(stream->Read(10), "dXY");  // short at the end
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(ReadAll(dir.File("f")), "abcdXY");
}

TEST(Streams, OpenFailsForMissingFilesFoldersAndWritableLinks) {
  TTempDir dir;
  fs::create_directory(dir.File("d"));
  WriteAll(dir.File("target"), "t");
  fs::create_symlink(dir.File("target"), dir.File("link"));
  EXPECT_FALSE(TBinaryStream::Open(Item(dir.File("missing"))));
  EXPECT_FALSE(TBinaryStream::Open(Item(dir.File("d"))));
  // A symbolic link is refused for writing only; the same link opens for reading below.
  EXPECT_FALSE(TBinaryStream::Open(Item(dir.File("link")), true));
  EXPECT_TRUE(TBinaryStream::Open(Item(dir.File("link"))));
}

TEST(Streams, ACreatedFileAppearsWholeOnlyWhenClosed) {
  TTempDir dir;
  WriteAll(dir.File("f"), "old");
  auto stream = TBinaryStream::Create(Item(dir.File("f")), "text");
  ASSERT_TRUE(stream);
  stream->Write("new ");
  stream->Write("bytes");
  // Both writes are done, yet a reader still sees the old file.
  EXPECT_EQ(ReadAll(dir.File("f")), "old");
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(ReadAll(dir.File("f")), "new bytes");
  EXPECT_EQ(Item(dir.File("f")).MacType(), "text");
  // One entry in the folder means that Close left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(Streams, CreateFailsWhereNoFileCanBe) {
  TTempDir dir;
  fs::create_directory(dir.File("d"));
  EXPECT_FALSE(TBinaryStream::Create(Item(dir.File("d"))));
  // A missing parent folder is not made.
  EXPECT_FALSE(TBinaryStream::Create(Item(dir.File("missing/f"))));
}

struct TTextCase {
  const char* Name;
  std::string Bytes;
  std::string Text;
};

TEST(Streams, TextFilesAreUtf8OrWindows1252WithAnyLineEnd) {
  // Bytes that are not valid UTF-8 are read as Windows-1252: in the second case 0xE9 has no
  // continuation byte after it, so it becomes C3 A9, and 0x80 becomes the euro sign. Both CR LF
  // and a lone CR turn into one LF.
  const TTextCase cases[] = {
      {"utf8", "caf\xC3\xA9\n", "caf\xC3\xA9\n"},
      {"cp1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"crlf", "a\r\nb\rc\n", "a\nb\nc\n"},
      {"empty", "", ""},
  };
  TTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAll(dir.File(c.Name), c.Bytes);
    EXPECT_EQ(ReadTextFile(Item(dir.File(c.Name))), c.Text);
  }
  // A missing file gives no value at all, unlike an empty file.
  EXPECT_FALSE(ReadTextFile(Item(dir.File("missing"))));
}

TEST(Streams, WriteTextFileReplacesTheWholeFile) {
  TTempDir dir;
  WriteAll(dir.File("t"), "a much longer old text");
  // The new text has 6 bytes and the old one 22, so a file written over without being cut would
  // show the old tail.
  EXPECT_TRUE(WriteTextFile(Item(dir.File("t")), "\xC3\xA9t\xC3\xA9\n"));
  EXPECT_EQ(ReadAll(dir.File("t")), "\xC3\xA9t\xC3\xA9\n");
  EXPECT_FALSE(WriteTextFile(Item(dir.File("no/t")), "x"));
}

}  // namespace
