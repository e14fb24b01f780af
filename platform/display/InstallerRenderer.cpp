/*
 * Draws one installer window into a bitmap, back to front: background, menu strip, backdrop, the
 * visible controls in list order, and the open menu's list over them all. RenderInstallerWindow
 * hands each control to PaintControl, which clips to its rectangle and picks the painter by its
 * dynamic type. Painting also writes: scrolling text areas and viewers get their Scroll limit and
 * position corrected on the way, and the scroll thumb relies on that. Wrapped lines are kept in a
 * static list without a lock, so all drawing belongs on one thread.
 */
#include "platform/display/InstallerRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/rtl/Rects.h"

using L = TPlainLook;

namespace {

/// The system font's size where a control asks for the default, px.
constexpr float kSystemFontSize = kStyleFontSize;
// Rings both the default button and the focused text area.
constexpr TAlphaColor kDefaultRing = 0xFF2A6FD6;
constexpr TAlphaColor kScrollThumb = 0xFFA8A8A8;
// ScrollThumb's width; the text painters subtract it too, so that text stays clear of the thumb.
constexpr float kScrollBarWidth = 6;

/// The control's rectangle in the picture, whose content starts top pixels down.
TRectF RectOf(const ifw::TControl& control, int top) {
  return {static_cast<float>(control.Left), static_cast<float>(control.Top + top),
          static_cast<float>(control.Left + control.Width),
          static_cast<float>(control.Top + top + control.Height)};
}

// Menu strip rectangles are already in picture coordinates, so no top offset is added.
TRectF RectOf(const ifw::TPixelRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

TTextAlign AlignOf(ifw::TTextAlign align) {
  switch (align) {
    case ifw::TTextAlign::Center:
      return TTextAlign::Center;
    case ifw::TTextAlign::Right:
      return TTextAlign::Trailing;
    case ifw::TTextAlign::Left:
      break;
  }
  return TTextAlign::Leading;
}

// A TextSize of zero or less means the default size.
float FontSizeOf(const ifw::TControl& control) {
  return control.TextSize > 0 ? static_cast<float>(control.TextSize) : kSystemFontSize;
}

TAlphaColor TextColorOf(const ifw::TControl& control) {
  return control.Enabled ? control.TextColor : L::DisabledText;
}

// Measuring and wrapping take the font from the canvas, not as an argument, so this has to run
// before ScrolledText or TextWidth.
void UseFont(TCanvas& c, const ifw::TControl& control) {
  c.Font.Family = "Liberation Sans";
  c.Font.Size = FontSizeOf(control);
  c.Font.Style = control.Bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
}

/// The framework's picture as a bitmap; white pixels drop out of a transparent picture.
void PictureBitmap(const ifw::TPicture& picture, TBitmap& bitmap) {
  bitmap.SetSize(picture.Width(), picture.Height());
  cairo_surface_t* surface = bitmap.Surface();
  // cairo requires a flush before its pixels are touched directly, and the mark_dirty below once
  // they have changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < picture.Height(); ++y) {
    // The stride is in bytes and may exceed four times the width, so each row is found from the
    // byte pointer.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const ifw::TColor color = picture.Pixel(x, y);
      // Only exact white drops out; 0xFFFEFFFF stays. Of the rest, a zero top byte gives a clear
      // pixel and any other becomes opaque: 0x80102030 is stored as 0xFF102030.
      const bool dropped = picture.Transparent && (color & 0xFFFFFFu) == 0xFFFFFFu;
      // cairo keeps its colours premultiplied: only whole or no opacity is stored here.
      row[x] = dropped || (color >> 24) == 0 ? 0u : (color | 0xFF000000u);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Draws at the picture's own size from r's top left corner. The right and bottom of r are not
// used, so a caller may pass zeros there; cutting to size is left to the canvas's clip.
void DrawPicture(TCanvas& c, const ifw::TPicture& picture, const TRectF& r) {
  TBitmap bitmap;
  PictureBitmap(picture, bitmap);
  const float w = static_cast<float>(picture.Width()), h = static_cast<float>(picture.Height());
  c.DrawBitmap(bitmap, {0, 0, w, h}, {r.Left, r.Top, r.Left + w, r.Top + h}, 1, true);
}

/// A text's lines as the canvas's font wraps them within a width.
struct TWrappedText {
  // Text, Font, Wrap and Width together are the key and Lines the result. WrappedLines fills the
  // fields by position, so their order matters.
  std::string Text;
  TFont Font;
  bool Wrap = false;
  float Width = 0;
  std::vector<std::string> Lines;
};

/// c.WrapLines, kept for the last few texts: a long text is drawn again at every wheel notch and
/// every recheck, and measuring each of its words again would be most of the drawing's work.
const std::vector<std::string>& WrappedLines(TCanvas& c, const std::string& text, bool wrap,
                                             float width) {
  // The entry added first is dropped first, however recently it was used. Nine texts drawn in turn
  // would therefore miss every time, so this must exceed the number of wrapped texts drawn per
  // round for the list to help.
  constexpr size_t kKept = 8;
  static std::vector<TWrappedText> kept;
  for (const TWrappedText& entry : kept)
    if (entry.Wrap == wrap && entry.Width == width && entry.Font == c.Font && entry.Text == text)
      return entry.Lines;
  if (kept.size() == kKept) kept.erase(kept.begin());
  kept.push_back({text, c.Font, wrap, width, c.WrapLines(text, wrap, width)});
  // The reference holds only until the next miss, which shifts or reallocates the entries; finish
  // with the lines before asking for others.
  return kept.back().Lines;
}

/// Lines of text from the top of r, scrolled up by scroll's Top; sets how far scroll can go.
void ScrolledText(TCanvas& c, const TRectF& r, const std::string& text, TAlphaColor color,
                  ifw::TTextAlign align, ifw::TScrollState& scroll, bool wrap) {
  const std::vector<std::string>& lines = WrappedLines(c, text, wrap, r.Width());
  const float lineHeight = c.TextHeight(text);
  const float total = lineHeight * static_cast<float>(lines.size());
  // Adding 0.999 rounds a fraction up so the last line can be scrolled fully into view: 100.2 px
  // of text in 80 px gives 21, not 20. Text that fits gives 0.
  scroll.Limit = std::max(0, static_cast<int>(total - r.Height() + 0.999f));
  // Pulls the position back when the text became shorter or the box larger since the last drawing.
  scroll.Top = std::clamp(scroll.Top, 0, scroll.Limit);
  float top = r.Top - static_cast<float>(scroll.Top);
  for (const std::string& line : lines) {
    // Lines wholly outside r are skipped; one cut by an edge is still drawn and relies on the
    // caller's clip.
    if (top + lineHeight > r.Top && top < r.Bottom)
      DrawPlainText(c, {r.Left, top, r.Right, top + lineHeight}, line, color, c.Font.Size,
                    c.Font.Style.Contains(TFontStyle::fsBold), AlignOf(align));
    top += lineHeight;
  }
}

/// A thumb along the right edge of r showing which part of the text is in view.
void ScrollThumb(TCanvas& c, const TRectF& r, const ifw::TScrollState& scroll) {
  // Limit comes from ScrolledText, so that must have run first. Returning at zero also keeps the
  // division below defined.
  if (scroll.Limit <= 0) return;
  const float content = r.Height() + static_cast<float>(scroll.Limit);
  // The thumb's share of the height is the visible share of the content: height 100 and Limit 300
  // give 100 * 100 / 400 = 25. The minimum of 12 keeps it visible for very long texts.
  const float length = std::max(12.0f, r.Height() * r.Height() / content);
  // The free travel is the height less the thumb, so at Top == Limit the thumb ends at r's bottom.
  // In the example above, Top 150 puts it 37.5 down.
  const float top = r.Top + (r.Height() - length) * static_cast<float>(scroll.Top) /
                                static_cast<float>(scroll.Limit);
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = kScrollThumb;
  c.FillRect({r.Right - kScrollBarWidth - 2, top + 2, r.Right - 2, top + length - 2}, 3, 3,
             AllCorners, 1);
}

// ---------------------------------------------------------------------------------------------
// Painters

void PaintButton(TCanvas& c, const ifw::TPushButton& button, const TRectF& r, bool pressed) {
  DrawPlainBox(c, r, pressed ? L::Pressed : L::Button, 3);
  // A disabled default button loses the ring but keeps its bold caption.
  if (button.Default && button.Enabled) {
    c.Stroke.Kind = TBrushKind::Solid;
    c.Stroke.Color = kDefaultRing;
    c.Stroke.Thickness = 2;
    c.Stroke.Dash = TStrokeDash::Solid;
    // Inset by half the stroke's thickness, so a stroke centred on its path stays inside the
    // control's clip.
    c.DrawRect(Inset(r, 1, 1), 3, 3, AllCorners, 1);
  }
  DrawPlainText(c, Inset(r, L::TextInset, 0), button.Caption,
                button.Enabled ? TAlphaColors::Black : L::DisabledText, FontSizeOf(button),
                button.Default || button.Bold, TTextAlign::Center);
}

void PaintLabel(TCanvas& c, const ifw::TLabel& label, const TRectF& r) {
  UseFont(c, label);
  if (label.Multiline) {
    // A label does not scroll: a throwaway state starts the text at the top, and what does not fit
    // is clipped.
    ifw::TScrollState unscrolled;
    ScrolledText(c, r, label.Text, TextColorOf(label), label.TextAlign, unscrolled, true);
    return;
  }
  DrawPlainText(c, r, label.Text, TextColorOf(label), FontSizeOf(label), label.Bold,
                AlignOf(label.TextAlign));
  if (!label.Underline || label.Text.empty()) return;
  const float width = std::min(c.TextWidth(label.Text), r.Width());
  // Repeats the text's alignment so the line sits under the words: a 60 px text centred in 100 px
  // starts at 20.
  const float left = label.TextAlign == ifw::TTextAlign::Center  ? r.Left + (r.Width() - width) / 2
                     : label.TextAlign == ifw::TTextAlign::Right ? r.Right - width
                                                                 : r.Left;
  // Half the font size below the middle, plus a small gap: height 20 and size 13 give 10 + 6.5 +
  // 1.5 = 18.
  const float y = r.Top + r.Height() / 2 + FontSizeOf(label) / 2 + 1.5f;
  DrawPlainLine(c, {left, y}, {left + width, y}, TextColorOf(label));
}

void PaintTextArea(TCanvas& c, ifw::TTextArea& area, const TRectF& r, bool focused) {
  // Read-only wins over the area's own background colour.
  const TAlphaColor fill = area.ReadOnly ? L::ReadOnly : area.BackColor;
  if (area.HasBorder) DrawPlainBox(c, r, fill);
  else {
    c.Fill.Kind = TBrushKind::Solid;
    c.Fill.Color = fill;
    c.FillRect(r, 0, 0, AllCorners, 1);
  }
  UseFont(c, area);
  // The room is reserved even when there is nothing to scroll, so the wrap width does not change
  // when the thumb appears.
  const float bar = area.ScrollbarVertical ? kScrollBarWidth + 2 : 0;
  const TRectF inside{r.Left + L::TextInset, r.Top + 2, r.Right - L::TextInset - bar, r.Bottom - 2};
  // This narrower clip is for the text only; it is undone before the thumb and the focus ring,
  // which lie outside it.
  c.SaveState();
  c.IntersectClipRect(inside);
  if (area.Multiline) {
    ScrolledText(c, inside, area.Text, TextColorOf(area), area.TextAlign, area.Scroll, true);
  } else {
    // A one-line box shows the end of a text wider than itself, where the typing goes on.
    const float width = c.TextWidth(area.Text);
    const bool wide = width > inside.Width();
    const bool selected = focused && !area.SelectedText().empty();
    if (selected) {
      // The highlight spans the whole text. For a wide text it starts left of the box, matching
      // the trailing alignment below, and the clip cuts it.
      const float left = wide ? inside.Right - width : inside.Left;
      c.Fill.Kind = TBrushKind::Solid;
      c.Fill.Color = L::Selection;
      c.FillRect({left, inside.Top + 1, left + width, inside.Bottom - 1}, 0, 0, AllCorners, 1);
    }
    DrawPlainText(c, inside, area.Text, TextColorOf(area), FontSizeOf(area), area.Bold,
                  wide ? TTextAlign::Trailing : AlignOf(area.TextAlign));
    if (focused && !selected) {
      // The caret stands one pixel after the text but never leaves the box: with inside from 4 to
      // 100, a width of 30 gives 35 and a width of 130 gives 99.
      const float x = std::min(inside.Left + width + 1, inside.Right - 1);
      DrawPlainLine(c, {x, inside.Top + 2}, {x, inside.Bottom - 2}, TAlphaColors::Black);
    }
  }
  c.RestoreState();
  if (area.ScrollbarVertical) ScrollThumb(c, r, area.Scroll);
  // Drawn last so that neither the fill nor the thumb covers it.
  if (focused) {
    c.Stroke.Kind = TBrushKind::Solid;
    c.Stroke.Color = kDefaultRing;
    c.Stroke.Thickness = 1;
    c.Stroke.Dash = TStrokeDash::Solid;
    c.DrawRect(Inset(r, 0.5f, 0.5f), 0, 0, AllCorners, 1);
  }
}

TPointF MarkTopLeft(const TRectF& r) {
  return {r.Left + 1, r.Top + (r.Height() - L::MarkSize) / 2};
}

// The mark starts one pixel in, so the caption begins five pixels after its right edge.
TRectF BesideMark(const TRectF& r) { return {r.Left + L::MarkSize + 6, r.Top, r.Right, r.Bottom}; }

// Disabling greys only the caption; the mark is drawn from the value alone.
void PaintCheckBox(TCanvas& c, const ifw::TCheckBox& box, const TRectF& r) {
  DrawPlainCheckBox(c, MarkTopLeft(r), box.Value);
  DrawPlainText(c, BesideMark(r), box.Caption, TextColorOf(box), FontSizeOf(box), box.Bold,
                TTextAlign::Leading);
}

void PaintRadioButton(TCanvas& c, const ifw::TRadioButton& radio, const TRectF& r) {
  DrawPlainRadioButton(c, MarkTopLeft(r), radio.Value());
  DrawPlainText(c, BesideMark(r), radio.Caption, TextColorOf(radio), FontSizeOf(radio), radio.Bold,
                TTextAlign::Leading);
}

void PaintProgressBar(TCanvas& c, const ifw::TProgressBar& bar, const TRectF& r) {
  // Centres a 12 px track: height 20 is inset by 4 at top and bottom, while a bar of 12 px or less
  // is filled whole.
  const TRectF track = Inset(r, 0, std::max(0.0f, (r.Height() - 12) / 2));
  DrawPlainBox(c, track, L::Track, 2);
  // An empty bar shows the bare track; a Maximum of zero must not reach the division.
  if (bar.Maximum <= 0 || bar.Value <= 0) return;
  const float part =
      std::min(1.0f, static_cast<float>(bar.Value) / static_cast<float>(bar.Maximum));
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Progress;
  // The fill stays inside the track's border: 25 of 100 in a 102 px track runs from 1 to 26.
  c.FillRect({track.Left + 1, track.Top + 1, track.Left + 1 + (track.Width() - 2) * part,
              track.Bottom - 1},
             1, 1, AllCorners, 1);
}

// Shows the viewer's plain text, wrapped in the control's single font. The thumb comes after the
// text because ScrolledText sets the Limit it reads.
void PaintHTMLViewer(TCanvas& c, ifw::THTMLViewer& viewer, const TRectF& r) {
  DrawPlainBox(c, r, L::Box);
  UseFont(c, viewer);
  const TRectF inside{r.Left + 8, r.Top + 6, r.Right - 8 - kScrollBarWidth, r.Bottom - 6};
  c.SaveState();
  c.IntersectClipRect(inside);
  ScrolledText(c, inside, viewer.PlainText(), TextColorOf(viewer), ifw::TTextAlign::Left,
               viewer.Scroll, true);
  c.RestoreState();
  ScrollThumb(c, r, viewer.Scroll);
}

void PaintControl(TCanvas& c, ifw::TControl& control, int top, bool pressed, bool focused) {
  const TRectF r = RectOf(control, top);
  if (r.IsEmpty()) return;
  c.SaveState();
  c.IntersectClipRect(r);
  // Only buttons use pressed and only text areas use focused. A control of no type listed here, or
  // a canvas without a backdrop, paints nothing.
  if (auto* button = dynamic_cast<ifw::TPushButton*>(&control)) PaintButton(c, *button, r, pressed);
  else if (auto* label = dynamic_cast<ifw::TLabel*>(&control)) PaintLabel(c, *label, r);
  else if (auto* area = dynamic_cast<ifw::TTextArea*>(&control))
    PaintTextArea(c, *area, r, focused);
  else if (auto* box = dynamic_cast<ifw::TCheckBox*>(&control)) PaintCheckBox(c, *box, r);
  else if (auto* radio = dynamic_cast<ifw::TRadioButton*>(&control)) PaintRadioButton(c, *radio, r);
  else if (auto* bar = dynamic_cast<ifw::TProgressBar*>(&control)) PaintProgressBar(c, *bar, r);
  else if (auto* viewer = dynamic_cast<ifw::THTMLViewer*>(&control)) PaintHTMLViewer(c, *viewer, r);
  else if (auto* canvas = dynamic_cast<ifw::TCanvas*>(&control); canvas && canvas->Backdrop)
    DrawPicture(c, *canvas->Backdrop, r);
  c.RestoreState();
}

// ---------------------------------------------------------------------------------------------
// The menu strip

void PaintMenuList(TCanvas& c, const ifw::TMenuBar& bar, size_t menu) {
  // The caller must have checked that menu is a valid index.
  const ifw::TMenuItem& list = *bar.Items()[menu];
  // An empty list has no last row: size() - 1 below would wrap around.
  if (list.Items().empty()) return;
  using S = ifw::TMenuStrip;
  const ifw::TPixelRect first = S::ItemRect(bar, menu, 0);
  const ifw::TPixelRect last = S::ItemRect(bar, menu, list.Items().size() - 1);
  DrawPlainBox(c,
               {static_cast<float>(first.Left), static_cast<float>(first.Top),
                static_cast<float>(last.Right), static_cast<float>(last.Bottom)},
               L::Box);
  for (size_t i = 0; i < list.Items().size(); ++i) {
    const ifw::TMenuItem& item = *list.Items()[i];
    const TRectF row = Inset(RectOf(S::ItemRect(bar, menu, i)), 8, 0);
    if (S::IsSeparator(item)) {
      // The half pixel puts a one-pixel line onto a single pixel row instead of across two.
      const float y = row.Top + row.Height() / 2 + 0.5f;
      DrawPlainLine(c, {row.Left, y}, {row.Right, y}, L::Header);
      continue;
    }
    DrawPlainText(c, row, S::ShownCaption(item.Caption), TAlphaColors::Black, kSystemFontSize,
                  false, TTextAlign::Leading);
    // Shares the row with the caption, one at each end; nothing here keeps a long caption from
    // running into the shortcut.
    DrawPlainText(c, row, item.Shortcut, L::Detail, kSystemFontSize, false, TTextAlign::Trailing);
  }
}

void PaintMenuStrip(TCanvas& c, const ifw::TWindow& window, int openMenu) {
  const ifw::TMenuBar* bar = ifw::TMenuStrip::Of(window);
  if (!bar) return;
  const float width = static_cast<float>(window.Width());
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Face;
  c.FillRect({0, 0, width, static_cast<float>(ifw::TMenuStrip::Height)}, 0, 0, AllCorners, 1);
  DrawPlainLine(c, {0, ifw::TMenuStrip::Height - 0.5f}, {width, ifw::TMenuStrip::Height - 0.5f},
                L::Header);
  for (size_t i = 0; i < bar->Items().size(); ++i) {
    const TRectF title = RectOf(ifw::TMenuStrip::TitleRect(*bar, i));
    if (static_cast<int>(i) == openMenu) {
      c.Fill.Color = L::Selection;
      c.FillRect(title, 0, 0, AllCorners, 1);
    }
    DrawPlainText(c, title, ifw::TMenuStrip::ShownCaption(bar->Items()[i]->Caption),
                  TAlphaColors::Black, kSystemFontSize, false, TTextAlign::Center);
  }
}

}  // namespace

// input may be nullptr: then no menu is open and no button pressed, while the text focus still
// shows, as it comes from the window.
void RenderInstallerWindow(ifw::TWindow& window, TBitmap& bitmap, const ifw::TWindowInput* input) {
  const int top = ifw::TMenuStrip::ContentTop(window);
  // The picture is taller than the window's content by the menu strip, and at least one pixel each
  // way.
  bitmap.SetSize(std::max(window.Width(), 1), std::max(window.Height() + top, 1));
  TCanvas& c = bitmap.Canvas();
  // On failure the bitmap has its new size but nothing is drawn into it here.
  if (!c.BeginScene()) return;
  c.Clear(window.HasBackColor ? window.BackColor : L::Face);
  const int openMenu = input ? input->OpenMenu() : ifw::TWindowInput::NoMenu;
  PaintMenuStrip(c, window, openMenu);
  if (window.Backdrop) DrawPicture(c, *window.Backdrop, {0, static_cast<float>(top), 0, 0});
  for (ifw::TControl* control : window.Controls())
    if (control->Visible)
      PaintControl(c, *control, top, input && input->Pressed() == control,
                   window.TextFocus() == control);
  const ifw::TMenuBar* bar = ifw::TMenuStrip::Of(window);
  // Drawn after the controls so the list covers them; the index is checked because it comes from
  // the input, not from the bar.
  if (bar && openMenu >= 0 && static_cast<size_t>(openMenu) < bar->Items().size())
    PaintMenuList(c, *bar, static_cast<size_t>(openMenu));
  c.EndScene();
}
