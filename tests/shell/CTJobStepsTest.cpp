// The steps of the main window's jobs that tell the user something, run for real.
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTFormTools.h"
#include "measurements/CTTrackReader.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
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

// A track of the shown day whose file cannot be read is left off the chart, the panels and the
// strips; the routing's message line names the file and why, where nothing was said before and
// the boat was simply missing. A day of readable tracks says nothing.
// Boats 1 and 2 sail one polar: a file refused is named once, and a boat's sound polar says nothing.
TEST(CTShellSteps, APolarFileThatIsRefusedIsNamedInTheMessageLine) {
  struct TCase {
    const char* Name;
    std::string Beat;  // the Beat line of the shared polar file
    std::string Message;
  };
  const std::string orc = "Arrow00000000000.ORC";
  const std::string golden = testsupport::ReadAll(testsupport::FixturePath("polars/Golden.ORC"));
  const std::string goldenBeat = "Beat 4.8 5.6 6.1 6.4 6.5 6.6 6.7";
  const std::vector<TCase> cases = {
      {"readable", goldenBeat, ""},
      {"a value that is no number", "Beat 4.8 7.x 6.1 6.4 6.5 6.6 6.7",
       orc + ": line 3 (\"Beat\") value 2 \"7.x\" is not a number"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    shelltest::TShellRig rig;
    const std::string folder = rig.Documents.Root() + "Polars/";
    ForceDirectories(folder);
    std::string text = golden;
    text.replace(text.find(goldenBeat), goldenBeat.size(), c.Beat);
    testsupport::WriteAll(folder + orc, text);
    for (int32_t boat : {0, 1}) {
      TPolars& polars = rig.Data.InterfaceRouting.ListPolarsORC.Items(boat);
      polars.AName = "Arrow";
      polars.AOwnerKey = "00000000000";
    }
    TShellSteps().LoadAllPolars(rig.Packages, rig.Data);
    const TEdit* line =
        rig.Tools.FormTools->GetEdit(&rig.Data.UIControls, UIControlsIndex::Edit_Routing);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text(), c.Message);
  }
}

TEST(CTShellSteps, ATrackFileThatCannotBeReadIsNamedInTheMessageLine) {
  struct TCase {
    const char* Name;
    std::string Parameters;  // the parameter file's lines
    double Time;  // the time of the point file's one sample, a fraction of the day
    std::string Message;
  };
  const std::string good = "-1\n15.06.2024\n12.00.00\n12.00.00\nGER 1\nJ70\nAnna\n0\n1\n";
  const std::string base = "Havnholm2024Jun1500000000001";
  const std::vector<TCase> cases = {
      {"readable", good, 0.5, ""},
      {"a sample at no time of day", good, 7.0,
       base + ".trd is damaged: record 1: time 7 is no time of day"},
      {"a selection that is no Boolean", "maybe\n15.06.2024\n12.00.00\n", 0.5,
       base + ".txt: line 1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    shelltest::TShellRig rig;
    const std::string folder = rig.Documents.Root() + TrackFolder + "/";
    ForceDirectories(folder);
    testsupport::WriteAll(folder + base + ".txt", c.Parameters);
    TTrackPoint point{};
    point.Time = c.Time;
    const std::vector<uint8_t> bytes = ListTrackPointToBytes({point});
    testsupport::WriteAll(folder + base + ".trd", std::string(bytes.begin(), bytes.end()));
    rig.Data.InterfaceMap.MapFileName = "Havnholm.map";
    rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2024, 6, 15) + 0.5;
    rig.Data.InterfaceTracks.FilterShowTracks = true;
    rig.Data.InterfaceTracks.FilterValid = false;
    TShellSteps().LoadFilteredListTracks(rig.Packages, rig.Data);
    const TEdit* line =
        rig.Tools.FormTools->GetEdit(&rig.Data.UIControls, UIControlsIndex::Edit_Routing);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text().substr(0, c.Message.size()), c.Message);
    EXPECT_EQ(line->Text().empty(), c.Message.empty()) << line->Text();
  }
}
