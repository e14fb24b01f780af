#pragma once
// Building a dialog's controls in code: each control is owned by its form, shown in its parent
// and named as the form names it, so that FindControl and the tests reach it by that name.
#include <string>

#include "platform/fmx/Controls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"

/// Height of one row of controls, px.
inline constexpr float kDialogRowHeight = 28;
/// Height of a caption row above the box it names, px.
inline constexpr float kDialogLabelHeight = 20;

/// Gives each control of panel that has no height a row (a caption a label's row) and panel its
/// header and those rows: a control built in code has no height of its own, and a panel of
/// such controls showed nothing at all, its header included. Returns the panel's height.
inline float FitPanelRows(TExpander& panel) {
  float height = TExpander::HeaderHeight;
  for (TFmxObject* child : panel.Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr) continue;
    if (!(control->Height() > 0)) {
      control->SetHeight(dynamic_cast<TLabel*>(control) ? kDialogLabelHeight : kDialogRowHeight);
    }
    height += control->Height();
  }
  panel.SetHeight(height);
  return height;
}

/// A new control of class T owned by form, placed in parent with the given alignment.
template <class T>
T* NewDialogControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                    TAlignLayout align) {
  auto* control = new T(&form);
  control->SetName(name);
  control->SetParent(&parent);
  control->SetAlign(align);
  return control;
}

/// The same with a caption or title.
template <class T>
T* NewDialogControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                    TAlignLayout align, const std::string& text) {
  T* control = NewDialogControl<T>(form, parent, name, align);
  control->SetText(text);
  return control;
}

/// A control made in code starts without a size, so one stacked at an edge of its parent would
/// take no room and never be drawn. This gives each such control of root that its dialog left
/// unsized the size of what it holds: a container stacked at the top or bottom the height of
/// its stacked children (and an expander its header), a single control a row (a caption a
/// caption row), a control at the left or right its text's width or a square row. A form with
/// no control filling its client area grows to hold its rows. Sizes the dialog set stay.
void FitDialogControls(TFmxObject& root);
