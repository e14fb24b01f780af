#include "dialogs/CFormPolarsEditor.h"

#include <optional>
#include <string>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataSetName.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/grid/Grid.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "shell/CTDialogControls.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kDataTitle = "Polars data";
constexpr const char* kFileKind = "polar";

}  // namespace

TForm_PolarsEditor::TForm_PolarsEditor(TFmxObject* owner, int32_t format,
                                       const TPolarsGridLayout& layout)
    : TForm_DataMaster(owner),
      Expander_Polars(NewDialogControl<TExpander>(*this, *Layout_Custom, "Expander_Polars",
                                                  TAlignLayout::Client, kDataTitle)),
      TMSFMXGrid_Polars(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Polars, "TMSFMXGrid_Polars",
                                                      TAlignLayout::Client)),
      layout_(layout) {
  Polars.AFormat = format;
  Polars.Clear();
  TMSFMXGrid_Polars->SetFixedRows(1);
  TMSFMXGrid_Polars->SetFixedColumns(1);
  TMSFMXGrid_Polars->SetRowCount(static_cast<int>(layout.Rows.size()) + 1);
  TMSFMXGrid_Polars->SetColumnCount(static_cast<int>(layout.Knots.size()) + 1);
  TMSFMXGrid_Polars->SetColumnWidths(0, 110);
  for (int c = 1; c < TMSFMXGrid_Polars->ColumnCount(); ++c) {
    TMSFMXGrid_Polars->SetColumnWidths(c, 70);
  }
  TMSFMXGrid_Polars->OnCellEditDone = [this](TObject* s, int c, int r) {
    TMSFMXGrid_PolarsCellEditDone(s, c, r);
  };
}

void TForm_PolarsEditor::FormSetData() {
  SetPolarsGrid(layout_, Polars, *ToolFactory->StringTools, *TMSFMXGrid_Polars);
  Expander_Polars->SetText(Polars.AName.empty() ? kDataTitle
                                                : std::string(kDataTitle) + " " + Polars.AName);
}

std::optional<std::string> TForm_PolarsEditor::FormGetData() {
  return GetPolarsGrid(layout_, *TMSFMXGrid_Polars, *ToolFactory->StringTools, Polars);
}

void TForm_PolarsEditor::LoadAllPolars() {
  JobSteps().ResetRouting(*RoutingFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  TControlRegistry* controls = &DataFactory->UIControls;
  ShellSteps().LoadListOfPolarsORC(
      *PackageFactory, DataFactory->InterfaceRouting, DataFactory->IndexBoat,
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsORC));
  ShellSteps().LoadListOfPolarsHIR(
      *PackageFactory, DataFactory->InterfaceRouting, DataFactory->IndexBoat,
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRP),
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRS));
  ShellSteps().LoadAllPolars(*PackageFactory, *DataFactory);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

// A value typed over a refused file's empty grid begins a table of the user's own; the cells
// not typed yet stay empty. A cell emptied stays empty, its value taken out: Save and Apply then
// name it rather than store a number the user deleted. A text that gives no value keeps the
// cell as it was, and the message line says why: the table is as it was, and nothing asks to
// save it.
void TForm_PolarsEditor::TMSFMXGrid_PolarsCellEditDone(TObject* sender, int, int) {
  const std::optional<std::string> refused = FormGetData();
  FormSetData();
  if (refused) {
    ToolFactory->FormTools->SetMessage(Edit_Message, *refused, TMessageKind::Refusal);
  } else {
    FormChange(sender);
  }
}

void TForm_PolarsEditor::ShowPolarsEditor(const std::string& header) {
  FormShow(this);
  MasterSetHeader(header);
  MasterSetRegion(kNoRegion);
  MasterSetList(TPackagePolars::kFolderPolars,
                std::string(PolarFormatNames[static_cast<size_t>(Polars.AFormat)]));
  BoatPolars().CopyTo(Polars);
  MasterSetInitialData(Polars.AName, Polars.AOwnerKey);
}

void TForm_PolarsEditor::CopyToBoat(bool makeActive) {
  TPolars& boat = BoatPolars();
  const bool active = makeActive || boat.IsActive;
  Polars.CopyTo(boat);
  boat.IsActive = active;
}

// ---- Template steps ----------------------------------------------------------------------------

void TForm_PolarsEditor::CustomSetKey(const std::string&, const std::string& name,
                                      const std::string& ownerKey) {
  Polars.AName = name;
  Polars.AOwnerKey = ownerKey;
}

// A refused file's reason stays beside its empty grid until another table is read, which
// clears it. Its table has no values, nor has that of a name that names no file (a boat without
// a polar): the zeros of no table are no boat's.
void TForm_PolarsEditor::CustomLoad() {
  const bool named = Polars.GetFileNameValid();
  const std::optional<std::string> refused = PackageFactory->PackagePolars->LoadPolars(Polars);
  if (refused || !named) ClearPolarsValues(layout_, Polars);
  if (refused) {
    ToolFactory->FormTools->SetMessage(Edit_Message, *refused, TMessageKind::Refusal);
  } else {
    Edit_Message->SetText("");
  }
  FormSetData();
}

bool TForm_PolarsEditor::SavedFromGrid() {
  std::optional<std::string> refused = FormGetData();
  if (const std::optional<TPolarsCell> empty = FirstCellWithoutValue(layout_, Polars);
      !refused && empty) {
    refused = "No value for " + empty->Row + " at " + empty->Column;
  }
  if (refused) {
    RefuseSave(GetDataSetNotWrittenText(*refused, kFileKind));
    return false;
  }
  if (!Written(PackageFactory->PackagePolars->SavePolars(Polars), kFileKind)) return false;
  // A refused file's reason no longer stands once a whole table is written.
  Edit_Message->SetText("");
  return true;
}

void TForm_PolarsEditor::CustomSave() {
  if (!SavedFromGrid()) return;
  LoadListOfPolars();
  CopyToBoat(false);
  LoadAllPolars();
}

// Only the boat's own table is cleared: deleting another stored table leaves the boat's alone.
void TForm_PolarsEditor::CustomDelete() {
  TPolars& boat = BoatPolars();
  if (boat.AName == Polars.AName && boat.AOwnerKey == Polars.AOwnerKey) boat.Clear();
  PackageFactory->PackagePolars->DeletePolars(Polars);
  MasterSetList(TPackagePolars::kFolderPolars, AExt);
  LoadAllPolars();
}

// A refused table leaves the boat's polars as they were, as well as the file.
void TForm_PolarsEditor::CustomApply() {
  if (!SavedFromGrid()) return;
  CopyToBoat(true);
  ClearOtherFormat();
  LoadListOfPolars();
  LoadAllPolars();
}

// A new table has no values until the user types them: shown as zeros, and saved so, each cell
// not typed would be a boat's.
void TForm_PolarsEditor::CustomReset() {
  Polars.Clear();
  ClearPolarsValues(layout_, Polars);
  FormSetData();
}

void TForm_PolarsEditor::CustomPostProcessingCloud() { LoadListOfPolars(); }
