// Expanders, layouts, check boxes, radio and speed buttons, switches, rectangles, track bars,
// tab controls and the sliding views.
#include "data/CTFormToolsLayouts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTListBoundary.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListCourseArea.h"
#include "data/CTListWindPatternTime.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

// ---------------------------------------------------------------------------------------------
// Expanders.

void SetExpanderVisible(TFormTools& tools, TExpander* expander, bool value) {
  // The null test stands before Run, so a missing control costs no switch to another execution
  // mode. The pointer forms below keep this order.
  if (expander == nullptr) return;
  tools.Run(TExecutionMode::W, [expander, value] { expander->SetVisible(value); });
}

// The entry is looked up before Run, on the caller's side; only the setter itself goes into the
// closure. A registry entry that gives no expander ends the call here, before Run.
void SetExpanderVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool value) {
  TExpander* expander = tools.GetExpander(objectList, index);
  if (expander == nullptr) return;
  tools.Run(TExecutionMode::U, [expander, value] { expander->SetVisible(value); });
}

void SetExpanderHeightThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 float height) {
  TExpander* expander = tools.GetExpander(objectList, index);
  if (expander == nullptr) return;
  // The closure copies the pointer and the height, so it needs nothing from this call's stack.
  tools.Run(TExecutionMode::U, [expander, height] { expander->SetHeight(height); });
}

void SetExpanderEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool value) {
  // This form casts the raw entry instead of going through GetExpander, and the cast happens
  // before Run. As can give null, which the next line turns into a call without effect.
  TExpander* expander = As<TExpander>(tools.EntryByCast(objectList, index));
  if (expander == nullptr) return;
  tools.Run(TExecutionMode::D, [expander, value] { expander->SetEnabled(value); });
}

void SetExpanderEnabledThreadSafe(TFormTools& tools, TExpander* expander, bool value) {
  if (expander == nullptr) return;
  tools.Run(TExecutionMode::W, [expander, value] { expander->SetEnabled(value); });
}

void SetExpanderEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  bool value) {
  // Lookup and cast sit inside the closure, so the entry is taken at the moment the closure runs
  // and not when the caller asks. The captures are references to the parameters, which is valid
  // only because the closure is finished before this function returns.
  tools.Run(TExecutionMode::W, [&] {
    TExpander* expander = As<TExpander>(tools.EntryByCast(objectList, index));
    if (expander != nullptr) expander->SetEnabled(value);
  });
}

void SetExpanderText(TFormTools& tools, TExpander* expander, const std::string& text) {
  if (expander == nullptr) return;
  // The text is captured by reference to avoid a copy. It has to stay alive until Run returns, so
  // the closure must not be kept for later.
  tools.Run(TExecutionMode::D, [expander, &text] { expander->SetText(text); });
}

void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& mapName, TDate date) {
  TExpander* expander = tools.GetExpander(objectList, index);
  if (expander == nullptr) return;
  // The title is put together before Run, which leaves a single setter call for the closure. With
  // mapName "Lake" and date 0 it is "Boat data - Lake"; with an empty name and date 0 it stays
  // "Boat data".
  std::string title = "Boat data";
  if (!mapName.empty()) title += " - " + mapName;
  // A date of 0 or below counts as not given. In this format string mm is the month.
  if (date > 0) title += " - " + FormatDateTime("dd.mm.yyyy", date);
  tools.Run(TExecutionMode::U, [expander, &title] { expander->SetText(title); });
}

void SetExpanderText(TFormTools& tools, TExpander* expander, const std::string& mapName,
                     const std::string& timeToHW, TDateTime dateTime) {
  if (expander == nullptr) return;
  // In FormatDateTime patterns nn stands for the minutes, because mm is the month.
  std::string title = MapCaption(mapName, dateTime, "hh:nn:ss");
  if (!timeToHW.empty()) title += " - " + timeToHW;
  tools.Run(TExecutionMode::D, [expander, &title] { expander->SetText(title); });
}

// Does only the lookup. A null entry is passed on and ends at the null test of the pointer form,
// so no test is needed here.
void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& mapName, const std::string& timeToHW, TDateTime dateTime) {
  SetExpanderText(tools, tools.EntryUnlessNil<TExpander>(objectList, index), mapName, timeToHW,
                  dateTime);
}

// The title without an earlier boat prefix ("Boat 2 - Leg 1" becomes "Leg 1").
static std::string WithoutBoatPrefix(const std::string& title) {
  // The first dash anywhere in the title counts. Both conditions must hold for a cut: a title with
  // a dash that does not start with "Boat" stays whole, and so does "Boat data", which has no
  // dash.
  const size_t dash = title.find('-');
  if (dash == std::string::npos || !title.starts_with("Boat")) return title;
  // Skips the dash and the blank after it: in "Boat 2 - Leg 1" the dash is at 7, so the rest
  // starts at 9. The min keeps substr from throwing when the dash ends the title: "Boat 2-" has
  // size 7 and dash + 2 is 8, so the cut is at 7 and gives an empty string.
  return title.substr(std::min(dash + 2, title.size()));
}

void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t indexBoat, int32_t indexLeg, bool multiBoat) {
  TExpander* expander = tools.GetExpander(objectList, index);
  if (expander == nullptr) return;
  // Reading the old title, changing it and writing it back happen in one closure, so the new title
  // is built from the text the control holds at that moment.
  tools.Run(TExecutionMode::H, [expander, indexBoat, indexLeg, multiBoat] {
    // The old prefix goes even when multiBoat is false. Repeated calls therefore don't pile up
    // prefixes, and a change from several boats to one removes the number.
    std::string title = WithoutBoatPrefix(expander->Text());
    // indexBoat counts from 0 and the title from 1: index 1 with the title "Leg 1" gives "Boat 2 -
    // Leg 1". The addition is done in 64 bits so that the largest int32_t does not overflow.
    if (multiBoat) title = "Boat " + IntToStr(int64_t{indexBoat} + 1) + " - " + title;
    // The leg caption is made from the title that already carries the boat prefix, so this step
    // has to stay after the one above.
    if (indexLeg != -1) title = LegCaption(title, indexLeg);
    expander->SetText(title);
  });
}

void SetExpanderOpen(TFormTools& tools, TExpander* expander) {
  if (expander == nullptr) return;
  // Sets the state outright instead of toggling it, so opening an expander that is already open
  // leaves it open.
  tools.Run(TExecutionMode::D, [expander] { expander->SetIsExpanded(true); });
}

void SetExpanderClosed(TFormTools& tools, TExpander* expander) {
  if (expander == nullptr) return;
  tools.Run(TExecutionMode::D, [expander] { expander->SetIsExpanded(false); });
}

// ---------------------------------------------------------------------------------------------
// Layouts.

void SetLayoutVisible(TFormTools& tools, TLayout* layout, bool visible) {
  if (layout == nullptr) return;
  tools.Run(TExecutionMode::D, [layout, visible] { layout->SetVisible(visible); });
}

void SetLayoutVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool visible) {
  TLayout* layout = tools.GetLayout(objectList, index);
  // The current state is compared on the caller's side, before Run. The null test must come first,
  // since the comparison reads the layout.
  if (layout == nullptr || layout->Visible() == visible) return;
  tools.Run(TExecutionMode::K, [layout, visible] { layout->SetVisible(visible); });
}

void GetLayoutRepaint(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  TLayout* layout = tools.GetLayout(objectList, index);
  if (layout == nullptr) return;
  // Only asks for a repaint; no property of the layout is changed.
  tools.Run(TExecutionMode::C, [layout] { layout->Repaint(); });
}

namespace {

// Ends a scene also when the painting inside it raises.
class TEndSceneOnExit {
 public:
  // Construct it only after BeginScene has returned true on the same canvas, because the
  // destructor calls EndScene without asking whether a scene is open.
  explicit TEndSceneOnExit(TCanvas& canvas) : canvas_(canvas) {}
  ~TEndSceneOnExit() { canvas_.EndScene(); }
  // Copying is ruled out because each copy would end the scene once more, while one BeginScene
  // needs exactly one EndScene.
  TEndSceneOnExit(const TEndSceneOnExit&) = delete;
  TEndSceneOnExit& operator=(const TEndSceneOnExit&) = delete;

 private:
  // Held by reference and not owned; the canvas must outlive this object.
  TCanvas& canvas_;
};

}  // namespace

void SetLayoutColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                    TAlphaColor color) {
  TLayout* layout = tools.GetLayout(objectList, index);
  if (layout == nullptr) return;
  tools.Run(TExecutionMode::P, [layout, color] {
    TCanvas& canvas = layout->Canvas();
    // Without a scene there is nothing to end, so the return has to come before the guard object
    // is created.
    if (!canvas.BeginScene()) return;
    // Lives until the closure ends, so EndScene runs after Clear on the normal path and also when
    // Clear throws.
    TEndSceneOnExit scene(canvas);
    canvas.Clear(color);
  });
}

float GetLayoutHeight(TFormTools& tools, TLayout* layout) {
  // The -1 is set before Run and is overwritten only when the closure is executed. It tells a
  // height that could not be read from a real height of 0, and a null layout gives the same
  // answer.
  float result = -1.0f;
  if (layout == nullptr) return result;
  tools.Run(TExecutionMode::D, [&] { result = layout->Height(); });
  return result;
}

void SetFlowLayoutEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    bool value) {
  // The cast to the flow layout class happens before Run, so an entry for which As gives null ends
  // the call without a mode switch.
  TFlowLayout* flowLayout = As<TFlowLayout>(tools.EntryByCast(objectList, index));
  if (flowLayout == nullptr) return;
  tools.Run(TExecutionMode::W, [flowLayout, value] { flowLayout->SetEnabled(value); });
}

// ---------------------------------------------------------------------------------------------
// Check boxes.

// Runs set on control in mode D; nothing for a nil control.
template <class TControlClass, class TSet>
static void SetGuarded(TFormTools& tools, TControlClass* control, const TSet& set) {
  if (control == nullptr) return;
  // The functor is held by reference. The callers pass temporary lambdas, which live until the end
  // of the calling statement, so this works only as long as the closure does not outlive Run.
  tools.Run(TExecutionMode::D, [control, &set] { set(*control); });
}

// The value read from control in mode D; lockedValue while locked or for a nil control.
template <class TValue, class TControlClass, class TRead>
static TValue ReadGuarded(TFormTools& tools, TControlClass* control, TValue lockedValue,
                          const TRead& read) {
  // The result starts as lockedValue and is replaced only if the closure runs. The null control
  // and the skipped closure thus share one way to report that nothing was read.
  TValue result = lockedValue;
  if (control == nullptr) return result;
  tools.Run(TExecutionMode::D, [&] { result = read(*control); });
  return result;
}

void SetCheckBoxVisible(TFormTools& tools, TCheckBox* checkBox, bool visible) {
  // The lambda gets the control as a reference, because SetGuarded has already dealt with null.
  // The setters built on SetGuarded all rely on this.
  SetGuarded(tools, checkBox, [visible](TCheckBox& c) { c.SetVisible(visible); });
}

void SetCheckBoxEnabled(TFormTools& tools, TCheckBox* checkBox, bool enabled) {
  SetGuarded(tools, checkBox, [enabled](TCheckBox& c) { c.SetEnabled(enabled); });
}

void SetCheckBoxEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool enabled) {
  // A missing entry arrives as null in the pointer form and ends in SetGuarded.
  SetCheckBoxEnabled(tools, tools.EntryUnlessNil<TCheckBox>(objectList, index), enabled);
}

void SetCheckBoxChecked(TFormTools& tools, TCheckBox* checkBox, bool checked) {
  SetGuarded(tools, checkBox, [checked](TCheckBox& c) { c.SetIsChecked(checked); });
}

void SetCheckBoxChecked(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool checked) {
  // This test has to stay in front: the closure below dereferences the list and the entry without
  // asking again.
  if (tools.GetObjectNil(objectList, index)) return;
  tools.Run(TExecutionMode::C, [&] {
    // The registry is indexed inside the closure, so the check box is the one registered when the
    // closure runs.
    As<TCheckBox>((*objectList)[static_cast<size_t>(index)])->SetIsChecked(checked);
  });
}

void SetCheckBoxText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& value) {
  // The value is held by reference through two levels, this lambda and the closure in SetGuarded.
  // Both end before the caller's string can go away.
  SetGuarded(tools, tools.EntryUnlessNil<TCheckBox>(objectList, index),
             [&value](TCheckBox& c) { c.SetText(value); });
}

void SetCheckBoxWidth(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      float value) {
  SetGuarded(tools, tools.EntryUnlessNil<TCheckBox>(objectList, index),
             [value](TCheckBox& c) { c.SetWidth(value); });
}

bool GetCheckBoxChecked(TFormTools& tools, TCheckBox* checkBox) {
  // False has three sources: an unchecked box, a null pointer and a closure that was not run.
  // Callers that must tell them apart need another way to ask.
  return ReadGuarded(tools, checkBox, false, [](const TCheckBox& c) { return c.IsChecked(); });
}

bool GetCheckBoxChecked(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetCheckBoxChecked(tools, As<TCheckBox>(tools.EntryByCast(objectList, index)));
}

// ---------------------------------------------------------------------------------------------
// Radio buttons.

void SetRadioButtonEnabled(TFormTools& tools, TRadioButton* radioButton, bool value) {
  SetGuarded(tools, radioButton, [value](TRadioButton& r) { r.SetEnabled(value); });
}

void SetRadioButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool value) {
  // EntryTested finds the button and the pointer form does the rest, so the rule for null and the
  // execution mode are kept in one place.
  SetRadioButtonEnabled(tools, tools.EntryTested<TRadioButton>(objectList, index), value);
}

void SetRadioButton(TFormTools& tools, TRadioButton* radioButton, bool value) {
  SetGuarded(tools, radioButton, [value](TRadioButton& r) { r.SetIsChecked(value); });
}

void SetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t index, bool value) {
  SetRadioButton(tools, tools.EntryTested<TRadioButton>(objectList, index), value);
}

void SetRadioButton(TFormTools& tools, TRadioButton* radioButton, int32_t value) {
  // The comparison yields a bool and so selects the bool overload; handing on the integer would
  // call this function again. Only 1 checks the button: 0, 2 and -1 all uncheck it.
  SetRadioButton(tools, radioButton, value == 1);
}

// Checks a and unchecks b, or the other way round; either may be missing.
static void CheckPair(TRadioButton* a, TRadioButton* b, bool value) {
  // Each button is tested on its own, so one missing partner does not keep the other from being
  // set.
  if (a != nullptr) a->SetIsChecked(value);
  if (b != nullptr) b->SetIsChecked(!value);
}

void SetRadioButton(TFormTools& tools, TRadioButton* radioButtonA, TRadioButton* radioButtonB,
                    bool value) {
  // There is no null test before Run because CheckPair does it for each button. The closure copies
  // both pointers and the value.
  tools.Run(TExecutionMode::D, [=] { CheckPair(radioButtonA, radioButtonB, value); });
}

void SetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t indexA,
                    int32_t indexB, bool value) {
  // Both lookups happen inside the closure, so the two entries are taken in the same step in which
  // they are set.
  tools.Run(TExecutionMode::D, [&] {
    CheckPair(tools.EntryUnlessNil<TRadioButton>(objectList, indexA),
              tools.EntryUnlessNil<TRadioButton>(objectList, indexB), value);
  });
}

void SetRadioButtonGroup(TFormTools& tools, const TListRadioButton& listRadioButton,
                         int32_t index) {
  tools.Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < listRadioButton.size(); ++k) {
      // A null entry is passed over but still counts as a position. In a list of a, null, c the
      // index 2 checks c.
      if (listRadioButton[k] == nullptr) continue;
      // All other buttons are unchecked explicitly, without relying on the controls to exclude
      // each other. An index that matches no position, such as -1, unchecks the whole group.
      listRadioButton[k]->SetIsChecked(static_cast<int32_t>(k) == index);
    }
  });
}

void SetRadioButtonGroup(TFormTools& tools, const TObjectList* objectList,
                         const TListInteger& indices, int32_t index) {
  tools.Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      // Here index is a position in indices and not a registry index: with indices 14, 9, 20 and
      // index 1, registry entry 9 is checked and entries 14 and 20 are unchecked.
      TRadioButton* button = tools.EntryUnlessNil<TRadioButton>(objectList, indices[k]);
      if (button != nullptr) button->SetIsChecked(static_cast<int32_t>(k) == index);
    }
  });
}

bool GetRadioButton(TFormTools& tools, TRadioButton* radioButton) {
  return ReadGuarded(tools, radioButton, false,
                     [](const TRadioButton& r) { return r.IsChecked(); });
}

bool GetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetRadioButton(tools, tools.EntryUnlessNil<TRadioButton>(objectList, index));
}

void GetRadioButton(TFormTools& tools, TRadioButton* radioButton, bool& value) {
  // The caller's present value goes in as the locked value and is written back unchanged when
  // nothing could be read, also for a null button.
  value =
      ReadGuarded(tools, radioButton, value, [](const TRadioButton& r) { return r.IsChecked(); });
}

void GetRadioButton(TFormTools& tools, TRadioButton* radioButton, int32_t& value) {
  // The same pattern with numbers: 1 or 0 comes only from a button that was really read, so a
  // caller can preset another number to notice a read that did not happen.
  value = ReadGuarded(tools, radioButton, value,
                      [](const TRadioButton& r) { return r.IsChecked() ? 1 : 0; });
}

bool GetRadioButtonEnabled(TFormTools& tools, TRadioButton* radioButton) {
  // A disabled button, a null pointer and a skipped closure all give false.
  return ReadGuarded(tools, radioButton, false, [](const TRadioButton& r) { return r.Enabled(); });
}

// ---------------------------------------------------------------------------------------------
// Speed buttons.

void SetSpeedButtonEnabled(TFormTools& tools, TSpeedButton* speedButton, bool value) {
  SetGuarded(tools, speedButton, [value](TSpeedButton& b) { b.SetEnabled(value); });
}

void SetSpeedButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool value) {
  SetSpeedButtonEnabled(tools, As<TSpeedButton>(tools.EntryByCast(objectList, index)), value);
}

void SetSpeedButtonEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, bool value) {
  // The entry is cast before Run; only the setter is left to the closure.
  TSpeedButton* speedButton = As<TSpeedButton>(tools.EntryByCast(objectList, index));
  if (speedButton == nullptr) return;
  tools.Run(TExecutionMode::W, [speedButton, value] { speedButton->SetEnabled(value); });
}

void SetSpeedButtonPressed(TFormTools& tools, TSpeedButton* speedButton, bool pressed) {
  SetGuarded(tools, speedButton, [pressed](TSpeedButton& b) { b.SetIsPressed(pressed); });
}

void SetSpeedButtonGroupPressed(TFormTools& tools, const TListSpeedButton& listSpeedButton,
                                int32_t index) {
  tools.Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < listSpeedButton.size(); ++k) {
      // Null buttons are skipped without shifting the positions of those after them.
      if (listSpeedButton[k] == nullptr) continue;
      // The whole group is written on each call, so the button pressed before is released in the
      // same step. An index outside the list releases them all.
      listSpeedButton[k]->SetIsPressed(static_cast<int32_t>(k) == index);
    }
  });
}

void SetSpeedButtonGroupPressed(TFormTools& tools, const TObjectList* objectList,
                                const TListInteger& indices, int32_t index) {
  tools.Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      // As with the radio buttons, indices translates a group position into a registry index, and
      // index is compared with the group position.
      TSpeedButton* button = tools.EntryUnlessNil<TSpeedButton>(objectList, indices[k]);
      if (button != nullptr) button->SetIsPressed(static_cast<int32_t>(k) == index);
    }
  });
}

int32_t GetSpeedButtonGroupPressed(TFormTools& tools, const TObjectList* objectList,
                                   const TListInteger& indices) {
  // The starting 0 is also a valid position, so the result alone does not show whether the first
  // button is pressed or none is.
  int32_t result = 0;
  tools.Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      TSpeedButton* button = As<TSpeedButton>(tools.EntryByCast(objectList, indices[k]));
      // The loop goes on after a hit, so a later pressed button replaces an earlier one: with the
      // second and third of three pressed, the result is 2. It is a position in indices and fits
      // the index argument of SetSpeedButtonGroupPressed.
      if (button != nullptr && button->IsPressed()) result = static_cast<int32_t>(k);
    }
  });
  return result;
}

bool GetSpeedButtonPressed(TFormTools& tools, TSpeedButton* speedButton) {
  return ReadGuarded(tools, speedButton, false,
                     [](const TSpeedButton& b) { return b.IsPressed(); });
}

// ---------------------------------------------------------------------------------------------
// Switches, rectangles and track bars.

void SetSwitch(TFormTools& tools, TSwitch* aSwitch, bool checked) {
  if (aSwitch == nullptr) return;
  tools.Run(TExecutionMode::C, [aSwitch, checked] {
    // State and new value are compared in the same closure as the write, so the decision rests on
    // the state at that moment. An equal value leaves the setter uncalled.
    if (aSwitch->IsChecked() != checked) aSwitch->SetIsChecked(checked);
  });
}

void SetSwitch(TFormTools& tools, const TObjectList* objectList, int32_t index, bool checked) {
  // Goes through SetGuarded instead of the pointer form above, so the comparison with the current
  // state is repeated here.
  SetGuarded(tools, tools.EntryTested<TSwitch>(objectList, index), [checked](TSwitch& s) {
    if (s.IsChecked() != checked) s.SetIsChecked(checked);
  });
}

void SetSwitchEnabled(TFormTools& tools, TSwitch* aSwitch, bool enabled) {
  SetGuarded(tools, aSwitch, [enabled](TSwitch& s) { s.SetEnabled(enabled); });
}

void SetSwitchEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      bool enabled) {
  SetSwitchEnabled(tools, tools.EntryTested<TSwitch>(objectList, index), enabled);
}

bool GetSwitch(TFormTools& tools, TSwitch* aSwitch) {
  return ReadGuarded(tools, aSwitch, false, [](const TSwitch& s) { return s.IsChecked(); });
}

bool GetSwitch(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetSwitch(tools, tools.EntryUnlessNil<TSwitch>(objectList, index));
}

void SetRectangleFillColor(TFormTools& tools, TRectangle* rectangle, TAlphaColor color) {
  // Changes the fill colour only; no other property of the rectangle is touched.
  SetGuarded(tools, rectangle, [color](TRectangle& r) { r.SetFillColor(color); });
}

void SetRectangleFillColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           TAlphaColor color) {
  SetRectangleFillColor(tools, tools.EntryUnlessNil<TRectangle>(objectList, index), color);
}

void SetAlphaTrackBar(TFormTools& tools, TAlphaTrackBar* alphaTrackBar, float value) {
  SetGuarded(tools, alphaTrackBar, [value](TAlphaTrackBar& b) { b.SetValue(value); });
}

void SetAlphaTrackBar(TFormTools& tools, TAlphaTrackBar* alphaTrackBar, float min, float max,
                      float value) {
  SetGuarded(tools, alphaTrackBar, [min, max, value](TAlphaTrackBar& b) {
    // The limits go in before the value, so that the value is measured against the new range and
    // not the old one. With an old range of 0 to 1 and a new one of 0 to 100, a value of 50 fits
    // only once the maximum is set.
    b.SetMin(min);
    b.SetMax(max);
    b.SetValue(value);
    b.Repaint();
  });
}

float GetAlphaTrackBar(const TFormTools& /*tools*/, const TAlphaTrackBar* alphaTrackBar) {
  // A result of 0 can come from a missing track bar as well as from one that stands at 0.
  return alphaTrackBar == nullptr ? 0.0f : alphaTrackBar->Value();
}

// ---------------------------------------------------------------------------------------------
// Tab controls and the sliding views.

int32_t GetTabControlIndex(TFormTools& tools, TTabControl* tabControl) {
  // The -1 is also the index that RebuildTabs sets for no selection, so it can mean no tab, no
  // control or a closure that was not run.
  return ReadGuarded(tools, tabControl, -1, [](const TTabControl& t) { return t.TabIndex(); });
}

void SetTabControlIndex(TFormTools& tools, TTabControl* tabControl, int32_t index) {
  SetGuarded(tools, tabControl, [index](TTabControl& t) { t.SetTabIndex(index); });
}

void SetTabControlText(TFormTools& tools, TTabControl* tabControl, const std::string& text) {
  if (tabControl == nullptr) return;
  tools.Run(TExecutionMode::C, [tabControl, &text] {
    // The active tab is tested inside the closure, right before its use, because a rebuild can
    // leave the control without a selected tab.
    if (tabControl->ActiveTab() != nullptr) tabControl->ActiveTab()->SetText(text);
  });
}

int32_t GetTabControlTag(TFormTools& tools, TTabControl* tabControl) {
  return ReadGuarded(tools, tabControl, -1, [](const TTabControl& t) {
    // Tabs made by RebuildTabs carry the index of their data item as Tag. This is therefore the
    // way from the selected tab back to the list, which the tab position is not once items were
    // left out.
    return t.ActiveTab() == nullptr ? -1 : static_cast<int32_t>(t.ActiveTab()->Tag());
  });
}

int32_t GetTabControlTag(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetTabControlTag(tools, tools.EntryUnlessNil<TTabControl>(objectList, index));
}

void SetTabControlEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    bool value) {
  // Keeps a missing entry away from the closure, which uses the list and the entry without another
  // test.
  if (tools.GetObjectNil(objectList, index)) return;
  tools.Run(TExecutionMode::W,
            [&] { As<TTabControl>((*objectList)[static_cast<size_t>(index)])->SetEnabled(value); });
}

namespace {

// One tab to build: its text and the index of the data item it shows.
struct TTabEntry {
  // The entries are filled by position as text and index, so the order of these two fields
  // matters.
  std::string Text;
  // An index into the source list, which can be higher than the tab's own position.
  int32_t Tag;
};

// Replaces every tab by the entries' tabs and selects again what was selected: the same
// position when it still exists; tab 0 when none was selected; else none. The control grows or
// shrinks by the rows of headers it gained or lost: a row of headers above the controls that
// follow it would lie under them.
void RebuildTabs(TTabControl& tabControl, const std::vector<TTabEntry>& entries) {
  // Selection and header height must be read before the tabs are deleted, since deleting changes
  // both. The selection is remembered by position and not by Tag, so the tab chosen again may show
  // a different data item.
  const int32_t selected = tabControl.TabIndex();
  const float headersBefore = tabControl.HeaderHeight();
  // Laid out once at the end: a layout after each tab costs a pass over all the tabs before it.
  tabControl.BeginUpdate();
  while (tabControl.TabCount() > 0) tabControl.Delete(0);
  // The tabs are added in the order of the entries, so entry k becomes tab k.
  for (const TTabEntry& entry : entries) {
    TTabItem* tab = tabControl.Add();
    tab->SetText(entry.Text);
    tab->SetTag(entry.Tag);
  }
  // Closes the BeginUpdate above and must come before the next line, which needs the header height
  // of the new tabs.
  tabControl.EndUpdate();
  // Only the difference is added, so the content area keeps its height. At a height of 200 with
  // headers growing from 30 to 60 the control becomes 230; going back to 30 restores 200.
  tabControl.SetHeight(tabControl.Height() + tabControl.HeaderHeight() - headersBefore);
  const int32_t count = tabControl.TabCount();
  // With tab 2 selected before, three new tabs select 2 again, while two new tabs leave none
  // selected.
  if (selected >= 0) {
    tabControl.SetTabIndex(selected < count ? selected : -1);
    return;
  }
  // Reached only when no tab was selected before. After a rebuild to an empty list and a second
  // one with data, this selects the first tab.
  tabControl.SetTabIndex(count > 0 ? 0 : -1);
}

// "<prefix><n>" for the n-th item, counted from 1.
template <class TList>
std::vector<TTabEntry> NumberedTabs(const TList* list, const std::string& prefix) {
  // A null list gives no entries, and RebuildTabs then removes all tabs. The text counts from 1
  // and the Tag from 0: with the prefix "B-" the first item becomes "B-1" with Tag 0.
  std::vector<TTabEntry> entries;
  if (list == nullptr) return entries;
  for (int32_t i = 0; i < list->Count(); ++i) entries.push_back({prefix + IntToStr(i + 1), i});
  return entries;
}

std::vector<TTabEntry> AreaTabs(const TListCourseArea* list) {
  std::vector<TTabEntry> entries;
  // Null is treated as an empty list, as in NumberedTabs.
  if (list == nullptr) return entries;
  for (int32_t i = 0; i < list->Count(); ++i) entries.push_back({list->Items(i).AName, i});
  return entries;
}

// The coach boats for which has(boat) holds, named by their owner.
template <class THas>
std::vector<TTabEntry> CoachBoatTabs(const TListCoachBoat& list, const THas& has) {
  std::vector<TTabEntry> entries;
  for (int32_t i = 0; i < list.Count(); ++i) {
    // The Tag stays the index in the full list even when boats are left out. If boats 0 and 2
    // qualify and boat 1 does not, the second tab has position 1 but Tag 2.
    if (has(list[i])) entries.push_back({list[i].OwnerName, i});
  }
  return entries;
}

// These two tests are passed to CoachBoatTabs and decide which boats get a tab; a boat with an
// empty list gets none.
bool HasWind(const TCoachBoat& boat) { return !boat.ListMeasuredWind.empty(); }
bool HasCurrent(const TCoachBoat& boat) { return !boat.ListCurrent.empty(); }

}  // namespace

void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListBoundary* sender) {
  if (tabControl == nullptr) return;
  // The data set is read here, before Run, and the closure touches only the control and the
  // finished entries. It holds the entries by reference, so it must finish before this function
  // returns.
  const auto entries = NumberedTabs(sender, "B-");
  tools.Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListCourseArea* sender) {
  if (tabControl == nullptr) return;
  const auto entries = AreaTabs(sender);
  tools.Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListWindPatternTime* sender) {
  if (tabControl == nullptr) return;
  // Shares the numbering with the boundaries; only the prefix tells the two kinds of tabs apart.
  const auto entries = NumberedTabs(sender, "E-");
  tools.Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void SetTabControlTabsWind(TFormTools& tools, TTabControl* tabControl,
                           const TListCoachBoat& listCoachBoat) {
  if (tabControl == nullptr) return;
  // A list in which no boat has wind gives no entries, so the control ends up without tabs.
  const auto entries = CoachBoatTabs(listCoachBoat, HasWind);
  tools.Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void SetTabControlTabsWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           const TListCoachBoat& listCoachBoat) {
  // The list is not looked at when the entry is missing, since the pointer form returns before it
  // collects the tabs.
  SetTabControlTabsWind(tools, tools.EntryUnlessNil<TTabControl>(objectList, index), listCoachBoat);
}

void SetTabControlTabsCurrent(TFormTools& tools, TTabControl* tabControl,
                              const TListCoachBoat& listCoachBoat) {
  if (tabControl == nullptr) return;
  const auto entries = CoachBoatTabs(listCoachBoat, HasCurrent);
  tools.Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void SetTabControlTabsCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TListCoachBoat& listCoachBoat) {
  SetTabControlTabsCurrent(tools, tools.EntryUnlessNil<TTabControl>(objectList, index),
                           listCoachBoat);
}

void SetTabControlTabsTracks(TFormTools& tools, TTabControl* tabControl,
                             const TListTrack& listTrack) {
  if (tabControl == nullptr) return;
  std::vector<TTabEntry> entries;
  for (size_t i = 0; i < listTrack.size(); ++i) {
    const std::string& sailNo = listTrack[i].SailNo;
    // Each track gets a tab, also one without a sail number, so here Tag and tab position are
    // equal. The placeholder text keeps such a tab readable.
    entries.push_back({sailNo.empty() ? "no sailno" : sailNo, static_cast<int32_t>(i)});
  }
  tools.Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void SlideForwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem) {
  // Without a child control the longer form does just the slide.
  SlideForwardTabItem(tools, tabControl, tabItem, nullptr, nullptr);
}

void SlideForwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem,
                         TTabControl* childTabControl, TTabItem* childViewTabItem) {
  if (tabControl == nullptr) return;
  tools.Run(TExecutionMode::P, [=] {
    // The parent's transition is requested first, and the child view is then switched directly, in
    // the same closure.
    tabControl->SetActiveTabWithTransition(tabItem, TTabTransition::Slide,
                                           TTabTransitionDirection::Normal);
    if (childTabControl != nullptr) childTabControl->SetActiveTab(childViewTabItem);
  });
}

void SlideBackwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem) {
  if (tabControl == nullptr) return;
  tools.Run(TExecutionMode::P, [=] {
    // Differs from the forward slide only in the direction, so that going back looks like the
    // reverse of going in.
    tabControl->SetActiveTabWithTransition(tabItem, TTabTransition::Slide,
                                           TTabTransitionDirection::Reversed);
  });
}

void SetHideMultiView(TFormTools& tools, TMultiView* multiView) {
  if (multiView == nullptr) return;
  tools.Run(TExecutionMode::P, [multiView] { multiView->HideMaster(); });
}

void SlideMultiViewByTabControl(TFormTools& tools, TObject* sender, TMultiView* multiView,
                                TTabControl* tabControl, TTabControl* parentTabControl,
                                TTabItem* parentViewTabItem, TTabControl* childTabControl,
                                TTabItem* childViewTabItem) {
  // These three controls are used without further tests in the closure, so all must be present.
  // The child tab control is optional and is tested where it is used.
  if (multiView == nullptr || tabControl == nullptr || parentTabControl == nullptr) return;
  tools.Run(TExecutionMode::P, [=] {
    // Must be read before the parent gets its new tab below; afterwards the old index is lost and
    // the comparison at the end would see the new one.
    const int32_t formerParentIndex = parentTabControl->TabIndex();
    // A sender that is not a tab item makes the cast give null, and that null is what SetActiveTab
    // receives.
    tabControl->SetActiveTab(dynamic_cast<TTabItem*>(sender));
    parentTabControl->SetActiveTab(parentViewTabItem);
    if (childTabControl != nullptr) childTabControl->SetActiveTab(childViewTabItem);
    // A hidden pane is shown whatever was selected, and the return keeps the comparison below from
    // hiding it again at once.
    if (!multiView->IsShowed()) {
      multiView->ShowMaster();
      return;
    }
    // With the pane already showing and the parent at tab 2, choosing menu tab 2 hides the pane,
    // while choosing tab 3 leaves it open.
    if (tabControl->TabIndex() == formerParentIndex) multiView->HideMaster();
  });
}

void SlideMultiViewByTabControl(TFormTools& tools, TObject* sender, TMultiView* multiView,
                                TTabControl* tabControl, TTabControl* parentTabControl,
                                TTabItem* parentViewTabItem) {
  // The two null arguments leave out the child step; everything else runs as in the longer form.
  SlideMultiViewByTabControl(tools, sender, multiView, tabControl, parentTabControl,
                             parentViewTabItem, nullptr, nullptr);
}
