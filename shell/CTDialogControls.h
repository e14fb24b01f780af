#pragma once
// Building a dialog's controls in code: each control is owned by its form, shown in its parent
// and named as the form names it, so that FindControl and the tests reach it by that name.
#include <string>

#include "platform/fmx/Controls.h"

class TForm;

/// Height of one row of controls, px.
inline constexpr float kDialogRowHeight = 28;
/// Height of a caption row above the box it names, px.
inline constexpr float kDialogLabelHeight = 20;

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

/// The client height that holds exactly the shown rows of form (its controls stacked at the
/// top and bottom, with their margins, and its padding): a form that shows or hides a row
/// takes it again, so that no gap opens above its bottom rows.
int RowsClientHeight(const TForm& form);
