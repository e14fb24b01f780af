// The tide package: the tidal-atlas chart times and the indexing of tidal-model currents.
#include "sources/CTPackageTides.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"

// Turns a list of high or low water times into a rising list of chart times, and points a current
// cube at the chart nearest a requested moment. GetModelCurrent drives it all: it builds the list,
// picks the nearest entry, writes the window of chart times around it into the cube, then unpacks
// and interpolates. The steps share ListChartTimes, ListChartIndizes and ListChartTimeIndex, so
// each relies on the one before having run for the same cube.
static constexpr int32_t kHighWaterReference = 1;
static constexpr int32_t kWindowStartMin = -420;  // plus the pattern: the first chart's offset
static constexpr int32_t kWindowEndMin = 361;  // first offset past the last chart
static constexpr int32_t kCharts60 = 13;
static constexpr int32_t kHalfWindow60 = 6;
static constexpr int32_t kCharts30 = 26;
static constexpr int32_t kCharts30Overlapping = 25;
static constexpr int32_t kHalfWindow30 = 13;
static constexpr int32_t kFirstOffset30 = -390;

static bool IsAtlasPattern(int32_t timePattern) { return timePattern == 30 || timePattern == 60; }

// ListChartIndizes runs parallel to ListChartTimes and holds each chart's offset from its tide in
// minutes, not a position. A pattern other than 30 or 60 leaves both lists empty, which callers
// take as no atlas.
void TPackageTides::SetListChartTimes(const TCube2D& cube2D) {
  ListChartTimes.clear();
  ListChartIndizes.clear();
  const int32_t pattern = cube2D.GetTimePattern();
  if (!IsAtlasPattern(pattern)) return;
  const TListDateTime& references =
      cube2D.GetRefTide() == kHighWaterReference ? ListTideTimeHW : ListTideTimeLW;
  for (TDateTime reference : references) {
    // Pattern 60 gives offsets -360 to 360, 13 charts; pattern 30 gives -390 to 360, 26 charts.
    for (int32_t offset = pattern + kWindowStartMin; offset < kWindowEndMin; offset += pattern) {
      const TDateTime time = IncMinute(reference, offset);
      // Keeps the times strictly rising where the windows of neighbouring tides meet. With tides
      // 745 minutes apart and pattern 30, the first window ends at 360 and the next would start at
      // 355, so that chart is dropped and the next tide begins with its -360 chart at 385.
      if (!ListChartTimes.empty() && time <= ListChartTimes.back()) continue;
      ListChartTimes.push_back(time);
      ListChartIndizes.push_back(offset);
    }
  }
}

// A linear search for the nearest entry; on a tie the earlier chart stays. An empty list also
// gives index 0, so callers must test for emptiness before using it.
void TPackageTides::SetChartTimeIndex(TDateTime dateTimeGMT) {
  ListChartTimeIndex = 0;
  for (size_t i = 1; i < ListChartTimes.size(); ++i) {
    const TDateTime best = ListChartTimes[static_cast<size_t>(ListChartTimeIndex)];
    if (std::fabs(ListChartTimes[i] - dateTimeGMT) < std::fabs(best - dateTimeGMT)) {
      ListChartTimeIndex = static_cast<int32_t>(i);
    }
  }
}

// Chart time of entry index; before the first and after the last entry the pattern continues
// from the end it passed.
TDateTime TPackageTides::ChartTimeAt(int32_t index, int32_t timePattern) const {
  const int32_t last = static_cast<int32_t>(ListChartTimes.size()) - 1;
  if (index < 0) return IncMinute(ListChartTimes.front(), int64_t{index} * timePattern);
  if (index > last) return IncMinute(ListChartTimes.back(), int64_t{index - last} * timePattern);
  return ListChartTimes[static_cast<size_t>(index)];
}

void TPackageTides::SetCube2DIndexing(TCube2D* cube2D) const {
  if (cube2D == nullptr || ListChartTimes.empty()) return;
  if (cube2D->GetTimePattern() == 30) SetCube2DIndexing30(cube2D);
  if (cube2D->GetTimePattern() == 60) SetCube2DIndexing60(cube2D);
}

void TPackageTides::SetCube2DIndexing60(TCube2D* cube2D) const {
  if (cube2D == nullptr || ListChartTimes.empty()) return;
  const int32_t pattern = cube2D->GetTimePattern();
  // The division is exact because the list was built with this same pattern. Negative hours wrap
  // round the 13 charts: -120 minutes gives -2, then 11.
  int32_t iOffset = ListChartIndizes[static_cast<size_t>(ListChartTimeIndex)] / pattern;
  if (iOffset < 0) iOffset += kCharts60;
  cube2D->SetiOffset(iOffset);
  for (int32_t k = 0; k < kCharts60; ++k) {
    cube2D->SetTimeField60Offset(k, ChartTimeAt(ListChartTimeIndex - kHalfWindow60 + k, pattern));
  }
}

// Adding iOffset to the current index lands on the tide's own chart (offset 0), so 13 entries
// either side are where this tide's and the next tide's -390 charts stand if neither was dropped.
// Both present means no overlap; a place outside the list also counts as none.
bool TPackageTides::GetOverlapCharts30(int32_t iOffset) const {
  const int32_t count = static_cast<int32_t>(ListChartIndizes.size());
  const int32_t before = ListChartTimeIndex + iOffset - kHalfWindow30;
  const int32_t after = ListChartTimeIndex + iOffset + kHalfWindow30;
  if (before < 0 || after < 0 || before >= count || after >= count) return false;
  return !(ListChartIndizes[static_cast<size_t>(before)] == kFirstOffset30 &&
           ListChartIndizes[static_cast<size_t>(after)] == kFirstOffset30);
}

void TPackageTides::SetCube2DIndexing30(TCube2D* cube2D) const {
  if (cube2D == nullptr || ListChartTimes.empty()) return;
  const int32_t pattern = cube2D->GetTimePattern();
  // The sign is opposite to the hourly case: this is the number of entries from the current chart
  // to its tide's, so -390 gives 13 and 360 gives -12.
  const int32_t iOffset = -(ListChartIndizes[static_cast<size_t>(ListChartTimeIndex)] / pattern);
  cube2D->SetiOffset(iOffset);
  const bool overlap = GetOverlapCharts30(iOffset);
  cube2D->SetOverlapCharts30(overlap);
  // An overlap shortens the window by its last chart: it ends 11 entries after the current one
  // instead of 12.
  const int32_t fields = overlap ? kCharts30Overlapping : kCharts30;
  for (int32_t k = 0; k < fields; ++k) {
    cube2D->SetTimeField30Offset(k, ChartTimeAt(ListChartTimeIndex - kHalfWindow30 + k, pattern));
  }
}

// The first and last chart time of the indexed window that the list holds: past the list's ends
// the window's times only continue the pattern, where the table gives no tide.
TSourceTimes TPackageTides::AtlasTimes(const TCube2D& cube2D) const {
  const bool halfHourly = cube2D.GetTimePattern() == 30;
  const int32_t half = halfHourly ? kHalfWindow30 : kHalfWindow60;
  // Must match the number of fields the indexing wrote, so the cube's overlap flag has to be set
  // before this runs.
  const int32_t charts = !halfHourly                   ? kCharts60
                         : cube2D.GetOverlapCharts30() ? kCharts30Overlapping
                                                       : kCharts30;
  const int32_t last = static_cast<int32_t>(ListChartTimes.size()) - 1;
  const int32_t first = std::max(ListChartTimeIndex - half, 0);
  const int32_t end = std::min(ListChartTimeIndex - half + charts - 1, last);
  return {ListChartTimes[static_cast<size_t>(first)], ListChartTimes[static_cast<size_t>(end)]};
}

// Without tides at the time the atlas has no current: neither the chart nor the routing may take
// one from the charts of another day or from the pattern continued past the table's last tide.
static void SetNoAtlasTimes(TCube2D& cube2D) {
  cube2D.SetAtlasTimes({});
  cube2D.SetTimeInRange(false);
}

void TPackageTides::GetModelCurrent(TProgressBar* progressBar, TDateTime dateTimeGMT,
                                    TDataFactory& dataFactory, TCube2D* cube2D) {
  if (cube2D == nullptr || !cube2D->GetIsApplied()) return;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    if (!dataFactory.InterfaceTides.TidesLoaded) return SetNoAtlasTimes(*cube2D);
  }
  TCubeTools& cubeTools = *ToolFactory.CubeTools;
  cubeTools.StepProgressBar(progressBar);
  const TDateTime time = IncMinute(dateTimeGMT, -cube2D->GetTimeShift());
  float mean = 0.0f, springs = 0.0f, neaps = 0.0f, scale = 0.0f;
  {
    // The list, the index and the tide levels are taken under one lock; the levels are copied to
    // locals so that the unpacking and interpolation below run without holding it.
    std::lock_guard guard(dataFactory.SharedStateLock);
    SetListChartTimes(*cube2D);
    if (ListChartTimes.empty()) return SetNoAtlasTimes(*cube2D);
    SetChartTimeIndex(time);
    SetCube2DIndexing(cube2D);
    const TSourceTimes times = AtlasTimes(*cube2D);
    cube2D->SetAtlasTimes(times);
    cube2D->SetTimeInRange(times.HasValue(time));
    const TInterfaceTides& tides = dataFactory.InterfaceTides;
    mean = tides.TidesMean;
    springs = tides.TidesMeanHigh;
    neaps = tides.TidesMeanLow;
    scale = dataFactory.InterfaceMap.MapScaleModel;
  }
  cubeTools.StepProgressBar(progressBar);
  cubeTools.UnpackCube(*cube2D, mean, springs, neaps, scale);
  cubeTools.IntpCubeAtTime(progressBar, cube2D, dateTimeGMT);
}
