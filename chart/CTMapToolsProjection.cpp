/*
 * Ties positions on a Mercator chart to pixels at three levels: the whole chart, the off-screen
 * bitmap cut from it and the view window cut from that bitmap. OffScreenOffset and ScreenOffset
 * hold the lower left corners of these two windows, since chart pixels count y upwards while
 * bitmap and screen pixels count it downwards. GetDeviceProjection runs the full set-up in a fixed
 * order, from chart scale over bitmap and offsets to symbol sizes and scale bars; GetDevicePan
 * repositions at the present scale. Dragging shifts ScreenOffset and re-centres the bitmap where
 * the view leaves it but the chart goes on.
 */
#include "chart/CTMapToolsProjection.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "chart/CTWaterIndex.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

namespace {
// Scale-bar lengths in sea miles with their decimals; beyond the last one steps of 5 follow.
struct TBarStep {
  float Value;
  int32_t Decimals;
};
// The values must ascend: GetScaleBarMap stops at the first length that does not fit and keeps the
// one before it.
constexpr std::array<TBarStep, 6> BarSteps = {
    {{0.1f, 1}, {0.25f, 2}, {0.5f, 1}, {1.0f, 0}, {2.5f, 1}, {5.0f, 0}}};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Window offsets and bitmap sizes
// go through here so that they stay whole pixels.
int32_t RoundInt(float v) { return static_cast<int32_t>(std::lround(v)); }

// The count of decimals is fixed, so 0.25 with 2 decimals gives "0.25" and 5 with none gives "5".
// The decimal sign follows the C locale, unlike the numbers ZoomValues writes.
std::string FixedText(float Value, int32_t Decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", Decimals, static_cast<double>(Value));
  return buffer;
}
}  // namespace

TMapToolsProjection::TMapToolsProjection()
    : Logging(std::make_unique<TLogging>()), MercatorTools(std::make_unique<TMercatorTools>()) {}

TMapToolsProjection::~TMapToolsProjection() = default;

// ----- Conversions ---------------------------------------------------------------------------

float TMapToolsProjection::Longitude_to_xSeaChart(float Lon) const {
  return MercatorTools->GetLonToPix(Lon);
}
float TMapToolsProjection::Latitude_to_ySeaChart(float Lat) const {
  return MercatorTools->GetLatToPix(Lat);
}
float TMapToolsProjection::xSeaChart_to_Longitude(float x) const {
  return MercatorTools->GetPixToLon(x);
}
float TMapToolsProjection::ySeaChart_to_Latitude(float y) const {
  return MercatorTools->GetPixToLat(y);
}
// On the canvas grid, so that a re-centring moves every point drawn by the whole pixels the
// offset moved, and the picture kept from before can be moved instead of drawn again.
float TMapToolsProjection::Longitude_to_xOffScreen(float Lon) const {
  // The subtraction runs in double because a float holds whole numbers exactly only up to 2^24,
  // and a large offset would otherwise be rounded before it is taken off.
  return OnCanvasGrid(static_cast<double>(Longitude_to_xSeaChart(Lon)) - OffScreenOffset.X);
}
float TMapToolsProjection::Latitude_to_yOffScreen(float Lat) const {
  // Turns the y axis over: with a bitmap 2000 high and an offset of 500, chart row 700 lies 200
  // above the bitmap's lower edge and so lands on y 1800.
  return OnCanvasGrid(static_cast<double>(OffScreenHeight) -
                      (static_cast<double>(Latitude_to_ySeaChart(Lat)) - OffScreenOffset.Y));
}
float TMapToolsProjection::Longitude_to_xOnScreen(float Lon) const {
  // Both offsets come off because ScreenOffset counts from the bitmap's left edge and
  // OffScreenOffset from the chart's.
  return Longitude_to_xSeaChart(Lon) - ScreenOffset.X - OffScreenOffset.X + OffsetMap.X;
}
float TMapToolsProjection::Latitude_to_yOnScreen(float Lat) const {
  return ScreenHeight - (Latitude_to_ySeaChart(Lat) - ScreenOffset.Y - OffScreenOffset.Y);
}
float TMapToolsProjection::xOnScreen_to_Longitude(float x) const {
  return MercatorTools->GetPixToLon(x + ScreenOffset.X + OffScreenOffset.X);
}
float TMapToolsProjection::yOnScreen_to_Latitude(float y) const {
  // The y axis is turned back before the offsets are added, so y equal to ScreenHeight is the
  // view's lower edge and gives its southern latitude.
  return MercatorTools->GetPixToLat(ScreenHeight - y + ScreenOffset.Y + OffScreenOffset.Y);
}

TPointF TMapToolsProjection::Minutes_to_OffScreen(const TMinutes& Minutes) const {
  return {Longitude_to_xOffScreen(Minutes.Lon), Latitude_to_yOffScreen(Minutes.Lat)};
}
void TMapToolsProjection::Minutes_to_OffScreen(const TMinutes& Minutes, TPointF& P) const {
  P = Minutes_to_OffScreen(Minutes);
}
TPointF TMapToolsProjection::Bogen_to_OffScreen(const TBogen& Bogen) const {
  return Minutes_to_OffScreen(TMathTools::BogenToMinutes(Bogen));
}
TPointF TMapToolsProjection::Minutes_to_OnScreen(const TMinutes& Minutes) const {
  return {Longitude_to_xOnScreen(Minutes.Lon), Latitude_to_yOnScreen(Minutes.Lat)};
}
TMinutes TMapToolsProjection::OnScreen_to_Minutes(const TPointF& P) const {
  return {xOnScreen_to_Longitude(P.X), yOnScreen_to_Latitude(P.Y)};
}
float TMapToolsProjection::Meter_to_OnScreen(float Meter) const {
  return SeaMapPixPerSm * Meter / MetersPerSeaMile;
}
// The pixel rows of the minute of latitude about Lat, as the chart's own scale is the rows of the
// minute above its south edge.
float TMapToolsProjection::Meter_to_OnScreenAt(float Meter, float Lat) const {
  // A minute of latitude is one sea mile, so the rows between half a minute below and half a
  // minute above Lat are the pixels per mile there. On a Mercator chart they grow towards the
  // poles, which the single SeaMapPixPerSm does not follow.
  const float rows =
      std::fabs(MercatorTools->GetLatToPix(Lat + 0.5f) - MercatorTools->GetLatToPix(Lat - 0.5f));
  return rows * Meter / MetersPerSeaMile;
}
float TMapToolsProjection::OnScreen_To_Meter(const TPointF& P1, const TPointF& P2) const {
  // Without a scale there is no distance to give; 0 also avoids the division by zero.
  if (SeaMapPixPerSm == 0) return 0;
  return std::hypot(P2.X - P1.X, P2.Y - P1.Y) * MetersPerSeaMile / SeaMapPixPerSm;
}
void TMapToolsProjection::ScaleToPix(const TListMinutes& ListMinutes, TPolygon& Polygon) const {
  // The caller sizes Polygon beforehand. Points beyond the shorter of the two lists are left as
  // they were, and nothing is appended.
  const size_t n = std::min(ListMinutes.size(), Polygon.size());
  for (size_t i = 0; i < n; ++i) Polygon[i] = Minutes_to_OffScreen(ListMinutes[i]);
}
bool TMapToolsProjection::GetOnOffScreen(const TMinutes& Minutes) const {
  return TMathTools::GetInSquare(Minutes, OffScreenP1, OffScreenP2);
}

TPointF TMapToolsProjection::SeaChartPoint(const TMinutes& Minutes) const {
  return {Longitude_to_xSeaChart(Minutes.Lon), Latitude_to_ySeaChart(Minutes.Lat)};
}
TMinutes TMapToolsProjection::SeaChartPosition(float x, float y) const {
  return {xSeaChart_to_Longitude(x), ySeaChart_to_Latitude(y)};
}

// ----- Screen set-up -------------------------------------------------------------------------

void TMapToolsProjection::InitScreenSize(float Width, float Height, TInterfaceMap& InterfaceMap) {
  ScreenWidth = Width;
  ScreenHeight = Height;
  InterfaceMap.MapWidth = Width;
  InterfaceMap.MapHeight = Height;
}

void TMapToolsProjection::InitOnScreen(const TInterfaceMap& InterfaceMap) {
  ScreenCenterGeo = InterfaceMap.MapCenter;
  // A stored centre that lies outside this chart, for instance one kept from another chart, is
  // replaced by the chart's middle, so the view starts on the chart.
  if (!TMathTools::GetInSquare(ScreenCenterGeo, SeaMap.P1, SeaMap.P2))
    ScreenCenterGeo = TMathTools::GetCenter(SeaMap.P1, SeaMap.P2);
}

// The screen's width is the starting width of the chart; it has to be set before SeaMap is handed
// to MercatorTools for the projection.
void TMapToolsProjection::InitMapScreen() { SeaMap.Width = ScreenWidth; }

void TMapToolsProjection::InitOffScreen(TInterfaceMap& InterfaceMap) {
  // A printed chart is never dragged: the sheet's view is all of it that is ever drawn.
  const bool printer = InterfaceMap.Device == TInterfaceMap::kDevicePrinter;
  const float dimension = printer ? 1.0f : OffScreenDimension;
  // The bitmap is sized by the longer side in both directions, so its extent is the same in
  // portrait and landscape unless the chart itself is smaller.
  const float side = std::max(ScreenWidth, ScreenHeight);
  OffScreenWidth = std::min(dimension * side, SeaMap.Width);
  OffScreenHeight = std::min(dimension * side, SeaMap.Height);
  // Synchronize returns after the main thread has run the block, so the captured references stay
  // alive and the bitmap is ready for the steps that follow.
  TThread::Synchronize(nullptr, [&] {
    const int32_t w = RoundInt(OffScreenWidth), h = RoundInt(OffScreenHeight);
    // A bitmap of the size is kept (the same one across a zoom, the screen's across a print):
    // fresh pixel memory costs a page fault per page before the first pixel is drawn.
    const auto fits = [w, h](const std::unique_ptr<TBitmap>& b) {
      return b && b->Width() == w && b->Height() == h;
    };
    // The first print set-up puts the screen's bitmap aside. A further one finds the spare taken
    // and leaves it, so a printer bitmap does not replace it.
    if (printer && !SpareOffScreen) SpareOffScreen = std::move(OffScreen);
    // Back on the screen, the spare returns if its size still matches. Otherwise it is dropped and
    // the size check below decides about the bitmap in use.
    if (!printer && SpareOffScreen) {
      if (fits(SpareOffScreen)) OffScreen = std::move(SpareOffScreen);
      SpareOffScreen.reset();
    }
    if (!fits(OffScreen)) OffScreen = std::make_unique<TBitmap>(w, h);
    TCanvas& canvas = OffScreen->Canvas();
    // As a new bitmap's: the text sizes below and the first layer's record start from these.
    canvas.Stroke = TStrokeBrush{};
    canvas.Fill = TBrush{};
    canvas.Font = TFont{};
    // When the scene cannot begin, the bitmap exists but is neither cleared nor measured, and
    // MapTextWidth and MapTextHeight keep their former values.
    if (!canvas.BeginScene()) return;
    // A loaded chart's redraw, which follows, paints every pixel with the water first.
    if (!InterfaceMap.MapLoaded) OffScreen->Clear(TAlphaColors::White);
    InterfaceMap.MapTextWidth = canvas.TextWidth("A");
    InterfaceMap.MapTextHeight = canvas.TextHeight("A");
    canvas.EndScene();
  });
}

void TMapToolsProjection::InitPrinterScreen() {
  TThread::Synchronize(nullptr, [&] {
    PrinterScreen = std::make_unique<TBitmap>(RoundInt(ScreenWidth), RoundInt(ScreenHeight));
    PrinterScreen->Clear(TAlphaColors::White);
  });
}

// The bitmap is placed first because ScreenOffset counts from its corner. Both passes go from the
// wanted centre to an offset, clamp it and work the centre out again, so near the chart's edge
// ScreenCenterGeo ends up different from the centre asked for.
void TMapToolsProjection::SetScreenPosition() {
  OffScreenCenterGeo = ScreenCenterGeo;
  OffScreenCenter = SeaChartPoint(OffScreenCenterGeo);
  GetOffScreenOffset();
  SetOffScreenIntoSeaMap();
  ScreenCenter = SeaChartPoint(ScreenCenterGeo);
  GetOnScreenOffset();
  SetOnScreenIntoOffScreen();
}

void TMapToolsProjection::GetOffScreenOffset() {
  OffScreenOffset = {RoundInt(OffScreenCenter.X - OffScreenWidth / 2),
                     RoundInt(OffScreenCenter.Y - OffScreenHeight / 2)};
}

void TMapToolsProjection::SetOffScreenIntoSeaMap() {
  // With a chart 5000 wide and a bitmap 2000 wide the offset stays within 0 to 3000. The inner max
  // keeps the upper limit from falling below 0, for which std::clamp is undefined.
  OffScreenOffset.X =
      std::clamp(OffScreenOffset.X, 0, std::max(0, RoundInt(SeaMap.Width - OffScreenWidth)));
  OffScreenOffset.Y =
      std::clamp(OffScreenOffset.Y, 0, std::max(0, RoundInt(SeaMap.Height - OffScreenHeight)));
  SetCenterOffScreen();
  OffScreenP1 = SeaChartPosition(OffScreenOffset.X, OffScreenOffset.Y);
  OffScreenP2 =
      SeaChartPosition(OffScreenOffset.X + OffScreenWidth, OffScreenOffset.Y + OffScreenHeight);
  // Rounded offsets and the conversion back to minutes can put a corner slightly outside the
  // chart, so the corners are held to its bounds before the tiles are chosen.
  for (TMinutes* p : {&OffScreenP1, &OffScreenP2}) {
    p->Lon = std::clamp(p->Lon, SeaMap.P1.Lon, std::max(SeaMap.P1.Lon, SeaMap.P2.Lon));
    p->Lat = std::clamp(p->Lat, SeaMap.P1.Lat, std::max(SeaMap.P1.Lat, SeaMap.P2.Lat));
  }
  SetTilesOnOffScreen();
}

// Has to run after the offset was clamped, so that the centre describes where the bitmap really
// lies and not where it was wanted.
void TMapToolsProjection::SetCenterOffScreen() {
  OffScreenCenter = {OffScreenWidth / 2 + OffScreenOffset.X,
                     OffScreenHeight / 2 + OffScreenOffset.Y};
  OffScreenCenterGeo = SeaChartPosition(OffScreenCenter.X, OffScreenCenter.Y);
}

void TMapToolsProjection::GetOnScreenOffset() {
  // With the view centre at chart x 3100, a screen 800 wide and a bitmap offset of 2000, the view
  // starts 700 pixels into the bitmap.
  ScreenOffset = {RoundInt(ScreenCenter.X - ScreenWidth / 2 - OffScreenOffset.X),
                  RoundInt(ScreenCenter.Y - ScreenHeight / 2 - OffScreenOffset.Y)};
}

void TMapToolsProjection::SetOnScreenIntoOffScreen() {
  ScreenOffset.X =
      std::clamp(ScreenOffset.X, 0, std::max(0, RoundInt(OffScreenWidth - ScreenWidth)));
  ScreenOffset.Y =
      std::clamp(ScreenOffset.Y, 0, std::max(0, RoundInt(OffScreenHeight - ScreenHeight)));
  SetCenterOnScreen();
}

void TMapToolsProjection::SetCenterOnScreen() {
  ScreenCenter = {OffScreenOffset.X + ScreenOffset.X + ScreenWidth / 2,
                  OffScreenOffset.Y + ScreenOffset.Y + ScreenHeight / 2};
  ScreenCenterGeo = SeaChartPosition(ScreenCenter.X, ScreenCenter.Y);
}

// The order matters. GetMercator needs the chart width from InitMapScreen; the bitmap is capped by
// the projected chart's size; the symbol sizes read SeaMapPixPerSm; and the bar for the current
// uses ScaleArrowCurrent from SetScaleGraphics and the height of the map's bar.
void TMapToolsProjection::GetDeviceProjection(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  InitOnScreen(map);
  InitMapScreen();
  MercatorTools->GetMercator(map, SeaMap, ScreenWidth, ScreenHeight);
  InitOffScreen(map);
  SeaMapPixPerSm = MercatorTools->PixPerSm;
  SetScreenPosition();
  SetScaleGraphics(map);
  GetScaleBarMap();
  GetScaleBarCurrent();
}

// The scale does not change in a pan, so SeaMapPixPerSm, the symbol sizes and the scale bars are
// kept as the last GetDeviceProjection left them.
void TMapToolsProjection::GetDevicePan(TInterfaceMap& InterfaceMap) {
  InitOnScreen(InterfaceMap);
  MercatorTools->GetPanelUrsprung(SeaMap);
  InitOffScreen(InterfaceMap);
  SetScreenPosition();
}

// Projects the chart once with zoom 0 to learn its home scale, then puts the former zoom back into
// map. The chart is not projected again at that zoom here, so a caller that goes on drawing needs
// GetDeviceProjection afterwards.
void TMapToolsProjection::GetZoomeHome(TInterfaceMap& map) {
  const float keptZoom = map.MapZoom;
  map.MapZoom = 0;
  InitMapScreen();
  MercatorTools->InitMercator(SeaMap);
  MercatorTools->GetMercator(map, SeaMap, ScreenWidth, ScreenHeight);
  MercatorTools->SetMapPixHome(SeaMap);
  map.MapPixPerSmHome = MercatorTools->PixPerSm;
  map.MapZoom = keptZoom;
  GetZoomSettings(map);
}

void TMapToolsProjection::GetZoomSettings(TInterfaceMap& InterfaceMap) {
  // A chart of no height has no pixels per mile; its zoom then stays fixed instead of infinite.
  const float home = InterfaceMap.MapPixPerSmHome;
  // At full zoom half a sea mile fills the home width. A chart 1000 pixels wide at 50 pixels per
  // mile spans 20 miles, which gives a maximum of 40 and 2000 pixels per mile, or 1000 for half a
  // mile.
  InterfaceMap.MapZoomMax = home > 0 ? SeaMap.Width / home / 0.5f : 1.0f;
  InterfaceMap.MapZoomStep =
      SeaMap.Width * MercatorTools->MapSmHome / InterfaceMap.MapZoomMax / 0.5f;
  SeaMapPixPerSmMin = home;
  SeaMapPixPerSmMax = home * InterfaceMap.MapZoomMax;
}

// ----- Zoom and scales -----------------------------------------------------------------------

float TMapToolsProjection::GetZoomMapStep(const TInterfaceMap& InterfaceMap) const {
  const float max = InterfaceMap.MapZoomMax;
  if (max < 5) return max / 20;
  const float f = TMathTools::GetLinearExpression(InterfaceMap.MapZoom, 1.0f, 0.35f, max / 2, 1.0f);
  return f * max / 25;
}

TAccessibleValues TMapToolsProjection::ZoomValues(const TInterfaceMap& InterfaceMap) const {
  // Written as the shortest text that reads back as the same number, whatever the locale.
  const auto text = [](auto value) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
  };
  return {{"Zoom", text(InterfaceMap.MapZoom)},
          {"ZoomStep", text(GetZoomMapStep(InterfaceMap))},
          {"ZoomMax", text(InterfaceMap.MapZoomMax)},
          {"ZoomStepWidth", text(InterfaceMap.MapZoomStep)},
          {"HomeWidth", text(MercatorTools->MapPixHome)},
          {"MercatorConstant", text(TMercatorTools::MercatorConstant)}};
}

// Delta gives the direction alone; its size counts only for the threshold of 1, below which a
// gesture is ignored. True tells the caller that MapZoom was written and the chart has to be
// projected again.
bool TMapToolsProjection::GetZoomLevelMobile(float Delta, TInterfaceMap& InterfaceMap,
                                             bool IsIPad) {
  if (std::fabs(Delta) <= 1) return false;
  // The speed counts from 1 and is held to the table, so 0 reads the first factor and a value too
  // large the last.
  const size_t speed = std::clamp<size_t>(InterfaceMap.MapZoomSpeed, 1, MobileZoomFactors.size());
  float step = GetZoomMapStep(InterfaceMap) * MobileZoomFactors[speed - 1];
  if (!IsIPad) step *= 1.5f;
  // Index 3 is neutral and one index more adds 20 percent: 5 gives (2 * 20 + 100) / 100 = 1.4.
  if (InterfaceMap.MapZoomSpeedIndex != 3)
    step *= ((InterfaceMap.MapZoomSpeedIndex - 3) * 20 + 100) / 100.0f;
  if (Delta > 0 && InterfaceMap.MapZoom < InterfaceMap.MapZoomMax) {
    InterfaceMap.MapZoom += step;
    return true;
  }
  if (Delta < 0 && InterfaceMap.MapZoom > 1) {
    InterfaceMap.MapZoom = std::max(1.0f, InterfaceMap.MapZoom - step);
    return true;
  }
  return false;
}

// Tries whole font sizes from 4 upwards until eight letters w are wider than Factor sea miles. The
// size is counted up before the width is tested, so the result is one above the last size
// measured: if 6 is the first too wide, 7 is returned. The least result is 5, also for an infinite
// target.
float TMapToolsProjection::SetScaleGraphicsText(float Factor) const {
  const float target = Factor * MercatorTools->PixPerSm;
  // The one-pixel bitmap exists to provide a canvas for measuring; nothing is drawn on it.
  TBitmap bitmap(1, 1);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.Family = "ArialMT";
  // The largest size worth trying: the text is wider than the size itself, so beyond the target
  // no size can still fit; this ends the search for any target, also an infinite one.
  const float limit = std::isfinite(target) ? std::max(4.0f, target) + 2 : 4.0f;
  float s = 4;
  float width = 0;
  do {
    canvas.Font.Size = s;
    s += 1;
    width = canvas.TextWidth("wwwwwwww");
  } while (width <= target && s <= limit);
  return s;
}

// Derives symbol, text and line sizes from the present scale, so it has to run again after
// SeaMapPixPerSm or MapScaleCurrent changes. The text sizes come first because towns, POIs and
// buoys take them over.
void TMapToolsProjection::SetScaleGraphics(TInterfaceMap& InterfaceMap) {
  TThread::Synchronize(nullptr, [&] {
    ScaleTextLarge = SetScaleGraphicsText(0.4f);
    ScaleTextMedium = SetScaleGraphicsText(0.25f);
    ScaleTextSmall = SetScaleGraphicsText(0.1f);
  });
  for (TTextItem& town : ListTowns) {
    town.ScaleBullit = ScaleTextLarge / 2;
    town.ScaleText = ScaleTextLarge;
  }
  for (TTextItem& poi : ListPOIs) {
    poi.Bullit = 35;
    poi.ScaleText = ScaleTextMedium;
  }
  // Buoy symbols grow with the zoom up to a limit of 12, reached by a at 300 pixels per mile and
  // by b at 540.
  const float a = std::min(SeaMapPixPerSm / 25, 12.0f);
  const float b = std::min(SeaMapPixPerSm / 45, 12.0f);
  for (TTextItem& buoy : InterfaceMap.MapListBuoys) {
    switch (buoy.Bullit) {
      case 21:
        buoy.ScaleBullit = b / 2;
        break;
      case 22:
        buoy.ScaleBullit = b / 1.6f;
        break;
      case 13:
        buoy.ScaleBullit = b / 1.5f;
        break;
      case 26:
      case 29:
        buoy.ScaleBullit = b / 1.8f;
        break;
      case 28:
      case 31:
        buoy.ScaleBullit = b / 13;
        break;
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
      case 38:
        buoy.ScaleBullit = a / 1.5f;
        break;
      default:
        buoy.ScaleBullit = b;
    }
    // Has to follow the switch above, as several kinds take the text size from the ScaleBullit
    // just set. With b at 10, kind 13 gets a symbol of 6.67 and text of 13.3.
    switch (buoy.Bullit) {
      case 0:
        buoy.ScaleText = buoy.ScaleBullit;
        break;
      case 13:
      case 26:
      case 29:
        buoy.ScaleText = 2 * buoy.ScaleBullit;
        break;
      case 28:
      case 31:
        buoy.ScaleText = 12 * buoy.ScaleBullit;
        break;
      default:
        buoy.ScaleText = ScaleTextSmall;
    }
  }
  ScaleGestureMoveMark = 2 * b;
  ScaleArrowCurrent = InterfaceMap.MapScaleCurrent * SeaMapPixPerSm / 60;
  ScaleArrowWind = SeaMapPixPerSm / 800;
  ScaleArrowWindRIB = SeaMapPixPerSm / 400;
  ScaleGPSLocation = 3;
  ScaleGPSLocationRadius = 10;
  // The routing line is 1 wide up to 200 pixels per mile and 4 wide from 800 on.
  ScaleLineRouting = std::clamp(SeaMapPixPerSm / 200, 1.0f, 4.0f);
  ScaleLineRoutingTrack = ScaleLineRouting / 2;
  ScaleLineTracking = std::clamp(SeaMapPixPerSm / 400, 0.5f, 1.5f);
  ScaleMarkBoundary = b / 2;
  SetScaleBoats(InterfaceMap);
  ScaleBoatsFinalTack = SeaMapPixPerSm / 14;
  ScaleBoatsRIB = std::min(SeaMapPixPerSm / 400, 2.5f);
}

void TMapToolsProjection::SetScaleBoats(const TInterfaceMap& InterfaceMap) {
  // The size index comes from the settings and is held to the table, so one out of range takes the
  // nearest factor instead of reading past the end.
  const auto factor = [](int32_t index) {
    return ScaleFactors[static_cast<size_t>(
        std::clamp<int32_t>(index, 0, ScaleFactors.size() - 1))];
  };
  ScaleBoatsRouting = SeaMapPixPerSm / 850 * factor(InterfaceMap.MapBoatSizeRouting);
  ScaleBoatsTracking = SeaMapPixPerSm / 850 * factor(InterfaceMap.MapBoatSizeTracks);
}

void TMapToolsProjection::SetScaleMap(const TInterfaceMap& InterfaceMap) {
  SetScaleBoats(InterfaceMap);
}

// The arrows' scale is worked out anew before the bar, whose length depends on it. The map's own
// bar does not depend on MapScaleCurrent and is left alone.
void TMapToolsProjection::SetScaleCurrent(float Delta, TInterfaceMap& InterfaceMap) {
  InterfaceMap.MapScaleCurrent =
      std::clamp(InterfaceMap.MapScaleCurrent + Delta, TInterfaceMap::kMinScaleCurrent,
                 TInterfaceMap::kMaxScaleCurrent);
  SetScaleGraphics(InterfaceMap);
  GetScaleBarCurrent();
}

void TMapToolsProjection::GetScaleBarMap() {
  const float half = ScreenWidth / 2;
  TBarStep chosen{0, 1};
  // Keeps the longest step that fits half the screen. At 80 pixels per mile and a width of 1000, 5
  // miles take 400 pixels and fit, while 10 would take 800. The condition on the scale ends the
  // loop at scale 0, where no length would ever be too long.
  for (size_t i = 0; SeaMapPixPerSm >= 1; ++i) {
    const TBarStep step = i < BarSteps.size()
                              ? BarSteps[i]
                              : TBarStep{5.0f * static_cast<float>(i - BarSteps.size() + 2), 0};
    if (step.Value * SeaMapPixPerSm > half) break;
    chosen = step;
  }
  float length = chosen.Value * SeaMapPixPerSm;
  if (chosen.Value == 0) {
    chosen = BarSteps[0];
    length = half;
  }
  ScaleBarMap.Text = FixedText(chosen.Value, chosen.Decimals) + " nm";
  // The factor 1.2 matches the box DrawText puts around a text. Without a bitmap there is no
  // canvas to measure on, and the height is 0.
  const float h = OffScreen ? 1.2f * OffScreen->Canvas().TextHeight(ScaleBarMap.Text) : 0.0f;
  ScaleBarMap.P1 = {ScreenWidth - length - 5, ScreenHeight - 6};
  ScaleBarMap.P2 = {ScreenWidth - 5, ScaleBarMap.P1.Y};
  ScaleBarMap.P11 = {ScaleBarMap.P1.X, ScaleBarMap.P1.Y - h / 2};
  ScaleBarMap.P21 = {ScaleBarMap.P2.X, ScaleBarMap.P1.Y - h / 2};
  ScaleBarMap.PT = {(ScaleBarMap.P1.X + ScaleBarMap.P2.X) / 2, ScaleBarMap.P1.Y - h / 2};
}

void TMapToolsProjection::GetScaleBarCurrent() {
  // Starts at 0.25 knots, which stands even if its arrow is too long, and grows by 0.25 up to 2
  // while the arrow fits a 25th of the screen. At a width of 1000 and a ScaleArrowCurrent of 30,
  // 0.5 gives 30 pixels and fits in 40, but 0.75 gives 45.
  float v = 0.25f;
  while ((v + 0.25f) * 2 * ScaleArrowCurrent <= ScreenWidth / 25 && v + 0.25f <= 2) v += 0.25f;
  ScaleBarCurrent.Text = FixedText(v, 2) + " kts";
  ScaleBarCurrent.Polar = {v, std::numbers::pi_v<long double> / 2};
  const float len = 2 * v * ScaleArrowCurrent;
  const float textWidth = OffScreen ? OffScreen->Canvas().TextWidth(ScaleBarCurrent.Text) : 0.0f;
  // Centres arrow, gap and text together on x 95, with PA as the arrow's middle and PT as the
  // text's left end. An arrow of 30 and a text of 40 give PT 94 and PA 71: the arrow spans 56 to
  // 86, the text 94 to 134. The height comes from ScaleBarMap, which must be set before.
  ScaleBarCurrent.PT = {(len - textWidth) / 2 + 95 + 4, ScaleBarMap.PT.Y};
  ScaleBarCurrent.PA = {ScaleBarCurrent.PT.X - len / 2 - 8, ScaleBarMap.PT.Y};
}

// ----- Dragging the chart --------------------------------------------------------------------

void TMapToolsProjection::SetMoveMapOffset(float X, float Y) {
  MoveMapOffset = {ScreenOffset.X + X, ScreenHeight - Y + ScreenOffset.Y};
}

// The result is not clamped and may lie outside the bitmap; SetValidDragDirections reads exactly
// that to find the edge that was passed.
void TMapToolsProjection::SetOnScreenOffset(float X, float Y) {
  ScreenOffset = {RoundInt(MoveMapOffset.X - X), RoundInt(MoveMapOffset.Y - (ScreenHeight - Y))};
}

// A flag turns false once the view has passed the bitmap's edge in that direction. A negative X
// offset, for instance, means the view reaches beyond the left edge, so ValidDragRight is false.
void TMapToolsProjection::SetValidDragDirections() {
  ValidDragRight = ScreenOffset.X >= 0;
  ValidDragLeft = ScreenOffset.X <= OffScreenWidth - ScreenWidth;
  ValidDragDown = ScreenOffset.Y <= OffScreenHeight - ScreenHeight;
  ValidDragUp = ScreenOffset.Y >= 0;
}

// Re-centres the bitmap where a drag ran over its edge and the chart still continues there. A flag
// that stays false marks the chart's own edge, which SetOffsetsNotDragValid handles. ScreenCenter
// must be up to date, as SetOnScreenOffset does not change it.
bool TMapToolsProjection::GetMoveOffScreen(float X, float Y) {
  // The room left is worked out once, before the bitmap moves. On the right the fraction is cut
  // off because offsets are whole: at offset 3000 with 3000.4 to spare there is no further pixel
  // to move.
  const struct {
    bool* Flag;
    bool CanMove;
  } directions[] = {
      {&ValidDragDown, OffScreenOffset.Y + OffScreenHeight < SeaMap.Height},
      {&ValidDragUp, OffScreenOffset.Y > 0},
      {&ValidDragRight, OffScreenOffset.X > 0},
      {&ValidDragLeft, OffScreenOffset.X < std::trunc(SeaMap.Width - OffScreenWidth)},
  };
  bool moved = false;
  for (const auto& d : directions) {
    if (*d.Flag || !d.CanMove) continue;
    MoveOffScreenToOnScreenCenter(X, Y);
    *d.Flag = true;
    moved = true;
  }
  return moved;
}

// The bitmap's offset has to be clamped before ScreenOffset is derived from it, so that the view
// keeps its place on the chart. The grabbed point is recorded again because it counts in pixels of
// the bitmap that has just moved.
void TMapToolsProjection::MoveOffScreenToOnScreenCenter(float X, float Y) {
  OffScreenCenter = ScreenCenter;
  GetOffScreenOffset();
  SetOffScreenIntoSeaMap();
  GetOnScreenOffset();
  SetMoveMapOffset(X, Y);
}

bool TMapToolsProjection::GetDragValid() const {
  return ValidDragRight || ValidDragLeft || ValidDragUp || ValidDragDown;
}

// Holds the view at the passed edge and takes the grabbed point along, so that dragging back
// responds at once. With a stored 300 and the pointer at 320 the offset was -20; it becomes 0 and
// the point 320, and a move to 310 gives 10. Without the new point it would give -10.
void TMapToolsProjection::SetOffsetsNotDragValid(float X, float Y) {
  if (!ValidDragRight) ScreenOffset.X = 0;
  if (!ValidDragLeft) ScreenOffset.X = RoundInt(OffScreenWidth - ScreenWidth);
  if (!ValidDragRight || !ValidDragLeft) MoveMapOffset.X = ScreenOffset.X + X;
  if (!ValidDragDown) ScreenOffset.Y = RoundInt(OffScreenHeight - ScreenHeight);
  if (!ValidDragUp) ScreenOffset.Y = 0;
  if (!ValidDragDown || !ValidDragUp) MoveMapOffset.Y = ScreenHeight - Y + ScreenOffset.Y;
}
