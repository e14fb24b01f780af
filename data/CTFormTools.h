#pragma once
// The UI toolbox: every part of the program reads and changes controls through it, from the UI
// thread and from workers. Each operation reaches its control in one fixed way (TExecutionMode):
// on the caller's thread or handed to the UI thread with TThread::Synchronize, guarded by the UI
// lock or not.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

class TButton;
class TCanvas;
class TComboBox;
class TEdit;
class TExpander;
class TLabel;
class TLayout;
class TListBox;
class TListView;
class TMenuItem;
class TProgressBar;
class TText;
class TTimer;
class TTMSFMXGrid;
class TCheckBox;
class TRadioButton;
class TSpeedButton;
class TSwitch;
class TRectangle;
class TAlphaTrackBar;
class TTabControl;
class TTabItem;
class TMultiView;
class TListBoundary;
class TListCourseArea;
class TListWindPatternTime;
class TDateEdit;
class TTimeEdit;
class TListCoachBoat;
class TMathTools;
class TDateTools;
class TStringTools;
class TSortTools;
// The controls of the buttons, menus, forms, images and lists operations.
class TCornerButton;
class TForm;
class TGlyph;
class TImage;
class TListCoachBoat;
class TMemo;
class TSpinBox;
struct TListViewItem;

/// How an operation reaches its control, and what it does with the UI lock.
enum class TExecutionMode {
  D,  ///< caller's thread; nothing while locked; else lock, change, unlock
  Dg,  ///< caller's thread; nothing while locked; the lock is not taken
  P,  ///< caller's thread; the lock is neither read nor taken
  H,  ///< handed over always; on the UI thread: nothing while locked, else lock, change, unlock
  C,  ///< caller reads the lock: nothing while locked; else handed over and locked around it
  W,  ///< caller reads the lock: nothing while locked; else caller locks, hands over, unlocks
  U,  ///< handed over always; the lock is neither read nor taken
  K,  ///< handed over always; on the UI thread lock, change, unlock without reading the lock
  F  ///< caller locks without reading, hands over and always unlocks afterwards
};

/// A registry of controls (one of the state hub's or a dialog's own list); entries may be nil.
/// Operations take it by pointer because callers may pass none.
using TObjectList = TControlRegistry;

/// The UI toolbox. One per tool factory; all threads share it.
class TFormTools : public TObject {
 public:
  /// Creates the private tools and the message timer (stopped, 3000 ms); the UI lock is set,
  /// the application and gesture locks are clear.
  TFormTools();
  /// Stops the message timer (waiting for a tick that runs) before the tools are freed.
  ~TFormTools() override;
  TFormTools(const TFormTools&) = delete;
  TFormTools& operator=(const TFormTools&) = delete;

  // --- Locks. Plain flags, not counters: UnlockUI clears whatever was set before.
  void LockUI() { locked_.store(true); }
  void UnlockUI() { locked_.store(false); }
  /// The UI lock or the application lock.
  bool GetLockUI() const { return locked_.load() || lockApp_.load(); }
  void SetLockApp(bool lockApp) { lockApp_.store(lockApp); }
  bool GetLockApp() const { return lockApp_.load(); }
  void SetLockGesture(bool lockGesture) { lockGesture_.store(lockGesture); }
  bool GetLockGesture() const { return lockGesture_.load(); }
  /// Always false: this is the desktop build.
  bool IsIpad() const { return false; }
  void SetCursorHourGlass() {}
  void SetCursorDefault() {}

  /// Runs change the way mode says (see TExecutionMode). The UI lock taken around a change is
  /// released also when the change raises; an exception of a handed-over change is raised again
  /// in the caller.
  void Run(TExecutionMode mode, const TProc& change);

  // --- Registry addressing.
  /// True when the registry is nil, index is outside it, or its entry is nil.
  bool GetObjectNil(const TObjectList* objectList, int32_t index) const;
  /// The canvas of the bitmap of the registered image; nil when GetObjectNil is true.
  /// EInvalidCast when the entry is not an image.
  TCanvas* GetCanvas(const TObjectList* objectList, int32_t index) const;
  /// The registered control as its class. nil for a nil registry, an index not below the count
  /// or a nil entry. A negative index raises EArgumentOutOfRangeException, except in GetLabel,
  /// GetListView, GetGrid and GetProgressBar, which give nil. An entry of another class gives nil
  /// in GetEdit, GetButton, GetLabel and GetListView and raises EInvalidCast in the others.
  TEdit* GetEdit(const TObjectList* objectList, int32_t index) const;
  TButton* GetButton(const TObjectList* objectList, int32_t index) const;
  TLabel* GetLabel(const TObjectList* objectList, int32_t index) const;
  TListView* GetListView(const TObjectList* objectList, int32_t index) const;
  TTMSFMXGrid* GetGrid(const TObjectList* objectList, int32_t index) const;
  TProgressBar* GetProgressBar(const TObjectList* objectList, int32_t index) const;
  TListBox* GetListBox(const TObjectList* objectList, int32_t index) const;
  TComboBox* GetComboBox(const TObjectList* objectList, int32_t index) const;
  TExpander* GetExpander(const TObjectList* objectList, int32_t index) const;
  TLayout* GetLayout(const TObjectList* objectList, int32_t index) const;
  TMenuItem* GetMenuItem(const TObjectList* objectList, int32_t index) const;
  TText* GetText(const TObjectList* objectList, int32_t index) const;

  // --- Enabling registered controls for a job (mode F: always ends with the UI lock released).
  /// Enables or disables the listed entries that are expanders, combo boxes, check boxes, radio
  /// buttons, buttons (all kinds), time edits, menu items or grids; skips nil entries and
  /// indexes outside the registry; leaves other controls as they are.
  void SetEnabledThreadSafe(const TObjectList* objectList, const TListInteger* indices,
                            bool enabled);
  /// The same for every entry of the list that is a layout, expander, check box, button or menu
  /// item; nothing for a nil list.
  void SetEnabledThreadSafe(const TObjectList* objectList, bool enabled);

  // --- The message line (mode U: shown while the UI is locked too).
  /// Shows text in edit and starts the message timer, which empties the edit named last 3 s
  /// after it was started (a running timer is not restarted). Nothing for a nil edit.
  void SetMessage(TEdit* edit, const std::string& text);
  /// The same for a registered edit; EArgumentOutOfRangeException for an index outside the
  /// registry, EInvalidCast for an entry of another class, nothing for a nil entry.
  void SetMessage(const TObjectList* objectList, int32_t index, const std::string& text);
  /// SetMessage with "Disabled when realtime on".
  void SetMessageRealtimeOn(TEdit* edit);
  /// The message timer's handler: stops the timer and empties the edit of the last message.
  void OnTimerMsgEvent(TObject* sender);
  /// Shows text in the platform's modal message box.
  void SetMessageMobile(const std::string& text);

  // --- Progress bars (all setters mode U; nil-safe unless stated).
  /// Max 1, Value 0.
  void ClrProgressBar(TProgressBar* progressBar);
  void ClrProgressBar(const TObjectList* objectList, int32_t index);
  /// Max := value, Value 0; resets the scaled progress to steps of 1 from 0.
  void SetProgressBarMax(TProgressBar* progressBar, float value);
  /// Max := valueMax; the scaled progress steps valueMax / 75 from 0.
  void SetProgressBarMax75(const TObjectList* objectList, int32_t index, float valueMax);
  /// Max of the bar, 1 when Max is below 1, -1 for a nil bar (mode P).
  float GetProgressBarMax(const TProgressBar* progressBar) const;
  void AddProgressBarMax(TProgressBar* progressBar, float value);
  void AddProgressBarMax(const TObjectList* objectList, int32_t index, float value);
  /// Value + 1.
  void StepProgressBar(TProgressBar* progressBar);
  /// Value + steps.
  void StepProgressBar(TProgressBar* progressBar, float steps);
  void StepProgressBar(const TObjectList* objectList, int32_t index);
  /// The scaled step: when the scaled value is below count, bar and scaled value grow by one
  /// step; else nothing. A count that jumps ahead is caught up one step per call.
  void StepProgressBar(const TObjectList* objectList, int32_t index, float count);
  /// Value := Max.
  void FillProgressBar(TProgressBar* progressBar);
  /// Value := 0.
  void EndProgressBar(TProgressBar* progressBar);
  float ProgressBarSteps() const { return progressBarSteps_; }
  float ProgressBarValue() const { return progressBarValue_; }

  // --- Key filters for OnKeyDown (mode P): keyChar becomes 0 unless the edit may take it.
  /// "N", "S", "n", "s" only (no control character).
  void SetFormatLatitude(char16_t& keyChar) const;
  /// "E", "W", "e", "w" only (no control character).
  void SetFormatLongitude(char16_t& keyChar) const;
  /// Digits and return, backspace, copy, paste.
  void SetFormatPureNumber(char16_t& keyChar) const;
  /// As SetFormatPureNumber plus "." and ",".
  void SetFormatPureFloatPositive(char16_t& keyChar) const;
  /// Copy, backspace, return, paste, blank, "+", "-", digits and the letters A-Z, a-z.
  void SetFormatPureText(char16_t& keyChar) const;
  /// Blank, digits, letters A-Z and a-z and "_".
  void SetFormatPureFileNameUpper(char16_t& keyChar) const;

  // --- Edits and position edits. The eight position edits are passed as TPositionEdits.
  /// text := value; nothing for a nil edit (mode H).
  void SetEdit(TEdit* edit, const std::string& value);
  /// The registered edit (nothing when the entry is nil, outside or not an edit) (mode C).
  void SetEdit(const TObjectList* objectList, int32_t index, const std::string& value);
  /// text := value (mode C); nothing for a nil edit.
  void SetEditThreadSafe(TEdit* edit, const std::string& value);
  /// The edit found by GetEdit; nothing when none (mode W).
  void SetEditThreadSafe(const TObjectList* objectList, int32_t index, const std::string& value);
  /// SetEdit with the empty text (mode H); the registry form takes its entry by cast.
  void ClrEdit(TEdit* edit);
  void ClrEdit(const TObjectList* objectList, int32_t index);
  /// SetEditThreadSafe with the empty text (mode C); the registry form takes its entry by cast.
  void ClrEditThreadSafe(TEdit* edit);
  void ClrEditThreadSafe(const TObjectList* objectList, int32_t index);
  /// The decimal text (mode D).
  void SetEdit(TEdit* edit, int32_t value);
  /// value fixed with digits decimals (mode D).
  void SetEdit(TEdit* edit, float value, int32_t digits);
  void SetEdit(const TObjectList* objectList, int32_t index, float value, int32_t digits);
  /// "dd.mm.yyyy   " and the short time (mode D).
  void SetEdit(TEdit* edit, TDateTime value);
  /// The position as "DDD:MM.mmmW  DDD:MM.mmmN", or "GPS off" when not valid (mode D; skipped
  /// for a missing entry; EInvalidCast for an entry that is no edit).
  void SetEdit(const TObjectList* objectList, int32_t index, const TMinutes& value, bool valid);
  void SetEditMaxLength(TEdit* edit, int32_t value);
  void SetEditEnabled(TEdit* edit, bool enabled);
  /// Gives the edit the input focus (mode U).
  void SetEditFocusThreadSafe(TEdit* edit);
  void SetEditFocusThreadSafe(const TObjectList* objectList, int32_t index);
  void SetEditVisibleThreadSafe(const TObjectList* objectList, int32_t index, bool visible);
  /// An edit being typed into shows opaque red text; inactive it follows the style (mode P).
  void SetEditActive(TObject* sender);
  void SetEditInactive(TObject* sender);
  /// "N" / "E" for 0 or more (and for NaN), "S" / "W" below 0 (mode Dg).
  void SetEditSignLat(TEdit* edit, float value);
  void SetEditSignLon(TEdit* edit, float value);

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
  void ClrHMSEdit(const TPositionEdits& edits);
  /// Writes the position: signs, whole degrees, whole minutes, thousandths as three digits.
  void SetHMSEdit(const TPositionEdits& edits, const TMinutes& minutes);
  /// Reads the position (degrees limited to 0..179 and 0..89, minutes 0..59, thousandths
  /// 0..999); {0, 0} while the UI lock is set.
  TMinutes GetHMSEdit(const TPositionEdits& edits);

  /// The text of the edit found by GetEdit into value (unchanged when none or locked).
  void GetEdit(const TObjectList* objectList, int32_t index, std::string& value);
  /// The text; "" while locked or for a nil edit.
  std::string GetEdit(TEdit* edit);
  void GetEdit(TEdit* edit, std::string& value);
  /// The registered edit's text, "" when none (mode P).
  std::string GetEditString(const TObjectList* objectList, int32_t index) const;
  void GetEditUpperCase(TEdit* edit, std::string& value);
  /// The number, 0 when empty or no number.
  void GetEdit(TEdit* edit, float& value);
  /// -1 while locked; 0 for no edit, empty text or no number; else the number.
  float GetEditSingle(const TObjectList* objectList, int32_t index);
  /// The number; below min it becomes min and the edit shows min with 0 decimals; text that is
  /// no number gives 0 and stays.
  void GetEdit(TEdit* edit, float& value, float min);
  /// The number limited to min..max; text that is no number gives 0.
  void GetEdit(TEdit* edit, float& value, int32_t min, int32_t max);
  /// The integer (0 when the text is none) limited to min..max.
  void GetEdit(TEdit* edit, int32_t& value, int32_t min, int32_t max);
  /// The thousandths of a minute: the text filled up on the right with "0" to 3 digits, as an
  /// integer (0 when none), limited to min..max.
  void GetEditDMin(TEdit* edit, int32_t& value, int32_t min, int32_t max);
  /// -1 when the trimmed text begins with "S" / "W" (either case, as the key filter lets both
  /// in), else +1.
  void GetEditSignLat(TEdit* edit, int32_t& value);
  void GetEditSignLon(TEdit* edit, int32_t& value);

  // --- Combo boxes. Every form that takes a combo box does nothing for a nil one (getters give
  // -1, "" or 0). To select k: k when 0 <= k < the number of entries, else nothing (-1).
  /// entries := items (a vocabulary), select itemIndex (mode D).
  void SetComboBoxItems(TComboBox* comboBox, const TListString& items, int32_t itemIndex);
  /// The same for the registered combo box (skipped when missing; EInvalidCast for another
  /// class).
  void SetComboBoxItems(const TObjectList* objectList, int32_t index, const TListString& items,
                        int32_t itemIndex);
  /// entries := a copy of items (mode W).
  void SetComboBoxItems(TComboBox* comboBox, const TStrings& items);
  void SetComboBoxItems(const TObjectList* objectList, int32_t index, const TStrings& items);
  /// entries := the first count entries of items (fewer when it is shorter), select itemIndex
  /// (mode D).
  void SetComboBoxItems(TComboBox* comboBox, const TStrings& items, int32_t itemIndex,
                        int32_t count);
  /// entries := items; selection := the entry equal to value, -1 when none (mode D).
  void SetComboBoxItems(TComboBox* comboBox, const TListString& items, const std::string& value);
  /// entries := items, each drawn in textSize and color instead of the style's (mode C; the
  /// combo box by GetComboBox).
  void SetComboBoxItems(const TObjectList* objectList, int32_t index, const TStrings& items,
                        int32_t textSize, TAlphaColor color);
  /// entries := "none", then each data-set file name of items without the region and its owner
  /// key (mode C).
  void SetComboBoxItems(const TObjectList* objectList, int32_t index, const std::string& region,
                        const TStrings& items);
  void SetComboBoxItems(TComboBox* comboBox, const std::string& region, const TStrings& items);
  /// entries := "none" and items; selection := the entry equal to item, else "none" (mode C).
  void SetComboBoxItemsAndNone(TComboBox* comboBox, const TStrings& items, const std::string& item);
  /// entries := "check parameter" and items; select itemIndex (mode C).
  void SetComboBoxItemsAndFindParm(const TObjectList* objectList, int32_t index,
                                   const TStrings& items, int32_t itemIndex);
  /// entries := the empty text and items; select itemIndex (mode C).
  void SetComboBoxItemsAndEmpty(const TObjectList* objectList, int32_t index, const TStrings& items,
                                int32_t itemIndex);
  /// The two instrument-panel combo boxes: "none", "Boat 1".."Boat 4" when boats is true, then
  /// each track's sail number ("no sailno" when empty); each selects its index when it names an
  /// entry, else "none" (mode C).
  void SetComboBoxItemsJumbos(const TObjectList* objectList, int32_t index1, int32_t index2,
                              bool boats, const TListTrack& listTrack, int32_t itemIndex1,
                              int32_t itemIndex2);
  /// The instrument-panel entries without the boats, selected as for the panels (mode C).
  void SetComboBoxItemsBowline(const TObjectList* objectList, int32_t index,
                               const TListTrack& listTrack, int32_t itemIndex);
  /// "0", "5" .. "355" (72 entries), "0" selected (mode D).
  void SetComboBoxItemsTWA(TComboBox* comboBox);
  /// "none", "0" .. "30" (32 entries), "none" selected (mode D).
  void SetComboBoxItemsTWS(TComboBox* comboBox);
  /// Appends "0 deg", "5 deg" .. "355 deg" to the entries there are (mode U).
  void SetComboBoxAngles(TComboBox* comboBox);
  /// Appends value (mode D).
  void AddComboBoxItem(TComboBox* comboBox, const std::string& value);
  /// Appends every text of value (mode C).
  void AddComboBoxItems(TComboBox* comboBox, const TStrings& value);
  void AddComboBoxItems(const TObjectList* objectList, int32_t index, const TStrings& value);
  /// Inserts value as the first entry (mode D); the registry form skips a missing entry and
  /// raises EInvalidCast for another class.
  void InsComboBoxItem(TComboBox* comboBox, const std::string& value);
  void InsComboBoxItem(const TObjectList* objectList, int32_t index, const std::string& value);
  /// Removes every entry (mode D).
  void ClrComboBoxItems(TComboBox* comboBox);
  /// Removes entry index when there is one (mode D).
  void DelComboBoxItems(TComboBox* comboBox, int32_t index);
  /// Removes the listed entries, the last listed first, skipping indexes that name no entry
  /// (mode D).
  void DelComboBoxItems(TComboBox* comboBox, const TListInteger& indices);
  /// selection := itemIndex when it names an entry; else 0 when there are entries; else none
  /// (mode C; the registry form tests the entry's class).
  void SetComboBoxItemIndex(TComboBox* comboBox, int32_t itemIndex);
  void SetComboBoxItemIndex(const TObjectList* objectList, int32_t index, int32_t itemIndex);
  /// selection := the entry equal to value, none when there is none (mode C; the registry form
  /// skips a missing entry and raises EInvalidCast for another class).
  void SetComboBoxItemIndex(TComboBox* comboBox, const std::string& value);
  void SetComboBoxItemIndex(const TObjectList* objectList, int32_t index, const std::string& value);
  /// selection := the entry equal to value, else entry 0 (mode D).
  void SetComboBoxItemIndexAndNone(const TObjectList* objectList, int32_t index,
                                   const std::string& value);
  /// SetComboBoxItemIndex with the decimal text of value.
  void SetComboBoxText(TComboBox* comboBox, int32_t value);
  /// Every entry drawn in color instead of the style's (mode U).
  void SetComboBoxTextColor(TComboBox* comboBox, TAlphaColor color);
  /// Mode D.
  void SetComboBoxEnabled(TComboBox* comboBox, bool enabled);
  /// Disabled; enabled again only when enabled is true and there are entries, and then entry 0
  /// is selected when nothing or entry 0 was (mode D).
  void SetComboBoxEnabledIfNotEmpty(TComboBox* comboBox, bool enabled);
  /// Mode D / mode C; a missing entry is skipped, another class raises EInvalidCast.
  void SetComboBoxVisible(const TObjectList* objectList, int32_t index, bool visible);
  void SetComboBoxVisibleThreadSafe(const TObjectList* objectList, int32_t index, bool visible);
  /// The selection; -1 when there is no combo box (or sender is none) (mode P).
  int32_t GetComboBoxItemIndex(const TComboBox* comboBox) const;
  void GetComboBoxItemIndex(const TComboBox* comboBox, int32_t& itemIndex) const;
  int32_t GetComboBoxItemIndex(const TObjectList* objectList, int32_t index) const;
  void GetComboBoxItemIndex(const TObjectList* objectList, int32_t index, int32_t& itemIndex) const;
  int32_t GetComboBoxItemIndex(TObject* sender) const;
  /// The selected entry's text; "" when nothing is selected or there is no combo box (mode P).
  std::string GetComboBoxItem(const TComboBox* comboBox) const;
  void GetComboBoxItem(const TComboBox* comboBox, std::string& value) const;
  void GetComboBoxItem(const TObjectList* objectList, int32_t index, std::string& value) const;
  /// The text of entry itemIndex; "" when there is no combo box; EListError for an index that
  /// names no entry.
  void GetComboBoxItem(const TObjectList* objectList, int32_t index, int32_t itemIndex,
                       std::string& value) const;
  /// The selected text as an integer; 0 when there is no combo box; EConvertError when the text
  /// is no integer.
  void GetComboBoxItem(const TObjectList* objectList, int32_t index, int32_t& value) const;
  /// Number of entries; 0 for no combo box.
  int32_t GetComboBoxItemCount(const TComboBox* comboBox) const;
  /// The time step of the selected text (see TStringTools::ToTimeStep); unchanged when nothing
  /// is selected.
  void GetComboBoxTimeStep(const TComboBox* comboBox, int32_t& timeStep) const;

  // --- Addressing shared by the container, label and grid families.
  /// The entry as it stands (no class test): nil for a nil registry or a nil entry;
  /// EArgumentOutOfRangeException for an index outside the registry.
  TObject* EntryByCast(const TObjectList* objectList, int32_t index) const;
  /// The entry when it is a T; nil when GetObjectNil is true or it is of another class.
  template <class T>
  T* EntryTested(const TObjectList* objectList, int32_t index) const {
    if (GetObjectNil(objectList, index)) return nullptr;
    return dynamic_cast<T*>((*objectList)[static_cast<size_t>(index)]);
  }
  /// The entry taken as a T when GetObjectNil is false (EInvalidCast for another class); nil
  /// otherwise.
  template <class T>
  T* EntryUnlessNil(const TObjectList* objectList, int32_t index) const {
    if (GetObjectNil(objectList, index)) return nullptr;
    T* entry = dynamic_cast<T*>((*objectList)[static_cast<size_t>(index)]);
    if (entry == nullptr) throw EInvalidCast("Invalid class typecast");
    return entry;
  }

  // --- Grid operations. Cell setters take the column first and the row second; getters the row
  // first. Every change that says "in a bracket" runs between BeginUpdate and EndUpdate, and the
  // bracket closes also when the change raises. Nil grids and nil registries change nothing.
  /// Empties every cell outside the fixed rows and columns (mode W; the grid found by GetGrid).
  void ClrGridDataThreadSafe(const TObjectList* objectList, int32_t index);
  /// Empties every cell of column col1 or later and row row1 or later (mode C).
  void ClrGridDataThreadSafe(TTMSFMXGrid* grid, int32_t col1, int32_t row1);
  void ClrGridDataThreadSafe(const TObjectList* objectList, int32_t index, int32_t col1,
                             int32_t row1);
  /// One more row (mode W).
  void AddGridRow(TTMSFMXGrid* grid);
  /// true: single-row selection; false: no selection and row 0 selected (mode W).
  void SetGridSelectionMode(TTMSFMXGrid* grid, bool select);
  /// Column col read-only or not (mode W; the grid found by GetGrid).
  void SetGridColReadOnly(const TObjectList* objectList, int32_t index, int32_t col, bool readOnly);
  /// Changes nothing (mode W): the columns need no update here.
  void SetGridUpdateColumnsThreadSafe(const TObjectList* objectList, int32_t index);
  /// Cell (col, row) := value, in a bracket (mode C; the entry is cast on the UI thread).
  void SetGridCellAsStringThreadSafe(const TObjectList* objectList, int32_t index, int32_t col,
                                     int32_t row, const std::string& value);
  /// Cell (col, row) := value (mode W).
  void SetGridCellAsStringThreadSafe(TTMSFMXGrid* grid, int32_t col, int32_t row,
                                     const std::string& value);
  /// The grid's CheckTrue or CheckFalse text (mode W).
  void SetGridCellAsBooleanThreadSafe(const TObjectList* objectList, int32_t index, int32_t col,
                                      int32_t row, bool value);
  /// The numbers joined by "," without blanks; empty for an empty or nil list (mode W).
  void SetGridCellAsListIntegerThreadSafe(const TObjectList* objectList, int32_t index, int32_t col,
                                          int32_t row, const TListInteger* listInteger);
  /// value in the date-time pattern format (mode W; the grid found by GetGrid).
  void SetGridCellAsDateTimeThreadSafe(const TObjectList* objectList, int32_t index, int32_t col,
                                       int32_t row, const std::string& format, TDateTime value);
  /// Opens / closes an update bracket (mode W); a close without an open does nothing.
  void SetGridBeginUpdateThreadSafe(const TObjectList* objectList, int32_t index);
  void SetGridEndUpdateThreadSafe(const TObjectList* objectList, int32_t index);
  /// Row count (mode W).
  void SetGridRowCountThreadSafe(const TObjectList* objectList, int32_t index, int32_t rowCount);
  /// Row count / column count, in a bracket (mode D).
  void SetGridRowCount(TTMSFMXGrid* grid, int32_t rowCount);
  void SetGridColCount(TTMSFMXGrid* grid, int32_t colCount);
  /// Font colour of the cells of row from column 2 to the last (mode W).
  void SetGridRowColorThreadSafe(const TObjectList* objectList, int32_t index, int32_t row,
                                 TAlphaColor color);
  /// Fill colour of cell (col, row), in a bracket (mode W; the grid found by GetGrid).
  void SetGridCellColorThreadSafe(const TObjectList* objectList, int32_t index, int32_t col,
                                  int32_t row, TAlphaColor color);
  /// The grid's editing switch (mode C).
  void SetGridEditingEnabled(TTMSFMXGrid* grid, bool enabled);
  /// Row count; -1 while locked; 0 for a missing grid (mode D).
  int32_t GetGridRowCount(TTMSFMXGrid* grid);
  int32_t GetGridRowCount(const TObjectList* objectList, int32_t index);
  /// First visible row; -1 while locked; 0 for a missing grid (mode D).
  int32_t GetGridTopRow(const TObjectList* objectList, int32_t index);
  /// Selected row; -1 while locked; 0 for a missing grid (mode D).
  int32_t GetGridRowSelected(TTMSFMXGrid* grid);
  int32_t GetGridRowSelected(const TObjectList* objectList, int32_t index);
  /// The whole number in the last column of row; -1 while locked, for a missing grid and for a
  /// grid without columns; EConvertError for a cell that holds no whole number (mode D).
  int32_t GetGridIndex(const TObjectList* objectList, int32_t index, int32_t row);
  /// Runs change between the grid's BeginUpdate and EndUpdate; the bracket closes also when
  /// change raises.
  static void InGridBracket(TTMSFMXGrid& grid, const TProc& change);
  /// Text of the cell in column col of row; empty while locked and for a missing grid (mode D).
  std::string GetGridCellAsString(TTMSFMXGrid* grid, int32_t row, int32_t col);
  std::string GetGridCellAsString(const TObjectList* objectList, int32_t index, int32_t row,
                                  int32_t col);

  // --- Expanders, layouts, toggles and tab controls. Nil controls and registries change
  // nothing (getters give their locked value). Registry forms find their entry as each says:
  // "by accessor" (GetExpander, GetLayout), "skipped when missing" (EntryUnlessNil), "tested"
  // (EntryTested) or "cast" (EntryByCast).
  /// visible := value (mode W).
  void SetExpanderVisible(TExpander* expander, bool value);
  /// visible := value (mode U; by accessor).
  void SetExpanderVisible(const TObjectList* objectList, int32_t index, bool value);
  /// height := height (mode U; by accessor).
  void SetExpanderHeightThreadSafe(const TObjectList* objectList, int32_t index, float height);
  /// enabled := value (mode D; cast).
  void SetExpanderEnabled(const TObjectList* objectList, int32_t index, bool value);
  /// enabled := value (mode W); the registry form casts on the UI thread.
  void SetExpanderEnabledThreadSafe(TExpander* expander, bool value);
  void SetExpanderEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  /// title := text (mode D).
  void SetExpanderText(TExpander* expander, const std::string& text);
  /// "Boat data", then " - " and mapName when given, then " - " and the date as "dd.mm.yyyy"
  /// when above 0 (mode U; by accessor).
  void SetExpanderText(const TObjectList* objectList, int32_t index, const std::string& mapName,
                       TDate date);
  /// The map title MapCaption(mapName, dateTime, "hh:nn:ss"), then " - " and timeToHW when
  /// given (mode D); the registry form is skipped when missing.
  void SetExpanderText(TExpander* expander, const std::string& mapName, const std::string& timeToHW,
                       TDateTime dateTime);
  void SetExpanderText(const TObjectList* objectList, int32_t index, const std::string& mapName,
                       const std::string& timeToHW, TDateTime dateTime);
  /// The boat and leg title: an earlier "Boat n - " goes, "Boat <indexBoat + 1> - " comes in
  /// front when multiBoat, and the leg caption follows indexLeg unless it is -1 (mode H; by
  /// accessor).
  void SetExpanderText(const TObjectList* objectList, int32_t index, int32_t indexBoat,
                       int32_t indexLeg, bool multiBoat);
  /// expanded := true / false (mode D).
  void SetExpanderOpen(TExpander* expander);
  void SetExpanderClosed(TExpander* expander);
  /// visible := visible (mode D).
  void SetLayoutVisible(TLayout* layout, bool visible);
  /// visible := visible when it differs; an equal value takes no lock (mode K; by accessor).
  void SetLayoutVisibleThreadSafe(const TObjectList* objectList, int32_t index, bool visible);
  /// Repaints the layout (mode C; by accessor).
  void GetLayoutRepaint(const TObjectList* objectList, int32_t index);
  /// Clears the layout's canvas to color when it can begin a scene (mode P; by accessor).
  void SetLayoutColor(const TObjectList* objectList, int32_t index, TAlphaColor color);
  /// The height; -1 while locked (mode D).
  float GetLayoutHeight(TLayout* layout);
  /// enabled := value (mode W; cast).
  void SetFlowLayoutEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  /// visible / enabled / checked (mode D).
  void SetCheckBoxVisible(TCheckBox* checkBox, bool visible);
  void SetCheckBoxEnabled(TCheckBox* checkBox, bool enabled);
  void SetCheckBoxEnabled(const TObjectList* objectList, int32_t index, bool enabled);
  void SetCheckBoxChecked(TCheckBox* checkBox, bool checked);
  /// checked := checked (mode C; skipped when missing, taken on the UI thread).
  void SetCheckBoxChecked(const TObjectList* objectList, int32_t index, bool checked);
  /// text / width (mode D; skipped when missing).
  void SetCheckBoxText(const TObjectList* objectList, int32_t index, const std::string& value);
  void SetCheckBoxWidth(const TObjectList* objectList, int32_t index, float value);
  /// The checked state; false while locked (mode D).
  bool GetCheckBoxChecked(TCheckBox* checkBox);
  bool GetCheckBoxChecked(const TObjectList* objectList, int32_t index);
  /// enabled / checked (mode D; the registry forms tested).
  void SetRadioButtonEnabled(TRadioButton* radioButton, bool value);
  void SetRadioButtonEnabled(const TObjectList* objectList, int32_t index, bool value);
  void SetRadioButton(TRadioButton* radioButton, bool value);
  void SetRadioButton(const TObjectList* objectList, int32_t index, bool value);
  /// checked := (value = 1) (mode D).
  void SetRadioButton(TRadioButton* radioButton, int32_t value);
  /// A checked := value, then B checked := not value (mode D); the registry form skips a
  /// missing entry.
  void SetRadioButton(TRadioButton* radioButtonA, TRadioButton* radioButtonB, bool value);
  void SetRadioButton(const TObjectList* objectList, int32_t indexA, int32_t indexB, bool value);
  /// Each button checked when its position equals index (mode D); the registry form over the
  /// entries named by indices, skipping missing ones.
  void SetRadioButtonGroup(const TListRadioButton& listRadioButton, int32_t index);
  void SetRadioButtonGroup(const TObjectList* objectList, const TListInteger& indices,
                           int32_t index);
  /// The checked state; false while locked (mode D).
  bool GetRadioButton(TRadioButton* radioButton);
  bool GetRadioButton(const TObjectList* objectList, int32_t index);
  /// value := the checked state / 1 or 0; unchanged while locked (mode D).
  void GetRadioButton(TRadioButton* radioButton, bool& value);
  void GetRadioButton(TRadioButton* radioButton, int32_t& value);
  /// The enabled state; false while locked (mode D).
  bool GetRadioButtonEnabled(TRadioButton* radioButton);
  /// enabled (mode D; the registry form cast) / (mode W; cast).
  void SetSpeedButtonEnabled(TSpeedButton* speedButton, bool value);
  void SetSpeedButtonEnabled(const TObjectList* objectList, int32_t index, bool value);
  void SetSpeedButtonEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  /// pressed := pressed (mode D).
  void SetSpeedButtonPressed(TSpeedButton* speedButton, bool pressed);
  /// Each button pressed when its position equals index (mode D); the registry form skips
  /// missing entries.
  void SetSpeedButtonGroupPressed(const TListSpeedButton& listSpeedButton, int32_t index);
  void SetSpeedButtonGroupPressed(const TObjectList* objectList, const TListInteger& indices,
                                  int32_t index);
  /// The position in indices of the last pressed button; 0 when none is pressed and while
  /// locked (mode D; every entry cast, an index outside the registry raises).
  int32_t GetSpeedButtonGroupPressed(const TObjectList* objectList, const TListInteger& indices);
  /// The pressed state; false while locked (mode D).
  bool GetSpeedButtonPressed(TSpeedButton* speedButton);
  /// checked := checked only when it differs (mode C; the registry form mode D, tested).
  void SetSwitch(TSwitch* aSwitch, bool checked);
  void SetSwitch(const TObjectList* objectList, int32_t index, bool checked);
  /// enabled (mode D; the registry form tested).
  void SetSwitchEnabled(TSwitch* aSwitch, bool enabled);
  void SetSwitchEnabled(const TObjectList* objectList, int32_t index, bool enabled);
  /// The checked state; false while locked (mode D).
  bool GetSwitch(TSwitch* aSwitch);
  bool GetSwitch(const TObjectList* objectList, int32_t index);
  /// fill colour (mode D; the registry form skipped when missing).
  void SetRectangleFillColor(TRectangle* rectangle, TAlphaColor color);
  void SetRectangleFillColor(const TObjectList* objectList, int32_t index, TAlphaColor color);
  /// value (mode D).
  void SetAlphaTrackBar(TAlphaTrackBar* alphaTrackBar, float value);
  /// minimum, maximum and value in this order, then a repaint (mode D).
  void SetAlphaTrackBar(TAlphaTrackBar* alphaTrackBar, float min, float max, float value);
  /// The value (mode P); 0 for no track bar.
  float GetAlphaTrackBar(const TAlphaTrackBar* alphaTrackBar) const;
  /// The selected tab; -1 while locked (mode D).
  int32_t GetTabControlIndex(TTabControl* tabControl);
  /// Selects tab index (mode D).
  void SetTabControlIndex(TTabControl* tabControl, int32_t index);
  /// text of the selected tab; nothing with none selected (mode C).
  void SetTabControlText(TTabControl* tabControl, const std::string& text);
  /// Tag of the selected tab; -1 with none selected and while locked (mode D).
  int32_t GetTabControlTag(TTabControl* tabControl);
  /// The same for a registered tab control; -1 when missing (mode P around the guarded form).
  int32_t GetTabControlTag(const TObjectList* objectList, int32_t index);
  /// enabled := value (mode W; skipped when missing, taken on the UI thread).
  void SetTabControlEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  /// Rebuilds the tabs of a data set, each tab's Tag the item's index: boundaries "B-1", ...;
  /// course areas by name; timed wind events "E-1", .... A nil set leaves no tabs. The tab
  /// selected before stays selected when it still exists; else tab 0 when none was, else none
  /// (mode C).
  void SetTabControlTabsCommonData(TTabControl* tabControl, const TListBoundary* sender);
  void SetTabControlTabsCommonData(TTabControl* tabControl, const TListCourseArea* sender);
  void SetTabControlTabsCommonData(TTabControl* tabControl, const TListWindPatternTime* sender);
  /// One tab per coach boat with wind / current, text its owner name (mode W); the registry
  /// forms are skipped when missing.
  void SetTabControlTabsWind(TTabControl* tabControl, const TListCoachBoat& listCoachBoat);
  void SetTabControlTabsWind(const TObjectList* objectList, int32_t index,
                             const TListCoachBoat& listCoachBoat);
  void SetTabControlTabsCurrent(TTabControl* tabControl, const TListCoachBoat& listCoachBoat);
  void SetTabControlTabsCurrent(const TObjectList* objectList, int32_t index,
                                const TListCoachBoat& listCoachBoat);
  /// One tab per track, text its sail number or "no sailno" (mode W).
  void SetTabControlTabsTracks(TTabControl* tabControl, const TListTrack& listTrack);
  /// Activates tabItem with the slide transition, forward or backward; the child tab control,
  /// when given, then shows childViewTabItem without transition (mode P).
  void SlideForwardTabItem(TTabControl* tabControl, TTabItem* tabItem);
  void SlideForwardTabItem(TTabControl* tabControl, TTabItem* tabItem, TTabControl* childTabControl,
                           TTabItem* childViewTabItem);
  void SlideBackwardTabItem(TTabControl* tabControl, TTabItem* tabItem);
  /// Hides the master pane (mode P).
  void SetHideMultiView(TMultiView* multiView);
  /// Menu navigation: sender (a tab item) becomes tabControl's tab, parentViewTabItem the
  /// parent's and childViewTabItem the child's; the master pane shows, or hides when it showed
  /// and tabControl's new tab index equals the parent's index from before (mode P).
  void SlideMultiViewByTabControl(TObject* sender, TMultiView* multiView, TTabControl* tabControl,
                                  TTabControl* parentTabControl, TTabItem* parentViewTabItem,
                                  TTabControl* childTabControl, TTabItem* childViewTabItem);
  void SlideMultiViewByTabControl(TObject* sender, TMultiView* multiView, TTabControl* tabControl,
                                  TTabControl* parentTabControl, TTabItem* parentViewTabItem);

  // --- Labels and date and time edits. "listed" registry forms skip an index past the
  // registry or a nil entry, take the entry by cast and raise EArgumentOutOfRangeException for a
  // negative index. Nil labels and edits change nothing; nil getters give their locked value.
  /// text with the number that ends it (if any) replaced by indexLeg + 1: "Leg 10" with index
  /// 10 reads "Leg 11", "Leg" with index 0 "Leg1".
  static std::string LegCaption(const std::string& text, int32_t indexLeg);
  /// "<mapName's file name without folder and extension> - dd.mm.yyyy - Local time " and
  /// dateTime in timePattern.
  static std::string MapCaption(const std::string& mapName, TDateTime dateTime,
                                const std::string& timePattern);
  /// text := empty (mode D).
  void ClrLabel(TLabel* aLabel);
  /// text := empty (mode C).
  void ClrLabelThreadSafe(TLabel* aLabel);
  /// The label found by GetLabel: text := empty (mode C).
  void ClrLabel(const TObjectList* objectList, int32_t index);
  /// text := value (mode W).
  void SetLabel(TLabel* aLabel, const std::string& value);
  /// The registered label (nothing when missing or not a label): text := value (mode W).
  void SetLabel(const TObjectList* objectList, int32_t index, const std::string& value);
  /// Font colour := color, then text := value (mode W); the registry form by GetLabel.
  void SetLabel(TLabel* aLabel, TAlphaColor color, const std::string& value);
  void SetLabel(const TObjectList* objectList, int32_t index, TAlphaColor color,
                const std::string& value);
  /// "dd.mm.yyyy     " and the short time (mode D).
  void SetLabel(TLabel* aLabel, TDateTime dateTime);
  /// The leg caption LegCaption(text, indexLeg) (mode D); the registry form skips missing and
  /// other entries.
  void SetLabel(TLabel* aLabel, int32_t indexLeg);
  void SetLabel(const TObjectList* objectList, int32_t index, int32_t indexLeg);
  /// "<map file name without folder and extension> - dd.mm.yyyy - Local time hh:nn", or without
  /// the map part (mode W, as SetLabel with a text).
  void SetLabel(const TObjectList* objectList, int32_t index, const std::string& mapName,
                TDateTime dateTime);
  void SetLabel(const TObjectList* objectList, int32_t index, TDateTime dateTime);
  /// text := value, handed to the UI thread and guarded there (mode H); the registry form is
  /// "listed".
  void SetLabelThreadSafe(TLabel* aLabel, const std::string& value);
  void SetLabelThreadSafe(const TObjectList* objectList, int32_t index, const std::string& value);
  /// valueS seconds as hours and minutes "hh:mm" (mode H, "listed").
  void SetLabelHHMM(const TObjectList* objectList, int32_t index, uint32_t valueS);
  /// A value label: value with digits decimals; "-" (digits 0) or "-.-" when not valid or not
  /// available (99999) (mode U; the label found by GetLabel).
  void SetLabel(const TObjectList* objectList, int32_t index, float value, int32_t digits,
                bool valid);
  /// A signed value label: "+2.5", "-2.5", "0.0"; "-.-" when not valid or 99999 or more in
  /// size (mode U).
  void SetLabelNum(const TObjectList* objectList, int32_t index, float value, bool valid);
  /// A relative direction in two labels: the size with 1 decimal and "S" (below 0) or "P";
  /// "-.-" and "-" when not valid, 0 or 99999. Nothing when either label is missing (mode U).
  void SetLabelDirRel(const TObjectList* objectList, int32_t index1, int32_t index2, float valueDeg,
                      bool valid);
  /// The name of the selected coach boat, or "DATA" when the selection names none (mode H,
  /// "listed").
  void SetLabelListViewCurrentMobile(const TObjectList* objectList, int32_t index,
                                     const TDataFactory* dataFactory);
  /// timeS seconds as "mm:ss" (mode D; skipped when missing, else cast).
  void SetLabelTime(const TObjectList* objectList, int32_t index, int32_t timeS);
  /// The same in mode W; the registry form casts on the UI thread.
  void SetLabelTimeThreadSafe(TLabel* aLabel, int32_t timeS);
  void SetLabelTimeThreadSafe(const TObjectList* objectList, int32_t index, int32_t timeS);
  /// The race clock: from the start while the race runs, else from the track time once it has
  /// passed; hidden otherwise (its text stays) (mode W; the label found by GetLabel).
  void SetLabelTimeThreadSafe(const TObjectList* objectList, int32_t index, TDateTime dateTime,
                              TDateTime trackTime, TDateTime startTime, TDateTime finishTime);
  /// visible := value (mode C).
  void SetLabelVisible(TLabel* aLabel, bool value);
  /// visible := value (mode W; skipped when missing, else cast).
  void SetLabelVisibleThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  /// enabled := value (mode C).
  void SetDateEditEnabled(TDateEdit* dateEdit, bool enabled);
  /// The whole-day part of dateTime (mode H); the registry form skips missing and other entries.
  void SetDateEdit(TDateEdit* dateEdit, TDateTime dateTime);
  void SetDateEdit(const TObjectList* objectList, int32_t index, TDateTime dateTime);
  /// The edit's date; 0 while locked (mode D).
  TDate GetDateEdit(TDateEdit* dateEdit);
  /// dateTime with its date replaced by the edit's (time of day kept); dateTime unchanged while
  /// locked (mode D).
  TDateTime GetDateEdit(TDateEdit* dateEdit, TDateTime dateTime);
  /// enabled := value (mode D).
  void SetTimeEditEnabled(TTimeEdit* timeEdit, bool enabled);
  /// The time of day (mode H); the registry form skips missing and other entries.
  void SetTimeEdit(TTimeEdit* timeEdit, TTime time);
  void SetTimeEdit(const TObjectList* objectList, int32_t index, TTime time);
  /// read-only := value (mode D; skipped when missing, else cast).
  void SetTimeEditReadOnly(const TObjectList* objectList, int32_t index, bool value);
  /// The edit's time; 0 while locked (mode D); the registry form skips missing entries.
  TTime GetTimeEdit(TTimeEdit* timeEdit);
  TTime GetTimeEdit(const TObjectList* objectList, int32_t index);
  /// dateTime with its time of day replaced by the edit's (date kept); dateTime unchanged while
  /// locked (mode D).
  TDateTime GetTimeEdit(TTimeEdit* timeEdit, TDateTime dateTime);

  // --- Grid presentations of data lists. Row 0 is the title row (none on the leader board);
  // dates are "dd.mm.yyyy" and times "hh:mm:ss", and columns of dates sort by date. All run on
  // the UI thread. A nil grid or registry changes nothing; a grid with too few columns raises
  // ERangeError unless the operation says it skips failing rows.
  /// Cell (1, 0) := region; (1, 1) and (1, 2) := begin and end as "dd.mm.yyyy  -  hh:mm" (mode
  /// U; the entry is cast).
  void SetGridAsTrackThreadSafe(const TObjectList* objectList, int32_t index,
                                const std::string& region, TDateTime dateTimeBeg,
                                TDateTime dateTimeEnd);
  /// Current measurements, newest first by date and time: date, time, speed in unit `units`,
  /// direction turned by indexDefAngle; format 1 adds wind speed and angle ranges, latitude,
  /// longitude and region, format 0 latitude, longitude and region (mode U).
  void SetGridAsListMeasuredThreadSafe(int32_t format, const TObjectList* objectList, int32_t index,
                                       int32_t units, int32_t indexDefAngle,
                                       const TListMeasured& listMeasured,
                                       const TListRegions& listRegions);
  /// Imported winds / currents, newest first by date and time: date, time, speed in knots,
  /// direction, latitude, longitude, region (mode U).
  void SetGridImportWind(const TObjectList* objectList, int32_t index,
                         const TListMeasuredWind& listMeasuredWind,
                         const TListRegions& listRegions);
  void SetGridImportCurrent(const TObjectList* objectList, int32_t index,
                            const TListMeasured& listMeasured, const TListRegions& listRegions);
  /// Winds: time, speed in knots, direction, latitude, longitude, latest first; a row whose
  /// writing fails is skipped and the next wind takes it (mode U).
  void SetGridAsListWind(const TObjectList* objectList, int32_t index,
                         const TListMeasuredWind& listMeasuredWind);
  /// The coach boats with wind measurements: name, first and last measurement time (mode U).
  void SetGridListFilterCoachBoat(const TObjectList* objectList, int32_t index,
                                  const TListCoachBoat& listCoachBoat);
  /// The filtered winds of the selected coach boat, as SetGridAsListWind; a selection past the
  /// last boat becomes boat 0 (the list's Index changes); no boats or no selection (a negative
  /// Index) leave the title row only (mode U).
  void SetGridListFilterWind(const TObjectList* objectList, int32_t index,
                             TListCoachBoat& listCoachBoat);
  /// The filtered currents of the selected coach boat (a negative Index or one past the last
  /// boat becomes 0), local time of timeZone, sorted by date and time; restores the scroll
  /// position and selection, and shows the selected current's speed and direction in the edits
  /// at 22 and 23 of the same registry (mode U).
  void SetGridListFilterCurrent(const TObjectList* objectList, int32_t index, int32_t rowCount,
                                int32_t topRow, int32_t selected, uint8_t timeZone,
                                int32_t indexUnit, int32_t indexDefAngle,
                                TListCoachBoat& listCoachBoat);
  /// The tracks, one a row, keeping the scroll position (rows: the rows shown) and the
  /// selection within the new rows (mode H; the grid found by GetGrid).
  void SetGridAsListTrackThreadSafe(const TObjectList* objectList, int32_t index, int32_t rows,
                                    const TListTrack& listTrack);
  /// The samples: time, position, boat speed and heading, wind angles, heel, rudder, wind and
  /// current (mode H; the grid found by GetGrid).
  void SetGridAsListTrackPoint(const TObjectList* objectList, int32_t index,
                               const TListTrackPoint& listTrackPoint);
  /// The track's samples: time, position and the ten extra values with the track's digits
  /// (mode H; the grid found by GetGrid).
  void SetGridAsListTrackPointX(const TObjectList* objectList, int32_t index, const TTrack& track);
  /// The boat-data viewer: the extra values' names in row 0, columns 11 to 20; then per sample
  /// time, boat, wind and current values and the extra values (mode H).
  void SetGridAsListBoatViewer(TTMSFMXGrid* grid, const TTrack& track);
  /// At least ten rows without a title row: place, sail number, helm and the distance behind
  /// the leader rounded to whole metres, each row filled with its entry's colour (mode U).
  void SetGridAsListLeaderBoard(const TObjectList* objectList, int32_t index,
                                const TListLeaderBoard& listLeaderBoard);
  /// The watch-import boats: helm, sail number, polars, status cleared; a selection past the
  /// new rows moves to the last row (mode U).
  void SetGridAsListSyncGarmin(TTMSFMXGrid* grid, const TListSyncGarmin& listSyncGarmin);
  /// Row 0 from column aCol on := the texts (mode U; the entry is cast).
  void SetGridHeader(const TObjectList* objectList, int32_t index, int32_t aCol,
                     const TListString& listString);

  // --- List views of header and text rows, each with a detail text. Every form does nothing
  // for a nil list view (getters give -1, nil, "" or their fallback).
  /// Appends a header row / a text row with the text value (mode P).
  void AddListViewHeader(TListView* listView, const std::string& value);
  void AddListViewText(TListView* listView, const std::string& value);
  /// Detail of row n := value; nothing when there is no row n (mode P).
  void AddListViewDetail(TListView* listView, int32_t n, const std::string& value);
  /// The 31 rows of the routing results with every detail of a text row "not computed"
  /// (mode H).
  void ClrListViewResultsThreadSafe(TListView* listView);
  /// The details of the results rows for the shown boat and leg (mode H). The registry form
  /// skips a missing entry and raises EInvalidCast for another class.
  void SetListViewResultsThreadSafe(TListView* listView, const TDataFactory& dataFactory);
  void SetListViewResultsThreadSafe(const TObjectList* objectList, int32_t index,
                                    const TDataFactory& dataFactory);
  /// Rows 1 to 4 of the results: marks, distance and direction of the shown leg (mode H).
  void SetListViewCourseThreadSafe(TListView* listView, const TDataFactory& dataFactory);
  void SetListViewCourseThreadSafe(const TObjectList* objectList, int32_t index,
                                   const TDataFactory& dataFactory);
  /// Per day a header with its day text, then one row per tide text (mode D). The registry form
  /// skips a missing entry and raises EInvalidCast for another class.
  void SetListViewTides(TListView* listView, const TListDayTides& items);
  void SetListViewTides(const TObjectList* objectList, int32_t index, const TListDayTides& items);
  /// One row per mark name from the ninth on; the first eight are fixed marks (mode H).
  void SetListViewWaypoints(const TObjectList* objectList, int32_t index,
                            const TDataFactory& dataFactory);
  /// Selects in list view indexA the mark named by row itemIndex of list box indexB and shows
  /// its name in label indexC; nothing unless all three exist (mode H).
  void SetListViewWaypointItemIndex(const TObjectList* objectList, int32_t indexA, int32_t indexB,
                                    int32_t indexC, int32_t itemIndex);
  /// The recorded tracks, latest day first, a "dd.mm.yyyy" header per day and per track its sail
  /// number with "hh:nn:ss - hh:nn:ss" or "running ..." (mode H). The shared track list keeps
  /// its order: only a list of its indexes is sorted.
  void SetListViewListTracks(const TObjectList* objectList, int32_t index,
                             const TDataFactory& dataFactory);
  /// The current measurements of the selected coach boat, latest first, a local-date header
  /// per day; rebuilds ListCurrentDeleteIndices with one entry per row (-1 for a header)
  /// (mode H; EInvalidCast for an entry of another class).
  void SetListViewCurrentMobile(const TObjectList* objectList, int32_t index,
                                TDataFactory& dataFactory);
  /// The selected row; -1 when there is none or no list view (mode P).
  int32_t GetListViewItemIndex(const TListView* listView) const;
  int32_t GetListViewItemIndex(const TObjectList* objectList, int32_t index) const;
  /// The first row whose text equals value; -1 when none (mode P).
  int32_t GetListViewItemIndex(const TListView* listView, const std::string& value) const;
  /// Row itemIndex; nil when there is no list view or no such row (mode P).
  TListViewItem* GetListViewItem(const TObjectList* objectList, int32_t index,
                                 int32_t itemIndex) const;
  /// The text of row itemIndex; "" when there is none (mode P).
  std::string GetListViewItemText(const TObjectList* objectList, int32_t index,
                                  int32_t itemIndex) const;
  /// The date of the nearest header row above row itemIndex; today when there is none.
  /// EConvertError when that header is no date.
  TDate GetListViewItemHeaderAsDate(const TObjectList* objectList, int32_t index,
                                    int32_t itemIndex) const;
  /// The begin time (detail characters 1 to 8) / end time (characters 12 to 19) of a track row;
  /// the time of day now when there is no row. EConvertError when the text is no time.
  TTime GetListViewItemDetailAsTimeBeg(const TObjectList* objectList, int32_t index,
                                       int32_t itemIndex) const;
  TTime GetListViewItemDetailAsTimeEnd(const TObjectList* objectList, int32_t index,
                                       int32_t itemIndex) const;

  // --- List boxes. Every form does nothing for a nil list box or a row it lacks (getters give
  // -1, "" or 0).
  /// rows := a copy of items (mode D; the registry form by GetListBox).
  void SetListBoxItems(const TObjectList* objectList, int32_t index, const TStrings& items);
  void SetListBoxItems(TListBox* listBox, const TStrings& items);
  /// Appends one row with the text items; the rows there are stay (mode D).
  void SetListBoxItems(TListBox* listBox, const std::string& items);
  /// rows := "none", then each data-set file name of items without the region and its owner key
  /// (mode C).
  void SetListBoxItems(const TObjectList* objectList, int32_t index, const std::string& region,
                       const TStrings& items);
  /// rows := each data-set file name without the region and its owner key, the owner number in
  /// the row's Tag (0 for a name without one) (mode H).
  void SetListBoxItems(TListBox* listBox, const std::string& region, const TStrings& items);
  /// rows := items, each drawn opaque black when access[i] is true and opaque red when it is
  /// false or missing (mode H).
  void SetListBoxItems(TListBox* listBox, const TStrings& items, const TListBoolean& access);
  /// rows := items[k] for each k of listIndices, coloured by access[k]; a k that names no item
  /// is skipped (mode H).
  void SetListBoxItems(TListBox* listBox, const TStrings& items, const TListBoolean& access,
                       const TListInteger& listIndices);
  /// One white, unselectable row of height 70 per coach boat that has data of the kind cSRC,
  /// showing its owner name, its position in the list in Tag (mode K; by GetListBox).
  void SetListBoxItems(const TObjectList* objectList, int32_t index, int32_t cSRC,
                       const TListCoachBoat& listCoachBoat);
  /// Inserts a row with value at the top (mode D; the registry form skips a missing entry and
  /// raises EInvalidCast for another class).
  void InsListBoxItem(TListBox* listBox, const std::string& value);
  void InsListBoxItem(const TObjectList* objectList, int32_t index, const std::string& value);
  /// Removes all rows (mode D).
  void ClrListBoxItems(TListBox* listBox);
  /// selection := itemIndex, none when it names no row (mode D / mode H by GetListBox).
  void SetListBoxItemIndex(TListBox* listBox, int32_t itemIndex);
  void SetListBoxItemIndex(const TObjectList* objectList, int32_t index, int32_t itemIndex);
  /// selection := the first row whose text equals value, none when there is none (mode C).
  void SetListBoxItemIndex(const TObjectList* objectList, int32_t index, const std::string& value);
  /// Row index's text := text (mode D).
  void SetListBoxItemText(TListBox* listBox, int32_t index, const std::string& text);
  /// The registered row's text (tested: nothing unless it is a TListBoxItem) (mode D).
  void SetListBoxItemText(const TObjectList* objectList, int32_t index, const std::string& text);
  /// Row itemIndex of the list box found by GetListBox (mode C).
  void SetListBoxItemText(const TObjectList* objectList, int32_t index, int32_t itemIndex,
                          const std::string& text);
  /// The same with the waypoint text "itemIndex + 1 - text" (mode C).
  void SetListBoxItemWaypoint(const TObjectList* objectList, int32_t index, int32_t itemIndex,
                              const std::string& text);
  /// Row index's text := empty (mode D).
  void ClrListBoxItemText(TListBox* listBox, int32_t index);
  /// Row index's visibility (mode D); the registered row's (tested TListBoxItem, mode C).
  void SetListBoxItemVisible(TListBox* listBox, int32_t index, bool visible);
  void SetListBoxItemVisible(const TObjectList* objectList, int32_t index, bool visible);
  /// Every label in row itemIndex shows text / the empty text (mode D).
  void SetListBoxLabelText(TListBox* listBox, int32_t itemIndex, const std::string& text);
  void ClrListBoxLabelText(TListBox* listBox, int32_t itemIndex);
  /// Mode C.
  void SetListBoxEnabledThreadSafe(TListBox* listBox, bool enabled);
  /// The registered list box's height (skipped when missing; EInvalidCast for another class)
  /// (mode C).
  void SetListBoxHeight(const TObjectList* objectList, int32_t index, int32_t height);
  /// rows := count rows "1".."count", each holding a combo box with a copy of comboItems
  /// (mode D).
  void SetListBoxComboItems(TListBox* listBox, int32_t count, const TStrings& comboItems);
  /// Shows the first itemIndices.size() combo rows (at most count and the rows there are), the
  /// combo box of row i selecting itemIndices[i], and hides the other rows (mode D).
  void SetListBoxComboItemIndices(TListBox* listBox, int32_t count,
                                  const TListInteger& itemIndices);
  /// For itemIndex 0 or more the combo box moves into row itemIndex and row 0 is shown; for a
  /// negative one row 0 is hidden and the combo box stays (mode D).
  void SetComboBoxParent(TComboBox* comboBox, TListBox* listBox, int32_t itemIndex);
  /// The selected row; -1 while locked (mode D) / -1 without a list box (mode P).
  int32_t GetListBoxItemIndex(TListBox* listBox);
  int32_t GetListBoxItemIndex(const TObjectList* objectList, int32_t index) const;
  /// The selected row's text; "" when none is selected or while locked (mode D).
  std::string GetListBoxItem(TListBox* listBox);
  /// Row itemIndex's text / Tag / mark name; "" or 0 when there is none (mode P).
  std::string GetListBoxItemText(const TObjectList* objectList, int32_t index,
                                 int32_t itemIndex) const;
  int64_t GetListBoxItemTag(const TListBox* listBox, int32_t itemIndex) const;
  std::string GetListBoxItemWaypoint(const TObjectList* objectList, int32_t index,
                                     int32_t itemIndex) const;
  /// The position in MapListBuoysNames of the mark of the selected row; -1 while locked, without
  /// list box, for an empty name or a mark that is not there (mode D).
  int32_t GetListBoxWaypointIndex(const TObjectList* objectList, int32_t index,
                                  const TDataFactory& dataFactory);
  /// CourseWayPoints := the positions in MapListBuoysNames of the marks of the rows, skipping
  /// empty names and unknown marks; empty without a list box (mode P).
  void GetListBoxListWaypoints(const TObjectList* objectList, int32_t index,
                               TDataFactory& dataFactory) const;
  /// The row that holds the combo box sender (its parent's position among its siblings); -1
  /// when sender is no combo box or has no such parent (mode P).
  int32_t GetComboBoxParentIndex(TObject* sender) const;

  // --- Buttons, menus, forms, memo, images, timers, spin boxes, text shapes and glyphs. Every
  // form that takes a control does nothing for a nil one (getters give their empty value).
  /// Mode C.
  void SetButtonEnabled(TButton* button, bool enabled);
  /// The registered button (tested: nothing unless it is a TButton) (mode D).
  void SetButtonEnabled(const TObjectList* objectList, int32_t index, bool enabled);
  /// Mode U; the registry form by GetButton.
  void SetButtonEnabledThreadSafe(TButton* button, bool enabled);
  void SetButtonEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool enabled);
  void SetButtonVisible(TButton* button, bool visible);
  void SetButtonVisibleThreadSafe(const TObjectList* objectList, int32_t index, bool visible);
  /// The registered button's caption / font colour (tested TButton) (mode D).
  void SetButtonText(const TObjectList* objectList, int32_t index, const std::string& value);
  void SetButtonTextColor(const TObjectList* objectList, int32_t index, TAlphaColor value);
  /// Mode C; the registry form skips a missing entry, raises EInvalidCast for another class
  /// and runs in mode D.
  void SetCornerButtonEnabled(TCornerButton* button, bool enabled);
  void SetCornerButtonEnabled(const TObjectList* objectList, int32_t index, bool enabled);
  /// Mode D.
  void SetCornerButtonVisible(TCornerButton* button, bool visible);
  /// Every button gets the width (layout width - 16, rounded) / number of buttons, in whole
  /// points; nothing for an empty list (mode U).
  void SetButtonGrouping(TLayout* layout, const TListButton& buttons);
  /// Shares the layout's width left beside the label and the buttons' margins equally among
  /// the buttons, and switches their unit words between "min"/"sec" and "m"/"s" at 50 points
  /// per button (mode U).
  void SetAlignButtons(const TObjectList* buttons, TLayout* layout, TLabel* label);
  /// Mode P.
  void SetMenuItemText(TMenuItem* menuItem, const std::string& text);
  void SetMenuItemEnabled(TMenuItem* menuItem, bool enabled);
  /// Mode U, the item by GetMenuItem.
  void SetMenuItemEnabled(const TObjectList* objectList, int32_t index, bool enabled);
  void SetMenuItemVisible(const TObjectList* objectList, int32_t index, bool visible);
  /// Client height / width, caption (mode P).
  void SetFormHeight(TForm* form, int32_t height);
  void SetFormWidth(TForm* form, int32_t width);
  void SetFormCaption(TForm* form, const std::string& caption);
  /// caption, and " boat " with indexBoat + 1 when multiBoat is true (mode P).
  void SetFormCaption(TForm* form, const std::string& caption, int32_t indexBoat, bool multiBoat);
  /// Empties the memo (mode D).
  void ClrMemo(TMemo* memo);
  /// The wind-pattern listing: per event a speed line and an angle line for the changes it
  /// makes, "hh:nn:ss-hh:nn:ss", the change right-aligned in 10 characters and for a periodic
  /// event "  P" and its period (mode P). The registry form skips a missing entry and raises
  /// EInvalidCast for another class.
  void SetMemo(TMemo* memo, TDateTime dateTime, const TPatternWind& patternWind);
  void SetMemo(const TObjectList* objectList, int32_t index, TDateTime dateTime,
               const TPatternWind& patternWind);
  /// The bitmap takes the image's size (whole points) and is cleared to color (mode P).
  void ClrImage(TImage* image, TAlphaColor color);
  /// Loads the bitmap from the stream (mode P); EBitmapLoadingFailed for no picture.
  void SetImage(TImage* image, TMemoryStream& stream);
  void SetImageVisible(TImage* image, bool visible);
  /// Width and height, also while the UI lock is set (taken only when it is free).
  void SetImageSize(TImage* image, float width, float height);
  /// Width / height of the registered image in whole points; 0 when missing (EInvalidCast for
  /// another class) (mode P).
  int32_t GetImageWidth(const TObjectList* objectList, int32_t index) const;
  int32_t GetImageHeight(const TObjectList* objectList, int32_t index) const;
  /// Mode U; the registry forms skip a missing entry and raise EInvalidCast for another class.
  void RepaintImage(TImage* image);
  void RepaintImage(const TObjectList* objectList, int32_t index);
  void ResizeImage(const TObjectList* objectList, int32_t index);
  /// Mode U.
  void SetTimerEnabled(TTimer* timer, bool value);
  void SetTimerEnabledThreadSafe(TTimer* timer, bool value);
  /// Registry forms: a missing entry is skipped (false), another class raises EInvalidCast;
  /// SetTimerEnabled and GetTimerEnabled mode P, the thread-safe form mode U.
  void SetTimerEnabled(const TObjectList* objectList, int32_t index, bool value);
  void SetTimerEnabledThreadSafe(const TObjectList* objectList, int32_t index, bool value);
  bool GetTimerEnabled(const TObjectList* objectList, int32_t index) const;
  /// Milliseconds between ticks (mode U).
  void SetTimerInterval(TTimer* timer, uint32_t intervalMs);
  /// Stops and starts the timer: its next tick comes a whole interval from now (mode U).
  void SetTimerRefresh(TTimer* timer);
  /// Mode W.
  void SetSpinBoxMax(TSpinBox* spinBox, int32_t value);
  void SetSpinBoxMinMax(TSpinBox* spinBox, int32_t min, int32_t max);
  /// value, or the minimum when value is above the maximum (mode W).
  void SetSpinBoxValue(TSpinBox* spinBox, int32_t value);
  /// The registered spin box (tested TSpinBox) without the maximum test (mode W).
  void SetSpinBox(const TObjectList* objectList, int32_t index, int32_t value);
  /// The value rounded; -1 while locked (mode D).
  int32_t GetSpinBoxValue(TSpinBox* spinBox);
  /// The registered spin box's value rounded; 0 when missing (mode P).
  int32_t GetSpinBoxValue(const TObjectList* objectList, int32_t index) const;
  /// The text shape found by GetText, when it is visible: colour and text (mode D / mode U).
  void SetText(const TObjectList* objectList, int32_t index, TAlphaColor color,
               const std::string& value);
  void SetTextThreadSafe(const TObjectList* objectList, int32_t index, TAlphaColor color,
                         const std::string& value);
  /// The glyph's picture index when it differs (mode U; the registry form takes its entry by
  /// cast).
  void SetGlyphIndex(TGlyph* glyph, int32_t index);
  void SetGlyphIndexThreadsafe(const TObjectList* objectList, int32_t index, int32_t imageIndex);

 private:
  void HandOver(const TProc& change);
  void RunLocked(const TProc& change);
  void SetMessageOnUIThread(TEdit* edit, const std::string& text);

  std::atomic<bool> lockApp_{false};
  std::atomic<bool> locked_{true};
  std::atomic<bool> lockGesture_{false};
  std::unique_ptr<TMathTools> mathTools_;
  std::unique_ptr<TDateTools> dateTools_;
  std::unique_ptr<TStringTools> stringTools_;
  std::unique_ptr<TSortTools> sortTools_;
  TEdit* editMessage_ = nullptr;  // written and read on the UI thread only
  std::unique_ptr<TTimer> timerMsg_;
  float progressBarSteps_ = 1.0f;  // the scaled progress; UI thread only
  float progressBarValue_ = 0.0f;
};
