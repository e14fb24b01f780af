#include "shell/CFormMaster.h"

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

TForm_Master::TForm_Master(TFmxObject* owner) : TForm(owner) {
  SetCaption("Form1");
  SetClientWidth(210);
  SetClientHeight(144);
}

void TForm_Master::Connect(TPackageCloud* packageCloud, TToolFactory* toolFactory,
                           TPackageFactory* packageFactory, TDataFactory* dataFactory,
                           TRoutingFactory* routingFactory) {
  SetPosition(TFormPosition::OwnerFormCenter);
  // Every dialog is built by now: the rows it left unsized get theirs before its first show.
  FitDialogControls(*this);
  // Close is how every dialog is left, so Escape presses it, with whatever its handler asks.
  if (auto* close = dynamic_cast<TCustomButton*>(FindControl("Button_Close")))
    close->SetCancel(true);
  PackageCloud = packageCloud;
  ToolFactory = toolFactory;
  PackageFactory = packageFactory;
  DataFactory = dataFactory;
  RoutingFactory = routingFactory;
}

bool TForm_Master::GetLockUI() const { return ToolFactory->FormTools->GetLockUI(); }

void TForm_Master::DoShow() {
  if (ToolFactory != nullptr) ToolFactory->FormTools->ClearRefusals(*this);
  TForm::DoShow();
}
