#pragma once
// The toolbox's grid presentations of whole data lists. Each takes the toolbox
// (data/CTFormTools.h) first. Row 0 is the title row (none on the leader board); dates are
// "dd.mm.yyyy" and times "hh:mm:ss". The sorts are the grid's own, each column by the sort format
// its dialog gave it (a date column sorts by date once given the date format). All run on the UI
// thread.
// A nil grid or registry changes nothing; a grid with too few columns raises ERangeError unless
// the operation says it skips failing rows.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TFormTools;
class TListCoachBoat;
class TTMSFMXGrid;

/// Cell (1, 0) := region; (1, 1) and (1, 2) := begin and end as "dd.mm.yyyy  -  hh:mm" (mode
/// U; the entry is cast).
void SetGridAsTrackThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const std::string& region, TDateTime dateTimeBeg,
                              TDateTime dateTimeEnd);
/// Current measurements, newest first by date and time: date, time, speed in unit `units`,
/// direction turned by indexDefAngle; format 1 adds wind speed and angle ranges, latitude,
/// longitude and region, format 0 latitude, longitude and region (mode U).
void SetGridAsListMeasuredThreadSafe(TFormTools& tools, int32_t format,
                                     const TObjectList* objectList, int32_t index, int32_t units,
                                     int32_t indexDefAngle, const TListMeasured& listMeasured,
                                     const TListRegions& listRegions);
/// Imported winds / currents, newest first by date and time: date, time, speed in knots,
/// direction, latitude, longitude, region (mode U).
void SetGridImportWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const TListMeasuredWind& listMeasuredWind, const TListRegions& listRegions);
void SetGridImportCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const TListMeasured& listMeasured, const TListRegions& listRegions);
/// Winds: time, speed in knots, direction, latitude, longitude, latest first; a row whose
/// writing fails is skipped and the next wind takes it (mode U).
void SetGridAsListWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const TListMeasuredWind& listMeasuredWind);
/// The coach boats with wind measurements: name, first and last measurement time (mode U).
void SetGridListFilterCoachBoat(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                const TListCoachBoat& listCoachBoat);
/// The filtered winds of the selected coach boat, as SetGridAsListWind; a selection past the
/// last boat becomes boat 0 (the list's Index changes); no boats or no selection (a negative
/// Index) leave the title row only (mode U).
void SetGridListFilterWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           TListCoachBoat& listCoachBoat);
/// The filtered currents of the selected coach boat (a negative Index or one past the last
/// boat becomes 0), local time of timeZone, sorted by date and time; restores the scroll
/// position and selection, and shows the selected current's speed and direction in the edits
/// at 22 and 23 of the same registry (mode U).
void SetGridListFilterCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              int32_t rowCount, int32_t topRow, int32_t selected, uint8_t timeZone,
                              int32_t indexUnit, int32_t indexDefAngle,
                              TListCoachBoat& listCoachBoat);
/// The tracks, one a row, keeping the scroll position (rows: the rows shown) and the
/// selection within the new rows (mode H; the grid found by GetGrid).
void SetGridAsListTrackThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  int32_t rows, const TListTrack& listTrack);
/// The samples: time, position, boat speed and heading, wind angles, heel, rudder, wind and
/// current (mode H; the grid found by GetGrid).
void SetGridAsListTrackPoint(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TListTrackPoint& listTrackPoint);
/// The track's samples: time, position and the ten extra values with the track's digits
/// (mode H; the grid found by GetGrid).
void SetGridAsListTrackPointX(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TTrack& track);
/// The boat-data viewer: the extra values' names in row 0, columns 11 to 20; then per sample
/// time, boat, wind and current values and the extra values (mode H).
void SetGridAsListBoatViewer(TFormTools& tools, TTMSFMXGrid* grid, const TTrack& track);
/// At least ten rows without a title row: place, sail number, helm and the distance behind
/// the leader rounded to whole metres, each row filled with its entry's colour (mode U).
void SetGridAsListLeaderBoard(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TListLeaderBoard& listLeaderBoard);
/// The watch-import boats: helm, sail number, polars, status cleared; a selection past the
/// new rows moves to the last row (mode U).
void SetGridAsListSyncGarmin(TFormTools& tools, TTMSFMXGrid* grid,
                             const TListSyncGarmin& listSyncGarmin);
/// Row 0 from column aCol on := the texts (mode U; the entry is cast).
void SetGridHeader(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t aCol,
                   const TListString& listString);
