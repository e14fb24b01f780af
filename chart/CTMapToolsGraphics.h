#pragma once
// Third level of the chart object: the boat outlines and the drawing operations every chart
// layer is built from (lines, circles, polygons, text, symbols, boats, wind barbs, current
// arrows and the copies between the chart's bitmaps).
//
// Every operation draws on the canvas given first and sets the stroke, fill and font it uses
// before each primitive (the two lighthouses keep the canvas's stroke width and dash). Positions
// in minutes are converted to off-screen pixels; pixel points are x to the right, y downwards.
// Nothing here changes chart state. UI thread only.
#include <string>

#include "chart/CTMapToolsProjection.h"
#include "platform/fmx/Graphics.h"

class TCoachBoat;

class TMapToolsGraphics : public TMapToolsProjection {
 public:
  /// Runs the projection level's constructor, then fills the four outlines.
  TMapToolsGraphics();
  ~TMapToolsGraphics();

  /// Start boat outline in outline units; y grows towards the stern, (0,-17) is the bow.
  TPolygon StartBoat;
  /// Racing boat outline; the reference point lies amidships.
  TPolygon SailingBoat;
  /// SailingBoat moved by (0,+17) so that the bow lies on the reference point.
  TPolygon SailingBoat2;
  /// Side view of a rigid inflatable, drawn unrotated.
  TPolygon RIB;

  // ----- Primitives ------------------------------------------------------------------------
  /// Begins a scene; false when the canvas cannot be drawn on now.
  bool BeginScene(TCanvas& Canvas) const;
  void EndScene(TCanvas& Canvas) const;
  /// Width in pixels of "wwwwwwww" in "ArialMT" at FontSize (left set on the canvas).
  float GetPixTextWidth(TCanvas& Canvas, float FontSize) const;
  /// A cross of two 20 px lines, width 1.5, through the pixel point.
  void DrawCross(TCanvas& Canvas, TAlphaColor Color, TPointF P) const;
  /// The same cross at the off-screen pixel of a position in minutes.
  void DrawCross(TCanvas& Canvas, TAlphaColor Color, const TMinutes& Position) const;
  /// A cross of two lines 2 x HalfLength long, of the given width.
  void DrawCross(TCanvas& Canvas, TPointF P, TAlphaColor Color, float Width,
                 float HalfLength) const;
  /// A filled circle outlined solid in LineColor.
  void DrawCircle(TCanvas& Canvas, TAlphaColor LineColor, TPointF Center, TAlphaColor FillColor,
                  float Width, float Radius) const;
  /// A circle outline, solid.
  void DrawCircle(TCanvas& Canvas, TAlphaColor Color, TPointF Center, float Width,
                  float Radius) const;
  /// A circle outline with a dash.
  void DrawCircle(TCanvas& Canvas, TAlphaColor Color, TPointF Center, TStrokeDash Dash, float Width,
                  float Radius) const;
  /// One segment between two pixel points.
  void DrawLine(TCanvas& Canvas, TAlphaColor Color, TPointF P1, TPointF P2, float Width,
                TStrokeDash Dash) const;
  /// A segment between each consecutive pair of positions; nothing for fewer than two.
  void DrawLine(TCanvas& Canvas, TAlphaColor Color, const TListMinutes& ListMinutes, float Width,
                TStrokeDash Dash) const;
  /// The same as DrawLine over a list of positions.
  void DrawListMinutes(TCanvas& Canvas, TAlphaColor Color, const TListMinutes& ListMinutes,
                       float Width, TStrokeDash Dash) const;
  /// A filled rectangle outlined solid, width 1.
  void DrawRect(TCanvas& Canvas, TAlphaColor LineColor, const TRectF& Rect,
                TAlphaColor FillColor) const;
  /// A polygon of pixel points: filled unless FillColor is 0, outlined (width 1, solid) unless
  /// LineColor is 0; nothing for fewer than three points.
  void DrawPolygon(TCanvas& Canvas, TAlphaColor LineColor, const TPolygon& Polygon,
                   TAlphaColor FillColor) const;
  /// The closed outline of pixel points, width 1; nothing for fewer than three points.
  void DrawPolyLine(TCanvas& Canvas, TAlphaColor Color, const TPolygon& Polygon,
                    TStrokeDash Dash) const;
  /// DrawPolygon of points in minutes (x longitude, y latitude).
  void DrawScaledPolygon(TCanvas& Canvas, TAlphaColor LineColor, const TPolygon& Polygon,
                         TAlphaColor FillColor) const;
  /// DrawPolyLine of points in minutes (x longitude, y latitude).
  void DrawScaledPolyLine(TCanvas& Canvas, TAlphaColor Color, const TPolygon& Polygon,
                          TStrokeDash Dash) const;
  /// The box DrawText fills with Text at P (Align as there), in the canvas's units; it sets the
  /// canvas's font to the face and Size DrawText uses.
  TRectF TextBox(TCanvas& Canvas, TPointF P, const std::string& Text, TTextAlign Align,
                 float Size) const;
  /// One line of text in "ArialMT" at Size (rounded) in a box 1.2 times the text's size,
  /// vertically centred on P: Center centres it on P, Leading starts it at P, Trailing ends it
  /// at P.
  void DrawText(TCanvas& Canvas, TPointF P, const std::string& Text, TTextAlign Align,
                TAlphaColor Color, float Size) const;
  /// DrawText on OffScreen, moved back inside the part of it the chart shows where the text
  /// would reach past that part's edge (as far as it fits): the label of a thing near the edge
  /// is read whole. Where P itself is out of sight, the text is drawn as DrawText draws it.
  void DrawTextShown(TCanvas& Canvas, TPointF P, const std::string& Text, TTextAlign Align,
                     TAlphaColor Color, float Size) const;
  /// Strokes the rectangle solid in a scene of its own; nothing when the scene cannot begin.
  void DrawMapFrame(TCanvas& Canvas, TAlphaColor Color, float Width, const TRectF& Rect) const;

  // ----- Bitmap copies ---------------------------------------------------------------------
  /// Copies the view window of OffScreen onto (0,0)-(ScreenWidth,ScreenHeight) of the canvas.
  void CopyOffScreenToCanvas(TCanvas& Canvas) const;
  /// Copies StoredScreen whole onto the same rectangle.
  void CopyStoredScreenToCanvas(TCanvas& Canvas) const;
  /// Replaces StoredScreen by a ScreenWidth x ScreenHeight copy of the view window; the bitmap
  /// argument is not read.
  void CopyBitmapToStoredScreen(const TBitmap* Bitmap);
  /// Draws PrinterScreen whole into Destination in a scene of its own.
  void CopyPrinterScreenToCanvas(TCanvas& Canvas, const TRectF& Destination) const;

  // ----- Symbols ---------------------------------------------------------------------------
  /// Draws the symbol of the item's Bullit kind; true when the caller shall also draw the label.
  bool DrawBullit(TCanvas& Canvas, int32_t CourseType, const TTextItem& Item) const;
  /// The item's label beside its symbol; nothing when ScaleText is below 5.
  void DrawTextItem(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitTown(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitAberdeen(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitSpGY(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitFort(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitRYSFlag(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitLightHouseSmall(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitLightHouseHuge(TCanvas& Canvas, const TTextItem& Item) const;
  void DrawBullitShipChannel(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item) const;
  void DrawBullitRacing(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item) const;
  void DrawSmallBullitCircleRacing(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item) const;
  void DrawSmallBullitTriangleRacing(TCanvas& Canvas, TAlphaColor Color,
                                     const TTextItem& Item) const;
  void DrawSmallBullitZylinderRacing(TCanvas& Canvas, TAlphaColor Color,
                                     const TTextItem& Item) const;
  void DrawBullitFlatNS(TCanvas& Canvas, TAlphaColor UpperColor, TAlphaColor LowerColor,
                        const TTextItem& Item) const;
  void DrawBullitFlatEW(TCanvas& Canvas, TAlphaColor UpperColor, TAlphaColor MiddleColor,
                        TAlphaColor LowerColor, const TTextItem& Item) const;
  /// A blue start boat at the item's position, turned by item.Angle (radians).
  void DrawStartBoat(TCanvas& Canvas, const TTextItem& Item) const;
  /// The same at a pixel point with the first character of the name; nothing when hidden.
  void DrawStartBoat(TCanvas& Canvas, const TTextItem& Item, TPointF P) const;
  /// A circle of radius ScaleBullit in Color at the item's position.
  void DrawMovableMark(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item) const;
  /// The same at a pixel point with the first character of the name; nothing when hidden.
  void DrawMovableMark(TCanvas& Canvas, TAlphaColor Color, const TTextItem& Item, TPointF P) const;

  // ----- Boats -----------------------------------------------------------------------------
  /// An outline turned by SailingAngle (radians clockwise from north) and scaled by Scale at P,
  /// with an optional heading stick and boom. TackSide -1 or 1 and CourseType 0 (reach), 1 (run)
  /// or 2 (beat) place the boom; any other pair draws none. AttackAngle in degrees: shown from
  /// 2.0 on with the boom.
  void DrawBoat(TCanvas& Canvas, TAlphaColor Color, TPointF P, float Scale, int32_t TackSide,
                float AttackAngle, float SailingAngle, int32_t CourseType, const TPolygon& Outline,
                bool Heading, bool Sails) const;
  void DrawSailingBoat(TCanvas& Canvas, TAlphaColor Color, const TBoat& Boat, int32_t CourseType,
                       bool Advantage) const;
  void DrawTrackingBoat(TCanvas& Canvas, TAlphaColor Color, const TBoat& Boat,
                        bool Advantage) const;
  /// The outline scaled, unrotated, at P.
  void DrawRIB(TCanvas& Canvas, TAlphaColor Color, TPointF P, float Scale,
               const TPolygon& Outline) const;
  /// A coach boat (its chart slot) downwind of its position with its "Boat n - owner" label.
  void DrawCoachBoat(TCanvas& Canvas, TAlphaColor Color, const TCoachBoat& CoachBoat, int32_t Index,
                     float Scale) const;
  /// The routed bowline with its attack line and the dots every fifth point.
  void DrawBowlineRouting(TCanvas& Canvas, const TListMinutes& ListMinutes) const;
  void DrawAdvantageLine(TCanvas& Canvas) const;

  // ----- Wind and current ------------------------------------------------------------------
  /// A wind barb at a position; Wind.Betrag in knots, Winkel in radians. With Text the wind's
  /// speed and direction are written beside the shaft's end.
  void DrawArrowWind(TCanvas& Canvas, TAlphaColor Color, const TMinutes& Position,
                     const TPolar& Wind, float Scale, bool Text) const;
  /// Feather number FeatherIndex of a barb whose shaft starts at ShaftStart: full or half, with
  /// the (x, y) offsets of a half and of a full feather.
  void DrawFederWind(TCanvas& Canvas, TAlphaColor Color, const TPolar& Wind, TPointF ShaftStart,
                     float ShaftLength, int32_t FeatherIndex, bool Full, TPointF HalfFeather,
                     TPointF FullFeather, float Width) const;
  /// A block arrow of length 2 x Betrag x ScaleArrowCurrent centred on P; nothing for a
  /// negative Betrag.
  void DrawArrowCurrent(TCanvas& Canvas, TAlphaColor FillColor, TPointF P,
                        const TPolar& Current) const;
  void DrawArrowCurrent(TCanvas& Canvas, TAlphaColor FillColor, const TMinutes& Position,
                        const TPolar& Current) const;
  /// Direction and speed of a current as two lines of text; nothing while ScaleTextSmall is
  /// below 5.
  void DrawNumericCurrent(TCanvas& Canvas, const TMinutes& Position, const TPolar& Current) const;

 private:
  void DrawBoom(TCanvas& Canvas, TPointF P, float Scale, float Sin, float Cos, int32_t TackSide,
                int32_t CourseType) const;
};
