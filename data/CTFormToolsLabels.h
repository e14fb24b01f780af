#pragma once
// The toolbox's operations on labels and date and time edits. Each takes the toolbox
// (data/CTFormTools.h) first and reaches its control in the execution mode it names. "listed"
// registry forms skip an index past the registry or a nil entry, take the entry by cast and raise
// EArgumentOutOfRangeException for a negative index. Nil labels and edits change nothing; nil
// getters give their locked value.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TDataFactory;
class TDateEdit;
class TEdit;
class TFormTools;
class TLabel;
class TTimeEdit;

/// text with the number that ends it (if any) replaced by indexLeg + 1: "Leg 10" with index
/// 10 reads "Leg 11", "Leg" with index 0 "Leg1".
std::string LegCaption(const std::string& text, int32_t indexLeg);
/// "<mapName's file name without folder and extension> - dd.mm.yyyy - Local time " and
/// dateTime in timePattern; the file name alone for an unset dateTime (IsSetDateTime).
std::string MapCaption(const std::string& mapName, TDateTime dateTime,
                       const std::string& timePattern);
/// text := empty (mode D).
void ClrLabel(TFormTools& tools, TLabel* aLabel);
/// text := empty (mode C).
void ClrLabelThreadSafe(TFormTools& tools, TLabel* aLabel);
/// The label found by GetLabel: text := empty (mode C).
void ClrLabel(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// text := value (mode W).
void SetLabel(TFormTools& tools, TLabel* aLabel, const std::string& value);
/// The registered label (nothing when missing or not a label): text := value (mode W).
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index,
              const std::string& value);
/// Font colour := color, then text := value (mode W); the registry form by GetLabel.
void SetLabel(TFormTools& tools, TLabel* aLabel, TAlphaColor color, const std::string& value);
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, TAlphaColor color,
              const std::string& value);
/// "dd.mm.yyyy     " and the short time (mode D).
void SetLabel(TFormTools& tools, TLabel* aLabel, TDateTime dateTime);
/// The leg caption LegCaption(text, indexLeg) (mode D); the registry form skips missing and
/// other entries.
void SetLabel(TFormTools& tools, TLabel* aLabel, int32_t indexLeg);
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t indexLeg);
/// "<map file name without folder and extension> - dd.mm.yyyy - Local time hh:nn", or without
/// the map part (mode W, as SetLabel with a text).
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index,
              const std::string& mapName, TDateTime dateTime);
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, TDateTime dateTime);
/// text := value, handed to the UI thread and guarded there (mode H); the registry form is
/// "listed".
void SetLabelThreadSafe(TFormTools& tools, TLabel* aLabel, const std::string& value);
void SetLabelThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        const std::string& value);
/// valueS seconds of the day as "hh:mm", or as "hh:mm:ss" when they hold seconds (a strip
/// window that ends with the day ends at 23:59:59, which "23:59" would hide) (mode H, "listed").
void SetLabelTimeOfDay(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       uint32_t valueS);
/// A value label: value with digits decimals; "-" (digits 0) or "-.-" when not valid or not
/// available (99999) (mode U; the label found by GetLabel).
void SetLabel(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
              int32_t digits, bool valid);
/// A signed value label: "+2.5", "-2.5", "0.0"; "-.-" when not valid or 99999 or more in
/// size (mode U).
void SetLabelNum(TFormTools& tools, const TObjectList* objectList, int32_t index, float value,
                 bool valid);
/// A relative direction in two labels: the size with 1 decimal and "S" (below 0) or "P";
/// "-.-" and "-" when not valid, 0 or 99999. Nothing when either label is missing (mode U).
void SetLabelDirRel(TFormTools& tools, const TObjectList* objectList, int32_t index1,
                    int32_t index2, float valueDeg, bool valid);
/// The name of the selected coach boat, or "DATA" when the selection names none (mode H,
/// "listed").
void SetLabelListViewCurrentMobile(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                   const TDataFactory* dataFactory);
/// timeS seconds as "mm:ss" (mode D; skipped when missing, else cast).
void SetLabelTime(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t timeS);
/// The same in mode W; the registry form casts on the UI thread.
void SetLabelTimeThreadSafe(TFormTools& tools, TLabel* aLabel, int32_t timeS);
void SetLabelTimeThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            int32_t timeS);
/// The race clock: from the start while the race runs, else from the track time once it has
/// passed; hidden otherwise (its text stays) (mode W; the label found by GetLabel).
void SetLabelTimeThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            TDateTime dateTime, TDateTime trackTime, TDateTime startTime,
                            TDateTime finishTime);
/// visible := value (mode C).
void SetLabelVisible(TFormTools& tools, TLabel* aLabel, bool value);
/// visible := value (mode W; skipped when missing, else cast).
void SetLabelVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               bool value);
/// enabled := value (mode C).
void SetDateEditEnabled(TFormTools& tools, TDateEdit* dateEdit, bool enabled);
/// The whole-day part of dateTime (mode H); the registry form skips missing and other entries.
void SetDateEdit(TFormTools& tools, TDateEdit* dateEdit, TDateTime dateTime);
void SetDateEdit(TFormTools& tools, const TObjectList* objectList, int32_t index,
                 TDateTime dateTime);
/// The day of dateTime in the date edit and its time of day in the time edit (mode H); an unset
/// dateTime (IsSetDateTime) changes neither, so a new edit goes on showing nothing. The registry
/// form skips missing and other entries.
void SetDateTimeEdits(TFormTools& tools, TDateEdit* dateEdit, TTimeEdit* timeEdit,
                      TDateTime dateTime);
void SetDateTimeEdits(TFormTools& tools, const TObjectList* objectList, int32_t dateIndex,
                      int32_t timeIndex, TDateTime dateTime);
/// Every date that dateEdit refuses (one that does not exist, typed by the user) is said in
/// message as a refusal; the edit has kept its date.
void ShowDateEditRefusals(TFormTools& tools, TDateEdit* dateEdit, TEdit* message);
/// The edit's date; 0 while locked (mode D).
TDate GetDateEdit(TFormTools& tools, TDateEdit* dateEdit);
/// dateTime with its date replaced by the edit's (time of day kept); dateTime unchanged while
/// locked (mode D).
TDateTime GetDateEdit(TFormTools& tools, TDateEdit* dateEdit, TDateTime dateTime);
/// enabled := value (mode D).
void SetTimeEditEnabled(TFormTools& tools, TTimeEdit* timeEdit, bool enabled);
/// The time of day (mode H); the registry form skips missing and other entries.
void SetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit, TTime time);
void SetTimeEdit(TFormTools& tools, const TObjectList* objectList, int32_t index, TTime time);
/// read-only := value (mode D; skipped when missing, else cast).
void SetTimeEditReadOnly(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         bool value);
/// The edit's time; 0 while locked (mode D); the registry form skips missing entries.
TTime GetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit);
TTime GetTimeEdit(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// dateTime with its time of day replaced by the edit's (date kept); dateTime unchanged while
/// locked (mode D).
TDateTime GetTimeEdit(TFormTools& tools, TTimeEdit* timeEdit, TDateTime dateTime);
