#include "platform/rtl/IOUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

struct TNameCase {
  const char* Name;
  bool Valid;
};
const TNameCase kNameCases[] = {
    {"Chart 1.map", true}, {"Ærø.crs", true},      {".hidden", true}, {"a.b.c", true},
    {"", false},           {".", false},           {"..", false},     {"a/b", false},
    {"a\\b", false},       {"../etc", false},      {"x..y", false},   {"/", false},
    {"tab\tname", false},  {"line\nbreak", false}, {"del\x7F", false}};

TEST(IOUtils, PathNameValidator) {
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Name)));
    EXPECT_EQ(IsValidPathName(c.Name), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(CombinePath("/data/", c.Name), std::string("/data/") + c.Name);
      EXPECT_EQ(CombinePath("/data", c.Name), std::string("/data/") + c.Name);
    } else {
      EXPECT_THROW(CombinePath("/data", c.Name), EArgumentException);
    }
  }
}

// A folder entry holds 255 bytes, and the temporary file of an atomic write adds "." in front and
// ".~tmp", a process id (up to 10 digits), "-" and a counter (up to 20 digits) behind: 37 bytes.
// 255 - 37 = 218 is the longest name that can always be written; a longer one is refused before
// it names a file.
TEST(IOUtils, PathNameValidatorBoundsTheLength) {
  for (const auto& [bytes, valid] : {std::pair{218, true}, std::pair{219, false},
                                     std::pair{241, false}, std::pair{255, false}}) {
    SCOPED_TRACE(bytes);
    const std::string name(static_cast<size_t>(bytes), 'n');
    EXPECT_EQ(IsValidPathName(name), valid);
    if (!valid) {
      EXPECT_THROW(CombinePath("/data", name), EArgumentException);
    }
  }
  TTempDir dir;
  const std::string longest(218, 'n');
  SaveBytes(CombinePath(dir.Path().string(), longest), "stored");
  EXPECT_EQ(ReadAll(dir.File(longest)), "stored");
}

TEST(IOUtils, FilesAndFolders) {
  TTempDir dir;
  const std::string file = dir.File("a.txt");
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(FileSize(file), -1);
  WriteAll(file, "12345");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_EQ(FileSize(file), 5);
  EXPECT_FALSE(FileExists(dir.Path().string()));
  EXPECT_TRUE(DirectoryExists(dir.Path().string()));

  const std::string nested = dir.File("x/y/z");
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_FALSE(ForceDirectories(file + "/sub"));

  EXPECT_TRUE(RenameFile(file, dir.File("b.txt")));
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "12345");
  EXPECT_FALSE(RenameFile(file, dir.File("c.txt")));

  WriteAll(dir.File("c.txt"), "old and longer");
  EXPECT_TRUE(CopyFile(dir.File("b.txt"), dir.File("c.txt")));
  EXPECT_EQ(ReadAll(dir.File("c.txt")), "12345");
  EXPECT_FALSE(CopyFile(dir.File("missing"), dir.File("c.txt")));
  EXPECT_EQ(ReadAll(dir.File("c.txt")), "12345");

  EXPECT_TRUE(DeleteFile(dir.File("b.txt")));
  EXPECT_FALSE(DeleteFile(dir.File("b.txt")));
  EXPECT_FALSE(DeleteFile(nested));
}

TEST(IOUtils, ListingsAreFilteredAndSortedByName) {
  TTempDir dir;
  for (const char* name : {"b.map", "a.map", "C.MAP", "c.mst", "a.map.bak", "10.map"}) {
    WriteAll(dir.File(name), "x");
  }
  ForceDirectories(dir.File("sub.map"));
  ForceDirectories(dir.File("Another"));
  const std::string root = dir.Path().string() + "/";
  EXPECT_EQ(
      GetFiles(dir.Path().string(), "*.map"),
      (std::vector<std::string>{root + "10.map", root + "C.MAP", root + "a.map", root + "b.map"}));
  EXPECT_EQ(GetFiles(dir.Path().string(), "?.m*").size(), 5u);  // a, b, C .map, c.mst, a.map.bak
  EXPECT_EQ(GetDirectories(dir.Path().string()),
            (std::vector<std::string>{root + "Another", root + "sub.map"}));
  EXPECT_TRUE(GetFiles(dir.File("missing"), "*").empty());
}

struct TPatternCase {
  const char* Name;
  const char* Pattern;
  bool Matches;
};
constexpr TPatternCase kPatternCases[] = {{"chart.map", "*.map", true},
                                          {"chart.MAP", "*.map", true},
                                          {"chart.mapx", "*.map", false},
                                          {"a", "*", true},
                                          {"", "*", true},
                                          {"abc", "a?c", true},
                                          {"ac", "a?c", false},
                                          {"aXbXc", "a*b*c", true},
                                          {"abcb", "*b", true},
                                          {"abc", "*b", false},
                                          {"x.tar.gz", "*.*.gz", true},
                                          {"abc", "abc*", true}};

TEST(IOUtils, PatternMatching) {
  for (const auto& c : kPatternCases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Pattern);
    EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches);
  }
}

TEST(IOUtils, DocumentsFolder) {
  {
    testsupport::TScopedEnv documents("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(GetDocumentsPath(), "/srv/docs");
  }
  testsupport::TScopedEnv documents("XDG_DOCUMENTS_DIR", "");
  {
    testsupport::TScopedEnv home("HOME", "/home/skipper");
    EXPECT_EQ(GetDocumentsPath(), "/home/skipper/Documents");
  }
  testsupport::TScopedEnv home("HOME", "");
  EXPECT_NE(GetDocumentsPath(), "/Documents");  // the account's home folder, not the root
  EXPECT_TRUE(GetDocumentsPath().ends_with("/Documents"));
}

TEST(IOUtils, BytesLoadAndSave) {
  TTempDir dir;
  const std::string bytes("\0\x01\xFFtext\r\n", 9);
  SaveBytes(dir.File("data.bin"), bytes);
  EXPECT_EQ(ReadAll(dir.File("data.bin")), bytes);
  EXPECT_EQ(LoadBytes(dir.File("data.bin")), bytes);
  EXPECT_THROW(LoadBytes(dir.File("missing.bin")), EFOpenError);
  EXPECT_THROW(SaveBytes(dir.File("no/such/folder.bin"), bytes), EFOpenError);
  EXPECT_THROW(SaveBytes(dir.Path().string() + "/", bytes), EFOpenError);
}

void FailBeforeRename(const std::string&) { throw EWriteError("killed before the rename"); }

class THookGuard {
 public:
  THookGuard() { SetBeforeRenameHook(FailBeforeRename); }
  ~THookGuard() { SetBeforeRenameHook(nullptr); }
};

TEST(IOUtils, AWriterKilledBeforeTheRenameLeavesTheOldFile) {
  TTempDir dir;
  const std::string file = dir.File("settings.ini");
  WriteAll(file, "old contents\n");
  {
    THookGuard hook;
    EXPECT_THROW(SaveBytes(file, "new"), EWriteError);
    EXPECT_FALSE(CopyFile(file, file));
  }
  EXPECT_EQ(ReadAll(file), "old contents\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(IOUtils, AnUnfinishedWriteIsInvisibleUntilCommitted) {
  TTempDir dir;
  const std::string file = dir.File("track.trd");
  WriteAll(file, "old");
  {
    TAtomicFile writer(file);
    writer.Write("new", 3);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(GetFiles(dir.Path().string()).size(), 1u);  // the temporary file is not listed
  }
  EXPECT_EQ(ReadAll(file), "old");  // never committed
  TAtomicFile writer(file);
  writer.Write("new", 3);
  writer.Commit();
  EXPECT_EQ(ReadAll(file), "new");
  EXPECT_THROW(writer.Commit(), EWriteError);
}

TEST(IOUtils, AtomicWritesKeepTheTargetsPermissions) {
  TTempDir dir;
  const std::string file = dir.File("token.ini");
  WriteAll(file, "secret");
  ::chmod(file.c_str(), 0600);
  SaveBytes(file, "new secret");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
