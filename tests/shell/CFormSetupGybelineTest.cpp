/*
 * Checks that the set-up class puts a window's controls into the registries of the shared data at
 * fixed positions, which the index constants rely on. A test window supplies controls under the
 * registered names, a lookup function finds them by name, and each set-up call fills one registry
 * through it. The tests then read the registries back or change controls through them.
 */
#include "shell/CFormSetupGybeline.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "data/CTFormTools.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A main window whose controls carry the registered names (buttons are buttons, the rest
// layouts), added in reverse order so that nothing depends on the order the window holds them
// in; one name may be left out.
class TNamedWindow : public TForm {
 public:
  // Only names that start with Button_ become buttons; one that starts with SpeedButton_ becomes a
  // layout, which is enough because the tests here use just the name and the enabled state. The
  // window is both owner and parent of each control.
  explicit TNamedWindow(std::string_view missing = "") {
    for (const auto order : Orders()) {
      for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        if (entry->Name == missing) continue;
        TControl* control = entry->Name.starts_with("Button_")
                                ? static_cast<TControl*>(new TButton(this))
                                : new TLayout(this);
        control->SetName(std::string(entry->Name));
        control->SetParent(this);
      }
    }
  }
  TControlLookup Lookup() {
    // The function keeps a pointer to this window, so it must not be called once the window is
    // gone.
    return [this](std::string_view name) -> TObject* { return FindControl(std::string(name)); };
  }
  // The array is static because the returned span only refers to it and must stay valid after the
  // call.
  static std::span<const std::span<const TRegistryEntry>> Orders() {
    static const std::span<const TRegistryEntry> orders[] = {
        kUIMobileOrder, kUIExpanderOrder, kUILayoutOrder,   kUIControlsOrder,
        kUIJumbosOrder, kUIXJumbosOrder,  kUITimeShiftOrder};
    return orders;
  }
};

void SetUpAll(TFormSetupGybeline& setup, const TControlLookup& find) {
  setup.SetUIMobile(find);
  setup.SetUIExpander(find);
  setup.SetUILayout(find);
  setup.SetUIControls(find);
  setup.SetUIJumbos(find);
  setup.SetUIXJumbos(find);
  setup.SetUITimeShift(find);
}

std::string NameAt(const TControlRegistry& registry, int32_t index) {
  return static_cast<const TFmxObject*>(registry.at(static_cast<size_t>(index)))->Name();
}

TEST(CFormSetupGybeline, EveryRegistryHoldsTheWindowsControlsAtTheirFixedPositions) {
  TNamedWindow window;
  TDataFactory data(0);
  TFormSetupGybeline setup(data);
  SetUpAll(setup, window.Lookup());

  // The sizes are written as numbers instead of being taken from the order lists, so a name added
  // to or dropped from a list fails here.
  EXPECT_EQ(data.UIMobile.size(), 2u);
  EXPECT_EQ(data.UIExpander.size(), 25u);
  EXPECT_EQ(data.UILayout.size(), 14u);
  EXPECT_EQ(data.UIControls.size(), 134u);
  EXPECT_EQ(data.UIJumbos.size(), 29u);
  EXPECT_EQ(data.UIXJumbos.size(), 68u);
  EXPECT_EQ(data.UITimeShift.size(), 20u);

  EXPECT_EQ(NameAt(data.UIControls, 0), "Image_Map");
  EXPECT_EQ(NameAt(data.UIControls, 5), "Label_Magnetic");
  // Position 133 is the last of 134 entries, so a name inserted or lost earlier in the list would
  // move it.
  EXPECT_EQ(NameAt(data.UIControls, 133), "ComboBox_BoatSizeTracks");
  EXPECT_EQ(NameAt(data.UIExpander, 24), "Expander_XJumbos");
  EXPECT_EQ(NameAt(data.UIJumbos, 22), "Label_StripXJumbos");
  EXPECT_EQ(NameAt(data.UIXJumbos, UIXJumbosIndex::RightRows + 9), "ListBoxItem_XR9");
  EXPECT_EQ(NameAt(data.UIXJumbos, 67), "ComboBox_StripXJumboR2");
  EXPECT_EQ(NameAt(data.UITimeShift, 19), "Button_PS1");
}

TEST(CFormSetupGybeline, AMissingControlIsNamedAndNothingLandsOutOfPlace) {
  TNamedWindow window("Label_Currents");
  TDataFactory data(0);
  TFormSetupGybeline setup(data);
  try {
    setup.SetUIControls(window.Lookup());
    FAIL() << "no error";
  } catch (const EArgumentException& error) {
    EXPECT_NE(std::string(error.what()).find("Label_Currents"), std::string::npos);
  }
  // Filling stops at the first name not found. Label_Currents belongs at position 4, so positions
  // 0 to 3 are filled; skipping it and going on would have moved Label_Magnetic from 5 to 4.
  ASSERT_EQ(data.UIControls.size(), 4u);
  EXPECT_EQ(NameAt(data.UIControls, 3), "Label_Wind");
}

TEST(CFormSetupGybeline, AListNamingAControlTwiceChangesItTwice) {
  TNamedWindow window;
  TDataFactory data(0);
  TFormSetupGybeline setup(data);
  SetUpAll(setup, window.Lookup());
  TFormTools tools;
  auto* leg = static_cast<TControl*>(data.UIControls.at(UIControlsIndex::Button_RoutingLeg));
  auto* all = static_cast<TControl*>(data.UIControls.at(UIControlsIndex::Button_RoutingAll));
  const TListInteger twice{UIControlsIndex::Button_RoutingLeg, UIControlsIndex::Button_RoutingLeg};
  // Each mention has to set the state, not flip it: two flips would leave the button enabled.
  tools.SetEnabledThreadSafe(&data.UIControls, &twice, false);
  EXPECT_FALSE(leg->Enabled());
  EXPECT_TRUE(all->Enabled());
  tools.SetEnabledThreadSafe(&data.UIControls, &twice, true);
  EXPECT_TRUE(leg->Enabled());
}

}  // namespace
