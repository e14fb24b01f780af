#pragma once
// Dynamic routing of one leg of one boat when the leg is a beat or a run: it decides whether
// the finish lies between the two laylines from the start, lays a dynamic grid of tack-by-tack
// positions towards the finish at a fixed time step, finds the grid cell that holds the finish,
// traces the fastest path back to the start, and derives the laylines and the final tack.
//
// Results go into the leg's TRoutingLeg; best courses run from the finish back to the start,
// keyed by the time still to sail (hours), headings in radians and attack angles in degrees.
// Messages go to the routed boat's message (TRoutedBoat), only while it is empty, except
// "Error: Irregular conditions", which replaces it.
#include <cstdint>
#include <vector>

#include "core/CTTypes.h"
#include "routing/CTDynamicGrid.h"
#include "routing/CTRoutingGeometry.h"
#include "routing/CTRoutingMath.h"

class TInterfaceMap;
class TMapToolsProjection;

class TDynamicRouting : public TRoutingMath {
 public:
  /// None of the arguments is owned.
  TDynamicRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                  TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory);

  /// Scratch: the wind over the water at the predecessor or point in work.
  TPolar WindOnWater{};
  /// Fallback of every wind look-up of the leg: the wind at the leg's centre at half the
  /// forecast sailing time.
  TCartesian WindAtCenter{};
  /// Scratch: velocity over ground.
  TPolar BoatVektorOverGround{};
  /// Indexes into the leg's BestCourse of the tacks; element 0 is 0, the last the start's.
  TListInteger ListTacks;
  /// The grid; its storage stays across legs.
  TDynamicGrid DynamicGrid;

  /// Sizes the grid and the time step for the leg and sails the two laylines; true when the
  /// finish lies inside them before the grid limit. Sets Valid and Accuracy of the leg and may
  /// set a message; the grid is left reset. chart may be nil (all water).
  bool GetFinishInLaylines(TLegKind typeOfCourse, const TCourseLeg& courseLeg,
                           TRoutingLeg& routingLeg, const TMapToolsProjection* chart,
                           TInterfaceRouting& routing);
  /// Builds the grid and finds the best last point; sets Valid. chart may be nil (all water).
  void GetDynamicGrid(TLegKind typeOfCourse, const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                      const TInterfaceMap& map, const TMapToolsProjection* chart,
                      TInterfaceRouting& routing);
  /// Traces the best course and fills the leg's result.
  void GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                     TInterfaceRouting& routing);
  /// The layline courses along the left and the right edge and their time losses.
  void GetLaylineLeft(TRoutingLeg& routingLeg, const TInterfaceMap& map);
  void GetLaylineRight(TRoutingLeg& routingLeg, const TInterfaceMap& map);
  /// Final point, final tack point and the course between them; -1 without a tack.
  void GetFinalTack(TRoutingLeg& routingLeg) const;

  /// Mean of the VMG at the start (better tack) and at the expected finish (worse tack).
  float GetForecastVMG(bool& noWay, TLegKind typeOfCourse, const TCourseLeg& courseLeg,
                       const TRoutingLeg& routingLeg, const TInterfaceRouting& routing);
  /// The wind at the leg's centre, hours after its start.
  TCartesian GetWindAtCenter(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                             float hours, const TInterfaceRouting& routing);
  /// "Warning: Low VMG" for a sailable point whose better tack makes less than 0.75 knot.
  static void GetMinVMG(const TGridPoint& point, TInterfaceRouting& routing);
  /// At least two more tacks among the nine elements before element index.
  static bool GetHasTackedAhead(const TBestCourse& course, int32_t index);

 private:
  /// A running sum of currents and its mean ((0, 0) for none).
  struct TMeanCurrent {
    TCartesian Sum{};
    int32_t Count = 0;
    void Add(const TCartesian& c);
    TCartesian Mean() const;
  };
  struct TLegContext;

  /// A point's velocity over ground on one tack side, with its own wind and current, and the
  /// speed through the water it is made of; NoWay when the boat makes no way on that side.
  struct TTackVelocity {
    TPolar OverGround{};
    float BoatSpeed = 0.0f;
    bool NoWay = false;
  };
  /// Both tack sides of a point: its VMG is made of them, and its successors sail from it
  /// with them, so they are worked out once, with the point's values.
  struct TPointVelocities {
    TTackVelocity Port;
    TTackVelocity Starboard;
    const TTackVelocity& Of(int32_t tackSide) const {
      return tackSide == TackStarboard ? Starboard : Port;
    }
  };

  /// What a point's wind and current alone decide: the point's wind angles, VMGs and tack
  /// times (Point) and its velocities.
  struct TWindValues {
    TCartesian Wind{};
    TCartesian Current{};
    TPolar WindOnWater{};
    TGridPointWind Point{};
    TPointVelocities Velocities{};
  };

  bool InWater(const TLegContext& leg, const TBogen& position) const;
  TTackVelocity GetTackVelocity(const TLegContext& leg, int32_t tackSide, const TCartesian& current,
                                float angle) const;
  TTrigPosition SailEdge(const TTackVelocity& velocity, int32_t tackSide,
                         const TTrigPosition& before, TGridPoint& point) const;
  TPointVelocities SetPointValues(TLegContext& leg, int32_t side, TGridPoint& point);
  TPointVelocities SetWindValues(TLegContext& leg, TGridPoint& point);
  TWindValues GetWindValues(const TLegContext& leg, const TCartesian& wind,
                            const TCartesian& current);
  TTrigPosition SailInnerPoint(TLegContext& leg, const TTrigPosition& left,
                               const TTackVelocity& starboard, const TTrigPosition& right,
                               const TTackVelocity& port, TGridPoint& point) const;
  void AddGridLine(TLegContext& leg);
  void SetArrivalTimes(TGridPoint& point, const TGridPoint& left, const TGridPoint& right) const;
  void GetLayline(bool left, TRoutingLeg& routingLeg, const TInterfaceMap& map);
  /// The four steps of GetFinishInLaylines. SizeGrid sets the grid's line limit and time step
  /// and the leg's Accuracy from the forecast VMG; false when the boat makes no way at all.
  bool SizeGrid(TLegContext& leg);
  /// Sails the left edge on port and the right on starboard until the finish has come inside
  /// them (and some lines more) or the line limit; returns the lines sailed.
  int32_t SailLaylines(TLegContext& leg);
  /// Sets Valid of the leg, and a message why not.
  void JudgeLaylines(const TLegContext& leg, int32_t line);
  /// The edges, as the hulls the chart draws.
  void HandOverHulls();

  /// The two edges of the laylines, point i on line i + 1.
  std::vector<TGridPoint> EdgeLeft;
  std::vector<TGridPoint> EdgeRight;
  /// The velocities of the last two grid lines' points, by line parity (point p at p - 1).
  std::vector<TPointVelocities> LineVelocities[2];
  /// The positions of the same points, with their latitudes' sine and cosine.
  std::vector<TTrigPosition> LinePositions[2];
  /// Course type of the leg in the grid.
  TLegKind TypeOfCourse = TLegKind::Beat;
};
