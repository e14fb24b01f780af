#pragma once
// Steps shared by the tests of the GRIB wind and GRIB current dialogs.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CFormGRIBSource.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "tests/dialogs/CTDialogRig.h"

namespace dialogtest {

/// What the dialog shows when its job has ended.
struct TGRIBJobEnd {
  std::string Message;
  /// The preview's "GRIB data" cell.
  std::string AppliedCell;
};

/// Names the file, sets the link box, presses the button and waits for the job's end.
inline TGRIBJobEnd PressGRIBButton(TDialogRig& rig, TForm_GRIBSource& form, TButton* button,
                                   const std::string& file, bool link = false) {
  TGRIBJobEnd end;
  TDialogRig::ShowAndDo(form, [&] {
    form.Edit_Load->SetText(file);
    form.CheckBox_LinkDateTime->SetIsChecked(link);
    rig.Steps.Trace.Clear();
    button->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    end.Message = form.Edit_Message->Text();
    end.AppliedCell = form.TMSFMXGrid_PreView->Cells(1, 11);
  });
  return end;
}

}  // namespace dialogtest
