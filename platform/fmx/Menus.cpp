/*
 * Builds shortcut numbers and finds menu items among the children of form objects.
 * DispatchShortCut searches a whole tree depth first and clicks the match, while Items, ItemsCount
 * and MenuRows look at direct children alone.
 */
#include "platform/fmx/Menus.h"

#include "platform/rtl/ListIndex.h"

TShortCut ShortCut(uint16_t key, TShiftState shift) {
  // The mask keeps the key clear of the modifier bits: key 0x53 with ssCtrl gives 0x4053.
  TShortCut result = key & 0xFF;
  if (shift.Contains(TShiftStateItem::ssShift)) result |= scShift;
  if (shift.Contains(TShiftStateItem::ssCtrl)) result |= scCtrl;
  if (shift.Contains(TShiftStateItem::ssAlt)) result |= scAlt;
  if (shift.Contains(TShiftStateItem::ssCommand)) result |= scCommand;
  return result;
}

TMenuItem::TMenuItem(TFmxObject* owner) : TTextControl(owner) {}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  shortCut_ = shortCut;
  Changed();
}

void TMenuItem::SetIsChecked(bool checked) {
  isChecked_ = checked;
  Changed();
}

int TMenuItem::ItemsCount() const {
  int count = 0;
  for (TFmxObject* child : Children()) count += Is<TMenuItem>(child) ? 1 : 0;
  return count;
}

TMenuItem* TMenuItem::Items(int index) const {
  int seen = 0;
  for (TFmxObject* child : Children()) {
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (item == nullptr) continue;
    // Counts menu items alone, so other children leave no gaps; a negative or too large index
    // matches nothing and ends in the list error.
    if (seen++ == index) return item;
  }
  ThrowListIndexError(index);
}

TMainMenu::TMainMenu(TFmxObject* owner) : TFmxObject(owner) {}

TMainMenu* FormMainMenu(const TFmxObject& form) {
  for (TFmxObject* child : form.Children())
    if (auto* menu = dynamic_cast<TMainMenu*>(child)) return menu;
  return nullptr;
}

std::vector<TMenuItem*> MenuRows(const TFmxObject& parent) {
  std::vector<TMenuItem*> rows;
  for (TFmxObject* child : parent.Children())
    if (auto* sub = dynamic_cast<TMenuItem*>(child); sub != nullptr && sub->Visible())
      rows.push_back(sub);
  return rows;
}

static TMenuItem* FindShortCut(TFmxObject& root, TShortCut shortCut) {
  for (TFmxObject* child : root.Children()) {
    auto* item = dynamic_cast<TMenuItem*>(child);
    // A hidden or disabled match does not end the search, so a later item with the same shortcut
    // can still be found.
    if (item != nullptr && item->ShortCut() == shortCut && item->ParentedVisible() &&
        item->AbsoluteEnabled()) {
      return item;
    }
    if (TMenuItem* deeper = FindShortCut(*child, shortCut)) return deeper;
  }
  return nullptr;
}

bool DispatchShortCut(TFmxObject& root, TShortCut shortCut) {
  // Items without a shortcut hold 0, so a search for 0 would click one of them.
  if (shortCut == 0) return false;
  TMenuItem* item = FindShortCut(root, shortCut);
  if (item == nullptr) return false;
  item->Click();
  return true;
}
