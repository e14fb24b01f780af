// Split payloads: the relocation into a private temporary folder with its hand-over marker, the
// relocated copy's install, and the join of the parts (checked with cmp).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "installer/engine/SplitPayload.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/Tools.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::PressButton;
namespace fs = std::filesystem;

// Drives the split-payload code from relocation to finished install inside one process. The
// constructor builds a small application bundle, a zip of three files and the bytes a correct join
// must give; the tests then write parts and remove, spoil or restore some. Install tests run in
// two stages: a first window relocates and quits, the executable path is pointed at the launched
// copy, and a second window installs from there. The clipboard carries the folder of the parts
// from one stage to the next, so tests that call the join directly must fill it first.
class SplitPayloadTest : public TEngineTest {
 protected:
  SplitPayloadTest() : bundle_(Media()) {
    bundle_.UseAsRunning();
    config_.DataField(2) = "1";
    config_.DataField(10) = "100";
    config_.TextField(7) = "Tool";
    std::string noise;
    // The i / 13 term shifts the pattern by one after every 13 bytes: byte 13 is 38, where the
    // product alone would give 37. The content therefore repeats after 3263 bytes instead of 251,
    // which makes misplaced data easier to notice.
    for (int i = 0; i < 40000; ++i) noise += static_cast<char>((i * 7919 + i / 13) % 251);
    WriteTree(Work() / "src",
              {{"Tool/a.txt", "alpha"}, {"Tool/sub/noise.bin", noise}, {"Tool/sub/b.txt", "beta"}});
    zip_ = ZipFolder(Work() / "src", "Tool", Work() / "payload.zip");
    // The join must give the payload as stored, its first 100 bytes still reversed, so the tests
    // compare with this file and not with payload.zip. The 100 has to match the one passed when
    // the payload is written.
    stored_ = Work() / "stored.zip";
    testsupport::WriteAll(stored_.string(), ReverseHead(zip_, 100));
  }
  // Rounds up, because rounding down could leave a remainder that needs one more part: 10 bytes in
  // 4 parts gives 3, cut as 3, 3, 3 and 1, while 2 would give five parts. A very small zip can
  // still yield fewer parts than asked, so callers check the count returned.
  size_t PartBytesFor(size_t parts) const { return (zip_.size() + parts - 1) / parts; }

  TTestBundle bundle_;
  TBundleConfig config_;
  std::string zip_;
  std::filesystem::path stored_;
};

TEST_F(SplitPayloadTest, FourPartsInstallThroughTheRelocatedCopy) {
  bundle_.WriteConfig(config_);
  ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(4)), 4);
  const size_t ejectsBefore = ifw::ToolLog().size();
  BootpackEngineWindow first;
  ASSERT_FALSE(Quits([&] { first.Open(); }));
  ASSERT_TRUE(Quits([&] { first.InstallBtn().Push(); }));
  EXPECT_TRUE(first.fHandedOver);
  EXPECT_TRUE(std::filesystem::is_empty(Applications()));
  EXPECT_EQ(ifw::TClipboard::Text(), Media().string() + "/");
  ASSERT_EQ(ifw::LaunchLog().size(), 1u);
  const std::filesystem::path copy = ifw::LaunchLog()[0].Path;
  EXPECT_EQ(copy.filename(), "Tool.app");
  EXPECT_EQ(copy.parent_path().parent_path(), Temporary());
  struct stat folder {};
  ASSERT_EQ(::stat(copy.parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::exists(copy.parent_path() / kHandOverMarker));

  // Nothing is really started; the launch is only logged. The override makes this process look
  // like the copy, so the next window takes the relocated path.
  ifw::SetExecutablePathOverride((copy / "Contents/MacOS/Tool").string());
  ASSERT_TRUE(RunningRelocatedInstaller());
  BootpackEngineWindow relocated;
  // The copy installs and quits from Open alone, with no button pushed and its window never shown.
  ASSERT_TRUE(Quits([&] { relocated.Open(); }));
  EXPECT_FALSE(relocated.Visible());
  EXPECT_EQ(TreeListing(Applications(), "Tool"), UnzipListing(Work() / "payload.zip"));
  EXPECT_EQ(testsupport::ReadAll((Applications() / "Tool/sub/noise.bin").string()),
            testsupport::ReadAll((Work() / "src/Tool/sub/noise.bin").string()));
  EXPECT_EQ(ifw::ToolLog().size(), ejectsBefore);  // parts beside the installer: no disc to eject
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SplitPayloadTest, PartsJoinInNumberOrder) {
  // Eleven parts reach Data#10, which sorts before Data#2 as text, so a join in name order would
  // fail here.
  for (const size_t parts : {2u, 4u, 11u}) {
    SCOPED_TRACE(parts);
    for (const auto& entry : std::filesystem::directory_iterator(Media()))
      if (entry.path().filename().string().starts_with("Data#"))
        std::filesystem::remove(entry.path());
    ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(parts)), static_cast<int>(parts));
    ifw::TClipboard::SetText(Media().string() + "/");
    // The same output path serves every turn, so a join that appended to an existing file would
    // fail the comparison.
    const auto joined = Work() / "joined.zip";
    BootpackEngineWindow w;
    ASSERT_TRUE(CombineSplitSetup(w, (bundle_.Resources() / "Data#1").string(), joined.string()));
    EXPECT_TRUE(testsupport::RunTool("cmp '" + stored_.string() + "' '" + joined.string() + "'")
                    .has_value());
  }
}

TEST_F(SplitPayloadTest, MissingPartIsAskedForAgain) {
  ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(5)), 5);
  // Data#3 and "Data#End" are on the next disc; Data#4 is there, but part 3 is not skipped.
  std::vector<std::pair<std::filesystem::path, std::string>> nextDisc;
  // Data#End has to go as well: while it is present, a missing numbered part ends the numbering
  // and the join goes on with Data#End without asking, as the first spoiled case below shows.
  for (const char* name : {"Data#3", "Data#End"}) {
    nextDisc.emplace_back(Media() / name, testsupport::ReadAll((Media() / name).string()));
    std::filesystem::remove(Media() / name);
  }
  TheApp().ModalScript().Add(ifw::AnswerWith("insert the next disc", [&](ifw::TWindow& window) {
    // The files must be back before Yes is pushed, since the join looks for the part again after
    // that answer.
    for (const auto& [path, bytes] : nextDisc) testsupport::WriteAll(path.string(), bytes);
    window.ControlAs<ifw::TPushButton>("Btn2").Push();  // Yes
  }));
  ifw::TClipboard::SetText(Media().string() + "/");
  const auto joined = Work() / "joined.zip";
  BootpackEngineWindow w;
  ASSERT_TRUE(CombineSplitSetup(w, (bundle_.Resources() / "Data#1").string(), joined.string()));
  // One prompt covers both restored files; a second would mean the join had not found them.
  EXPECT_EQ(TheApp().ModalScript().ShownTitles().size(), 1u);
  EXPECT_TRUE(
      testsupport::RunTool("cmp '" + stored_.string() + "' '" + joined.string() + "'").has_value());
}

TEST_F(SplitPayloadTest, DeclinedPromptLeavesNoPartialZip) {
  bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(4));
  std::filesystem::remove(Media() / "Data#2");
  std::filesystem::remove(Media() / "Data#End");
  TheApp().ModalScript().Add(PressButton("Btn3"));  // No
  ifw::TClipboard::SetText(Media().string() + "/");
  // A folder of its own, empty at the start, reveals any leftover whatever its name.
  const auto folder = Work() / "out";
  std::filesystem::create_directories(folder);
  BootpackEngineWindow w;
  EXPECT_TRUE(Quits([&] {
    CombineSplitSetup(w, (bundle_.Resources() / "Data#1").string(), (folder / "Tool.zip").string());
  }));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_EQ(TheApp().MouseCursor, ifw::TMouseCursor::Standard);
}

// The relocated copy asks for the next disc and the user says No, which quits: nothing of the
// install is left beside the destination.
TEST_F(SplitPayloadTest, DeclinedNextDiscInTheRelocatedCopyLeavesNothingBehind) {
  bundle_.WriteConfig(config_);
  ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(4)), 4);
  std::filesystem::remove(Media() / "Data#3");
  std::filesystem::remove(Media() / "Data#End");
  BootpackEngineWindow first;
  ASSERT_FALSE(Quits([&] { first.Open(); }));
  ASSERT_TRUE(Quits([&] { first.InstallBtn().Push(); }));
  ASSERT_EQ(ifw::LaunchLog().size(), 1u);
  ifw::SetExecutablePathOverride(ifw::LaunchLog()[0].Path + "/Contents/MacOS/Tool");
  TheApp().ModalScript().Add(PressButton("Btn3"));  // No
  BootpackEngineWindow relocated;
  ASSERT_TRUE(Quits([&] { relocated.Open(); }));
  // The declined prompt is the only dialog: quitting this way must not also report a failed
  // installation.
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"Confirmation"});
  EXPECT_TRUE(std::filesystem::is_empty(Applications()));
}

// Parts that do not make the payload: the relocated copy installs nothing, and its message names
// the parts it joined, or the part it could not read.
struct TSpoiledPartsCase {
  const char* Name;
  std::function<void(const fs::path& media)> Spoil;
  // The exact text expected after the "Installation Failed" heading and a blank line.
  std::string Reason;
};

TEST_F(SplitPayloadTest, SpoiledPartsInstallNothingAndAreNamed) {
  const auto rewrite = [](const fs::path& path, const std::function<std::string(std::string)>& f) {
    testsupport::WriteAll(path.string(), f(testsupport::ReadAll(path.string())));
  };
  // Has no full stop, so that a case can end the sentence or first add the entry found damaged.
  const std::string all = "The payload joined from Data#1, Data#2, Data#3, Data#End is damaged";
  const TSpoiledPartsCase cases[] = {
      {"a part missing between others", [](const fs::path& m) { fs::remove(m / "Data#3"); },
       "The payload joined from Data#1, Data#2, Data#End is damaged."},
      {"a part cut short",
       [&](const fs::path& m) {
         // The part must hold at least 7 bytes; with fewer, the unsigned subtraction wraps and
         // substr returns it whole, leaving nothing spoiled.
         rewrite(m / "Data#2", [](std::string b) { return b.substr(0, b.size() - 7); });
       },
       all + "."},
      {"a part longer than it was written",
       [&](const fs::path& m) { rewrite(m / "Data#2", [](std::string b) { return b + "extra"; }); },
       all + "."},
      {"two parts swapped",
       [](const fs::path& m) {
         // Goes through a third name because rename replaces an existing target. Parts 2 and 3 are
         // equally long, so the swap keeps the total size and the zip's directory in place, and
         // the damage shows up at an entry.
         fs::rename(m / "Data#2", m / "Data#x");
         fs::rename(m / "Data#3", m / "Data#2");
         fs::rename(m / "Data#x", m / "Data#3");
       },
       all + " at the entry Tool/sub/noise.bin."},
      {"a folder in the place of a part",
       [](const fs::path& m) {
         fs::remove(m / "Data#2");
         fs::create_directory(m / "Data#2");
       },
       "The payload file " + (Media() / "Data#2").string() + " cannot be read."},
  };
  for (const TSpoiledPartsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const auto& entry : fs::directory_iterator(Media()))
      if (entry.path().filename().string().starts_with("Data#")) fs::remove_all(entry.path());
    // Both logs outlast a turn: launches are cleared so that exactly one is expected, while
    // messages are counted from here.
    ifw::ClearLaunchLog();
    const size_t messagesBefore = Messages().size();
    bundle_.WriteConfig(config_);
    ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(4)), 4);
    c.Spoil(Media());
    BootpackEngineWindow first;
    ASSERT_FALSE(Quits([&] { first.Open(); }));
    ASSERT_TRUE(Quits([&] { first.InstallBtn().Push(); }));
    ASSERT_EQ(ifw::LaunchLog().size(), 1u);
    ifw::SetExecutablePathOverride(ifw::LaunchLog()[0].Path + "/Contents/MacOS/Tool");
    BootpackEngineWindow relocated;
    ASSERT_TRUE(Quits([&] { relocated.Open(); }));
    // Undoes the override; otherwise the next turn's first window would be taken for the relocated
    // copy.
    bundle_.UseAsRunning();
    EXPECT_FALSE(relocated.fInstalled);
    EXPECT_TRUE(fs::is_empty(Applications()));
    ASSERT_EQ(Messages().size(), messagesBefore + 1);
    EXPECT_EQ(Messages().back(), "Installation Failed\n\n" + c.Reason);
  }
}

// The system asks the installer to end while it copies itself into the temporary folder: the
// half-made copy goes, and nothing is launched.
TEST_F(SplitPayloadTest, AQuitDuringTheRelocationLeavesNoCopyBehind) {
  bundle_.WriteConfig(config_);
  ASSERT_EQ(bundle_.WriteSplitPayload(zip_, 100, PartBytesFor(4)), 4);
  installertest::TSystemQuit quit;
  // The condition holds once the copy's folder appears, so the quit arrives during the copying and
  // not while the window opens.
  quit.When([this] { return HoldsEntryStartingWith(Temporary(), "Bootpack."); });
  BootpackEngineWindow first;
  ASSERT_FALSE(Quits([&] { first.Open(); }));
  ASSERT_TRUE(Quits([&] { first.InstallBtn().Push(); }));
  EXPECT_FALSE(first.fHandedOver);
  EXPECT_TRUE(ifw::LaunchLog().empty());
  EXPECT_TRUE(std::filesystem::is_empty(Temporary()));
  EXPECT_TRUE(std::filesystem::is_empty(Applications()));
}

TEST_F(SplitPayloadTest, RelocatedOnlyWithTheMarkerInAPrivateFolder) {
  EXPECT_FALSE(RunningRelocatedInstaller());
  TTestBundle inTemporary(Temporary() / "1234");  // where the copy would sit, without the marker
  inTemporary.UseAsRunning();
  EXPECT_FALSE(RunningRelocatedInstaller());
  testsupport::WriteAll((Temporary() / "1234" / kHandOverMarker).string(), "");
  // This mode gives group and others only reading and entering, and that is already enough for the
  // marker to be refused.
  std::filesystem::permissions(Temporary() / "1234", std::filesystem::perms(0755));
  EXPECT_FALSE(RunningRelocatedInstaller());  // a folder others may write to hands nothing over
  std::filesystem::permissions(Temporary() / "1234", std::filesystem::perms(0700));
  EXPECT_TRUE(RunningRelocatedInstaller());
}

TEST_F(SplitPayloadTest, WholePayloadIsNotRelocated) {
  bundle_.WritePayload(zip_, 100);
  BootpackEngineWindow w;
  // A relocation would overwrite the clipboard with the folder of the parts, so the user's text
  // surviving shows that it was turned down before that step.
  ifw::TClipboard::SetText("user's text");
  EXPECT_FALSE(RelocateInstaller(w, (bundle_.Resources() / "Data#1").string()));
  EXPECT_EQ(ifw::TClipboard::Text(), "user's text");
}

}  // namespace
