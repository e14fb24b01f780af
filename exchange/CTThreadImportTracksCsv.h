#pragma once
// The job of the keyword-header CSV track import dialog: every boat of the file becomes one
// track, shown and, on import, stored.
#include <string>

#include "exchange/CTImportTracks.h"

/// Rows of the value column of the CSV preview grid.
namespace TracksCsvRow {
enum : int32_t { Folder, Region, Date, Boats };
}

class TThreadImportTracksCsv : public TImportTracks {
 public:
  TThreadImportTracksCsv(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                         TPackageFactory& packageFactory, TDataFactory& dataFactory,
                         TRoutingFactory& routingFactory);

 protected:
  void Import() override;
};
