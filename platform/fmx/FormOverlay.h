#pragma once
// What a form's window shows besides its controls: the menu bar of its main menu above the
// client area, the lists that drop down over the controls (a menu's items, a combo box's
// entries) and the hint of the control the pointer rests on. Places are in the form's client
// coordinates, so the bar lies at negative y (-TForm::BarHeight..0) and the controls keep theirs. The
// pointer and keys reach the overlay before the controls; while a list is open it takes them
// all, as a platform's menu does. UI thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/fmx/Forms.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/rtl/Timers.h"

class TFormOverlay : public IDropDownHost {
 public:
  static constexpr float RowHeight = 22;  ///< px, a row of a list
  static constexpr float MarkWidth = 22;  ///< px, before a menu row's text (its check mark)
  static constexpr float ArrowWidth = 24;  ///< px, after it (a sub-menu's arrow)
  static constexpr float BarItemInset = 10;  ///< px, either side of a bar item's text
  static constexpr int MaxComboRows = 12;  ///< rows a combo box's list shows; more scroll

  /// A top item of the menu bar and where it lies.
  struct TBarItem {
    TMenuItem* Item = nullptr;
    TRectF Rect;
  };

  /// One open list: the sub-items of Menu, or the entries of Combo.
  struct TList {
    TMenuItem* Menu = nullptr;
    TComboBox* Combo = nullptr;
    TRectF Rect;
    /// The first row shown (a long combo list scrolls).
    int First = 0;
    /// The row under the pointer or reached by the arrow keys; -1 for none.
    int Hot = -1;

    int Count() const;
    /// How many rows the list shows at once.
    int ShownRows() const;
    /// Where row lies (also when scrolled out of sight).
    TRectF RowRect(int row) const;
    /// The shown row under point; -1 when none is.
    int RowAt(TPointF point) const;
    /// Whether row can be chosen: an enabled item that is no separator, or an entry.
    bool Takes(int row) const;
    std::string RowText(int row) const;
  };

  static constexpr int32_t HintPauseMs = 500;  ///< ms the pointer rests before a hint shows
  static constexpr float HintInset = 6;  ///< px either side of a hint's text
  static constexpr float HintBelowPointer = 20;  ///< px from the pointer down to a hint's top
  /// The name of the shown hint's place and of its value.
  static constexpr const char* HintName = "Hint";

  explicit TFormOverlay(TForm& form);

  std::vector<TBarItem> BarItems() const;
  /// The open lists, the first dropped from the bar or a combo box, each later one a sub-menu of
  /// the one before.
  const std::vector<TList>& Lists() const { return lists_; }
  bool IsOpen() const { return !lists_.empty(); }

  /// Opens the list of item's sub-items: below it when it is on the bar, else beside its row
  /// (closing deeper lists).
  void OpenMenu(TMenuItem& item);
  /// Opens the list of box's entries below it (above when there is no room below), closing any
  /// open list; nothing when box is empty, disabled or no longer shown in the form.
  void OpenComboList(TComboBox* box) override;
  void Close();

  // The user's input, point in client coordinates. Each returns whether the overlay took it.
  /// A press on a bar item opens its list (or closes it when it is open); a press outside the
  /// open lists closes them and goes no further.
  bool MouseDown(TPointF point);
  bool MouseMove(TPointF point);
  /// A release on a row chooses it: a combo entry is chosen, a menu item clicked (a sub-menu
  /// opens instead); disabled items and separators keep the list open.
  bool MouseUp(TPointF point);
  /// Scrolls the list under the pointer.
  bool MouseWheel(TPointF point, int notches);
  /// Escape closes the deepest list, Up and Down move the hot row, Return chooses it.
  bool KeyDown(uint16_t key);

  /// The pointer rests over control (nullptr: over none) at point: when control has a Hint, it
  /// shows near the pointer once the pointer has stayed over control HintPauseMs on the rtl
  /// clock. Another control hides the shown hint and starts the pause again.
  void Hover(TControl* control, TPointF point);
  /// Hides the hint and forgets the control waited for (a press, a key, the pointer leaving).
  void HideHint();
  /// The shown hint's text; empty while none shows.
  const std::string& HintText() const { return hintText_; }
  /// The shown hint's text broken into the lines it is drawn in: a text wider than the form
  /// wraps at spaces so that it shows whole.
  const std::vector<std::string>& HintLines() const { return hintLines_; }
  /// Where the shown hint lies (empty while none shows).
  const TRectF& HintRect() const { return hintRect_; }

  /// The named places of the bar's items, the open lists' rows (a combo row is named
  /// "<combo>.<row>") and the shown hint (HintName), for tests that point at them from outside.
  std::vector<std::pair<std::string, TRectF>> NamedPlaces() const;
  /// What the overlay shows, as values by name: the shown hint's text (HintName).
  std::vector<std::pair<std::string, TAccessibleValues>> NamedValues() const;

 private:
  /// The deepest open list under point; -1 for none.
  int ListAt(TPointF point) const;
  void Choose(size_t level, int row);
  /// Closes the lists whose menu or combo box left the form or is no longer shown.
  void ForgetGone();
  /// rect moved to lie within the client area where it can.
  TRectF Kept(TRectF rect) const;

  /// Shows the hint of the control waited for, when it is still shown.
  void ShowHint();

  TForm& form_;
  std::vector<TList> lists_;
  /// The last press went to the overlay, so its release does too.
  bool pressTaken_ = false;
  /// The bar item whose list a press opened; a press on it closes its list again, while a press
  /// on an item whose list opened as the pointer went along the bar keeps that list open.
  TMenuItem* pressOpened_ = nullptr;
  TTimer hintTimer_;
  TControl* hintControl_ = nullptr;
  TPointF hintPoint_;
  std::string hintText_;
  std::vector<std::string> hintLines_;
  TRectF hintRect_;
};
