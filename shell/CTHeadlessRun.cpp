#include "shell/CTHeadlessRun.h"

#include <sysexits.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <mutex>
#include <sstream>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/QuitSignals.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CFormGybeline.h"
#include "sources/CTPackageMaps.h"

THeadlessRun::THeadlessRun(TForm_Gybeline& form, std::string picturesFolder, std::ostream& out)
    : Form(form), PicturesFolder(IncludeTrailingPathDelimiter(picturesFolder)), Out(out) {}

std::string THeadlessRun::WindowPicture() const { return PicturesFolder + "gybeline-window.png"; }
std::string THeadlessRun::ChartPicture() const { return PicturesFolder + "gybeline-chart.png"; }

// How often the run's waits take a request to end the program (the signal handler only notes
// it), ms.
static constexpr int64_t kQuitRequestCheckMs = 50;

namespace {

// While it lives, the requests to end the program are taken at each round of the UI thread's
// loop, also while it waits for nothing else.
class TQuitRequestWatch {
 public:
  explicit TQuitRequestWatch(bool& asked) {
    TDispatcher::ScheduleTimer(this, Clock().TickMs() + kQuitRequestCheckMs, kQuitRequestCheckMs,
                               [&asked] {
                                 if (TQuitSignals::TakeRequest()) asked = true;
                               });
  }
  ~TQuitRequestWatch() { TDispatcher::UnscheduleTimer(this); }
  TQuitRequestWatch(const TQuitRequestWatch&) = delete;
  TQuitRequestWatch& operator=(const TQuitRequestWatch&) = delete;
};

}  // namespace

int THeadlessRun::Execute() {
  const TQuitRequestWatch watch(QuitAsked);
  bool written = false;
  if (!RunSteps(written)) return QuitAsked ? QuitAsAsked() : kStepNotEnded;
  Form.MenuItem_QuitClick(nullptr);
  return written && Form.QuitWriteFailures().empty() ? EXIT_SUCCESS : EX_IOERR;
}

int THeadlessRun::QuitAsAsked() {
  // Asked again at each round (the watch's timer runs one) until the start-up has ended and no
  // job holds the menus.
  if (!TDispatcher::RunUntil([this] { return Form.QuitFromOutside(); }, kRoutingBoundMs)) {
    Out << "The quit could not be made within " << kRoutingBoundMs / 1000 << " s.\n";
    return kStepNotEnded;
  }
  return Form.QuitWriteFailures().empty() ? EXIT_SUCCESS : EX_IOERR;
}

bool THeadlessRun::RunSteps(bool& written) {
  if (!StartUp() || !RouteAllLegs()) return false;
  // The player's steps and the course's zoom are for the pictures only: the run quits (and so
  // saves for the next start) with the shown time and the view it started with, or each run would
  // move the time on by the steps and store the zoom that fits the course into its own window.
  TInterfaceTime& time = Form.DataFactory->InterfaceTime;
  const TDateTime startGMT = time.DateTimeGMT;
  const TDateTime startLOC = time.DateTimeLOC;
  TInterfaceMap& map = Form.DataFactory->InterfaceMap;
  const float startZoom = map.MapZoom;
  const TMinutes startCentre = map.MapCenter;
  const bool stepped = StepPlayer();
  const bool pictured = stepped && WritePictures();
  time.DateTimeGMT = startGMT;
  time.DateTimeLOC = startLOC;
  map.MapZoom = startZoom;
  map.MapCenter = startCentre;
  Form.PackageFactory->PackageMaps->GestureZoom(static_cast<int32_t>(TZoomCode::Redraw), 1,
                                                *Form.DataFactory);
  if (!stepped) return false;
  // Pictures that could not be written take nothing from the results, nor from the settings the
  // quit saves.
  const bool reported = PrintResults();
  written = pictured && reported;
  return true;
}

bool THeadlessRun::StartUp() {
  Form.Show();
  if (!TDispatcher::RunUntil([this] { return QuitAsked || Form.StartUpEnded(); },
                             kStartUpBoundMs)) {
    Out << "The start-up did not end within " << kStartUpBoundMs / 1000 << " s.\n";
    return false;
  }
  if (QuitAsked) return false;
  TDispatcher::ProcessMessages();
  const TInterfaceMap& map = Form.DataFactory->InterfaceMap;
  if (!map.MapLoaded) {
    Out << "The chart " << map.MapFileName << " could not be loaded from "
        << "the data root.\n";
    return false;
  }
  Out << "Started on the chart " << map.MapFileName << ".\n";
  return true;
}

bool THeadlessRun::RouteAllLegs() {
  const TInterfaceRouting& routing = Form.DataFactory->InterfaceRouting;
  Form.Control<TControl>("Button_RoutingAll")->Click();
  const bool ended = TDispatcher::RunUntil(
      [&] {
        return QuitAsked || (!routing.RoutingBusy.load() &&
                             Form.DataFactory->InterfaceTime.PlayerEnabled.load());
      },
      kRoutingBoundMs);
  if (QuitAsked) return false;
  TDispatcher::ProcessMessages();
  if (!ended) Out << "The routing did not end within " << kRoutingBoundMs / 1000 << " s.\n";
  return ended;
}

bool THeadlessRun::StepPlayer() {
  TInterfaceTime& time = Form.DataFactory->InterfaceTime;
  for (int tick = 0; tick < kPlayerTicks; ++tick) {
    Form.Timer_PlayerTimer(&Form.Timer_Player);
    if (!TDispatcher::RunUntil([&] { return QuitAsked || !Form.PlayerRunning(); },
                               kRoutingBoundMs)) {
      Out << "The player's tick " << tick + 1 << " did not end.\n";
      return false;
    }
    if (QuitAsked) return false;
  }
  TDispatcher::ProcessMessages();
  Out << "Player stepped " << kPlayerTicks << " times to "
      << FormatDateTime("hh:nn:ss", time.DateTimeLOC) << " local time.\n";
  return true;
}

bool THeadlessRun::WritePictures() {
  // The course fills the chart, as a user zooms in to look at the routes.
  Form.Control<TControl>("Button_ZoomCourse")->Click();
  TDispatcher::ProcessMessages();
  Form.Realign();
  try {
    ForceDirectories(PicturesFolder);
    SaveFormPicture(Form, WindowPicture());
    const auto* image = Form.Control<TControl>("Image_Map");
    TBitmap chart(static_cast<int32_t>(image->Width()), static_cast<int32_t>(image->Height()));
    Form.PackageFactory->PackageMaps->DrawAllOnCanvas(chart.Canvas(), *Form.DataFactory);
    chart.SaveToFile(ChartPicture());
  } catch (const std::exception& e) {
    Out << "The pictures could not be written: " << e.what() << "\n";
    return false;
  }
  Out << "The main window's picture: " << WindowPicture() << "\n"
      << "The chart's picture: " << ChartPicture() << "\n";
  return true;
}

// The routing results as the run prints them; the caller holds the shared-state lock.
static std::string RoutingResultsText(const TInterfaceRouting& routing) {
  std::ostringstream out;
  out << "Routing results" << (routing.RoutingExists.load() ? "" : " (none)") << ":\n";
  for (int32_t boat = 0; boat < routing.ListBoatRoutingLeg.Count(); ++boat) {
    const TListRoutingLeg& legs = routing.ListBoatRoutingLeg.Items(boat).ListRoutingLeg;
    for (int32_t leg = 0; leg < legs.Count(); ++leg) {
      const TRoutingLeg& result = legs.Items(leg);
      out << "  Boat " << boat + 1 << ", leg " << leg + 1 << ": ";
      if (!result.Valid) {
        out << "not routed\n";
        continue;
      }
      out << CourseTypeNames[static_cast<size_t>(result.TypeOfCourse + 1)] << ", "
          << FormatDateTime("hh:nn:ss", result.StartTimeLOC) << " start, "
          << FloatToStrF(result.TimeBestCourse * 60.0, ffFixed, 15, 1) << " min, VMG "
          << FloatToStrF(result.VMGAvg, ffFixed, 15, 2) << " kts\n";
    }
  }
  if (!routing.ErrorMessage.empty()) out << "  Message: " << routing.ErrorMessage << "\n";
  return out.str();
}

bool THeadlessRun::PrintResults() {
  std::string text;
  {
    std::lock_guard guard(Form.DataFactory->SharedStateLock);
    text = RoutingResultsText(Form.DataFactory->InterfaceRouting);
  }
  // Written after the lock is released: the output may be a pipe that blocks.
  Out << text << std::flush;
  if (Out) return true;
  std::cerr << "The routing report could not be written.\n";
  return false;
}
