#include "platform/fmx/ListView.h"

#include "platform/rtl/ListIndex.h"

TListView::TListView(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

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

void TListView::Clear() {
  items_.clear();
  itemIndex_ = -1;
  Changed();
}

void TListView::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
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
