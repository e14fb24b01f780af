#pragma once
// Draws a form with its visible controls, at their laid-out bounds, into a bitmap or a PNG file,
// so that a person or a test can look at any form without a screen. Plain and legible, not
// styled: boxes, texts, ticks, bars and pictures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/FormOverlay.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Graphics.h"

/// The colours of the plain look, for painters of other units.
struct TPlainLook {
  static constexpr TAlphaColor Face = 0xFFF0F0F0;  ///< the form and panels
  static constexpr TAlphaColor Box = TAlphaColors::White;  ///< entry boxes and lists
  static constexpr TAlphaColor ReadOnly = 0xFFF4F4F4;  ///< read-only entry boxes
  static constexpr TAlphaColor Line = 0xFF7A7A7A;  ///< outlines
  static constexpr TAlphaColor Button = 0xFFE1E1E1;
  static constexpr TAlphaColor Pressed = 0xFFBCD4EE;  ///< a pressed speed button
  static constexpr TAlphaColor Selection = 0xFFCCE4F7;  ///< the selected row of a list or grid
  static constexpr TAlphaColor Header = 0xFFDCDCDC;  ///< expander and list headers, inactive tabs
  static constexpr TAlphaColor Track =
      0xFFE6E6E6;  ///< the empty part of a bar, a scroll bar's track
  static constexpr TAlphaColor Thumb = 0xFFA6A6A6;  ///< a scroll bar's thumb
  static constexpr TAlphaColor Progress =
      0xFF06B025;  ///< the filled part of a bar, a switch that is on
  static constexpr TAlphaColor Detail = 0xFF606060;  ///< detail texts and chevrons
  static constexpr TAlphaColor DisabledText = 0xFF8C8C8C;
  static constexpr TAlphaColor Focus = 0xFF0078D7;  ///< the ring of the focused control
  static constexpr TAlphaColor Hint = 0xFFFFFFE1;  ///< a hint's tip
  static constexpr float TextInset = 4;  ///< px between a box's edge and its text
  static constexpr float MarkSize = 13;  ///< px, side of a check box
};

/// A box filled with fill and outlined by a one-pixel line on its inner edge.
void DrawPlainBox(TCanvas& canvas, const TRectF& rect, TAlphaColor fill, float radius = 0);
/// One line of text (nothing for an empty text) in the Liberation Sans face, aligned within rect
/// horizontally by hAlign and centred vertically.
void DrawPlainText(TCanvas& canvas, const TRectF& rect, const std::string& text, TAlphaColor color,
                   float size, bool bold, TTextAlign hAlign);
/// The width in px of one line of text drawn as DrawPlainText draws it.
float PlainTextWidth(const std::string& text, float size, bool bold = false);
/// text broken at spaces into lines no wider than maxWidth px as DrawPlainText draws them (a
/// word wider than that alone on its line).
std::vector<std::string> PlainTextLines(const std::string& text, float size, float maxWidth);
/// The character position (0 to the text's length in characters) of the gap between characters
/// nearest to x, for one line of text drawn as DrawPlainText draws it from x = 0.
int PlainTextColumnAt(const std::string& text, float size, float x);
/// A check box of TPlainLook::MarkSize with its top-left corner at topLeft, ticked when checked.
void DrawPlainCheckBox(TCanvas& canvas, TPointF topLeft, bool checked);
/// A radio button's round mark of TPlainLook::MarkSize with its top-left corner at topLeft,
/// dotted when checked.
void DrawPlainRadioButton(TCanvas& canvas, TPointF topLeft, bool checked);
/// A scroll bar: its track, and its thumb narrowed and rounded on it; both in the local
/// coordinates of a control whose top-left corner lies at origin.
void DrawPlainScrollBar(TCanvas& canvas, TPointF origin, const TRectF& track, const TRectF& thumb);
/// A solid line from a to b.
void DrawPlainLine(TCanvas& canvas, TPointF a, TPointF b, TAlphaColor color, float thickness = 1);

/// Draws one control onto canvas; bounds is the control's rectangle in form coordinates, and the
/// canvas is clipped to what its parents show. Its children are drawn afterwards by the renderer.
using TControlPainter =
    std::function<void(TControl& control, TCanvas& canvas, const TRectF& bounds)>;

/// Makes painter draw the controls for which isOfClass holds, ahead of the built-in painters and
/// of painters registered earlier. For controls of units above this one (the grid). UI thread only.
void RegisterControlPainter(std::function<bool(const TControl&)> isOfClass,
                            TControlPainter painter);

/// RegisterControlPainter for the controls of class T and its subclasses.
template <class T>
void RegisterControlPainter(TControlPainter painter) {
  RegisterControlPainter([](const TControl& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                         std::move(painter));
}

/// Draws form onto bitmap, which takes the size of the form's client area: the form's face, then
/// every visible control (Visible, and shown by its parent: a collapsed expander's content and
/// inactive tabs are not) in child order, each clipped to its parents. A control's OnPaint
/// handler draws after its built-in picture, in the control's own coordinates; the focused
/// control gets a ring (an edit also its caret). UI thread only.
void RenderForm(TForm& form, TBitmap& bitmap);

/// Draws form's window onto bitmap: the menu bar of overlay (when the form has one) above the
/// form's picture as RenderForm draws it, and the open drop-down lists over both. The bitmap is
/// the client area's width and the bar's height taller. UI thread only.
void RenderWindow(TForm& form, const TFormOverlay& overlay, TBitmap& bitmap);

/// Draws again, on a bitmap that holds form's window as RenderWindow drew it last, the parts of
/// the client area that controls covers, each rounded out to whole pixels and drawn as
/// RenderWindow draws them: the picture it gives where nothing else changed. False, with nothing
/// drawn, when that cannot be done in parts: the bitmap is not the window's size, or the
/// overlay shows a drop-down list or a hint over the form. UI thread only.
bool RenderWindowParts(TForm& form, const TFormOverlay& overlay, TBitmap& bitmap,
                       const std::vector<TControl*>& controls);

/// RenderForm into a PNG file (written beside and renamed into place); EWriteError when it cannot
/// be written.
void SaveFormPicture(TForm& form, const std::string& fileName);
