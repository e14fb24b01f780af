#include "platform/fmx/TabControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"

TTabItem::TTabItem(TFmxObject* owner) : TTextControl(owner) {}

int TTabItem::Index() const {
  const auto* tabs = dynamic_cast<const TTabControl*>(Parent());
  return tabs != nullptr ? tabs->tabs_.IndexOf(this) : -1;
}

void TTabItem::TextChanged() {
  if (auto* tabs = dynamic_cast<TTabControl*>(Parent())) tabs->Realign();
}

bool TTabItem::IsSelected() const {
  const auto* tabs = dynamic_cast<const TTabControl*>(Parent());
  return tabs != nullptr && tabs->ActiveTab() == this;
}

// It takes the focus, so that a press on a header first confirms what an edit on the page holds
// before the page shows another item.
static bool IsTab(const TFmxObject& child) { return Is<TTabItem>(&child); }

TTabControl::TTabControl(TFmxObject* owner) : TControl(owner), tabs_(IsTab) { SetCanFocus(true); }

TTabItem* TTabControl::Tabs(int index) const { return static_cast<TTabItem*>(tabs_.At(index)); }

TTabItem* TTabControl::Add() {
  auto* tab = new TTabItem(this);
  AddObject(tab);
  return tab;
}

void TTabControl::Delete(int index) { delete Tabs(index); }

int TTabControl::TabIndex() const { return active_ != nullptr ? active_->Index() : -1; }

void TTabControl::SetTabIndex(int index) {
  SetActiveTab(index >= 0 && index < TabCount() ? Tabs(index) : nullptr);
}

void TTabControl::SetActiveTab(TTabItem* tab) {
  lastTransition_ = TTabTransition::None;
  lastDirection_ = TTabTransitionDirection::Normal;
  if (tab != nullptr && tab->Parent() != this) return;
  if (tab == active_) return;
  active_ = tab;
  Changed();
  Realign();
  Notify(OnChange);
}

void TTabControl::SetActiveTabWithTransition(TTabItem* tab, TTabTransition transition,
                                             TTabTransitionDirection direction) {
  SetActiveTab(tab);
  lastTransition_ = transition;
  lastDirection_ = direction;
}

std::vector<TRectF> TTabControl::HeaderRects() const {
  std::vector<TRectF> headers;
  float left = 0;
  float top = 0;
  for (const TFmxObject* child : tabs_.Rows()) {
    const auto* tab = static_cast<const TTabItem*>(child);
    if (!tab->Visible()) {
      headers.emplace_back();
      continue;
    }
    const float width = PlainTextWidth(tab->Text(), tab->EffectiveFontSize()) + 2 * HeaderInset;
    if (left > 0 && left + width > Width()) {
      left = 0;
      top += TabHeight;
    }
    headers.push_back({left, top, left + width, top + TabHeight});
    left += width;
  }
  return headers;
}

float TTabControl::HeaderHeight() const {
  float bottom = TabHeight;
  for (const TRectF& header : HeaderRects()) bottom = std::max(bottom, header.Bottom);
  return bottom;
}

int TTabControl::TabAtPoint(TPointF point) const {
  const std::vector<TRectF> headers = HeaderRects();
  for (size_t i = 0; i < headers.size(); ++i)
    if (headers[i].Contains(point)) return static_cast<int>(i);
  return -1;
}

void TTabControl::MousePressed(TMouseButton button, TShiftState /*shift*/, float x, float y) {
  if (button != TMouseButton::mbLeft) return;
  const int index = TabAtPoint({x, y});
  if (index >= 0 && Tabs(index)->Enabled()) SetTabIndex(index);
}

void TTabControl::AccessibleParts(TAccessibleParts& parts) const {
  const std::vector<TRectF> headers = HeaderRects();
  for (size_t i = 0; i < headers.size(); ++i)
    if (!headers[i].IsEmpty()) parts.emplace_back(std::to_string(i), headers[i]);
}

TRectF TTabControl::ContentRect() const {
  const float top = HeaderHeight() + Padding().Top;
  return TRectF{Padding().Left, top, Width() - Padding().Right,
                std::max(Height() - Padding().Bottom, top)};
}

void TTabControl::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("TabIndex", std::to_string(TabIndex()));
  std::string texts;
  for (int i = 0; i < TabCount(); ++i) texts += (i == 0 ? "" : "\n") + Tabs(i)->Text();
  values.emplace_back("Tabs", std::move(texts));
}

bool TTabControl::IsChildShown(const TFmxObject* child) const {
  return !Is<TTabItem>(child) || child == active_;
}

void TTabControl::AlignChildren() {
  const TRectF area = ContentRect();
  aligning_ = true;
  for (TFmxObject* tab : tabs_.Rows()) PlaceChild(static_cast<TTabItem&>(*tab), area);
  aligning_ = false;
}

void TTabControl::ChildAdded(TFmxObject* child) { tabs_.Added(*this, *child); }

void TTabControl::ChildRemoved(TFmxObject* child) {
  tabs_.Removed(child);
  if (child == active_) active_ = nullptr;
}
