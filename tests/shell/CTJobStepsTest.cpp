// The steps of the main window's jobs that tell the user something, run for real.
#include "shell/CTJobSteps.h"

#include <gtest/gtest.h>

#include <string>

#include "data/CTFormTools.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/TestSupport.h"

// A polar file picked in the main window that gives no table says why in the routing's message
// line, where the routing would only have said "Invalid boat speed", and the boat keeps the polar
// it had (its name is what the chart's settings record: the old choice was once lost).
TEST(CTJobSteps, APolarFileThatGivesNoTableSaysWhyAndTheBoatKeepsItsPolar) {
  shelltest::TShellRig rig;
  const std::string folder = rig.Documents.Root() + "Polars/";
  ForceDirectories(folder);
  testsupport::WriteAll(folder + "Broken10000000001.ORC", "Wind Velocity\nno polar table\n");
  TInterfaceRouting& routing = rig.Data.InterfaceRouting;
  rig.Packages.PackagePolars->LoadListOfPolarsORC(nullptr, routing, 0);
  ASSERT_EQ(routing.ListPolarsORC.AListFiles.Count(), 1);
  TPolars& boat = routing.ListPolarsORC.Items(0);
  boat.Reset();
  boat.AName = "Arrow";
  boat.AOwnerKey = "10000000001";
  boat.IsActive = true;
  boat.Velocity[0][1] = 5.5f;
  TJobSteps steps;
  EXPECT_FALSE(steps.LoadPolarsEntry(rig.Packages, rig.Data, 0, true, boat));
  const TEdit* line =
      rig.Tools.FormTools->GetEdit(&rig.Data.UIControls, UIControlsIndex::Edit_Routing);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Text(),
            "Broken10000000001.ORC: line 2 begins with no label of a polar table; the boat keeps "
            "its polar");
  EXPECT_EQ(boat.AName, "Arrow");
  EXPECT_EQ(boat.AOwnerKey, "10000000001");
  EXPECT_TRUE(boat.IsActive);
  EXPECT_EQ(boat.Velocity[0][1], 5.5f);
}
