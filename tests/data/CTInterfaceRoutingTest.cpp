/*
 * Pins down the state of a freshly constructed routing block, before any run has touched it. The
 * tests build a const object and read its defaults, so they depend on the constructor alone and
 * not on each other. They cover the containers that need one entry per boat, the ten wind and
 * current fields of each boat, and the run-wide and per-boat settings. Many settings are positions
 * in a choice list, so a changed default silently selects another entry.
 */
#include "data/CTInterfaceRouting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CTInterfaceRouting, OneResultEntryAndOneTablePerPolarListForEachBoat) {
  const TInterfaceRouting routing;
  EXPECT_EQ(routing.ListBoatRoutingLeg.Count(), 4);
  // Boats are numbered 0 to 3. Each has its own result entry from the start, but that entry holds
  // no legs yet.
  for (int32_t boat = 0; boat < 4; ++boat) {
    EXPECT_EQ(routing.ListBoatRoutingLeg.Items(boat).ListRoutingLeg.Count(), 0);
  }
  const TListPolars* lists[] = {&routing.ListPolarsORC, &routing.ListPolarsHIRP,
                                &routing.ListPolarsHIRS};
  // Runs parallel to the lists above: the ORC list expects format 0, both HIR lists expect 1. The
  // list and each of its four tables must carry the same number.
  const int32_t formats[] = {0, 1, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lists[i]->AFormat, formats[i]);
    // Stops the test on a wrong count, because the loop below asks for tables 0 to 3.
    ASSERT_EQ(lists[i]->Count(), 4);
    for (int32_t boat = 0; boat < 4; ++boat) {
      EXPECT_EQ(lists[i]->Items(boat).AFormat, formats[i]);
      EXPECT_TRUE(lists[i]->Items(boat).WindSpeed.empty());  // reset later by the polar code
    }
  }
}

TEST(CTInterfaceRouting, FortyDistinctFieldsWithTheirSwitches) {
  const TInterfaceRouting routing;
  // A set keeps each address once, so its final size shows whether two boats or two slots share a
  // field.
  std::set<const TCube2D*> fields;
  for (int32_t boat = 0; boat < 4; ++boat) {
    SCOPED_TRACE(boat);
    const auto cubes = routing.GetCubes(boat);
    // The position in the result of GetCubes carries meaning: slot 0 is the one active field, and
    // slots 8 and 9 extend in time. Reordering the slots breaks these checks and the member checks
    // below.
    for (size_t i = 0; i < cubes.size(); ++i) {
      ASSERT_NE(cubes[i], nullptr) << i;
      fields.insert(cubes[i]);
      EXPECT_EQ(cubes[i]->IsActive, i == 0) << i;  // only the true-wind field
      EXPECT_EQ(cubes[i]->ExtendTime, i >= 8) << i;  // only the two synthetic fields
    }
    // Ties three slots to their members, which the distinct addresses alone could not prove: 0 is
    // true wind, 3 pattern wind, 9 the synthetic current data.
    EXPECT_EQ(cubes[0], routing.TrueWindCube[boat].get());
    EXPECT_EQ(cubes[3], routing.PatternWindCube[boat].get());
    EXPECT_EQ(cubes[9], routing.SynthCurrentDataCube[boat].get());
  }
  // Four boats with ten fields each give 4 * 10 = 40; one field shared by two boats would leave
  // 39.
  EXPECT_EQ(fields.size(), 40u);
}

TEST(CTInterfaceRouting, PreviewStreamsAreCreatedEmpty) {
  const TInterfaceRouting routing;
  for (const auto* previews : {&routing.SynthCurrentPreview1, &routing.SynthCurrentPreview2,
                               &routing.SynthCurrentPreview3}) {
    for (const auto& stream : *previews) {
      // A stream must exist before its size is read; an empty preview is a stream of size 0, not a
      // null pointer.
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(stream->Size(), 0);
    }
  }
}

TEST(CTInterfaceRouting, RunDefaults) {
  const TInterfaceRouting r;
  EXPECT_EQ(r.IndexBoat, 0);
  EXPECT_FALSE(r.RoutingBusy.load());
  EXPECT_FALSE(r.RoutingExists.load());
  EXPECT_EQ(r.RoutingLegs, 0);
  EXPECT_EQ(r.ErrorMessage, "");
  EXPECT_EQ(r.IndexTimeStepBoats, 5);  // "3 min"
  EXPECT_EQ(r.IndexMethodAccuracy, 0);
  // Here -1 means that nothing is chosen, since 0 would already be a valid position.
  EXPECT_EQ(r.IndexAdvLine, -1);
  EXPECT_EQ(r.IndexMethodWindShift, 0);
  EXPECT_EQ(r.ProgressBarPrinter, nullptr);
  EXPECT_EQ(r.TimeRouting, 0);
  EXPECT_EQ(r.TimeStepIndex, 2);
  EXPECT_FALSE(r.ListWindPatternTime.IsActive);
  EXPECT_EQ(r.ListWindPatternTime.Count(), 0);
}

// Per-boat defaults: every boat starts alike.
struct TPerBoatDefault {
  // Printed when a check fails, because the pointer beside it cannot say which member it refers
  // to.
  const char* Field;
  const TListBoatInteger* Values;
  int32_t Expected;
};

TEST(CTInterfaceRouting, PerBoatIndexDefaults) {
  const TInterfaceRouting r;
  // The rows point into r, so r has to be declared first and outlive them. A new per-boat index
  // needs only one more row here.
  const TPerBoatDefault rows[] = {
      {"IndexWind", &r.IndexWind, 1},  // true wind
      {"IndexCurrent", &r.IndexCurrent, 0},  // none
      {"IndexSmallBoat", &r.IndexSmallBoat, -1},
      {"IndexMethodBeat", &r.IndexMethodBeat, 0},
      {"IndexMethodRun", &r.IndexMethodRun, 0},
      {"IndexMethodReach", &r.IndexMethodReach, 0},
      {"TrueWindGrid", &r.TrueWindGrid, 13},  // "2000"
      {"GRIBWindGrid", &r.GRIBWindGrid, 13},
      {"PatternWindGrid", &r.PatternWindGrid, 13},
      {"ModelCurrentGrid", &r.ModelCurrentGrid, 4},  // "250"
      {"ModelCurrentTimeShift", &r.ModelCurrentTimeShift, 6},  // "0 min"
      {"ModelCurrentSpeedChange", &r.ModelCurrentSpeedChange, 10},  // "0 %"
      {"GRIBCurrentGrid", &r.GRIBCurrentGrid, 4},
      {"GRIBCurrentTimeShift", &r.GRIBCurrentTimeShift, 6},
      {"GRIBCurrentSpeedChange", &r.GRIBCurrentSpeedChange, 10},
      {"TrackCurrentGrid", &r.TrackCurrentGrid, 5},  // "3 min"
      {"SynthCurrentGridCount", &r.SynthCurrentGridCount, 0},
      {"SynthCurrentGrid", &r.SynthCurrentGrid, 4},
      {"SynthCurrentTimePattern", &r.SynthCurrentTimePattern, 3},  // "30 min"
      {"SynthCurrentScaleSpeed", &r.SynthCurrentScaleSpeed, 10},
      {"SynthCurrentScaleAngle", &r.SynthCurrentScaleAngle, 18}};  // "0°"
  // Checks 21 rows for 4 boats, 84 values in all, so a default set for boat 0 alone is caught at
  // boat 1.
  for (const auto& row : rows) {
    for (size_t boat = 0; boat < 4; ++boat) {
      EXPECT_EQ((*row.Values)[boat], row.Expected) << row.Field << " boat " << boat;
    }
  }
}

TEST(CTInterfaceRouting, PerBoatSwitchAndTextDefaults) {
  const TInterfaceRouting r;
  for (size_t boat = 0; boat < 4; ++boat) {
    SCOPED_TRACE(boat);
    EXPECT_FALSE(r.RoutingInTime[boat].load());
    EXPECT_FALSE(r.RunRouting[boat]);
    EXPECT_TRUE(r.DrawLaylines[boat]);
    EXPECT_TRUE(r.DrawSmallBoats[boat]);
    EXPECT_TRUE(r.DrawFinalTack[boat]);
    EXPECT_FALSE(r.DrawAllLegs[boat]);
    EXPECT_TRUE(r.DrawRouting[boat]);
    EXPECT_FALSE(r.PatternWindValid[boat]);
    EXPECT_FALSE(r.TrackCurrent[boat].IsApplied);
    EXPECT_FALSE(r.TrackCurrent[boat].IsActive);
    EXPECT_FALSE(r.PatternWind[boat].IsLoaded);
    EXPECT_FALSE(r.PatternWind[boat].IsEdited);
    EXPECT_TRUE(r.PatternWind[boat].ListEvents.empty());
    EXPECT_EQ(r.TrueWindSpeed[boat], 0.0f);
    EXPECT_EQ(r.SynthCurrentGridDim[boat], 0.0f);
    EXPECT_TRUE(r.SynthCurrentField1[boat].empty());
    EXPECT_EQ(r.ProgressBar[boat], nullptr);
    // The file names start as readable text rather than as empty strings, so code that tests for a
    // missing file cannot rely on empty().
    EXPECT_EQ(r.GRIBWindFileName[boat], "not available");
    EXPECT_EQ(r.ModelCurrentFileName[boat], "not available");
    EXPECT_EQ(r.GRIBCurrentFileName[boat], "not available");
    EXPECT_EQ(r.SynthCurrentFileName[boat], "not available");
    EXPECT_EQ(r.PatternWindTemporalName[boat], "none");
    EXPECT_EQ(r.PatternWindRegionalName[boat], "True wind");
  }
}

}  // namespace
