#include "shell/CFormGybeline.h"

// This file holds the player's controls on the UI thread: play, pause, the step and the media
// player's clock, and the player's state icon.

#include <algorithm>
#include <string>

#include "core/CTConstants.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "core/CTDateTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShownDayData.h"
#include "shell/CTStateIcons.h"
#include "shell/CTThreadPlayer.h"
#include "sources/CTPackageTime.h"

namespace {

constexpr int32_t kMinPlayerStep = 1;
constexpr int32_t kMaxPlayerStep = static_cast<int32_t>(PlayerStepNames.size());

}  // namespace

std::string PlayerStepLabel(int32_t step) {
  return std::string(
      PlayerStepNames[static_cast<size_t>(std::clamp(step, kMinPlayerStep, kMaxPlayerStep) - 1)]);
}

// Play and Pause both end following the media player first.
static void StopFollowing(TInterfaceTime& time, TPackageTime& packageTime, TFormTools& tools,
                          TCheckBox* skerrow) {
  if (!time.PlayerSkerrow.load()) return;
  packageTime.StopSkerrow(time);
  SetCheckBoxChecked(tools, skerrow, time.PlayerSkerrow.load());
}

void TForm_Gybeline::SpeedButton_PlayClick(TObject*) {
  if (DataFactory == nullptr) return;
  StopFollowing(DataFactory->InterfaceTime, *PackageFactory->PackageTime, *ToolFactory->FormTools,
                Control<TCheckBox>("CheckBox_Skerrow"));
  DataFactory->InterfaceTime.PlayerGybeline.store(true);
  Timer_Player.SetEnabled(true);
  Control<TControl>("Image_Player")->Repaint();
}

void TForm_Gybeline::SpeedButton_PauseClick(TObject*) {
  if (DataFactory == nullptr) return;
  StopFollowing(DataFactory->InterfaceTime, *PackageFactory->PackageTime, *ToolFactory->FormTools,
                Control<TCheckBox>("CheckBox_Skerrow"));
  DataFactory->InterfaceTime.PlayerGybeline.store(false);
  Timer_Player.SetEnabled(false);
  Control<TControl>("Image_Player")->Repaint();
}

void TForm_Gybeline::SpeedButton_StepUpClick(TObject*) {
  if (DataFactory == nullptr) return;
  std::atomic<int32_t>& step = DataFactory->InterfaceTime.PlayerStep;
  if (step.load() >= kMaxPlayerStep) return;
  step.store(step.load() + 1);
  Control<TLabel>("Label_StepPlayer")->SetText(PlayerStepLabel(step.load()));
}

void TForm_Gybeline::SpeedButton_StepDnClick(TObject*) {
  if (DataFactory == nullptr) return;
  std::atomic<int32_t>& step = DataFactory->InterfaceTime.PlayerStep;
  if (step.load() <= kMinPlayerStep) return;
  step.store(step.load() - 1);
  Control<TLabel>("Label_StepPlayer")->SetText(PlayerStepLabel(step.load()));
}

void TForm_Gybeline::ShowFollowing() {
  const bool following = DataFactory->InterfaceTime.PlayerSkerrow.load();
  SetCheckBoxChecked(*ToolFactory->FormTools, Control<TCheckBox>("CheckBox_Skerrow"), following);
  Timer_Player.SetEnabled(following);
  Control<TControl>("Image_Player")->Repaint();
}

void TForm_Gybeline::CheckBox_SkerrowChange(TObject*) {
  if (GetLockUI()) return;
  TPackageTime& time = *PackageFactory->PackageTime;
  if (Control<TCheckBox>("CheckBox_Skerrow")->IsChecked()) {
    time.StartSkerrow(DataFactory->InterfaceTime);
  } else {
    time.StopSkerrow(DataFactory->InterfaceTime);
  }
  ShowFollowing();
}

void TForm_Gybeline::Image_PlayerPaint(TObject*, TCanvas* canvas, const TRectF& rect) {
  if (DataFactory == nullptr) return;
  const TInterfaceTime& time = DataFactory->InterfaceTime;
  int icon = kIconPaused;
  if (time.PlayerSkerrow.load()) {
    icon = kIconFollowing;
  } else if (time.PlayerGybeline.load()) {
    icon = kIconPlaying;
  }
  DrawIcon(canvas, rect, icon);
}

void TForm_Gybeline::Timer_PlayerTimer(TObject*) {
  if (DataFactory == nullptr || RoutingFactory == nullptr) return;
  TInterfaceTime& time = DataFactory->InterfaceTime;
  if (!time.PlayerEnabled.load() || DataFactory->InterfaceRouting.RoutingBusy.load()) return;
  // Two player threads would place the boats and the fields at two times at once: a tick that
  // comes while the last one's player still runs passes, as one during a job does.
  if (playerRunning_.load()) return;
  TDateTools& dates = *ToolFactory->DateTools;
  const TShownMoment before = ShownMoment(time);
  if (time.PlayerSkerrow.load()) {
    if (!FollowMediaPlayerClock(time)) return;
  } else {
    time.DateTimeGMT = IncMilliSecond(time.DateTimeGMT, time.PlayerStep.load() * int64_t{1000});
  }
  time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, time.DateTimeGMT);
  // Played past the last valid year, or followed to a clock outside them: the player stops there.
  if (RefuseShownTime(before)) {
    SpeedButton_PauseClick(nullptr);
    return;
  }
  const bool newDay = FollowShownDay(*PackageFactory, *DataFactory, before.LOC);
  TThread::Create<TThreadPlayer>(*ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory,
                                 playerRunning_, newDay);
}

// A clock file that holds no clock ends the following as a missing one does, and says so: the box
// stayed ticked and the shown time stood still without a word.
bool TForm_Gybeline::FollowMediaPlayerClock(TInterfaceTime& time) {
  TPackageTime& packageTime = *PackageFactory->PackageTime;
  std::optional<int64_t> clockMs;
  try {
    clockMs = packageTime.GetSkerrowTime(time);
  } catch (const EConvertError& error) {
    packageTime.StopSkerrow(time);
    ShowFollowing();
    ToolFactory->FormTools->SetMessage(&DataFactory->UIControls, UIControlsIndex::Edit_Routing,
                                       error.what(), TMessageKind::Refusal);
    return false;
  }
  // A clock up to 1990 (0 is the date-time epoch, 30.12.1899) is one the media player has not
  // set: followed, it made the shown time the unset date, and the quit stored it as the DATE.
  if (clockMs && IsSetDateTime(TDateTools::MSecToDateTime(*clockMs))) {
    time.DateTimeGMT = TDateTools::MSecToDateTime(*clockMs);
  }
  return true;
}

void TForm_Gybeline::DrawIcon(TCanvas* canvas, const TRectF& rect, int index) const {
  if (canvas == nullptr || index < 0 || index >= ImageList16x16.Count()) return;
  const TBitmap& icon = ImageList16x16.Bitmap(index);
  canvas->DrawBitmap(
      icon, TRectF{0, 0, static_cast<float>(icon.Width()), static_cast<float>(icon.Height())}, rect,
      1.0f);
}
