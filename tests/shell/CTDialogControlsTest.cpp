// Controls a dialog builds in code without a size: FitDialogControls gives each its content's size
// and leaves the sizes the dialog set.
#include "shell/CTDialogControls.h"

#include <gtest/gtest.h>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"

namespace {

TEST(CTDialogControls, RowsStackedAtAnEdgeTakeTheHeightOfWhatTheyHold) {
  TForm form;
  form.SetClientWidth(300);
  form.SetClientHeight(400);
  auto* close =
      NewDialogControl<TButton>(form, form, "Button_Close", TAlignLayout::Bottom, "Close");
  auto* group =
      NewDialogControl<TExpander>(form, form, "Expander_Group", TAlignLayout::Top, "Group");
  auto* caption = NewDialogControl<TLabel>(form, *group, "Label_Name", TAlignLayout::Top, "Name");
  auto* edit = NewDialogControl<TEdit>(form, *group, "Edit_Name", TAlignLayout::Top);
  auto* row = NewDialogControl<TLayout>(form, *group, "Layout_Leg", TAlignLayout::Top);
  auto* down =
      NewDialogControl<TSpeedButton>(form, *row, "SpeedButton_Dn", TAlignLayout::Left, "<");
  auto* check =
      NewDialogControl<TCheckBox>(form, *row, "CheckBox_All", TAlignLayout::Right, "All legs");
  auto* set = NewDialogControl<TButton>(form, *group, "Button_Set", TAlignLayout::Top, "Set");
  set->SetHeight(40);
  auto* list = NewDialogControl<TLayout>(form, form, "Layout_List", TAlignLayout::Top);
  NewDialogControl<TExpander>(form, *list, "Expander_List", TAlignLayout::Client, "List");

  FitDialogControls(form);
  form.Realign();

  struct TCase {
    const TControl* Control;
    float Height;
  };
  const TCase cases[] = {
      {close, kDialogRowHeight},
      {caption, kDialogLabelHeight},
      {edit, kDialogRowHeight},
      {row, kDialogRowHeight},
      {set, 40},  // set by the dialog
      {group, TExpander::HeaderHeight + kDialogLabelHeight + 2 * kDialogRowHeight + 40},
      // A row holding an expander that fills it: the expander's header and one row.
      {list, TExpander::HeaderHeight + kDialogRowHeight},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Control->Height(), c.Height) << c.Control->Name();
  EXPECT_EQ(down->Width(), kDialogRowHeight);  // a short text: a square
  EXPECT_GT(check->Width(), kDialogRowHeight);  // its mark and its text
  EXPECT_EQ(close->AbsoluteRect().Bottom, 400);
  EXPECT_EQ(edit->AbsoluteRect().Top, TExpander::HeaderHeight + kDialogLabelHeight);
  EXPECT_EQ(form.ClientHeight(), 400);  // the rows fit
}

TEST(CTDialogControls, AFormWithoutAFillingControlGrowsToHoldItsRows) {
  TForm rows;
  rows.SetClientHeight(50);
  for (const char* name : {"Button_A", "Button_B", "Button_C"}) {
    NewDialogControl<TButton>(rows, rows, name, TAlignLayout::Top, name);
  }
  FitDialogControls(rows);
  EXPECT_EQ(rows.ClientHeight(), static_cast<int>(3 * kDialogRowHeight));

  TForm filled;  // its list takes whatever is left
  filled.SetClientHeight(50);
  NewDialogControl<TButton>(filled, filled, "Button_Close", TAlignLayout::Bottom, "Close");
  NewDialogControl<TLayout>(filled, filled, "Layout_List", TAlignLayout::Client);
  FitDialogControls(filled);
  EXPECT_EQ(filled.ClientHeight(), 50);
}

TEST(CTDialogControls, RowsClientHeightHoldsTheShownRowsOnly) {
  TForm form;
  form.SetClientHeight(600);
  form.SetPadding({0, 4, 0, 6});
  auto* group = NewDialogControl<TExpander>(form, form, "Expander_Group", TAlignLayout::Top, "G");
  NewDialogControl<TCheckBox>(form, *group, "CheckBox_A", TAlignLayout::Top, "A");
  auto* hidden = NewDialogControl<TLayout>(form, form, "Layout_Hidden", TAlignLayout::Top);
  NewDialogControl<TButton>(form, *hidden, "Button_Hidden", TAlignLayout::Client, "Hidden");
  auto* close =
      NewDialogControl<TButton>(form, form, "Button_Close", TAlignLayout::Bottom, "Close");
  close->SetMargins({0, 3, 0, 2});
  NewDialogControl<TLayout>(form, form, "Layout_Rest", TAlignLayout::Client);
  FitDialogControls(form);
  EXPECT_EQ(form.ClientHeight(), 600);  // a filled form keeps its height
  hidden->SetVisible(false);
  // The padding, the group's header and row, and the Close row with its margins.
  EXPECT_EQ(RowsClientHeight(form),
            static_cast<int>(4 + TExpander::HeaderHeight + kDialogRowHeight + 3 + kDialogRowHeight +
                             2 + 6));
  hidden->SetVisible(true);
  EXPECT_EQ(RowsClientHeight(form),
            static_cast<int>(4 + TExpander::HeaderHeight + 3 * kDialogRowHeight + 5 + 6));
}

}  // namespace
