/*
 * Fits the shared polars editor to the ORC format by telling the base class which table it edits,
 * which tables to empty and which combo box to refill, each for the boat at
 * DataFactory->IndexBoat.
 */
#include "dialogs/CFormEditPolars.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTShellSteps.h"

TForm_EditPolars::TForm_EditPolars(TFmxObject* owner)
    : TForm_PolarsEditor(owner, 0, PolarsGridLayoutORC()) {
  SetCaption("ORC polars editor");
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm_EditPolars::FormShow(TObject*) {
  ShowPolarsEditor("polars");
  SetCaption("ORC polars editor");
}

TPolars& TForm_EditPolars::BoatPolars() {
  return DataFactory->InterfaceRouting.ListPolarsORC[DataFactory->IndexBoat];
}

void TForm_EditPolars::ClearOtherFormat() {
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  // Both tacks are emptied at this boat's index alone; the tables of the other boats stay.
  routing.ListPolarsHIRP[DataFactory->IndexBoat].Clear();
  routing.ListPolarsHIRS[DataFactory->IndexBoat].Clear();
}

void TForm_EditPolars::LoadListOfPolars() {
  ShellSteps().LoadListOfPolarsORC(
      *PackageFactory, DataFactory->InterfaceRouting, DataFactory->IndexBoat,
      ToolFactory->FormTools->GetComboBox(&DataFactory->UIControls,
                                          UIControlsIndex::ComboBox_PolarsORC));
}
