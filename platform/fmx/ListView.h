#pragma once
// The list view: rows that are headers or text rows, each with a text and a detail text. Rows
// that do not fit scroll by the wheel, the keys and a scroll bar, and the selected row is kept in
// view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrolledControl.h"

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
class TListView : public TScrolledControl {
 public:
  /// Height in px of every row.
  static constexpr float RowHeight = 22;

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
  /// The part of each row that shows, named by its index (a row scrolled away has none), and
  /// "Thumb", the scroll bar's thumb, while the rows do not fit.
  void AccessibleParts(TAccessibleParts& parts) const override;

  /// How far the rows are scrolled up, in px, within 0 and the height that shows the last row at
  /// the bottom (also after the view shrinks or loses rows). The scroll bar shows while the rows
  /// are taller than the view.
  float ScrollTop() const { return ScrollPosition(); }
  void SetScrollTop(float top) { ScrollTo(top); }
  /// Where row index lies, scrolled, in local coordinates; the view shows the part of it inside
  /// RowsArea.
  TRectF RowRect(int index) const;
  /// Where rows show: inside the outline, left of the scroll bar.
  TRectF RowsArea() const;

  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, TListViewItem& Item)> OnItemClick;

 protected:
  /// Up and Down scroll by a row, PageUp and PageDown by the view's height, Home and End to the
  /// first and the last row.
  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  /// A click on the scroll bar is the bar's, not the view's.
  bool Clicked(TPointF local, IDropDownHost& dropDowns) override;
  /// A view that shrank keeps its rows' position within the new range.
  void AlignChildren() override;

 private:
  void CheckIndex(int index) const;
  /// The rows as the scroll bar counts them, in px.
  TScrollSize ScrollSize() const override;
  /// Inside the outline.
  TRectF ScrollArea() const override;
  /// WheelRows rows.
  float ScrollPerNotch() const override { return TVertScrollBar::WheelRows * RowHeight; }
  /// Scrolls the least that shows row index whole.
  void ShowRow(int index);

  std::vector<std::unique_ptr<TListViewItem>> items_;
  int itemIndex_ = -1;
};
