// The central directory as zipinfo lists it: names, and the Unix modes of entries written on
// Unix, for every file type, for an archive with a stub before it and for a zip64 archive.
#include "platform/installer/ZipDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using ifw::ReadZipDirectory;
using ifw::TZipRecord;

// The mode that zipinfo's mode text ("prw-r--r--") stands for; the file types and permission
// letters of ls.
uint32_t ModeOfZipinfoText(const std::string& text) {
  const std::string types = "-dlpcbs";
  const uint32_t typeModes[] = {S_IFREG, S_IFDIR, S_IFLNK, S_IFIFO, S_IFCHR, S_IFBLK, S_IFSOCK};
  uint32_t mode = typeModes[types.find(text[0])];
  for (size_t i = 1; i < 10; ++i)
    if (text[i] != '-') mode |= 1u << (9 - i);
  return mode;
}

// zipinfo's listing of the archive: each entry's name, with its mode when written on Unix.
std::vector<TZipRecord> ZipinfoRecords(const std::string& zip) {
  const auto listing = testsupport::RunTool("zipinfo '" + zip + "' 2>/dev/null");
  EXPECT_TRUE(listing.has_value());
  std::vector<TZipRecord> records;
  std::istringstream lines(listing.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string mode, version, host, size, flags, method, date, time, name;
    if (!(fields >> mode >> version >> host >> size >> flags >> method >> date >> time >> name))
      continue;
    if (mode.size() != 10 || (host != "unx" && host != "fat")) continue;
    records.push_back(
        {name, host == "unx" ? std::optional(ModeOfZipinfoText(mode)) : std::nullopt});
  }
  return records;
}

void ExpectSameRecords(const std::vector<TZipRecord>& read, const std::vector<TZipRecord>& listed) {
  ASSERT_EQ(read.size(), listed.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Name, listed[i].Name) << i;
    EXPECT_EQ(read[i].UnixMode, listed[i].UnixMode) << listed[i].Name;
  }
}

TEST(ZipDirectory, ReadsTheRecordsAsZipinfoListsThem) {
  testsupport::TTempDir dir;
  const std::string zip = dir.File("types.zip");
  installertest::MakeZip(zip,
                         "[('App/',b'',0o40755),('App/run',b'#!/bin/sh',0o100751),"
                         "('App/link',b'run',0o120777),('App/fifo',b'',0o10644),"
                         "('App/char',b'',0o20600),('App/block',b'',0o60640),"
                         "('App/socket',b'',0o140755),('App/plain.txt',b'text',0o100644)]");
  const auto read = ReadZipDirectory(zip);
  ASSERT_TRUE(read.has_value());
  ExpectSameRecords(*read, ZipinfoRecords(zip));
  EXPECT_EQ(read->at(3).UnixMode, S_IFIFO | 0644u);  // what libarchive reads as a regular file
}

TEST(ZipDirectory, ReadsAnArchiveWithAStubBeforeIt) {
  testsupport::TTempDir dir;
  ASSERT_TRUE(testsupport::RunTool("cd '" + dir.File("") +
                                   "' && mkdir -p App && echo a > App/a.txt && zip -qr a.zip App"));
  testsupport::WriteAll(dir.File("sfx.zip"),
                        std::string(5000, '#') + testsupport::ReadAll(dir.File("a.zip")));
  const auto read = ReadZipDirectory(dir.File("sfx.zip"));
  ASSERT_TRUE(read.has_value());
  ExpectSameRecords(*read, ZipinfoRecords(dir.File("a.zip")));
}

TEST(ZipDirectory, ReadsAZip64Directory) {
  testsupport::TTempDir dir;
  // More entries than a plain end record counts make python write the zip64 end records.
  installertest::MakeZip(dir.File("many.zip"),
                         "[('f%05d' % k,b'',0o100644) for k in range(65537)]");
  const auto read = ReadZipDirectory(dir.File("many.zip"));
  ASSERT_TRUE(read.has_value());
  ExpectSameRecords(*read, ZipinfoRecords(dir.File("many.zip")));
}

TEST(ZipDirectory, FilesWithoutAWholeDirectoryHaveNone) {
  testsupport::TTempDir dir;
  installertest::MakeZip(dir.File("a.zip"), "[('a.txt',b'a',0o100644),('b.txt',b'b',0o100644)]");
  const std::string zip = testsupport::ReadAll(dir.File("a.zip"));
  const std::pair<const char*, std::string> cases[] = {
      {"no zip", "this is no archive, though it is long enough for an end record"},
      {"empty", ""},
      {"cut inside its directory", zip.substr(0, zip.size() - 30) + zip.substr(zip.size() - 22)},
      {"cut before its end record", zip.substr(0, zip.size() - 10)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    testsupport::WriteAll(dir.File("case.zip"), bytes);
    EXPECT_FALSE(ReadZipDirectory(dir.File("case.zip")).has_value());
  }
  EXPECT_FALSE(ReadZipDirectory(dir.File("missing.zip")).has_value());
  EXPECT_FALSE(ReadZipDirectory(dir.Path().string()).has_value());  // a folder
}

}  // namespace
