#include "shell/CFormMaster.h"

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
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
  PackageCloud = packageCloud;
  ToolFactory = toolFactory;
  PackageFactory = packageFactory;
  DataFactory = dataFactory;
  RoutingFactory = routingFactory;
}

bool TForm_Master::Locked() const { return ToolFactory->FormTools->GetLockUI(); }
