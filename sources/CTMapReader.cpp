/*
 * Decodes the program's binary chart files and open-water area files, writes the area files back,
 * and lists the region each one covers. A load first checks the name and the file's existence,
 * pulls the file into memory, then decodes it into a local result. Counts and record sizes are
 * checked against the bytes left, and damage is thrown as EFileDamaged. The caller's data is
 * replaced after the whole decode has succeeded, so a damaged file leaves the earlier chart or
 * area in place. The region lists apply the same zone and corner checks, so they leave out files
 * whose head a load would refuse.
 */
#include "sources/CTMapReader.h"

#include <algorithm>
#include <utility>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UITypes.h"
#include "sources/CTSourceFiles.h"

// The one chart whose tidal-model currents were packed at another speed scale.
static constexpr const char* kSolentMapName = "TheSolent.map";
static constexpr float kSolentModelScale = 0.848485f;
// Speeds of every chart but the one named above are taken as packed.
static constexpr float kModelScale = 1.0f;

static constexpr uint8_t kWestHemisphere = 'W';

// Neither towns nor points of interest store a symbol in the file; ReadLabels gives each whole
// section one of these values.
static constexpr int32_t kTownBullit = 34;
static constexpr int32_t kPOIBullit = -1;

// The smallest size in the file of each counted entry, so that a count can be checked against
// the bytes left before anything is read or allocated.
static constexpr int64_t kPointBytes = 8;
static constexpr int64_t kPolygonMinBytes = 4;  // its point count
// 28 bytes. The smallest tile adds an empty layer (a 4-byte count of 0) for each of its 8 layers:
// 28 + 8 x 4 = 60 bytes, so 600 bytes left can hold at most 10 tiles.
static constexpr int64_t kTileFixedBytes = 8 + 8 + 4 + 4 + 4;  // corners, nHor, nVer, Typ
static constexpr int64_t kTileMinBytes = kTileFixedBytes + 8 * kPolygonMinBytes;
static constexpr int64_t kLabelMinBytes = kPointBytes + 1 + 1;  // position, "", alignment
static constexpr int64_t kMarkMinBytes = kLabelMinBytes + 1 + 1;  // symbol kind, ""
// Two corners (16), two unused integers (8), then zone, degrees, minutes, hemisphere and zoom
// speed at a byte each (5). It must change together with ReadMapHeader, which does no length check
// of its own.
static constexpr int64_t kMapHeaderBytes = 29;
static constexpr int64_t kOpenWatersHeadBytes = 3 * kPointBytes + 4;  // corners, centre, zone
static constexpr int64_t kOpenWatersDeviationBytes = 4;

// The layers of a tile record, in file order; Lines20m follows at the end of the file.
static constexpr TListPolygon TTiles::*kTileRecordLayers[] = {
    &TTiles::CoastLine, &TTiles::ShallowWaters, &TTiles::InWaterLines, &TTiles::InversInWaterLines,
    &TTiles::Waters,    &TTiles::Lines10m,      &TTiles::Lines5m,      &TTiles::Heights};

// The zone is stored in one unsigned byte, so the upper bound is the one to check.
static bool HasValidTimeZone(const TMapHeader& header) { return header.TimeZone < TimeZoneCount; }

static bool IsAtEnd(TStream& stream) { return stream.Position() >= stream.Size(); }

// Why corners p1 (south-west) and p2 (north-east) span no area of the globe, or "" when they do.
// Upside down, of no width, across 180 degrees or off the globe, an area has no projection, no
// tile and no region holds a position of it, and the program would show or find nothing in it
// without a word.
static std::string AreaProblem(const TMinutes& p1, const TMinutes& p2) {
  if (!TTypeTools::IsValidMinutes(p1) || !TTypeTools::IsValidMinutes(p2)) {
    const TStringTools text;
    return "its corners " + text.Format(p1, 1) + " and " + text.Format(p2, 1) +
           " are not both on the globe";
  }
  // Equal latitudes are refused too, since an area of no height has no projection either.
  if (p2.Lat <= p1.Lat) {
    const TStringTools text;
    return "its north edge " + text.MinutesToGeoPos(p2.Lat, "S", "N") +
           " is not north of its south edge " + text.MinutesToGeoPos(p1.Lat, "S", "N");
  }
  // Longitudes run from -10800 to 10800 minutes, so an area across 180 degrees, say from 10700 to
  // -10700, has its east edge below its west edge and is refused here.
  if (p2.Lon <= p1.Lon) {
    const TStringTools text;
    return "its east edge " + text.MinutesToGeoPos(p2.Lon, "W", "E") +
           " is not east of its west edge " + text.MinutesToGeoPos(p1.Lon, "W", "E");
  }
  return {};
}

// Joins what and the problem with ": ". OpenWatersDamage strips a prefix of just this form, so a
// change of the wording here must be made there as well.
static void RequireArea(const TMinutes& p1, const TMinutes& p2, const std::string& what) {
  const std::string problem = AreaProblem(p1, p2);
  if (!problem.empty()) throw EFileDamaged(what + ": " + problem);
}

namespace {

// Decodes one chart file; every count is checked against the bytes left, every record must be
// whole. A file may end cleanly before a section (older charts end before the 20 m layer).
class TMapDecoder {
 public:
  // Keeps references to both arguments: the stream and the name must outlive the decoder, so a
  // temporary string must not be passed as the name.
  TMapDecoder(TStream& stream, const std::string& fileName) : s_(stream), name_(fileName) {}

  // A layer is a polygon count, then per polygon a point count and its points. ReadCount is given
  // the smallest entry size, so a damaged count is refused before the resize could ask for a huge
  // amount of memory.
  TListPolygon ReadLayer() {
    const int32_t count = TMapReaderTools::ReadCount(s_, kPolygonMinBytes, name_);
    TListPolygon layer(static_cast<size_t>(count));
    for (TPolygon& polygon : layer) {
      // The count has been checked against 8 bytes per point, so the point reads below need no
      // check of their own.
      polygon.resize(static_cast<size_t>(TMapReaderTools::ReadCount(s_, kPointBytes, name_)));
      for (TPointF& point : polygon) point = TMapReaderTools::ReadPointF(s_);
    }
    return layer;
  }

  // The check covers the 28 fixed bytes; the layers that follow have variable length and check
  // themselves in ReadLayer. Lines20m stays empty here and is filled by DecodeMap from the end of
  // the file.
  TTiles ReadTile() {
    TMapReaderTools::RequireBytes(s_, kTileFixedBytes, name_);
    TTiles tile;
    tile.P1 = TMapReaderTools::ReadMinutes(s_);
    tile.P2 = TMapReaderTools::ReadMinutes(s_);
    tile.nHor = TMapReaderTools::ReadInt32(s_);
    tile.nVer = TMapReaderTools::ReadInt32(s_);
    tile.Typ = TMapReaderTools::ReadInt32(s_);
    // The stream has no layer tags: the order of the table alone decides which member receives
    // which layer, so reordering it would mix them up without an error.
    for (TListPolygon TTiles::*layer : kTileRecordLayers) tile.*layer = ReadLayer();
    return tile;
  }

  // The name has variable length, so the fixed parts before and after it are checked separately.
  TTextItem ReadLabel() {
    TMapReaderTools::RequireBytes(s_, kPointBytes, name_);
    TTextItem item;
    item.Position = TMapReaderTools::ReadMinutes(s_);
    item.Name = TMapReaderTools::ReadStringWhole(s_, name_);
    TMapReaderTools::RequireBytes(s_, 1, name_);
    item.Align = TMapReaderTools::ReadAlign(s_);
    return item;
  }

  TListTextItem ReadLabels(int32_t bullit, TAlphaColor color) {
    TListTextItem labels(static_cast<size_t>(SectionCount(kLabelMinBytes)));
    for (TTextItem& label : labels) {
      label = ReadLabel();
      label.Bullit = bullit;
      label.Color = color;
    }
    return labels;
  }

  // A mark is a label followed by a symbol kind and a short text. Marks of a course mark kind are
  // the movable ones: they turn white, are counted, and are hidden unless drawMovableMarks is set.
  // A hidden mark is still counted, so the count does not depend on the display setting.
  TTextItem ReadMark(bool drawMovableMarks, int32_t& countMovableMarks) {
    TTextItem mark = ReadLabel();
    TMapReaderTools::RequireBytes(s_, 1, name_);
    mark.Bullit = TMapReaderTools::ReadByte(s_);
    mark.ShortCut = TMapReaderTools::ReadStringWhole(s_, name_);
    mark.Color = TAlphaColors::Black;
    if (!IsCourseMarkKind(mark.Bullit)) return mark;
    ++countMovableMarks;
    mark.Color = TAlphaColors::White;
    mark.Hide = !drawMovableMarks;
    return mark;
  }

  // Per group a header entry (-1, N) and its N points; a count of 0 or less ends the groups.
  TListMinutes ReadRestricted() {
    // Groups are flattened into one list: two groups of 3 and 2 points give 7 entries, with
    // headers at index 0 and 4. A real point may have longitude -1 too, so the list must be walked
    // by the counts and not searched for -1.
    TListMinutes restricted;
    while (!IsAtEnd(s_)) {
      const int64_t position = s_.Position();
      TMapReaderTools::RequireBytes(s_, 4, name_);
      // The end marker is consumed here, which leaves the stream at the first 20 m layer.
      if (TMapReaderTools::ReadInt32(s_) <= 0) break;
      // Step back over the count just looked at, because ReadCount reads it again and checks it
      // against the bytes left.
      s_.SetPosition(position);
      const int32_t count = TMapReaderTools::ReadCount(s_, kPointBytes, name_);
      restricted.push_back(TMinutes{-1.0f, static_cast<float>(count)});
      for (int32_t i = 0; i < count; ++i) restricted.push_back(TMapReaderTools::ReadMinutes(s_));
    }
    return restricted;
  }

  // A section's count, or 0 when the file ends before it.
  int32_t SectionCount(int64_t minEntryBytes) {
    // Lets a chart stop cleanly between sections: the missing ones become empty lists. A file that
    // ends inside a section still fails the checks of its entries.
    if (IsAtEnd(s_)) return 0;
    return TMapReaderTools::ReadCount(s_, minEntryBytes, name_);
  }

 private:
  TStream& s_;
  const std::string& name_;
};

}  // namespace

// Reads 29 bytes without checking that they are there or make sense. Both callers test the size
// before the call, and the zone and corners after it.
TMapHeader TMapReader::ReadMapHeader(TStream& stream) {
  TMapHeader header;
  header.P1 = ReadMinutes(stream);
  header.P2 = ReadMinutes(stream);
  // They still have to be read, so that the time zone is taken from the right offset.
  ReadInt32(stream);  // two values no reader uses
  ReadInt32(stream);
  header.TimeZone = ReadByte(stream);
  const float degrees = ReadByte(stream);
  const float minutes = ReadByte(stream);
  const bool isWest = ReadByte(stream) == kWestHemisphere;
  // Deviation in degrees, west negative: the bytes 2, 30 and 'W' give -(2 + 30 / 60) = -2.5. Any
  // hemisphere byte other than 'W' counts as east.
  header.Deviation = (degrees + minutes / ArcMinutesPerDegree) * (isWest ? -1.0f : 1.0f);
  header.ZoomSpeed = ReadByte(stream);
  return header;
}

// Decodes a whole chart in file order: header, tiles, towns, points of interest, marks, restricted
// areas, 20 m layers. Each section starts where the one before it ended, so the calls cannot be
// reordered. fileName serves the error messages only; the data comes from the stream.
TMapContents TMapReader::DecodeMap(TStream& stream, const std::string& fileName,
                                   bool drawMovableMarks) {
  TMapDecoder decoder(stream, fileName);
  TMapContents map;
  RequireBytes(stream, kMapHeaderBytes, fileName);
  map.Header = ReadMapHeader(stream);
  if (!HasValidTimeZone(map.Header)) {
    throw EFileDamaged(fileName + " is damaged: time zone " + std::to_string(map.Header.TimeZone) +
                       " is not one of the " + std::to_string(TimeZoneCount) + " zones");
  }
  RequireArea(map.Header.P1, map.Header.P2, fileName + " is damaged");
  map.Tiles.resize(static_cast<size_t>(ReadCount(stream, kTileMinBytes, fileName)));
  // Unlike the later sections, which may be empty, a chart needs at least one tile.
  if (map.Tiles.empty()) throw EFileDamaged(fileName + " is damaged: it holds no tile");
  for (size_t i = 0; i < map.Tiles.size(); ++i) {
    map.Tiles[i] = decoder.ReadTile();
    RequireArea(map.Tiles[i].P1, map.Tiles[i].P2,
                fileName + " is damaged: tile " + std::to_string(i + 1));
  }
  map.Towns = decoder.ReadLabels(kTownBullit, TAlphaColors::Black);
  map.POIs = decoder.ReadLabels(kPOIBullit, TAlphaColors::Red);
  map.Marks.resize(static_cast<size_t>(decoder.SectionCount(kMarkMinBytes)));
  for (TTextItem& mark : map.Marks) {
    mark = decoder.ReadMark(drawMovableMarks, map.CountMovableMarks);
  }
  map.Restricted = decoder.ReadRestricted();
  // One layer per tile, in the order of the tiles. The end is tested before each tile, so a file
  // that stops between two layers leaves the remaining tiles without 20 m lines.
  for (TTiles& tile : map.Tiles) {
    if (IsAtEnd(stream)) break;  // a chart without the 20 m layer
    tile.Lines20m = decoder.ReadLayer();
  }
  return map;
}

void TMapReader::LoadMapFromStream(TStream& stream, TListTiles& listTiles, TListTextItem& listTowns,
                                   TListTextItem& listPOIs, TListMinutes& listRestricted,
                                   TListPointF& listPosAsPix, TListPointF& listTempPosAsPix,
                                   TListPointF& listStartPosAsPix, int32_t& countMovableMarks,
                                   TInterfaceMap& interfaceMap, TInterfaceTime& interfaceTime) {
  // Decoding comes before the first assignment: if it throws, none of the caller's lists or
  // settings have been touched.
  TMapContents map = DecodeMap(stream, interfaceMap.MapFileName, interfaceMap.MapDrawMovableMarks);
  interfaceMap.MapScaleModel =
      interfaceMap.MapFileName == kSolentMapName ? kSolentModelScale : kModelScale;
  interfaceMap.MapArea.P1 = map.Header.P1;
  interfaceMap.MapArea.P2 = map.Header.P2;
  // The shown time moves to the chart's zone, which DecodeMap has already checked against the zone
  // table.
  ShownTimeHeld = ShowTimeInZone(*ToolFactory.DateTools, interfaceTime, map.Header.TimeZone);
  interfaceMap.MapDeviation = map.Header.Deviation;
  interfaceMap.MapZoomSpeed = map.Header.ZoomSpeed;
  listTiles = std::move(map.Tiles);
  listTowns = std::move(map.Towns);
  listPOIs = std::move(map.POIs);
  interfaceMap.MapListBuoysNames.Clear();
  // The names are copied before the next statement moves the marks out of map.
  for (const TTextItem& mark : map.Marks) interfaceMap.MapListBuoysNames.Add(mark.Name);
  interfaceMap.MapListBuoys = std::move(map.Marks);
  listRestricted = std::move(map.Restricted);
  countMovableMarks = map.CountMovableMarks;
  // The three pixel lists have an entry per movable mark, not per mark: 10 marks of which 4 are
  // movable give 4 zeroed entries each. Positions from the chart before are discarded.
  const size_t marks = static_cast<size_t>(countMovableMarks);
  listPosAsPix.assign(marks, TPointF{});
  listTempPosAsPix.assign(marks, TPointF{});
  listStartPosAsPix.assign(marks, TPointF{});
  interfaceMap.MapCountMarks = countMovableMarks;
}

// False means that the name is not acceptable or the file does not exist. A damaged file is not
// reported that way: EFileDamaged passes through to the caller.
bool TMapReader::LoadMapFromFile(TListTiles& listTiles, TListTextItem& listTowns,
                                 TListTextItem& listPOIs, TListMinutes& listRestricted,
                                 TListPointF& listPosAsPix, TListPointF& listTempPosAsPix,
                                 TListPointF& listStartPosAsPix, int32_t& countMovableMarks,
                                 TInterfaceMap& interfaceMap, TInterfaceTime& interfaceTime) {
  if (!IsValidPathName(interfaceMap.MapFileName)) return false;
  const std::string fileName =
      ToolFactory.FileTools->GetFileName(kMapFolder, interfaceMap.MapFileName);
  if (!FileExists(fileName)) return false;
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  LoadMapFromStream(stream, listTiles, listTowns, listPOIs, listRestricted, listPosAsPix,
                    listTempPosAsPix, listStartPosAsPix, countMovableMarks, interfaceMap,
                    interfaceTime);
  return true;
}

// Runs the same decoder as a load and discards the result, so its verdict on damage agrees with
// LoadMapFromStream. An empty text means that the chart can be loaded.
std::string TMapReader::WhyNotLoadable(const std::string& fileName) const {
  // The extension is compared in lower case, so "X.MAP" is taken as a chart as well.
  const bool isChart = IsValidPathName(fileName) && LowerCase(ExtractFileExt(fileName)) == ChartExt;
  const std::string path =
      isChart ? ToolFactory.FileTools->GetFileName(kMapFolder, fileName) : std::string();
  if (!isChart || !FileExists(path)) return fileName + ": no chart of this name in " + kMapFolder;
  TMemoryStream stream;
  stream.LoadFromFile(path);
  try {
    // The flag affects just the Hide state of marks, so false has no influence on whether the file
    // decodes.
    DecodeMap(stream, fileName, false);
  } catch (const EFileDamaged& damage) {
    return damage.what();
  }
  return {};
}

// ---- Open-water areas --------------------------------------------------------------------------

static std::string OpenWatersFileName(const TFileTools& fileTools, const std::string& name) {
  // Replaces whatever extension the name has, so callers may pass it with or without one.
  return fileTools.GetFileName(TMapReader::kOpenWatersFolder, ChangeFileExt(name, OpenWatersExt));
}

// Layout: two corners, centre, zone, tide table name, deviation. The result has neither FileName
// nor Loaded set by this method; LoadOpenWaters fills them in.
TOpenWaters TMapReader::DecodeOpenWaters(TStream& stream, const std::string& fileName) {
  TOpenWaters area;
  RequireBytes(stream, kOpenWatersHeadBytes, fileName);
  area.P1 = ReadMinutes(stream);
  area.P2 = ReadMinutes(stream);
  RequireArea(area.P1, area.P2, fileName + " is damaged");
  // Reading it moves the stream on to the zone.
  ReadMinutes(stream);  // the centre follows from the corners
  area.TimeZone = ReadInt32(stream);
  // Checked as the 32-bit number it is stored as: 256 must not pass as zone 0 once narrowed.
  if (area.TimeZone < 0 || area.TimeZone >= static_cast<int32_t>(TimeZoneCount)) {
    throw EFileDamaged(fileName + " is damaged: time zone " + std::to_string(area.TimeZone) +
                       " is not one of the " + std::to_string(TimeZoneCount) + " zones");
  }
  area.TideTable = ReadStringWhole(stream, fileName);
  RequireBytes(stream, kOpenWatersDeviationBytes, fileName);
  area.Deviation = ReadFloat(stream);
  return area;
}

// Loaded is the only sign of success. It is cleared first, so each early return leaves it false
// while the other fields keep their values.
void TMapReader::LoadOpenWaters(TOpenWaters& openWaters) {
  openWaters.Loaded = false;
  if (!IsValidPathName(openWaters.FileName)) return;
  const std::string fileName = OpenWatersFileName(*ToolFactory.FileTools, openWaters.FileName);
  if (!FileExists(fileName)) return;
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  TOpenWaters area;
  try {
    area = DecodeOpenWaters(stream, ExtractFileName(fileName));
  } catch (const EFileDamaged&) {
    return;  // refused like a missing area; what the caller held stays
  }
  // The assignment below replaces the caller's whole record, so the name it asked for has to be
  // carried over first.
  area.FileName = openWaters.FileName;
  area.Loaded = true;
  openWaters = std::move(area);
}

// Empty when the area decodes, but also when the name is not acceptable or the file is missing:
// those cases are not damage.
std::string TMapReader::OpenWatersDamage(const std::string& fileName) const {
  if (!IsValidPathName(fileName)) return {};
  const std::string path = OpenWatersFileName(*ToolFactory.FileTools, fileName);
  if (!FileExists(path)) return {};
  TMemoryStream stream;
  stream.LoadFromFile(path);
  const std::string prefix = ExtractFileName(path) + " is damaged: ";
  try {
    DecodeOpenWaters(stream, ExtractFileName(path));
  } catch (const EFileDamaged& damage) {
    const std::string text = damage.what();
    // The file name is cut off when the message starts with it: "a.ext is damaged: time zone 99 is
    // not ..." becomes "time zone 99 is not ...". A message of another form is given whole.
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
  }
  return {};
}

// Writes the fields in the order and widths DecodeOpenWaters reads them; a change to one needs the
// same change in the other. An empty name is ignored without an error.
void TMapReader::SaveOpenWaters(const TOpenWaters& openWaters) {
  if (openWaters.FileName.empty()) return;
  const std::string fileName = OpenWatersFileName(*ToolFactory.FileTools, openWaters.FileName);
  TMemoryStream stream;
  WriteMinutes(stream, openWaters.P1);
  WriteMinutes(stream, openWaters.P2);
  // The reader skips the centre, but its 8 bytes belong to the layout. It is the midpoint:
  // longitudes 600 and 660 give 630.
  WriteMinutes(stream, TMinutes{(openWaters.P1.Lon + openWaters.P2.Lon) / 2.0f,
                                (openWaters.P1.Lat + openWaters.P2.Lat) / 2.0f});
  WriteInt32(stream, openWaters.TimeZone);
  WriteString(stream, openWaters.TideTable);
  WriteFloat(stream, openWaters.Deviation);
  stream.SaveToFile(fileName);
}

// ---- Regions -----------------------------------------------------------------------------------

void TMapReader::LoadMapRegions(TInterfaceMap& interfaceMap) {
  // Reads just the header of each chart, which is enough for a region and avoids decoding tiles.
  // Regions are appended to what the list already holds.
  for (const std::string& fileName : ToolFactory.FileTools->GetListFile(kMapFolder, kMapExt)) {
    TFileStream stream(fileName, fmOpenRead);
    if (stream.Size() < kMapHeaderBytes) continue;  // a damaged chart: it cannot be loaded either
    const TMapHeader header = ReadMapHeader(stream);
    // The tests DecodeMap applies to the header, but here a failure skips the file instead of
    // throwing, so one bad chart does not end the listing.
    if (!HasValidTimeZone(header) || !AreaProblem(header.P1, header.P2).empty()) continue;
    TRegions region;
    region.Source = RegionSourceChart;
    region.Name = ExtractFileNameWithoutExt(fileName);
    region.P1 = header.P1;
    region.P2 = header.P2;
    region.TimeZone = header.TimeZone;
    region.Deviation = header.Deviation;
    interfaceMap.MapListRegions.push_back(std::move(region));
  }
}

void TMapReader::LoadOpenWatersRegions(TInterfaceMap& interfaceMap) {
  const TListString fileNames =
      ToolFactory.FileTools->GetListFile(kOpenWatersFolder, OpenWatersExt + 1);  // without its dot
  for (const std::string& fileName : fileNames) {
    TOpenWaters openWaters;
    // LoadOpenWaters puts the folder in front itself, so it gets the bare file name.
    openWaters.FileName = ExtractFileName(fileName);
    LoadOpenWaters(openWaters);
    if (!openWaters.Loaded) continue;  // a damaged area: it cannot be loaded either
    TRegions region;
    region.Source = RegionSourceOpenWaters;
    region.Name = ExtractFileNameWithoutExt(fileName);
    region.P1 = openWaters.P1;
    region.P2 = openWaters.P2;
    // DecodeOpenWaters has checked the 32-bit zone against the zone table, so narrowing it here
    // cannot turn an invalid number into a valid one.
    region.TimeZone = static_cast<uint8_t>(openWaters.TimeZone);
    region.Deviation = openWaters.Deviation;
    interfaceMap.MapListRegions.push_back(std::move(region));
  }
}
