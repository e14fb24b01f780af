#pragma once
// The toolbox's operations on combo boxes. Each takes the toolbox (data/CTFormTools.h) first and
// reaches its combo box in the execution mode it names; every form that takes a combo box does
// nothing for a nil one (getters give -1, "" or 0). To select k: k when 0 <= k < the number of
// entries, else nothing (-1).
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "platform/rtl/Classes.h"

class TComboBox;
class TFormTools;
class TObject;

/// entries := items (a vocabulary), select itemIndex (mode D).
void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListString& items,
                      int32_t itemIndex);
/// The same for the registered combo box (skipped when missing; EInvalidCast for another
/// class).
void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TListString& items, int32_t itemIndex);
/// entries := a copy of items (mode W).
void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& items);
void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& items);
/// entries := the first count entries of items (fewer when it is shorter), select itemIndex
/// (mode D).
void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& items,
                      int32_t itemIndex, int32_t count);
/// entries := items; selection := the entry equal to value, -1 when none (mode D).
void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListString& items,
                      const std::string& value);
/// entries := items, each drawn in textSize and color instead of the style's (mode C; the
/// combo box by GetComboBox).
void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& items, int32_t textSize, TAlphaColor color);
/// entries := "none", then each data-set file name of items without the region and its owner
/// key (mode C).
void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const std::string& region, const TStrings& items);
void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const std::string& region,
                      const TStrings& items);
/// entries := "none" and items; selection := the entry equal to item, else "none" (mode C).
void SetComboBoxItemsAndNone(TFormTools& tools, TComboBox* comboBox, const TStrings& items,
                             const std::string& item);
/// entries := "check parameter" and items; select itemIndex (mode C).
void SetComboBoxItemsAndFindParm(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const TStrings& items, int32_t itemIndex);
/// entries := the empty text and items; select itemIndex (mode C).
void SetComboBoxItemsAndEmpty(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TStrings& items, int32_t itemIndex);
/// The two instrument-panel combo boxes: "none", "Boat 1".."Boat 4" when boats is true, then
/// each track's sail number ("no sailno" when empty); each selects its index when it names an
/// entry, else "none" (mode C).
void SetComboBoxItemsJumbos(TFormTools& tools, const TObjectList* objectList, int32_t index1,
                            int32_t index2, bool boats, const TListTrack& listTrack,
                            int32_t itemIndex1, int32_t itemIndex2);
/// The instrument-panel entries without the boats, selected as for the panels (mode C).
void SetComboBoxItemsBowline(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TListTrack& listTrack, int32_t itemIndex);
/// "0", "5" .. "355" (72 entries), "0" selected (mode D).
void SetComboBoxItemsTWA(TFormTools& tools, TComboBox* comboBox);
/// "none", "0" .. "30" (32 entries), "none" selected (mode D).
void SetComboBoxItemsTWS(TFormTools& tools, TComboBox* comboBox);
/// Appends "0 deg", "5 deg" .. "355 deg" to the entries there are (mode U).
void SetComboBoxAngles(TFormTools& tools, TComboBox* comboBox);
/// Appends value (mode D).
void AddComboBoxItem(TFormTools& tools, TComboBox* comboBox, const std::string& value);
/// Appends every text of value (mode C).
void AddComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& value);
void AddComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& value);
/// Inserts value as the first entry (mode D); the registry form skips a missing entry and
/// raises EInvalidCast for another class.
void InsComboBoxItem(TFormTools& tools, TComboBox* comboBox, const std::string& value);
void InsComboBoxItem(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& value);
/// Removes every entry (mode D).
void ClrComboBoxItems(TFormTools& tools, TComboBox* comboBox);
/// Removes entry index when there is one (mode D).
void DelComboBoxItems(TFormTools& tools, TComboBox* comboBox, int32_t index);
/// Removes the listed entries, the last listed first, skipping indexes that name no entry
/// (mode D).
void DelComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListInteger& indices);
/// selection := itemIndex when it names an entry; else 0 when there are entries; else none
/// (mode C; the registry form tests the entry's class).
void SetComboBoxItemIndex(TFormTools& tools, TComboBox* comboBox, int32_t itemIndex);
void SetComboBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          int32_t itemIndex);
/// selection := the entry equal to value, none when there is none (mode C; the registry form
/// skips a missing entry and raises EInvalidCast for another class).
void SetComboBoxItemIndex(TFormTools& tools, TComboBox* comboBox, const std::string& value);
void SetComboBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const std::string& value);
/// selection := the entry equal to value, else entry 0 (mode D).
void SetComboBoxItemIndexAndNone(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const std::string& value);
/// SetComboBoxItemIndex with the decimal text of value.
void SetComboBoxText(TFormTools& tools, TComboBox* comboBox, int32_t value);
/// Every entry drawn in color instead of the style's (mode U).
void SetComboBoxTextColor(TFormTools& tools, TComboBox* comboBox, TAlphaColor color);
/// Mode D.
void SetComboBoxEnabled(TFormTools& tools, TComboBox* comboBox, bool enabled);
/// Disabled; enabled again only when enabled is true and there are entries, and then entry 0
/// is selected when nothing or entry 0 was (mode D).
void SetComboBoxEnabledIfNotEmpty(TFormTools& tools, TComboBox* comboBox, bool enabled);
/// Mode D / mode C; a missing entry is skipped, another class raises EInvalidCast.
void SetComboBoxVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool visible);
void SetComboBoxVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  bool visible);
/// The selection; -1 when there is no combo box (or sender is none) (mode P).
int32_t GetComboBoxItemIndex(const TFormTools& tools, const TComboBox* comboBox);
void GetComboBoxItemIndex(const TFormTools& tools, const TComboBox* comboBox, int32_t& itemIndex);
int32_t GetComboBoxItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index);
void GetComboBoxItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                          int32_t& itemIndex);
int32_t GetComboBoxItemIndex(const TFormTools& tools, TObject* sender);
/// The selected entry's text; "" when nothing is selected or there is no combo box (mode P).
std::string GetComboBoxItem(const TFormTools& tools, const TComboBox* comboBox);
void GetComboBoxItem(const TFormTools& tools, const TComboBox* comboBox, std::string& value);
void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     std::string& value);
/// The text of entry itemIndex; "" when there is no combo box; EListError for an index that
/// names no entry.
void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t itemIndex, std::string& value);
/// The selected text as an integer; 0 when there is no combo box; EConvertError when the text
/// is no integer.
void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t& value);
/// Number of entries; 0 for no combo box.
int32_t GetComboBoxItemCount(const TFormTools& tools, const TComboBox* comboBox);
/// The time step of the selected text (see TStringTools::ToTimeStep); unchanged when nothing
/// is selected.
void GetComboBoxTimeStep(const TFormTools& tools, const TComboBox* comboBox, int32_t& timeStep);
