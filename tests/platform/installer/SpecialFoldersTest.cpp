/*
 * Checks where the special folders lie, given the environment, the user-dirs.dirs file and the
 * path of the running program. The environment is set through TScopedEnv; the executable path is a
 * global override.
 */
#include "platform/installer/SpecialFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

using namespace ifw;
using testsupport::TScopedEnv;
using testsupport::TTempDir;
using testsupport::WriteAll;

TEST(SpecialFolders, ApplicationsAndDesktopLieInTheHomeFolder) {
  TTempDir dir;
  TScopedEnv home("HOME", dir.Path().string());
  TScopedEnv config("XDG_CONFIG_HOME", dir.File("config"));
  TScopedEnv desktopDir("XDG_DESKTOP_DIR", "");
  EXPECT_EQ(ApplicationsFolder()->NativePath(), dir.File("Applications"));
  // No user-dirs.dirs exists yet, so the default name in the home folder holds.
  EXPECT_EQ(DesktopFolder()->NativePath(), dir.File("Desktop"));
  std::filesystem::create_directory(dir.File("config"));
  // The file is read anew on the next call, and its $HOME is replaced by the home folder.
  WriteAll(dir.File("config/user-dirs.dirs"), "# xdg\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(DesktopFolder()->NativePath(), dir.File("Schreibtisch"));
  TScopedEnv explicitDesktop("XDG_DESKTOP_DIR", "/elsewhere/Desk");
  // The environment variable wins over the file.
  EXPECT_EQ(DesktopFolder()->NativePath(), "/elsewhere/Desk");
}

TEST(SpecialFolders, TemporaryFolderFollowsTmpdir) {
  {
    TScopedEnv tmp("TMPDIR", "/var/tmp/");
    // The trailing slash is dropped.
    EXPECT_EQ(TemporaryFolder()->NativePath(), "/var/tmp");
  }
  TScopedEnv relative("TMPDIR", "relative");
  // A relative TMPDIR is ignored in favour of /tmp.
  EXPECT_EQ(TemporaryFolder()->NativePath(), "/tmp");
}

TEST(SpecialFolders, ExecutableIsThisProgramUnlessOverridden) {
  EXPECT_EQ(ExecutableFile()->NativePath(), std::filesystem::canonical("/proc/self/exe").string());
  SetExecutablePathOverride("/Volumes/CD/Setup.app/Contents/MacOS/Setup");
  EXPECT_EQ(ExecutableFile()->Name(), "Setup");
  // For a program in a bundle this is the folder that holds the .app, not the MacOS folder inside
  // it.
  EXPECT_EQ(ApplicationFolder()->NativePath(), "/Volumes/CD");
  SetExecutablePathOverride("/opt/tools/setup");
  EXPECT_EQ(ApplicationFolder()->NativePath(), "/opt/tools");
  // The override is global and would otherwise reach later tests.
  SetExecutablePathOverride(std::nullopt);
}

}  // namespace
