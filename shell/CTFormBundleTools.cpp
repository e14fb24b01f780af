/*
 * Copies the shared state of TDataFactory into the main window's controls, addressed by registry
 * and position. The operations from SetData to PrepareXJumbos hand a matching Write method to
 * OnUIThread, which runs it on the UI thread under the shared-state lock. WriteData ends in
 * SetJumbos, and WriteBoatData calls the wind, current and routing parts for the boat chosen by
 * IndexBoat. Data flows mainly from state to control, but the boat lists read the selection back,
 * and the extra panels' layout stores heights and digits. InstallRoutingHandOver gives the routing
 * a callback that refreshes its part of the window.
 */
#include "shell/CTFormBundleTools.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTFormToolsListView.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageTracks.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTMapHeader.h"
#include "shell/CTShellSteps.h"

namespace {

using namespace UIExpanderIndex;
using namespace UIControlsIndex;
using namespace UIJumbosIndex;
using namespace UIXJumbosIndex;

// Routing-method and calibration settings that leave a source as it is.
constexpr int32_t kNeutralTimeShift = 6;
constexpr int32_t kNeutralSpeedChange = 10;
constexpr int32_t kNeutralScaleAngle = 18;
constexpr int32_t kNeutralScaleSpeed = 10;
constexpr int32_t kTidesLocalTime = 1;
// Height of one row of an extra panel, and what the panel expander adds above the higher panel:
// its header 24, the boat choice 25 and the margins 16.
constexpr int32_t kXJumbosRowHeight = 28;
constexpr int32_t kXJumbosExpanderExtra = 24 + 25 + 16;
constexpr int32_t kParmTextSize = 11;
// Stands in an extra panel's row from the layout until WriteJumbos next writes the value.
constexpr std::string_view kNoXValue = "-.-";

// The labels of one big-number panel.
struct TJumboLabels {
  // Both tables below fill these by position and all are plain integers, so a swapped pair would
  // compile and send a value to the wrong label.
  int32_t SOW, HDG, TWA, TWAD, AWA, AWAD, HEEL, RUD, RUDD, BLP;
};
constexpr TJumboLabels kLeftLabels = {Label_SOWLft,  Label_HDGLft,  Label_TWALft,  Label_TWADLft,
                                      Label_AWALft,  Label_AWADLft, Label_HEELLft, Label_RUDLft,
                                      Label_RUDDLft, Label_BLPLft};
constexpr TJumboLabels kRightLabels = {Label_SOWRgt,  Label_HDGRgt,  Label_TWARgt,  Label_TWADRgt,
                                       Label_AWARgt,  Label_AWADRgt, Label_HEELRgt, Label_RUDRgt,
                                       Label_RUDDRgt, Label_BLPRgt};

// The three runs of ten of one extra panel.
struct TXJumboRuns {
  // Units, Values and Rows are the first positions of their runs, and row n is reached as start +
  // n, which needs each run to be consecutive in the UIXJumbos registry. ListBox is a single
  // position.
  int32_t Units, Values, Rows, ListBox;
};
constexpr TXJumboRuns kLeftRuns = {LeftUnits, LeftValues, LeftRows, ListBox_XJumbosL};
constexpr TXJumboRuns kRightRuns = {RightUnits, RightValues, RightRows, ListBox_XJumbosR};

// The controls one strip chart shares with the others.
struct TStripControls {
  bool TInterfaceAnalytics::*Active;
  TControlRegistry TDataFactory::*Registry;  // of the speed buttons and time labels
  int32_t CheckBox;  // in UIControls
  int32_t Buttons[4];  // 60, 15, 5 and 1 minutes
  int32_t From, To;  // the two time labels
  // The chosen span as a place in Buttons, not as minutes: 0 is the 60-minute button and 3 the
  // 1-minute one.
  int32_t TInterfaceAnalytics::*Time;
  uint32_t TInterfaceAnalytics::*FromS;
  uint32_t TInterfaceAnalytics::*ToS;
};
// The first chart keeps its buttons and time labels in UIJumbos, the other three in UIControls;
// the check box of each is in UIControls. A new chart needs a row here for the shared controls,
// and its own block in WriteStripData for anything more.
const TStripControls kStrips[] = {
    {&TInterfaceAnalytics::StripXJumbosActive,
     &TDataFactory::UIJumbos,
     CheckBox_StripXJumbos,
     {SpeedButton_StripXJumbos60, SpeedButton_StripXJumbos15, SpeedButton_StripXJumbos5,
      SpeedButton_StripXJumbos1},
     Label_StripXJumbosTimeFromValue,
     Label_StripXJumbosTimeToValue,
     &TInterfaceAnalytics::StripXJumbosTime,
     &TInterfaceAnalytics::StripXJumbosFrom,
     &TInterfaceAnalytics::StripXJumbosTo},
    {&TInterfaceAnalytics::StripJumbosActive,
     &TDataFactory::UIControls,
     CheckBox_StripJumbos,
     {SpeedButton_StripBoats60, SpeedButton_StripBoats15, SpeedButton_StripBoats5,
      SpeedButton_StripBoats1},
     Label_StripBoatsTimeFromValue,
     Label_StripBoatsTimeToValue,
     &TInterfaceAnalytics::StripJumbosTime,
     &TInterfaceAnalytics::StripJumbosFrom,
     &TInterfaceAnalytics::StripJumbosTo},
    {&TInterfaceAnalytics::StripWindActive,
     &TDataFactory::UIControls,
     CheckBox_StripWind,
     {SpeedButton_StripWind60, SpeedButton_StripWind15, SpeedButton_StripWind5,
      SpeedButton_StripWind1},
     Label_StripWindTimeFromValue,
     Label_StripWindTimeToValue,
     &TInterfaceAnalytics::StripWindTime,
     &TInterfaceAnalytics::StripWindFrom,
     &TInterfaceAnalytics::StripWindTo},
    {&TInterfaceAnalytics::StripCurrentsActive,
     &TDataFactory::UIControls,
     CheckBox_StripCurrents,
     {SpeedButton_StripCurrents60, SpeedButton_StripCurrents15, SpeedButton_StripCurrents5,
      SpeedButton_StripCurrents1},
     Label_StripCurrentsTimeFromValue,
     Label_StripCurrentsTimeToValue,
     &TInterfaceAnalytics::StripCurrentsTime,
     &TInterfaceAnalytics::StripCurrentsFrom,
     &TInterfaceAnalytics::StripCurrentsTo},
};

// The cube entry is dereferenced at once, so the list must hold a cube for each boat, also for one
// without data.
bool IsApplied(const TListBoatCube2D& cubes, int32_t boat) {
  return ItemAt(cubes, boat)->GetIsApplied();
}

// Whether a calibrated source differs from its neutral setting.
bool IsCalibrated(const TListBoatCube2D& cubes, int32_t boat, const TListBoatInteger& first,
                  int32_t neutralFirst, const TListBoatInteger& second, int32_t neutralSecond) {
  // One changed setting is enough. With neutral values 6 and 10, settings 6 and 10 give false, 6
  // and 11 give true; a source that is not applied gives false whatever its settings.
  return IsApplied(cubes, boat) &&
         (ItemAt(first, boat) != neutralFirst || ItemAt(second, boat) != neutralSecond);
}

// Writes the extra panel's rows from the track it shows; gives the panel's new height.
int32_t LayOutXJumbo(TFormTools& tools, TControlRegistry& registry, const TXJumboRuns& runs,
                     TJumbo& jumbo, const TListTrack& tracks) {
  // Starts from zero on each layout, so the height is rebuilt from the shown rows: three usable
  // rows give 3 × 28 = 84, and no valid track gives 0 with every row hidden.
  jumbo.Height = 0;
  // A selection below 1 means that no track is shown, even when the track index itself is in
  // range.
  const TTrack* track = HasIndex(tracks, jumbo.GetIndexTrackX()) && jumbo.Selected >= 1
                            ? &tracks[static_cast<size_t>(jumbo.GetIndexTrackX())]
                            : nullptr;
  for (int32_t row = 0; row < RunLength; ++row) {
    // A header entry below 1, or a header list shorter than the run, hides the row. The rows after
    // it keep their positions: row 4 of the track stays item 4 of the run.
    const bool usable = track != nullptr && HasIndex(track->ListHeader, row) &&
                        track->ListHeader[static_cast<size_t>(row)] >= 1;
    SetListBoxItemVisible(tools, &registry, runs.Rows + row, usable);
    if (!usable) continue;
    jumbo.Height += kXJumbosRowHeight;
    // Names, units and digits are read at the same row, so the track's lists must run parallel to
    // ListHeader.
    SetListBoxItemText(tools, &registry, runs.Rows + row, ItemAt(track->ListNames, row));
    SetLabel(tools, &registry, runs.Values + row, std::string(kNoXValue));
    SetLabel(tools, &registry, runs.Units + row,
             std::string(ItemAt(UnitNames, ItemAt(track->ListUnits, row))));
    // WriteJumbos hands these digits over with the row's value, so after a change of track the
    // layout has to run before the values are written.
    jumbo.Digits[static_cast<size_t>(row)] = ItemAt(track->ListDigits, row);
  }
  return jumbo.Height;
}

}  // namespace

// Every operation below reads the state that workers write under the shared-state lock; a
// worker that calls while holding it lends it to the UI thread for the hand-over.
static void OnUIThread(TSharedStateLock& sharedState, const TProc& body) {
  // Synchronize waits until the body has run, so the references captured here stay valid; a queued
  // call that returned at once would leave them dangling. The lock is taken inside, on the UI
  // thread, and held for the whole body, so one refresh sees one state.
  TThread::Synchronize(nullptr, [&sharedState, &body] {
    std::lock_guard guard(sharedState);
    body();
  });
}

void TFormBundleTools::SetData() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteData(); });
}
void TFormBundleTools::SetMapTitle() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteMapTitle(); });
}
void TFormBundleTools::SetJumbos() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteJumbos(); });
}
void TFormBundleTools::SetJumbosBoatList() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteJumbosBoatList(); });
}
void TFormBundleTools::SetBoatData() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteBoatData(); });
}
void TFormBundleTools::SetRoutingData() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteRoutingData(); });
}
void TFormBundleTools::SetStripData() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteStripData(); });
}
void TFormBundleTools::PrepareXJumbos() {
  OnUIThread(DataFactory.SharedStateLock, [this] { WriteXJumbosLayout(); });
}

void TFormBundleTools::WriteMapTitle() {
  TDataFactory& data = DataFactory;
  TFormTools& tools = *ToolFactory.FormTools;
  SetExpanderText(tools, &data.UIExpander, Expander_Map, data.InterfaceMap.MapFileName,
                  data.InterfaceTides.TidesTimeToHWText, data.InterfaceTime.DateTimeLOC);
  // A longer title may leave the position read-out no room beside it.
  TExpander* chart = tools.GetExpander(&data.UIExpander, Expander_Map);
  TLabel* readOut = tools.GetLabel(&data.UIControls, Label_Map);
  TLabel* magnetic = tools.GetLabel(&data.UIControls, Label_Magnetic);
  // Comes after the title is set, because the placing depends on it. If one of the three controls
  // is not found, the title is still updated and the labels are left where they are.
  if (chart != nullptr && readOut != nullptr && magnetic != nullptr)
    PlaceMapHeader(*chart, *readOut, *magnetic);
}

// Refreshes what does not hang on a single boat, apart from the boat buttons and the routing
// colour, which follow IndexBoat. Boat settings, routing results and strip charts are not touched;
// they have their own operations.
void TFormBundleTools::WriteData() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  TControlRegistry* controls = &data.UIControls;
  const int32_t boat = data.IndexBoat;
  const TDateTime shownLOC = data.InterfaceTime.DateTimeLOC;
  const TInterfaceTides& tides = data.InterfaceTides;
  const TInterfaceMeasured& measured = data.InterfaceMeasured;

  WriteMapTitle();
  SetLabel(tools, controls, Label_Magnetic,
           std::string(ItemAt(MagneticMarks, data.InterfaceSystem.IndexMagnetic)));
  // IndexBoat serves as the place in this list as well as the index into BoatColors, so the
  // buttons must stand in boat order.
  SetSpeedButtonGroupPressed(
      tools, controls, {SpeedButton_Boat1, SpeedButton_Boat2, SpeedButton_Boat3, SpeedButton_Boat4},
      boat);
  SetRectangleFillColor(tools, controls, Rectangle_RoutingColor, ItemAt(BoatColors, boat));
  SetDateTimeEdits(tools, controls, DateEdit_DateLocal, TimeEdit_TimeLocal, shownLOC);
  const int32_t courseType = data.InterfaceCourse.CourseType;
  SetButtonEnabled(tools, controls, Button_LinkCourseToWind, courseType != CourseWaypoints);
  SetComboBoxItems(tools, controls, ComboBox_Course, ToListString(CourseLayoutNames), courseType);
  SetEdit(tools, controls, Edit_SettingsMarks, data.InterfaceCourse.CourseMarksPreView);
  SetEdit(tools, controls, Edit_TideTable, tides.TidesPort);
  SetRadioButton(tools, controls, RadioButton_TidesLocalTime, RadioButton_TidesGMT,
                 tides.TidesTimeBase == kTidesLocalTime);
  SetListViewTides(tools, controls, ListView_Tides, tides.TidesList);
  RepaintImage(tools, controls, Image_CurrentSync);
  RepaintImage(tools, controls, Image_WindSync);
  // A chosen buoy feeds nothing while realtime current is off.
  const int32_t currentSensor = measured.MeasuredCurrentRealtime.load()
                                    ? measured.SensorCurrent
                                    : static_cast<uint8_t>(TCurrentSensor::None);
  // Switching realtime off changes only the name shown here; the stored SensorCurrent stays and
  // shows again once realtime is on.
  SetEdit(tools, controls, Edit_CurrentSensor, std::string(ItemAt(BuoySourceNames, currentSensor)));
  SetEdit(tools, controls, Edit_WindSensor,
          std::string(ItemAt(WindSourceNames, measured.SensorWind)));
  SetLabelTimeThreadSafe(tools, controls, Label_TimeOnLeg, data.InterfaceTime.DateTimeGMT,
                         data.InterfaceTracks.DateTimeGMT, data.InterfaceRouting.DateTimeGMT,
                         data.InterfaceRouting.FinishTimeGMT);
  SetComboBoxItemIndex(tools, controls, ComboBox_BoatSizeRouting,
                       data.InterfaceMap.MapBoatSizeRouting);
  SetComboBoxItemIndex(tools, controls, ComboBox_BoatSizeTracks,
                       data.InterfaceMap.MapBoatSizeTracks);
  // The public operation is called here, not WriteJumbos, so OnUIThread is entered again while
  // this thread holds the lock. Synchronize runs the body directly when already on the UI thread,
  // and the lock must let its holder take it a second time.
  SetJumbos();
}

// A panel that is not applied is written too, with shown false passed along, so that its labels do
// not keep an earlier boat's numbers.
void TFormBundleTools::WriteJumbos() {
  TFormTools& tools = *ToolFactory.FormTools;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  TControlRegistry* jumbos = &DataFactory.UIJumbos;
  for (const auto& [jumbo, labels] :
       {std::pair{&tracks.JumboLft, kLeftLabels}, std::pair{&tracks.JumboRgt, kRightLabels}}) {
    const bool shown = jumbo->IsApplied;
    SetLabel(tools, jumbos, labels.SOW, jumbo->SOW, 1, shown);
    SetLabel(tools, jumbos, labels.HDG, jumbo->HDG, 1, shown);
    SetLabelDirRel(tools, jumbos, labels.TWA, labels.TWAD, jumbo->TWA, shown);
    SetLabelDirRel(tools, jumbos, labels.AWA, labels.AWAD, jumbo->AWA, shown);
    SetLabel(tools, jumbos, labels.HEEL, jumbo->HEEL, 1, shown);
    SetLabelDirRel(tools, jumbos, labels.RUD, labels.RUDD, jumbo->RUD, shown);
    SetLabelNum(tools, jumbos, labels.BLP, jumbo->BMG, shown);
  }
  // Every row of the run is written, also those the layout hid, so XVAL and Digits need an entry
  // for each. Value n goes to the label at the run's start + n.
  for (const auto& [jumbo, values] :
       {std::pair{&tracks.JumboXLft, LeftValues}, std::pair{&tracks.JumboXRgt, RightValues}}) {
    for (int32_t row = 0; row < RunLength; ++row) {
      const auto i = static_cast<size_t>(row);
      SetLabel(tools, &DataFactory.UIXJumbos, values + row, jumbo->XVAL[i], jumbo->Digits[i],
               jumbo->IsApplied);
    }
  }
}

// The order matters: each pair of boxes is filled from FilterListTrack with the old selection,
// then the position the box really holds is read back into Selected. Without the read-back the
// state could keep a selection that a shorter list no longer has, and LayOutXJumbo tests Selected.
void TFormBundleTools::WriteJumbosBoatList() {
  TFormTools& tools = *ToolFactory.FormTools;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  SetComboBoxItemsJumbos(tools, &DataFactory.UIJumbos, ComboBox_BoatLft, ComboBox_BoatRgt, true,
                         tracks.FilterListTrack, tracks.JumboLft.Selected,
                         tracks.JumboRgt.Selected);
  GetComboBoxItemIndex(tools, &DataFactory.UIJumbos, ComboBox_BoatLft, tracks.JumboLft.Selected);
  GetComboBoxItemIndex(tools, &DataFactory.UIJumbos, ComboBox_BoatRgt, tracks.JumboRgt.Selected);
  SetComboBoxItemsJumbos(tools, &DataFactory.UIXJumbos, ComboBox_XBoatL, ComboBox_XBoatR, false,
                         tracks.FilterListTrack, tracks.JumboXLft.Selected,
                         tracks.JumboXRgt.Selected);
  GetComboBoxItemIndex(tools, &DataFactory.UIXJumbos, ComboBox_XBoatL, tracks.JumboXLft.Selected);
  GetComboBoxItemIndex(tools, &DataFactory.UIXJumbos, ComboBox_XBoatR, tracks.JumboXRgt.Selected);
}

// IndexBoat selects the entry read from each per-boat list. The three polar boxes are set by name,
// not by position, so they do not depend on the order in which the tables are listed.
void TFormBundleTools::WriteBoatData() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  const TInterfaceRouting& routing = data.InterfaceRouting;
  const int32_t boat = data.IndexBoat;
  const bool multiBoat = data.InterfaceLight.MultiBoat;
  TControlRegistry* controls = &data.UIControls;

  SetExpanderText(tools, &data.UIExpander, Expander_Boat, boat, -1, multiBoat);
  // A box shows "none" for a table the boat does not sail by, also one whose file was refused:
  // as the results list, which says "not computed" for it.
  SetComboBoxItemIndexAndNone(tools, controls, ComboBox_PolarsORC,
                              routing.ListPolarsORC.SailedName(boat));
  SetComboBoxItemIndexAndNone(tools, controls, ComboBox_PolarsHIRP,
                              routing.ListPolarsHIRP.SailedName(boat));
  SetComboBoxItemIndexAndNone(tools, controls, ComboBox_PolarsHIRS,
                              routing.ListPolarsHIRS.SailedName(boat));
  WriteBoatWind();
  WriteBoatCurrent();
  WriteBoatRouting();
  for (const int32_t image : {Image_GRIBWind, Image_PatternWind, Image_ModelCurrent,
                              Image_GRIBCurrent, Image_SynthCurrent}) {
    RepaintImage(tools, controls, image);
  }
  // The three marks tell that an applied source is not used at its neutral setting. Model and GRIB
  // currents are judged by time shift and speed change, the synthetic one by angle and speed
  // scale, each against its own neutral pair: 6 and 10, or 18 and 10.
  SetLabelVisibleThreadSafe(
      tools, controls, Label_ModelCalibration,
      IsCalibrated(routing.ModelCurrentCube, boat, routing.ModelCurrentTimeShift, kNeutralTimeShift,
                   routing.ModelCurrentSpeedChange, kNeutralSpeedChange));
  SetLabelVisibleThreadSafe(
      tools, controls, Label_GRIBCalibration,
      IsCalibrated(routing.GRIBCurrentCube, boat, routing.GRIBCurrentTimeShift, kNeutralTimeShift,
                   routing.GRIBCurrentSpeedChange, kNeutralSpeedChange));
  SetLabelVisibleThreadSafe(
      tools, controls, Label_SynthCalibration,
      IsCalibrated(routing.SynthCurrentCube, boat, routing.SynthCurrentScaleAngle,
                   kNeutralScaleAngle, routing.SynthCurrentScaleSpeed, kNeutralScaleSpeed));
}

// Offers a wind source only when its data is applied for the selected boat, then marks the stored
// choice. RadioButton_NoneWind is not switched here, since it needs no data.
void TFormBundleTools::WriteBoatWind() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  const TInterfaceRouting& routing = data.InterfaceRouting;
  const int32_t boat = data.IndexBoat;
  TControlRegistry* controls = &data.UIControls;
  SetExpanderText(tools, &data.UIExpander, Expander_Wind, boat, -1, data.InterfaceLight.MultiBoat);
  SetRadioButtonEnabled(tools, controls, RadioButton_TrueWind,
                        IsApplied(routing.TrueWindCube, boat));
  SetRadioButtonEnabled(tools, controls, RadioButton_GRIBWind,
                        IsApplied(routing.GRIBWindCube, boat));
  SetRadioButtonEnabled(tools, controls, RadioButton_SimulatorWind,
                        data.InterfaceCoachBoat.ListWindField.Items(boat).IsApplied);
  // A pattern is laid over the true wind, so it is offered with the true wind.
  SetRadioButtonEnabled(tools, controls, RadioButton_PatternWind,
                        IsApplied(routing.TrueWindCube, boat));
  // IndexWind picks by place in this list, so its order must follow the numbering that
  // WindSourceOf reads. The stored choice is handed over even when its button was just disabled;
  // nothing here resets it.
  SetRadioButtonGroup(tools, controls,
                      {RadioButton_NoneWind, RadioButton_TrueWind, RadioButton_GRIBWind,
                       RadioButton_SimulatorWind, RadioButton_PatternWind},
                      ItemAt(routing.IndexWind, boat));
  SetMemo(tools, controls, Memo_WindPattern, data.InterfaceTime.DateTimeLOC,
          ItemAt(routing.PatternWind, boat));
}

// Works as WriteBoatWind does, but availability comes from three kinds of place: the cubes for the
// model, GRIB and synthetic currents, the coach boats' field list for the simulator button, and
// the boat's own TrackCurrent entry.
void TFormBundleTools::WriteBoatCurrent() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  const TInterfaceRouting& routing = data.InterfaceRouting;
  const int32_t boat = data.IndexBoat;
  TControlRegistry* controls = &data.UIControls;
  SetExpanderText(tools, &data.UIExpander, Expander_Current, boat, -1,
                  data.InterfaceLight.MultiBoat);
  SetRadioButtonEnabled(tools, controls, RadioButton_ModelCurrent,
                        IsApplied(routing.ModelCurrentCube, boat));
  SetRadioButtonEnabled(tools, controls, RadioButton_GRIBCurrent,
                        IsApplied(routing.GRIBCurrentCube, boat));
  SetRadioButtonEnabled(tools, controls, RadioButton_SimulatorCurrent,
                        data.InterfaceCoachBoat.ListCurrentField.Items(boat).IsApplied);
  SetRadioButtonEnabled(tools, controls, RadioButton_TrackCurrent,
                        ItemAt(routing.TrackCurrent, boat).IsApplied);
  SetRadioButtonEnabled(tools, controls, RadioButton_SynthCurrent,
                        IsApplied(routing.SynthCurrentCube, boat));
  // The same place rule holds for IndexCurrent, which WriteStripData also reads through
  // CurrentSourceOf: a button added in the middle would shift the meaning of stored choices.
  SetRadioButtonGroup(
      tools, controls,
      {RadioButton_NoneCurrent, RadioButton_ModelCurrent, RadioButton_GRIBCurrent,
       RadioButton_SimulatorCurrent, RadioButton_TrackCurrent, RadioButton_SynthCurrent},
      ItemAt(routing.IndexCurrent, boat));
}

// The drawing switches and the beat, run and reach methods are those of the selected boat, while
// the routing boxes at the end show every boat at once, whichever is selected.
void TFormBundleTools::WriteBoatRouting() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  const TInterfaceRouting& routing = data.InterfaceRouting;
  const int32_t boat = data.IndexBoat;
  const bool multiBoat = data.InterfaceLight.MultiBoat;
  TControlRegistry* controls = &data.UIControls;
  SetExpanderText(tools, &data.UIExpander, Expander_MapSettingsBoat, boat, -1, multiBoat);
  SetCheckBoxChecked(tools, controls, CheckBox_DrawLaylines, ItemAt(routing.DrawLaylines, boat));
  SetCheckBoxChecked(tools, controls, CheckBox_DrawSmallBoats,
                     ItemAt(routing.DrawSmallBoats, boat));
  SetCheckBoxChecked(tools, controls, CheckBox_DrawFinaltack, ItemAt(routing.DrawFinalTack, boat));
  SetCheckBoxChecked(tools, controls, CheckBox_DrawAllLegs, ItemAt(routing.DrawAllLegs, boat));
  SetCheckBoxChecked(tools, controls, CheckBox_DrawRouting, ItemAt(routing.DrawRouting, boat));

  SetExpanderText(tools, &data.UIExpander, Expander_RoutingMethod, boat, -1, multiBoat);
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodBeat, ItemAt(routing.IndexMethodBeat, boat));
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodRun, ItemAt(routing.IndexMethodRun, boat));
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodReach,
                       ItemAt(routing.IndexMethodReach, boat));
  // These three are single values without a boat index, so changing one concerns all boats.
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodSmallBoats, routing.IndexTimeStepBoats);
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodAccuracy, routing.IndexMethodAccuracy);
  SetComboBoxItemIndex(tools, controls, ComboBox_MethodWindShift, routing.IndexMethodWindShift);

  // Indexed by b below, so BoatCount may not exceed these four entries.
  const int32_t boxes[] = {CheckBox_RoutingBoat1, CheckBox_RoutingBoat2, CheckBox_RoutingBoat3,
                           CheckBox_RoutingBoat4};
  for (size_t b = 0; b < BoatCount; ++b) {
    // The tick follows RunRouting even for a boat without wind: its box is disabled, but the
    // stored choice still shows.
    SetCheckBoxChecked(tools, controls, boxes[b], routing.RunRouting[b]);
    // A boat without wind has nothing to route.
    SetCheckBoxEnabled(tools, controls, boxes[b],
                       WindSourceOf(routing.IndexWind[b]) != TWindSource::None);
  }
}

// The title takes a leg here: IndexLeg goes where the boat panels pass -1.
void TFormBundleTools::WriteRoutingData() {
  TFormTools& tools = *ToolFactory.FormTools;
  SetExpanderText(tools, &DataFactory.UIExpander, Expander_RoutingResults, DataFactory.IndexBoat,
                  DataFactory.IndexLeg, DataFactory.InterfaceLight.MultiBoat);
  SetLabel(tools, &DataFactory.UIControls, Label_Leg, DataFactory.IndexLeg);
  SetListViewResultsThreadSafe(tools, &DataFactory.UIControls, ListView_Routing, DataFactory);
}

void TFormBundleTools::WriteStripData() {
  TFormTools& tools = *ToolFactory.FormTools;
  TDataFactory& data = DataFactory;
  const TInterfaceAnalytics& strips = data.InterfaceAnalytics;
  TControlRegistry* controls = &data.UIControls;
  for (const TStripControls& strip : kStrips) {
    // An inactive chart is skipped whole, so its box, buttons and times keep what they last
    // showed; nothing here unticks it.
    if (!(strips.*strip.Active)) continue;
    TControlRegistry* registry = &(data.*strip.Registry);
    SetCheckBoxChecked(tools, controls, strip.CheckBox, true);
    SetSpeedButtonGroupPressed(tools, registry,
                               TListInteger(std::begin(strip.Buttons), std::end(strip.Buttons)),
                               strips.*strip.Time);
    SetLabelTimeOfDay(tools, registry, strip.From, strips.*strip.FromS);
    SetLabelTimeOfDay(tools, registry, strip.To, strips.*strip.ToS);
  }
  const int32_t boat = data.IndexBoat;
  const bool multiBoat = data.InterfaceLight.MultiBoat;
  if (strips.StripWindActive) {
    SetExpanderText(tools, &data.UIExpander, Expander_StripChartWind, boat, data.IndexLeg,
                    multiBoat);
    SetComboBoxItemIndex(tools, controls, ComboBox_StripWindPosition,
                         strips.StripWindPositionIndex);
  }
  if (strips.StripCurrentsActive) {
    SetExpanderText(tools, &data.UIExpander, Expander_StripChartCurrents, boat, data.IndexLeg,
                    multiBoat);
    // The fetch radius only matters for the coach boats' measured currents.
    SetLayoutVisibleThreadSafe(tools, controls, Layout_StripCurrentsFetch,
                               CurrentSourceOf(ItemAt(data.InterfaceRouting.IndexCurrent, boat)) ==
                                   TCurrentSource::CoachBoats);
    SetComboBoxItemIndex(tools, controls, ComboBox_StripCurrentsPosition,
                         strips.StripCurrentsPositionIndex);
    SetComboBoxItemIndex(tools, controls, ComboBox_StripCurrentsFetch,
                         strips.StripCurrentsFetchIndex);
  }
}

void TFormBundleTools::WriteXJumbosLayout() {
  TFormTools& tools = *ToolFactory.FormTools;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  TControlRegistry& registry = DataFactory.UIXJumbos;
  const int32_t left =
      LayOutXJumbo(tools, registry, kLeftRuns, tracks.JumboXLft, tracks.FilterListTrack);
  const int32_t right =
      LayOutXJumbo(tools, registry, kRightRuns, tracks.JumboXRgt, tracks.FilterListTrack);
  // Both panels share one expander, so the higher one decides: three rows on the left (84) and
  // five on the right (140) give 140 + 65 = 205, while each list box below gets just its own 84 or
  // 140.
  tracks.ExpanderXJumbosHeight = std::max(left, right) + kXJumbosExpanderExtra;
  SetExpanderHeightThreadSafe(tools, &DataFactory.UIExpander, Expander_XJumbos,
                              static_cast<float>(tracks.ExpanderXJumbosHeight));
  SetListBoxHeight(tools, &registry, kLeftRuns.ListBox, left);
  SetListBoxHeight(tools, &registry, kRightRuns.ListBox, right);
}

// Refreshes the available parameters of both extra panels first, then fills the boxes, then
// selects. A selection made before the filling would refer to the old items.
void TFormBundleTools::SetXJumbosParmList() {
  TFormTools& tools = *ToolFactory.FormTools;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  TControlRegistry* registry = &DataFactory.UIXJumbos;
  PackageFactory.PackageTracks->GetTrackAvailableParameter(DataFactory, tracks.JumboXLft);
  PackageFactory.PackageTracks->GetTrackAvailableParameter(DataFactory, tracks.JumboXRgt);
  struct TParmChoices {
    const TJumbo* Jumbo;
    int32_t First, Second;
  };
  const TParmChoices panels[] = {
      {&tracks.JumboXLft, ComboBox_StripXJumboL1, ComboBox_StripXJumboL2},
      {&tracks.JumboXRgt, ComboBox_StripXJumboR1, ComboBox_StripXJumboR2}};
  // The first choice of a pair draws the blue line, the second the red one.
  for (const TParmChoices& p : panels) {
    SetComboBoxItems(tools, registry, p.First, p.Jumbo->ParmList, kParmTextSize,
                     TAlphaColors::Blue);
    SetComboBoxItems(tools, registry, p.Second, p.Jumbo->ParmList, kParmTextSize,
                     TAlphaColors::Red);
  }
  for (const TParmChoices& p : panels) {
    // L and R in these two fields name the first and second box of a pair, not the panel:
    // JumboXRgt also uses ParmIndexL for its first box.
    SetComboBoxItemIndex(tools, registry, p.First, p.Jumbo->ParmIndexL);
    SetComboBoxItemIndex(tools, registry, p.Second, p.Jumbo->ParmIndexR);
  }
}

// Gives the routing factory a callback that refreshes the window from the routing's results. The
// callback shares ownership of the bundle, which therefore lives as long as the callback is kept.
// The package and data factories are captured by reference only and must outlive it.
void TFormBundleTools::InstallRoutingHandOver(TRoutingFactory& routingFactory,
                                              TToolFactory& toolFactory,
                                              TPackageFactory& packageFactory,
                                              TDataFactory& dataFactory) {
  std::shared_ptr<TFormBundleTools> bundle =
      ShellSteps().NewFormBundleTools(toolFactory, packageFactory, dataFactory);
  routingFactory.SetHandOver([bundle, &packageFactory, &dataFactory] {
    // SetJumbos and SetRoutingData bring themselves to the UI thread, so they may be called here
    // from a worker.
    bundle->SetJumbos();
    bundle->SetRoutingData();
    // A pattern wind is taken from the routing's start: the strip gathered before it is stale.
    ShellSteps().RunAndDrawGraphWind(packageFactory, dataFactory);
  });
}
