#pragma once
// The toolbox's operations on edits and on the eight edits of a position (passed as
// TPositionEdits). Each takes the toolbox (data/CTFormTools.h) first and reaches its edit in the
// execution mode it names.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TEdit;
class TFormTools;
class TObject;

/// text := value; nothing for a nil edit (mode H).
void SetEdit(TFormTools& tools, TEdit* edit, const std::string& value);
/// The registered edit (nothing when the entry is nil, outside or not an edit) (mode C).
void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index,
             const std::string& value);
/// text := value (mode C); nothing for a nil edit.
void SetEditThreadSafe(TFormTools& tools, TEdit* edit, const std::string& value);
/// The edit found by GetEdit; nothing when none (mode W).
void SetEditThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       const std::string& value);
/// SetEdit with the empty text (mode H); the registry form takes its entry by cast.
void ClrEdit(TFormTools& tools, TEdit* edit);
void ClrEdit(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// SetEditThreadSafe with the empty text (mode C); the registry form takes its entry by cast.
void ClrEditThreadSafe(TFormTools& tools, TEdit* edit);
void ClrEditThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The decimal text (mode D).
void SetEdit(TFormTools& tools, TEdit* edit, int32_t value);
/// value fixed with digits decimals (mode D).
void SetEdit(TFormTools& tools, TEdit* edit, float value, int32_t digits);
void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
             int32_t digits);
/// "dd.mm.yyyy   " and the short time (mode D).
void SetEdit(TFormTools& tools, TEdit* edit, TDateTime value);
/// The position as "DDD:MM.mmmW  DDD:MM.mmmN", or "GPS off" when not valid (mode D; skipped
/// for a missing entry; EInvalidCast for an entry that is no edit).
void SetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, const TMinutes& value,
             bool valid);
void SetEditMaxLength(TFormTools& tools, TEdit* edit, int32_t value);
void SetEditEnabled(TFormTools& tools, TEdit* edit, bool enabled);
/// Gives the edit the input focus (mode U).
void SetEditFocusThreadSafe(TFormTools& tools, TEdit* edit);
void SetEditFocusThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index);
void SetEditVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              bool visible);
/// An edit being typed into shows opaque red text; inactive it follows the style (mode P).
void SetEditActive(TFormTools& tools, TObject* sender);
void SetEditInactive(TFormTools& tools, TObject* sender);
/// "N" / "E" for 0 or more (and for NaN), "S" / "W" below 0 (mode Dg).
void SetEditSignLat(TFormTools& tools, TEdit* edit, float value);
void SetEditSignLon(TFormTools& tools, TEdit* edit, float value);

/// The eight edits of a position, in this order.
struct TPositionEdits {
  TEdit* LonSign;
  TEdit* LonDeg;
  TEdit* LonMin;
  TEdit* LonDMin;
  TEdit* LatSign;
  TEdit* LatDeg;
  TEdit* LatMin;
  TEdit* LatDMin;
};
/// Signs "W" and "N", the number edits empty (mode D).
void ClrHMSEdit(TFormTools& tools, const TPositionEdits& edits);
/// Writes the position: signs, whole degrees, whole minutes, thousandths as three digits.
void SetHMSEdit(TFormTools& tools, const TPositionEdits& edits, const TMinutes& minutes);
/// Reads the position (degrees limited to 0..179 and 0..89, minutes 0..59, thousandths
/// 0..999); {0, 0} while the UI lock is set.
TMinutes GetHMSEdit(TFormTools& tools, const TPositionEdits& edits);
/// Why the edits hold no position, or "" when they do: the first part, latitude before
/// longitude, whose text is no hemisphere of its axis, or no whole number within what
/// GetHMSEdit takes (thousandths of at most three digits), named with its text: 'latitude
/// minutes "75" is not a whole number from 0 to 59'. GetHMSEdit would read such a part as 0 or
/// as its limit.
std::string HMSEditProblem(TFormTools& tools, const TPositionEdits& edits);

/// The text of the edit found by GetEdit into value (unchanged when none or locked).
void GetEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, std::string& value);
/// The text; "" while locked or for a nil edit.
std::string GetEdit(TFormTools& tools, TEdit* edit);
void GetEdit(TFormTools& tools, TEdit* edit, std::string& value);
/// The registered edit's text, "" when none (mode P).
std::string GetEditString(const TFormTools& tools, const TObjectList* objectList, int32_t index);
void GetEditUpperCase(TFormTools& tools, TEdit* edit, std::string& value);
/// The number, 0 when empty or no number.
void GetEdit(TFormTools& tools, TEdit* edit, float& value);
/// The number; none for an empty text, one that is no finite number, or a nil edit.
std::optional<float> GetEditNumber(TFormTools& tools, TEdit* edit);
/// The value a save keeps of the edit's number, stored(number): limited, rounded or turned into
/// the unit or convention of the store. The edit then shows that value as shown writes it, so
/// that after a save a box never shows a number other than the one kept ("361" left in a box
/// whose direction was stored as 360). None, and the edit as it was, for a text that holds no
/// number or a nil edit (mode D).
std::optional<float> GetEditKept(TFormTools& tools, TEdit* edit,
                                 const std::function<float(float)>& stored,
                                 const std::function<std::string(float)>& shown);
/// -1 while locked; 0 for no edit, empty text or no number; else the number.
float GetEditSingle(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The number; below min it becomes min and the edit shows min with 0 decimals; text that is
/// no number gives 0 and stays.
void GetEdit(TFormTools& tools, TEdit* edit, float& value, float min);
/// The number limited to min..max; text that is no number gives 0.
void GetEdit(TFormTools& tools, TEdit* edit, float& value, int32_t min, int32_t max);
/// The integer (0 when the text is none) limited to min..max.
void GetEdit(TFormTools& tools, TEdit* edit, int32_t& value, int32_t min, int32_t max);
/// The thousandths of a minute: the text filled up on the right with "0" to 3 digits, as an
/// integer (0 when none), limited to min..max.
void GetEditDMin(TFormTools& tools, TEdit* edit, int32_t& value, int32_t min, int32_t max);
/// -1 when the trimmed text begins with "S" / "W" (either case, as the key filter lets both
/// in), else +1.
void GetEditSignLat(TFormTools& tools, TEdit* edit, int32_t& value);
void GetEditSignLon(TFormTools& tools, TEdit* edit, int32_t& value);
