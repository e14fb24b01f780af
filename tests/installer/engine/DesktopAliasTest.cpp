// The desktop alias by the bundle's setting: 0 never makes one, 1 makes one only when the person
// ticks the box, 2 always makes one.
#include "installer/engine/DesktopAlias.h"

#include <gtest/gtest.h>

#include <string>

#include "installer/engine/BootpackEngineWindow.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;

struct TAliasSettingCase {
  const char* Setting;
  bool Ticked;
  bool Made;
};

const TAliasSettingCase kAliasSettingCases[] = {{"0", false, false},
                                                {"0", true, false},
                                                {"1", false, false},
                                                {"1", true, true},
                                                {"2", false, true}};

class DesktopAliasTest : public TEngineTest,
                         public testing::WithParamInterface<TAliasSettingCase> {};

TEST_P(DesktopAliasTest, TheSettingAndTheBoxDecideWhetherTheAliasIsMade) {
  const TAliasSettingCase& c = GetParam();
  TTestBundle bundle(Media());
  bundle.UseAsRunning();
  TBundleConfig config;
  config.DataField(2) = "1";  // into the Applications folder
  config.DataField(10) = "100";  // head bytes stored reversed
  config.TextField(7) = "Tool";
  config.TextField(10) = c.Setting;
  config.TextField(11) = "bin/run.sh";
  config.TextField(12) = "Run Tool";
  bundle.WriteConfig(config);
  WriteTree(Work() / "src", {{"Tool/bin/run.sh", "#!/bin/sh\necho run\n"}});
  bundle.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 100);
  BootpackEngineWindow window;
  ASSERT_FALSE(Quits([&] { window.Open(); }));
  window.AliasCheckBox().Value = c.Ticked;
  ASSERT_TRUE(Quits([&] { window.InstallBtn().Push(); }));
  ASSERT_TRUE(fs::exists(Applications() / "Tool/bin/run.sh"));
  EXPECT_EQ(fs::is_symlink(Desktop() / "Run Tool"), c.Made);
}

INSTANTIATE_TEST_SUITE_P(Settings, DesktopAliasTest, testing::ValuesIn(kAliasSettingCases),
                         [](const testing::TestParamInfo<TAliasSettingCase>& info) {
                           return std::string("Setting") + info.param.Setting +
                                  (info.param.Ticked ? "Ticked" : "Unticked");
                         });

}  // namespace
