#pragma once
// The toolbox's operations on buttons, menus, forms, memo, images, timers, spin boxes, text
// shapes and glyphs. Each takes the toolbox (data/CTFormTools.h) first and reaches its control in
// the execution mode it names; every form that takes a control does nothing for a nil one
// (getters give their empty value).
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TButton;
class TCornerButton;
class TForm;
class TFormTools;
class TGlyph;
class TImage;
class TLabel;
class TLayout;
class TMemo;
class TMemoryStream;
class TMenuItem;
class TSpinBox;
class TTimer;

/// Mode C.
void SetButtonEnabled(TFormTools& tools, TButton* button, bool enabled);
/// The registered button (tested: nothing unless it is a TButton) (mode D).
void SetButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      bool enabled);
/// Mode U; the registry form by GetButton.
void SetButtonEnabledThreadSafe(TFormTools& tools, TButton* button, bool enabled);
void SetButtonEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool enabled);
void SetButtonVisible(TFormTools& tools, TButton* button, bool visible);
void SetButtonVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool visible);
/// The registered button's caption / font colour (tested TButton) (mode D).
void SetButtonText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                   const std::string& value);
void SetButtonTextColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        TAlphaColor value);
/// Mode C; the registry form skips a missing entry, raises EInvalidCast for another class
/// and runs in mode D.
void SetCornerButtonEnabled(TFormTools& tools, TCornerButton* button, bool enabled);
void SetCornerButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            bool enabled);
/// Mode D.
void SetCornerButtonVisible(TFormTools& tools, TCornerButton* button, bool visible);
/// Every button gets the width (layout width - 16, rounded) / number of buttons, in whole
/// points; nothing for an empty list (mode U).
void SetButtonGrouping(TFormTools& tools, TLayout* layout, const TListButton& buttons);
/// Shares the layout's width left beside the label (with its margins) and the buttons' margins
/// equally among the buttons, so that the row fills the layout and no button reaches past it, and switches their unit words between "min"/"sec" and "m"/"s" at 50 points
/// per button (mode U).
void SetAlignButtons(TFormTools& tools, const TObjectList* buttons, TLayout* layout, TLabel* label);
/// Mode P.
void SetMenuItemText(TFormTools& tools, TMenuItem* menuItem, const std::string& text);
void SetMenuItemEnabled(TFormTools& tools, TMenuItem* menuItem, bool enabled);
/// Mode U, the item by GetMenuItem.
void SetMenuItemEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool enabled);
void SetMenuItemVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool visible);
/// Client height / width, caption (mode P).
void SetFormHeight(TFormTools& tools, TForm* form, int32_t height);
void SetFormWidth(TFormTools& tools, TForm* form, int32_t width);
void SetFormCaption(TFormTools& tools, TForm* form, const std::string& caption);
/// caption, and " boat " with indexBoat + 1 when multiBoat is true (mode P).
void SetFormCaption(TFormTools& tools, TForm* form, const std::string& caption, int32_t indexBoat,
                    bool multiBoat);
/// Empties the memo (mode D).
void ClrMemo(TFormTools& tools, TMemo* memo);
/// The wind-pattern listing: per event a speed line and an angle line for the changes it
/// makes, "hh:nn:ss-hh:nn:ss", the change right-aligned in 10 characters and for a periodic
/// event "  P" and its period (mode P). The registry form skips a missing entry and raises
/// EInvalidCast for another class.
void SetMemo(TFormTools& tools, TMemo* memo, TDateTime dateTime, const TPatternWind& patternWind);
void SetMemo(TFormTools& tools, const TObjectList* objectList, int32_t index, TDateTime dateTime,
             const TPatternWind& patternWind);
/// The bitmap takes the image's size (whole points) and is cleared to color (mode P).
void ClrImage(TFormTools& tools, TImage* image, TAlphaColor color);
/// Loads the bitmap from the stream (mode P); EBitmapLoadingFailed for no picture.
void SetImage(TFormTools& tools, TImage* image, TMemoryStream& stream);
void SetImageVisible(TFormTools& tools, TImage* image, bool visible);
/// Width and height, also while the UI lock is set (taken only when it is free).
void SetImageSize(TFormTools& tools, TImage* image, float width, float height);
/// Width / height of the registered image in whole points; 0 when missing (EInvalidCast for
/// another class) (mode P).
int32_t GetImageWidth(const TFormTools& tools, const TObjectList* objectList, int32_t index);
int32_t GetImageHeight(const TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Mode U; the registry forms skip a missing entry and raise EInvalidCast for another class.
void RepaintImage(TFormTools& tools, TImage* image);
void RepaintImage(TFormTools& tools, const TObjectList* objectList, int32_t index);
void ResizeImage(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Mode U.
void SetTimerEnabled(TFormTools& tools, TTimer* timer, bool value);
void SetTimerEnabledThreadSafe(TFormTools& tools, TTimer* timer, bool value);
/// Registry forms: a missing entry is skipped (false), another class raises EInvalidCast;
/// SetTimerEnabled and GetTimerEnabled mode P, the thread-safe form mode U.
void SetTimerEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index, bool value);
void SetTimerEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               bool value);
bool GetTimerEnabled(const TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Milliseconds between ticks (mode U).
void SetTimerInterval(TFormTools& tools, TTimer* timer, uint32_t intervalMs);
/// Stops and starts the timer: its next tick comes a whole interval from now (mode U).
void SetTimerRefresh(TFormTools& tools, TTimer* timer);
/// Mode W.
void SetSpinBoxMax(TFormTools& tools, TSpinBox* spinBox, int32_t value);
void SetSpinBoxMinMax(TFormTools& tools, TSpinBox* spinBox, int32_t min, int32_t max);
/// value, or the minimum when value is above the maximum (mode W).
void SetSpinBoxValue(TFormTools& tools, TSpinBox* spinBox, int32_t value);
/// The registered spin box (tested TSpinBox) without the maximum test (mode W).
void SetSpinBox(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t value);
/// The value rounded; -1 while locked (mode D).
int32_t GetSpinBoxValue(TFormTools& tools, TSpinBox* spinBox);
/// The registered spin box's value rounded; 0 when missing (mode P).
int32_t GetSpinBoxValue(const TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The text shape found by GetText, when it is visible: colour and text (mode D / mode U).
void SetText(TFormTools& tools, const TObjectList* objectList, int32_t index, TAlphaColor color,
             const std::string& value);
void SetTextThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                       TAlphaColor color, const std::string& value);
/// The glyph's picture index when it differs (mode U; the registry form takes its entry by
/// cast).
void SetGlyphIndex(TFormTools& tools, TGlyph* glyph, int32_t index);
void SetGlyphIndexThreadsafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             int32_t imageIndex);
