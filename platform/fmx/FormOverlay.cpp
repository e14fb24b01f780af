/*
 * Keeps what lies over a form: the menu bar, the open lists and the hint. The open lists form a
 * stack in which the first belongs to a bar item or a combo box and each later one is a submenu of
 * the list before it, so cutting the stack at a level closes everything deeper. The mouse and key
 * handlers first drop lists whose menu or box has gone, then report whether they took the event.
 * Choosing a row closes the lists before the chosen item or box is told. A hint runs on its own
 * path, from Hover through a timer to ShowHint, and HideHint ends it.
 */
#include "platform/fmx/FormOverlay.h"

#include <algorithm>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/rtl/Rects.h"

namespace {

constexpr float kMinMenuWidth = 120;  // px, the narrowest menu list

// Measures in the control's own font, as items of one list may differ in theirs.
float TextWidthOf(const TTextControl& control, const std::string& text) {
  TBitmap measure;
  measure.Canvas().Font = control.EffectiveFont();
  return measure.Canvas().TextWidth(text);
}

bool HasRows(const TMenuItem& item) { return !MenuRows(item).empty(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// One list

int TFormOverlay::TList::Count() const {
  if (Combo != nullptr) return Combo->Count();
  return Menu != nullptr ? static_cast<int>(MenuRows(*Menu).size()) : 0;
}

// The height is whole rows plus 2 px of border, which the cast drops: with rows of 20 px, a height
// of 102 gives 5.
int TFormOverlay::TList::ShownRows() const { return static_cast<int>(Rect.Height() / RowHeight); }

TRectF TFormOverlay::TList::RowRect(int row) const {
  const float top = Rect.Top + 1 + static_cast<float>(row - First) * RowHeight;
  return {Rect.Left + 1, top, Rect.Right - 1, top + RowHeight};
}

// The inverse of RowRect. On the top border the quotient lies between -1 and 0 and truncates to
// the first shown row; on the bottom border it gives First + ShownRows(), which the range test
// turns into -1.
int TFormOverlay::TList::RowAt(TPointF point) const {
  if (!Rect.Contains(point)) return -1;
  const int row = First + static_cast<int>((point.Y - Rect.Top - 1) / RowHeight);
  return row >= First && row < std::min(Count(), First + ShownRows()) ? row : -1;
}

// Decides for pointer, keyboard and Choose alike which rows count, so a separator or a disabled
// item can be neither highlighted nor chosen.
bool TFormOverlay::TList::Takes(int row) const {
  if (row < 0 || row >= Count()) return false;
  if (Combo != nullptr) return true;
  const TMenuItem* item = MenuRows(*Menu)[static_cast<size_t>(row)];
  return !item->IsSeparator() && item->Enabled();
}

std::string TFormOverlay::TList::RowText(int row) const {
  if (row < 0 || row >= Count()) return {};
  if (Combo != nullptr) return Combo->ListItems(row)->Text();
  return MenuRows(*Menu)[static_cast<size_t>(row)]->Text();
}

// ---------------------------------------------------------------------------------------------
// The bar and opening the lists

TFormOverlay::TFormOverlay(TForm& form) : form_(form) {
  hintTimer_.SetEnabled(false);
  hintTimer_.SetInterval(HintPauseMs);
  hintTimer_.OnTimer = [this](TObject*) {
    // Makes the timer fire once per hover; Hover switches it on again for the next control.
    hintTimer_.SetEnabled(false);
    ShowHint();
  };
}

// Computed afresh on each call, so changed captions show in the next result. The rectangles end at
// y = 0 because the bar lies above the client area.
std::vector<TFormOverlay::TBarItem> TFormOverlay::BarItems() const {
  std::vector<TBarItem> items;
  const TMainMenu* menu = FormMainMenu(form_);
  if (menu == nullptr) return items;
  float left = 0;
  for (TMenuItem* item : MenuRows(*menu)) {
    const float width = TextWidthOf(*item, item->Text()) + 2 * BarItemInset;
    items.push_back({item, {left, -TForm::BarHeight, left + width, 0}});
    left += width;
  }
  return items;
}

// Moves a rectangle back into the form, but not past its left or top edge. In a form 300 wide, 250
// to 370 moves by -70 to 180 to 300; 50 to 400 is too wide and moves only by -50, so its start
// stays in view.
TRectF TFormOverlay::Kept(TRectF rect) const {
  const float width = static_cast<float>(form_.ClientWidth());
  const float height = static_cast<float>(form_.ClientHeight());
  if (rect.Right > width) rect = Moved(rect, {std::max(width - rect.Right, -rect.Left), 0});
  if (rect.Bottom > height) rect = Moved(rect, {0, std::max(height - rect.Bottom, -rect.Top)});
  return rect;
}

// A bar item's list starts the stack anew. Another item needs the list of its parent to be open:
// the new one goes beside the item's row, one level deeper.
void TFormOverlay::OpenMenu(TMenuItem& item) {
  const std::vector<TMenuItem*> rows = MenuRows(item);
  float width = kMinMenuWidth;
  for (const TMenuItem* row : rows)
    width = std::max(width, TextWidthOf(*row, row->Text()) + MarkWidth + ArrowWidth);
  const float height = static_cast<float>(rows.size()) * RowHeight + 2;
  TPointF topLeft;
  size_t level = 0;
  const auto onBar = [&] {
    for (const TBarItem& bar : BarItems())
      if (bar.Item == &item) {
        topLeft = {bar.Rect.Left, 0};
        return true;
      }
    return false;
  };
  if (!onBar()) {
    while (level < lists_.size() && lists_[level].Menu != item.Parent()) ++level;
    if (level == lists_.size()) return;  // the item's own list is not open
    const TList& parent = lists_[level];
    const std::vector<TMenuItem*> siblings = MenuRows(*parent.Menu);
    const int row =
        static_cast<int>(std::find(siblings.begin(), siblings.end(), &item) - siblings.begin());
    // Overlaps the parent by 2 px. Starting 1 px higher makes up for the new list's border, so its
    // first row lines up with the parent's row.
    topLeft = {parent.Rect.Right - 2, parent.RowRect(row).Top - 1};
    ++level;
  }
  // Closes whatever was open at this level or deeper, such as the submenu of a neighbouring row.
  lists_.resize(level);
  TList list;
  list.Menu = &item;
  list.Rect = Kept({topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height});
  lists_.push_back(list);
}

// A box outside this form or hidden leaves the open lists untouched, while a disabled or empty one
// closes them and opens nothing.
void TFormOverlay::OpenComboList(TComboBox* box) {
  if (!IsInTree(form_, box) || !box->ParentedVisible()) return;
  Close();
  if (!box->AbsoluteEnabled() || box->Count() == 0) return;
  const TRectF at = box->AbsoluteRect();
  float width = at.Width();
  for (int i = 0; i < box->Count(); ++i)
    width = std::max(width, TextWidthOf(*box->ListItems(i), box->ListItems(i)->Text()) + 2 * 8);
  // No more rows than the form holds: cut off by a short dialog, the last rows took no click.
  // The list scrolls to them.
  const int fits = static_cast<int>((static_cast<float>(form_.ClientHeight()) - 2) / RowHeight);
  // The upper bound is at least 1, since an empty box returned above. Five items with room for
  // three show three; a form too short for a single row still shows one.
  const int shown = std::clamp(fits, 1, std::min(box->Count(), MaxComboRows));
  const float height = static_cast<float>(shown) * RowHeight + 2;
  TList list;
  list.Combo = box;
  list.Rect = {at.Left, at.Bottom, at.Left + width, at.Bottom + height};
  // Goes above the box only when the whole list fits there. Otherwise it stays below and Kept
  // moves it up, possibly over the box.
  if (list.Rect.Bottom > static_cast<float>(form_.ClientHeight()) && at.Top - height >= 0)
    list.Rect = {at.Left, at.Top - height, at.Left + width, at.Top};
  list.Rect = Kept(list.Rect);
  list.Hot = box->ItemIndex();
  // Centres the current item where it can. With 20 items and 8 shown, item 10 gives First 6; item
  // 18 would give 14 and is held at 12, so the last page stays full; an index of -1 gives 0.
  list.First = std::clamp(box->ItemIndex() - shown / 2, 0, box->Count() - shown);
  lists_.push_back(list);
}

void TFormOverlay::Close() {
  lists_.clear();
  pressOpened_ = nullptr;
}

void TFormOverlay::ForgetGone() {
  const TMainMenu* menu = FormMainMenu(form_);
  const auto gone = [&](const TList& list) {
    if (list.Combo != nullptr)
      return !IsInTree(form_, list.Combo) || !list.Combo->ParentedVisible();
    return menu == nullptr || !IsInTree(*menu, list.Menu) || !list.Menu->Visible();
  };
  // Cuts from the first gone list onwards, because the later ones are submenus reached through it.
  const auto first = std::find_if(lists_.begin(), lists_.end(), gone);
  lists_.erase(first, lists_.end());
  if (hintControl_ != nullptr &&
      (!IsInTree(form_, hintControl_) || !hintControl_->ParentedVisible()))
    HideHint();
}

// ---------------------------------------------------------------------------------------------
// Input

int TFormOverlay::ListAt(TPointF point) const {
  // Searches the deepest list first: a submenu overlaps its parent, and the one on top has to win.
  for (int level = static_cast<int>(lists_.size()) - 1; level >= 0; --level)
    if (lists_[static_cast<size_t>(level)].Rect.Contains(point)) return level;
  return -1;
}

void TFormOverlay::Choose(size_t level, int row) {
  // A copy, because Close and OpenMenu below change the stack and would invalidate a reference
  // into it.
  const TList list = lists_[level];
  if (!list.Takes(row)) return;
  if (list.Combo != nullptr) {
    Close();
    list.Combo->ChooseItem(row);
    return;
  }
  TMenuItem* item = MenuRows(*list.Menu)[static_cast<size_t>(row)];
  if (HasRows(*item)) {
    OpenMenu(*item);
    return;
  }
  // Closed before the click, so the handler runs without an open list and one that it opens itself
  // is not closed afterwards.
  Close();
  item->Click();
}

bool TFormOverlay::MouseDown(TPointF point) {
  ForgetGone();
  // Remembers whose press this is, so that MouseUp sends the release to the same side.
  pressTaken_ = false;
  if (point.Y < 0 && form_.MenuBarHeight() > 0) {
    pressTaken_ = true;
    for (const TBarItem& bar : BarItems()) {
      if (!bar.Rect.Contains(point) || !bar.Item->AbsoluteEnabled()) continue;
      // Worked out before Close forgets pressOpened_. It makes a second press on the same bar item
      // close its menu instead of opening it again.
      const bool openedByPress =
          IsOpen() && lists_.front().Menu == bar.Item && pressOpened_ == bar.Item;
      Close();
      if (!HasRows(*bar.Item)) {
        bar.Item->Click();
      } else if (!openedByPress) {
        OpenMenu(*bar.Item);
        pressOpened_ = bar.Item;
      }
      return true;
    }
    Close();
    return true;
  }
  if (!IsOpen()) return false;
  pressTaken_ = true;
  // A press outside the lists only closes them; it is still taken, so the control underneath does
  // not get it.
  if (ListAt(point) < 0) Close();
  return true;
}

bool TFormOverlay::MouseMove(TPointF point) {
  ForgetGone();
  if (!IsOpen()) return false;
  if (point.Y < 0 && lists_.front().Menu != nullptr) {
    // Along the bar, an open menu follows the pointer to the other top items.
    for (const TBarItem& bar : BarItems())
      if (bar.Rect.Contains(point) && bar.Item != lists_.front().Menu &&
          bar.Item->AbsoluteEnabled() && HasRows(*bar.Item)) {
        OpenMenu(*bar.Item);
        // This menu was opened by moving, not by a press, so pressing its bar item next keeps it
        // open.
        pressOpened_ = nullptr;
      }
    return true;
  }
  const int level = ListAt(point);
  if (level < 0) return true;
  TList& list = lists_[static_cast<size_t>(level)];
  const int row = list.RowAt(point);
  // Over a separator or a disabled row the highlight goes out, and submenus already open stay.
  list.Hot = list.Takes(row) ? row : -1;
  if (list.Menu == nullptr || list.Hot < 0) return true;
  TMenuItem* item = MenuRows(*list.Menu)[static_cast<size_t>(row)];
  const size_t next = static_cast<size_t>(level) + 1;
  if (!HasRows(*item)) {
    lists_.resize(next);
  } else if (lists_.size() <= next || lists_[next].Menu != item) {
    // Only when this row's submenu is not open yet; opening it again would lose its highlight and
    // its own submenus.
    OpenMenu(*item);
  }
  return true;
}

// Rows are chosen on release, so both pressing the bar and dragging to a row, and two separate
// clicks, work. A release on no row chooses nothing and leaves the lists open.
bool TFormOverlay::MouseUp(TPointF point) {
  ForgetGone();
  if (!pressTaken_) return false;
  pressTaken_ = false;
  const int level = ListAt(point);
  if (level >= 0)
    Choose(static_cast<size_t>(level), lists_[static_cast<size_t>(level)].RowAt(point));
  return true;
}

bool TFormOverlay::MouseWheel(TPointF point, int notches) {
  ForgetGone();
  if (!IsOpen()) return false;
  const int level = ListAt(point);
  if (level < 0) return true;
  TList& list = lists_[static_cast<size_t>(level)];
  // Turning away from the user scrolls towards the start: First 5 with 3 notches becomes 2. The
  // inner max keeps the range valid when all rows fit.
  list.First = std::clamp(list.First - notches, 0, std::max(list.Count() - list.ShownRows(), 0));
  return true;
}

bool TFormOverlay::KeyDown(uint16_t key) {
  ForgetGone();
  if (!IsOpen()) return false;
  // Keys act on the deepest list only, and every key is taken while a list is open, so none
  // reaches the form.
  TList& list = lists_.back();
  switch (key) {
    case vkEscape:
      lists_.pop_back();
      return true;
    case vkReturn:
      Choose(lists_.size() - 1, list.Hot);
      return true;
    case vkUp:
    case vkDown: {
      const int step = key == vkUp ? -1 : 1;
      // Starts next to the highlight, passes over rows that cannot be chosen and stops at the ends
      // without wrapping. With no highlight (-1), Down begins at row 0 and Up finds nothing.
      for (int row = list.Hot + step; row >= 0 && row < list.Count(); row += step) {
        if (!list.Takes(row)) continue;
        list.Hot = row;
        // Scrolls just far enough: with 5 rows shown from 0, moving to row 5 gives First 1; from
        // First 4, moving to row 2 gives 2.
        list.First = std::clamp(list.First, row - list.ShownRows() + 1, row);
        break;
      }
      return true;
    }
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------
// Hints

void TFormOverlay::Hover(TControl* control, TPointF point) {
  // Updated even over the same control, without restarting the timer, so the hint comes one pause
  // after entering and at the pointer's latest place.
  hintPoint_ = point;
  if (control == hintControl_) return;
  HideHint();
  if (control == nullptr || control->Hint().empty()) return;
  hintControl_ = control;
  hintTimer_.SetEnabled(true);
}

void TFormOverlay::HideHint() {
  hintTimer_.SetEnabled(false);
  hintControl_ = nullptr;
  // With no hint on the screen there is nothing to redraw, so the calls made on each press or key
  // send no change notice.
  if (hintText_.empty()) return;
  hintText_.clear();
  hintLines_.clear();
  hintRect_ = {};
  NoteUiChange();
}

void TFormOverlay::ShowHint() {
  ForgetGone();
  // A list opened during the pause suppresses the hint, and ForgetGone may just have dropped the
  // control.
  if (hintControl_ == nullptr || IsOpen()) return;
  hintText_ = hintControl_->Hint();
  const float room = static_cast<float>(form_.ClientWidth()) - 2 * HintInset;
  hintLines_ = PlainTextLines(hintText_, kStyleFontSize, room);
  float width = 0;
  for (const std::string& line : hintLines_)
    width = std::max(width, PlainTextWidth(line, kStyleFontSize));
  width += 2 * HintInset;
  const float height = RowHeight * static_cast<float>(hintLines_.size());
  const TPointF at{hintPoint_.X, hintPoint_.Y + HintBelowPointer};
  hintRect_ = Kept({at.X, at.Y, at.X + width, at.Y + height});
  // Shown by no control: the screen learns of the new picture from the change notice.
  NoteUiChange();
}

std::vector<std::pair<std::string, TAccessibleValues>> TFormOverlay::NamedValues() const {
  if (hintText_.empty()) return {};
  return {{HintName, {{"Text", hintText_}}}};
}

// Lists only the rows scrolled into view, and leaves out unnamed items. A combo row is named after
// its box and its index in the whole list, so row 3 of a box named Size is "Size.3" however the
// list is scrolled.
std::vector<std::pair<std::string, TRectF>> TFormOverlay::NamedPlaces() const {
  std::vector<std::pair<std::string, TRectF>> places;
  for (const TBarItem& bar : BarItems())
    if (!bar.Item->Name().empty()) places.emplace_back(bar.Item->Name(), bar.Rect);
  for (const TList& list : lists_) {
    const int end = std::min(list.Count(), list.First + list.ShownRows());
    for (int row = list.First; row < end; ++row) {
      const std::string name =
          list.Combo == nullptr        ? MenuRows(*list.Menu)[static_cast<size_t>(row)]->Name()
          : list.Combo->Name().empty() ? std::string()
                                       : list.Combo->Name() + "." + std::to_string(row);
      if (!name.empty()) places.emplace_back(name, list.RowRect(row));
    }
  }
  if (!hintText_.empty()) places.emplace_back(HintName, hintRect_);
  return places;
}
