#pragma once
// The job of the GPX and VCC track import dialog: reads the file with the track file parser
// (chosen by the file's extension) and shows, and on import stores, each track it gives.
#include "exchange/CTImportTracks.h"

class TTrackParser;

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
  /// The tracks of the file read by parser; none for another extension than "gpx" or "vcc".
  TListTrack ReadTracks(TTrackParser& parser);
  /// What the message line says of the file parser read: what it left out, behind
  /// MessageTrackFormatUnknown when it gave no track and is not of its format or says nothing.
  static std::string ReadNote(const TTrackParser& parser, bool gaveTrack);
  void ShowTexts(const TTrackTexts& texts) const;
};
