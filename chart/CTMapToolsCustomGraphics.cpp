/*
 * Paints the chart in layers on a canvas handed in by the caller: water, tiles with restricted
 * lines, map-specific lines, text items, current and wind fields, coach boats with their
 * measurements, and overlays. Chart positions are kept in minutes and turned into pixels just
 * before a stroke, while the scale and tides bars bring ready pixel points. What to draw comes
 * from members such as the tile and restricted lists, or from the data factory; the drawing
 * changes none of it. Switchable layers test their own flags first and return without a stroke.
 * DrawWater clears the whole canvas, so on a shared canvas it has to run before the other layers.
 */
#include "chart/CTMapToolsCustomGraphics.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {
// Shared by the scale bars and the tides bar; unlike the texts in the fields it is not multiplied
// by ScaleTextSmall.
constexpr float kOverlayTextSize = 12.0f;
// Radii of the current strip chart's fetch circle by fetch index, metres.
constexpr std::array<float, 8> kFetchRadiusM = {50, 100, 200, 300, 500, 1000, 2000, 5000};
// Movable course marks at the head of the buoy list.
constexpr size_t kMovableMarkCount = 12;
// Tile kind that carries only lines, coast and heights.
constexpr int32_t kTileLinesOnly = 1;

// Fill colour of height polygon j: three light, three mid, two dark, one darkest, then coast.
TAlphaColor HeightColor(size_t j) {
  if (j <= 2) return ColorHeights[1];
  if (j <= 5) return ColorHeights[2];
  if (j <= 7) return ColorHeights[3];
  if (j == 8) return ColorHeights[4];
  // Index 9 and above end here, in the same colour DrawTile gives the coast line, so a longer
  // height list never reads past the colour table.
  return ColorHeights[0];
}

// Rings around the harbour islands of "Auckland.map": longitude and latitude texts.
struct TGeoPoint {
  // Views of string literals, which keeps the tables constexpr; DrawSpecialItems makes a
  // std::string of each text before parsing it.
  std::string_view Lon, Lat;
};
// Each ring repeats its first point as its last, so that the polyline returns to its start. Keep
// both entries equal when a ring is changed.
constexpr TGeoPoint kAucklandRing1[] = {
    {"174.47.515E", "036.47.187S"}, {"174.48.340E", "036.46.845S"}, {"174.49.238E", "036.47.107S"},
    {"174.49.291E", "036.47.715S"}, {"174.48.406E", "036.48.009S"}, {"174.47.541E", "036.47.758S"},
    {"174.47.515E", "036.47.187S"}};
constexpr TGeoPoint kAucklandRing2[] = {
    {"174.48.505E", "036.48.094S"}, {"174.49.060E", "036.47.763S"}, {"174.49.885E", "036.48.089S"},
    {"174.50.116E", "036.48.809S"}, {"174.49.549E", "036.49.172S"}, {"174.48.717E", "036.48.851S"},
    {"174.48.505E", "036.48.094S"}};
constexpr TGeoPoint kAucklandRing3[] = {
    {"174.49.879E", "036.48.782S"}, {"174.50.466E", "036.49.070S"}, {"174.50.136E", "036.49.721S"},
    {"174.49.779E", "036.49.908S"}, {"174.49.456E", "036.50.185S"}, {"174.48.842E", "036.49.849S"},
    {"174.49.126E", "036.49.572S"}, {"174.49.191E", "036.49.262S"}, {"174.49.879E", "036.48.782S"}};
// The first two points are also the fifth and sixth of ring 3: the rings share that edge, so
// moving it means editing both tables.
constexpr TGeoPoint kAucklandRing4[] = {
    {"174.49.456E", "036.50.185S"}, {"174.48.842E", "036.49.849S"}, {"174.48.499E", "036.50.041S"},
    {"174.47.462E", "036.50.062S"}, {"174.47.462E", "036.50.527S"}, {"174.48.122E", "036.50.628S"},
    {"174.48.875E", "036.50.489S"}, {"174.49.456E", "036.50.185S"}};
// Spans, because the rings differ in length (7, 7, 9 and 8 points) and one loop has to walk them
// all.
constexpr std::span<const TGeoPoint> kAucklandRings[] = {kAucklandRing1, kAucklandRing2,
                                                         kAucklandRing3, kAucklandRing4};
// The race-area boundary drawn on the default chart, minutes (longitude, latitude): A and B on
// one meridian, C and D on one parallel.
constexpr TMinutes kHavnholmLine[] = {
    {884.0f, 3311.0f}, {884.0f, 3303.5f}, {893.0f, 3300.0f}, {901.5f, 3300.0f}};
}  // namespace

TMapToolsCustomGraphics::TMapToolsCustomGraphics() = default;

TMapToolsCustomGraphics::~TMapToolsCustomGraphics() = default;

void TMapToolsCustomGraphics::DrawWater(TCanvas& Canvas) const {
  // EndScene is reached only after a BeginScene that succeeded; on failure the canvas stays as it
  // was.
  if (!BeginScene(Canvas)) return;
  Canvas.Clear(ColorWater);
  EndScene(Canvas);
}

// ----- Sea chart -----------------------------------------------------------------------------

void TMapToolsCustomGraphics::DrawMap(TCanvas& Canvas, bool DrawGrid) const {
  for (const TTiles& tile : ListTiles) {
    if (tile.Draw) DrawTile(Canvas, tile, DrawGrid);
  }
  // Drawn after the last tile, since the area fills of a later tile would otherwise cover lines
  // that cross it.
  DrawRestrictedLines(Canvas);
}

void TMapToolsCustomGraphics::DrawTile(TCanvas& Canvas, const TTiles& Tile, bool DrawGrid) const {
  // A lines-only tile skips the four depth and water fills below but still gets its 20 m lines,
  // coast, heights and grid.
  const bool areas = Tile.Typ != kTileLinesOnly;
  const auto fill = [&](const TListPolygon& list, TAlphaColor color) {
    for (const TPolygon& polygon : list) DrawScaledPolygon(Canvas, 0, polygon, color);
  };
  // From here on the order of the calls is the stacking order: each fill covers what lies under
  // it, so the shallower areas must follow the deeper ones and land must follow all water.
  if (areas) fill(Tile.Lines10m, ColorChart2);
  // These are open strokes, not areas, so they are drawn for every tile kind. Coming before the
  // water and shallow fills, they vanish wherever one of those overlaps them.
  for (const TPolygon& line : Tile.Lines20m) {
    DrawOpenLine(Canvas, TAlphaColors::Silver, line, 0.5f, TStrokeDash::Solid);
  }
  if (areas) {
    fill(Tile.Waters, ColorWater);
    fill(Tile.Lines5m, ColorChart1);
    fill(Tile.ShallowWaters, ColorChart3);
  }
  fill(Tile.CoastLine, ColorHeights[0]);
  // The position in the list picks the colour and also the stacking, so the tile must hold its
  // heights in the order HeightColor expects: polygon 4 gets ColorHeights[2] and lies over
  // polygons 0 to 3.
  for (size_t j = 0; j < Tile.Heights.size(); ++j) {
    DrawScaledPolygon(Canvas, 0, Tile.Heights[j], HeightColor(j));
  }
  if (DrawGrid) DrawMapTilesGrid(Canvas, Tile);
}

// A segment between each consecutive pair of points given in minutes.
void TMapToolsCustomGraphics::DrawOpenLine(TCanvas& Canvas, TAlphaColor Color,
                                           const TPolygon& Polygon, float Width,
                                           TStrokeDash Dash) const {
  // One point makes no segment, and an empty polygon has no element 0 to start from.
  if (Polygon.size() < 2) return;
  TPointF from = Minutes_to_OffScreen(TMinutes{Polygon[0].X, Polygon[0].Y});
  for (size_t i = 1; i < Polygon.size(); ++i) {
    const TPointF to = Minutes_to_OffScreen(TMinutes{Polygon[i].X, Polygon[i].Y});
    DrawLine(Canvas, Color, from, to, Width, Dash);
    // Carries the converted end over as the next start, so each point is converted once.
    from = to;
  }
}

void TMapToolsCustomGraphics::DrawMapTilesGrid(TCanvas& Canvas, const TTiles& Tile) const {
  // The corner takes its longitude from P1 and its latitude from P2. With P1 at (600, 2400) and P2
  // at (610, 2410) it is (600, 2410), so the line to P1 is the vertical west edge and the line to
  // P2 the horizontal north edge. The other two edges are not drawn here.
  const TPointF northWest{Longitude_to_xOffScreen(Tile.P1.Lon),
                          Latitude_to_yOffScreen(Tile.P2.Lat)};
  if (Tile.nHor > 1) {
    DrawLine(Canvas, ColorTileGrid, northWest, Minutes_to_OffScreen(Tile.P1), 0.15f,
             TStrokeDash::Solid);
  }
  if (Tile.nVer > 1) {
    DrawLine(Canvas, ColorTileGrid, northWest, Minutes_to_OffScreen(Tile.P2), 0.15f,
             TStrokeDash::Solid);
  }
}

// ListRestricted is one flat list: a header with longitude -1 holds a point count in its latitude,
// and the points follow. For (-1, 3), a, b, c, d, (-1, 2), e, f the result is the lines a-b-c and
// e-f; d exceeds the promised three and is dropped.
void TMapToolsCustomGraphics::DrawRestrictedLines(TCanvas& Canvas) const {
  const auto draw = [&](const TPolygon& polygon) {
    DrawScaledPolyLine(Canvas, TAlphaColors::Black, polygon, TStrokeDash::Dash);
  };
  TPolygon polygon;
  size_t announced = 0;  // points the current polygon's header promised
  for (size_t i = 0; i < ListRestricted.size(); ++i) {
    const TMinutes& entry = ListRestricted[i];
    if (entry.Lon != -1.0f) {
      // Points ahead of the first header are dropped as well, because announced is still 0 then.
      if (polygon.size() < announced) polygon.push_back(TMathTools::MinutesToPoint(entry));
      continue;
    }
    // A header closes the polygon before it; at the first header that polygon is still empty.
    draw(polygon);
    polygon.clear();
    const float count = std::nearbyint(entry.Lat);
    // Zero, negative and not-a-number counts all give 0, which also keeps a negative float from
    // being cast to an unsigned type.
    announced = count > 0 ? static_cast<size_t>(count) : 0;
    // The entry after a header is a point even when it looks like a header.
    if (announced > 0 && i + 1 < ListRestricted.size())
      polygon.push_back(TMathTools::MinutesToPoint(ListRestricted[++i]));
  }
  // No header follows the last polygon, so it has to be drawn after the loop.
  draw(polygon);
}

void TMapToolsCustomGraphics::DrawSpecialItems(TCanvas& Canvas,
                                               const TInterfaceMap& InterfaceMap) const {
  // The lines hang on the exact file name, including case; a renamed map loses them.
  if (InterfaceMap.MapFileName == "Auckland.map") {
    const TStringTools& text = *ToolFactory->StringTools;
    for (const auto ring : kAucklandRings) {
      TPolygon polygon;
      for (const TGeoPoint& point : ring) {
        polygon.push_back({text.GeoPosToMinutes(std::string(point.Lon)),
                           text.GeoPosToMinutes(std::string(point.Lat))});
      }
      DrawScaledPolyLine(Canvas, TAlphaColors::Gray, polygon, TStrokeDash::Dot);
    }
    return;
  }
  if (InterfaceMap.MapFileName != "Havnholm.map") return;
  // Starts at 1 because each step joins a point to the one before it: four points, three segments.
  for (size_t i = 1; i < std::size(kHavnholmLine); ++i) {
    DrawLine(Canvas, TAlphaColors::Red, Minutes_to_OffScreen(kHavnholmLine[i - 1]),
             Minutes_to_OffScreen(kHavnholmLine[i]), 1.5f, TStrokeDash::DashDot);
  }
}

// ----- Text items ----------------------------------------------------------------------------

void TMapToolsCustomGraphics::DrawListTextItem(TCanvas& Canvas, int32_t CourseType,
                                               const TListTextItem& List) const {
  for (const TTextItem& item : List) {
    // DrawBullit also decides about the text: an item for which it returns false gets none.
    if (DrawBullit(Canvas, CourseType, item)) DrawTextItem(Canvas, item);
  }
}

void TMapToolsCustomGraphics::DrawListTextItemLimited(TCanvas& Canvas, int32_t CourseType,
                                                      const TListTextItem& List) const {
  // Hiding the movable marks works by position alone, so they must stay the first 12 entries. A
  // list of 15 then shows items 12 to 14, and a list of 12 or fewer shows nothing.
  const size_t first = DataFactory->InterfaceMap.MapDrawMovableMarks ? 0 : kMovableMarkCount;
  for (size_t i = first; i < List.size(); ++i) {
    if (DrawBullit(Canvas, CourseType, List[i])) DrawTextItem(Canvas, List[i]);
  }
}

// ----- Fields --------------------------------------------------------------------------------

bool TMapToolsCustomGraphics::ShowsCurrentField(const TCube2D& Cube) {
  // Either time flag is enough here, whereas a simulator field has to be in its time range.
  return Cube.GetIsActive() && (Cube.GetTimeExtended() || Cube.GetTimeInRange());
}

bool TMapToolsCustomGraphics::ShowsCurrentField(const TSimulatorField& Field) {
  return Field.IsApplied && Field.IsActive && Field.TimeInRange;
}

void TMapToolsCustomGraphics::DrawCurrentField(TCanvas& Canvas, const TCube2D& Cube) const {
  if (!ShowsCurrentField(Cube)) return;
  const TInterfaceSystem& system = DataFactory->InterfaceSystem;
  const float deviation = DataFactory->InterfaceMap.MapDeviation;
  const bool numericData = Cube.GetNumericData();
  for (int32_t c = 0; c < Cube.GetCubeCount(); ++c) {
    // The first cube has a colour of its own; all further cubes share the second one.
    const TAlphaColor color = c == 0 ? ColorCurrentFieldA : ColorCurrentFieldC;
    for (int32_t i = 0; i < Cube.GetPositionCount(c); ++i) {
      const TMinutes p = Cube.GetPositionM(c, i);
      if (!GetOnOffScreen(p)) continue;
      const TPolar v = Cube.GetIPolar(c, i);
      // Tested before the numeric case, so a weak current reads "Slack" even in numeric data. A
      // speed equal to CurrentFieldFactor still gets its arrow or number.
      if (v.Betrag < CurrentFieldFactor) {
        DrawText(Canvas, Minutes_to_OffScreen(p), "Slack", TTextAlign::Center, TAlphaColors::Red,
                 0.7f * ScaleTextSmall);
        continue;
      }
      // Numbers need both the cube's flag and the flag of this position; any other position falls
      // through to the arrow.
      if (numericData && Cube.GetPositionT(c, i)) {
        DrawNumericCurrent(Canvas, p,
                           TMathTools::GetPolarNumericAsRad(v, system.IndexDefAngle,
                                                            system.IndexMagnetic, deviation));
        continue;
      }
      DrawArrowCurrent(Canvas, color, p, v);
    }
  }
}

void TMapToolsCustomGraphics::DrawCurrentField(TCanvas& Canvas,
                                               const TSimulatorField& Field) const {
  if (!ShowsCurrentField(Field)) return;
  for (const TPVektor& vektor : Field.ListPVektor) {
    // The filter here is water, not visibility: vectors on land are left out.
    if (GetInWater(vektor.Position)) {
      DrawArrowCurrent(Canvas, ColorCurrentFieldA, vektor.Position, vektor.Polar);
    }
  }
}

void TMapToolsCustomGraphics::DrawWindField(TCanvas& Canvas, const TCube2D& Cube) const {
  if (!Cube.GetIsApplied() || !Cube.GetIsActive() || !Cube.GetTimeInRange()) return;
  // Cube 0 is the only one drawn for wind, so it must exist before its positions are counted.
  if (Cube.GetCubeCount() == 0) return;
  for (int32_t i = 0; i < Cube.GetPositionCount(0); ++i) {
    const TMinutes p = Cube.GetPositionM(0, i);
    if (!GetOnOffScreen(p)) continue;
    DrawArrowWind(Canvas, ColorWindField, p, Cube.GetIPolar(0, i), ScaleArrowWind, false);
  }
}

void TMapToolsCustomGraphics::DrawWindField(TCanvas& Canvas, const TSimulatorField& Field) const {
  if (!Field.IsApplied || !Field.IsActive || !Field.TimeInRange) return;
  for (const TPVektor& vektor : Field.ListPVektor) {
    DrawArrowWind(Canvas, ColorWindField, vektor.Position, vektor.Polar, ScaleArrowWind, false);
  }
}

// ----- Coach boats and their measurements ----------------------------------------------------

void TMapToolsCustomGraphics::DrawMeasuredCurrent(TCanvas& Canvas,
                                                  TDataFactory& DataFactory) const {
  // The parameter hides the member pointer of the same name, hence the dot instead of the arrow
  // used in other methods.
  const TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
  if (!coach.DisplayCurrentVektors) return;
  const TInterfaceSystem& system = DataFactory.InterfaceSystem;
  const TListCoachBoat& boats = coach.ListCoachBoat;
  const auto text = [&](float x, float y, const std::string& value) {
    DrawText(Canvas, {x, y}, value, TTextAlign::Center, TAlphaColors::Red, ScaleTextSmall);
  };
  for (int32_t n = 0; n < boats.Count(); ++n) {
    const TCoachBoat& boat = boats[n];
    const int32_t count = boats.GetCountDataI(TListCoachBoat::kSourceCurrent, n);
    for (int32_t i = 0; i < count; ++i) {
      const TMeasured m = boat.GetCurrentI(i);
      // Dir is in degrees and the polar wants radians: 90 becomes about 1.571.
      DrawArrowCurrent(Canvas, ColorMeasuredCurrent, m.Position,
                       TPolar{m.Speed, m.Dir * RadPerDeg<long double>});
      // Converted only if a time or date is shown; otherwise it stays 0 and is not read.
      TDateTime local = 0;
      if (coach.DisplayCurrentTime || coach.DisplayCurrentDate) {
        local = ToolFactory->DateTools->GMTToLocal(DataFactory.InterfaceTime.TimeZone, m.DateTime);
      }
      const TPointF p = Minutes_to_OffScreen(m.Position);
      const float h = Canvas.TextHeight("0");
      // y moves down one text height per line written, so the value takes the first line when the
      // time is off. With p.Y = 100 and h = 14 the time stands at 114, the value at 128 and the
      // date, always above the point, at 86.
      float y = p.Y;
      if (coach.DisplayCurrentTime) text(p.X, y += h, FormatDateTime("hh:nn:ss", local));
      if (coach.DisplayCurrentValue) {
        text(p.X, y += h,
             ToolFactory->StringTools->ToVektor(m, system.IndexUnit, system.IndexDefAngle));
      }
      if (coach.DisplayCurrentDate) text(p.X, p.Y - h, FormatDateTime("dd.mm.yyyy", local));
    }
  }
}

void TMapToolsCustomGraphics::DrawMeasuredWind(
    TCanvas& Canvas, const TInterfaceCoachBoat& InterfaceCoachBoat) const {
  if (!InterfaceCoachBoat.DisplayWindBarbs) return;
  const TListCoachBoat& boats = InterfaceCoachBoat.ListCoachBoat;
  for (int32_t n = 0; n < boats.Count(); ++n) {
    // Reads the filtered list, so measurements the filter left out do not appear.
    for (const TMeasuredWind& wind : boats[n].ListMeasuredWindFilter) {
      DrawArrowWind(Canvas, ColorMeasuredWind, wind.Position,
                    TPolar{wind.Speed, wind.Dir * RadPerDeg<long double>}, ScaleArrowWind, false);
    }
  }
}

void TMapToolsCustomGraphics::DrawListCoachBoats(
    TCanvas& Canvas, const TInterfaceCoachBoat& InterfaceCoachBoat) const {
  if (!InterfaceCoachBoat.DisplayCoachBoats) return;
  const TListCoachBoat& boats = InterfaceCoachBoat.ListCoachBoat;
  for (int32_t n = 0; n < boats.Count(); ++n) {
    const TCoachBoat& boat = boats[n];
    if (!boat.IsActive[0]) continue;
    // Sized from ScaleBoatsRIB so that arrow and boat symbol grow together; the boat is drawn
    // afterwards and lies on top.
    DrawArrowWind(Canvas, ColorCoachBoat, boat.Position[0], boat.Wind[0], 1.3f * ScaleBoatsRIB,
                  true);
    DrawCoachBoat(Canvas, ColorCoachBoatText, boat, n, ScaleBoatsRIB);
  }
}

// ----- Strip charts and overlays -------------------------------------------------------------

void TMapToolsCustomGraphics::DrawStripPosition(
    TCanvas& Canvas, const TInterfaceAnalytics& InterfaceAnalytics) const {
  const int32_t b = DataFactory->IndexBoat;
  // The boat number indexes the per-boat wind and current settings below, so it is checked first.
  if (b < 0 || static_cast<size_t>(b) >= BoatCount) return;
  const TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const TInterfaceAnalytics& strip = InterfaceAnalytics;
  const auto boat = static_cast<size_t>(b);
  if (WindSourceOf(routing.IndexWind[boat]) == TWindSource::CoachBoats && strip.StripWindActive &&
      strip.StripWindPositionIndex == 0) {
    DrawCross(Canvas, TAlphaColors::Red, strip.StripPositionMouse);
  }
  // Leaves only the current part; the wind cross above is already drawn by then.
  if (CurrentSourceOf(routing.IndexCurrent[boat]) != TCurrentSource::CoachBoats ||
      !strip.StripCurrentsActive)
    return;
  if (strip.StripCurrentsPositionIndex == 0)
    DrawCross(Canvas, TAlphaColors::Red, strip.StripPositionMouse);
  // An index outside the table means no circle, while index 3 gives 300 m. The circle is centred
  // on the graph position, whichever position index is chosen for the cross.
  const int32_t fetch = strip.StripCurrentsFetchIndex;
  if (fetch < 0 || fetch >= static_cast<int32_t>(kFetchRadiusM.size())) return;
  DrawCircle(Canvas, TAlphaColors::Blue,
             Minutes_to_OffScreen(TMathTools::BogenToMinutes(strip.StripPositionGraph)),
             TStrokeDash::Dot, 0.5f, Meter_to_OnScreen(kFetchRadiusM[static_cast<size_t>(fetch)]));
}

void TMapToolsCustomGraphics::DrawScaleMap(TCanvas& Canvas) const {
  // Below one pixel per sea mile there is no usable scale, and neither scale bar is drawn.
  if (SeaMapPixPerSm < 1) return;
  const TScaleBarMap& bar = ScaleBarMap;
  DrawLine(Canvas, ColorScaleBar, bar.P1, bar.P2, 1.0f, TStrokeDash::Solid);
  DrawText(Canvas, bar.PT, bar.Text, TTextAlign::Center, ColorScaleBar, kOverlayTextSize);
  DrawLine(Canvas, ColorScaleBar, bar.P1, bar.P11, 1.0f, TStrokeDash::Solid);
  DrawLine(Canvas, ColorScaleBar, bar.P2, bar.P21, 1.0f, TStrokeDash::Solid);
}

void TMapToolsCustomGraphics::DrawScaleCurrent(TCanvas& Canvas, TDataFactory& DataFactory) const {
  if (!DataFactory.InterfaceMap.MapDrawScale || SeaMapPixPerSm < 1) return;
  // Goes through DrawArrowCurrent like the arrows of the field, so that the sample arrow can be
  // compared with them.
  DrawArrowCurrent(Canvas, TAlphaColors::Black, ScaleBarCurrent.PA, ScaleBarCurrent.Polar);
  DrawText(Canvas, ScaleBarCurrent.PT, ScaleBarCurrent.Text, TTextAlign::Leading,
           TAlphaColors::Black, kOverlayTextSize);
}

void TMapToolsCustomGraphics::DrawTidesBar(TCanvas& Canvas, TDataFactory& DataFactory) const {
  const TTidesBar& bar = DataFactory.InterfaceTides.TidesBar;
  // A day without tides has no bar; its marks and texts would stand alone in the chart's corner.
  if (!DataFactory.InterfaceTides.TidesLoaded || bar.TidesBarArrow.empty()) return;
  // A level that is not known (no number) is neither filled nor written: 0.0 m is a level.
  const bool isLevelKnown = !std::isnan(bar.TideLevel);
  // The background comes first, or it would cover the red level fill.
  DrawRect(Canvas, TAlphaColors::Black, bar.TidesBarRect, ColorTidesBar);
  if (isLevelKnown) DrawRect(Canvas, TAlphaColors::Red, bar.TidesBarFill, TAlphaColors::Red);
  for (size_t j = 0; j < bar.TidesBarArrow.size(); ++j) {
    const TTidesBarArrow& arrow = bar.TidesBarArrow[j];
    // Entry 0 gets its number but no arrowhead; the others get two strokes meeting at PC.
    if (j > 0) {
      DrawLine(Canvas, TAlphaColors::Black, arrow.PL, arrow.PC, 1.0f, TStrokeDash::Solid);
      DrawLine(Canvas, TAlphaColors::Black, arrow.PC, arrow.PR, 1.0f, TStrokeDash::Solid);
    }
    DrawText(Canvas, arrow.PT, std::to_string(j), TTextAlign::Leading, TAlphaColors::Black,
             kOverlayTextSize);
  }
  DrawLine(Canvas, TAlphaColors::Red, bar.TideLevelHL, bar.TideLevelHR, 1.0f, TStrokeDash::Solid);
  // Anchored 5 pixels left of the line's end, with trailing alignment, so that the text runs away
  // from the bar.
  DrawText(Canvas, {bar.TideLevelHL.X - 5, bar.TideLevelHL.Y}, bar.TideTimeH, TTextAlign::Trailing,
           TAlphaColors::Black, kOverlayTextSize);
  DrawLine(Canvas, TAlphaColors::Red, bar.TideLevelLL, bar.TideLevelLR, 1.0f, TStrokeDash::Solid);
  DrawText(Canvas, {bar.TideLevelLL.X - 5, bar.TideLevelLL.Y}, bar.TideTimeL, TTextAlign::Trailing,
           TAlphaColors::Black, kOverlayTextSize);
  // Placed after the marks and times, so a day with an unknown level still shows those.
  if (!isLevelKnown) return;
  // The sign is dropped and one decimal kept: -0.34 is written as "0.3m".
  DrawText(Canvas, bar.TideCurrent, FloatToStrF(std::fabs(bar.TideLevel), ffFixed, 15, 1) + "m",
           TTextAlign::Center, TAlphaColors::Black, kOverlayTextSize);
}

void TMapToolsCustomGraphics::DrawGPSLocation(TCanvas& Canvas,
                                              const TInterfaceMap& InterfaceMap) const {
  if (!InterfaceMap.MapGPSActive) return;
  // Uses on-screen pixels, unlike the chart layers with their off-screen ones, so the canvas
  // passed in must use on-screen coordinates.
  const TPointF p = Minutes_to_OnScreen(InterfaceMap.MapGPSLocation);
  DrawCross(Canvas, p, TAlphaColors::Black, ScaleGPSLocation / 1.7f, ScaleGPSLocationRadius);
  DrawCircle(Canvas, TAlphaColors::Red, p, ScaleGPSLocation, ScaleGPSLocationRadius);
}
