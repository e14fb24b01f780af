// The feedback operations of the cloud tools in the requesting dialog's controls.
#include "cloud/CTCloudToolsUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/data/CTTestDocuments.h"

namespace {

using TTexts = std::vector<std::string>;

// The members are built in the order they are declared and destroyed in reverse, so Documents
// outlives the rest, and Tools and Data exist before UI is constructed from them.
class CTCloudToolsUI : public testing::Test {
 protected:
  // Each test gets a new fixture with its own Tools, so the unlock has to be repeated for each
  // one.
  void SetUp() override { Tools.FormTools->UnlockUI(); }
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TCloudToolsUI UI{Tools, nullptr, Data, nullptr};
};

TEST_F(CTCloudToolsUI, StartsIdleWithThePartsDefaults) {
  EXPECT_FALSE(UI.CloudBusy);
  EXPECT_FALSE(UI.CloudTimeout);
  EXPECT_FALSE(UI.CloudAuth);
  // Exchanges set 0 for the main account and 1 for the user account, so -1 matches neither.
  EXPECT_EQ(UI.CloudServer, -1);
  // Both limits are in milliseconds: 10 seconds for the connect wait and 120 seconds for the end.
  EXPECT_EQ(UI.cTIMEOUT, 10000u);
  EXPECT_EQ(UI.cTIMEOUTEND, 120000u);
  EXPECT_FALSE(UI.Timer->Enabled());
  EXPECT_FALSE(UI.TMSFMXCloudItems.has_value());
}

TEST_F(CTCloudToolsUI, FeedbackReachesTheControls) {
  TEdit edit;
  TButton button;
  TListBox listBox;
  UI.SetMessage(&edit, "Synchronizing cloud data");
  EXPECT_EQ(edit.Text(), "Synchronizing cloud data");
  UI.SetButtonEnabled(&button, false);
  EXPECT_FALSE(button.Enabled());
  UI.AddListBox(&listBox, "a.map");
  // Adding a single name appends, so the first entry must still be there.
  UI.AddListBox(&listBox, "b.map");
  EXPECT_EQ(listBox.Items(), (TTexts{"a.map", "b.map"}));
  UI.ClrListBox(&listBox);
  EXPECT_EQ(listBox.Items(), TTexts{});
}

TEST_F(CTCloudToolsUI, SectionListBeginsWithNoneWhenAsked) {
  TStringList sections;
  sections.Add("Race 1");
  sections.Add("Race 2");
  TListBox listBox;
  // The old entry shows that the list overload replaces the content instead of appending to it.
  listBox.Add("stale");
  UI.AddListBox(&listBox, sections, true);
  EXPECT_EQ(listBox.Items(), (TTexts{"none", "Race 1", "Race 2"}));
  // No clearing in between: three rows become two, and "none" must go too.
  UI.AddListBox(&listBox, sections, false);
  EXPECT_EQ(listBox.Items(), (TTexts{"Race 1", "Race 2"}));
}

// A request without controls runs without feedback and without error.
TEST_F(CTCloudToolsUI, MissingControlsChangeNothing) {
  // One entry, so the list overload has something it could try to add.
  TStringList list;
  list.Add("x");
  EXPECT_NO_THROW({
    UI.SetMessage(nullptr, "text");
    UI.SetButtonEnabled(nullptr, true);
    UI.ClrListBox(nullptr);
    UI.AddListBox(nullptr, "x");
    UI.AddListBox(nullptr, list, true);
  });
}

}  // namespace
