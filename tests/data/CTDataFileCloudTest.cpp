#include "data/CTDataFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

// A 69-character current record: date-time (14), position (20), time to high water (5), speed (3),
// direction (3), hide mark (1), wind range and angles (4 x 3), owner key (11).
std::string Record(const std::string& dateTime, char hide, const std::string& speed = "125") {
  return dateTime + "    600500   -302500" + "   60" + speed + " 90" + hide + " 10 15 20 30" +
         "01234567890";
}

const std::string kA = "20190102030405";
const std::string kB = "20200304050607";
const std::string kC = "20210506070809";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Fails every atomic write just before its rename, as a full disc or a killed writer would.
struct TFailingWrites {
  TFailingWrites() {
    SetBeforeRenameHook([](const std::string&) { throw EWriteError("disc full"); });
  }
  ~TFailingWrites() { SetBeforeRenameHook(nullptr); }
};

}  // namespace

TEST(CTDataFileCloud, RecordsAre69CharactersWithTheHideMarkAt46) {
  ASSERT_EQ(Record(kA, '1').size(), 69u);
  EXPECT_EQ(Record(kA, '1')[45], '1');
}

// A missing copy counts as empty; a hidden record is published visible, behind "X" as well.
TEST(CTDataFileCloud, LocalToCloudPublishesEveryRecordVisible) {
  TTempDir dir;
  const std::string local = dir.File("local.msr");
  const std::string cloud = dir.File("cloud.msr");
  WriteAll(local, Lines({Record(kA, '1'), "X" + Record(kB, '1')}));
  TDataFile file;
  EXPECT_TRUE(file.CopyLinesLocalToCloud(local, cloud));
  EXPECT_EQ(ReadAll(cloud), Lines({Record(kA, '0'), "X" + Record(kB, '0')}));
  EXPECT_FALSE(file.CopyLinesLocalToCloud(local, cloud));  // nothing left to publish
}

TEST(CTDataFileCloud, LocalToCloudReplacesChangedRecordsAndAppendsNewOnes) {
  TTempDir dir;
  const std::string local = dir.File("local.msr");
  const std::string cloud = dir.File("cloud.msr");
  WriteAll(local, Lines({"X" + Record(kA, '0'), Record(kB, '0', "200"), Record(kC, '0'),
                         Record(kC, '0', "300")}));
  WriteAll(cloud, Lines({Record(kA, '0'), Record(kB, '0')}));
  TDataFile file;
  EXPECT_TRUE(file.CopyLinesLocalToCloud(local, cloud));
  // Keys are collected before the merge, so both local lines of kC are appended.
  EXPECT_EQ(ReadAll(cloud), Lines({"X" + Record(kA, '0'), Record(kB, '0', "200"), Record(kC, '0'),
                                   Record(kC, '0', "300")}));
}

TEST(CTDataFileCloud, LocalToCloudWritesNothingWhenNothingChanges) {
  TTempDir dir;
  const std::string local = dir.File("local.msr");
  const std::string cloud = dir.File("cloud.msr");
  WriteAll(local, "");
  TDataFile file;
  EXPECT_FALSE(file.CopyLinesLocalToCloud(local, cloud));
  EXPECT_FALSE(FileExists(cloud));
  EXPECT_FALSE(file.CopyLinesLocalToCloud(dir.File("") + "/", cloud));  // no file name: no load
}

// Only records the local file lacks and deletions travel; a local deletion is not revived.
TEST(CTDataFileCloud, CloudToLocalTakesNewRecordsAndDeletionsOnly) {
  TTempDir dir;
  const std::string local = dir.File("local.msr");
  const std::string cloud = dir.File("cloud.msr");
  WriteAll(local, Lines({Record(kA, '1'), "X" + Record(kB, '0'), Record(kC, '0')}));
  WriteAll(cloud, Lines({"X" + Record(kA, '0'), Record(kB, '0'), Record(kC, '0', "999"),
                         Record("20220101000000", '0')}));
  TDataFile file;
  EXPECT_TRUE(file.CopyLinesCloudToLocal(cloud, local));
  EXPECT_EQ(ReadAll(local), Lines({"X" + Record(kA, '0'), "X" + Record(kB, '0'), Record(kC, '0'),
                                   Record("20220101000000", '0')}));
  EXPECT_FALSE(file.CopyLinesCloudToLocal(cloud, local));
}

TEST(CTDataFileCloud, CloudToLocalCreatesAMissingLocalFile) {
  TTempDir dir;
  const std::string local = dir.File("local.msr");
  const std::string cloud = dir.File("cloud.msr");
  WriteAll(cloud, Lines({Record(kA, '0')}));
  TDataFile file;
  EXPECT_TRUE(file.CopyLinesCloudToLocal(cloud, local));
  EXPECT_EQ(ReadAll(local), Lines({Record(kA, '0')}));
}

// Scrambled by hand with the digit table 0-7, 1-4, 2-9, 3-5, 4-1, 5-3, 6-8, 7-0, 8-6, 9-2:
// "01234567890" becomes "74951380627", "98765432109" becomes "26083159472". A blank line (an
// editor's last line end) is no entry; a line without an 11-digit key is none either and is
// named: it was listed as a boat whose key, read as a number at start-up, stopped the start.
TEST(CTDataFileCloud, LoadCoachBoatIDsFindsTheLastOwnEntry) {
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, Lines({"26083159472Blue", "74951380627", "short", "", "7495138062xRed",
                        "74951380627Red", "  "}));
  TDataFile file;
  int32_t ownerIndex = -5;
  TListString keys{"old"}, values{"old"};
  EXPECT_EQ(file.LoadCoachBoatIDs(path, "01234567890", ownerIndex, keys, values),
            (std::vector<int64_t>{3, 5}));
  EXPECT_EQ(ownerIndex, 2);
  EXPECT_EQ(keys, (TListString{"26083159472", "74951380627", "74951380627"}));
  EXPECT_EQ(values, (TListString{"Blue", "unknown", "Red"}));
}

// The same entries with CR-only line ends read the same; a last line cut inside its key is named.
TEST(CTDataFileCloud, LoadCoachBoatIDsReadsCROnlyAndNamesACutLastLine) {
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, "26083159472Blue\r74951380627Red\r7495138");
  TDataFile file;
  int32_t ownerIndex = 0;
  TListString keys, values;
  EXPECT_EQ(file.LoadCoachBoatIDs(path, "", ownerIndex, keys, values), std::vector<int64_t>{3});
  EXPECT_EQ(keys, (TListString{"26083159472", "74951380627"}));
  EXPECT_EQ(values, (TListString{"Blue", "Red"}));
}

// The owner file is ANSI text: a Windows-1252 name with CR LF line ends reads as UTF-8.
TEST(CTDataFileCloud, LoadCoachBoatIDsReadsAnsiNames) {
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, "26083159472\xD6resund\r\n74951380627Caf\xE9\r\n");
  TDataFile file;
  int32_t ownerIndex = 0;
  TListString keys, values;
  file.LoadCoachBoatIDs(path, "01234567890", ownerIndex, keys, values);
  EXPECT_EQ(ownerIndex, 1);
  EXPECT_EQ(values, (TListString{"\xC3\x96resund", "Caf\xC3\xA9"}));
}

TEST(CTDataFileCloud, LoadCoachBoatIDsWithoutAMatchOrAFile) {
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, Lines({"26083159472Blue", ""}));
  TDataFile file;
  int32_t ownerIndex = -5;
  TListString keys, values;
  const char* accounts[] = {"01234567890", "0123456789x", "", "0123"};
  for (const char* account : accounts) {
    SCOPED_TRACE(account);
    file.LoadCoachBoatIDs(path, account, ownerIndex, keys, values);
    EXPECT_EQ(ownerIndex, 0);
    EXPECT_EQ(keys, TListString{"26083159472"});
  }
  file.LoadCoachBoatIDs(dir.File("missing.txt"), "01234567890", ownerIndex, keys, values);
  EXPECT_EQ(ownerIndex, 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(values.empty());
}

TEST(CTDataFileCloud, SaveCoachBoatIDsScramblesTheEntriesFromTheThirdLine) {
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, "old\n");
  TDataFile file;
  file.ListLines.Add("header");
  file.ListLines.Add("abcd99999999999ignored");
  file.ListLines.Add("abcd01234567890Blue boat");
  file.ListLines.Add("abcd98765432109");
  EXPECT_TRUE(file.SaveCoachBoatIDs(path));
  EXPECT_EQ(ReadAll(path), Lines({"74951380627Blue boat", "26083159472"}));

  int32_t ownerIndex = 0;
  TListString keys, values;
  file.LoadCoachBoatIDs(path, "98765432109", ownerIndex, keys, values);
  EXPECT_EQ(ownerIndex, 1);
  EXPECT_EQ(values, (TListString{"Blue boat", "unknown"}));
}

// A bad entry or a failed write reports false and keeps the file as it was.
TEST(CTDataFileCloud, SaveCoachBoatIDsKeepsTheOldFileOnFailure) {
  const char* entries[] = {"abcd0123456789", "abcd0123456789xName", "abcd01234 67890Name"};
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    TTempDir dir;
    const std::string path = dir.File("Coachboats.txt");
    WriteAll(path, "74951380627Old\n");
    TDataFile file;
    file.ListLines.Add("h1");
    file.ListLines.Add("h2");
    file.ListLines.Add("abcd01234567890Good");
    file.ListLines.Add(entry);
    EXPECT_FALSE(file.SaveCoachBoatIDs(path));
    EXPECT_EQ(ReadAll(path), "74951380627Old\n");
  }
  TTempDir dir;
  const std::string path = dir.File("Coachboats.txt");
  WriteAll(path, "74951380627Old\n");
  TDataFile file;
  file.ListLines.Add("h1");
  file.ListLines.Add("h2");
  file.ListLines.Add("abcd01234567890Good");
  TFailingWrites failing;
  EXPECT_FALSE(file.SaveCoachBoatIDs(path));
  EXPECT_EQ(ReadAll(path), "74951380627Old\n");
}
