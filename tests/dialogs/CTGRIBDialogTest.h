#pragma once
// Steps shared by the tests of the GRIB wind and GRIB current dialogs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dialogs/CFormGRIBSource.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestSupport.h"

namespace dialogtest {

/// Whether the edit shows its whole text: on one line within its box, or, when it wraps words,
/// in lines that all fit its box's height.
inline bool ReadsWhole(const TEdit& edit) {
  const float size = edit.EffectiveFontSize();
  const float width = edit.Width() - 2 * TPlainLook::TextInset;
  if (!edit.TextSettings().WordWrap) return PlainTextWidth(edit.Text(), size) <= width;
  TBitmap measure;
  measure.Canvas().Font.Family = "Liberation Sans";
  measure.Canvas().Font.Size = size;
  const float lines = static_cast<float>(PlainTextLines(edit.Text(), size, width).size());
  return lines * measure.Canvas().TextHeight("A") <=
         edit.Height() - 2 * (1 + TPlainLook::TextInset);
}

/// A GRIB source dialog over the dialog rig, with what it showed when its last job ended.
template <class TDialog>
class TGRIBDialogTest : public testing::Test {
 protected:
  /// Names the file, sets the link box, presses the button, waits for the job's end and keeps
  /// the message, the preview's values (the "GRIB data" cell apart) and the file box.
  void Press(TButton* button, const std::string& file, bool link = false) {
    TDialogRig::ShowAndDo(Form, [&] {
      Form.Edit_Load->SetText(file);
      Form.CheckBox_LinkDateTime->SetIsChecked(link);
      Rig.Steps.Trace.Clear();
      button->Click();
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
      Message = Form.Edit_Message->Text();
      MessageWhole = ReadsWhole(*Form.Edit_Message);
      AppliedCell = Form.TMSFMXGrid_PreView->Cells(1, 11);
      for (int32_t row = 0; row < 11; ++row)
        PreviewCells[row] = Form.TMSFMXGrid_PreView->Cells(1, row);
      LoadEdit = Form.Edit_Load->Text();
    });
  }
  void Apply(const std::string& file, bool link = false) { Press(Form.Button_Apply, file, link); }
  const TInterfaceRouting& Routing() const { return Rig.Data.InterfaceRouting; }

  TDialogRig Rig;
  TDialog Form;
  std::string Message;
  /// The message showed whole in the dialog, not cut at its edit's edge.
  bool MessageWhole = false;
  std::string AppliedCell;
  std::array<std::string, 11> PreviewCells;
  std::string LoadEdit;
};

/// A file that the apply refuses: the case's name, the file named in the dialog, the message
/// shown and the file name the boat keeps.
struct TGRIBRefusal {
  const char* Name;
  const char* File;
  const char* Message;
  const char* StoredName;
  /// What the message says behind "Message: " (not checked when empty).
  const char* Reason = "";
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
