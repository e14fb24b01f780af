#pragma once
// The toolbox's operations on list views of header and text rows, each with a detail text: the
// routing results and the leg summary, tides, marks and recorded tracks. Each takes the toolbox
// (data/CTFormTools.h) first and reaches its list view in the execution mode it names; every
// form does nothing for a nil list view (getters give -1, nil, "" or their fallback).
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TDataFactory;
class TFormTools;
class TInterfaceMap;
class TInterfaceTracks;
class TListView;
struct TListViewItem;

/// Appends a header row / a text row with the text value (mode P).
void AddListViewHeader(TFormTools& tools, TListView* listView, const std::string& value);
void AddListViewText(TFormTools& tools, TListView* listView, const std::string& value);
/// Detail of row n := value; nothing when there is no row n (mode P).
void AddListViewDetail(TFormTools& tools, TListView* listView, int32_t n, const std::string& value);
/// The 31 rows of the routing results with every detail of a text row "not computed"
/// (mode H).
void ClrListViewResultsThreadSafe(TFormTools& tools, TListView* listView);
/// The details of the results rows for the shown boat and leg (mode H). The registry form
/// skips a missing entry and raises EInvalidCast for another class.
void SetListViewResultsThreadSafe(TFormTools& tools, TListView* listView,
                                  const TDataFactory& dataFactory);
void SetListViewResultsThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  const TDataFactory& dataFactory);
/// Rows 1 to 4 of the results: marks, distance and direction of the shown leg, as it lay when
/// it was routed while the shown boat has a routing result for it (mode H).
void SetListViewCourseThreadSafe(TFormTools& tools, TListView* listView,
                                 const TDataFactory& dataFactory);
void SetListViewCourseThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const TDataFactory& dataFactory);
/// Per day a header with its day text, then one row per tide text (mode D). The registry form
/// skips a missing entry and raises EInvalidCast for another class.
void SetListViewTides(TFormTools& tools, TListView* listView, const TListDayTides& items);
void SetListViewTides(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TListDayTides& items);
/// One row per mark name from the ninth on; the first eight are fixed marks (mode H).
void SetListViewWaypoints(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const TInterfaceMap& map);
/// Selects in list view indexA the mark named by row itemIndex of list box indexB and shows
/// its name in label indexC; nothing unless all three exist (mode H).
void SetListViewWaypointItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t indexA,
                                  int32_t indexB, int32_t indexC, int32_t itemIndex);
/// The recorded tracks, latest day first, a "dd.mm.yyyy" header per day and per track its sail
/// number with "hh:nn:ss - hh:nn:ss" or "running ..." (mode H). The shared track list keeps
/// its order: only a list of its indexes is sorted.
void SetListViewListTracks(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           const TInterfaceTracks& tracksState);
/// The current measurements of the selected coach boat, latest first, a local-date header
/// per day; rebuilds ListCurrentDeleteIndices with one entry per row (-1 for a header)
/// (mode H; EInvalidCast for an entry of another class).
void SetListViewCurrentMobile(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              TDataFactory& dataFactory);
/// The selected row; -1 when there is none or no list view (mode P).
int32_t GetListViewItemIndex(const TFormTools& tools, const TListView* listView);
int32_t GetListViewItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The first row whose text equals value; -1 when none (mode P).
int32_t GetListViewItemIndex(const TFormTools& tools, const TListView* listView,
                             const std::string& value);
/// Row itemIndex; nil when there is no list view or no such row (mode P).
TListViewItem* GetListViewItem(const TFormTools& tools, const TObjectList* objectList,
                               int32_t index, int32_t itemIndex);
/// The text of row itemIndex; "" when there is none (mode P).
std::string GetListViewItemText(const TFormTools& tools, const TObjectList* objectList,
                                int32_t index, int32_t itemIndex);
/// The date of the nearest header row above row itemIndex; today when there is none.
/// EConvertError when that header is no date.
TDate GetListViewItemHeaderAsDate(const TFormTools& tools, const TObjectList* objectList,
                                  int32_t index, int32_t itemIndex);
/// The begin time (detail characters 1 to 8) / end time (characters 12 to 19) of a track row;
/// the time of day now when there is no row. EConvertError when the text is no time.
TTime GetListViewItemDetailAsTimeBeg(const TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t itemIndex);
TTime GetListViewItemDetailAsTimeEnd(const TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t itemIndex);
