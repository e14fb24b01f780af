/*
 * Checks that TForm_Log opens with an empty memo and fills it from the cloud log when
 * Button_LogCloud is pressed. The fixture sets a map file name under its own documents root and
 * puts a virtual clock in place, so the entries TPackageCloud writes carry known times. What the
 * memo holds while the dialog is open is copied out inside the modal script and compared after
 * ShowModal returns.
 */
#include "shell/CFormLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace {

using TTexts = std::vector<std::string>;

class CFormLog : public testing::Test {
 protected:
  void SetUp() override {
    TModalScript::Clear();
    Data.InterfaceMap.MapFileName = Documents.Root() + "Maps/Havnholm.map";
    Form.Connect(&Cloud, &Tools, nullptr, &Data, nullptr);
  }
  void TearDown() override { TModalScript::Clear(); }

  TTexts MemoLines() const {
    TTexts texts;
    for (int i = 0; i < Form.Memo_Log->Lines().Count(); ++i) {
      texts.push_back(Form.Memo_Log->Lines()[i]);
    }
    return texts;
  }

  // Members are built in this order: ScopedClock needs Clock, and Cloud needs Tools and Data. Form
  // comes last, so it is destroyed before the objects it is connected to.
  datatest::TTestDocuments Documents;
  TVirtualClock Clock{EncodeDateTime(2026, 12, 13, 14, 5, 9, 0)};
  TScopedClock ScopedClock{Clock};
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TPackageCloud Cloud{Tools, nullptr, Data, nullptr};
  TForm_Log Form;
};

TEST_F(CFormLog, OpensWithAnEmptyMemoAndShowsTheLogNewestFirstOnLogCloud) {
  Cloud.WriteLogCloud("Sync courses");
  // 61000 ms is one minute and one second, which takes 14:05:09 to 14:06:10 and gives the two
  // entries different times to be ordered by.
  Clock.Advance(61000);
  Cloud.WriteLogCloud("Sync GRIB wind");
  // A line left in the memo before showing: onShow can be empty only if opening the form clears
  // it.
  Form.Memo_Log->Lines().Add("from the last time");

  TTexts onShow;
  TTexts afterClick;
  TModalScript::Add([&](TForm&) {
    onShow = MemoLines();
    Form.Button_LogCloud->Click();
    afterClick = MemoLines();
    Form.Button_Close->Click();
  });
  Form.ShowModal();

  EXPECT_TRUE(onShow.empty());
  EXPECT_EQ(afterClick, (TTexts{"13.12.2026  14:06:10   Sync GRIB wind",
                                "13.12.2026  14:05:09   Sync courses"}));
  EXPECT_FALSE(Form.Visible());
}

TEST_F(CFormLog, ARegionWithoutLogShowsNothing) {
  TModalScript::Add([&](TForm&) { Form.Button_LogCloud->Click(); });
  Form.ShowModal();
  EXPECT_TRUE(MemoLines().empty());
}

TEST_F(CFormLog, ControlsCarryTheirCaptions) {
  EXPECT_EQ(Form.Caption(), "Get logging informarion");
  EXPECT_EQ(Form.Button_LogCloud->Text(), "Log cloud");
  EXPECT_EQ(Form.Button_Close->Text(), "Close");
  EXPECT_EQ(Form.FindControl("Memo_Log"), Form.Memo_Log);
}

// Both buttons take a row below the memo, inside the window: a person can press them.
TEST_F(CFormLog, TheButtonsHaveTheirRowsBelowTheMemo) {
  // The form is not shown in this test, so the layout is run by hand before any rectangle is read.
  Form.Realign();
  const float bottom = static_cast<float>(Form.ClientHeight());
  const TRectF memo = Form.Memo_Log->AbsoluteRect();
  for (const TButton* button : {Form.Button_LogCloud, Form.Button_Close}) {
    SCOPED_TRACE(button->Name());
    const TRectF place = button->AbsoluteRect();
    EXPECT_GT(place.Height(), 20.0f);
    EXPECT_GE(place.Top, memo.Bottom);
    EXPECT_LE(place.Bottom, bottom);
  }
}

}  // namespace
