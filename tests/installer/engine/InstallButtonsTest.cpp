// The Install and Info buttons: notes, agreement, and the information window.
#include <gtest/gtest.h>

#include "installer/engine/InstallButtons.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::PressButton;

// Presses buttons of the installer window under a scripted application and checks which windows
// appear and what lands in the Applications folder. The constructor prepares a bundle and a
// one-file payload; a test then edits config_ and calls Started(), which writes the configuration
// and opens the window, so later edits do not reach the bundle. Answers to modal windows are
// queued in TheApp().ModalScript() before the push, because those windows open while Push() is
// running. Quits() reports whether the pushed button ended the application: Install does, Info
// does not.
class InstallButtonsTest : public TEngineTest {
 protected:
  InstallButtonsTest() : bundle_(Media()) {
    bundle_.UseAsRunning();
    config_.DataField(2) = "1";
    config_.TextField(7) = "Tool";
    WriteTree(Work() / "src", {{"Tool/a.txt", "a"}});
    // The 10 is the number of leading payload bytes stored reversed. DataField(10) must give the
    // same number, or the installer would restore the wrong bytes.
    bundle_.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 10);
    config_.DataField(10) = "10";
  }
  std::unique_ptr<BootpackEngineWindow> Started() {
    bundle_.WriteConfig(config_);
    auto window = std::make_unique<BootpackEngineWindow>();
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    EXPECT_FALSE(Quits([&] { window->Open(); }));
    return window;
  }

  TTestBundle bundle_;
  TBundleConfig config_;
};

TEST_F(InstallButtonsTest, DeclinedNotesInstallNothingAndSkipTheAgreement) {
  config_.TextField(27) = "Read me";
  config_.TextField(1) = "Agree?";
  auto window = Started();
  // Both texts are configured but one answer is queued: an agreement shown after the declined
  // notes would add a second title.
  TheApp().ModalScript().Add(PressButton("QuitBtn"));
  EXPECT_TRUE(Quits([&] { window->InstallBtn().Push(); }));
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(),
            std::vector<std::string>{"Pre-Installation Notes"});
  EXPECT_TRUE(std::filesystem::is_empty(Applications()));
}

TEST_F(InstallButtonsTest, NotesAndAgreementInTheirWindowsWithConfiguredCaptions) {
  config_.TextField(27) = HexHtml("<html>Notes</html>");
  config_.TextField(1) = "Terms|more terms";
  // Split at "|", Weiter is entry 4 counted from 0. The entries before it are empty, so their
  // labels keep the defaults.
  config_.TextField(6) = "||||Weiter";
  auto window = Started();
  std::vector<std::string> captions;
  TheApp().ModalScript().Add(ifw::AnswerWith("notes", [&](ifw::TWindow& w) {
    captions.push_back(w.ControlAs<ifw::TPushButton>("ContinueBtn").Caption);
    w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
  }));
  TheApp().ModalScript().Add(ifw::AnswerWith("agreement", [&](ifw::TWindow& w) {
    captions.push_back(w.ControlAs<ifw::TPushButton>("OKBtn").Caption);
    captions.push_back(w.ControlAs<ifw::TTextArea>("AgreementEdit").Text);
    w.ControlAs<ifw::TPushButton>("OKBtn").Push();
  }));
  EXPECT_TRUE(Quits([&] { window->InstallBtn().Push(); }));
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(),
            (std::vector<std::string>{"Pre-Installation Notes", "License Agreement"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Weiter", "I Agree", "Terms\nmore terms"}));
  EXPECT_TRUE(std::filesystem::exists(Applications() / "Tool/a.txt"));
}

// The install yields to the event loop while it waits for the expansion: Install clicked or
// Return pressed there starts no second install, and the first one finishes.
TEST_F(InstallButtonsTest, InstallPressedAgainDuringTheInstallDoesNothing) {
  config_.TextField(1) = "Agree?";
  auto window = Started();
  WriteTree(Applications(), {{"Tool/old.txt", "old"}});
  // The second answer is a spare. If a second install did start, it would get past its agreement
  // and show up in the titles below.
  for (int i = 0; i < 2; ++i) TheApp().ModalScript().Add(PressButton("OKBtn"));
  int pressedDuringInstall = 0;
  // Runs when the install yields. Returning true keeps the task waiting until the staging folder
  // exists; false ends it after one round of presses.
  TheApp().AddBackgroundTask([&] {
    if (!HoldsEntryStartingWith(Applications(), ".Tool-install.")) return true;
    ++pressedDuringInstall;
    window->InstallBtn().Push();
    window->KeyDown(ifw::TKey::Return);
    return false;
  });
  EXPECT_TRUE(Quits([&] { window->InstallBtn().Push(); }));
  // Proves that the presses fell inside the install; with 0 the checks below would say nothing
  // about it.
  EXPECT_EQ(pressedDuringInstall, 1);
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"License Agreement"});
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(TreeListing(Applications(), "Tool"), (std::vector<std::string>{"Tool/", "Tool/a.txt"}));
  EXPECT_EQ(EntryNames(Applications()), std::vector<std::string>{"Tool"});
  EXPECT_FALSE(window->InstallBtn().Enabled);
}

TEST_F(InstallButtonsTest, InfoShowsOneButtonAndReturns) {
  config_.TextField(5) = "About the tool";
  auto window = Started();
  // Starts as true so that the check below also fails if the handler did not run.
  bool quitShown = true;
  TheApp().ModalScript().Add(ifw::AnswerWith("info", [&](ifw::TWindow& w) {
    quitShown = w.ControlAs<ifw::TPushButton>("QuitBtn").Visible;
    w.ControlAs<ifw::TPushButton>("OKBtn").Push();
  }));
  EXPECT_FALSE(Quits([&] { window->InfoBtn().Push(); }));
  EXPECT_FALSE(quitShown);
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"Information"});
  EXPECT_TRUE(window->InstallBtn().Visible);
}

}  // namespace
