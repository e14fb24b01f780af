#pragma once
// The base of a dialog's job: a job that also carries the dialog's own list of controls, so that
// it can disable them while it runs and enable them again at its end.
#include "data/CTDataFactory.h"
#include "shell/CTSuperThread.h"

/// A job of a dialog. UICustom is the dialog's control list (not owned), addressed by position;
/// without one the job changes no dialog control.
class TSuperThreadUI : public TSuperThread {
 public:
  TSuperThreadUI(TControlRegistry* uiCustom, TToolFactory& toolFactory,
                 TPackageFactory& packageFactory, TDataFactory& dataFactory,
                 TRoutingFactory& routingFactory)
      : TSuperThread(toolFactory, packageFactory, dataFactory, routingFactory),
        UICustom(uiCustom) {}

  TControlRegistry* UICustom;
};
