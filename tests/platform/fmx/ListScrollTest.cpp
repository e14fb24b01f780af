// A list box whose rows do not fit: the wheel, the keys and the scroll bar bring them into view
// through the window's own input, the chosen row stays in view, and what the box reports of a row
// is the part of it that shows, so that a click at its centre lands on the row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/rtl/Rects.h"

namespace {

constexpr float kRow = TListBoxItem::DefaultHeight;
constexpr float kBoxHeight = 120;  // six rows and a strip of the seventh
constexpr int kRows = 10;
constexpr int kLastRow = kRows - 1;
constexpr float kEnd = kRows * kRow - kBoxHeight;  // the scroll that shows the last row

class ListScrollTest : public ::testing::Test {
 protected:
  ListScrollTest() {
    Form.SetClientWidth(400);
    Form.SetClientHeight(300);
    List->SetParent(&Form);
    List->SetBounds(20, 20, 200, kBoxHeight);
    std::vector<std::string> files;
    for (int i = 1; i <= kRows; ++i) files.push_back("track" + std::to_string(i) + ".gpx");
    List->Assign(files);
    List->OnClick = [this](TObject*) { Clicks.push_back(List->ItemIndex()); };
  }

  /// The list's parts in form coordinates, by name.
  std::vector<std::pair<std::string, TRectF>> Parts() const {
    TAccessibleParts parts;
    List->AccessibleParts(parts);
    for (auto& part : parts) part.second = Moved(part.second, List->AbsoluteRect().TopLeft());
    return {parts.begin(), parts.end()};
  }

  TRectF Part(const std::string& name) const {
    for (const auto& [part, place] : Parts())
      if (part == name) return place;
    return {};
  }

  void Click(TPointF point) {
    Input.MouseDown(TMouseButton::mbLeft, {}, point, 1);
    Input.MouseUp(TMouseButton::mbLeft, {}, point);
  }

  TForm Form;
  TFormInput Input{Form};
  TListBox* List = new TListBox(&Form);
  std::vector<int> Clicks;
};

TEST_F(ListScrollTest, RowsThatDoNotFitMakeRoomForTheScrollBarAndReportWhatShows) {
  ASSERT_TRUE(List->HasScrollBar());
  const float rowsRight = 200 - TVertScrollBar::Width;
  EXPECT_EQ(List->ListItems(0)->BoundsRect(), (TRectF{0, 0, rowsRight, kRow}));
  // Rows 0 to 5 whole, row 6 as the strip the box shows of it, then the thumb.
  std::vector<std::string> names;
  for (const auto& part : Parts()) names.push_back(part.first);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "Thumb"}));
  EXPECT_EQ(Part("6"), (TRectF{20, 20 + 6 * kRow, 20 + rowsRight, 20 + kBoxHeight}));
  // The thumb is to the track what the box is to the rows.
  const TRectF thumb = Part("Thumb");
  EXPECT_FLOAT_EQ(thumb.Height(), kBoxHeight * kBoxHeight / (kRows * kRow));
  EXPECT_EQ(thumb.Top, 20);
  EXPECT_EQ(thumb.Left, 20 + rowsRight);

  // A click at the strip's centre takes row 6, which then shows whole.
  Click(Part("6").CenterPoint());
  EXPECT_EQ(List->ItemIndex(), 6);
  EXPECT_EQ(Clicks, (std::vector<int>{6}));
  EXPECT_FLOAT_EQ(List->ScrollTop(), 7 * kRow - kBoxHeight);
  EXPECT_EQ(Part("6").Bottom, 20 + kBoxHeight);
  EXPECT_FLOAT_EQ(Part("0").Height(), kRow - List->ScrollTop());  // the top row now a strip

  // Scrolled to the end, rows 3 (a strip) to 9 show, and no part lies outside the box.
  List->SetScrollTop(1000);
  EXPECT_FLOAT_EQ(List->ScrollTop(), kEnd);
  names.clear();
  for (const auto& [name, place] : Parts()) {
    names.push_back(name);
    EXPECT_GE(place.Top, 20) << name;
    EXPECT_LE(place.Bottom, 20 + kBoxHeight) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "Thumb"}));
  EXPECT_EQ(Part("Thumb").Bottom, 20 + kBoxHeight);
  Click(Part("9").CenterPoint());
  EXPECT_EQ(List->ItemIndex(), 9);
}

TEST_F(ListScrollTest, TheWheelScrollsTheRowsAndKeepsTheSelection) {
  List->SetItemIndex(1);
  const TPointF over = List->AbsoluteRect().CenterPoint();
  struct TWheelCase {
    int Notches;  // > 0 away from the user
    float ScrollTop;
  };
  const TWheelCase kCases[] = {
      {-1, 3 * kRow}, {-1, kEnd}, {-5, kEnd}, {1, kEnd - 3 * kRow}, {4, 0}};
  for (const auto& c : kCases) {
    Input.MouseWheel({}, over, c.Notches);
    EXPECT_FLOAT_EQ(List->ScrollTop(), c.ScrollTop) << c.Notches;
  }
  EXPECT_EQ(List->ItemIndex(), 1);
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(ListScrollTest, AListThatFitsLeavesTheWheelToTheBoxHoldingIt) {
  auto* box = new TVertScrollBox(&Form);
  box->SetParent(&Form);
  box->SetBounds(230, 20, 150, 100);
  auto* inner = new TListBox(box);
  inner->SetParent(box);
  inner->SetBounds(0, 0, 130, 300);  // taller than the box, its two rows shorter than itself
  inner->Assign(std::vector<std::string>{"a", "b"});
  EXPECT_FALSE(inner->HasScrollBar());
  EXPECT_EQ(inner->ListItems(0)->Width(), 130);
  Input.MouseWheel({}, {295, 100}, -1);  // on the part of the list the box shows
  EXPECT_EQ(inner->ScrollTop(), 0);
  EXPECT_FLOAT_EQ(box->ViewportPosition().Y, TVertScrollBox::WheelStep);
}

// Each key from the row selected before it; a key moves the selection as a click on the row it
// lands on, and the row shows whole.
TEST_F(ListScrollTest, KeysMoveTheSelectionAsAClickAndKeepItInView) {
  struct TKeyCase {
    const char* Name;
    int From;
    uint16_t Key;
    int To;
    float ScrollTop;
  };
  const TKeyCase kCases[] = {
      {"down to the strip", 5, vkDown, 6, 7 * kRow - kBoxHeight},
      {"down from the last", 9, vkDown, 9, kEnd},
      {"up from the first", 0, vkUp, 0, 0},
      {"up", 3, vkUp, 2, 0},
      {"end", 0, vkEnd, 9, kEnd},
      {"home", 9, vkHome, 0, 0},
      {"page down by the whole rows shown", 0, vkNext, 6, 7 * kRow - kBoxHeight},
      {"page down past the end", 8, vkNext, 9, kEnd},
      {"page up by the whole rows shown", 9, vkPrior, 3, 3 * kRow},
      {"page up past the start", 2, vkPrior, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    Click(Part("0").CenterPoint());  // a press on a row gives the list the keyboard
    ASSERT_TRUE(List->IsFocused());
    List->SetItemIndex(c.From);
    Clicks.clear();
    Input.KeyDown(c.Key, {});
    EXPECT_EQ(List->ItemIndex(), c.To);
    EXPECT_FLOAT_EQ(List->ScrollTop(), c.ScrollTop);
    EXPECT_EQ(Clicks, c.To == c.From ? std::vector<int>{} : std::vector<int>{c.To});
    const TRectF row = List->ListItems(c.To)->AbsoluteRect();
    EXPECT_GE(row.Top, 20);
    EXPECT_LE(row.Bottom, 20 + kBoxHeight);
    List->SetScrollTop(0);
  }
}

TEST_F(ListScrollTest, KeysPassOverRowsThatCannotBeChosen) {
  List->ListItems(9)->SetSelectable(false);
  List->ListItems(1)->SetVisible(false);
  List->SetFocus();
  List->SetItemIndex(0);
  Input.KeyDown(vkDown, {});
  EXPECT_EQ(List->ItemIndex(), 2);
  Input.KeyDown(vkEnd, {});
  EXPECT_EQ(List->ItemIndex(), 8);
  Input.KeyDown(vkNext, {});
  EXPECT_EQ(List->ItemIndex(), 8);
  List->SetEnabled(false);
  Input.KeyDown(vkHome, {});
  EXPECT_EQ(List->ItemIndex(), 8);
}

TEST_F(ListScrollTest, TheScrollBarPagesAndItsThumbDrags) {
  const TRectF thumb = Part("Thumb");
  const float x = thumb.CenterPoint().X;
  // A press below the thumb pages down by the box's height; one above it pages back.
  Click({x, 20 + kBoxHeight - 2});
  EXPECT_FLOAT_EQ(List->ScrollTop(), kEnd);
  Click({x, 22});
  EXPECT_FLOAT_EQ(List->ScrollTop(), 0);
  EXPECT_TRUE(Clicks.empty());  // the bar's clicks are not the list's
  EXPECT_EQ(List->ItemIndex(), -1);

  // The thumb follows the pointer, held while it leaves the bar, and stops at the track's ends.
  const TPointF grip = thumb.CenterPoint();
  Input.MouseDown(TMouseButton::mbLeft, {}, grip, 1);
  const float travel = kBoxHeight - thumb.Height();
  Input.MouseMove({}, {x - 100, grip.Y + travel / 2});
  EXPECT_NEAR(List->ScrollTop(), kEnd / 2, 0.01);
  Input.MouseMove({}, {x, grip.Y + 500});
  EXPECT_FLOAT_EQ(List->ScrollTop(), kEnd);
  Input.MouseUp(TMouseButton::mbLeft, {}, {x, grip.Y + 500});
  Input.MouseMove({}, grip);
  EXPECT_FLOAT_EQ(List->ScrollTop(), kEnd);  // released: the pointer no longer moves it
  EXPECT_EQ(Part("Thumb").Bottom, 20 + kBoxHeight);
}

TEST_F(ListScrollTest, TheChosenRowIsKeptInViewAndARefilledListStartsAtTheTop) {
  List->SetItemIndex(9);
  EXPECT_FLOAT_EQ(List->ScrollTop(), kEnd);
  List->SetItemIndex(2);
  EXPECT_FLOAT_EQ(List->ScrollTop(), 2 * kRow);
  List->SetItemIndex(5);  // already whole in view: no scroll
  EXPECT_FLOAT_EQ(List->ScrollTop(), 2 * kRow);
  List->Delete(0);  // fewer rows: the scroll stays within them
  List->Delete(0);
  EXPECT_FLOAT_EQ(List->ScrollTop(), 8 * kRow - kBoxHeight);
  List->Assign(std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"});
  EXPECT_EQ(List->ScrollTop(), 0);
  EXPECT_EQ(List->ItemIndex(), -1);
  List->Assign(std::vector<std::string>{"a"});
  EXPECT_FALSE(List->HasScrollBar());
  EXPECT_EQ(List->ThumbRect(), TRectF{});
}

TEST_F(ListScrollTest, TheWindowDrawsTheScrolledRowsOverTheBoxAndTheBarBesideThem) {
  List->SetItemIndex(kLastRow);
  TBitmap picture(1, 1);
  RenderForm(Form, picture);
  const auto at = [&](float x, float y) {
    return picture.GetPixel(static_cast<int>(x), static_cast<int>(y));
  };
  const TRectF thumb = Part("Thumb");
  EXPECT_EQ(at(thumb.CenterPoint().X, thumb.CenterPoint().Y), TPlainLook::Thumb);
  EXPECT_EQ(at(thumb.CenterPoint().X, 22), TPlainLook::Track);  // above the thumb at the end
  // The chosen last row at the box's bottom; nothing where it would lie unscrolled.
  const TRectF row = Part(std::to_string(kLastRow));
  EXPECT_EQ(row.Bottom, 20 + kBoxHeight);
  EXPECT_EQ(at(row.Right - 20, row.CenterPoint().Y), TPlainLook::Selection);
  EXPECT_EQ(at(row.Right - 20, 20 + kLastRow * kRow + kRow / 2), TPlainLook::Face);
}

// A list view of ten rows in a view of 100 px: 98 px inside its outline show four rows and a
// half; the rows scroll as a list box's do, by the wheel, the keys and the bar.
class ListViewScrollTest : public ::testing::Test {
 protected:
  ListViewScrollTest() {
    Form.SetClientWidth(400);
    Form.SetClientHeight(300);
    View->SetParent(&Form);
    View->SetBounds(20, 20, 200, 100);
    for (int i = 0; i < kRows; ++i) View->Add().Text = "row " + std::to_string(i);
  }

  static constexpr float kInside = 98;
  static constexpr float kViewEnd = kRows * TListView::RowHeight - kInside;

  TForm Form;
  TFormInput Input{Form};
  TListView* View = new TListView(&Form);
};

TEST_F(ListViewScrollTest, TheWheelTheKeysAndTheBarScrollTheRows) {
  ASSERT_TRUE(View->HasScrollBar());
  const TPointF over = View->AbsoluteRect().CenterPoint();
  Input.MouseDown(TMouseButton::mbLeft, {}, over, 1);  // the view takes the keyboard
  Input.MouseUp(TMouseButton::mbLeft, {}, over);
  ASSERT_TRUE(View->IsFocused());
  struct TStepCase {
    const char* Name;
    std::function<void()> Step;
    float ScrollTop;
  };
  const TStepCase kSteps[] = {
      {"wheel towards the user", [&] { Input.MouseWheel({}, over, -1); }, 3 * TListView::RowHeight},
      {"down", [&] { Input.KeyDown(vkDown, {}); }, 4 * TListView::RowHeight},
      {"up", [&] { Input.KeyDown(vkUp, {}); }, 3 * TListView::RowHeight},
      {"page down", [&] { Input.KeyDown(vkNext, {}); }, kViewEnd},
      {"home", [&] { Input.KeyDown(vkHome, {}); }, 0},
      {"end", [&] { Input.KeyDown(vkEnd, {}); }, kViewEnd},
      {"page up", [&] { Input.KeyDown(vkPrior, {}); }, kViewEnd - kInside},
      {"wheel away past the start", [&] { Input.MouseWheel({}, over, 5); }, 0},
      {"a press below the thumb",
       [&] {
         const TPointF below{20 + View->ThumbRect().CenterPoint().X, 20 + 98};
         Input.MouseDown(TMouseButton::mbLeft, {}, below, 1);
         Input.MouseUp(TMouseButton::mbLeft, {}, below);
       },
       kInside},
      {"the thumb dragged to the end",
       [&] {
         const TPointF grip = Moved(View->ThumbRect(), {20, 20}).CenterPoint();
         Input.MouseDown(TMouseButton::mbLeft, {}, grip, 1);
         Input.MouseMove({}, {grip.X, grip.Y + 300});
         Input.MouseUp(TMouseButton::mbLeft, {}, {grip.X, grip.Y + 300});
       },
       kViewEnd},
  };
  for (const auto& step : kSteps) {
    step.Step();
    EXPECT_FLOAT_EQ(View->ScrollTop(), step.ScrollTop) << step.Name;
  }
  EXPECT_EQ(View->ItemIndex(), -1);  // scrolling chooses nothing
}

TEST_F(ListViewScrollTest, TheChosenRowIsKeptInViewAndOnlyWhatShowsIsReported) {
  View->SetItemIndex(kLastRow);
  EXPECT_FLOAT_EQ(View->ScrollTop(), kViewEnd);
  TAccessibleParts parts;
  View->AccessibleParts(parts);
  std::vector<std::string> names;
  for (const auto& [name, place] : parts) {
    names.push_back(name);
    EXPECT_GE(place.Top, 1) << name;
    EXPECT_LE(place.Bottom, 99) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"5", "6", "7", "8", "9", "Thumb"}));
  EXPECT_EQ(parts[4].second,
            (TRectF{1, 99 - TListView::RowHeight, 199 - TVertScrollBar::Width, 99}));

  TBitmap picture(1, 1);
  RenderForm(Form, picture);
  const TRectF last = Moved(parts[4].second, {20, 20});
  EXPECT_EQ(picture.GetPixel(static_cast<int>(last.Right) - 10, static_cast<int>(last.Top) + 11),
            TPlainLook::Selection);
  const TPointF thumb = Moved(View->ThumbRect(), {20, 20}).CenterPoint();
  EXPECT_EQ(picture.GetPixel(static_cast<int>(thumb.X), static_cast<int>(thumb.Y)),
            TPlainLook::Thumb);

  View->SetHeight(400);  // taller than the rows: they show from the first, without a bar
  EXPECT_EQ(View->ScrollTop(), 0);
  EXPECT_FALSE(View->HasScrollBar());
  View->SetHeight(100);
  View->SetItemIndex(2);
  View->Clear();
  for (int i = 0; i < kRows; ++i) View->Add();
  EXPECT_EQ(View->ScrollTop(), 0);  // filled anew: from the first row
}

}  // namespace
