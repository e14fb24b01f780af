#pragma once
// The list view: rows that are headers or text rows, each with a text and a detail text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"

/// What a row is: a plain row, or a header (or footer) that groups the rows below it.
enum class TListItemPurpose { None, Header, Footer };

/// One row of a list view.
struct TListViewItem {
  std::string Text;
  std::string Detail;
  TListItemPurpose Purpose = TListItemPurpose::None;
  int64_t Tag = 0;
};

/// A list of rows with at most one selected (by position; -1 for none).
class TListView : public TControl {
 public:
  explicit TListView(TFmxObject* owner = nullptr);

  int Count() const { return static_cast<int>(items_.size()); }
  /// Row index; EListError outside 0..Count-1.
  TListViewItem& Items(int index);
  const TListViewItem& Items(int index) const;
  /// Appends an empty row; returns it.
  TListViewItem& Add();
  /// Removes row index; EListError outside 0..Count-1. The selection follows its row.
  void Delete(int index);
  /// Removes every row; nothing is selected afterwards.
  void Clear();

  int ItemIndex() const { return itemIndex_; }
  /// Selects row index; an index outside the rows selects none. A change fires OnChange.
  void SetItemIndex(int index);
  /// The selected row; nullptr when none.
  TListViewItem* Selected();

  /// A click on row index (the user's): selects it and fires OnItemClick.
  void ClickItem(int index);
  /// "ItemIndex", and "Items": one line a row, its text and its detail joined by a tab.
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, TListViewItem& Item)> OnItemClick;

 private:
  void CheckIndex(int index) const;

  std::vector<std::unique_ptr<TListViewItem>> items_;
  int itemIndex_ = -1;
};
