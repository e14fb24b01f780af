// Layout of aligned controls. Every expected rectangle is worked out by hand in the comments.
#include <gtest/gtest.h>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"

namespace {

void ExpectRect(const TRectF& actual, const TRectF& expected) {
  EXPECT_FLOAT_EQ(actual.Left, expected.Left);
  EXPECT_FLOAT_EQ(actual.Top, expected.Top);
  EXPECT_FLOAT_EQ(actual.Right, expected.Right);
  EXPECT_FLOAT_EQ(actual.Bottom, expected.Bottom);
}

// The main window's skeleton: three columns, the middle one with a top expander, a chart image
// filling the rest and a bottom bar.
struct TThreeColumns {
  TForm Form;
  TLayout* Left = new TLayout(&Form);
  TLayout* Right = new TLayout(&Form);
  TLayout* Mid = new TLayout(&Form);
  TExpander* Expander = new TExpander(&Form);
  TImage* Chart = new TImage(&Form);
  TLayout* Bar = new TLayout(&Form);

  TThreeColumns() {
    Form.SetClientWidth(1600);
    Form.SetClientHeight(900);
    Left->SetWidth(260);
    Left->SetAlign(TAlignLayout::Left);
    Left->SetParent(&Form);
    Right->SetWidth(260);
    Right->SetAlign(TAlignLayout::Right);
    Right->SetParent(&Form);
    Mid->SetAlign(TAlignLayout::Client);
    Mid->SetParent(&Form);
    Expander->SetHeight(100);
    Expander->SetMargins({2, 2, 2, 2});
    Expander->SetAlign(TAlignLayout::Top);
    Expander->SetParent(Mid);
    Chart->SetAlign(TAlignLayout::Client);
    Chart->SetParent(Mid);
    Bar->SetHeight(70);
    Bar->SetAlign(TAlignLayout::Bottom);
    Bar->SetParent(Mid);
  }
};

}  // namespace

TEST(Layout, MainWindowColumnsGetTheirRectangles) {
  TThreeColumns w;
  ExpectRect(w.Left->AbsoluteRect(), {0, 0, 260, 900});
  ExpectRect(w.Right->AbsoluteRect(), {1340, 0, 1600, 900});  // 1600 - 260
  ExpectRect(w.Mid->AbsoluteRect(), {260, 0, 1340, 900});  // 1080 wide
  // Expander: margins 2 all round inside the middle column: x 262..1338, y 2..102.
  ExpectRect(w.Expander->AbsoluteRect(), {262, 2, 1338, 102});
  // Bar: the last 70 of 900.
  ExpectRect(w.Bar->AbsoluteRect(), {260, 830, 1340, 900});
  // Chart: below the expander and its bottom margin (104) down to the bar (830).
  ExpectRect(w.Chart->AbsoluteRect(), {260, 104, 1340, 830});
  ExpectRect(w.Chart->BoundsRect(), {0, 104, 1080, 830});
}

TEST(Layout, CollapsingHidingAndResizingLayTheRestOutAgain) {
  TThreeColumns w;
  w.Expander->SetIsExpanded(false);  // header only: 25 high, so the chart starts at 2+25+2
  ExpectRect(w.Chart->AbsoluteRect(), {260, 29, 1340, 830});
  w.Right->SetVisible(false);  // the middle column takes the right one's room
  ExpectRect(w.Mid->AbsoluteRect(), {260, 0, 1600, 900});
  w.Form.SetClientHeight(1000);
  ExpectRect(w.Bar->AbsoluteRect(), {260, 930, 1600, 1000});
  w.Expander->SetIsExpanded(true);
  ExpectRect(w.Expander->AbsoluteRect(), {262, 2, 1598, 102});
  ExpectRect(w.Chart->AbsoluteRect(), {260, 104, 1600, 930});
}

TEST(Layout, ObjectAtPointFindsTheDeepestControlThatTakesHits) {
  TThreeColumns w;
  auto* button = new TButton(&w.Form);
  button->SetBounds(10, 10, 80, 30);
  button->SetParent(w.Left);
  EXPECT_EQ(w.Form.ObjectAtPoint({20, 20}), button);
  EXPECT_EQ(w.Form.ObjectAtPoint({100, 500}), nullptr);  // layouts take no hits
  EXPECT_EQ(w.Form.ObjectAtPoint({700, 500}), w.Chart);
  EXPECT_EQ(w.Form.ObjectAtPoint({700, 50}), w.Expander);
  w.Left->SetVisible(false);  // the middle column moves under the point
  EXPECT_EQ(w.Form.ObjectAtPoint({20, 20}), w.Expander);
}

struct TAlignCase {
  TAlignLayout Align;
  TRectF Expected;
};

// Container 200 x 100 with padding 10, 5, 10, 5 (free area x 10..190, y 5..95); child 40 x 20 at
// (7, 8) with margins left 1, top 2, right 3, bottom 4.
constexpr TAlignCase kAlignCases[] = {
    {TAlignLayout::None, {7, 8, 47, 28}},
    {TAlignLayout::Top, {11, 7, 187, 27}},  // full width 190 - 3
    {TAlignLayout::MostTop, {11, 7, 187, 27}},
    {TAlignLayout::Bottom, {11, 71, 187, 91}},  // 95 - 4 - 20
    {TAlignLayout::MostBottom, {11, 71, 187, 91}},
    {TAlignLayout::Left, {11, 7, 51, 91}},
    {TAlignLayout::Right, {147, 7, 187, 91}},  // 190 - 3 - 40
    {TAlignLayout::Client, {11, 7, 187, 91}},
    {TAlignLayout::Contents, {1, 2, 197, 96}},  // the whole 200 x 100 minus the margins
    {TAlignLayout::Center, {79, 39, 119, 59}},  // 11 + (176 - 40) / 2, 7 + (84 - 20) / 2
    {TAlignLayout::VertCenter, {11, 39, 187, 59}},
    {TAlignLayout::HorzCenter, {79, 7, 119, 91}},
};

TEST(Layout, EachAlignmentPlacesOneChildAsTheTableSays) {
  for (const auto& c : kAlignCases) {
    SCOPED_TRACE(static_cast<int>(c.Align));
    TLayout container;
    container.SetSize(200, 100);
    container.SetPadding({10, 5, 10, 5});
    auto* child = new TLayout(&container);
    child->SetBounds(7, 8, 40, 20);
    child->SetMargins({1, 2, 3, 4});
    child->SetAlign(c.Align);
    child->SetParent(&container);
    ExpectRect(child->BoundsRect(), c.Expected);
  }
}

TEST(Layout, EdgesComeInTheirOrderAndReadInChildOrder) {
  TLayout container;
  container.SetSize(300, 200);
  auto add = [&](TAlignLayout align, float w, float h) {
    auto* c = new TLayout(&container);
    c->SetSize(w, h);
    c->SetAlign(align);
    c->SetParent(&container);
    return c;
  };
  TLayout* left = add(TAlignLayout::Left, 50, 0);
  TLayout* top1 = add(TAlignLayout::Top, 0, 10);
  TLayout* top2 = add(TAlignLayout::Top, 0, 20);
  TLayout* mostTop = add(TAlignLayout::MostTop, 0, 5);
  TLayout* bottom1 = add(TAlignLayout::Bottom, 0, 30);
  TLayout* bottom2 = add(TAlignLayout::Bottom, 0, 40);
  TLayout* right1 = add(TAlignLayout::Right, 60, 0);
  TLayout* right2 = add(TAlignLayout::Right, 70, 0);
  ExpectRect(mostTop->BoundsRect(), {0, 0, 300, 5});
  ExpectRect(top1->BoundsRect(), {0, 5, 300, 15});
  ExpectRect(top2->BoundsRect(), {0, 15, 300, 35});
  ExpectRect(bottom2->BoundsRect(), {0, 160, 300, 200});  // the last bottom child is lowest
  ExpectRect(bottom1->BoundsRect(), {0, 130, 300, 160});
  ExpectRect(left->BoundsRect(), {0, 35, 50, 130});  // between the tops and the bottoms
  ExpectRect(right2->BoundsRect(), {230, 35, 300, 130});  // the last right child is rightmost
  ExpectRect(right1->BoundsRect(), {170, 35, 230, 130});
}

TEST(Layout, UpdateBracketDefersLayoutAndAnUnbalancedEndIsHarmless) {
  TLayout container;
  container.SetSize(100, 100);
  container.EndUpdate();  // no matching BeginUpdate: nothing happens
  container.BeginUpdate();
  auto* child = new TLayout(&container);
  child->SetAlign(TAlignLayout::Client);
  child->SetParent(&container);
  EXPECT_FLOAT_EQ(child->Width(), 0);  // not laid out yet
  container.EndUpdate();
  EXPECT_FLOAT_EQ(child->Width(), 100);
  container.EndUpdate();
  EXPECT_FALSE(container.IsUpdating());
  container.BeginUpdate();
  EXPECT_TRUE(container.IsUpdating());
}

TEST(Layout, FlowLayoutWrapsRowsAtTheRightEdge) {
  TFlowLayout flow;
  flow.SetSize(100, 100);
  std::vector<TButton*> buttons;
  for (int i = 0; i < 4; ++i) {
    auto* b = new TButton(&flow);
    b->SetSize(40, 10 + 5 * i);
    b->SetParent(&flow);
    buttons.push_back(b);
  }
  ExpectRect(buttons[0]->BoundsRect(), {0, 0, 40, 10});
  ExpectRect(buttons[1]->BoundsRect(), {40, 0, 80, 15});
  ExpectRect(buttons[2]->BoundsRect(), {0, 15, 40, 35});  // 80 + 40 > 100: next row, 15 down
  ExpectRect(buttons[3]->BoundsRect(), {40, 15, 80, 40});
}

TEST(Layout, ScrollBoxStacksItsChildrenBeyondItsHeight) {
  TForm form;
  form.SetClientWidth(260);
  form.SetClientHeight(300);
  auto* box = new TVertScrollBox(&form);
  box->SetAlign(TAlignLayout::Client);
  box->SetParent(&form);
  int calcCount = 0;
  box->OnCalcContentBounds = [&](TObject*) { ++calcCount; };
  std::vector<TExpander*> panels;
  for (int i = 0; i < 3; ++i) {
    auto* e = new TExpander(&form);
    e->SetHeight(150);
    e->SetMargins({2, 2, 2, 2});
    e->SetAlign(TAlignLayout::Top);
    e->SetParent(box);
    panels.push_back(e);
  }
  EXPECT_FLOAT_EQ(box->ContentHeight(), 462);  // 3 x (2 + 150 + 2)
  // The scroll bar that the overflow brings takes its width from the right of the content.
  const float right = 258 - TVertScrollBox::ScrollBarWidth;
  ExpectRect(panels[2]->BoundsRect(), {2, 310, right, 460});
  box->SetViewportPosition({0, 1000});  // kept to content - height = 162
  EXPECT_FLOAT_EQ(box->ViewportPosition().Y, 162);
  ExpectRect(panels[2]->AbsoluteRect(), {2, 148, right, 298});
  EXPECT_GT(calcCount, 0);
}
