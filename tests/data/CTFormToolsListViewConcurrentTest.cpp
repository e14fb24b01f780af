// Operations of the toolbox on list views: each follows its execution mode.
#include "data/CTFormToolsListView.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Pairs the list-view operations with the mode each is expected to run in and passes them to the
// shared check. As call and predicate have no captures, the control set and the factory inside it
// carry the data from one to the other. ViewOf and DetailOf read the list view back, mainly by row
// count or by the detail of row 1. The view starts with three rows, which is why adding one gives
// 4, while the setters for tides, way points and tracks replace them.
const TOperationCase kListViewOperations[] = {
    // List views.
    {"AddListViewHeader", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { AddListViewHeader(t, &s.ListView, "d"); }, ListViewOf,
     [](TControlSet& s) { return ViewOf(s).Count() == 4; }},
    {"AddListViewText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { AddListViewText(t, &s.ListView, "d"); }, ListViewOf,
     [](TControlSet& s) { return ViewOf(s).Count() == 4; }},
    {"AddListViewDetail", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { AddListViewDetail(t, &s.ListView, 1, "d"); }, ListViewOf,
     [](TControlSet& s) { return DetailOf(s, 1) == "d"; }},
    {"ClrListViewResultsThreadSafe", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { ClrListViewResultsThreadSafe(t, &s.ListView); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 31; }},
    {"SetListViewResultsThreadSafe(list view)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // Row 1 of the results layout is the start mark of the leg, so a detail of Start shows that
       // the leg in the factory reached the view.
       SetListViewResultsThreadSafe(t, &s.ListView, *s.Factory);
     },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewResultsThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // Slot 2 of s.Lists is the list view; the list-box table uses slot 1 of the same registry.
       SetListViewResultsThreadSafe(t, &s.Lists, 2, *s.Factory);
     },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewCourseThreadSafe(list view)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListViewCourseThreadSafe(t, &s.ListView, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewCourseThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListViewCourseThreadSafe(t, &s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return DetailOf(s, 1) == "Start"; }},
    {"SetListViewTides(list view)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListViewTides(t, &s.ListView, {OneDay()}); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewTides(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListViewTides(t, &s.Lists, 2, {OneDay()}); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewWaypoints", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // Rows begin at the ninth buoy name, so one row means nine names in the map.
       SetListViewWaypoints(t, &s.Lists, 2, s.Factory->InterfaceMap);
     },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 1; }},
    {"SetListViewWaypointItemIndex", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListViewWaypointItemIndex(t, &s.Lists, 2, 1, 3, 1); },
     ListLabelOf,
     [](TControlSet& s) { return s.ListLabel.Text() == "b" && ViewOf(s).ItemIndex() == 1; }},
    {"SetListViewListTracks", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // One day heading and one track below it make the two rows.
       SetListViewListTracks(t, &s.Lists, 2, s.Factory->InterfaceTracks);
     },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 2; }},
    {"SetListViewCurrentMobile", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListViewCurrentMobile(t, &s.Lists, 2, *s.Factory); },
     ListViewOf, [](TControlSet& s) { return ViewOf(s).Count() == 2; }},
};

TEST(CTFormToolsConcurrent, ListViewsFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kListViewOperations);
}

}  // namespace
}  // namespace formtoolstest
