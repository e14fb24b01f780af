#pragma once
// Containers: the plain layout, the flow layout, the vertical scroll box, the expander (a
// captioned panel that collapses to its header) and the multi-view (a master pane that slides
// in and out).
#include <memory>
#include <string>

#include "platform/fmx/Controls.h"
#include "platform/fmx/RecordingCanvas.h"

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
/// gives the part shown. OnCalcContentBounds runs after every layout.
class TVertScrollBox : public TControl {
 public:
  explicit TVertScrollBox(TFmxObject* owner = nullptr);

  /// Top-left corner of the shown part within the content; y is kept within 0..content - height.
  TPointF ViewportPosition() const { return viewport_; }
  void SetViewportPosition(TPointF position);
  /// Size of the content: the lowest bottom edge (with margin) of the visible children.
  float ContentHeight() const { return contentHeight_; }
  TPointF ContentOffset() const override { return {-viewport_.X, -viewport_.Y}; }

  TNotifyEvent OnCalcContentBounds;

 protected:
  void AlignChildren() override;

 private:
  TPointF viewport_;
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
  /// A click on the header's arrow: toggles the state.
  void ToggleByUser();

  TNotifyEvent OnExpandedChanging;

 private:
  bool isExpanded_ = true;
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
