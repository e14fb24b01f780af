// Buttons and the time-shift button rows, menu items, form size and caption, the wind-pattern
// memo, images, timers, spin boxes, text shapes and glyphs.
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
constexpr float kGroupingInset = 16;
constexpr int kChangeWidth = 10;  // the change text of a wind-pattern line is right-aligned
constexpr int32_t kEventLinear = 0;
constexpr int32_t kEventPeriodic = 1;

bool EndsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

// The entry of a vocabulary, or nothing for an index outside it.
template <size_t N>
std::optional<std::string> EntryOf(const TTextTable<N>& table, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(N)) return std::nullopt;
  return std::string(table[static_cast<size_t>(index)]);
}

// The index of "0" in a vocabulary.
template <size_t N>
int32_t IndexOfZero(const TTextTable<N>& table) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == "0") return static_cast<int32_t>(i);
  }
  return -1;
}

// The speed and angle changes an event makes, as "+2kts" and "-5deg"; nothing for no change.
struct TEventChanges {
  std::optional<std::string> Speed;
  std::optional<std::string> Angle;
};

TEventChanges ChangesOf(const TWindEvent& event) {
  TEventChanges changes;
  if (event.EventType == kEventLinear) {
    if (event.EventSpeedLinear != IndexOfZero(PatternSpeedNames)) {
      changes.Speed = EntryOf(PatternSpeedNames, event.EventSpeedLinear);
    }
    if (event.EventAngleLinear != IndexOfZero(PatternAngleNames)) {
      changes.Angle = EntryOf(PatternAngleNames, event.EventAngleLinear);
    }
  }
  if (event.EventType == kEventPeriodic) {
    if (event.EventSpeedPeriodic != 0) {
      changes.Speed = EntryOf(PatternSpeedAmplitudeNames, event.EventSpeedPeriodic);
    }
    if (event.EventAnglePeriodic != 0) {
      changes.Angle = EntryOf(PatternAngleAmplitudeNames, event.EventAnglePeriodic);
    }
  }
  if (changes.Speed) *changes.Speed += "kts";
  if (changes.Angle) *changes.Angle += "deg";
  return changes;
}

// The lines of one event of the wind pattern.
void AddEventLines(TStringList& lines, TDateTime dateTime, const TWindEvent& event) {
  const TEventChanges changes = ChangesOf(event);
  const TDateTime begin = event.EventTimeBase == 0
                              ? event.EventBeginTime
                              : dateTime - std::trunc(dateTime) + event.EventBeginStart;
  const std::string times =
      FormatDateTime("hh:nn:ss", begin) + FormatDateTime("-hh:nn:ss", begin + event.EventLength);
  const std::string period = event.EventType == kEventPeriodic
                                 ? FormatDateTime("  Phh:nn:ss", event.EventPeriod)
                                 : std::string();
  for (const std::optional<std::string>& change : {changes.Speed, changes.Angle}) {
    if (change) lines.Add(times + PadLeft(*change, kChangeWidth) + period);
  }
}

}  // namespace

// --- Buttons.

void TFormTools::SetButtonEnabled(TButton* button, bool enabled) {
  if (button == nullptr) return;
  Run(TExecutionMode::C, [button, enabled] { button->SetEnabled(enabled); });
}

// Runs change on control in mode; nothing for a nil control.
template <class T, class F>
static void Change(TFormTools& tools, TExecutionMode mode, T* control, F change) {
  if (control == nullptr) return;
  tools.Run(mode, [control, &change] { change(*control); });
}

void TFormTools::SetButtonEnabled(const TObjectList* objectList, int32_t index, bool enabled) {
  Change(*this, TExecutionMode::D, EntryTested<TButton>(objectList, index),
         [enabled](TButton& b) { b.SetEnabled(enabled); });
}

void TFormTools::SetButtonEnabledThreadSafe(TButton* button, bool enabled) {
  Change(*this, TExecutionMode::U, button, [enabled](TButton& b) { b.SetEnabled(enabled); });
}

void TFormTools::SetButtonEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                            bool enabled) {
  SetButtonEnabledThreadSafe(GetButton(objectList, index), enabled);
}

void TFormTools::SetButtonVisible(TButton* button, bool visible) {
  Change(*this, TExecutionMode::U, button, [visible](TButton& b) { b.SetVisible(visible); });
}

void TFormTools::SetButtonVisibleThreadSafe(const TObjectList* objectList, int32_t index,
                                            bool visible) {
  SetButtonVisible(GetButton(objectList, index), visible);
}

void TFormTools::SetButtonText(const TObjectList* objectList, int32_t index,
                               const std::string& value) {
  Change(*this, TExecutionMode::D, EntryTested<TButton>(objectList, index),
         [&value](TButton& b) { b.SetText(value); });
}

void TFormTools::SetButtonTextColor(const TObjectList* objectList, int32_t index,
                                    TAlphaColor value) {
  Change(*this, TExecutionMode::D, EntryTested<TButton>(objectList, index),
         [value](TButton& b) { b.SetFontColor(value); });
}

void TFormTools::SetCornerButtonEnabled(TCornerButton* button, bool enabled) {
  Change(*this, TExecutionMode::C, button, [enabled](TCornerButton& b) { b.SetEnabled(enabled); });
}

void TFormTools::SetCornerButtonEnabled(const TObjectList* objectList, int32_t index,
                                        bool enabled) {
  Change(*this, TExecutionMode::D, EntryUnlessNil<TCornerButton>(objectList, index),
         [enabled](TCornerButton& b) { b.SetEnabled(enabled); });
}

void TFormTools::SetCornerButtonVisible(TCornerButton* button, bool visible) {
  Change(*this, TExecutionMode::D, button, [visible](TCornerButton& b) { b.SetVisible(visible); });
}

void TFormTools::SetButtonGrouping(TLayout* layout, const TListButton& buttons) {
  if (buttons.empty()) return;
  Change(*this, TExecutionMode::U, layout, [&buttons](TLayout& l) {
    const auto inner = static_cast<int64_t>(std::nearbyint(l.Width() - kGroupingInset));
    const auto width = static_cast<float>(inner / static_cast<int64_t>(buttons.size()));
    for (TButton* button : buttons) {
      if (button != nullptr) button->SetWidth(width);
    }
  });
}

// The time-shift captions in their short ("-30 m", "+1 s") or long ("-30 min", "+1 sec") unit
// words. Only a row that is in the other form is switched, so a repeated call changes nothing.
static void SwitchUnitWords(const std::vector<TButton*>& buttons, bool shortWords) {
  const std::string& first = buttons.front()->Text();
  if (shortWords) {
    if (!EndsWith(first, 'n')) return;
    for (TButton* button : buttons) {
      const std::string text = button->Text();
      if (!EndsWith(text, 'n') && !EndsWith(text, 'c')) continue;
      button->SetText(text.substr(0, text.size() - 2));
    }
    return;
  }
  if (!EndsWith(first, 'm')) return;
  for (TButton* button : buttons) {
    const std::string text = button->Text();
    if (EndsWith(text, 'm')) button->SetText(text + "in");
    if (EndsWith(text, 's')) button->SetText(text + "ec");
  }
}

void TFormTools::SetAlignButtons(const TObjectList* buttons, TLayout* layout, TLabel* label) {
  if (buttons == nullptr || layout == nullptr) return;
  Run(TExecutionMode::U, [buttons, layout, label] {
    std::vector<TButton*> row;
    for (TObject* entry : *buttons) {
      if (auto* button = dynamic_cast<TButton*>(entry)) row.push_back(button);
    }
    if (row.empty()) return;
    float margins = 0;
    for (const TButton* button : row) margins += button->Margins().Left + button->Margins().Right;
    const float labelWidth = label != nullptr ? label->Width() : 0.0f;
    const float width = (layout->Width() - margins - labelWidth) / static_cast<float>(row.size());
    for (TButton* button : row) button->SetWidth(width);
    SwitchUnitWords(row, !(row.front()->Width() >= kLongUnitWidth));
  });
}

// --- Menu items and forms.

void TFormTools::SetMenuItemText(TMenuItem* menuItem, const std::string& text) {
  Change(*this, TExecutionMode::P, menuItem, [&text](TMenuItem& m) { m.SetText(text); });
}

void TFormTools::SetMenuItemEnabled(TMenuItem* menuItem, bool enabled) {
  Change(*this, TExecutionMode::P, menuItem, [enabled](TMenuItem& m) { m.SetEnabled(enabled); });
}

void TFormTools::SetMenuItemEnabled(const TObjectList* objectList, int32_t index, bool enabled) {
  Change(*this, TExecutionMode::U, GetMenuItem(objectList, index),
         [enabled](TMenuItem& m) { m.SetEnabled(enabled); });
}

void TFormTools::SetMenuItemVisible(const TObjectList* objectList, int32_t index, bool visible) {
  Change(*this, TExecutionMode::U, GetMenuItem(objectList, index),
         [visible](TMenuItem& m) { m.SetVisible(visible); });
}

void TFormTools::SetFormHeight(TForm* form, int32_t height) {
  Change(*this, TExecutionMode::P, form, [height](TForm& f) { f.SetClientHeight(height); });
}

void TFormTools::SetFormWidth(TForm* form, int32_t width) {
  Change(*this, TExecutionMode::P, form, [width](TForm& f) { f.SetClientWidth(width); });
}

void TFormTools::SetFormCaption(TForm* form, const std::string& caption) {
  Change(*this, TExecutionMode::P, form, [&caption](TForm& f) { f.SetCaption(caption); });
}

void TFormTools::SetFormCaption(TForm* form, const std::string& caption, int32_t indexBoat,
                                bool multiBoat) {
  SetFormCaption(form, multiBoat ? caption + " boat " + IntToStr(indexBoat + 1) : caption);
}

// --- The wind-pattern memo.

void TFormTools::ClrMemo(TMemo* memo) {
  Change(*this, TExecutionMode::D, memo, [](TMemo& m) { m.Lines().Clear(); });
}

void TFormTools::SetMemo(TMemo* memo, TDateTime dateTime, const TPatternWind& patternWind) {
  Change(*this, TExecutionMode::P, memo, [dateTime, &patternWind](TMemo& m) {
    TStringList& lines = m.Lines();
    lines.Clear();
    for (const TWindEvent& event : patternWind.ListEvents) AddEventLines(lines, dateTime, event);
  });
}

void TFormTools::SetMemo(const TObjectList* objectList, int32_t index, TDateTime dateTime,
                         const TPatternWind& patternWind) {
  SetMemo(EntryUnlessNil<TMemo>(objectList, index), dateTime, patternWind);
}

// --- Images.

void TFormTools::ClrImage(TImage* image, TAlphaColor color) {
  Change(*this, TExecutionMode::P, image, [color](TImage& i) {
    TBitmap& bitmap = i.Bitmap();
    bitmap.SetSize(static_cast<int32_t>(i.Width()), static_cast<int32_t>(i.Height()));
    TCanvas& canvas = bitmap.Canvas();
    if (!canvas.BeginScene()) return;
    canvas.Clear(color);
    canvas.EndScene();
  });
}

void TFormTools::SetImage(TImage* image, TMemoryStream& stream) {
  Change(*this, TExecutionMode::P, image,
         [&stream](TImage& i) { i.Bitmap().LoadFromStream(stream); });
}

void TFormTools::SetImageVisible(TImage* image, bool visible) {
  Change(*this, TExecutionMode::P, image, [visible](TImage& i) { i.SetVisible(visible); });
}

void TFormTools::SetImageSize(TImage* image, float width, float height) {
  // A chart must take its new size also while a job holds the UI lock.
  const TExecutionMode mode = GetLockUI() ? TExecutionMode::P : TExecutionMode::D;
  Change(*this, mode, image, [width, height](TImage& i) { i.SetSize(width, height); });
}

int32_t TFormTools::GetImageWidth(const TObjectList* objectList, int32_t index) const {
  const TImage* image = EntryUnlessNil<TImage>(objectList, index);
  return image != nullptr ? static_cast<int32_t>(image->Width()) : 0;
}

int32_t TFormTools::GetImageHeight(const TObjectList* objectList, int32_t index) const {
  const TImage* image = EntryUnlessNil<TImage>(objectList, index);
  return image != nullptr ? static_cast<int32_t>(image->Height()) : 0;
}

void TFormTools::RepaintImage(TImage* image) {
  Change(*this, TExecutionMode::U, image, [](TImage& i) { i.Repaint(); });
}

void TFormTools::RepaintImage(const TObjectList* objectList, int32_t index) {
  RepaintImage(EntryUnlessNil<TImage>(objectList, index));
}

void TFormTools::ResizeImage(const TObjectList* objectList, int32_t index) {
  Change(*this, TExecutionMode::U, EntryUnlessNil<TImage>(objectList, index),
         [](TImage& i) { i.Realign(); });
}

// --- Timers.

void TFormTools::SetTimerEnabled(TTimer* timer, bool value) {
  Change(*this, TExecutionMode::U, timer, [value](TTimer& t) { t.SetEnabled(value); });
}

void TFormTools::SetTimerEnabledThreadSafe(TTimer* timer, bool value) {
  SetTimerEnabled(timer, value);
}

void TFormTools::SetTimerEnabled(const TObjectList* objectList, int32_t index, bool value) {
  Change(*this, TExecutionMode::P, EntryUnlessNil<TTimer>(objectList, index),
         [value](TTimer& t) { t.SetEnabled(value); });
}

void TFormTools::SetTimerEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                           bool value) {
  Change(*this, TExecutionMode::U, EntryUnlessNil<TTimer>(objectList, index),
         [value](TTimer& t) { t.SetEnabled(value); });
}

bool TFormTools::GetTimerEnabled(const TObjectList* objectList, int32_t index) const {
  const TTimer* timer = EntryUnlessNil<TTimer>(objectList, index);
  return timer != nullptr && timer->Enabled();
}

void TFormTools::SetTimerInterval(TTimer* timer, uint32_t intervalMs) {
  const auto interval = static_cast<int32_t>(std::min<uint32_t>(intervalMs, INT32_MAX));
  Change(*this, TExecutionMode::U, timer, [interval](TTimer& t) { t.SetInterval(interval); });
}

void TFormTools::SetTimerRefresh(TTimer* timer) {
  Change(*this, TExecutionMode::U, timer, [](TTimer& t) {
    t.SetEnabled(false);
    t.SetEnabled(true);
  });
}

// --- Spin boxes.

void TFormTools::SetSpinBoxMax(TSpinBox* spinBox, int32_t value) {
  Change(*this, TExecutionMode::W, spinBox,
         [value](TSpinBox& s) { s.SetMax(static_cast<float>(value)); });
}

void TFormTools::SetSpinBoxMinMax(TSpinBox* spinBox, int32_t min, int32_t max) {
  Change(*this, TExecutionMode::W, spinBox, [min, max](TSpinBox& s) {
    s.SetMin(static_cast<float>(min));
    s.SetMax(static_cast<float>(max));
  });
}

void TFormTools::SetSpinBoxValue(TSpinBox* spinBox, int32_t value) {
  Change(*this, TExecutionMode::W, spinBox, [value](TSpinBox& s) {
    const auto wanted = static_cast<float>(value);
    s.SetValue(wanted > s.Max() ? s.Min() : wanted);
  });
}

void TFormTools::SetSpinBox(const TObjectList* objectList, int32_t index, int32_t value) {
  Change(*this, TExecutionMode::W, EntryTested<TSpinBox>(objectList, index),
         [value](TSpinBox& s) { s.SetValue(static_cast<float>(value)); });
}

int32_t TFormTools::GetSpinBoxValue(TSpinBox* spinBox) {
  int32_t value = -1;
  Change(*this, TExecutionMode::D, spinBox,
         [&value](TSpinBox& s) { value = static_cast<int32_t>(std::nearbyint(s.Value())); });
  return value;
}

int32_t TFormTools::GetSpinBoxValue(const TObjectList* objectList, int32_t index) const {
  const TSpinBox* spinBox = EntryTested<TSpinBox>(objectList, index);
  return spinBox != nullptr ? static_cast<int32_t>(std::nearbyint(spinBox->Value())) : 0;
}

// --- Text shapes and glyphs.

// A hidden status text keeps what it shows.
static void ShowText(TText& text, TAlphaColor color, const std::string& value) {
  if (!text.Visible()) return;
  text.SetColor(color);
  text.SetText(value);
}

void TFormTools::SetText(const TObjectList* objectList, int32_t index, TAlphaColor color,
                         const std::string& value) {
  Change(*this, TExecutionMode::D, GetText(objectList, index),
         [color, &value](TText& t) { ShowText(t, color, value); });
}

void TFormTools::SetTextThreadSafe(const TObjectList* objectList, int32_t index, TAlphaColor color,
                                   const std::string& value) {
  Change(*this, TExecutionMode::U, GetText(objectList, index),
         [color, &value](TText& t) { ShowText(t, color, value); });
}

void TFormTools::SetGlyphIndex(TGlyph* glyph, int32_t index) {
  Change(*this, TExecutionMode::U, glyph, [index](TGlyph& g) {
    if (g.ImageIndex() != index) g.SetImageIndex(index);
  });
}

void TFormTools::SetGlyphIndexThreadsafe(const TObjectList* objectList, int32_t index,
                                         int32_t imageIndex) {
  SetGlyphIndex(EntryUnlessNil<TGlyph>(objectList, index), imageIndex);
}
