#include "platform/installer/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ifw;
using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TTempDir;
using testsupport::WriteAll;

TFolderItem Item(const std::string& path) { return *TFolderItem::FromPosixPath(path); }

// Writes a zip with python3's zipfile: each entry is (name, text, Unix mode); a mode with
// S_IFLNK makes a symbolic link whose target is the text.
void MakeZip(const std::string& path, const std::string& entries) {
  const std::string script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "for name,text,mode in " +
      entries +
      ":\n"
      "  i=zipfile.ZipInfo(name); i.external_attr=mode<<16; i.create_system=3\n"
      "  z.writestr(i,text)\n"
      "z.close()\n";
  WriteAll(path + ".py", script);
  ASSERT_TRUE(RunTool("python3 '" + path + ".py' '" + path + "'"));
}

TEST(Tools, ExpandsAnArchiveIntoItsFolderAndMergesWithWhatIsThere) {
  TTempDir dir;
  MakeZip(dir.File("a.zip"),
          "[('App/',b'',0o40755),('App/readme.txt',b'hello',0o100644),"
          "('App/bin/run',b'#!/bin/sh',0o100755)]");
  fs::create_directories(dir.File("out/App"));
  WriteAll(dir.File("out/App/old.txt"), "kept");
  EXPECT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")), Item(dir.File("out"))).Expanded());
  EXPECT_EQ(ReadAll(dir.File("out/App/readme.txt")), "hello");
  EXPECT_EQ(ReadAll(dir.File("out/App/old.txt")), "kept");
  EXPECT_EQ(fs::status(dir.File("out/App/bin/run")).permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  EXPECT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")),
                               Item(dir.File("new/deeper")))  // made when missing
                  .Expanded());
  EXPECT_TRUE(fs::exists(dir.File("new/deeper/App/readme.txt")));
}

TEST(Tools, HostileEntriesAreRefusedAndTheRestIsWritten) {
  TTempDir dir;
  fs::create_directory(dir.File("outside"));
  MakeZip(dir.File("evil.zip"),
          "[('../escape.txt',b'x',0o100644),"
          "('__MACOSX/._readme',b'meta',0o100644),"
          "('suid',b'x',0o104755),"
          "('link',b'" +
              dir.File("outside") +
              "',0o120777),"
              "('link/through.txt',b'x',0o100644),"
              "('good.txt',b'ok',0o100644)]");
  fs::create_directory(dir.File("out"));
  EXPECT_FALSE(ExpandZipArchive(Item(dir.File("evil.zip")), Item(dir.File("out"))).Expanded());
  EXPECT_FALSE(fs::exists(dir.File("escape.txt")));
  EXPECT_FALSE(fs::exists(dir.File("out/__MACOSX")));
  EXPECT_TRUE(fs::is_empty(dir.File("outside")));
  EXPECT_EQ(ReadAll(dir.File("out/good.txt")), "ok");
  struct stat status {};
  ASSERT_EQ(::stat(dir.File("out/suid").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & (S_ISUID | S_ISGID), 0u);
}

TEST(Tools, AnArchiveThatIsNoZipFails) {
  TTempDir dir;
  WriteAll(dir.File("bad.zip"), "this is no archive");
  EXPECT_EQ(ExpandZipArchive(Item(dir.File("bad.zip")), Item(dir.File("out"))).Outcome,
            TExpandOutcome::Damaged);
  EXPECT_EQ(ExpandZipArchive(Item(dir.File("missing.zip")), Item(dir.File("out"))).Outcome,
            TExpandOutcome::Damaged);
}

TEST(Tools, OwnerPermissionsOpenTheItemButNeverALink) {
  TTempDir dir;
  WriteAll(dir.File("locked"), "x");
  ::chmod(dir.File("locked").c_str(), 0);
  fs::create_symlink(dir.File("locked"), dir.File("link"));
  EXPECT_FALSE(OpenOwnerPermissions(Item(dir.File("link"))));
  EXPECT_EQ(fs::status(dir.File("locked")).permissions() & fs::perms::all, fs::perms::none);
  EXPECT_TRUE(OpenOwnerPermissions(Item(dir.File("locked"))));
  EXPECT_EQ(fs::status(dir.File("locked")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(Tools, EjectIsOnlyLogged) {
  const size_t before = ToolLog().size();
  EjectOpticalTray();
  ASSERT_EQ(ToolLog().size(), before + 1);
  EXPECT_EQ(ToolLog().back(), "drutil tray eject -drive internal");
}

TEST(Tools, AliasIsALinkWithAValidName) {
  TTempDir dir;
  fs::create_directories(dir.File("Applications/Tool"));
  fs::create_directory(dir.File("Desktop"));
  WriteAll(dir.File("Desktop/Tool"), "an old file");
  EXPECT_TRUE(MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), "Tool"));
  EXPECT_EQ(fs::read_symlink(dir.File("Desktop/Tool")), dir.File("Applications/Tool"));
  EXPECT_FALSE(
      MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), "../Tool"));
  EXPECT_FALSE(MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), ""));
}

}  // namespace
