#pragma once
// Print steps that record their names instead of running the chart, the packages and the
// routing, and may fail at one of them.
#include <functional>
#include <string>
#include <vector>

#include "exchange/CTPrintSteps.h"
#include "platform/rtl/Exceptions.h"

namespace exchangetest {

class TPrintStepsSpy : public TPrintSteps {
 public:
  std::vector<std::string> Names;
  /// The step that raises EInOutError after it was recorded, the first time it comes.
  std::string FailAt;
  /// The moments whose time to high water was asked for, in order.
  std::vector<TDateTime> TimesToHW;
  /// What the printer routing leaves as the printed boat's results (nothing when empty).
  std::function<void()> RoutePrinted;
  /// The printer routing finds a routing run holding the routing: it routes nothing.
  bool RoutingHeld = false;

  TPrintStepsSpy() { SetPrintSteps(this); }
  ~TPrintStepsSpy() override { SetPrintSteps(nullptr); }
  TPrintStepsSpy(const TPrintStepsSpy&) = delete;
  TPrintStepsSpy& operator=(const TPrintStepsSpy&) = delete;

#define GYB_PRINT_SPY(name, ...) \
  void name(__VA_ARGS__) override { Step(#name); }
  GYB_PRINT_SPY(SetPreViewCourseMarksBeatRun, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(GetCourseBySettings, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(GetCourseTracks, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(LoadSettingsCourse, TToolFactory&, TDataFactory&)
  GYB_PRINT_SPY(SetRoutingAll, TPackageFactory&, TInterfaceCourse&)
  GYB_PRINT_SPY(SetRoutingLeg, TPackageFactory&, int32_t, TInterfaceCourse&)
  GYB_PRINT_SPY(SetDrawLeg, TPackageFactory&, int32_t, TInterfaceCourse&)
  GYB_PRINT_SPY(CopyBitmapToStoredScreen, TPackageFactory&)
  GYB_PRINT_SPY(InitScreenSize, TPackageFactory&, TInterfaceMap&, float, float)
  GYB_PRINT_SPY(InitPrinterScreen, TPackageFactory&)
  GYB_PRINT_SPY(ZoomCourse, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(GetDeviceProjection, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(DrawAllOnOffScreen, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(CopyOffScreenToPrinterScreen, TPackageFactory&)
  GYB_PRINT_SPY(SyncAllOnDisplay, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(LoadTidesFromFile, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(GetTidesBar, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(IntpAllCubes, TPackageFactory&, TDataFactory&)
  GYB_PRINT_SPY(ResetRouting, TRoutingFactory&)
  GYB_PRINT_SPY(RunRoutingThread, TRoutingFactory&)
#undef GYB_PRINT_SPY
  bool RunRoutingPrinter(TRoutingFactory&) override {
    Step("RunRoutingPrinter");
    if (RoutingHeld) return false;
    if (RoutePrinted) RoutePrinted();
    return true;
  }
  void SetTimeToHW(TPackageFactory&, TDataFactory&, TDateTime timeGMT) override {
    Step("SetTimeToHW");
    TimesToHW.push_back(timeGMT);
  }

  void Step(const std::string& name) {
    Names.push_back(name);
    if (name != FailAt) return;
    FailAt.clear();
    throw EInOutError("injected failure in " + name);
  }
};

}  // namespace exchangetest
