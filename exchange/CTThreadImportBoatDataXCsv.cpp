/*
 * Sets up the dialog for a log with extra values and turns that log into a track. On loading, the
 * header line fills the column combos, and the names, columns and units kept for that header are
 * then put back row by row. The import job copies the rows' controls while it is constructed, and
 * MakeTrack later hands these copies to the track. The row number ties the lists together: entry n
 * of each belongs to row n.
 */
#include "exchange/CTThreadImportBoatDataXCsv.h"

#include <algorithm>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTToolFactory.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Threads.h"

namespace {

using namespace BoatDataXCsvControl;

// Chooses entry item of the combo when it has one.
void ChooseStored(TComboBox* comboBox, int32_t item) {
  // Count is the first index that does not exist: with 12 entries, 11 is chosen, while 12 or -1
  // leaves the combo as it is.
  if (comboBox != nullptr && item >= 0 && item < comboBox->Count()) comboBox->SetItemIndex(item);
}

}  // namespace

TThreadLoadBoatDataXCsv::TThreadLoadBoatDataXCsv(TControlRegistry* customUI,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TLoadBoatData(customUI, Expander, toolFactory, packageFactory, dataFactory, routingFactory) {}

void TThreadLoadBoatDataXCsv::ProposeColumns(const TStringList& header) {
  int32_t dateKeyword = 0;
  for (int32_t parm = 0; parm < BaseColumns; ++parm) {
    const int32_t keyword = ProposeColumn(header, parm, FirstBase + parm);
    // The keyword found for the first base column, the date-time, is the one that decides the
    // local time flag below.
    if (parm == 0) dateKeyword = keyword;
  }
  ProposeFlag(BoatDataControl::LocalTime, CsvKeywordLocalTime, dateKeyword);
  TFormTools& formTools = *ToolFactory.FormTools;
  // The combos need their entries before a stored one is chosen further down, because ChooseStored
  // checks the index against Count.
  for (int32_t row = 0; row < Rows; ++row) {
    SetComboBoxItemsAndEmpty(formTools, UICustom, FirstColumn + row, header, 0);
  }
  TListString names;
  TListInteger items;
  TListInteger units;
  ToolFactory.FileTools->LoadBoatDataParm(header, names, items, units);
  // Under the UI lock, so that the dialog does not store the rows while they are set again.
  TThread::Synchronize(nullptr, [&] {
    // A lock that was already held stays in force: UnlockUI runs at the end only if the UI was
    // unlocked on entry.
    const bool locked = formTools.GetLockUI();
    formTools.LockUI();
    TTMSFMXGrid* grid = formTools.GetGrid(UICustom, Controls.Grid);
    for (int32_t row = 0; row < Rows; ++row) {
      // The lists may be shorter than the rows. With three stored names, row 3 and those behind it
      // get an empty name, and a missing column or unit falls back to entry 0, so that settings of
      // an earlier header do not stay.
      const size_t at = static_cast<size_t>(row);
      const std::string name = at < names.size() ? names[at] : "";
      // Row 0 heads grid column 3, row 1 column 4 and so on, in the grid's top line.
      if (grid != nullptr) grid->SetCells(FirstGridColumn + row, 0, name);
      if (TEdit* edit = formTools.GetEdit(UICustom, FirstName + row)) edit->SetText(name);
      ChooseStored(formTools.GetComboBox(UICustom, FirstColumn + row),
                   at < items.size() ? items[at] : 0);
      ChooseStored(formTools.GetComboBox(UICustom, FirstUnit + row),
                   at < units.size() ? units[at] : 0);
    }
    if (!locked) formTools.UnlockUI();
  });
}

TThreadImportBoatDataXCsv::TThreadImportBoatDataXCsv(TControlRegistry* customUI, bool preView,
                                                     TToolFactory& toolFactory,
                                                     TPackageFactory& packageFactory,
                                                     TDataFactory& dataFactory,
                                                     TRoutingFactory& routingFactory)
    : TImportBoatData(customUI, preView, Expander,
                      {ChosenColumns(toolFactory, customUI, FirstBase, BaseColumns),
                       ChosenColumns(toolFactory, customUI, FirstColumn, Rows)},
                      toolFactory, packageFactory, dataFactory, routingFactory) {
  TFormTools& formTools = *toolFactory.FormTools;
  for (int32_t row = 0; row < Rows; ++row) {
    names_.push_back(GetEditString(formTools, customUI, FirstName + row));
    // A combo without a selection has index -1, which becomes 0. Each row thus adds one entry to
    // each of the three lists, and none is negative.
    units_.push_back(std::max(GetComboBoxItemIndex(formTools, customUI, FirstUnit + row), 0));
    items_.push_back(std::max(GetComboBoxItemIndex(formTools, customUI, FirstColumn + row), 0));
  }
}

bool TThreadImportBoatDataXCsv::MakeTrack(const TNMEAReader& reader, TTrack& track) const {
  if (!reader.ParseTrackBoatData(track, IsUTC(), false, false)) return false;
  track.ListNames = names_;
  track.ListUnits = units_;
  track.ListHeader = items_;
  // Comes last, so that it gets the track with its values, names, units and columns in place.
  TPackageTracks::GetTrackDigits(track);
  return true;
}

void TThreadImportBoatDataXCsv::TakeOverStored(TTrackReader& reader, TTrack& track) const {
  reader.CopyTrackParameter(track);
  reader.CopyTrackData(track);
}

// The region index stays unnamed because the reader saves the track without it.
void TThreadImportBoatDataXCsv::Store(TTrackReader& reader, const TTrack& track, int32_t) {
  reader.SaveTrack(track);
}

void TThreadImportBoatDataXCsv::ShowPoints(const TTrack& track) const {
  SetGridAsListTrackPointX(*ToolFactory.FormTools, UICustom, Controls.Grid, track);
}
