// The measurement and coach-boat packages called from several threads at once, as the sensor
// timers, the jobs, the routing and the strip charts do.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "data/CTFileTools.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::Lines;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

// Sets up one region, one account and one current sensor whose hot file and finished file hold the
// same 60 lines, so reads of the file and of the folder compete to store identical measurements in
// one region file.
struct TSensorRig {
  TReaderRig Rig;
  TDataFactory DataFactory{0};
  TPackageMeasurement Package{Rig.ToolFactory};

  TSensorRig() {
    TRegions region;
    region.Name = "Havn";
    region.P1 = {-600, 3200};
    region.P2 = {-400, 3300};
    DataFactory.InterfaceMap.MapListRegions = {region};
    DataFactory.InterfaceMap.MapFileName = "Havn.map";
    DataFactory.InterfaceSystem.AccountID = "12345678901";
    TInterfaceMeasured& measured = DataFactory.InterfaceMeasured;
    measured.SensorCurrent = 1;
    measured.HotFolderRivulet = Rig.File("buoy");
    ForceDirectories(measured.HotFolderRivulet);
    std::vector<std::string> lines;
    for (int second = 0; second < 60; ++second) {
      const std::string ss = (second < 10 ? "0" : "") + std::to_string(second);
      // Second 7 gives "12:00:07" and "120007". The position, 54 deg 12.3456' N 8 deg 5.25' W, is
      // 3252.3 and -485.25 in minutes, which lies inside Havn, so each line belongs to that
      // region's file.
      lines.push_back("04.03.2021 12:00:" + ss +
                      " 350 25,5 5412.3456N 00805.2500W 1 2 3 4 5 6 7 1200" + ss);
    }
    WriteAll(measured.HotFolderRivulet + "/" + measured.HotFileRivulet, Lines(lines));
    WriteAll(measured.HotFolderRivulet + "/done.txt", Lines(lines));
  }
};

}  // namespace

// Four threads make 20 reads of the same 60 lines. A line of the same time and place is replaced,
// not added, so a count above 60 means that two reads each appended what the other was storing.
TEST(CTPackageMeasurementConcurrent, OverlappingSensorReadsStoreEachMeasurementOnce) {
  TSensorRig r;
  std::vector<std::thread> threads;
  for (int n = 0; n < 4; ++n) {
    // The thread number is captured by value because the loop changes n while the thread runs; the
    // rig is shared by reference and outlives the threads, which are joined below.
    threads.emplace_back([&r, n] {
      for (int k = 0; k < 5; ++k) {
        if (n % 2 == 0) {
          r.Package.ReadHotFileCurrent(nullptr, 0, r.DataFactory);
        } else {
          r.Package.ReadHotFolderCurrent(r.DataFactory);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  TStringList lines;
  lines.LoadFromFile(
      r.Rig.ToolFactory.FileTools->GetFileName("Measurements", "Havn12345678901.msr"));
  EXPECT_EQ(lines.Count(), 60);
}

TEST(CTPackageMeasurementConcurrent, SlotsArePlacedWhileTheWindIsReloaded) {
  TReaderRig rig;
  TDataFactory dataFactory{0};
  TPackageCoachBoat package{rig.ToolFactory};
  dataFactory.InterfaceMap.MapFileName = "Havn.map";
  const TDateTime day = EncodeDate(2025, 1, 10);
  dataFactory.InterfaceTime.DateTimeLOC = day + 0.5;
  TPackageCoachBoat::LoadListCoachBoat(dataFactory.InterfaceCoachBoat.ListCoachBoat,
                                       {"12345678901"}, {"A"});
  TListMeasuredWind wind;
  // One record a second from 12:00:00 to 12:09:59, all with the same speed and direction, so an
  // average over any part of them is 10.
  for (int second = 0; second < 600; ++second) {
    TMeasuredWind w;
    w.Owner = 12345678901u;
    w.DateTime = day + 0.5 + second / 86400.0;
    w.Position = {-500, 3240};
    w.Speed = 10;
    w.Dir = 90;
    wind.push_back(w);
  }
  TListCardinal sums;
  TDataReader::GetListCheckSum(wind, sums);
  TDataReader(rig.ToolFactory)
      .SaveListMeasuredWind(
          rig.ToolFactory.FileTools->GetFileName("DataWind", "Havn2025Jan1012345678901.mwd"), wind,
          sums);
  dataFactory.InterfaceCoachBoat.DisplayWindAvgIndex = 2;

  std::thread loader([&] {
    for (int k = 0; k < 5; ++k) package.LoadAllDataCoachBoats(dataFactory);
  });
  std::vector<std::thread> users;
  for (int32_t slot = 1; slot <= 2; ++slot) {
    users.emplace_back([&, slot] {
      // Times run from 12:00:10 to 12:03:29, inside the stored wind. Each thread keeps to its own
      // slot, while both share the boat list with the loader.
      for (int k = 0; k < 200; ++k) {
        package.GetCoachBoatsAtTime(slot, dataFactory, day + 0.5 + (k + 10) / 86400.0);
        package.GetTimeInRange(dataFactory, day + 0.5);
      }
    });
  }
  // With all threads finished, the next call places slot 1 at 12:01:40 undisturbed, so the checks
  // don't depend on how the threads interleaved.
  loader.join();
  for (std::thread& user : users) user.join();
  package.GetCoachBoatsAtTime(1, dataFactory, day + 0.5 + 100 / 86400.0);
  const TCoachBoat& boat = dataFactory.InterfaceCoachBoat.ListCoachBoat[0];
  EXPECT_TRUE(boat.IsActive[1]);
  EXPECT_NEAR(boat.Wind[1].Betrag, 10, 1e-4);
}
