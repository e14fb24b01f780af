#include "data/CTFormTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsProgress.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormInput.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/SysUtils.h"

namespace {

TEST(CTFormTools, StartsWithTheUILockSetAndTheOtherLocksClear) {
  TFormTools tools;
  EXPECT_TRUE(tools.GetLockUI());
  EXPECT_FALSE(tools.GetLockApp());
  EXPECT_FALSE(tools.GetLockGesture());
  EXPECT_FALSE(tools.IsIpad());
  tools.UnlockUI();
  EXPECT_FALSE(tools.GetLockUI());
  tools.SetLockApp(true);
  EXPECT_TRUE(tools.GetLockUI());  // the application lock counts as a UI lock
}

TEST(CTFormTools, GetObjectNilForEveryKindOfMissingEntry) {
  TFormTools tools;
  TEdit edit;
  const TObjectList registry{&edit, nullptr};
  struct TCase {
    const TObjectList* List;
    int32_t Index;
    bool Nil;
  };
  const TCase cases[] = {{nullptr, 0, true},
                         {&registry, -1, true},
                         {&registry, 2, true},
                         {&registry, 1, true},
                         {&registry, 0, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(tools.GetObjectNil(c.List, c.Index), c.Nil);
  }
}

// How an accessor treats the four kinds of bad entry.
enum class TGives { Control, Nil, RangeError, CastError };

struct TAccessorCase {
  const char* Name;
  std::function<TFmxObject*(TFormTools&, const TObjectList*, int32_t)> Get;
  TGives OnNegative;
  TGives OnWrongClass;
};

template <class T, T* (TFormTools::*Getter)(const TObjectList*, int32_t) const>
TFmxObject* Call(TFormTools& tools, const TObjectList* list, int32_t index) {
  return (tools.*Getter)(list, index);
}

// Entry 0 holds the accessor's own class; entry 1 a control of another class.
TEST(CTFormTools, AccessorsTreatBadEntriesAsTheirTableSays) {
  TEdit edit;
  TButton button;
  TLabel label;
  TListView listView;
  TTMSFMXGrid grid;
  TProgressBar bar;
  TListBox listBox;
  TComboBox combo;
  TExpander expander;
  TLayout layout;
  TMenuItem menuItem;
  TText text;
  TSwitch other;
  struct TRow {
    TAccessorCase Case;
    TFmxObject* Own;
  };
  const TRow rows[] = {
      {{"GetEdit", Call<TEdit, &TFormTools::GetEdit>, TGives::RangeError, TGives::Nil}, &edit},
      {{"GetButton", Call<TButton, &TFormTools::GetButton>, TGives::RangeError, TGives::Nil},
       &button},
      {{"GetLabel", Call<TLabel, &TFormTools::GetLabel>, TGives::Nil, TGives::Nil}, &label},
      {{"GetListView", Call<TListView, &TFormTools::GetListView>, TGives::Nil, TGives::Nil},
       &listView},
      {{"GetGrid", Call<TTMSFMXGrid, &TFormTools::GetGrid>, TGives::Nil, TGives::CastError}, &grid},
      {{"GetProgressBar", Call<TProgressBar, &TFormTools::GetProgressBar>, TGives::Nil,
        TGives::CastError},
       &bar},
      {{"GetListBox", Call<TListBox, &TFormTools::GetListBox>, TGives::RangeError,
        TGives::CastError},
       &listBox},
      {{"GetComboBox", Call<TComboBox, &TFormTools::GetComboBox>, TGives::RangeError,
        TGives::CastError},
       &combo},
      {{"GetExpander", Call<TExpander, &TFormTools::GetExpander>, TGives::RangeError,
        TGives::CastError},
       &expander},
      {{"GetLayout", Call<TLayout, &TFormTools::GetLayout>, TGives::RangeError, TGives::CastError},
       &layout},
      {{"GetMenuItem", Call<TMenuItem, &TFormTools::GetMenuItem>, TGives::RangeError,
        TGives::CastError},
       &menuItem},
      {{"GetText", Call<TText, &TFormTools::GetText>, TGives::RangeError, TGives::CastError},
       &text},
  };
  TFormTools tools;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Case.Name);
    const TObjectList registry{row.Own, &other, nullptr};
    const auto& get = row.Case.Get;
    EXPECT_EQ(get(tools, &registry, 0), row.Own);
    EXPECT_EQ(get(tools, &registry, 2), nullptr);  // nil entry
    EXPECT_EQ(get(tools, &registry, 3), nullptr);  // index = count
    EXPECT_EQ(get(tools, nullptr, 0), nullptr);
    if (row.Case.OnNegative == TGives::RangeError) {
      EXPECT_THROW(get(tools, &registry, -1), EArgumentOutOfRangeException);
    } else {
      EXPECT_EQ(get(tools, &registry, -1), nullptr);
    }
    if (row.Case.OnWrongClass == TGives::CastError) {
      EXPECT_THROW(get(tools, &registry, 1), EInvalidCast);
    } else {
      EXPECT_EQ(get(tools, &registry, 1), nullptr);
    }
  }
}

TEST(CTFormTools, GetCanvasOfARegisteredImage) {
  TFormTools tools;
  TImage image;
  TLabel label;
  const TObjectList registry{&image, nullptr, &label};
  EXPECT_EQ(tools.GetCanvas(&registry, 0), &image.Bitmap().Canvas());
  EXPECT_EQ(tools.GetCanvas(&registry, 1), nullptr);
  EXPECT_EQ(tools.GetCanvas(&registry, 5), nullptr);
  EXPECT_THROW(tools.GetCanvas(&registry, 2), EInvalidCast);
}

// Which controls a job switches: by index the ones a user could start a change with, by list
// the containers and the main switches.
TEST(CTFormTools, SetEnabledThreadSafeSwitchesOnlyItsClasses) {
  TEdit edit;
  TLabel label;
  TListBox listBox;
  TLayout layout;
  TExpander expander;
  TComboBox combo;
  TCheckBox check;
  TRadioButton radio;
  TButton button;
  TCornerButton corner;
  TSpeedButton speed;
  TTimeEdit timeEdit;
  TMenuItem menuItem;
  TTMSFMXGrid grid;
  struct TCase {
    TControl* Control;
    bool ByIndex;
    bool ByList;
  };
  const TCase cases[] = {{&edit, false, false},   {&label, false, false},  {&listBox, false, false},
                         {&layout, false, true},  {&expander, true, true}, {&combo, true, false},
                         {&check, true, true},    {&radio, true, false},   {&button, true, true},
                         {&corner, true, false},  {&speed, true, false},   {&timeEdit, true, false},
                         {&menuItem, true, true}, {&grid, true, false}};
  TObjectList registry{nullptr};
  TListInteger indices{-1, 0, 99};  // nil entry and indexes outside are skipped
  for (const TCase& c : cases) {
    indices.push_back(static_cast<int32_t>(registry.size()));
    registry.push_back(c.Control);
  }
  TFormTools tools;  // UI lock set: the job's enabling acts all the same
  tools.SetEnabledThreadSafe(&registry, &indices, false);
  EXPECT_FALSE(tools.GetLockUI());
  for (const TCase& c : cases) EXPECT_EQ(c.Control->Enabled(), !c.ByIndex);
  for (const TCase& c : cases) c.Control->SetEnabled(true);
  tools.SetEnabledThreadSafe(&registry, false);
  for (const TCase& c : cases) EXPECT_EQ(c.Control->Enabled(), !c.ByList);
}

TEST(CTFormTools, SetEnabledThreadSafeWithoutIndicesOnlyReleasesTheLock) {
  TFormTools tools;
  TButton button;
  const TObjectList registry{&button};
  const TListInteger none;
  tools.SetEnabledThreadSafe(&registry, &none, false);
  EXPECT_FALSE(tools.GetLockUI());
  tools.LockUI();
  tools.SetEnabledThreadSafe(&registry, nullptr, false);
  tools.SetEnabledThreadSafe(nullptr, false);
  EXPECT_FALSE(tools.GetLockUI());
  EXPECT_TRUE(button.Enabled());
}

// Two messages 2 s apart into two edits: the one timer starts again with the second message and
// clears only the edit named last, a full 3 s after its message (a message shown shortly after
// another was once gone after a moment); the first edit keeps its text.
TEST(CTFormTools, TheMessageClearsItselfThreeSecondsAfterTheLastMessage) {
  TVirtualClock clock;
  TScopedClock scoped(clock);
  TFormTools tools;  // UI lock set: messages appear all the same
  TEdit first, second;
  struct TStep {
    const char* Action;
    int64_t AdvanceMs;
    const char* First;
    const char* Second;
  };
  const TStep steps[] = {{"first", 2000, "Saved", ""}, {"second", 999, "Saved", "Loaded"},
                         {"", 1, "Saved", "Loaded"},   {"", 1999, "Saved", "Loaded"},
                         {"", 1, "Saved", ""},         {"", 5000, "Saved", ""}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Action);
    if (std::string(step.Action) == "first") tools.SetMessage(&first, "Saved");
    if (std::string(step.Action) == "second") tools.SetMessage(&second, "Loaded");
    clock.Advance(step.AdvanceMs);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(first.Text(), step.First);
    EXPECT_EQ(second.Text(), step.Second);
  }
  tools.SetMessage(static_cast<TEdit*>(nullptr), "ignored");
  const TObjectList registry{&first, nullptr, &second};
  tools.SetMessage(&registry, 1, "nowhere");  // nil entry: nothing
  EXPECT_THROW(tools.SetMessage(&registry, 3, "x"), EArgumentOutOfRangeException);
  TLabel label;
  const TObjectList labels{&label};
  EXPECT_THROW(tools.SetMessage(&labels, 0, "x"), EInvalidCast);
}

// A form freed while its message shows (any dialog at the program's end): the tick that comes
// after it forgets the freed edit and clears no other; a toolbox freed before the edit of its
// last message leaves the edit free to go.
TEST(CTFormTools, AMessageEditFreedWhileItsMessageShowsIsForgotten) {
  TVirtualClock clock;
  TScopedClock scoped(clock);
  TEdit earlier;
  {
    TFormTools tools;
    auto form = std::make_unique<TForm>();
    tools.SetMessage(&earlier, "Saved");
    tools.SetMessage(new TEdit(form.get()), "Loaded");
    form.reset();
    clock.Advance(3000);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(earlier.Text(), "Saved");
    tools.SetMessage(&earlier, "Loaded");  // the next message clears itself as ever
    clock.Advance(3000);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(earlier.Text(), "");
    tools.SetMessage(&earlier, "Kept");
  }
  EXPECT_EQ(earlier.Text(), "Kept");  // freeing the edit after the toolbox touches neither
}

// A refusal stays, whole in its edit's hint, through every tick until the user acts in its
// window, by a press or by a key; a notice shown meanwhile in another window clears itself after
// 3 s as ever. The edit's record keeps both messages and tells the refusal held past its notice
// time, then cleared.
TEST(CTFormTools, ARefusalStaysUntilTheUserActsInItsWindow) {
  TVirtualClock clock;
  TScopedClock scoped(clock);
  TFormTools tools;
  TForm dialog, main;
  auto* line = new TEdit(&dialog);
  auto* routing = new TEdit(&main);
  line->SetParent(&dialog);
  routing->SetParent(&main);
  TFormInput mainInput(main), dialogInput(dialog);
  const std::string refusal = "track.gpx: 3 of 9 points left out: line 12, 15, 40";
  struct TStep {
    // "main": a key in the main window; "press", "key": a press or a key in the dialog
    const char* Action;
    const char* Line;
    const char* Routing;
    const char* State;
  };
  int shown = 0;
  for (const char* clearing : {"press", "key"}) {
    SCOPED_TRACE(clearing);
    ++shown;
    tools.SetMessage(line, refusal, TMessageKind::Refusal);
    tools.SetMessage(routing, "Saved");
    const TStep steps[] = {{"", refusal.c_str(), "", "held"},
                           {"main", refusal.c_str(), "", "held"},
                           {clearing, "", "", "cleared"}};
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Action);
      const std::string action = step.Action;
      if (action == "main") mainInput.KeyDown(vkTab, {});
      if (action == "press") dialogInput.MouseDown(TMouseButton::mbLeft, {}, {1, 1});
      if (action == "key") dialogInput.KeyDown(vkTab, {});
      clock.Advance(3000);
      TDispatcher::ProcessMessages();
      EXPECT_EQ(line->Text(), step.Line);
      EXPECT_EQ(line->Hint(), step.Line);
      EXPECT_EQ(routing->Text(), step.Routing);
      TAccessibleValues values;
      line->AccessibleValues(values);
      EXPECT_EQ(values.back(), (std::pair<std::string, std::string>{
                                   "MessageState", std::to_string(shown) + " " + step.State}));
      EXPECT_EQ(values[static_cast<size_t>(shown)],
                (std::pair<std::string, std::string>{"Message " + std::to_string(shown), refusal}));
    }
  }
  // A message in the held edit takes the refusal's place; an empty refusal is no refusal.
  tools.SetMessage(routing, "", TMessageKind::Refusal);
  tools.SetMessage(line, refusal, TMessageKind::Refusal);
  tools.SetMessage(line, "Saved");
  EXPECT_EQ(line->Hint(), "");
  clock.Advance(3000);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(line->Text(), "");
  EXPECT_EQ(routing->Hint(), "");
  delete line;  // an edit freed while its refusal shows is forgotten
  tools.SetMessage(routing, refusal, TMessageKind::Refusal);
  delete routing;
  clock.Advance(3000);
  TDispatcher::ProcessMessages();
}

// A refusal wider than its line is read there: a press in the line, a double click and the
// caret and selection keys that bring its end into view are no action in its window, and the
// refusal stays through the ticks; a key that goes on to the next control is one.
TEST(CTFormTools, ARefusalStaysWhileTheUserReadsItInItsLine) {
  TVirtualClock clock;
  TScopedClock scoped(clock);
  TFormTools tools;
  TForm main;
  main.SetClientWidth(400);
  main.SetClientHeight(100);
  auto* routing = new TEdit(&main);
  routing->SetParent(&main);
  routing->SetBounds(10, 10, 120, 24);
  auto* next = new TEdit(&main);
  next->SetParent(&main);
  next->SetBounds(10, 40, 120, 24);
  TFormInput input(main);
  const std::string refusal =
      "GybelineDefault.ini [COMMON] line 3 (IndexUnit): 7 is no choice - [ANALYTICS] line 13 "
      "(StripWindFrom): '25:00:00' is no time of day";
  const TPointF inLine{60, 22};
  const struct {
    const char* Action;
    std::function<void()> Act;
    bool Kept;
  } steps[] = {
      {"a press in the line",
       [&] {
         input.MouseDown(TMouseButton::mbLeft, {}, inLine);
         input.MouseUp(TMouseButton::mbLeft, {}, inLine);
       },
       true},
      {"End", [&] { input.KeyDown(vkEnd, {}); }, true},
      {"Shift+Home", [&] { input.KeyDown(vkHome, {TShiftStateItem::ssShift}); }, true},
      {"a double click",
       [&] {
         input.MouseDown(TMouseButton::mbLeft, {}, inLine, 2);
         input.MouseUp(TMouseButton::mbLeft, {}, inLine);
       },
       true},
      {"Tab on", [&] { input.KeyDown(vkTab, {}); }, false},
  };
  tools.SetMessage(routing, refusal, TMessageKind::Refusal);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Action);
    step.Act();
    clock.Advance(3000);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(routing->Text(), step.Kept ? refusal : "");
  }
  EXPECT_TRUE(next->IsFocused());
}

// The record keeps the newest messages numbered in the order shown.
TEST(CTFormTools, AMessageEditKeepsItsNewestMessagesNumbered) {
  TFormTools tools;
  TEdit edit;
  for (size_t i = 1; i <= TEdit::MessagesKept + 2; ++i) tools.SetMessage(&edit, std::to_string(i));
  TAccessibleValues values;
  edit.AccessibleValues(values);
  ASSERT_EQ(values.size(), TEdit::MessagesKept + 2);
  EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"Message 3", "3"}));
  EXPECT_EQ(values.back(),
            (std::pair<std::string, std::string>{
                "MessageState", std::to_string(TEdit::MessagesKept + 2) + " shown"}));
}

TEST(CTFormTools, ProgressBarMaxBelowOneReadsAsOne) {
  TFormTools tools;
  TProgressBar bar;
  bar.SetMax(0.5f);
  EXPECT_EQ(GetProgressBarMax(tools, &bar), 1.0f);
  bar.SetMax(40);
  EXPECT_EQ(GetProgressBarMax(tools, &bar), 40.0f);
  EXPECT_EQ(GetProgressBarMax(tools, nullptr), -1.0f);
}

// Maximum 150 makes steps of 2; worked out by hand: 0 is not below 0, 1 moves to 2, 2 is not
// below 2, 3 moves to 4, a jump to 100 is caught up one step per call.
TEST(CTFormTools, ScaledProgressStepsOncePerCall) {
  TFormTools tools;
  TProgressBar bar;
  const TObjectList registry{&bar};
  SetProgressBarMax75(tools, &registry, 0, 150);
  EXPECT_FLOAT_EQ(tools.ProgressBarSteps(), 2.0f);
  struct TStep {
    float Count;
    float Bar;
  };
  const TStep steps[] = {{0, 0}, {1, 2}, {2, 2}, {3, 4}, {100, 6}, {100, 8}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Count);
    StepProgressBar(tools, &registry, 0, step.Count);
    EXPECT_FLOAT_EQ(bar.Value(), step.Bar);
    EXPECT_FLOAT_EQ(tools.ProgressBarValue(), step.Bar);
  }
  SetProgressBarMax(tools, &bar, 8);
  EXPECT_FLOAT_EQ(tools.ProgressBarSteps(), 1.0f);
  EXPECT_FLOAT_EQ(tools.ProgressBarValue(), 0.0f);
}

TEST(CTFormTools, ProgressOperationsPassOverNilBars) {
  TFormTools tools;
  const TObjectList registry{nullptr};
  ClrProgressBar(tools, nullptr);
  SetProgressBarMax(tools, nullptr, 5);
  AddProgressBarMax(tools, nullptr, 5);
  StepProgressBar(tools, nullptr);
  StepProgressBar(tools, nullptr, 2.0f);
  FillProgressBar(tools, nullptr);
  EndProgressBar(tools, nullptr);
  ClrProgressBar(tools, &registry, 0);
  SetProgressBarMax75(tools, &registry, 0, 150);
  StepProgressBar(tools, &registry, 0, 10);
  EXPECT_FLOAT_EQ(tools.ProgressBarSteps(), 1.0f);  // untouched by the nil bar
}

using TKeyFilter = void (*)(const TFormTools&, char16_t&);

// The sets are written out from the filters' descriptions, character by character.
TEST(CTFormTools, KeyFiltersLetThroughExactlyTheirSets) {
  const std::u16string digits = u"0123456789";
  const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::u16string editing{char16_t{3}, char16_t{8}, char16_t{13}, char16_t{22}};
  struct TCase {
    const char* Name;
    TKeyFilter Filter;
    std::u16string Allowed;
  };
  const TCase cases[] = {
      {"Latitude", &SetFormatLatitude, u"NSns"},
      {"Longitude", &SetFormatLongitude, u"EWew"},
      {"PureNumber", &SetFormatPureNumber, digits + editing},
      {"PureFloatPositive", &SetFormatPureFloatPositive, digits + editing + u".,"},
      {"PureText", &SetFormatPureText, editing + u" +-" + digits + letters},
      {"PureFileNameUpper", &SetFormatPureFileNameUpper, u" _" + digits + letters}};
  TFormTools tools;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    int kept = 0;
    for (char32_t code = 1; code < 0x3000; ++code) {
      char16_t key = static_cast<char16_t>(code);
      c.Filter(tools, key);
      const bool allowed = c.Allowed.find(static_cast<char16_t>(code)) != std::u16string::npos;
      EXPECT_EQ(key, allowed ? static_cast<char16_t>(code) : char16_t{0}) << int(code);
      kept += key != 0 ? 1 : 0;
    }
    EXPECT_EQ(kept, static_cast<int>(c.Allowed.size()));
  }
  EXPECT_EQ(digits.size() + letters.size() + editing.size() + 3, 69u);  // the text filter's 69
}

// The thousandths edit holds the decimal digits of the minutes: "7" is 0.7 minutes.
TEST(CTFormTools, ThousandthsAreTheDecimalDigitsOfTheMinutes) {
  struct TCase {
    const char* Text;
    int32_t Value;
  };
  const TCase cases[] = {{"7", 700}, {"05", 50}, {"005", 5}, {"1234", 999}, {"x", 0}, {"", 0}};
  TFormTools tools;
  tools.UnlockUI();
  TEdit edit;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    edit.SetText(c.Text);
    int32_t value = -5;
    GetEditDMin(tools, &edit, value, 0, 999);
    EXPECT_EQ(value, c.Value);
  }
}

// 12 degrees 34.005 minutes east is 754.005 minutes; 54 degrees 12.346 south -3252.346.
TEST(CTFormTools, APositionWrittenToTheEightEditsReadsBack) {
  TFormTools tools;
  tools.UnlockUI();
  TEdit edits[8];
  const TPositionEdits e{&edits[0], &edits[1], &edits[2], &edits[3],
                         &edits[4], &edits[5], &edits[6], &edits[7]};
  SetHMSEdit(tools, e, TMinutes{754.005f, -3252.346f});
  const char* shown[8] = {"E", "12", "34", "005", "S", "54", "12", "346"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(edits[i].Text(), shown[i]) << i;
  const TMinutes read = GetHMSEdit(tools, e);
  EXPECT_NEAR(read.Lon, 754.005f, 1e-3);  // minutes of arc; a float keeps about 7 digits
  EXPECT_NEAR(read.Lat, -3252.346f, 1e-3);
  edits[0].SetText("w");  // the key filter lets the lower-case letter in: it counts too
  edits[4].SetText(" s");
  EXPECT_LT(GetHMSEdit(tools, e).Lon, 0.0f);
  EXPECT_LT(GetHMSEdit(tools, e).Lat, 0.0f);
  ClrHMSEdit(tools, e);
  const char* cleared[8] = {"W", "", "", "", "N", "", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(edits[i].Text(), cleared[i]) << i;
  tools.LockUI();
  EXPECT_EQ(GetHMSEdit(tools, e), TMinutes{});  // a defined value while the lock is set
}

// A user may type either decimal separator: "0,5" was refused as no number ("the speed box
// holds no number") though the speed box takes the comma. Letters still make no number, so "9o"
// is never stored as 9.
TEST(CTFormTools, EditNumbersTakeEitherDecimalSeparator) {
  struct TCase {
    const char* Text;
    std::optional<float> Number;
  };
  const TCase cases[] = {{"0,5", 0.5f},      {"0.5", 0.5f},        {" 12,5 ", 12.5f},
                         {"-3,25", -3.25f},  {"9o", std::nullopt}, {"1,234.5", std::nullopt},
                         {"", std::nullopt}, {",", std::nullopt}};
  TFormTools tools;
  tools.UnlockUI();
  TEdit edit;
  for (const TCase& c : cases) {
    edit.SetText(c.Text);
    EXPECT_EQ(GetEditNumber(tools, &edit), c.Number) << c.Text;
  }
}

TEST(CTFormTools, NumberGettersFallBackAsDocumented) {
  TFormTools tools;
  TEdit edit;
  const TObjectList registry{&edit};
  EXPECT_EQ(GetEditSingle(tools, &registry, 0), -1.0f);  // locked
  tools.UnlockUI();
  EXPECT_EQ(GetEditSingle(tools, &registry, 0), 0.0f);  // empty
  edit.SetText("2.5");
  EXPECT_EQ(GetEditSingle(tools, &registry, 0), 2.5f);
  edit.SetText("1");
  float value = 0;
  GetEdit(tools, &edit, value, 2.0f);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(edit.Text(), "2");
  edit.SetText("abc");
  GetEdit(tools, &edit, value, 2.0f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(edit.Text(), "abc");
  struct TCase {
    const char* Text;
    int32_t Value;
  };
  for (const TCase& c : {TCase{"15", 10}, TCase{"-3", 0}, TCase{"4", 4}, TCase{"4.5", 0}}) {
    edit.SetText(c.Text);
    int32_t number = 99;
    GetEdit(tools, &edit, number, 0, 10);
    EXPECT_EQ(number, c.Value) << c.Text;
  }
}

// A save keeps what stored() makes of a box's number, and the box then shows that, never the
// number typed past a limit; a text that holds no number is left as it is.
TEST(CTFormTools, AKeptNumberIsShownInItsBox) {
  struct TCase {
    const char* Text;
    std::optional<float> Kept;
    const char* Shown;
  };
  // A number past a float's range is past the limit, not refused.
  const std::string huge = "1" + std::string(40, '0');
  const TCase cases[] = {{"361", 360.0f, "360"},     {"99999", 360.0f, "360"},
                         {"-5", 0.0f, "0"},          {"12,4", 12.4f, "12.4"},
                         {"45", 45.0f, "45"},        {"", std::nullopt, ""},
                         {"9o", std::nullopt, "9o"}, {huge.c_str(), 360.0f, "360"}};
  TFormTools tools;
  tools.UnlockUI();
  TEdit edit;
  const auto stored = [](float typed) { return std::clamp(typed, 0.0f, 360.0f); };
  const auto shown = [](float value) {
    return FloatToStrF(value, ffFixed, 18, value == std::floor(value) ? 0 : 1);
  };
  for (const TCase& c : cases) {
    edit.SetText(c.Text);
    EXPECT_EQ(GetEditKept(tools, &edit, stored, shown), c.Kept) << c.Text;
    EXPECT_EQ(edit.Text(), c.Shown) << c.Text;
  }
  edit.SetText("400");
  tools.LockUI();
  EXPECT_EQ(GetEditKept(tools, &edit, stored, shown), std::nullopt);  // nothing while locked
  EXPECT_EQ(edit.Text(), "400");
  EXPECT_EQ(GetEditKept(tools, nullptr, stored, shown), std::nullopt);
}

TEST(CTFormTools, PositionEditShowsGpsOffWhenNotValid) {
  TFormTools tools;
  tools.UnlockUI();
  TEdit edit;
  TLabel label;
  const TObjectList registry{&edit, &label};
  SetEdit(tools, &registry, 0, TMinutes{-485.25f, 3252.346f}, true);
  EXPECT_EQ(edit.Text(), "008:05.250W  054:12.346N");
  SetEdit(tools, &registry, 0, TMinutes{}, false);
  EXPECT_EQ(edit.Text(), "GPS off");
  EXPECT_THROW(SetEdit(tools, &registry, 1, TMinutes{}, false), EInvalidCast);
}

}  // namespace
