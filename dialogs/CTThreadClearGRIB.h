#pragma once
// Takes the GRIB field of a GRIB source dialog from the shown boat; the subclass sets the source
// the boat falls back to.
#include "dialogs/CTCurrentJob.h"

struct TGRIBSource;

class TThreadClearGRIB : public TCurrentJob {
 public:
  TThreadClearGRIB(const TGRIBSource& source, TControlRegistry* uiCustom, TToolFactory& toolFactory,
                   TPackageFactory& packageFactory, TDataFactory& dataFactory,
                   TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
  /// The boat's fallback source, on the job's thread.
  virtual void SetFallBack() = 0;

  const TGRIBSource& Source;
};
