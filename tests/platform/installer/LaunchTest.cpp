/*
 * Checks the launching of bundles and the opening of web addresses, both by the log they leave
 * and, in Spawn mode, by real child processes. Launch mode and log are global, so the fixture sets
 * RecordOnly and clears the log around each test, and a test that needs a process switches to
 * Spawn itself. MakeBundle supplies a shell script as the program; what it writes to "args" shows
 * which arguments arrived.
 */
#include "platform/installer/Launch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>

#include "platform/installer/Application.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/installer/InstallerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ifw;
using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

using installertest::Item;

class LaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearLaunchLog();
    SetLaunchMode(TLaunchMode::RecordOnly);
  }
  void TearDown() override {
    // The mode outlives the fixture: left at Spawn, it would make later tests start real programs.
    SetLaunchMode(TLaunchMode::RecordOnly);
    ClearLaunchLog();
  }
  // A bundle "<name>.app" whose executable writes its arguments, one a line, to "args".
  std::string MakeBundle(const std::string& name) {
    const std::string bundle = dir_.File(name + ".app");
    fs::create_directories(bundle + "/Contents/MacOS");
    const std::string executable = bundle + "/Contents/MacOS/" + name;
    // The quoted "$@" keeps each argument whole, so "two words" gives one line and not two.
    WriteAll(executable, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir_.File("args") + "'\n");
    fs::permissions(executable, fs::perms::owner_all);
    return bundle;
  }
  TTempDir dir_;
};

TEST_F(LaunchTest, RecordsEveryLaunchAndFindsTheBundleExecutable) {
  const std::string bundle = MakeBundle("Tool");
  EXPECT_TRUE(LaunchItem(Item(bundle), {"a"}, true));
  fs::create_directory(dir_.File("Plain"));
  EXPECT_FALSE(LaunchItem(Item(dir_.File("Plain"))));
  EXPECT_FALSE(LaunchItem(Item(dir_.File("missing.app"))));
  // Failed launches are logged as well: the bundle, the plain folder and the missing bundle make
  // three.
  ASSERT_EQ(LaunchLog().size(), 3u);
  EXPECT_EQ(LaunchLog()[0].Path, bundle);
  EXPECT_EQ(LaunchLog()[0].Arguments, std::vector<std::string>{"a"});
  EXPECT_TRUE(LaunchLog()[0].Activate);
}

TEST_F(LaunchTest, SpawnPassesArgumentsUntouchedByAnyShell) {
  const std::string bundle = MakeBundle("Echo");
  SetLaunchMode(TLaunchMode::Spawn);
  // A shell would split the first, run the command in the second and replace the star with file
  // names.
  const std::vector<std::string> arguments{"two words", "$(touch pwned); rm -rf x", "*"};
  ASSERT_TRUE(LaunchItem(Item(bundle), arguments));
  int status = 0;
  // Waits for the script to end, so that "args" is complete before it is read.
  ASSERT_GT(::wait(&status), 0);  // the launched process
  EXPECT_EQ(ReadAll(dir_.File("args")), "two words\n$(touch pwned); rm -rf x\n*\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

// A launched program that ends is reaped by the installer's own event loop: no zombie stays.
TEST_F(LaunchTest, LaunchedProgramsThatEndAreReaped) {
  const std::string bundle = MakeBundle("Quick");
  SetLaunchMode(TLaunchMode::Spawn);
  ASSERT_TRUE(LaunchItem(Item(bundle), {"x"}));
  ASSERT_TRUE(LaunchItem(Item(bundle), {"y"}));
  // The count may be above zero only while a child is left: with none, waitid would fail with
  // ECHILD and end the test.
  while (ReapLaunchedPrograms() > 0) {
    siginfo_t ended{};
    // Blocks until a child has ended, and leaves it unreaped: the event loop must reap it.
    ASSERT_EQ(::waitid(P_ALL, 0, &ended, WEXITED | WNOWAIT), 0);
    App().DoEvents();
  }
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // no child left, ended or not
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(LaunchTest, OnlyWebAddressesAreOpened) {
  struct TUrlCase {
    const char* Url;
    bool Opened;
  };
  // The scheme is matched without regard to case, and an address without one is refused.
  const TUrlCase cases[] = {{"http://example.com", true},  {"HTTPS://example.com/x", true},
                            {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                            {"www.example.com", false},    {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Url);
    EXPECT_EQ(OpenURL(c.Url), c.Opened);
  }
  // Opened addresses are logged in call order and as given, capitals included; refused ones leave
  // no entry.
  EXPECT_EQ(OpenedURLs(),
            (std::vector<std::string>{"http://example.com", "HTTPS://example.com/x"}));
}

}  // namespace
