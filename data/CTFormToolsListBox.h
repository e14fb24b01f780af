#pragma once
// The toolbox's operations on list boxes. Each takes the toolbox (data/CTFormTools.h) first and
// reaches its list box in the execution mode it names; every form does nothing for a nil list
// box or a row it lacks (getters give -1, "" or 0).
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "platform/rtl/Classes.h"

class TComboBox;
class TFormTools;
class TInterfaceCourse;
class TInterfaceMap;
class TListBox;
class TListCoachBoat;
class TObject;

/// rows := a copy of items (mode D; the registry form by GetListBox).
void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const TStrings& items);
void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items);
/// Appends one row with the text items; the rows there are stay (mode D).
void SetListBoxItems(TFormTools& tools, TListBox* listBox, const std::string& items);
/// rows := "none", then each data-set file name of items without the region and its owner key
/// (mode C).
void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& region, const TStrings& items);
/// rows := each data-set file name without the region and its owner key, the owner number in
/// the row's Tag (0 for a name without one) (mode H).
void SetListBoxItems(TFormTools& tools, TListBox* listBox, const std::string& region,
                     const TStrings& items);
/// rows := items, each drawn opaque black when access[i] is true and opaque red when it is
/// false or missing (mode H).
void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items,
                     const TListBoolean& access);
/// rows := items[k] for each k of listIndices, coloured by access[k]; a k that names no item
/// is skipped (mode H).
void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items,
                     const TListBoolean& access, const TListInteger& listIndices);
/// One white, unselectable row of height 70 per coach boat that has data of the kind cSRC,
/// showing its owner name, its position in the list in Tag (mode K; by GetListBox).
void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t cSRC,
                     const TListCoachBoat& listCoachBoat);
/// Inserts a row with value at the top (mode D; the registry form skips a missing entry and
/// raises EInvalidCast for another class).
void InsListBoxItem(TFormTools& tools, TListBox* listBox, const std::string& value);
void InsListBoxItem(TFormTools& tools, const TObjectList* objectList, int32_t index,
                    const std::string& value);
/// Removes all rows (mode D).
void ClrListBoxItems(TFormTools& tools, TListBox* listBox);
/// selection := itemIndex, none when it names no row (mode D / mode H by GetListBox).
void SetListBoxItemIndex(TFormTools& tools, TListBox* listBox, int32_t itemIndex);
void SetListBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         int32_t itemIndex);
/// selection := the first row whose text equals value, none when there is none (mode C).
void SetListBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         const std::string& value);
/// Row index's text := text (mode D).
void SetListBoxItemText(TFormTools& tools, TListBox* listBox, int32_t index,
                        const std::string& text);
/// The registered row's text (tested: nothing unless it is a TListBoxItem) (mode D).
void SetListBoxItemText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        const std::string& text);
/// Row itemIndex of the list box found by GetListBox (mode C).
void SetListBoxItemText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        int32_t itemIndex, const std::string& text);
/// The same with the waypoint text "itemIndex + 1 - text" (mode C).
void SetListBoxItemWaypoint(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            int32_t itemIndex, const std::string& text);
/// Row index's text := empty (mode D).
void ClrListBoxItemText(TFormTools& tools, TListBox* listBox, int32_t index);
/// Row index's visibility (mode D); the registered row's (tested TListBoxItem, mode C).
void SetListBoxItemVisible(TFormTools& tools, TListBox* listBox, int32_t index, bool visible);
void SetListBoxItemVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool visible);
/// Every label in row itemIndex shows text / the empty text (mode D).
void SetListBoxLabelText(TFormTools& tools, TListBox* listBox, int32_t itemIndex,
                         const std::string& text);
void ClrListBoxLabelText(TFormTools& tools, TListBox* listBox, int32_t itemIndex);
/// Mode C.
void SetListBoxEnabledThreadSafe(TFormTools& tools, TListBox* listBox, bool enabled);
/// The registered list box's height (skipped when missing; EInvalidCast for another class)
/// (mode C).
void SetListBoxHeight(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      int32_t height);
/// rows := count rows "1".."count", each holding a combo box with a copy of comboItems
/// (mode D).
void SetListBoxComboItems(TFormTools& tools, TListBox* listBox, int32_t count,
                          const TStrings& comboItems);
/// Shows the first itemIndices.size() combo rows (at most count and the rows there are), the
/// combo box of row i selecting itemIndices[i], and hides the other rows (mode D).
void SetListBoxComboItemIndices(TFormTools& tools, TListBox* listBox, int32_t count,
                                const TListInteger& itemIndices);
/// For itemIndex 0 or more the combo box moves into row itemIndex and row 0 is shown; for a
/// negative one row 0 is hidden and the combo box stays (mode D).
void SetComboBoxParent(TFormTools& tools, TComboBox* comboBox, TListBox* listBox,
                       int32_t itemIndex);
/// The selected row; -1 while locked (mode D) / -1 without a list box (mode P).
int32_t GetListBoxItemIndex(TFormTools& tools, TListBox* listBox);
int32_t GetListBoxItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The selected row's text; "" when none is selected or while locked (mode D).
std::string GetListBoxItem(TFormTools& tools, TListBox* listBox);
/// Row itemIndex's text / Tag / mark name; "" or 0 when there is none (mode P).
std::string GetListBoxItemText(const TFormTools& tools, const TObjectList* objectList,
                               int32_t index, int32_t itemIndex);
int64_t GetListBoxItemTag(const TFormTools& tools, const TListBox* listBox, int32_t itemIndex);
std::string GetListBoxItemWaypoint(const TFormTools& tools, const TObjectList* objectList,
                                   int32_t index, int32_t itemIndex);
/// The position in MapListBuoysNames of the mark of the selected row; -1 while locked, without
/// list box, for an empty name or a mark that is not there (mode D).
int32_t GetListBoxWaypointIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                const TInterfaceMap& map);
/// CourseWayPoints := the positions in MapListBuoysNames of the marks of the rows, skipping
/// empty names and unknown marks; empty without a list box (mode P).
void GetListBoxListWaypoints(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TInterfaceMap& map, TInterfaceCourse& course);
/// The row that holds the combo box sender (its parent's position among its siblings); -1
/// when sender is no combo box or has no such parent (mode P).
int32_t GetComboBoxParentIndex(const TFormTools& tools, TObject* sender);
