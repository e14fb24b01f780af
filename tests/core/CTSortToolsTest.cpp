#include "core/CTSortTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "tests/support/TestSupport.h"

TEST(CTSortTools, IndexSortsLeaveTheListAlone) {
  struct TCase {
    TListSingle Keys;
    TListInteger Expected;
  };
  const TCase cases[] = {
      {{3, 1, 2}, {1, 2, 0}},
      {{7}, {0}},
      {{}, {}},
      {{2, 1}, {1, 0}},
      {{-1.5f, -2.5f, 0}, {1, 0, 2}},
      // Ties: hand-traced through the middle-pivot scan. 5,5,1 -> pivot 5; i stops at 0,
      // j at 2, exchange -> (1,5,5) order 2,1,0; i = j = 1 exchange with itself.
      {{5, 5, 1}, {2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Keys.size() << " keys");
    const TListSingle before = c.Keys;
    TListInteger indices = {42, 42, 42, 42, 42};  // stale content must go
    TSortTools::Sort(c.Keys, indices);
    EXPECT_EQ(indices, c.Expected);
    EXPECT_EQ(c.Keys, before);
  }
}

TEST(CTSortTools, TextsCompareByUtf16CodeUnits) {
  TStringList lines;
  // 0: "b", 1: "a", 2: "B", 3: U+00E4, 4: U+FF01 (code unit FF01), 5: U+1F600 (D83D DE00),
  // 6: "" ; by code units: "" < "B" < "a" < "b" < U+00E4 < U+1F600 < U+FF01.
  for (const char* text : {"b", "a", "B", "\u00e4", "\uff01", "\U0001F600", ""}) lines.Add(text);
  TListInteger indices;
  TSortTools::Sort(lines, indices);
  EXPECT_EQ(indices, (TListInteger{6, 2, 1, 0, 3, 5, 4}));
  EXPECT_EQ(lines.Strings(0), "b");  // the list itself is unchanged
  TStringList none;
  TSortTools::Sort(none, indices);
  EXPECT_TRUE(indices.empty());
}

TEST(CTSortTools, CardinalsCompareUnsigned) {
  const TListCardinal sums = {0xFFFFFFFFu, 1u, 0x80000000u};
  TListInteger indices;
  TSortTools::Sort(sums, indices);
  EXPECT_EQ(indices, (TListInteger{1, 2, 0}));
}

TEST(CTSortTools, ExtendedsKeepTheirPrecision) {
  // Differences below float resolution must still order the keys.
  const TListExtended keys = {1.0L + 1e-12L, 1.0L, 1.0L + 2e-12L};
  TListInteger indices;
  TSortTools::Sort(keys, indices);
  EXPECT_EQ(indices, (TListInteger{1, 0, 2}));
}

// Leader-board tie order: rows A..F with distances 5, 3, 5, 1, 3, 5, traced by hand: pivot 5
// exchanges A<->F and C<->E giving F B E D C A; 0..3 (pivot 3) gives D E B F; 4..5 gives A C.
TEST(CTSortTools, LeaderBoardTieOrderIsFixed) {
  TListLeaderBoard rows;
  const std::pair<const char*, float> entries[] = {{"A", 5}, {"B", 3}, {"C", 5},
                                                   {"D", 1}, {"E", 3}, {"F", 5}};
  for (const auto& [name, distance] : entries) {
    TLeaderBoard row;
    row.SailNo = name;
    row.Distance = distance;
    rows.push_back(row);
  }
  TSortTools::Sort(rows);
  std::string order;
  for (const auto& row : rows) order += row.SailNo;
  EXPECT_EQ(order, "DEBFAC");
}

// Runs the independent reference sort (python3) on each key list; one permutation per list.
static std::vector<TListInteger> OracleOrders(const std::vector<std::vector<int>>& keyLists) {
  std::ostringstream command;
  command << "python3 " << testsupport::FixturePath("core/quicksort_oracle.py");
  for (const auto& keys : keyLists) {
    command << ' ';
    for (std::size_t i = 0; i < keys.size(); ++i) command << (i ? "," : "") << keys[i];
  }
  const auto output = testsupport::RunTool(command.str());
  EXPECT_TRUE(output.has_value()) << "python3 did not run";
  std::vector<TListInteger> orders;
  std::istringstream lines(output.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream text(line);
    orders.emplace_back();
    for (int index; text >> index;) orders.back().push_back(index);
  }
  return orders;
}

// Checks every sort against the reference permutation of keys; each record carries its
// original position so the permutation can be read back from the sorted records.
static void ExpectSortsFollow(const std::vector<int>& keys, const TListInteger& expected) {
  const int count = static_cast<int>(keys.size());
  TListSingle singles(keys.begin(), keys.end());
  TListInteger indices;
  TSortTools::Sort(singles, indices);
  EXPECT_EQ(indices, expected);

  TListCVektor vectors;
  TListMeasuredWind winds;
  TListLeaderBoard rows;
  for (int i = 0; i < count; ++i) {
    TCVektor v;
    v.DateTime = keys[i];
    v.TimeToHW = static_cast<float>(keys[i]);
    v.Position.Lon = static_cast<float>(i);
    vectors.push_back(v);
    TMeasuredWind w;
    w.DateTime = keys[i];
    w.Region = static_cast<uint32_t>(i);
    winds.push_back(w);
    TLeaderBoard row;
    row.Distance = static_cast<float>(keys[i]);
    row.Ranking = i;
    rows.push_back(row);
  }
  TListCVektor byHW = vectors;
  TSortTools::SortByTime(vectors);
  TSortTools::SortByHW(byHW);
  TSortTools::Sort(winds);
  TSortTools::Sort(rows);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(static_cast<int>(vectors[i].Position.Lon), expected[i]);
    EXPECT_EQ(static_cast<int>(byHW[i].Position.Lon), expected[i]);
    EXPECT_EQ(static_cast<int>(winds[i].Region), expected[i]);
    EXPECT_EQ(rows[i].Ranking, expected[i]);
  }
}

TEST(CTSortTools, TieOrderMatchesReferenceSortOnRandomKeys) {
  std::mt19937 random(20240611);
  std::vector<std::vector<int>> keyLists(40);
  for (auto& keys : keyLists) {
    keys.resize(1 + random() % 60);
    for (int& key : keys) key = static_cast<int>(random() % 8);  // many ties
  }
  for (int round = 0; round < 10; ++round) {  // no ties, and one tie among many keys
    std::vector<int> keys(2 + random() % 300);
    std::iota(keys.begin(), keys.end(), -50);
    std::shuffle(keys.begin(), keys.end(), random);
    if (round % 2 == 1) keys[random() % keys.size()] = keys[random() % keys.size()];
    keyLists.push_back(keys);
  }
  const auto orders = OracleOrders(keyLists);
  ASSERT_EQ(orders.size(), keyLists.size());
  for (std::size_t round = 0; round < keyLists.size(); ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ExpectSortsFollow(keyLists[round], orders[round]);
  }
}

TEST(CTSortTools, InPlaceSortsOfEmptyAndSingleLists) {
  TListMeasuredWind none;
  TSortTools::Sort(none);
  EXPECT_TRUE(none.empty());
  TListLeaderBoard one(1);
  one[0].SailNo = "X";
  TSortTools::Sort(one);
  EXPECT_EQ(one[0].SailNo, "X");
}
