/*
 * Checks how TFileTools moves files from names without an owner key to names that end in one.
 * MigrateFileNames renames within one extension and clears the cloud copies of that extension;
 * UpgradeFileNames copies to a new extension and deletes the old files afterwards; SetAccountID
 * picks the key and starts the migration of the measurements. The tests fill folders with files
 * whose contents repeat their first name, run a migration and compare the whole folder, so a lost,
 * overwritten or swapped file shows up even when the names look right.
 */
#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

using datatest::TFailingWrites;
using datatest::TTestDocuments;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// Eleven digits, the length of an owner key at the end of a file name.
const std::string kKey = "31415926535";

// The files of a folder of the data root: name to contents.
std::map<std::string, std::string> FolderFiles(const TTestDocuments& documents,
                                               const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& path : GetFiles(documents.Root() + folder)) {
    files[ExtractFileName(path)] = ReadAll(path);
  }
  // Keyed by bare name, so the maps compare equal whatever temporary root the test runs in.
  return files;
}

// Each file gets contents of its own, so that a lost file shows as lost contents.
void Touch(const TTestDocuments& documents, const std::string& folder,
           const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    WriteAll(documents.Root() + folder + "/" + name, "contents of " + name);
  }
}

// Drops the names and keeps the contents, so that a rename or a move to another extension does not
// count as a loss. This works because Touch gives each file of a folder different contents.
std::set<std::string> Contents(const std::map<std::string, std::string>& files) {
  std::set<std::string> contents;
  for (const auto& [name, bytes] : files) contents.insert(bytes);
  return contents;
}

}  // namespace

TEST(CTFileToolsMigration, OldNamesHaveNoOwnerKey) {
  TTestDocuments documents;
  TFileTools tools;
  struct TCase {
    const char* Name;
    bool Old;
  };
  // A name is new only if its last 11 characters are digits and something stands before them.
  // "Bay-0000000001" also ends in 11 characters that would read as a number, but the sign is no
  // digit, so the name is old.
  const TCase cases[] = {{"Bay", true},
                         {"Bay12345678901", false},
                         {"BayABCDEFGHIJK", true},
                         {"12345678901", true},  // 11 characters: no room for a name
                         {"Bay-0000000001", true},
                         {"Bay00000000000", false},
                         {"", true}};
  for (const TCase& c : cases) EXPECT_EQ(tools.GetFileNameIsOld(c.Name), c.Old) << c.Name;
}

TEST(CTFileToolsMigration, MeasurementFilesGetTheAccountKey) {
  TTestDocuments documents;
  TFileTools tools;
  // One file for each outcome: "Bay" is renamed, "Sound" already has a key, though another one,
  // "Cove" finds its new name taken, and "Notes.txt" has a different extension.
  Touch(documents, "Measurements",
        {"Bay.msr", "Sound12345678901.msr", "Cove.msr", "Cove" + kKey + ".msr", "Notes.txt"});
  Touch(documents, "Cloud", {"Bay12345678901.msr", "Keep.txt"});
  tools.MigrateFileNames("Measurements", "msr", kKey);
  const std::map<std::string, std::string> expected{
      {"Bay" + kKey + ".msr", "contents of Bay.msr"},
      {"Cove.msr", "contents of Cove.msr"},  // its new name was taken: it stays as it is
      {"Cove" + kKey + ".msr", "contents of Cove" + kKey + ".msr"},
      {"Notes.txt", "contents of Notes.txt"},
      {"Sound12345678901.msr", "contents of Sound12345678901.msr"}};
  EXPECT_EQ(FolderFiles(documents, "Measurements"), expected);
  // The cloud copies of "msr" go, to be fetched again under the new names.
  EXPECT_EQ(FolderFiles(documents, "Cloud"),
            (std::map<std::string, std::string>{{"Keep.txt", "contents of Keep.txt"}}));
}

TEST(CTFileToolsMigration, AFailedRenameKeepsTheOldFile) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, "Measurements", {"Bay.msr"});
  // A folder that is not empty takes the new name. It is no file, so the name is not skipped as
  // taken the way "Cove" is above; the rename is tried, fails and has to raise.
  ASSERT_TRUE(ForceDirectories(documents.Root() + "Measurements/Bay" + kKey + ".msr/x"));
  EXPECT_THROW(tools.MigrateFileNames("Measurements", "msr", kKey), EInOutError);
  EXPECT_EQ(ReadAll(documents.Root() + "Measurements/Bay.msr"), "contents of Bay.msr");
}

TEST(CTFileToolsMigration, WithoutAKeyNothingChanges) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, "Measurements", {"Bay.msr"});
  Touch(documents, "Cloud", {"Bay.msr"});
  Touch(documents, "Polars", {"Dinghy.pol"});
  // An empty key would give new names equal to the old ones or without an owner, so both
  // migrations do nothing. The cloud copy stays as well, since no name changed.
  tools.MigrateFileNames("Measurements", "msr", "");
  tools.UpgradeFileNames("Polars", "pol", "ORC", "");
  EXPECT_EQ(FolderFiles(documents, "Measurements").size(), 1u);
  EXPECT_EQ(FolderFiles(documents, "Cloud").size(), 1u);
  EXPECT_EQ(FolderFiles(documents, "Polars").size(), 1u);
}

TEST(CTFileToolsMigration, PolarTablesOfTheOldExtensionAreCopiedThenDeleted) {
  TTestDocuments documents;
  TFileTools tools;
  // "Boat_v02" loses its version ending before the key is added. "Dinghy" and "Dinghy_v01"
  // therefore both lead to the same new name, and only one of them can have it.
  Touch(documents, "Polars",
        {"Boat_v02.pol", "Dinghy.pol", "Dinghy_v01.pol", "My_Dinghy.pol", "Keel" + kKey + ".pol",
         "Old.ORC"});
  tools.UpgradeFileNames("Polars", "pol", "ORC", kKey);
  const std::map<std::string, std::string> expected{
      {"Boat" + kKey + ".ORC", "contents of Boat_v02.pol"},
      {"Dinghy" + kKey + ".ORC", "contents of Dinghy.pol"},
      // Its new name went to "Dinghy.pol" first: nothing holds its table yet, so it stays.
      {"Dinghy_v01.pol", "contents of Dinghy_v01.pol"},
      // No new name for a "_" elsewhere or a name that has the key: no copy, so no deletion.
      {"Keel" + kKey + ".pol", "contents of Keel" + kKey + ".pol"},
      {"My_Dinghy.pol", "contents of My_Dinghy.pol"},
      {"Old.ORC", "contents of Old.ORC"}};
  EXPECT_EQ(FolderFiles(documents, "Polars"), expected);
  // On the second run "Dinghy_v01.pol" again finds its new name taken by another table, so it must
  // be neither copied over that table nor deleted.
  tools.UpgradeFileNames("Polars", "pol", "ORC", kKey);  // a second run changes nothing
  EXPECT_EQ(FolderFiles(documents, "Polars"), expected);
}

// A copy that dies before it is complete must not cost the old table.
TEST(CTFileToolsMigration, AFailedCopyDeletesNoOldFile) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, "Polars", {"Alpha.pol", "Sloop.pol", "Yawl.pol"});
  {
    // Makes the write of the second copy fail, between one that succeeds and one not yet begun.
    // The guard ends with the block, so the run further down can write again.
    const TFailingWrites failing("Sloop" + kKey + ".ORC");
    EXPECT_THROW(tools.UpgradeFileNames("Polars", "pol", "ORC", kKey), EInOutError);
  }
  // Alpha was copied before the failure, yet its old file is still there: deletions wait until the
  // copies are done. Sloop leaves no partial copy behind, and Yawl was not reached.
  EXPECT_EQ(FolderFiles(documents, "Polars"),
            (std::map<std::string, std::string>{{"Alpha" + kKey + ".ORC", "contents of Alpha.pol"},
                                                {"Alpha.pol", "contents of Alpha.pol"},
                                                {"Sloop.pol", "contents of Sloop.pol"},
                                                {"Yawl.pol", "contents of Yawl.pol"}}));
  // A repeated run finishes the job: Alpha's copy from the first run is already in place, so its
  // old file can go now.
  tools.UpgradeFileNames("Polars", "pol", "ORC", kKey);
  EXPECT_EQ(FolderFiles(documents, "Polars"),
            (std::map<std::string, std::string>{{"Alpha" + kKey + ".ORC", "contents of Alpha.pol"},
                                                {"Sloop" + kKey + ".ORC", "contents of Sloop.pol"},
                                                {"Yawl" + kKey + ".ORC", "contents of Yawl.pol"}}));
}

// Both migrations over a mixed folder: every table and record is still somewhere afterwards.
TEST(CTFileToolsMigration, MigrationsLoseNoFile) {
  TTestDocuments documents;
  TFileTools tools;
  // The list mixes pairs that compete for one new name ("A" and "A_v01", "E" with and without
  // key), a name made of 11 digits only, an extension in capitals and a version ending with
  // nothing in front of it.
  const std::vector<std::string> names{
      "A.msr", "A_v01.msr",       "A.pol", "A_v01.pol", "B_x_y.pol",         "C" + kKey + ".pol",
      "C.pol", "12345678901.msr", "D.POL", "E.msr",     "E" + kKey + ".msr", "_v01.pol",
      "x.txt"};
  Touch(documents, "Measurements", names);
  Touch(documents, "Polars", names);
  const auto measurementsBefore = Contents(FolderFiles(documents, "Measurements"));
  const auto polarsBefore = Contents(FolderFiles(documents, "Polars"));
  tools.MigrateFileNames("Measurements", "msr", kKey);
  tools.UpgradeFileNames("Polars", "pol", "ORC", kKey);
  // Comparing contents only allows each file to change its name but not to vanish or be
  // overwritten by another.
  EXPECT_EQ(Contents(FolderFiles(documents, "Measurements")), measurementsBefore);
  EXPECT_EQ(Contents(FolderFiles(documents, "Polars")), polarsBefore);
  // The extension is matched without regard to letter case, so "D.POL" is upgraded like the
  // others.
  EXPECT_TRUE(FolderFiles(documents, "Polars").contains("D" + kKey + ".ORC"));
  EXPECT_FALSE(FolderFiles(documents, "Polars").contains("D.POL"));
  EXPECT_TRUE(FolderFiles(documents, "Polars").contains(kKey + ".ORC"));  // from "_v01.pol"
}

TEST(CTFileToolsMigration, TheAccountKeyIsTheUsersOwnEntry) {
  struct TCase {
    const char* Name;
    std::vector<std::string> OwnerKeys;
    int32_t OwnerIndex;
    std::string AccountID;
  };
  // OwnerIndex picks the entry of OwnerKeys, from 0. An empty list, an index past its end and an
  // entry that cannot be part of a file name all lead to the same fixed ID. The last entry has the
  // right length of 11 characters, but its "../" parts would lead a file name out of its folder.
  const TCase cases[] = {{"own entry", {"11111111111", kKey}, 1, kKey},
                         {"no coach boats", {}, 0, "00000000000"},
                         {"index beyond the list", {"11111111111"}, 3, "00000000000"},
                         {"key that is no file name", {"../../../xx"}, 0, "00000000000"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestDocuments documents;
    TFileTools tools;
    Touch(documents, "Measurements", {"Bay.msr"});
    TDataFactory factory(0);
    factory.InterfaceCloudMain.OwnerKey = c.OwnerKeys;
    factory.InterfaceCloudMain.OwnerIndex = c.OwnerIndex;
    // Sets the ID and migrates in one call, so the file is already renamed when it returns.
    tools.SetAccountID(factory);
    EXPECT_EQ(factory.InterfaceSystem.AccountID, c.AccountID);
    EXPECT_EQ(FolderFiles(documents, "Measurements"),
              (std::map<std::string, std::string>{
                  {"Bay" + c.AccountID + ".msr", "contents of Bay.msr"}}));
  }
}
