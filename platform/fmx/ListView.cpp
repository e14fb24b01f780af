/*
 * Keeps rows as plain records, not child controls, and computes each one's place from its index
 * and the fixed RowHeight, so rows need no layout of their own. The scroll position is the other
 * input to that place, and it is brought back into range after a row is deleted or the view is
 * laid out. A click selects a row, while the keys only scroll and leave the selection alone.
 */
#include "platform/fmx/ListView.h"

#include <algorithm>

#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Rects.h"

namespace {

/// The one-pixel outline the rows lie inside.
constexpr float kOutline = 1;

}  // namespace

TListView::TListView(TFmxObject* owner) : TScrolledControl(owner) { SetCanFocus(true); }

void TListView::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    ThrowListIndexError(index);
  }
}

TListViewItem& TListView::Items(int index) {
  CheckIndex(index);
  Changed();  // the caller gets a row it may change
  return *items_[index];
}

const TListViewItem& TListView::Items(int index) const {
  CheckIndex(index);
  return *items_[index];
}

TListViewItem& TListView::Add() {
  // Each row has its own allocation, so a reference returned earlier stays valid when the vector
  // grows.
  items_.push_back(std::make_unique<TListViewItem>());
  Changed();
  return *items_.back();
}

// With row 5 selected, deleting row 2 makes the selection 4, still the same row. Deleting the
// selected row leaves none selected, without an OnChange.
void TListView::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  ScrollTo(ScrollTop());
  Changed();
}

// A list filled anew shows its rows from the first.
void TListView::Clear() {
  items_.clear();
  itemIndex_ = -1;
  SetScrollPosition(0);
  Changed();
}

void TListView::SetItemIndex(int index) {
  // Mapped to -1 before the comparison, so an invalid index with nothing selected counts as no
  // change.
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (index >= 0) ShowRow(index);
  Changed();
  Notify(OnChange);
}

TListViewItem* TListView::Selected() {
  return itemIndex_ >= 0 ? items_[itemIndex_].get() : nullptr;
}

void TListView::ClickItem(int index) {
  if (!TakesInput()) return;
  CheckIndex(index);
  // Fires OnChange only if the selection moves; OnItemClick follows even for the row already
  // selected.
  SetItemIndex(index);
  if (OnItemClick) OnItemClick(this, *items_[index]);
}

void TListView::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("ItemIndex", std::to_string(itemIndex_));
  std::string rows;
  for (const auto& item : items_) {
    // The tab makes every row add something, so the line break is right even after a first row
    // with no text.
    rows += (rows.empty() ? "" : "\n") + item->Text + "\t" + item->Detail;
  }
  values.emplace_back("Items", std::move(rows));
}

// A test clicks a row at its part's centre: the part is where the row shows, not where it lies.
void TListView::AccessibleParts(TAccessibleParts& parts) const {
  for (int i = 0; i < Count(); ++i) {
    const TRectF shown = Intersection(RowsArea(), RowRect(i));
    if (!shown.IsEmpty()) parts.emplace_back(std::to_string(i), shown);
  }
  if (HasScrollBar()) parts.emplace_back("Thumb", ThumbRect());
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TScrolledControl::TScrollSize TListView::ScrollSize() const {
  // The outline is taken off at top and bottom: a view 100 high shows 98, so four rows (88) fit
  // and five (110) bring the scroll bar.
  return {std::max(Height() - 2 * kOutline, 0.0f), static_cast<float>(Count()) * RowHeight};
}

TRectF TListView::ScrollArea() const {
  return {kOutline, kOutline, Width() - kOutline, Height() - kOutline};
}

void TListView::AlignChildren() {
  TScrolledControl::AlignChildren();
  ScrollTo(ScrollTop());
}

TRectF TListView::RowsArea() const {
  const float right = Width() - kOutline - (HasScrollBar() ? TVertScrollBar::Width : 0);
  // The max calls keep a very small view from giving a negative width or height.
  return {kOutline, kOutline, std::max(right, kOutline), std::max(Height() - kOutline, kOutline)};
}

TRectF TListView::RowRect(int index) const {
  const TRectF area = RowsArea();
  // Row 3 scrolled by 30 lies at 1 + 66 - 30 = 37.
  const float top = area.Top + static_cast<float>(index) * RowHeight - ScrollTop();
  return {area.Left, top, area.Right, top + RowHeight};
}

void TListView::ShowRow(int index) {
  // Measured from the top of the rows' area, as ScrollIntoView expects, so the outline is not
  // added as it is in RowRect.
  const float top = static_cast<float>(index) * RowHeight - ScrollTop();
  ScrollIntoView(top, top + RowHeight);
}

void TListView::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  // A page is the shown height in px, not a number of whole rows, so paging may stop partway
  // through a row.
  const float page = ScrollSize().Shown;
  float top = ScrollTop();
  switch (key) {
    case vkUp:
      top -= RowHeight;
      break;
    case vkDown:
      top += RowHeight;
      break;
    case vkPrior:
      top -= page;
      break;
    case vkNext:
      top += page;
      break;
    case vkHome:
      top = 0;
      break;
    case vkEnd:
      top = Extent().Range();
      break;
    default:
      return;
  }
  if (!TakesInput()) return;
  key = 0;
  // SetScrollTop keeps the position in range, so the cases above may overshoot either end.
  SetScrollTop(top);
}

bool TListView::Clicked(TPointF local, IDropDownHost& /*dropDowns*/) {
  return ScrollBarRect().Contains(local);
}
