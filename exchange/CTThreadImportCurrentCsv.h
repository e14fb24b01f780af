#pragma once
// The job of the keyword-header CSV current import dialog: the log's current measurements,
// finalised into UTC and true "to" directions, shown and, on import, stored into the region
// files of "Measurements".
#include "exchange/CTImportJob.h"

/// Control positions of the measurement import dialogs of current and wind (CSV and NMEA).
inline constexpr TImportControls kImportMeasuredControls{.FileName = 1,
                                                         .PreView = 3,
                                                         .Import = 4,
                                                         .Close = 5,
                                                         .ProgressBar = 6,
                                                         .Grid = 0,
                                                         .Message = 7,
                                                         .CountData = 2,
                                                         .Owner = 8};

class TThreadImportCurrentCsv : public TImportJob {
 public:
  TThreadImportCurrentCsv(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                          TPackageFactory& packageFactory, TDataFactory& dataFactory,
                          TRoutingFactory& routingFactory);

 protected:
  void Import() override;
};
