/*
 * Checks how one selection number in a jumbo block is split into routings and tracks, what
 * clearing a bowline leaves alone, and the defaults of the track filter. The number is the only
 * state behind the five getters, so they cannot disagree with one another.
 */
#include "data/CTInterfaceTracks.h"

#include <gtest/gtest.h>

namespace {

struct TJumboCase {
  int32_t Selected;
  bool IsRouting;
  bool IsTrack;
  int32_t IndexRouting;
  int32_t IndexTrack;
  int32_t IndexTrackX;
};

// Selections 1 to 4 are routings and tracks start at 5. The indices are plain offsets without
// clamping: 5 gives 5 - 1 = 4 as routing index and 5 - 5 = 0 as track index, while 0 gives -1 and
// -5. Check the matching flag before using an index.
const TJumboCase kJumboCases[] = {{0, false, false, -1, -5, -1},  // nothing shown
                                  {1, true, false, 0, -4, 0},
                                  {4, true, false, 3, -1, 3},
                                  {5, false, true, 4, 0, 4},  // the first filtered track
                                  {9, false, true, 8, 4, 8}};

TEST(CTInterfaceTracks, JumboSelectionTable) {
  for (const auto& c : kJumboCases) {
    SCOPED_TRACE(c.Selected);
    TJumbo jumbo;
    jumbo.Selected = c.Selected;
    EXPECT_EQ(jumbo.GetIsRouting(), c.IsRouting);
    EXPECT_EQ(jumbo.GetIsTrack(), c.IsTrack);
    EXPECT_EQ(jumbo.GetIndexRouting(), c.IndexRouting);
    EXPECT_EQ(jumbo.GetIndexTrack(), c.IndexTrack);
    EXPECT_EQ(jumbo.GetIndexTrackX(), c.IndexTrackX);
  }
}

TEST(CTInterfaceTracks, ClrBowlineEmptiesOnlyTheBowline) {
  TJumbo jumbo;
  // Starts with two points so that the clearing is visible.
  jumbo.Bowline = {TMinutes{1, 2}, TMinutes{3, 4}};
  jumbo.BowlineWind = 210.0f;
  jumbo.ClrBowline();
  EXPECT_TRUE(jumbo.Bowline.empty());
  EXPECT_EQ(jumbo.BowlineWind, 210.0f);
}

TEST(CTInterfaceTracks, Defaults) {
  const TInterfaceTracks t;
  EXPECT_EQ(t.DateTimeGMT, 0.0);
  EXPECT_FALSE(t.FilterValid);
  EXPECT_TRUE(t.FilterShowTracks);
  EXPECT_TRUE(t.FilterAllTracks);
  EXPECT_FALSE(t.FilterTracksOfClass);
  EXPECT_EQ(t.FilterTracksBowLineIndex, 1);
  EXPECT_EQ(t.FilterTracksCurrentsIndex, 2);
  EXPECT_EQ(t.FilterStartBoxIndex, 3);
  EXPECT_FALSE(t.FilterCutTracksBefore);
  EXPECT_FALSE(t.FilterCutTracksAfter);
  // Times of day are fractions of a day: 9 / 24 = 0.375.
  EXPECT_DOUBLE_EQ(t.FilterCutTracksBeforeTime, 9.0 / 24.0);  // 09:00
  EXPECT_DOUBLE_EQ(t.FilterCutTracksAfterTime, 18.0 / 24.0);  // 18:00
  // The polygon already has five points, all at the origin, so a non-empty polygon does not mean
  // that an area was drawn; FilterValid starts false.
  EXPECT_EQ(t.FilterPolygon, TPolygon(5, TPointF{0, 0}));
  EXPECT_EQ(t.FilterListClass.Count(), 0);
  EXPECT_EQ(t.Header.Count(), 0);
  EXPECT_TRUE(t.RecordListTrack.empty());
  EXPECT_TRUE(t.FilterListTrack.empty());
  for (const TJumbo* jumbo : {&t.JumboLft, &t.JumboRgt, &t.JumboXLft, &t.JumboXRgt}) {
    EXPECT_FALSE(jumbo->IsApplied);
    EXPECT_EQ(jumbo->Selected, 0);
    EXPECT_EQ(jumbo->ParmList.Count(), 0);
    EXPECT_EQ(jumbo->XVAL[9], 0.0f);
  }
  EXPECT_NE(&t.JumboLft, &t.JumboRgt);
}

}  // namespace
