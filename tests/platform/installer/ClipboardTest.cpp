/*
 * Checks the program's text clipboard, one static store held either in memory or in a file inside
 * a folder. The fixture puts the memory store in place before and after each test, so that no text
 * or folder of one test reaches the next. The file tests switch the store over and compare what
 * goes through TClipboard with what is on the disk.
 */
#include "platform/installer/Clipboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using ifw::TClipboard;
using testsupport::ReadAll;
using testsupport::TScopedEnv;
using testsupport::TTempDir;
using testsupport::WriteAll;

class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override { TClipboard::UseMemoryStore(); }
  void TearDown() override { TClipboard::UseMemoryStore(); }
};

TEST_F(ClipboardTest, MemoryStoreStartsEmptyAndKeepsTheLastText) {
  EXPECT_EQ(TClipboard::Text(), "");
  TClipboard::SetText("/Volumes/CD/");
  TClipboard::SetText("PackwellWait");
  EXPECT_EQ(TClipboard::Text(), "PackwellWait");
}

TEST_F(ClipboardTest, FileStoreIsSharedThroughAPrivateFolder) {
  TTempDir dir;
  const std::string folder = dir.File("runtime");
  ASSERT_TRUE(TClipboard::UseFileStore(folder));
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  TClipboard::SetText("/Users/ann/Install/");
  EXPECT_EQ(ReadAll(folder + "/clipboard"), "/Users/ann/Install/");
  WriteAll(folder + "/clipboard", "PackwellDone:Ready");  // what another process writes
  EXPECT_EQ(TClipboard::Text(), "PackwellDone:Ready");
}

TEST_F(ClipboardTest, FileStoreRefusesAFolderOthersCanEnter) {
  TTempDir dir;
  const std::string folder = dir.File("open");
  fs::create_directory(folder);
  ::chmod(folder.c_str(), 0755);
  // A refused folder leaves the store as it was: mode 0755 lets others in, UseFileStore returns
  // false, and the text set before is still read.
  TClipboard::SetText("kept");
  EXPECT_FALSE(TClipboard::UseFileStore(folder));
  EXPECT_EQ(TClipboard::Text(), "kept");
  EXPECT_FALSE(TClipboard::UseFileStore("relative"));
}

TEST_F(ClipboardTest, PrivateRuntimeFolderFollowsXdgRuntimeDir) {
  TScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1234");
  EXPECT_EQ(TClipboard::PrivateRuntimeFolder(), "/run/user/1234/bootpack");
}

}  // namespace
