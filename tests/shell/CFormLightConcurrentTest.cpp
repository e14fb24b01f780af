/*
 * Clicks one switch of a connected TForm_Light and checks that the data changes at once, while the
 * redraw comes later from a job the test has to wait for.
 */
#include "shell/CFormLight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fmx/StdCtrls.h"
#include "tests/shell/CTShellSpies.h"

namespace {

TEST(CFormLight, AChangedSwitchIsStoredThenTheRefreshJobRedrawsEverything) {
  shelltest::TShellRig rig;
  TForm_Light form;
  form.Connect(nullptr, &rig.Tools, &rig.Packages, &rig.Data, &rig.Routing);
  form.SetFormData();
  form.CheckBox_GRIBWind->Click();
  EXPECT_FALSE(rig.Data.InterfaceLight.GRIBWind);
  // The trace is compared only after both conditions hold, since an earlier look could catch the
  // job half done.
  ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] {
    return rig.Data.InterfaceTime.PlayerEnabled.load() &&
           rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos");
  }));
  EXPECT_EQ(rig.Steps.Trace.Names(), shelltest::kJobEnd);
}

}  // namespace
