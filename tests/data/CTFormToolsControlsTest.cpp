// Buttons and time-shift rows, menu items, forms, the wind-pattern memo, images, timers, spin
// boxes, text shapes and glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Timers.h"

namespace {

using TTexts = std::vector<std::string>;

// A fresh TFormTools starts out locked, so tests whose operations need an unlocked toolbox take
// this instead. Tools is constructed before the constructor's body runs, so UnlockUI acts on a
// finished object. Each test makes its own, and a lock taken in one test can't leak into the next.
struct TUnlocked {
  TUnlocked() { Tools.UnlockUI(); }
  TFormTools Tools;
};

// Gathers the captions in the order given, so one comparison covers the whole row and its order.
// The pointers are dereferenced unchecked: unlike a registry, this list may hold no null.
TTexts CaptionsOf(const std::vector<TButton*>& buttons) {
  TTexts captions;
  for (const TButton* button : buttons) captions.push_back(button->Text());
  return captions;
}

// Two buttons with margins 5 + 5 each beside a label 26 wide with margins 2 + 2: a layout 130
// wide leaves (130 - 20 - 30) / 2 = 40 per button, one 170 wide (170 - 50) / 2 = 60; the row
// then ends exactly at the layout's right edge.
TEST(CTFormToolsControls, TimeShiftRowsSwitchTheirUnitWordsAtFifty) {
  TUnlocked unlocked;
  TLayout layout;
  TLabel label;
  label.SetWidth(26);
  label.SetMargins(TBounds{2, 0, 2, 0});
  TButton back, forward;
  back.SetText("-30 min");
  forward.SetText("+1 sec");
  for (TButton* button : {&back, &forward}) button->SetMargins(TBounds{5, 0, 5, 0});
  // The null entry stands for a gap in a row. It must not count as a button: three buttons with
  // these margins would not come out at 40 each.
  const TObjectList row{&back, nullptr, &forward};
  // The steps run on the same two buttons, so each one starts with the captions the step before
  // left behind. That is what tests that shortening can be undone and doesn't pile up.
  struct TStep {
    float LayoutWidth;
    float ButtonWidth;
    TTexts Captions;
  };
  // The order matters: shorten, repeat, lengthen, repeat, then the limit. In the last step (150 -
  // 50) / 2 is exactly 50, and the long words, already in place, stay: only widths below 50
  // shorten them.
  const TStep steps[] = {{130, 40, {"-30 m", "+1 s"}},
                         {130, 40, {"-30 m", "+1 s"}},  // a repeated call changes nothing
                         {170, 60, {"-30 min", "+1 sec"}},
                         {170, 60, {"-30 min", "+1 sec"}},
                         {150, 50, {"-30 min", "+1 sec"}}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.LayoutWidth);
    layout.SetWidth(step.LayoutWidth);
    SetAlignButtons(unlocked.Tools, &row, &layout, &label);
    EXPECT_EQ(back.Width(), step.ButtonWidth);
    EXPECT_EQ(CaptionsOf({&back, &forward}), step.Captions);
  }
  // Neither call has an expectation after it; the test passes if an empty row and a missing row
  // both return without raising.
  const TObjectList empty;
  SetAlignButtons(unlocked.Tools, &empty, &layout, &label);
  SetAlignButtons(unlocked.Tools, nullptr, &layout, &label);
}

TEST(CTFormToolsControls, GroupedButtonsShareTheLayoutInWholePoints) {
  TUnlocked unlocked;
  TLayout layout;
  layout.SetWidth(116.4f);  // 116.4 - 16 = 100.4, rounded 100, 3 buttons: 33 each
  TButton a, b, c;
  // Widths are cut to whole points: 100 / 3 gives 33, so the three buttons take 99 and one point
  // stays unused.
  SetButtonGrouping(unlocked.Tools, &layout, {&a, &b, &c});
  for (const TButton* button : {&a, &b, &c}) EXPECT_EQ(button->Width(), 33);
  SetButtonGrouping(unlocked.Tools, &layout, {});  // no buttons: nothing, no division by zero
}

TEST(CTFormToolsControls, FormCaptionsNameTheBoat) {
  TFormTools tools;  // mode P: the lock plays no part
  TForm form;
  // Boat counts from 0 while the caption counts from 1, so 3 reads "boat 4". Without Multi the
  // number is left out altogether.
  struct TCase {
    int32_t Boat;
    bool Multi;
    const char* Caption;
  };
  for (const TCase c : {TCase{0, true, "Polars boat 1"}, TCase{3, true, "Polars boat 4"},
                        TCase{0, false, "Polars"}}) {
    // The form is shared by the cases, so a caption has to replace the one before; appending would
    // give "Polars boat 1Polars boat 4".
    SetFormCaption(tools, &form, "Polars", c.Boat, c.Multi);
    EXPECT_EQ(form.Caption(), c.Caption);
  }
  SetFormHeight(tools, &form, 300);
  SetFormWidth(tools, &form, 400);
  EXPECT_EQ(form.ClientHeight(), 300);
  EXPECT_EQ(form.ClientWidth(), 400);
  // A missing form is skipped. The short call also relies on the defaults for boat and multi.
  SetFormCaption(tools, nullptr, "x");
}

// Speed and angle are indices into the lists of choices, not knots or degrees; 10 and 14 are the
// entries for no change. The time base keeps its default, with which begin is a time of day: 10 *
// kHour lists as 10:00:00.
TWindEvent LinearEvent(TTime begin, TTime length, int32_t speed, int32_t angle) {
  TWindEvent event;
  event.EventBeginTime = begin;
  event.EventLength = length;
  event.EventType = 0;
  event.EventSpeedLinear = speed;
  event.EventAngleLinear = angle;
  return event;
}

// TTime counts in days, so an hour is 1/24 and a minute 1/1440.
constexpr TTime kHour = 1.0 / 24;
constexpr TTime kMinute = kHour / 60;

TEST(CTFormToolsControls, WindPatternListing) {
  struct TCase {
    const char* Name;
    std::vector<TWindEvent> Events;
    TTexts Lines;
  };
  TWindEvent periodic;
  // With this time base the start is EventBeginStart added to the date handed to SetMemo;
  // EventBeginTime is left unset.
  periodic.EventTimeBase = 1;
  periodic.EventBeginStart = 15 * kMinute;  // after 14:00 of the date below: 14:15
  periodic.EventLength = kHour;
  periodic.EventType = 1;
  periodic.EventPeriod = 5 * kMinute;
  // Index 0 gives no line for a periodic speed, whereas for a linear speed it is a real choice,
  // "-10kts".
  periodic.EventSpeedPeriodic = 0;
  periodic.EventAnglePeriodic = 11;  // "+/-15"
  // Both indices stand for a change, so the missing lines can only come from the event type set
  // next.
  TWindEvent other = LinearEvent(0, kHour, 12, 16);
  other.EventType = 2;
  // An event can give two lines, speed before angle, and events keep their list order. In the last
  // case 29 is one past index 28, which still lists as "+30deg".
  const TCase cases[] = {
      // Speed index 12 is "+2", angle index 14 is "0": one line.
      {"linear speed only",
       {LinearEvent(10 * kHour, 30 * kMinute, 12, 14)},
       {"10:00:00-10:30:00     +2kts"}},
      // Speed index 10 is "0", angle index 0 is "-30".
      {"linear angle only",
       {LinearEvent(8 * kHour, kHour, 10, 0)},
       {"08:00:00-09:00:00    -30deg"}},
      {"both and a periodic one",
       {LinearEvent(10 * kHour, kHour, 0, 28), periodic},
       {"10:00:00-11:00:00    -10kts", "10:00:00-11:00:00    +30deg",
        "14:15:00-15:15:00  +/-15deg  P00:05:00"}},
      {"no change and another kind", {LinearEvent(0, kHour, 10, 14), other}, {}},
      {"an index outside the vocabulary gives no line", {LinearEvent(0, kHour, 21, 29)}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormTools tools;
    TMemo memo;
    // The old line shows that SetMemo empties the memo first, even when no event gives a line.
    memo.Lines().Add("old");
    TPatternWind pattern;
    pattern.ListEvents = c.Events;
    // The toolbox is still locked here, and the memo is filled all the same.
    SetMemo(tools, &memo, 45000 + 14 * kHour, pattern);
    TTexts lines;
    for (int i = 0; i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines()[i]);
    EXPECT_EQ(lines, c.Lines);
  }
}

TEST(CTFormToolsControls, SpinBoxValuesAboveTheMaximumFallToTheMinimum) {
  TUnlocked unlocked;
  TSpinBox spinBox;
  SetSpinBoxMinMax(unlocked.Tools, &spinBox, 1, 10);
  // A value over the maximum is not cut to 10 but drops to the minimum, 1. The maximum itself is
  // still accepted, as the next call shows.
  SetSpinBoxValue(unlocked.Tools, &spinBox, 12);
  EXPECT_EQ(spinBox.Value(), 1);
  SetSpinBoxValue(unlocked.Tools, &spinBox, 10);
  EXPECT_EQ(spinBox.Value(), 10);
  // The limit has to rise before 17 is set, or 17 would fall back to 1 as 12 did.
  SetSpinBoxMax(unlocked.Tools, &spinBox, 20);
  const TObjectList registry{&spinBox};
  SetSpinBox(unlocked.Tools, &registry, 0, 17);
  EXPECT_EQ(GetSpinBoxValue(unlocked.Tools, &spinBox), 17);
  EXPECT_EQ(GetSpinBoxValue(unlocked.Tools, &registry, 0), 17);
  // Under the lock the two forms differ: the one given the control returns -1, the one given a
  // registry still reads 17. With no registry the answer is 0.
  unlocked.Tools.LockUI();
  EXPECT_EQ(GetSpinBoxValue(unlocked.Tools, &spinBox), -1);
  EXPECT_EQ(GetSpinBoxValue(unlocked.Tools, &registry, 0), 17);
  EXPECT_EQ(GetSpinBoxValue(unlocked.Tools, nullptr, 0), 0);
}

TEST(CTFormToolsControls, AHiddenTextShapeKeepsItsText) {
  TUnlocked unlocked;
  TText shown, hidden;
  hidden.SetVisible(false);
  hidden.SetText("old");
  const TObjectList registry{&shown, &hidden};
  SetText(unlocked.Tools, &registry, 0, 0xFF00FF00, "Synced");
  // The same text and colour go to both shapes, so visibility alone explains why this one keeps
  // "old".
  SetTextThreadSafe(unlocked.Tools, &registry, 1, 0xFF00FF00, "Synced");
  EXPECT_EQ(shown.Text(), "Synced");
  EXPECT_EQ(shown.Color(), 0xFF00FF00u);
  EXPECT_EQ(hidden.Text(), "old");
}

TEST(CTFormToolsControls, TimerRefreshStartsTheIntervalAgain) {
  TVirtualClock clock;
  // The clock is declared first so that it outlives the scope object holding it, and the timer
  // comes after both so that it runs on virtual time.
  TScopedClock scoped(clock);
  TFormTools tools;
  TTimer timer;
  int ticks = 0;
  timer.SetEnabled(false);
  timer.OnTimer = [&ticks](TObject*) { ++ticks; };
  SetTimerInterval(tools, &timer, 10000);
  SetTimerEnabled(tools, &timer, true);
  // After 7 s the refresh; the tick comes 10 s after it, not 3 s later.
  struct TStep {
    int64_t AdvanceMs;
    int Ticks;
  };
  clock.Advance(7000);
  TDispatcher::ProcessMessages();
  SetTimerRefresh(tools, &timer);
  // 3000 reaches the 10 s mark of the first interval, where an unrefreshed timer would tick. 3000
  // + 6999 is 1 ms short of the new interval, and the last millisecond completes it.
  for (const TStep step : {TStep{3000, 0}, TStep{6999, 0}, TStep{1, 1}}) {
    clock.Advance(step.AdvanceMs);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(ticks, step.Ticks);
  }
  SetTimerEnabledThreadSafe(tools, &timer, false);
  EXPECT_FALSE(timer.Enabled());
}

TEST(CTFormToolsControls, RegisteredTimersAreFoundByPosition) {
  TFormTools tools;
  TTimer timer;
  TButton button;
  timer.SetEnabled(false);
  const TObjectList registry{&timer, nullptr, &button};
  SetTimerEnabled(tools, &registry, 0, true);
  EXPECT_TRUE(GetTimerEnabled(tools, &registry, 0));
  SetTimerEnabledThreadSafe(tools, &registry, 0, false);
  EXPECT_FALSE(GetTimerEnabled(tools, &registry, 0));
  // A missing entry is skipped and reads as stopped; another class is a type error.
  for (const int32_t missing : {1, 3, -1}) {
    SetTimerEnabled(tools, &registry, missing, true);
    EXPECT_FALSE(GetTimerEnabled(tools, &registry, missing)) << missing;
  }
  EXPECT_FALSE(GetTimerEnabled(tools, nullptr, 0));
  EXPECT_THROW(SetTimerEnabled(tools, &registry, 2, true), EInvalidCast);
  EXPECT_THROW(GetTimerEnabled(tools, &registry, 2), EInvalidCast);
}

TEST(CTFormToolsControls, ImagesTakeTheirSizeAndColour) {
  TFormTools tools;  // locked: the image size is set all the same
  TImage image;
  SetImageSize(tools, &image, 20.7f, 10.2f);
  EXPECT_EQ(image.Width(), 20.7f);
  EXPECT_TRUE(tools.GetLockUI());
  ClrImage(tools, &image, 0xFF112233);
  // The bitmap takes whole pixels by cutting, not rounding: 20.7 would round to 21. Pixel (19, 9)
  // is the far corner, so the fill covers the full size.
  EXPECT_EQ(image.Bitmap().Width(), 20);
  EXPECT_EQ(image.Bitmap().Height(), 10);
  EXPECT_EQ(image.Bitmap().GetPixel(19, 9), 0xFF112233u);
  TEdit edit;
  const TObjectList registry{&image, nullptr, &edit};
  EXPECT_EQ(GetImageWidth(tools, &registry, 0), 20);
  EXPECT_EQ(GetImageHeight(tools, &registry, 0), 10);
  EXPECT_EQ(GetImageWidth(tools, &registry, 1), 0);
  EXPECT_THROW(GetImageWidth(tools, &registry, 2), EInvalidCast);
  // Earlier calls may have repainted the image too, so the count is compared with its value just
  // before.
  const int repaints = image.RepaintCount();
  RepaintImage(tools, &registry, 0);
  EXPECT_EQ(image.RepaintCount(), repaints + 1);
}

TEST(CTFormToolsControls, GlyphsMenusAndButtonsThroughTheRegistry) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  TGlyph glyph;
  TMenuItem menuItem;
  TButton button;
  TCornerButton corner;
  TLabel label;
  const TObjectList registry{&glyph, &menuItem, &button, &corner, &label};
  SetGlyphIndexThreadsafe(tools, &registry, 0, 3);
  EXPECT_EQ(glyph.ImageIndex(), 3);
  SetMenuItemVisible(tools, &registry, 1, false);
  EXPECT_FALSE(menuItem.Visible());
  SetButtonText(tools, &registry, 2, "Go");
  SetButtonText(tools, &registry, 4, "not a button");  // tested: a label is skipped
  EXPECT_EQ(button.Text(), "Go");
  EXPECT_EQ(label.Text(), "");
  SetCornerButtonEnabled(tools, &registry, 3, false);
  EXPECT_FALSE(corner.Enabled());
  // Most setters here cast the entry and raise on another class; SetButtonText tests the class and
  // skips instead.
  EXPECT_THROW(SetCornerButtonEnabled(tools, &registry, 2, false), EInvalidCast);
  EXPECT_THROW(SetMenuItemEnabled(tools, &registry, 2, false), EInvalidCast);
  // The casts choose the overload that takes the control itself, since a bare nullptr carries no
  // control type.
  SetButtonEnabled(tools, static_cast<TButton*>(nullptr), false);
  SetCornerButtonEnabled(tools, static_cast<TCornerButton*>(nullptr), false);
}

}  // namespace
