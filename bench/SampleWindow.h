#pragma once
// What the benchmarks that start the program share: a documents folder of their own holding a
// copy of the sample data root, and the main window started on it with a virtual clock.
#include <unistd.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "data/CTDataFactory.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"
#include "shell/CFormGybeline.h"

namespace benchsample {

/// The sample data root, whether run from the repository or from the benchmark build folder.
inline std::filesystem::path SampleFolder() {
  for (const std::filesystem::path& candidate :
       {std::filesystem::path("sample"),
        std::filesystem::path(__FILE__).parent_path() / "../sample",
        std::filesystem::path("../sample"), std::filesystem::path("../../sample")}) {
    if (std::filesystem::exists(candidate / "Maps")) return candidate;
  }
  return "sample";
}

/// Noon of the sample's race day, the day of its GRIB wind file: the virtual clocks start there.
inline TDateTime SampleStart() { return EncodeDateTime(2024, 6, 15, 12, 0, 0, 0); }

/// A documents folder of its own holding a copy of the sample data root.
struct TSampleDocuments {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("gyb-bench-" + std::to_string(::getpid()));
  TSampleDocuments() {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    std::filesystem::copy(SampleFolder(), Folder / "Gybeline",
                          std::filesystem::copy_options::recursive);
    ::setenv("XDG_DOCUMENTS_DIR", Folder.c_str(), 1);
  }
  ~TSampleDocuments() { std::filesystem::remove_all(Folder); }
};

/// Runs hand-overs until done, moving the virtual clock past every pause a task waits in.
inline void PumpUntil(TVirtualClock& clock, const std::function<bool()>& done) {
  while (!done()) {
    TDispatcher::ProcessMessages();
    if (clock.SleeperCount() > 0) clock.Advance(1500);
    std::this_thread::yield();
  }
}

inline std::unique_ptr<TForm_Gybeline> StartedWindow(TVirtualClock& clock) {
  auto form = std::make_unique<TForm_Gybeline>();
  form->AfterConstruction();
  form->Show();
  PumpUntil(clock, [&] { return form->StartUpEnded(); });
  TDispatcher::ProcessMessages();
  return form;
}

/// Whether no job runs: neither a thread nor a task.
inline bool Settled() { return !TThread::AnyLive() && !TTask::AnyActive(); }

/// The accuracy "best" picked in the window's routing settings; the pick starts the window's
/// refresh job, run to its end. False when the window did not take it.
inline bool PickBestAccuracy(TForm_Gybeline& form) {
  form.Control<TComboBox>("ComboBox_MethodAccuracy")->SetItemIndex(0);
  TDispatcher::RunUntil(Settled);
  return form.DataFactory->InterfaceRouting.IndexMethodAccuracy == 0;
}

/// The window's "All legs" pressed, run until the routing and every job it started have ended:
/// the work the window benchmark's "route_best" times, without a display. The valid legs.
inline int32_t RouteAllLegs(TForm_Gybeline& form) {
  TInterfaceRouting& routing = form.DataFactory->InterfaceRouting;
  form.Control<TControl>("Button_RoutingAll")->Click();
  TDispatcher::RunUntil([&routing] { return !routing.RoutingBusy && Settled(); });
  int32_t valid = 0;
  const auto legs = static_cast<int32_t>(form.DataFactory->InterfaceCourse.CourseListLegs.size());
  for (int32_t b = 0; b < static_cast<int32_t>(BoatCount); ++b)
    for (int32_t i = 0; i < legs; ++i)
      if (const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(b, i))
        valid += leg->Valid;
  return valid;
}

}  // namespace benchsample
