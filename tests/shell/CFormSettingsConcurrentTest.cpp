#include "shell/CFormSettings.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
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

// A stored unit the program has no name for, or letters where a choice's code stands, is named,
// its box shows the first choice, and Apply keeps the stored line until the user picks a value in
// the box (the one shown too): Apply wrote the first unit over a code when nothing else of
// "COMMON" was damaged, and the default over letters whenever another line of "COMMON" changed
// (then named no more). The shell's save step writes the file as the real one does.
TEST(CFormSettings, ApplyKeepsARefusedUnitUntilTheUserPicksOne) {
  const std::string front = "[COMMON]\nABC\nm.map\n";
  const std::string unitNamed = "GybelineDefault.ini [COMMON] line 3 (IndexUnit): ";
  const std::string refused = unitNamed + "7 is no choice of 0 to 2; 0 (\"kts\") is used";
  const std::string letters = "'x' is not a valid integer value; the line takes its default";
  struct TCase {
    const char* Why;
    std::string Stored;  // the lines behind the map file name
    int Picked;  // the unit picked, -1 for none
    std::string Saved;  // the lines behind the map file name after Apply
    std::string Named;  // the front of the message of the load
  };
  const TCase cases[] = {
      {"applied unchanged", "7\n0\n0\n0\nGER 7\nKim\nJ70\n", -1, "7\n0\n0\n0\nGER 7\nKim\nJ70\n",
       refused},
      {"applied unchanged, another line damaged", "7\n0\n0\nyes\nGER 7\nKim\nJ70\n", -1,
       "7\n0\n0\nyes\nGER 7\nKim\nJ70\n", refused},
      {"the unit shown picked", "7\n0\n0\n0\nGER 7\nKim\nJ70\n", 0, "0\n0\n0\n0\nGER 7\nKim\nJ70\n",
       refused},
      {"another unit picked", "7\n0\n0\n0\nGER 7\nKim\nJ70\n", 2, "2\n0\n0\n0\nGER 7\nKim\nJ70\n",
       refused},
      {"letters for the unit, applied unchanged", "x\n0\n0\n0\nGER 7\nKim\nJ70\n", -1,
       "x\n0\n0\n0\nGER 7\nKim\nJ70\n", unitNamed + letters},
      {"letters for the unit, another unit picked", "x\n0\n0\n0\nGER 7\nKim\nJ70\n", 2,
       "2\n0\n0\n0\nGER 7\nKim\nJ70\n", unitNamed + letters},
      {"letters for the north, a unit picked", "0\nx\n0\n0\nGER 7\nKim\nJ70\n", 2,
       "2\nx\n0\n0\nGER 7\nKim\nJ70\n",
       "GybelineDefault.ini [COMMON] line 4 (IndexMagnetic): " + letters},
  };

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    shelltest::TShellRig rig;
    TForm_Settings form;
    form.Connect(nullptr, &rig.Tools, &rig.Packages, &rig.Data, &rig.Routing);
    TFileTools& files = *rig.Tools.FileTools;
    testsupport::WriteAll(files.GetIniFileName(), front + c.Stored);
    form.Show();
    EXPECT_EQ(form.Edit_Message->Text().rfind(c.Named, 0), 0u) << form.Edit_Message->Text();
    EXPECT_EQ(form.ComboBox_Units->Text(), "kts");
    if (c.Picked >= 0) form.ComboBox_Units->ChooseItem(c.Picked);
    form.Button_Apply->Click();
    files.SaveSettings(rig.Data);
    const std::string saved = testsupport::ReadAll(files.GetIniFileName());
    EXPECT_EQ(saved.rfind(front + c.Saved, 0), 0u) << saved;
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
  }
}

// The file's "DATE" is the shown time as last stored; a time typed since is not stored. Opening
// the dialog read it into the state: the window went on showing the typed time while its wind,
// currents and routing were computed at the stored one, after Close as after Apply.
TEST(CFormSettings, OpeningClosingOrApplyingKeepsTheShownTime) {
  const TDateTime typedGMT = EncodeDateTime(2024, 6, 15, 15, 0, 0, 0);
  const TDateTime typedLOC = EncodeDateTime(2024, 6, 15, 17, 0, 0, 0);
  struct TCase {
    const char* Why;
    std::string Date;  // the file's "DATE" section
    bool Apply;
  };
  const TCase cases[] = {
      {"closed", "[DATE]\n2024\n6\n15\n12\n0\n0\n0\n", false},
      {"applied", "[DATE]\n2024\n6\n15\n12\n0\n0\n0\n", true},
      {"closed, the stored date damaged", "[DATE]\n2024\n13\n15\n12\n0\n0\n0\n", false},
      {"no stored date, applied", "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    shelltest::TShellRig rig;
    TForm_Settings form;
    form.Connect(nullptr, &rig.Tools, &rig.Packages, &rig.Data, &rig.Routing);
    TFileTools& files = *rig.Tools.FileTools;
    testsupport::WriteAll(files.GetIniFileName(), "[COMMON]\nABC\nm.map\n0\n0\n0\n0\n" + c.Date);
    TInterfaceTime& time = rig.Data.InterfaceTime;
    files.LoadSettings(rig.Data);
    const std::optional<TDateTime> standIn = time.DateTimeGMTStandIn;
    time.DateTimeGMT = typedGMT;
    time.DateTimeLOC = typedLOC;
    std::mutex mutex;
    TDateTime interpolatedAt = 0.0;
    rig.Steps.Observe = [&](const std::string& name) {
      std::lock_guard guard(mutex);
      if (name == "IntpCurrent") interpolatedAt = time.DateTimeGMT;
    };
    form.FormShow(nullptr);
    if (c.Apply) {
      form.Button_Apply->Click();
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
      std::lock_guard guard(mutex);
      EXPECT_EQ(interpolatedAt, typedGMT);
    }
    form.Button_Close->Click();
    EXPECT_EQ(time.DateTimeGMT, typedGMT);
    EXPECT_EQ(time.DateTimeLOC, typedLOC);
    EXPECT_EQ(time.DateTimeGMTStandIn, standIn);
  }
}

}  // namespace
