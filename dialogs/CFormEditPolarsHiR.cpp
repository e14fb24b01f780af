/*
 * Fits the shared polars editor to the HIR format, which keeps one table per tack. TackSide
 * selects the table, so it has to be set before FormShow picks the title and BoatPolars the data.
 */
#include "dialogs/CFormEditPolarsHiR.h"

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTShellSteps.h"

TForm_EditPolarsHiR::TForm_EditPolarsHiR(TFmxObject* owner)
    : TForm_PolarsEditor(owner, 1, PolarsGridLayoutHIR()) {
  SetCaption("Hires polars editor");
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm_EditPolarsHiR::FormSetTackSide(int32_t tackSide) { TackSide = tackSide; }

void TForm_EditPolarsHiR::FormShow(TObject*) {
  ShowPolarsEditor(TackSide == TackPort ? "hires polars port" : "hires polars starbord");
  SetCaption("Hires polars editor");
}

TPolars& TForm_EditPolarsHiR::BoatPolars() {
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  // Any value but TackPort means starboard, as in FormShow; if the two tests differed, the title
  // would name the other tack's table.
  TListPolars& list = TackSide == TackPort ? routing.ListPolarsHIRP : routing.ListPolarsHIRS;
  return list[DataFactory->IndexBoat];
}

void TForm_EditPolarsHiR::ClearOtherFormat() {
  DataFactory->InterfaceRouting.ListPolarsORC[DataFactory->IndexBoat].Clear();
}

void TForm_EditPolarsHiR::LoadListOfPolars() {
  TFormTools& tools = *ToolFactory->FormTools;
  TControlRegistry* controls = &DataFactory->UIControls;
  // Both tacks' lists are reloaded, although one is edited.
  ShellSteps().LoadListOfPolarsHIR(
      *PackageFactory, DataFactory->InterfaceRouting, DataFactory->IndexBoat,
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRP),
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRS));
}
