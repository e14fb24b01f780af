#pragma once
// Steps shared by the tests of the GRIB wind and GRIB current dialogs.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CFormGRIBSource.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestSupport.h"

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

/// A file that the apply refuses: the case's name, the file named in the dialog, the message
/// shown and the file name the boat keeps.
struct TGRIBRefusal {
  const char* Name;
  const char* File;
  const char* Message;
  const char* StoredName;
};

/// Copies to target only the fields of one GRIB parameter of source: a file with one component
/// of a vector field.
inline void CopyOneGRIBParameter(const std::string& source, const std::string& target,
                                 int parameter) {
  ASSERT_TRUE(testsupport::RunTool("grib_copy -w indicatorOfParameter=" +
                                   std::to_string(parameter) + " " + source + " " + target)
                  .has_value());
}

}  // namespace dialogtest
