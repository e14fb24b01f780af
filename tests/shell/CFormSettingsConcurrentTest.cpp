#include "shell/CFormSettings.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/shell/CTShellSpies.h"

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

}  // namespace
