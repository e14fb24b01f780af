// The desktop alias by the bundle's setting: 0 never makes one, 1 makes one only when the person
// ticks the box, 2 always makes one.
#include "installer/engine/DesktopAlias.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "installer/engine/BootpackEngineWindow.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;

struct TAliasSettingCase {
  // Goes into the bundle's config as text, in TextField(10).
  const char* Setting;
  bool Ticked;
  bool Made;
};

// The ticked box under "0" shows that the setting overrules the person. The unticked one under "2"
// shows that no consent is needed there.
const TAliasSettingCase kAliasSettingCases[] = {{"0", false, false},
                                                {"0", true, false},
                                                {"1", false, false},
                                                {"1", true, true},
                                                {"2", false, true}};

// An installer of the folder Tool whose alias setting is setting, for bin/run.sh as "Run Tool".
class DesktopAliasBundle : public TEngineTest {
 protected:
  // Writes config and payload anew, so a test may call it again to change the alias. The defaults
  // describe an alias that can be made.
  void WriteBundle(const char* setting, const std::string& target = "bin/run.sh",
                   const std::string& name = "Run Tool") {
    TTestBundle bundle(Media());
    bundle.UseAsRunning();
    TBundleConfig config;
    config.DataField(2) = "1";  // into the Applications folder
    config.DataField(10) = "100";  // head bytes stored reversed
    config.TextField(7) = "Tool";
    config.TextField(10) = setting;
    config.TextField(11) = target;
    config.TextField(12) = name;
    bundle.WriteConfig(config);
    WriteTree(Work() / "src", {{"Tool/bin/run.sh", "#!/bin/sh\necho run\n"}});
    // The 100 has to match DataField(10) above, or the installer would restore the wrong number of
    // bytes at the head of the payload.
    bundle.WritePayload(ZipFolder(Work() / "src", "Tool", Work() / "payload.zip"), 100);
  }
  // Opens the main window, ticks the alias box or not and presses Install.
  void Install(bool ticked) {
    BootpackEngineWindow window;
    ASSERT_FALSE(Quits([&] { window.Open(); }));
    // Set between opening the window and pressing Install, which is when a person could tick the
    // box.
    window.AliasCheckBox().Value = ticked;
    ASSERT_TRUE(Quits([&] { window.InstallBtn().Push(); }));
    // Checked for refused aliases too: a missing alias does not undo the installation. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(fs::exists(Applications() / "Tool/bin/run.sh"));
  }
};

class DesktopAliasTest : public DesktopAliasBundle,
                         public testing::WithParamInterface<TAliasSettingCase> {};

TEST_P(DesktopAliasTest, TheSettingAndTheBoxDecideWhetherTheAliasIsMade) {
  const TAliasSettingCase& c = GetParam();
  WriteBundle(c.Setting);
  Install(c.Ticked);
  // Asks about the link itself and does not follow it.
  EXPECT_EQ(fs::is_symlink(Desktop() / "Run Tool"), c.Made);
}

INSTANTIATE_TEST_SUITE_P(Settings, DesktopAliasTest, testing::ValuesIn(kAliasSettingCases),
                         [](const testing::TestParamInfo<TAliasSettingCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite. Setting and box together give names such as
                           // "Setting1Ticked".
                           return std::string("Setting") + info.param.Setting +
                                  (info.param.Ticked ? "Ticked" : "Unticked");
                         });

class DesktopAliasPlaceTest : public DesktopAliasBundle {};

// An older alias of that name makes way; a file or folder of the user's own stays, and the
// installer says why no alias was made.
TEST_F(DesktopAliasPlaceTest, OnlyAnOlderAliasIsReplaced) {
  const fs::path place = Desktop() / "Run Tool";
  const fs::path target = Applications() / "Tool/bin/run.sh";
  const std::string notMade =
      "Alias Not Created\n\n" + place.string() + " already exists and is not an alias.";
  const struct {
    const char* Name;
    // Puts the obstacle at the alias's place on the Desktop just before the install.
    std::function<void()> Put;
    std::vector<std::string> Messages;
  } cases[] = {
      {"an older alias", [&] { fs::create_symlink("/nowhere", place); }, {}},
      {"a file of the user's own",
       [&] { testsupport::WriteAll(place.string(), "mine"); },
       {notMade}},
      {"a folder of the user's own", [&] { fs::create_directories(place / "inner"); }, {notMade}},
  };
  WriteBundle("2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(place);
    fs::remove_all(Applications() / "Tool");
    c.Put();
    // Read without following links, so that an alias, a file and a folder can be told apart before
    // and after the install.
    const auto typeBefore = fs::symlink_status(place).type();
    const size_t before = Messages().size();
    // The box can stay unticked because the bundle was written with setting "2".
    Install(false);
    const std::vector<std::string> shown = Messages();
    EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<long>(before), shown.end()),
              c.Messages);
    if (c.Messages.empty()) {
      EXPECT_EQ(fs::read_symlink(place), target);
    } else {
      EXPECT_EQ(fs::symlink_status(place).type(), typeBefore);
      if (fs::is_regular_file(place)) {
        EXPECT_EQ(testsupport::ReadAll(place.string()), "mine");
      }
    }
  }
}

// An alias that cannot be made: the installer says why, and the Desktop gets nothing.
enum class TDesktopPlace { Folder, Missing, File, BrokenLink };

struct TAliasRefusedCase {
  const char* Name;
  std::string Target;
  std::string AliasName;
  // What stands at the Desktop's path before the install.
  TDesktopPlace Desktop;
  std::string Reason;
};

TEST_F(DesktopAliasPlaceTest, AnAliasThatCannotBeMadeIsNamed) {
  const std::string tool = (Applications() / "Tool").string();
  const TAliasRefusedCase cases[] = {
      {"a target the payload does not hold", "bin/missing.sh", "Run Tool", TDesktopPlace::Folder,
       tool + "/bin/missing.sh does not exist."},
      {"no Desktop folder", "bin/run.sh", "Run Tool", TDesktopPlace::Missing,
       "The Desktop folder " + Desktop().string() + " does not exist."},
      {"a Desktop that is a file", "bin/run.sh", "Run Tool", TDesktopPlace::File,
       "The Desktop " + Desktop().string() + " is not a folder."},
      {"a Desktop that is a link to nothing", "bin/run.sh", "Run Tool", TDesktopPlace::BrokenLink,
       "The Desktop " + Desktop().string() + " is not a folder."},
      {"an empty alias name", "bin/run.sh", "", TDesktopPlace::Folder,
       "The alias name \"\" is no file name."},
      {"a target that climbs out", "../../x", "Run Tool", TDesktopPlace::Folder,
       "The alias target \"../../x\" is no path inside the installation."},
  };
  for (const TAliasRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Applications() / "Tool");
    // Removes what the previous case put there. Missing has no branch of its own below: its
    // Desktop simply stays removed.
    fs::remove_all(Desktop());
    if (c.Desktop == TDesktopPlace::Folder) fs::create_directories(Desktop());
    if (c.Desktop == TDesktopPlace::File) testsupport::WriteAll(Desktop().string(), "mine");
    // The link points to a path beneath itself, so it can never resolve. It exists as a link and
    // yet leads to no folder.
    if (c.Desktop == TDesktopPlace::BrokenLink) fs::create_symlink(Desktop() / "gone", Desktop());
    WriteBundle("2", c.Target, c.AliasName);
    const size_t before = Messages().size();
    Install(false);
    // Exactly one new message, so the reason is given once and nothing else about the install is
    // reported.
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), "Alias Not Created\n\n" + c.Reason);
    if (c.Desktop == TDesktopPlace::File) {
      EXPECT_EQ(testsupport::ReadAll(Desktop().string()), "mine");
    } else if (c.Desktop == TDesktopPlace::BrokenLink) {
      EXPECT_TRUE(fs::is_symlink(Desktop()));
    } else {
      // The first test covers the missing Desktop, which must not be created for the alias, and
      // also keeps is_empty from throwing on a path that is not there.
      EXPECT_TRUE(!fs::exists(Desktop()) || fs::is_empty(Desktop()));
    }
  }
}

}  // namespace
