/*
 * Edits the shown boat's static wind and starts the job that applies it. FormShow fills the boxes
 * from the boat's stored values; Apply goes the other way, through FormGetData, which checks and
 * limits the texts and stores them under the shared lock. Only when that succeeds is the job
 * started. IsApplying keeps a second job from starting until the first one reports its end.
 */
#include "dialogs/CFormTrueWind.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTEditLimit.h"
#include "dialogs/CTThreadApplyWind.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTShellSteps.h"

namespace {

// A full circle has its largest whole angle at 359; 360 is north again, that is 0.
constexpr int32_t kMaxAngleDeg = 359;
constexpr const char* kCaption = "Static wind";
constexpr const char* kInvalidSpeed = "Error: Wind speed is not a number";
constexpr const char* kInvalidAngle = "Error: Wind angle is not a number";

// The hint label's "(6 .. 30 kts)" is a fixed text, so a change of these limits has to be made
// there as well.
const TEditLimit kSpeedLimit = {"Wind speed", MinRoutingWindSpeed, MaxStaticWindSpeed, "kts"};
const TEditLimit kAngleLimit = {"Wind angle", 0, kMaxAngleDeg, "deg"};

// Only tells whether the text can be read as a number; the range is left to GetEditLimited.
bool IsNumber(const TEdit* edit) { return ReadEitherSeparator(edit->Text()).has_value(); }

}  // namespace

TForm_TrueWind::TForm_TrueWind(TFmxObject* owner)
    : TForm_Master(owner),
      Edit_TrueWindSpeed(
          NewCaptionedControl<TEdit>(*this, *this, "Edit_TrueWindSpeed", "Wind speed [kts]")),
      Label_TrueWindSpeedHint(
          NewRowControl<TLabel>(*this, *this, "Label_TrueWindSpeedHint", "(6 .. 30 kts)")),
      Edit_TrueWindAngle(
          NewCaptionedControl<TEdit>(*this, *this, "Edit_TrueWindAngle", "Wind angle [deg]")),
      ComboBox_TrueWindGrid(
          NewCaptionedControl<TComboBox>(*this, *this, "ComboBox_TrueWindGrid", "Wind grid [m]")),
      Button_Apply(NewRowControl<TButton>(*this, *this, "Button_Apply", "Apply wind")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption(kCaption);
  SetClientWidth(340);
  SetClientHeight(200);
  // The left margin is as wide as the captions, which puts the hint under the speed box.
  Label_TrueWindSpeedHint->SetMargins({kDialogCaptionWidth, 0, 0, 0});
  Edit_Message->SetReadOnly(true);
  CustomUI = {ComboBox_TrueWindGrid};
  OnShow = [this](TObject* s) { FormShow(s); };
  for (TEdit* edit : {Edit_TrueWindSpeed, Edit_TrueWindAngle}) {
    edit->OnKeyDown = [this](TObject*, uint16_t&, char16_t& c, TShiftState) {
      SetFormatPureNumber(*ToolFactory->FormTools, c);
    };
    edit->OnEnter = [this](TObject* s) { SetEditActive(*ToolFactory->FormTools, s); };
    edit->OnExit = [this](TObject* s) { SetEditInactive(*ToolFactory->FormTools, s); };
  }
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_TrueWind::FormSetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  SetEdit(tools, Edit_TrueWindSpeed, r.TrueWindSpeed[b], 0);
  SetEdit(tools, Edit_TrueWindAngle, r.TrueWindAngle[b], 0);
  SetComboBoxItemIndex(tools, ComboBox_TrueWindGrid, r.TrueWindGrid[b]);
}

// Both texts are checked before either box is limited or anything is stored, so a bad angle can't
// leave the boat with a new speed and an old angle.
bool TForm_TrueWind::FormGetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  if (!IsNumber(Edit_TrueWindSpeed)) {
    tools.SetMessage(Edit_Message, kInvalidSpeed, TMessageKind::Refusal);
    return false;
  }
  if (!IsNumber(Edit_TrueWindAngle)) {
    tools.SetMessage(Edit_Message, kInvalidAngle, TMessageKind::Refusal);
    return false;
  }
  const TStringTools& texts = *ToolFactory->StringTools;
  // The boxes then show the values the boat gets, in the whole units the dialog shows.
  TakeWholeTurnAsNorth(tools, Edit_TrueWindAngle);
  // Shared by both reads, so one message can name the speed and the angle when both were past
  // their range.
  TEditLimitNotes notes;
  const std::optional<float> speed =
      GetEditLimited(tools, texts, Edit_TrueWindSpeed, kSpeedLimit, notes);
  const std::optional<float> angle =
      GetEditLimited(tools, texts, Edit_TrueWindAngle, kAngleLimit, notes);
  if (!speed || !angle) return false;  // the UI lock is taken
  // Not a reason to stop: the limited values are used, and the message tells the user which ones
  // were changed.
  if (!notes.Empty()) tools.SetMessage(Edit_Message, notes.Taken(), TMessageKind::Refusal);
  const float speedKn = *speed;
  const float angleDeg = *angle;
  // The controls are read before the lock is taken, so the player's thread waits only for the
  // assignments below.
  const int32_t grid = GetComboBoxItemIndex(tools, ComboBox_TrueWindGrid);
  {
    // The player's thread reads the boats' winds while this dialog is open.
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceRouting& r = DataFactory->InterfaceRouting;
    const auto b = static_cast<size_t>(DataFactory->IndexBoat);
    r.TrueWindSpeed[b] = speedKn;
    r.TrueWindAngle[b] = angleDeg;
    // With nothing selected the index is negative, and the boat keeps its former grid.
    if (grid >= 0) r.TrueWindGrid[b] = grid;
    r.TrueWind[b].Betrag = speedKn;
    // The wind is stored twice: TrueWindAngle in degrees for the dialog, Winkel in radians. 90 deg
    // becomes about 1.5708. Both must change together, under the same lock.
    r.TrueWind[b].Winkel = angleDeg * RadPerDeg<long double>;
  }
  return true;
}

void TForm_TrueWind::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, kCaption, DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  // The combo box needs its entries before FormSetData can select the boat's grid in it.
  SetComboBoxItems(
      tools, ComboBox_TrueWindGrid, ToListString(GridSpacingNames),
      DataFactory->InterfaceRouting.TrueWindGrid[static_cast<size_t>(DataFactory->IndexBoat)]);
  FormSetData();
}

// The job leaves this button enabled (it disables only the routing buttons), so a second press
// while it runs is ignored here: two jobs would build the same field at once.
void TForm_TrueWind::Button_ApplyClick(TObject*) {
  // Tested before FormGetData, so that a press during a running job doesn't change the boat's wind
  // under it either.
  if (GetLockUI() || IsApplying) return;
  if (!FormGetData()) return;
  // Set only after the input was accepted, as a refusal starts no job that could reset it, and
  // before the thread is created: set afterwards, it could overwrite the reset of a job that ended
  // quickly and block Apply for good.
  IsApplying = true;
  TThread::Create<TThreadApplyWind>(
      &CustomUI, [this] { IsApplying = false; }, *ToolFactory, *PackageFactory, *DataFactory,
      *RoutingFactory);
}

void TForm_TrueWind::Button_CloseClick(TObject*) { Close(); }
