// List views: the routing results and the leg summary, tides, marks, recorded tracks and a
// coach boat's current measurements.
#include "data/CTFormToolsListView.h"

#include <algorithm>
#include <string>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The writers and the cleared layout share this one text, so a row that was never filled and a row
// without a result read alike.
const std::string kNotComputed(NotComputedText);
// Names 0 to 7 are skipped when the marks are listed, so row r of that list view shows name r + 8.
constexpr int32_t kFixedMarks = 8;  // the first mark names are the course's own marks
constexpr size_t kPolarNameChars = 18;  // what fits beside "Polars P"

// Text points at string literals, which live as long as the program, so the table owns nothing and
// can be constexpr.
struct TResultsRow {
  TListItemPurpose Purpose;
  const char* Text;
};

constexpr TListItemPurpose kHeader = TListItemPurpose::Header;
constexpr TListItemPurpose kText = TListItemPurpose::None;

// The results layout; the rows are addressed by position below.
constexpr TResultsRow kResultsRows[] = {{kHeader, "Track"},
                                        {kText, "Start"},
                                        {kText, "Finish"},
                                        {kText, "Distance"},
                                        {kText, "Direction"},
                                        {kHeader, "Results"},
                                        {kText, "Polars P"},
                                        {kText, "Polars S"},
                                        {kText, "Course"},
                                        {kText, "Start"},
                                        {kText, "Best Course"},
                                        {kText, "Losses Left"},
                                        {kText, "Losses Right"},
                                        {kText, "Top Approach"},
                                        {kText, "Routing Accuracy"},
                                        {kHeader, "VMG on track"},
                                        {kText, "Average"},
                                        {kText, "Lowest"},
                                        {kText, "Highest"},
                                        {kHeader, "Wind on track"},
                                        {kText, "Start"},
                                        {kText, "Center"},
                                        {kText, "Finish"},
                                        {kHeader, "Currents on track"},
                                        {kText, "Start"},
                                        {kText, "Center"},
                                        {kText, "Finish"},
                                        {kHeader, "Currents windshift on track"},
                                        {kText, "Start"},
                                        {kText, "Center"},
                                        {kText, "Finish"}};

// Positions in kResultsRows, counted with the header rows. The headers at 0, 5, 15, 19, 23 and 27
// have no name here because they get no detail. Texts cannot identify a row, as "Start" stands at
// 1, 9, 20, 24 and 28. Nothing ties these numbers to the table at compile time: a row inserted
// there shifts every later number here.
enum TResultsRowIndex : int32_t {
  kRowMarkStart = 1,
  kRowMarkFinish = 2,
  kRowDistance = 3,
  kRowDirection = 4,
  kRowPolarsP = 6,
  kRowPolarsS = 7,
  kRowCourse = 8,
  kRowStart = 9,
  kRowBestCourse = 10,
  kRowLossesLeft = 11,
  kRowLossesRight = 12,
  kRowTopApproach = 13,
  kRowAccuracy = 14,
  kRowVMGAvg = 16,
  kRowVMGMin = 17,
  kRowVMGMax = 18,
  kRowWindStart = 20,
  kRowWindCenter = 21,
  kRowWindFinish = 22,
  kRowCurrentStart = 24,
  kRowCurrentCenter = 25,
  kRowCurrentFinish = 26,
  kRowShiftStart = 28,
  kRowShiftCenter = 29,
  kRowShiftFinish = 30
};

// Appends at the end, so a caller that also needs the detail finds the new row at Count() - 1. It
// does no thread switch of its own: the callers are already inside tools.Run.
void AddRow(TListView& listView, TListItemPurpose purpose, const std::string& text) {
  TListViewItem& item = listView.Add();
  item.Purpose = purpose;
  item.Text = text;
}

// Detail of row n; rows the list view lacks are passed over, so a list view that was never
// given the results layout cannot make a writer raise.
void SetDetail(TListView& listView, int32_t n, const std::string& value) {
  if (n < 0 || n >= listView.Count()) return;
  listView.Items(n).Detail = value;
}

// Brackets a rebuild: one update of the list view, resized and repainted at the end.
class TListViewUpdate {
 public:
  // The destructor closes the update on every way out of the scope, an exception from a formatter
  // included, so BeginUpdate never stays unmatched.
  explicit TListViewUpdate(TListView& listView) : listView_(listView) { listView_.BeginUpdate(); }
  ~TListViewUpdate() {
    // The update has to end first, so that the repaint comes after it and not within it.
    listView_.EndUpdate();
    listView_.Repaint();
  }
  // A copy would end the same update a second time.
  TListViewUpdate(const TListViewUpdate&) = delete;
  TListViewUpdate& operator=(const TListViewUpdate&) = delete;

 private:
  TListView& listView_;
};

// The shown leg of the course; nullptr when the course has no such leg.
const TCourseLeg* ShownLeg(const TDataFactory& dataFactory) {
  // The index is tested while still signed; cast first, -1 would become a huge size_t. The
  // returned pointer leads into the course's own list, so it may be used only while that list
  // stays unchanged.
  const TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  const int32_t leg = dataFactory.IndexLeg;
  if (leg < 0 || leg >= static_cast<int32_t>(legs.size())) return nullptr;
  return &legs[static_cast<size_t>(leg)];
}

// The first set of polars wins when it exists, otherwise the second is named; with neither, the
// row reads as not computed.
std::string PolarName(const TPolars* first, const TPolars* second) {
  const TPolars* shown = first != nullptr ? first : second;
  if (shown == nullptr) return kNotComputed;
  // Shorter names pass whole, since substr stops at the end of the text.
  return shown->AName.substr(0, kPolarNameChars);
}

}  // namespace

// --- Rows.

void AddListViewHeader(TFormTools& tools, TListView* listView, const std::string& value) {
  if (listView == nullptr) return;
  // The value is borrowed by reference, so this relies on the lambda having finished when Run
  // returns.
  tools.Run(TExecutionMode::P, [listView, &value] { AddRow(*listView, kHeader, value); });
}

void AddListViewText(TFormTools& tools, TListView* listView, const std::string& value) {
  if (listView == nullptr) return;
  tools.Run(TExecutionMode::P, [listView, &value] { AddRow(*listView, kText, value); });
}

void AddListViewDetail(TFormTools& tools, TListView* listView, int32_t n,
                       const std::string& value) {
  if (listView == nullptr) return;
  // The row number is copied but the value is borrowed, under the same condition as in the two
  // functions above. The range check runs inside the lambda, against the rows present at that
  // moment.
  tools.Run(TExecutionMode::P, [listView, n, &value] { SetDetail(*listView, n, value); });
}

// --- Routing results.

void ClrListViewResultsThreadSafe(TFormTools& tools, TListView* listView) {
  if (listView == nullptr) return;
  // Builds the rows that the result writers later address by number. They only fill in details and
  // never add rows, so this has to run on a list view before they can show anything in it.
  tools.Run(TExecutionMode::H, [listView] {
    listView->Clear();
    TListViewUpdate update(*listView);
    for (const TResultsRow& row : kResultsRows) {
      AddRow(*listView, row.Purpose, row.Text);
      // The row just added is the last one. Header rows are left without a detail.
      if (row.Purpose == kText) listView->Items(listView->Count() - 1).Detail = kNotComputed;
    }
  });
}

// Rows 1 to 4: the marks, distance and direction of the shown leg; of the leg as it was routed
// while its results are shown, so that the figures of a course changed since never stand beside
// the results of the old one (the course dialogs reset the routing only when they close).
static void WriteLegSummary(const TStringTools& text, TListView& listView,
                            const TDataFactory& dataFactory) {
  const TRoutingLeg* result = dataFactory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(
      dataFactory.IndexBoat, dataFactory.IndexLeg);
  // A result that carries its own copy of the leg wins; without a result, or without that copy,
  // the leg of the current course is used. The &* turns the held leg into a plain pointer so that
  // both branches have one type. The pointer stays valid only while the routing and the course are
  // unchanged, which is why it is used at once and not kept.
  const TCourseLeg* leg =
      result != nullptr && result->RoutedLeg ? &*result->RoutedLeg : ShownLeg(dataFactory);
  // Without a leg the mark names become blank, while distance and direction say "not computed".
  // Old names are overwritten either way.
  SetDetail(listView, kRowMarkStart, leg != nullptr ? leg->TrackMarkStart : std::string());
  SetDetail(listView, kRowMarkFinish, leg != nullptr ? leg->TrackMarkFinish : std::string());
  SetDetail(listView, kRowDistance,
            leg != nullptr ? text.ToDist(leg->TrackDistance, 0) : kNotComputed);
  // A leg without length has no direction, so its angle is not shown even though the leg exists.
  SetDetail(listView, kRowDirection,
            leg != nullptr && leg->HasLength() ? text.ToAngleDeg(leg->TrackAngle) : kNotComputed);
}

// Rows 8 to 30 for a routing result, or "not computed" in every one without a result.
static void WriteRoutingResult(const TStringTools& text, TListView& listView,
                               const TDataFactory& dataFactory, const TRoutingLeg* result) {
  // These must be the same rows that the lower part of this function fills. A row missing here
  // would keep the figure of the previously shown boat or leg when the new one has no result. Rows
  // 6 and 7 are absent because the caller writes the polars itself.
  constexpr TResultsRowIndex kResultRows[] = {
      kRowCourse,        kRowStart,      kRowBestCourse,  kRowLossesLeft,   kRowLossesRight,
      kRowTopApproach,   kRowAccuracy,   kRowVMGAvg,      kRowVMGMin,       kRowVMGMax,
      kRowWindStart,     kRowWindCenter, kRowWindFinish,  kRowCurrentStart, kRowCurrentCenter,
      kRowCurrentFinish, kRowShiftStart, kRowShiftCenter, kRowShiftFinish};
  if (result == nullptr) {
    for (const TResultsRowIndex row : kResultRows) SetDetail(listView, row, kNotComputed);
    return;
  }
  const TRoutingLeg& r = *result;
  // A result can be partly filled, so each figure goes with its own test: times, speeds and wind
  // shifts with Valid, losses and accuracy with LaylinesComputed, the approach with
  // FinalTackComputed, and wind and current vectors with VectorComputed.
  const bool valid = r.Valid;
  // The name table starts one below zero: type -1 picks name 0 and type 0 picks name 1. A type of
  // -2 gives -1, fails the range check and shows "not computed".
  const int32_t kind = r.TypeOfCourse + 1;
  const bool knownKind = kind >= 0 && kind < static_cast<int32_t>(CourseTypeNames.size());
  SetDetail(listView, kRowCourse,
            knownKind ? std::string(CourseTypeNames[static_cast<size_t>(kind)]) : kNotComputed);
  SetDetail(listView, kRowStart, text.ToTimes(r.StartTimeLOC, valid));
  SetDetail(listView, kRowBestCourse, text.ToTimes(r.TimeBestCourse, valid));
  SetDetail(listView, kRowLossesLeft, text.ToTimesLayline(r.TimeLayLineLeft, r.LaylinesComputed()));
  SetDetail(listView, kRowLossesRight,
            text.ToTimesLayline(r.TimeLayLineRight, r.LaylinesComputed()));
  SetDetail(listView, kRowTopApproach, text.ToAngleDeg(r.FinalTackCourse, r.FinalTackComputed()));
  SetDetail(listView, kRowAccuracy, text.ToAccuracy(r.Accuracy, r.LaylinesComputed()));
  SetDetail(listView, kRowVMGAvg, text.ToSpeed(r.VMGAvg, valid));
  SetDetail(listView, kRowVMGMin, text.ToSpeed(r.VMGMin, valid));
  SetDetail(listView, kRowVMGMax, text.ToSpeed(r.VMGMax, valid));
  SetDetail(listView, kRowWindStart, text.ToVektor(r.WindStart, r.VectorComputed(r.WindStart)));
  SetDetail(listView, kRowWindCenter, text.ToVektor(r.WindCenter, r.VectorComputed(r.WindCenter)));
  SetDetail(listView, kRowWindFinish, text.ToVektor(r.WindFinish, r.VectorComputed(r.WindFinish)));
  const TInterfaceSystem& system = dataFactory.InterfaceSystem;
  // Currents are converted to the angle reference and map deviation set in the system before they
  // are formatted, in the chosen unit; the wind vectors above are passed as they are.
  // VectorComputed is asked about the polar as the routing stored it, not about the converted
  // copy.
  const auto current = [&](const TPolar& polar) {
    const TPolar shown = TMathTools::GetPolarNumericAsRad(
        polar, system.IndexDefAngle, system.IndexMagnetic, dataFactory.InterfaceMap.MapDeviation);
    return text.ToVektor(shown, system.IndexUnit, r.VectorComputed(polar));
  };
  SetDetail(listView, kRowCurrentStart, current(r.CurrentStart));
  SetDetail(listView, kRowCurrentCenter, current(r.CurrentCenter));
  SetDetail(listView, kRowCurrentFinish, current(r.CurrentFinish));
  SetDetail(listView, kRowShiftStart, text.ToWindshift(r.CurrentWindShiftStart, valid));
  SetDetail(listView, kRowShiftCenter, text.ToWindshift(r.CurrentWindShiftCenter, valid));
  SetDetail(listView, kRowShiftFinish, text.ToWindshift(r.CurrentWindShiftFinish, valid));
}

void SetListViewResultsThreadSafe(TFormTools& tools, TListView* listView,
                                  const TDataFactory& dataFactory) {
  if (listView == nullptr) return;
  // All rows are written in one Run call and one update, so the summary, polars and results come
  // from one pass over the data factory. The factory is borrowed and must outlive the call.
  tools.Run(TExecutionMode::H, [&tools, listView, &dataFactory] {
    TListViewUpdate update(*listView);
    WriteLegSummary(tools.StringTools(), *listView, dataFactory);
    const int32_t boat = dataFactory.IndexBoat;
    const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
    // ORC polars take precedence in both polar rows: a boat that has them shows the same name
    // twice. Only without them do the rows differ, P naming the HIRP polars and S the HIRS polars.
    SetDetail(
        *listView, kRowPolarsP,
        PolarName(routing.ListPolarsORC.SailedItem(boat), routing.ListPolarsHIRP.SailedItem(boat)));
    SetDetail(
        *listView, kRowPolarsS,
        PolarName(routing.ListPolarsORC.SailedItem(boat), routing.ListPolarsHIRS.SailedItem(boat)));
    // The same boat and leg as in WriteLegSummary, so rows 1 to 4 and rows 8 to 30 describe the
    // same result.
    const TRoutingLeg* result =
        routing.ListBoatRoutingLeg.GetRoutingLeg(boat, dataFactory.IndexLeg);
    WriteRoutingResult(tools.StringTools(), *listView, dataFactory, result);
  });
}

void SetListViewResultsThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  const TDataFactory& dataFactory) {
  // The registry lookup happens here, before Run; a nil entry is left to the nil check of the
  // other form.
  SetListViewResultsThreadSafe(tools, tools.EntryUnlessNil<TListView>(objectList, index),
                               dataFactory);
}

void SetListViewCourseThreadSafe(TFormTools& tools, TListView* listView,
                                 const TDataFactory& dataFactory) {
  if (listView == nullptr) return;
  // Only rows 1 to 4 are touched; polars and results below keep what they show.
  tools.Run(TExecutionMode::H, [&tools, listView, &dataFactory] {
    TListViewUpdate update(*listView);
    WriteLegSummary(tools.StringTools(), *listView, dataFactory);
  });
}

void SetListViewCourseThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const TDataFactory& dataFactory) {
  SetListViewCourseThreadSafe(tools, tools.GetListView(objectList, index), dataFactory);
}

// --- Tides and marks.

void SetListViewTides(TFormTools& tools, TListView* listView, const TListDayTides& items) {
  if (listView == nullptr) return;
  // The list of days is read inside the lambda by reference and is not copied, so it has to stay
  // unchanged until Run returns.
  tools.Run(TExecutionMode::D, [listView, &items] {
    listView->Clear();
    TListViewUpdate update(*listView);
    for (const TDayTides& day : items) {
      // A day without tides still gets its header, followed directly by the next day.
      AddRow(*listView, kHeader, day.Day);
      for (const std::string& tide : day.Tides) AddRow(*listView, kText, tide);
    }
  });
}

void SetListViewTides(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TListDayTides& items) {
  SetListViewTides(tools, tools.EntryUnlessNil<TListView>(objectList, index), items);
}

void SetListViewWaypoints(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const TInterfaceMap& map) {
  TListView* listView = tools.GetListView(objectList, index);
  if (listView == nullptr) return;
  tools.Run(TExecutionMode::H, [listView, &map] {
    const TStringList& names = map.MapListBuoysNames;
    // AddRow only appends, so without this a second call would list the marks twice.
    listView->Clear();
    TListViewUpdate update(*listView);
    // With eight names or fewer the loop does not run and the list view stays empty.
    for (int i = kFixedMarks; i < names.Count(); ++i) AddRow(*listView, kText, names[i]);
  });
}

void SetListViewWaypointItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t indexA,
                                  int32_t indexB, int32_t indexC, int32_t itemIndex) {
  TListView* listView = tools.GetListView(objectList, indexA);
  TListBox* listBox = tools.GetListBox(objectList, indexB);
  TLabel* label = tools.GetLabel(objectList, indexC);
  // All three controls are checked before anything changes, so the selection and the label are
  // never updated one without the other.
  if (listView == nullptr || listBox == nullptr || label == nullptr) return;
  tools.Run(TExecutionMode::H, [&] {
    // An index outside the list box, such as -1 for no selection, gives an empty text that takes
    // the same path as a real row, so the label and the selection are still set.
    const std::string row = itemIndex >= 0 && itemIndex < listBox->Count()
                                ? listBox->ListItems(itemIndex)->Text()
                                : std::string();
    const std::string name = tools.StringTools().ParseWaypoint(row);
    // The parsed name must equal a row text exactly. Without a match the search gives -1, which is
    // passed on as the selection.
    listView->SetItemIndex(GetListViewItemIndex(tools, listView, name));
    label->SetText(name);
  });
}

// --- Recorded tracks.

void SetListViewListTracks(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           const TInterfaceTracks& tracksState) {
  if (tools.GetObjectNil(objectList, index)) return;
  TListView* listView = tools.GetListView(objectList, index);
  if (listView == nullptr) return;
  tools.Run(TExecutionMode::H, [listView, &tracksState] {
    // The track list is shared with the readers and the player: it keeps its order, and the
    // view walks a sorted list of its indexes instead.
    const TListTrack& tracks = tracksState.RecordListTrack;
    // Filled in track order, so position i here belongs to tracks[i]; that is what lets the sorted
    // indexes be used on the track list itself.
    TListExtended dates;
    for (const TTrack& track : tracks) dates.push_back(track.Date);
    TListInteger order;
    TSortTools::Sort(dates, order);
    listView->Clear();
    TListViewUpdate update(*listView);
    std::string day;
    // Walked backwards to put the latest first. Tracks of 3, 5 and 4 May give the order 0, 2, 1
    // and are shown as 1, 2, 0.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const TTrack& track = tracks[static_cast<size_t>(*it)];
      const std::string trackDay = FormatDateTime("dd.mm.yyyy", track.Date);
      // The day texts are compared, not the dates, so tracks at different times of one day share a
      // header. The first test gives the first track a header whatever the empty start value of
      // day.
      if (it == order.rbegin() || trackDay != day) AddRow(*listView, kHeader, trackDay);
      day = trackDay;
      AddRow(*listView, kText, track.SailNo);
      // Exact zero stands for a time not yet set; either one is enough to show the track as
      // running.
      const bool running = track.TimeBeg == 0.0 || track.TimeEnd == 0.0;
      // DetailTime reads this text by position: "10:15:00 - 11:45:30" has the begin in characters
      // 1 to 8, the separator in 9 to 11 and the end in 12 to 19. A change of format here has to
      // be matched there.
      listView->Items(listView->Count() - 1).Detail =
          running ? "running ..."
                  : FormatDateTime("hh:nn:ss", track.TimeBeg) + " - " +
                        FormatDateTime("hh:nn:ss", track.TimeEnd);
    }
  });
}

// --- A coach boat's current measurements.

// The direction text filled with "0" to 7 characters, then with blanks to 9.
static std::string PaddedDirection(const TStringTools& text, float dirDeg) {
  // Two fills in this order: a text of 4 characters gets three zeros and then two blanks in front.
  // PadLeft does not shorten, so a longer text keeps its length.
  return PadLeft(PadLeft(text.ToAngleDeg(dirDeg), 7, '0'), 9);
}

void SetListViewCurrentMobile(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              TDataFactory& dataFactory) {
  TListView* listView = tools.EntryUnlessNil<TListView>(objectList, index);
  if (listView == nullptr) return;
  tools.Run(TExecutionMode::H, [&tools, listView, &dataFactory] {
    TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
    TListInteger& rows = coach.ListCurrentDeleteIndices;
    listView->Clear();
    // Cleared together with the list view and before the boat is checked, so without a valid
    // selected boat both end up empty and still agree.
    rows.clear();
    const TListCoachBoat& boats = coach.ListCoachBoat;
    if (!boats.GetIndexValid(boats.Index)) return;
    const TCoachBoat& boat = boats.Items(boats.Index);
    const uint8_t timeZone = dataFactory.InterfaceTime.TimeZone;
    const int32_t units = dataFactory.InterfaceSystem.IndexUnit;
    TListViewUpdate update(*listView);
    std::string day;
    // n is the position in the boat's own list and is walked from the end, so the last stored
    // measurement comes first.
    for (int32_t n = boat.GetCountCurrentI() - 1; n >= 0; --n) {
      const TMeasured measured = boat.GetCurrentI(n);
      // A deleted measurement gets no row but keeps its number, so rows cannot be counted back to
      // measurements. Of 0, 1 and 2 on one day with 1 deleted, the rows map to -1, 2 and 0.
      if (measured.Delete) continue;
      // Converted before the day is taken, so headers follow the local date: 23:30 GMT falls under
      // the next day in a zone two hours ahead.
      const TDateTime local = tools.DateTools().GMTToLocal(timeZone, measured.DateTime);
      const std::string measuredDay = FormatDateTime("dd.mm.yyyy", local);
      if (rows.empty() || measuredDay != day) {
        AddRow(*listView, kHeader, measuredDay);
        // Each AddRow is paired with one push_back; a row without its entry would shift the
        // mapping for every row below it.
        rows.push_back(-1);
      }
      day = measuredDay;
      AddRow(*listView, kText, FormatDateTime("hh:nn:ss", local));
      listView->Items(listView->Count() - 1).Detail =
          tools.StringTools().ToSpeedAsUnits(measured.Speed, units) +
          PaddedDirection(tools.StringTools(), measured.Dir);
      // Stores the number in the boat's list, not the row number, so that a selected row leads
      // back to its measurement.
      rows.push_back(n);
    }
  });
}

// --- Reading (on the caller's thread; the lock is not read).

int32_t GetListViewItemIndex(const TFormTools& /*tools*/, const TListView* listView) {
  return listView != nullptr ? listView->ItemIndex() : -1;
}

int32_t GetListViewItemIndex(const TFormTools& tools, const TObjectList* objectList,
                             int32_t index) {
  return GetListViewItemIndex(tools, tools.GetListView(objectList, index));
}

int32_t GetListViewItemIndex(const TFormTools& /*tools*/, const TListView* listView,
                             const std::string& value) {
  if (listView == nullptr) return -1;
  // The comparison is exact, case included, and headers are compared as well as text rows. With
  // equal texts the upper row wins.
  for (int32_t i = 0; i < listView->Count(); ++i) {
    if (listView->Items(i).Text == value) return i;
  }
  return -1;
}

TListViewItem* GetListViewItem(const TFormTools& tools, const TObjectList* objectList,
                               int32_t index, int32_t itemIndex) {
  TListView* listView = tools.GetListView(objectList, index);
  if (listView == nullptr || itemIndex < 0 || itemIndex >= listView->Count()) return nullptr;
  // The row still belongs to the list view; the pointer is good only until the rows are cleared or
  // rebuilt.
  return &listView->Items(itemIndex);
}

std::string GetListViewItemText(const TFormTools& tools, const TObjectList* objectList,
                                int32_t index, int32_t itemIndex) {
  const TListViewItem* item = GetListViewItem(tools, objectList, index, itemIndex);
  return item != nullptr ? item->Text : std::string();
}

TDate GetListViewItemHeaderAsDate(const TFormTools& tools, const TObjectList* objectList,
                                  int32_t index, int32_t itemIndex) {
  const TListView* listView = tools.GetListView(objectList, index);
  if (listView == nullptr) return Date();
  // Starts one row above itemIndex, so a header asked about itself gives the date of the header
  // before it. An index past the end is cut to the row count: 99 in a list of 10 rows starts at
  // row 9. With 0 or less no row is looked at.
  for (int32_t i = std::min(itemIndex, listView->Count()) - 1; i >= 0; --i) {
    const TListViewItem& item = listView->Items(i);
    if (item.Purpose == kHeader) return tools.StringTools().ParseDate(item.Text);
  }
  return Date();
}

// The time in characters first (1-based) to first + 7 of the detail of a row; now's time of
// day when there is no row.
static TTime DetailTime(const TStringTools& text, const TListViewItem* item, int first) {
  if (item == nullptr) return Time();
  // Copy counts from 1 and cuts what goes past the end. For "running ..." the begin piece is
  // "running " and the end piece is empty, neither of them a time.
  return text.ParseTime(Copy(item->Detail, first, 8));
}

TTime GetListViewItemDetailAsTimeBeg(const TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t itemIndex) {
  return DetailTime(tools.StringTools(), GetListViewItem(tools, objectList, index, itemIndex), 1);
}

TTime GetListViewItemDetailAsTimeEnd(const TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t itemIndex) {
  // The begin time takes 8 characters and the separator 3, so the end time starts at 12.
  return DetailTime(tools.StringTools(), GetListViewItem(tools, objectList, index, itemIndex), 12);
}
