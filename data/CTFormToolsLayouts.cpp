// Expanders, layouts, check boxes, radio and speed buttons, switches, rectangles, track bars,
// tab controls and the sliding views.
#include <algorithm>
#include <string>
#include <vector>

#include "data/CTFormTools.h"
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

void TFormTools::SetExpanderVisible(TExpander* expander, bool value) {
  if (expander == nullptr) return;
  Run(TExecutionMode::W, [expander, value] { expander->SetVisible(value); });
}

void TFormTools::SetExpanderVisible(const TObjectList* objectList, int32_t index, bool value) {
  TExpander* expander = GetExpander(objectList, index);
  if (expander == nullptr) return;
  Run(TExecutionMode::U, [expander, value] { expander->SetVisible(value); });
}

void TFormTools::SetExpanderHeightThreadSafe(const TObjectList* objectList, int32_t index,
                                             float height) {
  TExpander* expander = GetExpander(objectList, index);
  if (expander == nullptr) return;
  Run(TExecutionMode::U, [expander, height] { expander->SetHeight(height); });
}

void TFormTools::SetExpanderEnabled(const TObjectList* objectList, int32_t index, bool value) {
  TExpander* expander = As<TExpander>(EntryByCast(objectList, index));
  if (expander == nullptr) return;
  Run(TExecutionMode::D, [expander, value] { expander->SetEnabled(value); });
}

void TFormTools::SetExpanderEnabledThreadSafe(TExpander* expander, bool value) {
  if (expander == nullptr) return;
  Run(TExecutionMode::W, [expander, value] { expander->SetEnabled(value); });
}

void TFormTools::SetExpanderEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                              bool value) {
  Run(TExecutionMode::W, [&] {
    TExpander* expander = As<TExpander>(EntryByCast(objectList, index));
    if (expander != nullptr) expander->SetEnabled(value);
  });
}

void TFormTools::SetExpanderText(TExpander* expander, const std::string& text) {
  if (expander == nullptr) return;
  Run(TExecutionMode::D, [expander, &text] { expander->SetText(text); });
}

void TFormTools::SetExpanderText(const TObjectList* objectList, int32_t index,
                                 const std::string& mapName, TDate date) {
  TExpander* expander = GetExpander(objectList, index);
  if (expander == nullptr) return;
  std::string title = "Boat data";
  if (!mapName.empty()) title += " - " + mapName;
  if (date > 0) title += " - " + FormatDateTime("dd.mm.yyyy", date);
  Run(TExecutionMode::U, [expander, &title] { expander->SetText(title); });
}

void TFormTools::SetExpanderText(TExpander* expander, const std::string& mapName,
                                 const std::string& timeToHW, TDateTime dateTime) {
  if (expander == nullptr) return;
  std::string title = MapCaption(mapName, dateTime, "hh:nn:ss");
  if (!timeToHW.empty()) title += " - " + timeToHW;
  Run(TExecutionMode::D, [expander, &title] { expander->SetText(title); });
}

void TFormTools::SetExpanderText(const TObjectList* objectList, int32_t index,
                                 const std::string& mapName, const std::string& timeToHW,
                                 TDateTime dateTime) {
  SetExpanderText(EntryUnlessNil<TExpander>(objectList, index), mapName, timeToHW, dateTime);
}

// The title without an earlier boat prefix ("Boat 2 - Leg 1" becomes "Leg 1").
static std::string WithoutBoatPrefix(const std::string& title) {
  const size_t dash = title.find('-');
  if (dash == std::string::npos || !title.starts_with("Boat")) return title;
  return title.substr(std::min(dash + 2, title.size()));
}

void TFormTools::SetExpanderText(const TObjectList* objectList, int32_t index, int32_t indexBoat,
                                 int32_t indexLeg, bool multiBoat) {
  TExpander* expander = GetExpander(objectList, index);
  if (expander == nullptr) return;
  Run(TExecutionMode::H, [expander, indexBoat, indexLeg, multiBoat] {
    std::string title = WithoutBoatPrefix(expander->Text());
    if (multiBoat) title = "Boat " + IntToStr(int64_t{indexBoat} + 1) + " - " + title;
    if (indexLeg != -1) title = LegCaption(title, indexLeg);
    expander->SetText(title);
  });
}

void TFormTools::SetExpanderOpen(TExpander* expander) {
  if (expander == nullptr) return;
  Run(TExecutionMode::D, [expander] { expander->SetIsExpanded(true); });
}

void TFormTools::SetExpanderClosed(TExpander* expander) {
  if (expander == nullptr) return;
  Run(TExecutionMode::D, [expander] { expander->SetIsExpanded(false); });
}

// ---------------------------------------------------------------------------------------------
// Layouts.

void TFormTools::SetLayoutVisible(TLayout* layout, bool visible) {
  if (layout == nullptr) return;
  Run(TExecutionMode::D, [layout, visible] { layout->SetVisible(visible); });
}

void TFormTools::SetLayoutVisibleThreadSafe(const TObjectList* objectList, int32_t index,
                                            bool visible) {
  TLayout* layout = GetLayout(objectList, index);
  if (layout == nullptr || layout->Visible() == visible) return;
  Run(TExecutionMode::K, [layout, visible] { layout->SetVisible(visible); });
}

void TFormTools::GetLayoutRepaint(const TObjectList* objectList, int32_t index) {
  TLayout* layout = GetLayout(objectList, index);
  if (layout == nullptr) return;
  Run(TExecutionMode::C, [layout] { layout->Repaint(); });
}

namespace {

// Ends a scene also when the painting inside it raises.
class TEndSceneOnExit {
 public:
  explicit TEndSceneOnExit(TCanvas& canvas) : canvas_(canvas) {}
  ~TEndSceneOnExit() { canvas_.EndScene(); }
  TEndSceneOnExit(const TEndSceneOnExit&) = delete;
  TEndSceneOnExit& operator=(const TEndSceneOnExit&) = delete;

 private:
  TCanvas& canvas_;
};

}  // namespace

void TFormTools::SetLayoutColor(const TObjectList* objectList, int32_t index, TAlphaColor color) {
  TLayout* layout = GetLayout(objectList, index);
  if (layout == nullptr) return;
  Run(TExecutionMode::P, [layout, color] {
    TCanvas& canvas = layout->Canvas();
    if (!canvas.BeginScene()) return;
    TEndSceneOnExit scene(canvas);
    canvas.Clear(color);
  });
}

float TFormTools::GetLayoutHeight(TLayout* layout) {
  float result = -1.0f;
  if (layout == nullptr) return result;
  Run(TExecutionMode::D, [&] { result = layout->Height(); });
  return result;
}

void TFormTools::SetFlowLayoutEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                                bool value) {
  TFlowLayout* flowLayout = As<TFlowLayout>(EntryByCast(objectList, index));
  if (flowLayout == nullptr) return;
  Run(TExecutionMode::W, [flowLayout, value] { flowLayout->SetEnabled(value); });
}

// ---------------------------------------------------------------------------------------------
// Check boxes.

// Runs set on control in mode D; nothing for a nil control.
template <class TControlClass, class TSet>
static void SetGuarded(TFormTools& tools, TControlClass* control, const TSet& set) {
  if (control == nullptr) return;
  tools.Run(TExecutionMode::D, [control, &set] { set(*control); });
}

// The value read from control in mode D; lockedValue while locked or for a nil control.
template <class TValue, class TControlClass, class TRead>
static TValue ReadGuarded(TFormTools& tools, TControlClass* control, TValue lockedValue,
                          const TRead& read) {
  TValue result = lockedValue;
  if (control == nullptr) return result;
  tools.Run(TExecutionMode::D, [&] { result = read(*control); });
  return result;
}

void TFormTools::SetCheckBoxVisible(TCheckBox* checkBox, bool visible) {
  SetGuarded(*this, checkBox, [visible](TCheckBox& c) { c.SetVisible(visible); });
}

void TFormTools::SetCheckBoxEnabled(TCheckBox* checkBox, bool enabled) {
  SetGuarded(*this, checkBox, [enabled](TCheckBox& c) { c.SetEnabled(enabled); });
}

void TFormTools::SetCheckBoxEnabled(const TObjectList* objectList, int32_t index, bool enabled) {
  SetCheckBoxEnabled(EntryUnlessNil<TCheckBox>(objectList, index), enabled);
}

void TFormTools::SetCheckBoxChecked(TCheckBox* checkBox, bool checked) {
  SetGuarded(*this, checkBox, [checked](TCheckBox& c) { c.SetIsChecked(checked); });
}

void TFormTools::SetCheckBoxChecked(const TObjectList* objectList, int32_t index, bool checked) {
  if (GetObjectNil(objectList, index)) return;
  Run(TExecutionMode::C,
      [&] { As<TCheckBox>((*objectList)[static_cast<size_t>(index)])->SetIsChecked(checked); });
}

void TFormTools::SetCheckBoxText(const TObjectList* objectList, int32_t index,
                                 const std::string& value) {
  SetGuarded(*this, EntryUnlessNil<TCheckBox>(objectList, index),
             [&value](TCheckBox& c) { c.SetText(value); });
}

void TFormTools::SetCheckBoxWidth(const TObjectList* objectList, int32_t index, float value) {
  SetGuarded(*this, EntryUnlessNil<TCheckBox>(objectList, index),
             [value](TCheckBox& c) { c.SetWidth(value); });
}

bool TFormTools::GetCheckBoxChecked(TCheckBox* checkBox) {
  return ReadGuarded(*this, checkBox, false, [](const TCheckBox& c) { return c.IsChecked(); });
}

bool TFormTools::GetCheckBoxChecked(const TObjectList* objectList, int32_t index) {
  return GetCheckBoxChecked(As<TCheckBox>(EntryByCast(objectList, index)));
}

// ---------------------------------------------------------------------------------------------
// Radio buttons.

void TFormTools::SetRadioButtonEnabled(TRadioButton* radioButton, bool value) {
  SetGuarded(*this, radioButton, [value](TRadioButton& r) { r.SetEnabled(value); });
}

void TFormTools::SetRadioButtonEnabled(const TObjectList* objectList, int32_t index, bool value) {
  SetRadioButtonEnabled(EntryTested<TRadioButton>(objectList, index), value);
}

void TFormTools::SetRadioButton(TRadioButton* radioButton, bool value) {
  SetGuarded(*this, radioButton, [value](TRadioButton& r) { r.SetIsChecked(value); });
}

void TFormTools::SetRadioButton(const TObjectList* objectList, int32_t index, bool value) {
  SetRadioButton(EntryTested<TRadioButton>(objectList, index), value);
}

void TFormTools::SetRadioButton(TRadioButton* radioButton, int32_t value) {
  SetRadioButton(radioButton, value == 1);
}

// Checks a and unchecks b, or the other way round; either may be missing.
static void CheckPair(TRadioButton* a, TRadioButton* b, bool value) {
  if (a != nullptr) a->SetIsChecked(value);
  if (b != nullptr) b->SetIsChecked(!value);
}

void TFormTools::SetRadioButton(TRadioButton* radioButtonA, TRadioButton* radioButtonB,
                                bool value) {
  Run(TExecutionMode::D, [=] { CheckPair(radioButtonA, radioButtonB, value); });
}

void TFormTools::SetRadioButton(const TObjectList* objectList, int32_t indexA, int32_t indexB,
                                bool value) {
  Run(TExecutionMode::D, [&] {
    CheckPair(EntryUnlessNil<TRadioButton>(objectList, indexA),
              EntryUnlessNil<TRadioButton>(objectList, indexB), value);
  });
}

void TFormTools::SetRadioButtonGroup(const TListRadioButton& listRadioButton, int32_t index) {
  Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < listRadioButton.size(); ++k) {
      if (listRadioButton[k] == nullptr) continue;
      listRadioButton[k]->SetIsChecked(static_cast<int32_t>(k) == index);
    }
  });
}

void TFormTools::SetRadioButtonGroup(const TObjectList* objectList, const TListInteger& indices,
                                     int32_t index) {
  Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      TRadioButton* button = EntryUnlessNil<TRadioButton>(objectList, indices[k]);
      if (button != nullptr) button->SetIsChecked(static_cast<int32_t>(k) == index);
    }
  });
}

bool TFormTools::GetRadioButton(TRadioButton* radioButton) {
  return ReadGuarded(*this, radioButton, false,
                     [](const TRadioButton& r) { return r.IsChecked(); });
}

bool TFormTools::GetRadioButton(const TObjectList* objectList, int32_t index) {
  return GetRadioButton(EntryUnlessNil<TRadioButton>(objectList, index));
}

void TFormTools::GetRadioButton(TRadioButton* radioButton, bool& value) {
  value =
      ReadGuarded(*this, radioButton, value, [](const TRadioButton& r) { return r.IsChecked(); });
}

void TFormTools::GetRadioButton(TRadioButton* radioButton, int32_t& value) {
  value = ReadGuarded(*this, radioButton, value,
                      [](const TRadioButton& r) { return r.IsChecked() ? 1 : 0; });
}

bool TFormTools::GetRadioButtonEnabled(TRadioButton* radioButton) {
  return ReadGuarded(*this, radioButton, false, [](const TRadioButton& r) { return r.Enabled(); });
}

// ---------------------------------------------------------------------------------------------
// Speed buttons.

void TFormTools::SetSpeedButtonEnabled(TSpeedButton* speedButton, bool value) {
  SetGuarded(*this, speedButton, [value](TSpeedButton& b) { b.SetEnabled(value); });
}

void TFormTools::SetSpeedButtonEnabled(const TObjectList* objectList, int32_t index, bool value) {
  SetSpeedButtonEnabled(As<TSpeedButton>(EntryByCast(objectList, index)), value);
}

void TFormTools::SetSpeedButtonEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                                 bool value) {
  TSpeedButton* speedButton = As<TSpeedButton>(EntryByCast(objectList, index));
  if (speedButton == nullptr) return;
  Run(TExecutionMode::W, [speedButton, value] { speedButton->SetEnabled(value); });
}

void TFormTools::SetSpeedButtonPressed(TSpeedButton* speedButton, bool pressed) {
  SetGuarded(*this, speedButton, [pressed](TSpeedButton& b) { b.SetIsPressed(pressed); });
}

void TFormTools::SetSpeedButtonGroupPressed(const TListSpeedButton& listSpeedButton,
                                            int32_t index) {
  Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < listSpeedButton.size(); ++k) {
      if (listSpeedButton[k] == nullptr) continue;
      listSpeedButton[k]->SetIsPressed(static_cast<int32_t>(k) == index);
    }
  });
}

void TFormTools::SetSpeedButtonGroupPressed(const TObjectList* objectList,
                                            const TListInteger& indices, int32_t index) {
  Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      TSpeedButton* button = EntryUnlessNil<TSpeedButton>(objectList, indices[k]);
      if (button != nullptr) button->SetIsPressed(static_cast<int32_t>(k) == index);
    }
  });
}

int32_t TFormTools::GetSpeedButtonGroupPressed(const TObjectList* objectList,
                                               const TListInteger& indices) {
  int32_t result = 0;
  Run(TExecutionMode::D, [&] {
    for (size_t k = 0; k < indices.size(); ++k) {
      TSpeedButton* button = As<TSpeedButton>(EntryByCast(objectList, indices[k]));
      if (button != nullptr && button->IsPressed()) result = static_cast<int32_t>(k);
    }
  });
  return result;
}

bool TFormTools::GetSpeedButtonPressed(TSpeedButton* speedButton) {
  return ReadGuarded(*this, speedButton, false,
                     [](const TSpeedButton& b) { return b.IsPressed(); });
}

// ---------------------------------------------------------------------------------------------
// Switches, rectangles and track bars.

void TFormTools::SetSwitch(TSwitch* aSwitch, bool checked) {
  if (aSwitch == nullptr) return;
  Run(TExecutionMode::C, [aSwitch, checked] {
    if (aSwitch->IsChecked() != checked) aSwitch->SetIsChecked(checked);
  });
}

void TFormTools::SetSwitch(const TObjectList* objectList, int32_t index, bool checked) {
  SetGuarded(*this, EntryTested<TSwitch>(objectList, index), [checked](TSwitch& s) {
    if (s.IsChecked() != checked) s.SetIsChecked(checked);
  });
}

void TFormTools::SetSwitchEnabled(TSwitch* aSwitch, bool enabled) {
  SetGuarded(*this, aSwitch, [enabled](TSwitch& s) { s.SetEnabled(enabled); });
}

void TFormTools::SetSwitchEnabled(const TObjectList* objectList, int32_t index, bool enabled) {
  SetSwitchEnabled(EntryTested<TSwitch>(objectList, index), enabled);
}

bool TFormTools::GetSwitch(TSwitch* aSwitch) {
  return ReadGuarded(*this, aSwitch, false, [](const TSwitch& s) { return s.IsChecked(); });
}

bool TFormTools::GetSwitch(const TObjectList* objectList, int32_t index) {
  return GetSwitch(EntryUnlessNil<TSwitch>(objectList, index));
}

void TFormTools::SetRectangleFillColor(TRectangle* rectangle, TAlphaColor color) {
  SetGuarded(*this, rectangle, [color](TRectangle& r) { r.SetFillColor(color); });
}

void TFormTools::SetRectangleFillColor(const TObjectList* objectList, int32_t index,
                                       TAlphaColor color) {
  SetRectangleFillColor(EntryUnlessNil<TRectangle>(objectList, index), color);
}

void TFormTools::SetAlphaTrackBar(TAlphaTrackBar* alphaTrackBar, float value) {
  SetGuarded(*this, alphaTrackBar, [value](TAlphaTrackBar& b) { b.SetValue(value); });
}

void TFormTools::SetAlphaTrackBar(TAlphaTrackBar* alphaTrackBar, float min, float max,
                                  float value) {
  SetGuarded(*this, alphaTrackBar, [min, max, value](TAlphaTrackBar& b) {
    b.SetMin(min);
    b.SetMax(max);
    b.SetValue(value);
    b.Repaint();
  });
}

float TFormTools::GetAlphaTrackBar(const TAlphaTrackBar* alphaTrackBar) const {
  return alphaTrackBar == nullptr ? 0.0f : alphaTrackBar->Value();
}

// ---------------------------------------------------------------------------------------------
// Tab controls and the sliding views.

int32_t TFormTools::GetTabControlIndex(TTabControl* tabControl) {
  return ReadGuarded(*this, tabControl, -1, [](const TTabControl& t) { return t.TabIndex(); });
}

void TFormTools::SetTabControlIndex(TTabControl* tabControl, int32_t index) {
  SetGuarded(*this, tabControl, [index](TTabControl& t) { t.SetTabIndex(index); });
}

void TFormTools::SetTabControlText(TTabControl* tabControl, const std::string& text) {
  if (tabControl == nullptr) return;
  Run(TExecutionMode::C, [tabControl, &text] {
    if (tabControl->ActiveTab() != nullptr) tabControl->ActiveTab()->SetText(text);
  });
}

int32_t TFormTools::GetTabControlTag(TTabControl* tabControl) {
  return ReadGuarded(*this, tabControl, -1, [](const TTabControl& t) {
    return t.ActiveTab() == nullptr ? -1 : static_cast<int32_t>(t.ActiveTab()->Tag());
  });
}

int32_t TFormTools::GetTabControlTag(const TObjectList* objectList, int32_t index) {
  return GetTabControlTag(EntryUnlessNil<TTabControl>(objectList, index));
}

void TFormTools::SetTabControlEnabledThreadSafe(const TObjectList* objectList, int32_t index,
                                                bool value) {
  if (GetObjectNil(objectList, index)) return;
  Run(TExecutionMode::W,
      [&] { As<TTabControl>((*objectList)[static_cast<size_t>(index)])->SetEnabled(value); });
}

namespace {

// One tab to build: its text and the index of the data item it shows.
struct TTabEntry {
  std::string Text;
  int32_t Tag;
};

// Replaces every tab by the entries' tabs and selects again what was selected: the same
// position when it still exists; tab 0 when none was selected; else none.
void RebuildTabs(TTabControl& tabControl, const std::vector<TTabEntry>& entries) {
  const int32_t selected = tabControl.TabIndex();
  while (tabControl.TabCount() > 0) tabControl.Delete(0);
  for (const TTabEntry& entry : entries) {
    TTabItem* tab = tabControl.Add();
    tab->SetText(entry.Text);
    tab->SetTag(entry.Tag);
  }
  const int32_t count = tabControl.TabCount();
  if (selected >= 0) {
    tabControl.SetTabIndex(selected < count ? selected : -1);
    return;
  }
  tabControl.SetTabIndex(count > 0 ? 0 : -1);
}

// "<prefix><n>" for the n-th item, counted from 1.
template <class TList>
std::vector<TTabEntry> NumberedTabs(const TList* list, const std::string& prefix) {
  std::vector<TTabEntry> entries;
  if (list == nullptr) return entries;
  for (int32_t i = 0; i < list->Count(); ++i) entries.push_back({prefix + IntToStr(i + 1), i});
  return entries;
}

std::vector<TTabEntry> AreaTabs(const TListCourseArea* list) {
  std::vector<TTabEntry> entries;
  if (list == nullptr) return entries;
  for (int32_t i = 0; i < list->Count(); ++i) entries.push_back({list->Items(i).AName, i});
  return entries;
}

// The coach boats for which has(boat) holds, named by their owner.
template <class THas>
std::vector<TTabEntry> CoachBoatTabs(const TListCoachBoat& list, const THas& has) {
  std::vector<TTabEntry> entries;
  for (int32_t i = 0; i < list.Count(); ++i) {
    if (has(list[i])) entries.push_back({list[i].OwnerName, i});
  }
  return entries;
}

bool HasWind(const TCoachBoat& boat) { return !boat.ListMeasuredWind.empty(); }
bool HasCurrent(const TCoachBoat& boat) { return !boat.ListCurrent.empty(); }

}  // namespace

void TFormTools::SetTabControlTabsCommonData(TTabControl* tabControl, const TListBoundary* sender) {
  if (tabControl == nullptr) return;
  const auto entries = NumberedTabs(sender, "B-");
  Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SetTabControlTabsCommonData(TTabControl* tabControl,
                                             const TListCourseArea* sender) {
  if (tabControl == nullptr) return;
  const auto entries = AreaTabs(sender);
  Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SetTabControlTabsCommonData(TTabControl* tabControl,
                                             const TListWindPatternTime* sender) {
  if (tabControl == nullptr) return;
  const auto entries = NumberedTabs(sender, "E-");
  Run(TExecutionMode::C, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SetTabControlTabsWind(TTabControl* tabControl,
                                       const TListCoachBoat& listCoachBoat) {
  if (tabControl == nullptr) return;
  const auto entries = CoachBoatTabs(listCoachBoat, HasWind);
  Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SetTabControlTabsWind(const TObjectList* objectList, int32_t index,
                                       const TListCoachBoat& listCoachBoat) {
  SetTabControlTabsWind(EntryUnlessNil<TTabControl>(objectList, index), listCoachBoat);
}

void TFormTools::SetTabControlTabsCurrent(TTabControl* tabControl,
                                          const TListCoachBoat& listCoachBoat) {
  if (tabControl == nullptr) return;
  const auto entries = CoachBoatTabs(listCoachBoat, HasCurrent);
  Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SetTabControlTabsCurrent(const TObjectList* objectList, int32_t index,
                                          const TListCoachBoat& listCoachBoat) {
  SetTabControlTabsCurrent(EntryUnlessNil<TTabControl>(objectList, index), listCoachBoat);
}

void TFormTools::SetTabControlTabsTracks(TTabControl* tabControl, const TListTrack& listTrack) {
  if (tabControl == nullptr) return;
  std::vector<TTabEntry> entries;
  for (size_t i = 0; i < listTrack.size(); ++i) {
    const std::string& sailNo = listTrack[i].SailNo;
    entries.push_back({sailNo.empty() ? "no sailno" : sailNo, static_cast<int32_t>(i)});
  }
  Run(TExecutionMode::W, [&] { RebuildTabs(*tabControl, entries); });
}

void TFormTools::SlideForwardTabItem(TTabControl* tabControl, TTabItem* tabItem) {
  SlideForwardTabItem(tabControl, tabItem, nullptr, nullptr);
}

void TFormTools::SlideForwardTabItem(TTabControl* tabControl, TTabItem* tabItem,
                                     TTabControl* childTabControl, TTabItem* childViewTabItem) {
  if (tabControl == nullptr) return;
  Run(TExecutionMode::P, [=] {
    tabControl->SetActiveTabWithTransition(tabItem, TTabTransition::Slide,
                                           TTabTransitionDirection::Normal);
    if (childTabControl != nullptr) childTabControl->SetActiveTab(childViewTabItem);
  });
}

void TFormTools::SlideBackwardTabItem(TTabControl* tabControl, TTabItem* tabItem) {
  if (tabControl == nullptr) return;
  Run(TExecutionMode::P, [=] {
    tabControl->SetActiveTabWithTransition(tabItem, TTabTransition::Slide,
                                           TTabTransitionDirection::Reversed);
  });
}

void TFormTools::SetHideMultiView(TMultiView* multiView) {
  if (multiView == nullptr) return;
  Run(TExecutionMode::P, [multiView] { multiView->HideMaster(); });
}

void TFormTools::SlideMultiViewByTabControl(TObject* sender, TMultiView* multiView,
                                            TTabControl* tabControl, TTabControl* parentTabControl,
                                            TTabItem* parentViewTabItem,
                                            TTabControl* childTabControl,
                                            TTabItem* childViewTabItem) {
  if (multiView == nullptr || tabControl == nullptr || parentTabControl == nullptr) return;
  Run(TExecutionMode::P, [=] {
    const int32_t formerParentIndex = parentTabControl->TabIndex();
    tabControl->SetActiveTab(dynamic_cast<TTabItem*>(sender));
    parentTabControl->SetActiveTab(parentViewTabItem);
    if (childTabControl != nullptr) childTabControl->SetActiveTab(childViewTabItem);
    if (!multiView->IsShowed()) {
      multiView->ShowMaster();
      return;
    }
    if (tabControl->TabIndex() == formerParentIndex) multiView->HideMaster();
  });
}

void TFormTools::SlideMultiViewByTabControl(TObject* sender, TMultiView* multiView,
                                            TTabControl* tabControl, TTabControl* parentTabControl,
                                            TTabItem* parentViewTabItem) {
  SlideMultiViewByTabControl(sender, multiView, tabControl, parentTabControl, parentViewTabItem,
                             nullptr, nullptr);
}
