/*
 * Checks file system items named by absolute POSIX paths, from reading a path to copying, moving
 * and deleting. The first two tests use paths that need not exist; the others work in a temporary
 * folder of their own. An operation that fails leaves an errno value in LastErrorCode of the item
 * it was called on, so the tests keep that item in a variable, while single questions go to a
 * fresh Item for the path.
 */
#include "platform/installer/FolderItem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ifw::TFolderItem;
using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

using installertest::Item;

// With HasItem false the loop stops after that check, so Native and Name count only for paths that
// give an item.
struct TPathCase {
  const char* Path;
  bool HasItem;
  const char* Native;
  const char* Name;
};
// In "/a//b/./c/../d" the empty part and the "." drop out and ".." takes back c, which leaves
// /a/b/d.
constexpr TPathCase kPathCases[] = {
    {"", false, "", ""},
    {"relative/path", false, "", ""},
    {"/", true, "/", ""},
    {"/a/b/", true, "/a/b", "b"},
    {"/a//b/./c/../d", true, "/a/b/d", "d"},
    {"/Apps/Tool.app", true, "/Apps/Tool.app", "Tool.app"},
};

TEST(FolderItem, PathsAreAbsoluteAndNormal) {
  for (const auto& c : kPathCases) {
    SCOPED_TRACE(c.Path);
    const auto item = TFolderItem::FromPosixPath(c.Path);
    ASSERT_EQ(item.has_value(), c.HasItem);
    if (!item) continue;
    EXPECT_EQ(item->NativePath(), c.Native);
    EXPECT_EQ(item->Name(), c.Name);
  }
}

TEST(FolderItem, ParentAndChild) {
  EXPECT_FALSE(Item("/").Parent());
  EXPECT_EQ(Item("/a").Parent()->NativePath(), "/");
  EXPECT_EQ(Item("/a/b").Parent()->NativePath(), "/a");
  EXPECT_EQ(Item("/").Child("x")->NativePath(), "/x");
  EXPECT_EQ(Item("/a").Child("x y")->NativePath(), "/a/x y");
  // A child name is a single path part: an empty name, ".", "..", a slash or backslash, two dots
  // in a row inside a name and control characters such as tab and 0x7f give no item. A space is
  // fine.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "v1..2", "tab\there", "del\x7f"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Item("/a").Child(bad));
  }
}

class FolderItemSandbox : public testing::Test {
 protected:
  std::string P(const std::string& name) const { return dir_.File(name); }
  TTempDir dir_;
};

TEST_F(FolderItemSandbox, KindsAreTakenFromTheItemNotFromWhatALinkPointsAt) {
  fs::create_directory(P("folder"));
  WriteAll(P("file"), "12345");
  fs::create_symlink(P("folder"), P("link-to-folder"));
  fs::create_symlink(P("gone"), P("dangling"));
  EXPECT_TRUE(Item(P("folder")).IsDirectory());
  EXPECT_FALSE(Item(P("link-to-folder")).IsDirectory());
  EXPECT_TRUE(Item(P("link-to-folder")).IsAlias());
  // The link's target does not exist, yet the item does, because the question is about the link
  // itself.
  EXPECT_TRUE(Item(P("dangling")).Exists());
  EXPECT_FALSE(Item(P("missing")).Exists());
  EXPECT_EQ(Item(P("file")).Length(), 5);
  EXPECT_EQ(Item(P("folder")).Length(), 0);
  EXPECT_EQ(Item(P("missing")).Length(), 0);
  EXPECT_TRUE(Item(P("file")).IsWriteable());
  EXPECT_FALSE(Item(P("missing")).IsWriteable());
}

TEST_F(FolderItemSandbox, EntriesAreOneBasedWithAndWithoutLinkResolution) {
  fs::create_directory(P("d"));
  fs::create_directory(P("target"));
  WriteAll(P("d/b.txt"), "b");
  fs::create_symlink(P("target"), P("d/a-link"));
  fs::create_symlink(P("nowhere"), P("d/c-dangling"));
  const TFolderItem folder = Item(P("d"));
  // Entries count from 1, here in name order: a-link, b.txt, c-dangling. TrueItem gives the link
  // itself and Item what it points at, so entry 3 is counted and has a TrueItem but no Item. The
  // expected target goes through canonical since the temporary folder may itself lie behind a
  // link.
  ASSERT_EQ(folder.Count(), 3);
  EXPECT_EQ(folder.TrueItem(1)->NativePath(), P("d/a-link"));
  EXPECT_EQ(folder.Item(1)->NativePath(), fs::canonical(P("target")).string());
  EXPECT_EQ(folder.Item(2)->Name(), "b.txt");
  EXPECT_TRUE(folder.TrueItem(3)->IsAlias());
  EXPECT_FALSE(folder.Item(3));
  EXPECT_FALSE(folder.TrueItem(0));
  EXPECT_FALSE(folder.TrueItem(4));
  EXPECT_EQ(Item(P("d/b.txt")).Count(), 0);
}

TEST_F(FolderItemSandbox, EveryListedEntryIsReachableWhateverItsName) {
  fs::create_directory(P("d"));
  WriteAll(P("d/v1..2 notes"), "n");  // a name no configuration may give, but a disk may hold
  const TFolderItem folder = Item(P("d"));
  ASSERT_EQ(folder.Count(), 1);
  EXPECT_EQ(folder.TrueItem(1)->NativePath(), P("d/v1..2 notes"));
}

TEST_F(FolderItemSandbox, TypeCreatorAndVisibilityStayWithTheItem) {
  WriteAll(P("f"), "x");
  fs::create_symlink(P("f"), P("link"));
  // f comes first and is given its codes before link is looked at, so the empty type expected from
  // link shows that nothing is read through it.
  for (const char* name : {"f", "link"}) {
    SCOPED_TRACE(name);
    TFolderItem item = Item(P(name));
    EXPECT_EQ(item.MacType(), "");
    EXPECT_TRUE(item.Visible());
    item.SetMacType("ZIP ");
    item.SetMacCreator("BOOT");
    item.SetVisible(false);
    // A second item for the same path finds the values, so they live with the file on the disk and
    // not in the object.
    const TFolderItem again = Item(P(name));
    EXPECT_EQ(again.MacType(), "ZIP ");
    EXPECT_EQ(again.MacCreator(), "BOOT");
    EXPECT_FALSE(again.Visible());
  }
  // The link's codes are its own: the file it points at keeps what it was given.
  Item(P("link")).SetMacType("LINK");
  EXPECT_EQ(Item(P("f")).MacType(), "ZIP ");
  fs::rename(P("f"), P("g"));
  EXPECT_EQ(Item(P("g")).MacCreator(), "BOOT");
}

TEST_F(FolderItemSandbox, CopyReplacesAFileAndKeepsItsPermissions) {
  WriteAll(P("src"), "new contents");
  ::chmod(P("src").c_str(), 0750);
  WriteAll(P("dst"), "old");
  TFolderItem source = Item(P("src"));
  source.CopyFileTo(Item(P("dst")));
  EXPECT_EQ(source.LastErrorCode(), 0);
  EXPECT_EQ(ReadAll(P("dst")), "new contents");
  EXPECT_EQ(fs::status(P("dst")).permissions() & fs::perms::all, fs::perms(0750));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()),
            2);  // no leftovers
}

TEST_F(FolderItemSandbox, CopyOfALinkMakesALinkAndNeverTouchesItsTarget) {
  WriteAll(P("target"), "t");
  fs::create_symlink(P("target"), P("link"));
  TFolderItem link = Item(P("link"));
  link.CopyFileTo(Item(P("copy")));
  EXPECT_EQ(link.LastErrorCode(), 0);
  EXPECT_TRUE(fs::is_symlink(P("copy")));
  EXPECT_EQ(fs::read_symlink(P("copy")), P("target"));
}

TEST_F(FolderItemSandbox, CopyOfAFolderMakesAnEmptyFolderAndFailsOnAnExistingOne) {
  fs::create_directory(P("src"));
  WriteAll(P("src/inner"), "i");
  TFolderItem source = Item(P("src"));
  source.CopyFileTo(Item(P("dst")));
  EXPECT_EQ(source.LastErrorCode(), 0);
  EXPECT_TRUE(fs::is_empty(P("dst")));
  // dst now exists from the first copy. Unlike a file, which is replaced, a folder in the way is
  // an error.
  source.CopyFileTo(Item(P("dst")));
  EXPECT_EQ(source.LastErrorCode(), EEXIST);
}

TEST_F(FolderItemSandbox, CopyIntoAMissingFolderReportsTheFailure) {
  WriteAll(P("src"), "s");
  TFolderItem source = Item(P("src"));
  source.CopyFileTo(Item(P("no/such/dst")));
  EXPECT_EQ(source.LastErrorCode(), ENOENT);
}

TEST_F(FolderItemSandbox, MoveRenamesAndRefusesANonEmptyFolder) {
  WriteAll(P("a"), "a");
  TFolderItem a = Item(P("a"));
  a.MoveFileTo(Item(P("b")));
  EXPECT_EQ(a.LastErrorCode(), 0);
  EXPECT_EQ(ReadAll(P("b")), "a");
  fs::create_directory(P("full"));
  WriteAll(P("full/x"), "x");
  fs::create_directory(P("other"));
  TFolderItem other = Item(P("other"));
  other.MoveFileTo(Item(P("full")));
  EXPECT_NE(other.LastErrorCode(), 0);
  EXPECT_TRUE(fs::exists(P("full/x")));
}

TEST_F(FolderItemSandbox, DeleteRemovesALinkButNotItsTargetAndLeavesAFullFolder) {
  fs::create_directory(P("target"));
  WriteAll(P("target/keep"), "k");
  fs::create_symlink(P("target"), P("link"));
  TFolderItem link = Item(P("link"));
  link.Delete();
  EXPECT_EQ(link.LastErrorCode(), 0);
  // exists on the plain path would follow the link and also be false for a link whose target is
  // gone; symlink_status asks about the link itself.
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("link"))));
  TFolderItem target = Item(P("target"));
  target.Delete();
  EXPECT_EQ(target.LastErrorCode(), ENOTEMPTY);
  EXPECT_TRUE(fs::exists(P("target/keep")));
}

TEST_F(FolderItemSandbox, CreateAsFolderKeepsAnExistingItem) {
  TFolderItem folder = Item(P("new"));
  folder.CreateAsFolder();
  EXPECT_EQ(folder.LastErrorCode(), 0);
  EXPECT_TRUE(fs::is_directory(P("new")));
  WriteAll(P("file"), "f");
  TFolderItem file = Item(P("file"));
  file.CreateAsFolder();
  EXPECT_EQ(file.LastErrorCode(), EEXIST);
  EXPECT_EQ(ReadAll(P("file")), "f");
}

TEST_F(FolderItemSandbox, VolumeOfAMissingItemIsThatOfItsNearestFolder) {
  struct stat status {};
  ASSERT_EQ(::stat(dir_.Path().c_str(), &status), 0);
  // Neither missing nor deeper exists, so the answer comes from the temporary folder two levels
  // up, whose device number stat gives.
  EXPECT_EQ(Item(P("missing/deeper")).VolumeId(), static_cast<uint64_t>(status.st_dev));
}

}  // namespace
