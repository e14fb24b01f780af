// Choice and option archives, local and downloaded from a loopback server, then the release
// notes and the completion URL. The server runs on its own thread, hence the concurrent program.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "installer/engine/ChoicesAndOptions.h"
#include "installer/engine/StagingFolder.h"
#include "platform/installer/Launch.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;
using ifw::PressButton;

// Caps what the "/Large.zip" handler writes per call, so a body of about 64 MiB takes some 64
// calls with a rising offset. One of those calls can then see that half has been sent.
constexpr size_t kServedPieceBytes = size_t{1} << 20;
// The length the cut downloads announce. Half of it, 524,288 bytes, is sent as two pieces of
// 262,144 before the connection ends.
constexpr size_t kCutBodyBytes = size_t{1} << 20;
// Large enough that half the body cannot sit in socket buffers. The test asks for a quarter, 16
// MiB, on disk once 32 MiB have been sent.
constexpr size_t kLargeDownloadBytes = size_t{64} << 20;

// What the private download folder held while a download was halfway.
struct THalfwayEntry {
  std::string Folder;
  std::string Name;
  bool Regular = false;
  uintmax_t Size = 0;
  fs::perms Permissions = fs::perms::none;
};

// The entries of the folders in temporary, one level down.
std::vector<THalfwayEntry> DownloadFolderEntries(const fs::path& temporary) {
  std::vector<THalfwayEntry> entries;
  // Files lying directly in temporary are passed over, because a download is expected inside a
  // private folder of its own.
  for (const auto& folder : fs::directory_iterator(temporary))
    if (folder.is_directory())
      for (const auto& entry : fs::directory_iterator(folder.path()))
        entries.push_back({folder.path().filename(), entry.path().filename(),
                           entry.is_regular_file(), entry.file_size(),
                           entry.status().permissions()});
  return entries;
}

// Fixture with a loopback server that answers on its own threads while the test's thread installs.
// The archive bodies are filled before the server starts and only read afterwards. State that
// changes while it runs (release_, large_, halfway_) goes under mutex_.
class ChoicesAndOptionsTest : public TEngineTest {
 protected:
  ChoicesAndOptionsTest() : bundle_(Media()) { bundle_.UseAsRunning(); }
  void SetUp() override {
    TEngineTest::SetUp();
    // The 11,000 bytes of filler keep this archive above the 10,000 bytes at which "/Exact.zip" is
    // still accepted, so its size gives no reason to refuse it.
    extra_ = StoredZip({{"extra.txt", std::string(11000, 'x')}, {"more/m.txt", "m"}});
    // The second argument is the size of the whole archive. DownloadsThatMustNotInstall asserts
    // it, since the pair of 10,000 and 9,999 bytes depends on it.
    exact_ = StoredZip({{"exact.txt", std::string(9000, 'e')}}, 10'000);
    evil_ = StoredZip({{"ok.txt", std::string(11000, 'o')}, {"../../evil.txt", "x"}});
    server_.Get("/Extra.zip", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(extra_, "application/zip");
    });
    server_.Get("/Exact.zip", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(exact_, "application/zip");
    });
    server_.Get("/Short.zip", [this](const httplib::Request&, httplib::Response& r) {
      // One byte less than "/Exact.zip", which installs, so the two requests stand on either side
      // of the size limit.
      r.set_content(exact_.substr(0, 9'999), "application/zip");
    });
    server_.Get("/Evil.zip", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(evil_, "application/zip");
    });
    server_.Get("/Missing.zip", [](const httplib::Request&, httplib::Response& r) {
      // The error page has 12,288 bytes, more than the 10,000 that pass as an archive. The refusal
      // therefore has to come from the status, not from a short body.
      r.status = 404;
      r.set_content(std::string(12 * 1024, 'E'), "text/html");
    });
    server_.Get("/Stalled.zip", [this](const httplib::Request&, httplib::Response& r) {
      // Blocks this request until TearDown sets release_, long after the client's timeout of one
      // second. The predicate keeps a notification that comes before the wait from being lost.
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      r.set_content(extra_, "application/zip");
    });
    server_.Get("/Watched.zip", [this](const httplib::Request&, httplib::Response& r) {
      // Runs before any of the body is set, so the client is still waiting and its install is
      // under way. The function is read without mutex_, so a test must set it before it starts the
      // install.
      if (whileDownloading_) whileDownloading_();
      r.set_content(extra_, "application/zip");
    });
    // Each announces kCutBodyBytes (one by its length, one by chunks), sends half and closes.
    server_.Get("/Cut.zip", [](const httplib::Request&, httplib::Response& r) {
      // The announced length lets the client notice the loss: it is told of 1,048,576 bytes and
      // receives 524,288.
      r.set_content_provider(
          kCutBodyBytes, "application/zip",
          [](size_t offset, size_t, httplib::DataSink& sink) { return SendCutHalf(offset, sink); });
    });
    server_.Get("/CutChunked.zip", [](const httplib::Request&, httplib::Response& r) {
      // No total length is announced here. The body is incomplete because the sink is never told
      // it is done, so the closing chunk does not come.
      r.set_chunked_content_provider("application/zip", [](size_t offset, httplib::DataSink& sink) {
        return SendCutHalf(offset, sink);
      });
    });
    server_.Get("/Large.zip", [this](const httplib::Request&, httplib::Response& r) {
      std::shared_ptr<const std::string> large;
      {
        // The lock covers just the copy of the pointer. The provider below runs after this handler
        // has returned, and its captured copy keeps the archive alive until the response is
        // finished.
        std::lock_guard lock(mutex_);
        large = large_;
      }
      r.set_content_provider(large->size(), "application/zip",
                             [this, large](size_t offset, size_t length, httplib::DataSink& sink) {
                               // The offset counts the bytes already handed over, so this holds
                               // from the first piece that starts in the second half. The folders
                               // are listed before that piece is written, while the client still
                               // waits for the rest.
                               if (offset >= large->size() / 2) NoteHalfway();
                               return sink.write(large->data() + offset,
                                                 std::min(length, kServedPieceBytes));
                             });
    });
    // Binding before the thread starts makes the port known to Url, and letting the system pick it
    // keeps parallel test runs from colliding.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The loop that follows waits until the server is running. Without it a test could send a
    // request, or TearDown could call stop, before the server listens.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: the stalled handler has to be released before the server stops, because the
  // server waits for its handlers to end, and the thread is joined last because it uses this
  // object's members.
  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    // The thread was not started if the port assertion in SetUp failed, and joining it then would
    // throw.
    if (thread_.joinable()) thread_.join();
    TEngineTest::TearDown();
  }
  std::string Url(const std::string& path) const {
    // The path is appended as it stands, query included. For "/Extra.zip?/.." the server still
    // routes to "/Extra.zip", while the text after the last slash is "..".
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  static bool SendCutHalf(size_t offset, httplib::DataSink& sink) {
    // Offsets 0 and 262,144 each send a quarter of kCutBodyBytes. At 524,288 this returns false,
    // upon which httplib gives up the response and closes the connection.
    if (offset >= kCutBodyBytes / 2) return false;
    const std::string piece(kCutBodyBytes / 4, 'c');
    return sink.write(piece.data(), piece.size());
  }
  // Lists the download folders once, on the server's thread, while the client still downloads.
  void NoteHalfway() {
    std::lock_guard lock(mutex_);
    // Called for each piece of the second half, but only the first listing is kept, so the test
    // sees the state nearest to the middle.
    if (!halfway_) halfway_ = DownloadFolderEntries(Temporary());
  }
  void ExpectNothingInTemporary() {
    for (const auto& entry : fs::directory_iterator(Temporary()))
      ADD_FAILURE() << "left " << entry.path();
  }

  TTestBundle bundle_;
  // Bodies served by reference to this object: they must not change once SetUp has started the
  // server.
  std::string extra_, exact_, evil_;
  /// Runs while an install waits for "/Watched.zip", on the server's thread.
  std::function<void()> whileDownloading_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  // Once set it stays set, so a stalled request that arrives late does not block either.
  bool release_ = false;
  std::shared_ptr<const std::string> large_;  ///< "/Large.zip", under mutex_
  std::optional<std::vector<THalfwayEntry>> halfway_;  ///< under mutex_
};

TEST_F(ChoicesAndOptionsTest, LocalChoiceAndDownloadedOptionAfterTheInstall) {
  WriteTree(Work() / "src", {{"Tool/bin/run.sh", "run"}, {"Tool/readme.txt", "r"}});
  // The 50 has to agree with DataField(10) below, which tells the installer how the head of the
  // payload was stored.
  bundle_.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 50);
  WriteTree(Work() / "pro", {{"pro.txt", "pro"}, {"lib/p.so", "p"}});
  // Zipped from ".", the entries carry no top folder, so "pro.txt" lands directly in the choice's
  // subfolder as "Tool/Pro/pro.txt".
  ZipFolder(Work() / "pro", ".", bundle_.Resources() / "pro.zip");
  WriteTree(Work() / "local", {{"bin/extra.sh", "extra"}});
  ZipFolder(Work() / "local", "bin", bundle_.Resources() / "local.zip");
  TBundleConfig config;
  config.DataField(2) = "1";
  config.DataField(10) = "50";
  config.TextField(7) = "Tool";
  // Entries are separated by "|", and each holds a caption, an archive, a subfolder and a tip. No
  // basic.zip is written, so installing the unpicked choice would show up as a message.
  config.TextField(22) = "Basic,basic.zip,Basic,tip|Pro,pro.zip,Pro,tip";
  // The subfolder "tool" matches the destination "Tool" apart from letter case and stands for the
  // destination itself: local.zip's "bin/extra.sh" ends up in "Tool/bin", not in "Tool/tool/bin".
  // Archives are named by URL or by a file in the bundle's resources. The third entry's archive
  // does not exist, and nothing may complain about it because its box stays unticked.
  config.TextField(23) =
      "Extra," + Url("/Extra.zip") + ",Extra,tip|Local,local.zip,tool,tip|Unticked,none.zip,,";
  config.TextField(26) = "https://example.org/thanks";
  config.TextField(28) = HexHtml("<html><p>Done</p></html>");
  bundle_.WriteConfig(config);
  // The answers are queued before Install is pushed, because the dialogs run inside that call.
  // They are used in the order added: choice, options, release notes.
  TheApp().ModalScript().Add(ifw::AnswerWith("choose Pro", [](ifw::TWindow& w) {
    w.ControlAs<ifw::TRadioButton>("ChoiceRadio", 1).Click();
    w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
  }));
  TheApp().ModalScript().Add(ifw::AnswerWith("tick Extra and Local", [](ifw::TWindow& w) {
    w.ControlAs<ifw::TCheckBox>("OptionCheckBox", 0).Click();
    w.ControlAs<ifw::TCheckBox>("OptionCheckBox", 1).Click();
    w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
  }));
  TheApp().ModalScript().Add(PressButton("ContinueBtn"));  // the release notes, as HTML
  BootpackEngineWindow window;
  ASSERT_FALSE(Quits([&] { window.Open(); }));
  ASSERT_TRUE(Quits([&] { window.InstallBtn().Push(); }));
  EXPECT_EQ(
      TreeListing(Applications(), "Tool"),
      (std::vector<std::string>{"Tool/", "Tool/Extra/", "Tool/Extra/extra.txt", "Tool/Extra/more/",
                                "Tool/Extra/more/m.txt", "Tool/Pro/", "Tool/Pro/lib/",
                                "Tool/Pro/lib/p.so", "Tool/Pro/pro.txt", "Tool/bin/",
                                "Tool/bin/extra.sh", "Tool/bin/run.sh", "Tool/readme.txt"}));
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(),
            (std::vector<std::string>{"Pick One Choice", "Select Options", "Release Notes"}));
  EXPECT_EQ(ifw::OpenedURLs(), std::vector<std::string>{"https://example.org/thanks"});
  EXPECT_EQ(window.MessageLabel().Text, "Please Wait");
  EXPECT_TRUE(Messages().empty());
  // Staging folders lie beside the destination while archives expand, so anything but "Tool" here
  // would be a leftover.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Applications()))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"Tool"});
  ExpectNothingInTemporary();
}

// Entries whose captions are the same, or differ only in letter case: what was picked in the
// dialogs is what installs, each entry into its own subfolder.
struct TPickedCase {
  const char* Name;
  std::string Choices;
  std::string Options;
  // Index of the radio button to click, or -1 when the case configures no choices and no choice
  // dialog is to be answered.
  int ChosenRadio;
  std::vector<int> TickedBoxes;
  // What the picked archives add to "Tool/" and "Tool/run.sh", which every case expects.
  std::vector<std::string> Installed;
};

TEST_F(ChoicesAndOptionsTest, WhatWasPickedInstallsWhateverTheCaptions) {
  WriteTree(Work() / "src", {{"Tool/run.sh", "run"}});
  bundle_.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 50);
  // Each archive holds one file named after itself, so the listing shows which archive was
  // installed as well as into which subfolder.
  for (const char* name : {"a", "b"}) {
    WriteTree(Work() / name, {{std::string(name) + ".txt", name}});
    ZipFolder(Work() / name, ".", bundle_.Resources() / (std::string(name) + ".zip"));
  }
  // In the last case the text after the final "|" is an entry of its own, so there is a second
  // radio button, index 1. Picking it adds nothing and raises no message.
  const TPickedCase cases[] = {
      {"the first of two choices of one caption",
       "Same,a.zip,ChoiceA,|Same,b.zip,ChoiceB,",
       "",
       0,
       {},
       {"Tool/ChoiceA/", "Tool/ChoiceA/a.txt"}},
      {"the second of two choices of one caption",
       "Same,a.zip,ChoiceA,|Same,b.zip,ChoiceB,",
       "",
       1,
       {},
       {"Tool/ChoiceB/", "Tool/ChoiceB/b.txt"}},
      {"the first of two options of one caption",
       "",
       "Extra,a.zip,ExtraA,|Extra,b.zip,ExtraB,",
       -1,
       {0},
       {"Tool/ExtraA/", "Tool/ExtraA/a.txt"}},
      {"the second of two options differing in case",
       "",
       "extra,a.zip,Lower,|EXTRA,b.zip,Upper,",
       -1,
       {1},
       {"Tool/Upper/", "Tool/Upper/b.txt"}},
      {"both options of one caption",
       "",
       "Extra,a.zip,ExtraA,|Extra,b.zip,ExtraB,",
       -1,
       {0, 1},
       {"Tool/ExtraA/", "Tool/ExtraA/a.txt", "Tool/ExtraB/", "Tool/ExtraB/b.txt"}},
      {"the empty choice after a final \"|\"", "A,a.zip,ChoiceA,|", "", 1, {}, {}},
  };
  for (const TPickedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share one bundle and one Applications folder, so an earlier case's subfolders
    // would otherwise show up in this listing.
    fs::remove_all(Applications());
    fs::create_directories(Applications());
    TBundleConfig config;
    config.DataField(2) = "1";
    config.DataField(10) = "50";
    config.TextField(7) = "Tool";
    config.TextField(22) = c.Choices;
    config.TextField(23) = c.Options;
    bundle_.WriteConfig(config);
    if (c.ChosenRadio >= 0)
      TheApp().ModalScript().Add(ifw::AnswerWith("choose", [&c](ifw::TWindow& w) {
        w.ControlAs<ifw::TRadioButton>("ChoiceRadio", c.ChosenRadio).Click();
        w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
      }));
    if (!c.TickedBoxes.empty())
      TheApp().ModalScript().Add(ifw::AnswerWith("tick", [&c](ifw::TWindow& w) {
        for (const int box : c.TickedBoxes)
          w.ControlAs<ifw::TCheckBox>("OptionCheckBox", box).Click();
        w.ControlAs<ifw::TPushButton>("ContinueBtn").Push();
      }));
    BootpackEngineWindow window;
    ASSERT_FALSE(Quits([&] { window.Open(); }));
    ASSERT_TRUE(Quits([&] { window.InstallBtn().Push(); }));
    std::vector<std::string> expected{"Tool/", "Tool/run.sh"};
    expected.insert(expected.end(), c.Installed.begin(), c.Installed.end());
    // The listing is in byte order, in which capitals precede small letters. "Tool/ChoiceB/" has
    // to move ahead of "Tool/run.sh", which was put in first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TreeListing(Applications(), "Tool"), expected);
    EXPECT_TRUE(Messages().empty());
  }
}

struct TDownloadCase {
  const char* Path;
  // Whether "Opt/exact.txt" is expected, so a case that installs has to serve the archive holding
  // that file.
  bool Installed;
  std::vector<std::string> Messages;
};

TEST_F(ChoicesAndOptionsTest, DownloadsThatMustNotInstall) {
  // Guards the premise of the first two cases: if the archive had another size, cutting it to
  // 9,999 bytes would no longer probe one byte below an accepted download.
  ASSERT_EQ(exact_.size(), 10'000u);
  testsupport::WriteAll((Work() / "exact.zip").string(), exact_);
  ASSERT_TRUE(
      testsupport::RunTool("unzip -tq '" + (Work() / "exact.zip").string() + "'"));  // a sound zip
  // A download that fails gives two messages, the cause and then the option. An archive that
  // arrives whole but is refused gives one, with the reason below its first line.
  const TDownloadCase cases[] = {
      {"/Exact.zip", true, {}},
      {"/Short.zip", false, {"Setup file download failed.", "Install failed for option Opt"}},
      {"/Missing.zip", false, {"Setup file download failed.", "Install failed for option Opt"}},
      {"/Stalled.zip", false, {"Setup file download failed.", "Install failed for option Opt"}},
      {"/Evil.zip",
       false,
       {"Install failed for option Opt\n\nThe archive " + Url("/Evil.zip") +
        " holds an item that is not a file, folder or link inside the installation: "
        "../../evil.txt"}},
      {"/Cut.zip", false, {"Setup file download failed.", "Install failed for option Opt"}},
      {"/CutChunked.zip", false, {"Setup file download failed.", "Install failed for option Opt"}},
      // Named "..": a whole download that cannot be stored, and a short one, which says so first.
      {"/Extra.zip?/..",
       false,
       {"Install of download failed.  Check account permissions.",
        "Install failed for option Opt"}},
      {"/Short.zip?/..", false, {"Setup file download failed.", "Install failed for option Opt"}},
  };
  for (const TDownloadCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const auto destination = Applications() / "Tool";
    std::filesystem::remove_all(destination);
    WriteTree(destination, {{"keep.txt", "keep"}});
    BootpackEngineWindow window;
    window.fTargetFolder = destination.string();
    window.fInstalled = true;
    // Keeps the stalled case short: its handler does not answer until TearDown, so this timeout is
    // what ends the download.
    window.fDownloadTimeoutS = 1;
    window.fInstallOptions = std::string("Opt,") + Url(c.Path) + ",Opt,tip";
    // Messages pile up over the cases, so the ones already there are counted and cut off before
    // comparing.
    const size_t before = Messages().size();
    ExpandChoiceAndOptions(window, {.Options = {0}});
    const std::vector<std::string> all = Messages();
    const std::vector<std::string> shown(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(shown, c.Messages);
    EXPECT_EQ(std::filesystem::exists(destination / "Opt/exact.txt"), c.Installed);
    // "/Evil.zip" holds a harmless "ok.txt" ahead of the bad item. That the subfolder is absent
    // shows that no part of a refused archive is left installed.
    EXPECT_TRUE(c.Installed || !std::filesystem::exists(destination / "Opt"));
    EXPECT_TRUE(std::filesystem::exists(destination / "keep.txt"));
    // Two levels up from "Tool/Opt" is the Applications folder, where "../../evil.txt" would land
    // if it were followed.
    EXPECT_FALSE(std::filesystem::exists(Applications() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(Work() / "home" / "evil.txt"));
    ExpectNothingInTemporary();
  }
}

// A download of tens of megabytes goes to its file as it arrives: halfway, what came is on disk,
// owner-only, under the temporary name of an unfinished write, never under its own name.
TEST_F(ChoicesAndOptionsTest, ALargeDownloadIsStoredAsItArrives) {
  // Random bytes hardly compress, so the zip stays near 64 MiB and the sizes seen halfway mean
  // something. The fixed seed gives the same bytes on each run.
  std::mt19937 random(5);
  std::string contents(kLargeDownloadBytes, '\0');
  for (char& c : contents) c = static_cast<char>(random());
  WriteTree(Work() / "large", {{"Large/large.bin", contents}});
  {
    // The server's thread reads large_ under the same mutex, so the archive has to be in place
    // before the request is made.
    std::lock_guard lock(mutex_);
    large_ = std::make_shared<const std::string>(
        ZipFolder(Work() / "large", "Large", Work() / "Large.zip"));
  }
  const fs::path destination = Work() / "expanded";
  BootpackEngineWindow window;
  ASSERT_TRUE(DownloadURL(window, Url("/Large.zip"), "Large.zip", destination.string()));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 64 MiB.
  EXPECT_TRUE(testsupport::ReadAll((destination / "Large/large.bin").string()) == contents);
  EXPECT_TRUE(Messages().empty());
  ExpectNothingInTemporary();
  // halfway_ was written on a server thread. Taking the mutex makes that write visible here.
  std::lock_guard lock(mutex_);
  ASSERT_TRUE(halfway_.has_value());
  ASSERT_EQ(halfway_->size(), 1u);
  const THalfwayEntry& entry = halfway_->front();
  EXPECT_TRUE(entry.Folder.starts_with("BootpackDownload.")) << entry.Folder;
  EXPECT_NE(entry.Name, "Large.zip");
  EXPECT_TRUE(entry.Regular);
  // About 32 MiB have been sent by then, but some may still be in socket buffers or in the client.
  // Asking for 16 MiB leaves room for that and still rules out a download held in memory until its
  // end.
  EXPECT_GE(entry.Size, kLargeDownloadBytes / 4);
  EXPECT_EQ(entry.Permissions, fs::perms::owner_read | fs::perms::owner_write);
}

// An option, release notes and a completion URL are all set, so each of the three steps that
// follow an install would leave a trace if it ran.
TEST_F(ChoicesAndOptionsTest, NothingFollowsAnInstallThatDidNotHappen) {
  BootpackEngineWindow window;
  window.fTargetFolder = (Applications() / "Tool").string();
  window.fInstallOptions = "Opt," + Url("/Exact.zip") + ",Opt,tip";
  window.fPostInstallNotes = "Notes";
  window.fCompletionURL = "https://example.org/done";
  // fInstalled is false: a declined replace, a refused patch.
  ExpandChoiceAndOptions(window, {.Options = {0}});
  EXPECT_TRUE(ifw::OpenedURLs().empty());
  EXPECT_TRUE(TheApp().ModalScript().ShownTitles().empty());
  EXPECT_FALSE(std::filesystem::exists(Applications() / "Tool"));
}

// An option into a subfolder of several levels that are not there yet expands into it; the levels
// made for an option whose archive is missing go again, and its message names the archive.
TEST_F(ChoicesAndOptionsTest, AnOptionIntoSubfoldersNotThereYetMakesThem) {
  WriteTree(Applications(), {{"Tool/keep.txt", "k"}});
  WriteTree(Work() / "plug", {{"p.txt", "p"}});
  ZipFolder(Work() / "plug", ".", bundle_.Resources() / "plug.zip");
  BootpackEngineWindow window;
  window.fTargetFolder = (Applications() / "Tool").string();
  window.fInstalled = true;
  // The good option comes first, so the clean-up after the second one is tested next to folders
  // just made: "New" and "New/Deeper" go, "Plugins/Audio" stays.
  window.fInstallOptions = "Plug,plug.zip,Plugins/Audio,tip|Bad,missing.zip,New/Deeper,tip";
  ExpandChoiceAndOptions(window, {.Options = {0, 1}});
  EXPECT_EQ(TreeListing(Applications(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/Plugins/", "Tool/Plugins/Audio/",
                                      "Tool/Plugins/Audio/p.txt", "Tool/keep.txt"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Install failed for option Bad\n\n" +
                                                 (bundle_.Resources() / "missing.zip").string() +
                                                 " does not exist."});
}

// Choice and option archives in "Resources" that do not install: the message says why below its
// first line, and the installation keeps what it held.
struct TEntryRefusedCase {
  const char* Name;
  // Used unchanged as an option and as a choice, since both settings have the same four fields.
  std::string Entry;
  std::string Reason;
};

TEST_F(ChoicesAndOptionsTest, ArchivesThatDoNotInstallSayWhy) {
  WriteTree(Work() / "plug", {{"p.txt", "p"}});
  ZipFolder(Work() / "plug", ".", bundle_.Resources() / "plug.zip");
  const std::string good = testsupport::ReadAll((bundle_.Resources() / "plug.zip").string());
  // A zip keeps its directory of entries at the end, so the first half of a sound archive has lost
  // it.
  testsupport::WriteAll((bundle_.Resources() / "cut.zip").string(),
                        good.substr(0, good.size() / 2));
  const TEntryRefusedCase cases[] = {
      {"an archive not in Resources", "Opt,gone.zip,Sub,tip",
       (bundle_.Resources() / "gone.zip").string() + " does not exist."},
      {"an archive cut short", "Opt,cut.zip,Sub,tip", "The archive cut.zip is damaged."},
      {"a subfolder that climbs out", "Opt,plug.zip,../Other,tip",
       "The subfolder \"../Other\" is no path inside the installation."},
      {"an archive name that is no file name", "Opt,..,Sub,tip",
       "The archive \"..\" is no file name."},
  };
  const auto destination = Applications() / "Tool";
  for (const TEntryRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Applications());
    WriteTree(destination, {{"keep.txt", "keep"}});
    // The destination is not rebuilt between the two rounds, so the option round must leave it as
    // it was for the choice round to pass.
    for (const bool asChoice : {false, true}) {
      BootpackEngineWindow window;
      window.fTargetFolder = destination.string();
      window.fInstalled = true;
      (asChoice ? window.fInstallChoices : window.fInstallOptions) = c.Entry;
      const size_t before = Messages().size();
      ExpandChoiceAndOptions(
          window, asChoice ? TPickedEntries{.Choice = 0} : TPickedEntries{.Options = {0}});
      ASSERT_EQ(Messages().size(), before + 1);
      // The first line names an option by its caption but a choice only as the selected one. The
      // reason is the same for both.
      EXPECT_EQ(Messages().back(), std::string(asChoice ? "Install failed for selected choice"
                                                        : "Install failed for option Opt") +
                                       "\n\n" + c.Reason);
      EXPECT_EQ(TreeListing(Applications(), "Tool"),
                (std::vector<std::string>{"Tool/", "Tool/keep.txt"}));
    }
  }
}

TEST_F(ChoicesAndOptionsTest, QuitInTheChoiceDialogSkipsTheOptions) {
  BootpackEngineWindow window;
  window.fInstallChoices = "A,a.zip,,";
  window.fInstallOptions = "B,b.zip,,";
  TheApp().ModalScript().Add(PressButton("QuitBtn"));
  TPickedEntries picked;
  EXPECT_FALSE(SelectChoiceAndOptions(window, picked));
  EXPECT_EQ(TheApp().ModalScript().ShownTitles(), std::vector<std::string>{"Pick One Choice"});
  // Second half: with the choices cleared, the options dialog is the first to appear and takes
  // this answer. Continuing with nothing ticked counts as going on, unlike Quit, and leaves the
  // list empty.
  TheApp().ModalScript().Add(PressButton("ContinueBtn"));  // options, nothing ticked
  window.fInstallChoices.clear();
  EXPECT_TRUE(SelectChoiceAndOptions(window, picked));
  EXPECT_TRUE(picked.Options.empty());
}

TEST_F(ChoicesAndOptionsTest, MergeKeepsWhatTheTargetHolds) {
  // Covers a folder on both sides, a file on both sides, a file only in the stage, and "c", which
  // is a folder here and a file in the target.
  WriteTree(Work() / "stage",
            {{"a/new.txt", "new"}, {"a/same.txt", "from archive"}, {"b.txt", "b"}, {"c/", ""}});
  WriteTree(Work() / "target",
            {{"a/old.txt", "old"}, {"a/same.txt", "installed"}, {"c", "a file"}});
  MergeFolder((Work() / "stage").string(), (Work() / "target").string());
  EXPECT_EQ(
      TreeListing(Work(), "target"),
      (std::vector<std::string>{"target/", "target/a/", "target/a/new.txt", "target/a/old.txt",
                                "target/a/same.txt", "target/b.txt", "target/c"}));
  EXPECT_EQ(testsupport::ReadAll((Work() / "target/a/same.txt").string()), "from archive");
  EXPECT_EQ(testsupport::ReadAll((Work() / "target/c").string()),
            "a file");  // a folder does not replace a file
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Failed to create " + (Work() / "target/c").string()});
}

// The staging folders of option and choice archives, each with what its install held when a kill
// ended it, beside folders that are not this installer's to clear.
TEST_F(ChoicesAndOptionsTest, TheNextStartClearsTheStagingThatKilledArchiveInstallsLeft) {
  TBundleConfig config;
  config.DataField(2) = "1";  // into the Applications folder
  config.TextField(7) = "Tool";
  config.TextField(22) = "Basic,basic.zip,,tip";  // into the destination itself
  config.TextField(23) = "Extra,extra.zip,Extra,tip|Local,local.zip,tool,tip";
  bundle_.WriteConfig(config);
  WriteTree(Work() / "elsewhere", {{"previous/mine.txt", "mine"}});
  // A staging folder is named after the folder it fills, then "_Choice." or "_Option." and six
  // letters or digits. "Extra" goes into "Tool/Extra", so its staging lies inside "Tool". The
  // options into the destination itself stage beside it. Names with five characters or a hyphen do
  // not fit the pattern and have to stay.
  WriteTree(Applications(),
            {{"Tool/keep.txt", "installed"},
             {"Tool_Choice.Qw12Er/basic.txt", "a killed choice"},
             {"Tool_Option.Ab12cD/bin/extra.sh", "a killed option into the destination"},
             {"Tool/Extra_Option.Xy98Zw/previous/p.txt", "a killed option: its archive's own"},
             {"Tool_Option.H3ld00/bin/extra.sh", "a running option install's"},
             {"Tool_Option.abc12/bin/extra.sh", "one letter short"},
             {"Tool_Option.abc-12/bin/extra.sh", "not a letter or digit"},
             {"Other_Option.Ab12cD/bin/extra.sh", "another product's"},
             {"Tool/Other_Option.Ab12cD/o.txt", "no configured option's"},
             {"Tool_Option.Fi1e00", "a file"}});
  // The name fits a staging folder, but this is a link. Clearing through it would delete
  // "previous/mine.txt" outside Applications, which the listing of "elsewhere" below would show.
  fs::create_directory_symlink(Work() / "elsewhere", Applications() / "Tool_Option.L1nk00");
  const std::vector<std::string> others = {"Other_Option.Ab12cD", "Tool",
                                           "Tool_Option.Fi1e00",  "Tool_Option.H3ld00",
                                           "Tool_Option.L1nk00",  "Tool_Option.abc-12",
                                           "Tool_Option.abc12"};
  {
    // Stands in for an install still running: while this object lives its folder counts as in use.
    // The block ends before the second window opens, which then finds the folder free.
    const TLockHolder running(Applications() / "Tool_Option.H3ld00");
    ASSERT_TRUE(running.Held());
    BootpackEngineWindow window;
    // Opening the window is enough to clear the leftovers; Install is not pressed in this test.
    ASSERT_FALSE(Quits([&] { window.Open(); }));
    EXPECT_EQ(EntryNames(Applications()), others);
    // An archive's folder "previous" is no installation: it goes with its staging folder.
    EXPECT_EQ(TreeListing(Applications(), "Tool"),
              (std::vector<std::string>{"Tool/", "Tool/Other_Option.Ab12cD/",
                                        "Tool/Other_Option.Ab12cD/o.txt", "Tool/keep.txt"}));
    EXPECT_EQ(TreeListing(Work(), "elsewhere"),
              (std::vector<std::string>{"elsewhere/", "elsewhere/previous/",
                                        "elsewhere/previous/mine.txt"}));
  }
  BootpackEngineWindow window;  // the running install has ended
  ASSERT_FALSE(Quits([&] { window.Open(); }));
  std::vector<std::string> left = others;
  std::erase(left, "Tool_Option.H3ld00");
  EXPECT_EQ(EntryNames(Applications()), left);
  EXPECT_TRUE(Messages().empty());
}

// An option install into a chosen folder first clears what a killed install of the option left,
// and holds its own staging folder while it runs: another run's clearing leaves it.
TEST_F(ChoicesAndOptionsTest, AnOptionInstallHoldsItsStagingFolderAndClearsAKilledOnes) {
  const fs::path destination = Work() / "chosen" / "Tool";
  WriteTree(destination, {{"keep.txt", "keep"}, {"Opt_Option.Ab12cD/extra.txt", "killed"}});
  std::vector<std::string> staged;
  // Runs on a server thread while the install waits for its archive, so its staging folder already
  // exists. ClearLeftStaging plays the part of another run. staged needs no lock, because it is
  // read only after the install has returned.
  whileDownloading_ = [&] {
    ClearLeftStaging(destination.string(), "Opt", TStagingKind::Option);
    for (const std::string& name : EntryNames(destination))
      if (name.starts_with("Opt_Option.")) staged.push_back(name);
  };
  BootpackEngineWindow window;
  window.fTargetFolder = destination.string();
  window.fInstalled = true;
  window.fInstallOptions = "Opt," + Url("/Watched.zip") + ",Opt,tip";
  ExpandChoiceAndOptions(window, {.Options = {0}});
  // One folder that fits, under a name other than the killed install's, means the running
  // install's own folder outlived the clearing.
  ASSERT_EQ(staged.size(), 1u);
  EXPECT_NE(staged[0], "Opt_Option.Ab12cD");
  EXPECT_EQ(TreeListing(destination.parent_path(), "Tool"),
            (std::vector<std::string>{"Tool/", "Tool/Opt/", "Tool/Opt/extra.txt", "Tool/Opt/more/",
                                      "Tool/Opt/more/m.txt", "Tool/keep.txt"}));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
