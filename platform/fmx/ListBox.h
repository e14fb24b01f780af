#pragma once
// List boxes and combo boxes. A list box's rows are TListBoxItem controls, its children, stacked
// from the top; a row may hold controls of its own. Rows that do not fit scroll by the wheel, the
// keys and a scroll bar, as a grid's do, and the selected row is kept in view. A combo box keeps
// its entries in a list box of its own that is not shown. The selection follows the selected row:
// inserting or removing other rows moves its index with it, and removing the selected row leaves
// nothing selected.
#include <string>
#include <vector>

#include "platform/fmx/ChildRows.h"
#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrolledControl.h"
#include "platform/rtl/Classes.h"

/// The small sign at the right end of a row.
enum class TListBoxItemAccessory { aNone, aMore, aDetail, aCheckmark };

/// A row of a list box (or an entry of a combo box).
class TListBoxItem : public TTextControl {
 public:
  /// Height of a row whose own height is 0.
  static constexpr float DefaultHeight = 19;

  explicit TListBoxItem(TFmxObject* owner = nullptr);

  TListBoxItemAccessory Accessory() const { return accessory_; }
  void SetAccessory(TListBoxItemAccessory accessory);
  /// Whether a click can select the row.
  bool Selectable() const { return selectable_; }
  void SetSelectable(bool selectable);
  /// Whether this row is its list's selected row.
  bool IsSelected() const;
  /// The row's position in its list box; -1 when it is in none.
  int Index() const;

 protected:
  /// A click on a row is one on the row of its list box (ClickItem).
  bool Clicked(TPointF local, IDropDownHost& dropDowns) override;
  /// A double click on a row is one on its list box: the list's OnDblClick is where a program
  /// says what a double-clicked entry does.
  void DoubleClicked() override;
  /// A press on a row gives its list box the keyboard, as a press on the box itself does.
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;

 private:
  TListBoxItemAccessory accessory_ = TListBoxItemAccessory::aNone;
  bool selectable_ = true;
};

/// A list of rows with at most one selected.
class TListBox : public TScrolledControl {
 public:
  explicit TListBox(TFmxObject* owner = nullptr);

  /// Number of rows.
  int Count() const { return rows_.Count(); }
  /// Row index; EListError outside 0..Count-1.
  TListBoxItem* ListItems(int index) const;
  /// The texts of the rows, in order.
  std::vector<std::string> Items() const;
  /// Appends a new row (owned by the list box) with the text; returns it.
  TListBoxItem* Add(const std::string& text);
  /// Inserts a new row with the text at index (clamped to 0..Count); returns it.
  TListBoxItem* Insert(int index, const std::string& text);
  /// Frees row index; EListError outside 0..Count-1.
  void Delete(int index);
  /// Frees every row; nothing is selected afterwards, and new rows show from the first.
  void Clear();
  /// Replaces the rows by one per text; nothing is selected afterwards.
  void Assign(const std::vector<std::string>& texts);
  void Assign(const TStringList& texts);

  /// The selected row's index; -1 when none.
  int ItemIndex() const;
  /// Selects row index; -1, or an index outside the rows, selects none. A change fires OnChange.
  void SetItemIndex(int index);
  TListBoxItem* Selected() const { return selected_; }

  /// A click on row index: selects it when it is selectable, then OnItemClick and OnClick.
  void ClickItem(int index);
  /// "ItemIndex", and "Items": one line a row.
  void AccessibleValues(TAccessibleValues& values) const override;
  /// The part of each row that shows, named by its index (a row scrolled away has none), and
  /// "Thumb", the scroll bar's thumb, while the rows do not fit.
  void AccessibleParts(TAccessibleParts& parts) const override;
  bool ScrollsContent() const override { return true; }
  TPointF ContentOffset() const override { return {0, -ScrollTop()}; }

  /// How far the rows are scrolled up, in px; kept within 0 and the height that shows the last
  /// row at the bottom. The scroll bar shows while the rows are taller than the box.
  float ScrollTop() const { return ScrollPosition(); }
  void SetScrollTop(float top) { ScrollTo(top); }

  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, TListBoxItem* Item)> OnItemClick;

 protected:
  void AlignChildren() override;
  void ChildAdded(TFmxObject* child) override;
  void ChildRemoved(TFmxObject* child) override;
  /// Up, Down, PageUp, PageDown, Home and End move the selection to a selectable row, which is
  /// then clicked as a press on it would (OnItemClick and OnClick), and kept in view.
  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  /// A click on the scroll bar is the bar's, not the box's.
  bool Clicked(TPointF local, IDropDownHost& dropDowns) override;
  void BringIntoView(const TRectF& rect) override;

 private:
  friend class TListBoxItem;

  void Select(TListBoxItem* item);
  /// Where rows show, in local coordinates: the content area left of the scroll bar.
  TRectF RowsArea() const;
  /// The rows as the scroll bar counts them, in px.
  TScrollSize ScrollSize() const override;
  TRectF ScrollArea() const override { return ContentRect(); }
  /// WheelRows rows of the default height.
  float ScrollPerNotch() const override;
  /// Row item's place in local coordinates, where it is scrolled to.
  TRectF ShownRect(const TListBoxItem& item) const;
  /// The rows a page key moves by: those that show whole, at least one.
  int PageRows() const;
  /// The row a key moves the selection to; -1 for a key that moves nothing.
  int KeyTarget(uint16_t key) const;
  /// The first row from index on, by step, that a click can select; -1 when none.
  int SelectableRow(int index, int step) const;

  /// Lays out only row, the last child just added, below the rows laid out already; false when
  /// the whole list must be laid out again (the row brings or needs the scroll bar).
  bool PlaceAppended(TListBoxItem& row);

  TChildRows rows_;
  TListBoxItem* selected_ = nullptr;
  /// A row added at the end while the rows were laid out: the next layout places only it, so
  /// that rows added one by one outside an update take constant time each.
  TListBoxItem* appended_ = nullptr;
  /// The rows' height, margins included.
  float contentHeight_ = 0;
};

/// A drop-down choice among entries. The entries live in ListBox(), whose rows carry their own
/// font size and colour; OnChange fires when the selection changes.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TFmxObject* owner = nullptr);

  TListBox& ListBox() { return *list_; }
  const TListBox& ListBox() const { return *list_; }
  int Count() const { return list_->Count(); }
  TListBoxItem* ListItems(int index) const { return list_->ListItems(index); }
  std::vector<std::string> Items() const { return list_->Items(); }
  TListBoxItem* Add(const std::string& text);
  TListBoxItem* Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  void Assign(const std::vector<std::string>& texts);
  void Assign(const TStringList& texts);
  int ItemIndex() const { return list_->ItemIndex(); }
  void SetItemIndex(int index);
  TListBoxItem* Selected() const { return list_->Selected(); }
  /// The selected entry's text; empty when none is selected.
  std::string Text() const;
  /// The user opens the list and picks entry index.
  void ChooseItem(int index);
  /// The user steps the choice by step entries (a key, the wheel), kept within the entries.
  void StepItem(int step);
  void AccessibleValues(TAccessibleValues& values) const override;

  TNotifyEvent OnChange;
  /// The user picked the entry already selected (ChooseItem): no change, but a choice all the
  /// same. A pick of another entry is told by OnChange.
  TNotifyEvent OnPickSelected;

 protected:
  /// Up and Down step the choice by one entry, kept within the entries.
  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  /// The box gets its click, empty or not, and then drops its list down.
  bool Clicked(TPointF local, IDropDownHost& dropDowns) override;
  /// Steps the choice by one entry, but only while the box has the focus: a box that a scrolled
  /// column moves past keeps its choice.
  bool WheelTurned(TShiftState shift, int wheelDelta) override;

 private:
  TListBox* list_;
};
