#pragma once
// Tab controls: pages (TTabItem, the control's children) of which one is shown below the tab
// headers. The selection follows its tab: removing other tabs moves its index with it, and
// removing the active tab leaves none active. A press on a header activates its tab, as the
// user chooses a page.
#include <string>
#include <vector>

#include "platform/fmx/ChildRows.h"
#include "platform/fmx/Controls.h"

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
  /// A new header text can move the headers to other rows: the pages follow.
  void TextChanged() override;
};

class TTabControl : public TControl {
 public:
  /// Height of a row of tab headers above the pages.
  static constexpr float TabHeight = 24;
  /// px either side of a header's text.
  static constexpr float HeaderInset = 8;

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
  /// left, each as wide as its text, in rows: a header that would pass the right edge begins the
  /// next row (headers past the edge took no press); empty for a hidden tab.
  std::vector<TRectF> HeaderRects() const;
  /// The height of the rows of headers: TabHeight a row, one row at least.
  float HeaderHeight() const;
  /// The tab whose header lies at point (local coordinates); -1 for none.
  int TabAtPoint(TPointF point) const;

  /// The page area below the headers, minus Padding.
  TRectF ContentRect() const override;
  bool IsChildShown(const TFmxObject* child) const override;
  void AccessibleValues(TAccessibleValues& values) const override;
  /// Each shown header, named by its tab's index.
  void AccessibleParts(TAccessibleParts& parts) const override;

  TNotifyEvent OnChange;

 protected:
  /// A left press on the header of an enabled tab activates it.
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  void AlignChildren() override;
  void ChildAdded(TFmxObject* child) override;
  void ChildRemoved(TFmxObject* child) override;

 private:
  friend class TTabItem;

  TChildRows tabs_;
  TTabItem* active_ = nullptr;
  TTabTransition lastTransition_ = TTabTransition::None;
  TTabTransitionDirection lastDirection_ = TTabTransitionDirection::Normal;
};
