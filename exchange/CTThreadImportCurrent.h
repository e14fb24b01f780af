#pragma once
// The two jobs of the laid-out current import dialog: the preview lists the file's
// measurements, the import stores them too. Both read the file with the layout the dialog's
// combos set, copied when the job is made, so a combo changed meanwhile does not reach a running
// job.
#include "data/CTInterfaceMeasured.h"
#include "exchange/CTImportJob.h"

/// Control positions of the laid-out current import dialog; its message line stands behind the
/// owner combo.
inline constexpr TImportControls kImportCurrentControls{.FileName = 1,
                                                        .PreView = 3,
                                                        .Import = 4,
                                                        .Close = 5,
                                                        .ProgressBar = 6,
                                                        .Grid = 0,
                                                        .Message = 8,
                                                        .CountData = 2,
                                                        .Owner = 7};

/// Shown when a combo of the layout has no selection.
inline constexpr const char* MessageLayoutIncomplete = "Data order and format incomplete";

/// The preview job; the import job derives from it.
class TThreadPreviewImportCurrent : public TImportJob {
 public:
  /// Takes the inputs, the layout, the display unit and the direction convention (UI thread).
  TThreadPreviewImportCurrent(TControlRegistry* customUI, TToolFactory& toolFactory,
                              TPackageFactory& packageFactory, TDataFactory& dataFactory,
                              TRoutingFactory& routingFactory);

 protected:
  TThreadPreviewImportCurrent(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                              TPackageFactory& packageFactory, TDataFactory& dataFactory,
                              TRoutingFactory& routingFactory);
  void Import() override;
  /// What the import adds behind a good read.
  virtual void Store(TListMeasured& list);

 private:
  TInterfaceMeasured layout_;
  int32_t indexUnit_;
  int32_t indexDefAngle_;
};

class TThreadImportCurrent : public TThreadPreviewImportCurrent {
 public:
  TThreadImportCurrent(TControlRegistry* customUI, TToolFactory& toolFactory,
                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                       TRoutingFactory& routingFactory);

 protected:
  void Store(TListMeasured& list) override;
};
