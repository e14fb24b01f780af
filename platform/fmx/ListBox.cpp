#include "platform/fmx/ListBox.h"

#include <algorithm>
#include <string>

#include "platform/rtl/ListIndex.h"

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

// ---------------------------------------------------------------------------------------------
// TListBox

TListBox::TListBox(TFmxObject* owner) : TControl(owner) { SetCanFocus(true); }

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

void TListBox::Clear() {
  BeginUpdate();
  for (int i = Count() - 1; i >= 0; --i) delete ListItems(i);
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

void TListBox::AccessibleParts(TAccessibleParts& parts) const {
  int index = 0;
  for (TFmxObject* child : Children()) {
    const auto* item = dynamic_cast<const TListBoxItem*>(child);
    if (item == nullptr) continue;
    // A row below the box's end is not shown: it has no place to point at.
    if (item->Visible() && item->Position().Y < Height())
      parts.emplace_back(std::to_string(index), item->BoundsRect());
    ++index;
  }
}

void TListBox::ClickItem(int index) {
  if (!TakesInput()) return;
  TListBoxItem* item = ListItems(index);
  if (item->Selectable()) Select(item);
  if (OnItemClick) OnItemClick(this, item);
  Notify(OnClick);
}

void TListBox::AlignChildren() {
  const TRectF area = ContentRect();
  float y = area.Top;
  aligning_ = true;
  for (TFmxObject* child : Children()) {
    auto* item = dynamic_cast<TListBoxItem*>(child);
    if (item == nullptr || !item->Visible()) continue;
    const TBounds& m = item->Margins();
    const float height = item->Height() > 0 ? item->Height() : TListBoxItem::DefaultHeight;
    PlaceChild(*item,
               TRectF{area.Left + m.Left, y + m.Top, area.Right - m.Right, y + m.Top + height});
    y += m.Top + height + m.Bottom;
  }
  aligning_ = false;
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
