/*
 * Checks the installer's helpers for path texts, text search, hex decoding and file work. The text
 * helpers are tested with plain calls and tables of expected results. The file helpers run on real
 * files in a temporary folder that the InstallerFiles fixture holds, and their results are read
 * back with the standard library or with command line tools, so that a helper is not judged by its
 * own output alone. Some tests therefore need python3, zip and a shell. A theme through the whole
 * set is that relative paths are refused and that failures come back as false.
 */
#include "installer/ui/InstallerUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace bootpack;
using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TTempDir;
using testsupport::WriteAll;

// One path with the result expected from four functions, so a new case has to state all four.
struct TPathCase {
  const char* Path;
  const char* Folder;
  const char* Last;
  const char* Extension;
  const char* Containing;
};
// FolderPartOfPath keeps the final slash and ContainingFolderPath drops it. For something directly
// in an .app folder the latter goes one level higher, so "/Apps/Tool.app/x" gives "/Apps", with
// the letter case of ".app" ignored. Deeper inside the bundle it gives the direct parent again. A
// dot in a folder name, as in "a.b/c", makes no extension.
constexpr TPathCase kPathCases[] = {
    // path                FolderPartOfPath  LastPathComponent  FileExtension  ContainingFolderPath
    {"abc", "", "abc", "", ""},
    {"/a/b/", "/a/b/", "", "", "/a"},
    {"/f", "/", "f", "", ""},
    {"f", "", "f", "", ""},
    {"/x/archive.tar.gz", "/x/", "archive.tar.gz", ".gz", "/x"},
    {"a/b.c", "a/", "b.c", ".c", "a"},
    {"a.b/c", "a.b/", "c", "", "a.b"},
    {"/Apps/Tool.app/x", "/Apps/Tool.app/", "x", "", "/Apps"},
    {"/Apps/Tool.APP/file", "/Apps/Tool.APP/", "file", "", "/Apps"},
    {"/Apps/Tool.app/Sub/x", "/Apps/Tool.app/Sub/", "x", "", "/Apps/Tool.app/Sub"},
    {"/Applications/App/Docs/New.txt", "/Applications/App/Docs/", "New.txt", ".txt",
     "/Applications/App/Docs"},
};

TEST(InstallerUtilities, PathTexts) {
  for (const auto& c : kPathCases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(FolderPartOfPath(c.Path), c.Folder);
    EXPECT_EQ(LastPathComponent(c.Path), c.Last);
    EXPECT_EQ(FileExtension(c.Path), c.Extension);
    EXPECT_EQ(ContainingFolderPath(c.Path), c.Containing);
  }
  EXPECT_EQ(PathSeparator(), "/");
}

TEST(InstallerUtilities, ReplaceExtension) {
  EXPECT_EQ(ReplaceExtension("/x/archive.tar.gz", ".zip"), "/x/archive.tar.zip");
  // The dot belongs to the folder "a.b", so nothing is cut off and the new extension is appended.
  EXPECT_EQ(ReplaceExtension("/x/a.b/c", ".zip"), "/x/a.b/c.zip");
  EXPECT_EQ(ReplaceExtension("/t/Extra.zip", ""), "/t/Extra");
}

TEST(InstallerUtilities, PathUpToNthSeparator) {
  struct TCase {
    const char* Path;
    int N;
    const char* Level;
  };
  // The text before the Nth slash is returned, and the end of the path counts as one more slash.
  // "/Users/ann/App" has three, so N = 2 gives "/Users" and N = 4 the whole path. N = 5 finds
  // nothing and gives an empty text, as does N = 1, since nothing stands before the first slash.
  const TCase cases[] = {{"/Users/ann/App", 2, "/Users"},
                         {"/Users/ann/App", 3, "/Users/ann"},
                         {"/Users/ann/App", 4, "/Users/ann/App"},
                         {"/Users/ann/App", 5, ""},
                         {"/Users", 2, "/Users"},
                         {"/Users", 3, ""},
                         {"/Users", 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Path << " " << c.N);
    EXPECT_EQ(PathUpToNthSeparator(c.Path, c.N), c.Level);
  }
  std::string path = "/a/b/";
  StripTrailingSeparator(path);
  // The second call finds no separator at the end and must leave the path as it is.
  StripTrailingSeparator(path);
  EXPECT_EQ(path, "/a/b");
}

TEST(InstallerUtilities, ItemsOnlyFromAbsolutePaths) {
  // A path has to start with a slash to become an item; empty and relative texts give none, and
  // FileExists then answers false.
  EXPECT_FALSE(PosixPathToItem(""));
  EXPECT_FALSE(PosixPathToItem("relative/path"));
  EXPECT_FALSE(FileExists("relative/path"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(FolderPathWithSlash(std::nullopt), "");
  EXPECT_EQ(FolderPathWithSlash(PosixPathToItem("/tmp")), "/tmp/");
  // The root itself is not reported as a folder, so callers cannot use this test for "/". A
  // trailing slash, as in "/tmp/", does no harm.
  EXPECT_FALSE(FolderExists("/"));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_TRUE(FolderExists("/tmp/"));
  EXPECT_EQ(PosixToColonPath(*PosixPathToItem("/tmp")), ":tmp:");
}

TEST(InstallerUtilities, TextHelpers) {
  // Positions count from 1, which leaves 0 free to mean "not found". "/Vol/Setup.app/" is 15
  // characters long, so the match starts at 16, and letter case is ignored.
  EXPECT_EQ(FindInText("contents", "/Vol/Setup.app/Contents/MacOS"), 16);
  EXPECT_EQ(FindInText("x", "abc"), 0);
  EXPECT_EQ(FindInText("", "abc"), 0);
  // The start position limits the search, but the result still counts from the beginning of the
  // text: the "]" at 4 is skipped and the one at 8 is found.
  EXPECT_EQ(FindInTextFrom("]", "F[6]0[6]", 5, false), 8);
  // With true the letter case matters, so the "A" at 1 is passed over. A start beyond the end, as
  // in the next case, gives 0.
  EXPECT_EQ(FindInTextFrom("a", "A a", 1, true), 3);
  EXPECT_EQ(FindInTextFrom("a", "A a", 9, false), 0);
  EXPECT_TRUE(SameTextIgnoreCase("PackwellWait", "packwellwait"));
  EXPECT_FALSE(SameTextIgnoreCase("PackwellWait ", "PackwellWait"));
  EXPECT_EQ(ReverseString(""), "");
  EXPECT_EQ(ReverseString("ab\xC3\xA9"),
            "\xC3\xA9"
            "ba");  // "abé" reversed keeps the é whole
}

TEST(InstallerUtilities, HexDecoding) {
  EXPECT_EQ(DecodeHexText("414243", true), "ABC");
  // A last digit without a partner is dropped here, whereas HexToBytes throws below when it has
  // too few digits for the bytes asked for.
  EXPECT_EQ(DecodeHexText("4142434", true), "ABC");
  EXPECT_EQ(DecodeHexText("616263", false), "616263");
  EXPECT_EQ(DecodeHexText("", true), "");
  EXPECT_EQ(DecodeHexText("3C623E", true), "<b>");
  EXPECT_EQ(DecodeHexText("C3A9", true), "\xC3\xA9");  // UTF-8 from the builder stays
  EXPECT_EQ(DecodeHexText("E9", true), "\xC3\xA9");  // a Windows-1252 byte becomes UTF-8
  EXPECT_EQ(HexToBytes("FF00", 2), std::string("\xFF\x00", 2));
  // 42 * 16 is 672, and 672 - 2 * 256 leaves 160, which is 0xA0. In the high digit the surplus of
  // 32 over the usual value 10 disappears modulo 256.
  EXPECT_EQ(HexToBytes("a0", 1),
            std::string(1, static_cast<char>((42 * 16) % 256)));  // "a" counts 42
  EXPECT_THROW(HexToBytes("ABC", 2), ERangeError);
}

TEST(InstallerUtilities, ReplaceEachCharWorksOnBytesAndKeepsEveryCharacter) {
  EXPECT_EQ(ReplaceEachChar("a|b|c", '|', '\n'), "a\nb\nc");
  EXPECT_EQ(ReplaceEachChar("", '|', '\n'), "");
  // Working on bytes does not damage longer characters, because the bytes of a multi-byte UTF-8
  // character are all 0x80 or above and cannot equal "|".
  EXPECT_EQ(ReplaceEachChar("caf\xC3\xA9|\xE2\x82\xAC", '|', '\n'), "caf\xC3\xA9\n\xE2\x82\xAC");
  // A zero byte ends the text, so what follows it is not in the result.
  EXPECT_EQ(ReplaceEachChar(std::string("ab\0cd", 5), '|', '\n'), "ab");
}

TEST(InstallerUtilities, UnscrambleUndoesTheBuildersScrambling) {
  std::string empty;
  UnscrambleData(empty);
  EXPECT_EQ(empty, "");
  // The builder adds the offset to every odd position, modulo 256 (done here by python3).
  const std::string original = std::string("a$|~1$|~b\xFF\xF5\x00", 12);
  // The list d repeats the bytes of the original above, and the two must be changed together.
  // Positions count from 0: "$" at 1 becomes 0x24 + 13 = 0x31, and 0xff at 9 wraps to 12. The
  // result travels as hex so that zero bytes survive, and in upper case because HexToBytes counts
  // small letters differently.
  const auto scrambled = RunTool(
      "python3 -c \"import sys; "
      "d=bytes([0x61,0x24,0x7c,0x7e,0x31,0x24,0x7c,0x7e,0x62,0xff,0xf5,0x00]); "
      "sys.stdout.buffer.write("
      "bytes((b+13)%256 if i%2 else b for i,b in enumerate(d)).hex().upper().encode())\"");
  ASSERT_TRUE(scrambled);
  std::string bytes = HexToBytes(*scrambled, original.size());
  // An even position is unchanged and an odd one differs, which proves that the input really was
  // scrambled before the call that undoes it.
  EXPECT_EQ(bytes[0], original[0]);
  EXPECT_NE(bytes[1], original[1]);
  UnscrambleData(bytes);
  EXPECT_EQ(bytes, original);
}

class InstallerFiles : public installertest::TInstallerTest {
 protected:
  // Builds a path in the test's own folder. An empty name stands for the folder itself.
  std::string P(const std::string& name) const { return dir_.File(name); }
  TTempDir dir_;
};

TEST_F(InstallerFiles, CopyItemReplacesAFileAndKeepsTypeAndCreator) {
  WriteAll(P("src"), "payload");
  WriteAll(P("dst"), "old");
  // The codes are set on the source alone, so those found on the target later must have come with
  // the copy.
  PosixPathToItem(P("src"))->SetMacType("ZIP ");
  PosixPathToItem(P("src"))->SetMacCreator("BOOT");
  EXPECT_TRUE(CopyItem(P("src"), P("dst")));
  EXPECT_EQ(ReadAll(P("dst")), "payload");
  EXPECT_EQ(PosixPathToItem(P("dst"))->MacType(), "ZIP ");
  EXPECT_EQ(PosixPathToItem(P("dst"))->MacCreator(), "BOOT");
  EXPECT_FALSE(CopyItem(P("missing"), P("dst2")));
  EXPECT_FALSE(CopyItem(P("src"), "relative"));
  EXPECT_FALSE(
      CopyItem(P("src"), P("no/folder/dst")));  // the real result, not a guess from lengths
}

// A bundle with a nested folder, a file link, a folder link that makes a cycle, and codes.
void MakeBundle(const std::string& root) {
  fs::create_directories(root + "/Contents/MacOS");
  fs::create_directories(root + "/Contents/Resources/Deep");
  WriteAll(root + "/Contents/MacOS/Tool", "exe");
  WriteAll(root + "/Contents/Resources/Data2", "zip");
  WriteAll(root + "/Contents/Resources/Deep/x.txt", "x");
  fs::create_symlink("Data2", root + "/Contents/Resources/Current");
  // From Deep this link leads to Contents, which contains Deep again. A copy that followed links
  // would go round without end.
  fs::create_symlink("../..", root + "/Contents/Resources/Deep/Up");
  PosixPathToItem(root + "/Contents/Resources/Data2")->SetMacType("DAT2");
  PosixPathToItem(root + "/Contents/Resources/Data2")->SetMacCreator("PKWL");
}

TEST_F(InstallerFiles, CopyFolderTreeCopiesLinksAsLinksAndNeverLoops) {
  MakeBundle(P("Tool.app"));
  EXPECT_TRUE(CopyItem(P("Tool.app"), P("copy/Tool.app")) == false);  // its parent is missing
  fs::create_directory(P("copy"));
  EXPECT_TRUE(CopyItem(P("Tool.app"), P("copy/Tool.app")));
  const std::string copy = P("copy/Tool.app");
  EXPECT_EQ(ReadAll(copy + "/Contents/MacOS/Tool"), "exe");
  EXPECT_EQ(ReadAll(copy + "/Contents/Resources/Deep/x.txt"), "x");
  // read_symlink returns the stored text, so this shows that relative targets are kept word for
  // word and not rewritten to point into the source.
  EXPECT_EQ(fs::read_symlink(copy + "/Contents/Resources/Current"), "Data2");
  EXPECT_EQ(fs::read_symlink(copy + "/Contents/Resources/Deep/Up"), "../..");
  EXPECT_EQ(PosixPathToItem(copy + "/Contents/Resources/Data2")->MacType(), "DAT2");
  EXPECT_EQ(PosixPathToItem(copy + "/Contents/Resources/Data2")->MacCreator(), "PKWL");
  // The unzip tool lists the same tree for both (an independent view of the result).
  const auto listing = [](const std::string& root) {
    // find does not follow links by default, so it ends in spite of the cycle. Sorting is needed
    // because its order depends on the file system.
    return RunTool("cd '" + root + "' && find . | sort");
  };
  EXPECT_EQ(listing(P("Tool.app")), listing(copy));
}

TEST_F(InstallerFiles, CopyFolderTreeReportsAFailedEntryAndRefusesToCopyIntoItself) {
  MakeBundle(P("Tool.app"));
  fs::create_directories(P("dst/Contents/Resources/Data2"));  // a folder where a file must go
  // The file inside keeps this folder from being empty, so it cannot simply give way to the file
  // Data2.
  WriteAll(P("dst/Contents/Resources/Data2/blocker"), "b");
  EXPECT_FALSE(CopyFolderTree(P("Tool.app"), P("dst")));
  EXPECT_EQ(ReadAll(P("dst/Contents/MacOS/Tool")), "exe");  // the rest is still copied
  // A target inside the source would become part of what is being copied. The refusal has to come
  // before the folder is made, as the next line checks.
  EXPECT_FALSE(CopyFolderTree(P("Tool.app"), P("Tool.app/Contents/Again")));
  EXPECT_FALSE(fs::exists(P("Tool.app/Contents/Again")));
}

TEST_F(InstallerFiles, DeleteFolderTreeNeverFollowsOrOpensALink) {
  // The folder behind the links gets tight permissions on purpose. If the deletion loosened
  // permissions through a link, as it must do for the locked folder in the tree, the modes
  // compared below would show it.
  fs::create_directories(P("outside"));
  WriteAll(P("outside/keep"), "k");
  ::chmod(P("outside/keep").c_str(), 0400);
  ::chmod(P("outside").c_str(), 0500);
  fs::create_directories(P("tree/sub"));
  WriteAll(P("tree/sub/locked"), "l");
  ::chmod(P("tree/sub/locked").c_str(), 0);
  ::chmod(P("tree/sub").c_str(), 0500);  // removal needs the owner's write access back
  fs::create_symlink(P("outside"), P("tree/link-to-folder"));
  fs::create_symlink(P("outside/keep"), P("tree/sub/link-to-file"));
  DeleteFolderTree(P("tree"));
  // symlink_status looks at the entry itself. Plain exists would follow a link and report a
  // dangling one as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("tree"))));
  EXPECT_EQ(ReadAll(P("outside/keep")), "k");
  EXPECT_EQ(fs::status(P("outside/keep")).permissions() & fs::perms::all, fs::perms(0400));
  EXPECT_EQ(fs::status(P("outside")).permissions() & fs::perms::all, fs::perms(0500));
  ::chmod(P("outside").c_str(), 0700);
  // Here the link is the very path to delete: the link goes, and the folder it names stays.
  fs::create_symlink(P("outside"), P("top-link"));
  DeleteFolderTree(P("top-link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("top-link"))));
  EXPECT_TRUE(fs::exists(P("outside/keep")));
}

TEST_F(InstallerFiles, MoveItemReportsItsRealResult) {
  WriteAll(P("X"), "x");
  // On a volume that ignores letter case both names mean the same file, so the move is refused and
  // the file must still be there.
  EXPECT_FALSE(MoveItem(P("X"), P("x")));  // the same path, letter case ignored
  EXPECT_TRUE(fs::exists(P("X")));
  PosixPathToItem(P("X"))->SetMacCreator("BOOT");
  EXPECT_TRUE(MoveItem(P("X"), P("moved")));
  EXPECT_EQ(PosixPathToItem(P("moved"))->MacCreator(), "BOOT");
  EXPECT_FALSE(MoveItem(P("gone"), P("other")));
  fs::create_directories(P("staging/Docs"));
  fs::create_directories(P("target/Docs"));
  WriteAll(P("target/Docs/old"), "o");
  // The target folder holds a file, so it is neither merged nor replaced, and the source stays for
  // the caller to deal with.
  EXPECT_FALSE(MoveItem(P("staging/Docs"), P("target/Docs")));  // a full folder stays
  EXPECT_TRUE(fs::exists(P("staging/Docs")));
}

TEST_F(InstallerFiles, CopyPatchItemReplacesAWholeTree) {
  fs::create_directories(P("patch/Plugins"));
  WriteAll(P("patch/Plugins/new"), "n");
  fs::create_directories(P("app/Plugins/old"));
  WriteAll(P("app/Plugins/old/file"), "o");
  // The target folder is replaced, not merged: "old" has no counterpart in the patch and is gone
  // afterwards.
  EXPECT_TRUE(CopyPatchItem(P("patch/Plugins"), P("app/Plugins")));
  EXPECT_TRUE(fs::exists(P("app/Plugins/new")));
  EXPECT_FALSE(fs::exists(P("app/Plugins/old")));
  EXPECT_FALSE(CopyPatchItem(P("patch/missing"), P("app/x")));
}

TEST_F(InstallerFiles, LiesInsideFolderResolvesTheLinksOnTheWay) {
  fs::create_directories(P("inst/sub"));
  fs::create_directories(P("outside"));
  fs::create_directory_symlink("sub", P("inst/in"));
  fs::create_directory_symlink("../outside", P("inst/out"));
  fs::create_directory_symlink("nowhere", P("inst/dangling"));
  fs::create_directory_symlink(P("inst"), P("alias"));
  // Both texts are put under the test folder by P. The links in the parent folders are resolved,
  // but not the last component: "inst/out" is itself an entry of inst, while "inst/out/x" really
  // lies in outside. The folder is resolved too, so "alias" and "inst" are interchangeable. A
  // folder does not lie inside itself, and a missing folder contains nothing.
  const struct {
    const char* Path;
    const char* Folder;
    bool Inside;
  } cases[] = {
      {"inst/a.txt", "inst", true},  // missing, in the folder
      {"inst/sub/x", "inst", true},       {"inst/new/deeper/x", "inst", true},
      {"inst/in/x", "inst", true},  // through a link that stays inside
      {"inst/out", "inst", true},  // the link itself
      {"inst/out/x", "inst", false},      {"inst/out/new/deeper/x", "inst", false},
      {"inst/dangling/x", "inst", false}, {"inst/../outside/x", "inst", false},
      {"outside/x", "inst", false},       {"inst", "inst", false},
      {"alias/sub/x", "inst", true},      {"inst/sub/x", "alias", true},
      {"inst/sub/x", "missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " in " + c.Folder);
    EXPECT_EQ(LiesInsideFolder(P(c.Path), P(c.Folder)), c.Inside);
  }
  EXPECT_FALSE(LiesInsideFolder("inst/x", P("inst")));  // relative
}

TEST_F(InstallerFiles, ForceFolderPathMakesEveryLevel) {
  EXPECT_TRUE(ForceFolderPath(P("a/b/c/")));
  EXPECT_TRUE(fs::is_directory(P("a/b/c")));
  WriteAll(P("file"), "f");
  // A file stands where a folder is needed, so the call fails and leaves nothing below it.
  EXPECT_FALSE(ForceFolderPath(P("file/deeper")));
  EXPECT_FALSE(fs::exists(P("file/deeper")));
  EXPECT_FALSE(ForceFolderPath("relative/path"));
}

TEST_F(InstallerFiles, DeleteAndHide) {
  WriteAll(P("f"), "f");
  fs::create_directories(P("full/x"));
  DeleteFileAtPath(P("f"));
  // A folder with content is left alone, which makes this call unfit for removing trees.
  DeleteFileAtPath(P("full"));
  EXPECT_FALSE(fs::exists(P("f")));
  EXPECT_TRUE(fs::exists(P("full/x")));
  HideItem(P("full"));
  EXPECT_FALSE(PosixPathToItem(P("full"))->Visible());
  HideItem("full");  // relative: refused, nothing to test but that it does not throw
}

TEST_F(InstallerFiles, UnzipWithDittoClearsFirstOnlyWhenAsked) {
  // The archive is packed from within src, so its entries begin with App/ and unpack to dest/App.
  ASSERT_TRUE(RunTool(
      "cd '" + P("") +
      "' && mkdir -p src/App && echo hi > src/App/a.txt && cd src && zip -qr ../p.zip App"));
  fs::create_directories(P("dest/Old"));
  EXPECT_TRUE(UnzipWithDitto(P("p.zip"), P("dest"), false));
  EXPECT_TRUE(fs::exists(P("dest/Old")));
  EXPECT_EQ(ReadAll(P("dest/App/a.txt")), "hi\n");
  // With true the destination is emptied before unpacking, which removes Old; the call with false
  // had merged into it.
  EXPECT_TRUE(UnzipWithDitto(P("p.zip"), P("dest"), true));
  EXPECT_FALSE(fs::exists(P("dest/Old")));
  EXPECT_FALSE(UnzipWithDitto(P("missing.zip"), P("dest"), false));
  EXPECT_FALSE(UnzipWithDitto(P("p.zip"), "relative", false));
}

TEST_F(InstallerFiles, ReverseFileHeadTable) {
  struct TCase {
    const char* Bytes;
    int64_t Count;
    const char* After;
  };
  // The count is the number of leading bytes to reverse: 4 turns "abcdef" into "dcbaef". A count
  // above the length reverses the whole file, and 0 or 1 changes nothing but still succeeds, as
  // does an empty file.
  const TCase cases[] = {{"abc", 5, "cba"},       {"abcdef", 0, "abcdef"}, {"abcdef", 1, "abcdef"},
                         {"abcdef", 4, "dcbaef"}, {"abcdef", 3, "cbadef"}, {"", 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Bytes << " " << c.Count);
    WriteAll(P("f"), c.Bytes);
    EXPECT_TRUE(ReverseFileHead(P("f"), c.Count));
    EXPECT_EQ(ReadAll(P("f")), c.After);
  }
  EXPECT_FALSE(ReverseFileHead(P("missing"), 3));
  EXPECT_FALSE(ReverseFileHead("relative", 3));
}

// A head over several of the blocks the reversal swaps at a time, every byte checked: the
// blocks must meet in the middle without a byte lost, doubled or left unswapped.
TEST_F(InstallerFiles, ReverseFileHeadOverSeveralBlocksReversesEveryByte) {
  constexpr size_t kBlock = size_t{1} << 20;
  std::string bytes(3 * kBlock + 777, '\0');
  // A fixed seed gives the same bytes on each run. The top byte of the state is used because the
  // low bits of such a generator repeat after short periods.
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  // All three counts are odd, so a middle byte has to stay in place. The last count covers the
  // whole file; the other two leave a tail that must not change.
  for (const size_t count : {kBlock + 1, 2 * kBlock + 12345, 3 * kBlock + 777}) {
    SCOPED_TRACE(count);
    WriteAll(P("f"), bytes);
    ASSERT_TRUE(ReverseFileHead(P("f"), static_cast<int64_t>(count)));
    std::string expected = bytes;
    std::reverse(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(count));
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(ReadAll(P("f")) == expected);
  }
}

// Reads the highest memory use of the process so far. This mark never falls, so the difference of
// two readings tells how far the work between them raised it.
long PeakResidentKB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(InstallerFiles, ReverseFileHeadStreamsALargeSparseFileWithFlatMemory) {
  constexpr int64_t kLength = 600'000'000;
  constexpr int64_t kCount = 5'000'003;  // odd, over several chunks
  {
    const int fd = ::open(P("big").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extending the file without writing leaves a hole that reads as zeros, so 600 MB cost hardly
    // any disk space or time.
    ASSERT_EQ(::ftruncate(fd, kLength), 0);
    ASSERT_EQ(::pwrite(fd, "HEAD", 4, 0), 4);
    // Offset 2,500,001 has as many bytes before it as after it within the head of 5,000,003.
    ASSERT_EQ(::pwrite(fd, "M", 1, kCount / 2), 1);
    ASSERT_EQ(::pwrite(fd, "TAIL", 4, kLength - 4), 4);
    ::close(fd);
  }
  const long before = PeakResidentKB();
  ASSERT_TRUE(ReverseFileHead(P("big"), kCount));
  const auto at = [this](int64_t offset, size_t size) {
    std::string bytes(size, '\0');
    const int fd = ::open(P("big").c_str(), O_RDONLY);
    EXPECT_EQ(::pread(fd, bytes.data(), size, offset), static_cast<ssize_t>(size));
    ::close(fd);
    return bytes;
  };
  // The byte at offset 0 moves to kCount - 1, so the four marker bytes now end the head in reverse
  // order, and zeros from its far end take their place.
  EXPECT_EQ(at(kCount - 4, 4), "DAEH");
  EXPECT_EQ(at(kCount / 2, 1), "M");  // the middle byte of an odd head stays
  EXPECT_EQ(at(0, 4), std::string(4, '\0'));
  EXPECT_EQ(at(kLength - 4, 4), "TAIL");
  EXPECT_EQ(fs::file_size(P("big")), static_cast<uintmax_t>(kLength));
  // Reversing the same head twice restores it.
  ASSERT_TRUE(ReverseFileHead(P("big"), kCount));
  EXPECT_EQ(at(0, 4), "HEAD");
  EXPECT_LT(PeakResidentKB() - before, 64 * 1024);  // far below the file's 600 MB
}

TEST_F(InstallerFiles, WaitsYieldUntilTheTicksHavePassed) {
  int yields = 0;
  // The task counts how often the wait gives time to background work.
  TheApp().AddBackgroundTask([&yields] { return ++yields > 0; });
  const int64_t start = TheApp().Ticks();
  WaitSeconds(0);
  EXPECT_EQ(TheApp().Ticks(), start);
  WaitSeconds(2);
  // Two seconds are 120 ticks, 60 to the second, and the wait may overrun by less than one tick.
  EXPECT_GE(TheApp().Ticks() - start, 120);
  EXPECT_LT(TheApp().Ticks() - start, 121);
  // Over 100 yields in about 120 ticks show that the wait runs in small steps and does not block
  // in one piece.
  EXPECT_GT(yields, 100);
  BringToFront();
  EXPECT_EQ(TheApp().FrontRequests(), 1);
}

TEST_F(InstallerFiles, InstallerFolderAndApplicationsFolder) {
  fs::create_directories(P("CD/Setup.app/Contents/MacOS"));
  ifw::SetExecutablePathOverride(P("CD/Setup.app/Contents/MacOS/Setup"));
  // The result is the folder that holds the bundle, four levels above the executable, with a final
  // slash.
  EXPECT_EQ(InstallerFolderPath(), P("CD/"));
  testsupport::TScopedEnv home("HOME", P("home"));
  EXPECT_EQ(ApplicationsFolderPath()->NativePath(), P("home/Applications"));
}

}  // namespace
