#pragma once
// Tab controls: pages (TTabItem, the control's children) of which one is shown below the tab
// headers. The selection follows its tab: removing other tabs moves its index with it, and
// removing the active tab leaves none active. A press on a header activates its tab, as the
// user chooses a page. Headers go on in rows; past MaxHeaderRows rows the rows scroll within
// that height (the shared scroll bar at their right, the wheel over them), so that a control of
// hundreds of tabs keeps its pages, and the controls below a strip of headers, in reach.
#include <string>
#include <vector>

#include "platform/fmx/ChildRows.h"
#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrolledControl.h"

enum class TTabTransition { None, Slide };
enum class TTabTransitionDirection { Normal, Reversed };

/// One page of a tab control; Text is its header. Visible false hides the header.
class TTabItem : public TTextControl {
 public:
  explicit TTabItem(TFmxObject* owner = nullptr);

  /// The tab's position in its tab control; -1 when it is in none.
  int Index() const;
  bool IsSelected() const;

 protected:
  /// A new header text or font can move the headers to other rows: the pages follow.
  void TextChanged() override;
  void TextLookChanged() override;
  /// A wheel over a page passes its tab control by, to the controls holding that: the header
  /// rows scroll only under the pointer.
  bool WheelTurned(TShiftState shift, int wheelDelta) override;

 private:
  friend class TTabControl;

  /// The header's width: its text and an inset either side. Measured once for each text and
  /// font, as the rows are laid out again for every press, wheel and picture.
  float HeaderWidth() const;
  void HeaderChanged();

  /// NaN until measured.
  mutable float headerWidth_;
};

class TTabControl : public TScrolledControl {
 public:
  /// Height of a row of tab headers above the pages.
  static constexpr float TabHeight = 24;
  /// px either side of a header's text.
  static constexpr float HeaderInset = 8;
  /// The most rows of headers shown at once; further rows scroll within them.
  static constexpr int MaxHeaderRows = 4;

  explicit TTabControl(TFmxObject* owner = nullptr);

  int TabCount() const { return tabs_.Count(); }
  /// Tab index; EListError outside 0..TabCount-1.
  TTabItem* Tabs(int index) const;
  /// Appends a new tab (owned by the tab control); returns it.
  TTabItem* Add();
  /// Frees tab index; EListError outside 0..TabCount-1.
  void Delete(int index);

  /// The active tab's index; -1 when none.
  int TabIndex() const;
  /// Activates tab index; an index outside the tabs activates none. A change fires OnChange.
  void SetTabIndex(int index);
  TTabItem* ActiveTab() const { return active_; }
  /// Activates tab (one of this control's tabs, or nullptr for none).
  void SetActiveTab(TTabItem* tab);
  /// Activates tab with an animated transition (the animation itself is not shown here).
  void SetActiveTabWithTransition(
      TTabItem* tab, TTabTransition transition,
      TTabTransitionDirection direction = TTabTransitionDirection::Normal);
  /// The transition of the last SetActiveTabWithTransition (None after a plain activation).
  TTabTransition LastTransition() const { return lastTransition_; }
  TTabTransitionDirection LastTransitionDirection() const { return lastDirection_; }

  /// Where each tab's header lies in local coordinates, in tab order: side by side from the
  /// left, each as wide as its text, in rows: a header that would pass the right edge (or the
  /// scroll bar, while the rows scroll) begins the next row (headers past the edge took no
  /// press); empty for a hidden tab. The rows are where they are scrolled to: those scrolled
  /// away lie outside HeaderArea.
  std::vector<TRectF> HeaderRects() const;
  /// How many rows the headers take, shown or not.
  int HeaderRowCount() const;
  /// The height of the rows of headers shown: TabHeight a row, one row at least, MaxHeaderRows
  /// at most.
  float HeaderHeight() const;
  /// Where the header rows show, in local coordinates (the scroll bar's track at its right).
  TRectF HeaderArea() const { return {0, 0, Width(), HeaderHeight()}; }
  /// The tab whose header shows at point (local coordinates); -1 for none.
  int TabAtPoint(TPointF point) const;
  /// The first header row shown (0 while all rows show).
  int FirstShownRow() const { return static_cast<int>(ScrollPosition()); }

  /// The page area below the headers, minus Padding.
  TRectF ContentRect() const override;
  bool IsChildShown(const TFmxObject* child) const override;
  void AccessibleValues(TAccessibleValues& values) const override;
  /// Each shown header, named by its tab's index, and "Thumb", the scroll bar's thumb, while the
  /// header rows scroll.
  void AccessibleParts(TAccessibleParts& parts) const override;

  TNotifyEvent OnChange;

 protected:
  /// A left press on the header of an enabled tab activates it; one on the scroll bar is the
  /// bar's.
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  /// A rebuilt or narrowed set of rows keeps the scroll within them.
  void AlignChildren() override;
  void ChildAdded(TFmxObject* child) override;
  void ChildRemoved(TFmxObject* child) override;

 private:
  friend class TTabItem;

  /// The header rows as the scroll bar counts them, in rows.
  TScrollSize ScrollSize() const override;
  TRectF ScrollArea() const override { return HeaderArea(); }
  float ScrollPerNotch() const override { return 1; }
  /// The rows scroll by whole rows.
  float SnapPosition(float position) const override;
  /// The headers laid out in rows from the top of the first row, unscrolled.
  std::vector<TRectF> LaidOutHeaders() const;
  std::vector<TRectF> LaidOutHeaders(float width) const;
  /// Scrolls the least that shows the active tab's header.
  void ShowActiveHeader();

  TChildRows tabs_;
  TTabItem* active_ = nullptr;
  TTabTransition lastTransition_ = TTabTransition::None;
  TTabTransitionDirection lastDirection_ = TTabTransitionDirection::Normal;
};
