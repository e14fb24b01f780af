#pragma once
// The job of the GPX and VCC track import dialog: reads the file with the track file parser
// (chosen by the file's extension) and shows, and on import stores, each track it gives.
#include "exchange/CTImportTracks.h"

/// Control positions of the track import dialogs (both formats and the CSV dialog).
inline constexpr TImportControls kImportTracksControls{.FileName = 0,
                                                       .PreView = 1,
                                                       .Import = 2,
                                                       .Close = 3,
                                                       .ProgressBar = 4,
                                                       .Grid = 5,
                                                       .Message = 6};

/// Rows of the value column of the GPX and VCC preview grid.
namespace TracksGpxRow {
enum : int32_t { Folder, Source, Region, Date, Boat, Class, Helm, Count };
}

/// Shown when the file gave no track.
inline constexpr const char* MessageTrackFormatUnknown = "Track data format unknown";

class TThreadImportTracksGpx : public TImportTracks {
 public:
  TThreadImportTracksGpx(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                         TPackageFactory& packageFactory, TDataFactory& dataFactory,
                         TRoutingFactory& routingFactory);

 protected:
  void Import() override;
  /// Only the routing buttons for one leg and all legs: the clear button stays as it is.
  TListInteger RoutingButtons() const override;

 private:
  /// The tracks of the file; none for another extension than "gpx" or "vcc". leftOut gets what
  /// the parser left out of the file (empty when nothing).
  TListTrack ReadTracks(std::string& leftOut);
  void ShowTexts(const TTrackTexts& texts) const;
};
