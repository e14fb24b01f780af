#pragma once
// Reader of the charts (".map" in "Maps", read only) and of the open-water areas (".mop" in
// "Openwaters", read and written), and of the region list built from their headers.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceTime.h"
#include "sources/CTMapReaderTools.h"

/// The header of a chart file: its corners, waters and zoom.
struct TMapHeader {
  TMinutes P1;
  TMinutes P2;
  uint8_t TimeZone = 0;  ///< time-zone index 0..10
  float Deviation = 0.0f;  ///< magnetic variation in degrees, east positive
  uint8_t ZoomSpeed = 0;
  bool operator==(const TMapHeader&) const = default;
};

/// Everything a chart file holds, decoded. Marks carry their colour and hiding as loaded.
struct TMapContents {
  TMapHeader Header;
  TListTiles Tiles;
  TListTextItem Towns;
  TListTextItem POIs;
  TListTextItem Marks;
  /// Per restricted-line group a header entry (Lon -1, Lat = point count), then its points.
  TListMinutes Restricted;
  int32_t CountMovableMarks = 0;
};

/// Reads charts and open-water areas. A chart is decoded completely before anything of the
/// caller's changes, so a damaged chart (EFileDamaged) leaves the loaded one as it was.
class TMapReader : public TMapReaderTools {
 public:
  /// Source of a region entry: a chart, or an open-water area.
  static constexpr int32_t RegionSourceChart = 1;
  static constexpr int32_t RegionSourceOpenWaters = 2;
  /// The charts' folder and file extension.
  static constexpr const char* kMapFolder = "Maps";
  static constexpr const char* kMapExt = "map";
  /// The open-water areas' folder.
  static constexpr const char* kOpenWatersFolder = "Openwaters";

  explicit TMapReader(TToolFactory& toolFactory) : TMapReaderTools(toolFactory) {}

  /// Why the last chart loaded did not show the shown GMT's local time in its zone (the time
  /// was held at the edge of the valid years); empty when it did.
  std::string ShownTimeHeld;

  /// Loads the chart MapFileName of "Maps" into the lists and the map and time state (see
  /// LoadMapFromStream). False, with nothing changed, when the name is no valid file name or
  /// the file does not exist. Throws EFileDamaged as DecodeMap does, nothing changed, and the
  /// stream errors of the run-time library (EFOpenError) when it cannot be read.
  bool LoadMapFromFile(TListTiles& listTiles, TListTextItem& listTowns, TListTextItem& listPOIs,
                       TListMinutes& listRestricted, TListPointF& listPosAsPix,
                       TListPointF& listTempPosAsPix, TListPointF& listStartPosAsPix,
                       int32_t& countMovableMarks, TInterfaceMap& interfaceMap,
                       TInterfaceTime& interfaceTime);
  /// Why the chart fileName of "Maps" cannot be loaded, or "" when it can: "<fileName>: no chart
  /// of this name in Maps" for a name that is no chart file of the folder, else the damage
  /// DecodeMap names. Stream errors of the run-time library when the file cannot be read.
  std::string WhyNotLoadable(const std::string& fileName) const;
  /// Decodes one chart and replaces the lists by its contents: MapArea corners, MapDeviation,
  /// MapZoomSpeed, MapScaleModel, the marks (MapListBuoys and MapListBuoysNames), MapCountMarks,
  /// TimeZone and DateTimeLOC (DateTimeGMT too where the shown time is held at the edge of the
  /// valid years, see ShowTimeInZone and ShownTimeHeld); the three pixel lists get one entry
  /// per movable mark. Throws EFileDamaged as DecodeMap does, with nothing changed.
  void LoadMapFromStream(TStream& stream, TListTiles& listTiles, TListTextItem& listTowns,
                         TListTextItem& listPOIs, TListMinutes& listRestricted,
                         TListPointF& listPosAsPix, TListPointF& listTempPosAsPix,
                         TListPointF& listStartPosAsPix, int32_t& countMovableMarks,
                         TInterfaceMap& interfaceMap, TInterfaceTime& interfaceTime);
  /// The whole chart of stream; fileName names it in errors. Movable marks are hidden unless
  /// drawMovableMarks. Throws EFileDamaged ("<fileName> is damaged: ...", naming the byte) when
  /// the header or a record is cut off, the time zone is not one of the TimeZoneCount zones, or
  /// a count is negative or does not fit into the bytes left; nothing else, whatever the bytes.
  static TMapContents DecodeMap(TStream& stream, const std::string& fileName,
                                bool drawMovableMarks);
  /// The header at the stream's position; fields past the end read as 0.
  static TMapHeader ReadMapHeader(TStream& stream);

  /// Loaded := false; then, when FileName names an existing, whole area of "Openwaters" (its
  /// extension replaced by ".mop"), its corners, time zone, tide table and deviation, and
  /// Loaded := true. A damaged file (see DecodeOpenWaters) is refused like a missing one: Loaded
  /// stays false and every other field as it was. Stream errors of the run-time library when
  /// the file cannot be read.
  void LoadOpenWaters(TOpenWaters& openWaters);
  /// What damage makes the area fileName of "Openwaters" refused (what DecodeOpenWaters names
  /// after "<name>.mop is damaged: "), or "" when it is whole or not there.
  std::string OpenWatersDamage(const std::string& fileName) const;
  /// The area of stream (FileName empty, Loaded false); fileName names it in errors.
  /// EFileDamaged when the file ends before its last field, its time zone is not one of the
  /// TimeZoneCount zones, or its corners span no area south-west to north-east on the globe.
  static TOpenWaters DecodeOpenWaters(TStream& stream, const std::string& fileName);
  /// Writes the area (corners, centre, time zone, tide table, deviation) to "Openwaters" under
  /// FileName with ".mop"; nothing for an empty FileName. EArgumentException for a name that is
  /// no valid file name; stream errors when it cannot be written (the old file then stays).
  void SaveOpenWaters(const TOpenWaters& openWaters);

  /// Appends a region (Source 1) per chart of "Maps", in the folder's name order; a chart whose
  /// header is cut off or whose time zone is out of range is left out. EFOpenError when a chart
  /// cannot be opened.
  void LoadMapRegions(TInterfaceMap& interfaceMap);
  /// Appends a region (Source 2) per open-water area of "Openwaters", in name order; its
  /// deviation is the area's stored one. A damaged area is left out.
  void LoadOpenWatersRegions(TInterfaceMap& interfaceMap);
};
