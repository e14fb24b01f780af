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
// line, where the routing would only have said "Invalid boat speed".
TEST(CTJobSteps, APolarFileThatGivesNoTableSaysWhyInTheRoutingLine) {
  shelltest::TShellRig rig;
  const std::string folder = rig.Documents.Root() + "Polars/";
  ForceDirectories(folder);
  testsupport::WriteAll(folder + "Broken10000000001.ORC", "Wind Velocity\nno polar table\n");
  TInterfaceRouting& routing = rig.Data.InterfaceRouting;
  rig.Packages.PackagePolars->LoadListOfPolarsORC(nullptr, routing, 0);
  ASSERT_EQ(routing.ListPolarsORC.AListFiles.Count(), 1);
  TJobSteps steps;
  steps.LoadPolarsEntry(rig.Packages, rig.Data, 0, true, routing.ListPolarsORC.Items(0));
  const TEdit* line =
      rig.Tools.FormTools->GetEdit(&rig.Data.UIControls, UIControlsIndex::Edit_Routing);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Text(), "Broken10000000001.ORC: no line gives a boat speed");
}
