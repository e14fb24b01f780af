// The bootpack program itself, run headless from a bundle in a sandbox home, its user played by
// a script file.
#include <gtest/gtest.h>

#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace enginetest;

class BootpackProgramTest : public TEngineTest {
 protected:
  // The configuration of a bundle that installs the folder Tool into the folder the user
  // chooses, its payload's first 33 bytes reversed.
  static TBundleConfig ToolConfig() {
    TBundleConfig config;
    config.DataField(10) = "33";
    config.TextField(7) = "Tool";
    return config;
  }
  // A bundle around the bootpack program with the payload zip.
  void WriteToolBundle(const std::string& zip, const TBundleConfig& config = ToolConfig()) {
    fs::copy_file(fs::path(GYB_BINARY_DIR) / "bootpack", bundle_.Executable(),
                  fs::copy_options::overwrite_existing);
    bundle_.WriteConfig(config);
    bundle_.WritePayload(zip, 33);
  }
  // The same with the folder Tool of payloadFiles zipped by the zip tool; returns the zip.
  fs::path WriteToolBundle(const std::vector<std::pair<std::string, std::string>>& payloadFiles) {
    const fs::path source = Work() / "src";
    fs::remove_all(source);
    WriteTree(source, payloadFiles);
    const fs::path zip = Work() / "payload.zip";
    fs::remove(zip);
    WriteToolBundle(ZipFolder(source, "Tool", zip));
    return zip;
  }
  // A script that presses Install and chooses folder.
  fs::path InstallScript(const fs::path& folder) {
    const auto script = Work() / "script.txt";
    testsupport::WriteAll(script.string(), "press InstallBtn\nfolder " + folder.string() + "\n");
    return script;
  }

  TTestBundle bundle_{Media()};
};

// A tmpfs of sizeKB mounted over disk in a mount namespace of the command's own, so that nothing
// else sees it; it needs root. Before command runs, the disk gets what before holds; after it,
// what the disk holds is copied to after, since the disk goes with the namespace. Output of the
// shell, or nullopt when the disk could not be mounted or a step failed.
std::optional<std::string> RunOnSmallDisk(const fs::path& disk, int sizeKB, const fs::path& before,
                                          const std::string& command, const fs::path& after) {
  fs::create_directories(disk);
  fs::create_directories(before);
  fs::create_directories(after);
  const std::string steps = "mount -t tmpfs -o size=" + std::to_string(sizeKB) + "k tmpfs \"" +
                            disk.string() + "\" && cp -a \"" + before.string() + "/.\" \"" +
                            disk.string() + "\" && " + command + " && cp -a \"" + disk.string() +
                            "/.\" \"" + after.string() + "\"";
  return testsupport::RunTool("unshare -m sh -c '" + steps + "' 2>&1");
}

bool CanMountSmallDisk(const fs::path& probe) {
  return RunOnSmallDisk(probe / "disk", 64, probe / "before", "true", probe / "after").has_value();
}

TEST_F(BootpackProgramTest, InstallsFromItsBundleAsScripted) {
  TTestBundle bundle(Media());
  fs::copy_file(fs::path(GYB_BINARY_DIR) / "bootpack", bundle.Executable(),
                fs::copy_options::overwrite_existing);
  TBundleConfig config;
  config.DataField(10) = "33";
  config.TextField(7) = "Tool";
  config.TextField(10) = "2";
  config.TextField(12) = "Tool";
  bundle.WriteConfig(config);
  WriteTree(Work() / "src", {{"Tool/bin/run.sh", "run"}, {"Tool/doc/a.txt", "a"}});
  bundle.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 33);
  const auto chosen = Work() / "chosen";
  fs::create_directories(chosen);
  const auto script = Work() / "script.txt";
  testsupport::WriteAll(script.string(), "press InstallBtn\nfolder " + chosen.string() + "\n");
  const auto ran = testsupport::RunTool("'" + bundle.Executable().string() + "' --script '" +
                                        script.string() + "'");
  ASSERT_TRUE(ran.has_value());
  EXPECT_EQ(TreeListing(chosen, "Tool"), UnzipListing(Work() / "payload.zip"));
  EXPECT_EQ(fs::read_symlink(Desktop() / "Tool"), chosen / "Tool");
}

TEST_F(BootpackProgramTest, InstalledItemsAreNeverWritableByGroupOrOthers) {
  const fs::path zip = WriteToolBundle({{"Tool/open.sh", "#!/bin/sh\n"}, {"Tool/doc/a.txt", "a"}});
  // The payload asks for 0777 throughout (the zip tool keeps the modes); the program runs under
  // the umask 0, which would let them through.
  for (const char* item : {"", "open.sh", "doc", "doc/a.txt"})
    fs::permissions(Work() / "src/Tool" / item, fs::perms::all);
  fs::remove(zip);
  bundle_.WritePayload(ZipFolder(Work() / "src", "Tool", zip), 33);
  const auto chosen = Work() / "chosen";
  fs::create_directories(chosen);
  ASSERT_TRUE(testsupport::RunTool("umask 0 && '" + bundle_.Executable().string() + "' --script '" +
                                   InstallScript(chosen).string() + "'"));
  ASSERT_EQ(TreeListing(chosen, "Tool"), UnzipListing(zip));
  for (const char* item : {"", "open.sh", "doc", "doc/a.txt"}) {
    SCOPED_TRACE(item);
    EXPECT_EQ(fs::status(chosen / "Tool" / item).permissions(),
              fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  }
}

TEST_F(BootpackProgramTest, APayloadWithItemsThatAreNoFilesFoldersOrLinksInsideInstallsNothing) {
  for (const char* entry : {"('Tool/null',b'',0o20666)", "('Tool/fifo',b'',0o10644)",
                            "('Tool/etc',b'/etc',0o120777)", "('Tool/up',b'../../up',0o120777)"}) {
    SCOPED_TRACE(entry);
    const std::string zip = (Work() / "hostile.zip").string();
    installertest::MakeZip(
        zip, std::string("[('Tool/',b'',0o40755),('Tool/a.txt',b'a',0o100644),") + entry + "]");
    WriteToolBundle(testsupport::ReadAll(zip));
    const auto chosen = Work() / "chosen";
    fs::remove_all(chosen);
    WriteTree(chosen, {{"Tool/old.txt", "old"}});
    ASSERT_TRUE(testsupport::RunTool("'" + bundle_.Executable().string() + "' --script '" +
                                     InstallScript(chosen).string() + "'"));
    EXPECT_EQ(TreeListing(chosen, "Tool"), (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(chosen), fs::directory_iterator()), 1);
  }
}

TEST_F(BootpackProgramTest, APatchNeitherWritesNorDeletesThroughALinkOutOfTheInstallation) {
  TBundleConfig config = ToolConfig();
  config.DataField(2) = "1";  // into the Applications folder
  config.TextField(13) = "1";  // an installation patch
  WriteTree(Work() / "src", {{"ToolPatch/Docs/notes.txt", "patched notes"},
                             {"ToolPatch/Docs/thesis*Delete*.txt", ""},
                             {"ToolPatch/fresh.txt", "fresh"}});
  WriteToolBundle(ZipFolder(Work() / "src", "ToolPatch", Work() / "patch.zip"), config);
  WriteTree(Work() / "user", {{"notes.txt", "my notes"}, {"thesis.txt", "my thesis"}});
  WriteTree(Applications(), {{"Tool/keep.txt", "keep"}});
  fs::create_directory_symlink(Work() / "user", Applications() / "Tool/Docs");
  const auto script = Work() / "script.txt";
  testsupport::WriteAll(script.string(), "press InstallBtn\n");
  ASSERT_TRUE(testsupport::RunTool("'" + bundle_.Executable().string() + "' --script '" +
                                   script.string() + "'"));
  EXPECT_EQ(testsupport::ReadAll((Work() / "user/notes.txt").string()), "my notes");
  EXPECT_EQ(testsupport::ReadAll((Work() / "user/thesis.txt").string()), "my thesis");
  EXPECT_EQ(testsupport::ReadAll((Applications() / "Tool/fresh.txt").string()), "fresh");
}

TEST_F(BootpackProgramTest, TheDesktopAliasLeavesAFileOfTheUsersOwnAlone) {
  TBundleConfig config = ToolConfig();
  config.TextField(10) = "2";  // always make the alias
  config.TextField(11) = "doc/a.txt";
  config.TextField(12) = "Notes";
  WriteTree(Work() / "src", {{"Tool/doc/a.txt", "a"}});
  WriteToolBundle(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), config);
  testsupport::WriteAll((Desktop() / "Notes").string(), "my own notes");
  const auto chosen = Work() / "chosen";
  fs::create_directories(chosen);
  ASSERT_TRUE(testsupport::RunTool("'" + bundle_.Executable().string() + "' --script '" +
                                   InstallScript(chosen).string() + "'"));
  EXPECT_EQ(testsupport::ReadAll((chosen / "Tool/doc/a.txt").string()), "a");
  EXPECT_FALSE(fs::is_symlink(Desktop() / "Notes"));
  EXPECT_EQ(testsupport::ReadAll((Desktop() / "Notes").string()), "my own notes");
}

// An installation on a disk too small for the payload stays as it was, and nothing of the failed
// install is left on the disk; a payload that fits installs (so the disk itself is sound).
struct TSmallDiskCase {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Payload;
  bool Fits;
};

TEST_F(BootpackProgramTest, AFullDiskLeavesTheOldInstallationAsItWas) {
  if (!CanMountSmallDisk(Work() / "probe"))
    GTEST_SKIP() << "no small disk: mounting a tmpfs in a mount namespace of its own needs root";
  std::vector<std::pair<std::string, std::string>> smallFiles;
  // 400 files of 100 bytes declare 40,000 bytes, but each takes a page of 4 KiB on the disk.
  for (int i = 0; i < 400; ++i)
    smallFiles.emplace_back("Tool/f" + std::to_string(i) + ".txt", std::string(100, 'x'));
  const TSmallDiskCase cases[] = {
      {"files that take more of the disk than they declare", smallFiles, false},
      {"a payload larger than the disk", {{"Tool/big.bin", std::string(3 << 20, '\0')}}, false},
      {"a payload that fits", {{"Tool/a.txt", "a"}, {"Tool/doc/b.txt", "b"}}, true},
  };
  for (const TSmallDiskCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path zip = WriteToolBundle(c.Payload);
    const fs::path run = Work() / "run";
    fs::remove_all(run);
    WriteTree(run / "before", {{"Tool/old.txt", "precious"}});
    const auto ran = RunOnSmallDisk(run / "disk", 1024, run / "before",
                                    "\"" + bundle_.Executable().string() + "\" --script \"" +
                                        InstallScript(run / "disk").string() + "\"",
                                    run / "after");
    ASSERT_TRUE(ran.has_value());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(run / "after"))
      left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"Tool"});
    if (c.Fits) {
      EXPECT_EQ(TreeListing(run / "after", "Tool"), UnzipListing(zip));
      continue;
    }
    EXPECT_EQ(TreeListing(run / "after", "Tool"),
              (std::vector<std::string>{"Tool/", "Tool/old.txt"}));
    EXPECT_EQ(testsupport::ReadAll((run / "after/Tool/old.txt").string()), "precious");
  }
}

TEST_F(BootpackProgramTest, InstallsTheSampleBundleThroughItsLicenseFolderAndNotes) {
  const auto executable =
      WriteSampleBundle(Media(), fs::path(GYB_BINARY_DIR) / "bootpack", Work() / "src");
  ASSERT_TRUE(executable.has_value());
  const auto chosen = Work() / "chosen";
  fs::create_directories(chosen);
  const auto script = Work() / "script.txt";
  testsupport::WriteAll(script.string(), "press InstallBtn\npress OKBtn\nfolder " +
                                             chosen.string() + "\npress ContinueBtn\n");
  const auto ran =
      testsupport::RunTool("'" + executable->string() + "' --script '" + script.string() + "'");
  ASSERT_TRUE(ran.has_value());
  for (const auto& [name, bytes] : TSampleBundle::PayloadFiles())
    EXPECT_EQ(testsupport::ReadAll((chosen / TSampleBundle::kTarget / name).string()), bytes)
        << name;
}

}  // namespace
