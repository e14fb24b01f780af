#include "platform/fmx/ListBox.h"

#include <algorithm>
#include <string>

#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Rects.h"

// ---------------------------------------------------------------------------------------------
// TListBoxItem

TListBoxItem::TListBoxItem(TFmxObject* owner) : TTextControl(owner) {}

void TListBoxItem::SetAccessory(TListBoxItemAccessory accessory) {
  accessory_ = accessory;
  Changed();
}

void TListBoxItem::SetSelectable(bool selectable) {
  selectable_ = selectable;
  Changed();
}

bool TListBoxItem::IsSelected() const {
  const auto* list = dynamic_cast<const TListBox*>(Parent());
  return list != nullptr && list->Selected() == this;
}

int TListBoxItem::Index() const {
  const auto* list = dynamic_cast<const TListBox*>(Parent());
  if (list == nullptr) return -1;
  int index = 0;
  for (TFmxObject* child : list->Children()) {
    if (child == this) return index;
    index += Is<TListBoxItem>(child) ? 1 : 0;
  }
  return -1;
}

bool TListBoxItem::Clicked(TPointF /*local*/, IDropDownHost& /*dropDowns*/) {
  auto* list = dynamic_cast<TListBox*>(Parent());
  if (list == nullptr) return false;
  list->ClickItem(Index());
  return true;
}

void TListBoxItem::DoubleClicked() {
  if (auto* list = dynamic_cast<TListBox*>(Parent())) list->DblClick();
}

void TListBoxItem::MousePressed(TMouseButton button, TShiftState /*shift*/, float /*x*/,
                                float /*y*/) {
  auto* list = dynamic_cast<TListBox*>(Parent());
  if (list != nullptr && button == TMouseButton::mbLeft) list->SetFocusByPress();
}

// ---------------------------------------------------------------------------------------------
// TListBox

TListBox::TListBox(TFmxObject* owner) : TScrolledControl(owner) { SetCanFocus(true); }

int TListBox::Count() const {
  int count = 0;
  for (TFmxObject* child : Children()) count += Is<TListBoxItem>(child) ? 1 : 0;
  return count;
}

TListBoxItem* TListBox::ListItems(int index) const {
  int seen = 0;
  for (TFmxObject* child : Children()) {
    auto* item = dynamic_cast<TListBoxItem*>(child);
    if (item == nullptr) continue;
    if (seen++ == index) return item;
  }
  ThrowListIndexError(index);
  return nullptr;
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> texts;
  for (TFmxObject* child : Children()) {
    if (auto* item = dynamic_cast<TListBoxItem*>(child)) texts.push_back(item->Text());
  }
  return texts;
}

TListBoxItem* TListBox::Add(const std::string& text) { return Insert(Count(), text); }

TListBoxItem* TListBox::Insert(int index, const std::string& text) {
  auto* item = new TListBoxItem(this);
  item->SetText(text);
  const int count = Count();
  // Rows sit among other children (controls of the list itself); place the new one before the
  // row that is now at index.
  const int childIndex = index >= count || index < 0
                             ? ChildrenCount()
                             : static_cast<int>(std::find(Children().begin(), Children().end(),
                                                          ListItems(std::max(index, 0))) -
                                                Children().begin());
  InsertObject(childIndex, item);
  return item;
}

void TListBox::Delete(int index) { delete ListItems(index); }

// A list filled anew shows its rows from the first.
void TListBox::Clear() {
  BeginUpdate();
  for (int i = Count() - 1; i >= 0; --i) delete ListItems(i);
  scrollTop_ = 0;
  EndUpdate();
}

void TListBox::Assign(const std::vector<std::string>& texts) {
  BeginUpdate();
  Clear();
  for (const std::string& text : texts) Add(text);
  EndUpdate();
}

void TListBox::Assign(const TStringList& texts) {
  std::vector<std::string> copy;
  for (int i = 0; i < texts.Count(); ++i) copy.push_back(texts.Strings(i));
  Assign(copy);
}

int TListBox::ItemIndex() const { return selected_ != nullptr ? selected_->Index() : -1; }

void TListBox::SetItemIndex(int index) {
  Select(index >= 0 && index < Count() ? ListItems(index) : nullptr);
}

void TListBox::Select(TListBoxItem* item) {
  if (item == selected_) return;
  selected_ = item;
  if (item != nullptr) BringIntoView(ShownRect(*item));
  Changed();
  Notify(OnChange);
}

void TListBox::ChildRemoved(TFmxObject* child) {
  if (child == selected_) selected_ = nullptr;
}

void TListBox::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("ItemIndex", std::to_string(ItemIndex()));
  std::string rows;
  for (const std::string& row : Items()) rows += (rows.empty() ? "" : "\n") + row;
  values.emplace_back("Items", std::move(rows));
}

// A test clicks a row at its part's centre: the part is where the row shows, not where it lies.
void TListBox::AccessibleParts(TAccessibleParts& parts) const {
  int index = 0;
  for (TFmxObject* child : Children()) {
    const auto* item = dynamic_cast<const TListBoxItem*>(child);
    if (item == nullptr) continue;
    const TRectF shown = Intersection(RowsArea(), ShownRect(*item));
    if (item->Visible() && !shown.IsEmpty()) parts.emplace_back(std::to_string(index), shown);
    ++index;
  }
  if (HasScrollBar()) parts.emplace_back("Thumb", ThumbRect());
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TRectF TListBox::RowsArea() const {
  TRectF area = ContentRect();
  if (HasScrollBar()) area.Right = std::max(area.Left, area.Right - TVertScrollBar::Width);
  return area;
}

bool TListBox::HasScrollBar() const { return contentHeight_ > ContentRect().Height(); }

TRectF TListBox::ScrollBarRect() const {
  if (!HasScrollBar()) return {};
  const TRectF area = ContentRect();
  return {area.Right - TVertScrollBar::Width, area.Top, area.Right, area.Bottom};
}

TScrollExtent TListBox::Extent() const {
  return {ContentRect().Height(), contentHeight_, scrollTop_};
}

TRectF TListBox::ThumbRect() const { return TVertScrollBar::Thumb(ScrollBarRect(), Extent()); }

TRectF TListBox::ShownRect(const TListBoxItem& item) const {
  return Moved(item.BoundsRect(), ContentOffset());
}

void TListBox::SetScrollTop(float top) {
  top = std::clamp(top, 0.0f, Extent().Range());
  if (top == scrollTop_) return;
  scrollTop_ = top;
  Changed();
}

void TListBox::BringIntoView(const TRectF& rect) {
  const TRectF area = RowsArea();
  float by = 0;
  if (rect.Bottom > area.Bottom) by = rect.Bottom - area.Bottom;
  by = std::min(by, rect.Top - area.Top);  // a row taller than the box shows its top
  SetScrollTop(scrollTop_ + by);
}

bool TListBox::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  if (!HasScrollBar()) return false;
  const float notches = static_cast<float>(wheelDelta) / WheelNotch;
  SetScrollTop(scrollTop_ - notches * TVertScrollBar::WheelRows * TListBoxItem::DefaultHeight);
  return true;
}

bool TListBox::Clicked(TPointF local, IDropDownHost& /*dropDowns*/) {
  return ScrollBarRect().Contains(local);
}

// ---------------------------------------------------------------------------------------------
// Keys

int TListBox::PageRows() const {
  const TRectF area = RowsArea();
  int whole = 0;
  for (TFmxObject* child : Children()) {
    const auto* item = dynamic_cast<const TListBoxItem*>(child);
    if (item == nullptr || !item->Visible()) continue;
    const TRectF shown = ShownRect(*item);
    whole += shown.Top >= area.Top && shown.Bottom <= area.Bottom ? 1 : 0;
  }
  return std::max(whole, 1);
}

int TListBox::SelectableRow(int index, int step) const {
  for (int i = index; i >= 0 && i < Count(); i += step) {
    const TListBoxItem* item = ListItems(i);
    if (item->Visible() && item->Selectable()) return i;
  }
  return -1;
}

int TListBox::KeyTarget(uint16_t key) const {
  const int last = Count() - 1;
  const int from = ItemIndex();
  int target = 0;
  int step = 1;
  switch (key) {
    case vkUp:
      target = from - 1;
      step = -1;
      break;
    case vkDown:
      target = from + 1;
      break;
    case vkPrior:
      target = from - PageRows();
      step = -1;
      break;
    case vkNext:
      target = from < 0 ? 0 : from + PageRows();
      break;
    case vkHome:
      break;
    case vkEnd:
      target = last;
      step = -1;
      break;
    default:
      return -1;
  }
  if (last < 0) return -1;
  target = std::clamp(target, 0, last);
  // Past the last selectable row on the way, the key stops at it.
  const int row = SelectableRow(target, step);
  return row >= 0 ? row : SelectableRow(target, -step);
}

void TListBox::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  const int target = KeyTarget(key);
  if (target < 0 || !TakesInput()) return;
  key = 0;
  if (target == ItemIndex()) {
    BringIntoView(ShownRect(*selected_));
    return;
  }
  ClickItem(target);
}

void TListBox::ClickItem(int index) {
  if (!TakesInput()) return;
  TListBoxItem* item = ListItems(index);
  if (item->Selectable()) Select(item);
  if (OnItemClick) OnItemClick(this, item);
  Notify(OnClick);
}

// The rows' height decides whether the scroll bar takes its width from them.
void TListBox::AlignChildren() {
  const auto rowHeight = [](const TListBoxItem& item) {
    return item.Height() > 0 ? item.Height() : TListBoxItem::DefaultHeight;
  };
  contentHeight_ = 0;
  for (TFmxObject* child : Children()) {
    const auto* item = dynamic_cast<const TListBoxItem*>(child);
    if (item != nullptr && item->Visible())
      contentHeight_ += item->Margins().Top + rowHeight(*item) + item->Margins().Bottom;
  }
  const TRectF area = RowsArea();
  float y = area.Top;
  aligning_ = true;
  for (TFmxObject* child : Children()) {
    auto* item = dynamic_cast<TListBoxItem*>(child);
    if (item == nullptr || !item->Visible()) continue;
    const TBounds& m = item->Margins();
    const float height = rowHeight(*item);
    PlaceChild(*item,
               TRectF{area.Left + m.Left, y + m.Top, area.Right - m.Right, y + m.Top + height});
    y += m.Top + height + m.Bottom;
  }
  aligning_ = false;
  SetScrollTop(scrollTop_);
}

// ---------------------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TFmxObject* owner) : TControl(owner), list_(new TListBox(this)) {
  SetCanFocus(true);
  list_->OnChange = [this](TObject*) {
    Changed();
    Notify(OnChange);
  };
}

TListBoxItem* TComboBox::Add(const std::string& text) {
  Changed();
  return list_->Add(text);
}

TListBoxItem* TComboBox::Insert(int index, const std::string& text) {
  Changed();
  return list_->Insert(index, text);
}

void TComboBox::Delete(int index) {
  Changed();
  list_->Delete(index);
}

void TComboBox::Clear() {
  Changed();
  list_->Clear();
}

void TComboBox::Assign(const std::vector<std::string>& texts) {
  Changed();
  list_->Assign(texts);
}

void TComboBox::Assign(const TStringList& texts) {
  Changed();
  list_->Assign(texts);
}

void TComboBox::SetItemIndex(int index) {
  Changed();
  list_->SetItemIndex(index);
}

std::string TComboBox::Text() const {
  const TListBoxItem* item = list_->Selected();
  return item != nullptr ? item->Text() : std::string();
}

void TComboBox::ChooseItem(int index) {
  if (!TakesInput()) return;
  list_->SetItemIndex(index);
}

void TComboBox::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text());
  values.emplace_back("ItemIndex", std::to_string(ItemIndex()));
}

void TComboBox::StepItem(int step) {
  if (Count() == 0) return;
  const int index = std::clamp(ItemIndex() + step, 0, Count() - 1);
  if (index != ItemIndex()) ChooseItem(index);
}

void TComboBox::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  if (key != vkUp && key != vkDown) return;
  StepItem(key == vkUp ? -1 : 1);
  key = 0;
}

bool TComboBox::Clicked(TPointF /*local*/, IDropDownHost& dropDowns) {
  Click();  // first: its handler may fill the entries the list shows, empty the box or free it
  dropDowns.OpenComboList(this);
  return true;
}

bool TComboBox::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  if (!IsFocused()) return false;
  StepItem(wheelDelta > 0 ? -1 : 1);
  return true;
}
