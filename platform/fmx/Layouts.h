#pragma once
// Containers: the plain layout, the flow layout, the vertical scroll box, the expander (a
// captioned panel that collapses to its header) and the multi-view (a master pane that slides
// in and out).
#include <memory>
#include <string>

#include "platform/fmx/Controls.h"
#include "platform/fmx/RecordingCanvas.h"
#include "platform/fmx/ScrolledControl.h"

/// An invisible container; it takes no mouse hits itself. What the program paints on it outside
/// a paint event goes to its Canvas.
class TLayout : public TControl {
 public:
  explicit TLayout(TFmxObject* owner = nullptr);
  ~TLayout() override;

  /// A recording canvas as large as the layout was when the canvas was first asked for.
  TRecordingCanvas& Canvas();

 private:
  std::unique_ptr<TRecordingCanvas> canvas_;
};

/// Places its children left to right in child order, starting a new row when the next child
/// (with its margins) does not fit in the width left; rows are as high as their highest child.
/// Align of the children is not used.
class TFlowLayout : public TControl {
 public:
  explicit TFlowLayout(TFmxObject* owner = nullptr);

 protected:
  void AlignChildren() override;
};

/// A box whose children may be taller than the box: they are laid out in a content area as wide
/// as the box and as high as they need (at least the box's height), of which ViewportPosition
/// gives the part shown. While the content is taller than the box, a scroll bar of ScrollBarWidth
/// stands at its right edge (the content area is that much narrower): the wheel scrolls by
/// WheelStep a notch, a press on the bar's track moves a page towards it, and the thumb follows a
/// drag; a control inside that takes the focus is scrolled into view. OnCalcContentBounds runs
/// after every layout.
class TVertScrollBox : public TScrolledControl {
 public:
  static constexpr float ScrollBarWidth = TVertScrollBar::Width;
  /// px scrolled by one wheel notch.
  static constexpr float WheelStep = 48;

  explicit TVertScrollBox(TFmxObject* owner = nullptr);

  /// Top-left corner of the shown part within the content; y is kept within 0..content - height
  /// (the scroll bar shows while the content is taller than the box).
  TPointF ViewportPosition() const { return {0, ScrollPosition()}; }
  void SetViewportPosition(TPointF position) { ScrollTo(position.Y); }
  /// Size of the content: the lowest bottom edge (with margin) of the visible children.
  float ContentHeight() const { return contentHeight_; }
  TPointF ContentOffset() const override { return {0, -ScrollPosition()}; }
  bool ScrollsContent() const override { return true; }

  TNotifyEvent OnCalcContentBounds;

 protected:
  void AlignChildren() override;
  void BringIntoView(const TRectF& rect) override;

 private:
  /// Lays the children out in area's width and returns the content's height.
  float AlignInWidth(const TRectF& area);
  TScrollSize ScrollSize() const override { return {Height(), contentHeight_}; }
  TRectF ScrollArea() const override { return LocalRect(); }
  float ScrollPerNotch() const override { return WheelStep; }

  float contentHeight_ = 0;
};

/// A captioned panel that shows its children below a header of HeaderHeight when expanded and
/// only the header when collapsed. Its height while collapsed is the header's; the height it had
/// (or is given) while collapsed comes back when it expands. OnExpandedChanging runs before the
/// state changes.
class TExpander : public TTextControl {
 public:
  static constexpr float HeaderHeight = 25;

  explicit TExpander(TFmxObject* owner = nullptr);

  bool IsExpanded() const { return isExpanded_; }
  void SetIsExpanded(bool expanded);
  /// While collapsed this sets the height the expander gets back when it expands.
  void SetHeight(float height) override;
  /// The expanded height (the current height while expanded).
  float ExpandedHeight() const { return IsExpanded() ? Height() : expandedHeight_; }
  /// The area below the header, minus Padding.
  TRectF ContentRect() const override;
  bool IsChildShown(const TFmxObject* child) const override;
  /// A click on the header's arrow: toggles the state, unless the header is a title bar.
  void ToggleByUser();
  /// Whether the header is a plain title bar: no arrow, and a click on it changes nothing. An
  /// expander that fills the place its parent leaves has nothing to give the room to when it
  /// collapses; collapsed, it would only leave an empty pane where its content was.
  bool IsTitleBar() const { return isTitleBar_; }
  void SetIsTitleBar(bool titleBar);
  /// "Header": the header, where a click toggles the state.
  void AccessibleParts(TAccessibleParts& parts) const override;

  TNotifyEvent OnExpandedChanging;

 protected:
  /// A click on the header toggles the state (ToggleByUser); one below it is a plain click.
  bool Clicked(TPointF local, IDropDownHost& dropDowns) override;

 private:
  bool isExpanded_ = true;
  bool isTitleBar_ = false;
  float expandedHeight_ = 0;
};

/// A master pane (its children) that is shown beside the detail or hidden.
class TMultiView : public TControl {
 public:
  explicit TMultiView(TFmxObject* owner = nullptr);

  bool IsShowed() const { return isShowed_; }
  void ShowMaster();
  void HideMaster();
  bool IsChildShown(const TFmxObject* child) const override;

  TNotifyEvent OnShown;
  TNotifyEvent OnHidden;

 private:
  bool isShowed_ = false;
};
