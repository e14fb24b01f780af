/*
 * Checks the two ini files of TFileTools: the watch owners, kept one per "[Token-n]" section, and
 * the boat data set-ups, kept in sections named by a digest of the header they belong to. A test
 * saves through the tools or writes raw text, then loads through the tools into lists that often
 * hold a stale entry, so that a load which only appends shows up. The stored text is also read by
 * python3's configparser and the digest worked out by md5sum, so an error shared by save and load
 * does not cancel out.
 */
#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

using datatest::TTestDocuments;
using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

// python3's configparser as an independent reader: one line per section, "[name]", then one
// line per key, "key=value" (keys as configparser folds them, lower case).
const char* const kConfigDump = R"(import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
with open(sys.argv[1], encoding="utf-8") as f:
    ini.read_file(f)
for section in ini.sections():
    print("[" + section + "]")
    for key, value in ini.items(section):
        print(key + "=" + value)
)";

// An empty result compares unequal to every text, so a run that gives nothing fails the comparison
// instead of passing it. The scratch folder has to outlive the run, as the script lies in it.
std::optional<std::string> ConfigParserDump(const std::string& iniFile) {
  const TTempDir scratch;
  WriteAll(scratch.File("dump.py"), kConfigDump);
  return RunTool("python3 '" + scratch.File("dump.py") + "' '" + iniFile + "'");
}

// md5sum prints the digest as 32 hex digits, then the file's name; only the digits are kept.
std::optional<std::string> Md5Sum(const std::string& text) {
  const TTempDir scratch;
  WriteAll(scratch.File("text"), text);
  const std::optional<std::string> line = RunTool("md5sum '" + scratch.File("text") + "'");
  if (!line) return std::nullopt;
  return line->substr(0, 32);
}

}  // namespace

TEST(CTFileToolsIni, WatchOwnersReadBackWithConfigParser) {
  TTestDocuments documents;
  TFileTools tools;
  // The values hold what an ini reader could trip over: UTF-8 letters, blanks, a "%" and a "="
  // inside the value, and an empty sail number that must still get its key.
  const TListSyncGarmin owners{{"J\xC3\xB6rg Stein", "GER 1234", "Dinghy 100% = fast"},
                               {"Ann", "", "Keel"}};
  tools.SaveListSyncGarmin(owners);
  EXPECT_EQ(ConfigParserDump(tools.GetGarminFileName()),
            "[Token-1]\nhelm=J\xC3\xB6rg Stein\nsailno=GER 1234\npolars=Dinghy 100% = fast\n"
            "[Token-2]\nhelm=Ann\nsailno=\npolars=Keel\n");
  // The stale owner must be gone after the load: the list is replaced, not added to.
  TListSyncGarmin loaded{{"stale", "", ""}};
  tools.LoadListSyncGarmin(loaded);
  EXPECT_EQ(loaded, owners);
}

TEST(CTFileToolsIni, OneWatchOwnerChangesItsOwnSection) {
  TTestDocuments documents;
  TFileTools tools;
  tools.SaveListSyncGarmin({{"Ann", "1", "A"}, {"Bob", "2", "B"}});
  // Owner numbers count from 1, so 2 overwrites Bob and leaves Ann alone.
  tools.SaveSyncGarmin(2, {"Eve", "3", "C"});
  // Number 5 gets its own section without 3 and 4 being made up; the load then returns the three
  // owners in a row, without gaps.
  tools.SaveSyncGarmin(5, {"Max", "4", "D"});
  TListSyncGarmin loaded;
  tools.LoadListSyncGarmin(loaded);
  EXPECT_EQ(loaded, (TListSyncGarmin{{"Ann", "1", "A"}, {"Eve", "3", "C"}, {"Max", "4", "D"}}));
  EXPECT_EQ(ConfigParserDump(tools.GetGarminFileName()),
            "[Token-1]\nhelm=Ann\nsailno=1\npolars=A\n[Token-2]\nhelm=Eve\nsailno=3\npolars=C\n"
            "[Token-5]\nhelm=Max\nsailno=4\npolars=D\n");
}

TEST(CTFileToolsIni, AnEmptyWatchOwnerListLeavesNoFile) {
  TTestDocuments documents;
  TFileTools tools;
  TListSyncGarmin loaded{{"stale", "", ""}};
  tools.LoadListSyncGarmin(loaded);
  EXPECT_TRUE(loaded.empty());
  tools.SaveListSyncGarmin({{"Ann", "1", "A"}, {"Bob", "2", "B"}});
  // A shorter list must also remove what is left of the longer one: "[Token-2]" with Bob may not
  // come back in the next load.
  tools.SaveListSyncGarmin({{"Cid", "3", "C"}});
  tools.LoadListSyncGarmin(loaded);
  EXPECT_EQ(loaded, (TListSyncGarmin{{"Cid", "3", "C"}}));
  tools.SaveListSyncGarmin({});
  EXPECT_FALSE(FileExists(tools.GetGarminFileName()));
}

TEST(CTFileToolsIni, MissingKeysOfAWatchOwnerAreEmpty) {
  TTestDocuments documents;
  TFileTools tools;
  // Written by hand with CR LF line ends, capitalised keys and a jump from 1 to 7. Each section
  // still gives one owner, with empty text for the keys it lacks.
  WriteAll(tools.GetGarminFileName(), "[Token-1]\r\nHelm=Ann\r\n[Token-7]\r\nPolars=P\r\n");
  TListSyncGarmin loaded;
  tools.LoadListSyncGarmin(loaded);
  EXPECT_EQ(loaded, (TListSyncGarmin{{"Ann", "", ""}, {"", "", "P"}}));
}

TEST(CTFileToolsIni, BoatDataSectionIsTheMd5OfTheHeader) {
  TTestDocuments documents;
  TFileTools tools;
  TStringList header;
  header.Delimiter = ';';
  for (const char* field : {"Time", "Wind Speed", "TWA"}) header.Add(field);
  // Columns and units are stored as three digits each without a separator, so {0, 3, 12} becomes
  // "000003012" and {1, 0, 2} becomes "001000002". Each name is followed by ";", the last one too.
  tools.SaveBoatDataParm(header, {"Time", "Wind Speed", "TWA"}, {0, 3, 12}, {1, 0, 2});
  // The fields as their owner delimits them; the blank makes the platform quote the field.
  const std::optional<std::string> digest = Md5Sum("Time;\"Wind Speed\";TWA");
  ASSERT_TRUE(digest);
  EXPECT_EQ(ConfigParserDump(tools.GetBoatDataParmFileName()),
            "[" + *digest + "]\nname=Time;Wind Speed;TWA;\nheader=000003012\nunit=001000002\n");

  TListString names;
  TListInteger columns, units;
  EXPECT_TRUE(tools.LoadBoatDataParm(header, names, columns, units));
  EXPECT_EQ(names, (TListString{"Time", "Wind Speed", "TWA"}));
  EXPECT_EQ(columns, (TListInteger{0, 3, 12}));
  EXPECT_EQ(units, (TListInteger{1, 0, 2}));
}

TEST(CTFileToolsIni, BoatDataWithoutAStoredSetUpGivesTenDefaults) {
  TTestDocuments documents;
  TFileTools tools;
  TStringList saved;
  saved.Add("Time");
  // Something is stored, but under the digest of "Time"; the load below asks for "Date" and so
  // finds no section of its own.
  tools.SaveBoatDataParm(saved, {"Time"}, {0}, {0});
  TStringList other;
  other.Add("Date");
  TListString names{"stale"};
  TListInteger columns{7}, units{7};
  // False tells the caller that nothing was stored. The lists are still usable: ten empty names
  // and ten zeros each, with the stale entries gone.
  EXPECT_FALSE(tools.LoadBoatDataParm(other, names, columns, units));
  EXPECT_EQ(names, TListString(10, ""));
  EXPECT_EQ(columns, TListInteger(10, 0));
  EXPECT_EQ(units, TListInteger(10, 0));
}

TEST(CTFileToolsIni, ADamagedOrIncompleteBoatDataSetUpKeepsTheDefaults) {
  TTestDocuments documents;
  TFileTools tools;
  TStringList header;
  header.Add("Time");
  const std::string section = *Md5Sum("Time");
  // In turn: a letter among the column digits, a unit key without digits, and no unit key at all.
  const std::string damaged[] = {"Name=Time;\nHeader=00x\nUnit=000\n",
                                 "Name=Time;\nHeader=000\nUnit=\n", "Name=Time;\nHeader=000\n"};
  for (const std::string& body : damaged) {
    SCOPED_TRACE(body);
    WriteAll(tools.GetBoatDataParmFileName(), "[" + section + "]\n" + body);
    TListString names;
    TListInteger columns, units;
    EXPECT_FALSE(tools.LoadBoatDataParm(header, names, columns, units));
    // The name line is good in all three bodies, yet it is not taken either: a set-up loads whole
    // or not at all.
    EXPECT_EQ(names, TListString(10, ""));
    EXPECT_EQ(columns, TListInteger(10, 0));
    // A failed load must not write: the damaged text stays in the file as it was.
    EXPECT_EQ(ReadAll(tools.GetBoatDataParmFileName()), "[" + section + "]\n" + body);
  }
}
