/*
 * Keeps at most one page active and lays the pages' headers out in wrapped rows above it. Header
 * rectangles are not stored: a hit test, a row count or the page area lays the rows out again from
 * the width each item has cached. A changed text or look drops that width and realigns the
 * control. Scroll positions count rows, rectangles count pixels, and TabHeight converts between
 * them.
 */
#include "platform/fmx/TabControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/rtl/Rects.h"

TTabItem::TTabItem(TFmxObject* owner)
    : TTextControl(owner), headerWidth_(std::numeric_limits<float>::quiet_NaN()) {}

int TTabItem::Index() const {
  const auto* tabs = dynamic_cast<const TTabControl*>(Parent());
  return tabs != nullptr ? tabs->tabs_.IndexOf(this) : -1;
}

void TTabItem::TextChanged() { HeaderChanged(); }

void TTabItem::TextLookChanged() { HeaderChanged(); }

void TTabItem::HeaderChanged() {
  // Dropped before Realign, as laying out the rows reads HeaderWidth and would reuse the old
  // width.
  headerWidth_ = std::numeric_limits<float>::quiet_NaN();
  if (auto* tabs = dynamic_cast<TTabControl*>(Parent())) tabs->Realign();
}

float TTabItem::HeaderWidth() const {
  if (std::isnan(headerWidth_))
    headerWidth_ = PlainTextWidth(Text(), EffectiveFontSize()) + 2 * TTabControl::HeaderInset;
  return headerWidth_;
}

bool TTabItem::WheelTurned(TShiftState shift, int wheelDelta) {
  const auto* tabs = dynamic_cast<const TTabControl*>(Parent());
  if (tabs == nullptr) return false;
  // Starts at the parent of the tab control, so the tab control itself is not asked. The wheel
  // counts as handled even when no holder takes it.
  for (auto* holder = dynamic_cast<TControl*>(tabs->Parent()); holder != nullptr;
       holder = dynamic_cast<TControl*>(holder->Parent())) {
    if (holder->MouseWheel(shift, wheelDelta)) return true;
  }
  return true;
}

bool TTabItem::IsSelected() const {
  const auto* tabs = dynamic_cast<const TTabControl*>(Parent());
  return tabs != nullptr && tabs->ActiveTab() == this;
}

// It takes the focus, so that a press on a header first confirms what an edit on the page holds
// before the page shows another item.
static bool IsTab(const TFmxObject& child) { return Is<TTabItem>(&child); }

TTabControl::TTabControl(TFmxObject* owner) : TScrolledControl(owner), tabs_(IsTab) {
  SetCanFocus(true);
}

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
  // Reset ahead of both early returns, so a plain call clears an earlier transition even when the
  // active tab stays.
  lastTransition_ = TTabTransition::None;
  lastDirection_ = TTabTransitionDirection::Normal;
  if (tab != nullptr && tab->Parent() != this) return;
  if (tab == active_) {
    ShowActiveHeader();  // chosen again, as by an editor showing its item, it shows
    return;
  }
  // Set before ShowActiveHeader, which reads it. OnChange comes last, so its handler finds the new
  // tab active and its header scrolled into view.
  active_ = tab;
  Changed();
  Realign();
  ShowActiveHeader();
  Notify(OnChange);
}

void TTabControl::SetActiveTabWithTransition(TTabItem* tab, TTabTransition transition,
                                             TTabTransitionDirection direction) {
  SetActiveTab(tab);
  // Set after SetActiveTab, which resets both fields; a handler of OnChange has run by then.
  lastTransition_ = transition;
  lastDirection_ = direction;
}

// ---------------------------------------------------------------------------------------------
// Header rows

// The rows headers take: one at least.
static int RowsOf(const std::vector<TRectF>& headers) {
  float bottom = TTabControl::TabHeight;
  for (const TRectF& header : headers) bottom = std::max(bottom, header.Bottom);
  return static_cast<int>(std::lround(bottom / TTabControl::TabHeight));
}

std::vector<TRectF> TTabControl::LaidOutHeaders(float width) const {
  std::vector<TRectF> headers;
  headers.reserve(tabs_.Rows().size());
  float left = 0;
  float top = 0;
  for (const TFmxObject* child : tabs_.Rows()) {
    const auto* tab = static_cast<const TTabItem*>(child);
    if (!tab->Visible()) {
      // A hidden tab keeps an empty place, since TabAtPoint and ShowActiveHeader take a position
      // in this list as the tab's index.
      headers.emplace_back();
      continue;
    }
    const float headerWidth = tab->HeaderWidth();
    // Testing left > 0 keeps a header wider than the control from leaving an empty row before it.
    // With width 100, headers of 60, 50 and 120 start rows 0, 1 and 2.
    if (left > 0 && left + headerWidth > width) {
      left = 0;
      top += TabHeight;
    }
    headers.push_back({left, top, left + headerWidth, top + TabHeight});
    left += headerWidth;
  }
  return headers;
}

// Rows that scroll leave the scroll bar's track free at their right.
std::vector<TRectF> TTabControl::LaidOutHeaders() const {
  std::vector<TRectF> headers = LaidOutHeaders(Width());
  // The bar is needed only past MaxHeaderRows. Narrowing can add rows but not remove them, so the
  // second layout still needs the bar.
  if (RowsOf(headers) <= MaxHeaderRows) return headers;
  return LaidOutHeaders(std::max(Width() - TVertScrollBar::Width, 0.0f));
}

int TTabControl::HeaderRowCount() const { return RowsOf(LaidOutHeaders()); }

TScrolledControl::TScrollSize TTabControl::ScrollSize() const {
  const auto rows = static_cast<float>(HeaderRowCount());
  return {std::min(rows, static_cast<float>(MaxHeaderRows)), rows};
}

float TTabControl::SnapPosition(float position) const { return std::round(position); }

std::vector<TRectF> TTabControl::HeaderRects() const {
  std::vector<TRectF> headers = LaidOutHeaders();
  const int hidden = std::max(RowsOf(headers) - MaxHeaderRows, 0);
  // Limited to the rows that can scroll away, in case the position is left over from a longer set.
  // With 6 rows, 2 can be hidden: at position 2 the headers rise by 48.
  const float up = static_cast<float>(std::min(FirstShownRow(), hidden)) * TabHeight;
  for (TRectF& header : headers)
    if (!header.IsEmpty()) header = Moved(header, {0, -up});
  return headers;
}

float TTabControl::HeaderHeight() const {
  return static_cast<float>(std::min(HeaderRowCount(), MaxHeaderRows)) * TabHeight;
}

void TTabControl::ShowActiveHeader() {
  if (active_ == nullptr || !active_->Visible()) return;
  // ScrollIntoView gets the row's span relative to the current position: row 5 at position 1 is
  // passed as 4 to 5, just below the four rows shown.
  const float row = LaidOutHeaders()[static_cast<size_t>(active_->Index())].Top / TabHeight;
  ScrollIntoView(row - ScrollPosition(), row + 1 - ScrollPosition());
}

int TTabControl::TabAtPoint(TPointF point) const {
  // Rows scrolled out keep rectangles above the strip or over the page, so the point must lie in
  // the strip before any header is tried.
  if (!HeaderArea().Contains(point) || ScrollBarRect().Contains(point)) return -1;
  const std::vector<TRectF> headers = HeaderRects();
  for (size_t i = 0; i < headers.size(); ++i)
    if (headers[i].Contains(point)) return static_cast<int>(i);
  return -1;
}

void TTabControl::MousePressed(TMouseButton button, TShiftState shift, float x, float y) {
  if (button != TMouseButton::mbLeft) return;
  if (ScrollBarRect().Contains({x, y})) {
    TScrolledControl::MousePressed(button, shift, x, y);
    return;
  }
  const int index = TabAtPoint({x, y});
  if (index >= 0 && Tabs(index)->Enabled()) SetTabIndex(index);
}

void TTabControl::AccessibleParts(TAccessibleParts& parts) const {
  const std::vector<TRectF> headers = HeaderRects();
  const float bottom = HeaderHeight();
  for (size_t i = 0; i < headers.size(); ++i) {
    const TRectF& header = headers[i];
    if (!header.IsEmpty() && header.Top >= 0 && header.Bottom <= bottom)
      parts.emplace_back(std::to_string(i), header);
  }
  if (HasScrollBar()) parts.emplace_back("Thumb", ThumbRect());
}

TRectF TTabControl::ContentRect() const {
  const float top = HeaderHeight() + Padding().Top;
  // A control too low for its headers gets a page of no height instead of a negative one.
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
  ScrollTo(ScrollPosition());
  const TRectF area = ContentRect();
  aligning_ = true;
  for (TFmxObject* tab : tabs_.Rows()) PlaceChild(static_cast<TTabItem&>(*tab), area);
  aligning_ = false;
}

void TTabControl::ChildAdded(TFmxObject* child) { tabs_.Added(*this, *child); }

void TTabControl::ChildRemoved(TFmxObject* child) {
  tabs_.Removed(child);
  // The pointer must not outlive the item's stay in the control. The selection is cleared here
  // without OnChange.
  if (child == active_) active_ = nullptr;
}
