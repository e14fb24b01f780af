// The bootpack program itself, run headless from a bundle in a sandbox home, its user played by
// a script file.
#include <gtest/gtest.h>

#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace enginetest;

class BootpackProgramTest : public TEngineTest {};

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
