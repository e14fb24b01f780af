#include "dialogs/CFormTrueWind.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/dialogs/CTDialogRig.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormTrueWind : public testing::Test {
 protected:
  void SetUp() override {
    Rig.Data.IndexBoat = 2;
    TInterfaceRouting& r = Rig.Data.InterfaceRouting;
    r.TrueWindSpeed[2] = 12;
    r.TrueWindAngle[2] = 250;
    r.TrueWindGrid[2] = 4;
    r.IndexWind[2] = 2;
    Rig.Connect(Form);
  }
  /// Types speed and angle, presses Apply and, when a job is expected, waits for its end.
  void Apply(const std::string& speed, const std::string& angle, bool job = true) {
    TDialogRig::ShowAndDo(Form, [&] {
      Form.Edit_TrueWindSpeed->SetText(speed);
      Form.Edit_TrueWindAngle->SetText(angle);
      Form.Edit_Message->SetText("");
      Rig.Steps.Trace.Clear();
      Form.Button_Apply->Click();
      if (!job) return;
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    });
  }
  const TInterfaceRouting& Routing() const { return Rig.Data.InterfaceRouting; }

  TDialogRig Rig;
  TForm_TrueWind Form;
};

TEST_F(CFormTrueWind, OpeningShowsTheShownBoatsWind) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.Edit_TrueWindSpeed->Text(), "12");
    EXPECT_EQ(Form.Edit_TrueWindAngle->Text(), "250");
    EXPECT_EQ(Form.ComboBox_TrueWindGrid->Count(), 16);
    EXPECT_EQ(Form.ComboBox_TrueWindGrid->Text(), "250");
  });
  EXPECT_EQ(Form.Caption(), "Static wind boat 3");
}

struct TTrueWindCase {
  std::string Speed;
  std::string Angle;
  float StoredSpeedKn;
  float StoredAngleDeg;
  const char* ShownSpeed;
  const char* ShownAngle;
  std::string Message;
};
// Speeds and angles outside the routing's range are limited to it, and each edit shows the limit
// stored: the angle box kept showing "400" over a wind of 359 degrees. The message line names
// each value limited and the limit used: "12,5" typed, whose comma the key filter drops, was
// sailed at 30 kts without a word.
// The "no value" marker typed as a number: the dialog takes it as a number past its range.
const std::string kNoValueTyped = std::to_string(static_cast<int32_t>(NoValue));
const std::string kSpeedUsed = " is outside 6 .. 30 kts: ";
const std::string kAngleUsed = " is outside 0 .. 359 deg: ";
const TTrueWindCase kTrueWindCases[] = {
    {"45", "400", 30, 359, "30", "359",
     "Wind speed 45" + kSpeedUsed + "30 kts used; Wind angle 400" + kAngleUsed + "359 deg used"},
    {"3", "0", 6, 0, "6", "0", "Wind speed 3" + kSpeedUsed + "6 kts used"},
    {"17", "90", 17, 90, "17", "90", ""},
    {"6", "359", 6, 359, "6", "359", ""},
    // A whole turn is north (it was 359 degrees, named as past the range).
    {"12", "360", 12, 0, "12", "0", ""},
    {"30", "0", 30, 0, "30", "0", ""},
    {"125", "90", 30, 90, "30", "90", "Wind speed 125" + kSpeedUsed + "30 kts used"},
    {kNoValueTyped, "361", 30, 359, "30", "359",
     "Wind speed " + kNoValueTyped + kSpeedUsed + "30 kts used; Wind angle 361" + kAngleUsed +
         "359 deg used"},
    {"30", kNoValueTyped, 30, 359, "30", "359",
     "Wind angle " + kNoValueTyped + kAngleUsed + "359 deg used"}};

TEST_F(CFormTrueWind, ApplyStoresTheLimitedWindAndMakesItTheBoatsSource) {
  for (const TTrueWindCase& c : kTrueWindCases) {
    SCOPED_TRACE(testing::Message() << c.Speed << " kn " << c.Angle << " deg");
    Apply(c.Speed, c.Angle);
    EXPECT_FLOAT_EQ(Routing().TrueWindSpeed[2], c.StoredSpeedKn);
    EXPECT_FLOAT_EQ(Routing().TrueWindAngle[2], c.StoredAngleDeg);
    EXPECT_NEAR(static_cast<double>(Routing().TrueWind[2].Winkel),
                c.StoredAngleDeg * RadPerDeg<double>, 1e-9);  // radians
    EXPECT_EQ(Form.Edit_TrueWindSpeed->Text(), c.ShownSpeed);
    EXPECT_EQ(Form.Edit_TrueWindAngle->Text(), c.ShownAngle);
    EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
    EXPECT_EQ(Routing().IndexWind[2], 1);
    EXPECT_TRUE(Routing().TrueWindCube[2]->IsActive.load());
  }
  const TTexts trace = Rig.Steps.Trace.Names();
  const TTexts job = {"GestureOff", "ResetRouting", "SetBoatRoutingAtTime", "SetBoatTracksAtTime",
                      "RunBowlineRouting"};
  ASSERT_GE(trace.size(), job.size());
  EXPECT_EQ(TTexts(trace.begin(), trace.begin() + 5), job);
  EXPECT_EQ(Routing().IndexWind[0], 1);
}

// A speed that is no number once became a calm of 0 kn; now it is refused.
TEST_F(CFormTrueWind, ATextThatIsNoNumberIsRefusedWithAMessage) {
  const struct {
    const char* Speed;
    const char* Angle;
    const char* Message;
  } cases[] = {{"", "90", "Error: Wind speed is not a number"},
               {"fast", "90", "Error: Wind speed is not a number"},
               {"12", "", "Error: Wind angle is not a number"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Speed + std::string("/") + c.Angle);
    Apply(c.Speed, c.Angle, false);
    EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
    EXPECT_FLOAT_EQ(Routing().TrueWindSpeed[2], 12);
    EXPECT_FLOAT_EQ(Routing().TrueWindAngle[2], 250);
    EXPECT_EQ(Routing().IndexWind[2], 2);
    EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
  }
}

TEST_F(CFormTrueWind, TheGridChoiceIsAppliedWithTheWind) {
  TDialogRig::ShowAndDo(Form, [&] {
    Form.ComboBox_TrueWindGrid->ChooseItem(15);
    Form.Button_Apply->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    EXPECT_EQ(Form.ComboBox_TrueWindGrid->ItemIndex(), 15);
  });
  EXPECT_EQ(Routing().TrueWindGrid[2], 15);
}

TEST_F(CFormTrueWind, TheDialogRendersToAPicture) {
  std::string picture;
  TDialogRig::ShowAndDo(Form, [&] { picture = Rig.SaveDialogPicture(Form, "TrueWind.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
