#pragma once
// Fourth level of the chart object: one drawing operation per layer of the chart itself and of
// its environment (water, tiles, restricted areas, text items, fields, coach boats, overlays).
//
// Each layer reads the chart's state, the state hub the chart refers to, or the container handed
// to it, decides by their switches whether it has anything to show, and draws within the scene
// its caller opened (the water opens its own). Layers change no state and report no error:
// switches that are off, inactive containers and empty lists draw nothing. UI thread only.
#include "chart/CTMapToolsGraphics.h"

class TCube2D;
class TSimulatorField;
class TInterfaceMap;
class TInterfaceCoachBoat;
class TInterfaceAnalytics;
class TInterfaceCourse;
class TInterfaceRouting;

class TMapToolsCustomGraphics : public TMapToolsGraphics {
 public:
  TMapToolsCustomGraphics();
  ~TMapToolsCustomGraphics();

  /// Clears the whole canvas to the water colour in a scene of its own.
  void DrawWater(TCanvas& Canvas) const;
  /// The tiles flagged Draw, layer by layer, with their grid lines when DrawGrid is set, then
  /// the restricted areas.
  void DrawMap(TCanvas& Canvas, bool DrawGrid) const;
  /// The west and north edges of a tile that is not in the first column or row.
  void DrawMapTilesGrid(TCanvas& Canvas, const TTiles& Tile) const;
  /// The restricted areas of ListRestricted as dashed closed outlines. The list holds polygons
  /// one after another, each behind a header entry (Lon -1, Lat the number of points that
  /// follow); points beyond a header's count and points before the first header are ignored.
  void DrawRestrictedLines(TCanvas& Canvas) const;
  /// The fixed items of the charts "Auckland.map" and "Havnholm.map"; nothing for others.
  void DrawSpecialItems(TCanvas& Canvas, const TInterfaceMap& InterfaceMap) const;
  /// Every item's symbol and, where the symbol allows, its label.
  void DrawListTextItem(TCanvas& Canvas, int32_t CourseType, const TListTextItem& List) const;
  /// The same, skipping the twelve movable marks at the head of the list while movable marks
  /// are hidden.
  void DrawListTextItemLimited(TCanvas& Canvas, int32_t CourseType,
                               const TListTextItem& List) const;
  /// The current of every cube position on the off-screen bitmap at the shown time: "Slack",
  /// numbers or an arrow (blue for the first cube, cyan for the others).
  void DrawCurrentField(TCanvas& Canvas, const TCube2D& Cube) const;
  /// The simulator current's arrows on water.
  void DrawCurrentField(TCanvas& Canvas, const TSimulatorField& Field) const;
  /// Whether the cube's or the field's current is drawn at the shown time: a cube whose fields
  /// do not reach it keeps the current of the last time they did, which nothing may show.
  static bool ShowsCurrentField(const TCube2D& Cube);
  static bool ShowsCurrentField(const TSimulatorField& Field);
  /// Wind barbs of the first cube's positions on the off-screen bitmap.
  void DrawWindField(TCanvas& Canvas, const TCube2D& Cube) const;
  /// Wind barbs of every simulator wind vector.
  void DrawWindField(TCanvas& Canvas, const TSimulatorField& Field) const;
  /// The coach boats' selected current measurements with time, value and date as switched on.
  void DrawMeasuredCurrent(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The coach boats' filtered wind measurements as grey barbs.
  void DrawMeasuredWind(TCanvas& Canvas, const TInterfaceCoachBoat& InterfaceCoachBoat) const;
  /// The active coach boats with their wind.
  void DrawListCoachBoats(TCanvas& Canvas, const TInterfaceCoachBoat& InterfaceCoachBoat) const;
  /// The strip charts' picked position and the current strip chart's fetch circle.
  void DrawStripPosition(TCanvas& Canvas, const TInterfaceAnalytics& InterfaceAnalytics) const;
  /// The distance scale bar (view pixels).
  void DrawScaleMap(TCanvas& Canvas) const;
  /// The current scale arrow (view pixels) when the scale is switched on.
  void DrawScaleCurrent(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The tide bar (view pixels) when tides are loaded.
  void DrawTidesBar(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The GPS position on the view window's canvas when GPS is active.
  void DrawGPSLocation(TCanvas& Canvas, const TInterfaceMap& InterfaceMap) const;

  // ----- Course, routing and track layers (CTMapToolsCustomGraphicsCourse.cpp) ---------------
  // A routed boat b is shown when it is in time, routed and drawn (`RoutingInTime`,
  // `RunRouting`, `DrawRouting`); its leg k is shown when its result exists and the course leg
  // k is drawn (`DrawLeg`) or all its legs are (`DrawAllLegs`). A chain is a line through the
  // off-screen pixels of consecutive points. Marks or legs a list does not hold draw nothing.
  /// The course-area circles with their names, whatever the set's switch.
  void DrawCourseAreas(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// Start box, start and finish lines and the legs between the marks, the waypoint leg
  /// being shown in blue; not while a mark is moved, nor when printing without marks.
  void DrawCourseLine(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// Every boundary but the one being edited: its line and three handles.
  void DrawBoundaries(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The final tack of every shown beat longer than 20 pixels with its course in degrees.
  void DrawFinalTack(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The two laylines of every shown beat or run that has both, in green.
  void DrawLaylines(TCanvas& Canvas, const TInterfaceCourse& InterfaceCourse,
                    const TInterfaceRouting& InterfaceRouting) const;
  /// The best course of every shown leg, in red.
  void DrawRouting(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The small boats along the shown legs; not for the special layouts 1 and 2.
  void DrawListBoatsRouting(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// Each routed boat at its point of the shown leg at the shown time; in layouts 1 and 2 the
  /// winner of the advantage line with it; its attack angle labelled in the degrees every
  /// routing stores.
  void DrawSingleBoats(TCanvas& Canvas, const TInterfaceCourse& InterfaceCourse,
                       const TInterfaceRouting& InterfaceRouting) const;
  /// The selected tracks with their derived currents and the panels' pin ends.
  void DrawListTracks(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// The boats of the selected tracks, then the panels' bowlines.
  void DrawListBoatsTracking(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// Layouts 1 and 2: picks the competitor nearest the finish end of the shown leg's line,
  /// sets `AdvantageLine` and both `IndexAdvLine` (-1 with fewer than two competitors) and shows
  /// the leader board, sorted by distance in metres. Other layouts show an empty board. With
  /// the advantage line switched off, no boat keeps it.
  void GetAdvantageLine(TCanvas& Canvas, TDataFactory& DataFactory);
  /// While a course mark is dragged: its circle, the course lines and the marks in view
  /// pixels. Hands itself over to the UI thread.
  void DrawGestureMovableMark(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// While a mark is moved: start and finish lines between the view pixels of PixelList.
  void DrawGestureLines(TCanvas& Canvas, const TListPointF& PixelList,
                        const TInterfaceCourse& InterfaceCourse) const;
  /// The waypoint legs of a mark drag; marks from 12 on are taken from their positions.
  void DrawGestureWaypoints(TCanvas& Canvas, const TListPointF& PixelList,
                            const TInterfaceCourse& InterfaceCourse,
                            const TInterfaceMap& InterfaceMap) const;
  /// While a boundary is dragged: its line and the circle round the dragged handle. Hands
  /// itself over to the UI thread.
  void DrawGestureBoundary(TCanvas& Canvas, TDataFactory& DataFactory) const;

 private:
  void DrawTile(TCanvas& Canvas, const TTiles& Tile, bool DrawGrid) const;
  void DrawOpenLine(TCanvas& Canvas, TAlphaColor Color, const TPolygon& Polygon, float Width,
                    TStrokeDash Dash) const;
};
