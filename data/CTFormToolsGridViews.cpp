// Grid presentations of the data lists: measurements, coach boats, tracks and their samples,
// the leader board, the watch-import boats and title rows.
#include "data/CTFormToolsGridViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The date cells of the measurement, import and current lists use this pattern, and
// SortByDateAndTime then sorts on them, so a change here also changes the text that the grid's
// sort has to understand as a date.
constexpr const char* kDatePattern = "dd.mm.yyyy";
constexpr const char* kTimePattern = "hh:mm:ss";
// The region index a wind measurement carries when it lies outside every region.
constexpr int64_t kWindOutsideRegions = 255;
// The edits of the filtered-current dialog that show the selected current.
constexpr int32_t kCurrentSpeedEdit = 22;
constexpr int32_t kCurrentDirEdit = 23;
// The filtered-current grid keeps each row's entry number in this column.
constexpr int32_t kCurrentEntryColumn = 9;
// Smallest number of rows on the board. The board has no title row, so a shorter list is filled up
// with blank rows and a longer one simply gets more rows.
constexpr int32_t kLeaderBoardRows = 10;
// Place, sail number, helm and gap. This must stay equal to the number of texts written for an
// entry, or blanked rows would keep cells of an earlier, longer list.
constexpr int32_t kLeaderBoardTextColumns = 4;
// The first column of the extra values on the boat-data viewer.
constexpr int32_t kViewerExtraColumn = 11;
// Opaque white, shown for a track whose colour index lies outside TrackColors.
constexpr TAlphaColor kNoTrackColor = 0xFFFFFFFF;

// The grid's own sort on the keys in order, each column by its sort format: a date column
// given its date format sorts by date, as "dd.mm.yyyy" as text would not.
void SortDescending(TTMSFMXGrid& grid, std::vector<TSortIndex> keys) {
  // The keys replace the sort indexes the grid had before, so no earlier sort mixes in. Sorting
  // moves whole rows, which is why callers write all cells first and must not rely on row numbers
  // afterwards.
  grid.SortIndexes() = std::move(keys);
  grid.SortIndexed();
}

void SortDescendingOnColumn0(TTMSFMXGrid& grid) {
  SortDescending(grid, {{0, TSortDirection::sdDescending}});
}

// Column 0 and then column 1, both latest first.
void SortByDateAndTime(TTMSFMXGrid& grid) {
  // The order of the keys matters: the time only decides between rows of the same date. So
  // 02.03.2024 08:00:00 stands above 01.03.2024 23:00:00 although its time is earlier.
  SortDescending(grid, {{0, TSortDirection::sdDescending}, {1, TSortDirection::sdDescending}});
}

// Gives an empty name for an index outside the list instead of reading past it. With three
// regions, 0 to 2 give names while -1 and 3 give "". The test for negative values has to come
// before the cast, since -1 as size_t would be a huge index.
std::string RegionName(const TListRegions& listRegions, int64_t region) {
  if (region < 0 || region >= static_cast<int64_t>(listRegions.size())) return "";
  return listRegions[static_cast<size_t>(region)].Name;
}

// Writes texts into row from column firstCol on.
void WriteRow(TTMSFMXGrid& grid, int32_t row, int32_t firstCol,
              const std::vector<std::string>& texts) {
  // Three texts with firstCol 4 fill columns 4, 5 and 6; all other cells of the row keep their
  // content. Nothing here sizes the grid, so callers set the row count first.
  for (size_t k = 0; k < texts.size(); ++k) {
    grid.SetCells(firstCol + static_cast<int32_t>(k), row, texts[k]);
  }
}

// Grid rows and columns are int32_t while list sizes are size_t; converting in one place keeps the
// comparisons and sums of the callers signed.
int32_t Count(size_t size) { return static_cast<int32_t>(size); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts of one row, shared by the presentations that show the same record.

namespace {

// The cell texts of the formats of this family; one instance per call, on the UI thread.
class TRowTexts {
 public:
  // Keeps only a reference, so the string tools must outlive the instance. The presentations
  // therefore build one as a local or temporary inside the call that uses it.
  explicit TRowTexts(const TStringTools& tools) : tools_(tools) {}

  std::string Date(TDateTime value) const { return FormatDateTime(kDatePattern, value); }
  std::string Time(TDateTime value) const { return FormatDateTime(kTimePattern, value); }
  std::string Lat(const TMinutes& position) const {
    return tools_.MinutesToGeoPos(position.Lat, "S", "N");
  }
  std::string Lon(const TMinutes& position) const {
    return tools_.MinutesToGeoPos(position.Lon, "W", "E");
  }

  // Time, latitude, longitude, boat speed, heading, the two wind angles, heel, rudder, wind
  // speed and direction, current speed and direction.
  std::vector<std::string> Sample(const TTrackPoint& p) const {
    // Thirteen texts whose order is also the column order. SetGridAsListBoatViewer cuts out
    // positions 1 and 2, the latitude and longitude, and counts on eleven texts remaining before
    // kViewerExtraColumn, so a text added or moved here must be followed up there.
    return {Time(p.Time),
            Lat(p.Minutes),
            Lon(p.Minutes),
            tools_.FormatSpeed(p.SOW),
            tools_.FormatDir(p.HDG),
            tools_.FormatDirRel(p.TWA),
            tools_.FormatDirRel(p.AWA),
            tools_.FormatDirDelta(p.HEEL, 1),
            tools_.FormatDirDelta(p.RUD, 1),
            tools_.FormatSpeed(p.TWS),
            tools_.FormatDir(p.TWD),
            tools_.FormatSpeed(p.TCS),
            tools_.FormatDir(p.TCD)};
  }

  // The extra values with the track's digits; a value without digits stays empty.
  std::vector<std::string> Extras(const TTrackPoint& p, const TListInteger& digits) const {
    // Starts with the full number of empty texts, so the result has the same length for every
    // track and writing it also wipes values left in the row by a track with more of them.
    std::vector<std::string> texts(TrackExtraValues);
    // The smaller of the two sizes bounds the loop, since a digits list may be shorter or longer
    // than the value array. With two entries in digits only texts 0 and 1 are filled.
    const size_t known = std::min(TrackExtraValues, digits.size());
    for (size_t k = 0; k < known; ++k) texts[k] = tools_.FormatSingle(p.XVAL[k], digits[k]);
    return texts;
  }

  // Time, speed in knots, direction, latitude, longitude.
  std::vector<std::string> Wind(const TMeasuredWind& w) const {
    return {Time(w.DateTime), tools_.FormatSpeed(w.Speed, 0), tools_.FormatDir(w.Dir),
            Lat(w.Position), Lon(w.Position)};
  }

  // Date, time, speed in knots, direction, latitude, longitude, region.
  std::vector<std::string> Imported(TDateTime dateTime, float speed, float dir,
                                    const TMinutes& position, const std::string& region) const {
    // Date and time fill columns 0 and 1, the two columns SortByDateAndTime uses as keys, so they
    // have to stay in front.
    return {Date(dateTime),
            Time(dateTime),
            tools_.FormatSpeed(speed, 0),
            tools_.FormatDir(dir),
            Lat(position),
            Lon(position),
            region};
  }

 private:
  const TStringTools& tools_;
};

// Writes the winds from the last to the first into rows 1, 2, ...; a wind whose row cannot be
// written is left out and the next one takes the row.
void WriteWindsLatestFirst(TTMSFMXGrid& grid, const TRowTexts& texts,
                           const TListMeasuredWind& winds) {
  // Row 0 holds the titles, so the data starts at row 1.
  int32_t row = 1;
  for (auto it = winds.rbegin(); it != winds.rend(); ++it) {
    try {
      // The texts are all built before WriteRow sets the first cell, so a wind that fails while
      // being formatted leaves the row untouched. The row number advances only after the write has
      // succeeded, which lets the next wind reuse it.
      WriteRow(grid, row, 0, texts.Wind(*it));
      ++row;
    } catch (const Exception&) {
      continue;  // the dialogs show what could be written
    }
  }
}

// The wind grid of a list: sized, written in a bracket, latest first.
void ShowWinds(TTMSFMXGrid& grid, const TRowTexts& texts, const TListMeasuredWind& winds) {
  // One row more than there are winds, for the title row; an empty list leaves just that row.
  grid.SetRowCount(Count(winds.size()) + 1);
  InGridBracket(grid, [&] { WriteWindsLatestFirst(grid, texts, winds); });
  // With no data rows there is nothing to sort. The sort comes after the bracket, when the cells
  // it compares are written; column 0 holds the time of the wind.
  if (!winds.empty()) SortDescendingOnColumn0(grid);
}

}  // namespace

void SetGridAsTrackThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const std::string& region, TDateTime dateTimeBeg,
                              TDateTime dateTimeEnd) {
  // The lambdas below capture this pointer and the parameters by reference, so they depend on Run
  // having finished them when it returns. The same holds for the other presentations here.
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    InGridBracket(*grid, [&] {
      // Fills column 1 of the first three rows with region, begin and end. Column 0 is left alone
      // and the row count is not changed, so the grid must already have these rows.
      grid->SetCells(1, 0, region);
      grid->SetCells(1, 1, FormatDateTime("dd.mm.yyyy  -  hh:mm", dateTimeBeg));
      grid->SetCells(1, 2, FormatDateTime("dd.mm.yyyy  -  hh:mm", dateTimeEnd));
    });
  });
}

// Columns 0 to 3 hold date, time, speed and direction in every format. Format 1 adds the wind
// speed range, the wind angle range, the position and the region in columns 4 to 8; format 0 adds
// only position and region in columns 4 to 6; another value adds nothing.
void SetGridAsListMeasuredThreadSafe(TFormTools& tools, int32_t format,
                                     const TObjectList* objectList, int32_t index, int32_t units,
                                     int32_t indexDefAngle, const TListMeasured& listMeasured,
                                     const TListRegions& listRegions) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    const TRowTexts texts(tools.StringTools());
    grid->SetRowCount(Count(listMeasured.size()) + 1);
    InGridBracket(*grid, [&] {
      int32_t row = 1;
      // Walks the list backwards, so rows are already newest first when the list is in time order.
      // The sort after the bracket makes the order hold for other lists too.
      for (auto it = listMeasured.rbegin(); it != listMeasured.rend(); ++it, ++row) {
        const TMeasured& m = *it;
        WriteRow(*grid, row, 0,
                 {texts.Date(m.DateTime), texts.Time(m.DateTime),
                  tools.StringTools().FormatSpeed(m.Speed, units),
                  tools.StringTools().FormatDirByConvention(m.Dir, indexDefAngle)});
        // A region index without an entry in the list gives an empty cell, so the measurement
        // itself is still shown.
        const std::string region = RegionName(listRegions, m.Region);
        if (format == 1) {
          WriteRow(*grid, row, 4,
                   {tools.StringTools().FormatFromTo(m.WindSpeedFrom, m.WindSpeedTo),
                    tools.StringTools().FormatFromTo(m.WindAngleFrom, m.WindAngleTo),
                    texts.Lat(m.Position), texts.Lon(m.Position), region});
        }
        if (format == 0) {
          WriteRow(*grid, row, 4, {texts.Lat(m.Position), texts.Lon(m.Position), region});
        }
      }
    });
    SortByDateAndTime(*grid);
  });
}

// The import grids list the records newest first, each as date, time, speed, direction,
// position and region; regionOf names a record's region.
template <class TList, class TRegionOf>
static void FillImportGrid(TFormTools& tools, TStringTools& stringTools, TTMSFMXGrid* grid,
                           const TList& list, TRegionOf regionOf) {
  // The nil test sits here because both callers pass the result of the cast on unchecked.
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    const TRowTexts texts(stringTools);
    grid->SetRowCount(Count(list.size()) + 1);
    InGridBracket(*grid, [&] {
      int32_t row = 1;
      for (auto it = list.rbegin(); it != list.rend(); ++it, ++row) {
        // regionOf is called once per record while its row is built. The wind import and the
        // current import differ only in this function and in their list type.
        WriteRow(*grid, row, 0,
                 texts.Imported(it->DateTime, it->Speed, it->Dir, it->Position, regionOf(*it)));
      }
    });
    SortByDateAndTime(*grid);
  });
}

void SetGridImportWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const TListMeasuredWind& listMeasuredWind, const TListRegions& listRegions) {
  FillImportGrid(tools, tools.StringTools(), As<TTMSFMXGrid>(tools.EntryByCast(objectList, index)),
                 listMeasuredWind, [&listRegions](const auto& m) {
                   // The marker is tested before the lookup, so it gives an empty cell even if the
                   // list were long enough to have an entry 255.
                   return m.Region == kWindOutsideRegions ? std::string()
                                                          : RegionName(listRegions, m.Region);
                 });
}

void SetGridImportCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const TListMeasured& listMeasured, const TListRegions& listRegions) {
  FillImportGrid(tools, tools.StringTools(), As<TTMSFMXGrid>(tools.EntryByCast(objectList, index)),
                 listMeasured,
                 [&listRegions](const auto& m) { return RegionName(listRegions, m.Region); });
}

void SetGridAsListWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const TListMeasuredWind& listMeasuredWind) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U,
            [&] { ShowWinds(*grid, TRowTexts(tools.StringTools()), listMeasuredWind); });
}

// Lists only the boats that have wind data. Because others are skipped, a row number does not lead
// back to the boat's index: with three boats of which the second has no wind, rows 1 and 2 show
// boats 0 and 2.
void SetGridListFilterCoachBoat(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                const TListCoachBoat& listCoachBoat) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    const TRowTexts texts(tools.StringTools());
    // Drops the rows of the previous list and keeps the title row; the loop then adds a row for
    // each boat it shows.
    grid->SetRowCount(1);
    InGridBracket(*grid, [&] {
      for (int32_t boat = 0; boat < listCoachBoat.Count(); ++boat) {
        if (listCoachBoat.GetCountData(TListCoachBoat::kSourceWind, boat) == 0) continue;
        // The row count before growing is the index of the new last row: a grid with only its
        // title row has count 1, and the first boat goes into row 1.
        const int32_t row = grid->RowCount();
        grid->SetRowCount(row + 1);
        WriteRow(*grid, row, 0,
                 {listCoachBoat[boat].OwnerName, texts.Time(listCoachBoat.GetTimeFirst(boat)),
                  texts.Time(listCoachBoat.GetTimeLast(boat))});
      }
    });
  });
}

void SetGridListFilterWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           TListCoachBoat& listCoachBoat) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    // A negative Index means that no boat is selected here, and only the title row stays.
    // SetGridListFilterCurrent treats the same value differently and falls back to the first boat.
    if (listCoachBoat.Count() == 0 || listCoachBoat.Index < 0) {
      grid->SetRowCount(1);
      return;
    }
    // An index left over from a longer list falls back to the first boat; with three boats, 5
    // becomes 0. The corrected value is stored in the caller's list, which is why that parameter
    // is not const.
    if (listCoachBoat.Index >= listCoachBoat.Count()) listCoachBoat.Index = 0;
    ShowWinds(*grid, TRowTexts(tools.StringTools()),
              listCoachBoat[listCoachBoat.Index].ListMeasuredWindFilter);
  });
}

// ---------------------------------------------------------------------------------------------
// Filtered currents of the selected coach boat.

// Clears the speed and direction edits of the dialog and shows there the current of the
// selected row, named by the row's entry column. Edits missing from the registry are passed over.
static void ShowSelectedCurrent(TFormTools& tools, const TStringTools& strings,
                                const TObjectList* objectList, const TTMSFMXGrid& grid,
                                const TCoachBoat& boat, int32_t indexUnit,
                                const std::function<std::string(const TMeasured&)>& turnedDir) {
  TEdit* speedEdit = tools.EntryTested<TEdit>(objectList, kCurrentSpeedEdit);
  TEdit* dirEdit = tools.EntryTested<TEdit>(objectList, kCurrentDirEdit);
  // Both edits are emptied before the tests below, so each early return leaves them blank and not
  // showing the current of an earlier selection.
  ClrEdit(tools, speedEdit);
  ClrEdit(tools, dirEdit);
  // A selection in the fixed rows, such as the title row, names no current.
  if (grid.SelectedRow() < grid.FixedRows()) return;
  if (kCurrentEntryColumn >= grid.ColumnCount()) return;
  int32_t entry = -1;
  // The number comes from the cell and not from the row, because sorting and skipped entries break
  // the link between row and entry. A cell without a whole number ends the method quietly instead
  // of raising.
  if (!TryStrToInt(grid.Cells(kCurrentEntryColumn, grid.SelectedRow()), entry)) return;
  // The entry number is checked against the boat's current count, as the text in a cell is no
  // guarantee that such an entry exists.
  if (entry < 0 || entry >= boat.GetCountCurrentI()) return;
  const TMeasured m = boat.GetCurrentI(entry);
  SetEdit(tools, speedEdit, strings.FormatSpeed(m.Speed, indexUnit));
  SetEdit(tools, dirEdit, turnedDir(m));
}

// Runs in a fixed order: choose the boat, write the rows, sort, restore top row and selection,
// then fill the edits from the selected row. rowCount is the number of rows shown at once: with 21
// grid rows, 10 shown and topRow 15, the top row becomes 11.
void SetGridListFilterCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              int32_t rowCount, int32_t topRow, int32_t selected, uint8_t timeZone,
                              int32_t indexUnit, int32_t indexDefAngle,
                              TListCoachBoat& listCoachBoat) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    if (listCoachBoat.Count() == 0) {
      grid->SetRowCount(1);
      return;
    }
    // Unlike the wind list, a negative index is also set to the first boat. The new value stays in
    // the caller's list.
    if (listCoachBoat.Index < 0 || listCoachBoat.Index >= listCoachBoat.Count()) {
      listCoachBoat.Index = 0;
    }
    const TCoachBoat& boat = listCoachBoat[listCoachBoat.Index];
    const int32_t entries = boat.GetCountCurrentI();
    // Shared by the rows and the direction edit, so both show a direction in the same convention.
    const auto turned = [&](const TMeasured& m) {
      return tools.StringTools().FormatDirByConvention(m.Dir, indexDefAngle);
    };
    grid->SetRowCount(entries + 1);
    InGridBracket(*grid, [&] {
      int32_t row = 1;
      for (int32_t j = entries - 1; j >= 0; --j) {
        try {
          const TMeasured m = boat.GetCurrentI(j);
          // Entries marked as deleted take no row, yet they keep their number j, so the numbers in
          // the entry column can have gaps.
          if (m.Delete) continue;
          // The conversion comes before both texts are made, since the shift can carry a time past
          // midnight and so change the date as well.
          const TDateTime local = tools.DateTools().GMTToLocal(timeZone, m.DateTime);
          // The ten texts fill columns 0 to 9, and j must land in column 9, kCurrentEntryColumn,
          // where ShowSelectedCurrent reads it. A column added before it means changing that
          // constant too.
          WriteRow(*grid, row, 0,
                   {FormatDateTime(kDatePattern, local), FormatDateTime(kTimePattern, local),
                    tools.StringTools().FormatTimeToHW(m.TimeToHW),
                    tools.StringTools().FormatSpeed(m.Speed, indexUnit), turned(m),
                    tools.StringTools().FormatFromTo(m.WindSpeedFrom, m.WindSpeedTo),
                    tools.StringTools().FormatFromTo(m.WindAngleFrom, m.WindAngleTo),
                    tools.StringTools().MinutesToGeoPos(m.Position.Lat, "S", "N"),
                    tools.StringTools().MinutesToGeoPos(m.Position.Lon, "W", "E"), IntToStr(j)});
          ++row;
        } catch (const Exception&) {
          continue;  // the dialog lists what could be written
        }
      }
    });
    if (entries > 0) SortByDateAndTime(*grid);
    // Scrolled back only as far as the shown rows need; else the grid keeps its top row.
    if (grid->RowCount() - rowCount < topRow) grid->SetTopRow(grid->RowCount() - rowCount);
    // Keeps the selection inside the grid: with 21 rows, 30 becomes 20 and -1 becomes 0. This has
    // to happen after the sort and before ShowSelectedCurrent, which reads the selected row from
    // the grid.
    grid->SetSelectedRow(std::clamp(selected, 0, grid->RowCount() - 1));
    ShowSelectedCurrent(tools, tools.StringTools(), objectList, *grid, boat, indexUnit, turned);
  });
}

// ---------------------------------------------------------------------------------------------
// Tracks and samples.

void SetGridAsListTrackThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  int32_t rows, const TListTrack& listTrack) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::H, [&] {
    const TRowTexts texts(tools.StringTools());
    // Scroll position and selection are read before the row count changes, so that they can be put
    // back once the new rows are written.
    const int32_t topRow = grid->TopRow();
    const int32_t selectedRow = grid->SelectedRow();
    grid->SetRowCount(Count(listTrack.size()) + 1);
    InGridBracket(*grid, [&] {
      for (int32_t i = 0; i < Count(listTrack.size()); ++i) {
        const TTrack& track = listTrack[static_cast<size_t>(i)];
        const int32_t row = i + 1;
        // Both ends of the range are tested because the index is used directly on TrackColors
        // below.
        const bool hasColor = track.IndexColor >= 0 && track.IndexColor < Count(TrackColors.size());
        grid->SetCells(0, row, track.Select ? grid->CheckTrue() : grid->CheckFalse());
        grid->SetColors(
            1, row, hasColor ? TrackColors[static_cast<size_t>(track.IndexColor)] : kNoTrackColor);
        // Columns 2 to 9. A start time of zero counts as not set and gives an empty cell instead
        // of midnight. The list index goes last, so that GetGridIndex finds it when column 9 is
        // the grid's last.
        WriteRow(*grid, row, 2,
                 {IntToStr(track.BoatNo), track.Polar, track.SailNo, track.Helm,
                  texts.Time(track.TimeBeg), texts.Time(track.TimeEnd),
                  track.TimeStart > 0 ? texts.Time(track.TimeStart) : "", IntToStr(i)});
      }
    });
    // Scrolls back only when fewer rows follow than are shown: with 31 rows, 10 shown and an old
    // top row of 25, the new one is 21; an old top row of 5 stays.
    grid->SetTopRow(std::min(topRow, grid->RowCount() - rows));
    grid->SetSelectedRow(std::clamp(selectedRow, 0, grid->RowCount() - 1));
  });
}

// Sample i stands in row i + 1, in list order. There is no sort, so the row number leads straight
// back to the sample.
void SetGridAsListTrackPoint(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TListTrackPoint& listTrackPoint) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::H, [&] {
    const TRowTexts texts(tools.StringTools());
    grid->SetRowCount(Count(listTrackPoint.size()) + 1);
    InGridBracket(*grid, [&] {
      for (int32_t i = 0; i < Count(listTrackPoint.size()); ++i) {
        WriteRow(*grid, i + 1, 0, texts.Sample(listTrackPoint[static_cast<size_t>(i)]));
      }
    });
  });
}

void SetGridAsListTrackPointX(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TTrack& track) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::H, [&] {
    const TRowTexts texts(tools.StringTools());
    grid->SetRowCount(Count(track.ListPoints.size()) + 1);
    InGridBracket(*grid, [&] {
      for (int32_t i = 0; i < Count(track.ListPoints.size()); ++i) {
        const TTrackPoint& p = track.ListPoints[static_cast<size_t>(i)];
        WriteRow(*grid, i + 1, 0, {texts.Time(p.Time), texts.Lat(p.Minutes), texts.Lon(p.Minutes)});
        // The extra values follow the time and position in columns 0 to 2. Columns of values
        // without digits are written as empty texts.
        WriteRow(*grid, i + 1, 3, texts.Extras(p, track.ListDigits));
      }
    });
  });
}

void SetGridAsListBoatViewer(TFormTools& tools, TTMSFMXGrid* grid, const TTrack& track) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::H, [&] {
    const TRowTexts texts(tools.StringTools());
    grid->SetRowCount(Count(track.ListPoints.size()) + 1);
    InGridBracket(*grid, [&] {
      // Bounded by both sizes: no more titles than there are value columns, and the iterator below
      // does not run past the end of the names.
      const size_t names = std::min(TrackExtraValues, track.ListNames.size());
      WriteRow(*grid, 0, kViewerExtraColumn,
               TListString(track.ListNames.begin(), track.ListNames.begin() + names));
      for (int32_t i = 0; i < Count(track.ListPoints.size()); ++i) {
        const TTrackPoint& p = track.ListPoints[static_cast<size_t>(i)];
        std::vector<std::string> sample = texts.Sample(p);
        // The end of an erase range is not included, so positions 1 and 2 go. Of thirteen texts
        // eleven remain for columns 0 to 10, and the extra values join on at column 11.
        sample.erase(sample.begin() + 1, sample.begin() + 3);  // the viewer shows no position
        WriteRow(*grid, i + 1, 0, sample);
        WriteRow(*grid, i + 1, kViewerExtraColumn, texts.Extras(p, track.ListDigits));
      }
    });
  });
}

// ---------------------------------------------------------------------------------------------
// Leader board, watch-import boats and title rows.

void SetGridAsListLeaderBoard(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TListLeaderBoard& listLeaderBoard) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    const int32_t entries = Count(listLeaderBoard.size());
    // Three entries give ten rows, twelve entries give twelve.
    grid->SetRowCount(std::max(entries, kLeaderBoardRows));
    InGridBracket(*grid, [&] {
      for (int32_t row = 0; row < grid->RowCount(); ++row) {
        const bool isEntry = row < entries;
        // Null for a filler row, so it may only be read where isEntry holds.
        const TLeaderBoard* entry = isEntry ? &listLeaderBoard[static_cast<size_t>(row)] : nullptr;
        for (int32_t col = 0; col < grid->ColumnCount(); ++col) {
          // Filler rows get colour 0, whose alpha is zero too, in place of the colour of an entry
          // that stood there before.
          grid->SetColors(col, row, isEntry ? entry->Color : 0);
        }
        if (!isEntry) {
          WriteRow(*grid, row, 0, std::vector<std::string>(kLeaderBoardTextColumns));
          continue;
        }
        // Metres behind the leader, rounded half to even as the board always showed them.
        const std::string gap = row == 0 ? ""
                                         : IntToStr(static_cast<int64_t>(std::nearbyint(
                                               entry->Distance - listLeaderBoard[0].Distance))) +
                                               " m";
        // Places count from 1 while rows count from 0. The leader's gap stays empty; with
        // distances 100 and 112.5 the second row shows "12 m", and a difference of 13.5 would show
        // "14 m".
        WriteRow(*grid, row, 0, {IntToStr(row + 1), entry->SailNo, entry->Helm, gap});
      }
    });
  });
}

// Writes columns 0 to 2 and empties column 6; columns 3 to 5 keep what they hold.
void SetGridAsListSyncGarmin(TFormTools& tools, TTMSFMXGrid* grid,
                             const TListSyncGarmin& listSyncGarmin) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U, [&] {
    const int32_t selectedRow = grid->SelectedRow();
    grid->SetRowCount(Count(listSyncGarmin.size()) + 1);
    InGridBracket(*grid, [&] {
      for (int32_t i = 0; i < Count(listSyncGarmin.size()); ++i) {
        const TSyncGarmin& boat = listSyncGarmin[static_cast<size_t>(i)];
        WriteRow(*grid, i + 1, 0, {boat.Helm, boat.SailNo, boat.Polars});
        grid->SetCells(6, i + 1, "");  // the status of an earlier import goes
      }
    });
    // Only a selection that lies past the new end is moved: with row 8 selected before and three
    // boats now, the grid has four rows and row 3 is selected.
    if (grid->RowCount() <= selectedRow) grid->SetSelectedRow(grid->RowCount() - 1);
  });
}

// Titles go into row 0 from column aCol on, so the titles before aCol and after the last text stay
// as they are.
void SetGridHeader(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t aCol,
                   const TListString& listString) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::U,
            [&] { InGridBracket(*grid, [&] { WriteRow(*grid, 0, aCol, listString); }); });
}
