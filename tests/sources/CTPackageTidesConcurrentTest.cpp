#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/CTDateTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTPackageTides.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTSourceFixtures.h"

// A job reloads the tides day after day, across a year's end, while the routing indexes an atlas
// and the chart reads the tide bar and list, and another job collects the high waters of all
// years: under ThreadSanitizer none of them may race.
TEST(CTPackageTidesConcurrent, ReloadWhileRoutingAndChartRead) {
  datatest::TTestDocuments documents;
  sourcefixtures::WriteSourceFixtures(documents.Root());
  TToolFactory factory(nullptr, nullptr);
  TDataFactory data(0);
  TPackageTides tides(factory);
  data.InterfaceMap.MapFileName = "Havnholm.map";
  data.InterfaceMap.MapWidth = 800;
  data.InterfaceMap.MapHeight = 600;
  constexpr int kDays = 40;
  std::atomic<bool> done{false};

  std::thread job([&] {
    for (int day = 0; day < kDays; ++day) {
      {
        std::lock_guard guard(data.SharedStateLock);
        const TDateTime gmt = IncDay(EncodeDateTime(2020, 12, 10, 12, 0, 0, 0), day);
        data.InterfaceTime.DateTimeGMT = gmt;
        data.InterfaceTime.DateTimeLOC = gmt;
      }
      tides.LoadTidesFromFile(data);
    }
    done = true;
  });
  std::thread routing([&] {
    TCube2D cube;
    cube.SetTimePattern(60);
    cube.SetRefTide(1);
    cube.AddTimeFields(13);
    while (!done) {
      std::lock_guard guard(data.SharedStateLock);
      tides.SetListChartTimes(cube);
      tides.SetChartTimeIndex(data.InterfaceTime.DateTimeGMT);
      tides.SetCube2DIndexing(&cube);
    }
  });
  std::thread allYears([&] {
    do {
      tides.LoadAllTides(data);  // at least once, however late this thread starts
    } while (!done);
  });
  size_t lines = 0;
  while (!done) {
    std::lock_guard guard(data.SharedStateLock);
    for (const TDayTides& day : data.InterfaceTides.TidesList) lines += day.Tides.size();
    lines += data.InterfaceTides.TidesBar.TidesBarArrow.size();
  }
  job.join();
  routing.join();
  allYears.join();
  EXPECT_TRUE(data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(data.InterfaceTides.TidesListAll.size(), 3u);
  EXPECT_EQ(tides.YearOfTide, 2021);
}
