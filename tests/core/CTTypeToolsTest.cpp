/*
 * Exercises the list operations of TTypeTools: cutting, deleting, appending, searching and copying
 * a window. Small helpers build lists whose keys are plain numbers and read the keys back, so an
 * expected result is just a vector. The table-driven tests build a fresh list for each row and
 * name the row with SCOPED_TRACE, while the others fill records by hand. Many rows use empty lists
 * or positions outside the list, where the operation must leave the list as it was or report -1.
 */
#include "core/CTTypeTools.h"

#include <gtest/gtest.h>

#include <limits>

// Wind lists are built with DateTime = 0, 1, 2, ... so a list can be read back as its times.
static TListMeasuredWind Winds(int count) {
  TListMeasuredWind list;
  for (int i = 0; i < count; ++i) {
    TMeasuredWind wind;
    wind.DateTime = i;
    list.push_back(wind);
  }
  return list;
}

// Exact comparison of the returned doubles is fine here, because the keys are small whole numbers
// that a double holds exactly.
static std::vector<double> Times(const TListMeasuredWind& list) {
  std::vector<double> times;
  for (const auto& wind : list) times.push_back(wind.DateTime);
  return times;
}

// Builds through AddListTrackPoint, so the track point cuts below also depend on that append
// working.
static TListTrackPoint Points(int count) {
  TListTrackPoint list;
  for (int i = 0; i < count; ++i) TTypeTools::AddListTrackPoint(list, i, TMinutes{});
  return list;
}

static std::vector<double> Times(const TListTrackPoint& list) {
  std::vector<double> times;
  for (const auto& point : list) times.push_back(point.Time);
  return times;
}

TEST(CTTypeTools, CutsAndDeletesOfMeasuredWind) {
  // One table drives four functions. Count matters only for Remove and is 0 in the other rows;
  // Index is signed so that rows can hold -1.
  enum class TOp { Leading, Trailing, Remove, Delete };
  struct TCase {
    TOp Op;
    int Length;
    int64_t Index, Count;
    std::vector<double> Expected;
  };
  // The element at Index survives both cuts. With times 0 to 4, a leading cut at 3 drops 0, 1 and
  // 2 and leaves {3, 4}, while a trailing cut at 2 keeps {0, 1, 2}. Neither cut can therefore
  // empty a list; only Remove and Delete can.
  const TCase cases[] = {
      // leading: removes the first Index; nothing when Index >= length
      {TOp::Leading, 5, 3, 0, {3, 4}},
      {TOp::Leading, 3, 3, 0, {0, 1, 2}},
      {TOp::Leading, 3, 7, 0, {0, 1, 2}},
      {TOp::Leading, 3, 0, 0, {0, 1, 2}},
      {TOp::Leading, 3, -1, 0, {0, 1, 2}},
      {TOp::Leading, 0, 0, 0, {}},
      {TOp::Leading, 1, 0, 0, {0}},
      // trailing: keeps 0..Index; never grows the list, a negative index changes nothing
      {TOp::Trailing, 5, 2, 0, {0, 1, 2}},
      {TOp::Trailing, 5, 0, 0, {0}},
      {TOp::Trailing, 5, 4, 0, {0, 1, 2, 3, 4}},
      {TOp::Trailing, 5, 5, 0, {0, 1, 2, 3, 4}},
      {TOp::Trailing, 2, 100, 0, {0, 1}},
      {TOp::Trailing, 3, -1, 0, {0, 1, 2}},
      {TOp::Trailing, 0, 0, 0, {}},
      // remove a run: Count from Index; clamped at the end; nothing outside or for Count <= 0
      {TOp::Remove, 5, 1, 2, {0, 3, 4}},
      {TOp::Remove, 5, 0, 5, {}},
      {TOp::Remove, 5, 3, 10, {0, 1, 2}},
      {TOp::Remove, 5, 2, 0, {0, 1, 2, 3, 4}},
      {TOp::Remove, 5, 2, -1, {0, 1, 2, 3, 4}},
      {TOp::Remove, 5, 5, 1, {0, 1, 2, 3, 4}},
      {TOp::Remove, 5, -1, 2, {0, 1, 2, 3, 4}},
      {TOp::Remove, 0, 0, 1, {}},
      // delete one element
      {TOp::Delete, 3, 1, 0, {0, 2}},
      {TOp::Delete, 1, 0, 0, {}},
      {TOp::Delete, 3, 3, 0, {0, 1, 2}},
      {TOp::Delete, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.Op) << " length " << c.Length
                                    << " index " << c.Index << " count " << c.Count);
    auto list = Winds(c.Length);
    switch (c.Op) {
      case TOp::Leading:
        TTypeTools::RemoveLeadingListMeasuredWind(c.Index, list);
        break;
      case TOp::Trailing:
        TTypeTools::RemoveTrailingListMeasuredWind(c.Index, list);
        break;
      case TOp::Remove:
        TTypeTools::RemoveListMeasuredWind(c.Index, c.Count, list);
        break;
      case TOp::Delete:
        // The index is unsigned here, so the Delete rows hold no negative value: -1 would turn
        // into 4294967295.
        TTypeTools::DeleteListMeasuredWind(static_cast<uint32_t>(c.Index), list);
        break;
    }
    EXPECT_EQ(Times(list), c.Expected);
  }
}

TEST(CTTypeTools, CutsOfTrackPoints) {
  struct TCase {
    bool Leading;
    int Length;
    uint32_t Index;
    std::vector<double> Expected;
  };
  // The same rules as for measured winds, but the index is unsigned and no row is negative. A
  // leading cut at 4 in a list of 4 changes nothing instead of emptying it.
  const TCase cases[] = {
      {true, 4, 1, {1, 2, 3}},     {true, 4, 4, {0, 1, 2, 3}},
      {true, 1, 0, {0}},           {true, 0, 0, {}},
      {false, 4, 0, {0}},          {false, 4, 2, {0, 1, 2}},
      {false, 4, 3, {0, 1, 2, 3}}, {false, 4, 9, {0, 1, 2, 3}},
      {false, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Leading << ' ' << c.Length << ' ' << c.Index);
    auto list = Points(c.Length);
    if (c.Leading) {
      TTypeTools::RemoveLeadingListTrackPoint(c.Index, list);
    } else {
      TTypeTools::RemoveTrailingListTrackPoint(c.Index, list);
    }
    EXPECT_EQ(Times(list), c.Expected);
  }
}

TEST(CTTypeTools, DeleteSyncGarminEntry) {
  TListSyncGarmin list = {{"A", "1", "x"}, {"B", "2", "y"}, {"C", "3", "z"}};
  TTypeTools::DeleteListSyncGarmin(1, list);
  ASSERT_EQ(list.size(), 2u);
  // Deleting "B" moves "C" down from index 2 to 1.
  EXPECT_EQ(list[1].Helm, "C");
  // Index 2 now equals the size, one past the last entry, so the call must change nothing.
  TTypeTools::DeleteListSyncGarmin(2, list);
  EXPECT_EQ(list.size(), 2u);
}

TEST(CTTypeTools, AppendingKeepsOnlyWhatTheOperationCopies) {
  TListInteger integers;
  // Negative values are dropped, while 0 is the smallest one that is kept.
  TTypeTools::AddListIntegerNotNeg(integers, -1);
  EXPECT_TRUE(integers.empty());
  TTypeTools::AddListIntegerNotNeg(integers, 0);
  EXPECT_EQ(integers, TListInteger{0});

  TTrackPoint full;
  full.Time = 0.25;
  full.Minutes = {1, 2};
  full.SOW = 6;
  full.HDG = 90;
  // These fields get real values on purpose: if the append copied one of them, it would differ
  // from the 99999 expected below.
  full.TWA = full.AWA = full.HEEL = full.RUD = full.TWS = full.TWD = full.TCS = full.TCD = 3;
  full.XVAL.fill(4);
  TListTrackPoint points;
  TTypeTools::AddListTrackPoint(points, full);
  // This overload is given only a time and a position, so SOW and HDG must also come out as not
  // available.
  TTypeTools::AddListTrackPoint(points, 0.5, {3, 4});
  // Only what a track file gives is taken; every other value is not available (99999).
  constexpr float kNone = 99999.0f;
  TTrackPoint expected;
  expected.Time = 0.25;
  expected.Minutes = {1, 2};
  expected.SOW = 6;
  expected.HDG = 90;
  expected.TWA = expected.AWA = expected.HEEL = expected.RUD = kNone;
  expected.TWS = expected.TWD = expected.TCS = expected.TCD = kNone;
  expected.XVAL.fill(kNone);
  TTrackPoint placeOnly = expected;
  placeOnly.Time = 0.5;
  placeOnly.Minutes = {3, 4};
  placeOnly.SOW = placeOnly.HDG = kNone;
  EXPECT_EQ(points, (TListTrackPoint{expected, placeOnly}));

  TTrack track;
  track.Source = "gpx";
  track.Select = true;
  track.IndexColor = 3;
  track.TimeBeg = 0.4;
  track.TimeEnd = 0.5;
  track.SailNo = "GER 7";
  track.Polar = "J70";
  track.Helm = "Ann";
  track.Boat.Valid = true;
  track.BoatNo = 2;
  track.ListPoints = points;
  TListTrack tracks;
  TTypeTools::DEP_AddListTrackParm(tracks, track);
  // Source, BoatNo and ListPoints are set in track but not here, so the comparison demands that
  // the append leaves them at their defaults.
  TTrack kept;
  kept.Select = true;
  kept.IndexColor = 3;
  kept.TimeBeg = 0.4;
  kept.TimeEnd = 0.5;
  kept.SailNo = "GER 7";
  kept.Polar = "J70";
  kept.Helm = "Ann";
  kept.Boat.Valid = true;
  EXPECT_EQ(tracks, TListTrack{kept});
}

TEST(CTTypeTools, ParallelListsStayTheSameLength) {
  TListMeasuredWind winds;
  TListCardinal sums;
  // The wind and its number go in with one call, so the same index refers to the same entry in
  // both lists. ClrListMeasuredWind has to empty both, or later appends would no longer line up.
  TTypeTools::AddListMeasuredWind(winds, Winds(1)[0], sums, 77u);
  TTypeTools::AddListMeasuredWind(winds, Winds(2)[1], sums, 78u);
  EXPECT_EQ(winds.size(), 2u);
  EXPECT_EQ(sums, (TListCardinal{77u, 78u}));
  TTypeTools::ClrListMeasuredWind(winds, sums);
  EXPECT_TRUE(winds.empty());
  EXPECT_TRUE(sums.empty());
}

TEST(CTTypeTools, AppendingAListToItselfDoublesIt) {
  auto list = Winds(3);
  // Source and target are the same object. A plain loop that appends while iterating would run on
  // a growing list with invalidated iterators, so the length has to be settled before anything is
  // added.
  TTypeTools::AddListMeasuredWind(list, list);
  EXPECT_EQ(Times(list), (std::vector<double>{0, 1, 2, 0, 1, 2}));
}

// Writes the same number into DateTime and TimeToHW, so one table can check both searches.
static TListCVektor Vectors(std::initializer_list<double> keys) {
  TListCVektor list;
  for (double key : keys) {
    TCVektor v;
    v.DateTime = key;
    v.TimeToHW = static_cast<float>(key);
    list.push_back(v);
  }
  return list;
}

TEST(CTTypeTools, NearestBracketingSearch) {
  struct TCase {
    std::initializer_list<double> Keys;
    double Value;
    int32_t Expected;
  };
  // The result is the index of the nearest key, and a tie goes to the later one: 15 lies midway
  // between 10 and 20 and gives 1. In 10 to 40, the value 34 is 4 away from 30 and 6 from 40, so
  // it gives 2. Values outside the keys give -1, and so does a list with fewer than two keys, even
  // when its only key matches.
  const TCase cases[] = {
      {{10, 20}, 12, 0}, {{10, 20}, 15, 1},         {{10, 20}, 18, 1},         {{10, 20}, 25, -1},
      {{10, 20}, 5, -1}, {{10, 20}, 10, 0},         {{10, 20}, 20, 1},         {{}, 10, -1},
      {{10}, 10, -1},    {{10, 20, 30, 40}, 34, 2}, {{10, 20, 30, 40}, 36, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " in " << c.Keys.size() << " keys");
    const auto list = Vectors(c.Keys);
    EXPECT_EQ(TTypeTools::GetSearchBinaryByDateTime(c.Value, list), c.Expected);
    EXPECT_EQ(TTypeTools::GetSearchBinaryByTimeToHW(static_cast<float>(c.Value), list), c.Expected);
  }
}

TEST(CTTypeTools, WindowedCopyByTimeToHighWater) {
  struct TCase {
    std::initializer_list<double> Keys;
    float Centre;
    int64_t SpanMinutes;
    std::vector<double> Expected;
  };
  // Each end of the window snaps to the nearest key, so a key slightly outside can be included: 22
  // +- 6 ends at 28 but still takes 30. Ends beyond the list stop at its first or last key, as
  // with 20 +- 100. A window that misses all keys gives an empty result.
  const TCase cases[] = {
      {{0, 10, 20, 30, 40}, 20, 10, {10, 20, 30}},
      {{0, 10, 20, 30, 40}, 20, 100, {0, 10, 20, 30, 40}},
      {{0, 10, 20, 30, 40}, 22, 6, {20, 30}},  // 16 is nearer 20, 28 nearer 30
      {{0, 10, 20, 30, 40}, 21, 4, {20, 30}},  // 25 lies midway: the later element wins
      {{0, 10, 20, 30, 40}, 100, 10, {}},  // window after the last key
      {{0, 10, 20, 30, 40}, -100, 10, {}},  // window before the first key
      {{}, 0, 10, {}},
      {{5}, 5, 0, {5}},  // an only element inside the window
      {{5}, 0, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Centre << " +- " << c.SpanMinutes);
    const auto base = Vectors(c.Keys);
    // Starts with a stray element to show that the copy replaces the old content, also when the
    // result is empty.
    TListCVektor window = Vectors({99});
    TTypeTools::CopyListCVektorByTimeToHW(c.Centre, c.SpanMinutes, window, base);
    std::vector<double> keys;
    for (const auto& v : window) keys.push_back(v.TimeToHW);
    EXPECT_EQ(keys, c.Expected);
  }
}

TEST(CTTypeTools, WindowedCopyByDateTimeCountsMinutes) {
  // A DateTime counts days, so one minute is 1/1440, whereas the span is passed in whole minutes.
  const double minute = 1.0 / 1440.0;
  TListCVektor base;
  for (int i = 0; i <= 10; ++i) {
    TCVektor v;
    v.DateTime = 45000.0 + i * 5 * minute;  // every 5 minutes
    base.push_back(v);
  }
  TListCVektor window;
  // 25 +- 10 minutes runs from 15 to 35, which are the keys with i = 3 to 7, both ends included.
  TTypeTools::CopyListCVektorByDateTime(45000.0 + 25 * minute, 10, window, base);
  ASSERT_EQ(window.size(), 5u);  // 15, 20, 25, 30, 35 minutes
  EXPECT_DOUBLE_EQ(window.front().DateTime, base[3].DateTime);
  EXPECT_DOUBLE_EQ(window.back().DateTime, base[7].DateTime);
  // Source and target are the same list, so base is overwritten. The checks against base[3] and
  // base[7] must therefore come before this call.
  TTypeTools::CopyListCVektorByDateTime(45000.0 + 25 * minute, 10, base, base);  // in place
  EXPECT_EQ(base, window);
}

TEST(CTTypeTools, IndexOfAndValidPositions) {
  // With duplicates the first position is returned.
  EXPECT_EQ(TTypeTools::IndexOf({4, 7, 7}, 7), 1);
  EXPECT_EQ(TTypeTools::IndexOf({4, 7, 7}, 5), -1);
  EXPECT_EQ(TTypeTools::IndexOf({}, 5), -1);
  struct TCase {
    TMinutes Minutes;
    bool Valid;
  };
  // The limits are 180 and 90 degrees in minutes (180 * 60 = 10800, 90 * 60 = 5400), and both are
  // inclusive. NaN has its own row because every ordered comparison with it is false, so a test
  // written as "outside the limits" would let it through.
  const TCase cases[] = {
      {{10800, 5400}, true},   {{-10800, -5400}, true},
      {{0, 0}, true},          {{10800.01f, 0}, false},
      {{0, -5400.01f}, false}, {{std::numeric_limits<float>::quiet_NaN(), 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(TTypeTools::IsValidMinutes(c.Minutes), c.Valid)
        << c.Minutes.Lon << ' ' << c.Minutes.Lat;
}
