/*
 * Draws a form into a TBitmap, either its client area alone or the whole window with menu bar,
 * open lists and hint. Control flows down the control tree: each shown child is clipped to its
 * part of the parent, painted, and then its own children are painted over it. A registered painter
 * that accepts the control draws it, else the built-in painter of its class; its OnPaint picture
 * and focus ring follow. Painters receive rectangles already moved by an origin, which leaves room
 * for the menu bar above the client area. They share the canvas's Fill, Stroke and Font, so what
 * one helper sets stays in force for the next. A partial repaint runs the same walk over a few
 * rectangles of a picture that an earlier full drawing filled.
 */
#include "platform/fmx/FormRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/SysUtils.h"

using L = TPlainLook;
constexpr TAlphaColor kSwitchOffColor = 0xFFBDBDBD;
// px an edit's caret may stand past the edge of the part its text shows in and still be drawn:
// what rounding leaves of a scroll that put it on that edge.
constexpr float kCaretSlack = 0.5f;

namespace {

// How a text is drawn: colour, size, weight, alignment and wrapping.
struct TTextLook {
  // These defaults give one unwrapped line, centred in height. The look functions below start from
  // them and change what the control asks for.
  TAlphaColor Color = TAlphaColors::Black;
  float Size = kStyleFontSize;
  bool Bold = false;
  TTextAlign HAlign = TTextAlign::Leading;
  TTextAlign VAlign = TTextAlign::Center;
  bool WordWrap = false;
};

// IsOfClass is asked about the control at each paint, so it may also accept derived classes.
// Painter then gets the control and its bounds in the picture, not in the form.
struct TRegisteredPainter {
  std::function<bool(const TControl&)> IsOfClass;
  TControlPainter Painter;
};

}  // namespace

// The list is built on the first call, so a registration made while another unit's static objects
// are being initialised finds it ready, whatever the order of the units.
static std::vector<TRegisteredPainter>& RegisteredPainters() {
  static std::vector<TRegisteredPainter> painters;
  return painters;
}

// Appends to the list, which PaintControl searches from the back: of two painters that accept the
// same control, the one registered last draws it. So register a painter for a base class before
// the one for a class derived from it. A painter must not register another while it draws, since
// growing the list can move the entry being called.
void RegisterControlPainter(std::function<bool(const TControl&)> isOfClass,
                            TControlPainter painter) {
  RegisteredPainters().push_back({std::move(isOfClass), std::move(painter)});
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

// The outline lies on the inner edge so that it is crisp on whole-pixel bounds.
void DrawPlainBox(TCanvas& c, const TRectF& r, TAlphaColor fill, float radius) {
  // Fill and Stroke stay solid, and the stroke 1 px thick, after the call. PaintButton,
  // PaintSwitch and PaintProgressBar rely on this and afterwards change only a colour.
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = fill;
  c.FillRect(r, radius, radius, AllCorners, 1);
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = L::Line;
  c.Stroke.Thickness = 1;
  c.Stroke.Dash = TStrokeDash::Solid;
  // A 1 px stroke spreads half a pixel to either side of its path. For a left edge at 10 the path
  // lies at 10.5 and the line fills 10 to 11, one whole pixel column inside the box.
  c.DrawRect(Inset(r, 0.5f, 0.5f), radius, radius, AllCorners, 1);
}

// Text is drawn with the Fill brush, so a non-empty text leaves Fill in the text's colour. Loops
// that draw row backgrounds therefore have to set Fill.Color again for each row. An empty text
// returns before it touches the canvas.
static void Text(TCanvas& c, const TRectF& r, const std::string& text, const TTextLook& look) {
  if (text.empty()) return;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = look.Color;
  c.Font.Family = "Liberation Sans";
  c.Font.Size = look.Size;
  c.Font.Style = look.Bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
  c.FillText(r, text, look.WordWrap, 1, look.HAlign, look.VAlign);
}

// Only what the parameters name is set, so the text stays on one line and is centred in the height
// of r.
void DrawPlainText(TCanvas& c, const TRectF& r, const std::string& text, TAlphaColor color,
                   float size, bool bold, TTextAlign hAlign) {
  TTextLook look;
  look.Color = color;
  look.Size = size;
  look.Bold = bold;
  look.HAlign = hAlign;
  Text(c, r, text, look);
}

// A canvas set to measure text as DrawPlainText draws it.
static void MeasurePlain(TCanvas& c, float size, bool bold) {
  c.Font.Family = "Liberation Sans";
  c.Font.Size = size;
  c.Font.Style = bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
}

// Measures on a scratch bitmap, so it needs no canvas and leaves the font of one being drawn on
// alone. Family, size and weight must match what Text sets, or carets and selection marks would
// drift from the drawn characters.
float PlainTextWidth(const std::string& text, float size, bool bold) {
  TBitmap measure;
  MeasurePlain(measure.Canvas(), size, bold);
  return measure.Canvas().TextWidth(text);
}

// The lines are measured in the regular weight; they fit maxWidth only when drawn at the same size
// and not bold.
std::vector<std::string> PlainTextLines(const std::string& text, float size, float maxWidth) {
  TBitmap measure;
  MeasurePlain(measure.Canvas(), size, false);
  return measure.Canvas().WrapLines(text, true, maxWidth);
}

// Returns the caret column nearest to x, counted in characters and not bytes. With column edges at
// 0, 8 and 16, x = 11 has distances 11, 3 and 5 and gives column 1. An x left of the text gives 0,
// one past its end gives the length, and an empty text gives 0.
int PlainTextColumnAt(const std::string& text, float size, float x) {
  const int length = Utf8Length(text);
  int best = 0;
  float bestDistance = std::fabs(x);
  for (int column = 1; column <= length; ++column) {
    // The whole prefix is measured, just as PaintFocus places the caret, so a column found here
    // and the caret drawn for it agree. Each step measures a longer prefix, which makes long texts
    // costly.
    const float distance = std::fabs(x - PlainTextWidth(Utf8Left(text, column), size));
    // The strict comparison keeps the lower column on a tie: with edges at 8 and 16, x = 12 gives
    // the column at 8.
    if (distance < bestDistance) {
      best = column;
      bestDistance = distance;
    }
  }
  return best;
}

void DrawPlainLine(TCanvas& c, TPointF a, TPointF b, TAlphaColor color, float thickness) {
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = color;
  c.Stroke.Thickness = thickness;
  c.Stroke.Dash = TStrokeDash::Solid;
  c.DrawLine(a, b, 1);
}

// A tick drawn into a square of side s whose top-left corner is at p.
static void Tick(TCanvas& c, TPointF p, float s) {
  // A short stroke down and a longer one up that meet at one point. For s = 12 they run from (2.4,
  // 6) to (5.04, 9) and on to (9.84, 2.64), relative to p.
  DrawPlainLine(c, p + TPointF{0.2f * s, 0.5f * s}, p + TPointF{0.42f * s, 0.75f * s},
                TAlphaColors::Black, 2);
  DrawPlainLine(c, p + TPointF{0.42f * s, 0.75f * s}, p + TPointF{0.82f * s, 0.22f * s},
                TAlphaColors::Black, 2);
}

// track and thumb are in the control's own coordinates; origin is the control's top-left corner in
// the picture. The thumb is narrowed by 2 px at its sides but keeps its full height, since its
// height and place show the scroll position.
void DrawPlainScrollBar(TCanvas& c, TPointF origin, const TRectF& track, const TRectF& thumb) {
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Track;
  c.FillRect(Moved(track, origin), 0, 0, AllCorners, 1);
  c.Fill.Color = L::Thumb;
  c.FillRect(Inset(Moved(thumb, origin), 2, 0), 3, 3, AllCorners, 1);
}

void DrawPlainCheckBox(TCanvas& c, TPointF topLeft, bool checked) {
  DrawPlainBox(c, {topLeft.X, topLeft.Y, topLeft.X + L::MarkSize, topLeft.Y + L::MarkSize}, L::Box);
  if (checked) Tick(c, topLeft, L::MarkSize);
}

void DrawPlainRadioButton(TCanvas& c, TPointF topLeft, bool checked) {
  const TRectF mark{topLeft.X, topLeft.Y, topLeft.X + L::MarkSize, topLeft.Y + L::MarkSize};
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Box;
  c.FillEllipse(mark, 1);
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = L::Line;
  c.Stroke.Thickness = 1;
  c.Stroke.Dash = TStrokeDash::Solid;
  c.DrawEllipse(Inset(mark, 0.5f, 0.5f), 1);
  // The ring is complete at this point; a checked button only adds the dot, 3.5 px inside it on
  // each side.
  if (!checked) return;
  c.Fill.Color = TAlphaColors::Black;
  c.FillEllipse(Inset(mark, 3.5f, 3.5f), 1);
}

static void Triangle(TCanvas& c, const TPolygon& points) {
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Detail;
  c.FillPolygon(points, 1);
}

// A down-pointing (open) or right-pointing (closed) triangle centred at p.
static void Chevron(TCanvas& c, TPointF p, bool open) {
  if (open) {
    Triangle(c, {p + TPointF{-4, -2}, p + TPointF{4, -2}, p + TPointF{0, 3}});
    return;
  }
  Triangle(c, {p + TPointF{-2, -4}, p + TPointF{3, 0}, p + TPointF{-2, 4}});
}

// The picture scaled to fit r with its aspect kept, centred.
static void FitBitmap(TCanvas& c, const TBitmap& bitmap, const TRectF& r) {
  // An empty picture would make the scale below divide by zero, and an empty r leaves no room to
  // draw in.
  if (bitmap.IsEmpty() || r.IsEmpty()) return;
  // The smaller ratio makes both sides fit. A 200 x 100 picture in a 50 x 50 place has ratios 0.25
  // and 0.5, so it is drawn 50 x 25 with 12.5 px free above and below. A picture smaller than r is
  // enlarged by the same rule.
  const float scale = std::min(r.Width() / bitmap.Width(), r.Height() / bitmap.Height());
  const float w = bitmap.Width() * scale, h = bitmap.Height() * scale;
  const TPointF centre = r.CenterPoint();
  const TRectF target{centre.X - w / 2, centre.Y - h / 2, centre.X + w / 2, centre.Y + h / 2};
  c.DrawBitmap(bitmap,
               {0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())},
               target, 1, false);
}

static TTextLook LookOf(const TTextControl& control) {
  TTextLook look;
  // The disabled colour wins over any colour the control has set.
  look.Color = control.AbsoluteEnabled() ? control.EffectiveFontColor() : L::DisabledText;
  look.Size = control.EffectiveFontSize();
  // While Style is among the styled settings, the weight comes from the style and the control's
  // own bold flag has no effect.
  look.Bold = !control.StyledSettings().Contains(TStyledSetting::Style) &&
              control.TextSettings().Font.Style.Contains(TFontStyle::fsBold);
  look.HAlign = control.TextSettings().HorzAlign;
  look.VAlign = control.TextSettings().VertAlign;
  look.WordWrap = control.TextSettings().WordWrap;
  return look;
}

// The look of a caption beside a mark or inside a box: the control's colour and size, one line.
static TTextLook CaptionLook(const TTextControl& control, TTextAlign hAlign) {
  TTextLook look = LookOf(control);
  look.HAlign = hAlign;
  look.VAlign = TTextAlign::Center;
  look.WordWrap = false;
  return look;
}

// Uses no font settings of the control, only whether it is enabled. This serves painters of
// controls that are not handled as text controls here, such as list views, memos and spin boxes.
static TTextLook PlainLook(const TControl& control, TTextAlign hAlign = TTextAlign::Leading) {
  TTextLook look;
  look.Color = control.AbsoluteEnabled() ? TAlphaColors::Black : L::DisabledText;
  look.HAlign = hAlign;
  return look;
}

// The part of r that a value in min..max fills from the left.
static float Fraction(const TRangeControl& range) {
  const float span = range.Max() - range.Min();
  // An empty or reversed range gives 0 instead of a division by zero, and a value outside the
  // range is held at an end. With min 10, max 30 and value 15 the result is 5 / 20 = 0.25.
  return span > 0 ? std::clamp((range.Value() - range.Min()) / span, 0.0f, 1.0f) : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Painters of the controls, by class

static void PaintText(TTextControl& control, TCanvas& c, const TRectF& r) {
  Text(c, r, control.Text(), LookOf(control));
}

// The characters from column first to column last of text drawn from x = left in r, marked as
// selected.
static void PaintSelection(TCanvas& c, const TRectF& r, float left, const std::string& text,
                           float size, int first, int last) {
  // first and last are character columns, and left is relative to r. An empty or reversed range
  // marks nothing. Callers draw the text after this, since the mark would otherwise cover it.
  if (last <= first) return;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Selection;
  c.FillRect({r.Left + left + PlainTextWidth(Utf8Left(text, first), size), r.Top + 3,
              r.Left + left + PlainTextWidth(Utf8Left(text, last), size), r.Bottom - 3},
             0, 0, AllCorners, 1);
}

// The part of an edit's box r that its text shows in: a text wider than that is cut at its edges.
static TRectF EditTextArea(const TRectF& r) { return Inset(r, L::TextInset, 1); }

// A wrapping edit's lines from the top of its text area; no selection is marked in them.
static void PaintWrappedEdit(TEdit& edit, TCanvas& c, const TRectF& r) {
  // Lines start at the top whatever vertical alignment the control has; its horizontal alignment
  // and wrapping are kept.
  TTextLook look = LookOf(edit);
  look.VAlign = TTextAlign::Leading;
  Text(c, Inset(EditTextArea(r), 0, L::TextInset), edit.Text(), look);
}

// The box is drawn before the clip is set, because the clip would cut off its outline. Selection
// and text come after it, in that order. Both ways out must restore the canvas state, or the clip
// would stay on for what is painted next.
static void PaintEdit(TEdit& edit, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, edit.ReadOnly() ? L::ReadOnly : L::Box);
  c.SaveState();
  c.IntersectClipRect(EditTextArea(r));
  if (edit.TextSettings().WordWrap) {
    PaintWrappedEdit(edit, c, r);
    c.RestoreState();
    return;
  }
  const float left = edit.TextLeft();  // where the edit's alignment or scroll puts the text
  if (edit.IsFocused())
    PaintSelection(c, r, left, edit.Text(), edit.EffectiveFontSize(), edit.SelStart(),
                   edit.SelStart() + edit.SelLength());
  // left can be negative in a scrolled edit: with the box at 100 and left = -30 the text starts at
  // 70 and the clip hides its beginning. When left lies beyond the right edge, std::max keeps the
  // rectangle from having a negative width.
  Text(c, {r.Left + left, r.Top, std::max(r.Left + left, r.Right), r.Bottom}, edit.Text(),
       CaptionLook(edit, TTextAlign::Leading));
  c.RestoreState();
}

// Only a speed button can show as pressed and only a corner button has rounded corners; both are
// found by a cast, so classes derived from them look the same.
static void PaintButton(TCustomButton& button, TCanvas& c, const TRectF& r) {
  const auto* speed = dynamic_cast<const TSpeedButton*>(&button);
  const bool pressed = speed != nullptr && speed->IsPressed();
  const float radius = dynamic_cast<const TCornerButton*>(&button) != nullptr ? 3.0f : 0.0f;
  DrawPlainBox(c, r, pressed ? L::Pressed : L::Button, radius);
  if (button.Default()) {  // the button Return presses
    c.Stroke.Color = L::Focus;
    // The outline covers the first pixel inside r, so a path at 1.5 px puts this ring on the
    // second pixel and leaves the outline visible.
    c.DrawRect(Inset(r, 1.5f, 1.5f), radius, radius, AllCorners, 1);
  }
  Text(c, Inset(r, L::TextInset, 0), button.Text(), CaptionLook(button, TTextAlign::Center));
}

// The square of a check mark, vertically centred at the left edge of r.
static TRectF MarkBox(const TRectF& r) {
  const float top = r.Top + (r.Height() - L::MarkSize) / 2;
  return {r.Left + 1, top, r.Left + 1 + L::MarkSize, top + L::MarkSize};
}

// The mark ends at MarkSize + 1 from the left edge, so text starting at MarkSize + 6 keeps a gap
// of 5 px.
static TRectF BesideMark(const TRectF& r) {
  return {r.Left + L::MarkSize + 6, r.Top, r.Right, r.Bottom};
}

static void PaintCheckBox(TCheckBox& box, TCanvas& c, const TRectF& r) {
  DrawPlainCheckBox(c, MarkBox(r).TopLeft(), box.IsChecked());
  Text(c, BesideMark(r), box.Text(), CaptionLook(box, TTextAlign::Leading));
}

static void PaintRadioButton(TRadioButton& button, TCanvas& c, const TRectF& r) {
  DrawPlainRadioButton(c, MarkBox(r).TopLeft(), button.IsChecked());
  Text(c, BesideMark(r), button.Text(), CaptionLook(button, TTextAlign::Leading));
}

static void PaintSwitch(TSwitch& control, TCanvas& c, const TRectF& r) {
  // The track is at most 44 x 20 px, at the left and centred in height. In a 60 x 30 control at
  // (0, 0) it spans x 0 to 44 and y 5 to 25; the knob's square has the track's height as its side
  // and starts at x = 24 when on and 0 when off.
  const float h = std::min(r.Height(), 20.0f), w = std::min(r.Width(), 44.0f);
  const float top = r.Top + (r.Height() - h) / 2;
  const TRectF track{r.Left, top, r.Left + w, top + h};
  DrawPlainBox(c, track, control.IsChecked() ? L::Progress : kSwitchOffColor, h / 2);
  const float knobLeft = control.IsChecked() ? track.Right - h : track.Left;
  c.Fill.Color = L::Box;
  c.FillEllipse(Inset({knobLeft, top, knobLeft + h, top + h}, 2, 2), 1);
}

static void PaintComboBox(TComboBox& combo, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Box);
  TTextLook look = PlainLook(combo);
  if (const TListBoxItem* item = combo.Selected(); item != nullptr) {
    // The chosen entry's own colour and size show in the closed box too. That look follows the
    // entry's enabled state, so the combo box's own state is checked separately below.
    look = CaptionLook(*item, TTextAlign::Leading);
    if (!combo.AbsoluteEnabled()) look.Color = L::DisabledText;
  }
  // The 18 px kept free at the right hold the arrow, whose centre is 9 px from the edge.
  Text(c, {r.Left + L::TextInset, r.Top, r.Right - 18, r.Bottom}, combo.Text(), look);
  Chevron(c, {r.Right - 9, r.Top + r.Height() / 2}, true);
}

static void PaintListBoxItem(TListBoxItem& item, TCanvas& c, const TRectF& r) {
  if (item.IsSelected()) {
    c.Fill.Kind = TBrushKind::Solid;
    c.Fill.Color = L::Selection;
    c.FillRect(r, 0, 0, AllCorners, 1);
  }
  // The right 18 px stay free even without an accessory, so text is cut at the same place in each
  // row.
  Text(c, {r.Left + L::TextInset, r.Top, r.Right - 18, r.Bottom}, item.Text(),
       CaptionLook(item, TTextAlign::Leading));
  const TPointF right{r.Right - 10, r.Top + r.Height() / 2};
  switch (item.Accessory()) {
    case TListBoxItemAccessory::aNone:
      return;
    case TListBoxItemAccessory::aCheckmark:
      // right is the centre of the mark. Tick wants the top-left corner of its square, hence half
      // of 12 is taken off, while Chevron takes the centre as it is.
      Tick(c, right - TPointF{6, 6}, 12);
      return;
    case TListBoxItemAccessory::aMore:
    case TListBoxItemAccessory::aDetail:
      Chevron(c, right, false);
      return;
  }
}

// Draws only the frame and the scroll bar. The items are controls of their own, which the tree
// walk paints afterwards through PaintListBoxItem.
static void PaintListBox(TListBox& list, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Box);
  if (list.HasScrollBar())
    DrawPlainScrollBar(c, r.TopLeft(), list.ScrollBarRect(), list.ThumbRect());
}

static void PaintListView(TListView& view, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Box);
  const TPointF origin = r.TopLeft();
  c.SaveState();
  // Keeps a row that is partly scrolled out from being drawn over what lies outside the rows'
  // area.
  c.IntersectClipRect(Moved(view.RowsArea(), origin));
  for (int i = 0; i < view.Count(); ++i) {
    const TRectF row = Moved(view.RowRect(i), origin);
    // Rows wholly above or below the box are skipped; one that only touches an edge counts as
    // outside.
    if (row.Bottom <= r.Top || row.Top >= r.Bottom) continue;
    // as_const picks the const overload of Items, so drawing never asks for a writable item.
    const TListViewItem& item = std::as_const(view).Items(i);
    const bool header = item.Purpose != TListItemPurpose::None;
    if (header || i == view.ItemIndex()) {
      // A header row keeps the header colour even when ItemIndex points at it.
      c.Fill.Color = header ? L::Header : L::Selection;
      c.FillRect(row, 0, 0, AllCorners, 1);
    }
    // The look is made anew for each row because the detail text below changes its alignment and
    // colour. Text and detail share the row, one from each end.
    TTextLook look = PlainLook(view);
    look.Bold = header;
    Text(c, Inset(row, L::TextInset, 0), item.Text, look);
    look.HAlign = TTextAlign::Trailing;
    look.Color = L::Detail;
    Text(c, Inset(row, L::TextInset, 0), item.Detail, look);
  }
  c.RestoreState();
  if (view.HasScrollBar()) DrawPlainScrollBar(c, origin, view.ScrollBarRect(), view.ThumbRect());
}

static void PaintMemo(TMemo& memo, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, memo.ReadOnly() ? L::ReadOnly : L::Box);
  const TTextLook look = PlainLook(memo);
  c.Font.Size = look.Size;
  const float lineHeight = c.TextHeight("A");
  float top = r.Top + 2;
  // Each entry of Lines takes one row, without wrapping. Drawing stops at the first line that
  // would start at or below the bottom edge, so long memos cost no more than what fits; the last
  // line may be cut by the clip.
  for (int i = 0; i < memo.Lines().Count() && top < r.Bottom; ++i, top += lineHeight) {
    Text(c, {r.Left + L::TextInset, top, r.Right - L::TextInset, top + lineHeight}, memo.Lines()[i],
         look);
  }
}

static void PaintRectangle(TRectangle& shape, TCanvas& c, const TRectF& r) {
  c.Fill = shape.Fill();
  c.FillRect(r, 0, 0, AllCorners, 1);
  c.Stroke = shape.Stroke();
  // The path moves in by half the thickness so that thick outlines stay inside r: a stroke of 4 px
  // is drawn at 2 px and covers 0 to 4.
  const float half = shape.Stroke().Thickness / 2;
  c.DrawRect(Inset(r, half, half), 0, 0, AllCorners, 1);
}

static void PaintGlyph(TGlyph& glyph, TCanvas& c, const TRectF& r) {
  const TImageList* images = glyph.Images();
  // No image list, a negative index or one past the end all draw nothing.
  if (images == nullptr || glyph.ImageIndex() < 0 || glyph.ImageIndex() >= images->Count()) return;
  FitBitmap(c, images->Bitmap(glyph.ImageIndex()), r);
}

static void PaintProgressBar(TProgressBar& bar, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Track);
  c.Fill.Color = L::Progress;
  const TRectF inner = Inset(r, 1, 1);
  // The bar grows inside the 1 px outline: with an inner width of 100, min 0, max 200 and value 50
  // it is 25 px wide.
  c.FillRect({inner.Left, inner.Top, inner.Left + inner.Width() * Fraction(bar), inner.Bottom}, 0,
             0, AllCorners, 1);
}

static void PaintTrackBar(TAlphaTrackBar& bar, TCanvas& c, const TRectF& r) {
  const float middle = r.Top + r.Height() / 2;
  DrawPlainBox(c, {r.Left + 4, middle - 2, r.Right - 4, middle + 2}, L::Track);
  // The thumb's centre travels from 4 px inside the left edge to 4 px inside the right one, so the
  // 8 px wide thumb never leaves r. In a bar 108 px wide at 0 the travel is 100 px and the middle
  // value gives x = 54.
  const float x = r.Left + 4 + (r.Width() - 8) * Fraction(bar);
  DrawPlainBox(c, {x - 4, middle - 8, x + 4, middle + 8}, L::Button);
}

static void PaintSpinBox(TSpinBox& spin, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Box);
  // In a narrow box the two buttons shrink so that together they take no more than half of it: at
  // a width of 60 each is 15 px and 30 px remain for the number.
  const float buttonWidth = std::min(18.0f, r.Width() / 4);
  Text(c, {r.Left + L::TextInset, r.Top, r.Right - 2 * buttonWidth, r.Bottom},
       FloatToStr(spin.Value()), PlainLook(spin));
  const TRectF minus{r.Right - 2 * buttonWidth, r.Top, r.Right - buttonWidth, r.Bottom};
  const TRectF plus{r.Right - buttonWidth, r.Top, r.Right, r.Bottom};
  DrawPlainBox(c, minus, L::Button);
  DrawPlainBox(c, plus, L::Button);
  Text(c, minus, "-", PlainLook(spin, TTextAlign::Center));
  Text(c, plus, "+", PlainLook(spin, TTextAlign::Center));
}

// The scroll bar, while the content is taller than the box.
static void PaintScrollBox(TVertScrollBox& box, TCanvas& c, const TRectF& r) {
  if (box.HasScrollBar()) DrawPlainScrollBar(c, r.TopLeft(), box.ScrollBarRect(), box.ThumbRect());
}

// The selected field of a focused date or time edit is marked, as the one that input goes to.
static void PaintDateTimeEdit(TCustomDateTimeEdit& edit, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, edit.ReadOnly() ? L::ReadOnly : L::Box);
  const std::string text = edit.Text();
  const std::vector<TDateTimeField> fields = edit.Fields();
  const int selected = edit.SelectedField();
  // With no fields, index 0 fails the comparison and nothing is marked.
  if (edit.IsFocused() && selected < static_cast<int>(fields.size())) {
    const TDateTimeField& field = fields[static_cast<size_t>(selected)];
    // The inset and font size must be those the text is drawn with below, or the mark would not
    // lie under its field.
    PaintSelection(c, r, L::TextInset, text, kStyleFontSize, field.Start,
                   field.Start + field.Length);
  }
  Text(c, Inset(r, L::TextInset, 0), text, PlainLook(edit));
}

static void PaintExpander(TExpander& expander, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, L::Face);
  const TRectF header{r.Left, r.Top, r.Right, r.Top + TExpander::HeaderHeight};
  DrawPlainBox(c, header, L::Header);
  float captionLeft = header.Left + L::TextInset;
  // A title bar shows no arrow, so its caption moves left into the arrow's place.
  if (!expander.IsTitleBar()) {
    Chevron(c, {header.Left + 10, header.Top + header.Height() / 2}, expander.IsExpanded());
    captionLeft = header.Left + 20;
  }
  Text(c, {captionLeft, header.Top, header.Right - L::TextInset, header.Bottom}, expander.Text(),
       CaptionLook(expander, TTextAlign::Leading));
}

// The header rows that show, and the scroll bar beside them while there are more.
static void PaintTabControl(TTabControl& tabs, TCanvas& c, const TRectF& r) {
  const TRectF area = tabs.HeaderArea();
  const TPointF origin = r.TopLeft();
  // The page starts 1 px above the end of the header area, so its top line and the bottom line of
  // the last header row fall on the same pixels: with the area ending at 30, both fill 29 to 30.
  DrawPlainBox(c, {r.Left, r.Top + area.Bottom - 1, r.Right, r.Bottom}, L::Box);
  const std::vector<TRectF> headers = tabs.HeaderRects();
  c.SaveState();
  c.IntersectClipRect(Moved(area, origin));
  for (int i = 0; i < tabs.TabCount(); ++i) {
    const TTabItem* tab = tabs.Tabs(i);
    // HeaderRects is indexed by tab number, so it needs an entry for hidden tabs as well. The
    // places are relative to the control and are compared with area before they are moved to the
    // picture.
    const TRectF& place = headers[static_cast<size_t>(i)];
    if (!tab->Visible() || place.Bottom <= area.Top || place.Top >= area.Bottom) continue;
    const TRectF header = Moved(place, origin);
    DrawPlainBox(c, header, tab == tabs.ActiveTab() ? L::Box : L::Header);
    Text(c, header, tab->Text(), CaptionLook(*tab, TTextAlign::Center));
  }
  c.RestoreState();
  if (tabs.HasScrollBar()) DrawPlainScrollBar(c, origin, tabs.ScrollBarRect(), tabs.ThumbRect());
}

static void PaintImage(TImage& image, TCanvas& c, const TRectF& r) {
  FitBitmap(c, image.Bitmap(), r);
}

// Calls paint when control is a T.
template <class T, class Paint>
static bool PaintAs(TControl& control, TCanvas& c, const TRectF& r, Paint paint) {
  // The result tells whether the class matched, not whether anything was drawn. PaintBuiltIn uses
  // it to stop at the first match.
  auto* typed = dynamic_cast<T*>(&control);
  if (typed == nullptr) return false;
  paint(*typed, c, r);
  return true;
}

// The built-in picture of a control; layouts and containers without a look draw nothing.
static void PaintBuiltIn(TControl& control, TCanvas& c, const TRectF& r) {
  // The chain stops at the first class that matches, and the cast also accepts derived classes, so
  // a derived class must stand before its base. The empty painter for TTabItem claims tab items
  // without drawing: otherwise the text fallback would write the caption over the page, while
  // PaintTabControl already shows it in the header.
  const bool painted = PaintAs<TEdit>(control, c, r, PaintEdit) ||
                       PaintAs<TCustomButton>(control, c, r, PaintButton) ||
                       PaintAs<TCheckBox>(control, c, r, PaintCheckBox) ||
                       PaintAs<TRadioButton>(control, c, r, PaintRadioButton) ||
                       PaintAs<TSwitch>(control, c, r, PaintSwitch) ||
                       PaintAs<TComboBox>(control, c, r, PaintComboBox) ||
                       PaintAs<TListBoxItem>(control, c, r, PaintListBoxItem) ||
                       PaintAs<TListBox>(control, c, r, PaintListBox) ||
                       PaintAs<TListView>(control, c, r, PaintListView) ||
                       PaintAs<TMemo>(control, c, r, PaintMemo) ||
                       PaintAs<TImage>(control, c, r, PaintImage) ||
                       PaintAs<TGlyph>(control, c, r, PaintGlyph) ||
                       PaintAs<TRectangle>(control, c, r, PaintRectangle) ||
                       PaintAs<TProgressBar>(control, c, r, PaintProgressBar) ||
                       PaintAs<TAlphaTrackBar>(control, c, r, PaintTrackBar) ||
                       PaintAs<TSpinBox>(control, c, r, PaintSpinBox) ||
                       PaintAs<TExpander>(control, c, r, PaintExpander) ||
                       PaintAs<TTabControl>(control, c, r, PaintTabControl) ||
                       PaintAs<TCustomDateTimeEdit>(control, c, r, PaintDateTimeEdit) ||
                       PaintAs<TVertScrollBox>(control, c, r, PaintScrollBox) ||
                       PaintAs<TTabItem>(control, c, r, [](TTabItem&, TCanvas&, const TRectF&) {});
  if (painted) return;
  // This has to come last: check boxes, list items, expanders and others are text controls too and
  // would be drawn as bare text.
  PaintAs<TTextControl>(control, c, r,
                        PaintText);  // labels, texts and text controls of other units
}

// ---------------------------------------------------------------------------------------------
// The tree walk

// OnPaint draws in the control's own coordinates: onto a picture of the control's size, which
// is then copied to the control's place.
static void PaintHandler(TControl& control, TCanvas& c, const TRectF& bounds) {
  if (!control.OnPaint) return;
  // Rounding up keeps a partly covered last pixel: a width of 10.2 gets a picture 11 px wide.
  const int32_t w = static_cast<int32_t>(std::ceil(control.Width()));
  const int32_t h = static_cast<int32_t>(std::ceil(control.Height()));
  if (w <= 0 || h <= 0) return;
  TBitmap picture(w, h);
  if (!picture.Canvas().BeginScene()) return;
  control.PaintTo(&picture.Canvas());
  picture.Canvas().EndScene();
  const TRectF source{0, 0, static_cast<float>(w), static_cast<float>(h)};
  // The target has the size of the picture, not of bounds, so the copy is not stretched when the
  // control's size is fractional.
  c.DrawBitmap(picture, source, {bounds.Left, bounds.Top, bounds.Left + w, bounds.Top + h}, 1,
               true);
}

// The focused control's ring, and an edit's caret where it stands (none over a selection).
static void PaintFocus(TControl& control, TCanvas& c, const TRectF& r) {
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = L::Focus;
  c.Stroke.Thickness = 2;
  c.Stroke.Dash = TStrokeDash::Solid;
  // A 2 px stroke on a path 1 px inside covers the outermost 2 px of the control and none outside
  // it, where the clip would cut it.
  c.DrawRect(Inset(r, 1, 1), 0, 0, AllCorners, 1);
  const auto* edit = dynamic_cast<const TEdit*>(&control);
  if (edit == nullptr || edit->ReadOnly() || edit->SelLength() > 0) return;
  const float x =
      r.Left + edit->TextLeft() +
      PlainTextWidth(Utf8Left(edit->Text(), edit->CaretPosition()), edit->EffectiveFontSize());
  // A caret that a text set by the program left out of view is not drawn over the box's edge.
  const TRectF area = EditTextArea(r);
  // With a text area from 103 to 197, a caret at 197.4 is still drawn and one at 198 is not.
  if (x < area.Left - kCaretSlack || x > area.Right + kCaretSlack) return;
  DrawPlainLine(c, {x + 0.5f, r.Top + 4}, {x + 0.5f, r.Bottom - 4}, TAlphaColors::Black, 1);
}

// origin: where the form's client area starts in the picture.
static void PaintControl(TControl& control, TCanvas& c, TPointF origin) {
  const TRectF bounds = Moved(control.AbsoluteRect(), origin);
  // Searching from the back finds the latest registration first. Its painter replaces the built-in
  // picture entirely, while the OnPaint picture and the focus ring are still added below.
  const auto painter =
      std::find_if(RegisteredPainters().rbegin(), RegisteredPainters().rend(),
                   [&](const TRegisteredPainter& p) { return p.IsOfClass(control); });
  if (painter != RegisteredPainters().rend()) {
    painter->Painter(control, c, bounds);
  } else {
    PaintBuiltIn(control, c, bounds);
  }
  PaintHandler(control, c, bounds);
  // The ring is drawn before the control's children, so a child that reaches the edge covers it.
  if (control.IsFocused()) PaintFocus(control, c, bounds);
}

// Children are painted in list order, so a later sibling covers an earlier one. A child that is no
// control, is not visible or is held back by its parent is skipped with everything below it.
static void PaintChildren(TFmxObject& parent, TCanvas& c, const TRectF& clip, TPointF origin) {
  for (TFmxObject* child : parent.Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr || !control->Visible() || !parent.IsChildShown(control)) continue;
    // The visible part can only shrink on the way down. With a clip from 0 to 100, a child at 80
    // to 150 keeps 80 to 100, and its own child at 110 to 140 is left out.
    const TRectF visible = Intersection(clip, Moved(control->AbsoluteRect(), origin));
    if (visible.IsEmpty()) continue;
    // Clips are only ever intersected, so without this pair a sibling would inherit the narrow
    // clip of the one before.
    c.SaveState();
    c.IntersectClipRect(visible);
    PaintControl(*control, c, origin);
    PaintChildren(*control, c, visible, origin);
    c.RestoreState();
  }
}

// Draws the form's face and controls with the client area starting at origin.
static void PaintForm(TForm& form, TCanvas& c, TPointF origin) {
  // This wipes the whole picture, the menu bar's strip included, so the form has to be painted
  // before the bar, lists and hint.
  c.Clear(L::Face);
  const TRectF client{origin.X, origin.Y, origin.X + static_cast<float>(form.ClientWidth()),
                      origin.Y + static_cast<float>(form.ClientHeight())};
  PaintChildren(form, c, client, origin);
}

// The picture holds the client area alone, so the origin is (0, 0). Negative client sizes become
// 0. If the scene can't begin, the bitmap has its new size but nothing is drawn.
void RenderForm(TForm& form, TBitmap& bitmap) {
  const TUnnotedUiChanges drawing;
  bitmap.SetSize(std::max(form.ClientWidth(), 0), std::max(form.ClientHeight(), 0));
  TCanvas& c = bitmap.Canvas();
  if (!c.BeginScene()) return;
  PaintForm(form, c, {0, 0});
  c.EndScene();
}

// ---------------------------------------------------------------------------------------------
// The window: menu bar and drop-down lists

static void PaintMenuBar(const TFormOverlay& overlay, TCanvas& c, TPointF origin, float width) {
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = L::Box;
  c.FillRect({0, 0, width, origin.Y}, 0, 0, AllCorners, 1);
  DrawPlainLine(c, {0, origin.Y - 0.5f}, {width, origin.Y - 0.5f}, L::Header, 1);
  // Only the first list can belong to a bar item, as later ones are its sub-menus. For a combo
  // box's list Menu is null, so no bar item is marked.
  const TMenuItem* open = overlay.IsOpen() ? overlay.Lists().front().Menu : nullptr;
  for (const TFormOverlay::TBarItem& bar : overlay.BarItems()) {
    // Bar items lie at negative y in client coordinates: with a bar 24 px high, an item at -24 to
    // 0 moves to 0 to 24 in the picture.
    const TRectF r = Moved(bar.Rect, origin);
    if (bar.Item == open) {
      c.Fill.Color = L::Selection;
      c.FillRect(r, 0, 0, AllCorners, 1);
    }
    Text(c, r, bar.Item->Text(), CaptionLook(*bar.Item, TTextAlign::Center));
  }
}

static void PaintMenuRow(const TMenuItem& item, TCanvas& c, const TRectF& row, bool hot) {
  if (item.IsSeparator()) {
    // Rounding down and adding a half puts the 1 px line on one row of pixels: a row 22 px high at
    // 100 gives 111.5, which fills 111 to 112. A separator ignores hot.
    const float middle = std::floor(row.Top + row.Height() / 2) + 0.5f;
    DrawPlainLine(c, {row.Left + 4, middle}, {row.Right - 4, middle}, L::Header, 1);
    return;
  }
  if (hot) {
    c.Fill.Kind = TBrushKind::Solid;
    c.Fill.Color = L::Selection;
    c.FillRect(row, 0, 0, AllCorners, 1);
  }
  const float markTop = row.Top + (row.Height() - 12) / 2;
  if (item.IsChecked()) Tick(c, {row.Left + 5, markTop}, 12);
  // The text starts after the mark's column whether or not the item is checked, so the captions of
  // a list line up.
  Text(c,
       {row.Left + TFormOverlay::MarkWidth, row.Top, row.Right - TFormOverlay::ArrowWidth,
        row.Bottom},
       item.Text(), CaptionLook(item, TTextAlign::Leading));
  if (!MenuRows(item).empty()) Chevron(c, {row.Right - 10, row.Top + row.Height() / 2}, false);
}

static void PaintList(const TFormOverlay::TList& list, TCanvas& c, TPointF origin) {
  const TRectF box = Moved(list.Rect, origin);
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = 0x40000000;  // a shadow, so that the list stands off the form
  c.FillRect(Moved(box, {2, 2}), 0, 0, AllCorners, 1);
  DrawPlainBox(c, box, L::Box);
  c.SaveState();
  c.IntersectClipRect(Inset(box, 1, 1));
  // Stops at the last entry when fewer remain than fit: with 30 entries, First = 25 and 12 rows
  // shown, end is 30 and not 37.
  const int end = std::min(list.Count(), list.First + list.ShownRows());
  // Fetched once for all rows. It is indexed by row below, so it must hold at least as many items
  // as Count reports.
  const std::vector<TMenuItem*> items =
      list.Menu != nullptr ? MenuRows(*list.Menu) : std::vector<TMenuItem*>{};
  for (int row = list.First; row < end; ++row) {
    const TRectF r = Moved(list.RowRect(row), origin);
    if (list.Menu != nullptr) {
      PaintMenuRow(*items[static_cast<size_t>(row)], c, r, row == list.Hot);
      continue;
    }
    if (row == list.Hot || row == list.Combo->ItemIndex()) {
      // The hot row's colour wins when the pointer or the keys stand on the current entry.
      c.Fill.Color = row == list.Hot ? L::Selection : L::Header;
      c.FillRect(r, 0, 0, AllCorners, 1);
    }
    Text(c, Inset(r, L::TextInset, 0), list.RowText(row),
         CaptionLook(*list.Combo->ListItems(row), TTextAlign::Leading));
  }
  c.RestoreState();
}

// A small pale-yellow tip with the text, as platforms draw hints.
static void PaintHint(const TFormOverlay& overlay, TCanvas& c, TPointF origin) {
  const TRectF box = Moved(overlay.HintRect(), origin);
  DrawPlainBox(c, box, L::Hint);
  TRectF row = Inset(box, TFormOverlay::HintInset, 0);
  // Each line gets a row of fixed height, so the third line starts 44 px below the hint's top.
  // HintRect has to be tall enough for all lines, as nothing here clips them.
  row.Bottom = row.Top + TFormOverlay::RowHeight;
  for (const std::string& line : overlay.HintLines()) {
    DrawPlainText(c, row, line, TAlphaColors::Black, kStyleFontSize, false, TTextAlign::Leading);
    row = Moved(row, {0, TFormOverlay::RowHeight});
  }
}

// The order of drawing is the order of stacking: form, menu bar, lists from the first to the
// deepest sub-menu, then the hint on top. A client area of 400 x 300 with a bar of 24 px gives a
// picture of 400 x 324.
void RenderWindow(TForm& form, const TFormOverlay& overlay, TBitmap& bitmap) {
  const TUnnotedUiChanges drawing;
  const float bar = form.MenuBarHeight();
  const int32_t width = std::max(form.ClientWidth(), 0);
  const int32_t height = std::max(form.ClientHeight(), 0) + static_cast<int32_t>(bar);
  // Every frame paints the whole picture over (the form's face first): a picture of the same
  // size is drawn into again, not mapped anew, faulted in and unmapped, megabytes a frame.
  if (bitmap.Width() != width || bitmap.Height() != height) bitmap.SetSize(width, height);
  TCanvas& c = bitmap.Canvas();
  if (!c.BeginScene()) return;
  const TPointF origin{0, bar};
  PaintForm(form, c, origin);
  if (bar > 0) PaintMenuBar(overlay, c, origin, static_cast<float>(bitmap.Width()));
  for (const TFormOverlay::TList& list : overlay.Lists()) PaintList(list, c, origin);
  if (!overlay.HintText().empty()) PaintHint(overlay, c, origin);
  c.EndScene();
}

// The smallest rectangle of whole pixels that holds r.
static TRectF PixelBounds(const TRectF& r) {
  return {std::floor(r.Left), std::floor(r.Top), std::ceil(r.Right), std::ceil(r.Bottom)};
}

// Repaints the given controls' places in a picture that RenderWindow drew before, and returns
// false without drawing when that can't be done, so that the caller can draw the whole window.
// Only a control's present rectangle is repainted: if it has moved or shrunk, its old place keeps
// the old pixels. It also sees only the lists and hint open now, so one that has closed since the
// last full drawing needs RenderWindow.
bool RenderWindowParts(TForm& form, const TFormOverlay& overlay, TBitmap& bitmap,
                       const std::vector<TControl*>& controls) {
  const TUnnotedUiChanges drawing;
  const float bar = form.MenuBarHeight();
  const int32_t width = std::max(form.ClientWidth(), 0);
  const int32_t height = std::max(form.ClientHeight(), 0) + static_cast<int32_t>(bar);
  // Lists and hints lie over the controls and would be painted over here. A picture of another
  // size has no earlier content to build on.
  if (bitmap.Width() != width || bitmap.Height() != height || !overlay.Lists().empty() ||
      !overlay.HintText().empty())
    return false;
  TCanvas& c = bitmap.Canvas();
  if (!c.BeginScene()) return false;
  const TPointF origin{0, bar};
  // The area starts below the menu bar, so the bar's pixels are never touched; height already
  // includes the bar.
  const TRectF client{0, bar, static_cast<float>(width), static_cast<float>(height)};
  for (TControl* control : controls) {
    // Skips controls that have left the form. The pointers themselves must still be valid.
    if (control->Root() != &form) continue;
    // Rounding outward takes in the pixels that a fractional edge only partly covers: 10.4 to 20.2
    // becomes 10 to 21. Without it, traces of the old picture would stay along the edges.
    const TRectF part = Intersection(client, PixelBounds(Moved(control->AbsoluteRect(), origin)));
    if (part.IsEmpty()) continue;
    c.SaveState();
    c.IntersectClipRect(part);
    c.Fill.Kind = TBrushKind::Solid;
    // The face goes down first, because containers without a look draw nothing and the old pixels
    // would show through them.
    c.Fill.Color = L::Face;
    c.FillRect(part, 0, 0, AllCorners, 1);
    // The walk starts at the form, not at the control, so that parents beneath it and siblings
    // overlapping it are redrawn in their right order within this part.
    PaintChildren(form, c, part, origin);
    c.RestoreState();
  }
  c.EndScene();
  return true;
}

// Goes through RenderForm, so the saved picture shows the client area without menu bar, open lists
// or hint.
void SaveFormPicture(TForm& form, const std::string& fileName) {
  TBitmap picture;
  RenderForm(form, picture);
  picture.SaveToFile(fileName);
}
