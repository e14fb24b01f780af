#pragma once
// Shared by the toolbox's concurrency tests: the outcome each execution mode promises, a
// caller on the UI thread or on a worker, the controls an operation case may change, and the
// runner that checks every case of a table under both lock states and from both threads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListBoundary.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Timers.h"
#include "tests/support/TestSupport.h"

namespace formtoolstest {

// What a mode promises, written out from the mode definitions.
struct TOutcome {
  bool Changed;
  bool OnUIThread;  // meaningful when Changed
  bool LockAfter;
};

inline TOutcome ExpectedOutcome(TExecutionMode mode, bool lockBefore) {
  switch (mode) {
    case TExecutionMode::D:
    case TExecutionMode::Dg:
      return {!lockBefore, false, lockBefore};
    case TExecutionMode::P:
      return {true, false, lockBefore};
    case TExecutionMode::H:
    case TExecutionMode::C:
    case TExecutionMode::W:
      return {!lockBefore, true, lockBefore};
    case TExecutionMode::U:
      return {true, true, lockBefore};
    case TExecutionMode::K:
    case TExecutionMode::F:
      return {true, true, false};
  }
  return {};
}

// Whether the lock is held while the change runs, when it runs.
inline bool ExpectedLockDuringChange(TExecutionMode mode, bool lockBefore) {
  switch (mode) {
    case TExecutionMode::Dg:
    case TExecutionMode::P:
    case TExecutionMode::U:
      return lockBefore;
    case TExecutionMode::D:
    case TExecutionMode::H:
    case TExecutionMode::C:
    case TExecutionMode::W:
    case TExecutionMode::K:
    case TExecutionMode::F:
      return true;
  }
  return false;
}

inline const char* ModeName(TExecutionMode mode) {
  switch (mode) {
    case TExecutionMode::D:
      return "D";
    case TExecutionMode::Dg:
      return "Dg";
    case TExecutionMode::P:
      return "P";
    case TExecutionMode::H:
      return "H";
    case TExecutionMode::C:
      return "C";
    case TExecutionMode::W:
      return "W";
    case TExecutionMode::U:
      return "U";
    case TExecutionMode::K:
      return "K";
    case TExecutionMode::F:
      return "F";
  }
  return "?";
}

// Runs call on a worker thread while the UI thread keeps running hand-overs.
inline void OnWorker(const std::function<void()>& call) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    call();
    done.store(true);
    TDispatcher::Wake();
  });
  TDispatcher::RunUntil([&] { return done.load(); });
  worker.join();
}

inline void OnCaller(bool fromWorker, const std::function<void()>& call) {
  if (fromWorker) {
    OnWorker(call);
    return;
  }
  call();
}

constexpr TExecutionMode kModes[] = {TExecutionMode::D, TExecutionMode::Dg, TExecutionMode::P,
                                     TExecutionMode::H, TExecutionMode::C,  TExecutionMode::W,
                                     TExecutionMode::U, TExecutionMode::K,  TExecutionMode::F};

// The controls every operation case may change, and a registry that holds them.
struct TControlSet {
  TEdit Edit;
  TProgressBar Bar;
  TButton Button;
  TObjectList Registry{&Edit, &Bar, &Button};
  TListInteger Indices{0, 2};
  // The containers, labels, toggles, date and time edits and grids, in a registry of their own.
  TTMSFMXGrid Grid;
  TObjectList Grids{&Grid};
  TLabel Label;
  TLabel SideLabel;
  TDateEdit DateEdit;
  TTimeEdit TimeEdit;
  TObjectList Labels{&Label, &SideLabel, &DateEdit, &TimeEdit};
  TExpander Expander;
  TLayout Layout;
  TFlowLayout FlowLayout;
  TCheckBox CheckBox;
  TRadioButton Radio;
  TRadioButton Radio2;
  TSpeedButton Speed;
  TSpeedButton Speed2;
  TSwitch Switch;
  TRectangle Rectangle;
  TTabControl Tabs;
  TTabItem* Tab0 = Tabs.Add();
  TTabItem* Tab1 = Tabs.Add();
  TAlphaTrackBar TrackBar;
  TMultiView MultiView;
  TObjectList Toggles{&Expander, &Layout, &FlowLayout, &CheckBox,  &Radio, &Radio2,
                      &Speed,    &Speed2, &Switch,     &Rectangle, &Tabs};
  // The list and small controls, as PrepareLists leaves them.
  TComboBox Combo;
  TListBox ListBox;
  TLabel* RowLabel = nullptr;
  TListBoxItem Row;
  TListView ListView;
  TLabel ListLabel;
  TSpinBox SpinBox;
  TMemo Memo;
  TImage Image;
  TText TextShape;
  TGlyph Glyph;
  TMenuItem MenuItem;
  TCornerButton Corner;
  TLayout ButtonLayout;
  TForm Form;
  TTimer Timer;
  std::unique_ptr<TDataFactory> Factory = std::make_unique<TDataFactory>(0);
  TObjectList Lists{&Combo, &ListBox,   &ListView, &ListLabel, &Row,    &SpinBox, &Memo,
                    &Image, &TextShape, &Glyph,    &MenuItem,  &Corner, &Timer};
};

// Combo box "a", "b", "c"; list box "1 - a", "2 - b", "3 - c" with a label in row 0; list view
// text rows "a", "b", "c"; spin box 0..100 at 0; a stopped timer; one course leg from "Start",
// nine mark names, one track and one coach boat with one current measurement.
inline void PrepareLists(TControlSet& set) {
  set.Combo.Assign(std::vector<std::string>{"a", "b", "c"});
  set.ListBox.Assign(std::vector<std::string>{"1 - a", "2 - b", "3 - c"});
  TListBoxItem* row0 = set.ListBox.ListItems(0);
  set.RowLabel = new TLabel(row0);
  set.RowLabel->SetParent(row0);
  set.RowLabel->SetText("start");
  for (const char* text : {"a", "b", "c"}) set.ListView.Add().Text = text;
  set.TextShape.SetText("start");
  set.ButtonLayout.SetWidth(116);
  set.Timer.SetEnabled(false);
  TDataFactory& factory = *set.Factory;
  TCourseLeg leg;
  leg.TrackMarkStart = "Start";
  factory.InterfaceCourse.CourseListLegs = {leg};
  for (int i = 0; i < 9; ++i) factory.InterfaceMap.MapListBuoysNames.Add("M" + std::to_string(i));
  TTrack track;
  track.Date = 45000;
  track.SailNo = "GER 1";
  factory.InterfaceTracks.RecordListTrack = {track};
  TListCoachBoat& boats = factory.InterfaceCoachBoat.ListCoachBoat;
  TCoachBoat& boat = boats.Add();
  boat.OwnerName = "Alpha";
  boat.ListCurrent.resize(1);
  boat.ListCurrent[0].DateTime = 45000.5;
  boat.ListCurrentIndices = {0};
}

struct TOperationCase {
  const char* Name;
  TExecutionMode Mode;
  std::function<void(TFormTools&, TControlSet&)> Call;
  std::function<TFmxObject&(TControlSet&)> Target;
  std::function<bool(TControlSet&)> Changed;
  /// For a change of something that is no control (a timer): the thread that made it.
  std::function<std::thread::id(TControlSet&)> ChangeThread = nullptr;
};

inline TFmxObject& EditOf(TControlSet& set) { return set.Edit; }
inline TFmxObject& ComboOf(TControlSet& set) { return set.Combo; }
inline TFmxObject& ListBoxOf(TControlSet& set) { return set.ListBox; }
inline TFmxObject& ListViewOf(TControlSet& set) { return set.ListView; }
inline TFmxObject& ListLabelOf(TControlSet& set) { return set.ListLabel; }
inline TFmxObject& SpinBoxOf(TControlSet& set) { return set.SpinBox; }
inline TFmxObject& MemoOf(TControlSet& set) { return set.Memo; }
inline TFmxObject& ImageOf(TControlSet& set) { return set.Image; }
inline TFmxObject& GlyphOf(TControlSet& set) { return set.Glyph; }
inline TFmxObject& MenuItemOf(TControlSet& set) { return set.MenuItem; }
inline TFmxObject& CornerOf(TControlSet& set) { return set.Corner; }
inline TFmxObject& FormOf(TControlSet& set) { return set.Form; }
inline std::thread::id TimerThread(TControlSet& set) { return set.Timer.LastChangeThread(); }
inline bool ListBoxHolds(TControlSet& set, const std::vector<std::string>& rows) {
  return set.ListBox.Items() == rows;
}
// Read through a const view: taking a row for writing counts as a change.
inline const TListView& ViewOf(TControlSet& set) { return set.ListView; }
inline std::string DetailOf(TControlSet& set, int row) {
  return row < ViewOf(set).Count() ? ViewOf(set).Items(row).Detail : std::string();
}
// A 2 x 3 picture as PNG bytes, made once.
inline const std::string& SmallPng() {
  static const std::string bytes = [] {
    testsupport::TTempDir dir;
    TBitmap bitmap;
    bitmap.SetSize(2, 3);
    bitmap.SaveToFile(dir.File("small.png"));
    return testsupport::ReadAll(dir.File("small.png"));
  }();
  return bytes;
}
inline TDayTides OneDay() { return TDayTides{"Mon", {}, {}}; }
inline TPatternWind OneWindEvent() {
  TWindEvent event;
  event.EventSpeedLinear = 12;  // "+2"
  event.EventAngleLinear = 14;  // "0"
  TPatternWind pattern;
  pattern.ListEvents = {event};
  return pattern;
}
inline bool ComboHolds(TControlSet& set, const std::vector<std::string>& entries, int selected) {
  return set.Combo.Items() == entries && set.Combo.ItemIndex() == selected;
}
inline TStringList TwoTexts() {
  TStringList list;
  list.Add("x");
  list.Add("y");
  return list;
}
inline TFmxObject& BarOf(TControlSet& set) { return set.Bar; }
inline TFmxObject& ButtonOf(TControlSet& set) { return set.Button; }
inline TFmxObject& GridOf(TControlSet& set) { return set.Grid; }
inline bool ButtonDisabled(TControlSet& set) { return !set.Button.Enabled(); }
// A getter case writes "read" into the edit, on the caller's thread, when the getter gave the
// control's value rather than its locked fallback.
inline void ReadInto(TControlSet& set, bool gotValue) {
  set.Edit.SetText(gotValue ? "read" : "start");
}
inline bool ReadBack(TControlSet& set) { return set.Edit.Text() == "read"; }
inline bool TitleRowOnly(TControlSet& set) { return set.Grid.RowCount() == 1; }
inline TFmxObject& LabelOf(TControlSet& set) { return set.Label; }
inline TFmxObject& DateEditOf(TControlSet& set) { return set.DateEdit; }
inline TFmxObject& TimeEditOf(TControlSet& set) { return set.TimeEdit; }
// The label case writes "x" first (on the caller's thread); the operation then changes it.
inline void PresetLabel(TControlSet& set) { set.Label.SetText("x"); }
inline bool LabelIs(TControlSet& set, const std::string& text) { return set.Label.Text() == text; }
inline bool LabelEmpty(TControlSet& set) { return LabelIs(set, ""); }
inline bool LabelChanged(TControlSet& set) { return !LabelIs(set, "x") && !LabelIs(set, ""); }
inline bool OneNewTabSelected(TControlSet& set) {
  return set.Tabs.TabCount() == 1 && set.Tabs.TabIndex() == 0;
}
// One coach boat with wind and current: one tab for either rebuild.
struct TOneBoatWithBoth : TListCoachBoat {
  TOneBoatWithBoth() {
    TCoachBoat& boat = Add();
    boat.ListMeasuredWind.resize(1);
    boat.ListCurrent.resize(1);
  }
};
inline TFmxObject& ExpanderOf(TControlSet& set) { return set.Expander; }
inline TFmxObject& LayoutOf(TControlSet& set) { return set.Layout; }
inline TFmxObject& CheckBoxOf(TControlSet& set) { return set.CheckBox; }
inline TFmxObject& RadioOf(TControlSet& set) { return set.Radio; }
inline TFmxObject& SpeedOf(TControlSet& set) { return set.Speed; }
inline TFmxObject& SwitchOf(TControlSet& set) { return set.Switch; }
inline TFmxObject& TabsOf(TControlSet& set) { return set.Tabs; }
inline TFmxObject& MultiViewOf(TControlSet& set) { return set.MultiView; }
// Registry positions in Toggles.
constexpr int32_t kExpander = 0, kLayout = 1, kFlowLayout = 2, kCheckBox = 3, kRadio = 4,
                  kRadio2 = 5, kSpeed = 6, kSpeed2 = 7, kSwitch = 8, kRectangle = 9, kTabs = 10;
inline bool BarMovedTo(TControlSet& set, float max, float value) {
  return set.Bar.Max() == max && set.Bar.Value() == value;
}

/// Runs every case with the lock clear and set, from the UI thread and from a worker, and checks
/// the change, its thread and the lock afterwards against what the case's mode promises.
inline void ExpectEveryOperationFollowsItsMode(std::span<const TOperationCase> operations) {
  for (const TOperationCase& op : operations) {
    for (const bool lockBefore : {false, true}) {
      for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(testing::Message() << op.Name << " lock " << lockBefore
                                        << (fromWorker ? " worker" : " UI thread"));
        TFormTools tools;
        if (!lockBefore) tools.UnlockUI();
        TControlSet set;
        set.Bar.SetMax(10);
        set.Bar.SetValue(4);
        set.Edit.SetText("start");
        PrepareLists(set);
        OnCaller(fromWorker, [&] { op.Call(tools, set); });
        const TOutcome expected = ExpectedOutcome(op.Mode, lockBefore);
        EXPECT_EQ(op.Changed(set), expected.Changed);
        EXPECT_EQ(tools.GetLockUI(), expected.LockAfter);
        if (!expected.Changed) continue;
        const std::thread::id changer =
            op.ChangeThread ? op.ChangeThread(set) : op.Target(set).LastChangeThread();
        const bool mainChanged = changer == std::this_thread::get_id();
        EXPECT_EQ(mainChanged, expected.OnUIThread || !fromWorker);
      }
    }
  }
}

}  // namespace formtoolstest
