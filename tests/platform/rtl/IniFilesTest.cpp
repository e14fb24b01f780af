/*
 * Tests an INI store that collects changes in memory and saves them on UpdateFile or when the
 * object is destroyed. Tests that look at the file therefore often keep the writing object in a
 * block of its own and read the file after the block closes. Python's configparser serves as the
 * second reader and writer, while fixed texts pin down order, trimming and fallbacks. Each test
 * has its own temporary folder, but the rename hook is shared and must be cleared by the test that
 * sets it.
 */
#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

struct TIniValue {
  const char* Section;
  const char* Ident;
  const char* Value;
};
// Values that stress the format: separators, comment and interpolation characters, non-ASCII.
constexpr TIniValue kIniValues[] = {
    {"Token-1", "Helm", "Anna Berg"},
    {"Token-1", "SailNo", "GER 123"},
    {"Token-1", "Polars", "a=b; c:d # not a comment %(x)s"},
    {"Token-2", "Helm", "\xC3\x86r\xC3\xB8"},
    {"Token-2", "Empty", ""},
    {"0cc175b9c0f1b6a831c399e269772661", "Header", "Time;Lat;Lon;TWS"},
    {"0cc175b9c0f1b6a831c399e269772661", "Unit", "s;deg;deg;kn"},
    {"Section with blanks", "key.with.dots", "[not a section]"}};

// python3's configparser reads what we write and prints section, key and value per line.
constexpr const char* kConfigParserDump = R"(
import configparser, sys
parser = configparser.ConfigParser(interpolation=None, delimiters=('=',), strict=True)
parser.optionxform = str
with open(sys.argv[1], encoding='utf-8') as f:
    parser.read_file(f)
for section in parser.sections():
    for key, value in parser.items(section):
        print(section + '|' + key + '|' + value)
)";

TEST(TIniFile, WhatWeWriteReadsBackIdenticallyWithConfigParser) {
  TTempDir dir;
  const std::string file = dir.File("Garmin.ini");
  std::string expected;
  {
    // The block ends before Python runs, because the destructor is what saves the file.
    TIniFile ini(file);
    for (const auto& v : kIniValues) {
      ini.WriteString(v.Section, v.Ident, v.Value);
      // Matches the dump line for line because rows of one section stand together in the table; a
      // section split over the table would be dumped in one piece and break the order.
      expected += std::string(v.Section) + "|" + v.Ident + "|" + v.Value + "\n";
    }
  }
  WriteAll(dir.File("dump.py"), kConfigParserDump);
  const auto dumped = testsupport::RunTool("python3 " + dir.File("dump.py") + " " + file);
  ASSERT_TRUE(dumped.has_value());
  EXPECT_EQ(*dumped, expected);
  TIniFile reread(file);
  // The fallback "-" tells a lost key from one stored with an empty value, as Token-2's Empty is.
  for (const auto& v : kIniValues) EXPECT_EQ(reread.ReadString(v.Section, v.Ident, "-"), v.Value);
}

TEST(TIniFile, WeReadWhatConfigParserWrites) {
  TTempDir dir;
  const std::string file = dir.File("python.ini");
  // Setting optionxform to str keeps the case of the keys, which configparser would otherwise
  // write in lower case. The section without keys is there to show that it is still listed.
  ASSERT_TRUE(
      testsupport::RunTool("python3 -c \"import configparser\n"
                           "p = configparser.ConfigParser(interpolation=None)\n"
                           "p.optionxform = str\n"
                           "p['Boat'] = {'Name': 'Skerry', 'Length': '12', 'Racing': 'True'}\n"
                           "p['Empty'] = {}\n"
                           "p.write(open('" +
                           file + "', 'w'))\""));
  TIniFile ini(file);
  // Lookups ignore case, while ReadSections gives the names as the file spells them.
  EXPECT_EQ(ini.ReadString("boat", "NAME", ""), "Skerry");
  EXPECT_EQ(ini.ReadInteger("Boat", "Length", 0), 12);
  EXPECT_TRUE(ini.ReadBool("Boat", "Racing", false));
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(ItemsOf(sections), (TItems{"Boat", "Empty"}));
}

TEST(TIniFile, TypedValuesAndFallbacks) {
  TTempDir dir;
  // The second header differs from the first only in case, so both blocks form one section, in
  // which Count occurs twice.
  WriteAll(dir.File("a.ini"),
           "stray=ignored\r\n[Main]\r\nCount = 42 \r\nBad=4x\r\nOn=-1\r\nOff=0\r\nWord=true\r\n"
           "; comment\r\n# comment\r\nNoEquals\r\n[main]\r\nCount=7\r\nLate=1\r\n");
  TIniFile ini(dir.File("a.ini"));
  // The blanks around 42 are dropped, and the first Count wins over the later 7.
  EXPECT_EQ(ini.ReadInteger("MAIN", "count", -1), 42);
  // "4x" is not a number as a whole, so the fallback is given and not 4.
  EXPECT_EQ(ini.ReadInteger("Main", "Bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Main", "Missing", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Nowhere", "Count", -1), -1);
  EXPECT_TRUE(ini.ReadBool("Main", "On", false));
  EXPECT_FALSE(ini.ReadBool("Main", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Main", "Word", false));
  // A value that is no truth value gives the fallback too, here true.
  EXPECT_TRUE(ini.ReadBool("Main", "Bad", true));
  // The entry stands before the first header and so belongs to no section.
  EXPECT_EQ(ini.ReadString("Main", "stray", "-"), "-");
  // A line without "=" counts as a key with an empty value, so the fallback is not used.
  EXPECT_EQ(ini.ReadString("Main", "NoEquals", "-"), "");
  EXPECT_EQ(ini.ReadString("Main", "Late", "-"), "1");  // a repeated header continues the section
  TStringList keys;
  ini.ReadSection("main", keys);
  // Keys come in the order of their first appearance, the repeated Count once, comment lines not
  // at all.
  EXPECT_EQ(ItemsOf(keys), (TItems{"Count", "Bad", "On", "Off", "Word", "NoEquals", "Late"}));
  EXPECT_TRUE(ini.SectionExists("MAIN"));
  EXPECT_TRUE(ini.ValueExists("Main", "WORD"));
  EXPECT_FALSE(ini.ValueExists("Main", "Missing"));
}

TEST(TIniFile, WritingEditingAndOrder) {
  TTempDir dir;
  const std::string file = dir.File("b.ini");
  {
    TIniFile ini(file);
    ini.WriteString("B", "x", "1");
    ini.WriteInteger("A", "n", -5);
    ini.WriteBool("A", "flag", true);
    ini.WriteString("b", "X", "2");  // same key, other case: replaced in place
    ini.WriteString("C", "gone", "1");
    // The blanks around the value do not survive: the file gets "y=padded".
    ini.WriteString("B", "y", "  padded  ");
    // With its only key deleted and then the section erased, C leaves nothing in the file, not
    // even a header.
    ini.DeleteKey("C", "gone");
    ini.EraseSection("c");
    EXPECT_FALSE(FileExists(file));  // nothing written before UpdateFile or destruction
    ini.UpdateFile();
    // Sections keep the order of their first write, B before A, with one blank line between them
    // and none at the end.
    EXPECT_EQ(ReadAll(file), "[B]\nx=2\ny=padded\n\n[A]\nn=-5\nflag=1\n");
    // Changed after UpdateFile, so it reaches the file only when the block closes; the new key
    // goes to the end of its section.
    ini.WriteString("A", "late", "z");
  }
  EXPECT_EQ(ReadAll(file), "[B]\nx=2\ny=padded\n\n[A]\nn=-5\nflag=1\nlate=z\n");
}

TEST(TIniFile, TextsThatWouldForgeEntriesAreRefused) {
  TTempDir dir;
  TIniFile ini(dir.File("c.ini"));
  // Written as it is, this value would read back as a section Admin with a key Token.
  EXPECT_THROW(ini.WriteString("S", "key", "x\n[Admin]\nToken=forged"), EArgumentException);
  EXPECT_THROW(ini.WriteString("S\n[T]", "key", "x"), EArgumentException);
  // The line would be "a=b=x", which reads back as key a with the value "b=x".
  EXPECT_THROW(ini.WriteString("S", "a=b", "x"), EArgumentException);
  // A key like this would start its line as a header does, and the next one as a comment does.
  EXPECT_THROW(ini.WriteString("S", "[T]", "x"), EArgumentException);
  EXPECT_THROW(ini.WriteString("S", ";c", "x"), EArgumentException);
  EXPECT_THROW(ini.WriteString("S", "", "x"), EArgumentException);
  EXPECT_THROW(ini.WriteString("", "key", "x"), EArgumentException);
  // A refused write must not leave its section behind, although "S" itself is a valid name.
  EXPECT_FALSE(ini.SectionExists("S"));
}

TEST(TIniFile, AFailedSaveLeavesTheOldFile) {
  TTempDir dir;
  const std::string file = dir.File("d.ini");
  WriteAll(file, "[Old]\nk=v\n");
  // Throws once the new contents are written but before they take the file's place.
  SetBeforeRenameHook([](const std::string&) { throw EWriteError("killed"); });
  {
    TIniFile ini(file);
    ini.WriteString("New", "k", "v");
    EXPECT_THROW(ini.UpdateFile(), EWriteError);
  }
  // Cleared only after the block: ini still holds the unsaved change there, and a save at its
  // destruction would replace the old file if the hook were gone.
  SetBeforeRenameHook(nullptr);
  EXPECT_EQ(ReadAll(file), "[Old]\nk=v\n");
}

// A file of secrets is readable by its owner only: when new, and when it replaces a file that
// others could read; a shared file keeps the permissions it had.
TEST(IniFiles, OwnerOnlyFilesAreNarrowedToTheOwner) {
  TTempDir dir;
  const auto modeOf = [](const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and leaves the nine permission bits.
    return info.st_mode & 0777;
  };
  const std::string secret = dir.File("clouduser.ini");
  {
    TIniFile ini(secret, TIniFile::TAccess::OwnerOnly);
    ini.WriteString("TOKENS", "ACCESS_TOKEN", "a");
  }
  EXPECT_EQ(modeOf(secret), 0600u);
  ::chmod(secret.c_str(), 0644);
  // The unnamed object is destroyed at the end of this statement, so the file is already saved
  // when its mode is read.
  TIniFile(secret, TIniFile::TAccess::OwnerOnly).WriteString("TOKENS", "ACCESS_TOKEN", "b");
  EXPECT_EQ(modeOf(secret), 0600u);
  EXPECT_EQ(ReadAll(secret), "[TOKENS]\nACCESS_TOKEN=b\n");

  const std::string shared = dir.File("Garmin.ini");
  // The file has to exist first, so that there are permissions to keep; setting them explicitly
  // makes the result independent of the umask.
  WriteAll(shared, "");
  ::chmod(shared.c_str(), 0644);
  TIniFile(shared).WriteString("Token-1", "Helm", "Anna");
  EXPECT_EQ(modeOf(shared), 0644u);
}

}  // namespace
