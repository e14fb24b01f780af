// The bootpack program itself, run headless from a bundle in a sandbox home, its user played by
// a script file.
#include <gtest/gtest.h>

#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace enginetest;

class BootpackProgramTest : public TEngineTest {
 protected:
  // A bundle around the bootpack program that installs the folder Tool from payloadFiles into the
  // folder the user chooses; returns the payload's zip.
  fs::path WriteToolBundle(const std::vector<std::pair<std::string, std::string>>& payloadFiles) {
    fs::copy_file(fs::path(GYB_BINARY_DIR) / "bootpack", bundle_.Executable(),
                  fs::copy_options::overwrite_existing);
    TBundleConfig config;
    config.DataField(10) = "33";
    config.TextField(7) = "Tool";
    bundle_.WriteConfig(config);
    const fs::path source = Work() / "src";
    fs::remove_all(source);
    WriteTree(source, payloadFiles);
    const fs::path zip = Work() / "payload.zip";
    fs::remove(zip);
    bundle_.WritePayload(ZipFolder(source, "Tool", zip), 33);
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
static std::optional<std::string> RunOnSmallDisk(const fs::path& disk, int sizeKB,
                                                 const fs::path& before, const std::string& command,
                                                 const fs::path& after) {
  fs::create_directories(disk);
  fs::create_directories(before);
  fs::create_directories(after);
  const std::string steps = "mount -t tmpfs -o size=" + std::to_string(sizeKB) + "k tmpfs \"" +
                            disk.string() + "\" && cp -a \"" + before.string() + "/.\" \"" +
                            disk.string() + "\" && " + command + " && cp -a \"" + disk.string() +
                            "/.\" \"" + after.string() + "\"";
  return testsupport::RunTool("unshare -m sh -c '" + steps + "' 2>&1");
}

static bool CanMountSmallDisk(const fs::path& probe) {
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
