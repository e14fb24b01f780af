/*
 * Runs the two track manager jobs over a table of course types and start box settings and checks
 * which of the manager's controls are enabled afterwards. Each case builds a fresh rig and a fresh
 * set of controls, starts the job and pumps until the common refresh is done and the player runs
 * again. While the tracks are loaded, an observer looks at the controls on the UI thread to see
 * that they are off. A last case runs the filter job without any controls.
 */
#include "shell/CTThreadManageFilterTracks.h"
#include "shell/CTThreadManageSetTimeTracks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using namespace ManageTracksIndex;
using shelltest::Joined;
using shelltest::kJobEnd;
using shelltest::TNames;
using shelltest::TShellRig;

// The filter job's own steps, which come before the common ones of kJobEnd.
const TNames kFilterJob = {"ResetRouting",           "GestureOff",           "SetStartBox",
                           "LoadFilteredListTracks", "SetBoatRoutingAtTime", "SetBoatTracksAtTime",
                           "RunBowlineRouting"};

// The track manager's controls in its list order.
struct TManagerControls {
  TManagerControls() {
    // Pushed in index order, so List[index] is the control the index constant names; the jobs rely
    // on that position.
    for (int32_t index = 0; index < ControlCount; ++index) List.push_back(Make(index));
  }
  // The type must fit the index, because controls are cast to their concrete type without a check,
  // as with ComboBox_Class below.
  TFmxObject* Make(int32_t index) {
    switch (index) {
      case TMSFMXGrid_Filter:
        return Own<TTMSFMXGrid>();
      case ComboBox_Available:
      case ComboBox_Class:
      case ComboBox_StartBox:
      case ComboBox_Currents:
        return Own<TComboBox>();
      case RadioButton_All:
      case RadioButton_Class:
        return Own<TRadioButton>();
      case SpeedButton_CutTrackBefore:
      case SpeedButton_CutTrackAfter:
        return Own<TSpeedButton>();
      case Button_SetTime:
      case Button_Close:
        return Own<TButton>();
      // Each index not named above becomes a check box, CheckBox_StartBox among them.
      default:
        return Own<TCheckBox>();
    }
  }
  template <class T>
  TFmxObject* Own() {
    // List holds plain pointers while this vector owns the controls; each is allocated separately,
    // so growth of the vector does not move them.
    owned.push_back(std::make_unique<T>());
    return owned.back().get();
  }
  bool Enabled(int32_t index) const { return static_cast<TControl*>(List[index])->Enabled(); }

  std::vector<std::unique_ptr<TFmxObject>> owned;
  TControlRegistry List;
};

// Course type and the two filter flags go in; the last two fields are the expected enabled states.
struct TJobCase {
  int32_t CourseType;
  bool StartBox, SyncStartBox;
  bool StartBoxEnabled, SetTimeEnabled;
};
// Set time needs both flags, whatever the course: true and true enable it, while true and false or
// false and true do not. The start box check box follows the course type instead: on for beat and
// run, off for triangle and waypoints, even where the start box filter is set.
const TJobCase kJobCases[] = {
    {CourseSpecialBeat, true, true, true, true},
    {CourseSpecialRun, true, false, true, false},
    {CourseTriangle, false, true, false, false},
    {CourseWaypoints, true, true, false, true},
};

TEST(CTThreadManageFilterTracks, TheFilterIsAppliedAndTheManagersControlsComeBackAsTheDataSay) {
  for (const TJobCase& c : kJobCases) {
    SCOPED_TRACE(testing::Message() << "course type " << c.CourseType);
    TShellRig rig;
    TManagerControls manager;
    rig.Data.InterfaceCourse.CourseType = c.CourseType;
    rig.Data.InterfaceTracks.FilterStartBox = c.StartBox;
    rig.Data.InterfaceTracks.FilterSyncStartBox = c.SyncStartBox;
    rig.Data.InterfaceTracks.FilterListClass.Add("470");
    rig.Data.InterfaceTracks.FilterListClass.Add("49er");
    // The second of the two classes, so the combo box should come back with item index 1 and not
    // with the first entry.
    rig.Data.InterfaceTracks.FilterClass = "49er";
    bool disabledDuringWork = false;
    rig.Steps.Observe = [&](const std::string& name) {
      if (name == "LoadFilteredListTracks") {
        // The controls are read on the UI thread. The step waits for the answer, so the job cannot
        // go on and enable them meanwhile.
        TThread::Synchronize(nullptr, [&] {
          disabledDuringWork = true;
          // Starts from true and is cleared by a single control that is still enabled; if the step
          // never came, it would stay false from its declaration.
          for (int32_t i = 0; i < ControlCount; ++i) disabledDuringWork &= !manager.Enabled(i);
        });
      }
    };
    TThread::Create<TThreadManageFilterTracks>(&manager.List, rig.Tools, rig.Packages, rig.Data,
                                               rig.Routing);
    // The last step is recorded before the player is given back, so both are awaited before the
    // controls are checked.
    ASSERT_TRUE(TShellRig::PumpUntil([&] {
      return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos") &&
             rig.Data.InterfaceTime.PlayerEnabled.load();
    }));
    EXPECT_EQ(rig.Steps.Trace.Names(), Joined({&kFilterJob, &kJobEnd}));
    EXPECT_TRUE(disabledDuringWork);
    for (int32_t i = 0; i < ControlCount; ++i) {
      // These two depend on the case and are compared with the table below; the others must be
      // enabled each time.
      if (i == CheckBox_StartBox || i == Button_SetTime) continue;
      EXPECT_TRUE(manager.Enabled(i)) << i;
    }
    EXPECT_EQ(manager.Enabled(CheckBox_StartBox), c.StartBoxEnabled);
    EXPECT_EQ(manager.Enabled(Button_SetTime), c.SetTimeEnabled);
    const auto& classes = *static_cast<TComboBox*>(manager.List[ComboBox_Class]);
    EXPECT_EQ(classes.Items(), (TNames{"470", "49er"}));
    EXPECT_EQ(classes.ItemIndex(), 1);
  }
}

TEST(CTThreadManageSetTimeTracks, TheManagerIsGivenBackWithSetTimeOnlyForASynchronisedStartBox) {
  for (const TJobCase& c : kJobCases) {
    SCOPED_TRACE(testing::Message() << "course type " << c.CourseType);
    TShellRig rig;
    TManagerControls manager;
    rig.Data.InterfaceCourse.CourseType = c.CourseType;
    rig.Data.InterfaceTracks.FilterStartBox = c.StartBox;
    rig.Data.InterfaceTracks.FilterSyncStartBox = c.SyncStartBox;
    // Set beforehand so that the job's invalidation is visible; a filter left valid would fail the
    // check in the observer.
    rig.Data.InterfaceTracks.FilterValid = true;
    bool disabledDuringWork = false;
    rig.Steps.Observe = [&](const std::string& name) {
      if (name == "LoadFilteredListTracks") {
        // Takes the filter's state first and then folds in the controls, so one flag covers both
        // conditions.
        disabledDuringWork = !rig.Data.InterfaceTracks.FilterValid;
        TThread::Synchronize(nullptr, [&] {
          for (int32_t i = 0; i < ControlCount; ++i) disabledDuringWork &= !manager.Enabled(i);
        });
      }
    };
    TThread::Create<TThreadManageSetTimeTracks>(&manager.List, rig.Tools, rig.Packages, rig.Data,
                                                rig.Routing);
    ASSERT_TRUE(TShellRig::PumpUntil([&] {
      return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos") &&
             rig.Data.InterfaceTime.PlayerEnabled.load();
    }));
    EXPECT_TRUE(disabledDuringWork) << "controls off and the filter invalid while it reloads";
    for (int32_t i = 0; i < ControlCount; ++i) {
      // Only the set time button varies here. The start box check box is expected to be enabled in
      // all four cases, also for triangle and waypoints, unlike after the filter job.
      if (i == Button_SetTime) continue;
      EXPECT_TRUE(manager.Enabled(i)) << i;
    }
    EXPECT_EQ(manager.Enabled(Button_SetTime), c.SetTimeEnabled);
  }
}

TEST(CTThreadManageFilterTracks, WithoutAControlListTheTracksAreStillAppliedAndShown) {
  TShellRig rig;
  // Null in place of the control list: the job must leave out the work on the controls but still
  // take the same steps in the same order.
  TThread::Create<TThreadManageFilterTracks>(nullptr, rig.Tools, rig.Packages, rig.Data,
                                             rig.Routing);
  ASSERT_TRUE(TShellRig::PumpUntil([&] {
    return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos") &&
           rig.Data.InterfaceTime.PlayerEnabled.load();
  }));
  EXPECT_EQ(rig.Steps.Trace.Names(), Joined({&kFilterJob, &kJobEnd}));
}

}  // namespace
