#pragma once
// Checks a window's controls against a design table: rectangle, tab order, text, visibility
// and the default and cancel roles of push buttons.
#include <gtest/gtest.h>

#include <string>

#include "platform/installer/Window.h"

namespace installertest {

/// One row of a design table; Index -1 for a control outside a control array.
struct TControlRow {
  const char* Name;
  int Index, Left, Top, Width, Height, TabIndex;
  const char* Text;
  bool Visible, Default, Cancel;
};

/// The caption or text a control shows; empty for controls without one.
inline std::string ShownText(const ifw::TControl& control) {
  using namespace ifw;
  if (auto* button = dynamic_cast<const TPushButton*>(&control)) return button->Caption;
  if (auto* label = dynamic_cast<const TLabel*>(&control)) return label->Text;
  if (auto* area = dynamic_cast<const TTextArea*>(&control)) return area->Text;
  if (auto* box = dynamic_cast<const TCheckBox*>(&control)) return box->Caption;
  if (auto* radio = dynamic_cast<const TRadioButton*>(&control)) return radio->Caption;
  return "";
}

/// Expects every row of the table in window, and the window to hold nothing else.
template <size_t N>
void ExpectLayout(const ifw::TWindow& window, const TControlRow (&rows)[N]) {
  ASSERT_EQ(window.Controls().size(), N);
  for (size_t i = 0; i < N; ++i) {
    const TControlRow& row = rows[i];
    SCOPED_TRACE(testing::Message() << row.Name << "(" << row.Index << ")");
    const ifw::TControl* control = window.Controls()[i];  // creation order is the table's order
    ASSERT_EQ(control, window.Control(row.Name, row.Index));
    EXPECT_EQ(control->Left, row.Left);
    EXPECT_EQ(control->Top, row.Top);
    EXPECT_EQ(control->Width, row.Width);
    EXPECT_EQ(control->Height, row.Height);
    EXPECT_EQ(control->TabIndex, row.TabIndex);
    EXPECT_EQ(ShownText(*control), row.Text);
    EXPECT_EQ(control->Visible, row.Visible);
    const auto* button = dynamic_cast<const ifw::TPushButton*>(control);
    EXPECT_EQ(button && button->Default, row.Default);
    EXPECT_EQ(button && button->Cancel, row.Cancel);
  }
}

}  // namespace installertest
