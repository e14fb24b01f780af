#pragma once
// What the benchmarks that start the program share: a documents folder of their own holding a
// copy of the sample data root, and the main window started on it with a virtual clock.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"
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

}  // namespace benchsample
