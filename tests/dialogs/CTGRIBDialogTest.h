#pragma once
// Steps shared by the tests of the GRIB wind and GRIB current dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs/CFormGRIBSource.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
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

/// The shown dialog drawn into the picture folder (GYB_DIALOG_PICTURES, else the test's home).
inline void SaveGRIBDialogPicture(TDialogRig& rig, TForm_GRIBSource& form,
                                  const std::string& name) {
  RegisterGridPainter();
  form.Realign();
  const char* out = std::getenv("GYB_DIALOG_PICTURES");
  const std::string folder = out != nullptr ? out : rig.Documents.Home.Path().string();
  SaveFormPicture(form, folder + "/" + name);
}

}  // namespace dialogtest
