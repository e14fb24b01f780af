// Patch installs: the patch tree merged into the existing installation, with "*Delete*" markers.
#include <gtest/gtest.h>

#include "installer/engine/InstallationPatches.h"
#include "platform/installer/Launch.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::PressButton;

// Merges a patch tree into an existing installation and checks the resulting files, the messages
// and the steps that follow. Some tests run the whole installer through RunInstall(), which needs
// WriteConfig() first and uses the payload zipped by the constructor. Others call
// ApplyInstallationPatch() on a folder they write themselves, without any window. Tests that make
// a copy fail do it through the rename hook, which stays set until it is cleared, so they clear it
// before the first assertion.
class InstallationPatchesTest : public TEngineTest {
 protected:
  InstallationPatchesTest() : bundle_(Media()) {
    bundle_.UseAsRunning();
    config_.DataField(2) = "1";
    config_.DataField(10) = "64";
    config_.TextField(7) = "Tool";
    // Field 13 is the switch that makes this a patch; without it the payload would be treated as a
    // full installation.
    config_.TextField(13) = "1";
    config_.TextField(10) = "2";
    config_.TextField(11) = "Docs";
    config_.TextField(12) = "Tool Docs";
    WriteTree(Work() / "src", {{"ToolPatch/Docs/Readme.txt", "new readme"},
                               {"ToolPatch/Docs/New.txt", "added"},
                               {"ToolPatch/Docs/Old*Delete*.txt", ""},
                               {"ToolPatch/Docs/Gone*DELETE*.txt", ""},
                               {"ToolPatch/Plugins*Delete*/", ""},
                               {"ToolPatch/Sub/Inner*Delete*/", ""},
                               {"ToolPatch/.hidden", "not copied"},
                               {"ToolPatch/Fresh/Deep/f.txt", "deep"}});
    bundle_.WritePayload(ZipFolder(Work() / "src", "ToolPatch", Work() / "patch.zip"), 64);
  }
  // False means that the start itself quit and Install was not pressed, or that the press did not
  // quit. The window is kept in window_ so that a test can read its fields after the quit.
  bool RunInstall() {
    window_ = std::make_unique<BootpackEngineWindow>();
    if (Quits([this] { window_->Open(); })) return false;
    return Quits([this] { window_->InstallBtn().Push(); });
  }

  TTestBundle bundle_;
  TBundleConfig config_;
  std::unique_ptr<BootpackEngineWindow> window_;
};

TEST_F(InstallationPatchesTest, MergesIntoTheInstallationAndDeletesMarkedItems) {
  bundle_.WriteConfig(config_);
  WriteTree(Applications(), {{"Tool/Docs/Readme.txt", "old readme"},
                             {"Tool/Docs/Old.txt", "old"},
                             {"Tool/Plugins/p.txt", "plugin"},
                             {"Tool/Sub/Inner/x.txt", "x"},
                             {"Tool/Sub/Keep.txt", "keep"},
                             {"Tool/keep.txt", "keep"}});
  ASSERT_TRUE(RunInstall());
  // Old.txt, Plugins and Sub/Inner are gone, Readme.txt is replaced, and New.txt and Fresh/Deep
  // are added. The files the patch does not mention stay, and neither .hidden nor a name with a
  // marker arrives.
  EXPECT_EQ(
      TreeListing(Applications(), "Tool"),
      (std::vector<std::string>{"Tool/", "Tool/Docs/", "Tool/Docs/New.txt", "Tool/Docs/Readme.txt",
                                "Tool/Fresh/", "Tool/Fresh/Deep/", "Tool/Fresh/Deep/f.txt",
                                "Tool/Sub/", "Tool/Sub/Keep.txt", "Tool/keep.txt"}));
  EXPECT_EQ(testsupport::ReadAll((Applications() / "Tool/Docs/Readme.txt").string()), "new readme");
  // After a patch the later steps work on the installed folder, not on the patch folder.
  EXPECT_EQ(window_->fTargetFolder, (Applications() / "Tool").string());
  EXPECT_EQ(std::filesystem::read_symlink(Desktop() / "Tool Docs"), Applications() / "Tool/Docs");
  // The iteration includes names that begin with a dot, so a leftover staging folder would be
  // found as well as a leftover patch folder.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Applications()))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"Tool"});
  EXPECT_TRUE(Messages().empty());
}

// A file the patch cannot replace is reported on its own; the install then goes on as after any
// patch: no second message, the alias, the release notes and the completion URL.
TEST_F(InstallationPatchesTest, AnInstallWhosePatchFailedOnAFileGoesOn) {
  config_.TextField(28) = "Thanks|for patching";
  config_.TextField(26) = "https://example.org/done";
  bundle_.WriteConfig(config_);
  WriteTree(Applications(), {{"Tool/Docs/Readme.txt", "old readme"}, {"Tool/Docs/Old.txt", "old"}});
  const std::string destination = (Applications() / "Tool").string();
  // The hook gets the final path of each file about to be put in place. Throwing for one name
  // fails that copy alone, so New.txt still arrives.
  SetBeforeRenameHook([](const std::string& target) {
    if (target.ends_with("/Readme.txt")) throw EWriteError("disk full");
  });
  TheApp().ModalScript().Add(PressButton("OKBtn"));  // the release notes
  // The result is held back so that the hook is cleared before ASSERT_TRUE can leave the test; a
  // hook still set would make renames fail in later tests.
  const bool ran = RunInstall();
  SetBeforeRenameHook(nullptr);
  ASSERT_TRUE(ran);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Patch Failed: " + destination + "/Docs/Readme.txt"});
  EXPECT_TRUE(window_->fInstalled);
  EXPECT_EQ(testsupport::ReadAll(destination + "/Docs/New.txt"), "added");
  EXPECT_FALSE(std::filesystem::exists(destination + "/Docs/Old.txt"));
  EXPECT_EQ(std::filesystem::read_symlink(Desktop() / "Tool Docs"), Applications() / "Tool/Docs");
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"Release Notes"});
  EXPECT_EQ(ifw::OpenedURLs(), std::vector<std::string>{"https://example.org/done"});
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
}

// Also on a new account without an Applications folder, which the refused patch does not make.
TEST_F(InstallationPatchesTest, PatchWithoutInstallationInstallsNothing) {
  config_.TextField(26) = "https://example.org/done";
  bundle_.WriteConfig(config_);
  for (const bool applicationsFolder : {true, false}) {
    SCOPED_TRACE(applicationsFolder);
    if (!applicationsFolder) std::filesystem::remove_all(Applications());
    // Messages add up over both rounds, so each round compares with the count it started from.
    const size_t before = Messages().size();
    // A refused patch still ends the application, so the refusal shows in the message and in
    // fInstalled, not in this result.
    ASSERT_TRUE(RunInstall());
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), "Patch Failed.  No installation folder exists.");
    EXPECT_EQ(std::filesystem::exists(Applications()), applicationsFolder);
    // The first operand keeps is_empty() from being called on a missing folder, where it would
    // throw.
    EXPECT_TRUE(!applicationsFolder || std::filesystem::is_empty(Applications()));
    EXPECT_FALSE(window_->fInstalled);
  }
}

TEST_F(InstallationPatchesTest, MissingPatchFolderIsReported) {
  // Neither folder exists here, and the missing patch folder is the one reported.
  EXPECT_FALSE(
      ApplyInstallationPatch((Work() / "nowhere").string(), (Applications() / "Tool").string()));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Patch Not Found\n\nPatch folder not created at specified location."});
}

// A file the patch cannot copy is reported, the rest is still merged, and the patch counts as
// installed.
TEST_F(InstallationPatchesTest, AFailedCopyIsReportedAndTheMergeGoesOn) {
  WriteTree(Work() / "patch",
            {{"ToolPatch/Docs/Readme.txt", "new readme"}, {"ToolPatch/Docs/New.txt", "added"}});
  WriteTree(Applications(), {{"Tool/Docs/Other.txt", "other"}});
  const std::string destination = (Applications() / "Tool").string();
  // The copy of Readme.txt fails as a full disk would, just before its file is put in place.
  SetBeforeRenameHook([](const std::string& target) {
    if (target.ends_with("/Readme.txt")) throw EWriteError("disk full");
  });
  const bool installed = ApplyInstallationPatch((Work() / "patch/ToolPatch").string(), destination);
  SetBeforeRenameHook(nullptr);
  EXPECT_TRUE(installed);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Patch Failed: " + destination + "/Docs/Readme.txt"});
  EXPECT_EQ(testsupport::ReadAll(destination + "/Docs/New.txt"), "added");
  // Readme.txt was not in the installation before, so a failed copy must leave nothing under its
  // final name.
  EXPECT_FALSE(std::filesystem::exists(destination + "/Docs/Readme.txt"));
  EXPECT_EQ(testsupport::ReadAll(destination + "/Docs/Other.txt"), "other");
  // The patch folder is removed even when one of its files could not be copied.
  EXPECT_FALSE(std::filesystem::exists(Work() / "patch/ToolPatch"));
}

// A folder of the user's own linked into the installation is no part of it: nothing of the patch
// is written or deleted through that link. A link that stays inside the installation may be
// patched through.
TEST_F(InstallationPatchesTest, NothingIsWrittenOrDeletedThroughALinkOutOfTheInstallation) {
  WriteTree(Work() / "user",
            {{"notes.txt", "my notes"}, {"thesis.txt", "my thesis"}, {"Old/keep.txt", "keep"}});
  WriteTree(Applications(), {{"Tool/Versions/A/v.txt", "old v"}, {"Tool/keep.txt", "keep"}});
  // Docs leads out of Tool by an absolute link, while Current below is a relative link to
  // Versions/A inside Tool. The patch has items under both, so one run covers the refused and the
  // permitted case.
  fs::create_directory_symlink(Work() / "user", Applications() / "Tool/Docs");
  fs::create_directory_symlink("Versions/A", Applications() / "Tool/Current");
  WriteTree(Work() / "patch", {{"ToolPatch/Docs/notes.txt", "patched"},
                               {"ToolPatch/Docs/thesis*Delete*.txt", ""},
                               {"ToolPatch/Docs/Old*Delete*/", ""},
                               {"ToolPatch/Docs/New/deep.txt", "deep"},
                               {"ToolPatch/Current/v.txt", "new v"},
                               {"ToolPatch/fresh.txt", "fresh"}});
  const std::string destination = (Applications() / "Tool").string();
  // Four refused items do not change the result: the patch still counts as installed.
  EXPECT_TRUE(ApplyInstallationPatch((Work() / "patch/ToolPatch").string(), destination));
  // The listing has no user/New, so not even the parent folder of deep.txt was made through the
  // link.
  EXPECT_EQ(TreeListing(Work(), "user"),
            (std::vector<std::string>{"user/", "user/Old/", "user/Old/keep.txt", "user/notes.txt",
                                      "user/thesis.txt"}));
  EXPECT_EQ(testsupport::ReadAll((Work() / "user/notes.txt").string()), "my notes");
  EXPECT_EQ(testsupport::ReadAll(destination + "/Versions/A/v.txt"), "new v");
  EXPECT_EQ(testsupport::ReadAll(destination + "/fresh.txt"), "fresh");
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Patch Failed: " + destination + "/Docs/New/deep.txt",
                                      "Patch Failed: " + destination + "/Docs/Old",
                                      "Patch Failed: " + destination + "/Docs/notes.txt",
                                      "Patch Failed: " + destination + "/Docs/thesis.txt"}));
  EXPECT_FALSE(fs::exists(Work() / "patch/ToolPatch"));
}

}  // namespace
