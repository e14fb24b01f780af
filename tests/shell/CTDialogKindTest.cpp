// The dialog kinds name the classes of their forms, and the main window takes for a kind a form
// of that class only: two kinds swapped where a form is given to the window do not compile. The
// static_asserts below are the test; they run when this file compiles.
#include "shell/CTDialogKind.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "dialogs/CFormCourseLayouts.h"
#include "exchange/CFormImportWindcsv.h"
#include "shell/CFormGybeline.h"

namespace {

// Whether the main window takes a form of class TDialog as the dialog of Kind.
template <TDialogKind Kind, class TDialog>
concept TakesAsDialogOf = requires(TForm_Gybeline& window, TDialog* form) {
  window.template SetDialog<Kind>(form);
};

static_assert(TakesAsDialogOf<TDialogKind::Triangle, TForm_Triangle>);
static_assert(TakesAsDialogOf<TDialogKind::Trapezoid, TForm_Trapezoid>);
// Two sibling classes swapped.
static_assert(!TakesAsDialogOf<TDialogKind::Triangle, TForm_Trapezoid>);
static_assert(!TakesAsDialogOf<TDialogKind::Trapezoid, TForm_Triangle>);
// A class derived from the kind's, and the kind's base, though either converts to the other.
static_assert(!TakesAsDialogOf<TDialogKind::ImportWindcsv, TForm_ImportWindNMEA>);
static_assert(!TakesAsDialogOf<TDialogKind::ImportWindNMEA, TForm_ImportWindcsv>);
static_assert(!TakesAsDialogOf<TDialogKind::Settings, TForm>);

template <size_t... Index>
constexpr bool EveryKindTakesItsOwnClass(std::index_sequence<Index...>) {
  return (TakesAsDialogOf<static_cast<TDialogKind>(Index),
                          TDialogClass<static_cast<TDialogKind>(Index)>> &&
          ...);
}
static_assert(EveryKindTakesItsOwnClass(std::make_index_sequence<kDialogCount>()));

TEST(CTDialogKind, EveryKindIsNamedAfterItsClassInKindOrder) {
  ASSERT_EQ(kDialogCount, 48u);
  for (size_t i = 0; i < kDialogCount; ++i) EXPECT_EQ(DialogIndex(kDialogNames[i].Kind), i);
  EXPECT_EQ(DialogClassName(TDialogKind::Settings), "TForm_Settings");
  EXPECT_EQ(DialogClassName(TDialogKind::Triangle), "TForm_Triangle");
  EXPECT_EQ(DialogClassName(TDialogKind::CurrentGRIB), "TForm_CurrentGRIB");
}

}  // namespace
