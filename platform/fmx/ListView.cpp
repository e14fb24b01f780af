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
  items_.push_back(std::make_unique<TListViewItem>());
  Changed();
  return *items_.back();
}

void TListView::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  Changed();
}

// A list filled anew shows its rows from the first.
void TListView::Clear() {
  items_.clear();
  itemIndex_ = -1;
  scrollTop_ = 0;
  Changed();
}

void TListView::SetItemIndex(int index) {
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
  SetItemIndex(index);
  if (OnItemClick) OnItemClick(this, *items_[index]);
}

void TListView::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("ItemIndex", std::to_string(itemIndex_));
  std::string rows;
  for (const auto& item : items_) {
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

TScrollExtent TListView::Extent() const {
  TScrollExtent extent{std::max(Height() - 2 * kOutline, 0.0f),
                       static_cast<float>(Count()) * RowHeight, 0};
  extent.Position = std::clamp(scrollTop_, 0.0f, extent.Range());
  return extent;
}

float TListView::ScrollTop() const { return Extent().Position; }

void TListView::SetScrollTop(float top) {
  top = std::clamp(top, 0.0f, Extent().Range());
  if (top == scrollTop_) return;
  scrollTop_ = top;
  Changed();
}

bool TListView::HasScrollBar() const { return Extent().Range() > 0; }

TRectF TListView::ScrollBarRect() const {
  if (!HasScrollBar()) return {};
  return {Width() - kOutline - TVertScrollBar::Width, kOutline, Width() - kOutline,
          Height() - kOutline};
}

TRectF TListView::ThumbRect() const { return TVertScrollBar::Thumb(ScrollBarRect(), Extent()); }

TRectF TListView::RowsArea() const {
  const float right = Width() - kOutline - (HasScrollBar() ? TVertScrollBar::Width : 0);
  return {kOutline, kOutline, std::max(right, kOutline), std::max(Height() - kOutline, kOutline)};
}

TRectF TListView::RowRect(int index) const {
  const TRectF area = RowsArea();
  const float top = area.Top + static_cast<float>(index) * RowHeight - ScrollTop();
  return {area.Left, top, area.Right, top + RowHeight};
}

void TListView::ShowRow(int index) {
  const TRectF area = RowsArea();
  const TRectF row = RowRect(index);
  float by = 0;
  if (row.Bottom > area.Bottom) by = row.Bottom - area.Bottom;
  by = std::min(by, row.Top - area.Top);  // a row taller than the view shows its top
  SetScrollTop(ScrollTop() + by);
}

bool TListView::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  if (!HasScrollBar()) return false;
  const float notches = static_cast<float>(wheelDelta) / WheelNotch;
  SetScrollTop(ScrollTop() - notches * TVertScrollBar::WheelRows * RowHeight);
  return true;
}

void TListView::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  const float page = Extent().Shown;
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
  SetScrollTop(top);
}

bool TListView::Clicked(TPointF local, IDropDownHost& /*dropDowns*/) {
  return ScrollBarRect().Contains(local);
}
