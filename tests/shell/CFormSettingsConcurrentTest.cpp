#include "shell/CFormSettings.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "data/CTFileTools.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;

TEST(CFormSettings, ApplyTakesTheSettingsReloadsCurrentsRefreshesThenWritesTheFile) {
  shelltest::TShellRig rig;
  TForm_Settings form;
  form.Connect(nullptr, &rig.Tools, &rig.Packages, &rig.Data, &rig.Routing);
  form.FormShow(nullptr);
  std::mutex mutex;
  TTexts seen;
  // What each step finds: the new ID taken already, the refresh job started (player paused).
  rig.Steps.Observe = [&](const std::string& name) {
    std::lock_guard guard(mutex);
    seen.push_back(name + " " + rig.Data.InterfaceSystem.UserID +
                   (rig.Data.InterfaceTime.PlayerEnabled.load() ? "" : " paused"));
  };
  rig.Steps.Trace.Clear();
  form.Edit_ID->SetText("NAV7");
  form.ComboBox_Units->SetItemIndex(1);
  form.Button_Apply->Click();
  ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
      [&] { return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
  std::lock_guard guard(mutex);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(
      TTexts(seen.begin(), seen.begin() + 3),
      (TTexts{"LoadListMeasuredCurrent NAV7", "IntpCurrent NAV7", "SaveSettings NAV7 paused"}));
  EXPECT_EQ(rig.Data.InterfaceSystem.IndexUnit, 1);
}

// A stored unit the program has no name for is named, its box shows the first unit, and Apply
// keeps the stored code until the user picks a unit in the box (the one shown too): Apply wrote
// the first unit over it when nothing else of "COMMON" was damaged, and kept it when something
// was. The shell's save step writes the file as the real one does.
TEST(CFormSettings, ApplyKeepsARefusedUnitUntilTheUserPicksOne) {
  const std::string front = "[COMMON]\nABC\nm.map\n";
  const std::string named =
      "GybelineDefault.ini [COMMON] line 3 (IndexUnit): 7 is no choice of 0 to 2; 0 (\"kts\") is "
      "used";
  struct TCase {
    const char* Why;
    std::string Behind;  // the lines behind the unit
    int Picked;  // the entry picked, -1 for none
    const char* Line;  // line 3 after Apply
  };
  const TCase cases[] = {
      {"applied unchanged", "0\n0\n0\nGER 7\nKim\nJ70\n", -1, "7"},
      {"applied unchanged, another line damaged", "0\n0\nyes\nGER 7\nKim\nJ70\n", -1, "7"},
      {"the unit shown picked", "0\n0\n0\nGER 7\nKim\nJ70\n", 0, "0"},
      {"another unit picked", "0\n0\n0\nGER 7\nKim\nJ70\n", 2, "2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    shelltest::TShellRig rig;
    TForm_Settings form;
    form.Connect(nullptr, &rig.Tools, &rig.Packages, &rig.Data, &rig.Routing);
    TFileTools& files = *rig.Tools.FileTools;
    testsupport::WriteAll(files.GetIniFileName(), front + "7\n" + c.Behind);
    form.Show();
    EXPECT_EQ(form.Edit_Message->Text().rfind(named, 0), 0u) << form.Edit_Message->Text();
    EXPECT_EQ(form.ComboBox_Units->Text(), "kts");
    if (c.Picked >= 0) form.ComboBox_Units->ChooseItem(c.Picked);
    form.Button_Apply->Click();
    files.SaveSettings(rig.Data);
    const std::string saved = testsupport::ReadAll(files.GetIniFileName());
    EXPECT_EQ(saved.rfind(front + c.Line + "\n" + c.Behind, 0), 0u) << saved;
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
  }
}

}  // namespace
