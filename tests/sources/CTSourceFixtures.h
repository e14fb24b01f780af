#pragma once
// Test-side writers of the chart (".map"), open-water (".mop") and tide-table (".tid") files,
// and the small fixture set the source tests and later tests share: the fictional chart
// "Havnholm.map" (an island with a lake, towns, a lighthouse, marks of every symbol kind
// including the movable ones, two restricted-line groups and the 20 m layer at the end), a small
// chart "Bay.map" overlapping it, the open-water area "Kattegat.mop" and Havnholm's tide tables.
//
// The writers lay the bytes out from the file formats themselves, with their own little-endian
// code, so that the readers are checked against something other than their own codec.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/UITypes.h"

namespace sourcefixtures {

/// Little-endian field bytes as the program's binary files hold them.
class TFieldBytes {
 public:
  std::string Bytes;

  void Byte(uint8_t value) { Bytes += static_cast<char>(value); }
  void Int32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
  }
  /// Fixed point: the value x 1000 as an Int32 (fixtures use values exact in thousandths).
  void Fixed(double value) { Int32(static_cast<int32_t>(std::lround(value * 1000.0))); }
  void Minutes(const TMinutes& p) {
    Fixed(p.Lon);
    Fixed(p.Lat);
  }
  void Point(const TPointF& p) {
    Fixed(p.X);
    Fixed(p.Y);
  }
  /// A length byte and the Windows-1252 bytes of a UTF-8 text (at most 255).
  void Text(const std::string& text) {
    const std::string bytes = Utf8ToWindows1252(text);
    Byte(static_cast<uint8_t>(bytes.size()));
    Bytes += bytes;
  }
  void Align(TTextAlign align) {
    switch (align) {
      case TTextAlign::Center:
        return Byte(0);
      case TTextAlign::Leading:
        return Byte(1);
      case TTextAlign::Trailing:
        return Byte(2);
    }
  }
  void Layer(const TListPolygon& layer) {
    Int32(static_cast<int32_t>(layer.size()));
    for (const TPolygon& polygon : layer) {
      Int32(static_cast<int32_t>(polygon.size()));
      for (const TPointF& point : polygon) Point(point);
    }
  }
};

/// bytes with the Int32 at offset at replaced by value: a count or index a damaged file holds.
inline std::string WithInt32At(std::string bytes, size_t at, int32_t value) {
  TFieldBytes field;
  field.Int32(value);
  bytes.replace(at, 4, field.Bytes);
  return bytes;
}

// ---- Charts ------------------------------------------------------------------------------------

/// The contents of a chart file as its maker wrote them.
struct TChartFile {
  TMinutes P1;
  TMinutes P2;
  uint8_t TimeZone = 0;
  uint8_t VariationDegrees = 0;
  uint8_t VariationMinutes = 0;
  uint8_t Hemisphere = 'E';
  uint8_t ZoomSpeed = 1;
  TListTiles Tiles;  ///< with their Lines20m, which the file keeps at its end
  TListTextItem Towns;
  TListTextItem POIs;
  TListTextItem Marks;  ///< Position, Name, Align, Bullit, ShortCut
  std::vector<TListMinutes> RestrictedGroups;
  bool Has20mLayer = true;  ///< older charts end before it
};

inline std::string ChartBytes(const TChartFile& chart) {
  TFieldBytes out;
  out.Minutes(chart.P1);
  out.Minutes(chart.P2);
  out.Int32(0);
  out.Int32(0);
  out.Byte(chart.TimeZone);
  out.Byte(chart.VariationDegrees);
  out.Byte(chart.VariationMinutes);
  out.Byte(chart.Hemisphere);
  out.Byte(chart.ZoomSpeed);
  out.Int32(static_cast<int32_t>(chart.Tiles.size()));
  for (const TTiles& tile : chart.Tiles) {
    out.Minutes(tile.P1);
    out.Minutes(tile.P2);
    out.Int32(tile.nHor);
    out.Int32(tile.nVer);
    out.Int32(tile.Typ);
    for (const TListPolygon* layer :
         {&tile.CoastLine, &tile.ShallowWaters, &tile.InWaterLines, &tile.InversInWaterLines,
          &tile.Waters, &tile.Lines10m, &tile.Lines5m, &tile.Heights}) {
      out.Layer(*layer);
    }
  }
  for (const TListTextItem* labels : {&chart.Towns, &chart.POIs}) {
    out.Int32(static_cast<int32_t>(labels->size()));
    for (const TTextItem& label : *labels) {
      out.Minutes(label.Position);
      out.Text(label.Name);
      out.Align(label.Align);
    }
  }
  out.Int32(static_cast<int32_t>(chart.Marks.size()));
  for (const TTextItem& mark : chart.Marks) {
    out.Minutes(mark.Position);
    out.Text(mark.Name);
    out.Align(mark.Align);
    out.Byte(static_cast<uint8_t>(mark.Bullit));
    out.Text(mark.ShortCut);
  }
  for (const TListMinutes& group : chart.RestrictedGroups) {
    out.Int32(static_cast<int32_t>(group.size()));
    for (const TMinutes& p : group) out.Minutes(p);
  }
  out.Int32(0);
  if (!chart.Has20mLayer) return out.Bytes;
  for (const TTiles& tile : chart.Tiles) out.Layer(tile.Lines20m);
  return out.Bytes;
}

inline TPolygon Box(float lon1, float lat1, float lon2, float lat2) {
  return {{lon1, lat1}, {lon2, lat1}, {lon2, lat2}, {lon1, lat2}};
}

inline TTextItem Label(const std::string& name, TMinutes position, TTextAlign align) {
  TTextItem item;
  item.Name = name;
  item.Position = position;
  item.Align = align;
  return item;
}

/// Symbol kinds of the chart's fixed marks and of the movable course marks.
inline constexpr int32_t kFixedMarkKinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                              11, 12, 16, 17, 18, 19, 20, 21, 22, 24};
inline constexpr int32_t kMovableMarkKinds[] = {13, 26, 27, 28, 29, 30, 31, 32, 33};

/// "Havnholm.map": 10°00'E to 10°40'E, 55°00'N to 55°20'N; time zone 1, variation 2°15' E,
/// zoom speed 3. The west tile holds the island (coast, shallows, a lake, a hill, depth lines);
/// the east tile (lines only) is open water with the marks and the restricted lines.
inline TChartFile HavnholmChart() {
  TChartFile chart;
  chart.P1 = {600.0f, 3300.0f};
  chart.P2 = {640.0f, 3320.0f};
  chart.TimeZone = 1;
  chart.VariationDegrees = 2;
  chart.VariationMinutes = 15;
  chart.Hemisphere = 'E';
  chart.ZoomSpeed = 3;
  const TPolygon island = {{606, 3304}, {614, 3304}, {616, 3306}, {616, 3314},
                           {614, 3316}, {606, 3316}, {604, 3314}, {604, 3306}};
  TTiles west;
  west.P1 = {600.0f, 3300.0f};
  west.P2 = {620.0f, 3320.0f};
  west.nHor = 1;
  west.nVer = 1;
  west.Typ = 0;
  west.CoastLine = {island};
  west.ShallowWaters = {Box(603, 3303, 617, 3317)};
  west.InWaterLines = {Box(600, 3300, 620, 3320)};
  west.InversInWaterLines = {island};
  west.Waters = {Box(609, 3309, 611, 3311)};  // the lake
  west.Lines10m = {Box(601, 3301, 619, 3319)};
  west.Lines5m = {Box(602, 3302, 618, 3318)};
  west.Heights = {{{608, 3312}, {610, 3313.5f}, {612, 3312}}, {}};  // a hill; an empty polygon
  west.Lines20m = {{{600.5f, 3300.5f}, {619.5f, 3300.5f}}};
  TTiles east;
  east.P1 = {620.0f, 3300.0f};
  east.P2 = {640.0f, 3320.0f};
  east.nHor = 2;
  east.nVer = 1;
  east.Typ = 1;
  east.InWaterLines = {Box(620, 3300, 640, 3320)};
  east.Lines20m = {{{620.5f, 3301}, {639.5f, 3301}}, {{620.5f, 3319}, {639.5f, 3319}}};
  chart.Tiles = {west, east};
  chart.Towns = {Label("Havnby", {612.0f, 3305.5f}, TTextAlign::Leading),
                 Label("Nordvik", {607.5f, 3315.0f}, TTextAlign::Trailing),
                 Label("Østerby", {615.25f, 3310.0f}, TTextAlign::Center)};
  chart.POIs = {Label("Fyr Havnholm", {616.5f, 3310.0f}, TTextAlign::Leading)};
  int32_t index = 0;
  const auto addMark = [&](int32_t kind) {
    TTextItem mark = Label("Mark " + std::to_string(kind),
                           {621.0f + 3.0f * static_cast<float>(index % 6),
                            3302.0f + 3.0f * static_cast<float>(index / 6)},
                           static_cast<TTextAlign>(index % 3));
    mark.Bullit = kind;
    mark.ShortCut = "M" + std::to_string(kind);
    chart.Marks.push_back(mark);
    ++index;
  };
  for (int32_t kind : kFixedMarkKinds) addMark(kind);
  for (int32_t kind : kMovableMarkKinds) addMark(kind);
  chart.RestrictedGroups = {{{625.0f, 3305.0f}, {630.0f, 3305.0f}, {630.0f, 3310.0f}},
                            {{635.0f, 3315.0f}, {638.0f, 3318.0f}}};
  return chart;
}

/// "Bay.map": 10°30'E to 11°00'E, 55°00'N to 55°15'N, overlapping Havnholm's east tile; time zone
/// 0, variation 3°30' W, zoom speed 2, one water tile, one town, one movable mark, no 20 m layer.
inline TChartFile BayChart() {
  TChartFile chart;
  chart.P1 = {630.0f, 3300.0f};
  chart.P2 = {660.0f, 3315.0f};
  chart.TimeZone = 0;
  chart.VariationDegrees = 3;
  chart.VariationMinutes = 30;
  chart.Hemisphere = 'W';
  chart.ZoomSpeed = 2;
  TTiles tile;
  tile.P1 = chart.P1;
  tile.P2 = chart.P2;
  tile.nHor = 1;
  tile.nVer = 1;
  tile.InWaterLines = {Box(630, 3300, 660, 3315)};
  chart.Tiles = {tile};
  chart.Towns = {Label("Bayport", {640.0f, 3301.0f}, TTextAlign::Center)};
  TTextItem mark = Label("Pin", {645.0f, 3307.5f}, TTextAlign::Leading);
  mark.Bullit = 26;
  mark.ShortCut = "P";
  chart.Marks = {mark};
  chart.Has20mLayer = false;
  return chart;
}

// ---- Open-water areas --------------------------------------------------------------------------

inline std::string OpenWatersBytes(const TOpenWaters& area) {
  TFieldBytes out;
  out.Minutes(area.P1);
  out.Minutes(area.P2);
  out.Minutes({(area.P1.Lon + area.P2.Lon) / 2.0f, (area.P1.Lat + area.P2.Lat) / 2.0f});
  out.Int32(area.TimeZone);
  out.Text(area.TideTable);
  out.Fixed(area.Deviation);
  return out.Bytes;
}

/// "Kattegat.mop": 11°00'E to 12°00'E, 56°00'N to 57°00'N, time zone 1, Havnholm's tides.
inline TOpenWaters KattegatArea() {
  TOpenWaters area;
  area.FileName = "Kattegat.mop";
  area.P1 = {660.0f, 3360.0f};
  area.P2 = {720.0f, 3420.0f};
  area.TimeZone = 1;
  area.TideTable = "Havnholm_2021.tid";
  area.Deviation = 3.125f;
  return area;
}

// ---- Tide tables -------------------------------------------------------------------------------

inline constexpr int32_t kTideSlots = 12 * 31 * 4;

/// One slot as stored: kind + 1 (1 low, 2 high, else empty), hour and minute GMT, sign byte
/// (1 negative), height in tenths of a metre.
using TTideSlot = std::array<uint8_t, 5>;

struct TTideFile {
  std::string YearText;
  std::string Port;
  double MeanSpringM = 0.0;
  double MeanNeapM = 0.0;
  std::vector<TTideSlot> Slots = std::vector<TTideSlot>(kTideSlots, TTideSlot{});

  /// Slot (month, day, slot), all from 1: high or low water at hh:mm GMT, height in metres.
  void Set(int month, int day, int slot, bool isHigh, int hour, int minute, double levelM) {
    const int tenths = static_cast<int>(std::lround(std::fabs(levelM) * 10.0));
    Slots[static_cast<size_t>((month - 1) * 124 + (day - 1) * 4 + (slot - 1))] = {
        static_cast<uint8_t>(isHigh ? 2 : 1), static_cast<uint8_t>(hour),
        static_cast<uint8_t>(minute), static_cast<uint8_t>(levelM < 0 ? 1 : 0),
        static_cast<uint8_t>(tenths)};
  }
};

inline std::string TideBytes(const TTideFile& table) {
  TFieldBytes out;
  out.Text(table.YearText);
  out.Text(table.Port);
  out.Fixed(table.MeanSpringM);
  out.Fixed(table.MeanNeapM);
  for (const TTideSlot& slot : table.Slots) {
    for (uint8_t byte : slot) out.Byte(byte);
  }
  return out.Bytes;
}

/// Havnholm's tides of a year: a semi-diurnal tide (high water every 12 h 25 min, low water
/// halfway) around a mean level of 1.0 m, its range swinging between 1.8 m (springs) and 1.0 m
/// (neaps) over 14.75 days, in GMT; a day keeps its first four events.
inline TTideFile HavnholmTides(int year) {
  TTideFile table;
  table.YearText = std::to_string(year);
  table.Port = "Havnby";
  table.MeanSpringM = 1.8;
  table.MeanNeapM = 1.0;
  constexpr int kHalfCycleMin = 745 / 2;
  const TDateTime start = EncodeDate(year, 1, 1);
  const TDateTime end = EncodeDate(year + 1, 1, 1);
  std::array<std::array<int, 32>, 13> used{};
  // The first high water of the year moves with the year, as a real table's would.
  int64_t minute = (year * 131) % 745;
  for (int event = 0;; ++event, minute += kHalfCycleMin) {
    const TDateTime time = IncMinute(start, minute);
    if (time >= end) break;
    uint16_t y, month, day, hour, min, sec, ms;
    DecodeDateTime(time, y, month, day, hour, min, sec, ms);
    int& slot = used[month][day];
    if (slot == 4) continue;
    const double rangeM = 1.4 + 0.4 * std::cos(2.0 * std::numbers::pi * (time - start) / 14.75);
    const bool isHigh = event % 2 == 0;
    table.Set(month, day, ++slot, isHigh, hour, min, 1.0 + (isHigh ? 0.5 : -0.5) * rangeM);
  }
  return table;
}

/// Writes the fixture set into a data root ("Maps", "Openwaters", "Tides" below it):
/// Havnholm.map, Bay.map, Kattegat.mop and Havnholm's tide tables of 2020 to 2022.
inline void WriteSourceFixtures(const std::string& root) {
  for (const char* folder : {"Maps", "Openwaters", "Tides"}) ForceDirectories(root + folder);
  SaveBytes(root + "Maps/Havnholm.map", ChartBytes(HavnholmChart()));
  SaveBytes(root + "Maps/Bay.map", ChartBytes(BayChart()));
  SaveBytes(root + "Openwaters/Kattegat.mop", OpenWatersBytes(KattegatArea()));
  for (int year = 2020; year <= 2022; ++year) {
    SaveBytes(root + "Tides/Havnholm_" + std::to_string(year) + ".tid",
              TideBytes(HavnholmTides(year)));
  }
}

}  // namespace sourcefixtures
