// Every operation of the toolbox reaches its control in the one way its execution mode says.
// Each case runs with the UI lock clear and set, called on the UI thread and on a worker, and
// checks whether the control changed, on which thread, and the lock afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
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

namespace {

// What a mode promises, written out from the mode definitions.
struct TOutcome {
  bool Changed;
  bool OnUIThread;  // meaningful when Changed
  bool LockAfter;
};

TOutcome ExpectedOutcome(TExecutionMode mode, bool lockBefore) {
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
bool ExpectedLockDuringChange(TExecutionMode mode, bool lockBefore) {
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

const char* ModeName(TExecutionMode mode) {
  switch (mode) {
    case TExecutionMode::D: return "D";
    case TExecutionMode::Dg: return "Dg";
    case TExecutionMode::P: return "P";
    case TExecutionMode::H: return "H";
    case TExecutionMode::C: return "C";
    case TExecutionMode::W: return "W";
    case TExecutionMode::U: return "U";
    case TExecutionMode::K: return "K";
    case TExecutionMode::F: return "F";
  }
  return "?";
}

// Runs call on a worker thread while the UI thread keeps running hand-overs.
void OnWorker(const std::function<void()>& call) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    call();
    done.store(true);
    TDispatcher::Wake();
  });
  TDispatcher::RunUntil([&] { return done.load(); });
  worker.join();
}

void OnCaller(bool fromWorker, const std::function<void()>& call) {
  if (fromWorker) {
    OnWorker(call);
    return;
  }
  call();
}

constexpr TExecutionMode kModes[] = {TExecutionMode::D, TExecutionMode::Dg, TExecutionMode::P,
                                     TExecutionMode::H, TExecutionMode::C,  TExecutionMode::W,
                                     TExecutionMode::U, TExecutionMode::K, TExecutionMode::F};

TEST(CTFormToolsConcurrent, EveryModeChangesOnItsThreadWithItsLockProtocol) {
  for (const TExecutionMode mode : kModes) {
    for (const bool lockBefore : {false, true}) {
      for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(testing::Message() << ModeName(mode) << " lock " << lockBefore
                                        << (fromWorker ? " worker" : " UI thread"));
        TFormTools tools;
        if (!lockBefore) tools.UnlockUI();
        TEdit edit;
        bool lockDuring = false;
        OnCaller(fromWorker, [&] {
          tools.Run(mode, [&] {
            lockDuring = tools.GetLockUI();
            edit.SetText("changed");
          });
        });
        const TOutcome expected = ExpectedOutcome(mode, lockBefore);
        EXPECT_EQ(edit.Text() == "changed", expected.Changed);
        EXPECT_EQ(tools.GetLockUI(), expected.LockAfter);
        if (!expected.Changed) continue;
        const bool mainChanged = edit.LastChangeThread() == std::this_thread::get_id();
        EXPECT_EQ(mainChanged, expected.OnUIThread || !fromWorker);
        EXPECT_EQ(lockDuring, ExpectedLockDuringChange(mode, lockBefore));
      }
    }
  }
}

TEST(CTFormToolsConcurrent, ALockTakenAroundARaisingChangeIsReleased) {
  for (const TExecutionMode mode : {TExecutionMode::D, TExecutionMode::H, TExecutionMode::C,
                                    TExecutionMode::W, TExecutionMode::K,
                                    TExecutionMode::F}) {
    for (const bool fromWorker : {false, true}) {
      SCOPED_TRACE(testing::Message() << ModeName(mode) << (fromWorker ? " worker" : " UI"));
      TFormTools tools;
      tools.UnlockUI();
      bool raised = false;
      OnCaller(fromWorker, [&] {
        try {
          tools.Run(mode, [] { throw EArgumentOutOfRangeException("Argument out of range"); });
        } catch (const EArgumentOutOfRangeException&) {
          raised = true;  // raised again in the caller, also across the hand-over
        }
      });
      EXPECT_TRUE(raised);
      EXPECT_FALSE(tools.GetLockUI());
    }
  }
}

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
  TObjectList Toggles{&Expander, &Layout, &FlowLayout, &CheckBox, &Radio, &Radio2,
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
  TObjectList Lists{&Combo,   &ListBox, &ListView,  &ListLabel, &Row,      &SpinBox,
                    &Memo,    &Image,   &TextShape, &Glyph, &MenuItem, &Corner, &Timer};
};

// Combo box "a", "b", "c"; list box "1 - a", "2 - b", "3 - c" with a label in row 0; list view
// text rows "a", "b", "c"; spin box 0..100 at 0; a stopped timer; one course leg from "Start",
// nine mark names, one track and one coach boat with one current measurement.
void PrepareLists(TControlSet& set) {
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

TFmxObject& EditOf(TControlSet& set) { return set.Edit; }
TFmxObject& ComboOf(TControlSet& set) { return set.Combo; }
TFmxObject& ListBoxOf(TControlSet& set) { return set.ListBox; }
TFmxObject& ListViewOf(TControlSet& set) { return set.ListView; }
TFmxObject& ListLabelOf(TControlSet& set) { return set.ListLabel; }
TFmxObject& SpinBoxOf(TControlSet& set) { return set.SpinBox; }
TFmxObject& MemoOf(TControlSet& set) { return set.Memo; }
TFmxObject& ImageOf(TControlSet& set) { return set.Image; }
TFmxObject& GlyphOf(TControlSet& set) { return set.Glyph; }
TFmxObject& MenuItemOf(TControlSet& set) { return set.MenuItem; }
TFmxObject& CornerOf(TControlSet& set) { return set.Corner; }
TFmxObject& FormOf(TControlSet& set) { return set.Form; }
std::thread::id TimerThread(TControlSet& set) { return set.Timer.LastChangeThread(); }
bool ListBoxHolds(TControlSet& set, const std::vector<std::string>& rows) {
  return set.ListBox.Items() == rows;
}
// Read through a const view: taking a row for writing counts as a change.
const TListView& ViewOf(TControlSet& set) { return set.ListView; }
std::string DetailOf(TControlSet& set, int row) {
  return row < ViewOf(set).Count() ? ViewOf(set).Items(row).Detail : std::string();
}
// A 2 x 3 picture as PNG bytes, made once.
const std::string& SmallPng() {
  static const std::string bytes = [] {
    testsupport::TTempDir dir;
    TBitmap bitmap;
    bitmap.SetSize(2, 3);
    bitmap.SaveToFile(dir.File("small.png"));
    return testsupport::ReadAll(dir.File("small.png"));
  }();
  return bytes;
}
TDayTides OneDay() { return TDayTides{"Mon", {}, {}}; }
TPatternWind OneWindEvent() {
  TWindEvent event;
  event.EventSpeedLinear = 12;  // "+2"
  event.EventAngleLinear = 14;  // "0"
  TPatternWind pattern;
  pattern.ListEvents = {event};
  return pattern;
}
bool ComboHolds(TControlSet& set, const std::vector<std::string>& entries, int selected) {
  return set.Combo.Items() == entries && set.Combo.ItemIndex() == selected;
}
TStringList TwoTexts() {
  TStringList list;
  list.Add("x");
  list.Add("y");
  return list;
}
TFmxObject& BarOf(TControlSet& set) { return set.Bar; }
TFmxObject& ButtonOf(TControlSet& set) { return set.Button; }
TFmxObject& GridOf(TControlSet& set) { return set.Grid; }
bool ButtonDisabled(TControlSet& set) { return !set.Button.Enabled(); }
// A getter case writes "read" into the edit, on the caller's thread, when the getter gave the
// control's value rather than its locked fallback.
void ReadInto(TControlSet& set, bool gotValue) { set.Edit.SetText(gotValue ? "read" : "start"); }
bool ReadBack(TControlSet& set) { return set.Edit.Text() == "read"; }
bool TitleRowOnly(TControlSet& set) { return set.Grid.RowCount() == 1; }
TFmxObject& LabelOf(TControlSet& set) { return set.Label; }
TFmxObject& DateEditOf(TControlSet& set) { return set.DateEdit; }
TFmxObject& TimeEditOf(TControlSet& set) { return set.TimeEdit; }
// The label case writes "x" first (on the caller's thread); the operation then changes it.
void PresetLabel(TControlSet& set) { set.Label.SetText("x"); }
bool LabelIs(TControlSet& set, const std::string& text) { return set.Label.Text() == text; }
bool LabelEmpty(TControlSet& set) { return LabelIs(set, ""); }
bool LabelChanged(TControlSet& set) { return !LabelIs(set, "x") && !LabelIs(set, ""); }
bool OneNewTabSelected(TControlSet& set) {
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
TFmxObject& ExpanderOf(TControlSet& set) { return set.Expander; }
TFmxObject& LayoutOf(TControlSet& set) { return set.Layout; }
TFmxObject& CheckBoxOf(TControlSet& set) { return set.CheckBox; }
TFmxObject& RadioOf(TControlSet& set) { return set.Radio; }
TFmxObject& SpeedOf(TControlSet& set) { return set.Speed; }
TFmxObject& SwitchOf(TControlSet& set) { return set.Switch; }
TFmxObject& TabsOf(TControlSet& set) { return set.Tabs; }
TFmxObject& MultiViewOf(TControlSet& set) { return set.MultiView; }
// Registry positions in Toggles.
constexpr int32_t kExpander = 0, kLayout = 1, kFlowLayout = 2, kCheckBox = 3, kRadio = 4,
                  kRadio2 = 5, kSpeed = 6, kSpeed2 = 7, kSwitch = 8, kRectangle = 9, kTabs = 10;
bool BarMovedTo(TControlSet& set, float max, float value) {
  return set.Bar.Max() == max && set.Bar.Value() == value;
}

// The bar starts with Max 10 and Value 4; each expected state is worked out from that.
const TOperationCase kOperations[] = {
    {"SetEnabledThreadSafe(indices)", TExecutionMode::F,
     [](TFormTools& t, TControlSet& s) { t.SetEnabledThreadSafe(&s.Registry, &s.Indices, false); },
     ButtonOf, ButtonDisabled},
    {"SetEnabledThreadSafe(list)", TExecutionMode::F,
     [](TFormTools& t, TControlSet& s) { t.SetEnabledThreadSafe(&s.Registry, false); }, ButtonOf,
     ButtonDisabled},
    {"SetMessage(edit)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessage(&s.Edit, "Saved"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Saved"; }},
    {"SetMessage(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessage(&s.Registry, 0, "Saved"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Saved"; }},
    {"SetMessageRealtimeOn", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessageRealtimeOn(&s.Edit); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Disabled when realtime on"; }},
    {"ClrProgressBar(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.ClrProgressBar(&s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 1, 0); }},
    {"ClrProgressBar(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.ClrProgressBar(&s.Registry, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 1, 0); }},
    {"SetProgressBarMax", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetProgressBarMax(&s.Bar, 20); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 20, 0); }},
    {"SetProgressBarMax75", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetProgressBarMax75(&s.Registry, 1, 150); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 150, 4); }},
    {"AddProgressBarMax(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.AddProgressBarMax(&s.Bar, 5); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 15, 4); }},
    {"AddProgressBarMax(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.AddProgressBarMax(&s.Registry, 1, 5); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 15, 4); }},
    {"StepProgressBar(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.StepProgressBar(&s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"StepProgressBar(bar, steps)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.StepProgressBar(&s.Bar, 2.5f); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 6.5f); }},
    {"StepProgressBar(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.StepProgressBar(&s.Registry, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"StepProgressBar(registry, count)", TExecutionMode::U,  // fresh tools: step 1 from 0
     [](TFormTools& t, TControlSet& s) { t.StepProgressBar(&s.Registry, 1, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"FillProgressBar", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.FillProgressBar(&s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 10); }},
    {"EndProgressBar", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.EndProgressBar(&s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 0); }},
    {"SetEdit(edit, text)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetEdit(&s.Edit, std::string("x")); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEdit(registry, text)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetEdit(&s.Registry, 0, std::string("x")); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEditThreadSafe(edit)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetEditThreadSafe(&s.Edit, "x"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEditThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetEditThreadSafe(&s.Registry, 0, "x"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"ClrEdit(edit)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.ClrEdit(&s.Edit); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text().empty(); }},
    {"ClrEditThreadSafe(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.ClrEditThreadSafe(&s.Registry, 0); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text().empty(); }},
    {"SetEdit(edit, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetEdit(&s.Edit, int32_t{7}); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "7"; }},
    {"SetEdit(registry, single)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetEdit(&s.Registry, 0, 1.25f, 1); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "1.3"; }},
    {"SetEdit(registry, position)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetEdit(&s.Registry, 0, TMinutes{}, false); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "GPS off"; }},
    {"SetEditEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetEditEnabled(&s.Edit, false); }, EditOf,
     [](TControlSet& s) { return !s.Edit.Enabled(); }},
    {"SetEditSignLat", TExecutionMode::Dg,
     [](TFormTools& t, TControlSet& s) { t.SetEditSignLat(&s.Edit, -1.0f); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "S"; }},
    {"SetEditVisibleThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetEditVisibleThreadSafe(&s.Registry, 0, false); },
     EditOf, [](TControlSet& s) { return !s.Edit.Visible(); }},
    {"SetLockGesture", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SetLockGesture(true);
       s.Edit.SetText(t.GetLockGesture() ? "gesture" : "");
     },
     EditOf, [](TControlSet& s) { return s.Edit.Text() == "gesture"; }},
    // Combo boxes.
    {"SetComboBoxItems(combo, vocabulary, index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Combo, TListString{"x"}, 0); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(registry, vocabulary, index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Lists, 0, {"x"}, 0); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(combo, list)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Combo, TwoTexts()); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"x", "y"}, -1); }},
    {"SetComboBoxItems(registry, list)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Lists, 0, TwoTexts()); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x", "y"}, -1); }},
    {"SetComboBoxItems(combo, list, index, count)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Combo, TwoTexts(), 0, 1); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(combo, vocabulary, value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetComboBoxItems(&s.Combo, TListString{"x", "y"}, std::string("y"));
     },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x", "y"}, 1); }},
    {"SetComboBoxItems(registry, list, size, colour)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Lists, 0, TwoTexts(), 9, 0); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x", "y"}, -1); }},
    {"SetComboBoxItems(registry, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Lists, 0, "R", TStringList()); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, -1); }},
    {"SetComboBoxItems(combo, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItems(&s.Combo, "R", TStringList()); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, -1); }},
    {"SetComboBoxItemsAndNone", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemsAndNone(&s.Combo, TwoTexts(), "y"); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none", "x", "y"}, 2); }},
    {"SetComboBoxItemsAndFindParm", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       t.SetComboBoxItemsAndFindParm(&s.Lists, 0, TwoTexts(), 1);
     },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"check parameter", "x", "y"}, 1); }},
    {"SetComboBoxItemsAndEmpty", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemsAndEmpty(&s.Lists, 0, TwoTexts(), 1); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"", "x", "y"}, 1); }},
    {"SetComboBoxItemsJumbos", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       t.SetComboBoxItemsJumbos(&s.Lists, 0, 0, false, {}, 0, 0);
     },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, 0); }},
    {"SetComboBoxItemsBowline", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemsBowline(&s.Lists, 0, {}, 0); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, 0); }},
    {"SetComboBoxItemsTWA", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemsTWA(&s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 72; }},
    {"SetComboBoxItemsTWS", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemsTWS(&s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 32; }},
    {"SetComboBoxAngles", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxAngles(&s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 75; }},
    {"AddComboBoxItem", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.AddComboBoxItem(&s.Combo, "d"); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"a", "b", "c", "d"}, -1); }},
    {"AddComboBoxItems(combo)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.AddComboBoxItems(&s.Combo, TwoTexts()); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 5; }},
    {"AddComboBoxItems(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.AddComboBoxItems(&s.Lists, 0, TwoTexts()); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 5; }},
    {"InsComboBoxItem(combo)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.InsComboBoxItem(&s.Combo, "z"); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"z", "a", "b", "c"}, -1); }},
    {"InsComboBoxItem(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.InsComboBoxItem(&s.Lists, 0, "z"); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"z", "a", "b", "c"}, -1); }},
    {"ClrComboBoxItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.ClrComboBoxItems(&s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 0; }},
    {"DelComboBoxItems(index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.DelComboBoxItems(&s.Combo, 0); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"b", "c"}, -1); }},
    {"DelComboBoxItems(indices)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.DelComboBoxItems(&s.Combo, TListInteger{0, 2}); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"b"}, -1); }},
    {"SetComboBoxItemIndex(combo, index)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemIndex(&s.Combo, 2); }, ComboOf,
     [](TControlSet& s) { return s.Combo.ItemIndex() == 2; }},
    {"SetComboBoxItemIndex(registry, index)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemIndex(&s.Lists, 0, 2); }, ComboOf,
     [](TControlSet& s) { return s.Combo.ItemIndex() == 2; }},
    {"SetComboBoxItemIndex(combo, value)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemIndex(&s.Combo, std::string("b")); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 1; }},
    {"SetComboBoxItemIndex(registry, value)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemIndex(&s.Lists, 0, std::string("b")); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 1; }},
    {"SetComboBoxItemIndexAndNone", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxItemIndexAndNone(&s.Lists, 0, "q"); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxText", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       t.InsComboBoxItem(&s.Combo, "7");  // mode D: runs only when the lock is clear
       t.SetComboBoxText(&s.Combo, 7);
     },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxTextColor", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxTextColor(&s.Combo, 0xFF0000FF); },
     [](TControlSet& s) -> TFmxObject& { return *s.Combo.ListItems(2); },
     [](TControlSet& s) { return s.Combo.ListItems(2)->EffectiveFontColor() == 0xFF0000FF; }},
    {"SetComboBoxEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxEnabled(&s.Combo, false); }, ComboOf,
     [](TControlSet& s) { return !s.Combo.Enabled(); }},
    {"SetComboBoxEnabledIfNotEmpty", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxEnabledIfNotEmpty(&s.Combo, true); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxVisible(&s.Lists, 0, false); }, ComboOf,
     [](TControlSet& s) { return !s.Combo.Visible(); }},
    {"SetComboBoxVisibleThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxVisibleThreadSafe(&s.Lists, 0, false); },
     ComboOf, [](TControlSet& s) { return !s.Combo.Visible(); }},
    // Grid operations. The grid starts with 5 columns, 10 rows and every cell empty.
    {"ClrGridDataThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(1, 1, "x");
       t.ClrGridDataThreadSafe(&s.Grids, 0);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"ClrGridDataThreadSafe(grid, col, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(1, 1, "x");
       t.ClrGridDataThreadSafe(&s.Grid, 1, 1);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"ClrGridDataThreadSafe(registry, col, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(1, 1, "x");
       t.ClrGridDataThreadSafe(&s.Grids, 0, 1, 1);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"AddGridRow", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.AddGridRow(&s.Grid); }, GridOf,
     [](TControlSet& s) { return s.Grid.RowCount() == 11; }},
    {"SetGridSelectionMode", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridSelectionMode(&s.Grid, true); }, GridOf,
     [](TControlSet& s) { return s.Grid.SelectionMode() == TGridSelectionMode::smSingleRow; }},
    {"SetGridColReadOnly", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridColReadOnly(&s.Grids, 0, 2, true); }, GridOf,
     [](TControlSet& s) { return s.Grid.ColumnReadOnly(2); }},
    {"SetGridCellAsStringThreadSafe(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetGridCellAsStringThreadSafe(&s.Grids, 0, 3, 2, "x"); },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "x"; }},
    {"SetGridCellAsStringThreadSafe(grid)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridCellAsStringThreadSafe(&s.Grid, 3, 2, "x"); },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "x"; }},
    {"SetGridCellAsBooleanThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetGridCellAsBooleanThreadSafe(&s.Grids, 0, 3, 2, true);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == s.Grid.CheckTrue(); }},
    {"SetGridCellAsListIntegerThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       const TListInteger numbers{4, 2};
       t.SetGridCellAsListIntegerThreadSafe(&s.Grids, 0, 3, 2, &numbers);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "4,2"; }},
    {"SetGridCellAsDateTimeThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetGridCellAsDateTimeThreadSafe(&s.Grids, 0, 3, 2, "hh:nn", 0.5);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "12:00"; }},
    {"SetGridBeginUpdateThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridBeginUpdateThreadSafe(&s.Grids, 0); }, GridOf,
     [](TControlSet& s) {
       const bool updating = s.Grid.IsUpdating();
       s.Grid.EndUpdate();
       return updating;
     }},
    {"SetGridEndUpdateThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.BeginUpdate();
       t.SetGridEndUpdateThreadSafe(&s.Grids, 0);
     },
     GridOf, [](TControlSet& s) { return !s.Grid.IsUpdating(); }},
    {"SetGridRowCountThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridRowCountThreadSafe(&s.Grids, 0, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.RowCount() == 3; }},
    {"SetGridRowCount", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetGridRowCount(&s.Grid, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.RowCount() == 3; }},
    {"SetGridColCount", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetGridColCount(&s.Grid, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.ColumnCount() == 3; }},
    {"SetGridRowColorThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetGridRowColorThreadSafe(&s.Grids, 0, 2, 0xFF0000FF); },
     GridOf, [](TControlSet& s) { return s.Grid.FontColors(4, 2) == 0xFF0000FF; }},
    {"SetGridCellColorThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetGridCellColorThreadSafe(&s.Grids, 0, 4, 2, 0xFF0000FF);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Colors(4, 2) == 0xFF0000FF; }},
    {"SetGridEditingEnabled", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetGridEditingEnabled(&s.Grid, false); }, GridOf,
     [](TControlSet& s) { return !s.Grid.Options().Editing.Enabled; }},
    // Getters read on the caller's thread; the case writes what it read into the edit there.
    {"GetGridRowCount(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetGridRowCount(&s.Grid) == 10); },
     EditOf, ReadBack},
    {"GetGridRowCount(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetGridRowCount(&s.Grids, 0) == 10); },
     EditOf, ReadBack},
    {"GetGridTopRow", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetGridTopRow(&s.Grids, 0) == 1); },
     EditOf, ReadBack},
    {"GetGridRowSelected(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetGridRowSelected(&s.Grid) == 1); },
     EditOf, ReadBack},
    {"GetGridRowSelected(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetGridRowSelected(&s.Grids, 0) == 1); },
     EditOf, ReadBack},
    {"GetGridIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(4, 3, "17");
       ReadInto(s, t.GetGridIndex(&s.Grids, 0, 3) == 17);
     },
     EditOf, ReadBack},
    {"GetGridCellAsString(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(4, 3, "v");
       ReadInto(s, t.GetGridCellAsString(&s.Grid, 3, 4) == "v");
     },
     EditOf, ReadBack},
    {"GetGridCellAsString(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(4, 3, "v");
       ReadInto(s, t.GetGridCellAsString(&s.Grids, 0, 3, 4) == "v");
     },
     EditOf, ReadBack},
    // Grid presentations. Empty lists leave the title row only.
    {"SetGridAsTrackThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsTrackThreadSafe(&s.Grids, 0, "R", 0, 0); },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 0) == "R"; }},
    {"SetGridAsListMeasuredThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetGridAsListMeasuredThreadSafe(2, &s.Grids, 0, 0, 0, {}, {});
     },
     GridOf, TitleRowOnly},
    {"SetGridImportWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGridImportWind(&s.Grids, 0, {}, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridImportCurrent", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGridImportCurrent(&s.Grids, 0, {}, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsListWind(&s.Grids, 0, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridListFilterCoachBoat", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       const TListCoachBoat boats;
       t.SetGridListFilterCoachBoat(&s.Grids, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridListFilterWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       TListCoachBoat boats;
       t.SetGridListFilterWind(&s.Grids, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridListFilterCurrent", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       TListCoachBoat boats;
       t.SetGridListFilterCurrent(&s.Grids, 0, 10, 1, 1, 0, 0, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridAsListTrackThreadSafe", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsListTrackThreadSafe(&s.Grids, 0, 8, {}); },
     GridOf, TitleRowOnly},
    {"SetGridAsListTrackPoint", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsListTrackPoint(&s.Grids, 0, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListTrackPointX", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsListTrackPointX(&s.Grids, 0, TTrack()); },
     GridOf, TitleRowOnly},
    {"SetGridAsListBoatViewer", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetGridAsListBoatViewer(&s.Grid, TTrack()); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListLeaderBoard", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetGridAsListLeaderBoard(&s.Grids, 0, {{1, 0, 0.0f, "GER 1", "Ann"}});
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 0) == "GER 1"; }},
    {"SetGridAsListSyncGarmin", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetColumnCount(7);
       t.SetGridAsListSyncGarmin(&s.Grid, {{"Ann", "GER 1", "J70"}});
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(0, 1) == "Ann"; }},
    {"SetGridHeader", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGridHeader(&s.Grids, 0, 3, {"T"}); }, GridOf,
     [](TControlSet& s) { return s.Grid.Cells(3, 0) == "T"; }},
    // Labels and date and time edits.
    {"ClrLabel(label)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { PresetLabel(s); t.ClrLabel(&s.Label); }, LabelOf,
     LabelEmpty},
    {"ClrLabelThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { PresetLabel(s); t.ClrLabelThreadSafe(&s.Label); },
     LabelOf, LabelEmpty},
    {"ClrLabel(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { PresetLabel(s); t.ClrLabel(&s.Labels, 0); }, LabelOf,
     LabelEmpty},
    {"SetLabel(label, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Label, std::string("v")); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Labels, 0, std::string("v")); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, colour, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Label, 0xFF00FF00, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, colour, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Labels, 0, 0xFF00FF00, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Label, TDateTime{45091.5}); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, leg)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { PresetLabel(s); t.SetLabel(&s.Label, int32_t{2}); },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "x3"); }},
    {"SetLabel(registry, leg)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { PresetLabel(s); t.SetLabel(&s.Labels, 0, int32_t{2}); },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "x3"); }},
    {"SetLabel(registry, map, date-time)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetLabel(&s.Labels, 0, std::string("Harbour.map"), TDateTime{45091.5});
     },
     LabelOf, LabelChanged},
    {"SetLabel(registry, date-time)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Labels, 0, TDateTime{45091.5}); },
     LabelOf, LabelChanged},
    {"SetLabelThreadSafe(label)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetLabelThreadSafe(&s.Label, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabelThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetLabelThreadSafe(&s.Labels, 0, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabelHHMM", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetLabelHHMM(&s.Labels, 0, 3600); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, value, digits, valid)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetLabel(&s.Labels, 0, 1.5f, 1, true); }, LabelOf,
     LabelChanged},
    {"SetLabelNum", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetLabelNum(&s.Labels, 0, 1.5f, true); }, LabelOf,
     LabelChanged},
    {"SetLabelDirRel", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetLabelDirRel(&s.Labels, 0, 1, -3, true); },
     LabelOf, LabelChanged},
    {"SetLabelListViewCurrentMobile", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       const TDataFactory factory(0);
       t.SetLabelListViewCurrentMobile(&s.Labels, 0, &factory);
     },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "DATA"); }},
    {"SetLabelTime", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetLabelTime(&s.Labels, 0, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(label)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabelTimeThreadSafe(&s.Label, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabelTimeThreadSafe(&s.Labels, 0, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(race clock)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabelTimeThreadSafe(&s.Labels, 0, 2, 0, 1, 3); },
     LabelOf, LabelChanged},
    {"SetLabelVisible", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetLabelVisible(&s.Label, false); }, LabelOf,
     [](TControlSet& s) { return !s.Label.Visible(); }},
    {"SetLabelVisibleThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetLabelVisibleThreadSafe(&s.Labels, 0, false); },
     LabelOf, [](TControlSet& s) { return !s.Label.Visible(); }},
    {"SetDateEditEnabled", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetDateEditEnabled(&s.DateEdit, false); },
     DateEditOf, [](TControlSet& s) { return !s.DateEdit.Enabled(); }},
    {"SetDateEdit(edit)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetDateEdit(&s.DateEdit, 45091.75); }, DateEditOf,
     [](TControlSet& s) { return s.DateEdit.Date() == 45091; }},
    {"SetDateEdit(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetDateEdit(&s.Labels, 2, 45091.75); }, DateEditOf,
     [](TControlSet& s) { return s.DateEdit.Date() == 45091; }},
    {"GetDateEdit(edit)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.DateEdit.SetDate(45091);
       ReadInto(s, t.GetDateEdit(&s.DateEdit) == 45091);
     },
     EditOf, ReadBack},
    {"GetDateEdit(edit, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.DateEdit.SetDate(45091);
       ReadInto(s, t.GetDateEdit(&s.DateEdit, 10.5) == 45091.5);
     },
     EditOf, ReadBack},
    {"SetTimeEditEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetTimeEditEnabled(&s.TimeEdit, false); },
     TimeEditOf, [](TControlSet& s) { return !s.TimeEdit.Enabled(); }},
    {"SetTimeEdit(edit)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetTimeEdit(&s.TimeEdit, 0.25); }, TimeEditOf,
     [](TControlSet& s) { return s.TimeEdit.Time() == 0.25; }},
    {"SetTimeEdit(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetTimeEdit(&s.Labels, 3, 0.25); }, TimeEditOf,
     [](TControlSet& s) { return s.TimeEdit.Time() == 0.25; }},
    {"SetTimeEditReadOnly", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetTimeEditReadOnly(&s.Labels, 3, true); },
     TimeEditOf, [](TControlSet& s) { return s.TimeEdit.ReadOnly(); }},
    {"GetTimeEdit(edit)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.TimeEdit.SetTime(0.25);
       ReadInto(s, t.GetTimeEdit(&s.TimeEdit) == 0.25);
     },
     EditOf, ReadBack},
    {"GetTimeEdit(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.TimeEdit.SetTime(0.25);
       ReadInto(s, t.GetTimeEdit(&s.Labels, 3) == 0.25);
     },
     EditOf, ReadBack},
    {"GetTimeEdit(edit, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.TimeEdit.SetTime(0.25);
       ReadInto(s, t.GetTimeEdit(&s.TimeEdit, 10.5) == 10.25);
     },
     EditOf, ReadBack},
    // Expanders, layouts, toggles and tab controls.
    {"SetExpanderVisible(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderVisible(&s.Expander, false); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderVisible(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderVisible(&s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderHeightThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderHeightThreadSafe(&s.Toggles, kExpander, 50);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Height() == 50; }},
    {"SetExpanderEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderEnabled(&s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderEnabledThreadSafe(&s.Expander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderEnabledThreadSafe(&s.Toggles, kExpander, false);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderText(expander, text)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Expander, "T"); }, ExpanderOf,
     [](TControlSet& s) { return s.Expander.Text() == "T"; }},
    {"SetExpanderText(registry, map, date)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderText(&s.Toggles, kExpander, std::string("M"), TDate{0});
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat data - M"; }},
    {"SetExpanderText(expander, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Expander, "M", "", 45091.5); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderText(&s.Toggles, kExpander, "M", "", 45091.5);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, boat, leg)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Toggles, kExpander, 0, 0, true); },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat 1 - 1"; }},
    {"SetExpanderOpen", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Expander.SetIsExpanded(false);
       t.SetExpanderOpen(&s.Expander);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.IsExpanded(); }},
    {"SetExpanderClosed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderClosed(&s.Expander); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.IsExpanded(); }},
    {"SetLayoutVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetLayoutVisible(&s.Layout, false); }, LayoutOf,
     [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"SetLayoutVisibleThreadSafe", TExecutionMode::K,
     [](TFormTools& t, TControlSet& s) {
       t.SetLayoutVisibleThreadSafe(&s.Toggles, kLayout, false);
     },
     LayoutOf, [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"GetLayoutRepaint", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.GetLayoutRepaint(&s.Toggles, kLayout); }, LayoutOf,
     [](TControlSet& s) { return s.Layout.RepaintCount() == 1; }},
    {"SetLayoutColor", TExecutionMode::P,  // the canvas, not the layout, records the painting
     [](TFormTools& t, TControlSet& s) {
       t.SetLayoutColor(&s.Toggles, kLayout, 0xFF00FF00);
       ReadInto(s, s.Layout.Canvas().Log().size() == 3);
     },
     EditOf, ReadBack},
    {"GetLayoutHeight", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetLayoutHeight(&s.Layout) == 0.0f); },
     EditOf, ReadBack},
    {"SetFlowLayoutEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetFlowLayoutEnabledThreadSafe(&s.Toggles, kFlowLayout, false);
     },
     [](TControlSet& s) -> TFmxObject& { return s.FlowLayout; },
     [](TControlSet& s) { return !s.FlowLayout.Enabled(); }},
    {"SetCheckBoxVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxVisible(&s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Visible(); }},
    {"SetCheckBoxEnabled(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxEnabled(&s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxEnabled(&s.Toggles, kCheckBox, false); },
     CheckBoxOf, [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxChecked(&s.CheckBox, true); }, CheckBoxOf,
     [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxChecked(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxChecked(&s.Toggles, kCheckBox, true); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxText(&s.Toggles, kCheckBox, "T"); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Text() == "T"; }},
    {"SetCheckBoxWidth", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxWidth(&s.Toggles, kCheckBox, 70); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Width() == 70; }},
    {"GetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.CheckBox.SetIsChecked(true);
       ReadInto(s, t.GetCheckBoxChecked(&s.CheckBox));
     },
     EditOf, ReadBack},
    {"GetCheckBoxChecked(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.CheckBox.SetIsChecked(true);
       ReadInto(s, t.GetCheckBoxChecked(&s.Toggles, kCheckBox));
     },
     EditOf, ReadBack},
    {"SetRadioButtonEnabled(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonEnabled(&s.Radio, false); }, RadioOf,
     [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonEnabled(&s.Toggles, kRadio, false); },
     RadioOf, [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(registry, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Toggles, kRadio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, int32_t{1}); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, &s.Radio2, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButton(registry pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Toggles, kRadio, kRadio2, true); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButtonGroup(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonGroup({&s.Radio2, &s.Radio}, 1); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButtonGroup(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetRadioButtonGroup(&s.Toggles, TListInteger{kRadio2, kRadio}, 1);
     },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"GetRadioButton(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       ReadInto(s, t.GetRadioButton(&s.Radio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       ReadInto(s, t.GetRadioButton(&s.Toggles, kRadio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       bool value = false;
       t.GetRadioButton(&s.Radio, value);
       ReadInto(s, value);
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       int32_t value = 0;
       t.GetRadioButton(&s.Radio, value);
       ReadInto(s, value == 1);
     },
     EditOf, ReadBack},
    {"GetRadioButtonEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetRadioButtonEnabled(&s.Radio)); },
     EditOf, ReadBack},
    {"SetSpeedButtonEnabled(speed button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonEnabled(&s.Speed, false); }, SpeedOf,
     [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonEnabled(&s.Toggles, kSpeed, false); },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetSpeedButtonEnabledThreadSafe(&s.Toggles, kSpeed, false);
     },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonPressed(&s.Speed, true); }, SpeedOf,
     [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonGroupPressed({&s.Speed2, &s.Speed}, 1); },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetSpeedButtonGroupPressed(&s.Toggles, TListInteger{kSpeed2, kSpeed}, 1);
     },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"GetSpeedButtonGroupPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       ReadInto(s, t.GetSpeedButtonGroupPressed(&s.Toggles, TListInteger{kSpeed2, kSpeed}) == 1);
     },
     EditOf, ReadBack},
    {"GetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       ReadInto(s, t.GetSpeedButtonPressed(&s.Speed));
     },
     EditOf, ReadBack},
    {"SetSwitch(switch)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetSwitch(&s.Switch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitch(&s.Toggles, kSwitch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitchEnabled(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitchEnabled(&s.Switch, false); }, SwitchOf,
     [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"SetSwitchEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitchEnabled(&s.Toggles, kSwitch, false); },
     SwitchOf, [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"GetSwitch(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Switch.SetIsChecked(true);
       ReadInto(s, t.GetSwitch(&s.Switch));
     },
     EditOf, ReadBack},
    {"GetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Switch.SetIsChecked(true);
       ReadInto(s, t.GetSwitch(&s.Toggles, kSwitch));
     },
     EditOf, ReadBack},
    {"SetRectangleFillColor(rectangle)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRectangleFillColor(&s.Rectangle, 0xFF00FF00); },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetRectangleFillColor(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetRectangleFillColor(&s.Toggles, kRectangle, 0xFF00FF00);
     },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetAlphaTrackBar(value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetAlphaTrackBar(&s.TrackBar, 0.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 0.5f; }},
    {"SetAlphaTrackBar(range, value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetAlphaTrackBar(&s.TrackBar, 0, 2, 1.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 1.5f; }},
    {"GetAlphaTrackBar", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.TrackBar.SetValue(0.25f);
       ReadInto(s, t.GetAlphaTrackBar(&s.TrackBar) == 0.25f);
     },
     EditOf, ReadBack},
    {"GetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlIndex(&s.Tabs) == 1);
     },
     EditOf, ReadBack},
    {"SetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlIndex(&s.Tabs, 1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetTabControlText", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Tabs.SetTabIndex(0);
       t.SetTabControlText(&s.Tabs, "T");
     },
     [](TControlSet& s) -> TFmxObject& { return *s.Tab0; },
     [](TControlSet& s) { return s.Tab0->Text() == "T"; }},
    {"GetTabControlTag(tab control)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Tab1->SetTag(7);
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlTag(&s.Tabs) == 7);
     },
     EditOf, ReadBack},
    {"GetTabControlTag(registry)", TExecutionMode::D,  // reads through the guarded form
     [](TFormTools& t, TControlSet& s) {
       s.Tab1->SetTag(7);
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlTag(&s.Toggles, kTabs) == 7);
     },
     EditOf, ReadBack},
    {"SetTabControlEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlEnabledThreadSafe(&s.Toggles, kTabs, false);
     },
     TabsOf, [](TControlSet& s) { return !s.Tabs.Enabled(); }},
    // The tab rebuilds find two tabs and none selected: afterwards one tab, selected.
    {"SetTabControlTabsCommonData", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       TListBoundary boundaries;
       boundaries.Add();
       t.SetTabControlTabsCommonData(&s.Tabs, &boundaries);
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsWind(&s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlTabsWind(&s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsCurrent(&s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlTabsCurrent(&s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsTracks", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsTracks(&s.Tabs, TListTrack(1)); },
     TabsOf, OneNewTabSelected},
    {"SlideForwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SlideForwardTabItem(&s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideForwardTabItem(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideForwardTabItem(&s.Tabs, s.Tab1, nullptr, nullptr);
     },
     TabsOf, [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideBackwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SlideBackwardTabItem(&s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetHideMultiView", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.MultiView.ShowMaster();
       t.SetHideMultiView(&s.MultiView);
     },
     MultiViewOf, [](TControlSet& s) { return !s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideMultiViewByTabControl(s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1, nullptr,
                                    nullptr);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideMultiViewByTabControl(s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
    // List boxes.
    {"SetListBoxItems(registry, list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.Lists, 1, TwoTexts()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"x", "y"}); }},
    {"SetListBoxItems(list box, list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.ListBox, TwoTexts()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"x", "y"}); }},
    {"SetListBoxItems(list box, text)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.ListBox, std::string("d")); },
     ListBoxOf, [](TControlSet& s) { return s.ListBox.Count() == 4; }},
    {"SetListBoxItems(registry, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.Lists, 1, "R", TStringList()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"none"}); }},
    {"SetListBoxItems(list box, region, list)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.ListBox, "R", TStringList()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {}); }},
    {"SetListBoxItems(list box, list, access)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItems(&s.ListBox, TwoTexts(), {true}); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"x", "y"}); }},
    {"SetListBoxItems(list box, list, access, indices)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       t.SetListBoxItems(&s.ListBox, TwoTexts(), {true, true}, {1});
     },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"y"}); }},
    {"SetListBoxItems(registry, coach boats)", TExecutionMode::K,
     [](TFormTools& t, TControlSet& s) {
       t.SetListBoxItems(&s.Lists, 1, TListCoachBoat::kSourceCurrent,
                         s.Factory->InterfaceCoachBoat.ListCoachBoat);
     },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"Alpha"}); }},
    {"InsListBoxItem(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.InsListBoxItem(&s.ListBox, "z"); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Items().front() == "z"; }},
    {"InsListBoxItem(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.InsListBoxItem(&s.Lists, 1, "z"); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Items().front() == "z"; }},
    {"ClrListBoxItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.ClrListBoxItems(&s.ListBox); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Count() == 0; }},
    {"SetListBoxItemIndex(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemIndex(&s.ListBox, 2); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.ItemIndex() == 2; }},
    {"SetListBoxItemIndex(registry, index)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemIndex(&s.Lists, 1, 2); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.ItemIndex() == 2; }},
    {"SetListBoxItemIndex(registry, text)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemIndex(&s.Lists, 1, "2 - b"); },
     ListBoxOf, [](TControlSet& s) { return s.ListBox.ItemIndex() == 1; }},
    {"SetListBoxItemText(list box, row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemText(&s.ListBox, 2, "C"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "C"; }},
    {"SetListBoxItemText(registered row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemText(&s.Lists, 4, std::string("C")); },
     [](TControlSet& s) -> TFmxObject& { return s.Row; },
     [](TControlSet& s) { return s.Row.Text() == "C"; }},
    {"SetListBoxItemText(registry, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemText(&s.Lists, 1, 2, "C"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "C"; }},
    {"SetListBoxItemWaypoint", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemWaypoint(&s.Lists, 1, 2, "Gate"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "3 - Gate"; }},
    {"ClrListBoxItemText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.ClrListBoxItemText(&s.ListBox, 2); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text().empty(); }},
    {"SetListBoxItemVisible(list box, row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemVisible(&s.ListBox, 2, false); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return !s.ListBox.ListItems(2)->Visible(); }},
    {"SetListBoxItemVisible(registered row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxItemVisible(&s.Lists, 4, false); },
     [](TControlSet& s) -> TFmxObject& { return s.Row; },
     [](TControlSet& s) { return !s.Row.Visible(); }},
    {"SetListBoxLabelText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxLabelText(&s.ListBox, 0, "label"); },
     [](TControlSet& s) -> TFmxObject& { return *s.RowLabel; },
     [](TControlSet& s) { return s.RowLabel->Text() == "label"; }},
    {"ClrListBoxLabelText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.ClrListBoxLabelText(&s.ListBox, 0); },
     [](TControlSet& s) -> TFmxObject& { return *s.RowLabel; },
     [](TControlSet& s) { return s.RowLabel->Text().empty(); }},
    {"SetListBoxEnabledThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxEnabledThreadSafe(&s.ListBox, false); },
     ListBoxOf, [](TControlSet& s) { return !s.ListBox.Enabled(); }},
    {"SetListBoxHeight", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxHeight(&s.Lists, 1, 77); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Height() == 77; }},
    {"SetListBoxComboItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListBoxComboItems(&s.ListBox, 2, TwoTexts()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"1", "2"}); }},
    {"SetListBoxComboItemIndices", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetListBoxComboItems(&s.ListBox, 2, TwoTexts());  // mode D as well
       t.SetListBoxComboItemIndices(&s.ListBox, 2, {1});
     },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(1); },
     [](TControlSet& s) { return s.ListBox.Count() == 2 && !s.ListBox.ListItems(1)->Visible(); }},
    {"SetComboBoxParent", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetComboBoxParent(&s.Combo, &s.ListBox, 1); },
     ComboOf, [](TControlSet& s) { return s.Combo.Parent() == s.ListBox.ListItems(1); }},
    // List views.
    {"AddListViewHeader", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.AddListViewHeader(&s.ListView, "d"); }, ListViewOf,
     [](TControlSet& s) { return ViewOf(s).Count() == 4; }},
    {"AddListViewText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.AddListViewText(&s.ListView, "d"); }, ListViewOf,
     [](TControlSet& s) { return ViewOf(s).Count() == 4; }},
    {"AddListViewDetail", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.AddListViewDetail(&s.ListView, 1, "d"); }, ListViewOf,
     [](TControlSet& s) { return DetailOf(s, 1) == "d"; }},
    {"ClrListViewResultsThreadSafe", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.ClrListViewResultsThreadSafe(&s.ListView); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 31; }},
    {"SetListViewResultsThreadSafe(list view)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewResultsThreadSafe(&s.ListView, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewResultsThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewResultsThreadSafe(&s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewCourseThreadSafe(list view)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewCourseThreadSafe(&s.ListView, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewCourseThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewCourseThreadSafe(&s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewTides(list view)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListViewTides(&s.ListView, {OneDay()}); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewTides(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetListViewTides(&s.Lists, 2, {OneDay()}); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewWaypoints", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewWaypoints(&s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewWaypointItemIndex", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewWaypointItemIndex(&s.Lists, 2, 1, 3, 1); },
     ListLabelOf,
     [](TControlSet& s) { return s.ListLabel.Text() == "b" && ViewOf(s).ItemIndex() == 1; }},
    {"SetListViewListTracks", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewListTracks(&s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 2; }},
    {"SetListViewCurrentMobile", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetListViewCurrentMobile(&s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 2; }},
    // Buttons, menus, forms, memo, images, timers, spin boxes, text shapes and glyphs.
    {"SetButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabled(&s.Button, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabled(&s.Registry, 2, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabledThreadSafe(button)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabledThreadSafe(&s.Button, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabledThreadSafe(&s.Registry, 2, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonVisible(&s.Button, false); }, ButtonOf,
     [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonVisibleThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonVisibleThreadSafe(&s.Registry, 2, false); },
     ButtonOf, [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonText(&s.Registry, 2, "Go"); }, ButtonOf,
     [](TControlSet& s) { return s.Button.Text() == "Go"; }},
    {"SetButtonTextColor", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonTextColor(&s.Registry, 2, 0xFF0000FF); },
     ButtonOf, [](TControlSet& s) { return s.Button.TextSettings().FontColor == 0xFF0000FF; }},
    {"SetCornerButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonEnabled(&s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonEnabled(&s.Lists, 11, false); },
     CornerOf, [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonVisible(&s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Visible(); }},
    {"SetButtonGrouping", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonGrouping(&s.ButtonLayout, {&s.Button}); },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 100; }},
    {"SetAlignButtons", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetAlignButtons(&s.Registry, &s.ButtonLayout, nullptr);
     },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 116; }},
    {"SetMenuItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemText(&s.MenuItem, "Open"); }, MenuItemOf,
     [](TControlSet& s) { return s.MenuItem.Text() == "Open"; }},
    {"SetMenuItemEnabled(item)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemEnabled(&s.MenuItem, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemEnabled(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemEnabled(&s.Lists, 10, false); },
     MenuItemOf, [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemVisible(&s.Lists, 10, false); },
     MenuItemOf, [](TControlSet& s) { return !s.MenuItem.Visible(); }},
    {"SetFormHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormHeight(&s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientHeight() == 300; }},
    {"SetFormWidth", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormWidth(&s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientWidth() == 300; }},
    {"SetFormCaption", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormCaption(&s.Form, "Polars"); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars"; }},
    {"SetFormCaption(boat)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormCaption(&s.Form, "Polars", 1, true); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars boat 2"; }},
    {"ClrMemo", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Memo.SetText("old");
       t.ClrMemo(&s.Memo);
     },
     MemoOf, [](TControlSet& s) { return s.Memo.Text().empty(); }},
    {"SetMemo(memo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMemo(&s.Memo, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"SetMemo(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMemo(&s.Lists, 6, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"ClrImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Image.SetSize(4, 3);
       t.ClrImage(&s.Image, 0xFF00FF00);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Width() == 4; }},
    {"SetImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       TMemoryStream stream;
       stream.Write(SmallPng().data(), static_cast<int64_t>(SmallPng().size()));
       stream.Seek(0, soBeginning);
       t.SetImage(&s.Image, stream);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Height() == 3; }},
    {"SetImageVisible", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetImageVisible(&s.Image, false); }, ImageOf,
     [](TControlSet& s) { return !s.Image.Visible(); }},
    {"SetImageSize", TExecutionMode::P,  // made also while the lock is set
     [](TFormTools& t, TControlSet& s) { t.SetImageSize(&s.Image, 5, 6); }, ImageOf,
     [](TControlSet& s) { return s.Image.Width() == 5 && s.Image.Height() == 6; }},
    // Repainting and laying out record no thread: these rows check the call and the lock.
    {"RepaintImage(image)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.RepaintImage(&s.Image); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"RepaintImage(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.RepaintImage(&s.Lists, 7); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"ResizeImage", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.ResizeImage(&s.Lists, 7); }, ImageOf,
     [](TControlSet&) { return true; }},
    {"SetTimerEnabled", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabled(&s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabledThreadSafe(&s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabled(&s.Lists, 12, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabledThreadSafe(&s.Lists, 12, true); },
     nullptr, [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"GetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Timer.SetEnabled(true);
       ReadInto(s, t.GetTimerEnabled(&s.Lists, 12));
     },
     EditOf, ReadBack},
    {"SetTimerInterval", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerInterval(&s.Timer, 250); }, nullptr,
     [](TControlSet& s) { return s.Timer.Interval() == 250; }, TimerThread},
    {"SetTimerRefresh", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerRefresh(&s.Timer); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetSpinBoxMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxMax(&s.SpinBox, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Max() == 50; }},
    {"SetSpinBoxMinMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxMinMax(&s.SpinBox, 5, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Min() == 5 && s.SpinBox.Max() == 50; }},
    {"SetSpinBoxValue", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxValue(&s.SpinBox, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetSpinBox", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBox(&s.Lists, 5, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetText(&s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetTextThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTextThreadSafe(&s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetGlyphIndex", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGlyphIndex(&s.Glyph, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
    {"SetGlyphIndexThreadsafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGlyphIndexThreadsafe(&s.Lists, 9, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
    // Readers of the list and small controls: each writes into the edit what it read.
    {"GetListBoxItemIndex(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       ReadInto(s, t.GetListBoxItemIndex(&s.ListBox) == 1);
     },
     EditOf, ReadBack},
    {"GetListBoxItem", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       ReadInto(s, t.GetListBoxItem(&s.ListBox) == "2 - b");
     },
     EditOf, ReadBack},
    {"GetListBoxWaypointIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       s.Factory->InterfaceMap.MapListBuoysNames.Add("b");  // the tenth name
       ReadInto(s, t.GetListBoxWaypointIndex(&s.Lists, 1, *s.Factory) == 9);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(spin box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.SpinBox.SetValue(3);
       ReadInto(s, t.GetSpinBoxValue(&s.SpinBox) == 3);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.SpinBox.SetValue(3);
       ReadInto(s, t.GetSpinBoxValue(&s.Lists, 5) == 3);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       int32_t byVar = -1;
       t.GetComboBoxItemIndex(&s.Combo, byVar);
       ReadInto(s, t.GetComboBoxItemIndex(&s.Combo) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       int32_t byVar = -1;
       t.GetComboBoxItemIndex(&s.Lists, 0, byVar);
       ReadInto(s, t.GetComboBoxItemIndex(&s.Lists, 0) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(sender)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       ReadInto(s, t.GetComboBoxItemIndex(static_cast<TObject*>(&s.Combo)) == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string byVar;
       t.GetComboBoxItem(&s.Combo, byVar);
       ReadInto(s, t.GetComboBoxItem(&s.Combo) == "b" && byVar == "b");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string selected, third;
       t.GetComboBoxItem(&s.Lists, 0, selected);
       t.GetComboBoxItem(&s.Lists, 0, 2, third);
       ReadInto(s, selected == "b" && third == "c");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry, number)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.Assign(std::vector<std::string>{"15"});
       s.Combo.SetItemIndex(0);
       int32_t number = 0;
       t.GetComboBoxItem(&s.Lists, 0, number);
       ReadInto(s, number == 15);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemCount", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetComboBoxItemCount(&s.Combo) == 3); },
     EditOf, ReadBack},
    {"GetComboBoxTimeStep", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.Assign(std::vector<std::string>{"10 min"});
       s.Combo.SetItemIndex(0);
       int32_t seconds = 0;
       t.GetComboBoxTimeStep(&s.Combo, seconds);
       ReadInto(s, seconds == 600);
     },
     EditOf, ReadBack},
    {"GetListBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(2);
       ReadInto(s, t.GetListBoxItemIndex(&s.Lists, 1) == 2);
     },
     EditOf, ReadBack},
    {"GetListBoxItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListBoxItemText(&s.Lists, 1, 2) == "3 - c");
     },
     EditOf, ReadBack},
    {"GetListBoxItemTag", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.ListItems(2)->SetTag(42);
       ReadInto(s, t.GetListBoxItemTag(&s.ListBox, 2) == 42);
     },
     EditOf, ReadBack},
    {"GetListBoxItemWaypoint", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListBoxItemWaypoint(&s.Lists, 1, 2) == "c");
     },
     EditOf, ReadBack},
    {"GetListBoxListWaypoints", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Factory->InterfaceMap.MapListBuoysNames.Add("c");  // the tenth name
       t.GetListBoxListWaypoints(&s.Lists, 1, *s.Factory);
       ReadInto(s, s.Factory->InterfaceCourse.CourseWayPoints == TListInteger{9});
     },
     EditOf, ReadBack},
    {"GetComboBoxParentIndex", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetParent(s.ListBox.ListItems(2));
       ReadInto(s, t.GetComboBoxParentIndex(&s.Combo) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(list view, registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.SetItemIndex(2);
       ReadInto(s, t.GetListViewItemIndex(&s.ListView) == 2 &&
                       t.GetListViewItemIndex(&s.Lists, 2) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(value)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListViewItemIndex(&s.ListView, "b") == 1);
     },
     EditOf, ReadBack},
    {"GetListViewItem, GetListViewItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       const TListViewItem* item = t.GetListViewItem(&s.Lists, 2, 1);
       ReadInto(s, item != nullptr && item->Text == "b" &&
                       t.GetListViewItemText(&s.Lists, 2, 1) == "b");
     },
     EditOf, ReadBack},
    {"GetListViewItemHeaderAsDate", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       TListViewItem& header = s.ListView.Items(0);
       header.Purpose = TListItemPurpose::Header;
       header.Text = "15.03.2023";
       ReadInto(s, t.GetListViewItemHeaderAsDate(&s.Lists, 2, 2) == 45000.0);
     },
     EditOf, ReadBack},
    {"GetListViewItemDetailAsTimeBeg, End", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.Items(1).Detail = "06:00:00 - 18:00:00";
       ReadInto(s, t.GetListViewItemDetailAsTimeBeg(&s.Lists, 2, 1) == 0.25 &&
                       t.GetListViewItemDetailAsTimeEnd(&s.Lists, 2, 1) == 0.75);
     },
     EditOf, ReadBack},
    {"GetImageWidth, GetImageHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Image.SetSize(4.5f, 3.5f);
       ReadInto(s, t.GetImageWidth(&s.Lists, 7) == 4 && t.GetImageHeight(&s.Lists, 7) == 3);
     },
     EditOf, ReadBack},
};

TEST(CTFormToolsConcurrent, EveryOperationFollowsItsMode) {
  for (const TOperationCase& op : kOperations) {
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

}  // namespace
