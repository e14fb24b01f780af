/*
 * Places child controls inside four kinds of container and keeps the state that decides which
 * children show. The flow and scrolling containers compute positions in AlignChildren from
 * ContentRect, the children's sizes and their margins; the scrolling one measures first and then
 * lays out for good. The expander and the multi-view hold a flag that IsChildShown reports for all
 * children alike, and changing it calls Changed and notifies the handlers.
 */
#include "platform/fmx/Layouts.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// TLayout

TLayout::TLayout(TFmxObject* owner) : TControl(owner) { SetHitTest(false); }

TLayout::~TLayout() = default;

// Created on the first call with the layout's size at that moment; later calls return the same
// canvas.
TRecordingCanvas& TLayout::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TRecordingCanvas>(Width(), Height());
  return *canvas_;
}

// ---------------------------------------------------------------------------------------------
// TFlowLayout

TFlowLayout::TFlowLayout(TFmxObject* owner) : TControl(owner) { SetHitTest(false); }

// Fills rows from left to right, each as tall as its tallest child with margins. In an area 100
// wide, three children of outer width 40 land at 0, 40 and, since 80 + 40 exceeds 100, at 0 in the
// next row.
void TFlowLayout::AlignChildren() {
  const TRectF area = ContentRect();
  float x = area.Left;
  float y = area.Top;
  float rowHeight = 0;
  aligning_ = true;
  for (TFmxObject* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr || !control->Visible()) continue;
    const TBounds& m = control->Margins();
    const float outerWidth = m.Left + control->Width() + m.Right;
    // The first test keeps a child wider than the area in the row it starts, instead of leaving an
    // empty row above it.
    if (x > area.Left && x + outerWidth > area.Right) {
      x = area.Left;
      y += rowHeight;
      rowHeight = 0;
    }
    PlaceChild(*control, TRectF{x + m.Left, y + m.Top, x + m.Left + control->Width(),
                                y + m.Top + control->Height()});
    x += outerWidth;
    rowHeight = std::max(rowHeight, m.Top + control->Height() + m.Bottom);
  }
  aligning_ = false;
}

// ---------------------------------------------------------------------------------------------
// TVertScrollBox

TVertScrollBox::TVertScrollBox(TFmxObject* owner) : TScrolledControl(owner) {}

float TVertScrollBox::AlignInWidth(const TRectF& area) {
  // First pass over an unbounded height finds how much the children need; the second lays
  // them out in the content area that results, so client children fill what is left.
  const TRectF tall{area.Left, area.Top, area.Right, area.Top + 1e7f};
  AlignObjects(*this, tall, tall);
  float bottom = area.Top;
  for (TFmxObject* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr || !control->Visible()) continue;
    // These children take their size from the area, here 1e7 high, so counting them would make the
    // content endless.
    if (control->Align() == TAlignLayout::Client || control->Align() == TAlignLayout::Contents) {
      continue;
    }
    bottom = std::max(bottom, control->BoundsRect().Bottom + control->Margins().Bottom);
  }
  // Never less than the control's own height: a lowest edge of 180 with padding 10 gives 190 in a
  // box 150 high, but 300 in one 300 high.
  return std::max(bottom + Padding().Bottom, Height());
}

void TVertScrollBox::AlignChildren() {
  TRectF area = ContentRect();
  contentHeight_ = AlignInWidth(area);
  // The scroll bar takes its width from the content, which may then need more height.
  if (HasScrollBar()) {
    area.Right = std::max(area.Left, area.Right - ScrollBarWidth);
    contentHeight_ = AlignInWidth(area);
  }
  // AlignInWidth included the bottom padding, so it comes off again here.
  const TRectF content{area.Left, area.Top, area.Right, contentHeight_ - Padding().Bottom};
  AlignObjects(*this, content, TRectF{0, 0, area.Right + Padding().Right, contentHeight_});
  ScrollTo(ScrollPosition());
  Notify(OnCalcContentBounds);
}

void TVertScrollBox::BringIntoView(const TRectF& rect) { ScrollIntoView(rect.Top, rect.Bottom); }

// ---------------------------------------------------------------------------------------------
// TExpander

TExpander::TExpander(TFmxObject* owner) : TTextControl(owner) {}

// The handler of OnExpandedChanging still sees the old state. Heights go through
// TControl::SetHeight because the override, while collapsed, only stores the value.
void TExpander::SetIsExpanded(bool expanded) {
  if (expanded == isExpanded_) return;
  Notify(OnExpandedChanging);
  if (expanded) {
    isExpanded_ = true;
    TControl::SetHeight(expandedHeight_);
  } else {
    // Must be read before the height shrinks to the header, or expanding could not restore it.
    expandedHeight_ = Height();
    isExpanded_ = false;
    TControl::SetHeight(HeaderHeight);
  }
  Changed();
}

// While collapsed, the height is only remembered: SetHeight(200) leaves the header showing, and
// the next expansion makes it 200.
void TExpander::SetHeight(float height) {
  if (isExpanded_) {
    TControl::SetHeight(height);
    return;
  }
  expandedHeight_ = height;
  Changed();
}

TRectF TExpander::ContentRect() const {
  // The maximum stops the bottom from rising above the top when only the header's height remains.
  return TRectF{Padding().Left, HeaderHeight + Padding().Top, Width() - Padding().Right,
                std::max(Height() - Padding().Bottom, HeaderHeight + Padding().Top)};
}

bool TExpander::IsChildShown(const TFmxObject* /*child*/) const { return isExpanded_; }

// A title bar ignores the user's toggle, while SetIsExpanded still works from code.
void TExpander::ToggleByUser() {
  if (TakesInput() && !isTitleBar_) SetIsExpanded(!isExpanded_);
}

// A click on the header counts as handled even when ToggleByUser declines it.
bool TExpander::Clicked(TPointF local, IDropDownHost& /*dropDowns*/) {
  if (local.Y >= HeaderHeight) return false;
  ToggleByUser();
  return true;
}

void TExpander::AccessibleParts(TAccessibleParts& parts) const {
  parts.emplace_back("Header", TRectF{0, 0, Width(), HeaderHeight});
}

void TExpander::SetIsTitleBar(bool titleBar) {
  if (titleBar == isTitleBar_) return;
  isTitleBar_ = titleBar;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// TMultiView

TMultiView::TMultiView(TFmxObject* owner) : TControl(owner) {}

// Showing twice notifies once, and the handler runs with the new state already set.
void TMultiView::ShowMaster() {
  if (isShowed_) return;
  isShowed_ = true;
  Changed();
  Notify(OnShown);
}

void TMultiView::HideMaster() {
  if (!isShowed_) return;
  isShowed_ = false;
  Changed();
  Notify(OnHidden);
}

bool TMultiView::IsChildShown(const TFmxObject* /*child*/) const { return isShowed_; }
