#include "platform/fmx/FormRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/support/TestSupport.h"

namespace {

// The renderer's plain look, as its documentation gives it.
constexpr TAlphaColor kFace = 0xFFF0F0F0;
constexpr TAlphaColor kOutline = 0xFF7A7A7A;
constexpr TAlphaColor kSelection = 0xFFCCE4F7;
constexpr TAlphaColor kHeader = 0xFFDCDCDC;
constexpr TAlphaColor kProgress = 0xFF06B025;
constexpr TAlphaColor kTrack = 0xFFE6E6E6;

template <class T>
T* Place(TForm& form, TFmxObject* parent, float x, float y, float w, float h) {
  T* control = new T(&form);
  control->SetBounds(x, y, w, h);
  control->SetParent(parent);
  return control;
}

// A sample of every kind of control the dialogs use, at fixed places on a 400 x 300 form.
struct TSampleForm {
  TForm Form;
  TLabel* Label;
  TEdit* Edit;
  TCheckBox* Check;
  TComboBox* Combo;
  TListBox* List;
  TExpander* Open;
  TButton* Button;
  TExpander* Closed;
  TProgressBar* Progress;
  TImage* Image;
  TRectangle* Hidden;

  TSampleForm() {
    Form.SetClientWidth(400);
    Form.SetClientHeight(300);
    Label = Place<TLabel>(Form, &Form, 10, 10, 150, 20);
    Label->SetText("Wind source");
    Edit = Place<TEdit>(Form, &Form, 10, 40, 150, 24);
    Edit->SetText("12.5");
    Check = Place<TCheckBox>(Form, &Form, 10, 70, 150, 20);
    Check->SetText("Show marks");
    Check->SetIsChecked(true);
    Combo = Place<TComboBox>(Form, &Form, 10, 100, 150, 24);
    Combo->Assign({"Boat 1", "Boat 2"});
    Combo->SetItemIndex(1);
    Progress = Place<TProgressBar>(Form, &Form, 10, 140, 200, 16);
    Progress->SetValue(25);
    Image = Place<TImage>(Form, &Form, 10, 170, 60, 60);
    Image->Bitmap().SetSize(4, 4);
    Image->Bitmap().Clear(TAlphaColors::Red);
    List = Place<TListBox>(Form, &Form, 220, 10, 170, 80);
    List->Assign({"Leg 1", "Leg 2", "Leg 3"});
    List->SetItemIndex(1);
    Open = Place<TExpander>(Form, &Form, 220, 100, 170, 80);
    Open->SetText("Routing");
    Button = Place<TButton>(Form, Open, 0, 0, 100, 30);
    Button->SetMargins({10, 10, 10, 10});
    Button->SetAlign(TAlignLayout::Top);  // placed in the content area below the header
    Button->SetText("Start");
    Closed = Place<TExpander>(Form, &Form, 220, 190, 170, 100);
    Closed->SetText("Closed");
    Place<TRectangle>(Form, Closed, 0, 0, 170, 70)->SetFillColor(TAlphaColors::Blue);
    Closed->SetIsExpanded(false);
    Hidden = Place<TRectangle>(Form, &Form, 100, 250, 50, 40);
    Hidden->SetFillColor(TAlphaColors::Red);
    Hidden->SetVisible(false);
  }
};

// Whether any pixel of the rectangle is darker than mid grey (text or a tick).
bool HasInk(const TBitmap& b, const TRectF& r) {
  for (int y = static_cast<int>(r.Top); y < static_cast<int>(r.Bottom); ++y) {
    for (int x = static_cast<int>(r.Left); x < static_cast<int>(r.Right); ++x) {
      if (((b.GetPixel(x, y) >> 8) & 0xFF) < 0x60) return true;
    }
  }
  return false;
}

bool HasColor(const TBitmap& b, const TRectF& r, TAlphaColor color) {
  for (int y = static_cast<int>(r.Top); y < static_cast<int>(r.Bottom); ++y) {
    for (int x = static_cast<int>(r.Left); x < static_cast<int>(r.Right); ++x) {
      if (b.GetPixel(x, y) == color) return true;
    }
  }
  return false;
}

}  // namespace

TEST(FormRenderer, SampleFormShowsItsControlsAtTheirBounds) {
  TSampleForm s;
  TBitmap b;
  RenderForm(s.Form, b);
  ASSERT_EQ(b.Width(), 400);
  ASSERT_EQ(b.Height(), 300);
  EXPECT_EQ(b.GetPixel(200, 5), kFace);
  EXPECT_TRUE(HasInk(b, {10, 10, 160, 30}));  // the label's text
  EXPECT_FALSE(HasInk(b, {100, 10, 160, 30}));  // "Wind source" at 12 px is ~70 px long
  EXPECT_EQ(b.GetPixel(10, 50), kOutline);  // the edit's outline on its left edge
  EXPECT_EQ(b.GetPixel(150, 50), TAlphaColors::White);  // right of its text, inside the box
  EXPECT_TRUE(HasInk(b, {12, 42, 40, 62}));  // "12.5"
  EXPECT_TRUE(HasInk(b, {14, 74, 24, 86}));  // the tick in the 13 px mark box
  EXPECT_EQ(b.GetPixel(10 + 25, 148), kProgress);  // 25 % of 200 px filled
  EXPECT_EQ(b.GetPixel(10 + 150, 148), kTrack);
  EXPECT_EQ(b.GetPixel(40, 200), TAlphaColors::Red);  // the image's picture, fitted
  EXPECT_TRUE(HasInk(b, {14, 102, 140, 122}));  // the combo's chosen item
  const TRectF row = s.List->ListItems(1)->AbsoluteRect();
  EXPECT_EQ(b.GetPixel(static_cast<int>(row.Right) - 30, static_cast<int>(row.Top) + 3),
            kSelection);
  EXPECT_EQ(b.GetPixel(300, 105), kHeader);  // the open expander's header
  const TRectF button = s.Button->AbsoluteRect();
  EXPECT_TRUE(HasInk(b, button));  // its content: the button's caption
  EXPECT_EQ(b.GetPixel(300, 195), kHeader);  // the closed expander's header
  EXPECT_FALSE(HasColor(b, {220, 190, 390, 290}, TAlphaColors::Blue));  // its content is not shown
  EXPECT_FALSE(HasColor(b, {100, 250, 150, 290}, TAlphaColors::Red));  // the hidden rectangle
}

// An expander's header shows the arrow that toggles it; a title bar shows none.
TEST(FormRenderer, ATitleBarHasNoArrow) {
  TForm form;
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  auto* panel = Place<TExpander>(form, &form, 0, 0, 200, 100);
  const TRectF arrow{4, 6, 16, 20};  // around the arrow, left of the caption
  const auto plainHeader = [&](const TBitmap& b) {
    for (int y = static_cast<int>(arrow.Top); y < static_cast<int>(arrow.Bottom); ++y)
      for (int x = static_cast<int>(arrow.Left); x < static_cast<int>(arrow.Right); ++x)
        if (b.GetPixel(x, y) != kHeader) return false;
    return true;
  };
  TBitmap b;
  RenderForm(form, b);
  EXPECT_FALSE(plainHeader(b));
  panel->SetIsTitleBar(true);
  RenderForm(form, b);
  EXPECT_TRUE(plainHeader(b));
  panel->SetText("Havnholm");  // the caption takes the arrow's place
  RenderForm(form, b);
  EXPECT_TRUE(HasInk(b, arrow));
}

// An edit whose text is wider than its box draws the part the caret brought into view, and
// nothing of the text in the margin between its outline and that part.
TEST(FormRenderer, AWideEditDrawsThePartItsCaretShows) {
  TForm form;
  form.SetClientWidth(200);
  form.SetClientHeight(60);
  auto* edit = Place<TEdit>(form, &form, 10, 10, 150, 24);
  edit->SetText(std::string(80, '.') + "WWW");  // only the end's letters reach up to cap height
  edit->SetFocus();
  TFormInput input(form);
  const TRectF capsAtRight{125, 14, 156, 20};
  const TRectF leftMargin{13, 12, 14, 32};  // between the focus ring and the text
  TBitmap b;
  input.KeyDown(vkHome, {});
  RenderForm(form, b);
  EXPECT_FALSE(HasInk(b, capsAtRight));
  input.KeyDown(vkEnd, {});
  RenderForm(form, b);
  EXPECT_TRUE(HasInk(b, capsAtRight));
  EXPECT_FALSE(HasInk(b, leftMargin));
}

// A read-only edit that wraps words (a message area) draws its text in lines from its top, the
// last words in the lines below the first, and a caret move does not scroll them sideways.
TEST(FormRenderer, AWrappingEditDrawsItsWholeTextInLines) {
  TForm form;
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  auto* edit = Place<TEdit>(form, &form, 10, 10, 150, 66);
  edit->SetReadOnly(true);
  TTextSettings wrapped = edit->TextSettings();
  wrapped.WordWrap = true;
  edit->SetTextSettings(wrapped);
  // Wider than the box on one line: it ends in capitals, the only letters to reach cap height.
  edit->SetText("the file is cut at byte 1612 inside this message of 168 bytes WWW");
  ASSERT_GT(PlainTextWidth(edit->Text(), 12), 2 * 142.0f);
  const TRectF firstLine{14, 14, 156, 30};
  const TRectF belowFirstLine{14, 31, 156, 72};
  TBitmap b;
  RenderForm(form, b);
  EXPECT_TRUE(HasInk(b, firstLine));
  EXPECT_TRUE(HasInk(b, belowFirstLine));
  edit->SetFocus();
  TFormInput input(form);
  input.KeyDown(vkEnd, {});
  EXPECT_EQ(edit->TextLeft(), 4);
  RenderForm(form, b);
  EXPECT_TRUE(HasInk(b, firstLine));  // the text's start stays in view
}

TEST(FormRenderer, ChildrenAreClippedToTheirParents) {
  TForm form;
  form.SetClientWidth(100);
  form.SetClientHeight(100);
  auto* box = Place<TLayout>(form, &form, 10, 10, 40, 40);
  Place<TRectangle>(form, box, 20, 20, 60, 60)->SetFillColor(TAlphaColors::Blue);
  TBitmap b;
  RenderForm(form, b);
  EXPECT_EQ(b.GetPixel(45, 45), TAlphaColors::Blue);
  EXPECT_EQ(b.GetPixel(55, 45), kFace);  // beyond the layout's right edge at 50
}

TEST(FormRenderer, PaintHandlersDrawInTheirControlsCoordinates) {
  TForm form;
  form.SetClientWidth(100);
  form.SetClientHeight(100);
  auto* image = Place<TImage>(form, &form, 30, 40, 50, 50);
  image->OnPaint = [](TObject*, TCanvas* canvas, const TRectF& rect) {
    EXPECT_EQ(rect, (TRectF{0, 0, 50, 50}));
    canvas->Fill.Color = TAlphaColors::Green;
    canvas->FillRect({0, 0, 10, 10}, 0, 0, AllCorners, 1);
  };
  TBitmap b;
  RenderForm(form, b);
  EXPECT_EQ(b.GetPixel(35, 45), TAlphaColors::Green);
  EXPECT_EQ(b.GetPixel(45, 45), kFace);
}

TEST(FormRenderer, RegisteredPaintersDrawControlsOfOtherUnits) {
  TForm form;
  form.SetClientWidth(60);
  form.SetClientHeight(60);
  struct TDial : TControl {
    using TControl::TControl;
  };
  auto* dial = Place<TDial>(form, &form, 10, 10, 20, 20);
  RegisterControlPainter<TDial>([](TControl&, TCanvas& c, const TRectF& r) {
    c.Fill.Color = TAlphaColors::Orange;
    c.FillRect(r, 0, 0, AllCorners, 1);
  });
  TBitmap b;
  RenderForm(form, b);
  EXPECT_EQ(b.GetPixel(20, 20), TAlphaColors::Orange);
  EXPECT_EQ(b.GetPixel(35, 20), kFace);
  dial->SetVisible(false);
  RenderForm(form, b);
  EXPECT_EQ(b.GetPixel(20, 20), kFace);
}

// A window drawn again in the rectangles of the controls changed in place is pixel for pixel the
// window drawn whole: a bar at fractions of a pixel, a label drawn over it and a picture that
// covers part of it, each changed in turn.
TEST(FormRenderer, AWindowDrawnInPartsIsTheWindowDrawnWhole) {
  TSampleForm s;
  s.Progress->SetBounds(10.5f, 140.25f, 200.3f, 16.4f);
  auto* over = Place<TLabel>(s.Form, &s.Form, 150, 136, 100, 24);
  over->SetText("Boat 1");
  s.Image->SetBounds(180, 150, 60, 60);
  TFormInput input(s.Form);
  TBitmap parts, whole;
  RenderWindow(s.Form, input.Overlay(), parts);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    TControl* Changed;
  };
  const TCase cases[] = {
      {"bar filled", [&] { s.Progress->SetValue(100); }, s.Progress},
      {"bar emptied", [&] { s.Progress->SetValue(0); }, s.Progress},
      {"bar at a fraction", [&] { s.Progress->SetValue(33.3f); }, s.Progress},
      {"picture redrawn",
       [&] {
         s.Image->Bitmap().Clear(TAlphaColors::Green);
         s.Image->Repaint();
       },
       s.Image},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    ASSERT_TRUE(RenderWindowParts(s.Form, input.Overlay(), parts, {c.Changed}));
    RenderWindow(s.Form, input.Overlay(), whole);
    int differing = 0;
    for (int y = 0; y < whole.Height(); ++y)
      for (int x = 0; x < whole.Width(); ++x)
        differing += parts.GetPixel(x, y) != whole.GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  // A picture of another size is no earlier picture of this window: it is drawn whole.
  TBitmap other;
  other.SetSize(10, 10);
  EXPECT_FALSE(RenderWindowParts(s.Form, input.Overlay(), other, {s.Progress}));
}

TEST(FormRenderer, SavesThePictureAsPng) {
  TSampleForm s;
  testsupport::TTempDir dir;
  SaveFormPicture(s.Form, dir.File("form.png"));
  TBitmap back;
  back.LoadFromFile(dir.File("form.png"));
  EXPECT_EQ(back.Width(), 400);
  EXPECT_EQ(back.GetPixel(40, 200), TAlphaColors::Red);
}
