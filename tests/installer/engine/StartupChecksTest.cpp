// The start-up: machine checks, the administrator probe, the execute-before application's
// clipboard answers, and the filling of the main window.
#include <gtest/gtest.h>

#include "installer/engine/ExecuteBefore.h"
#include "installer/engine/StartupChecks.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/SystemInfo.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::TClipboard;

// Runs the installer's start-up against a sandbox bundle and a faked machine, and judges it by
// results, message boxes and control states. Some tests call one check directly on a window that
// was not opened; others write a configuration, open the window and learn through Quits whether
// start-up ended the application. The list of message boxes keeps growing during a test, so the
// table tests note its size before a case and compare the tail. The execute-before test adds a
// background task that plays the launched application on the test clock.
class StartupChecksTest : public TEngineTest {
 protected:
  // Media() reads the base class's root folder, which exists by now because bases are constructed
  // before members. Once the bundle counts as running, its Resources folder is where start-up
  // looks for its files.
  StartupChecksTest() : bundle_(Media()) { bundle_.UseAsRunning(); }
  TTestBundle bundle_;
};

// One faked machine with the requirements set on the window; an empty Messages also means that the
// check must pass.
struct TMachineCase {
  const char* MinOS;
  const char* MinRAM;
  // nullopt stands for a machine whose version is not known, which must fail a recognized system
  // requirement.
  std::optional<std::pair<int32_t, int32_t>> Version;
  int32_t MemoryMB;
  std::vector<std::string> Messages;
};

TEST_F(StartupChecksTest, MachineChecks) {
  // The rows pin the limits: 1GB means 1000 MB, so 1000 passes and 999 fails, and 32GB fails at
  // 31999. Letter case does not matter. "MacOS10.11", "10.7" without the prefix and "3GB" demand
  // nothing, so even 1 MB passes the last. Versions compare by number, not as text: 10.9 is below
  // 10.10.
  const TMachineCase cases[] = {
      {"MacOS10.9", "", std::pair{10, 9}, 4000, {}},
      {"MacOS10.9", "", std::pair{10, 12}, 4000, {}},
      {"MacOS10.9", "", std::pair{11, 0}, 4000, {}},
      {"macos10.9", "", std::pair{10, 8}, 4000, {"Mac OS X 10.9 or later is required."}},
      {"MacOS10.10", "", std::pair{10, 9}, 4000, {"Mac OS X 10.10 or later is required."}},
      {"MacOS10.11", "", std::pair{10, 1}, 4000, {}},
      {"10.7", "", std::pair{9, 0}, 4000, {}},
      {"MacOS10.7", "", std::nullopt, 4000, {"Mac OS X 10.7 or later is required."}},
      {"", "1GB", std::pair{10, 15}, 1000, {}},
      {"", "1gb", std::pair{10, 15}, 999, {"1 GB RAM is required."}},
      {"", "32GB", std::pair{10, 15}, 31999, {"32 GB RAM is required."}},
      {"", "250MB", std::pair{10, 15}, 250, {}},
      {"", "3GB", std::pair{10, 15}, 1, {}},
      {"MacOS10.8",
       "2GB",
       std::pair{10, 7},
       1999,
       {"Mac OS X 10.8 or later is required.", "2 GB RAM is required."}},
  };
  for (const TMachineCase& c : cases) {
    SCOPED_TRACE(std::string(c.MinOS) + " " + c.MinRAM + " " + std::to_string(c.MemoryMB));
    // Both overrides are set again for each case, since the values of the case before would
    // otherwise still apply.
    ifw::SetCompatibilityVersion(c.Version);
    ifw::SetPhysicalMemoryOverrideMB(c.MemoryMB);
    BootpackEngineWindow window;
    window.fMinOS = c.MinOS;
    window.fMinRAM = c.MinRAM;
    const size_t before = Messages().size();
    EXPECT_EQ(CheckMinOSorRAM(window), c.Messages.empty());
    const std::vector<std::string> all = Messages();
    // The last row expects two messages in this order, so a failed system check must not keep the
    // memory check from running.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              c.Messages);
  }
}

TEST_F(StartupChecksTest, AdministratorProbeLeavesNothingAndSparesXTxt) {
  // A file of this name may belong to the user, so the probe must neither overwrite nor delete it.
  testsupport::WriteAll((Applications() / "X.txt").string(), "the user's");
  EXPECT_TRUE(CheckAdminAccount());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Applications()))
    left.push_back(entry.path().filename());
  // Comparing the whole folder, not just looking for X.txt, also catches a probe file left behind
  // under some other name.
  EXPECT_EQ(left, std::vector<std::string>{"X.txt"});
  EXPECT_EQ(testsupport::ReadAll((Applications() / "X.txt").string()), "the user's");
  EXPECT_TRUE(Messages().empty());
}

// The user's Applications folder as a new account has it (missing), or as no file can be made
// in it: whether the check passes, and what the sandbox home holds afterwards.
struct TApplicationsCase {
  const char* Name;
  // Runs on a freshly made, empty Applications folder, before HOME is changed.
  std::function<void(const std::filesystem::path& applications)> Prepare;
  /// HOME below the sandbox home ("" for the sandbox home itself).
  const char* HomeBelow;
  bool Passes;
  // In sorted order, because EntryNames sorts what it finds.
  std::vector<std::string> HomeAfter;
};

TEST_F(StartupChecksTest, MissingApplicationsFolderIsNoMissingAdministratorAccount) {
  namespace fs = std::filesystem;
  const auto nothing = [](const fs::path&) {};
  // In the first row the check passes and still leaves no Applications folder behind. In the last,
  // HOME names a folder that does not exist; the check must fail without creating "gone", which
  // would show up in the listing.
  const TApplicationsCase cases[] = {
      {"missing", [](const fs::path& a) { fs::remove_all(a); }, "", true, {"Desktop"}},
      {"a file in its place",
       [](const fs::path& a) {
         fs::remove_all(a);
         testsupport::WriteAll(a.string(), "not a folder");
       },
       "",
       false,
       {"Applications", "Desktop"}},
      {"in a home that is not there", nothing, "gone", false, {"Applications", "Desktop"}},
  };
  for (const TApplicationsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path sandboxHome = Applications().parent_path();
    // The case before may have left a plain file here or nothing at all; removing first lets
    // create_directories succeed either way.
    fs::remove_all(Applications());
    fs::create_directories(Applications());
    c.Prepare(Applications());
    testsupport::TScopedEnv home("HOME", (sandboxHome / c.HomeBelow).string());
    const size_t before = Messages().size();
    EXPECT_EQ(CheckAdminAccount(), c.Passes);
    EXPECT_EQ(EntryNames(sandboxHome), c.HomeAfter);
    // Stops the test when no new message came, since back() below would then read an old message
    // or an empty list.
    ASSERT_EQ(Messages().size(), before + (c.Passes ? 0 : 1));
    if (!c.Passes) {
      EXPECT_EQ(Messages().back(),
                "Cannot Install\n\nAn Administrator account is required to run this installer.");
    }
  }
}

// The execute-before application, played by a background task: after its launch it puts each
// answer on the clipboard once the given milliseconds have passed.
struct TAnswerStep {
  // Counted from the moment the player sees the launch, not from the previous answer. Answers must
  // be in ascending order, because the player looks at the next one alone.
  int64_t AfterMs;
  std::string Text;
};
struct TExecuteBeforeCase {
  const char* Name;
  std::vector<TAnswerStep> Answers;
  bool Result;
  std::vector<std::string> Messages;
  // A lower bound on the test clock for the whole call.
  int64_t MinWaitMs;
};

TEST_F(StartupChecksTest, ExecuteBeforeAnswers) {
  // Only an abort answer gives false; the text after the colon becomes a message box, and an empty
  // text shows none. Any answer at 200 ms, even "hello", lengthens the least wait from 1000 to
  // 2000 ms, while one at 1500 ms comes too late to be shown. "PackwellWait" keeps the call
  // waiting for the answer at 10200 ms; with a trailing blank it does not.
  const TExecuteBeforeCase cases[] = {
      {"abort", {{200, "packwellabort:Disk not ready"}}, false, {"Disk not ready"}, 2000},
      {"abort, no text", {{200, "PackwellAbort:"}}, false, {}, 2000},
      {"done, no text", {{200, "PackwellDone:"}}, true, {}, 2000},
      {"wait then done",
       {{200, "PackwellWait"}, {10200, "PackwellDone:Ready"}},
       true,
       {"Ready"},
       11200},
      {"too late", {{1500, "PackwellDone:Late"}}, true, {}, 1000},
      {"not the wait text", {{200, "PackwellWait "}}, true, {}, 2000},
      {"other text", {{200, "hello"}}, true, {}, 2000},
  };
  for (const TExecuteBeforeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The player takes a non-empty log as its start signal, so an entry from the case before would
    // set it off too early.
    ifw::ClearLaunchLog();
    // Replaces the last answer of the case before, which could otherwise be read as an answer to
    // this launch.
    TClipboard::SetText("user's text");
    std::optional<int64_t> launchedMs;
    size_t next = 0;
    // The task captures locals of this loop by reference and stays alive while it returns true. It
    // must therefore finish before the iteration ends, which the loop at the bottom ensures for
    // answers that come after the call has returned.
    TheApp().AddBackgroundTask([&] {
      if (ifw::LaunchLog().empty()) return true;
      if (!launchedMs) launchedMs = clock_.TickMs();
      // A loop, so that several answers that fell due between two runs are all played and the last
      // one stays on the clipboard.
      while (next < c.Answers.size() && clock_.TickMs() - *launchedMs >= c.Answers[next].AfterMs)
        TClipboard::SetText(c.Answers[next++].Text);
      return next < c.Answers.size();
    });
    BootpackEngineWindow window;
    window.fExecuteBeforeName = "Before.app";
    const int64_t startMs = clock_.TickMs();
    const size_t before = Messages().size();
    EXPECT_EQ(DoExecuteBefore(window), c.Result);
    // The window was never opened here, so the call itself must have shown it.
    EXPECT_TRUE(window.Visible());
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              c.Messages);
    EXPECT_GE(clock_.TickMs() - startMs, c.MinWaitMs);
    ASSERT_EQ(ifw::LaunchLog().size(), 1u);
    EXPECT_EQ(ifw::LaunchLog()[0].Path, (bundle_.Resources() / "Before.app").string());
    while (next < c.Answers.size()) TheApp().DoEvents(1000);  // let the player finish
  }
}

TEST_F(StartupChecksTest, NoExecuteBeforeLeavesTheClipboardAlone) {
  // No name and a name that climbs out of the Resources folder are treated alike: the call returns
  // true and start-up may go on.
  for (const std::string name : {"", "../Before.app"}) {
    TClipboard::SetText("user's text");
    BootpackEngineWindow window;
    window.fExecuteBeforeName = name;
    EXPECT_TRUE(DoExecuteBefore(window));
    EXPECT_TRUE(ifw::LaunchLog().empty());
    EXPECT_EQ(TClipboard::Text(), "user's text");  // an invalid name launches nothing either
  }
}

TEST_F(StartupChecksTest, MissingDataShowsTheBuiltInFailureEvenWithAConfiguredLabel) {
  TBundleConfig config;
  config.TextField(6) = "0|1|2|3|4|5|6|7|8|9|10|11|12|Kaputt";
  // Writes TextData alone; WriteConfig would also write "Data", whose absence is the point here.
  // The label "Kaputt" must not replace the built-in text.
  testsupport::WriteAll((bundle_.Resources() / "TextData").string(), Join(config.Text, "|#|"));
  BootpackEngineWindow window;
  EXPECT_TRUE(Quits([&] { window.Open(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Installation Failed"});
}

TEST_F(StartupChecksTest, FailedMachineCheckQuitsAfterBothMessages) {
  TBundleConfig config;
  config.TextField(24) = "MacOS10.10";
  config.TextField(25) = "8GB";
  bundle_.WriteConfig(config);
  ifw::SetCompatibilityVersion(std::pair{10, 9});
  // By the rule of 1000 MB to the GB, 8GB asks for 8000 MB, so 4096 fails along with version 10.9.
  ifw::SetPhysicalMemoryOverrideMB(4096);
  BootpackEngineWindow window;
  EXPECT_TRUE(Quits([&] { window.Open(); }));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Mac OS X 10.10 or later is required.",
                                                  "8 GB RAM is required."}));
}

TEST_F(StartupChecksTest, WindowIsFilledFromTheConfiguration) {
  TBundleConfig config;
  // Packs to "F[6]0[6],2,1": one white and one black pixel, two wide and one high.
  config.DataField(4) = PackPixels("FFFFFF000000") + ",2,1";
  config.DataField(11) = "1";
  config.TextField(2) = "Welcome";
  config.TextField(3) = "https://example.org";
  config.TextField(5) = "Some info";
  // Labels are found by position. Counting from 0, "Beenden" is 1, "Installieren" 2 and "Hilfe" 6;
  // the empty ones hold the places between.
  config.TextField(6) = "|Beenden|Installieren||||Hilfe|||||||||||Verknüpfung";
  config.TextField(8) = "(c) Maker";
  config.TextField(9) = "Tool Setup";
  config.TextField(10) = "1";
  bundle_.WriteConfig(config);
  BootpackEngineWindow window;
  ASSERT_FALSE(Quits([&] { window.Open(); }));
  EXPECT_EQ(window.Title, "Tool Setup");
  EXPECT_EQ(window.QuitBtn().Caption, "Beenden");
  EXPECT_EQ(window.InstallBtn().Caption, "Installieren");
  EXPECT_EQ(window.InfoBtn().Caption, "Hilfe");
  EXPECT_TRUE(window.InfoBtn().Visible);
  EXPECT_TRUE(window.AliasCheckBox().Visible);
  EXPECT_FALSE(window.AliasCheckBox().Value);
  EXPECT_EQ(window.AliasCheckBox().Caption, "Verknüpfung");
  EXPECT_EQ(window.CopyrightLabel().Text, "(c) Maker");
  EXPECT_TRUE(window.CopyrightLabel().Visible);
  EXPECT_EQ(window.MessageLabel().Text, "Welcome");
  EXPECT_EQ(window.MessageLabel().TextAlign, ifw::TTextAlign::Center);
  EXPECT_TRUE(window.URLLabel().Visible);
  EXPECT_EQ(window.URLLabel().Text, "https://example.org");
  // Must hold before the lines below dereference the backdrop.
  ASSERT_TRUE(window.LogoCanvas().Backdrop);
  EXPECT_TRUE(window.LogoCanvas().Visible);
  EXPECT_TRUE(window.LogoCanvas().Backdrop->Transparent);
  EXPECT_EQ(window.LogoCanvas().Backdrop->Pixel(1, 0), ifw::RGB(0, 0, 0));
  EXPECT_FALSE(window.PictureCanvas().Visible);
  EXPECT_FALSE(window.Backdrop);
}

TEST_F(StartupChecksTest, EmptyConfigurationKeepsTheBuiltInTexts) {
  // Both files exist but all their fields are empty. Unlike a missing "Data", this is no failure:
  // the built-in captions stay and the optional controls remain hidden.
  bundle_.WriteConfig(TBundleConfig{});
  BootpackEngineWindow window;
  ASSERT_FALSE(Quits([&] { window.Open(); }));
  EXPECT_EQ(window.Title, "Install");
  EXPECT_EQ(window.QuitBtn().Caption, "Quit");
  EXPECT_FALSE(window.InfoBtn().Visible);
  EXPECT_FALSE(window.AliasCheckBox().Visible);
  EXPECT_FALSE(window.URLLabel().Visible);
  EXPECT_FALSE(window.CopyrightLabel().Visible);
  EXPECT_EQ(window.MessageLabel().Text, "");
}

}  // namespace
