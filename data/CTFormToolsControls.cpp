// Buttons and the time-shift button rows, menu items, form size and caption, the wind-pattern
// memo, images, timers, spin boxes, text shapes and glyphs.
#include "data/CTFormToolsControls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Timers.h"

namespace {

// A time-shift row narrower than this per button shows the short unit words.
constexpr float kLongUnitWidth = 50;
// Taken off the layout's width before SetButtonGrouping divides the rest among the buttons.
constexpr float kGroupingInset = 16;
constexpr int kChangeWidth = 10;  // the change text of a wind-pattern line is right-aligned
// ChangesOf matches EventType against these two values; an event of another type yields no change
// and so no line in the memo.
constexpr int32_t kEventLinear = 0;
constexpr int32_t kEventPeriodic = 1;

// The empty test has to come first, because back() on an empty string is undefined.
bool EndsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

// The entry of a vocabulary, or nothing for an index outside it.
template <size_t N>
std::optional<std::string> EntryOf(const TTextTable<N>& table, int32_t index) {
  // Both bounds are tested while the index is still signed; a negative one cast to size_t would
  // become a huge subscript. An index equal to N is already outside.
  if (index < 0 || index >= static_cast<int32_t>(N)) return std::nullopt;
  return std::string(table[static_cast<size_t>(index)]);
}

// The index of "0" in a vocabulary.
template <size_t N>
int32_t IndexOfZero(const TTextTable<N>& table) {
  // The first match wins. Without a "0" entry the result is -1, which equals no valid index, so
  // ChangesOf would then count every valid index as a change.
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == "0") return static_cast<int32_t>(i);
  }
  return -1;
}

// The speed and angle changes an event makes, as "+2kts" and "-5deg"; nothing for no change.
struct TEventChanges {
  // An empty optional means that AddEventLines writes no line for that quantity.
  std::optional<std::string> Speed;
  std::optional<std::string> Angle;
};

// Turns the vocabulary indexes stored in an event into display texts. An index outside its table
// ends like no change, since EntryOf then gives nothing.
TEventChanges ChangesOf(const TWindEvent& event) {
  TEventChanges changes;
  if (event.EventType == kEventLinear) {
    // The linear fields index tables in which "no change" is the entry "0", wherever that stands,
    // so its position is looked up instead of being taken as index 0.
    if (event.EventSpeedLinear != IndexOfZero(PatternSpeedNames)) {
      changes.Speed = EntryOf(PatternSpeedNames, event.EventSpeedLinear);
    }
    if (event.EventAngleLinear != IndexOfZero(PatternAngleNames)) {
      changes.Angle = EntryOf(PatternAngleNames, event.EventAngleLinear);
    }
  }
  if (event.EventType == kEventPeriodic) {
    // For the periodic fields index 0 itself means no change, unlike the linear ones above, so
    // entry 0 of the amplitude tables is never shown.
    if (event.EventSpeedPeriodic != 0) {
      changes.Speed = EntryOf(PatternSpeedAmplitudeNames, event.EventSpeedPeriodic);
    }
    if (event.EventAnglePeriodic != 0) {
      changes.Angle = EntryOf(PatternAngleAmplitudeNames, event.EventAnglePeriodic);
    }
  }
  // The unit is added only to a change that is present; dereferencing an empty optional is
  // undefined.
  if (changes.Speed) *changes.Speed += "kts";
  if (changes.Angle) *changes.Angle += "deg";
  return changes;
}

// The lines of one event of the wind pattern.
void AddEventLines(TStringList& lines, TDateTime dateTime, const TWindEvent& event) {
  // An event that changes neither speed nor angle passes through here without adding a line.
  const TEventChanges changes = ChangesOf(event);
  // With time base 0 the event carries its own begin time. Otherwise the begin is an offset from
  // the time of day of dateTime: subtracting the whole days leaves the fraction, so 45000.25 gives
  // 0.25 (06:00), and an EventBeginStart of 1/24 makes it 07:00.
  const TDateTime begin = event.EventTimeBase == 0
                              ? event.EventBeginTime
                              : dateTime - std::trunc(dateTime) + event.EventBeginStart;
  // Only times of day are written, so an event that runs past midnight ends with a smaller time
  // than it began: 23:30 plus one hour reads "23:30:00-00:30:00". In these formats nn stands for
  // minutes.
  const std::string times =
      FormatDateTime("hh:nn:ss", begin) + FormatDateTime("-hh:nn:ss", begin + event.EventLength);
  const std::string period = event.EventType == kEventPeriodic
                                 ? FormatDateTime("  Phh:nn:ss", event.EventPeriod)
                                 : std::string();
  // Speed comes before angle, and an event that changes both gives two lines with the same times
  // and period. "+2kts" is padded to ten characters, that is, five spaces and then the text, which
  // keeps the changes aligned at their right edge.
  for (const std::optional<std::string>& change : {changes.Speed, changes.Angle}) {
    if (change) lines.Add(times + PadLeft(*change, kChangeWidth) + period);
  }
}

}  // namespace

// --- Buttons.

void SetButtonEnabled(TFormTools& tools, TButton* button, bool enabled) {
  // Makes its own nil test because the Change helper is only declared further down.
  if (button == nullptr) return;
  tools.Run(TExecutionMode::C, [button, enabled] { button->SetEnabled(enabled); });
}

// Runs change on control in mode; nothing for a nil control.
template <class T, class F>
static void Change(TFormTools& tools, TExecutionMode mode, T* control, F change) {
  // Returning before Run lets each change function take a reference without testing it. The
  // function is captured by reference, and many callers capture their arguments that way too, so
  // the work has to be finished by the time Run returns.
  if (control == nullptr) return;
  tools.Run(mode, [control, &change] { change(*control); });
}

// Runs in mode D while the pointer overload above runs in mode C, so swapping one for the other
// also changes the execution mode.
void SetButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      bool enabled) {
  Change(tools, TExecutionMode::D, tools.EntryTested<TButton>(objectList, index),
         [enabled](TButton& b) { b.SetEnabled(enabled); });
}

void SetButtonEnabledThreadSafe(TFormTools& tools, TButton* button, bool enabled) {
  Change(tools, TExecutionMode::U, button, [enabled](TButton& b) { b.SetEnabled(enabled); });
}

// Only looks up the button; the mode and the nil test come from the pointer overload.
void SetButtonEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool enabled) {
  SetButtonEnabledThreadSafe(tools, tools.GetButton(objectList, index), enabled);
}

void SetButtonVisible(TFormTools& tools, TButton* button, bool visible) {
  Change(tools, TExecutionMode::U, button, [visible](TButton& b) { b.SetVisible(visible); });
}

// SetButtonVisible already runs in mode U, so this form adds nothing but the lookup.
void SetButtonVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool visible) {
  SetButtonVisible(tools, tools.GetButton(objectList, index), visible);
}

void SetButtonText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                   const std::string& value) {
  Change(tools, TExecutionMode::D, tools.EntryTested<TButton>(objectList, index),
         [&value](TButton& b) { b.SetText(value); });
}

void SetButtonTextColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        TAlphaColor value) {
  Change(tools, TExecutionMode::D, tools.EntryTested<TButton>(objectList, index),
         [value](TButton& b) { b.SetFontColor(value); });
}

void SetCornerButtonEnabled(TFormTools& tools, TCornerButton* button, bool enabled) {
  Change(tools, TExecutionMode::C, button, [enabled](TCornerButton& b) { b.SetEnabled(enabled); });
}

// Mode D here against mode C in the pointer form, as with the plain buttons.
void SetCornerButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            bool enabled) {
  Change(tools, TExecutionMode::D, tools.EntryUnlessNil<TCornerButton>(objectList, index),
         [enabled](TCornerButton& b) { b.SetEnabled(enabled); });
}

void SetCornerButtonVisible(TFormTools& tools, TCornerButton* button, bool visible) {
  Change(tools, TExecutionMode::D, button, [visible](TCornerButton& b) { b.SetVisible(visible); });
}

void SetButtonGrouping(TFormTools& tools, TLayout* layout, const TListButton& buttons) {
  // An empty list has to leave here, since the number of buttons is the divisor below.
  if (buttons.empty()) return;
  Change(tools, TExecutionMode::U, layout, [&buttons](TLayout& l) {
    const auto inner = static_cast<int64_t>(std::nearbyint(l.Width() - kGroupingInset));
    // Integer division drops the remainder so that the widths stay whole: a layout 317 wide leaves
    // 301, and three buttons get 100 each. A nil button still counts in the divisor, so its share
    // stays unused.
    const auto width = static_cast<float>(inner / static_cast<int64_t>(buttons.size()));
    for (TButton* button : buttons) {
      if (button != nullptr) button->SetWidth(width);
    }
  });
}

// The time-shift captions in their short ("-30 m", "+1 s") or long ("-30 min", "+1 sec") unit
// words. Only a row that is in the other form is switched, so a repeated call changes nothing.
static void SwitchUnitWords(const std::vector<TButton*>& buttons, bool shortWords) {
  // The row must not be empty, which SetAlignButtons ensures. The first caption alone decides
  // which form the whole row is in, and it is tested before any caption is changed.
  const std::string& first = buttons.front()->Text();
  if (shortWords) {
    if (!EndsWith(first, 'n')) return;
    for (TButton* button : buttons) {
      const std::string text = button->Text();
      // Captions that end in neither "min" nor "sec" style are left alone. Cutting two characters
      // turns "-30 min" into "-30 m" and "+1 sec" into "+1 s".
      if (!EndsWith(text, 'n') && !EndsWith(text, 'c')) continue;
      button->SetText(text.substr(0, text.size() - 2));
    }
    return;
  }
  if (!EndsWith(first, 'm')) return;
  for (TButton* button : buttons) {
    // The text is a copy taken before either test, so both tests see the old caption and at most
    // one of them applies.
    const std::string text = button->Text();
    if (EndsWith(text, 'm')) button->SetText(text + "in");
    if (EndsWith(text, 's')) button->SetText(text + "ec");
  }
}

void SetAlignButtons(TFormTools& tools, const TObjectList* buttons, TLayout* layout,
                     TLabel* label) {
  // The label is optional and may be nil; without the list or the layout there is nothing to
  // align.
  if (buttons == nullptr || layout == nullptr) return;
  tools.Run(TExecutionMode::U, [buttons, layout, label] {
    std::vector<TButton*> row;
    for (TObject* entry : *buttons) {
      // The cast gives nil for nil entries and for objects of another class, so these are left out
      // of both the margins and the button count.
      if (auto* button = dynamic_cast<TButton*>(entry)) row.push_back(button);
    }
    if (row.empty()) return;
    float margins = 0;
    // Each button's own margins are taken off first, because the width set below does not include
    // them.
    for (const TButton* button : row) margins += button->Margins().Left + button->Margins().Right;
    // The label's margins take room in the row as its width does: left out, the last button
    // would reach past the layout by them.
    const float labelRoom =
        label != nullptr ? label->Width() + label->Margins().Left + label->Margins().Right : 0.0f;
    // For example, a layout 400 wide with four buttons of 4 margin each and a label taking 64
    // leaves 320, or 80 per button, which keeps the long words. At a layout width of 240 each
    // button gets 40 and the row switches to the short ones.
    const float width = (layout->Width() - margins - labelRoom) / static_cast<float>(row.size());
    for (TButton* button : row) button->SetWidth(width);
    // Has to follow the loop above, as it reads the width back from the first button.
    SwitchUnitWords(row, !(row.front()->Width() >= kLongUnitWidth));
  });
}

// --- Menu items and forms.

void SetMenuItemText(TFormTools& tools, TMenuItem* menuItem, const std::string& text) {
  Change(tools, TExecutionMode::P, menuItem, [&text](TMenuItem& m) { m.SetText(text); });
}

void SetMenuItemEnabled(TFormTools& tools, TMenuItem* menuItem, bool enabled) {
  Change(tools, TExecutionMode::P, menuItem, [enabled](TMenuItem& m) { m.SetEnabled(enabled); });
}

// Mode U, whereas the pointer form runs in mode P.
void SetMenuItemEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool enabled) {
  Change(tools, TExecutionMode::U, tools.GetMenuItem(objectList, index),
         [enabled](TMenuItem& m) { m.SetEnabled(enabled); });
}

void SetMenuItemVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool visible) {
  Change(tools, TExecutionMode::U, tools.GetMenuItem(objectList, index),
         [visible](TMenuItem& m) { m.SetVisible(visible); });
}

// Sets the client area, so the form's border and title bar come on top of this height.
void SetFormHeight(TFormTools& tools, TForm* form, int32_t height) {
  Change(tools, TExecutionMode::P, form, [height](TForm& f) { f.SetClientHeight(height); });
}

void SetFormWidth(TFormTools& tools, TForm* form, int32_t width) {
  Change(tools, TExecutionMode::P, form, [width](TForm& f) { f.SetClientWidth(width); });
}

void SetFormCaption(TFormTools& tools, TForm* form, const std::string& caption) {
  Change(tools, TExecutionMode::P, form, [&caption](TForm& f) { f.SetCaption(caption); });
}

void SetFormCaption(TFormTools& tools, TForm* form, const std::string& caption, int32_t indexBoat,
                    bool multiBoat) {
  // The boat index counts from 0 and is shown from 1, so index 0 gives " boat 1". For a single
  // boat the caption stays as passed and the index is ignored.
  SetFormCaption(tools, form, multiBoat ? caption + " boat " + IntToStr(indexBoat + 1) : caption);
}

// --- The wind-pattern memo.

void ClrMemo(TFormTools& tools, TMemo* memo) {
  Change(tools, TExecutionMode::D, memo, [](TMemo& m) { m.Lines().Clear(); });
}

void SetMemo(TFormTools& tools, TMemo* memo, TDateTime dateTime, const TPatternWind& patternWind) {
  Change(tools, TExecutionMode::P, memo, [dateTime, &patternWind](TMemo& m) {
    TStringList& lines = m.Lines();
    // Clearing first makes each call replace the former text, and a pattern without events leaves
    // the memo empty.
    lines.Clear();
    for (const TWindEvent& event : patternWind.ListEvents) AddEventLines(lines, dateTime, event);
  });
}

void SetMemo(TFormTools& tools, const TObjectList* objectList, int32_t index, TDateTime dateTime,
             const TPatternWind& patternWind) {
  SetMemo(tools, tools.EntryUnlessNil<TMemo>(objectList, index), dateTime, patternWind);
}

// --- Images.

void ClrImage(TFormTools& tools, TImage* image, TAlphaColor color) {
  Change(tools, TExecutionMode::P, image, [color](TImage& i) {
    TBitmap& bitmap = i.Bitmap();
    // The bitmap takes the control's current size before it is filled, so the colour covers all of
    // it. Fractions are cut off: 200.7 becomes 200.
    bitmap.SetSize(static_cast<int32_t>(i.Width()), static_cast<int32_t>(i.Height()));
    TCanvas& canvas = bitmap.Canvas();
    // When the scene cannot be started the bitmap has its new size but is not filled, and EndScene
    // is not called, as it belongs only to a successful BeginScene.
    if (!canvas.BeginScene()) return;
    canvas.Clear(color);
    canvas.EndScene();
  });
}

void SetImage(TFormTools& tools, TImage* image, TMemoryStream& stream) {
  Change(tools, TExecutionMode::P, image,
         [&stream](TImage& i) { i.Bitmap().LoadFromStream(stream); });
}

void SetImageVisible(TFormTools& tools, TImage* image, bool visible) {
  Change(tools, TExecutionMode::P, image, [visible](TImage& i) { i.SetVisible(visible); });
}

void SetImageSize(TFormTools& tools, TImage* image, float width, float height) {
  // A chart must take its new size also while a job holds the UI lock.
  const TExecutionMode mode = tools.GetLockUI() ? TExecutionMode::P : TExecutionMode::D;
  Change(tools, mode, image, [width, height](TImage& i) { i.SetSize(width, height); });
}

int32_t GetImageWidth(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TImage* image = tools.EntryUnlessNil<TImage>(objectList, index);
  // Read directly, without Run. The fraction is cut off, and 0 stands for a missing image as well
  // as for one narrower than 1.
  return image != nullptr ? static_cast<int32_t>(image->Width()) : 0;
}

int32_t GetImageHeight(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TImage* image = tools.EntryUnlessNil<TImage>(objectList, index);
  return image != nullptr ? static_cast<int32_t>(image->Height()) : 0;
}

void RepaintImage(TFormTools& tools, TImage* image) {
  Change(tools, TExecutionMode::U, image, [](TImage& i) { i.Repaint(); });
}

void RepaintImage(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  RepaintImage(tools, tools.EntryUnlessNil<TImage>(objectList, index));
}

void ResizeImage(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  // Sets no width or height itself; it only has the image realigned.
  Change(tools, TExecutionMode::U, tools.EntryUnlessNil<TImage>(objectList, index),
         [](TImage& i) { i.Realign(); });
}

// --- Timers.

void SetTimerEnabled(TFormTools& tools, TTimer* timer, bool value) {
  Change(tools, TExecutionMode::U, timer, [value](TTimer& t) { t.SetEnabled(value); });
}

void SetTimerEnabledThreadSafe(TFormTools& tools, TTimer* timer, bool value) {
  SetTimerEnabled(tools, timer, value);
}

void SetTimerEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index, bool value) {
  // Mode P; the thread-safe registry form below differs from this one only in using mode U.
  Change(tools, TExecutionMode::P, tools.EntryUnlessNil<TTimer>(objectList, index),
         [value](TTimer& t) { t.SetEnabled(value); });
}

void SetTimerEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               bool value) {
  Change(tools, TExecutionMode::U, tools.EntryUnlessNil<TTimer>(objectList, index),
         [value](TTimer& t) { t.SetEnabled(value); });
}

bool GetTimerEnabled(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TTimer* timer = tools.EntryUnlessNil<TTimer>(objectList, index);
  // A missing timer reads as a disabled one, so the caller cannot tell the two apart.
  return timer != nullptr && timer->Enabled();
}

void SetTimerInterval(TFormTools& tools, TTimer* timer, uint32_t intervalMs) {
  // The cap comes before the cast, because a larger unsigned value would not fit the signed
  // interval: 3000000000 becomes 2147483647.
  const auto interval = static_cast<int32_t>(std::min<uint32_t>(intervalMs, INT32_MAX));
  Change(tools, TExecutionMode::U, timer, [interval](TTimer& t) { t.SetInterval(interval); });
}

void SetTimerRefresh(TFormTools& tools, TTimer* timer) {
  Change(tools, TExecutionMode::U, timer, [](TTimer& t) {
    // Switching off first makes the next line a real change of state, which starts the interval
    // anew. A timer that was stopped is running afterwards.
    t.SetEnabled(false);
    t.SetEnabled(true);
  });
}

// --- Spin boxes.

void SetSpinBoxMax(TFormTools& tools, TSpinBox* spinBox, int32_t value) {
  Change(tools, TExecutionMode::W, spinBox,
         [value](TSpinBox& s) { s.SetMax(static_cast<float>(value)); });
}

void SetSpinBoxMinMax(TFormTools& tools, TSpinBox* spinBox, int32_t min, int32_t max) {
  Change(tools, TExecutionMode::W, spinBox, [min, max](TSpinBox& s) {
    s.SetMin(static_cast<float>(min));
    s.SetMax(static_cast<float>(max));
  });
}

void SetSpinBoxValue(TFormTools& tools, TSpinBox* spinBox, int32_t value) {
  Change(tools, TExecutionMode::W, spinBox, [value](TSpinBox& s) {
    const auto wanted = static_cast<float>(value);
    // A value above the maximum wraps to the minimum instead of stopping at the maximum: with a
    // range of 1 to 10, 10 stays 10 and 11 becomes 1. The current limits are used, so set new
    // limits before the value. A value below the minimum is passed on as it is.
    s.SetValue(wanted > s.Max() ? s.Min() : wanted);
  });
}

void SetSpinBox(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t value) {
  // Unlike SetSpinBoxValue, this form does not wrap a value above the maximum to the minimum.
  Change(tools, TExecutionMode::W, tools.EntryTested<TSpinBox>(objectList, index),
         [value](TSpinBox& s) { s.SetValue(static_cast<float>(value)); });
}

int32_t GetSpinBoxValue(TFormTools& tools, TSpinBox* spinBox) {
  // Stays -1 for a nil spin box, because Change then returns without running the lambda. The
  // registry form below gives 0 for a missing one and reads the value without Run.
  int32_t value = -1;
  Change(tools, TExecutionMode::D, spinBox,
         [&value](TSpinBox& s) { value = static_cast<int32_t>(std::nearbyint(s.Value())); });
  return value;
}

int32_t GetSpinBoxValue(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TSpinBox* spinBox = tools.EntryTested<TSpinBox>(objectList, index);
  return spinBox != nullptr ? static_cast<int32_t>(std::nearbyint(spinBox->Value())) : 0;
}

// --- Text shapes and glyphs.

// A hidden status text keeps what it shows.
static void ShowText(TText& text, TAlphaColor color, const std::string& value) {
  // Neither colour nor text is stored while the shape is hidden, so a caller that makes it visible
  // again has to send the current status afterwards.
  if (!text.Visible()) return;
  text.SetColor(color);
  text.SetText(value);
}

void SetText(TFormTools& tools, const TObjectList* objectList, int32_t index, TAlphaColor color,
             const std::string& value) {
  Change(tools, TExecutionMode::D, tools.GetText(objectList, index),
         [color, &value](TText& t) { ShowText(t, color, value); });
}

void SetTextThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       TAlphaColor color, const std::string& value) {
  // The same update as SetText, but in mode U instead of D.
  Change(tools, TExecutionMode::U, tools.GetText(objectList, index),
         [color, &value](TText& t) { ShowText(t, color, value); });
}

void SetGlyphIndex(TFormTools& tools, TGlyph* glyph, int32_t index) {
  Change(tools, TExecutionMode::U, glyph, [index](TGlyph& g) {
    // The index is compared inside the work, when it runs, and an unchanged glyph is not set
    // again.
    if (g.ImageIndex() != index) g.SetImageIndex(index);
  });
}

void SetGlyphIndexThreadsafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             int32_t imageIndex) {
  SetGlyphIndex(tools, tools.EntryUnlessNil<TGlyph>(objectList, index), imageIndex);
}
