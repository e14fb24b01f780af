// When a wind or current source has a value: every source kind asked at and past both ends of its
// times, as the program sets its sources up (the routing state's fields), through the times'
// rule and through the field look-up. The coach boats' measured wind, which holds its ends
// too, has gaps of its own: TListCoachBoat::WindValueTime.
#include "data/CTSourceTimes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTInterfaceRouting.h"
#include "tests/data/CTCubeTestFixtures.h"

namespace {

// 2026-06-10 at hh:mm:ss.
TDateTime SourceAt(int hour, int minute, int second = 0) {
  return 46183.0 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

const TPolar kFirstVector = cubetest::Knots(10.0, 90.0);
const TPolar kLastVector = cubetest::Knots(14.0, 90.0);

// A 2 x 2 field with a uniform vector at 10:00 and another at 12:00.
void MakeSourceCube(TCube2D& cube) {
  cubetest::MakeGrid(cube, 2, 2, 590, 2990, 20);
  for (const auto& [time, vector] :
       {std::pair{SourceAt(10, 0), kFirstVector}, std::pair{SourceAt(12, 0), kLastVector}}) {
    const int32_t f = cube.AddField(0, time);
    cube.AddVektors(0, f, 4);
    for (int32_t p = 0; p < 4; ++p) {
      cube.SetVektorP(0, f, p, vector);
      cube.SetVektorC(0, f, p, TMathTools::PolarToCartesian(vector));
    }
  }
}

struct TSourceKind {
  std::string Name;
  // The field the routing looks up.
  const TCube2D* Cube;
};

// The asked times and, for a source that does not hold its ends and one that does, the time
// whose value it gives (none: no value).
struct TAsked {
  std::string Name;
  TDateTime At;
  std::optional<TDateTime> Plain, Holding;
};

const std::vector<TAsked> kAsked = {
    {"a second before the first", SourceAt(9, 59, 59), std::nullopt, SourceAt(10, 0)},
    {"at the first", SourceAt(10, 0), SourceAt(10, 0), SourceAt(10, 0)},
    {"between", SourceAt(11, 0), SourceAt(11, 0), SourceAt(11, 0)},
    {"at the last", SourceAt(12, 0), SourceAt(12, 0), SourceAt(12, 0)},
    {"a second after the last", SourceAt(12, 0, 1), std::nullopt, SourceAt(12, 0)},
    {"a day after", SourceAt(12, 0) + 1.0, std::nullopt, SourceAt(12, 0)}};

class CTSourceTimesKinds : public testing::Test {
 protected:
  void SetUp() override {
    for (TCube2D* cube : {Routing.GRIBWindDataCube[0].get(), Routing.GRIBCurrentDataCube[0].get(),
                          Routing.SynthCurrentDataCube[0].get()})
      MakeSourceCube(*cube);
  }
  // Each kind with whether it holds its ends: only the source that extends time (the synthetic
  // current).
  std::vector<std::pair<TSourceKind, bool>> Kinds() const {
    return {{{"GRIB wind", Routing.GRIBWindDataCube[0].get()}, false},
            {{"GRIB current", Routing.GRIBCurrentDataCube[0].get()}, false},
            {{"synthetic current", Routing.SynthCurrentDataCube[0].get()}, true}};
  }

  TInterfaceRouting Routing;
};

TEST_F(CTSourceTimesKinds, EverySourceHasNoValuePastEitherEndUnlessItHoldsItsEnds) {
  for (const auto& [kind, holds] : Kinds()) {
    for (const TAsked& asked : kAsked) {
      SCOPED_TRACE(kind.Name + ", " + asked.Name);
      const std::optional<TDateTime> expected = holds ? asked.Holding : asked.Plain;
      const TSourceTimes times = kind.Cube->GetSourceTimes();
      EXPECT_EQ(times.ValueTime(asked.At), expected);
      EXPECT_EQ(times.HasValue(asked.At), expected.has_value());
      EXPECT_EQ(kind.Cube->HasValueAt(asked.At), expected.has_value());
    }
  }
}

// The field look-up gives no vector where the times give no value (a calm would be (0, 0)), and
// the held field's vector where they hold an end.
TEST_F(CTSourceTimesKinds, TheFieldLookUpSaysNoValueWhereTheTimesDo) {
  const TCubeTools tools;
  const TBogen inside = TMathTools::MinutesToBogen(TMinutes{600, 3000});
  for (const auto& [kind, holds] : Kinds()) {
    for (const TAsked& asked : kAsked) {
      SCOPED_TRACE(kind.Name + ", " + asked.Name);
      const std::optional<TDateTime> expected = holds ? asked.Holding : asked.Plain;
      const std::optional<TCartesian> value = tools.ValueAt(asked.At, inside, kind.Cube);
      ASSERT_EQ(value.has_value(), expected.has_value());
      if (!value) continue;
      const long double speed = TMathTools::CartesianToPolar(*value).Betrag;
      if (*expected == SourceAt(10, 0)) {
        EXPECT_NEAR(speed, kFirstVector.Betrag, 1e-4);
      }
      if (*expected == SourceAt(12, 0)) {
        EXPECT_NEAR(speed, kLastVector.Betrag, 1e-4);
      }
    }
  }
}

TEST(CTSourceTimes, AFieldWithoutTimesHasNoValueAndOneWithOneTimeHasItsTimeAlone) {
  TCube2D empty;
  EXPECT_FALSE(empty.HasValueAt(SourceAt(11, 0)));
  empty.ExtendTime = true;
  EXPECT_FALSE(empty.HasValueAt(SourceAt(11, 0)));
  TCube2D single;
  single.AddField(0, SourceAt(11, 0));
  EXPECT_TRUE(single.HasValueAt(SourceAt(11, 0)));
  EXPECT_FALSE(single.HasValueAt(SourceAt(11, 0, 1)));
  single.ExtendTime = true;
  EXPECT_TRUE(single.HasValueAt(SourceAt(13, 0)));
}

// A tidal atlas's fields stand in chart order, their times set for the shown tide: its times
// are those the tide table places (SetAtlasTimes), never its first and last field's, and it has
// none before they are set and after a clear. A copy and a move carry them with the fields.
TEST(CTSourceTimes, AnIndexedAtlasHasTheTimesItsTidesPlace) {
  TCube2D atlas;
  MakeSourceCube(atlas);
  atlas.SetTimeField(0, SourceAt(14, 0));  // chart order: the first field is the later one
  atlas.SetIsIndexed(true);
  EXPECT_FALSE(atlas.HasValueAt(SourceAt(11, 0)));
  atlas.SetAtlasTimes({SourceAt(10, 30), SourceAt(13, 0)});
  EXPECT_FALSE(atlas.HasValueAt(SourceAt(10, 29, 59)));
  EXPECT_TRUE(atlas.HasValueAt(SourceAt(10, 30)));
  EXPECT_TRUE(atlas.HasValueAt(SourceAt(13, 0)));
  EXPECT_FALSE(atlas.HasValueAt(SourceAt(13, 0, 1)));
  const TCubeTools tools;
  TCube2D copy, moved;
  tools.AssignTo(atlas, copy);
  EXPECT_TRUE(copy.HasValueAt(SourceAt(11, 0)));
  tools.MoveTo(copy, moved);
  EXPECT_TRUE(moved.HasValueAt(SourceAt(11, 0)));
  moved.Clear();
  moved.SetIsIndexed(true);
  EXPECT_FALSE(moved.HasValueAt(SourceAt(11, 0)));
}

}  // namespace
