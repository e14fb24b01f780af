/*
 * Drives the settings dialog through its controls and checks what it shows and what it puts into
 * the shared data. Each test gets its own rig and a form connected to that rig's tools, packages,
 * data and routing. Tests that need the dialog open queue a step for the modal loop, which acts
 * and then clicks Close; the others work on the connected form without showing it modally.
 */
#include "shell/CFormSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/shell/CTDialogRoom.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using TTexts = std::vector<std::string>;

class CFormSettings : public testing::Test {
 protected:
  // The script is reached through static calls and so outlives a test: a step left by an earlier
  // one would run in this test's dialog.
  void SetUp() override {
    TModalScript::Clear();
    Form.Connect(nullptr, &Rig.Tools, &Rig.Packages, &Rig.Data, &Rig.Routing);
  }
  void TearDown() override { TModalScript::Clear(); }

  /// Shows the dialog, lets the user act, and closes it.
  void ShowAndDo(const std::function<void()>& act) {
    // Queued before ShowModal, because nothing after that call runs until the form closes; the
    // click on Close is what lets it return.
    TModalScript::Add([&](TForm&) {
      act();
      Form.Button_Close->Click();
    });
    Form.ShowModal();
  }

  shelltest::TShellRig Rig;
  // Declared after the rig, so it is destroyed first, while the rig parts it was given pointers to
  // still exist.
  TForm_Settings Form;
};

TEST_F(CFormSettings, ShowEndsChartEditsAndShowsTheStoredSettings) {
  // A separate data object: the rig's own data is not given these values, so finding them there
  // later shows that the dialog read them from the file.
  TDataFactory stored(0);
  stored.InterfaceSystem.UserID = "NAV2";
  stored.InterfaceSystem.IndexUnit = 2;
  stored.InterfaceSystem.IndexMagnetic = 1;
  stored.InterfaceSystem.IndexDefAngle = 1;
  stored.InterfaceMeasured.HotFolderDrogue = "/media/drogue/";
  Rig.Tools.FileTools->SaveSettings(stored);

  ShowAndDo([] {});
  EXPECT_EQ(Rig.Steps.Trace.Names(), TTexts{"GestureOff"});
  EXPECT_EQ(Form.Edit_ID->Text(), "NAV2");
  EXPECT_EQ(Form.ComboBox_Units->Items(), (TTexts{"kts", "m/min", "m/sec"}));
  EXPECT_EQ(Form.ComboBox_Units->ItemIndex(), 2);
  EXPECT_EQ(Form.ComboBox_Magnetic->Items(), (TTexts{"true", "magnetic"}));
  EXPECT_EQ(Form.ComboBox_Magnetic->ItemIndex(), 1);
  EXPECT_EQ(Form.ComboBox_Direction->Items(), (TTexts{"deg to", "deg from"}));
  EXPECT_EQ(Form.ComboBox_Direction->ItemIndex(), 1);
  EXPECT_EQ(Form.Edit_Drogue->Text(), "/media/drogue/");
  EXPECT_EQ(Form.Edit_Path->Text(), Rig.Documents.Root());
  EXPECT_EQ(Rig.Data.InterfaceSystem.UserID, "NAV2");
}

TEST_F(CFormSettings, LowerCaseTypedIntoTheWorkstationIDShowsAsCapitals) {
  ShowAndDo([&] {
    Form.Edit_ID->SetText("");
    Form.Edit_ID->TypeText("nav2b");
    EXPECT_EQ(Form.Edit_ID->Text(), "NAV2B");
  });
}

TEST_F(CFormSettings, ProgrammaticChangesWhileTheUIIsLockedStayAsTheyAre) {
  Rig.Tools.FormTools->LockUI();
  Form.Edit_ID->SetText("abc");
  EXPECT_EQ(Form.Edit_ID->Text(), "abc");
}

struct TFolderCase {
  const char* Typed;
  const char* Stored;
};
// An empty text must stay empty, since a lone separator would name the root folder instead of no
// folder.
const TFolderCase kFolderCases[] = {
    {"/media/rivulet", "/media/rivulet/"}, {"/media/rivulet/", "/media/rivulet/"}, {"", ""}};

TEST_F(CFormSettings, AHotFolderIsStoredWithATrailingSeparatorAndNoneStaysNone) {
  for (const TFolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.Typed);
    Form.Edit_Rivulet->SetText(c.Typed);
    Form.GetFormData();
    EXPECT_EQ(Rig.Data.InterfaceMeasured.HotFolderRivulet, c.Stored);
  }
}

TEST_F(CFormSettings, ControlsCarryTheirCaptions) {
  EXPECT_EQ(Form.Caption(), "Settings Gybeline ");
  EXPECT_EQ(Form.Panel_Settings->Text(), "Settings");
  EXPECT_EQ(Form.Panel_HotFolder->Text(), "Hot Folder");
  EXPECT_EQ(Form.Button_Apply->Text(), "Apply settings");
  EXPECT_EQ(Form.Button_Close->Text(), "Close");
  const std::pair<const char*, const char*> labels[] = {
      {"Label_ID", "Workstation ID"},
      {"Label_Units", "Units of currents"},
      {"Label_Magnetic", "Angle numeric currents"},
      {"Label_Direction", "Direction currents"},
      {"Label_Path", "Data directory"},
      {"Label_Drogue", "Drogue"},
      {"Label_Rivulet", "Rivulet"},
      {"Label_Expedition", "Expedition wind"},
      {"Label_NMEA0183", "NMEA-0183 wind"}};
  for (const auto& [name, caption] : labels) {
    // Null for a name that is absent and also for a component of another class; the assertion
    // stops before it is used.
    auto* label = dynamic_cast<TLabel*>(Form.FindComponent(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->Text(), caption);
  }
}

// Built in code, the window's controls have no height of their own: without their rows the
// window showed nothing at all.
TEST_F(CFormSettings, EveryControlHasRoomInTheWindow) {
  shelltest::ExpectEveryControlHasRoom(Form);
}

}  // namespace
