/*
 * Checks the plain file work of TFileTools on a temporary data root: deleting, renaming, copying,
 * listing and loading or saving buffers. Most tests create files named relative to that root, call
 * one method and then look at both the lists it returned and the files on disk, since the cloud
 * clean-ups must keep the two in step. Failures are forced with a folder in a file's place or with
 * a write that breaks off, and the old file must survive them. Listings differ in how they treat a
 * missing folder, names that start with "X", and full paths.
 */
#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fmx/ListBox.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

using datatest::TFailingWrites;
using datatest::TTestDocuments;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

// Copies the list into a vector, which compares in order and prints its entries when a test fails.
std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

TStringList ListOf(const std::vector<std::string>& items) {
  TStringList list;
  for (const std::string& item : items) list.Add(item);
  return list;
}

// Writes each file, named relative to the data root, with its own name as its contents.
void Touch(const TTestDocuments& documents, const std::vector<std::string>& files) {
  for (const std::string& file : files) WriteAll(documents.Root() + file, file);
}

}  // namespace

TEST(CTFileToolsOps, CloudNamesWithParenthesesAreInvalid) {
  TTestDocuments documents;
  TFileTools tools;
  struct TCase {
    const char* Name;
    bool Valid;
  };
  // A single parenthesis is enough to refuse a name; the empty name has none and passes.
  const TCase cases[] = {{"Bay.map", true},
                         {"Bay (1).map", false},
                         {"Bay(.map", false},
                         {"Bay).map", false},
                         {"", true}};
  for (const TCase& c : cases) EXPECT_EQ(tools.GetCloudFilenameValid(c.Name), c.Valid) << c.Name;
}

TEST(CTFileToolsOps, DeletesOnlyWhatIsThere) {
  TTestDocuments documents;
  TFileTools tools;
  // "Windc.wtp" lies beside the folder. It is the file that would be hit if folder and name were
  // joined without a delimiter.
  Touch(documents, {"Wind/a.wtp", "Wind/b.wtp", "Wind/c.wtp", "Windc.wtp"});
  tools.GetDeleteFile(documents.Root() + "Wind/missing.wtp");
  // An empty name would leave the path of the folder itself; both calls must do nothing and raise
  // nothing.
  tools.DeleteFile("Wind", "");
  tools.GetDeleteFile("Wind", "");
  tools.DeleteFile("Wind", "a.wtp");
  tools.GetDeleteFile("Wind", "b.wtp");
  // A folder given without its delimiter still names the file inside it, not "Windc.wtp".
  tools.DeleteFileInPath(documents.Root() + "Wind", "c.wtp");
  // With an empty path the file is not looked for anywhere, so the one in the data root stays.
  tools.DeleteFileInPath("", "Windc.wtp");
  EXPECT_TRUE(GetFiles(documents.Root() + "Wind").empty());
  EXPECT_TRUE(FileExists(documents.Root() + "Windc.wtp"));
}

TEST(CTFileToolsOps, DeletesAFoldersFilesOfOneExtension) {
  TTestDocuments documents;
  TFileTools tools;
  // The extension has to be the last part of the name, in any letter case: "B.MSR" goes, while
  // "c.msr.bak" stays.
  Touch(documents, {"Cloud/a.msr", "Cloud/B.MSR", "Cloud/c.msr.bak", "Cloud/d.txt"});
  tools.DeleteFiles(documents.Root() + "Cloud", "msr");
  EXPECT_EQ(GetFiles(documents.Root() + "Cloud"),
            (std::vector<std::string>{documents.Root() + "Cloud/c.msr.bak",
                                      documents.Root() + "Cloud/d.txt"}));
  tools.DeleteFiles(documents.Root() + "Nowhere", "msr");  // nothing to delete there
}

TEST(CTFileToolsOps, CloudCleanUpDeletesChartsTheCloudLacksWithTheirSettings) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents,
        {"Maps/Bay.map", "Maps/Bay.mst", "Maps/Keep.map", "Maps/Keep.mst", "Maps/Gone.map"});
  // "keep.map" matches the local "Keep.map", as names are compared without letter case.
  // "Other.map" exists only in the cloud and has no effect here.
  const TStringList cloud = ListOf({"keep.map", "Other.map"});
  TStringList local = ListOf({"Bay.map", "Keep.map", "Gone.map"});
  // The list is changed along with the folder: names whose files were deleted leave it. "Gone.map"
  // has no settings file, which is no error.
  tools.DeleteFiles("Maps", cloud, local, true);
  EXPECT_EQ(Items(local), std::vector<std::string>{"Keep.map"});
  EXPECT_EQ(GetFiles(documents.Root() + "Maps"),
            (std::vector<std::string>{documents.Root() + "Maps/Keep.map",
                                      documents.Root() + "Maps/Keep.mst"}));
}

TEST(CTFileToolsOps, CloudCleanUpOutsideMapsKeepsSettingsFiles) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"Openwaters/Sea.mop", "Openwaters/Sea.mst"});
  TStringList local = ListOf({"Sea.mop"});
  // The cloud list is empty but its listing succeeded (true), so the local file goes. The ".mst"
  // file goes along only in "Maps".
  tools.DeleteFiles("Openwaters", TStringList(), local, true);
  EXPECT_EQ(local.Count(), 0);
  EXPECT_TRUE(FileExists(documents.Root() + "Openwaters/Sea.mst"));
}

// A cloud listing that failed is no reason to empty the local folder.
TEST(CTFileToolsOps, CloudCleanUpNeverRunsOnAFailedListing) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"Maps/Bay.map", "Maps/Bay.mst"});
  TStringList local = ListOf({"Bay.map"});
  // The last argument tells whether the listing succeeded. With false, an empty cloud list means
  // "unknown", not "nothing there", and neither the files nor the list may change.
  tools.DeleteFiles("Maps", TStringList(), local, false);
  EXPECT_EQ(Items(local), std::vector<std::string>{"Bay.map"});
  EXPECT_TRUE(FileExists(documents.Root() + "Maps/Bay.map"));
  EXPECT_TRUE(FileExists(documents.Root() + "Maps/Bay.mst"));
}

TEST(CTFileToolsOps, CloudCleanUpRefusesAForeignPathBeforeDeletingAnything) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"Maps/Bay.map", "Polars/Boat.ORC"});
  // The bad entry comes second on purpose: the names have to be checked before the first deletion,
  // or "Bay.map" would be gone by the time the call raises.
  TStringList local = ListOf({"Bay.map", "../Polars/Boat.ORC"});
  EXPECT_THROW(tools.DeleteFiles("Maps", TStringList(), local, true), EArgumentException);
  EXPECT_EQ(local.Count(), 2);
  EXPECT_TRUE(FileExists(documents.Root() + "Maps/Bay.map"));
  EXPECT_TRUE(FileExists(documents.Root() + "Polars/Boat.ORC"));
}

TEST(CTFileToolsOps, DeletionMarksOfTheCloudDeleteLocalFiles) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"DataTracks/a.trd", "DataTracks/b.trd", "DataTracks/c.trd"});
  // One leading "X" marks the rest of the name as deleted: "Xa.trd" deletes "a.trd". "XXc.trd"
  // stands for "Xc.trd", so "c.trd" stays, and "b.trd" carries no mark.
  const TStringList cloud = ListOf({"Xa.trd", "b.trd", "XXc.trd"});
  TStringList local = ListOf({"a.trd", "b.trd", "c.trd"});
  tools.DeleteXFiles("DataTracks", cloud, local);
  EXPECT_EQ(Items(local), (std::vector<std::string>{"b.trd", "c.trd"}));
  EXPECT_FALSE(FileExists(documents.Root() + "DataTracks/a.trd"));
  EXPECT_TRUE(FileExists(documents.Root() + "DataTracks/c.trd"));
}

TEST(CTFileToolsOps, RenamesOnlyWhenTheNewNameIsFree) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Before;  // files of "Tides"
    const char* Old;
    const char* New;
    std::vector<std::string> After;
  };
  // A missing old file, a taken new name and an empty new name leave the folder as it is without
  // raising. A change of letter case only is a real rename and must not be skipped as the same
  // name.
  const TCase cases[] = {{"renamed", {"a.tid"}, "a.tid", "b.tid", {"b.tid"}},
                         {"old missing", {"c.tid"}, "a.tid", "b.tid", {"c.tid"}},
                         {"new taken", {"a.tid", "b.tid"}, "a.tid", "b.tid", {"a.tid", "b.tid"}},
                         {"same name", {"a.tid"}, "a.tid", "a.tid", {"a.tid"}},
                         {"letter case only", {"a.tid"}, "a.tid", "A.tid", {"A.tid"}},
                         {"empty new name", {"a.tid"}, "a.tid", "", {"a.tid"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestDocuments documents;
    TFileTools tools;
    for (const std::string& file : c.Before) WriteAll(documents.Root() + "Tides/" + file, file);
    tools.RenameFile("Tides", c.Old, c.New);
    std::vector<std::string> after;
    // The whole folder is compared, so a file left over under the old name would show up too.
    for (const std::string& path : GetFiles(documents.Root() + "Tides")) {
      after.push_back(ExtractFileName(path));
    }
    EXPECT_EQ(after, c.After);
  }
}

TEST(CTFileToolsOps, AFailedRenameRaisesAndKeepsTheFile) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"Tides/a.tid"});
  // The name is held by a folder, so it is not seen as a taken file name; the rename is tried and
  // its failure must reach the caller.
  ASSERT_TRUE(ForceDirectories(documents.Root() + "Tides/b.tid/inner"));  // no file, a folder
  EXPECT_THROW(tools.RenameFile("Tides", "a.tid", "b.tid"), EInOutError);
  EXPECT_EQ(ReadAll(documents.Root() + "Tides/a.tid"), "Tides/a.tid");
}

TEST(CTFileToolsOps, CopiesOverTheTargetOrRaisesAndLeavesIt) {
  TTestDocuments documents;
  TFileTools tools;
  const std::string source = documents.Root() + "Polars/a.ORC";
  const std::string target = documents.Root() + "Cloud/a.ORC";
  WriteAll(source, "new");
  WriteAll(target, "old");
  {
    // Breaks the write to the target only; the source can still be read.
    const TFailingWrites failing("Cloud/a.ORC");
    EXPECT_THROW(tools.GetCopyFile(source, target), EInOutError);
  }
  // The old target survives because a failed copy must not have emptied or cut it.
  EXPECT_EQ(ReadAll(target), "old");
  tools.GetCopyFile(source, target);
  EXPECT_EQ(ReadAll(target), "new");
  // A missing source raises as well, unlike a missing file in the delete calls.
  EXPECT_THROW(tools.GetCopyFile(documents.Root() + "Polars/missing.ORC", target), EInOutError);
}

TEST(CTFileToolsOps, FileSizeInBytes) {
  TTestDocuments documents;
  TFileTools tools;
  // The literal is split because "\045" would be read as one octal escape. The length of 5 is
  // given so that the zero byte does not end the text.
  WriteAll(documents.Root() + "a.bin", std::string("12\0"
                                                   "45",
                                                   5));
  EXPECT_EQ(tools.GetFileSize(documents.Root() + "a.bin"), 5);
  EXPECT_TRUE(tools.GetExistsFile(documents.Root() + "a.bin"));
  EXPECT_FALSE(tools.GetExistsFile(documents.Root() + "b.bin"));
  // The size of a missing file is an error, not 0, which would look like an empty file.
  EXPECT_THROW(tools.GetFileSize(documents.Root() + "b.bin"), EFOpenError);
}

TEST(CTFileToolsOps, ListsNamesOfOneExtension) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"GRIBWind/b.grb", "GRIBWind/a.GRB", "GRIBWind/Xc.grb", "GRIBWind/d.txt"});
  TStringList names = ListOf({"stale"});
  EXPECT_TRUE(tools.GetListFile("GRIBWind", names, "grb"));
  // Sorted by character code, so the capital "X" comes before the small letters. The stale entry
  // is gone.
  EXPECT_EQ(Items(names), (std::vector<std::string>{"Xc.grb", "a.GRB", "b.grb"}));
  EXPECT_TRUE(tools.GetListFile("Tides", names, "grb"));
  EXPECT_EQ(names.Count(), 0);
  // This overload reports a missing folder by returning false, while an existing folder without
  // matches gives true and an empty list. GetListExtFile raises for the missing one.
  EXPECT_FALSE(tools.GetListFile("Missing", names, "grb"));
  EXPECT_THROW(tools.GetListExtFile("Missing", "grb", names), EInOutError);

  TStringList list, listX;
  // Splits the listing in two: names that begin with "X" go to the second list, with the "X" still
  // in place.
  tools.GetListExtXFile("GRIBWind", "grb", list, listX);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a.GRB", "b.grb"}));
  EXPECT_EQ(Items(listX), std::vector<std::string>{"Xc.grb"});

  const std::string folder = documents.Root() + "GRIBWind/";
  EXPECT_EQ(tools.GetListFile("GRIBWind", "grb"),
            (TListString{folder + "Xc.grb", folder + "a.GRB", folder + "b.grb"}));
  EXPECT_EQ(tools.GetListFilesInPath(folder, "grb"), tools.GetListFile("GRIBWind", "grb"));
  // Of the two listings by path, this one gives bare names and leaves out those beginning with
  // "X"; the other gives full paths of all matches.
  EXPECT_EQ(tools.GetListFileNamesInPath(folder, "grb"), (TListString{"a.GRB", "b.grb"}));
  EXPECT_TRUE(tools.GetListFilesInPath("", "grb").empty());
  EXPECT_TRUE(tools.GetListFileNamesInPath("", "grb").empty());
}

TEST(CTFileToolsOps, ControlsShowTheListingEvenWhenItRaises) {
  TTestDocuments documents;
  TFileTools tools;
  Touch(documents, {"ImportTracks/t1.csv", "ImportTracks/t2.csv", "ImportTracks/x.txt"});
  TListBox listBox;
  listBox.Add("stale");
  tools.GetListFile("ImportTracks", &listBox, "csv");
  EXPECT_EQ(listBox.Items(), (std::vector<std::string>{"t1.csv", "t2.csv"}));
  TComboBox comboBox;
  tools.GetListFile("ImportTracks", &comboBox, "csv");
  EXPECT_EQ(comboBox.Items(), (std::vector<std::string>{"t1.csv", "t2.csv"}));
  // The box is cleared even though the call raises, so it does not go on showing the files of the
  // folder chosen before.
  EXPECT_THROW(tools.GetListFile("Missing", &listBox, "csv"), EInOutError);
  EXPECT_TRUE(listBox.Items().empty());
  // Without a control the call still fills ListFile, which callers can read on its own. The cast
  // picks the overload, as a bare nullptr would fit both kinds of control.
  tools.GetListFile("ImportTracks", static_cast<TListBox*>(nullptr), "csv");
  EXPECT_EQ(Items(tools.ListFile), (std::vector<std::string>{"t1.csv", "t2.csv"}));

  // Takes a full path instead of a folder of the data root, and matches "CSV" with the small
  // letters on disk.
  tools.GetListFilesInHotfolder(documents.Root() + "ImportTracks", &listBox, "CSV");
  EXPECT_EQ(listBox.Items(), (std::vector<std::string>{"t1.csv", "t2.csv"}));
  EXPECT_THROW(tools.GetListFilesInHotfolder(documents.Root() + "Gone", &listBox, "csv"),
               EInOutError);
  EXPECT_TRUE(listBox.Items().empty());
  // ListFile is emptied along with the box, so the two do not disagree after a failure.
  EXPECT_EQ(tools.ListFile.Count(), 0);
}

TEST(CTFileToolsOps, ListsSubFoldersByPattern) {
  TTestDocuments documents;
  TFileTools tools;
  const std::string base = documents.Root() + "Expedition/";
  for (const char* folder : {"Log1", "Log2", "Other"}) ASSERT_TRUE(ForceDirectories(base + folder));
  // Matches the pattern by name, but only folders may be listed.
  WriteAll(base + "Log3", "a file, not a folder");
  EXPECT_EQ(tools.GetListFolder(base, "Log*"), (TListString{base + "Log1", base + "Log2"}));
  EXPECT_THROW(tools.GetListFolder(base + "Missing", "Log*"), EInOutError);
}

TEST(CTFileToolsOps, DatesOfARegionsFilesAppearOnce) {
  TTestDocuments documents;
  TFileTools tools;
  // The first two files give the same date: what follows the nine date characters, here an owner
  // key, is ignored. "bay" in small letters is another region, and the ".txt" file has the wrong
  // extension.
  Touch(documents, {"DataWind/Bay2019Mar05.mwd", "DataWind/Bay2019Mar0512345678901.mwd",
                    "DataWind/Bay2020Dec31Bay.mwd", "DataWind/Sound2019Mar06.mwd",
                    "DataWind/bay2019Mar07.mwd", "DataWind/Bay2019Mar08.txt"});
  TStringList dates = ListOf({"stale"});
  tools.GetListFileDate("DataWind", "Bay", "unused", dates, "mwd");
  // By hand: 'yyyyMmmdd' after the region gives 'dd.mm.yyyy'; every "Bay" is taken out.
  EXPECT_EQ(Items(dates), (std::vector<std::string>{"05.03.2019", "31.12.2020"}));
}

TEST(CTFileToolsOps, DataSetsOfARegionWithTheirOwnerKeys) {
  struct TCase {
    const char* Region;
    std::vector<std::string> Names;
    std::vector<std::string> Owners;
  };
  // "NOREGION" lists the data sets of all regions. The owner key is the last 11 characters of a
  // name, so names and owners have to stay in the same order and number.
  const TCase cases[] = {
      {"NOREGION",
       {"12345678901", "BayNorth00000000007", "Dinghy12345678901", "SoundBeat00000000042"},
       {"12345678901", "00000000007", "12345678901", "00000000042"}},
      {"Bay", {"BayNorth00000000007"}, {"00000000007"}},
      {"Sound", {"SoundBeat00000000042"}, {"00000000042"}},
      {"Cove", {}, {}}};
  TTestDocuments documents;
  TFileTools tools;
  // Three files have no valid key: "Dinghy" is too short, "BoatABCDEFGHIJK" ends in letters and
  // "Boat-0000000001" has a sign among its last 11 characters. The ".car" file has another
  // extension.
  Touch(documents, {"Courses/Dinghy12345678901.crb", "Courses/Dinghy.crb",
                    "Courses/BoatABCDEFGHIJK.crb", "Courses/Boat-0000000001.crb",
                    "Courses/12345678901.crb", "Courses/BayNorth00000000007.crb",
                    "Courses/SoundBeat00000000042.crb", "Courses/SoundBeat00000000042.car"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Region);
    TStringList names = ListOf({"stale"});
    TStringList owners = ListOf({"stale"});
    tools.GetListFiles("Courses", c.Region, names, owners, "crb");
    EXPECT_EQ(Items(names), c.Names);
    EXPECT_EQ(Items(owners), c.Owners);
  }
}

TEST(CTFileToolsOps, CloudFilesToDownload) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Local;
    TListInt64 LocalSizes;
    TListBoolean Download;
    bool Any;
  };
  // The flags follow the order of the cloud list. In "one changed" the local list runs the other
  // way round, so files have to be matched by name; only "b.msr" differs, with 21 bytes against
  // 20.
  const TCase cases[] = {
      {"all present", {"a.msr", "b.msr", "c.msr"}, {10, 20, 30}, {false, false, false}, false},
      {"one missing", {"a.msr", "c.msr"}, {10, 30}, {false, true, false}, true},
      {"one changed", {"c.msr", "b.msr", "a.msr"}, {30, 21, 10}, {false, true, false}, true},
      {"none local", {}, {}, {true, true, true}, true}};
  TTestDocuments documents;
  TFileTools tools;
  const TStringList cloud = ListOf({"a.msr", "b.msr", "c.msr"});
  const TListInt64 cloudSizes{10, 20, 30};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts with one entry, which must be replaced and not kept in front of the three results.
    TListBoolean download{true};
    EXPECT_EQ(tools.GetUpdateFile(download, cloud, cloudSizes, ListOf(c.Local), c.LocalSizes),
              c.Any);
    EXPECT_EQ(download, c.Download);
  }
  TListBoolean download;
  // Three names with two sizes cannot be paired, so the call refuses instead of reading past the
  // shorter list.
  EXPECT_THROW(tools.GetUpdateFile(download, cloud, {10, 20}, TStringList(), {}),
               EArgumentException);
}

TEST(CTFileToolsOps, BuffersKeepEveryByteAndAFailedSaveKeepsTheOldFile) {
  TTestDocuments documents;
  TFileTools tools;
  const std::string file = documents.Root() + "ImportTracks/track.gpx";
  // A zero byte, bytes that are no valid UTF-8 and a CR LF pair: handling the buffer as text would
  // change at least one of them.
  const std::vector<uint8_t> bytes{'<', 0, 0xFF, '\r', '\n', 0xB0};
  tools.SaveFileInBuffer(file, bytes);
  // Holds two bytes beforehand, to show that a load replaces the buffer.
  std::vector<uint8_t> loaded{1, 2};
  tools.LoadFileInBuffer(file, loaded);
  EXPECT_EQ(loaded, bytes);
  {
    const TFailingWrites failing("track.gpx");
    EXPECT_THROW(tools.SaveFileInBuffer(file, {'x'}), EWriteError);
  }
  // Read again from disk after the failed save: the earlier bytes must still be there in full, not
  // an empty or half-written file.
  tools.LoadFileInBuffer(file, loaded);
  EXPECT_EQ(loaded, bytes);
  EXPECT_THROW(tools.LoadFileInBuffer(file + ".missing", loaded), EFOpenError);
}
