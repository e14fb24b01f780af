/*
 * Checks the list of coach boats: finding a boat by key, counting its wind and current data,
 * asking for wind at a time, hiding data and clearing. The cases fill a list through Add, which
 * hands back a reference to the new boat, and read it back by boat index. The list's count, time
 * and hide getters answer an index outside the list with zero or false, whereas a boat's own
 * current getters raise EListError.
 */
#include "data/CTListCoachBoat.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/rtl/Exceptions.h"

namespace {

TMeasuredWind WindAt(TDateTime time) {
  TMeasuredWind wind{};
  wind.DateTime = time;
  return wind;
}

TMeasured CurrentOf(float speedKn) {
  TMeasured current{};
  current.Speed = speedKn;
  return current;
}

// Boat 0: three wind measurements, two current measurements (one selected, one by HW);
// boat 1: current only.
void FillTwoBoats(TListCoachBoat& list) {
  TCoachBoat& first = list.Add();
  first.OwnerKey = 11;
  first.ListMeasuredWind = {WindAt(45000.25), WindAt(45000.5), WindAt(45000.75)};
  first.ListMeasuredWindFilter = {WindAt(45000.5)};
  first.ListCurrent = {CurrentOf(0.5f), CurrentOf(1.5f)};
  // Entries are positions in ListCurrent, not measurements: 1 selects the 1.5 kn current.
  first.ListCurrentIndices = {1};
  first.ListCurrentIndicesHW = {0, 1};
  TCoachBoat& second = list.Add();
  second.OwnerKey = 22;
  second.ListCurrent = {CurrentOf(2.0f)};
}

TEST(CTListCoachBoat, GetCoachBoatFindsTheFirstOfAKey) {
  TListCoachBoat list;
  EXPECT_EQ(list.GetCoachBoat(11), nullptr);
  TCoachBoat& first = list.Add();
  first.OwnerKey = 11;
  TCoachBoat& twin = list.Add();
  twin.OwnerKey = 11;
  // Both boats carry key 11, so only the address tells which was found. The comparison also needs
  // the first boat to stay in place when the second is added.
  EXPECT_EQ(list.GetCoachBoat(11), &first);
  EXPECT_EQ(list.GetCoachBoat(12), nullptr);
}

struct TCountCase {
  int32_t Source;
  int32_t Boat;
  int32_t Count;
  int32_t CountSelected;
};

// Source 1 counts wind and source 2 current; 0 and 3 give 0. Boat 0 has 3 winds with 1 filtered,
// and 2 currents with 1 selected. Boat 2 is one past the end and -1 lies before the start: both
// must count 0 rather than raise.
const TCountCase kCountCases[] = {{1, 0, 3, 1}, {2, 0, 2, 1}, {3, 0, 0, 0}, {0, 0, 0, 0},
                                  {1, 1, 0, 0}, {2, 1, 1, 0}, {1, 2, 0, 0}, {2, -1, 0, 0}};

TEST(CTListCoachBoat, CountsBySourceAndBoat) {
  TListCoachBoat list;
  FillTwoBoats(list);
  for (const auto& c : kCountCases) {
    SCOPED_TRACE(testing::Message() << "source " << c.Source << " boat " << c.Boat);
    EXPECT_EQ(list.GetCountData(c.Source, c.Boat), c.Count);
    EXPECT_EQ(list.GetCountDataI(c.Source, c.Boat), c.CountSelected);
  }
  EXPECT_EQ(list.GetCountDataIHW(0), 2);
  EXPECT_EQ(list.GetCountDataIHW(1), 0);
  EXPECT_EQ(list.GetCountDataIHW(2), 0);
}

TEST(CTListCoachBoat, FirstAndLastWindTimes) {
  TListCoachBoat list;
  FillTwoBoats(list);
  EXPECT_EQ(list.GetTimeFirst(0), 45000.25);
  EXPECT_EQ(list.GetTimeLast(0), 45000.75);
  EXPECT_EQ(list.GetTimeFirst(1), 0.0);  // current but no wind
  EXPECT_EQ(list.GetTimeLast(1), 0.0);
  EXPECT_EQ(list.GetTimeFirst(5), 0.0);
}

// Boat 0 measured from 0.25 to 0.5 of the day, boat 1 from 0.625 to 0.75; boat 2, hidden,
// measured at 0.55 and boat 3 nothing: between the two spans nobody's wind shows.
TEST(CTListCoachBoat, WindAtATimeIsAShownBoatsWithinItsOwnSpan) {
  TListCoachBoat list;
  for (const TListMeasuredWind& wind : {TListMeasuredWind{WindAt(45000.25), WindAt(45000.5)},
                                        TListMeasuredWind{WindAt(45000.625), WindAt(45000.75)},
                                        TListMeasuredWind{WindAt(45000.55)}, TListMeasuredWind{}}) {
    list.Add().ListMeasuredWind = wind;
  }
  // Boat 2's only measurement sits at 0.55, the very time asked for between the spans, so that
  // case fails if a hidden boat still counts.
  list.SetHideWind(2, true);
  struct TCase {
    const char* When;
    TDateTime At;
    bool Has;
    TDateTime ValueTime;
  };
  // ValueTime is the time itself inside a span, otherwise the end of a span. At 0.55 that is 0.5,
  // only 0.05 away, while the next span starts 0.075 later.
  const TCase cases[] = {{"before the first", 45000.125, false, 45000.25},
                         {"the first", 45000.25, true, 45000.25},
                         {"within the first boat's", 45000.375, true, 45000.375},
                         {"between the two spans", 45000.55, false, 45000.5},
                         {"the second boat's first", 45000.625, true, 45000.625},
                         {"past the last", 45000.875, false, 45000.75}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.When);
    EXPECT_EQ(list.HasWindAt(c.At), c.Has);
    EXPECT_EQ(list.WindValueTime(c.At), std::optional<TDateTime>(c.ValueTime));
  }
  // Boat 2 is hidden already and boat 3 has no measurements, so no boat is left to supply even a
  // value from a span's end.
  list.SetHideWind(0, true);
  list.SetHideWind(1, true);
  EXPECT_FALSE(list.HasWindAt(45000.375));
  EXPECT_EQ(list.WindValueTime(45000.375), std::nullopt);
}

TEST(CTListCoachBoat, HideSwitchesIgnoreInvalidBoats) {
  TListCoachBoat list;
  FillTwoBoats(list);
  list.SetHideWind(1, true);
  list.SetHideCurrent(0, true);
  list.SetHideWind(7, true);
  EXPECT_FALSE(list.GetHideWind(0));
  EXPECT_TRUE(list.GetHideWind(1));
  EXPECT_TRUE(list.GetHideCurrent(0));
  EXPECT_FALSE(list.GetHideCurrent(1));
  EXPECT_FALSE(list.GetHideWind(7));
  EXPECT_FALSE(list.GetHideWind(-1));
}

TEST(CTListCoachBoat, ClearResetsTheSelectionAndKeepsTheTimeRange) {
  TListCoachBoat list;
  FillTwoBoats(list);
  // Index 1 would point past the emptied list if it stayed, so Clear must bring it back to 0.
  list.Index = 1;
  list.TimeFirst = 45000.0;
  list.TimeLast = 45001.0;
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Index, 0);
  EXPECT_EQ(list.TimeFirst, 45000.0);
  EXPECT_EQ(list.TimeLast, 45001.0);
}

TEST(CTListCoachBoat, CurrentGettersFollowTheIndexLists) {
  TListCoachBoat list;
  FillTwoBoats(list);
  TCoachBoat& boat = list.Items(0);
  EXPECT_EQ(boat.GetCountCurrent(), 2);
  EXPECT_EQ(boat.GetCountCurrentI(), 1);
  EXPECT_EQ(boat.GetCurrent(0).Speed, 0.5f);
  // Position 0 of the index list holds 1, which leads to ListCurrent[1]. Position 1 of the HW list
  // leads to the same measurement.
  EXPECT_EQ(boat.GetCurrentI(0).Speed, 1.5f);
  EXPECT_EQ(boat.GetCurrentIHW(1).Speed, 1.5f);
  EXPECT_THROW(boat.GetCurrent(2), EListError);
  // Two measurements exist but only one is selected, so the limit here is the length of the index
  // list.
  EXPECT_THROW(boat.GetCurrentI(1), EListError);
  boat.ClrListCurrent();
  EXPECT_EQ(boat.GetCountCurrent(), 0);
  EXPECT_EQ(boat.GetCountCurrentI(), 1);  // the index lists stay
  EXPECT_THROW(boat.GetCurrentI(0), EListError);  // ... and point nowhere now
}

TEST(CTListCoachBoat, ANewCoachBoatIsEmpty) {
  TListCoachBoat list;
  const TCoachBoat& boat = list.Add();
  EXPECT_EQ(boat.OwnerKey, 0u);
  EXPECT_EQ(boat.OwnerName, "");
  EXPECT_TRUE(boat.ListMeasuredWind.empty());
  for (size_t use = 0; use < TCoachBoat::kUses; ++use) {
    EXPECT_FALSE(boat.IsActive[use]);
    EXPECT_EQ(boat.Wind[use].Betrag, 0.0L);
    EXPECT_EQ(boat.Position[use].Lon, 0.0f);
  }
  EXPECT_FALSE(boat.HideWind);
  EXPECT_FALSE(boat.HideCurrent);
}

}  // namespace
