/*
 * Gives sizes to controls that were built without one, working from the innermost controls
 * outwards. FitDialogControls sends each child of the root through FitControl, which fits the
 * child's own children first and then asks FittedHeight or FittedWidth for a size that is still
 * zero. FittedHeight and ContentHeight call each other to add up nested containers. StackedHeight
 * gives the rows from which a form's client height is worked out, here and in RowsClientHeight.
 */
#include "shell/CTDialogControls.h"

#include <algorithm>
#include <cmath>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"

namespace {

bool Stacked(TAlignLayout align) {
  return align == TAlignLayout::Top || align == TAlignLayout::Bottom ||
         align == TAlignLayout::MostTop || align == TAlignLayout::MostBottom;
}

bool Beside(TAlignLayout align) {
  return align == TAlignLayout::Left || align == TAlignLayout::Right;
}

bool Fills(TAlignLayout align) {
  return align == TAlignLayout::Client || align == TAlignLayout::Contents;
}

// A control's height; an expander's when it is expanded.
float OwnHeight(const TControl& control) {
  // The expanded height keeps a collapsed expander from counting as its header alone, so the room
  // is there when it opens.
  const auto* expander = dynamic_cast<const TExpander*>(&control);
  return expander != nullptr ? expander->ExpandedHeight() : control.Height();
}

// The heights of parent's children stacked at its top and bottom, with their margins; hidden
// ones too unless shownOnly, for a row the dialog shows later.
float StackedHeight(const TFmxObject& parent, bool shownOnly = false) {
  float height = 0;
  for (const TFmxObject* child : parent.Children()) {
    const auto* control = dynamic_cast<const TControl*>(child);
    if (control == nullptr || !Stacked(control->Align())) continue;
    if (shownOnly && !control->Visible()) continue;
    height += OwnHeight(*control) + control->Margins().Top + control->Margins().Bottom;
  }
  return height;
}

bool HasControls(const TControl& control) {
  return std::any_of(
      control.Children().begin(), control.Children().end(),
      [](const TFmxObject* child) { return dynamic_cast<const TControl*>(child) != nullptr; });
}

bool IsContainer(const TControl& control) {
  return dynamic_cast<const TExpander*>(&control) != nullptr || HasControls(control);
}

float FittedHeight(const TControl& control);

// What a container's children need: an expander's header, the stacked rows, and the tallest
// container that fills the rest; nothing for a control without children.
float ContentHeight(const TControl& control) {
  // A filling container is not one of the stacked rows, so its need is computed here; several of
  // them lie over the same area, hence the largest and not the sum.
  float filled = 0;
  for (const TFmxObject* child : control.Children()) {
    const auto* inner = dynamic_cast<const TControl*>(child);
    if (inner != nullptr && Fills(inner->Align()) && IsContainer(*inner))
      filled = std::max(filled, FittedHeight(*inner));
  }
  const float header =
      dynamic_cast<const TExpander*>(&control) != nullptr ? TExpander::HeaderHeight : 0;
  const float rows = StackedHeight(control) + filled;
  // Padding counts only where there are rows: two rows of 28 px without margins and 4 px padding
  // above and below need 56 + 8 = 64, plus the header of an expander.
  return header + (rows > 0 ? rows + control.Padding().Top + control.Padding().Bottom : 0);
}

float FittedHeight(const TControl& control) {
  const bool expander = dynamic_cast<const TExpander*>(&control) != nullptr;
  if (!IsContainer(control)) {
    return dynamic_cast<const TLabel*>(&control) != nullptr ? kDialogLabelHeight : kDialogRowHeight;
  }
  // An empty expander still gets its header and one row, and no container gets less than a row.
  return std::max(ContentHeight(control),
                  (expander ? TExpander::HeaderHeight : 0) + kDialogRowHeight);
}

float FittedWidth(const TControl& control) {
  const auto* text = dynamic_cast<const TTextControl*>(&control);
  if (text == nullptr || text->Text().empty()) return kDialogRowHeight;
  // The bitmap serves only for its canvas, which measures the text in the font the control uses.
  TBitmap measure;
  measure.Canvas().Font = text->EffectiveFont();
  const bool marked = dynamic_cast<const TCheckBox*>(&control) != nullptr ||
                      dynamic_cast<const TRadioButton*>(&control) != nullptr;
  const float mark = marked ? TPlainLook::MarkSize + TPlainLook::TextInset : 0;
  return std::max(kDialogRowHeight,
                  measure.Canvas().TextWidth(text->Text()) + mark + 3 * TPlainLook::TextInset);
}

void FitControl(TControl& control) {
  // Children come first because the heights set on them are what the parent's height adds up.
  for (TFmxObject* child : control.Children())
    if (auto* inner = dynamic_cast<TControl*>(child)) FitControl(*inner);
  if (Stacked(control.Align()) && OwnHeight(control) == 0) control.SetHeight(FittedHeight(control));
  if (Beside(control.Align()) && control.Width() == 0) control.SetWidth(FittedWidth(control));
}

}  // namespace

void FitDialogControls(TFmxObject& root) {
  for (TFmxObject* child : root.Children())
    if (auto* control = dynamic_cast<TControl*>(child)) FitControl(*control);
  auto* form = dynamic_cast<TForm*>(&root);
  if (form == nullptr) return;
  const bool filled =
      std::any_of(root.Children().begin(), root.Children().end(), [](const TFmxObject* child) {
        const auto* control = dynamic_cast<const TControl*>(child);
        return control != nullptr && Fills(control->Align());
      });
  const float rows = StackedHeight(root) + form->Padding().Top + form->Padding().Bottom;
  // The form only grows, and the sum is rounded to the nearest pixel: 120.4 gives 120, 120.5 gives
  // 121.
  if (!filled && rows > form->ClientHeight()) form->SetClientHeight(static_cast<int>(rows + 0.5f));
}

int RowsClientHeight(const TForm& form) {
  const float rows = StackedHeight(form, true) + form.Padding().Top + form.Padding().Bottom;
  // Rounded up so that a fraction of a pixel cuts no row: 120.1 gives 121.
  return static_cast<int>(std::ceil(rows));
}
