// The layers of the race course, the routed boats and the recorded tracks, the advantage line
// with its leader board, and the overlays that follow a dragged mark or boundary.
//
// Notation: off(p) is the off-screen pixel of position p, on(p) its view pixel; mark k is entry
// k of `MapListBuoys`; W is the course's waypoint list and n its length.
#include "chart/CTMapToolsCustomGraphics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

namespace {
constexpr TAlphaColor kLaylineGreen = 0xFF008000;
constexpr int32_t kWaypointLayout = 0;
constexpr int32_t kTriangleLayout = 5;
constexpr int32_t kTrapezoidLayout = 6;
constexpr int32_t kPrinting = 3;
// The course marks that the course line and the drags address by their role.
constexpr int32_t kStartCommittee = 1, kStartCentre = 2, kStartPin = 3;
constexpr int32_t kFinishCommittee = 4, kFinishCentre = 5, kFinishPin = 6;
constexpr int32_t kOuterCentre = 7, kMark1 = 8, kMark3 = 10, kMark4 = 11;
constexpr size_t kLineMarks = 8;  // marks the start and finish lines need
constexpr size_t kMovableMarks = 12;  // marks kept in view pixels during a drag
// A final tack of this many pixels or fewer is not worth a line.
constexpr float kShortestFinalTackPx = 20.0f;
// What the double click selected.
constexpr int32_t kGestureMark = 1, kGestureBoundary = 2;

TAlphaColor TrackColor(const TTrack& track) {
  if (track.IndexColor < 0 || static_cast<size_t>(track.IndexColor) >= TrackColors.size())
    return TAlphaColors::Black;
  return TrackColors[static_cast<size_t>(track.IndexColor)];
}

}  // namespace

// ----- Which routes are shown ------------------------------------------------------------------

static bool IsRoutingShown(const TInterfaceRouting& routing, size_t b) {
  return routing.RoutingInTime[b].load() && routing.RunRouting[b] && routing.DrawRouting[b];
}

// Calls draw(b, leg) for every shown leg of every boat whose routing is shown and for which
// boatSwitch (may be nullptr) is set.
template <class TDraw>
static void ForEachShownLeg(const TInterfaceCourse& course, const TInterfaceRouting& routing,
                            const TListBoatBoolean* boatSwitch, TDraw draw) {
  for (size_t b = 0; b < BoatCount; ++b) {
    if (!IsRoutingShown(routing, b) || (boatSwitch && !(*boatSwitch)[b])) continue;
    const auto boat = static_cast<int32_t>(b);
    if (boat >= routing.ListBoatRoutingLeg.Count()) continue;
    const TListRoutingLeg& legs = routing.ListBoatRoutingLeg[boat].ListRoutingLeg;
    for (int32_t k = 0; k < legs.Count(); ++k) {
      const bool legDrawn = HasIndex(course.CourseListLegs, k) && course.CourseListLegs[k].DrawLeg;
      if (legDrawn || routing.DrawAllLegs[b]) draw(b, legs[k]);
    }
  }
}

// Each point is converted once and ends one segment and begins the next.
static void DrawChain(const TMapToolsCustomGraphics& chart, TCanvas& canvas, TAlphaColor color,
                      const TBestCourse& course, float width) {
  if (course.empty()) return;
  TPointF from = chart.Minutes_to_OffScreen(course[0].Position);
  for (size_t i = 1; i < course.size(); ++i) {
    const TPointF to = chart.Minutes_to_OffScreen(course[i].Position);
    chart.DrawLine(canvas, color, from, to, width, TStrokeDash::Solid);
    from = to;
  }
}

// ----- Course ----------------------------------------------------------------------------------

void TMapToolsCustomGraphics::DrawCourseAreas(TCanvas& Canvas, TDataFactory& DataFactory) const {
  const TListCourseArea& areas = DataFactory.InterfaceCourse.ListCourseArea;
  for (int32_t i = 0; i < areas.Count(); ++i) {
    const TPointF centre = Minutes_to_OffScreen(areas[i].APosition);
    // At the scale where the area lies: at the chart's south edge's, an area of 1000 m far north
    // of it was drawn 696 m across (85 50'N on a chart from 84 N).
    DrawCircle(Canvas, TAlphaColors::Red, centre, TStrokeDash::Dot, 1.0f,
               Meter_to_OnScreenAt(areas[i].ADiameter / 2, areas[i].APosition.Lat));
    DrawText(Canvas, centre, areas[i].AName, TTextAlign::Center, TAlphaColors::Red,
             ScaleTextMedium);
  }
}

// Course marks and boundaries show while no mark is moved, and on paper only when asked for.
static bool IsCourseShown(const TDataFactory& factory, bool moveMovableMarkOn) {
  const TInterfaceMap& map = factory.InterfaceMap;
  if (!map.MapDrawMovableMarks || moveMovableMarkOn) return false;
  return map.Device != kPrinting || factory.InterfacePrinter.PrintMarks;
}

void TMapToolsCustomGraphics::DrawCourseLine(TCanvas& Canvas, TDataFactory& DataFactory) const {
  if (!IsCourseShown(DataFactory, MoveMovableMarkOn)) return;
  const TInterfaceCourse& course = DataFactory.InterfaceCourse;
  const TListTextItem& marks = DataFactory.InterfaceMap.MapListBuoys;
  const TListInteger& w = course.CourseWayPoints;
  const auto n = static_cast<int32_t>(w.size());
  const int32_t layout = course.CourseType;
  const int32_t leg = DataFactory.IndexLeg;
  const auto line = [&](int32_t from, int32_t to, TAlphaColor color, float width) {
    if (!HasIndex(marks, from) || !HasIndex(marks, to)) return;
    DrawLine(Canvas, color, Minutes_to_OffScreen(marks[static_cast<size_t>(from)].Position),
             Minutes_to_OffScreen(marks[static_cast<size_t>(to)].Position), width,
             TStrokeDash::Dash);
  };
  // In the waypoint layout the leg being shown is blue.
  const auto legColor = [&](bool shown) {
    return layout == kWaypointLayout && shown ? TAlphaColors::Blue : TAlphaColors::Black;
  };
  if (IsSpecialCourse(layout)) {
    DrawScaledPolyLine(Canvas, TAlphaColors::Red, DataFactory.InterfaceTracks.FilterPolygon,
                       TStrokeDash::Dash);
  }
  const bool lineMarks = marks.size() >= kLineMarks;
  if (!course.CourseHideStartLine && lineMarks) {
    line(kStartCommittee, kStartPin, TAlphaColors::Blue, 2.0f);
    if (n > 0) line(kStartCentre, w[0], legColor(leg == 0), 1.0f);
  }
  if (!course.CourseHideFinishLine && lineMarks) {
    line(kFinishCommittee, kFinishPin, TAlphaColors::Blue, 2.0f);
    if (n > 0) {
      const int32_t last = layout == kWaypointLayout    ? w[static_cast<size_t>(n - 1)]
                           : layout == kTrapezoidLayout ? kMark3
                                                        : kMark1;
      line(last, kFinishCentre, legColor(leg == n), 1.0f);
    }
  }
  for (int32_t j = 0; j + 1 < n; ++j) {
    line(w[static_cast<size_t>(j)], w[static_cast<size_t>(j + 1)], legColor(n > 2 && leg == j + 1),
         1.0f);
  }
  if (n > 0 && layout == kTriangleLayout)
    line(w[static_cast<size_t>(n - 1)], kMark4, TAlphaColors::Black, 1.0f);
  if (n == 0 && !course.CourseHideStartLine && !course.CourseHideFinishLine)
    line(kStartCentre, kFinishCentre, TAlphaColors::Black, 1.0f);
}

void TMapToolsCustomGraphics::DrawBoundaries(TCanvas& Canvas, TDataFactory& DataFactory) const {
  if (!IsCourseShown(DataFactory, MoveMovableMarkOn)) return;
  const TListBoundary& boundaries = DataFactory.InterfaceMap.MapListBoundary;
  if (!boundaries.IsActive) return;
  if (MoveMovableMarkOn && boundaries.IsLinkCourse) return;
  for (int32_t i = 0; i < boundaries.Count(); ++i) {
    const TListMinutes& p = boundaries[i].Position;
    if (i == IndexBoundary || p.size() < 5) continue;
    DrawLine(Canvas, TAlphaColors::Black, Minutes_to_OffScreen(p[0]), Minutes_to_OffScreen(p[3]),
             1.0f, TStrokeDash::Dash);
    for (const size_t handle : {0u, 3u, 4u}) {
      DrawCircle(Canvas, TAlphaColors::Black, Minutes_to_OffScreen(p[handle]), TAlphaColors::Yellow,
                 1.0f, ScaleMarkBoundary);
    }
  }
}

// ----- Routes ----------------------------------------------------------------------------------

static bool Overlap(const TRectF& a, const TRectF& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A course label written on the chart: where it stands and what it says.
struct TPlacedLabel {
  TRectF Box;
  std::string Text;
};

// Where a label that would stand at p goes instead: moved on along away (a step of a few pixels)
// until its box clears every label written before, so that the courses of two final tacks ending
// at one mark (boats with other polars meet it on other headings) stay readable. A label that
// says what a label it would cover says already is not written again (nullopt): four boats on one
// heading give one course, not a stack of four. box is the label's box at p; placed gets the box
// taken.
static std::optional<TPointF> ClearOfLabels(TPointF p, TRectF box, const std::string& text,
                                            TPointF away, std::vector<TPlacedLabel>& placed) {
  constexpr int kMaxSteps = 40;
  const auto clash = [&placed](const TRectF& r) {
    return std::find_if(placed.begin(), placed.end(),
                        [&r](const TPlacedLabel& q) { return Overlap(r, q.Box); });
  };
  const auto first = clash(box);
  if (first != placed.end() && first->Text == text) return std::nullopt;
  for (int step = 0; step < kMaxSteps && clash(box) != placed.end(); ++step) {
    p = p + away;
    box = {box.Left + away.X, box.Top + away.Y, box.Right + away.X, box.Bottom + away.Y};
  }
  placed.push_back({box, text});
  return p;
}

void TMapToolsCustomGraphics::DrawFinalTack(TCanvas& Canvas, TDataFactory& DataFactory) const {
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const bool magnetic = DataFactory.InterfaceSystem.IndexMagnetic == 1;
  const float deviation = DataFactory.InterfaceMap.MapDeviation;
  std::vector<TPlacedLabel> labels;
  ForEachShownLeg(
      DataFactory.InterfaceCourse, routing, &routing.DrawFinalTack,
      [&](size_t, const TRoutingLeg& leg) {
        if (!leg.Valid || LegKindOf(leg.TypeOfCourse) != TLegKind::Beat) return;
        const TPointF a = Minutes_to_OffScreen(leg.FinalPoint);
        const TPointF b = Minutes_to_OffScreen(leg.FinalTackPoint);
        const float d = TMathTools::DistanceOfPointF(a, b);
        if (d <= kShortestFinalTackPx) return;
        // The segment lengthened at both ends, its course written beyond them.
        const TPointF e = (a - b) * (ScaleBoatsFinalTack / d);
        DrawLine(Canvas, TAlphaColors::Black, b - e, a + e, ScaleLineRouting / 2,
                 TStrokeDash::Dash);
        const float course =
            magnetic ? TMathTools::AddDeg(leg.FinalTackCourse, -deviation) : leg.FinalTackCourse;
        const std::string text = FloatToStrF(course, ffFixed, 15, 0) + "\xC2\xB0";
        const TPointF e2 = e * 1.2f;
        const float size = 12 * ScaleBoatsRouting;
        // A step of a quarter of the text's size, outwards from the segment.
        const TPointF step = (a - b) * (size / 4 / d);
        for (const auto& [at, away] : {std::pair{a + e2, step}, std::pair{b - e2, step * -1.0f}}) {
          const std::optional<TPointF> p = ClearOfLabels(
              at, TextBox(Canvas, at, text, TTextAlign::Center, size), text, away, labels);
          if (p) DrawText(Canvas, *p, text, TTextAlign::Center, TAlphaColors::Black, size);
        }
      });
}

void TMapToolsCustomGraphics::DrawLaylines(TCanvas& Canvas, const TInterfaceCourse& InterfaceCourse,
                                           const TInterfaceRouting& InterfaceRouting) const {
  ForEachShownLeg(InterfaceCourse, InterfaceRouting, &InterfaceRouting.DrawLaylines,
                  [&](size_t, const TRoutingLeg& leg) {
                    const std::optional<TLegKind> kind = LegKindOf(leg.TypeOfCourse);
                    if (kind != TLegKind::Beat && kind != TLegKind::Run) return;
                    if (!(leg.TimeLayLineLeft > -1) || !(leg.TimeLayLineRight > -1)) return;
                    DrawChain(*this, Canvas, kLaylineGreen, leg.LayLineLeft, ScaleLineRouting / 2);
                    DrawChain(*this, Canvas, kLaylineGreen, leg.LayLineRight, ScaleLineRouting / 2);
                  });
}

void TMapToolsCustomGraphics::DrawRouting(TCanvas& Canvas, TDataFactory& DataFactory) const {
  ForEachShownLeg(DataFactory.InterfaceCourse, DataFactory.InterfaceRouting, nullptr,
                  [&](size_t, const TRoutingLeg& leg) {
                    DrawChain(*this, Canvas, TAlphaColors::Red, leg.BestCourse, ScaleLineRouting);
                  });
}

void TMapToolsCustomGraphics::DrawListBoatsRouting(TCanvas& Canvas,
                                                   TDataFactory& DataFactory) const {
  if (IsSpecialCourse(DataFactory.InterfaceCourse.CourseType)) return;
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  ForEachShownLeg(DataFactory.InterfaceCourse, routing, &routing.DrawSmallBoats,
                  [&](size_t b, const TRoutingLeg& leg) {
                    for (const TBoat& boat : leg.ListBoats)
                      DrawSailingBoat(Canvas, BoatColors[b], boat, leg.TypeOfCourse, false);
                  });
}

// Every layout shows where each routed boat is at the shown time, so that the boats move with
// the player and the time buttons; the chain of small boats beside it stands still. Only the
// special layouts race for the advantage line.
void TMapToolsCustomGraphics::DrawSingleBoats(TCanvas& Canvas,
                                              const TInterfaceCourse& InterfaceCourse,
                                              const TInterfaceRouting& InterfaceRouting) const {
  const bool special = IsSpecialCourse(InterfaceCourse.CourseType);
  const TInterfaceRouting& routing = InterfaceRouting;
  for (size_t b = 0; b < BoatCount; ++b) {
    const int32_t k = routing.IndexSmallBoat[b];
    if (!IsRoutingShown(routing, b) || k == -1) continue;
    const auto boat = static_cast<int32_t>(b);
    const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(boat, DataFactory->IndexLeg);
    if (!leg || !HasIndex(leg->BestCourse, k)) continue;
    const TCoursePoint& point = leg->BestCourse[static_cast<size_t>(k)];
    TBoat single;
    single.Position = point.Position;
    single.SailingAngle = point.SailingAngle;
    single.AttackAngle = point.AttackAngle;
    single.TackSide = point.TackSide;
    DrawSailingBoat(Canvas, BoatColors[b], single, leg->TypeOfCourse,
                    special && boat == routing.IndexAdvLine);
  }
}

// ----- Tracks ----------------------------------------------------------------------------------

void TMapToolsCustomGraphics::DrawListTracks(TCanvas& Canvas, TDataFactory& DataFactory) const {
  const TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  if (!tracks.FilterShowTracks) return;
  for (size_t t = 0; t < tracks.FilterListTrack.size(); ++t) {
    const TTrack& track = tracks.FilterListTrack[t];
    if (!track.Select) continue;
    const TListTrackPoint& points = track.ListPoints;
    const TAlphaColor color = TrackColor(track);
    TPointF from = points.empty() ? TPointF{} : Minutes_to_OffScreen(points[0].Minutes);
    for (size_t i = 1; i < points.size(); ++i) {
      const TPointF to = Minutes_to_OffScreen(points[i].Minutes);
      DrawLine(Canvas, color, from, to, ScaleLineTracking, TStrokeDash::Solid);
      from = to;
    }
    for (size_t i = 0; i < track.IndicesCurrent.size() && i < track.PolarCurrent.size(); ++i) {
      const int32_t at = track.IndicesCurrent[i];
      if (!HasIndex(points, at)) continue;
      DrawArrowCurrent(Canvas, ColorMeasuredCurrent, points[static_cast<size_t>(at)].Minutes,
                       track.PolarCurrent[i]);
    }
    if (!tracks.FilterTracksBowLine) continue;
    for (const TJumbo* panel : {&tracks.JumboLft, &tracks.JumboRgt}) {
      if (panel->GetIndexTrack() != static_cast<int32_t>(t) || !panel->IsApplied) continue;
      DrawCircle(Canvas, TAlphaColors::Black, Bogen_to_OffScreen(panel->TrackPinEnd),
                 TAlphaColors::Red, 1.0f, 2 * ScaleLineRoutingTrack);
    }
  }
}

void TMapToolsCustomGraphics::DrawListBoatsTracking(TCanvas& Canvas,
                                                    TDataFactory& DataFactory) const {
  const TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  if (!tracks.FilterShowTracks) return;
  const bool special = IsSpecialCourse(DataFactory.InterfaceCourse.CourseType);
  bool drawn = false;
  for (size_t t = 0; t < tracks.FilterListTrack.size(); ++t) {
    const TTrack& track = tracks.FilterListTrack[t];
    if (!track.Select || !track.Boat.Valid) continue;
    DrawTrackingBoat(Canvas, TrackColor(track), track.Boat,
                     special && static_cast<int32_t>(t) == tracks.IndexAdvLine);
    drawn = true;
  }
  if (!drawn || !tracks.FilterTracksBowLine) return;
  if (tracks.JumboLft.IsApplied) DrawBowlineRouting(Canvas, tracks.JumboLft.Bowline);
  if (tracks.JumboRgt.IsApplied) DrawBowlineRouting(Canvas, tracks.JumboRgt.Bowline);
}

// ----- Advantage line and leader board ---------------------------------------------------------

namespace {
// The competitor whose foot point on the advantage line lies nearest the line's finish end.
struct TAdvantageSearch {
  TPointF S, F;
  TPolygon Catchment;
  int32_t Count = 0;
  std::optional<float> Best;
  TListLeaderBoard Rows;
};
}  // namespace

// The catchment polygon of the leg's line S-F through M: u runs along the line at direction
// T; the start end is moved 5 pixels to the side.
static TPolygon CatchmentPolygon(TPointF s, TPointF m, TPointF f, float cl, float t) {
  const TPointF u{cl * std::cos(t), cl * std::sin(t)};
  const TPointF s2 = s + TPointF{-std::sin(t), std::cos(t)} * 5.0f;
  return {f + u, f - u, m - u * 1.4f, s2 - u, s2 + u, m + u * 1.4f};
}

void TMapToolsCustomGraphics::GetAdvantageLine(TCanvas&, TDataFactory& DataFactory) {
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const auto noWinner = [&] {
    tracks.IndexAdvLine = -1;
    routing.IndexAdvLine = -1;
  };
  // Switched off, no boat keeps a line from an earlier redraw; the board stays as it was.
  if (!DataFactory.InterfaceMap.MapDrawAdvantageLine) return noWinner();
  const auto show = [&](const TListLeaderBoard& rows) {
    SetGridAsListLeaderBoard(*ToolFactory->FormTools, &DataFactory.UIControls,
                             UIControlsIndex::TMSFMXGrid_LeaderBoard, rows);
  };
  const TInterfaceCourse& course = DataFactory.InterfaceCourse;
  if (!IsSpecialCourse(course.CourseType)) return show({});
  if (!HasIndex(course.CourseListLegs, DataFactory.IndexLeg)) {
    noWinner();
    return show({});
  }
  const TCourseLeg& leg = course.CourseListLegs[static_cast<size_t>(DataFactory.IndexLeg)];
  TAdvantageSearch search;
  search.S = Minutes_to_OffScreen(leg.TrackStart);
  search.F = Minutes_to_OffScreen(leg.TrackFinish);
  AdvantageLine.CL = 0.65f * TMathTools::DistanceOfPointF(search.S, search.F);
  AdvantageLine.TrackAngle = static_cast<float>(leg.TrackAngle * RadPerDeg<double>);
  search.Catchment = CatchmentPolygon(search.S, Minutes_to_OffScreen(leg.TrackCenter), search.F,
                                      AdvantageLine.CL, AdvantageLine.TrackAngle);
  noWinner();
  // Gives whether the competitor at p is the nearest so far, after adding its row.
  const auto consider = [&](TPointF p, TLeaderBoard row) {
    TPointF lp;
    TMathTools::GetLotPunktGerade(p, search.S, search.F, lp);
    const float d = TMathTools::DistanceOfPointF(lp, search.F);
    row.Distance = std::nearbyint(OnScreen_To_Meter(lp, search.F));
    search.Rows.push_back(row);
    if (search.Best && !(d < *search.Best)) return false;
    search.Best = d;
    AdvantageLine.P = p;
    AdvantageLine.LP = lp;
    return true;
  };
  if (tracks.FilterStartBox) {
    for (size_t t = 0; t < tracks.FilterListTrack.size(); ++t) {
      const TTrack& track = tracks.FilterListTrack[t];
      if (!track.Select) continue;
      ++search.Count;
      const TPointF p = Minutes_to_OffScreen(track.Boat.Position);
      if (!TMathTools::GetInPolygon(p, search.Catchment)) continue;
      if (consider(p, {0, TrackColor(track), 0, track.SailNo, track.Helm}))
        tracks.IndexAdvLine = static_cast<int32_t>(t);
    }
  }
  for (size_t b = 0; b < BoatCount; ++b) {
    if (!routing.RoutingInTime[b].load() || !routing.RunRouting[b]) continue;
    const auto boat = static_cast<int32_t>(b);
    const TRoutingLeg* routed =
        routing.ListBoatRoutingLeg.GetRoutingLeg(boat, DataFactory.IndexLeg);
    if (!routed) continue;
    const std::optional<TLegKind> kind = LegKindOf(routed->TypeOfCourse);
    if (kind != TLegKind::Beat && kind != TLegKind::Run) continue;
    const int32_t k = routing.IndexSmallBoat[b];
    if (!HasIndex(routed->BestCourse, k)) continue;
    ++search.Count;
    const TPointF p = Minutes_to_OffScreen(routed->BestCourse[static_cast<size_t>(k)].Position);
    if (!consider(p, {0, BoatColors[b], 0, "Boat " + std::to_string(b + 1), "Routing"})) continue;
    tracks.IndexAdvLine = -1;
    routing.IndexAdvLine = boat;
  }
  if (search.Count < 2) {
    noWinner();
    search.Rows.clear();
  }
  TSortTools::Sort(search.Rows);
  show(search.Rows);
}

// ----- Overlays of a drag ------------------------------------------------------------------------

void TMapToolsCustomGraphics::DrawGestureMovableMark(TCanvas& Canvas,
                                                     TDataFactory& DataFactory) const {
  TThread::Synchronize(nullptr, [this, &Canvas, &DataFactory] {
    const TInterfaceMap& map = DataFactory.InterfaceMap;
    if (!map.MapDrawMovableMarks || !MouseDoubleClickOn || GestureSource != kGestureMark) return;
    const TListPointF& pix = ListPosAsPix;
    const int32_t i = MouseMarkIndex;
    if (HasIndex(pix, i)) {
      const float radius = i == 0              ? CourseLength / 2
                           : i == kOuterCentre ? CourseOuterLength / 2
                                               : ScaleGestureMoveMark;
      DrawCircle(Canvas, TAlphaColors::Red, pix[static_cast<size_t>(i)], 3.0f, radius);
    }
    const TInterfaceCourse& course = DataFactory.InterfaceCourse;
    DrawGestureLines(Canvas, pix, course);
    DrawGestureWaypoints(Canvas, pix, course, map);
    const bool special = IsSpecialCourse(course.CourseType);
    for (int32_t j = 0; j < CountMovableMarks; ++j) {
      if (!HasIndex(pix, j) || !HasIndex(map.MapListBuoys, j)) continue;
      const TTextItem& mark = map.MapListBuoys[static_cast<size_t>(j)];
      const TPointF p = pix[static_cast<size_t>(j)];
      switch (mark.Bullit) {
        case MarkKindLayoutMark:
          if (!special) DrawMovableMark(Canvas, TAlphaColors::Blue, mark, p);
          break;
        case MarkKindLayoutStartBoat:
          if (!special) DrawStartBoat(Canvas, mark, p);
          break;
        case MarkKindMark:
          DrawMovableMark(Canvas, TAlphaColors::Blue, mark, p);
          break;
        case MarkKindStartBoat:
          DrawStartBoat(Canvas, mark, p);
          break;
        default:
          if (!IsHiddenMarkKind(mark.Bullit)) DrawMovableMark(Canvas, TAlphaColors::Red, mark, p);
          break;
      }
    }
  });
}

void TMapToolsCustomGraphics::DrawGestureLines(TCanvas& Canvas, const TListPointF& PixelList,
                                               const TInterfaceCourse& InterfaceCourse) const {
  if (!MoveMovableMarkOn || PixelList.size() < kLineMarks) return;
  if (!InterfaceCourse.CourseHideStartLine) {
    DrawLine(Canvas, TAlphaColors::Blue, PixelList[kStartCommittee], PixelList[kStartPin], 2.0f,
             TStrokeDash::Dash);
  }
  if (!InterfaceCourse.CourseHideFinishLine) {
    DrawLine(Canvas, TAlphaColors::Blue, PixelList[kFinishCommittee], PixelList[kFinishPin], 2.0f,
             TStrokeDash::Dash);
  }
}

void TMapToolsCustomGraphics::DrawGestureWaypoints(TCanvas& Canvas, const TListPointF& PixelList,
                                                   const TInterfaceCourse& InterfaceCourse,
                                                   const TInterfaceMap& InterfaceMap) const {
  const TListInteger& w = InterfaceCourse.CourseWayPoints;
  const size_t n = w.size();
  const int32_t layout = InterfaceCourse.CourseType;
  const bool hideStart = InterfaceCourse.CourseHideStartLine;
  const bool hideFinish = InterfaceCourse.CourseHideFinishLine;
  const TListTextItem& marks = InterfaceMap.MapListBuoys;
  // The dragged course marks in view pixels, the marks beyond them where they stand.
  const auto pos = [&](int32_t k) -> std::optional<TPointF> {
    if (k >= static_cast<int32_t>(kMovableMarks)) {
      if (!HasIndex(marks, k)) return std::nullopt;
      return Minutes_to_OnScreen(marks[static_cast<size_t>(k)].Position);
    }
    if (!HasIndex(PixelList, k)) return std::nullopt;
    return PixelList[static_cast<size_t>(k)];
  };
  const auto line = [&](std::optional<TPointF> from, std::optional<TPointF> to) {
    if (from && to) DrawLine(Canvas, TAlphaColors::Black, *from, *to, 1.0f, TStrokeDash::Dash);
  };
  if (n == 0) {
    if (!hideStart && !hideFinish) line(pos(kFinishCentre), pos(kStartCentre));
    return;
  }
  if (PixelList.size() != kMovableMarks) return;
  if (!hideStart) line(pos(w[0]), pos(kStartCentre));
  for (size_t j = 0; j + 1 < n; ++j) {
    line(pos(w[j]), pos(w[j + 1]));
    if (HasIndex(marks, w[j])) DrawBullit(Canvas, layout, marks[static_cast<size_t>(w[j])]);
  }
  if (layout == kTriangleLayout) line(pos(w[n - 1]), pos(w[0]));
  if (hideFinish) return;
  const int32_t last = layout == kWaypointLayout    ? w[n - 1]
                       : layout == kTrapezoidLayout ? kMark3
                                                    : kMark1;
  line(pos(kFinishCentre), pos(last));
}

void TMapToolsCustomGraphics::DrawGestureBoundary(TCanvas& Canvas,
                                                  TDataFactory& DataFactory) const {
  TThread::Synchronize(nullptr, [this, &Canvas, &DataFactory] {
    if (!DataFactory.InterfaceMap.MapDrawMovableMarks || !MouseDoubleClickOn) return;
    if (GestureSource != kGestureBoundary || ListPosAsPix.size() < 2) return;
    DrawLine(Canvas, TAlphaColors::Black, ListPosAsPix[0], ListPosAsPix[1], 1.0f,
             TStrokeDash::Dash);
    if (!HasIndex(ListPosAsPix, MouseMarkIndex)) return;
    DrawCircle(Canvas, TAlphaColors::Red, ListPosAsPix[static_cast<size_t>(MouseMarkIndex)], 3.0f,
               ScaleGestureMoveMark);
  });
}
