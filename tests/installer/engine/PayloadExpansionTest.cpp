// Whole installs into a sandbox home: placing, restoring, checking and expanding the payload,
// replacing an existing installation only after the new one has expanded, the desktop alias,
// the execute-after application, release notes and the completion URL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "installer/engine/PayloadExpansion.h"
#include "installer/engine/StagingFolder.h"
#include "platform/installer/Launch.h"
#include "platform/rtl/IOUtils.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::PressButton;

// A file the system keeps from being deleted, by its owner and root alike (chattr +i), wherever
// it is moved to, until the object goes.
class TImmutableFile {
 public:
  explicit TImmutableFile(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), set_(SetFlag(true)) {}
  ~TImmutableFile() {
    if (set_) SetFlag(false);
    if (fd_ >= 0) ::close(fd_);
  }
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;
  /// False where the file system or the user's rights take no such flag.
  bool Set() const { return set_; }

 private:
  bool SetFlag(bool on) const {
    int flags = 0;
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }

  int fd_;
  bool set_;
};

class PayloadExpansionTest : public TEngineTest {
 protected:
  PayloadExpansionTest() : bundle_(Media()) {
    bundle_.UseAsRunning();
    config_.DataField(2) = "1";  // into the Applications folder
    config_.DataField(10) = "100";  // head bytes stored reversed
    config_.TextField(7) = "Tool";
  }

  // The standard payload: the folder Tool with a few files and folders, zipped by the zip tool.
  std::string MakePayload(const std::string& top = "Tool") {
    WriteTree(Work() / "src", {{top + "/bin/run.sh", "#!/bin/sh\necho run\n"},
                               {top + "/doc/Readme.txt", std::string(5000, 'r')},
                               {top + "/empty/", ""},
                               {top + "/data.bin", std::string(70000, '\x7f')}});
    zipPath_ = Work() / "payload.zip";
    std::filesystem::remove(zipPath_);
    return ZipFolder(Work() / "src", top, zipPath_);
  }
  // Starts the installer and presses Install; true when the application quit at the end.
  bool RunInstall() {
    window_ = std::make_unique<BootpackEngineWindow>();
    if (Quits([this] { window_->Open(); })) return false;
    return Quits([this] { window_->InstallBtn().Push(); });
  }

  // Starts the installer without pressing anything; true when the start quit the application.
  bool Start() {
    window_ = std::make_unique<BootpackEngineWindow>();
    return Quits([this] { window_->Open(); });
  }
  // Installs the payload over the installation "Tool/old.txt" in folder and leaves folder as a
  // kill at the swap's step killedAt leaves it: a copy of it taken at that moment, whose
  // folders no running process holds locked.
  void LeaveKilledInstall(const fs::path& folder, TSwapStep killedAt) {
    WriteTree(folder, {{"Tool/old.txt", "old"}});
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(MakePayload(), 100);
    const fs::path copy = Work() / "killed";
    SetSwapHook([&](TSwapStep step) {
      if (step == killedAt) fs::copy(folder, copy, fs::copy_options::recursive);
      return true;
    });
    RunInstall();
    SetSwapHook(nullptr);
    fs::remove_all(folder);
    fs::rename(copy, folder);
  }
  // The staging folders in folder.
  static std::vector<std::string> StagingFolders(const fs::path& folder) {
    std::vector<std::string> names = EntryNames(folder);
    std::erase_if(names,
                  [](const std::string& name) { return !name.starts_with(".Tool-install."); });
    return names;
  }

  TTestBundle bundle_;
  TBundleConfig config_;
  std::filesystem::path zipPath_;
  std::unique_ptr<BootpackEngineWindow> window_;
};

TEST_F(PayloadExpansionTest, PlainInstallMatchesTheArchiveAndMakesTheAlias) {
  config_.TextField(10) = "2";
  config_.TextField(11) = "bin/run.sh";
  config_.TextField(12) = "Run Tool";
  config_.DataField(3) = "After.app";
  config_.TextField(28) = "Thanks|for installing";
  config_.TextField(26) = "https://example.org/done";
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  TheApp().ModalScript().Add(PressButton("OKBtn"));  // the release notes
  ASSERT_TRUE(RunInstall());
  EXPECT_EQ(TreeListing(Applications(), "Tool"), UnzipListing(zipPath_));
  EXPECT_EQ(testsupport::ReadAll((Applications() / "Tool/data.bin").string()),
            std::string(70000, '\x7f'));
  EXPECT_EQ(window_->fTargetFolder, (Applications() / "Tool").string());
  const auto alias = Desktop() / "Run Tool";
  ASSERT_TRUE(std::filesystem::is_symlink(alias));
  EXPECT_EQ(std::filesystem::read_symlink(alias), Applications() / "Tool/bin/run.sh");
  ASSERT_EQ(ifw::LaunchLog().size(), 1u);
  EXPECT_EQ(ifw::LaunchLog()[0].Path, (bundle_.Resources() / "After.app").string());
  EXPECT_EQ(ifw::OpenedURLs(), std::vector<std::string>{"https://example.org/done"});
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"Release Notes"});
  // Nothing of the install's own is left beside the destination.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Applications()))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"Tool"});
  EXPECT_TRUE(Messages().empty());
}

// A new account has no Applications folder yet: the installer starts, and the install into the
// Applications folder makes it.
TEST_F(PayloadExpansionTest, InstallIntoAMissingApplicationsFolderMakesIt) {
  std::filesystem::remove_all(Applications());
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  ASSERT_TRUE(RunInstall());
  EXPECT_TRUE(window_->fInstalled);
  EXPECT_EQ(TreeListing(Applications(), "Tool"), UnzipListing(zipPath_));
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PayloadExpansionTest, ChosenFolderAndDeclinedReplaceKeepTheOldInstallation) {
  config_.DataField(2) = "0";
  config_.DataField(7) = "1";  // ask before replacing
  config_.TextField(26) = "https://example.org/done";
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  const auto chosen = Work() / "chosen";
  WriteTree(chosen, {{"Tool/old.txt", "old"}});
  TheApp().ModalScript().Add(ifw::ChooseFolder(chosen.string() + "/"));
  TheApp().ModalScript().Add(PressButton("CancelBtn"));
  ASSERT_TRUE(RunInstall());
  EXPECT_EQ(TreeListing(chosen, "Tool"), (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
  EXPECT_EQ(window_->fTargetFolder, (chosen / "Tool").string());  // a single "/" before the name
  EXPECT_TRUE(ifw::OpenedURLs().empty());  // nothing follows an install that did not happen
}

TEST_F(PayloadExpansionTest, ConfirmedReplaceSwapsInTheNewInstallation) {
  config_.DataField(7) = "1";
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  WriteTree(Applications(), {{"Tool/old.txt", "old"}});
  TheApp().ModalScript().Add(PressButton("OKBtn"));
  ASSERT_TRUE(RunInstall());
  EXPECT_EQ(TreeListing(Applications(), "Tool"), UnzipListing(zipPath_));
}

// A failure injected into the swap of an existing installation: the steps that fail, what the
// destination then holds, and whether the old installation is left waiting in the staging
// folder (never deleted with it).
struct TSwapFailureCase {
  const char* Name;
  std::vector<TSwapStep> Failing;
  bool Installed;
  std::vector<std::string> Destination;
  bool OldLeftWaiting;
};

TEST_F(PayloadExpansionTest, FailuresDuringAndAfterTheSwapNeverLoseTheOldInstallation) {
  const std::string payload = MakePayload();
  const std::vector<std::string> old{"Tool/", "Tool/old.txt"};
  const TSwapFailureCase cases[] = {
      {"moving the old one aside", {TSwapStep::MoveAside}, false, old, false},
      {"moving the new one in", {TSwapStep::MoveIn}, false, old, false},
      {"moving in and then back", {TSwapStep::MoveIn, TSwapStep::MoveBack}, false, {}, true},
      {"nothing", {}, true, UnzipListing(zipPath_), false},
  };
  for (const TSwapFailureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Applications());
    WriteTree(Applications(), {{"Tool/old.txt", "old"}});
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(payload, 100);
    std::vector<TSwapStep> asked;
    SetSwapHook([&](TSwapStep step) {
      asked.push_back(step);
      return std::find(c.Failing.begin(), c.Failing.end(), step) == c.Failing.end();
    });
    const size_t messagesBefore = Messages().size();
    ASSERT_TRUE(RunInstall());
    SetSwapHook(nullptr);
    EXPECT_EQ(window_->fInstalled, c.Installed);
    EXPECT_EQ(Messages().size(), messagesBefore + (c.Installed ? 0 : 1));
    if (c.Destination.empty()) {
      EXPECT_FALSE(std::filesystem::exists(Applications() / "Tool"));
    } else {
      EXPECT_EQ(TreeListing(Applications(), "Tool"), c.Destination);
    }
    std::vector<std::string> waiting;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Applications())) {
      if (entry.path().filename() == "old.txt" &&
          entry.path().parent_path().filename() == "previous") {
        waiting.push_back(testsupport::ReadAll(entry.path().string()));
      }
    }
    EXPECT_EQ(waiting,
              c.OldLeftWaiting ? std::vector<std::string>{"old"} : std::vector<std::string>{});
    if (c.Failing.empty()) {
      EXPECT_EQ(asked, (std::vector<TSwapStep>{TSwapStep::MoveAside, TSwapStep::MoveIn}));
    }
  }
}

// The system asks the installer to end (a logout, kill) at a yield of the install: the quit
// leaves no staging folder, and the destination holds the old installation or the whole new one.
struct TQuitCase {
  const char* Name;
  std::function<bool(const fs::path& applications)> QuitWhen;
  bool NewInstalled;
};

TEST_F(PayloadExpansionTest, AQuitDuringTheInstallLeavesNoScratchBehind) {
  const std::string payload = MakePayload();
  WriteTree(Work() / "extra", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
  ZipFolder(Work() / "extra", ".", bundle_.Resources() / "extra.zip");
  config_.TextField(23) = "Extra,extra.zip,Tool,tip";
  config_.TextField(26) = "https://example.org/done";
  const TQuitCase cases[] = {
      {"while the payload is placed and expanded",
       [](const fs::path& a) { return HoldsEntryStartingWith(a, ".Tool-install."); }, false},
      {"once the new installation stands",
       [](const fs::path& a) { return fs::exists(a / "Tool/data.bin"); }, true},
      {"while an option is merged",
       [](const fs::path& a) { return HoldsEntryStartingWith(a, "Tool_Option."); }, true},
  };
  for (const TQuitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Applications());
    WriteTree(Applications(), {{"Tool/old.txt", "old"}});
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(payload, 100);
    TheApp().ModalScript().Add(ifw::AnswerWith("tick Extra", [](ifw::TWindow& w) {
      w.ControlAs<ifw::TCheckBox>("OptionCheckBox", 0).Click();
      w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
    }));
    installertest::TSystemQuit quit;
    quit.When([this, &c] { return c.QuitWhen(Applications()); });
    ASSERT_TRUE(RunInstall());
    EXPECT_TRUE(TheApp().QuitRequested());
    EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
    if (c.NewInstalled) {
      EXPECT_TRUE(fs::exists(Applications() / "Tool/data.bin"));
      EXPECT_FALSE(fs::exists(Applications() / "Tool/old.txt"));
    } else {
      EXPECT_EQ(TreeListing(Applications(), "Tool"),
                (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
    }
    EXPECT_TRUE(ifw::OpenedURLs().empty());  // the quit ended the install sequence there
    EXPECT_TRUE(Messages().empty());
    TheApp().ModalScript().Clear();
  }
}

// A kill, crash or power cut during an install into the Applications folder: what the install
// left there, and the next start, which clears it and puts back the old installation when the
// kill came between the swap's two renames.
struct TKilledInstallCase {
  const char* Name;
  TSwapStep KilledAt;
  bool OldInPlaceAfterKill;
};

// The old installation is replaced, but a file of it cannot be deleted: the new one stands, and a
// message names the folder where the old one's rest is left.
TEST_F(PayloadExpansionTest, AnOldInstallationNotRemovedWhollySaysWhereItsRestIs) {
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  WriteTree(Applications(), {{"Tool/bin/run.sh", "old run"}, {"Tool/settings.txt", "old"}});
  const TImmutableFile kept(Applications() / "Tool/bin/run.sh");
  if (!kept.Set()) GTEST_SKIP() << "no file can be marked immutable here";
  ASSERT_TRUE(RunInstall());
  EXPECT_TRUE(window_->fInstalled);
  EXPECT_EQ(TreeListing(Applications(), "Tool"), UnzipListing(zipPath_));
  const std::vector<std::string> staging = StagingFolders(Applications());
  ASSERT_EQ(staging.size(), 1u);
  const fs::path rest = Applications() / staging[0] / "previous";
  EXPECT_EQ(TreeListing(rest.parent_path(), "previous"),
            (std::vector<std::string>{"previous/", "previous/bin/", "previous/bin/run.sh"}));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{
                "The old installation could not be removed wholly.  What is left of it is in " +
                rest.string()});
}

// A payload that holds items beside the installation's folder: the folder installs, and the
// others, which would have landed beside the destination, are named.
TEST_F(PayloadExpansionTest, ItemsBesideTheInstallationsFolderAreNamed) {
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(
      StoredZip(
          {{"Tool/run.sh", "run"}, {"README", "beside"}, {"Other/x.txt", "x"}, {"Tool.txt", "t"}}),
      100);
  ASSERT_TRUE(RunInstall());
  EXPECT_TRUE(window_->fInstalled);
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/run.sh"}));
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"The payload Data2 holds items beside the folder "
                                                 "\"Tool\", which were not installed: Other, "
                                                 "README, Tool.txt"});
}

TEST_F(PayloadExpansionTest, TheNextStartClearsWhatAKilledInstallLeft) {
  const TKilledInstallCase cases[] = {
      {"killed after the expansion", TSwapStep::MoveAside, true},
      {"killed between the renames of the swap", TSwapStep::MoveIn, false},
  };
  const std::vector<std::string> old{"Tool/", "Tool/old.txt"};
  for (const TKilledInstallCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Applications());
    LeaveKilledInstall(Applications(), c.KilledAt);
    ASSERT_EQ(StagingFolders(Applications()).size(), 1u);
    EXPECT_EQ(fs::exists(Applications() / "Tool"), c.OldInPlaceAfterKill);
    ASSERT_FALSE(Start());
    EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
    EXPECT_EQ(TreeListing(Applications(), "Tool"), old);
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(PayloadExpansionTest, AStrandedOldInstallationGoesWhenAnotherStandsInPlace) {
  LeaveKilledInstall(Applications(), TSwapStep::MoveIn);
  WriteTree(Applications(), {{"Tool/mine.txt", "mine"}});
  ASSERT_FALSE(Start());
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/mine.txt"}));
}

TEST_F(PayloadExpansionTest, TheStagingFolderOfARunningInstallIsLeftAlone) {
  LeaveKilledInstall(Applications(), TSwapStep::MoveIn);
  const std::vector<std::string> staging = StagingFolders(Applications());
  ASSERT_EQ(staging.size(), 1u);
  {
    const TLockHolder running(Applications() / staging[0]);
    ASSERT_TRUE(running.Held());
    ASSERT_FALSE(Start());
    EXPECT_EQ(EntryNames(Applications()), staging);  // mid-swap: nothing is put back either
  }
  ASSERT_FALSE(Start());
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
}

// Items beside the destination that are no staging folder of this installer's, each holding what
// a stranded installation would: a start clears only the one staging folder among them.
TEST_F(PayloadExpansionTest, OnlyFoldersOfTheStagingNamingAreCleared) {
  bundle_.WriteConfig(config_);
  const fs::path elsewhere = Work() / "elsewhere";
  WriteTree(elsewhere, {{"previous/mine.txt", "mine"}});
  WriteTree(Applications(), {{".Tool-install.Ab12cD/Tool.zip", "left by a kill"},
                             {".Tool-install.abc12/previous/old.txt", "one letter short"},
                             {".Tool-install.abc1234/previous/old.txt", "one letter long"},
                             {".Tool-install.abc-12/previous/old.txt", "not a letter or digit"},
                             {".Other-install.Ab12cD/previous/old.txt", "another product's"},
                             {"Tool-install.Ab12cD/previous/old.txt", "not hidden"},
                             {".Tool-install.Fi1e00", "a file"}});
  fs::create_directory_symlink(elsewhere, Applications() / ".Tool-install.L1nk00");
  std::vector<std::string> others = EntryNames(Applications());
  std::erase(others, ".Tool-install.Ab12cD");
  ASSERT_FALSE(Start());
  EXPECT_EQ(EntryNames(Applications()), others);
  EXPECT_EQ(TreeListing(Work(), "elsewhere"),
            (std::vector<std::string>{"elsewhere/", "elsewhere/previous/",
                                      "elsewhere/previous/mine.txt"}));
}

TEST_F(PayloadExpansionTest, TheNextInstallIntoAChosenFolderPutsTheStrandedInstallationBack) {
  config_.DataField(2) = "0";
  const fs::path chosen = Work() / "chosen";
  TheApp().ModalScript().Add(ifw::ChooseFolder(chosen.string()));
  LeaveKilledInstall(chosen, TSwapStep::MoveIn);
  ASSERT_FALSE(fs::exists(chosen / "Tool"));
  config_.DataField(7) = "1";  // ask before replacing
  bundle_.WriteConfig(config_);
  TheApp().ModalScript().Add(ifw::ChooseFolder(chosen.string()));
  TheApp().ModalScript().Add(PressButton("CancelBtn"));
  ASSERT_TRUE(RunInstall());
  EXPECT_EQ(TheApp().ModalScript().ShownTitles().back(), "Confirmation");
  EXPECT_EQ(EntryNames(chosen), std::vector<std::string>{"Tool"});
  EXPECT_EQ(TreeListing(chosen, "Tool"), (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
}

// Entry names and whether the survey refuses them, with the name it gives for a refused one:
// every name must be a plain relative path below the folder it expands into.
struct TEntryNameCase {
  const char* Name;
  std::string Entry;
  bool Refused;
  std::string Reported;
};

TEST_F(PayloadExpansionTest, BadEntryNamesAreRefusedBeforeAnythingIsWritten) {
  const std::string refused =
      "Installation Failed\n\nThe payload Data2 holds an item that is not a "
      "file, folder or link inside the installation: ";
  const TEntryNameCase cases[] = {
      {"an empty name", "", true, ""},
      {"a name led by a NUL byte", std::string("\0evil", 5), true, ""},
      {"the folder itself", ".", true, "."},
      {"a file in the place of its folder", "Tool/.", true, "Tool/."},
      {"a folder in the place of its folder", "Tool/./", true, "Tool/./"},
      {"a dot inside", "Tool/./b.txt", true, "Tool/./b.txt"},
      {"an empty component", "Tool//b.txt", true, "Tool//b.txt"},
      {"a climb inside", "Tool/sub/../b.txt", true, "Tool/sub/../b.txt"},
      {"a climb at the end", "Tool/..", true, "Tool/.."},
      {"a climb out", "../b.txt", true, "../b.txt"},
      {"an absolute name", "/Tool/b.txt", true, "/Tool/b.txt"},
      {"a backslash, a plain character here", "Tool/a\\b.txt", false, ""},
      {"a hidden file", "Tool/.b", false, ""},
  };
  const fs::path out = Work() / "out";
  const fs::path zipPath = Work() / "names.zip";
  for (const TEntryNameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string zip = StoredZip({{"Tool/", ""}, {"Tool/a.txt", "a"}, {c.Entry, "x"}});
    testsupport::WriteAll(zipPath.string(), zip);
    fs::remove_all(out);
    WriteTree(out, {{"keep.txt", "keep"}});
    const std::vector<std::string> before = TreeListing(Work(), "out");
    const ifw::TExpandResult expansion = ExpandArchive(zipPath.string(), out.string());
    if (!c.Refused) {
      EXPECT_TRUE(expansion.Expanded());
      EXPECT_EQ(testsupport::ReadAll((out / c.Entry).string()), "x");
      continue;
    }
    EXPECT_EQ(expansion.Outcome, ifw::TExpandOutcome::Refused);
    EXPECT_EQ(expansion.Entry, c.Reported);
    EXPECT_EQ(TreeListing(Work(), "out"), before);
    // The whole install says which entry it refused.
    fs::remove_all(Applications());
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(zip, 100);
    ASSERT_TRUE(RunInstall());
    EXPECT_TRUE(fs::is_empty(Applications()));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              refused + (c.Reported.empty() ? "an entry without a name" : c.Reported));
  }
}

TEST_F(PayloadExpansionTest, CancelledFolderChoiceInstallsNothing) {
  config_.DataField(2) = "0";
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(MakePayload(), 100);
  TheApp().ModalScript().Add(ifw::CancelFolderDialog());
  ASSERT_TRUE(RunInstall());
  EXPECT_EQ(window_->fTargetFolder, "");
  EXPECT_TRUE(std::filesystem::is_empty(Applications()));
}

// Payloads that must not install: the old installation stays, the message is shown (label 13,
// and for a refused item why) and nothing is launched after it.
struct TBadPayloadCase {
  const char* Name;
  std::function<std::string(const std::string& zip)> Spoil;
  std::string Message;
};

TEST_F(PayloadExpansionTest, PayloadThatCannotBeUsedLeavesTheOldInstallation) {
  const std::string good = MakePayload();
  const std::string evil = StoredZip({{"Tool/a.txt", "a"}, {"../evil.txt", "x"}});
  // A payload of the folder Tool and one more entry (name, data, Unix mode).
  const auto toolWith = [this](const std::string& entry) {
    return [this, entry](const std::string&) {
      const std::string zip = (Work() / "hostile.zip").string();
      installertest::MakeZip(zip,
                             "[('Tool/',b'',0o40755),('Tool/a.txt',b'a',0o100644)," + entry + "]");
      return testsupport::ReadAll(zip);
    };
  };
  const std::string refused =
      "Installation Failed\n\nThe payload Data2 holds an item that is not a "
      "file, folder or link inside the installation: ";
  const TBadPayloadCase cases[] = {
      {"truncated", [](const std::string& zip) { return zip.substr(0, zip.size() / 2); },
       "Installation Failed\n\nThe payload Data2 is damaged."},
      {"garbage", [](const std::string&) { return std::string(20000, 'x'); },
       "Installation Failed\n\nThe payload Data2 is damaged."},
      {"a byte of an entry's data changed",
       [](const std::string&) {
         std::string zip = StoredZip({{"Tool/", ""}, {"Tool/a.txt", "alpha"}});
         zip[zip.find("alpha")] = 'A';
         return zip;
       },
       "Installation Failed\n\nThe payload Data2 is damaged at the entry Tool/a.txt."},
      {"traversal", [&](const std::string&) { return evil; }, refused + "../evil.txt"},
      {"other top folder", [this](const std::string&) { return MakePayload("Other"); },
       "Installation Failed\n\nThe payload Data2 holds no folder \"Tool\"."},
      {"character device", toolWith("('Tool/null',b'',0o20666)"), refused + "Tool/null"},
      {"pipe", toolWith("('Tool/fifo',b'',0o10644)"), refused + "Tool/fifo"},
      {"absolute link", toolWith("('Tool/etc',b'/etc',0o120777)"), refused + "Tool/etc"},
      {"link that climbs out", toolWith("('Tool/up',b'../../x',0o120777)"), refused + "Tool/up"},
  };
  for (const TBadPayloadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TheApp().ModalScript().Clear();
    ifw::ClearLaunchLog();
    const size_t messagesBefore = Messages().size();
    std::filesystem::remove_all(Applications() / "Tool");
    WriteTree(Applications(), {{"Tool/old.txt", "old"}});
    config_.DataField(3) = "After.app";
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(c.Spoil(good), 100);
    ASSERT_TRUE(RunInstall());
    EXPECT_EQ(TreeListing(Applications(), "Tool"),
              (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(Applications()), fs::directory_iterator()), 1);
    EXPECT_FALSE(std::filesystem::exists(Work() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(Applications().parent_path() / "evil.txt"));
    EXPECT_TRUE(ifw::LaunchLog().empty());
    ASSERT_EQ(Messages().size(), messagesBefore + 1);
    EXPECT_EQ(Messages().back(), c.Message);
    EXPECT_FALSE(window_->fInstalled);
  }
}

TEST_F(PayloadExpansionTest, APayloadThatCannotBeReadIsNamed) {
  WriteTree(Applications(), {{"Tool/old.txt", "old"}});
  bundle_.WriteConfig(config_);
  std::filesystem::create_directory(bundle_.Resources() / "Data2");
  ASSERT_TRUE(RunInstall());
  EXPECT_FALSE(window_->fInstalled);
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Installation Failed\n\nThe payload file " +
                                                 (bundle_.Resources() / "Data2").string() +
                                                 " cannot be read."});
}

TEST_F(PayloadExpansionTest, PayloadLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsTouched) {
  // Entries of one byte that declare 4,026,531,840 bytes each (0xF0000000, the most a plain zip
  // field holds below the zip64 marker), enough of them to outgrow what df reports free.
  const auto available =
      testsupport::RunTool("df -B1 --output=avail '" + Applications().string() + "' | tail -1");
  ASSERT_TRUE(available.has_value());
  const int64_t count = std::stoll(*available) / 0xF0000000LL + 2;
  std::vector<std::pair<std::string, std::string>> entries{{"Tool/", ""}};
  std::map<std::string, uint32_t> declared;
  for (int64_t k = 0; k < count; ++k) {
    entries.emplace_back("Tool/f" + std::to_string(k), "x");
    declared[entries.back().first] = 0xF0000000u;
  }
  const std::string zip = StoredZip(entries, 0, declared);
  testsupport::WriteAll((Work() / "huge.zip").string(), zip);
  const auto listed = testsupport::RunTool("unzip -l '" + (Work() / "huge.zip").string() + "'");
  ASSERT_TRUE(listed.has_value());
  const int64_t listedBytes = std::stoll(listed->substr(listed->rfind('\n', listed->size() - 2)));
  WriteTree(Applications(), {{"Tool/old.txt", "old"}});
  bundle_.WriteConfig(config_);
  bundle_.WritePayload(zip, 100);
  ASSERT_TRUE(RunInstall());
  EXPECT_FALSE(window_->fInstalled);
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(Applications()), fs::directory_iterator()), 1);
  ASSERT_EQ(Messages().size(), 1u);
  const std::string neededMB = std::to_string((listedBytes + 999'999) / 1'000'000);
  EXPECT_TRUE(Messages()[0].starts_with(
      "Installation Failed\n\nNot enough disk space.  The payload Data2 needs " + neededMB +
      " MB, "))
      << Messages()[0];
}

// A configured destination name that is no folder name installs nothing, and the message says
// which name, its control characters written out, and why when it is only too long (255 bytes
// the system allows, but not the staging folder's longer name beside it).
struct TFolderNameCase {
  std::string Name;
  std::string Shown;
  std::string Why;
};

TEST_F(PayloadExpansionTest, NameThatIsNoFileNameIsRefusedAndNamed) {
  const std::string noName = " is no folder name.";
  const std::string longest(kMaxPathNameBytes + 1, 'n');
  const std::string systemLongest(255, 'T');
  const std::string tooLong(300, 'n');
  const auto bytesLong = [](size_t bytes) {
    return " is " + std::to_string(bytes) +
           " bytes long; the installer takes names of at most 218 bytes.";
  };
  const TFolderNameCase cases[] = {
      {"../Tool", "../Tool", noName},
      {"", "", noName},
      {"a/b", "a/b", noName},
      {"Tool\n", "Tool\\x0A", noName},
      {"\tTool", "\\x09Tool", noName},
      {longest, longest, bytesLong(219)},
      {systemLongest, systemLongest, bytesLong(255)},
      {tooLong, tooLong, bytesLong(300)},
  };
  for (const TFolderNameCase& c : cases) {
    SCOPED_TRACE(c.Shown);
    const size_t messagesBefore = Messages().size();
    config_.TextField(7) = c.Name;
    bundle_.WriteConfig(config_);
    bundle_.WritePayload(MakePayload(), 100);
    ASSERT_TRUE(RunInstall());
    EXPECT_EQ(window_->fTargetFolder, "");
    EXPECT_TRUE(std::filesystem::is_empty(Applications()));
    ASSERT_EQ(Messages().size(), messagesBefore + 1);
    EXPECT_EQ(Messages().back(),
              "Installation Failed\n\nThe destination folder's name \"" + c.Shown + "\"" + c.Why);
  }
}

struct TWaitCase {
  int64_t Bytes;
  int64_t Ticks;
};
constexpr TWaitCase kWaitCases[] = {  // one second a full 3,000,000 bytes, plus one
    {0, 60},          {2'500'000, 60},  {2'999'999, 60},
    {3'000'000, 120}, {7'000'000, 180}, {int64_t{3} << 31, 2'148 * 60}};

TEST(ZipWaitTicks, GrowsBySecondsPerThreeMillionBytes) {
  for (const TWaitCase& c : kWaitCases) EXPECT_EQ(ZipWaitTicks(c.Bytes), c.Ticks) << c.Bytes;
}

}  // namespace
